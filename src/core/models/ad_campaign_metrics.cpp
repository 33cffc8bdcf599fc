#include "models/ad_campaign_metrics.h"

#include "models/json_text.h"

namespace solmek {

AdCampaignMetrics AdCampaignMetrics::fromJson(const QJsonObject &json, const QString &platform)
{
    AdCampaignMetrics m;
    m.id = jsonScalarText(json.value(QStringLiteral("id"))).value_or(QString());
    m.name = jsonScalarText(json.value(QStringLiteral("name"))).value_or(QString());
    m.platform = platform;
    return m;
}

} // namespace solmek
