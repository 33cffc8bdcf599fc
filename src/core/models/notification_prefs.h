#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The preference records are read strictly: a key present with a value of the wrong JSON type
// fails the whole read with JsonRecordError; null counts as absent. Numbers may be integers or
// decimals and are cut to whole numbers (7.9 reads as 7).

// The channels of one notification category.
struct CategoryPrefs {
    bool push = true;
    bool email = false;
    bool inApp = true;
    std::optional<int> minRelevanceScore;

    static CategoryPrefs fromJson(const QJsonObject &json);
    // "minRelevanceScore" only when it has a value.
    QJsonObject toJson() const;

    bool operator==(const CategoryPrefs &) const = default;
};

// The daily window in which non-urgent notifications are held; it may pass midnight.
struct QuietHours {
    static constexpr int defaultStart = 1380; // 23:00
    static constexpr int defaultEnd = 420;    // 07:00

    bool enabled = false;
    int startMinutes = defaultStart;
    int endMinutes = defaultEnd;
    QStringList suppressedChannels{QStringLiteral("push")};

    // "suppressedChannels": a list keeps its texts in order (an empty one stays empty); any
    // other value, or none, gives ["push"].
    static QuietHours fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const QuietHours &) const = default;
};

// When the digest e-mail goes out: hours of the day.
struct DigestPrefs {
    bool emailEnabled = true;
    int morningHour = 8;
    int middayHour = 13;
    int eveningHour = 19;

    static DigestPrefs fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const DigestPrefs &) const = default;
};

// The user's notification preferences; fromJson of an empty object gives the defaults the
// client uses when the server sends none.
struct NotificationPrefs {
    int version = 1;
    // By category key. JSON objects reach the client with their keys sorted, so that is the order.
    QMap<QString, CategoryPrefs> categories;
    QuietHours quietHours;
    DigestPrefs digest;

    // "categories": members whose value is an object, others skipped; a value that is not an
    // object gives none. "quietHours" and "digest" must be objects when present.
    static NotificationPrefs fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const NotificationPrefs &) const = default;
};

// One notification category as the server describes it; only read.
struct NotificationCategoryCatalogEntry {
    QString key;
    QString label;
    QString description;
    CategoryPrefs defaultChannels;
    // None: the category has no relevance threshold to set.
    std::optional<int> defaultMinRelevance;
    bool userConfigurable = true;
    // Reaches the user even during quiet hours.
    bool breachesQuietHours = false;

    static NotificationCategoryCatalogEntry fromJson(const QJsonObject &json);
};

// What a read of the preferences gives: the preferences and the catalogue in the server's order.
struct NotificationPreferencesResponse {
    NotificationPrefs prefs;
    QList<NotificationCategoryCatalogEntry> catalog;
};

} // namespace solmek
