#pragma once

#include "fake_backend.h"
#include "onboarding_walk.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace solmek::test {

// A demo account of the devbackend (fixtures/demo_account.json, fixtures/new_account.json) and the
// routes whose answers depend on the request: the login checks e-mail and password, the browser
// sign-in page sends the state it received back to the callback, the API host answers only with
// the account's token.
struct DemoAccount {
    QString email;
    QString password;
    QString accessToken;
    QString refreshToken;
    int expiresIn = 3600;
    QJsonObject user;
    QJsonObject session; // the data of GET "/auth/me"
    // An account that has not finished onboarding walks this (from the file's "onboarding");
    // none for an onboarded one. Copies of the account share it.
    std::shared_ptr<OnboardingWalk> walk;
    // Further people who can sign in ("otherAccounts"): their login, refresh, "/auth/me" and
    // "/user/profile" answer as the main account's do.
    std::vector<DemoAccount> others;
    // Providers the account starts without (the file's "disconnectedProviders").
    QStringList disconnectedProviders;
    // What PUT "/user/profile" changed, over `user`; copies of the account share it.
    std::shared_ptr<QJsonObject> profileEdits = std::make_shared<QJsonObject>();

    static std::optional<DemoAccount> load(const QString &filePath, QString *error);

    // The user and session as they read now: onboarded once the walk is complete.
    QJsonObject currentUser() const;
    QJsonObject currentSession() const;

    // `hostKind` is "auth" or "api"; other hosts get nothing.
    void installRoutes(const QString &hostKind, FakeBackend &backend) const;
};

// The accounts one devbackend serves: the login and the token refresh find the account by its
// credentials, every other request by its bearer token. The browser sign-in signs in the first.
struct DemoAccounts {
    QList<DemoAccount> accounts;
    // The profile an account that is still onboarding reads before it saves an introduction, so
    // the welcome page's prefill can be tried: "name" (the name alone), "returning" (an
    // introduction that begins with the name), "intro-only" (an introduction and no name) or
    // "failing" (a 500).
    QString welcomeProfile = QStringLiteral("name");
    // How the sign-in window of a connection ends: "success", "error" (the vendor refuses) or
    // "cancel" (the window stays on a page the user closes).
    QString signInOutcome = QStringLiteral("success");

    void installRoutes(const QString &hostKind, FakeBackend &backend) const;
    // The time zone the signed-in account saved (empty: none), for the watch plan.
    std::function<QString(const FakeRequest &)> timezoneOf() const;
    // The walks of the accounts that have one, for the onboarding routes.
    OnboardingWalks walks() const;
};

// Called on every POST "/onboarding/reset" before it answers (another onboarding starting over
// with the account's). Unset by default.
void setOnboardingResetListener(std::function<void()> listener);

} // namespace solmek::test
