#include "models/sm_account.h"

#include "models/chat_record_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace solmek {

namespace {

using chat_json::isAbsent;

// The value under the first of `keys` that is neither missing nor null.
QJsonValue firstPresent(const QJsonObject &json, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue value = json.value(QLatin1String(key));
        if (!isAbsent(value))
            return value;
    }
    return QJsonValue(QJsonValue::Undefined);
}

// Text under the first present key; another type fails the read.
std::optional<QString> textOf(const QJsonObject &json, std::initializer_list<const char *> keys, const char *record)
{
    for (const char *key : keys) {
        const QString name = QLatin1String(key);
        if (!isAbsent(json.value(name)))
            return chat_json::optText(json, name, record);
    }
    return std::nullopt;
}

// A time under the first present key: text that does not parse is none, another type fails.
std::optional<QDateTime> timeOf(const QJsonObject &json, std::initializer_list<const char *> keys, const char *record)
{
    const std::optional<QString> text = textOf(json, keys, record);
    return text ? chat_json::parseIsoDateTime(*text) : std::nullopt;
}

// A number as it is (a fraction cut toward zero), text read as a decimal number; none otherwise.
std::optional<int> parseInt(const QJsonValue &value)
{
    if (value.isDouble())
        return chat_json::truncatedInt(value);
    if (value.isString()) {
        bool ok = false;
        const int parsed = value.toString().toInt(&ok, 10);
        return ok ? std::optional<int>(parsed) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> countOf(const QJsonObject &json, std::initializer_list<const char *> keys)
{
    return parseInt(firstPresent(json, keys));
}

// A count under `key` as the networks send it: a number, text, or an object with
// "summary"."total_count"; anything else falls back to `key`+"Count", then `key`+"_count".
int extractCount(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isDouble() && value.toDouble() == double(qint64(value.toDouble())))
        return chat_json::truncatedInt(value).value_or(0);
    if (value.isString())
        return parseInt(value).value_or(0);
    if (value.isObject())
        return parseInt(
                   value.toObject().value(QStringLiteral("summary")).toObject().value(QStringLiteral("total_count")))
            .value_or(0);
    QJsonValue fallback = json.value(key + QStringLiteral("Count"));
    if (isAbsent(fallback))
        fallback = json.value(key + QStringLiteral("_count"));
    return parseInt(fallback).value_or(0);
}

QStringList extractImageUrls(const QJsonObject &json)
{
    const QJsonValue list = json.value(QStringLiteral("imageUrls"));
    if (list.isArray() && !list.toArray().isEmpty()) {
        QStringList out;
        for (const QJsonValue &v : list.toArray()) {
            if (v.isString() && !v.toString().isEmpty())
                out.append(v.toString());
        }
        return out;
    }
    const QJsonValue single = firstPresent(json, {"imageUrl", "full_picture"});
    if (single.isString() && !single.toString().isEmpty())
        return {single.toString()};
    return {};
}

// The "url" of a picture object's "data", as text.
std::optional<QString> extractPictureUrl(const QJsonValue &value)
{
    const QJsonValue data = value.toObject().value(QStringLiteral("data"));
    if (!value.isObject() || !data.isObject())
        return std::nullopt;
    const QJsonValue url = data.toObject().value(QStringLiteral("url"));
    if (isAbsent(url))
        return std::nullopt;
    if (url.isString())
        return url.toString();
    if (url.isDouble())
        return QString::number(url.toDouble(), 'g', 17);
    if (url.isBool())
        return url.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromUtf8(url.isObject() ? QJsonDocument(url.toObject()).toJson(QJsonDocument::Compact)
                                            : QJsonDocument(url.toArray()).toJson(QJsonDocument::Compact));
}

bool isTrue(const QJsonObject &json, const char *key) { return json.value(QLatin1String(key)) == QJsonValue(true); }

} // namespace

SMAccount SMAccount::fromJson(const QJsonObject &json)
{
    const char *record = "SMAccount";
    SMAccount a;
    a.id = chat_json::text(json, QStringLiteral("id"), record);
    a.userId = textOf(json, {"userId", "user_id"}, record).value_or(QString());
    a.platform = chat_json::text(json, QStringLiteral("platform"), record);
    a.platformUserId = textOf(json, {"platformUserId", "platform_user_id"}, record);
    a.username = chat_json::optText(json, QStringLiteral("username"), record);
    a.displayName = textOf(json, {"displayName", "display_name"}, record);
    a.profileUrl = textOf(json, {"profileUrl", "profile_url"}, record);
    a.accountStatus = textOf(json, {"accountStatus", "account_status"}, record);
    const QJsonValue metadata = json.value(QStringLiteral("metadata"));
    if (metadata.isObject())
        a.metadata = metadata.toObject();
    return a;
}

QJsonObject SMAccount::toJson() const
{
    QJsonObject json{{QStringLiteral("id"), id}, {QStringLiteral("platform"), platform}};
    if (!userId.isEmpty())
        json.insert(QStringLiteral("userId"), userId);
    const auto put = [&json](const char *key, const std::optional<QString> &value) {
        if (value)
            json.insert(QLatin1String(key), *value);
    };
    put("platformUserId", platformUserId);
    put("username", username);
    put("displayName", displayName);
    put("profileUrl", profileUrl);
    put("accountStatus", accountStatus);
    if (metadata)
        json.insert(QStringLiteral("metadata"), *metadata);
    return json;
}

std::optional<QString> SMAccount::metadataText(const QString &key) const
{
    if (!metadata)
        return std::nullopt;
    const QJsonValue value = metadata->value(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<QString> SMAccount::firstDisplayPhoneNumber() const
{
    if (!metadata)
        return std::nullopt;
    const QJsonArray phones = metadata->value(QStringLiteral("phoneNumbers")).toArray();
    if (phones.isEmpty())
        return std::nullopt;
    const QJsonValue phone = phones.first().toObject().value(QStringLiteral("displayPhoneNumber"));
    return phone.isString() ? std::optional<QString>(phone.toString()) : std::nullopt;
}

InstagramPost InstagramPost::fromJson(const QJsonObject &json)
{
    const char *record = "InstagramPost";
    InstagramPost p;
    p.id = chat_json::text(json, QStringLiteral("id"), record);
    p.caption = textOf(json, {"caption"}, record);
    p.mediaUrl = textOf(json, {"media_url", "mediaUrl"}, record);
    p.thumbnailUrl = textOf(json, {"thumbnail_url", "thumbnailUrl"}, record);
    p.mediaType = textOf(json, {"media_type", "mediaType"}, record);
    p.permalink = textOf(json, {"permalink"}, record);
    p.timestamp = timeOf(json, {"timestamp"}, record);
    p.likeCount = countOf(json, {"like_count", "likeCount"}).value_or(0);
    p.commentCount = countOf(json, {"comments_count", "commentCount"}).value_or(0);
    return p;
}

bool FacebookPost::isVideo() const
{
    if (videoUrl && !videoUrl->isEmpty())
        return true;
    return type == QLatin1String("video") || type == QLatin1String("video_inline");
}

FacebookPost FacebookPost::fromJson(const QJsonObject &json)
{
    const char *record = "FacebookPost";
    FacebookPost p;
    p.id = chat_json::text(json, QStringLiteral("id"), record);
    p.message = textOf(json, {"message", "text"}, record);
    p.permalinkUrl = textOf(json, {"permalink_url", "url"}, record);
    p.type = textOf(json, {"type"}, record);
    p.imageUrl = textOf(json, {"imageUrl", "full_picture", "picture"}, record);
    p.imageUrls = extractImageUrls(json);
    p.videoUrl = textOf(json, {"videoUrl", "source"}, record);
    p.createdTime = timeOf(json, {"created_time", "timestamp"}, record);
    p.likeCount = countOf(json, {"likeCount", "like_count"}).value_or(extractCount(json, QStringLiteral("likes")));
    p.commentCount = countOf(json, {"commentCount", "comment_count", "comments_count"})
                         .value_or(extractCount(json, QStringLiteral("comments")));
    p.shareCount = countOf(json, {"shareCount", "share_count", "shares_count"})
                       .value_or(extractCount(json, QStringLiteral("shares")));
    return p;
}

InstagramProfile InstagramProfile::fromJson(const QJsonObject &json)
{
    const char *record = "InstagramProfile";
    InstagramProfile p;
    p.name = textOf(json, {"name"}, record);
    p.biography = textOf(json, {"biography", "bio"}, record);
    p.followerCount = countOf(json, {"followers_count", "followerCount"});
    p.followingCount = countOf(json, {"follows_count", "followingCount"});
    p.mediaCount = countOf(json, {"media_count", "mediaCount", "postsCount"});
    p.profilePicture = textOf(json, {"profile_picture_url", "profilePicture"}, record);
    p.username = textOf(json, {"username"}, record);
    return p;
}

FacebookProfile FacebookProfile::fromJson(const QJsonObject &json)
{
    const char *record = "FacebookProfile";
    FacebookProfile p;
    p.name = textOf(json, {"name"}, record);
    p.bio = textOf(json, {"bio", "about"}, record);
    p.category = textOf(json, {"category"}, record);
    p.followerCount = countOf(json, {"followerCount", "followers_count"});
    p.fanCount = countOf(json, {"fanCount", "fan_count", "likeCount"});
    p.profilePicture = textOf(json, {"profilePicture", "profile_picture"}, record);
    if (!p.profilePicture)
        p.profilePicture = extractPictureUrl(json.value(QStringLiteral("picture")));
    return p;
}

InstagramComment InstagramComment::fromJson(const QJsonObject &json)
{
    const char *record = "InstagramComment";
    InstagramComment c;
    c.id = chat_json::text(json, QStringLiteral("id"), record);
    c.text = textOf(json, {"text"}, record);
    c.timestamp = timeOf(json, {"timestamp"}, record);
    c.username = textOf(json, {"username"}, record);
    c.likeCount = countOf(json, {"like_count", "likeCount"}).value_or(0);
    c.hidden = isTrue(json, "hidden") || isTrue(json, "is_hidden");
    return c;
}

FacebookComment FacebookComment::fromJson(const QJsonObject &json)
{
    const char *record = "FacebookComment";
    FacebookComment c;
    c.id = chat_json::text(json, QStringLiteral("id"), record);
    c.message = textOf(json, {"message"}, record);
    c.createdTime = timeOf(json, {"created_time"}, record);
    c.fromName = textOf(json.value(QStringLiteral("from")).toObject(), {"name"}, record);
    if (!c.fromName)
        c.fromName = textOf(json, {"fromName"}, record);
    c.likeCount = countOf(json, {"like_count", "likeCount"}).value_or(0);
    c.isHidden = isTrue(json, "is_hidden") || isTrue(json, "isHidden");
    const QJsonValue replies = json.value(QStringLiteral("comments")).toObject().value(QStringLiteral("data"));
    if (replies.isArray()) {
        for (const QJsonValue &reply : replies.toArray())
            c.replies.append(
                FacebookComment::fromJson(chat_json::objectElement(reply, QStringLiteral("data"), record)));
    }
    return c;
}

} // namespace solmek
