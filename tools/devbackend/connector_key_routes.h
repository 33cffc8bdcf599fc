#pragma once

#include "fake_backend.h"

#include <QMap>
#include <QString>

namespace solmek::test {

// The API-key connectors' saves: POST "/user-connections" takes any key, except a key that
// contains "refuse" (answered {"status":"error","message":"The vendor rejected that key"}),
// "silent" (answered {"status":"error"} with no message) or "fail" (a 500).
void installConnectorKeyRoutes(FakeBackend &backend);

// The key set-ups on the auth host ("/oauth/mailgun-key-setup", "/oauth/jira-key-setup",
// "/oauth/twilio-key-setup", "/oauth/telegram-key-setup", "/oauth/razorpay/byok"). `outcomes`
// holds, by vendor ("mailgun", "jira", "twilio", "telegram", "razorpay"), how its set-up answers:
// "success" (also when absent), "500", or a refusal code answered with 200
// {"status":"error","message":<code>}.
void installKeySetupRoutes(FakeBackend &backend, const QMap<QString, QString> &outcomes);

// The vendors of installKeySetupRoutes, in the order of their devbackend options.
inline const QStringList keySetupVendors{QStringLiteral("mailgun"), QStringLiteral("jira"), QStringLiteral("twilio"),
                                         QStringLiteral("telegram"), QStringLiteral("razorpay")};

} // namespace solmek::test
