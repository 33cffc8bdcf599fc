/*
 * Gathers the dashboard's cards from registered providers, leaves out the dismissed ones and keeps
 * the module data behind them up to date. Callers get cards at once from memory or the disk cache,
 * while a server feed runs in the background and delivers newer modules one by one. A generation
 * number decides whether a feed's updates still count, and a scope or team switch raises it.
 * Changes are collected and announced together on the next frame. Since the object may be
 * destroyed during an await, its coroutines keep a QPointer to it and check that before touching
 * members again.
 */
#include "services/dashboard/widget_orchestrator.h"

#include "models/dashboard_module_update.h"
#include "platform/frame_scheduler.h"
#include "services/dashboard/dashboard_sse_client.h"
#include "services/dashboard/widget_cache_service.h"
#include "services/http/dio_cancel_token.h"
#include "services/http/dio_client.h"
#include "state/screen_context_registry.h"
#include "utils/error_text.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QDebug>

#include <algorithm>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("WidgetOrchestrator");

void say(const QString &text) { qDebug().noquote() << QStringLiteral("[WidgetOrchestrator] ") + text; }

} // namespace

WidgetOrchestrator::WidgetOrchestrator(QObject *parent) : WidgetOrchestrator(Dependencies{}, parent) {}

// Each dependency left empty gets its real counterpart, so a caller can replace one and keep the
// others.
WidgetOrchestrator::WidgetOrchestrator(Dependencies dependencies, QObject *parent)
    : QObject(parent),
      m_cache(dependencies.cache ? std::move(dependencies.cache) : std::make_unique<WidgetCacheService>()),
      m_stream(dependencies.stream ? std::move(dependencies.stream)
                                   : std::make_unique<DashboardSseClient>(DioClient::instance())),
      m_frames(dependencies.frames ? std::move(dependencies.frames) : std::make_unique<PostingFrameScheduler>())
{
}

WidgetOrchestrator::~WidgetOrchestrator()
{
    // A feed that ends while this runs belongs to a past generation and touches nothing.
    ++m_generation;
    // The list is emptied before the first cancel, so a feed that reacts to its cancellation at
    // once cannot change the list being walked here.
    const auto feeds = std::exchange(m_feeds, {});
    for (const auto &feed : feeds)
        feed->cancel(QStringLiteral("The orchestrator went away"));
}

// ---- lifecycle ----

QCoro::Task<void> WidgetOrchestrator::openCache()
{
    co_await m_cache->initialize();
    // Dismissals are read into memory once, because collectFrom() looks up every card in
    // m_dismissed and not on disk.
    const QHash<QString, QString> stored = co_await m_cache->getDismissedWidgetsWithHashes();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        m_dismissed.insert(it.key(), it.value());
}

QCoro::Task<void> WidgetOrchestrator::initialize()
{
    if (m_initialized)
        co_return;
    if (m_initializing) {
        QPointer<WidgetOrchestrator> self(this);
        co_await qCoro(this, &WidgetOrchestrator::initializeSettled);
        if (!self)
            co_return;
        // A waiting caller gets the first call's error as text in a runtime_error; the first
        // caller receives the original exception.
        if (!m_initialized)
            throw std::runtime_error(m_initializeError.toStdString());
        co_return;
    }
    auto run = runInitialize();
    co_await std::move(run);
}

QCoro::Task<void> WidgetOrchestrator::runInitialize()
{
    QPointer<WidgetOrchestrator> self(this);
    m_initializing = true;
    try {
        co_await openCache();
    } catch (...) {
        if (self) {
            m_initializing = false;
            // The flag and the text are set before the signal, since waiting callers read both as
            // soon as it wakes them.
            m_initializeError = exceptionText(std::current_exception());
            Q_EMIT initializeSettled();
        }
        throw;
    }
    if (!self)
        co_return;
    m_initializing = false;
    m_initialized = true;
    Q_EMIT initializeSettled();
}

void WidgetOrchestrator::registerProvider(std::shared_ptr<WidgetProvider> provider)
{
    if (!provider)
        return;
    const QString id = provider->moduleId();
    // The first provider of a module id stays and a later one with the same id is ignored, so a
    // lookup by exact module id has a single answer.
    const bool known =
        std::any_of(m_providers.cbegin(), m_providers.cend(), [&](const auto &p) { return p->moduleId() == id; });
    if (known)
        return;
    m_providers.append(std::move(provider));
    // Highest priority first. The stable sort keeps providers of equal priority in their order of
    // registration, and this order is also the order of the cards.
    std::stable_sort(m_providers.begin(), m_providers.end(),
                     [](const auto &a, const auto &b) { return a->priority() > b->priority(); });
}

QStringList WidgetOrchestrator::registeredProviderModuleIds() const
{
    QStringList ids;
    for (const auto &provider : m_providers)
        ids.append(provider->moduleId());
    return ids;
}

// ---- cards ----

QCoro::Task<QList<HomeWidget>> WidgetOrchestrator::getAllWidgets(WidgetFetchOptions options)
{
    QPointer<WidgetOrchestrator> self(this);
    // Only forceRefresh is passed on to the feed, so a full refresh has to set it.
    if (options.fullRefresh)
        options.forceRefresh = true;
    if (!m_initialized)
        co_await initialize();
    if (!self)
        co_return QList<HomeWidget>();
    if (m_modules.isEmpty()) {
        const QHash<QString, QJsonObject> cached = co_await m_cache->getAllValidModules();
        if (!self)
            co_return QList<HomeWidget>();
        // Emptiness is tested again because a feed may have delivered modules during the await,
        // and older cached data must not replace them.
        if (!cached.isEmpty() && m_modules.isEmpty())
            m_modules = cached;
    }
    // Cards are collected before the feed is started, so the caller gets what is known now; later
    // changes arrive through the signals and listeners.
    QList<HomeWidget> widgets = co_await collectWidgetsFromProviders();
    if (self && !options.skipBackgroundFetch)
        fetchInBackground(options.forceRefresh);
    co_return widgets;
}

QCoro::Task<QList<HomeWidget>> WidgetOrchestrator::collectWidgetsFromProviders()
{
    QList<HomeWidget> out;
    // A copy, because a provider may be registered while this loop is suspended, which would
    // change m_providers under it.
    const QList<std::shared_ptr<WidgetProvider>> providers = m_providers;
    for (const std::shared_ptr<WidgetProvider> &provider : providers) {
        auto collect = collectFrom(provider, out);
        const bool alive = co_await std::move(collect);
        if (!alive)
            co_return out;
    }
    QStringList ids;
    for (const HomeWidget &card : std::as_const(out))
        ids.append(card.id);
    say(QStringLiteral("Collected %1 widgets: ").arg(out.size()) + ids.join(QStringLiteral(", ")));
    co_return out;
}

QCoro::Task<QList<HomeWidget>> WidgetOrchestrator::widgetsForModule(QString moduleId)
{
    QList<HomeWidget> out;
    const auto provider = std::find_if(m_providers.cbegin(), m_providers.cend(),
                                       [&moduleId](const auto &p) { return p->moduleId() == moduleId; });
    if (provider == m_providers.cend())
        co_return out;
    auto collect = collectFrom(*provider, out);
    co_await std::move(collect);
    co_return out;
}

// Appends one provider's visible cards to `out`; false means this object went away during an
// await. `out` lives in the caller's coroutine frame, so the caller has to await the task before
// leaving.
QCoro::Task<bool> WidgetOrchestrator::collectFrom(std::shared_ptr<WidgetProvider> provider, QList<HomeWidget> &out)
{
    QPointer<WidgetOrchestrator> self(this);
    const QString moduleId = provider->moduleId();
    try {
        const bool has = co_await provider->hasWidgets();
        if (!self)
            co_return false;
        if (!has)
            co_return true;
        const QList<HomeWidget> cards = co_await provider->getWidgets();
        if (!self)
            co_return false;
        // Fresh means that a feed of the current generation has delivered the module; data taken
        // from the disk cache alone does not count.
        const bool fresh = m_freshModules.contains(moduleId);
        const std::optional<QString> hash = co_await m_cache->getModuleHash(moduleId);
        if (!self)
            co_return false;
        for (const HomeWidget &card : cards) {
            // Recorded for dismissed cards too, so moduleIdOfCard() can answer for a card that is
            // not shown.
            m_cardModules.insert(card.id, moduleId);
            const auto dismissed = m_dismissed.constFind(card.id);
            if (dismissed == m_dismissed.cend()) {
                HomeWidget copy = card;
                copy.isFresh = fresh;
                out.append(std::move(copy));
                continue;
            }
            // The card stays hidden while the module has no valid hash or the same one as at the
            // dismissal. Dismissed at "a1", it is skipped while the hash is "a1" and returns when
            // the hash becomes "b2".
            if (!hash || hash->isEmpty() || *hash == *dismissed)
                continue;
            // The module's content changed since the dismissal: the card is back.
            HomeWidget copy = card;
            copy.isFresh = fresh;
            out.append(std::move(copy));
            // The dismissal is dropped in memory and on disk; otherwise the card would be hidden
            // again if the content later returned to the old hash.
            m_dismissed.remove(card.id);
            co_await m_cache->removeDismissedWidget(card.id);
            if (!self)
                co_return false;
        }
    } catch (...) {
        // An error ends this provider's turn only: cards already appended stay in `out`, and the
        // caller goes on with the next provider.
        say(moduleId + QStringLiteral(" error: ") + exceptionText(std::current_exception()));
    }
    co_return true;
}

std::optional<QString> WidgetOrchestrator::moduleIdOfCard(const QString &cardId) const
{
    // The record made while collecting is exact and comes first; the match by prefix serves cards
    // that have not been collected since the last switch.
    const auto made = m_cardModules.constFind(cardId);
    if (made != m_cardModules.cend())
        return *made;
    if (const std::shared_ptr<WidgetProvider> provider = providerForCard(cardId))
        return provider->moduleId();
    return std::nullopt;
}

std::shared_ptr<WidgetProvider> WidgetOrchestrator::providerForCard(const QString &cardId) const
{
    // Relies on card ids beginning with their module id, as "tasks-1" does for "tasks". If one
    // module id begins another, the provider with the higher priority wins, since the list is
    // sorted that way.
    for (const auto &provider : m_providers) {
        if (cardId.startsWith(provider->moduleId()))
            return provider;
    }
    return nullptr;
}

QCoro::Task<void> WidgetOrchestrator::dismissWidget(QString cardId)
{
    QPointer<WidgetOrchestrator> self(this);
    const std::shared_ptr<WidgetProvider> provider = providerForCard(cardId);
    std::optional<QString> hash;
    if (provider) {
        // The hash of the content being dismissed is needed later to notice that the content has
        // changed. An expired cache entry gives none.
        hash = co_await m_cache->getModuleHash(provider->moduleId());
        if (!self)
            co_return;
    }
    // Entered in memory before the disk write is awaited, so a collection that runs meanwhile
    // already hides the card.
    m_dismissed.insert(cardId, hash.value_or(QString()));
    co_await m_cache->addDismissedWidget(cardId, hash);
    if (!self)
        co_return;
    if (provider)
        co_await provider->onWidgetDismissed(cardId);
    if (!self)
        co_return;
    say(QStringLiteral("Dismissed: ") + cardId);
    // A card without a provider has no module to announce, so its dismissal sends no
    // moduleUpdated().
    if (provider)
        noteModuleUpdated(provider->moduleId());
}

QCoro::Task<void> WidgetOrchestrator::handleWidgetTap(QString cardId)
{
    if (const std::shared_ptr<WidgetProvider> provider = providerForCard(cardId))
        co_await provider->onWidgetTapped(cardId);
}

std::optional<QJsonObject> WidgetOrchestrator::getModuleData(const QString &moduleId) const
{
    const auto it = m_modules.constFind(moduleId);
    if (it == m_modules.cend())
        return std::nullopt;
    return *it;
}

std::optional<QString> WidgetOrchestrator::getShapeIdForModule(const QString &moduleId) const
{
    // An id that came with an update wins. Modules read from the disk cache have no entry here, as
    // saveModuleData() is not given the shape id, so their own data is asked next.
    const auto shape = m_shapeIds.constFind(moduleId);
    if (shape != m_shapeIds.cend())
        return *shape;
    const QJsonValue fromData = m_modules.value(moduleId).value(QStringLiteral("shapeId"));
    if (fromData.isString())
        return fromData.toString();
    return std::nullopt;
}

// ---- the feed ----

void WidgetOrchestrator::fetchInBackground(bool full) { runDetached(runBackgroundFetch(full), this, kTag); }

QCoro::Task<void> WidgetOrchestrator::runBackgroundFetch(bool full)
{
    QPointer<WidgetOrchestrator> self(this);
    // Fixed before the feed starts; both the callback and the end of this coroutine compare it
    // with the current number.
    const quint64 generation = m_generation;
    m_fetching = true;
    notifyListeners();
    auto cancel = std::make_shared<DioCancelToken>();
    // Kept in the list so that a switch or the destructor can cancel this feed.
    m_feeds.append(cancel);
    std::optional<QString> failure;
    try {
        auto feed = m_stream->streamAllModules(
            full, m_scope,
            [this, self, generation](const DashboardModuleUpdate &update) {
                // The feed calls this while it runs, possibly after the orchestrator is gone, so
                // `self` is tested before any member is used.
                if (self)
                    applyUpdate(update, generation);
            },
            cancel);
        co_await std::move(feed);
    } catch (...) {
        failure = exceptionText(std::current_exception());
    }
    if (!self)
        co_return;
    m_feeds.removeAll(cancel);
    // A feed overtaken by a switch (and given up then) still says how it ended, and changes nothing.
    if (failure)
        say(QStringLiteral("Background fetch failed: ") + *failure);
    // After a switch, m_fetching describes the newer feed or has been reset, so an overtaken feed
    // must leave it alone.
    if (generation != m_generation)
        co_return;
    m_fetching = false;
    if (!failure)
        say(QStringLiteral("SSE complete: %1 modules").arg(m_freshModules.size()));
    notifyListeners();
}

void WidgetOrchestrator::applyUpdate(const DashboardModuleUpdate &update, quint64 generation)
{
    // Updates of an overtaken feed belong to another scope or team and must not enter the cleared
    // maps.
    if (generation != m_generation)
        return;
    m_modules.insert(update.module, update.data);
    if (update.shapeId)
        m_shapeIds.insert(update.module, *update.shapeId);
    // The store's mirror holds the entry at once; the disk write follows on its own thread.
    runDetached(m_cache->saveModuleData(update.module, update.data, update.computedAt, update.hash), this, kTag);
    // The mark makes collectFrom() show the module's cards as fresh until the next switch clears
    // it.
    m_freshModules.insert(update.module);
    noteModuleUpdated(update.module);
    notifyListeners();
}

// Asks for a single module outside the feed. A failure is logged and does not reach the caller,
// and the module's earlier data then stays.
QCoro::Task<void> WidgetOrchestrator::refreshModule(QString moduleId)
{
    QPointer<WidgetOrchestrator> self(this);
    try {
        const std::optional<DashboardModuleUpdate> update = co_await m_stream->refreshModule(moduleId, m_scope);
        if (!self || !update)
            co_return;
        m_modules.insert(update->module, update->data);
        if (update->shapeId)
            m_shapeIds.insert(update->module, *update->shapeId);
        const QString module = update->module;
        // The save is awaited before the module is announced, so a collection started by the
        // announcement compares dismissals with the new hash.
        co_await m_cache->saveModuleData(update->module, update->data, update->computedAt, update->hash);
        if (self)
            noteModuleUpdated(module);
    } catch (...) {
        say(QStringLiteral("refreshModule(") + moduleId + QStringLiteral(") failed: ") +
            exceptionText(std::current_exception()));
    }
}

// ---- switches ----

void WidgetOrchestrator::newGeneration()
{
    ++m_generation;
    // A feed of the old generation would only be dropped update by update: give it up now.
    const auto feeds = std::exchange(m_feeds, {});
    if (!feeds.isEmpty())
        say(QStringLiteral("SSE stream abandoned (team switch)"));
    for (const auto &feed : feeds)
        feed->cancel(QStringLiteral("The dashboard feed was superseded"));
}

void WidgetOrchestrator::forgetModules()
{
    // Clears what is derived from modules. Dismissals and the scope are not touched; a caller that
    // wants them gone clears them itself.
    m_cardModules.clear();
    m_modules.clear();
    m_shapeIds.clear();
    m_freshModules.clear();
}

void WidgetOrchestrator::clearModuleDataInMemory() { forgetModules(); }

QCoro::Task<void> WidgetOrchestrator::setScope(std::optional<QString> subjectId)
{
    // Two empty scopes are equal as well, so setting the same scope again neither cancels the feed
    // nor clears the tiles.
    if (subjectId == m_scope)
        co_return;
    const auto text = [](const std::optional<QString> &s) { return s ? *s : QStringLiteral("null"); };
    say(QStringLiteral("Scope change: ") + text(m_scope) + QStringLiteral(" → ") + text(subjectId));
    m_scope = std::move(subjectId);
    // The generation changes before the maps are cleared, and the new feed starts last: it then
    // takes the new number and the new scope.
    newGeneration();
    forgetModules();
    noteReset();
    notifyListeners();
    fetchInBackground(true);
}

QCoro::Task<void> WidgetOrchestrator::resetForTeamSwitch()
{
    QPointer<WidgetOrchestrator> self(this);
    newGeneration();
    // The next getAllWidgets() therefore runs openCache() again and reads the dismissals back from
    // disk, where clearAll() leaves them.
    m_initialized = false;
    m_fetching = false;
    forgetModules();
    m_scope.reset();
    // The state in memory is reset before the first await, so code that runs during the disk work
    // no longer sees the old team's modules.
    m_dismissed.clear();
    // Team switch and sign-out: the assistant must not read the old tiles as what is shown.
    ScreenContextRegistry::dashboard().clearAll();
    co_await m_cache->clearAll();
    if (!self)
        co_return;
    say(QStringLiteral("Reset for team switch"));
    // The feed under way was given up: a "refreshing" shown for it must end.
    notifyListeners();
}

// ---- listeners ----

void WidgetOrchestrator::addUpdateListener(QObject *context, std::function<void()> listener)
{
    if (!context)
        return;
    // The context identifies the listener: a second callback for the same object is ignored and
    // the first one stays.
    const bool known = std::any_of(m_listeners.cbegin(), m_listeners.cend(),
                                   [context](const Listener &l) { return l.context == context; });
    if (!known)
        m_listeners.append({QPointer<QObject>(context), std::move(listener)});
}

void WidgetOrchestrator::removeUpdateListener(QObject *context)
{
    // Entries whose context has been destroyed are removed along the way, whichever object is
    // asked for.
    m_listeners.removeIf([context](const Listener &l) { return !l.context || l.context == context; });
}

void WidgetOrchestrator::notifyListeners()
{
    m_notificationPending = true;
    scheduleFrame();
}

void WidgetOrchestrator::noteModuleUpdated(const QString &moduleId)
{
    // Keeps each module once, in the order of its first change, so several updates before a frame
    // give a single moduleUpdated().
    if (!m_updatedModules.contains(moduleId))
        m_updatedModules.append(moduleId);
    scheduleFrame();
}

void WidgetOrchestrator::noteReset()
{
    m_resetPending = true;
    scheduleFrame();
}

void WidgetOrchestrator::scheduleFrame()
{
    // One frame is requested for any number of changes. Three modules arriving before it lead to
    // three moduleUpdated() signals but one round of listeners and one changed().
    if (m_framePending)
        return;
    m_framePending = true;
    m_frames->afterNextFrame(this, [this] { runFrame(); });
}

void WidgetOrchestrator::runFrame()
{
    QPointer<WidgetOrchestrator> self(this);
    // The flag and the collected changes are taken before anything is announced, so a change made
    // by a receiver is kept and asks for a frame of its own.
    m_framePending = false;
    const bool reset = std::exchange(m_resetPending, false);
    const QStringList modules = std::exchange(m_updatedModules, {});
    const bool notify = std::exchange(m_notificationPending, false);
    // A reset stands in for the single updates collected in the same frame, which are dropped.
    if (reset) {
        Q_EMIT modulesReset();
    } else {
        for (const QString &module : modules) {
            Q_EMIT moduleUpdated(module);
            // A receiver may destroy this object, after which neither the loop nor the members
            // below may be used.
            if (!self)
                return;
        }
    }
    if (!self || !notify)
        return;
    m_listeners.removeIf([](const Listener &l) { return !l.context; });
    // Listeners are called from a copy because a callback may add or remove entries.
    const QList<Listener> listeners = m_listeners;
    for (const Listener &listener : listeners) {
        // An earlier callback in this round may have destroyed the context of a later one.
        if (!listener.context)
            continue;
        try {
            listener.callback();
        } catch (...) {
            say(QStringLiteral("Listener error: ") + exceptionText(std::current_exception()));
        }
    }
    Q_EMIT changed();
}

} // namespace solmek
