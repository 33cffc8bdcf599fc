#pragma once

#include "models/ad_campaign_metrics.h"
#include "models/analytics/ads_account_results.h"

#include <QHash>
#include <QList>
#include <QString>

namespace solmek {

// What one load of the ads pages shows, built from the answers of the live platforms.
struct AdsFigures {
    qint64 totalImpressions = 0;
    qint64 totalClicks = 0;
    // Added as plain numbers, whatever the accounts' currencies.
    double totalSpend = 0;
    // By platform wire name; only platforms with an error-free account.
    QHash<QString, PlatformRollup> rollups;
    // Most impressions first; account id, name and lock of each row are its account's.
    QList<AdCampaignMetrics> campaigns;
    // In answer order, each row tagged with its platform.
    QList<AdDailyMetric> daily;

    // `stats` and `daily` hold one answer per live platform, in the platforms' order. Accounts
    // with an error (even an empty one) count nowhere; rollups and totals come from the accounts'
    // totals, so campaigns of an account without them are listed but not counted.
    static AdsFigures of(const QList<QList<AdsAccountStatsResult>> &stats,
                         const QList<QList<AdsAccountDailyResult>> &daily);
};

} // namespace solmek
