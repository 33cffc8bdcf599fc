/*
 * Builds a small diagnostics object and sends two backend test requests that report on it. Each
 * public call gathers the diagnostics, chooses a body and hands both to post(), which turns the
 * reply or the exception into one result object. Callers thus read "success" instead of catching
 * request errors.
 */
#include "services/app/fcm_diagnostics.h"

#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"

namespace solmek {

namespace {

// The result is converted to local time whatever zone the clock uses: 12:00 UTC on a machine two
// hours ahead is written as 14:00:00.000, with no offset after it.
QString localIso(const FCMDiagnostics::Clock &clock)
{
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    return now.toLocalTime().toString(Qt::ISODateWithMs);
}

DioBody jsonBody(const OrderedJson &json)
{
    return DioBody::bytes(json.toByteArray(), QStringLiteral("application/json"));
}

} // namespace

OrderedJson FCMDiagnostics::getTokenDiagnostics(const Clock &clock)
{
    OrderedJson diagnostics = OrderedJson::object();
    diagnostics.insert(QStringLiteral("timestamp"), localIso(clock))
        .insert(QStringLiteral("platform"), QStringLiteral("desktop"))
        .insert(QStringLiteral("firebase"), QStringLiteral("not_supported"));
    return diagnostics;
}

QCoro::Task<QJsonObject> FCMDiagnostics::sendTestNotification(DioClient &http, const QObject *owner, Clock clock)
{
    const OrderedJson diagnostics = getTokenDiagnostics(clock);
    OrderedJson body = OrderedJson::object();
    // The diagnostics hold neither "fcmToken" nor "apnsEnvironment", so both fields take what
    // value() gives for an absent key.
    body.insert(QStringLiteral("deviceToken"), diagnostics.value(QStringLiteral("fcmToken")))
        .insert(QStringLiteral("platform"), QStringLiteral("ANDROID"))
        .insert(QStringLiteral("environment"), diagnostics.value(QStringLiteral("apnsEnvironment")));
    auto task = post(http, owner, sendTestPath, body, diagnostics.toJsonObject(), std::move(clock));
    QJsonObject result = co_await std::move(task);
    co_return result;
}

QCoro::Task<QJsonObject> FCMDiagnostics::verifyServerCredentials(DioClient &http, const QObject *owner, Clock clock)
{
    const OrderedJson diagnostics = getTokenDiagnostics(clock);
    // Here the diagnostics are the request body as well as part of the result.
    auto task = post(http, owner, verifyPath, diagnostics, diagnostics.toJsonObject(), std::move(clock));
    QJsonObject result = co_await std::move(task);
    co_return result;
}

QCoro::Task<QJsonObject> FCMDiagnostics::post(DioClient &http, const QObject *owner, QString path, OrderedJson body,
                                              QJsonObject diagnostics, Clock clock)
{
    // Declared outside the try because the exception ends with its handler, while the failure
    // result is built after it.
    QString error;
    try {
        auto request = http.post(path, jsonBody(body), DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        QJsonObject result;
        result.insert(QStringLiteral("success"), true);
        result.insert(QStringLiteral("serverResponse"), response.data);
        // A success reports the diagnostics gathered before the request, so their timestamp is the
        // sending time.
        result.insert(QStringLiteral("diagnostics"), diagnostics);
        co_return result;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    QJsonObject result;
    result.insert(QStringLiteral("success"), false);
    result.insert(QStringLiteral("error"), error);
    // Read again, as the failure may come long after the request went out.
    result.insert(QStringLiteral("diagnostics"), getTokenDiagnostics(clock).toJsonObject());
    co_return result;
}

} // namespace solmek
