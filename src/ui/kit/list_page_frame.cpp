/*
 * Shows a paged list model as one of several stacked views (skeleton, rows, empty, error), with an
 * optional search field above and a pager below. The model owns the state: its signals lead to
 * syncRows(), syncView() and syncPager(), which compare that state with what is on screen and
 * change what differs. User input goes the other way, as calls to loadMore(), retry(), goToPage(),
 * setSearch() or refresh(), and the outcome comes back through the signals. The viewport may hold
 * one row more than the model, a tail for loading or retrying, so row numbers must be checked
 * against the model's count before they are used as model indexes.
 */
#include "kit/list_page_frame.h"

#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_empty_state.h"
#include "kit/loading_indicators.h"
#include "kit/page_error_view.h"
#include "kit/page_search_field.h"
#include "kit/progress_indicator.h"
#include "kit/readable_width_layout.h"
#include "kit/virtual_row_viewport.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Used when the options bring neither a skeleton nor a placeholder row.
constexpr int kSkeletonRows = 5;
constexpr int kSkeletonLines = 2;

// `count` rows from `row` (the default bars without one), top-aligned.
QWidget *skeletonRows(const std::function<QWidget *()> &row, int count)
{
    auto *column = new QWidget;
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < count; ++i)
        rows->addWidget(row ? row() : new ShimmerListItem(kSkeletonLines));
    rows->addStretch();
    return column;
}

// `view` filling `holder`, or the top of it when `top` is set.
void fill(QWidget *holder, QWidget *view, QMargins margins, bool top)
{
    // Without `top` the view has stretch 1 and takes the whole height; with it the view keeps its
    // own height and the trailing stretch takes the rest.
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(margins);
    column->setSpacing(0);
    column->addWidget(view, top ? 0 : 1);
    if (top)
        column->addStretch();
}

} // namespace

// The order of the steps matters: the stack must exist before the views are added to it, and the
// viewport before the scroll and model connections that use it. The three sync calls at the end
// take over the state the model already has, since a model that loaded earlier sends no signal for
// it.
ListPageFrame::ListPageFrame(ListModelBase *model, RowBuilder rows, Texts texts, Options options, QWidget *parent)
    : QWidget(parent), m_model(model), m_rows(std::move(rows)), m_texts(std::move(texts)), m_options(std::move(options))
{
    setObjectName(QStringLiteral("listPageFrame"));
    // A first page that fails shows the error view, a further one the "Retry" row (or nothing,
    // asked again on the next scroll): the view tells it.
    if (m_texts.error)
        m_model->leaveFailuresToView();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (m_options.searchField)
        buildSearch(outer);
    m_stackHost = new QWidget(this);
    outer->addWidget(m_stackHost, 1);
    m_stack = new QStackedLayout(m_stackHost);
    m_stack->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(buildPager());

    m_skeleton = new ListPageFrameState(QAccessible::StaticText, true, m_stackHost);
    m_skeleton->setObjectName(QStringLiteral("listPageSkeleton"));
    m_skeleton->setAccessibleName(m_texts.loading);
    fill(m_skeleton, buildSkeleton(), {}, false);
    m_stack->addWidget(m_skeleton);

    buildListView();
    buildEmptyView();
    buildErrorViews();

    // A child of the frame and in no layout, so that it can float above the views; resizeEvent()
    // places it.
    m_indicator = new CircularLoader(this);
    m_indicator->setAccessibleName(m_texts.refreshing);
    m_indicator->hide();

    connectScrolling();
    connectModel();
    syncRows(true, 0);
    syncView();
    syncPager();
}

void ListPageFrame::buildListView()
{
    m_viewport = new VirtualRowViewport(m_stackHost);
    m_viewport->setAccessibleName(m_texts.list);
    m_viewport->setFrameShape(QFrame::NoFrame);
    m_viewport->setPadding(m_options.padding);
    m_viewport->setRowBuilder([this](int index) { return buildRow(index); });
    // The tail row lies past the model's last index, so it gets an empty key and the page's rowKey
    // is not asked about a row that does not exist.
    if (m_options.rowKey) {
        m_viewport->setRowKey(
            [this](int index) { return index < m_model->count() ? m_options.rowKey(index) : QString(); });
    }
    // Rows are centred in what the padding leaves. With a viewport of 1000 px, padding of 16 on
    // both sides and a readable width of 700, inner is 968 and the rows start at 16 + 134 = 150.
    // Without a readable width they take all of inner.
    if (m_options.maxRowWidth > 0) {
        m_viewport->setRowSpan([this](int viewportWidth) {
            const QMargins &pad = m_options.padding;
            const int inner = std::max(0, viewportWidth - pad.left() - pad.right());
            // The width rule reads the frame's own width; a scroll bar only narrows the room.
            const int w = std::min(
                inner,
                readableContentWidth(this, width(), m_options.maxRowWidth, m_options.sidePadding).value_or(inner));
            return std::pair<int, int>(pad.left() + (inner - w) / 2, w);
        });
    }
    m_stack->addWidget(m_viewport);
}

void ListPageFrame::buildEmptyView()
{
    m_empty = new ListPageFrameState(QAccessible::Grouping, false, m_stackHost);
    m_empty->setObjectName(QStringLiteral("listPageEmpty"));
    m_empty->setAccessibleName(m_texts.empty.isEmpty() ? m_options.emptyTitle : m_texts.empty);
    // Must come before fill(): building the content decides whether m_emptyLabel is set, and the
    // margins depend on it.
    m_emptyContent = buildEmptyContent();
    // A view the page built brings its own margins.
    fill(m_empty, m_emptyContent, m_emptyLabel ? m_options.padding : QMargins(), false);
    m_stack->addWidget(m_empty);
}

// The frame's own error view, and the page's own one when it brings it.
void ListPageFrame::buildErrorViews()
{
    // The guarded pointer makes the button do nothing once the model has been destroyed, as the
    // model may go before the frame does.
    QPointer<ListModelBase> target(m_model);
    m_error = new PageErrorView(
        m_texts.error.value_or(QString()), m_texts.retry, m_options.padding,
        [target] {
            if (target)
                target->retry();
        },
        m_stackHost);
    m_error->setObjectName(QStringLiteral("listPageError"));
    m_error->retryButton()->setObjectName(QStringLiteral("listPageRetry"));
    m_stack->addWidget(m_error);
    // Only the empty holder is made here. showFailure() puts the page's view into it, because the
    // builder needs the failure text.
    if (m_options.errorView) {
        m_customError = new ListPageFrameState(QAccessible::Grouping, false, m_stackHost);
        m_customError->setObjectName(QStringLiteral("listPageError"));
        m_customError->setAccessibleName(m_texts.error.value_or(QString()));
        auto *column = new QVBoxLayout(m_customError);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        m_stack->addWidget(m_customError);
    }
}

// A scroll or an overscroll near the end asks for more; a pull at the top refreshes.
void ListPageFrame::connectScrolling()
{
    // A real scroll clears the pull, so only overscrolls with no scrolling between them add up to
    // a refresh.
    connect(m_viewport->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_pulled = 0;
        onScroll();
    });
    connect(m_viewport, &VirtualRowViewport::overscrolled, this, [this](int delta) {
        if (delta < 0) {
            // A list shorter than its view never scrolls: the wheel down asks for more (a failed
            // page waits for its Retry).
            if (m_model->state() == ListModelBase::State::loaded || quietlyFailed())
                m_model->loadMore();
            return;
        }
        if (!m_options.pullToRefresh)
            return;
        // Pulls are summed: two of half of pullDistance refresh just as one whole pull does. The
        // sum is cleared first, so that the next refresh needs a full pull again.
        m_pulled += delta;
        if (m_pulled >= pullDistance) {
            m_pulled = 0;
            refresh();
        }
    });
}

void ListPageFrame::connectModel()
{
    connect(m_model, &ListModelBase::rowsReset, this, [this] { syncRows(true, 0); });
    connect(m_model, &ListModelBase::rowsAppended, this, [this](int first, int) { syncRows(false, first); });
    // Rows a write put in, took out or replaced (an upsert, a sorted row's move): only they are
    // built again, the others keep their widgets.
    connect(m_model, &ListModelBase::rowsInserted, this, [this](int first, int count) {
        m_viewport->insertRows(first, count);
        m_rowsShown += count;
    });
    // m_rowsShown follows each insertion and removal, so that the syncRows() of a later changed
    // signal finds the counts equal and does not rebuild rows that are already right.
    connect(m_model, &ListModelBase::rowsRemoved, this, [this](int first, int count) {
        m_viewport->removeRows(first, count);
        m_rowsShown -= count;
    });
    connect(m_model, &ListModelBase::rowsChanged, this, [this](int first, int count) {
        for (int i = first; i < first + count; ++i)
            m_viewport->rebuildRow(i);
    });
    // Rows are brought up to date before the view is switched to them. The smaller of the two
    // counts is the first row that can differ: with 20 rows shown and 40 in the model it is 20,
    // where the loading row was.
    connect(m_model, &ListModelBase::changed, this, [this] {
        syncRows(false, std::min(m_model->count(), m_rowsShown));
        syncView();
        syncPager();
        fillIfShort();
    });
    // The range also changes when rows are measured or the window grows, and either can leave the
    // list too short to scroll.
    connect(m_viewport->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fillIfShort(); });
}

ListPageFrame::~ListPageFrame() = default;

// Empty while another view covers the list, even if the viewport still holds built rows.
QList<QWidget *> ListPageFrame::builtRowWidgets() const
{
    QList<QWidget *> out;
    if (shownView() != View::list)
        return out;
    for (int index : m_viewport->builtRows()) {
        if (QWidget *row = m_viewport->rowWidget(index))
            out.append(row);
    }
    return out;
}

// With a page's own error view the frame cannot know its label or button, so the two accessors
// below return null in that case.
QWidget *ListPageFrame::errorView() const { return m_customError ? static_cast<QWidget *>(m_customError) : m_error; }

QLabel *ListPageFrame::failureLabel() const { return m_customError ? nullptr : m_error->failureLabel(); }

PrimaryButton *ListPageFrame::retryButton() const { return m_customError ? nullptr : m_error->retryButton(); }

// The tail is checked as well as the pointer, so that a button left from an earlier failure is not
// handed out.
CleanButton *ListPageFrame::retryMoreButton() const { return tail() == Tail::retry ? m_retryMore.data() : nullptr; }

PrimaryButton *ListPageFrame::emptyActionButton() const
{
    return m_emptyState ? m_emptyState->actionButton() : nullptr;
}

QWidget *ListPageFrame::buildSkeleton() const
{
    // The page's whole skeleton wins over its placeholder row, and that over the default bars. At
    // least one placeholder row is shown, even for a count of 0 or less.
    if (m_options.skeleton)
        return m_options.skeleton();
    if (m_options.placeholderRow)
        return skeletonRows(m_options.placeholderRow, std::max(1, m_options.placeholderRows));
    return skeletonRows({}, kSkeletonRows);
}

// Tries the page's view, then a card with a title, then a plain label. Only the branch taken sets
// m_emptyState or m_emptyLabel, and other methods test those pointers to learn which it was.
QWidget *ListPageFrame::buildEmptyContent()
{
    if (m_options.emptyView)
        return m_options.emptyView();
    if (!m_options.emptyTitle.isEmpty()) {
        m_emptyState =
            new ElegantEmptyState(m_options.emptyIcon ? m_options.emptyIcon : ElegantEmptyState::kDefaultIcon,
                                  m_options.emptyTitle, m_options.emptyLine);
        // An action needs both its label and its callback; with one of them missing the card has
        // no button.
        if (!m_options.emptyActionLabel.isEmpty() && m_options.emptyAction)
            m_emptyState->setAction(m_options.emptyActionLabel, m_options.emptyAction);
        // The card keeps its height, centred in the room the list has.
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(m_options.padding);
        column->addStretch();
        column->addWidget(m_emptyState);
        column->addStretch();
        return holder;
    }
    m_emptyLabel = new QLabel(m_texts.empty);
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setWordWrap(true);
    return m_emptyLabel;
}

void ListPageFrame::buildSearch(QLayout *column)
{
    m_search =
        new PageSearchField(m_texts.searchHint.isEmpty() ? m_texts.search : m_texts.searchHint, {}, std::nullopt, this);
    m_search->setObjectName(QStringLiteral("listPageSearch"));
    m_search->lineEdit()->setAccessibleName(m_texts.search);
    auto *holder = new QWidget(this);
    auto *row = new QVBoxLayout(holder);
    const QMargins &pad = m_options.padding;
    row->setContentsMargins(pad.left(), pad.top(), pad.right(), AppTheme::space8);
    row->addWidget(m_search);
    column->addWidget(holder);
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(std::max(0, m_options.searchDelayMs));
    // Typing settles before it asks; a cleared field shows every row again at once.
    connect(m_searchTimer, &QTimer::timeout, this, [this] { m_model->setSearch(m_search->text().trimmed()); });
    // Starting a running timer begins its wait anew: with a delay of 300 ms, two letters typed 100
    // ms apart cause one search, 300 ms after the second. Clearing must stop the timer, or it
    // would fire needlessly after the list was already reset. Text of spaces alone counts as
    // cleared.
    connect(m_search, &PageSearchField::textChanged, this, [this](const QString &text) {
        if (text.trimmed().isEmpty()) {
            m_searchTimer->stop();
            m_model->setSearch(QString());
        } else {
            m_searchTimer->start();
        }
    });
}

// The page is read from the model at the click, not when the button is built, so the buttons need
// no new callbacks as pages change.
QWidget *ListPageFrame::buildPager()
{
    m_pager = new QWidget(this);
    m_pager->setObjectName(QStringLiteral("listPagePager"));
    auto *row = new QHBoxLayout(m_pager);
    const QMargins &pad = m_options.padding;
    row->setContentsMargins(pad.left(), AppTheme::space8, pad.right(), AppTheme::space8);
    row->setSpacing(AppTheme::space12);
    QPointer<ListModelBase> target(m_model);
    m_previousPage = new CleanButton(
        m_texts.previousPage,
        [target] {
            if (target)
                target->goToPage(target->page() - 1);
        },
        CleanButtonVariant::outline, m_pager);
    m_previousPage->setAccessibleName(m_texts.previousPage);
    m_nextPage = new CleanButton(
        m_texts.nextPage,
        [target] {
            if (target)
                target->goToPage(target->page() + 1);
        },
        CleanButtonVariant::outline, m_pager);
    m_nextPage->setAccessibleName(m_texts.nextPage);
    m_pageLabel = new QLabel(m_pager);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    row->addStretch();
    row->addWidget(m_previousPage);
    row->addWidget(m_pageLabel);
    row->addWidget(m_nextPage);
    row->addStretch();
    // Hidden until syncPager() finds a page-numbered model with more than one page.
    m_pager->hide();
    return m_pager;
}

void ListPageFrame::syncPager()
{
    const bool shown = m_model->isPageNumbered() && m_model->pageCount() > 1;
    m_pager->setVisible(shown);
    if (!shown)
        return;
    // The label starts at 1 even if the model reports 0. On page 1 of 3 only the next button is
    // enabled, on page 3 only the previous one, and during a first-page load neither.
    const int page = std::max(1, m_model->page());
    const bool idle = m_model->state() != ListModelBase::State::loadingFirstPage;
    m_pageLabel->setText(m_texts.pageOf.arg(page).arg(m_model->pageCount()));
    m_previousPage->setEnabled(idle && page > 1);
    m_nextPage->setEnabled(idle && page < m_model->pageCount());
}

// Derives the view from the model alone and stores nothing, so it can be asked at any time, also
// before syncView() has run.
ListPageFrame::View ListPageFrame::shownView() const
{
    switch (m_model->state()) {
    case ListModelBase::State::loadingFirstPage: return View::skeleton;
    case ListModelBase::State::empty: return View::empty;
    case ListModelBase::State::error:
        // A failed further page keeps the rows in view; its Retry row asks for it again.
        if (m_texts.error && (m_model->failedPage() == 1 || m_model->isPageNumbered()))
            return View::error;
        // Reached when the error is not shown as a view: no error text was given, or a further
        // page failed. A failure of page 3 with 40 rows loaded keeps the list; with no rows the
        // empty view stands in.
        return m_model->count() == 0 ? View::empty : View::list;
    case ListModelBase::State::loaded:
    case ListModelBase::State::loadingMore: break;
    }
    return View::list;
}

void ListPageFrame::setEmptyText(const QString &text)
{
    m_texts.empty = text;
    m_empty->setAccessibleName(text);
    // There is a label only when the options gave neither an empty view nor a title; otherwise the
    // accessible name alone changes here.
    if (m_emptyLabel)
        m_emptyLabel->setText(text);
}

void ListPageFrame::refresh()
{
    // onPull replaces the model's refresh, so a page that sets it has to start the reload itself.
    if (m_options.onPull)
        m_options.onPull();
    else
        m_model->refresh();
}

bool ListPageFrame::isRefreshing() const { return m_model->isRefreshing(); }

// The kind of extra row after the model's rows. A retry row needs a failed further page, rows to
// stand under and a list that is not page-numbered; quietFurtherFailure suppresses it.
ListPageFrame::Tail ListPageFrame::tail() const
{
    if (m_model->state() == ListModelBase::State::loadingMore)
        return Tail::loading;
    if (m_model->state() == ListModelBase::State::error && m_model->failedPage() > 1 && !m_model->isPageNumbered() &&
        m_model->count() > 0 && !m_options.quietFurtherFailure)
        return Tail::retry;
    return Tail::none;
}

// With 40 rows and a page loading this is 41, and index 40 is the tail.
int ListPageFrame::wantedRows() const { return m_model->count() + (tail() == Tail::none ? 0 : 1); }

void ListPageFrame::syncRows(bool reset, int firstChanged)
{
    // Comparing totals is not enough: 20 rows and a loading row make 21, and so do 21 rows once
    // the load has ended, yet index 20 must change from loader to data. Hence the model's count is
    // compared with m_rowsShown too.
    const int rows = wantedRows();
    // After a refilter, rows can be matched by key; other resets, and lists without rowKey, go
    // through resetRows().
    if (reset && m_options.rowKey && m_model->lastResetWasRefilter())
        m_viewport->resetRowsKeepingKeys(rows);
    else if (reset)
        m_viewport->resetRows(rows);
    else if (rows != m_viewport->rowCount() || m_model->count() != m_rowsShown)
        m_viewport->setRowCount(rows, firstChanged); // from where the loading row was
    else if (tail() != m_tailShown && rows > m_model->count())
        m_viewport->rebuildRow(m_model->count()); // the loading row became the retry row
    // Remembered for the next call, which can tell what changed only by these two values.
    m_rowsShown = m_model->count();
    m_tailShown = tail();
}

void ListPageFrame::syncView()
{
    const View view = shownView();
    QWidget *shown = m_viewport;
    switch (view) {
    case View::skeleton: shown = m_skeleton; break;
    case View::empty: shown = m_empty; break;
    case View::error: shown = errorView(); break;
    case View::list: break;
    }
    // The failure is filled in before the stack switches, so the error view does not come up with
    // old content. Leaving the error view forgets the failure, so the same text builds a fresh
    // view next time.
    if (view == View::error)
        showFailure(m_model->failure());
    else
        m_errorBuiltFor.reset();
    m_stack->setCurrentWidget(shown);
    // The ring shows a refresh that keeps its rows in view; a skeleton says enough by itself.
    const bool ring = m_options.pullToRefresh && m_model->isRefreshing() && view != View::skeleton;
    m_indicator->setVisible(ring);
    if (ring)
        m_indicator->raise();
    // m_lastView is set before the signal, so a listener that causes another syncView() does not
    // get the same change twice.
    if (view != m_lastView) {
        m_lastView = view;
        Q_EMIT viewChanged(view);
    }
}

void ListPageFrame::showFailure(const QString &failure)
{
    if (!m_customError) {
        m_error->setFailure(failure);
        return;
    }
    m_customError->setAccessibleDescription(failure);
    // Built when the view comes up and for each new failure, not on every change meanwhile.
    if (m_errorBuiltFor == failure)
        return;
    // Held as an optional, so an empty failure text still differs from nothing built yet and gets
    // its view.
    m_errorBuiltFor = failure;
    // Deletion is deferred because this can run inside a click on the old view's own retry button.
    // Hiding it at once keeps it from showing beside the new one until then.
    if (m_errorContent) {
        m_errorContent->hide();
        m_errorContent->deleteLater();
    }
    QPointer<ListModelBase> target(m_model);
    m_errorContent = m_options.errorView(failure, [target] {
        if (target)
            target->retry();
    });
    m_errorContent->setParent(m_customError);
    m_customError->layout()->addWidget(m_errorContent);
}

bool ListPageFrame::quietlyFailed() const
{
    return m_options.quietFurtherFailure && m_model->state() == ListModelBase::State::error &&
           m_model->failedPage() > 1;
}

// With a maximum of 2000, a distance of 300 px counts from 1700, and a threshold of 0.8 from 1600;
// a positive distance takes precedence. A list that cannot scroll has value and maximum 0 and so
// counts as near its end, which fillIfShort() relies on.
bool ListPageFrame::nearEnd() const
{
    const QScrollBar *bar = m_viewport->verticalScrollBar();
    if (m_options.loadMoreDistance > 0)
        return bar->value() >= bar->maximum() - m_options.loadMoreDistance;
    return bar->value() >= bar->maximum() * m_options.loadMoreThreshold;
}

void ListPageFrame::onScroll()
{
    // After a failed further page only its Retry asks again (unless it fails quietly).
    if (m_model->state() == ListModelBase::State::error && !quietlyFailed())
        return;
    if (nearEnd())
        m_model->loadMore();
}

// Stricter than onScroll(): it also requires the list to be in view and no load to be running, as
// it can be called without any scrolling.
void ListPageFrame::loadMoreIfNearEnd()
{
    const ListModelBase::State state = m_model->state();
    if ((state == ListModelBase::State::loaded || quietlyFailed()) && shownView() == View::list && nearEnd())
        m_model->loadMore();
}

// Loads further pages until the list can scroll. Each page that arrives sends changed and leads
// back here, so the chain ends when the scroll bar has a range or the model has no more.
void ListPageFrame::fillIfShort()
{
    if (!m_options.fillView || m_model->state() != ListModelBase::State::loaded || !m_model->hasMore())
        return;
    // Queued: the rows of the page just shown are measured first.
    QTimer::singleShot(0, this, [this] {
        // Checked again because the model or the row heights may have changed while the call was
        // queued. With the frame as context, the call is dropped if the frame is destroyed first.
        if (m_model->hasMore() && m_viewport->verticalScrollBar()->maximum() <= 0)
            loadMoreIfNearEnd();
    });
}

// Called by the viewport for model rows and the tail alike; an index at or past the model's count
// is the tail.
QWidget *ListPageFrame::buildRow(int index)
{
    if (index < m_model->count())
        return m_rows(index);
    if (tail() == Tail::retry)
        return buildRetryRow();
    QWidget *row = m_options.loadingRow ? m_options.loadingRow() : new PaginationLoadingIndicator;
    // A name the page gave its own loading row is kept.
    if (row->accessibleName().isEmpty())
        row->setAccessibleName(m_texts.loadingMore);
    return row;
}

QWidget *ListPageFrame::buildRetryRow()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("listPageRetryMoreRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, AppTheme::space12, 0, AppTheme::space12);
    QPointer<ListModelBase> target(m_model);
    // The button is a child of its row and goes with it, so m_retryMore refers to the latest retry
    // row built.
    m_retryMore = new CleanButton(
        m_texts.retryMore,
        [target] {
            if (target)
                target->retry();
        },
        CleanButtonVariant::outline, row);
    m_retryMore->setObjectName(QStringLiteral("listPageRetryMore"));
    m_retryMore->setAccessibleName(m_texts.retryMore);
    if (!m_model->failure().isEmpty())
        m_retryMore->setAccessibleDescription(m_model->failure());
    line->addStretch();
    line->addWidget(m_retryMore);
    line->addStretch();
    return row;
}

void ListPageFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A taller frame may show all its rows at once, and then no scroll would ask for the next
    // page.
    fillIfShort();
    const QSize size = m_indicator->sizeHint();
    // Centred over the frame and just inside the top of the stack, below a search field if there
    // is one: a ring 40 px wide in a frame of 400 starts at x = 180.
    m_indicator->setGeometry((width() - size.width()) / 2, m_stackHost->y() + AppTheme::space16, size.width(),
                             size.height());
}

} // namespace solmek
