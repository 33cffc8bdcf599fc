#include "kit/list_page_frame.h"

#include "kit/elegant_button_primary.h"
#include "kit/loading_indicators.h"
#include "kit/progress_indicator.h"
#include "kit/readable_width_layout.h"
#include "kit/virtual_row_viewport.h"
#include "theme/app_theme.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kSkeletonRows = 5;
constexpr int kSkeletonLines = 2;

// A state view reports its role, and a skeleton that it is busy.
class StateAccessible : public QAccessibleWidget {
public:
    explicit StateAccessible(ListPageFrameState *view) : QAccessibleWidget(view, view->role()) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.busy = static_cast<const ListPageFrameState *>(widget())->isBusy();
        return s;
    }
};

QAccessibleInterface *stateAccessibleFactory(const QString &key, QObject *object)
{
    if (key == QLatin1String("solmek::ListPageFrameState") && object && object->isWidgetType())
        return new StateAccessible(static_cast<ListPageFrameState *>(object));
    return nullptr;
}

QWidget *defaultSkeleton()
{
    auto *column = new QWidget;
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kSkeletonRows; ++i)
        rows->addWidget(new ShimmerListItem(kSkeletonLines));
    rows->addStretch();
    return column;
}

// `view` filling `holder`, or the top of it when `top` is set.
void fill(QWidget *holder, QWidget *view, QMargins margins, bool top)
{
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(margins);
    column->setSpacing(0);
    column->addWidget(view, top ? 0 : 1);
    if (top)
        column->addStretch();
}

} // namespace

ListPageFrameState::ListPageFrameState(QAccessible::Role role, bool busy, QWidget *parent)
    : QWidget(parent), m_role(role), m_busy(busy)
{
    static const bool installed = (QAccessible::installFactory(stateAccessibleFactory), true);
    Q_UNUSED(installed);
}

ListPageFrame::ListPageFrame(ListModelBase *model, RowBuilder rows, Texts texts, Options options, QWidget *parent)
    : QWidget(parent), m_model(model), m_rows(std::move(rows)), m_texts(std::move(texts)), m_options(std::move(options))
{
    setObjectName(QStringLiteral("listPageFrame"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_skeleton = new ListPageFrameState(QAccessible::StaticText, true, this);
    m_skeleton->setObjectName(QStringLiteral("listPageSkeleton"));
    m_skeleton->setAccessibleName(m_texts.loading);
    fill(m_skeleton, m_options.skeleton ? m_options.skeleton() : defaultSkeleton(), {}, false);
    m_stack->addWidget(m_skeleton);

    m_viewport = new VirtualRowViewport(this);
    m_viewport->setAccessibleName(m_texts.list);
    m_viewport->setFrameShape(QFrame::NoFrame);
    m_viewport->setPadding(m_options.padding);
    m_viewport->setRowBuilder([this](int index) { return buildRow(index); });
    if (m_options.rowKey) {
        m_viewport->setRowKey(
            [this](int index) { return index < m_model->count() ? m_options.rowKey(index) : QString(); });
    }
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

    m_empty = new ListPageFrameState(QAccessible::Grouping, false, this);
    m_empty->setObjectName(QStringLiteral("listPageEmpty"));
    m_empty->setAccessibleName(m_texts.empty);
    if (m_options.emptyView) {
        m_emptyContent = m_options.emptyView();
    } else {
        m_emptyLabel = new QLabel(m_texts.empty);
        m_emptyLabel->setAlignment(Qt::AlignCenter);
        m_emptyLabel->setWordWrap(true);
        m_emptyContent = m_emptyLabel;
    }
    // A view the page built brings its own margins.
    fill(m_empty, m_emptyContent, m_options.emptyView ? QMargins() : m_options.padding, false);
    m_stack->addWidget(m_empty);

    m_error = new ListPageFrameState(QAccessible::Grouping, false, this);
    m_error->setObjectName(QStringLiteral("listPageError"));
    m_error->setAccessibleName(m_texts.error.value_or(QString()));
    if (m_options.errorView) {
        auto *column = new QVBoxLayout(m_error);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    } else {
        auto *column = new QVBoxLayout(m_error);
        column->setContentsMargins(m_options.padding);
        column->setSpacing(AppTheme::space8);
        column->addStretch();
        m_errorTitle = new QLabel(m_texts.error.value_or(QString()), m_error);
        m_errorTitle->setAlignment(Qt::AlignCenter);
        m_errorTitle->setWordWrap(true);
        column->addWidget(m_errorTitle);
        m_failureLabel = new QLabel(m_error);
        m_failureLabel->setAlignment(Qt::AlignCenter);
        m_failureLabel->setWordWrap(true);
        // The server's text stays text.
        m_failureLabel->setTextFormat(Qt::PlainText);
        column->addWidget(m_failureLabel);
        QPointer<ListModelBase> target(m_model);
        m_retry = new PrimaryButton(
            m_texts.retry,
            [target] {
                if (target)
                    target->retry();
            },
            m_error);
        m_retry->setObjectName(QStringLiteral("listPageRetry"));
        m_retry->setAccessibleName(m_texts.retry);
        column->addWidget(m_retry, 0, Qt::AlignCenter);
        column->addStretch();
    }
    m_stack->addWidget(m_error);

    m_indicator = new CircularLoader(this);
    m_indicator->setAccessibleName(m_texts.refreshing);
    m_indicator->hide();

    connect(m_viewport->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_pulled = 0;
        onScroll();
    });
    connect(m_viewport, &VirtualRowViewport::overscrolled, this, [this](int delta) {
        if (delta < 0) {
            // A list shorter than its view never scrolls: the wheel down asks for more.
            if (m_model->state() == ListModelBase::State::loaded)
                m_model->loadMore();
            return;
        }
        if (!m_options.pullToRefresh)
            return;
        m_pulled += delta;
        if (m_pulled >= pullDistance) {
            m_pulled = 0;
            refresh();
        }
    });
    connect(m_model, &ListModelBase::rowsReset, this, [this] { syncRows(true, 0); });
    // Rows edited in place by key: only those are built again.
    connect(m_model, &ListModelBase::rowsInserted, this, [this](int first, int count) {
        m_viewport->insertRows(first, count);
        m_rowsShown = m_model->count();
    });
    connect(m_model, &ListModelBase::rowsRemoved, this, [this](int first, int count) {
        m_viewport->removeRows(first, count);
        m_rowsShown = m_model->count();
    });
    connect(m_model, &ListModelBase::rowsChanged, this, [this](int first, int count) {
        for (int i = first; i < first + count; ++i)
            m_viewport->rebuildRow(i);
    });
    connect(m_model, &ListModelBase::rowsAppended, this, [this](int first, int) { syncRows(false, first); });
    connect(m_model, &ListModelBase::changed, this, [this] {
        syncRows(false, std::min(m_model->count(), m_rowsShown));
        syncView();
    });
    syncRows(true, 0);
    syncView();
}

ListPageFrame::~ListPageFrame() = default;

ListPageFrame::View ListPageFrame::shownView() const
{
    switch (m_model->state()) {
    case ListModelBase::State::loadingFirstPage: return View::skeleton;
    case ListModelBase::State::empty: return View::empty;
    case ListModelBase::State::error:
        // A failed further page keeps the rows in view; the next scroll asks for it again.
        if (m_texts.error && m_model->failedPage() == 1)
            return View::error;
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
    if (m_emptyLabel)
        m_emptyLabel->setText(text);
}

void ListPageFrame::refresh() { m_model->refresh(); }

bool ListPageFrame::isRefreshing() const { return m_model->isRefreshing(); }

int ListPageFrame::wantedRows() const
{
    return m_model->count() + (m_model->state() == ListModelBase::State::loadingMore ? 1 : 0);
}

void ListPageFrame::syncRows(bool reset, int firstChanged)
{
    const int rows = wantedRows();
    if (reset && m_options.rowKey && m_model->lastResetWasRefilter())
        m_viewport->resetRowsKeepingKeys(rows);
    else if (reset)
        m_viewport->resetRows(rows);
    else if (rows != m_viewport->rowCount() || m_model->count() != m_rowsShown)
        m_viewport->setRowCount(rows, firstChanged); // from where the loading row was
    m_rowsShown = m_model->count();
}

void ListPageFrame::syncView()
{
    const View view = shownView();
    QWidget *shown = m_viewport;
    switch (view) {
    case View::skeleton: shown = m_skeleton; break;
    case View::empty: shown = m_empty; break;
    case View::error: shown = m_error; break;
    case View::list: break;
    }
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
    if (view != m_lastView) {
        m_lastView = view;
        Q_EMIT viewChanged(view);
    }
}

void ListPageFrame::showFailure(const QString &failure)
{
    m_error->setAccessibleDescription(failure);
    if (!m_options.errorView) {
        m_failureLabel->setText(failure);
        return;
    }
    // Built when the view comes up and for each new failure, not on every change meanwhile.
    if (m_errorBuiltFor == failure)
        return;
    m_errorBuiltFor = failure;
    if (m_errorContent) {
        m_errorContent->hide();
        m_errorContent->deleteLater();
    }
    QPointer<ListModelBase> target(m_model);
    m_errorContent = m_options.errorView(failure, [target] {
        if (target)
            target->retry();
    });
    m_errorContent->setParent(m_error);
    m_error->layout()->addWidget(m_errorContent);
}

void ListPageFrame::onScroll()
{
    const QScrollBar *bar = m_viewport->verticalScrollBar();
    if (bar->value() >= bar->maximum() * m_options.loadMoreThreshold)
        m_model->loadMore();
}

QWidget *ListPageFrame::buildRow(int index)
{
    if (index < m_model->count())
        return m_rows(index);
    QWidget *row = m_options.loadingRow ? m_options.loadingRow() : new PaginationLoadingIndicator;
    if (row->accessibleName().isEmpty())
        row->setAccessibleName(m_texts.loadingMore);
    return row;
}

void ListPageFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize size = m_indicator->sizeHint();
    m_indicator->setGeometry((width() - size.width()) / 2, AppTheme::space16, size.width(), size.height());
}

} // namespace solmek
