/*
 * Answers questions about the ad platforms and reporting windows: labels, which platforms are
 * live, and where a window starts. The live list is filtered through isLive, and startDate takes
 * its length from days, so each rule has one home.
 */
#include "models/analytics/ads_platform.h"

namespace solmek {

QString label(AdsPlatform platform)
{
    switch (platform) {
    case AdsPlatform::meta: return QStringLiteral("Meta");
    case AdsPlatform::google: return QStringLiteral("Google");
    case AdsPlatform::linkedin: return QStringLiteral("LinkedIn");
    case AdsPlatform::snapchat: return QStringLiteral("Snapchat");
    case AdsPlatform::youtube: return QStringLiteral("YouTube");
    case AdsPlatform::reddit: return QStringLiteral("Reddit");
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // about an unhandled one.
    return QString();
}

bool isLive(AdsPlatform platform)
{
    // A platform added to the enum stays out of liveAdsPlatforms until it is named here.
    return platform == AdsPlatform::meta || platform == AdsPlatform::google || platform == AdsPlatform::linkedin;
}

QList<AdsPlatform> liveAdsPlatforms()
{
    QList<AdsPlatform> out;
    for (AdsPlatform platform : wireValues<AdsPlatform>()) {
        if (isLive(platform))
            out.append(platform);
    }
    return out;
}

AdsPlatform adsPlatformOf(const QString &text) { return fromWireOr(text, AdsPlatform::meta); }

int days(AdsTimeRange range)
{
    switch (range) {
    case AdsTimeRange::last7Days: return 7;
    case AdsTimeRange::last30Days: return 30;
    case AdsTimeRange::last90Days: return 90;
    }
    return 30;
}

// last7Days goes back 7 × 86400 = 604800 seconds.
QDateTime startDate(AdsTimeRange range, const QDateTime &now) { return now.addSecs(-qint64(days(range)) * 86400); }

} // namespace solmek
