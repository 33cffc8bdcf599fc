/*
 * Shows the home screen's cards in a carousel, or, without cards or on desktop, a scrollable empty
 * state with prompts over a monogram. Card reads are coroutines that go through read(), which
 * filters the answer by permission and drops one that a newer read has overtaken. The callers then
 * store the list and call applyState(), which hands the shared state (cards, loading flag, ids
 * being dismissed) to the child widgets and ends in placePieces(). Scrolling and composer height
 * changes take shorter paths that leave the cards alone. After a co_await the feed may be gone, so
 * members are touched again only behind a QPointer check.
 */
#include "features/home/home_card_feed.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "config/brand_config.h"
#include "features/chat/api.h"
#include "features/dashboard/api.h"
#include "features/home/home_feed_style.h"
#include "kit/elegant_toast.h"
#include "kit/svg_asset.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/chat/floating_composer_session.h"
#include "services/logging/file_logger.h"
#include "shell/setup_list_page.h"
#include "state/floating_composer_metrics.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/error_text.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/dashboard_config_view_model.h"
#include "view_models/widget_permission_filter.h"

#include <QDebug>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <exception>

namespace solmek {

namespace st = home_feed_style;

namespace {

// One slot shared by all feeds in the process. An empty function tests false, and the readers then
// go to the orchestrator; a set one must be in place before a feed starts its first load.
HomeCardFeed::CardSource &cardSourceOverride()
{
    static HomeCardFeed::CardSource source;
    return source;
}

void fileLog(const QString &line) { runDetached(FileLogger::log(line), nullptr, QStringLiteral("MobileHomePage")); }

QStringList idsOf(const QList<HomeWidget> &cards)
{
    QStringList ids;
    for (const HomeWidget &card : cards)
        ids.append(card.id);
    return ids;
}

} // namespace

// ---- FeedEmptyBlock

FeedEmptyBlock::FeedEmptyBlock(QWidget *parent) : KitButton(parent)
{
    setObjectName(QStringLiteral("feedEmptyBlock"));
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The flag is false already; the call is needed for the text, accessible name and description
    // it fills in.
    setCaughtUp(false);
}

void FeedEmptyBlock::setCaughtUp(bool caughtUp)
{
    m_caughtUp = caughtUp;
    setText(title());
    setAccessibleName(title());
    setAccessibleDescription(body());
    // The two variants have texts of different length, so the wrapped height can change and the
    // layout has to ask again.
    updateGeometry();
    update();
}

QString FeedEmptyBlock::title() const
{
    return m_caughtUp ? QStringLiteral("All caught up.") : QStringLiteral("Nothing on your radar yet.");
}

QString FeedEmptyBlock::body() const
{
    return m_caughtUp ? QStringLiteral("Anything else you want me to keep an eye on? Tell me what's on your mind.")
                      : QStringLiteral("Tell me what you're chasing — goals, competitors, signals to watch — and I'll "
                                       "start surfacing things worth your time.");
}

// Adds up the same pieces that paintEvent() stacks, so the two must change together. For width 360
// the text wraps at 360 - 2 * 16 = 328, and the result is 32 + 44 + 12 + 6 = 94 plus the title and
// body heights. The 10000 is just a tall box for measuring the wrapped text.
int FeedEmptyBlock::heightForWidth(int width) const
{
    const int inner = qMax(1, width - 2 * st::blockPadding);
    const QFontMetrics titleFm(st::emptyTitle().applyTo(font()));
    const QFontMetrics bodyFm(st::emptyBody().applyTo(font()));
    const QRect bodyRect = bodyFm.boundingRect(QRect(0, 0, inner, 10000), Qt::AlignHCenter | Qt::TextWordWrap, body());
    return 2 * st::blockPadding + st::emptyIcon + st::iconGap + titleFm.height() + st::titleGap + bodyRect.height();
}

QSize FeedEmptyBlock::sizeHint() const { return {st::blockHintWidth, heightForWidth(st::blockHintWidth)}; }

void FeedEmptyBlock::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p, st::blockRadius);
    const QRect inner = rect().adjusted(st::blockPadding, st::blockPadding, -st::blockPadding, -st::blockPadding);
    QColor iconColor = AppTheme::txtSecondary(this);
    // Scales the alpha the theme colour already has instead of replacing it: a colour at 0.5 ends
    // at 0.2.
    iconColor.setAlphaF(iconColor.alphaF() * st::emptyIconAlpha);
    const QRectF iconRect(inner.center().x() - st::emptyIcon / 2.0, inner.top(), st::emptyIcon, st::emptyIcon);
    LucideIcon::paint(p, iconRect, m_caughtUp ? Glyph::circleCheck : Glyph::radar, st::emptyIcon, iconColor);
    int y = inner.top() + st::emptyIcon + st::iconGap;
    const QFont titleFont = st::emptyTitle().applyTo(font());
    p.setFont(titleFont);
    p.setPen(AppTheme::txtPrimary(this));
    const int titleH = QFontMetrics(titleFont).height();
    p.drawText(QRect(inner.left(), y, inner.width(), titleH), Qt::AlignHCenter | Qt::AlignVCenter, title());
    // From here y follows the order counted in heightForWidth(): icon, gap, title, gap, body.
    y += titleH + st::titleGap;
    p.setFont(st::emptyBody().applyTo(font()));
    p.setPen(AppTheme::txtSecondary(this));
    // QRect::bottom() is the last row inside the rectangle, so the height that remains from y
    // needs the + 1.
    p.drawText(QRect(inner.left(), y, inner.width(), inner.bottom() - y + 1), Qt::AlignHCenter | Qt::TextWordWrap,
               body());
}

// ---- FeedMonogram

FeedMonogram::FeedMonogram(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("feedMonogram"));
    // It is decoration with no input of its own, so clicks must not stop at it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(st::monogramFadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = v.toReal();
        update();
    });
}

// Compares with the target, not with the opacity now shown, so repeated calls during a fade do not
// restart it. A new target fades from the value on screen, which avoids a jump when the direction
// changes halfway. The fade repaints as it runs; a change of scale alone needs its own update().
void FeedMonogram::setLook(qreal opacity, qreal scale)
{
    const bool scaleMoved = !qFuzzyCompare(scale, m_scale);
    m_scale = scale;
    if (!qFuzzyCompare(opacity, m_target)) {
        m_target = opacity;
        m_fade->stop();
        m_fade->setStartValue(m_opacity);
        m_fade->setEndValue(opacity);
        m_fade->start();
    } else if (scaleMoved) {
        update();
    }
}

void FeedMonogram::paintEvent(QPaintEvent *)
{
    // Counted before the early returns, so a paint event that draws nothing counts too.
    ++m_paints;
    if (m_opacity <= 0)
        return;
    // The side follows the scale: 120 at scale 1, 72 at 0.6. The art is rendered anew at that size
    // and at the screen's pixel ratio rather than stretched.
    const int side = qRound(st::monogram * m_scale);
    if (side <= 0)
        return;
    const QPixmap art = SvgAsset::render(BrandConfig::asset(QStringLiteral("monogram.svg")), QSize(side, side),
                                         AppTheme::txtPrimary(this), devicePixelRatioF());
    if (art.isNull())
        return;
    QPainter p(this);
    // The two factors multiply: a faded look of 0.3 is drawn at 0.6 * 0.3 = 0.18.
    p.setOpacity(st::monogramOpacity * m_opacity);
    p.drawPixmap((width() - side) / 2, (height() - side) / 2, art);
}

// ---- HomeCardFeed

void HomeCardFeed::setCardSourceForTesting(CardSource source) { cardSourceOverride() = std::move(source); }

HomeCardFeed::HomeCardFeed(QList<InteractionPreset> presets, std::function<bool()> desktop, QWidget *parent)
    : QWidget(parent), m_presets(std::move(presets)), m_desktop(std::move(desktop))
{
    setObjectName(QStringLiteral("homeCardFeed"));
    // A click gives the feed keyboard focus, so that F5 can reach keyPressEvent().
    setFocusPolicy(Qt::ClickFocus);
    // Created before its siblings, which therefore stack above it; the transparent backgrounds set
    // below let it show through.
    m_monogram = new FeedMonogram(this);

    MobileWidgetCarouselActions actions;
    actions.onTap = [this](const HomeWidget &card) { onCardTap(card); };
    actions.onDismiss = [this](const QString &id, bool persistent) { dismissWidget(id, persistent); };
    actions.onReorder = [this] { runDetached(openReorderSheet(), this, QStringLiteral("MobileHomePage")); };
    m_carousel = new MobileWidgetCarousel(std::move(actions), this);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("homeEmptyState"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setSpacing(0);
    m_block = new FeedEmptyBlock(m_content);
    connect(m_block, &QAbstractButton::clicked, this, [this] {
        if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this))
            scope->floatingComposer().focus();
    });
    m_contentLayout->addWidget(m_block, 0, Qt::AlignHCenter);
    m_contentLayout->addSpacing(st::blockSpaceY);
    m_promptsFade = new QVariantAnimation(this);
    m_promptsFade->setDuration(st::promptsFadeMs);
    m_promptsFade->setEasingCurve(QEasingCurve::InOutCubic);
    m_promptsFade->setStartValue(0.0);
    m_promptsFade->setEndValue(1.0);
    // Standing at its end, the fade leaves the prompts fully shown, and a forward run asked for
    // after the first load returns early instead of replaying.
    m_promptsFade->setCurrentTime(st::promptsFadeMs); // created at 1
    m_prompts = new PromptSuggestions(
        m_presets,
        [this](const InteractionPreset &preset) {
            if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this))
                scope->floatingComposer().setDraft(preset.prompt);
        },
        m_promptsFade, m_content);
    m_contentLayout->addWidget(m_prompts);
    m_contentLayout->addSpacing(st::promptsBelow);
    m_contentLayout->addStretch(1);
    m_scroll->setWidget(m_content);
    // The scroll area fills what it is given; the monogram behind must show through.
    m_content->setAutoFillBackground(false);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onWidgetScroll(); });
    m_refreshArea = new PullToRefreshArea(
        m_scroll,
        [self = QPointer<HomeCardFeed>(this)]() -> QCoro::Task<void> {
            // The captures live in the lambda object, not in the coroutine's frame, so self is
            // read before the await and not after it.
            if (!self)
                co_return;
            auto refresh = self->onRefresh();
            co_await std::move(refresh);
        },
        this);
    // Key presses that children leave unhandled climb through these two widgets, where
    // eventFilter() picks out the refresh keys.
    m_carousel->installEventFilter(this);
    m_scroll->installEventFilter(this);

    // The composer's height affects the bottom inset alone, so a layout pass is enough and the
    // cards are not handed out again.
    connect(FloatingComposerMetrics::instance(), &FloatingComposerMetrics::heightChanged, this,
            [this] { placePieces(); });

    // The loading flag starts true, so outside desktop the feed opens on the carousel in its
    // loading state and not on a flash of the empty state.
    applyState();
    // After the first frame, as the page has been laid out.
    QTimer::singleShot(0, this, [this] {
        runDetached(loadWidgets(), this, QStringLiteral("MobileHomePage"));
        runDetached(subscribeToWidgetUpdates(), this, QStringLiteral("MobileHomePage"));
    });
}

// The listener holds a bare pointer to this feed, so it has to be removed before the feed dies.
// The flag is set after a completed registration, which keeps the two paired. Exceptions are
// caught because one that leaves a destructor ends the program.
HomeCardFeed::~HomeCardFeed()
{
    if (!m_subscribed)
        return;
    try {
        ServiceLocator::instance().widgetOrchestrator().removeUpdateListener(this);
        qDebug().noquote() << QStringLiteral("[ChatHomePage] 📡 Unsubscribed from widget updates");
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[ChatHomePage] ⚠️ Error unsubscribing: ") +
                                  exceptionText(std::current_exception());
    }
}

// Gives the orchestrator if it exists now, else null, without waiting for it. The coroutines that
// need it for certain await widgetOrchestratorAsync() instead.
WidgetOrchestrator *HomeCardFeed::orchestratorNow() const
{
    return ServiceLocator::instance().hasWidgetOrchestrator() ? &ServiceLocator::instance().widgetOrchestrator()
                                                              : nullptr;
}

// Outside desktop this is the exact opposite of shouldShowPrompts(), so one of the two views is up
// at a time; loading counts as having cards. Change both conditions together.
bool HomeCardFeed::shouldShowCarousel() const
{
    if (m_desktop())
        return false;
    return !m_widgets.isEmpty() || m_isLoadingWidgets;
}

bool HomeCardFeed::shouldShowPrompts() const
{
    if (m_desktop())
        return true;
    return !m_isLoadingWidgets && m_widgets.isEmpty();
}

// A composer of height 120 gives 120 - 48 + 40 = 112. One of height 30 would give a negative rest,
// which is cut to 0, leaving the gap of 40. Height 0 or less means no composer and gives 160, as
// does desktop.
int HomeCardFeed::bottomInsetFor(bool desktop, double composerHeight)
{
    if (desktop)
        return st::desktopInset;
    if (composerHeight > 0)
        return qRound(qMax(composerHeight - st::composerOverlap, 0.0)) + st::composerGap;
    return st::noComposerInset;
}

int HomeCardFeed::bottomInset() const
{
    return bottomInsetFor(m_desktop(), FloatingComposerMetrics::instance()->height());
}

QMargins HomeCardFeed::emptyMargins() const { return m_contentLayout->contentsMargins(); }

std::optional<QString> HomeCardFeed::shapeIdFor(const HomeWidget &card, const WidgetOrchestrator *orchestrator)
{
    if (card.metadata) {
        const QJsonValue shape = card.metadata->value(QStringLiteral("shapeId"));
        if (shape.isString() && !shape.toString().isEmpty())
            return shape.toString();
    }
    // A null orchestrator is accepted; the metadata is then the one source of a shape id.
    return orchestrator ? orchestrator->getShapeIdForModule(card.id) : std::nullopt;
}

QList<QPair<QString, QString>> HomeCardFeed::reorderTitles(const QList<HomeWidget> &cards,
                                                           const WidgetOrchestrator *orchestrator)
{
    QList<QPair<QString, QString>> out;
    for (const HomeWidget &card : cards) {
        const std::optional<QString> shape = shapeIdFor(card, orchestrator);
        if (!shape)
            continue;
        // A linear search over a list, as a hash would lose the display order. Cards (s1,
        // "Sales"), (s2, "News"), (s1, "Leads") give (s1, "Leads"), (s2, "News").
        auto it = std::find_if(out.begin(), out.end(), [&](const auto &entry) { return entry.first == *shape; });
        if (it != out.end())
            it->second = card.title;
        else
            out.append({*shape, card.title});
    }
    return out;
}

// Brings the child widgets in line with the members. Call it after changing the cards, the loading
// or refreshing flag or the ids being dismissed; nothing else passes these on. Visibility is set
// first because placePieces() skips a carousel that is not visible.
void HomeCardFeed::applyState()
{
    const bool carousel = shouldShowCarousel();
    m_carousel->setVisible(carousel);
    m_refreshArea->setVisible(!carousel);
    // A hidden carousel is not updated and keeps its former state until it is shown again. The
    // third argument is true just for a load with no cards yet, so a reload over existing cards
    // leaves them in place.
    if (carousel)
        m_carousel->setState(m_widgets, m_dismissingIds, m_widgets.isEmpty() && m_isLoadingWidgets, m_isRefreshing);
    const WidgetOrchestrator *orch = orchestratorNow();
    // Without an orchestrator the dismissed count is unknown and the block takes its "nothing yet"
    // variant.
    m_block->setCaughtUp(orch && orch->dismissedCount() > 0);
    m_prompts->setVisible(shouldShowPrompts() && !m_presets.isEmpty());
    applyMonogram();
    placePieces();
    Q_EMIT cardsChanged();
}

void HomeCardFeed::placePieces()
{
    ++m_layoutPasses;
    const int b = bottomInset();
    m_monogram->setGeometry(0, st::monogramTop, width(), st::monogram);
    // isVisible() is false as well while a parent is hidden; the carousel then gets its geometry
    // in a later pass.
    if (m_carousel->isVisible())
        m_carousel->setGeometry(0, st::carouselTop, width(), qMax(0, height() - st::carouselTop - b));
    const QMargins margins(st::blockSpaceX, st::emptyTop, st::blockSpaceX, b);
    if (m_contentLayout->contentsMargins() != margins)
        m_contentLayout->setContentsMargins(margins);
    // The scroll area covers the whole feed and the inset sits in the content's bottom margin.
    // Content can so pass behind the composer, yet its end can still be scrolled clear of it.
    m_refreshArea->setGeometry(rect());
}

// Maps the scroll offset to the monogram's look. Offset 0 gives opacity 1 and scale 1; 50 gives
// 0.5 and 0.8; 80 gives the opacity floor 0.3 and scale 0.68; from 100 on it stays at 0.3 and 0.6.
// The carousel forces the opacity to 0, below the floor.
void HomeCardFeed::applyMonogram()
{
    const qreal p = qBound(0.0, m_scrollOffset / st::monogramFadeDistance, 1.0);
    const qreal opacity = shouldShowCarousel() ? 0.0 : qBound(st::monogramMinOpacity, 1.0 - p, 1.0);
    m_monogram->setLook(opacity, 1.0 - st::monogramShrink * p);
}

void HomeCardFeed::onWidgetScroll()
{
    m_scrollOffset = m_scroll->verticalScrollBar()->value();
    // Only the monogram follows a scroll.
    applyMonogram();
}

// Runs the prompts' fade on from where it stands. Turned round at 200 of 500 ms, it goes back from
// 200 to 0 and does not jump to an end first. A run already going the same way is left alone.
void HomeCardFeed::runPromptsFade(bool forward)
{
    const QAbstractAnimation::Direction direction =
        forward ? QAbstractAnimation::Forward : QAbstractAnimation::Backward;
    if (m_promptsFade->direction() == direction && m_promptsFade->state() == QAbstractAnimation::Running)
        return;
    // Must be read before setDirection() and start(), since both can move a stopped animation to
    // one of its ends; the saved time is put back after start().
    const int at = m_promptsFade->currentTime();
    m_promptsFade->stop();
    m_promptsFade->setDirection(direction);
    if ((forward && at >= st::promptsFadeMs) || (!forward && at <= 0))
        return;
    m_promptsFade->start();
    m_promptsFade->setCurrentTime(at);
}

// Fetches and filters the cards but does not store them; that is left to the caller. Exceptions
// pass through, so callers need their own try block. An empty optional means the feed is gone or
// the answer is stale, which differs from an empty list.
QCoro::Task<std::optional<QList<HomeWidget>>> HomeCardFeed::read(WidgetFetchOptions options, bool logCounts)
{
    QPointer<HomeCardFeed> self(this);
    // Taken before the first await, so the numbers follow the order in which reads start, not the
    // order in which they finish.
    const quint64 serial = ++m_readsStarted;
    QList<HomeWidget> cards;
    if (const CardSource &source = cardSourceOverride()) {
        auto task = source(options);
        cards = co_await std::move(task);
    } else {
        auto ready = ServiceLocator::instance().widgetOrchestratorAsync();
        WidgetOrchestrator *orch = co_await std::move(ready);
        auto all = orch->getAllWidgets(options);
        cards = co_await std::move(all);
    }
    if (!self)
        co_return std::nullopt;
    if (logCounts)
        fileLog(QStringLiteral("[MobileHomePage] getAllWidgets returned %1 widgets").arg(cards.size()));
    // Looked up after the await, so the filter works with the permissions as they are when the
    // answer arrives.
    const HomeContextBridge *bridge = HomeContextBridge::maybeOf(this);
    QList<HomeWidget> permitted = WidgetPermissionFilter::filter(cards, bridge ? &bridge->data() : nullptr);
    // If reads 1 and 2 are under way and 2 answers first, m_readApplied becomes 2 and read 1 is
    // dropped. If 1 answers first, both are applied in turn.
    if (serial < m_readApplied) {
        qDebug().noquote() << QStringLiteral("[MobileHomePage] dropped an older read of the cards");
        co_return std::nullopt;
    }
    m_readApplied = serial;
    co_return permitted;
}

// The first load, and the one that logs its counts to the file. It ends the loading state on
// success, on a stale answer and on failure, as otherwise the carousel would stay up without
// cards.
QCoro::Task<void> HomeCardFeed::loadWidgets()
{
    QPointer<HomeCardFeed> self(this);
    fileLog(QStringLiteral("[MobileHomePage] _loadWidgets started"));
    m_isLoadingWidgets = true;
    applyState();
    try {
        if (!cardSourceOverride()) {
            auto ready = ServiceLocator::instance().widgetOrchestratorAsync();
            co_await std::move(ready);
            fileLog(QStringLiteral("[MobileHomePage] WidgetOrchestrator ready"));
        }
        if (!self)
            co_return;
        auto reading = read({}, true);
        const std::optional<QList<HomeWidget>> cards = co_await std::move(reading);
        if (!self)
            co_return;
        if (cards) {
            fileLog(QStringLiteral("[MobileHomePage] After filter: %1 widgets, ids: %2")
                        .arg(cards->size())
                        .arg(idsOf(*cards).join(QStringLiteral(", "))));
            m_widgets = *cards;
        }
        // A newer read may have set the cards; this one still ends the first load.
        m_isLoadingWidgets = false;
        applyState();
        runPromptsFade(m_widgets.isEmpty());
    } catch (...) {
        const QString error = exceptionText(std::current_exception());
        qDebug().noquote() << QStringLiteral("[ChatHomePage] ❌ Error loading widgets: ") + error;
        fileLog(QStringLiteral("[MobileHomePage] _loadWidgets ERROR: ") + error);
        // The feed can be gone when an exception arrives. The logging above touches no member; the
        // lines below do.
        if (!self)
            co_return;
        m_isLoadingWidgets = false;
        applyState();
        runPromptsFade(true);
    }
}

QCoro::Task<void> HomeCardFeed::subscribeToWidgetUpdates()
{
    QPointer<HomeCardFeed> self(this);
    // A stand-in source replaces the orchestrator, notices included.
    if (cardSourceOverride())
        co_return;
    try {
        auto ready = ServiceLocator::instance().widgetOrchestratorAsync();
        WidgetOrchestrator *orch = co_await std::move(ready);
        // Has to come before the registration, which would otherwise store a dangling pointer that
        // no destructor takes out again.
        if (!self)
            co_return;
        orch->addUpdateListener(this, [this] { onWidgetsUpdated(); });
        m_subscribed = true;
        qDebug().noquote() << QStringLiteral("[ChatHomePage] 📡 Subscribed to widget updates");
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[ChatHomePage] ⚠️ Failed to subscribe to widget updates: ") +
                                  exceptionText(std::current_exception());
    }
}

// Reads the cards again on each notice and copies the orchestrator's fetching state into
// m_isRefreshing. The state is applied here only if that flag changed; new cards are applied when
// the read finishes.
void HomeCardFeed::onWidgetsUpdated()
{
    runDetached(loadWidgetsFromCache(), this, QStringLiteral("MobileHomePage"));
    const WidgetOrchestrator *orch = orchestratorNow();
    if (orch && orch->isFetching() != m_isRefreshing) {
        m_isRefreshing = orch->isFetching();
        applyState();
    }
}

QCoro::Task<void> HomeCardFeed::loadWidgetsFromCache()
{
    QPointer<HomeCardFeed> self(this);
    try {
        WidgetFetchOptions options;
        // This read answers a notice, so it asks for no background fetch, which could lead to the
        // next notice.
        options.skipBackgroundFetch = true;
        auto reading = read(options);
        const std::optional<QList<HomeWidget>> cards = co_await std::move(reading);
        // A stale answer changes nothing here, not even the loading flag; the newer read or
        // loadWidgets() sees to that.
        if (!self || !cards)
            co_return;
        m_widgets = *cards;
        m_isLoadingWidgets = false;
        applyState();
        runPromptsFade(m_widgets.isEmpty());
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[ChatHomePage] ❌ Error loading cached widgets: ") +
                                  exceptionText(std::current_exception());
    }
}

QCoro::Task<void> HomeCardFeed::onRefresh()
{
    QPointer<HomeCardFeed> self(this);
    try {
        // The orchestrator must exist already: a refresh does not wait for it.
        if (!cardSourceOverride())
            (void)ServiceLocator::instance().widgetOrchestrator();
        WidgetFetchOptions options;
        options.forceRefresh = true;
        auto reading = read(options);
        const std::optional<QList<HomeWidget>> cards = co_await std::move(reading);
        // On a stale answer or an exception the cards on screen stay as they are. m_isRefreshing
        // is not set here, as it follows the notices.
        if (!self || !cards)
            co_return;
        m_widgets = *cards;
        applyState();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[ChatHomePage] ❌ Refresh failed: ") +
                                  exceptionText(std::current_exception());
    }
}

void HomeCardFeed::onCardTap(const HomeWidget &card)
{
    qDebug().noquote() << QStringLiteral("[ChatHomePage] Widget tapped: ") + card.id +
                              QStringLiteral(", actionRoute=") + card.actionRoute.value_or(QStringLiteral("null"));
    // The tap is reported before the route is looked at, so cards without a route are reported
    // too.
    if (WidgetOrchestrator *orch = orchestratorNow())
        runDetached(orch->handleWidgetTap(card.id), this, QStringLiteral("MobileHomePage"));
    if (!card.actionRoute || card.actionRoute->isEmpty())
        return;
    // The checks work on the plain text: "/a/b" goes on, while "a/b" and "//a/b" are dropped. In
    // URL syntax a leading "//" names a host, not a path.
    const QString &route = *card.actionRoute;
    // Only an in-app path: one leading "/".
    if (!route.startsWith(QLatin1Char('/')) || route.startsWith(QStringLiteral("//"))) {
        qDebug().noquote() << QStringLiteral("[MobileHomePage] ignored card route: ") + route;
        return;
    }
    // The router found from this widget comes first, the global host second; with neither, the tap
    // leads nowhere.
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(route);
    else if (UiHost *host = UiHost::instance())
        host->go(route);
}

// Takes a card away in two stages. It is first marked in m_dismissingIds and stays in the list for
// 300 ms, so the carousel can show it leaving; then the timer removes it. The request to the
// orchestrator or the dashboard starts at once and does not wait for the timer. An unknown id is
// ignored.
void HomeCardFeed::dismissWidget(const QString &id, bool persistent)
{
    const auto found =
        std::find_if(m_widgets.cbegin(), m_widgets.cend(), [&id](const HomeWidget &card) { return card.id == id; });
    if (found == m_widgets.cend())
        return;
    // A copy, because applyState() emits a signal whose receivers run before the card is used
    // again below, and the iterator need not survive a changed list.
    const HomeWidget card = *found;
    m_dismissingIds.insert(id);
    applyState();
    QTimer::singleShot(st::dismissMs, this, [this, id] {
        // Searched again by id, since a read may have replaced the list during the delay; the card
        // can have moved or be gone. With the feed as context the timer does not fire after its
        // destruction.
        const auto at =
            std::find_if(m_widgets.begin(), m_widgets.end(), [&id](const HomeWidget &c) { return c.id == id; });
        if (at != m_widgets.end())
            m_widgets.erase(at);
        m_dismissingIds.remove(id);
        applyState();
        if (m_widgets.isEmpty())
            runPromptsFade(true);
    });
    WidgetOrchestrator *orch = orchestratorNow();
    // A permanent removal needs a shape id. A card without one falls through to the ordinary
    // dismissal below.
    if (persistent) {
        if (const std::optional<QString> shape = shapeIdFor(card, orch)) {
            runDetached(removeForGood(*shape), this, QStringLiteral("MobileHomePage"));
            return;
        }
    }
    if (orch)
        runDetached(orch->dismissWidget(id), this, QStringLiteral("MobileHomePage"));
}

// Takes the id by value: the caller's string is a local that ends while this coroutine is
// suspended, and a reference would dangle.
QCoro::Task<void> HomeCardFeed::removeForGood(QString shapeId)
{
    QPointer<HomeCardFeed> self(this);
    RootScope *scope = RoleBasedNavigation::rootScopeOf(this);
    if (!scope)
        co_return;
    QPointer<DashboardConfigViewModel> model = &scope->dashboardConfig();
    auto hiding = model->hide(shapeId);
    const bool ok = co_await std::move(hiding);
    // Success needs no more work, as dismissWidget() takes the card off the list itself. After a
    // failure the forced read below fetches the list again, so the card can come back.
    if (ok || !self)
        co_return;
    // The model may be destroyed during the await, hence the QPointer; if it is gone or has no
    // message, the fixed text is shown.
    const QString text =
        (model ? model->errorMessage() : std::nullopt).value_or(QStringLiteral("Couldn't remove widget"));
    showToast(this, text, std::nullopt, ToastVariant::error);
    auto refresh = onRefresh();
    co_await std::move(refresh);
}

QCoro::Task<void> HomeCardFeed::openReorderSheet()
{
    RootScope *scope = RoleBasedNavigation::rootScopeOf(this);
    if (!scope)
        co_return;
    QHash<QString, QString> titles;
    // The hash drops the order of the pairs; the sheet gets it as a lookup from shape id to title.
    for (const auto &[shape, title] : reorderTitles(m_widgets, orchestratorNow()))
        titles.insert(shape, title);
    auto sheet = showReorderWidgetsSheet(this, &scope->dashboardConfig(), titles);
    co_await std::move(sheet);
}

// A feed 600 high gets content of at least 700. The 100 extra are the distance over which
// applyMonogram() reaches its last look.
void HomeCardFeed::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Always scrollable: a pull works on a short state, and the monogram can fade away.
    m_content->setMinimumHeight(height() + int(st::monogramFadeDistance));
    placePieces();
}

void HomeCardFeed::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 || event->matches(QKeySequence::Refresh)) {
        // The pull area has onRefresh() as its action, so both branches end in the same read.
        // While the carousel is up the area is hidden, and the read is started directly.
        if (m_refreshArea->isVisible())
            m_refreshArea->refresh();
        else
            runDetached(onRefresh(), this, QStringLiteral("MobileHomePage"));
        return;
    }
    QWidget::keyPressEvent(event);
}

bool HomeCardFeed::eventFilter(QObject *watched, QEvent *event)
{
    // F5 inside the carousel or the empty state reaches the feed.
    if (event->type() == QEvent::KeyPress && (watched == m_carousel || watched == m_scroll)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F5 || key->matches(QKeySequence::Refresh)) {
            keyPressEvent(key);
            // True ends the event here, so the watched widget does not handle the same key as
            // well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace solmek
