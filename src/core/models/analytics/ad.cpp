/*
 * Converts one ad between the backend's JSON and the Ad struct. Reading is strict for the text
 * keys but lenient for the nested parts: assets, metrics and rejection of the wrong kind are
 * dropped without an error. Writing starts with the five keys that are always present and adds the
 * optional ones only when set, so a key's absence survives the trip.
 */
#include "models/analytics/ad.h"

#include "models/analytics/ads_json.h"

#include <QJsonArray>

namespace solmek {

namespace {

constexpr const char *record = "Ad";

// An asset needs a non-empty "url"; "type" "video" is a video, anything else an image.
std::optional<MediaAsset> assetFromJson(const QJsonObject &json)
{
    // Checked before MediaAsset::fromJson is called, so an entry without a usable address is left
    // out of the list and the rest of the ad is still read.
    const QJsonValue url = json.value(QLatin1String("url"));
    if (!url.isString() || url.toString().isEmpty())
        return std::nullopt;
    return MediaAsset::fromJson(json);
}

OrderedJson assetJson(const MediaAsset &asset)
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("type"),
               asset.type == MediaAssetType::video ? QStringLiteral("video") : QStringLiteral("image"));
    out.insert(QStringLiteral("url"), asset.url);
    if (asset.thumbnailUrl)
        out.insert(QStringLiteral("thumbnailUrl"), *asset.thumbnailUrl);
    if (asset.aspectRatio)
        out.insert(QStringLiteral("aspectRatio"), *asset.aspectRatio);
    return out;
}

// Only an unset value is skipped; a set but empty string is still written.
void insertIfSet(OrderedJson &out, const char *key, const std::optional<QString> &value)
{
    if (value)
        out.insert(QLatin1String(key), *value);
}

} // namespace

Ad Ad::fromJson(const QJsonObject &json, const QString &platform)
{
    Ad a;
    a.id = ads_json::text(json, QStringLiteral("id"), record);
    a.audienceId = ads_json::text(json, QStringLiteral("audienceId"), record);
    a.campaignId = ads_json::text(json, QStringLiteral("campaignId"), record);
    // The platform argument is only the fallback here, unlike in AdCampaignMetrics, where it is
    // the sole source.
    a.platform = ads_json::text(json, QStringLiteral("platform"), record, platform);
    a.name = ads_json::text(json, QStringLiteral("name"), record);
    a.status = parseCampaignStatus(ads_json::optionalText(json, QStringLiteral("status"), record));
    a.creativeType = ads_json::optionalText(json, QStringLiteral("creativeType"), record);
    a.creativePreviewUrl = ads_json::optionalText(json, QStringLiteral("creativePreviewUrl"), record);
    const QJsonValue assets = json.value(QLatin1String("assets"));
    // An empty list and no list stay distinct: "assets" [] gives a set, empty list, while a
    // missing or non-list value leaves it unset. A list of one string, one object without "url"
    // and one object with a "url" gives one asset.
    if (assets.isArray()) {
        QList<MediaAsset> list;
        for (const QJsonValue &element : assets.toArray()) {
            if (!element.isObject())
                continue;
            if (std::optional<MediaAsset> asset = assetFromJson(element.toObject()))
                list.append(*asset);
        }
        a.assets = list;
    }
    a.destinationUrl = ads_json::optionalText(json, QStringLiteral("destinationUrl"), record);
    a.createdAt = ads_json::optionalText(json, QStringLiteral("createdAt"), record);
    a.updatedAt = ads_json::optionalText(json, QStringLiteral("updatedAt"), record);
    // Unset metrics mean that none were sent, which a reader can tell apart from metrics that are
    // all zero.
    if (const std::optional<QJsonObject> metrics = ads_json::objectIfAny(json, QStringLiteral("metrics")))
        a.metrics = AdMetrics::fromJson(*metrics);
    a.rejection = AdRejection::of(json);
    return a;
}

OrderedJson Ad::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("id"), id);
    out.insert(QStringLiteral("audienceId"), audienceId);
    out.insert(QStringLiteral("campaignId"), campaignId);
    out.insert(QStringLiteral("platform"), platform);
    out.insert(QStringLiteral("name"), name);
    if (status)
        out.insert(QStringLiteral("status"), valueName(*status));
    insertIfSet(out, "creativeType", creativeType);
    insertIfSet(out, "creativePreviewUrl", creativePreviewUrl);
    // Tests whether the list is set, not whether it has entries, so an empty one is written as [].
    if (assets) {
        OrderedJson list = OrderedJson::array();
        for (const MediaAsset &asset : *assets)
            list.append(assetJson(asset));
        out.insert(QStringLiteral("assets"), list);
    }
    insertIfSet(out, "destinationUrl", destinationUrl);
    insertIfSet(out, "createdAt", createdAt);
    insertIfSet(out, "updatedAt", updatedAt);
    return out;
}

} // namespace solmek
