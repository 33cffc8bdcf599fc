/*
 * Shows the recent conversations with search, source filter and refresh, and keeps the list
 * current. The model loads pages through fetchConversations() and signals changes, upon which
 * render() brings the header in line with the state kept here; the list frame gets its rows from
 * buildRow(). Reloads come from the timer, a return to the foreground, a change of route, a new
 * conversation and the user's own actions. They stamp m_lastLoadAt, and the unforced ones are
 * dropped while too little time has passed since it. Deleting runs as coroutines, during whose
 * waits the sidebar may be destroyed.
 */
#include "shell/app_sidebar.h"

#include "kit/box_painter.h"
#include "kit/custom_popup_menu.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_toast.h"
#include "kit/kit_button.h"
#include "kit/list_page_frame.h"
#include "kit/progress_indicator.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "services/chat/chat_service.h"
#include "services/chat/conversation_id_notifier.h"
#include "services/chat/conversation_service.h"
#include "shell/conversation_item.h"
#include "shell/sidebar_filter_dropdown.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/styles/sidebar_style.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <functional>

namespace solmek {

namespace {

// Applies `apply` now and again on every theme change while `owner` lives: what a widget
// caches from the tokens (a palette, a pixmap, a colour) is read again in the new mode.
void followTheme(QObject *owner, const std::function<void()> &apply)
{
    apply();
    // With the owner as context the connection ends when it is destroyed, so `apply` may capture
    // the owner as a plain pointer.
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, owner, apply);
}

const QString kTag = QStringLiteral("AppSidebar");
const QString kSourceFilter = QStringLiteral("source");
constexpr int kHeaderRadius = 6;
constexpr int kGlyph = 16;
constexpr int kRefreshGlyph = 14;
constexpr int kClearGlyph = 14;

qint64 year2000Ms() { return QDateTime(QDate(2000, 1, 1), QTime(0, 0)).toMSecsSinceEpoch(); }

// The conversations of one page of the list, with the source filter and search term in force.
QCoro::Task<ListPage<Conversation>> fetchConversations(ListQuery query, QObject *owner)
{
    // Empty means no filter or no search and is sent as nullopt; several chosen sources arrive
    // here as the one joined string made by sourceParameter().
    const QString source = query.filter(kSourceFilter).toString();
    try {
        ConversationService service;
        auto request =
            service.getConversations(owner, PaginationParams{query.page, query.limit},
                                     source.isEmpty() ? std::nullopt : std::optional<QString>(source),
                                     query.search.isEmpty() ? std::nullopt : std::optional<QString>(query.search));
        PaginatedResponse<Conversation> page = co_await std::move(request);
        co_return ListPage<Conversation>{page.items, page.pagination.hasNext};
    } catch (const std::exception &e) {
        qDebug().noquote() << (query.page == 1 ? QStringLiteral("[AppSidebar] Failed to load conversations: ")
                                               : QStringLiteral("[AppSidebar] Failed to load more conversations: ")) +
                                  QString::fromUtf8(e.what());
        // Passed on after logging, so that the model learns the load failed.
        throw;
    }
}

// The eight placeholder blocks shown while the list loads; they stand still.
class SidebarSkeleton : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const BoxStyle block{.fill = SidebarStyle::forWidget(this).skeletonFill, .radius = AppTheme::space8};
        int top = AppTheme::space4;
        for (int i = 0; i < SidebarStyle::skeletonBlocks; ++i) {
            // Each block has space4 above and below it, so neighbours are two space4 apart and the
            // first one starts two space4 from the top.
            top += AppTheme::space4;
            paintRoundedBox(
                p, QRectF(AppTheme::space8, top, width() - 2 * AppTheme::space8, SidebarStyle::skeletonHeight), block);
            top += SidebarStyle::skeletonHeight + AppTheme::space4;
        }
    }
};

// The last row while a further page loads.
class MoreSpinnerRow : public QWidget {
public:
    explicit MoreSpinnerRow(QWidget *parent) : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, AppTheme::space12, 0, AppTheme::space12);
        auto *spinner = new CircularLoader(this);
        spinner->setFixedSize(SidebarStyle::spinnerSize, SidebarStyle::spinnerSize);
        spinner->setAccessibleName(tr("Loading more conversations"));
        row->addWidget(spinner, 0, Qt::AlignCenter);
    }
};

// The search field's frame: card fill, a hairline in the sidebar border colour, 8 px corners.
class SearchFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintRoundedBox(p, QRectF(rect()),
                        {.fill = AppTheme::bgCard(this),
                         .borderColor = AppTheme::sidebarBorderColor(this),
                         .borderWidth = 1,
                         .radius = AppTheme::space8});
    }
};

} // namespace

// A header control: a glyph in a rounded square, the search toggle's fill while the field
// shows, the filter's count disc, the refresh's spinner.
class SidebarHeaderButton : public KitButton {
public:
    SidebarHeaderButton(char32_t glyph, int glyphSize, int square, const QString &name, QWidget *parent)
        : KitButton(parent), m_glyph(glyph), m_glyphSize(glyphSize), m_square(square)
    {
        setAccessibleName(name);
        setFixedSize(square, square);
    }
    void setColor(QColor color)
    {
        m_color = color;
        update();
    }
    void setFill(QColor fill)
    {
        m_fill = fill;
        update();
    }
    void setCount(int count)
    {
        m_count = count;
        update();
    }
    void setSpinning(bool spinning)
    {
        // Calling this again with the same value creates and deletes nothing, which matters
        // because render() calls it every time. The spinner is centred in place of the glyph (14
        // px in a square of 24 start at 5) and needs show(), because a child added to a visible
        // parent stays hidden.
        if (spinning && !m_spinner) {
            m_spinner = new CircularLoader(this);
            m_spinner->setStrokeWidth(1.5);
            const int size = m_glyphSize;
            m_spinner->setGeometry((m_square - size) / 2, (m_square - size) / 2, size, size);
            m_spinner->show();
        } else if (!spinning && m_spinner) {
            delete m_spinner;
            m_spinner = nullptr;
        }
        update();
    }
    int count() const { return m_count; }
    bool spinning() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(p, QRectF(rect()), {.fill = m_fill, .radius = kHeaderRadius});
        // Pressing doubles the overlay of hovering, 0.08 instead of 0.04. It is drawn over the
        // fill, so the active search toggle still reacts.
        if (isHovered() || isDown())
            paintRoundedBox(p, QRectF(rect()),
                            {.fill = AppTheme::subtleOverlay(isDown() ? 0.08 : 0.04, this), .radius = kHeaderRadius});
        if (!m_spinner)
            LucideIcon::paint(p, QRectF(rect()), m_glyph, m_glyphSize, m_color);
        if (m_count > 0) {
            const SidebarStyle style = SidebarStyle::forWidget(this);
            const QRectF disc(width() - SidebarStyle::filterBadge + AppTheme::space2, -AppTheme::space2,
                              SidebarStyle::filterBadge, SidebarStyle::filterBadge);
            p.setPen(Qt::NoPen);
            p.setBrush(style.filterActive);
            p.drawEllipse(disc);
            p.setFont(style.filterBadgeCount.font());
            p.setPen(style.filterBadgeText);
            p.drawText(disc, Qt::AlignCenter, QString::number(m_count));
        }
    }

private:
    char32_t m_glyph;
    int m_glyphSize;
    int m_square;
    QColor m_color;
    QColor m_fill = QColor(Qt::transparent);
    int m_count = 0;
    CircularLoader *m_spinner = nullptr;
};

AppSidebar::AppSidebar(QWidget *parent) : AppSidebar(PollClock::system(), nullptr, parent) {}

AppSidebar::AppSidebar(PollClock &clock, AppLifecycle *lifecycle, QWidget *parent)
    : QWidget(parent), m_clock(clock), m_lifecycle(lifecycle ? lifecycle : new AppLifecycle(this))
{
    setObjectName(QStringLiteral("appSidebar"));
    setAccessibleName(tr("Recents"));
    setFixedWidth(SidebarStyle::columnWidth);
    m_lastLoadAt = year2000Ms();
    // The order matters: build() hands the model to the list frame, and the changed handler is
    // connected after the widgets it renders exist but before the first load starts.
    m_model = new ListModel<Conversation>(fetchConversations, this);
    m_model->setPageSize(pageLimit);
    build();
    connect(m_model, &ListModelBase::changed, this, [this] {
        // The flag falls once the model has ended its refresh, and render() then stops the
        // spinner.
        if (m_refreshing && !m_model->isRefreshing())
            m_refreshing = false;
        render();
    });

    connect(m_lifecycle, &AppLifecycle::stateChanged, this, &AppSidebar::onLifecycle);
    m_lastBackgroundAt = m_clock.nowMs();
    // The first load counts too, so the timer and an early route change do not start a second one
    // right after it.
    m_lastLoadAt = m_clock.nowMs();
    m_model->reload();
    // The tick chain: raising the generation ends the running one.
    const int generation = ++m_tickGeneration;
    m_tick = m_clock.every(tickMs, this, [this, generation] {
        if (!m_disposed && generation == m_tickGeneration)
            tick();
    });
    // Forced, since a conversation just created has to appear whatever the time since the last
    // load.
    connect(&ChatService::newConversationNotifier(), &ConversationIdNotifier::changed, this, [this] {
        if (!m_disposed)
            startLoad(true);
    });
    // The route is read once the frame is drawn; the first read only records it.
    QTimer::singleShot(0, this, &AppSidebar::readRoute);
}

// Marks the object as disposed first, so late callbacks do nothing. An open popup is finished
// because its callbacks hold `this`. Its finished handler may call render(), which is still
// possible here, as the child widgets are destroyed only after this body.
AppSidebar::~AppSidebar()
{
    m_disposed = true;
    ++m_tickGeneration;
    m_tick.reset();
    if (m_filterPopup)
        m_filterPopup->finish();
}

void AppSidebar::build()
{
    auto *column = new QVBoxLayout(this);
    // The margin of 1 px at the right leaves room for the border line drawn in paintEvent().
    column->setContentsMargins(0, AppTheme::space8, 1, 0);
    column->setSpacing(0);

    const SidebarStyle style = SidebarStyle::forWidget(this);

    m_searchBox = new QWidget(this);
    m_searchBox->setObjectName(QStringLiteral("sidebarSearchBox"));
    auto *searchOuter = new QHBoxLayout(m_searchBox);
    searchOuter->setContentsMargins(AppTheme::space12, 0, AppTheme::space12, AppTheme::space8);
    auto *searchFrame = new SearchFrame(m_searchBox);
    searchFrame->setObjectName(QStringLiteral("sidebarSearchFrame"));
    searchFrame->setFixedHeight(SidebarStyle::searchHeight);
    auto *searchRow = new QHBoxLayout(searchFrame);
    searchRow->setContentsMargins(AppTheme::space8, 0, AppTheme::space4, 0);
    searchRow->setSpacing(AppTheme::space6);
    auto *glass = new QLabel(searchFrame);
    followTheme(glass, [this, glass] {
        glass->setPixmap(
            LucideIcon::pixmap(Glyph::search, kRefreshGlyph, AppTheme::txtTertiary(this), devicePixelRatioF()));
    });
    searchRow->addWidget(glass);
    m_searchField = new QLineEdit(searchFrame);
    m_searchField->setObjectName(QStringLiteral("sidebarSearchField"));
    m_searchField->setFrame(false);
    m_searchField->setFont(style.searchText.font());
    m_searchField->setPlaceholderText(tr("Search by title — press Enter"));
    m_searchField->setAccessibleName(tr("Search conversations"));
    m_searchField->setAttribute(Qt::WA_MacShowFocusRect, false);
    followTheme(m_searchField, [this] {
        QPalette palette = m_searchField->palette();
        palette.setColor(QPalette::Base, AppTheme::bgCard(this));
        m_searchField->setPalette(palette);
    });
    searchRow->addWidget(m_searchField, 1);
    auto *clear =
        new SidebarHeaderButton(Glyph::x, kClearGlyph, SidebarStyle::refreshSquare, tr("Clear search"), searchFrame);
    followTheme(clear, [this, clear] { clear->setColor(AppTheme::txtTertiary(this)); });
    m_clearSearch = clear;
    searchRow->addWidget(clear);
    searchOuter->addWidget(searchFrame);
    m_searchBox->hide();
    column->addWidget(m_searchBox);
    connect(m_searchField, &QLineEdit::returnPressed, this, &AppSidebar::submitSearch);
    connect(m_clearSearch, &KitButton::clicked, this, &AppSidebar::clearSearch);

    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(AppTheme::space16, 0, AppTheme::space8, AppTheme::space4);
    headerRow->setSpacing(AppTheme::space2);
    auto *recents = new QLabel(tr("Recents"), header);
    recents->setFont(style.recentsLabel.font());
    followTheme(recents, [this, recents] {
        QPalette palette = recents->palette();
        palette.setColor(QPalette::WindowText, AppTheme::txtTertiary(this));
        recents->setPalette(palette);
    });
    headerRow->addWidget(recents, 1);
    m_newChat = new SidebarHeaderButton(Glyph::plus, kGlyph, SidebarStyle::headerSquare, tr("New chat"), header);
    m_newChat->setToolTip(tr("New chat"));
    followTheme(m_newChat, [this] { m_newChat->setColor(SidebarStyle::forWidget(this).newChatIcon); });
    m_searchToggle = new SidebarHeaderButton(Glyph::search, kGlyph, SidebarStyle::headerSquare, tr("Search"), header);
    // A click flips the checked state by itself; render() then sets it again from m_searchOpen,
    // which decides.
    m_searchToggle->setCheckable(true);
    m_filter =
        new SidebarHeaderButton(Glyph::funnel, kGlyph, SidebarStyle::headerSquare, tr("Filter by source"), header);
    m_refresh =
        new SidebarHeaderButton(Glyph::refreshCw, kRefreshGlyph, SidebarStyle::refreshSquare, tr("Refresh"), header);
    m_refresh->setToolTip(tr("Refresh"));
    for (SidebarHeaderButton *button : {m_newChat, m_searchToggle, m_filter, m_refresh})
        headerRow->addWidget(button, 0, Qt::AlignVCenter);
    column->addWidget(header);
    connect(m_newChat, &KitButton::clicked, this,
            [this] { RoleBasedNavigation::go(this, QStringLiteral("/unified-home")); });
    connect(m_searchToggle, &KitButton::clicked, this, &AppSidebar::toggleSearch);
    connect(m_filter, &KitButton::clicked, this, &AppSidebar::showFilterPopup);
    connect(m_refresh, &KitButton::clicked, this, &AppSidebar::manualRefresh);

    m_frame = buildList(this);
    column->addWidget(m_frame, 1);
    render();
}

ListPageFrame *AppSidebar::buildList(QWidget *parent)
{
    const SidebarStyle style = SidebarStyle::forWidget(this);
    ListPageFrame::Texts texts;
    texts.list = tr("Conversations");
    texts.loading = tr("Loading conversations");
    texts.empty = tr("No conversations yet");
    texts.loadingMore = tr("Loading more conversations");
    ListPageFrame::Options options;
    options.padding = QMargins(AppTheme::space8, AppTheme::space4, AppTheme::space8, AppTheme::space4);
    // The header's control refreshes; the wheel only scrolls.
    options.pullToRefresh = false;
    options.skeleton = [] {
        auto *skeleton = new SidebarSkeleton;
        skeleton->setAccessibleName(tr("Loading conversations"));
        return skeleton;
    };
    options.loadingRow = [] { return new MoreSpinnerRow(nullptr); };
    // `style` is captured as a copy, because the frame may call this after buildList() has
    // returned.
    options.emptyView = [this, style] {
        auto *emptyBox = new QWidget;
        auto *emptyColumn = new QVBoxLayout(emptyBox);
        emptyColumn->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
        auto *empty = new QLabel(tr("No conversations yet"), emptyBox);
        empty->setObjectName(QStringLiteral("sidebarEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setFont(style.emptyText.font());
        followTheme(empty, [this, empty] {
            QPalette palette = empty->palette();
            palette.setColor(QPalette::WindowText, AppTheme::txtTertiary(this));
            empty->setPalette(palette);
        });
        emptyColumn->addWidget(empty, 0, Qt::AlignCenter);
        return emptyBox;
    };
    // buildRow() finds its parent through m_frame, which is set only after this method returns, so
    // no row may be built before then. The constructor starts the first load later, so the model
    // has no rows yet.
    auto *frame = new ListPageFrame(
        m_model, [this](int index) { return buildRow(index); }, texts, options, parent);
    VirtualRowViewport *list = frame->viewport();
    list->setObjectName(QStringLiteral("sidebarList"));
    // The rows read their mode from this palette's window colour: it must follow the theme.
    followTheme(list->viewport(), [this, list] {
        QPalette palette = list->viewport()->palette();
        palette.setColor(QPalette::Window, AppTheme::sidebarBackground(this));
        list->viewport()->setPalette(palette);
    });
    // The palette colour above is there for the rows to read; the viewport does not fill itself
    // with it, and the sidebar's own background shows.
    list->viewport()->setAutoFillBackground(false);
    return frame;
}

KitButton *AppSidebar::newChatButton() const { return m_newChat; }
KitButton *AppSidebar::searchToggle() const { return m_searchToggle; }
KitButton *AppSidebar::filterButton() const { return m_filter; }
KitButton *AppSidebar::refreshButton() const { return m_refresh; }
SidebarFilterDropdown *AppSidebar::filterPopup() const { return m_filterPopup.data(); }
VirtualRowViewport *AppSidebar::list() const { return m_frame->viewport(); }

// Loading is tested first, so a list without rows that is still being loaded is not reported as
// empty.
QString AppSidebar::listState() const
{
    if (isLoading())
        return QStringLiteral("loading");
    return conversations().isEmpty() ? QStringLiteral("empty") : QStringLiteral("rows");
}

void AppSidebar::showConversationsForTesting(const QList<Conversation> &conversations)
{
    m_model->showRowsForTesting(conversations);
}

// A `conversationId` in the query wins over an `id` in the path: with 7 in the query and 9 in the
// path the result is 7. Until readRoute() has found the router there is no current conversation.
std::optional<QString> AppSidebar::currentConversationId() const
{
    if (!m_router)
        return std::nullopt;
    const RouterState state = m_router->state();
    if (const std::optional<QString> query = state.queryParameter(QStringLiteral("conversationId")))
        return query;
    if (state.pathParameters.contains(QStringLiteral("id")))
        return state.pathParameter(QStringLiteral("id"));
    return std::nullopt;
}

// Joins the wire names in the order of selection: choosing B and then A gives "B,A". No selection
// gives an empty string, which fetchConversations() treats as no filter.
QString AppSidebar::sourceParameter() const
{
    QStringList wire;
    for (ConversationSource source : m_selectedSources)
        wire << toWire(source);
    return wire.join(QLatin1Char(','));
}

// The gap is measured from the start of the last load, not from its end. With a gap of 1000 ms,
// for example, an unforced call after 400 ms is dropped, not postponed, and one after 1000 ms goes
// through. Forced calls skip the test but stamp the time as well, so they put off the next
// automatic load.
void AppSidebar::startLoad(bool force)
{
    const qint64 now = m_clock.nowMs();
    if (!force && now - m_lastLoadAt < unforcedGapMs)
        return;
    m_lastLoadAt = now;
    m_model->reloadKeepingRows();
}

void AppSidebar::submitSearch()
{
    const QString term = m_searchField->text().trimmed();
    // The same term again starts no load. An empty field counts as a term too and removes the
    // search in force.
    if (term == appliedSearch())
        return;
    // The load for a new term does not pass through startLoad(), so the time is stamped here;
    // otherwise the timer could load again soon after.
    m_lastLoadAt = m_clock.nowMs();
    m_model->setSearch(term);
}

void AppSidebar::clearSearch()
{
    m_searchField->clear();
    m_searchOpen = false;
    // With a term in force the early return leaves rendering to the handler of the model's changed
    // signal; without one nothing is loaded and the header has to be rendered here.
    if (!appliedSearch().isEmpty()) {
        m_lastLoadAt = m_clock.nowMs();
        m_model->setSearch(QString());
        return;
    }
    render();
}

void AppSidebar::toggleSearch()
{
    m_searchOpen = !m_searchOpen;
    // Closing empties the field; the applied term stays in force.
    if (!m_searchOpen)
        m_searchField->clear();
    render();
    // Comes after render(), which has made the search box visible. A term may still be in force
    // from before although the reopened field is empty; pressing Enter on the empty field then
    // removes it.
    if (m_searchOpen)
        m_searchField->setFocus(Qt::OtherFocusReason);
}

void AppSidebar::showFilterPopup()
{
    // The control works as a switch: a press while the popup is open closes it and opens no new
    // one.
    if (m_filterPopup) {
        m_filterPopup->finish();
        m_filterPopup = nullptr;
        return;
    }
    OverlayHost *host = OverlayHost::of(this);
    if (!host || !host->window())
        return;
    // The popup gets window coordinates, so the control's corner is mapped to the host's window.
    const QRect control(m_filter->mapTo(host->window(), QPoint(0, 0)), m_filter->size());
    auto *dropdown = new SidebarFilterDropdown(
        control, m_selectedSources, [this](ConversationSource source) { toggleSourceFilter(source); },
        [this] { clearFilters(); });
    m_filterPopup = dropdown;
    connect(dropdown, &OverlayEntry::finished, this, [this, dropdown] {
        // The finished signal of an older popup may arrive when a newer one is already stored; the
        // comparison keeps the newer one from being forgotten.
        if (m_filterPopup == dropdown)
            m_filterPopup = nullptr;
        render();
    });
    host->push(dropdown);
    render();
}

// This does not close the popup, so several sources can be picked in a row; the popup is given the
// new selection after each pick.
void AppSidebar::toggleSourceFilter(ConversationSource source)
{
    if (m_selectedSources.contains(source))
        m_selectedSources.removeAll(source);
    else
        m_selectedSources.append(source);
    if (m_filterPopup)
        m_filterPopup->setSelected(m_selectedSources);
    m_lastLoadAt = m_clock.nowMs();
    m_model->setFilter(kSourceFilter, sourceParameter());
    render();
}

void AppSidebar::clearFilters()
{
    m_selectedSources.clear();
    if (m_filterPopup)
        m_filterPopup->setSelected(m_selectedSources);
    m_lastLoadAt = m_clock.nowMs();
    m_model->setFilter(kSourceFilter, sourceParameter());
    render();
}

void AppSidebar::manualRefresh()
{
    // Presses during a running refresh are ignored. Further down the flag is read from the model
    // instead of being set to true, so a refresh that did not start cannot leave the spinner
    // turning.
    if (m_refreshing)
        return;
    m_lastLoadAt = m_clock.nowMs();
    m_model->refresh();
    // Spins while the model's refresh runs (none starts while a first page loads).
    m_refreshing = m_model->isRefreshing();
    render();
}

void AppSidebar::tick()
{
    // Until the first lifecycle event the state is unknown and counts as foreground. In any known
    // state but resumed the timer loads nothing.
    const bool foreground = !m_lifecycleState || *m_lifecycleState == AppLifecycleState::resumed;
    if (foreground && m_clock.nowMs() - m_lastLoadAt >= unforcedGapMs)
        startLoad(false);
}

void AppSidebar::onLifecycle(AppLifecycleState state)
{
    m_lifecycleState = state;
    if (state == AppLifecycleState::paused || state == AppLifecycleState::hidden) {
        m_lastBackgroundAt = m_clock.nowMs();
    } else if (state == AppLifecycleState::resumed) {
        // The division drops the rest: 30999 ms away count as 30 seconds, so the reload then needs
        // awaySeconds to be below 30. Even so, startLoad(false) still applies the gap since the
        // last load.
        if ((m_clock.nowMs() - m_lastBackgroundAt) / 1000 > awaySeconds)
            startLoad(false);
        m_lastBackgroundAt = m_clock.nowMs();
    }
}

void AppSidebar::readRoute()
{
    if (m_disposed)
        return;
    // Looked up here and not in the constructor, because the sidebar may not have its place in the
    // window at that time.
    if (!m_router) {
        m_router = UrlRouter::of(this);
        if (!m_router)
            return;
        // A change is read in a later pass of the event loop, after the router's signal has
        // returned.
        connect(m_router, &UrlRouter::locationChanged, this,
                [this] { QTimer::singleShot(0, this, &AppSidebar::readRoute); });
    }
    const QString location = m_router->location();
    // The first read has nothing to compare with and starts no load, as the constructor has
    // already started one.
    if (m_lastLocation && *m_lastLocation != location)
        startLoad(false);
    m_lastLocation = location;
    // The current row follows the route.
    list()->rebuildVisibleRows();
}

QWidget *AppSidebar::buildRow(int index)
{
    // The row's callbacks hold copies, because the model's rows may be replaced while the row's
    // menu or dialog is open. Whether the row is the current one is decided only here, so a change
    // of route has to rebuild the rows.
    const Conversation conversation = m_model->rowAt(index);
    const std::optional<QString> current = currentConversationId();
    return new ConversationItem(
        conversation, current && *current == conversation.id,
        [this, id = conversation.id] { RoleBasedNavigation::go(this, QStringLiteral("/conversation/") + id); },
        [this, conversation](QPoint globalPos) {
            runDetached(showConversationContextMenu(conversation, globalPos), this, kTag);
        },
        list()->viewport());
}

// The parameters are taken by value: the coroutine goes on after its caller has returned, and
// references to the caller's objects could dangle.
QCoro::Task<void> AppSidebar::showConversationContextMenu(Conversation conversation, QPoint globalPos)
{
    QPointer<AppSidebar> self(this);
    const SidebarStyle style = SidebarStyle::forWidget(this);
    QWidget *top = window();
    const QPoint at = top ? top->mapFromGlobal(globalPos) : globalPos;
    QList<CustomPopupItem> items{
        {QStringLiteral("delete"), Glyph::trash2, tr("Delete"), style.danger, style.danger},
    };
    auto menu = CustomPopupMenu::show(this, items, at);
    const std::optional<QVariant> chosen = co_await std::move(menu);
    if (!self || m_disposed || !chosen || chosen->toString() != QLatin1String("delete"))
        co_return;
    auto confirm = confirmDeleteConversation(conversation);
    co_await std::move(confirm);
}

QCoro::Task<void> AppSidebar::confirmDeleteConversation(Conversation conversation)
{
    QPointer<AppSidebar> self(this);
    ElegantConfirmOptions options;
    options.body = tr("Delete \"%1\"? This cannot be undone.").arg(conversation.title);
    auto dialog = showElegantConfirm(this, tr("Delete Conversation"), tr("Delete"), options);
    const std::optional<bool> yes = co_await std::move(dialog);
    // A dialog that ends without an answer counts as no.
    if (!self || m_disposed || !yes.value_or(false))
        co_return;
    // Lives in the coroutine's frame, so it is still there while its request is awaited.
    ConversationService service;
    auto request = service.deleteConversation(conversation.id);
    const bool deleted = co_await std::move(request);
    if (!deleted) {
        showError(self.data(), tr("Failed to delete conversation"));
        co_return;
    }
    if (!self || m_disposed)
        co_return;
    // The route is read after the request, as the user may have moved on while it ran. The forced
    // load brings the list up to date, and the page changes only if the deleted conversation is
    // the one still open.
    const std::optional<QString> current = currentConversationId();
    startLoad(true);
    if (current && *current == conversation.id)
        RoleBasedNavigation::go(this, QStringLiteral("/dashboard"));
}

// Derives the look of the header controls from the stored state, so methods change that state
// first and then call this. It does not touch the rows, which the list frame builds from the
// model. Each call emits stateChanged, even when nothing differs.
void AppSidebar::render()
{
    const SidebarStyle style = SidebarStyle::forWidget(this);
    m_searchBox->setVisible(m_searchOpen);
    m_searchToggle->setChecked(m_searchOpen);
    m_searchToggle->setColor(m_searchOpen ? AppTheme::txtPrimary(this) : AppTheme::txtTertiary(this));
    m_searchToggle->setFill(m_searchOpen ? style.activeToggleFill : QColor(Qt::transparent));
    m_filter->setColor(m_selectedSources.isEmpty() ? AppTheme::txtTertiary(this) : style.filterActive);
    m_filter->setCount(int(m_selectedSources.size()));
    // The count is otherwise only painted, so the accessible name carries it for screen readers.
    m_filter->setAccessibleName(m_selectedSources.isEmpty()
                                    ? tr("Filter by source")
                                    : tr("Filter by source, %1 selected").arg(m_selectedSources.size()));
    m_refresh->setColor(AppTheme::txtTertiary(this));
    m_refresh->setSpinning(m_refreshing);
    m_refresh->setAccessibleDescription(m_refreshing ? tr("Refreshing") : QString());
    Q_EMIT stateChanged();
}

void AppSidebar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::sidebarBackground(this));
    p.fillRect(QRect(width() - 1, 0, 1, height()), AppTheme::sidebarBorderColor(this));
}

} // namespace solmek
