#pragma once

#include "models/home_widget.h"
#include "services/dashboard/widget_provider.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

class DashboardSseClient;
class DioCancelToken;
class FrameScheduler;
class WidgetCacheService;
struct DashboardModuleUpdate;

struct WidgetFetchOptions {
    bool forceRefresh = false;
    bool fullRefresh = false; // implies forceRefresh
    bool skipBackgroundFetch = false;
};

// The hub of the home dashboard's data: keeps every module's latest data in memory and in the
// widget cache, fills it from the dashboard event stream, asks the providers (highest priority
// first) for cards, hides dismissed cards until their module's content changes, and tells its
// listeners at most once per frame. One per process, made by AppModules.
class WidgetOrchestrator : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        std::unique_ptr<WidgetCacheService> cache;
        std::unique_ptr<DashboardSseClient> stream;
        std::unique_ptr<FrameScheduler> frames;
    };

    // The shared HTTP client, the cache in its default place and the application's frames.
    explicit WidgetOrchestrator(QObject *parent = nullptr);
    // Parts left empty take their default.
    explicit WidgetOrchestrator(Dependencies dependencies, QObject *parent = nullptr);
    ~WidgetOrchestrator() override;

    // Once until the next team switch; calls that overlap the first share it. A failure
    // reaches every caller and a later call tries again.
    QCoro::Task<void> initialize();
    bool isInitialized() const { return m_initialized; }

    // Ignored when a provider of the same module is registered; keeps the providers sorted by
    // priority, highest first.
    void registerProvider(std::shared_ptr<WidgetProvider> provider);
    const QList<std::shared_ptr<WidgetProvider>> &providers() const { return m_providers; }
    QStringList registeredProviderModuleIds() const;

    // What memory or the disk cache holds now; unless skipBackgroundFetch, a background read
    // of the feed follows, whose news reaches the listeners.
    QCoro::Task<QList<HomeWidget>> getAllWidgets(WidgetFetchOptions options = {});
    // The cards of one module from memory, as getAllWidgets would give them; only its provider
    // is asked. Empty for a module no provider serves.
    QCoro::Task<QList<HomeWidget>> widgetsForModule(QString moduleId);
    // The module whose provider made (or would make) the card.
    std::optional<QString> moduleIdOfCard(const QString &cardId) const;
    // Never fails; tells no listener, only moduleUpdated.
    QCoro::Task<void> refreshModule(QString moduleId);
    QCoro::Task<void> dismissWidget(QString cardId);
    QCoro::Task<void> handleWidgetTap(QString cardId);

    std::optional<QJsonObject> getModuleData(const QString &moduleId) const;
    // Puts a module's map in memory only, as a feed update would, without telling anyone.
    void setModuleDataForTesting(const QString &moduleId, const QJsonObject &data) { m_modules.insert(moduleId, data); }
    // Takes an update as the feed hands it over (stored, and told at the next frame).
    void applyUpdateForTesting(const DashboardModuleUpdate &update) { applyUpdate(update, m_generation); }
    std::optional<QString> getShapeIdForModule(const QString &moduleId) const;
    int dismissedCount() const { return int(m_dismissed.size()); }
    bool isFetching() const { return m_fetching; }

    // None: everything the workspace runs.
    const std::optional<QString> &scope() const { return m_scope; }
    QCoro::Task<void> setScope(std::optional<QString> subjectId);
    // Forgets the team: memory, the scope, the dismissed map and the cached modules (the stored
    // dismissals stay and come back with the next initialize).
    QCoro::Task<void> resetForTeamSwitch();
    void clearModuleDataInMemory();

    // One listener per context object (a second add for it changes nothing); it goes when its
    // context does.
    void addUpdateListener(QObject *context, std::function<void()> listener);
    void removeUpdateListener(QObject *context);

    quint64 generation() const { return m_generation; }
    const QHash<QString, QJsonObject> &modules() const { return m_modules; }

Q_SIGNALS:
    // With the listeners, at most once per frame.
    void changed();
    // The data of one module changed (a feed update, a refresh of the module, a dismissal of its
    // card): once per module and frame, before changed().
    void moduleUpdated(const QString &moduleId);
    // Every module went at once (a scope switch): read all cards again. In place of the
    // moduleUpdated of its frame.
    void modulesReset();
    void initializeSettled();

protected:
    // Opens the local widget cache and loads the dismissed cards.
    virtual QCoro::Task<void> openCache();
    // Starts a read of the full feed without waiting for it.
    virtual void fetchInBackground(bool full);

private:
    struct Listener {
        QPointer<QObject> context;
        std::function<void()> callback;
    };

    QCoro::Task<void> runInitialize();
    QCoro::Task<QList<HomeWidget>> collectWidgetsFromProviders();
    // Appends the provider's shown cards to `out`; false when the orchestrator went meanwhile.
    QCoro::Task<bool> collectFrom(std::shared_ptr<WidgetProvider> provider, QList<HomeWidget> &out);
    QCoro::Task<void> runBackgroundFetch(bool full);
    void applyUpdate(const DashboardModuleUpdate &update, quint64 generation);
    std::shared_ptr<WidgetProvider> providerForCard(const QString &cardId) const;
    void newGeneration();
    void forgetModules();
    void notifyListeners();
    void noteModuleUpdated(const QString &moduleId);
    void noteReset();
    void scheduleFrame();
    void runFrame();

    std::unique_ptr<WidgetCacheService> m_cache;
    std::unique_ptr<DashboardSseClient> m_stream;
    std::unique_ptr<FrameScheduler> m_frames;

    QList<std::shared_ptr<WidgetProvider>> m_providers;
    bool m_initialized = false;
    bool m_initializing = false;
    QString m_initializeError;
    bool m_fetching = false;
    quint64 m_generation = 0;
    std::optional<QString> m_scope;
    QHash<QString, QJsonObject> m_modules;
    QHash<QString, QString> m_shapeIds;
    QSet<QString> m_freshModules;
    QHash<QString, QString> m_dismissed;   // card id -> content hash
    QHash<QString, QString> m_cardModules; // card id -> module of the provider that made it
    QList<Listener> m_listeners;
    bool m_framePending = false;
    bool m_notificationPending = false;
    bool m_resetPending = false;
    QStringList m_updatedModules; // in arrival order, once each
    // The feeds of the current generation, given up when it moves.
    QList<std::shared_ptr<DioCancelToken>> m_feeds;
};

} // namespace solmek
