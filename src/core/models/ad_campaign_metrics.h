#pragma once

#include "models/analytics/ad_metrics.h"
#include "models/analytics/campaign_status.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace solmek {

// One ad campaign row as the ads pages list it.
struct AdCampaignMetrics {
    QString id;
    QString name;
    QString platform; // not on the wire: given by the caller that asked for the platform
    AdMetrics metrics;
    std::optional<QString> adAccountId;
    std::optional<QString> adAccountName;
    std::optional<CampaignStatus> status;
    std::optional<QString> objective;
    std::optional<QString> createdAt; // as sent
    std::optional<AdRejection> rejection;
    std::optional<bool> accountLocked;
    std::optional<QString> accountLockReason;

    // "id" and "name" ("" when absent or null), "metrics" (all zero when absent), "rejection"
    // only when an object. A key of another type (a numeric "name") throws JsonRecordError,
    // which voids the platform's whole answer.
    static AdCampaignMetrics fromJson(const QJsonObject &json, const QString &platform);

    bool operator==(const AdCampaignMetrics &) const = default;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::AdCampaignMetrics)
