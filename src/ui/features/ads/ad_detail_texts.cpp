/*
 * Turns a campaign's metrics and the platform's daily rows into the words, labels and scales that
 * the page writes, without touching any widget. The campaign side formats the stat cards and picks
 * one sentence, from the figures if there are impressions and from the status if not. The trend
 * side works in two steps: AdsDailySeries::of() sums the rows of one platform per day, and
 * SparklineScale::of() derives the axis and its labels from that series. Everything is a pure
 * function of its arguments, so equal input gives equal text.
 */
#include "features/ads/ad_detail_texts.h"

#include "features/ads/ads_page_texts.h"
#include "utils/format_money.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace AdDetailTexts {

QString formatPct(double percent)
{
    // The test is for exact zero, so a tiny rate such as 0.001 still goes through the formatting
    // and reads "0.00%".
    if (percent == 0)
        return QStringLiteral("0%");
    return QString::number(percent, 'f', 2) + QLatin1Char('%');
}

// Compares case and all, so "Meta" does not match a wire name of "meta" and ends at the fallback.
// Callers cannot tell the fallback from a real match.
AdsPlatform resolvePlatform(const QString &text)
{
    for (AdsPlatform p : {AdsPlatform::meta, AdsPlatform::google, AdsPlatform::linkedin, AdsPlatform::snapchat,
                          AdsPlatform::youtube, AdsPlatform::reddit}) {
        if (toWire(p) == text)
            return p;
    }
    return AdsPlatform::meta;
}

QList<QPair<QString, QString>> statCards(const AdMetrics &m)
{
    // All amounts on the cards use the currency of these metrics.
    const auto money = [&](double amount) { return formatMoney(amount, false, m.currency); };
    QList<QPair<QString, QString>> out{
        {QStringLiteral("Impressions"), AdsTexts::compact(m.impressions)},
        {QStringLiteral("Clicks"), AdsTexts::compact(m.clicks)},
        {QStringLiteral("CTR"), formatPct(m.ctr)},
        {QStringLiteral("Spend"), money(m.spend)},
        {QStringLiteral("CPC"), money(m.cpc)},
        {QStringLiteral("CPM"), money(m.cpm)},
    };
    // Tests whether the figure was reported, not its size: a reported zero still gets its card.
    if (m.conversions)
        out.append({QStringLiteral("Conversions"), AdsTexts::compact(*m.conversions)});
    if (m.reach)
        out.append({QStringLiteral("Reach"), AdsTexts::compact(*m.reach)});
    return out;
}

// The figures come first: with any impressions the status is not looked at. Without them an exact
// status has the first say, then its bucket, then a general sentence.
QString describe(const AdCampaignMetrics &c, AdsPlatform platform)
{
    const QString p = label(platform);
    const AdMetrics &m = c.metrics;
    if (m.impressions != 0) {
        QString out = QStringLiteral("Reached ") + AdsTexts::compact(m.impressions) + QStringLiteral(" people on ") + p;
        // Each part is added when its figure is above zero. With 30 clicks and a CTR of 2.5 the
        // middle reads ", drew 30 clicks (2.50% CTR)"; with no clicks and no spend just the reach
        // and the full stop remain.
        if (m.clicks > 0)
            out += QStringLiteral(", drew ") + AdsTexts::compact(m.clicks) + QStringLiteral(" clicks (") +
                   formatPct(m.ctr) + QStringLiteral(" CTR)");
        if (m.spend > 0)
            out += QStringLiteral(" and cost ") + formatMoney(m.spend, false, m.currency);
        return out + QLatin1Char('.');
    }
    if (c.status) {
        // These statuses have a more exact explanation than their bucket could give, so they are
        // tried before it. The rest leave through default and go on to the bucket.
        switch (*c.status) {
        case CampaignStatus::metaPendingBillingInfo:
            return p + QStringLiteral(" paused this — billing info is missing. Update the card on file in ") + p +
                   QStringLiteral(" Ads Manager and it'll resume.");
        case CampaignStatus::metaCampaignPaused:
            return QStringLiteral("Parent campaign is paused on ") + p +
                   QStringLiteral(". This sub-row is fine — it'll start running again when the parent resumes.");
        case CampaignStatus::metaPreapproved:
            return p + QStringLiteral(" approved this but it hasn't started running yet. Numbers will start showing "
                                      "once it goes live.");
        case CampaignStatus::metaInProcess:
            return QStringLiteral("Still spinning up on ") + p +
                   QStringLiteral(". Give it a few hours — it'll start serving once setup completes.");
        case CampaignStatus::metaWithIssues:
            return p + QStringLiteral(" flagged a policy issue. Fix it in Ads Manager before it can keep running.");
        case CampaignStatus::linkedInCompleted:
            return QStringLiteral("Finished its run on ") + p +
                   QStringLiteral(" — wound down on schedule, no further spend expected.");
        case CampaignStatus::linkedInCanceled:
            return QStringLiteral("Cancelled on ") + p +
                   QStringLiteral(" before completion. The numbers below are what it managed before being killed.");
        default: break;
        }
        // There is no default here, so a compiler that checks enum switches can point out a new
        // bucket that lacks a sentence.
        switch (bucket(*c.status)) {
        case CampaignStatusBucket::paused:
            return QStringLiteral("This campaign is paused on ") + p +
                   QStringLiteral(" — nothing reached anyone in the current window. Resume it from ") + p +
                   QStringLiteral(" Ads Manager when you're ready.");
        case CampaignStatusBucket::draft:
            return QStringLiteral("This is still a draft on ") + p +
                   QStringLiteral(". Nothing is reaching anyone yet.");
        case CampaignStatusBucket::archived:
        case CampaignStatusBucket::deleted:
            return QStringLiteral("This campaign is archived on ") + p +
                   QStringLiteral(". Numbers below are whatever ran before it was put away.");
        case CampaignStatusBucket::inReview:
            return p + QStringLiteral(" is still reviewing this campaign. It hasn't started spending yet — once "
                                      "approved, I'll start summarising it here.");
        case CampaignStatusBucket::rejected:
            return p + QStringLiteral(" rejected this campaign. You'll need to fix the policy issue in ") + p +
                   QStringLiteral(" Ads Manager and resubmit before it can run.");
        case CampaignStatusBucket::active:
            return QStringLiteral("Active on ") + p +
                   QStringLiteral(", but no impressions yet in the current window. Either it just went live, the "
                                  "audience hasn't been reached yet, or the numbers haven't synced.");
        case CampaignStatusBucket::other: break;
        }
    }
    // Reached without a status, or with one in the bucket other.
    return p + QStringLiteral(" hasn't reported any impressions for this campaign in the current window. Either it's "
                              "brand-new, paused, or the numbers haven't synced yet.");
}

} // namespace AdDetailTexts

// Rows of other platforms are skipped and days without a row are not filled in. Rows of 10 and 7
// for "2024-03-02" and 5 for "2024-03-01" give the days 03-01 and 03-02 with 5 and 17.
AdsDailySeries AdsDailySeries::of(const QList<AdDailyMetric> &rows, const QString &platformWire)
{
    QHash<QString, qint64> byDay;
    for (const AdDailyMetric &row : rows) {
        // operator[] starts a new day at 0, so the first row of a day needs no case of its own.
        if (row.platform == platformWire)
            byDay[row.date] += row.impressions;
    }
    AdsDailySeries out;
    out.days = byDay.keys();
    // The hash has no order. Sorting as text is sorting by date as long as the days are written
    // year first with leading zeros.
    std::sort(out.days.begin(), out.days.end());
    out.impressions.reserve(out.days.size());
    // Walks the sorted days, so impressions.at(i) always belongs to days.at(i).
    for (const QString &day : std::as_const(out.days))
        out.impressions.append(byDay.value(day));
    return out;
}

QString SparklineScale::dayLabel(const QString &day)
{
    const QStringList parts = day.split(QLatin1Char('-'));
    if (parts.size() >= 3)
        return parts.at(1) + QLatin1Char('/') + parts.at(2);
    return day;
}

SparklineScale SparklineScale::of(const AdsDailySeries &series)
{
    SparklineScale s;
    qint64 largest = 0;
    for (qint64 v : series.impressions)
        largest = std::max(largest, v);
    // The top leaves a tenth of room above the peak, while the step is a third of the peak. A
    // largest value of 30 gives a top of 33 and labels at 0, 10, 20 and 30. With nothing to show
    // both are 1, which keeps the step above zero so the loop below ends.
    s.top = largest == 0 ? 1.0 : 1.1 * double(largest);
    s.step = largest == 0 ? 1.0 : double(largest) / 3.0;
    // The small tolerance keeps a label that lies on the top from being lost to rounding as the
    // steps add up.
    for (double y = 0; y <= s.top + 1e-9; y += s.step)
        s.leftLabels.append(AdsTexts::compact(qint64(std::llround(y))));
    const qsizetype n = series.days.size();
    // Rounds n / 5 up, so at most five days are labelled. Twelve days give 16 / 5 = 3 and labels
    // at 0, 3, 6 and 9; five days or fewer are all labelled.
    const qsizetype k = std::max<qsizetype>(1, (n + 4) / 5);
    // Skipped days get an empty string, which keeps the labels in step with the points.
    for (qsizetype i = 0; i < n; ++i)
        s.bottomLabels.append(i % k == 0 ? dayLabel(series.days.at(i)) : QString());
    return s;
}

} // namespace solmek
