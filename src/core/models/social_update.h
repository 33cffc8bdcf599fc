#pragma once

#include "models/content_processing_status.h"
#include "models/content_type.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// One item of the updates feed: an article or a post, with the relevance the backend gave it.
// Every key the record has no field for is kept in `metadata`, so the platform tag the content
// client adds ("platform") travels with the item.
struct SocialUpdate {
    QString id;
    QString url;
    QString title;
    QString story;
    QDateTime publishedAt;
    bool isFresh = false;
    ContentType contentType = ContentType::text;
    std::optional<ContentProcessingStatus> processingStatus;
    std::optional<double> relevanceScore;
    std::optional<QString> relevanceReason;
    std::optional<QString> source;
    std::optional<QString> category;
    std::optional<QString> imageUrl;
    std::optional<QJsonObject> engagement;
    std::optional<QJsonObject> metadata;

    // Never fails: a missing or malformed date, score or enum takes its fallback. An
    // "engagement" that is not an object fails with JsonRecordError.
    static SocialUpdate fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // The wire text of the content type.
    QString platform() const;
    // The platform tag in metadata ("twitter", "newspaper", …); empty without one.
    QString platformTag() const;
    // "05 Mar @ 14:07", as the time was written (no conversion to local time).
    QString formattedDate() const;
};

} // namespace solmek
