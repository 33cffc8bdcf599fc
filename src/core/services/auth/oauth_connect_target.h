#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

namespace solmek {

// What a card's provider word connects: the provider key and, for a product of that
// provider, the product key.
struct OAuthConnectTarget {
    QString provider;
    std::optional<QString> product;

    bool operator==(const OAuthConnectTarget &) const = default;
};

// How an in-place connect ended.
enum class InPlaceConnectResult { success, cancelled, failed };

// The target of a provider word from a card ("X", "Instagram", "youtube" …), or none when the
// word has no connect in place (the card then sends the user to the accounts page).
std::optional<OAuthConnectTarget> resolveOAuthConnectTarget(const QString &word);

// Runs the connect of the target in the sign-in window. Never throws: a closed window is
// `cancelled`, every other failure and every status but "success" is `failed`. Shows nothing.
QCoro::Task<InPlaceConnectResult> runInPlaceConnect(OAuthConnectTarget target);

// Where a card's "oauthInitiateUrl" may lead when its provider has no connect in place.
struct OAuthInitiateDestination {
    enum class Kind {
        // `location` is a safe in-app path; the caller pushes it when the router knows the
        // route, else opens the accounts page.
        inAppRoute,
        // `url` is an https address on the auth host (loopback http in the local build).
        browser,
        // Anything else: "/settings/accounts".
        accountsPage,
    };
    Kind kind = Kind::accountsPage;
    QString location;
    QUrl url;

    bool operator==(const OAuthInitiateDestination &) const = default;
};

inline const QString accountsPageLocation = QStringLiteral("/settings/accounts");

// Reads the trimmed value; an address the assistant wrote is trusted only as far as above.
OAuthInitiateDestination oauthInitiateDestination(const QString &oauthInitiateUrl);

} // namespace solmek
