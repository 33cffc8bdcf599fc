#pragma once

#include <QtGlobal>

namespace solmek {

// Totals over every account of the selected range.
struct SocialMediaSummary {
    qint64 totalFollowers = 0;
    double avgEngagementRate = 0; // rounded to two decimals
    qint64 totalPosts = 0;
    qint64 totalImpressions = 0;

    // Nothing to show: no followers, posts or impressions (a rate alone does not count).
    bool hasNoData() const { return totalFollowers == 0 && totalPosts == 0 && totalImpressions == 0; }

    bool operator==(const SocialMediaSummary &) const = default;
};

} // namespace solmek
