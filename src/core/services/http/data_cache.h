#pragma once

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <stdexcept>

namespace solmek {

class DataCacheError : public std::runtime_error {
public:
    explicit DataCacheError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// JSON answers of the backend kept in the preference store under "<key>_data" (JSON text)
// and "<key>_data_time" (whole seconds since the epoch). A fresh entry is answered at once and
// refreshed in the background; a stale or missing one makes the caller wait for the fetch.
class DataCache {
public:
    using Fetch = std::function<QCoro::Task<QJsonValue>()>;

    // A failed fetch reaches the caller (the old entry stays); a stored text that does not
    // decode fails with DataCacheError.
    static QCoro::Task<QJsonValue> getOrFetch(QString key, Fetch fetch, qint64 lifetimeSeconds,
                                              bool forceRefresh = false);

    // A fetch that is still running for a cleared key does not write its value back, nor does
    // one that began before the key's latest stored value.
    static void clear(const QString &key);
    static void clearByPrefix(const QString &prefix);
    // Every cache entry except the preference "user_data".
    static void clearAll();

    // Test-only: the clock in whole seconds since the epoch; nullptr restores the system clock.
    static void setClockForTesting(std::function<qint64()> nowSeconds);
    // Fetches still running, foreground and background.
    static int pendingFetchCountForTesting();
};

} // namespace solmek
