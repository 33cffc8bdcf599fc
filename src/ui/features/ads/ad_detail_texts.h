#pragma once

#include "models/ad_campaign_metrics.h"
#include "models/analytics/ad_metrics.h"
#include "models/analytics/ads_platform.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace solmek {

// What the campaign page writes of one campaign.
namespace AdDetailTexts {

// A percent as sent, with two decimals: 3.754 → "3.75%"; exactly 0 → "0%".
QString formatPct(double percent);
// The first platform whose wire name is the text exactly; meta for any other text.
AdsPlatform resolvePlatform(const QString &text);
// The stat cards, label and value: six, then "Conversions" and "Reach" when reported. Money is
// written whole (two decimals, 0 as "0").
QList<QPair<QString, QString>> statCards(const AdMetrics &metrics);
// The sentence that reads the numbers for the user.
QString describe(const AdCampaignMetrics &campaign, AdsPlatform platform);

} // namespace AdDetailTexts

// The platform's day rows summed per day, the days ascending as text. Built once per change of
// the rows, never while painting.
struct AdsDailySeries {
    QStringList days;
    QList<qint64> impressions;

    static AdsDailySeries of(const QList<AdDailyMetric> &rows, const QString &platformWire);
    bool operator==(const AdsDailySeries &) const = default;
};

// Where the sparkline puts its points and which labels it writes.
struct SparklineScale {
    double top = 1;           // 1.1 × the largest value, or 1 when that is 0
    double step = 1;          // the grid's and the left labels' step
    QStringList leftLabels;   // at 0, step, 2 × step … up to the top
    QStringList bottomLabels; // one per point; "" where none is written

    static SparklineScale of(const AdsDailySeries &series);
    // "2024-03-05" → "03/05"; a day without two dashes stays whole.
    static QString dayLabel(const QString &day);
};

} // namespace solmek
