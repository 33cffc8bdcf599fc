/*
 * Converts widget cache entries to and from JSON, with two writers for the same five keys. One
 * builds an ordered object and the other appends bytes directly, so a change to a key or its order
 * has to be made in both. Reading checks each field and throws on a bad one, so no half-filled
 * entry is returned.
 */
#include "models/cache_entry.h"

#include "models/chat_record_json.h"
#include "models/json_record_error.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace solmek {

namespace {

const char kRecord[] = "CacheEntry";

QDateTime isoTime(const QJsonValue &value, const QString &key)
{
    // A value that is not text becomes an invalid time, so it ends in the same error as text that
    // does not parse.
    const QDateTime time = value.isString() ? QDateTime::fromString(value.toString(), Qt::ISODateWithMs) : QDateTime();
    if (!time.isValid())
        throw JsonRecordError(QLatin1String(kRecord) + QStringLiteral(": \"") + key +
                              QStringLiteral("\" is not an ISO-8601 date-time"));
    return time;
}

} // namespace

OrderedJson CacheEntry::toJson() const
{
    return OrderedJson::object()
        .insert(QStringLiteral("data"), data)
        .insert(QStringLiteral("cachedAt"), chat_json::isoText(cachedAt.toLocalTime()))
        .insert(QStringLiteral("hash"), hash)
        .insert(QStringLiteral("computedAt"), computedAt.toString(Qt::ISODateWithMs))
        .insert(QStringLiteral("ttlMinutes"), static_cast<qint64>(ttl.count()));
}

QByteArray CacheEntry::toJsonText() const
{
    // The times and the number need no escaping; the hash is the server's text.
    const QByteArray hashText = QJsonDocument(QJsonArray{hash}).toJson(QJsonDocument::Compact);
    QByteArray out;
    out.reserve(256);
    out += "{\"data\":";
    out += QJsonDocument(data).toJson(QJsonDocument::Compact);
    out += ",\"cachedAt\":\"";
    // The conversion is skipped when the time is already local, as it is for entries that came
    // from fromJson.
    out += (cachedAt.timeSpec() == Qt::LocalTime ? cachedAt : cachedAt.toLocalTime())
               .toString(Qt::ISODateWithMs)
               .toLatin1();
    out += "\",\"hash\":";
    // The hash was serialised inside a one-element array to get its escaping. Dropping the first
    // and last byte removes the brackets and keeps the quotes: ["abc"] is 7 bytes, and the 5 taken
    // are "abc" with its quotes.
    out += QByteArrayView(hashText).sliced(1, hashText.size() - 2);
    out += ",\"computedAt\":\"";
    out += computedAt.toString(Qt::ISODateWithMs).toLatin1();
    out += "\",\"ttlMinutes\":";
    out += QByteArray::number(qint64(ttl.count()));
    out += '}';
    return out;
}

CacheEntry CacheEntry::fromJson(const QJsonObject &json)
{
    CacheEntry out;
    const QJsonValue data = json.value(QStringLiteral("data"));
    if (!data.isObject())
        throw JsonRecordError(QLatin1String(kRecord) + QStringLiteral(": \"data\" is not an object"));
    out.data = data.toObject();
    const QJsonValue cachedAt = json.value(QStringLiteral("cachedAt"));
    out.cachedAt = isoTime(cachedAt, QStringLiteral("cachedAt")).toLocalTime();
    out.hash = chat_json::text(json, QStringLiteral("hash"), kRecord);
    const QJsonValue computedAt = json.value(QStringLiteral("computedAt"));
    // The fallback parses the "cachedAt" text again instead of copying out.cachedAt, which was
    // already converted to local time. This way computedAt keeps the zone written in the text.
    out.computedAt = chat_json::isAbsent(computedAt) ? isoTime(cachedAt, QStringLiteral("cachedAt"))
                                                     : isoTime(computedAt, QStringLiteral("computedAt"));
    const QJsonValue ttl = json.value(QStringLiteral("ttlMinutes"));
    // NaN stands in for a value that is not a number, and the finite test would reject it too. 5.0
    // passes and 2.5 fails. The 1e9 limit keeps the cast in range and the multiplication by 60 in
    // isExpired far from overflow.
    const double minutes = ttl.toDouble(std::nan(""));
    if (!ttl.isDouble() || !std::isfinite(minutes) || minutes != std::trunc(minutes) || std::abs(minutes) > 1e9)
        throw JsonRecordError(QLatin1String(kRecord) + QStringLiteral(": \"ttlMinutes\" is not an integer"));
    out.ttl = std::chrono::minutes(static_cast<qint64>(minutes));
    return out;
}

} // namespace solmek
