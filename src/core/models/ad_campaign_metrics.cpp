/*
 * Builds one campaign row from a JSON object and the platform its caller asked about. The plain
 * keys go through the ads_json readers, while the numbers and the rejection are left to AdMetrics
 * and AdRejection.
 */
#include "models/ad_campaign_metrics.h"

#include "models/analytics/ads_json.h"

namespace solmek {

AdCampaignMetrics AdCampaignMetrics::fromJson(const QJsonObject &json, const QString &platform)
{
    static constexpr const char *record = "AdCampaignMetrics";
    AdCampaignMetrics m;
    m.id = ads_json::text(json, QStringLiteral("id"), record);
    m.name = ads_json::text(json, QStringLiteral("name"), record);
    m.platform = platform;
    // An absent "metrics" is read as an empty object, so AdMetrics::fromJson supplies the zeros
    // itself.
    m.metrics =
        AdMetrics::fromJson(ads_json::optionalObject(json, QStringLiteral("metrics"), record).value_or(QJsonObject()));
    m.adAccountId = ads_json::optionalText(json, QStringLiteral("adAccountId"), record);
    m.adAccountName = ads_json::optionalText(json, QStringLiteral("adAccountName"), record);
    m.status = parseCampaignStatus(ads_json::optionalText(json, QStringLiteral("status"), record));
    m.objective = ads_json::optionalText(json, QStringLiteral("objective"), record);
    m.createdAt = ads_json::optionalText(json, QStringLiteral("createdAt"), record);
    // Looser than "metrics" above: a "rejection" that is not an object counts as none and does not
    // throw.
    m.rejection = AdRejection::of(json);
    m.accountLocked = ads_json::optionalBool(json, QStringLiteral("accountLocked"), record);
    m.accountLockReason = ads_json::optionalText(json, QStringLiteral("accountLockReason"), record);
    return m;
}

} // namespace solmek
