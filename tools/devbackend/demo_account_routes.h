#pragma once

#include "fake_backend.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

namespace solmek::test {

// The demo account of the devbackend (fixtures/demo_account.json) and the routes whose answers
// depend on the request: the login checks e-mail and password, the browser sign-in page sends the
// state it received back to the callback, the API host answers only with the account's token.
struct DemoAccount {
    QString email;
    QString password;
    QString accessToken;
    QString refreshToken;
    int expiresIn = 3600;
    QJsonObject user;
    QJsonObject session; // the data of GET "/auth/me"
    // Further people who can sign in ("otherAccounts"): their login, refresh, "/auth/me" and
    // "/user/profile" answer as the main account's do.
    std::vector<DemoAccount> others;

    static std::optional<DemoAccount> load(const QString &filePath, QString *error);

    // `hostKind` is "auth" or "api"; other hosts get nothing.
    void installRoutes(const QString &hostKind, FakeBackend &backend) const;
};

} // namespace solmek::test
