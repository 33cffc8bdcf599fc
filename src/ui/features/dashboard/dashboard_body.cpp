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
#include "features/dashboard/widget_tile_parts.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_toast.h"
#include "kit/progress_indicator.h"
#include "platform/preferences.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/auth/auth_service.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/http/dio_client.h"
#include "services/http/dio_request_options.h"
#include "services/http/dio_response.h"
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
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

constexpr int kGap = 24;
constexpr int kListWidth = 820;

// What a tile shows of a card; the creation time and freshness flag change nothing on screen.
bool sameContent(const HomeWidget &a, const HomeWidget &b)
{
    return a.id == b.id && a.title == b.title && a.subtitle == b.subtitle && a.description == b.description &&
           a.icon == b.icon && a.iconAsset == b.iconAsset && a.color == b.color && a.isDismissible == b.isDismissible &&
           a.actionRoute == b.actionRoute && a.metadata == b.metadata;
}

} // namespace

using namespace dashboard_page;

// ---- DashboardTileCell

DashboardTileCell::DashboardTileCell(QWidget *content, WidgetTile *tile, QWidget *parent)
    : QWidget(parent), m_tile(tile)
{
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    if (m_tile)
        m_tile->installEventFilter(this);
}

std::optional<int> DashboardTileCell::draggedIndex(const QMimeData *mime) const
{
    const QString type = QString::fromLatin1(WidgetTile::mimeType);
    if (!mime || !mime->hasFormat(type))
        return std::nullopt;
    bool ok = false;
    const int index = mime->data(type).toInt(&ok);
    if (!ok || index < 0 || index == m_index)
        return std::nullopt;
    return index;
}

void DashboardTileCell::setHighlighted(bool on)
{
    if (m_highlight == on)
        return;
    m_highlight = on;
    update();
}

void DashboardTileCell::dragEnterEvent(QDragEnterEvent *event)
{
    if (draggedIndex(event->mimeData())) {
        event->acceptProposedAction();
        setHighlighted(true);
    } else {
        event->ignore();
    }
}

void DashboardTileCell::dragMoveEvent(QDragMoveEvent *event)
{
    if (draggedIndex(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DashboardTileCell::dragLeaveEvent(QDragLeaveEvent *) { setHighlighted(false); }

void DashboardTileCell::dropEvent(QDropEvent *event)
{
    setHighlighted(false);
    const std::optional<int> from = draggedIndex(event->mimeData());
    if (!from) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const int to = m_index;
    const auto drop = onDrop;
    // The cells are re-laid after the move: not under the drop's own event.
    QTimer::singleShot(0, this, [drop, from, to] {
        if (drop)
            drop(*from, to);
    });
}

void DashboardTileCell::paintEvent(QPaintEvent *)
{
    if (!m_highlight)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(DashboardStyle::dropHighlight(), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), AppTheme::radiusControl, AppTheme::radiusControl);
}

bool DashboardTileCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tile && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && onKeyboardMove) {
            int step = 0;
            if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Up)
                step = -1;
            else if (key->key() == Qt::Key_Right || key->key() == Qt::Key_Down)
                step = 1;
            if (step != 0) {
                const auto move = onKeyboardMove;
                QTimer::singleShot(0, this, [move, step] { move(step); });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- DashboardBody

DashboardBody::DashboardBody(QWidget *parent, std::unique_ptr<DigestAudioPlayer> player)
    : QWidget(parent), m_player(std::move(player))
{
    setObjectName(QStringLiteral("dashboardBody"));
    if (!m_player)
        m_player = playerFactory() ? playerFactory()() : std::make_unique<MediaDigestAudioPlayer>();
    m_audio.toggle = [this](const HomeWidgetPreviewItem &item) {
        runDetached(toggleAudio(item), this, QStringLiteral("V2Dashboard"));
    };
    m_audio.seek = [this](qint64 position) { m_player->seek(position); };
    connect(m_player.get(), &DigestAudioPlayer::positionChanged, this,
            [this](qint64 position) { m_audio.positionMs = position; });
    connect(m_player.get(), &DigestAudioPlayer::durationChanged, this,
            [this](qint64 duration) { m_audio.durationMs = duration; });
    connect(m_player.get(), &DigestAudioPlayer::playingChanged, this, [this](bool playing) {
        m_audio.playing = playing;
        refreshTiles();
    });
    connect(m_player.get(), &DigestAudioPlayer::completed, this, [this] {
        m_audio.currentId.reset();
        m_audio.positionMs = 0;
        m_audio.playing = false;
        refreshTiles();
    });

    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    m_breadcrumb = new QWidget(this);
    m_breadcrumb->hide();
    m_outer->addWidget(m_breadcrumb);
    auto *content = new QWidget(this);
    m_stack = new QStackedLayout(content);
    m_outer->addWidget(content, 1);

    m_errorView = new QWidget(content);
    m_errorView->setObjectName(QStringLiteral("dashboardError"));
    auto *ev = new QVBoxLayout(m_errorView);
    ev->addStretch(1);
    m_errorText = centredLabel(QString(), AppTheme::bodyMedium(), m_errorView);
    ev->addWidget(m_errorText);
    ev->addStretch(1);
    m_stack->addWidget(m_errorView);

    m_compilingView = compilingView(content);
    m_stack->addWidget(m_compilingView);

    m_emptyView = new QWidget(content);
    m_emptyView->setObjectName(QStringLiteral("dashboardEmpty"));
    auto *emv = new QVBoxLayout(m_emptyView);
    emv->addStretch(1);
    emv->addWidget(centredLabel(QStringLiteral("Quiet for now"), AppTheme::headlineSmall(), m_emptyView));
    emv->addWidget(centredLabel(QStringLiteral("I'll surface things here as I learn what to track. Tell me what's on "
                                               "your plate to get started."),
                                AppTheme::bodySmall(), m_emptyView));
    emv->addStretch(1);
    m_stack->addWidget(m_emptyView);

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
    m_briefing = new DashboardBriefingView(
        {}, [this](const QString &route) { openRoute(route); },
        [this](const HomeWidget &card, QWidget *parent) { return buildTile(card, parent, false, -1); },
        m_briefingScroll);
    m_briefingScroll->setWidget(m_briefing);
    m_stack->addWidget(m_briefingScroll);

    for (QScrollArea *area : {m_gridScroll, m_briefingScroll}) {
        QPalette p = area->palette();
        p.setColor(QPalette::Window, AppTheme::bg(this));
        area->setPalette(p);
        area->viewport()->setAutoFillBackground(false);
        area->widget()->setAutoFillBackground(false);
    }
    renderContent();
    // Once the body sits in its tree, where the bridge and the root models are found.
    QTimer::singleShot(0, this, [this] { start(); });
}

DashboardBody::~DashboardBody()
{
    ScreenContextRegistry::dashboard().clearAll();
    if (ServiceLocator::instance().hasWidgetOrchestrator())
        ServiceLocator::instance().widgetOrchestrator().removeUpdateListener(this);
}

WidgetOrchestrator *DashboardBody::orchestrator() const
{
    return ServiceLocator::instance().hasWidgetOrchestrator() ? &ServiceLocator::instance().widgetOrchestrator()
                                                              : nullptr;
}

DashboardConfigViewModel *DashboardBody::layoutModel() const
{
    RootScope *root = m_preview ? nullptr : RoleBasedNavigation::rootScopeOf(this);
    return root ? &root->dashboardConfig() : nullptr;
}

DashboardBody *DashboardBody::forPreview(QList<HomeWidget> cards, DashboardViewMode mode, QWidget *parent)
{
    auto *body = new DashboardBody(parent, std::make_unique<MediaDigestAudioPlayer>());
    body->m_preview = true;
    body->m_viewMode = mode;
    body->m_loadedOnce = true;
    body->m_loading = false;
    body->showCards(std::move(cards));
    return body;
}

void DashboardBody::start()
{
    if (m_preview)
        return;
    if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
        m_scope = &root->scopeContext();
    runDetached(loadWidgets(), this, QStringLiteral("V2Dashboard"));
    if (DashboardConfigViewModel *model = layoutModel()) {
        connect(model, &DashboardConfigViewModel::changed, this, [this] { renderContent(); });
        runDetached(model->load(), this, QStringLiteral("V2Dashboard"));
    }
    loadViewMode();
    if (auto *bridge = HomeContextBridge::maybeOf(this))
        connect(bridge, &HomeContextBridge::dependentsChanged, this,
                [this] { runDetached(refreshFromCache(), this, QStringLiteral("V2Dashboard")); });
}

void DashboardBody::loadViewMode()
{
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
    try {
        WidgetOrchestrator *orch = co_await ServiceLocator::instance().widgetOrchestratorAsync();
        if (!self)
            co_return;
        // The orchestrator keeps one listener per context: a second add changes nothing.
        orch->addUpdateListener(this, [self] {
            if (self)
                runDetached(self->refreshFromCache(), self, QStringLiteral("V2Dashboard"));
        });
        WidgetFetchOptions options;
        options.fullRefresh = manual;
        auto fetch = orch->getAllWidgets(options);
        QList<HomeWidget> all = co_await std::move(fetch);
        if (!self)
            co_return;
        m_loadedOnce = true;
        m_loading = orch->isFetching();
        showCards(permitted(all));
    } catch (...) {
        const QString text = failureText(std::current_exception());
        if (manual)
            qDebug().noquote() << QStringLiteral("[V2Dashboard] manual refresh failed: ") + text;
        if (!self)
            co_return;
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
    try {
        WidgetFetchOptions options;
        options.skipBackgroundFetch = true;
        auto fetch = orch->getAllWidgets(options);
        all = co_await std::move(fetch);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[V2Dashboard] getAllWidgets in refresh failed: ") +
                                  failureText(std::current_exception());
        co_return;
    }
    if (!self)
        co_return;
    const QList<HomeWidget> allowed = permitted(all);
    qDebug().noquote() << QStringLiteral("[V2Dashboard] refresh: ") + QString::number(all.size()) +
                              QStringLiteral(" from orchestrator, ") + QString::number(allowed.size()) +
                              QStringLiteral(" after filter, streaming=") +
                              (orch->isFetching() ? QStringLiteral("true") : QStringLiteral("false"));
    m_loading = orch->isFetching();
    showCards(allowed);
}

void DashboardBody::showCards(QList<HomeWidget> cards)
{
    const DashboardConfigViewModel *model = layoutModel();
    if (model)
        m_cards = DashboardRules::orderForRender(cards, *model, orchestrator());
    else
        m_cards = DashboardRules::pinAnalytics(cards);
    renderContent();
    syncRegistry();
    chromeChanged();
    Q_EMIT cardsChanged();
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
    return m_viewMode == DashboardViewMode::list ? QStringLiteral("list") : QStringLiteral("grid");
}

int DashboardBody::gridColumns() const { return m_masonry->columnCount(); }

void DashboardBody::renderContent()
{
    if (m_error) {
        m_errorText->setText(*m_error);
        m_stack->setCurrentWidget(m_errorView);
        return;
    }
    if (m_cards.isEmpty() && (!m_loadedOnce || m_loading)) {
        m_stack->setCurrentWidget(m_compilingView);
        return;
    }
    if (m_cards.isEmpty()) {
        m_stack->setCurrentWidget(m_emptyView);
        return;
    }
    if (m_viewMode == DashboardViewMode::briefing) {
        renderBriefing();
        m_stack->setCurrentWidget(m_briefingScroll);
    } else {
        renderGrid();
        m_stack->setCurrentWidget(m_gridScroll);
    }
}

void DashboardBody::renderBriefing()
{
    // The grid's cells go: the briefing builds its tiles afresh under its rows.
    for (const QPointer<DashboardTileCell> &cell : std::as_const(m_cells))
        delete cell.data();
    m_cells.clear();
    m_briefing->setCards(m_cards);
}

void DashboardBody::renderGrid()
{
    const bool list = m_viewMode == DashboardViewMode::list;
    m_masonry->setColumnCount(list ? 1 : DashboardRules::gridColumnsFor(width()));
    m_masonry->setMaxColumnWidth(list ? kListWidth : 0);
    QHash<QString, QPointer<DashboardTileCell>> old = std::move(m_cells);
    m_cells.clear();
    QList<QWidget *> order;
    for (int i = 0; i < m_cards.size(); ++i) {
        const HomeWidget &card = m_cards.at(i);
        const std::optional<QString> shape = DashboardRules::shapeIdFor(card, orchestrator());
        const WidgetTileSize size =
            layoutModel() ? DashboardRules::sizeFor(card, shape, *layoutModel()) : WidgetTileSize::medium;
        QPointer<DashboardTileCell> cell = old.take(card.id);
        if (cell && !(cell->shownCard && sameContent(*cell->shownCard, card) && cell->shownSize == size)) {
            // Same card id: the tile is updated in place.
            cell->setIndex(i);
            if (auto *scope = qobject_cast<ScreenContextScope *>(cell->tile()->parentWidget()))
                scope->setCard(card, shape.value_or(card.id));
            cell->tile()->setCard(card, size);
            cell->shownCard = card;
            cell->shownSize = size;
        } else if (!cell) {
            QWidget *content = buildTile(card, nullptr, true, i);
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
            QPointer<DashboardTileCell> weak = cell;
            cell->onKeyboardMove = [self, weak](int step) {
                if (!self || !weak)
                    return;
                const int from = weak->index();
                // The same move as a drop: before the card one earlier, or before the one two later.
                self->moveTile(from, step < 0 ? from - 1 : from + 2);
                if (WidgetTile *moved = self->tileFor(
                        self->m_cards.value(std::clamp(from + step, 0, int(self->m_cards.size()) - 1)).id))
                    moved->setFocus();
            };
        }
        cell->setIndex(i);
        if (list)
            cell->setMaximumWidth(kListWidth);
        cell->tile()->setRefreshing(m_refreshing.contains(card.id));
        m_cells.insert(card.id, cell);
        order.append(cell);
    }
    for (const QPointer<DashboardTileCell> &gone : std::as_const(old))
        delete gone.data();
    m_masonry->setWidgets(order);
}

QWidget *DashboardBody::buildTile(const HomeWidget &card, QWidget *parent, bool withDragHandle, int index)
{
    const std::optional<QString> shape = DashboardRules::shapeIdFor(card, orchestrator());
    const WidgetTileSize size =
        layoutModel() ? DashboardRules::sizeFor(card, shape, *layoutModel()) : WidgetTileSize::medium;
    auto *tile = new WidgetTile(card, size, actionsFor(card, withDragHandle, index));
    tile->setRefreshing(m_refreshing.contains(card.id));
    return new ScreenContextScope(card, shape.value_or(card.id), tile, parent);
}

WidgetTileActions DashboardBody::actionsFor(const HomeWidget &card, bool withDragHandle, int)
{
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
    if (shape)
        actions.onSetSize = [self, shape](WidgetTileSize size) {
            if (self)
                runDetached(self->onSetSize(*shape, size), self, QStringLiteral("V2Dashboard"));
        };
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
    actions.audioState = [self]() -> const WidgetTileAudioState * { return self ? &self->m_audio : nullptr; };
    if (withDragHandle) {
        actions.dragHandle = [self, id](QWidget *tile) -> QWidget * {
            if (!self)
                return nullptr;
            return new TileDragHandle(
                [self, id] {
                    if (!self)
                        return -1;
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
    for (const HomeWidget &card : m_cards)
        if (WidgetTile *tile = tileFor(card.id))
            out.append(tile);
    return out;
}

void DashboardBody::refreshTiles()
{
    for (WidgetTile *tile : findChildren<WidgetTile *>())
        tile->audioChanged();
}

void DashboardBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_viewMode == DashboardViewMode::grid && !m_cards.isEmpty())
        m_masonry->setColumnCount(DashboardRules::gridColumnsFor(width()));
}

void DashboardBody::setViewMode(DashboardViewMode mode)
{
    if (mode == m_viewMode)
        return;
    m_viewMode = mode;
    renderContent();
    chromeChanged();
    Preferences::setValue(QString::fromLatin1(DashboardRules::viewModeKey), DashboardRules::viewModeName(mode));
    Preferences::sync();
    if (Preferences::settings().status() != QSettings::NoError)
        qDebug().noquote() << QStringLiteral("[V2Dashboard] failed to persist view mode: ") +
                                  QString::number(int(Preferences::settings().status()));
}

QCoro::Task<void> DashboardBody::resetLayout()
{
    QPointer<DashboardBody> self(this);
    ElegantConfirmOptions options;
    options.body =
        QStringLiteral("Resets your layout to the default for this account. Your customizations will be discarded.");
    const QString title = QStringLiteral("Reset dashboard?");
    const QString confirmLabel = QStringLiteral("Reset");
    auto ask = showElegantConfirm(this, title, confirmLabel, options);
    const std::optional<bool> confirmed = co_await std::move(ask);
    if (!self || confirmed != true)
        co_return;
    DashboardConfigViewModel *model = layoutModel();
    if (!model)
        co_return;
    const bool ok = co_await model->resetToSeed();
    if (!self)
        co_return;
    if (ok) {
        if (WidgetOrchestrator *orch = orchestrator())
            orch->clearModuleDataInMemory();
        co_await refreshWidgets();
    } else {
        toast(model->errorMessage().value_or(QStringLiteral("Couldn't reset dashboard")));
    }
}

void DashboardBody::onTileTap(const HomeWidget &card)
{
    if (WidgetOrchestrator *orch = orchestrator())
        runDetached(orch->handleWidgetTap(card.id), this, QStringLiteral("V2Dashboard"));
    if (card.actionRoute && !card.actionRoute->isEmpty())
        openRoute(*card.actionRoute);
}

void DashboardBody::openRoute(const QString &route)
{
    switch (DashboardRules::routeTargetOf(route)) {
    case DashboardRules::RouteTarget::browser:
        if (UiHost *host = UiHost::instance())
            host->openExternalUrl(QUrl(route));
        return;
    case DashboardRules::RouteTarget::push:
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

QCoro::Task<void> DashboardBody::onTileDismiss(HomeWidget card, bool persistent)
{
    QPointer<DashboardBody> self(this);
    WidgetOrchestrator &orch = ServiceLocator::instance().widgetOrchestrator();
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
    if (!shape || !model) {
        toast(QStringLiteral("Widget metadata not loaded yet — try again in a moment."));
        co_await refreshFromCache();
        co_return;
    }
    const QString hiddenShape = *shape;
    auto hide = model->hide(hiddenShape);
    const bool ok = co_await std::move(hide);
    if (!self || ok)
        co_return;
    toast(model->errorMessage().value_or(QStringLiteral("Couldn't remove widget")));
    co_await refreshFromCache();
}

QCoro::Task<void> DashboardBody::refreshWidget(std::optional<QString> shapeId, QString cardId)
{
    QPointer<DashboardBody> self(this);
    m_refreshing.insert(cardId);
    if (WidgetTile *tile = tileFor(cardId))
        tile->setRefreshing(true);
    std::exception_ptr failure;
    try {
        WidgetOrchestrator &orch = ServiceLocator::instance().widgetOrchestrator();
        if (shapeId && !shapeId->isEmpty()) {
            try {
                DioRequestOptions options;
                options.ownedBy(this);
                const QString path = QStringLiteral("/dashboard/widgets/") +
                                     QString::fromUtf8(QUrl::toPercentEncoding(*shapeId)) + QStringLiteral("/resync");
                const DioBody none;
                auto resync = DioClient::instance().post(path, none, options);
                const DioResponse answer = co_await std::move(resync);
                Q_UNUSED(answer);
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
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> DashboardBody::onSetSize(QString shapeId, WidgetTileSize size)
{
    QPointer<DashboardBody> self(this);
    DashboardConfigViewModel *model = layoutModel();
    if (!model)
        co_return;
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

void DashboardBody::moveTile(int from, int to)
{
    if (from == to)
        return;
    m_cards = DashboardRules::moveTile(m_cards, from, to);
    renderContent();
    syncRegistry();
    Q_EMIT cardsChanged();
    QStringList shapes;
    for (const HomeWidget &card : std::as_const(m_cards))
        if (const auto shape = DashboardRules::shapeIdFor(card, orchestrator()))
            shapes.append(*shape);
    DashboardConfigViewModel *model = layoutModel();
    if (shapes.isEmpty() || !model)
        return;
    QPointer<DashboardBody> self(this);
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

QCoro::Task<void> DashboardBody::toggleAudio(HomeWidgetPreviewItem item)
{
    QPointer<DashboardBody> self(this);
    if (!item.meta || item.meta->value(QStringLiteral("audioPlayable")).toBool(false) != true)
        co_return;
    if (m_audio.isActive(item)) {
        if (m_player->isPlaying())
            m_player->pause();
        else
            m_player->play();
        co_return;
    }
    m_audio.currentId = item.id;
    m_audio.loading = true;
    m_audio.positionMs = 0;
    m_audio.durationMs = 0;
    refreshTiles();
    try {
        DioRequestOptions options;
        options.ownedBy(this);
        const QString path =
            QStringLiteral("/digest/") + QString::fromUtf8(QUrl::toPercentEncoding(item.id)) + QStringLiteral("/audio");
        const DioBody none;
        auto fetch = DioClient::instance().post(path, none, options);
        const DioResponse answer = co_await std::move(fetch);
        const QJsonValue url =
            answer.data.toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("audioUrl"));
        if (!url.isString() || url.toString().isEmpty())
            throw std::runtime_error("No audioUrl in response");
        const QUrl address(url.toString());
        const QString scheme = address.scheme().toLower();
        // The player fetches the address on its own, without the session's token.
        if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            throw std::runtime_error("The audio address is not http(s)");
        if (!self || m_audio.currentId != item.id)
            co_return;
        m_player->setSource(address);
        if (m_audio.currentId != item.id)
            co_return;
        m_audio.loading = false;
        m_player->play();
        refreshTiles();
    } catch (...) {
        const QString text = failureText(std::current_exception());
        qDebug().noquote() << QStringLiteral("[V2Dashboard] Digest audio fetch failed: ") + text;
        if (!self || m_audio.currentId != item.id)
            co_return;
        m_audio.loading = false;
        m_audio.currentId.reset();
        refreshTiles();
    }
}

void DashboardBody::toast(const QString &text) { showToast(this, text, std::nullopt, ToastVariant::info); }

void DashboardBody::chromeChanged()
{
    if (m_chromeChanged)
        m_chromeChanged();
}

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
    actions.append([]() -> QWidget * { return new EditWidgetsButton([] {}); });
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
