#include "view_models/ads_figures.h"

#include "models/analytics/ads_platform.h"

#include <algorithm>

namespace solmek {

AdsFigures AdsFigures::of(const QList<QList<AdsAccountStatsResult>> &stats,
                          const QList<QList<AdsAccountDailyResult>> &daily)
{
    AdsFigures out;
    const QList<AdsPlatform> platforms = liveAdsPlatforms();
    for (qsizetype i = 0; i < platforms.size() && i < stats.size(); ++i) {
        const QString wire = toWire(platforms[i]);
        PlatformRollup rollup{platforms[i], 0, 0, 0};
        bool reporting = false;
        for (const AdsAccountStatsResult &account : stats[i]) {
            if (account.error)
                continue;
            reporting = true;
            if (account.totalStats) {
                rollup.impressions += account.totalStats->impressions;
                rollup.clicks += account.totalStats->clicks;
                rollup.spend += account.totalStats->spend;
            }
            for (AdCampaignMetrics campaign : account.campaigns) {
                campaign.platform = wire;
                campaign.adAccountId = account.adAccountId;
                campaign.adAccountName = account.displayName;
                campaign.accountLocked = account.accountLocked;
                campaign.accountLockReason = account.accountLockReason;
                out.campaigns.append(std::move(campaign));
            }
        }
        if (!reporting)
            continue;
        out.rollups.insert(wire, rollup);
        out.totalImpressions += rollup.impressions;
        out.totalClicks += rollup.clicks;
        out.totalSpend += rollup.spend;
    }
    std::stable_sort(out.campaigns.begin(), out.campaigns.end(),
                     [](const AdCampaignMetrics &a, const AdCampaignMetrics &b) {
                         return a.metrics.impressions > b.metrics.impressions;
                     });
    for (qsizetype i = 0; i < platforms.size() && i < daily.size(); ++i) {
        const QString wire = toWire(platforms[i]);
        for (const AdsAccountDailyResult &account : daily[i]) {
            if (account.error)
                continue;
            for (AdDailyMetric row : account.daily) {
                row.platform = wire;
                out.daily.append(std::move(row));
            }
        }
    }
    return out;
}

} // namespace solmek
