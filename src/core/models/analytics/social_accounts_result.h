#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace solmek {

// The user's active connected social accounts.
struct SocialAccountsResult {
    // Lower-case platform keys with at least one active account, in order of first appearance.
    QStringList platforms;
    // Platform user id of an active account to its display name.
    QHash<QString, QString> accountNames;

    static SocialAccountsResult empty() { return {}; }

    bool operator==(const SocialAccountsResult &) const = default;
};

} // namespace solmek
