#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// Every record below reads as follows: a key A "else" B takes B when A is missing or null; a
// text or time key holding another JSON type fails the read with JsonRecordError; a time that
// does not parse is none; counts never fail (text is read as a decimal number, a fraction is
// cut toward zero).

// One connected account of the user on one network: a Facebook login or Page, an Instagram
// account, a WhatsApp business account.
struct SMAccount {
    QString id;
    // "userId" else "user_id"; kept, shown nowhere.
    QString userId;
    // As the server spells it ("FACEBOOK"); compared upper-cased.
    QString platform;
    // The account's id on the network (the Page, Instagram or WhatsApp account id).
    std::optional<QString> platformUserId;
    std::optional<QString> username;
    std::optional<QString> displayName;
    // "profileUrl" else "profile_url"; kept, shown nowhere.
    std::optional<QString> profileUrl;
    // "accountStatus" else "account_status", such as "ACTIVE"; compared upper-cased.
    std::optional<QString> accountStatus;
    // Network details kept as sent: "pages" on a Facebook login, "linkedFacebookPageId" on an
    // Instagram account, "phoneNumbers" on a WhatsApp account. Only an object is kept.
    std::optional<QJsonObject> metadata;

    // A text key holding another JSON type fails the read with JsonRecordError; absent or null
    // keys take the defaults. "platformUserId" else "platform_user_id", "displayName" else
    // "display_name".
    static SMAccount fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // Text under `key` in the metadata, none when absent or not text.
    std::optional<QString> metadataText(const QString &key) const;
    // The "displayPhoneNumber" of the first entry of metadata "phoneNumbers", when there is one.
    std::optional<QString> firstDisplayPhoneNumber() const;

    bool operator==(const SMAccount &) const = default;
};

// One post of an owned Instagram account.
struct InstagramPost {
    QString id;
    std::optional<QString> caption;
    std::optional<QString> mediaUrl;     // "media_url" else "mediaUrl"
    std::optional<QString> thumbnailUrl; // "thumbnail_url" else "thumbnailUrl"
    // "media_type" else "mediaType"; "VIDEO" and "REEL" mean video.
    std::optional<QString> mediaType;
    std::optional<QString> permalink;
    std::optional<QDateTime> timestamp;
    int likeCount = 0;    // "like_count" else "likeCount"
    int commentCount = 0; // "comments_count" else "commentCount"

    static InstagramPost fromJson(const QJsonObject &json);
    bool operator==(const InstagramPost &) const = default;
};

// One post of an owned Facebook Page.
struct FacebookPost {
    QString id;
    std::optional<QString> message;      // "message" else "text"
    std::optional<QString> permalinkUrl; // "permalink_url" else "url"
    std::optional<QString> type;
    std::optional<QString> imageUrl; // "imageUrl" else "full_picture" else "picture"
    // The non-empty texts of a non-empty "imageUrls" list; else the one "imageUrl" (else
    // "full_picture") when it is non-empty text; else none.
    QStringList imageUrls;
    std::optional<QString> videoUrl;      // "videoUrl" else "source"
    std::optional<QDateTime> createdTime; // "created_time" else "timestamp"
    int likeCount = 0;                    // "likeCount", "like_count", then the "likes" count or summary
    int commentCount = 0;                 // "commentCount", "comment_count", "comments_count", then "comments"
    int shareCount = 0;                   // "shareCount", "share_count", "shares_count", then "shares"

    // A video URL, else the network's type "video" or "video_inline" (as spelled).
    bool isVideo() const;

    static FacebookPost fromJson(const QJsonObject &json);
    bool operator==(const FacebookPost &) const = default;
};

// The profile of an owned Instagram account; every field may be none (a missing count is not 0).
struct InstagramProfile {
    std::optional<QString> name;
    std::optional<QString> biography;      // "biography" else "bio"
    std::optional<int> followerCount;      // "followers_count" else "followerCount"
    std::optional<int> followingCount;     // "follows_count" else "followingCount"
    std::optional<int> mediaCount;         // "media_count", "mediaCount", "postsCount"
    std::optional<QString> profilePicture; // "profile_picture_url" else "profilePicture"
    std::optional<QString> username;

    static InstagramProfile fromJson(const QJsonObject &json);
    bool operator==(const InstagramProfile &) const = default;
};

// The profile of an owned Facebook Page; every field may be none.
struct FacebookProfile {
    std::optional<QString> name;
    std::optional<QString> bio; // "bio" else "about"
    std::optional<QString> category;
    std::optional<int> followerCount; // "followerCount" else "followers_count"
    std::optional<int> fanCount;      // "fanCount", "fan_count", "likeCount"
    // "profilePicture", "profile_picture", else the "url" of a "picture" object's "data".
    std::optional<QString> profilePicture;

    static FacebookProfile fromJson(const QJsonObject &json);
    bool operator==(const FacebookProfile &) const = default;
};

// One comment under an Instagram post.
struct InstagramComment {
    QString id;
    std::optional<QString> text;
    std::optional<QDateTime> timestamp;
    std::optional<QString> username;
    int likeCount = 0; // "like_count" else "likeCount"
    // "hidden" or "is_hidden" is the boolean true (the text "true" is not).
    bool hidden = false;

    static InstagramComment fromJson(const QJsonObject &json);
    bool operator==(const InstagramComment &) const = default;
};

// One comment under a Facebook post, with its replies.
struct FacebookComment {
    QString id;
    std::optional<QString> message;
    std::optional<QDateTime> createdTime; // "created_time"
    std::optional<QString> fromName;      // "from"."name" else "fromName"
    int likeCount = 0;                    // "like_count" else "likeCount"
    bool isHidden = false;                // "is_hidden" or "isHidden" is the boolean true
    // "comments"."data", each read the same way; none when that is not a list.
    QList<FacebookComment> replies;

    static FacebookComment fromJson(const QJsonObject &json);
    bool operator==(const FacebookComment &) const = default;
};

} // namespace solmek
