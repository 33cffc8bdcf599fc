/*
 * Answers the request for an invite PDF with a constant address, or with an error, as chosen when
 * the route is installed.
 */
#include "help_routes.h"

#include <QJsonObject>

namespace solmek::test {

QString supporterInvitePdfAddress()
{
    return QStringLiteral("https://downloads.solmek.test/invites/demo-leader.pdf?signature=devbackend");
}

void installHelpRoutes(FakeBackend &backend, bool fails)
{
    // `fails` is copied into the handler, so with it set a retry gets the same 500.
    backend.on(QStringLiteral("POST"), QStringLiteral("/supporters/onboarding-pdf"), [fails](const FakeRequest &) {
        if (fails)
            return FakeResponse::json(500,
                                      QJsonObject{{QStringLiteral("message"), QStringLiteral("PDF renderer down")}});
        return FakeResponse::json(QJsonObject{
            {QStringLiteral("success"), true},
            {QStringLiteral("data"), QJsonObject{{QStringLiteral("signedUrl"), supporterInvitePdfAddress()}}}});
    });
}

} // namespace solmek::test
