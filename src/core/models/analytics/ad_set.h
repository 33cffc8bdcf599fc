#pragma once

#include "models/analytics/ad_metrics.h"
#include "models/analytics/campaign_status.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// One ad set of a campaign (the pages call it an audience).
struct AdSet {
    QString id;
    QString name;
    std::optional<CampaignStatus> status;
    // A number, or a text holding one ("50"); none otherwise.
    std::optional<double> dailyBudget;
    std::optional<double> lifetimeBudget;
    std::optional<QString> optimizationGoal; // the platform's term as sent
    std::optional<AdMetrics> metrics;        // only when an object
    std::optional<AdRejection> rejection;    // only when an object

    // The platform asked for is not kept: an ad set carries its own. A key of another type
    // throws JsonRecordError.
    static AdSet fromJson(const QJsonObject &json, const QString &platform);

    bool operator==(const AdSet &) const = default;
};

} // namespace solmek
