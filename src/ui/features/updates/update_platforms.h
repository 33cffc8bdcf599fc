#pragma once

#include "models/social_update.h"

#include <QString>

#include <array>
#include <optional>

namespace solmek {

// One tab of the feed: its label, the feed it reads and its icon ("assets/icons/<icon>.svg").
struct UpdatesTab {
    const char *label;
    const char *contentType;
    const char *icon;

    QString labelText() const { return QLatin1String(label); }
    QString type() const { return QLatin1String(contentType); }
    QString iconAsset() const { return QStringLiteral("assets/icons/") + QLatin1String(icon) + QStringLiteral(".svg"); }
};

inline constexpr std::array<UpdatesTab, 7> updatesTabs = {{
    {"All", "all", "updates"},
    {"News", "news", "newspaper"},
    {"Twitter", "twitter", "x"},
    {"YouTube", "youtube", "youtube"},
    {"Instagram", "instagram", "instagram"},
    {"Reddit", "reddit", "reddit"},
    {"Facebook", "facebook", "facebook"},
}};

// What the pages name an item's platform by: the feed's platform tag when the item carries one
// (the content type's text never names a platform), else the content type's text.
QString shownPlatform(const SocialUpdate &update);
// "X (Twitter)", "News", … for the platforms the table knows; for "text" the source or
// "Article"; else the source or the platform as given.
QString platformDisplayName(const QString &platform, const std::optional<QString> &source);
// The provider icon of the platform ("news" asked as "newspaper"), else `fallback`.
QString platformIcon(const QString &platform, const QString &fallback);

} // namespace solmek
