/*
 * Lets a list test decide when and how each page request ends. The function fetch() returns parks
 * its coroutine on a new PendingPage; succeed() or fail() then stores the outcome there and emits
 * settled, which resumes the coroutine to return the page or throw. Call numbers count from 0 in
 * the order the requests were made.
 */
#pragma once

#include "models/paginated_response.h"
#include "models/pagination_params.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <optional>

namespace solmek::test {

// One fetch the list is waiting for; the test settles it with a page or a failure.
class PendingPage : public QObject {
    Q_OBJECT
public:
    PaginationParams params;
    std::optional<PaginatedResponse<QString>> response;
    std::exception_ptr error;

Q_SIGNALS:
    void settled();
};

// A feed whose pages arrive only when the test says so, recording what was asked.
class ManualFeed : public QObject {
public:
    QList<PendingPage *> calls;

    std::function<QCoro::Task<PaginatedResponse<QString>>(PaginationParams)> fetch()
    {
        return [this](PaginationParams params) -> QCoro::Task<PaginatedResponse<QString>> {
            auto *pending = new PendingPage;
            // The feed owns the pages, so the pointers in calls stay valid, settled or not, until
            // the feed goes.
            pending->setParent(this);
            pending->params = params;
            calls.append(pending);
            co_await qCoro(pending, &PendingPage::settled);
            if (pending->error)
                std::rethrow_exception(pending->error);
            co_return *pending->response;
        };
    }

    static PaginatedResponse<QString> page(int page, int count, bool hasNext, int limit, const QString &tag = {})
    {
        PaginatedResponse<QString> r;
        for (int i = 0; i < count; ++i)
            r.items.append(QStringLiteral("%1p%2-%3").arg(tag).arg(page).arg(i));
        r.pagination.page = page;
        r.pagination.limit = limit;
        r.pagination.total = 1000;
        r.pagination.hasNext = hasNext;
        return r;
    }

    void succeed(int call, PaginatedResponse<QString> response)
    {
        calls.at(call)->response = std::move(response);
        // Emitted after the response is stored, because the resumed coroutine reads it straight
        // away.
        Q_EMIT calls.at(call)->settled();
    }
    void fail(int call, std::exception_ptr error)
    {
        calls.at(call)->error = error;
        Q_EMIT calls.at(call)->settled();
    }
};

} // namespace solmek::test
