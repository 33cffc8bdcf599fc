/*
 * Loads a list page by page and switches a stacked layout between skeleton, rows, empty view and
 * error view. A first-page load replaces everything and raises m_generation; a next-page load
 * appends and gives up if the generation has moved on. Both fetch through fetchErased and hand the
 * result to storePage, so this class never sees the item type. The row count given to the viewport
 * has to follow itemCount, plus one row while a next page is loading. Each coroutine checks that
 * the view still exists before touching members after its await.
 */
#include "kit/paginated_list_view.h"

#include "kit/friendly_error_view.h"
#include "kit/loading_indicators.h"
#include "kit/readable_width_layout.h"
#include "kit/virtual_row_viewport.h"
#include "utils/run_detached.h"

#include <QAccessibleWidget>
#include <QDebug>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {
// The rows and the skeleton share these two limits, so the content doesn't change width when
// loading ends.
constexpr int kMaxRowWidth = 1280;
constexpr int kSidePadding = 96;
// Wheel travel up at the top of the list that counts as a pull (three notches).
constexpr int kPullToRefreshDelta = 360;
} // namespace

namespace {
// The list takes focus for its scrolling and refresh keys; assistive technology sees a list.
QAccessibleInterface *listAccessibleFactory(const QString &key, QObject *object)
{
    // The typed view has no Q_OBJECT, so its meta-object carries the base's class name and this
    // one comparison covers every item type. Returning null leaves other objects to other
    // factories.
    if (key == QLatin1String("solmek::PaginatedListViewBase") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::List);
    return nullptr;
}
} // namespace

PaginatedListViewBase::PaginatedListViewBase(PaginatedListOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    // The static makes the installation happen once per process, however many lists are built; the
    // comma gives the void call a value to store.
    static const bool factoryInstalled = (QAccessible::installFactory(listAccessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::StrongFocus);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_viewport = new VirtualRowViewport;
    m_viewport->setPadding(m_options.padding);
    m_viewport->setRowBuilder([this](int index) { return buildRow(index); });
    // Returns the left edge and width of the rows, centred inside the padding. With 16 on both
    // sides and a viewport of 1000, inner is 968; a content width of 900 then gives (50, 900).
    m_viewport->setRowSpan([this](int viewportWidth) {
        const int inner = std::max(0, viewportWidth - m_options.padding.left() - m_options.padding.right());
        // The width rule reads the list's own width; a scroll bar only narrows the room.
        const int w = std::min(inner, rowContentWidth(width()).value_or(inner));
        return std::pair<int, int>(m_options.padding.left() + (inner - w) / 2, w);
    });
    // Any real scrolling starts the pull count again, so only uninterrupted wheel travel at the
    // top adds up: 120 + 120 + 120 reaches 360 and reloads.
    connect(m_viewport->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_pullDelta = 0;
        onScroll();
    });
    connect(m_viewport, &VirtualRowViewport::overscrolled, this, [this](int delta) {
        if (delta < 0) {
            onScroll(); // the list always scrolls, even when shorter than the view
            return;
        }
        m_pullDelta += delta;
        if (m_pullDelta >= kPullToRefreshDelta) {
            m_pullDelta = 0;
            retry();
        }
    });
    m_stack->addWidget(m_viewport);

    m_emptyHolder = new QWidget;
    auto *emptyLayout = new QVBoxLayout(m_emptyHolder);
    emptyLayout->setContentsMargins(m_options.padding);
    if (m_options.emptyView) {
        m_emptyView = m_options.emptyView;
        emptyLayout->addWidget(m_emptyView);
    }
    emptyLayout->addStretch();
    m_stack->addWidget(m_emptyHolder);
}

PaginatedListViewBase::~PaginatedListViewBase() = default;

std::optional<int> PaginatedListViewBase::rowContentWidth(int available) const
{
    return readableContentWidth(this, available, kMaxRowWidth, kSidePadding);
}

// Must not be called from this class's constructor: the load runs at once up to fetchErased, which
// is still pure virtual there.
void PaginatedListViewBase::start() { runDetached(loadInitialPage(), this, QStringLiteral("PaginatedListView")); }

QCoro::Task<void> PaginatedListViewBase::refresh() { co_await loadInitialPage(); }

void PaginatedListViewBase::retry() { runDetached(loadInitialPage(), this, QStringLiteral("PaginatedListView")); }

QWidget *PaginatedListViewBase::currentView() const { return m_stack->currentWidget(); }

QCoro::Task<void> PaginatedListViewBase::loadInitialPage()
{
    // A request during a first-page load is dropped, so refresh then finishes at once without
    // waiting for the load in progress.
    if (m_state == PaginationState::loading)
        co_return;
    // Marks any next page still in flight as outdated; loadNextPage compares its own copy after
    // the await.
    const quint64 generation = ++m_generation;
    // A next page still in flight belongs to the list being replaced.
    m_isLoadingMore = false;
    m_state = PaginationState::loading;
    m_error = nullptr;
    showCurrentState();
    Q_EMIT stateChanged(m_state);

    QPointer<PaginatedListViewBase> guard(this);
    std::optional<ErasedPage> page;
    std::exception_ptr failure;
    // The failure is kept aside so that the check for a deleted view comes before any member is
    // written.
    try {
        page = co_await fetchErased(PaginationParams{1, m_options.pageSize});
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard || generation != m_generation)
        co_return;
    // The stored items stay as they were after a failed reload; the error view merely covers them,
    // and loadNextPage refuses to run in this state.
    if (!page) {
        m_error = failure;
        m_state = PaginationState::error;
        showCurrentState();
        Q_EMIT stateChanged(m_state);
        co_return;
    }
    qDebug().noquote() << QStringLiteral("[PaginatedListView] Loaded page 1: ") + QString::number(page->count) +
                              QStringLiteral(" items");
    qDebug().noquote() << QStringLiteral("[PaginatedListView] hasNext: ") +
                              (page->meta.hasNext ? QStringLiteral("true") : QStringLiteral("false")) +
                              QStringLiteral(", total: ") + QString::number(page->meta.total);
    // Items go in first because resetRows and showCurrentState depend on itemCount. The end flag
    // is also set before the reset, so scrolling it may cause is judged by the new page.
    storePage(*page, false);
    m_meta = page->meta;
    m_state = PaginationState::loaded;
    m_hasReachedEnd = !page->meta.hasNext;
    m_viewport->resetRows(itemCount());
    showCurrentState();
    Q_EMIT stateChanged(m_state);
    Q_EMIT itemsChanged(itemCount());
    reportItemsChanged();
}

void PaginatedListViewBase::onScroll()
{
    if (m_isLoadingMore || m_hasReachedEnd)
        return;
    const QScrollBar *bar = m_viewport->verticalScrollBar();
    // With a maximum of 1000 and a threshold of 0.8, loading starts at 800. A list shorter than
    // the view has a maximum of 0, so the test holds at once and an overscroll downwards loads
    // more.
    if (bar->value() >= bar->maximum() * m_options.loadMoreThreshold) {
        runDetached(loadNextPage(), this, QStringLiteral("PaginatedListView"));
    }
}

QCoro::Task<void> PaginatedListViewBase::loadNextPage()
{
    if (m_isLoadingMore || m_hasReachedEnd || !m_meta || m_state != PaginationState::loaded)
        co_return;
    const quint64 generation = m_generation;
    m_isLoadingMore = true;
    const int count = itemCount();
    // The extra row is the loading indicator: with 20 items the count becomes 21 and buildRow
    // finds no item for index 20. m_isLoadingMore is already set, so a scroll caused by this can't
    // start a second load.
    m_viewport->setRowCount(count + 1, count);
    // Page number and size continue from the last response, not from the options: page 2 with
    // limit 20 leads to page 3 with limit 20.
    const PaginationParams params{m_meta->page + 1, m_meta->limit};

    QPointer<PaginatedListViewBase> guard(this);
    std::optional<ErasedPage> page;
    try {
        page = co_await fetchErased(params);
    } catch (...) {
        // Silent: the loading row goes away and the next scroll asks the same page again.
    }
    if (!guard)
        co_return;
    // m_isLoadingMore is left alone here, as it may already belong to a next page of the newer
    // list.
    if (generation != m_generation)
        co_return; // the list was refreshed meanwhile: this page belongs to the old one
    m_isLoadingMore = false;
    const int before = itemCount();
    if (page) {
        storePage(*page, true);
        m_meta = page->meta;
        m_hasReachedEnd = !page->meta.hasNext;
    }
    // Also removes the loading row after a failure: 21 rows go back to 20, or become 40 if 20
    // items arrived.
    m_viewport->setRowCount(itemCount(), before);
    if (page) {
        Q_EMIT itemsChanged(itemCount());
        reportItemsChanged();
    }
}

QWidget *PaginatedListViewBase::buildRow(int index)
{
    if (index < itemCount())
        return buildItemRow(index);
    return new PaginationLoadingIndicator;
}

void PaginatedListViewBase::buildSkeleton()
{
    delete m_skeleton;
    m_skeleton = new QWidget;
    auto *outer = new QVBoxLayout(m_skeleton);
    outer->setContentsMargins(m_options.padding);
    outer->setSpacing(0);
    // Without a skeletonBuilder no rows are made and the page stays blank while loading.
    for (int i = 0; i < m_options.skeletonCount && m_options.skeletonBuilder; ++i) {
        auto *holder = new QWidget;
        auto *centre = new ReadableWidthLayout(holder, kMaxRowWidth, kSidePadding);
        centre->setWidget(m_options.skeletonBuilder());
        outer->addWidget(holder);
    }
    outer->addStretch();
    m_stack->addWidget(m_skeleton);
}

void PaginatedListViewBase::showCurrentState()
{
    if (m_state != PaginationState::loading && m_skeleton) {
        m_skeleton->deleteLater();
        m_stack->removeWidget(m_skeleton);
        m_skeleton = nullptr;
    }
    // Deletion is deferred because the retry button inside this view may be what started the load,
    // and its click handler is then still running.
    if (m_state != PaginationState::error && m_errorView) {
        m_stack->removeWidget(m_errorView);
        m_errorView->deleteLater();
        m_errorView = nullptr;
    }
    if (m_state == PaginationState::loading) {
        if (!m_skeleton)
            buildSkeleton();
        m_stack->setCurrentWidget(m_skeleton);
    } else if (m_state == PaginationState::error && m_error) {
        if (m_errorView) {
            m_stack->removeWidget(m_errorView);
            m_errorView->deleteLater();
        }
        // Holds a bare pointer to the list, so an errorBuilder must not let it be called after the
        // list is gone.
        std::function<void()> retryFn = [this] { retry(); };
        QWidget *view = m_options.errorBuilder ? m_options.errorBuilder(m_error, retryFn)
                                               : new FriendlyErrorView(m_error, std::nullopt, retryFn);
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        layout->addStretch();
        m_errorView = holder;
        m_stack->addWidget(holder);
        m_stack->setCurrentWidget(holder);
    } else if (m_state == PaginationState::loaded && itemCount() == 0) {
        m_stack->setCurrentWidget(m_emptyHolder);
    } else {
        m_stack->setCurrentWidget(m_viewport);
    }
}

void PaginatedListViewBase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 || event->matches(QKeySequence::Refresh)) {
        retry();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace solmek
