/*
 * Reads the notification preferences and the category catalogue from JSON and writes the
 * preferences back. The helpers at the top carry the shared rule: an absent or null key yields the
 * fallback, and a wrong type throws an error naming the record and the key. NotificationPrefs
 * hands its nested objects to the other records' own fromJson, so a throw from deep inside ends
 * the whole read. Writing covers known members only, so keys the records do not know are lost in a
 * read and write back.
 */
#include "models/notification_prefs.h"

#include "models/json_record_error.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace solmek {

namespace {

// QJsonObject::value gives undefined for a missing key and null for an explicit null; both mean
// that the fallback applies.
bool absent(const QJsonValue &value) { return value.isUndefined() || value.isNull(); }

// Being noreturn, it lets the helpers go on to convert the value right after the type check
// without an else branch.
[[noreturn]] void wrongType(const char *record, const QString &key, const char *expected)
{
    throw JsonRecordError(QLatin1String(record) + QStringLiteral(": \"") + key + QStringLiteral("\" is not ") +
                          QLatin1String(expected));
}

bool boolean(const QJsonObject &json, const QString &key, bool fallback, const char *record)
{
    const QJsonValue value = json.value(key);
    if (absent(value))
        return fallback;
    if (!value.isBool())
        wrongType(record, key, "a boolean");
    return value.toBool();
}

// Cut towards zero; values beyond an int's range stop at its ends.
std::optional<int> optionalWhole(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (absent(value))
        return std::nullopt;
    if (!value.isDouble())
        wrongType(record, key, "a number");
    // The limits are applied while the number is still a double, because converting an
    // out-of-range double to int is undefined behaviour. For example, 3000000000 becomes
    // 2147483647, and -7.9 is first cut to -7.
    const double cut = std::trunc(value.toDouble());
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    return int(cut < low ? low : (cut > high ? high : cut));
}

int whole(const QJsonObject &json, const QString &key, int fallback, const char *record)
{
    // Only an absent or null key takes the fallback; a sent 0 is kept as 0.
    return optionalWhole(json, key, record).value_or(fallback);
}

QString text(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (absent(value))
        return QString();
    if (!value.isString())
        wrongType(record, key, "text");
    return value.toString();
}

// Returns none for an absent key rather than an empty object, so the caller can choose between
// keeping its defaults and reading an empty record.
std::optional<QJsonObject> object(const QJsonObject &json, const QString &key, const char *record)
{
    const QJsonValue value = json.value(key);
    if (absent(value))
        return std::nullopt;
    if (!value.isObject())
        wrongType(record, key, "an object");
    return value.toObject();
}

} // namespace

// ---- CategoryPrefs

CategoryPrefs CategoryPrefs::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "CategoryPrefs";
    CategoryPrefs out;
    // These fallbacks repeat the member initialisers in the header. Change both together, or a
    // default-built record and one read from an empty object will differ.
    out.push = boolean(json, QStringLiteral("push"), true, record);
    out.email = boolean(json, QStringLiteral("email"), false, record);
    out.inApp = boolean(json, QStringLiteral("inApp"), true, record);
    out.minRelevanceScore = optionalWhole(json, QStringLiteral("minRelevanceScore"), record);
    return out;
}

QJsonObject CategoryPrefs::toJson() const
{
    QJsonObject json{
        {QStringLiteral("push"), push}, {QStringLiteral("email"), email}, {QStringLiteral("inApp"), inApp}};
    // Tests for presence, not for a non-zero number, so a threshold of 0 is still written.
    if (minRelevanceScore)
        json.insert(QStringLiteral("minRelevanceScore"), *minRelevanceScore);
    return json;
}

// ---- QuietHours

QuietHours QuietHours::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "QuietHours";
    QuietHours out;
    out.enabled = boolean(json, QStringLiteral("enabled"), false, record);
    // The two minutes are not compared with each other, since a start after the end is normal: the
    // defaults 1380 and 420 run from 23:00 past midnight to 07:00.
    out.startMinutes = whole(json, QStringLiteral("startMinutes"), defaultStart, record);
    out.endMinutes = whole(json, QStringLiteral("endMinutes"), defaultEnd, record);
    const QJsonValue channels = json.value(QStringLiteral("suppressedChannels"));
    if (channels.isArray()) {
        // The new record already holds "push", so it is cleared first; otherwise ["email"] would
        // read as push and email. Items that are not text are dropped, so ["email", 5] gives just
        // "email", and [5] gives an empty list, not the default.
        out.suppressedChannels.clear();
        for (const QJsonValue &channel : channels.toArray()) {
            if (channel.isString())
                out.suppressedChannels << channel.toString();
        }
    }
    return out;
}

QJsonObject QuietHours::toJson() const
{
    return QJsonObject{{QStringLiteral("enabled"), enabled},
                       {QStringLiteral("startMinutes"), startMinutes},
                       {QStringLiteral("endMinutes"), endMinutes},
                       {QStringLiteral("suppressedChannels"), QJsonArray::fromStringList(suppressedChannels)}};
}

// ---- DigestPrefs

DigestPrefs DigestPrefs::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "DigestPrefs";
    DigestPrefs out;
    out.emailEnabled = boolean(json, QStringLiteral("emailEnabled"), true, record);
    // The hours are cut like other numbers, so 8.5 reads as 8. The fallbacks match the header's
    // initialisers.
    out.morningHour = whole(json, QStringLiteral("morningHour"), 8, record);
    out.middayHour = whole(json, QStringLiteral("middayHour"), 13, record);
    out.eveningHour = whole(json, QStringLiteral("eveningHour"), 19, record);
    return out;
}

QJsonObject DigestPrefs::toJson() const
{
    return QJsonObject{{QStringLiteral("emailEnabled"), emailEnabled},
                       {QStringLiteral("morningHour"), morningHour},
                       {QStringLiteral("middayHour"), middayHour},
                       {QStringLiteral("eveningHour"), eveningHour}};
}

// ---- NotificationPrefs

NotificationPrefs NotificationPrefs::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "NotificationPrefs";
    NotificationPrefs out;
    out.version = whole(json, QStringLiteral("version"), 1, record);
    const QJsonValue categories = json.value(QStringLiteral("categories"));
    if (categories.isObject()) {
        const QJsonObject map = categories.toObject();
        for (auto it = map.begin(); it != map.end(); ++it) {
            // The leniency ends at the member itself: {"news": 5} skips that category, while
            // {"news": {"push": "yes"}} throws from CategoryPrefs and fails the whole read.
            if (it.value().isObject())
                out.categories.insert(it.key(), CategoryPrefs::fromJson(it.value().toObject()));
        }
    }
    // When the key is absent or null, the member keeps the defaults it was built with.
    if (const std::optional<QJsonObject> quiet = object(json, QStringLiteral("quietHours"), record))
        out.quietHours = QuietHours::fromJson(*quiet);
    if (const std::optional<QJsonObject> digest = object(json, QStringLiteral("digest"), record))
        out.digest = DigestPrefs::fromJson(*digest);
    return out;
}

QJsonObject NotificationPrefs::toJson() const
{
    QJsonObject categoriesJson;
    // Category keys are written as they were read, including those that have no catalogue entry.
    for (auto it = categories.cbegin(); it != categories.cend(); ++it)
        categoriesJson.insert(it.key(), it.value().toJson());
    return QJsonObject{{QStringLiteral("version"), version},
                       {QStringLiteral("categories"), categoriesJson},
                       {QStringLiteral("quietHours"), quietHours.toJson()},
                       {QStringLiteral("digest"), digest.toJson()}};
}

// ---- NotificationCategoryCatalogEntry

NotificationCategoryCatalogEntry NotificationCategoryCatalogEntry::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "NotificationCategoryCatalogEntry";
    NotificationCategoryCatalogEntry out;
    out.key = text(json, QStringLiteral("key"), record);
    out.label = text(json, QStringLiteral("label"), record);
    out.description = text(json, QStringLiteral("description"), record);
    // Without "defaultChannels" an empty object is read, which gives push and in-app on and email
    // off. A wrong type inside the object is reported under "CategoryPrefs", not under this
    // record's name.
    out.defaultChannels =
        CategoryPrefs::fromJson(object(json, QStringLiteral("defaultChannels"), record).value_or(QJsonObject()));
    out.defaultMinRelevance = optionalWhole(json, QStringLiteral("defaultMinRelevance"), record);
    out.userConfigurable = boolean(json, QStringLiteral("userConfigurable"), true, record);
    out.breachesQuietHours = boolean(json, QStringLiteral("breachesQuietHours"), false, record);
    return out;
}

} // namespace solmek
