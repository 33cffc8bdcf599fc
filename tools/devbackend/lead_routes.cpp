/*
 * Registers one handler that reads only the e-mail out of a lead's payload and picks between two
 * canned JSON answers, storing nothing.
 */
#include "lead_routes.h"

#include <QJsonObject>

namespace solmek::test {

void installLeadRoutes(FakeBackend &backend)
{
    backend.on(QStringLiteral("POST"), QStringLiteral("/lead/submit"), [](const FakeRequest &request) {
        const QString email =
            request.jsonObject().value(QStringLiteral("payload")).toObject().value(QStringLiteral("email")).toString();
        // The comparison is case-sensitive, and a missing payload or e-mail reads as an empty
        // text, which falls through to the success answer.
        if (email.endsWith(QLatin1String("@invalid.test")))
            return FakeResponse::json(
                422, QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                                 {QStringLiteral("message"), QStringLiteral("That address can't receive mail")}});
        return FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                              {QStringLiteral("message"), QStringLiteral("Lead received")}});
    });
}

} // namespace solmek::test
