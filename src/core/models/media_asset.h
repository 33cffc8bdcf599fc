#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

enum class MediaAssetType { image, video };

// One image or video that a record carries.
struct MediaAsset {
    MediaAssetType type = MediaAssetType::image;
    QString url;
    std::optional<QString> thumbnailUrl;
    std::optional<double> aspectRatio;

    // What a tile shows: a video's still image when it has one, else the address itself.
    QString previewUrl() const
    {
        if (type == MediaAssetType::video && thumbnailUrl && !thumbnailUrl->isEmpty())
            return *thumbnailUrl;
        return url;
    }

    // "type" is "video" for a video and anything else an image.
    static MediaAsset fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const MediaAsset &) const = default;
};

} // namespace solmek
