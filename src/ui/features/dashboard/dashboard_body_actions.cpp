// DashboardBody: what the tiles and the chrome ask of the body.
#include "features/dashboard/v2_dashboard_page.h"

#include "app/service_locator.h"
#include "features/dashboard/dashboard_page_parts.h"
#include "features/dashboard/digest_audio_player.h"
#include "features/dashboard/widget_catalog_drawer.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_toast.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/dashboard/dashboard_config_service.h"
#include "services/dashboard/digest_service.h"
#include "services/dashboard/widget_orchestrator.h"
#include "utils/run_detached.h"
#include "view_models/dashboard_config_view_model.h"

#include <QDebug>
#include <QUrl>

#include <exception>

namespace solmek {

using namespace dashboard_page;

// Nothing changes until the dialog returns an explicit yes. Then the model resets the stored
// layout, and only a reset that worked leads on to clearing and refreshing. A failed one shows a
// toast and leaves the tiles as they are.
QCoro::Task<void> DashboardBody::resetLayout()
{
    // The body can be destroyed while a coroutine is suspended. The QPointer turns null when that
    // happens, so it is tested after an await before members are touched again.
    QPointer<DashboardBody> self(this);
    ElegantConfirmOptions options;
    options.body =
        QStringLiteral("Resets your layout to the default for this account. Your customizations will be discarded.");
    const QString title = QStringLiteral("Reset dashboard?");
    const QString confirmLabel = QStringLiteral("Reset");
    auto ask = showElegantConfirm(this, title, confirmLabel, options);
    const std::optional<bool> confirmed = co_await std::move(ask);
    // The answer is an optional: an empty one compares unequal to true, so no answer and a plain
    // "no" both end here.
    if (!self || confirmed != true)
        co_return;
    DashboardConfigViewModel *model = layoutModel();
    if (!model)
        co_return;
    const bool ok = co_await model->resetToSeed();
    if (!self)
        co_return;
    if (ok) {
        // Module data is dropped before the refresh, so the refresh does not start from what was
        // held in memory under the old layout.
        if (WidgetOrchestrator *orch = orchestrator())
            orch->clearModuleDataInMemory();
        co_await refreshWidgets();
    } else {
        toast(model->errorMessage().value_or(QStringLiteral("Couldn't reset dashboard")));
    }
}

// The tap is reported detached, so navigation does not wait for the report to finish. A card
// without a route is still reported.
void DashboardBody::onTileTap(const HomeWidget &card)
{
    if (WidgetOrchestrator *orch = orchestrator())
        runDetached(orch->handleWidgetTap(card.id), this, QStringLiteral("V2Dashboard"));
    if (card.actionRoute && !card.actionRoute->isEmpty())
        openRoute(*card.actionRoute);
}

// DashboardRules sorts the route first. Browser targets leave the app through the host, push
// targets stay inside it, and an ignored route is logged unless it is empty.
void DashboardBody::openRoute(const QString &route)
{
    switch (DashboardRules::routeTargetOf(route)) {
    case DashboardRules::RouteTarget::browser:
        if (UiHost *host = UiHost::instance())
            host->openExternalUrl(QUrl(route));
        return;
    case DashboardRules::RouteTarget::push:
        // The router found from this widget comes first. Without one, the host is asked to go to
        // the route instead.
        if (UrlRouter *router = UrlRouter::of(this))
            router->push(route);
        else if (UiHost *host = UiHost::instance())
            host->go(route);
        return;
    case DashboardRules::RouteTarget::ignore: break;
    }
    if (!route.isEmpty())
        qDebug().noquote() << QStringLiteral("[V2Dashboard] ignored route: ") + route;
}

// The card is taken by value: the coroutine may outlive the caller's object, and a reference into
// m_cards would dangle once the card is removed below. A persistent dismissal hides the card's
// shape in the layout model, any other goes to the orchestrator by card id.
QCoro::Task<void> DashboardBody::onTileDismiss(HomeWidget card, bool persistent)
{
    QPointer<DashboardBody> self(this);
    WidgetOrchestrator &orch = ServiceLocator::instance().widgetOrchestrator();
    // The tile goes at once, before anything is stored. If storing then fails, refreshFromCache is
    // the way back to the stored state.
    m_cards.removeIf([&card](const HomeWidget &c) { return c.id == card.id; });
    renderContent();
    syncRegistry();
    Q_EMIT cardsChanged();
    if (!persistent) {
        auto dismiss = orch.dismissWidget(card.id);
        co_await std::move(dismiss);
        co_return;
    }
    const std::optional<QString> shape = DashboardRules::shapeIdFor(card, &orch);
    DashboardConfigViewModel *model = layoutModel();
    // The card has already left m_cards by now, so giving up here needs the reload as well as the
    // message.
    if (!shape || !model) {
        toast(QStringLiteral("Widget metadata not loaded yet — try again in a moment."));
        co_await refreshFromCache();
        co_return;
    }
    const QString hiddenShape = *shape;
    auto hide = model->hide(hiddenShape);
    const bool ok = co_await std::move(hide);
    // On success there is nothing left to do, because the view was updated before the hide was
    // sent.
    if (!self || ok)
        co_return;
    toast(model->errorMessage().value_or(QStringLiteral("Couldn't remove widget")));
    co_await refreshFromCache();
}

// Runs in two steps: a resync of the shape, whose failure is just logged, then a refresh of the
// module, whose failure reaches the caller after the busy mark is taken off.
QCoro::Task<void> DashboardBody::refreshWidget(std::optional<QString> shapeId, QString cardId)
{
    QPointer<DashboardBody> self(this);
    // The busy mark is kept by card id as well as on the tile. The tile is looked up again at the
    // end, since it may have been replaced during the awaits.
    m_refreshing.insert(cardId);
    if (WidgetTile *tile = tileFor(cardId))
        tile->setRefreshing(true);
    // The error is held here so that the clean-up below runs after success and failure alike.
    std::exception_ptr failure;
    try {
        WidgetOrchestrator &orch = ServiceLocator::instance().widgetOrchestrator();
        if (shapeId && !shapeId->isEmpty()) {
            // The inner try keeps a failed resync from skipping the module refresh. With no shape
            // id, or an empty one, the resync is left out altogether.
            try {
                DashboardConfigService service;
                auto resync = service.resyncWidget(*shapeId, this);
                co_await std::move(resync);
            } catch (...) {
                qDebug().noquote() << QStringLiteral("[V2Dashboard] widget resync failed shapeId=") + *shapeId +
                                          QStringLiteral(": ") + failureText(std::current_exception());
            }
        }
        if (self) {
            auto refresh = orch.refreshModule(cardId);
            co_await std::move(refresh);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        m_refreshing.remove(cardId);
        if (WidgetTile *tile = tileFor(cardId))
            tile->setRefreshing(false);
    }
    // Rethrown even when the body is gone, so whoever awaits this still learns of the failure.
    if (failure)
        std::rethrow_exception(failure);
}

// Unlike a dismissal, the view waits for the model here: it is drawn again after the size was
// accepted, so a failure has nothing to undo.
QCoro::Task<void> DashboardBody::onSetSize(QString shapeId, WidgetTileSize size)
{
    QPointer<DashboardBody> self(this);
    DashboardConfigViewModel *model = layoutModel();
    if (!model)
        co_return;
    // The two size types are bridged by their wire form. A value that has no match becomes medium.
    const WidgetSizeOption option = fromWireOr(toWire(size), WidgetSizeOption::medium);
    auto resize = model->setSize(shapeId, option);
    const bool ok = co_await std::move(resize);
    if (!self)
        co_return;
    if (ok)
        renderContent();
    else
        toast(model->errorMessage().value_or(QStringLiteral("Couldn't resize widget")));
}

// The new order is shown first and saved afterwards in a detached task. If saving fails, the task
// shows a toast and reloads from the cache.
void DashboardBody::moveTile(int from, int to)
{
    if (from == to)
        return;
    m_cards = DashboardRules::moveTile(m_cards, from, to);
    renderContent();
    syncRegistry();
    Q_EMIT cardsChanged();
    QStringList shapes;
    // Cards without a shape id are left out of the saved order: three cards of which the second
    // has none send two shapes, the first and the third.
    for (const HomeWidget &card : std::as_const(m_cards))
        if (const auto shape = DashboardRules::shapeIdFor(card, orchestrator()))
            shapes.append(*shape);
    DashboardConfigViewModel *model = layoutModel();
    if (shapes.isEmpty() || !model)
        return;
    QPointer<DashboardBody> self(this);
    // The lambda captures nothing on purpose of lifetime: its closure dies when moveTile returns,
    // while parameters are copied into the coroutine frame and last until the save ends.
    auto save = [](QPointer<DashboardBody> self, DashboardConfigViewModel *model,
                   QStringList shapes) -> QCoro::Task<void> {
        auto reorder = model->reorderVisible(shapes);
        const bool ok = co_await std::move(reorder);
        if (!self || ok)
            co_return;
        self->toast(model->errorMessage().value_or(QStringLiteral("Couldn't save new order")));
        co_await self->refreshFromCache();
    };
    runDetached(save(self, model, shapes), this, QStringLiteral("V2Dashboard"));
}

// Tapping the active item switches between pause and play. Any other playable item is made the
// current one, its address is fetched, and then it plays.
QCoro::Task<void> DashboardBody::toggleAudio(HomeWidgetPreviewItem item)
{
    QPointer<DashboardBody> self(this);
    // Missing metadata, a missing key and a value of false all count as not playable.
    if (!item.meta || item.meta->value(QStringLiteral("audioPlayable")).toBool(false) != true)
        co_return;
    if (m_audio->isActive(item)) {
        if (m_player->isPlaying())
            m_player->pause();
        else
            m_player->play();
        co_return;
    }
    // Loading comes before the fetch so that the checks after it can tell whether this item is
    // still wanted. If item B becomes active while A's address is on its way, A's result is
    // dropped.
    m_audio->load(item.id);
    try {
        DigestService digests;
        auto fetch = digests.fetchAudioUrl(item.id, this);
        const QUrl address = co_await std::move(fetch);
        if (!self || !m_audio->isActive(item))
            co_return;
        m_player->setSource(address);
        if (!m_audio->isActive(item))
            co_return;
        m_audio->setLoading(false);
        m_player->play();
    } catch (...) {
        const QString text = failureText(std::current_exception());
        qDebug().noquote() << QStringLiteral("[V2Dashboard] Digest audio fetch failed: ") + text;
        // A late failure must not clear the state of an item that was started in the meantime.
        if (!self || !m_audio->isActive(item))
            co_return;
        m_audio->clear();
    }
}

void DashboardBody::openWidgetCatalog()
{
    // The drawer may call back after the body is gone, so its callback holds the guarded pointer
    // and not this.
    QPointer<DashboardBody> self(this);
    auto drawer = showWidgetCatalogDrawer(this, layoutModel(), [self] {
        if (self)
            runDetached(self->refreshFromCache(), self, QStringLiteral("V2Dashboard"));
    });
    runDetached(std::move(drawer), this, QStringLiteral("V2Dashboard"));
}

void DashboardBody::toast(const QString &text) { showToast(this, text, std::nullopt, ToastVariant::info); }

// The builders from chromeActions keep copies of the view mode and loading flag and do not follow
// later changes, so this hook tells the outside that they are stale.
void DashboardBody::chromeChanged()
{
    if (m_chromeChanged)
        m_chromeChanged();
}

// Returns builders, not widgets: each call of a builder makes a new widget without a parent, which
// the caller has to take over. The list order is fixed here, and the callbacks do nothing once the
// body is gone.
QList<std::function<QWidget *()>> DashboardBody::chromeActions()
{
    QPointer<DashboardBody> self(this);
    QList<std::function<QWidget *()>> actions;
    actions.append([self]() -> QWidget * {
        return new AddWidgetEntryPoint([self] {
            if (self)
                runDetached(self->refreshWidgets(), self, QStringLiteral("V2Dashboard"));
        });
    });
    actions.append([self]() -> QWidget * {
        return new EditWidgetsButton([self] {
            if (self)
                self->openWidgetCatalog();
        });
    });
    const DashboardViewMode mode = m_viewMode;
    actions.append([self, mode]() -> QWidget * {
        return new ViewModeCycleButton(mode, [self](DashboardViewMode next) {
            if (self)
                self->setViewMode(next);
        });
    });
    const bool loading = m_loading;
    actions.append([self, loading]() -> QWidget * {
        return new DashboardRefreshButton(loading, [self] {
            if (self)
                runDetached(self->refreshWidgets(), self, QStringLiteral("V2Dashboard"));
        });
    });
    actions.append([self]() -> QWidget * {
        return new DashboardOverflowMenu([self] {
            if (self)
                runDetached(self->resetLayout(), self, QStringLiteral("V2Dashboard"));
        });
    });
    return actions;
}

} // namespace solmek
