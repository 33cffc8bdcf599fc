/*
 * Builds an AdSet from one JSON object with two degrees of strictness. Texts go through ads_json,
 * which throws on a wrong type, while a budget that cannot be read or a "metrics" that is not an
 * object simply becomes none. Keys that are not stored are still checked before the record is
 * returned, so a bad one costs the whole record.
 */
#include "models/analytics/ad_set.h"

#include "models/analytics/ads_json.h"

namespace solmek {

namespace {

constexpr const char *record = "AdSet";

// A number as a real, a text parsed (none when it is no number), anything else none.
std::optional<double> lenientReal(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        // Surrounding spaces are dropped and the C locale applies: " 50 " gives 50, while "1,000"
        // gives none.
        const double parsed = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

} // namespace

AdSet AdSet::fromJson(const QJsonObject &json, const QString &)
{
    AdSet s;
    s.id = ads_json::text(json, QStringLiteral("id"), record);
    s.name = ads_json::text(json, QStringLiteral("name"), record);
    s.status = parseCampaignStatus(ads_json::optionalText(json, QStringLiteral("status"), record));
    s.dailyBudget = lenientReal(json.value(QLatin1String("dailyBudget")));
    s.lifetimeBudget = lenientReal(json.value(QLatin1String("lifetimeBudget")));
    s.optimizationGoal = ads_json::optionalText(json, QStringLiteral("optimizationGoal"), record);
    if (const std::optional<QJsonObject> metrics = ads_json::objectIfAny(json, QStringLiteral("metrics")))
        s.metrics = AdMetrics::fromJson(*metrics);
    s.rejection = AdRejection::of(json);
    // Carried and unused, but read as typed all the same.
    ads_json::checkTexts(
        json,
        {"campaignId", "platform", "bidStrategy", "billingEvent", "startTime", "endTime", "createdAt", "updatedAt"},
        record);
    const QJsonValue bid = json.value(QLatin1String("bidAmount"));
    // Text passes unparsed, so "abc" is accepted here while true throws.
    if (!bid.isUndefined() && !bid.isNull() && !bid.isDouble() && !bid.isString())
        ads_json::fail(record, QStringLiteral("bidAmount"), "a number");
    // Called only for its throw; the object is discarded.
    ads_json::optionalObject(json, QStringLiteral("targeting"), record);
    return s;
}

} // namespace solmek
