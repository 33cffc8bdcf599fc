/*
 * Reads the numbers, rejections and daily figures that the ads records share. Numbers are coerced
 * so that a bad one cannot spoil the record, while text keys are strict and throw when mistyped.
 * Campaigns and ads call AdMetrics::fromJson and AdRejection::of for their nested objects.
 */
#include "models/analytics/ad_metrics.h"

#include "models/analytics/ads_json.h"

namespace solmek {

AdMetrics AdMetrics::fromJson(const QJsonObject &json)
{
    AdMetrics m;
    m.impressions = ads_json::toInt(json.value(QLatin1String("impressions")));
    m.clicks = ads_json::toInt(json.value(QLatin1String("clicks")));
    m.spend = ads_json::toDouble(json.value(QLatin1String("spend")));
    m.ctr = ads_json::toDouble(json.value(QLatin1String("ctr")));
    m.cpc = ads_json::toDouble(json.value(QLatin1String("cpc")));
    m.cpm = ads_json::toDouble(json.value(QLatin1String("cpm")));
    // These two keep "not sent" apart from zero, which the plain fields above cannot do.
    m.reach = ads_json::optionalInt(json, QStringLiteral("reach"));
    m.conversions = ads_json::optionalInt(json, QStringLiteral("conversions"));
    m.currency = ads_json::optionalText(json, QStringLiteral("currency"), "AdMetrics");
    // "frequency" and "videoViews" are coerced too, and nothing reads them.
    return m;
}

AdRejection AdRejection::fromJson(const QJsonObject &json)
{
    AdRejection r;
    r.platformReason = ads_json::text(json, QStringLiteral("platformReason"), "AdRejection");
    r.plainEnglish = ads_json::text(json, QStringLiteral("plainEnglish"), "AdRejection");
    r.suggestedAction = ads_json::optionalText(json, QStringLiteral("suggestedAction"), "AdRejection");
    return r;
}

// Decides only whether there is a rejection to read. A string or null gives none, but an object
// with a mistyped key still throws from fromJson.
std::optional<AdRejection> AdRejection::of(const QJsonObject &record)
{
    const std::optional<QJsonObject> rejection = ads_json::objectIfAny(record, QStringLiteral("rejection"));
    if (!rejection)
        return std::nullopt;
    return fromJson(*rejection);
}

AdDailyMetric AdDailyMetric::fromJson(const QJsonObject &json, const QString &platform)
{
    AdDailyMetric d;
    d.date = ads_json::text(json, QStringLiteral("date"), "AdDailyMetric");
    // Taken from the caller; a "platform" key in the JSON is not looked at.
    d.platform = platform;
    d.impressions = ads_json::toInt(json.value(QLatin1String("impressions")));
    d.clicks = ads_json::toInt(json.value(QLatin1String("clicks")));
    d.spend = ads_json::toDouble(json.value(QLatin1String("spend")));
    return d;
}

} // namespace solmek
