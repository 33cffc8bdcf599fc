#pragma once

#include "models/wire_enum.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace solmek {

// The ad platforms, in the order the pages show them. The wire name is the `platform` of every
// ads request and of every campaign row.
enum class AdsPlatform { meta, google, linkedin, snapchat, youtube, reddit };

template <>
struct WireTable<AdsPlatform> {
    static constexpr WireEntry<AdsPlatform> entries[] = {
        {AdsPlatform::meta, "meta"},         {AdsPlatform::google, "google"},   {AdsPlatform::linkedin, "linkedin"},
        {AdsPlatform::snapchat, "snapchat"}, {AdsPlatform::youtube, "youtube"}, {AdsPlatform::reddit, "reddit"},
    };
};

// "Meta", "Google", "LinkedIn", "Snapchat", "YouTube", "Reddit".
QString label(AdsPlatform platform);
// Whether the platform's data is loaded; the others are shown as coming soon and never asked for.
bool isLive(AdsPlatform platform);
// The live platforms, in order.
QList<AdsPlatform> liveAdsPlatforms();
// The platform of a wire name; a text that matches none reads as meta.
AdsPlatform adsPlatformOf(const QString &text);

// The reporting window; it always ends now.
enum class AdsTimeRange { last7Days, last30Days, last90Days };

inline constexpr AdsTimeRange defaultAdsTimeRange = AdsTimeRange::last30Days;

// 7, 30 or 90.
int days(AdsTimeRange range);
// `now` less 7, 30 or 90 times 86,400 seconds (not calendar days: across a clock change the
// local time of day moves by the hour).
QDateTime startDate(AdsTimeRange range, const QDateTime &now = QDateTime::currentDateTime());

} // namespace solmek
