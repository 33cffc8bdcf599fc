/*
 * Converts a media record between JSON and MediaAsset, dropping optional values of the wrong type
 * on reading and omitting absent ones on writing.
 */
#include "models/media_asset.h"

namespace solmek {

MediaAsset MediaAsset::fromJson(const QJsonObject &json)
{
    MediaAsset a;
    // The match is exact, so "Video" reads as an image, as does a missing type.
    a.type = json.value(QLatin1String("type")).toString() == QLatin1String("video") ? MediaAssetType::video
                                                                                    : MediaAssetType::image;
    a.url = json.value(QLatin1String("url")).toString();
    const QJsonValue thumb = json.value(QLatin1String("thumbnailUrl"));
    // Empty text is kept as a present thumbnail and written back; previewUrl is what passes over
    // it.
    if (thumb.isString())
        a.thumbnailUrl = thumb.toString();
    const QJsonValue ratio = json.value(QLatin1String("aspectRatio"));
    if (ratio.isDouble())
        a.aspectRatio = ratio.toDouble();
    return a;
}

QJsonObject MediaAsset::toJson() const
{
    QJsonObject o;
    o.insert(QLatin1String("type"), type == MediaAssetType::video ? QLatin1String("video") : QLatin1String("image"));
    o.insert(QLatin1String("url"), url);
    if (thumbnailUrl)
        o.insert(QLatin1String("thumbnailUrl"), *thumbnailUrl);
    if (aspectRatio)
        o.insert(QLatin1String("aspectRatio"), *aspectRatio);
    return o;
}

} // namespace solmek
