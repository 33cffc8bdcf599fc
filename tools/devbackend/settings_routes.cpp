/*
 * Answers two account requests by comparing one field of the body with a fixed value, so a client
 * can reach both the success and the refusal. Nothing is stored, so the same request gets the same
 * answer however often it is sent.
 */
#include "settings_routes.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace solmek::test {

namespace {

// A body that is not a JSON object gives an empty object, so its fields read as empty strings.
QJsonObject bodyOf(const FakeRequest &request) { return QJsonDocument::fromJson(request.body).object(); }

FakeResponse refusal(const QString &message)
{
    return FakeResponse::json(400,
                              QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("message"), message}});
}

} // namespace

void installSettingsRoutes(FakeBackend &backend)
{
    backend.on(QStringLiteral("POST"), QStringLiteral("/auth/update-password"), [](const FakeRequest &request) {
        // One value is refused and any other accepted, a missing one included.
        if (bodyOf(request).value(QStringLiteral("currentPassword")).toString() == QLatin1String("wrong-password"))
            return refusal(QStringLiteral("Current password is incorrect"));
        return FakeResponse::json(QJsonObject{{QStringLiteral("success"), true},
                                              {QStringLiteral("message"), QStringLiteral("Password updated")}});
    });
    backend.on(QStringLiteral("POST"), QStringLiteral("/auth/delete-account/confirm"), [](const FakeRequest &request) {
        // The reverse of the password route: one code is accepted, and a missing or different one
        // gets the 400.
        if (bodyOf(request).value(QStringLiteral("token")).toString() != QLatin1String("123456"))
            return refusal(QStringLiteral("Invalid or expired code"));
        return FakeResponse::json(QJsonObject{{QStringLiteral("success"), true},
                                              {QStringLiteral("message"), QStringLiteral("Account deleted")}});
    });
}

} // namespace solmek::test
