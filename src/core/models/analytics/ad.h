#pragma once

#include "models/analytics/ad_metrics.h"
#include "models/analytics/campaign_status.h"
#include "models/media_asset.h"
#include "models/ordered_json.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// One ad of an ad set.
struct Ad {
    QString id;
    QString audienceId; // its ad set
    QString campaignId;
    QString platform; // the platform asked for when the ad names none
    QString name;
    std::optional<CampaignStatus> status;
    std::optional<QString> creativeType;
    std::optional<QString> creativePreviewUrl;
    // Only when "assets" is a list: its objects with a non-empty "url".
    std::optional<QList<MediaAsset>> assets;
    std::optional<QString> destinationUrl;
    std::optional<QString> createdAt; // as sent
    std::optional<QString> updatedAt;
    std::optional<AdMetrics> metrics;     // only when an object
    std::optional<AdRejection> rejection; // only when an object

    // A key of another type throws JsonRecordError.
    static Ad fromJson(const QJsonObject &json, const QString &platform);
    // "id", "audienceId", "campaignId", "platform", "name", then what is set of "status" (the
    // value's name, "inReview"), "creativeType", "creativePreviewUrl", "assets",
    // "destinationUrl", "createdAt", "updatedAt". Metrics and rejection stay out.
    OrderedJson toJson() const;

    bool operator==(const Ad &) const = default;
};

} // namespace solmek
