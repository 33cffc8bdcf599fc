/*
 * Keeps the list of home cards and shows it as a briefing, a grid or a list, with error, compiling
 * and empty views for when there is nothing to draw. Full reads run through fetchCards or
 * refreshFromCache into showCards, which replaces the list; single module updates are collected
 * and merged by applyModuleUpdates. A count of running full reads and a generation number stop a
 * slow module read from overwriting newer cards. The coroutines that use members after a wait hold
 * a QPointer to the body and test it first, since the page may be gone by then.
 */
#include "features/dashboard/v2_dashboard_page.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "features/dashboard/dashboard_briefing_view.h"
#include "features/dashboard/dashboard_page_parts.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/digest_audio_player.h"
#include "features/dashboard/home_context_bridge.h"
#include "features/dashboard/masonry_layout.h"
#include "features/dashboard/screen_context_scope.h"
#include "features/dashboard/tile_chrome.h"
#include "kit/elegant_button_text_action.h"
#include "kit/frame_coalescer.h"
#include "kit/progress_indicator.h"
#include "platform/preferences.h"
#include "services/auth/auth_service.h"
#include "services/dashboard/widget_orchestrator.h"
#include "shell/page_scaffold.h"
#include "state/screen_context_registry.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/dashboard_config_view_model.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"
#include "view_models/widget_permission_filter.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

constexpr int kGap = 24;
constexpr int kListWidth = 820;

// What a tile shows of a card; the creation time and freshness flag change nothing on screen.
bool sameContent(const HomeWidget &a, const HomeWidget &b)
{
    // renderGrid leaves a tile alone when this is true and its size is unchanged. A card field
    // that a tile starts to draw has to be compared here too, or its changes won't reach tiles
    // already on screen.
    return a.id == b.id && a.title == b.title && a.subtitle == b.subtitle && a.description == b.description &&
           a.icon == b.icon && a.iconAsset == b.iconAsset && a.color == b.color && a.isDismissible == b.isDismissible &&
           a.actionRoute == b.actionRoute && a.metadata == b.metadata;
}

} // namespace

using namespace dashboard_page;

// ---- DashboardBody

DashboardBody::DashboardBody(QWidget *parent, std::unique_ptr<DigestAudioPlayer> player)
    : QWidget(parent), m_player(std::move(player))
{
    setObjectName(QStringLiteral("dashboardBody"));
    m_moduleWork = new FrameCoalescer(
        this, [this] { runDetached(applyModuleUpdates(), this, QStringLiteral("V2Dashboard")); },
        FrameCoalescer::nextPass);
    // A player passed in wins, then one from the factory, then the media player. It has to exist
    // before the connections below are made.
    if (!m_player)
        m_player = playerFactory() ? playerFactory()() : std::make_unique<MediaDigestAudioPlayer>();
    // One state serves the tiles of the whole page, as actionsFor hands this same object to each
    // of them. The player's signals feed it, and its two callbacks drive the player.
    m_audio = new WidgetTileAudioState(this);
    m_audio->onToggle = [this](const HomeWidgetPreviewItem &item) {
        runDetached(toggleAudio(item), this, QStringLiteral("V2Dashboard"));
    };
    m_audio->onSeek = [this](qint64 position) { m_player->seek(position); };
    connect(m_player.get(), &DigestAudioPlayer::positionChanged, m_audio, &WidgetTileAudioState::setPosition);
    connect(m_player.get(), &DigestAudioPlayer::durationChanged, m_audio, &WidgetTileAudioState::setDuration);
    connect(m_player.get(), &DigestAudioPlayer::playingChanged, m_audio, &WidgetTileAudioState::setPlaying);
    connect(m_player.get(), &DigestAudioPlayer::completed, m_audio, &WidgetTileAudioState::clear);

    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    m_breadcrumb = new FocusedBreadcrumb(
        [this] {
            // The orchestrator hears of it from the scope and streams the whole workspace again.
            if (m_scope)
                runDetached(m_scope->setCurrent(std::nullopt), this, QStringLiteral("V2Dashboard"));
        },
        this);
    m_outer->addWidget(m_breadcrumb);
    auto *content = new QWidget(this);
    m_stack = new QStackedLayout(content);
    m_outer->addWidget(content, 1);

    m_errorView = errorView(content, &m_errorText);
    m_stack->addWidget(m_errorView);

    m_compilingView = compilingView(content);
    m_stack->addWidget(m_compilingView);

    m_emptyView = emptyView(content);
    m_stack->addWidget(m_emptyView);

    // The scroll areas' window colour decides the mode their subtrees read: set again on a theme
    // change, before the briefing and the tiles below take their tokens again.
    const auto paintAreas = [this] {
        // Both scroll areas are created further down, so this may run only after that; the first
        // call comes once the stack is built.
        for (QScrollArea *area : {m_gridScroll, m_briefingScroll}) {
            QPalette p = area->palette();
            p.setColor(QPalette::Window, AppTheme::bg(this));
            area->setPalette(p);
        }
    };
    // Qt calls slots in the order they were connected. Connecting here, before the briefing and
    // the tiles are made, is what puts the palette change ahead of theirs.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, paintAreas);

    m_gridScroll = new QScrollArea(content);
    m_gridScroll->setObjectName(QStringLiteral("dashboardGrid"));
    m_gridScroll->setWidgetResizable(true);
    m_gridScroll->setFrameShape(QFrame::NoFrame);
    m_gridScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_gridContent = new QWidget(m_gridScroll);
    m_masonry = new MasonryLayout(m_gridContent);
    m_masonry->setContentsMargins(kGap, AppTheme::space20, kGap, AppTheme::space20);
    m_masonry->setGap(kGap);
    m_gridScroll->setWidget(m_gridContent);
    m_stack->addWidget(m_gridScroll);

    m_briefingScroll = new QScrollArea(content);
    m_briefingScroll->setObjectName(QStringLiteral("dashboardBriefingScroll"));
    m_briefingScroll->setWidgetResizable(true);
    m_briefingScroll->setFrameShape(QFrame::NoFrame);
    m_briefingScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The briefing gets its tiles from the same buildTile as the grid, but without a drag handle
    // and with -1 for the index.
    m_briefing = new DashboardBriefingView(
        {}, [this](const QString &route) { openRoute(route); },
        [this](const HomeWidget &card, QWidget *parent) { return buildTile(card, parent, false, -1); },
        m_briefingScroll);
    m_briefingScroll->setWidget(m_briefing);
    m_stack->addWidget(m_briefingScroll);

    paintAreas();
    // Has to follow setWidget, which turns background filling on for the widget it is given.
    for (QScrollArea *area : {m_gridScroll, m_briefingScroll}) {
        area->viewport()->setAutoFillBackground(false);
        area->widget()->setAutoFillBackground(false);
    }
    renderContent();
    // Once the body sits in its tree, where the bridge and the root models are found.
    QTimer::singleShot(0, this, [this] { start(); });
}

// The registry is reached through a static accessor and outlives the body, so its entries for this
// page's cards are dropped here.
DashboardBody::~DashboardBody() { ScreenContextRegistry::dashboard().clearAll(); }

WidgetOrchestrator *DashboardBody::orchestrator() const
{
    // Null as long as the locator has no orchestrator, so callers have to check. fetchCards waits
    // for one instead.
    return ServiceLocator::instance().hasWidgetOrchestrator() ? &ServiceLocator::instance().widgetOrchestrator()
                                                              : nullptr;
}

DashboardConfigViewModel *DashboardBody::layoutModel() const
{
    // A preview has no layout model, nor does a body outside a root scope. Cards then get the
    // default order, and their tiles are medium.
    RootScope *root = m_preview ? nullptr : RoleBasedNavigation::rootScopeOf(this);
    return root ? &root->dashboardConfig() : nullptr;
}

DashboardBody *DashboardBody::forPreview(QList<HomeWidget> cards, DashboardViewMode mode, QWidget *parent)
{
    auto *body = new DashboardBody(parent, std::make_unique<MediaDigestAudioPlayer>());
    // Set in time for start(), which the constructor put on a zero timer and which runs only when
    // control is back in the event loop.
    body->m_preview = true;
    body->m_viewMode = mode;
    // Together these two flags make a preview without cards show the empty view instead of the
    // compiling one.
    body->m_loadedOnce = true;
    body->m_loading = false;
    body->showCards(std::move(cards));
    return body;
}

void DashboardBody::start()
{
    if (m_preview)
        return;
    if (RootScope *root = RoleBasedNavigation::rootScopeOf(this)) {
        m_scope = &root->scopeContext();
        connect(m_scope, &ScopeContextViewModel::changed, this, [this] { showFocus(); });
        showFocus();
    }
    runDetached(loadWidgets(), this, QStringLiteral("V2Dashboard"));
    if (DashboardConfigViewModel *model = layoutModel()) {
        connect(model, &DashboardConfigViewModel::changed, this, [this] {
            // The layout's order and hidden shapes apply to the cards shown; their tiles stay.
            orderCards();
            renderContent();
        });
        runDetached(model->load(), this, QStringLiteral("V2Dashboard"));
    }
    loadViewMode();
    // What a user may see is filtered with the bridge's data, so a change there calls for
    // filtering again. The cards are read back from the orchestrator, because the ones filtered
    // out before are no longer in m_cards.
    if (auto *bridge = HomeContextBridge::maybeOf(this))
        connect(bridge, &HomeContextBridge::dependentsChanged, this,
                [this] { runDetached(refreshFromCache(), this, QStringLiteral("V2Dashboard")); });
}

void DashboardBody::showFocus()
{
    const std::optional<Subject> subject = m_scope ? m_scope->currentSubject() : std::nullopt;
    m_breadcrumb->setSubjectName(subject ? std::optional<QString>(subject->name) : std::nullopt);
}

void DashboardBody::showPreviewFocus(const std::optional<QString> &subjectName)
{
    m_breadcrumb->setSubjectName(subjectName);
}

void DashboardBody::loadViewMode()
{
    // With nothing stored the current mode stays and nothing is drawn again. A stored name that is
    // not recognised falls back to the briefing.
    const std::optional<QString> stored = Preferences::getString(QString::fromLatin1(DashboardRules::viewModeKey));
    if (!stored)
        return;
    m_viewMode = DashboardRules::viewModeFromName(*stored).value_or(DashboardViewMode::briefing);
    renderContent();
    chromeChanged();
}

QList<HomeWidget> DashboardBody::permitted(const QList<HomeWidget> &cards) const
{
    const HomeContextBridge *bridge = HomeContextBridge::maybeOf(this);
    return WidgetPermissionFilter::filter(cards, bridge ? &bridge->data() : nullptr);
}

QCoro::Task<void> DashboardBody::loadWidgets()
{
    auto load = fetchCards(false);
    co_await std::move(load);
}

QCoro::Task<void> DashboardBody::refreshWidgets()
{
    // The error has to go before the drawing, since renderContent puts it ahead of everything
    // else. Cards already there stay visible during the refresh; without any, the compiling view
    // appears.
    m_loading = true;
    m_error.reset();
    renderContent();
    chromeChanged();
    auto load = fetchCards(true);
    co_await std::move(load);
}

QCoro::Task<void> DashboardBody::fetchCards(bool manual)
{
    QPointer<DashboardBody> self(this);
    // Counted before the first wait, so module updates that arrive while the orchestrator is still
    // being obtained are held back too.
    fullLoadStarted();
    try {
        WidgetOrchestrator *orch = co_await ServiceLocator::instance().widgetOrchestratorAsync();
        if (!self)
            co_return;
        // Connected before the read starts, so updates sent while it runs are queued and merged
        // after it.
        watch(orch);
        WidgetFetchOptions options;
        options.fullRefresh = manual;
        auto fetch = orch->getAllWidgets(options);
        QList<HomeWidget> all = co_await std::move(fetch);
        if (!self)
            co_return;
        m_loadedOnce = true;
        // The read can return while modules are still streaming in, so the flag comes from the
        // orchestrator and is not simply cleared.
        m_loading = orch->isFetching();
        showCards(permitted(all));
        // Last in the block for two reasons: updates queued meanwhile are merged into the new
        // cards, and if a step above throws, the count is lowered only once, by the handler below.
        fullLoadEnded();
    } catch (...) {
        const QString text = failureText(std::current_exception());
        if (manual)
            qDebug().noquote() << QStringLiteral("[V2Dashboard] manual refresh failed: ") + text;
        if (!self)
            co_return;
        fullLoadEnded();
        // The error view takes over even when there are cards. They stay in m_cards, and the next
        // refresh clears the error and shows them again.
        m_error = text;
        m_loadedOnce = true;
        m_loading = false;
        renderContent();
        chromeChanged();
    }
}

QCoro::Task<void> DashboardBody::refreshFromCache()
{
    QPointer<DashboardBody> self(this);
    WidgetOrchestrator *orch = orchestrator();
    if (!orch)
        co_return;
    QList<HomeWidget> all;
    fullLoadStarted();
    try {
        WidgetFetchOptions options;
        options.skipBackgroundFetch = true;
        auto fetch = orch->getAllWidgets(options);
        all = co_await std::move(fetch);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[V2Dashboard] getAllWidgets in refresh failed: ") +
                                  failureText(std::current_exception());
        // The count has to come down on failure as well; otherwise module updates would stay held
        // back for good.
        if (self)
            fullLoadEnded();
        co_return;
    }
    if (!self)
        co_return;
    fullLoadEnded();
    try {
        const QList<HomeWidget> allowed = permitted(all);
        qDebug().noquote() << QStringLiteral("[V2Dashboard] refresh: ") + QString::number(all.size()) +
                                  QStringLiteral(" from orchestrator, ") + QString::number(allowed.size()) +
                                  QStringLiteral(" after filter, streaming=") +
                                  (orch->isFetching() ? QStringLiteral("true") : QStringLiteral("false"));
        m_loading = orch->isFetching();
        showCards(allowed);
    } catch (...) {
        // Nothing is shown: the cards on screen stay as they were.
        qDebug().noquote() << QStringLiteral("[V2Dashboard] refresh failed: ") + failureText(std::current_exception());
    }
}

void DashboardBody::showCards(QList<HomeWidget> cards)
{
    // Ordering comes first because the drawing and the registry both take the sequence of m_cards.
    // The signal goes out last, when the page is already in its new state.
    m_cards = std::move(cards);
    orderCards();
    renderContent();
    syncRegistry();
    chromeChanged();
    Q_EMIT cardsChanged();
}

void DashboardBody::orderCards()
{
    const DashboardConfigViewModel *model = layoutModel();
    if (model)
        m_cards = DashboardRules::orderForRender(m_cards, *model, orchestrator());
    else
        m_cards = DashboardRules::pinAnalytics(m_cards);
}

void DashboardBody::watch(WidgetOrchestrator *orch)
{
    // fetchCards comes here on each load. Without this test every refresh would add another set of
    // connections, and one update would be handled several times.
    if (m_watched == orch)
        return;
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = orch;
    connect(orch, &WidgetOrchestrator::moduleUpdated, this, [this](const QString &moduleId) {
        // A module that reports several times before the pass runs is listed once: A, B, A leaves
        // A, B and costs two reads.
        if (!m_pendingModules.contains(moduleId))
            m_pendingModules.append(moduleId);
        m_moduleWork->schedule();
    });
    connect(orch, &WidgetOrchestrator::modulesReset, this,
            [this] { runDetached(refreshFromCache(), this, QStringLiteral("V2Dashboard")); });
    connect(orch, &WidgetOrchestrator::changed, this, [this] { onFeedChanged(); });
}

void DashboardBody::onFeedChanged()
{
    const WidgetOrchestrator *orch = orchestrator();
    // A read of all cards in flight sets the flag when it ends.
    if (!orch || m_fullLoads > 0 || orch->isFetching() == m_loading)
        return;
    m_loading = orch->isFetching();
    // With cards on screen the flag alters only the chrome. Without any it decides between the
    // compiling and the empty view, so the content is drawn again.
    if (m_cards.isEmpty())
        renderContent();
    chromeChanged();
}

void DashboardBody::fullLoadStarted()
{
    // A count and not a flag, because a manual refresh and a read from the cache can overlap. The
    // new generation tells a module pass already under way that its results are out of date.
    ++m_fullLoads;
    ++m_loadGeneration;
    // What was waiting is read by the load.
    m_pendingModules.clear();
    m_moduleWork->cancel();
}

void DashboardBody::fullLoadEnded()
{
    --m_fullLoads;
    // With overlapping loads only the last one to end starts the waiting modules.
    if (m_fullLoads == 0 && !m_pendingModules.isEmpty())
        m_moduleWork->schedule();
}

QCoro::Task<void> DashboardBody::applyModuleUpdates()
{
    QPointer<DashboardBody> self(this);
    QPointer<WidgetOrchestrator> orch = orchestrator();
    // A pass in flight or a read of all cards picks the waiting modules up when it ends.
    if (!orch || m_fullLoads > 0 || m_applyingModules || m_pendingModules.isEmpty())
        co_return;
    // The list is emptied before the first wait, so a module that changes again during the reads
    // is queued for another pass and not lost.
    const QStringList modules = std::exchange(m_pendingModules, {});
    const quint64 generation = m_loadGeneration;
    m_applyingModules = true;
    QList<std::pair<QString, QList<HomeWidget>>> fresh;
    // The modules are all read before the first merge, so m_cards is not touched between waits and
    // the page is drawn once for the whole batch.
    for (const QString &module : modules) {
        auto read = orch->widgetsForModule(module);
        const QList<HomeWidget> cards = co_await std::move(read);
        if (!self)
            co_return;
        // Leaves the loop instead of returning, so that the flag below is still cleared and later
        // passes are not blocked.
        if (!orch)
            break;
        fresh.append({module, permitted(cards)});
    }
    m_applyingModules = false;
    // A read of all cards began meanwhile: it shows these modules as they are now.
    if (!orch || generation != m_loadGeneration)
        co_return;
    // Collects the ids of removed and inserted cards alike, so that drawing can skip the tiles of
    // modules that did not change.
    QSet<QString> touched;
    for (const auto &[module, cards] : std::as_const(fresh))
        mergeModuleCards(module, cards, touched);
    orderCards();
    renderContent(&touched);
    syncRegistry();
    Q_EMIT cardsChanged();
    // A pass scheduled while this one was waiting returned at once because of m_applyingModules,
    // so what it left behind needs a new one.
    if (!m_pendingModules.isEmpty())
        m_moduleWork->schedule();
}

void DashboardBody::mergeModuleCards(const QString &moduleId, const QList<HomeWidget> &cards, QSet<QString> &touched)
{
    const WidgetOrchestrator *orch = orchestrator();
    const auto moduleOf = [orch](const HomeWidget &card) {
        return orch ? orch->moduleIdOfCard(card.id) : std::nullopt;
    };
    // The module's old cards are taken out and the place of the first is remembered. With a1, b1,
    // b2, c1 and a new b3 for module b, the place is 1, a1 and c1 remain, and the result is a1,
    // b3, c1.
    qsizetype at = -1;
    // The index moves on only when nothing was removed, since a removal shifts the next card into
    // the same place.
    for (qsizetype i = 0; i < m_cards.size();) {
        if (moduleOf(m_cards.at(i)) == moduleId) {
            if (at < 0)
                at = i;
            touched.insert(m_cards.at(i).id);
            m_cards.removeAt(i);
        } else {
            ++i;
        }
    }
    if (at < 0) {
        // A module new to the page goes where the providers' order puts it.
        const QStringList order = orch ? orch->registeredProviderModuleIds() : QStringList();
        // Modules the orchestrator does not list, and cards with no known module, rank behind all
        // listed ones.
        const auto rankOf = [&order](const std::optional<QString> &module) {
            const qsizetype rank = module ? order.indexOf(*module) : -1;
            return rank < 0 ? order.size() : rank;
        };
        const qsizetype mine = rankOf(moduleId);
        // The end is the default. With the order a, b, c and cards of a and c on the page, b has
        // rank 1 and goes before the first card of c, whose rank is 2.
        at = m_cards.size();
        for (qsizetype i = 0; i < m_cards.size(); ++i) {
            if (rankOf(moduleOf(m_cards.at(i))) > mine) {
                at = i;
                break;
            }
        }
    }
    // The cards go in one after another in the order given. An empty list puts nothing back, so
    // the module disappears from the page.
    for (const HomeWidget &card : cards) {
        touched.insert(card.id);
        m_cards.insert(at++, card);
    }
}

void DashboardBody::syncRegistry()
{
    DashboardRules::syncRegistry(ScreenContextRegistry::dashboard(), m_cards, orchestrator());
}

QString DashboardBody::shownState() const
{
    QWidget *current = m_stack->currentWidget();
    if (current == m_errorView)
        return QStringLiteral("error");
    if (current == m_compilingView)
        return QStringLiteral("compiling");
    if (current == m_emptyView)
        return QStringLiteral("empty");
    if (current == m_briefingScroll)
        return QStringLiteral("briefing");
    // The grid and the list share one scroll area, so only the mode can tell them apart.
    return m_viewMode == DashboardViewMode::list ? QStringLiteral("list") : QStringLiteral("grid");
}

int DashboardBody::gridColumns() const { return m_masonry->columnCount(); }

// A null `only` means that any card may have changed; a set limits the work to the tiles with
// those ids. The tests run in order of precedence: an error hides the cards, and the two views for
// an empty page come before any tile is built.
void DashboardBody::renderContent(const QSet<QString> *only)
{
    if (m_error) {
        m_errorText->setText(*m_error);
        m_stack->setCurrentWidget(m_errorView);
        return;
    }
    // An empty list means "nothing yet" until a first read has ended and loading is over. Only
    // then does the page call itself empty.
    if (m_cards.isEmpty() && (!m_loadedOnce || m_loading)) {
        m_stack->setCurrentWidget(m_compilingView);
        return;
    }
    if (m_cards.isEmpty()) {
        m_stack->setCurrentWidget(m_emptyView);
        return;
    }
    if (m_viewMode == DashboardViewMode::briefing) {
        renderBriefing(only);
        m_stack->setCurrentWidget(m_briefingScroll);
    } else {
        renderGrid(only);
        m_stack->setCurrentWidget(m_gridScroll);
    }
}

void DashboardBody::renderBriefing(const QSet<QString> *only)
{
    // The grid's cells go: the briefing builds its tiles afresh under its rows.
    for (const QPointer<DashboardTileCell> &cell : std::as_const(m_cells))
        delete cell.data();
    m_cells.clear();
    // A partial update is enough only while the briefing is the view on screen. Coming from
    // another view it may still hold older cards, so it is given the whole list.
    if (only && m_stack->currentWidget() == m_briefingScroll)
        m_briefing->updateCards(m_cards, *only);
    else
        m_briefing->setCards(m_cards);
}

void DashboardBody::renderGrid(const QSet<QString> *only)
{
    const bool list = m_viewMode == DashboardViewMode::list;
    // The list is the same masonry with a single column of limited width; a maximum of 0 goes with
    // the grid.
    m_masonry->setColumnCount(list ? 1 : DashboardRules::gridColumnsFor(width()));
    m_masonry->setMaxColumnWidth(list ? kListWidth : 0);
    // Cells are taken out of the old map as their cards are met. Those left in it at the end
    // belong to cards that are gone, and they are deleted after the loop.
    QHash<QString, QPointer<DashboardTileCell>> old = std::move(m_cells);
    m_cells.clear();
    QList<QWidget *> order;
    for (int i = 0; i < m_cards.size(); ++i) {
        const HomeWidget &card = m_cards.at(i);
        QPointer<DashboardTileCell> cell = old.take(card.id);
        if (cell && only && !only->contains(card.id)) {
            // Unchanged: the tile is not looked at again.
            cell->setIndex(i);
            m_cells.insert(card.id, cell);
            order.append(cell);
            continue;
        }
        const std::optional<QString> shape = DashboardRules::shapeIdFor(card, orchestrator());
        // Looked up again on each full pass, so a size changed in the layout model reaches tiles
        // whose card stayed the same.
        const WidgetTileSize size =
            layoutModel() ? DashboardRules::sizeFor(card, shape, *layoutModel()) : WidgetTileSize::medium;
        if (cell && !(cell->shownCard && sameContent(*cell->shownCard, card) && cell->shownSize == size)) {
            // Same card id: the tile is updated in place.
            cell->setIndex(i);
            // The scope around the tile carries the card as well and has to change with it, or the
            // screen context would go on describing the old one.
            if (auto *scope = qobject_cast<ScreenContextScope *>(cell->tile()->parentWidget()))
                scope->setCard(card, shape.value_or(card.id));
            cell->tile()->setCard(card, size);
            cell->shownCard = card;
            cell->shownSize = size;
        } else if (!cell) {
            QWidget *content = buildTile(card, nullptr, true, i);
            // The cell needs the tile inside the scope. It is used below without a null check, so
            // buildTile has to go on returning a ScreenContextScope that holds a WidgetTile.
            auto *scope = qobject_cast<ScreenContextScope *>(content);
            auto *tile = scope ? qobject_cast<WidgetTile *>(scope->child()) : nullptr;
            cell = new DashboardTileCell(content, tile, m_gridContent);
            cell->setIndex(i);
            cell->shownCard = card;
            cell->shownSize = size;
            QPointer<DashboardBody> self(this);
            cell->onDrop = [self](int from, int to) {
                if (self)
                    self->moveTile(from, to);
            };
            // The handler is stored in the cell it refers to, and a redraw may delete that cell,
            // so it holds a weak pointer and not the cell itself.
            QPointer<DashboardTileCell> weak = cell;
            cell->onKeyboardMove = [self, weak](int step) {
                if (!self || !weak)
                    return;
                const int from = weak->index();
                // The same move as a drop: before the card one earlier, or before the one two later.
                self->moveTile(from, step < 0 ? from - 1 : from + 2);
                // The target is looked up after the move, in the order m_cards then has, to keep
                // the focus on the moved card. The clamp covers the ends: in three cards, moving
                // the last one down asks for 3 and gets 2, the same card.
                if (WidgetTile *moved = self->tileFor(
                        self->m_cards.value(std::clamp(from + step, 0, int(self->m_cards.size()) - 1)).id))
                    moved->setFocus();
            };
        }
        // Kept current on every pass, because the keyboard move starts from the cell's index.
        cell->setIndex(i);
        if (list)
            cell->setMaximumWidth(kListWidth);
        cell->tile()->setRefreshing(m_refreshing.contains(card.id));
        m_cells.insert(card.id, cell);
        order.append(cell);
    }
    // No card in the new list claimed these cells.
    for (const QPointer<DashboardTileCell> &gone : std::as_const(old))
        delete gone.data();
    m_masonry->setWidgets(order);
}

QWidget *DashboardBody::buildTile(const HomeWidget &card, QWidget *parent, bool withDragHandle, int index)
{
    const std::optional<QString> shape = DashboardRules::shapeIdFor(card, orchestrator());
    const WidgetTileSize size =
        layoutModel() ? DashboardRules::sizeFor(card, shape, *layoutModel()) : WidgetTileSize::medium;
    // The tile is made without a parent and handed to the scope, which the grid later finds again
    // as the tile's parent widget.
    auto *tile = new WidgetTile(card, size, actionsFor(card, withDragHandle, index));
    tile->setRefreshing(m_refreshing.contains(card.id));
    return new ScreenContextScope(card, shape.value_or(card.id), tile, parent);
}

WidgetTileActions DashboardBody::actionsFor(const HomeWidget &card, bool withDragHandle, int)
{
    // Tiles keep these callbacks, so each one holds a guarded pointer and does nothing once the
    // body is gone.
    QPointer<DashboardBody> self(this);
    WidgetTileActions actions;
    const QString id = card.id;
    const std::optional<QString> shape = DashboardRules::shapeIdFor(card, orchestrator());
    actions.onTap = [self, card] {
        if (self)
            self->onTileTap(card);
    };
    actions.onDismiss = [self, card](bool persistent) {
        if (self)
            runDetached(self->onTileDismiss(card, persistent), self, QStringLiteral("V2Dashboard"));
    };
    // A size is set for a shape and not for a single card, so a card without a shape id gets no
    // such action.
    if (shape)
        actions.onSetSize = [self, shape](WidgetTileSize size) {
            if (self)
                runDetached(self->onSetSize(*shape, size), self, QStringLiteral("V2Dashboard"));
        };
    // Left unset for cards that cannot sync again.
    if (card.supportsResync())
        actions.onRefresh = [self, shape, id] {
            if (self)
                runDetached(self->refreshWidget(shape, id), self, QStringLiteral("V2Dashboard"));
        };
    actions.onItemTap = [self](const HomeWidgetPreviewItem &item) {
        if (self && item.route)
            self->openRoute(*item.route);
    };
    actions.openRoute = [self](const QString &route) {
        if (self)
            self->openRoute(route);
    };
    actions.audio = m_audio;
    if (withDragHandle) {
        actions.dragHandle = [self, id](QWidget *tile) -> QWidget * {
            if (!self)
                return nullptr;
            return new TileDragHandle(
                [self, id] {
                    if (!self)
                        return -1;
                    // The position is looked up by id whenever it is asked for, as cards may have
                    // moved since the handle was made. The answer is -1 once the card has left the
                    // page.
                    const auto at = std::find_if(self->m_cards.cbegin(), self->m_cards.cend(),
                                                 [&id](const HomeWidget &c) { return c.id == id; });
                    return at == self->m_cards.cend() ? -1 : int(at - self->m_cards.cbegin());
                },
                tile);
        };
    }
    return actions;
}

WidgetTile *DashboardBody::tileFor(const QString &cardId) const
{
    // Only the grid and the list fill m_cells. In the briefing the map is empty, and the tile is
    // found among the child widgets by its card id.
    if (const QPointer<DashboardTileCell> cell = m_cells.value(cardId))
        return cell->tile();
    const QList<WidgetTile *> tiles = findChildren<WidgetTile *>();
    for (WidgetTile *tile : tiles)
        if (tile->card().id == cardId)
            return tile;
    return nullptr;
}

QList<WidgetTile *> DashboardBody::tilesInOrder() const
{
    QList<WidgetTile *> out;
    // Follows the order of the cards, not of the widgets; a card that has no tile at the moment is
    // left out.
    for (const HomeWidget &card : m_cards)
        if (WidgetTile *tile = tileFor(card.id))
            out.append(tile);
    return out;
}

void DashboardBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the grid's column count depends on the width; the list stays at one. The tiles are kept
    // and merely laid out anew, without a full pass over the cards.
    if (m_viewMode == DashboardViewMode::grid && !m_cards.isEmpty())
        m_masonry->setColumnCount(DashboardRules::gridColumnsFor(width()));
}

void DashboardBody::setViewMode(DashboardViewMode mode)
{
    // Also spares a write to the settings when the current mode is chosen again.
    if (mode == m_viewMode)
        return;
    m_viewMode = mode;
    renderContent();
    chromeChanged();
    // Stored after the switch, so a failed write is only logged and the user still gets the chosen
    // view. The sync comes before the status check, because QSettings otherwise writes later and
    // the status would not tell of this write.
    Preferences::setValue(QString::fromLatin1(DashboardRules::viewModeKey), DashboardRules::viewModeName(mode));
    Preferences::sync();
    if (Preferences::settings().status() != QSettings::NoError)
        qDebug().noquote() << QStringLiteral("[V2Dashboard] failed to persist view mode: ") +
                                  QString::number(int(Preferences::settings().status()));
}

} // namespace solmek
