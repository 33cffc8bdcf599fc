/*
 * Loads and saves notification preferences, and turns each std::exception on the way into one
 * exception type with a message for the page. Both calls take the same path: send the request,
 * await it, hand the body to a reader that checks the envelope, and throw after the try block if
 * anything failed. The readers raise the wrong-shape error themselves; the first catch keeps that
 * message, while the second replaces other errors with the call's fixed text.
 */
#include "services/records/notification_preferences_repository.h"

#include "services/http/dio_client.h"
#include "services/http/record_requests.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonValue>

#include <optional>

namespace solmek {

namespace {

void logFailure(const char *call, const std::exception &error)
{
    // By default qDebug puts quotes around a QString and escapes it; noquote keeps the line as
    // plain text.
    qDebug().noquote() << QStringLiteral("[NotificationPreferencesRepository] ") + QLatin1String(call) +
                              QStringLiteral(" failed: ") + QString::fromUtf8(error.what());
}

// The envelope's "data" object, or none when the body is not the expected envelope.
std::optional<QJsonObject> envelopeData(const QJsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonObject object = body.toObject();
    const QJsonValue status = object.value(QStringLiteral("status"));
    // Compared as JSON strings, so a missing status, a number or "OK" in capitals fails the check.
    if (status != QJsonValue(QStringLiteral("ok")) && status != QJsonValue(QStringLiteral("success")))
        return std::nullopt;
    const QJsonValue data = object.value(QStringLiteral("data"));
    if (!data.isObject())
        return std::nullopt;
    return data.toObject();
}

NotificationPreferencesResponse readFetch(const QJsonValue &body)
{
    const std::optional<QJsonObject> data = envelopeData(body);
    if (!data)
        throw NotificationPreferencesException(NotificationPreferencesRepository::unexpectedShape);
    NotificationPreferencesResponse out;
    const QJsonValue prefs = data->value(QStringLiteral("prefs"));
    // An empty object stands in for prefs of any other type, so the fetch still succeeds;
    // readUpdate refuses the same body.
    out.prefs = NotificationPrefs::fromJson(prefs.isObject() ? prefs.toObject() : QJsonObject());
    const QJsonValue catalog = data->value(QStringLiteral("catalog"));
    if (catalog.isArray()) {
        for (const QJsonValue &entry : catalog.toArray()) {
            // Other elements are skipped without an error: an array of an object, a number and an
            // object gives two entries.
            if (entry.isObject())
                out.catalog << NotificationCategoryCatalogEntry::fromJson(entry.toObject());
        }
    }
    return out;
}

NotificationPrefs readUpdate(const QJsonValue &body)
{
    const std::optional<QJsonObject> data = envelopeData(body);
    // A bad envelope and an envelope without prefs both end as a value that is not an object, so
    // one check covers them.
    const QJsonValue prefs = data ? data->value(QStringLiteral("prefs")) : QJsonValue();
    if (!prefs.isObject())
        throw NotificationPreferencesException(NotificationPreferencesRepository::unexpectedShape);
    return NotificationPrefs::fromJson(prefs.toObject());
}

} // namespace

QCoro::Task<NotificationPreferencesResponse> NotificationPreferencesRepository::fetch(const QObject *owner)
{
    DioClient *http = m_http;
    // The try block either returns or leaves this filled by a catch, so the dereference at the end
    // has a value.
    std::optional<NotificationPreferencesException> failure;
    try {
        auto request = http->fetch(RecordRequests::read(owner, path));
        const DioResponse response = co_await std::move(request);
        NotificationPreferencesResponse out = readFetch(response.data);
        co_return out;
    } catch (const NotificationPreferencesException &e) {
        // This handler has to come before the std::exception one, or a wrong-shape error would
        // lose its own message to fetchFailed.
        logFailure("fetch", e);
        failure.emplace(e.message());
    } catch (const std::exception &e) {
        logFailure("fetch", e);
        failure.emplace(fetchFailed);
    }
    throw *failure;
}

QCoro::Task<NotificationPrefs> NotificationPreferencesRepository::update(QJsonObject patch)
{
    // Only locals after the send: the page that made this object may be gone by the answer.
    DioClient *http = m_http;
    std::optional<NotificationPreferencesException> failure;
    try {
        auto request = http->fetch(RecordRequests::write(QStringLiteral("PUT"), path, DioBody(patch)));
        const DioResponse response = co_await std::move(request);
        // The preferences come from the answer, not from the patch merged locally, so they hold
        // what the server reports after the change.
        NotificationPrefs out = readUpdate(response.data);
        co_return out;
    } catch (const NotificationPreferencesException &e) {
        logFailure("update", e);
        failure.emplace(e.message());
    } catch (const std::exception &e) {
        logFailure("update", e);
        failure.emplace(updateFailed);
    }
    throw *failure;
}

} // namespace solmek
