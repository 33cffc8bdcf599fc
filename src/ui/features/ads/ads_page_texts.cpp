/*
 * Turns ad figures into the words and tones the page shows. AdsSynthesisInputs::of first copies
 * totals, rollups and campaigns out of the view model; observations and recommendations then work
 * on that copy alone and never reach back to the model. Both rank platforms through byCtr and
 * rollupCtr, and the sentences take their numbers from the AdsTexts helpers.
 */
#include "features/ads/ads_page_texts.h"

#include "utils/format_money.h"
#include "view_models/ads_view_model.h"

#include <QDateTime>

#include <algorithm>
#include <array>

namespace solmek {

namespace AdsTexts {

QString compact(qint64 count)
{
    if (count == 0)
        return QStringLiteral("0");
    if (count >= 1'000'000)
        return QString::number(double(count) / 1'000'000.0, 'f', 1) + QLatin1Char('M');
    // Tested after the million, so only counts from 1,000 to 999,999 reach the K line. Negative
    // counts also end here and are written in full.
    if (count < 1'000)
        return QString::number(count);
    return QString::number(double(count) / 1'000.0, 'f', 1) + QLatin1Char('K');
}

QString pct(double fraction)
{
    // Only an exact zero gets the short form: 0.00001 is written as "0.00%".
    if (fraction == 0)
        return QStringLiteral("0%");
    return QString::number(fraction * 100, 'f', 2) + QLatin1Char('%');
}

// The calendar day can differ from the one written in the text: "2024-03-05T23:30:00-02:00" is
// 01:30 UTC on the next day and gives "Mar 6, 2024".
std::optional<QString> formatCreated(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(*text, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    // A stated offset or zone names its instant: the date is the UTC one.
    const QDate date = parsed.timeSpec() == Qt::LocalTime ? parsed.date() : parsed.toUTC().date();
    // Fixed English names keep the text the same under any system locale. A valid date has a month
    // from 1 to 12, so the index stays within 0 to 11.
    static const std::array<const char *, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QString::fromLatin1(months[size_t(date.month() - 1)]) + QLatin1Char(' ') + QString::number(date.day()) +
           QStringLiteral(", ") + QString::number(date.year());
}

// Takes percent, unlike pct, which takes a fraction: pass 2.5, not 0.025. Exactly 0.5 is still a
// warning, since the second test is strict.
ElegantTone ctrTone(double ctrPercent)
{
    const double fraction = ctrPercent / 100;
    if (fraction >= 0.025)
        return ElegantTone::success;
    if (fraction > 0.005)
        return ElegantTone::neutral;
    return ElegantTone::warning;
}

ElegantTone statusTone(CampaignStatus status)
{
    switch (bucket(status)) {
    case CampaignStatusBucket::active: return ElegantTone::success;
    case CampaignStatusBucket::inReview: return ElegantTone::warning;
    case CampaignStatusBucket::rejected: return ElegantTone::critical;
    default: return ElegantTone::neutral;
    }
}

} // namespace AdsTexts

AdsSynthesisInputs AdsSynthesisInputs::of(const AdsViewModel &model)
{
    AdsSynthesisInputs in;
    in.totalImpressions = model.totalImpressions();
    in.totalClicks = model.totalClicks();
    in.totalSpend = model.totalSpend();
    for (AdsPlatform platform : liveAdsPlatforms()) {
        // A live platform without a rollup is left out, not added as zeros, so the size of the
        // list tells how many platforms can be compared.
        if (const std::optional<PlatformRollup> rollup = model.rollupFor(platform))
            in.rollups.append(*rollup);
    }
    in.campaigns = model.campaigns();
    return in;
}

namespace AdsSynthesis {

namespace {

// Sorts its own copy, best CTR first. The sort is stable, so platforms with equal CTR keep the
// order they came in.
QList<PlatformRollup> byCtr(QList<PlatformRollup> rollups)
{
    std::stable_sort(rollups.begin(), rollups.end(),
                     [](const PlatformRollup &a, const PlatformRollup &b) { return rollupCtr(a) > rollupCtr(b); });
    return rollups;
}

QString statusParts(const QList<AdCampaignMetrics> &campaigns)
{
    // Indexed by the enum's integer value, so campaignStatuses() must have an entry for each value
    // a campaign can carry.
    QList<int> counts(campaignStatuses().size(), 0);
    int withoutStatus = 0;
    for (const AdCampaignMetrics &c : campaigns) {
        if (c.status)
            ++counts[int(*c.status)];
        else
            ++withoutStatus;
    }
    QStringList parts;
    // This list sets the order of the parts, whatever the enum's own order; a status missing here
    // would be counted but not written.
    for (CampaignStatus status : {CampaignStatus::active, CampaignStatus::paused, CampaignStatus::draft,
                                  CampaignStatus::inReview, CampaignStatus::rejected, CampaignStatus::archived}) {
        if (const int n = counts.at(int(status)); n > 0)
            parts << QString::number(n) + QLatin1Char(' ') + label(status).toLower();
    }
    if (withoutStatus > 0)
        parts << QString::number(withoutStatus) + QStringLiteral(" without status info");
    return parts.join(QStringLiteral(", "));
}

} // namespace

double rollupCtr(const PlatformRollup &rollup)
{
    // The cast comes before the division, as whole-number division would turn nearly every CTR
    // into 0.
    return rollup.impressions == 0 ? 0.0 : double(rollup.clicks) / double(rollup.impressions);
}

QStringList observations(const AdsSynthesisInputs &in)
{
    QStringList out;
    // Any spend or impressions means the window had activity, and the status sentence further down
    // is then never reached.
    if (in.totalSpend != 0 || in.totalImpressions != 0) {
        // 250 clicks on 20,000 impressions make 0.0125, written as "20.0K impressions (1.25%
        // CTR)".
        const double ctr = in.totalImpressions == 0 ? 0.0 : double(in.totalClicks) / double(in.totalImpressions);
        if (in.totalSpend > 0) {
            out << QStringLiteral("You spent ") + formatMoney(in.totalSpend) +
                       QStringLiteral(" on ads in this window, reaching ") + AdsTexts::compact(in.totalImpressions) +
                       QStringLiteral(" impressions (") + AdsTexts::pct(ctr) + QStringLiteral(" CTR).");
        } else if (in.totalImpressions > 0) {
            out << AdsTexts::compact(in.totalImpressions) +
                       QStringLiteral(" impressions across your ads in this window (") + AdsTexts::pct(ctr) +
                       QStringLiteral(" CTR).");
        }
        if (in.rollups.size() >= 2) {
            QList<PlatformRollup> bySpend = in.rollups;
            std::stable_sort(bySpend.begin(), bySpend.end(),
                             [](const PlatformRollup &a, const PlatformRollup &b) { return a.spend > b.spend; });
            const PlatformRollup &top = bySpend.first();
            out << label(top.platform) + QStringLiteral(" is your biggest spend at ") + formatMoney(top.spend) +
                       QLatin1Char('.');
            // Held by value: byCtr returns a temporary list, and a reference to its first element
            // would dangle after this line.
            const PlatformRollup strongest = byCtr(in.rollups).first();
            // Stays silent when the biggest spender also has the best CTR, or when no platform has
            // a click to show.
            if (strongest.platform != top.platform && rollupCtr(strongest) > 0)
                out << label(strongest.platform) + QStringLiteral(" is converting the strongest at ") +
                           AdsTexts::pct(rollupCtr(strongest)) + QStringLiteral(" CTR.");
        }
        return out;
    }
    if (in.campaigns.isEmpty())
        return out;
    const QString parts = statusParts(in.campaigns);
    if (parts.isEmpty())
        return out;
    const qsizetype n = in.campaigns.size();
    out << QStringLiteral("You have ") + QString::number(n) + QLatin1Char(' ') +
               (n == 1 ? QStringLiteral("campaign") : QStringLiteral("campaigns")) + QStringLiteral(" on file (") +
               parts + QStringLiteral(") — but none of them ran this window.");
    return out;
}

// Compares only platforms that spent something, and gives no advice at all with fewer than two of
// them, not even the note on small spend.
QList<AdsAdvisory> recommendations(const AdsSynthesisInputs &in)
{
    QList<PlatformRollup> spending;
    for (const PlatformRollup &r : in.rollups) {
        if (r.spend > 0)
            spending << r;
    }
    QList<AdsAdvisory> out;
    if (spending.size() < 2)
        return out;
    const QList<PlatformRollup> ranked = byCtr(spending);
    const PlatformRollup &best = ranked.first();
    const PlatformRollup &worst = ranked.last();
    // With CTRs of 2% and 0.8%, 0.008 is below half of 0.02, so the shift is advised if the weaker
    // platform spent over 100. At 2% and 1% it is not, because the text promises more than double.
    if (rollupCtr(best) > 0 && best.platform != worst.platform && rollupCtr(worst) < rollupCtr(best) / 2 &&
        worst.spend > 100) {
        const QString b = label(best.platform);
        const QString w = label(worst.platform);
        out << AdsAdvisory{QStringLiteral("This week"),
                           QStringLiteral("Shift some ") + w + QStringLiteral(" budget to ") + b +
                               QStringLiteral(" — ") + b + QStringLiteral("'s CTR is more than double ") + w +
                               QStringLiteral("'s right now."),
                           ElegantTone::warning};
    }
    for (const PlatformRollup &r : spending) {
        // Strict here as in the test above, so a spend of exactly 100 draws neither advice, and
        // the weakest platform never gets both.
        if (r.spend < 100)
            out << AdsAdvisory{QStringLiteral("Soon"),
                               label(r.platform) +
                                   QStringLiteral(" spend is small — either grow it or pause it so it stops muddying "
                                                  "the signal."),
                               ElegantTone::info};
    }
    return out;
}

} // namespace AdsSynthesis

} // namespace solmek
