/*
 * Opens server-sent-event requests and turns their "module-update" events into
 * DashboardModuleUpdate values. Each call makes its own DashboardSseEventReader, and the body
 * flows from the HTTP client through a sink into that reader, which calls onEvent once per
 * finished event. The bool that onEvent returns travels back the same way and decides whether
 * reading goes on. streamAllModules() delivers many updates and rethrows failures, while
 * refreshModule() stops at the first answer and turns failures into an empty result.
 */
#include "services/dashboard/dashboard_sse_client.h"

#include "models/json_record_error.h"
#include "services/dashboard/dashboard_sse_event_reader.h"
#include "services/http/dio_client.h"
#include "services/logging/file_logger.h"
#include "utils/error_text.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QUrl>

namespace solmek {

namespace {

const QString kModuleUpdate = QStringLiteral("module-update");

bool present(const std::optional<QString> &text) { return text && !text->isEmpty(); }

// Percent-encodes reserved characters too, so an id such as "a/b" becomes "a%2Fb" and cannot add a
// path segment or a query parameter.
QString encoded(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// An empty `cancel` is allowed and leaves the request without a token, as refreshModule() does.
DioRequestOptions streamOptions(const std::shared_ptr<DioCancelToken> &cancel)
{
    DioRequestOptions options;
    options.setHeader(QStringLiteral("Accept"), QStringLiteral("text/event-stream"));
    options.setHeader(QStringLiteral("Cache-Control"), QStringLiteral("no-cache"));
    options.cancelToken = cancel;
    return options;
}

// The update in an event's data; JsonRecordError says why there is none.
DashboardModuleUpdate parseUpdate(const QString &data)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw JsonRecordError(error.errorString());
    // Valid JSON may still be an array, which parses without an error and has to be turned down
    // separately.
    if (!document.isObject())
        throw JsonRecordError(QStringLiteral("the data is not a JSON object"));
    return DashboardModuleUpdate::fromJson(document.object());
}

// Takes two texts because the console line carries an emoji that the file line leaves out.
void logBoth(const QString &console, const QString &file)
{
    qDebug().noquote() << console;
    FileLogger::logDetached(file);
}

} // namespace

DashboardSseClient::DashboardSseClient(DioClient &client) : m_client(client) {}

QString DashboardSseClient::streamPath(bool full, const std::optional<QString> &subjectId)
{
    // Collecting the parts first puts "?" and "&" only where needed: full with subject "a b" gives
    // "/dashboard/stream?full=true&subject_id=a%20b", and neither gives the bare path.
    QStringList parts;
    if (full)
        parts << QStringLiteral("full=true");
    if (present(subjectId))
        parts << QStringLiteral("subject_id=") + encoded(*subjectId);
    QString path = QStringLiteral("/dashboard/stream");
    if (!parts.isEmpty())
        path += QLatin1Char('?') + parts.join(QLatin1Char('&'));
    return path;
}

QString DashboardSseClient::refreshPath(const QString &moduleId, const std::optional<QString> &subjectId)
{
    QString path = QStringLiteral("/dashboard/refresh/") + encoded(moduleId);
    if (present(subjectId))
        path += QStringLiteral("?subject_id=") + encoded(*subjectId);
    return path;
}

QCoro::Task<void> DashboardSseClient::streamAllModules(bool full, std::optional<QString> subjectId, UpdateSink onUpdate,
                                                       std::shared_ptr<DioCancelToken> cancel)
{
    const QString path = streamPath(full, subjectId);
    qDebug().noquote() << QStringLiteral("[DashboardSSE] 🌊 Opening ") + path + QStringLiteral(" connection");
    FileLogger::logDetached(QStringLiteral("[DashboardSSE] Opening ") + path + QStringLiteral(" connection"));
    // onEvent and the catch below call isCancelled() without a null test, so a token must exist
    // even when the caller gave none.
    if (!cancel)
        cancel = std::make_shared<DioCancelToken>();

    auto reader = std::make_shared<DashboardSseEventReader>(true);
    bool completed = false;
    // Captures locals by reference. They live in the coroutine's frame, which stays in place while
    // the request is awaited.
    const auto onEvent = [&](const DashboardSseEventReader::Event &event) {
        if (event.name == kModuleUpdate) {
            try {
                const DashboardModuleUpdate update = parseUpdate(event.data);
                qDebug().noquote() << QStringLiteral("[DashboardSSE] ✅ Module update: ") + update.module;
                FileLogger::logDetached(QStringLiteral("[DashboardSSE] Module update received: ") + update.module);
                onUpdate(update);
            } catch (const JsonRecordError &e) {
                logBoth(QStringLiteral("[DashboardSSE] ❌ Failed to parse module-update: ") + e.message(),
                        QStringLiteral("[DashboardSSE] Failed to parse module-update: ") + e.message());
            }
        } else if (event.name == QStringLiteral("complete")) {
            logBoth(QStringLiteral("[DashboardSSE] 🏁 Stream complete"),
                    QStringLiteral("[DashboardSSE] Stream complete"));
            // Remembered so that the plain "Stream ended" line is not logged as well after the
            // loop of events is over.
            completed = true;
            return false;
        } else if (event.name == QStringLiteral("error")) {
            // A server "error" event is only logged; reading goes on unless the feed was
            // cancelled.
            logBoth(QStringLiteral("[DashboardSSE] ❌ Server error: ") + event.data,
                    QStringLiteral("[DashboardSSE] Server error: ") + event.data);
        }
        // The listener gave the feed up: nothing more is read.
        return !cancel->isCancelled();
    };
    const auto sink = [reader, &onEvent](const QByteArray &chunk) { return reader->feed(chunk, onEvent); };

    try {
        auto request = m_client.getStream(path, sink, streamOptions(cancel));
        const DioResponse response = co_await std::move(request);
        Q_UNUSED(response);
        // feed() returns false both for a wanted stop and for bad UTF-8. Without this test a
        // broken body would pass for a normal end.
        if (reader->failed())
            throw std::runtime_error("The stream is not valid UTF-8");
    } catch (...) {
        // The listener gave the feed up: that end is no stream error.
        if (!cancel->isCancelled()) {
            const QString error = exceptionText(std::current_exception());
            logBoth(QStringLiteral("[DashboardSSE] ❌ Stream error: ") + error,
                    QStringLiteral("[DashboardSSE] Stream error: ") + error);
        }
        // Rethrows the original exception with its type intact, after a cancel too, so the caller
        // can tell the two apart.
        throw;
    }
    if (!completed)
        logBoth(QStringLiteral("[DashboardSSE] 🔌 Stream ended"),
                QStringLiteral("[DashboardSSE] Stream ended normally"));
}

QCoro::Task<std::optional<DashboardModuleUpdate>> DashboardSseClient::refreshModule(QString moduleId,
                                                                                    std::optional<QString> subjectId)
{
    qDebug().noquote() << QStringLiteral("[DashboardSSE] 🔄 Refreshing module: ") + moduleId;
    auto reader = std::make_shared<DashboardSseEventReader>(false);
    std::optional<DashboardModuleUpdate> result;
    bool answered = false;
    // Returns false on the first "module-update" or "module-error", which ends the reading. Events
    // of other names, "complete" among them, are passed over.
    const auto onEvent = [&](const DashboardSseEventReader::Event &event) {
        if (event.name == kModuleUpdate) {
            // Set before parsing, so an update that cannot be parsed is logged as such and not
            // also as missing.
            answered = true;
            try {
                result = parseUpdate(event.data);
                qDebug().noquote() << QStringLiteral("[DashboardSSE] ✅ Module refreshed: ") + result->module;
            } catch (const JsonRecordError &e) {
                qDebug().noquote() << QStringLiteral("[DashboardSSE] ❌ Failed to parse module-update: ") + e.message();
            }
            return false;
        }
        if (event.name == QStringLiteral("module-error")) {
            answered = true;
            qDebug().noquote() << QStringLiteral("[DashboardSSE] ❌ Module error: ") + event.data;
            return false;
        }
        return true;
    };
    const auto sink = [reader, &onEvent](const QByteArray &chunk) { return reader->feed(chunk, onEvent); };
    try {
        // The empty token means that a caller has no means to cancel this request through this
        // method.
        auto request = m_client.getStream(refreshPath(moduleId, subjectId), sink, streamOptions({}));
        const DioResponse response = co_await std::move(request);
        Q_UNUSED(response);
        // Thrown into the catch just below, so bad UTF-8 ends like a failed connection: logged,
        // with nothing returned.
        if (reader->failed())
            throw std::runtime_error("The stream is not valid UTF-8");
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[DashboardSSE] ❌ Refresh error for ") + moduleId + QStringLiteral(": ") +
                                  exceptionText(std::current_exception());
        co_return std::nullopt;
    }
    if (!answered)
        qDebug().noquote() << QStringLiteral("[DashboardSSE] ⚠️ No module-update received for ") + moduleId;
    // Still empty after a module error, an unreadable update or a body that held neither.
    co_return result;
}

} // namespace solmek
