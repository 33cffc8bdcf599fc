/*
 * Opens an authoring session for a goal and, once its conversation id arrives, routes the user to
 * that conversation with the first message in the query string. The coroutine waits on the
 * service, so the page is held weakly and checked again before routing. Standard exceptions end in
 * an error toast and an empty result.
 */
#include "features/goals/restrategize_start.h"

#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/records/authoring_service.h"
#include "utils/link_classifier.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace solmek {

QString buildRestrategizeInitialPrompt(const std::optional<QString> &goalLabel)
{
    const QString label = goalLabel.value_or(QString()).trimmed();
    if (label.isEmpty())
        return QStringLiteral("I want to restrategize this strategy.");
    return QStringLiteral("I want to restrategize my plan for: ") + label + QLatin1Char('.');
}

QCoro::Task<std::optional<QString>> showRestrategizeDialog(QWidget *page, QString goalId,
                                                           std::optional<QString> existingStrategyId,
                                                           std::optional<QString> goalLabel)
{
    SetupSessionService sessions;
    AuthoringService authoring(sessions);
    // Looked up before the request: a failure is still told when the page has closed meanwhile.
    UiHost *host = UiHost::instance();
    QPointer<QWidget> guard(page);
    OrderedJson context = OrderedJson::object();
    context.insert(QStringLiteral("goalId"), goalId);
    if (existingStrategyId)
        context.insert(QStringLiteral("existingStrategyId"), *existingStrategyId);
    std::optional<QString> segment;
    try {
        auto opening = authoring.openSession(context, QStringLiteral("restrategize"));
        const QString conversationId = co_await std::move(opening);
        // The id becomes part of a path, so one that yields no segment counts as a failed open:
        // the throw below lands in this function's own catch and shows the toast.
        segment = entityIdPathSegment(conversationId);
        if (!segment)
            throw SetupSessionException(QStringLiteral("Empty response from setup session open"));
        if (!guard)
            co_return std::nullopt;
        // Percent-encoding keeps characters such as & or # in a goal's label from ending the query
        // early.
        const QString query = QString::fromUtf8(QUrl::toPercentEncoding(buildRestrategizeInitialPrompt(goalLabel)));
        const QString location = QStringLiteral("/conversation/") + *segment + QStringLiteral("?query=") + query;
        // Pushed, so Back returns to the page that started it.
        if (UrlRouter *router = UrlRouter::of(guard))
            router->push(location);
        else if (host)
            host->go(location);
        const QString opened = conversationId;
        co_return opened;
    } catch (const std::exception &) {
    }
    // The host may have changed during the wait, so the old pointer is compared with the current
    // instance before it is used.
    if (host && host == UiHost::instance()) {
        ToastRequest request;
        request.title = QStringLiteral("Couldn't start a Restrategize session — try again in a moment.");
        request.variant = ToastVariant::error;
        host->showToast(request);
    }
    co_return std::nullopt;
}

} // namespace solmek
