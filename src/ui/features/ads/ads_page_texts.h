#pragma once

#include "kit/elegant_tone.h"
#include "models/ad_campaign_metrics.h"
#include "models/analytics/ads_account_results.h"

#include <QList>
#include <QString>

#include <optional>

namespace solmek {

class AdsViewModel;

// The short texts the ad spend page and its table write numbers and dates with.
namespace AdsTexts {

// 0 → "0", 999 → "999", 12,345 → "12.3K", 2,500,000 → "2.5M".
QString compact(qint64 count);
// A fraction as a percentage with two decimals: 0.0123 → "1.23%"; exactly 0 → "0%".
QString pct(double fraction);
// "Mar 5, 2024": the UTC date of a text with an offset or zone, the local date of one
// without; none for none, "" or a text that is not an ISO-8601 date and time.
std::optional<QString> formatCreated(const std::optional<QString> &text);
// Of a CTR in percent: 2.5 and above success, above 0.5 neutral, else warning.
ElegantTone ctrTone(double ctrPercent);
// The chip tone of a status: running success, in review warning, rejected critical.
ElegantTone statusTone(CampaignStatus status);

} // namespace AdsTexts

// One piece of advice of the synthesis: the chip's title, the text and its tone.
struct AdsAdvisory {
    QString title;
    QString text;
    ElegantTone tone = ElegantTone::info;

    bool operator==(const AdsAdvisory &) const = default;
};

// What the synthesis reads of the view model.
struct AdsSynthesisInputs {
    qint64 totalImpressions = 0;
    qint64 totalClicks = 0;
    double totalSpend = 0;
    // The live platforms' rollups that exist, in platform order.
    QList<PlatformRollup> rollups;
    QList<AdCampaignMetrics> campaigns;

    static AdsSynthesisInputs of(const AdsViewModel &model);
};

// "What I am seeing" and "What I would do next" of the ad spend page.
namespace AdsSynthesis {

QStringList observations(const AdsSynthesisInputs &in);
QList<AdsAdvisory> recommendations(const AdsSynthesisInputs &in);
// Clicks over impressions, 0 without impressions.
double rollupCtr(const PlatformRollup &rollup);

} // namespace AdsSynthesis

} // namespace solmek
