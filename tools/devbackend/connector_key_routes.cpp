/*
 * Fakes the routes that accept a vendor's API key, without storing anything. For the general
 * connection route the text of the submitted key picks the reply, so a client steers it per
 * request. For the per-vendor setup routes the reply is fixed when they are installed, and the
 * request is not read.
 */
#include "connector_key_routes.h"

#include <QJsonObject>

namespace solmek::test {

void installConnectorKeyRoutes(FakeBackend &backend)
{
    backend.on(QStringLiteral("POST"), QStringLiteral("/user-connections"), [](const FakeRequest &request) {
        const QString key = request.jsonObject()
                                .value(QStringLiteral("credentials"))
                                .toObject()
                                .value(QStringLiteral("apiKey"))
                                .toString();
        // The words are matched anywhere in the key and with case, and the first match wins:
        // "refuse-fail" gives 500, "FAIL" succeeds. Missing credentials read as an empty key,
        // which also succeeds.
        if (key.contains(QLatin1String("fail")))
            return FakeResponse::json(500, QJsonObject{{QStringLiteral("message"), QStringLiteral("Internal error")}});
        if (key.contains(QLatin1String("refuse")))
            return FakeResponse::json(
                QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                            {QStringLiteral("message"), QStringLiteral("The vendor rejected that key")}});
        // An error without a message, which lets a client's own fallback text be exercised.
        if (key.contains(QLatin1String("silent")))
            return FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("error")}});
        return FakeResponse::json(QJsonObject{
            {QStringLiteral("status"), QStringLiteral("success")},
            {QStringLiteral("data"),
             QJsonObject{{QStringLiteral("provider"), request.jsonObject().value(QStringLiteral("provider"))}}}});
    });
}

} // namespace solmek::test

namespace solmek::test {

void installKeySetupRoutes(FakeBackend &backend, const QMap<QString, QString> &outcomes)
{
    for (const QString &vendor : keySetupVendors) {
        // Razorpay has a path of its own; any other vendor v gets "/oauth/v-key-setup".
        const QString path = vendor == QLatin1String("razorpay")
                                 ? QStringLiteral("/oauth/razorpay/byok")
                                 : QStringLiteral("/oauth/") + vendor + QStringLiteral("-key-setup");
        // Vendors absent from the map succeed. The text is copied into the handler, so later
        // changes to the map have no effect.
        const QString outcome = outcomes.value(vendor, QStringLiteral("success"));
        backend.on(QStringLiteral("POST"), path, [outcome](const FakeRequest &) {
            if (outcome == QLatin1String("500"))
                return FakeResponse::json(500,
                                          QJsonObject{{QStringLiteral("message"), QStringLiteral("Internal error")}});
            if (outcome == QLatin1String("success") || outcome.isEmpty())
                return FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")}});
            // Any other outcome text is itself the error message sent to the client.
            return FakeResponse::json(
                QJsonObject{{QStringLiteral("status"), QStringLiteral("error")}, {QStringLiteral("message"), outcome}});
        });
    }
}

} // namespace solmek::test
