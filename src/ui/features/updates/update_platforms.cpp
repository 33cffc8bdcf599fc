/*
 * Turns a feed item's platform into the key, the name and the icon that the pages show, with
 * fallbacks so that an unknown platform still gets both.
 */
#include "features/updates/update_platforms.h"

#include "theme/provider_icons.h"

namespace solmek {

QString shownPlatform(const SocialUpdate &update)
{
    const QString tag = update.platformTag();
    return tag.isEmpty() ? update.platform() : tag;
}

QString platformDisplayName(const QString &platform, const std::optional<QString> &source)
{
    const QString key = platform.toLower();
    if (key == QLatin1String("twitter") || key == QLatin1String("x"))
        return QStringLiteral("X (Twitter)");
    if (key == QLatin1String("facebook"))
        return QStringLiteral("Facebook");
    if (key == QLatin1String("instagram"))
        return QStringLiteral("Instagram");
    if (key == QLatin1String("youtube"))
        return QStringLiteral("YouTube");
    if (key == QLatin1String("reddit"))
        return QStringLiteral("Reddit");
    if (key == QLatin1String("news") || key == QLatin1String("newspaper"))
        return QStringLiteral("News");
    const bool hasSource = source && !source->isEmpty();
    if (key == QLatin1String("text"))
        return hasSource ? *source : QStringLiteral("Article");
    // The lowered key is used for comparing only: an unlisted "Blog" without a source is shown as
    // "Blog", and with the source "Daily" as "Daily".
    return hasSource ? *source : platform;
}

QString platformIcon(const QString &platform, const QString &fallback)
{
    const QString key =
        platform.compare(QLatin1String("news"), Qt::CaseInsensitive) == 0 ? QStringLiteral("newspaper") : platform;
    // The lookup may return nothing even though it was handed the fallback, so value_or supplies
    // it again.
    return providerIconAsset(key, fallback).value_or(fallback);
}

} // namespace solmek
