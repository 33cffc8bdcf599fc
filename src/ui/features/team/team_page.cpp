/*
 * Shows the team as a list of cards that grows page by page, with counts by role on top. A
 * ListModel fetches the pages and its signals drive the rest: row signals keep m_cards in step
 * with the model's rows, and state signals run sync, which picks one of four stacked views and
 * refreshes the counts. Scrolling, resizing and each sync lead to loadMoreIfNearEnd, which asks
 * for the next page. The constructor builds the views before it connects the model and reloads
 * last, because the slots use those widgets.
 */
#include "features/team/team_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "features/team/team_member_card.h"
#include "features/team/team_member_parts.h"
#include "features/team/team_pages_style.h"
#include "kit/asset_icon.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_surface_label.h"
#include "kit/list_page_frame.h"
#include "kit/loading_indicators.h"
#include "kit/page_intro_card.h"
#include "kit/painted_glyph.h"
#include "kit/shimmer_loader.h"
#include "kit/wheel_pull.h"
#include "services/records/team_service.h"
#include "theme/glyphs.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace solmek {

namespace {

QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("teamPageBody"));
    return body;
}

PageIntroCard *makeIntro()
{
    return new PageIntroCard(
        QStringLiteral("team"), QStringLiteral("Team"),
        QStringLiteral("The people working with you. Assign tasks, set permissions, see who's doing what."),
        QStringLiteral("Who is on your"),
        QStringLiteral("your campaign manager (full access), your social media admin (posts only), your data "
                       "scientist (read-only)."));
}

AppScaffold::Inputs inputsFor()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Team");
    // Created without a parent and picked up again by the constructor through inputs().body, which
    // then fills it.
    inputs.body = makeBody();
    inputs.introCard = makeIntro();
    inputs.showBack = true;
    inputs.fullBleed = true;
    // The page brings its own QScrollArea, whose viewport and bar loadMoreIfNearEnd measures.
    inputs.scrollable = false;
    return inputs;
}

// Turns one page of the service's answer into the form the model takes. The query is taken by
// value because a coroutine can outlive its caller's arguments, while the team service is held by
// pointer and has to live until the request is done.
QCoro::Task<ListPage<TeamMember>> fetchMembers(TeamService *team, ListQuery query, QObject *owner)
{
    const int page = query.page;
    if (page == 1)
        qDebug().noquote() << QStringLiteral("[TeamPage] Loading team members...");
    // Only the page number comes from the query. The size is the same constant the constructor
    // gives to setPageSize, so change both together.
    auto request = team->getTeamMembers(owner, PaginationParams{page, TeamPagesStyle::pageSize});
    // Nothing here catches an exception from the await, so it would leave through the returned
    // task.
    PaginatedResponse<TeamMember> answer = co_await std::move(request);
    if (page == 1)
        qDebug().noquote() << QStringLiteral("[TeamPage] Loaded ") + QString::number(answer.items.size()) +
                                  QStringLiteral(" team members");
    ListPage<TeamMember> out;
    out.items = answer.items;
    out.hasMore = answer.pagination.hasNext;
    co_return out;
}

// A placeholder shaped like a member card: a circle, two text bars and two pills.
QWidget *skeletonCard()
{
    auto *card = new QWidget;
    auto *row = new QHBoxLayout(card);
    const int pad = TeamPagesStyle::cardPadding;
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(TeamPagesStyle::gap);
    row->addWidget(new ShimmerLoader(TeamPagesStyle::avatarSize, TeamPagesStyle::avatarSize, 0, ShimmerShape::circle),
                   0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space6);
    column->addWidget(new ShimmerLoader(std::nullopt, TeamPagesStyle::skeletonBar));
    column->addWidget(new ShimmerLoader(std::nullopt, TeamPagesStyle::skeletonBar));
    auto *pills = new QHBoxLayout;
    for (int i = 0; i < 2; ++i)
        pills->addWidget(new ShimmerLoader(TeamPagesStyle::skeletonChipWidth / 2, TeamPagesStyle::skeletonPill,
                                           TeamPagesStyle::tagRadius));
    pills->addStretch();
    column->addLayout(pills);
    // The stretch gives the text column all the width left beside the circle.
    row->addLayout(column, 1);
    return card;
}

// Adds only the upper stretch. The caller appends its widgets and then a second stretch, without
// which they would sit at the bottom instead of the middle. Callers also cast the layout to
// QVBoxLayout, so its type has to stay.
QWidget *centredColumn(QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *column = new QVBoxLayout(view);
    const int pad = TeamPagesStyle::pagePadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(AppTheme::space12);
    column->addStretch();
    return view;
}

} // namespace

// The lambda keeps a pointer to the team service, so the services have to outlive the page's
// fetches.
TeamPage::TeamPage(CoreServices &services, QWidget *parent)
    : TeamPage(services, ListModel<TeamMember>::Fetch([team = &services.team()](ListQuery query, QObject *owner) {
                   return fetchMembers(team, std::move(query), owner);
               }),
               parent)
{
}

TeamPage::TeamPage(CoreServices &services, ListModel<TeamMember>::Fetch fetch, QWidget *parent)
    : AppScaffold(inputsFor(), parent)
{
    setObjectName(QStringLiteral("teamPage"));
    const TeamPagesStyle style = TeamPagesStyle::forWidget(this);
    m_members = new ListModel<TeamMember>(std::move(fetch), this);
    // What a member's save or removal answered shows here without a re-read.
    m_members->setRowKey([](const TeamMember &member) { return member.userId; });
    m_members->follow(services.feeds().teamMembers);
    m_members->setPageSize(TeamPagesStyle::pageSize);
    // A pull shows the skeleton until the new first page is back.
    m_members->setRefreshStyle(ListModelBase::RefreshStyle::showLoading);

    // The same widget that makeBody created; the four views become its children and pages of its
    // stack.
    QWidget *body = inputs().body;
    m_stack = new QStackedLayout(body);
    m_stack->setContentsMargins(0, 0, 0, 0);

    buildSkeleton(body);
    buildList(body);
    buildEmptyView(body, style);
    buildErrorView(body, style);
    connectModel();

    // The width before the first layout is provisional; resizeEvent corrects the column count when
    // the real size arrives.
    m_columns = width() >= TeamPagesStyle::twoColumnWidth ? 2 : 1;
    // Puts the view, counts and flags in a valid state before the first fetch starts to change
    // them.
    sync();
    m_members->reload();
}

// The skeleton: five member-shaped rows.
void TeamPage::buildSkeleton(QWidget *body)
{
    m_skeleton = new QWidget(body);
    m_skeleton->setObjectName(QStringLiteral("teamSkeleton"));
    m_skeleton->setAccessibleName(QStringLiteral("Loading team members"));
    {
        auto *column = new QVBoxLayout(m_skeleton);
        const int pad = TeamPagesStyle::pagePadding;
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(TeamPagesStyle::gap);
        for (int i = 0; i < TeamPagesStyle::skeletonRows; ++i)
            column->addWidget(skeletonCard());
        // Takes the spare height, so the placeholder rows keep their own height at the top.
        column->addStretch();
    }
    m_stack->addWidget(m_skeleton);
}

// The list: counts, the cards, the row of a further page.
void TeamPage::buildList(QWidget *body)
{
    m_scroll = new QScrollArea(body);
    m_scroll->setObjectName(QStringLiteral("teamScroll"));
    m_scroll->setAccessibleName(QStringLiteral("Team members"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which is why no horizontal bar is needed.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("teamContent"));
    {
        auto *column = new QVBoxLayout(m_content);
        const int pad = TeamPagesStyle::pagePadding;
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(TeamPagesStyle::sectionGap);
        // Stays empty here; rebuildStats fills it on the first sync.
        m_statRow = new QHBoxLayout;
        m_statRow->setSpacing(TeamPagesStyle::gap);
        column->addLayout(m_statRow);
        m_grid = new QGridLayout;
        m_grid->setHorizontalSpacing(TeamPagesStyle::gap);
        m_grid->setVerticalSpacing(TeamPagesStyle::gap);
        column->addLayout(m_grid);
        m_loadingMore = new PaginationLoadingIndicator(m_content);
        m_loadingMore->setAccessibleName(QStringLiteral("Loading more team members"));
        m_loadingMore->hide();
        column->addWidget(m_loadingMore);
        column->addSpacing(TeamPagesStyle::endSpace);
        // Keeps a short list at the top instead of spreading it over the height.
        column->addStretch();
    }
    // The layout is in place before this call, as Qt asks. The scroll area owns m_content from
    // here on.
    m_scroll->setWidget(m_content);
    m_stack->addWidget(m_scroll);
}

// The empty view.
void TeamPage::buildEmptyView(QWidget *body, const TeamPagesStyle &style)
{
    m_empty = centredColumn(body);
    m_empty->setObjectName(QStringLiteral("teamEmpty"));
    m_empty->setAccessibleName(QStringLiteral("No team members"));
    {
        // Valid because centredColumn installs a QVBoxLayout.
        auto *column = static_cast<QVBoxLayout *>(m_empty->layout());
        auto *picture =
            new AssetIcon(QStringLiteral("assets/icons/profile.svg"), TeamPagesStyle::emptyPicture, nullptr, m_empty);
        picture->setColorToken(
            [](const QWidget *w) { return withAlpha(AppTheme::txtSecondary(w), TeamPagesStyle::emptyPictureAlpha); });
        column->addWidget(picture, 0, Qt::AlignHCenter);
        auto *title = new ElegantSurfaceLabel(QStringLiteral("No team members"), style.stateTitle,
                                              &AppTheme::txtPrimary, m_empty);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto *text = new ElegantSurfaceLabel(QStringLiteral("Invite team members to collaborate on your campaigns"),
                                             style.stateText, &AppTheme::txtSecondary, m_empty);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        column->addWidget(text);
        // The lower of the two stretches that hold the text in the middle.
        column->addStretch();
    }
    m_stack->addWidget(m_empty);
}

// The error view.
void TeamPage::buildErrorView(QWidget *body, const TeamPagesStyle &style)
{
    m_error = centredColumn(body);
    m_error->setObjectName(QStringLiteral("teamError"));
    m_error->setAccessibleName(QStringLiteral("Failed to load team members"));
    {
        auto *column = static_cast<QVBoxLayout *>(m_error->layout());
        column->addWidget(new PaintedGlyph(Glyph::circleAlert, TeamPagesStyle::stateGlyph,
                                           withAlpha(TeamPagesStyle::errorColor(), TeamPagesStyle::errorGlyphAlpha),
                                           m_error),
                          0, Qt::AlignHCenter);
        auto *text = new ElegantSurfaceLabel(QStringLiteral("Failed to load team members"), style.stateText,
                                             &AppTheme::txtPrimary, m_error);
        text->setObjectName(QStringLiteral("teamErrorText"));
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        // Goes through the same reload as the wheel pull, so a retry starts again at the first
        // page.
        m_retry = new PrimaryButton(
            QStringLiteral("Try Again"), [this] { reload(); }, m_error);
        m_retry->setObjectName(QStringLiteral("teamRetry"));
        column->addWidget(m_retry, 0, Qt::AlignHCenter);
        column->addStretch();
    }
    m_stack->addWidget(m_error);
}

void TeamPage::connectModel()
{
    connect(m_members, &ListModelBase::rowsReset, this, &TeamPage::resetCards);
    // The count is not needed, as appendCards runs from first to the end of the model's rows.
    connect(m_members, &ListModelBase::rowsAppended, this, [this](int first, int) { appendCards(first); });
    connect(m_members, &ListModelBase::rowsChanged, this, &TeamPage::replaceCards);
    // An insertion or removal shifts the index of later rows, so all cards are made anew. Unlike a
    // reset, this does not send the scroll position back to the top.
    connect(m_members, &ListModelBase::rowsInserted, this, [this] { rebuildCards(); });
    connect(m_members, &ListModelBase::rowsRemoved, this, [this] { rebuildCards(); });
    connect(m_members, &ListModelBase::changed, this, &TeamPage::sync);
    connect(m_members, &ListModelBase::stateChanged, this, [this](ListModelBase::State state) {
        if (state == ListModelBase::State::error)
            qDebug().noquote() << QStringLiteral("[TeamPage] Error loading team members: ") + m_members->failure();
    });
    // The pull is read from wheel events on the viewport, which eventFilter sees first.
    m_scroll->viewport()->installEventFilter(this);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &TeamPage::loadMoreIfNearEnd);
    // The range moves when content or viewport changes height, and either can bring the end of the
    // list within reach.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TeamPage::scheduleFillCheck);
}

TeamPage::~TeamPage() = default;

// Derives the view from the model each time, so no second state can drift from it. Loaded, loading
// more and a failed later page share one rule: rows present give the list, none give the empty
// view. If page 3 fails with 40 rows loaded, those 40 stay on screen.
TeamPage::Shown TeamPage::shown() const
{
    switch (m_members->state()) {
    case ListModelBase::State::loadingFirstPage: return Shown::skeleton;
    case ListModelBase::State::empty: return Shown::empty;
    case ListModelBase::State::error:
        // A failed further page keeps the list; the next scroll near the end asks again.
        if (m_members->failedPage() == 1)
            return Shown::error;
        return m_members->count() == 0 ? Shown::empty : Shown::content;
    case ListModelBase::State::loaded:
    case ListModelBase::State::loadingMore: break;
    }
    return m_members->count() == 0 ? Shown::empty : Shown::content;
}

// The layout is the only record of the count cards, so they are read back from it. An item without
// a widget yields null and is skipped.
QList<TeamStatCard *> TeamPage::statCards() const
{
    QList<TeamStatCard *> out;
    for (int i = 0; i < m_statRow->count(); ++i) {
        if (auto *card = qobject_cast<TeamStatCard *>(m_statRow->itemAt(i)->widget()))
            out.append(card);
    }
    return out;
}

void TeamPage::reload() { m_members->reload(); }

void TeamPage::sync()
{
    // The list is the default, so the content case has nothing to set.
    QWidget *view = m_scroll;
    switch (shown()) {
    case Shown::skeleton: view = m_skeleton; break;
    case Shown::empty: view = m_empty; break;
    case Shown::error: view = m_error; break;
    case Shown::content: break;
    }
    m_stack->setCurrentWidget(view);
    m_loadingMore->setVisible(m_members->state() == ListModelBase::State::loadingMore);
    rebuildStats();
    // Queued, not run directly, because new cards have not been laid out yet.
    scheduleFillCheck();
    // Sent on each sync, even when the same view stays in front.
    Q_EMIT contentChanged();
}

// Counts only the rows loaded so far, so the numbers grow with each page. With 20 rows holding 2
// ADMIN, 17 MEMBER and 1 of an unlisted role, the cards read 20, 2 and 17: the last row is in the
// total alone, and no Viewers card appears.
void TeamPage::rebuildStats()
{
    int admins = 0, members = 0, viewers = 0;
    for (const TeamMember &m : m_members->rows()) {
        admins += m.role == QLatin1String("ADMIN") ? 1 : 0;
        members += m.role == QLatin1String("MEMBER") ? 1 : 0;
        viewers += m.role == QLatin1String("VIEWER") ? 1 : 0;
    }
    struct Stat {
        QString label;
        int count;
        QColor color;
    };
    QList<Stat> stats{{QStringLiteral("Total"), int(m_members->count()), TeamPagesStyle::accent()},
                      {QStringLiteral("Admins"), admins, TeamPagesStyle::adminColor()},
                      {QStringLiteral("Members"), members, TeamPagesStyle::memberColor()}};
    if (viewers > 0)
        stats.append({QStringLiteral("Viewers"), viewers, TeamPagesStyle::viewerColor()});
    // Rebuilt only when a count moved.
    const QList<TeamStatCard *> shownCards = statCards();
    // The size is compared first, so the loop never indexes past the shorter list. A first viewer
    // turns three cards into four and forces a rebuild by that alone.
    bool same = shownCards.size() == stats.size();
    for (int i = 0; same && i < stats.size(); ++i)
        same = shownCards[i]->label() == stats[i].label && shownCards[i]->value() == QString::number(stats[i].count);
    if (same)
        return;
    // takeAt hands over the item but a layout does not own its widget, so both are deleted. It
    // returns null once the row is empty, which ends the loop.
    while (QLayoutItem *item = m_statRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Equal stretch gives the cards equal shares of the row.
    for (const Stat &s : stats)
        m_statRow->addWidget(new TeamStatCard(s.label, QString::number(s.count), s.color, m_content), 1);
}

// A reset means a new list, so the old scroll position no longer refers to anything.
void TeamPage::resetCards()
{
    rebuildCards();
    m_scroll->verticalScrollBar()->setValue(0);
}

void TeamPage::rebuildCards()
{
    for (TeamMemberCard *card : std::as_const(m_cards))
        delete card;
    // The pointers are dangling after the loop and placeCards walks this list, so it is cleared
    // before appendCards runs.
    m_cards.clear();
    appendCards(0);
}

// Renews the cards of changed rows in place. This relies on m_cards[i] belonging to row i. The
// second bound skips rows that have no card: first 5 and count 3 with 6 cards renews only card 5.
void TeamPage::replaceCards(int first, int count)
{
    for (int i = first; i < first + count && i < m_cards.size(); ++i) {
        m_grid->removeWidget(m_cards[i]);
        delete m_cards[i];
        m_cards[i] = new TeamMemberCard(m_members->rowAt(i), m_content);
    }
    placeCards();
    // A changed role moves the counts.
    rebuildStats();
}

// Expects first to equal the number of cards already held; otherwise cards and rows would no
// longer share an index. With 20 cards and 40 rows, first is 20 and 20 cards are added.
void TeamPage::appendCards(int first)
{
    const QList<TeamMember> &rows = m_members->rows();
    for (int i = first; i < rows.size(); ++i)
        m_cards.append(new TeamMemberCard(rows.at(i), m_content));
    placeCards();
}

void TeamPage::placeCards()
{
    // All cards leave the grid first, so none is listed twice or keeps a cell from the former
    // column count.
    for (TeamMemberCard *card : std::as_const(m_cards))
        m_grid->removeWidget(card);
    for (int i = 0; i < m_cards.size(); ++i) {
        // Fills row by row: with two columns, card 3 goes to row 1, column 1; with one column, to
        // row 3, column 0.
        m_grid->addWidget(m_cards[i], i / m_columns, i % m_columns);
        // A child created under a parent that is already visible starts hidden.
        m_cards[i]->show();
    }
    // Runs over both possible columns, since the second would otherwise keep its stretch, and half
    // the width, after a change to one column.
    for (int c = 0; c < 2; ++c)
        m_grid->setColumnStretch(c, c < m_columns ? 1 : 0);
}

void TeamPage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    const int columns = event->size().width() >= TeamPagesStyle::twoColumnWidth ? 2 : 1;
    // Cards are placed again only when the width crosses the threshold, not on each step of a
    // resize.
    if (columns != m_columns) {
        m_columns = columns;
        placeCards();
    }
    // A taller window can show the end of the list without any scrolling.
    scheduleFillCheck();
}

bool TeamPage::eventFilter(QObject *watched, QEvent *event)
{
    // Wheel travel up past the top is the pull that refreshes.
    if (m_pull.pulled(m_scroll, watched, event))
        reload();
    // The event is passed on after a pull as well, so normal scrolling is not swallowed.
    return AppScaffold::eventFilter(watched, event);
}

// Joins several requests made in one pass of the event loop, such as a sync and a range change,
// into a single check.
void TeamPage::scheduleFillCheck()
{
    if (m_fillCheckQueued)
        return;
    m_fillCheckQueued = true;
    // After the layout has taken the new cards in.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the check, because loading a page can lead back through sync and has to
        // be able to queue another one.
        m_fillCheckQueued = false;
        // A further page that failed is asked for again by the next scroll, not in a loop.
        if (m_members->state() != ListModelBase::State::error)
            loadMoreIfNearEnd();
    });
}

// Asks for a further page when the list is in front, the model has more, the page is visible and
// little remains below the view.
void TeamPage::loadMoreIfNearEnd()
{
    if (shown() != Shown::content || !m_members->hasMore() || !isVisible())
        return;
    // Measured from the layout, not the scroll bar, which may not have caught up yet: a first
    // page that does not fill the view asks for the next one straight away.
    const int viewport = m_scroll->viewport()->height();
    QLayout *layout = m_content->layout();
    const int width = m_scroll->viewport()->width();
    // Where heights depend on width, the total is worked out for the viewport's width.
    const int contentHeight =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    // Content of 1500 in a viewport of 700, scrolled by 600, leaves 200 below. Content of 500 in
    // the same viewport gives -200, which is how an unfilled view asks for more.
    const int below = contentHeight - viewport - m_scroll->verticalScrollBar()->value();
    if (below <= TeamPagesStyle::loadMoreReach)
        m_members->loadMore();
}

} // namespace solmek
