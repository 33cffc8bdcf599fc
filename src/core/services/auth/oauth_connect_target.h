#pragma once

#include <QCoro/QCoroTask>
#include <QString>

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

} // namespace solmek
