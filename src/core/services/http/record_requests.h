#pragma once

#include "services/http/dio_client.h"
#include "services/http/dio_request_options.h"
#include "services/http/dio_response.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <optional>
#include <utility>

namespace solmek {

// The one request shape of a record service: send, read the answer, and on any failure write
// one "[<tag>] <failure>: <reason>" debug line and answer nothing. Reads die with the object
// that shows them; writes belong to the session (no owner), so leaving a page never cuts one.
class RecordRequests {
public:
    RecordRequests(DioClient &http, QString tag) : m_http(http), m_tag(std::move(tag)) {}

    DioClient &http() const { return m_http; }
    const QString &tag() const { return m_tag; }

    // A request that dies with `owner` (null: nothing owns it).
    static DioRequestOptions read(const QObject *owner, const QString &path,
                                  const QString &method = QStringLiteral("GET"))
    {
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        options.method = method;
        options.path = path;
        return options;
    }
    // A request nothing owns: it runs to its answer whatever page started it.
    static DioRequestOptions write(const QString &method, const QString &path, DioBody body = {})
    {
        DioRequestOptions options = DioRequestOptions::forOwner(nullptr);
        options.method = method;
        options.path = path;
        options.body = std::move(body);
        return options;
    }

    // Sends `options` and answers what `parse(const DioResponse &)` makes of the answer (a T or
    // an optional<T>); a failed request or a parse that throws is logged and answers nothing.
    template <typename T, typename Parse>
    QCoro::Task<std::optional<T>> send(DioRequestOptions options, QString failure, Parse parse) const
    {
        try {
            auto request = m_http.fetch(std::move(options));
            const DioResponse response = co_await std::move(request);
            std::optional<T> value = parse(response);
            co_return value;
        } catch (const std::exception &e) {
            logFailure(failure, e);
        }
        co_return std::nullopt;
    }

    // As send, for an answer that is only taken or refused: `accepted(response)` says which.
    template <typename Accept>
    QCoro::Task<bool> sendAccepted(DioRequestOptions options, QString failure, Accept accepted) const
    {
        try {
            auto request = m_http.fetch(std::move(options));
            const DioResponse response = co_await std::move(request);
            const bool ok = accepted(response);
            co_return ok;
        } catch (const std::exception &e) {
            logFailure(failure, e);
        }
        co_return false;
    }

    // "[<tag>] <failure>: <reason>".
    void logFailure(const QString &failure, const std::exception &error) const;

private:
    DioClient &m_http;
    QString m_tag;
};

} // namespace solmek
