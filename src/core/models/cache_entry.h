#pragma once

#include "models/ordered_json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <chrono>

namespace solmek {

// One module's data as the widget cache keeps it, with its lifetime.
struct CacheEntry {
    QJsonObject data;
    QDateTime cachedAt; // local time
    QString hash;
    QDateTime computedAt; // in the zone it was parsed with
    std::chrono::minutes ttl{10};

    // {"data", "cachedAt", "hash", "computedAt", "ttlMinutes"}.
    OrderedJson toJson() const;
    // The same as compact text, written directly: the cache writes one per module update.
    QByteArray toJsonText() const;
    // "data" an object, "cachedAt" ISO-8601 text, "ttlMinutes" an integer (a real number with
    // no fraction, as 5.0, is one: JSON does not tell them apart once parsed); "hash" may be
    // missing, "computedAt" missing or null (then "cachedAt" stands in). Anything else throws
    // JsonRecordError.
    static CacheEntry fromJson(const QJsonObject &json);

    // Strictly after cachedAt + ttl.
    bool isExpired(const QDateTime &now) const { return now > cachedAt.addSecs(ttl.count() * 60); }
};

} // namespace solmek
