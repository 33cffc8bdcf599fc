#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace solmek {

// What a card's provider word connects: the provider key and, for a product of a vendor, the
// product key.
struct OAuthConnectTarget {
    QString provider;
    std::optional<QString> product;
    bool operator==(const OAuthConnectTarget &) const = default;
};

enum class InPlaceConnectResult { success, cancelled, failed };

// The target of a provider word ("x", "Instagram", " youtube "), or none when the word has no
// connect that runs in place.
std::optional<OAuthConnectTarget> resolveOAuthConnectTarget(const QString &word);

// Connects the target through the sign-in window; never throws.
QCoro::Task<InPlaceConnectResult> runInPlaceConnect(OAuthConnectTarget target);

} // namespace solmek
