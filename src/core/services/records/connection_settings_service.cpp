/*
 * Looks up the input stream behind a connection or a product, changes its settings, and triggers a
 * sync or a dashboard widget. Both lookups go through one local coroutine that tells a missing
 * stream from a real failure. The writes check the id first, then send, then require a record in
 * the reply where they return one. The cadence change differs from the other writes: it catches
 * its failures and reports them in its result. Log lines for failures go through one function that
 * keeps reply bodies out.
 */
#include "services/records/connection_settings_service.h"

#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "services/http/dio_notices.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace solmek {

namespace {

// Ends with a slash, so an encoded id can be appended directly.
const QString kStreams = QStringLiteral("/bios/input-streams/");

// The id as one path segment; an empty one fails before anything is sent.
QString segmentOf(const QString &id, const char *what)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        throw ConnectionSettingsError(QStringLiteral("An empty or unusable %1").arg(QLatin1String(what)));
    return *segment;
}

} // namespace

// Status and size of a failed answer, never its body: it may carry the account's data.
QString ConnectionSettingsService::describeFailure(const std::exception &failure)
{
    // With an answer the line reads like "status 500, 120 bytes"; without one, as when the
    // connection fails, it is only the name of the exception's type.
    if (const auto *dio = dynamic_cast<const DioException *>(&failure)) {
        if (const std::optional<DioResponse> &response = dio->response())
            return QStringLiteral("status %1, %2 bytes").arg(response->statusCode).arg(response->bytes.size());
        return dioExceptionTypeName(dio->type());
    }
    // Other exceptions give their own text, cut to 200 characters to keep the log line short.
    return QString::fromUtf8(failure.what()).left(200);
}

namespace {

// The parameters are taken by value so that they live in the coroutine while the request is
// pending. Parsing happens inside the try as well, so an unreadable record is logged and passed on
// like a failed request.
QCoro::Task<std::optional<ConnectionStreamSettings>> fetchStream(QString path, DioFields query, QString operation)
{
    try {
        DioRequestOptions options;
        options.queryParameters = query;
        // A missing stream is an answer ("not watching yet"), not a failure to toast; any other
        // failure gets the client's usual toast below.
        options.setFlag(DioExtra::suppressErrorToast);
        auto request = DioClient::instance().get(path, options);
        const DioResponse response = co_await std::move(request);
        if (!response.data.isObject())
            co_return std::nullopt;
        co_return ConnectionStreamSettings::fromJson(response.data.toObject());
    } catch (const std::exception &e) {
        // This test must come before the toast and the log line, otherwise every connection
        // without a stream would show an error.
        if (ConnectionSettingsService::isNotFound(e))
            co_return std::nullopt;
        // The flag above silenced the client's own toast, so it is raised here by hand. Failures
        // that did not come from the client, such as a parse error, are logged without one.
        if (const auto *dio = dynamic_cast<const DioException *>(&e))
            DioNotices().showNetworkError(*dio);
        qDebug().noquote() << QStringLiteral("[ConnectionSettingsService] ") + operation + QStringLiteral(" error: ") +
                                  ConnectionSettingsService::describeFailure(e);
        throw;
    }
}

} // namespace

// A known status decides alone: a 500 whose text mentions "404" is still a failure. The text is
// searched only when there is no status to go by.
bool ConnectionSettingsService::isNotFound(const std::exception &failure)
{
    if (const auto *dio = dynamic_cast<const DioException *>(&failure)) {
        if (const std::optional<int> status = dio->statusCode())
            return *status == 404;
    }
    return QString::fromUtf8(failure.what()).contains(QLatin1String("404"));
}

QCoro::Task<std::optional<ConnectionStreamSettings>>
ConnectionSettingsService::fetchByConnectionId(QString connectionId)
{
    // An empty id is refused before any request. The exception is thrown inside the coroutine, so
    // the caller meets it when awaiting the task.
    if (connectionId.isEmpty())
        throw ConnectionSettingsError(QStringLiteral("An empty connection id"));
    // The id travels as a query parameter here, so it needs no encoding as a path segment.
    auto fetching =
        fetchStream(QStringLiteral("/bios/input-streams/by-connection"),
                    {{QStringLiteral("connectionId"), connectionId}}, QStringLiteral("fetchByConnectionId"));
    std::optional<ConnectionStreamSettings> stream = co_await std::move(fetching);
    co_return stream;
}

QCoro::Task<std::optional<ConnectionStreamSettings>>
ConnectionSettingsService::fetchByProduct(std::optional<QString> product, QString provider)
{
    // The provider is sent in every case; the product only narrows the lookup.
    DioFields query{{QStringLiteral("provider"), provider}};
    if (product && !product->isEmpty())
        query.append({QStringLiteral("product"), *product});
    auto fetching =
        fetchStream(QStringLiteral("/bios/input-streams/by-product"), query, QStringLiteral("fetchByProduct"));
    std::optional<ConnectionStreamSettings> stream = co_await std::move(fetching);
    co_return stream;
}

QCoro::Task<ConnectionStreamSettings> ConnectionSettingsService::patch(QString id, QString webhookMode,
                                                                       int aggregationWindowMinutes, int cadenceMinutes,
                                                                       QString status, QStringList watchedSurfaces)
{
    // The path comes first, so an unusable id throws before a body is built or sent.
    const QString path = kStreams + segmentOf(id, "stream id");
    // The whole editable state, never a difference: the backend keeps what it is sent.
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("webhookMode"), webhookMode)
        .insert(QStringLiteral("aggregationWindowMinutes"), aggregationWindowMinutes)
        .insert(QStringLiteral("cadenceMinutes"), cadenceMinutes)
        .insert(QStringLiteral("status"), status)
        .insert(QStringLiteral("watchedSurfaces"), QJsonArray::fromStringList(watchedSurfaces));
    auto request =
        DioClient::instance().patch(path, DioBody::bytes(body.toByteArray(), QStringLiteral("application/json")));
    const DioResponse response = co_await std::move(request);
    // The caller takes the returned record as the stored state, so a reply without one counts as a
    // failure even though the PATCH itself was answered.
    if (!response.data.isObject())
        throw ConnectionSettingsError(QStringLiteral("Unexpected PATCH response shape"));
    co_return ConnectionStreamSettings::fromJson(response.data.toObject());
}

QCoro::Task<StreamCadenceOutcome> ConnectionSettingsService::patchCadence(QString id, int cadenceMinutes)
{
    // The outcome starts as not saved, and only a request that ends without an exception changes
    // that.
    StreamCadenceOutcome outcome;
    // Calls the encoder directly instead of segmentOf, which would throw on an unusable id.
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        co_return outcome;
    try {
        auto request = DioClient::instance().patch(kStreams + *segment,
                                                   QJsonObject{{QStringLiteral("cadenceMinutes"), cadenceMinutes}});
        // The reply's content is not looked at; an await that returns normally is the
        // confirmation.
        co_await std::move(request);
        outcome.saved = true;
    } catch (const DioException &e) {
        // A body that is no object, or has no "message", converts to an empty value and leaves
        // serverMessage unset. A blank message counts as none; otherwise the text is kept
        // untrimmed.
        const QJsonValue message = e.body().toObject().value(QStringLiteral("message"));
        if (message.isString() && !message.toString().trimmed().isEmpty())
            outcome.serverMessage = message.toString();
        qDebug().noquote() << QStringLiteral("[ConnectionSettingsService] patchCadence error: ") + describeFailure(e);
    } catch (const std::exception &e) {
        // Failures other than the client's have no server words to pass on, so they are only
        // logged.
        qDebug().noquote() << QStringLiteral("[ConnectionSettingsService] patchCadence error: ") + describeFailure(e);
    }
    co_return outcome;
}

// Needs the stream's id, not the connection's, because the path hangs below the stream.
QCoro::Task<AttachedWidget> ConnectionSettingsService::attachWidget(QString id, QString subjectName)
{
    const QString path = kStreams + segmentOf(id, "stream id") + QStringLiteral("/attach-widget");
    auto request = DioClient::instance().post(path, QJsonObject{{QStringLiteral("subjectName"), subjectName}});
    const DioResponse response = co_await std::move(request);
    if (!response.data.isObject())
        throw ConnectionSettingsError(QStringLiteral("Unexpected attach-widget response shape"));
    co_return AttachedWidget::fromJson(response.data.toObject());
}

// Takes the connection's id, unlike the stream writes above, and posts no body. The reply is
// dropped, so a normal return says the request was answered, not that new data is there.
QCoro::Task<void> ConnectionSettingsService::syncNow(QString connectionId)
{
    const QString path =
        QStringLiteral("/connections/") + segmentOf(connectionId, "connection id") + QStringLiteral("/sync-now");
    auto request = DioClient::instance().post(path);
    co_await std::move(request);
}

} // namespace solmek
