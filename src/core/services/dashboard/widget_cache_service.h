#pragma once

#include "models/cache_entry.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace solmek {

class LocalBoxStore;

// Keeps the dashboard's module data on disk between runs, each entry with its module's
// lifetime, and the cards the user dismissed with their module's content hash at the time.
// Two boxes of one local store: "widget_cache" and "dismissed_widgets".
class WidgetCacheService {
public:
    using Clock = std::function<QDateTime()>;

    static const QString cacheBox;
    static const QString dismissedBox;

    // An empty path: the store's default place. No clock: the local time.
    explicit WidgetCacheService(QString filePath = {}, Clock clock = {});
    ~WidgetCacheService();

    // By exact module id; 10 minutes for any other.
    static std::chrono::minutes lifetimeFor(const QString &moduleId);

    // Opens the store once; calls that overlap the first share it. Failures of the database
    // reach the caller here and in every operation below.
    QCoro::Task<void> initialize();
    bool isInitialized() const { return m_initialized; }

    QCoro::Task<void> saveModuleData(QString moduleId, QJsonObject data, QDateTime computedAt, QString hash);
    // Every valid entry; the stale ones (undecodable or expired) are deleted.
    QCoro::Task<QHash<QString, QJsonObject>> getAllValidModules();
    // None when there is no valid entry (an expired one stays in place).
    QCoro::Task<std::optional<QString>> getModuleHash(QString moduleId);
    QCoro::Task<QHash<QString, QString>> getDismissedWidgetsWithHashes();
    QCoro::Task<void> addDismissedWidget(QString cardId, std::optional<QString> hash);
    QCoro::Task<void> removeDismissedWidget(QString cardId);
    // Empties "widget_cache"; the dismissals stay.
    QCoro::Task<void> clearAll();

    // Ends when every write so far is on disk.
    QCoro::Task<void> flush();

private:
    QDateTime now() const;
    std::optional<CacheEntry> entry(const QString &moduleId) const;

    std::unique_ptr<LocalBoxStore> m_store;
    Clock m_clock;
    bool m_initialized = false;
    bool m_initializing = false;
};

} // namespace solmek
