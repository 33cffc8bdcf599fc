/*
 * Scrolls a column of rows that the item builder makes on demand. buildMore() appends rows in
 * index order until they reach far enough below the scroll position, and relayout() places them
 * and sizes the content. Scrolling, resizing and a new count lead to both; a layout request on the
 * content leads to relayout() alone.
 */
#include "kit/centered_list_view.h"

#include "kit/centered_on_desktop.h"
#include "utils/widget_context.h"

#include <QEvent>
#include <QScrollBar>

namespace solmek {

CenteredListView::CenteredListView(int itemCount, ItemBuilder itemBuilder, QMargins padding, qreal maxWidth,
                                   qreal horizontalPadding, QWidget *parent)
    : QScrollArea(parent),
      m_count(std::max(0, itemCount)),
      m_builder(std::move(itemBuilder)),
      m_padding(padding),
      m_maxWidth(maxWidth),
      m_hPadding(horizontalPadding)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget();
    m_content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setWidget(m_content);
    m_content->installEventFilter(this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildMore(); });
}

void CenteredListView::setItemCount(int count)
{
    count = std::max(0, count);
    // Only surplus rows at the end go; rows that stay are not built again, even if their items
    // have changed.
    while (m_rows.size() > count)
        delete m_rows.takeLast();
    m_count = count;
    buildMore();
    relayout();
}

int CenteredListView::rowWidth() const
{
    const int available = viewport()->width() - m_padding.left() - m_padding.right();
    if (!WidgetContext::isExpanded(this))
        return std::max(0, available);
    return int(CenteredOnDesktop::contentWidth(available, m_maxWidth, m_hPadding));
}

void CenteredListView::buildMore()
{
    if (!m_builder)
        return;
    // With a viewport 600 high scrolled to 900, rows are built down to 2100, one screen past the
    // visible end at 1500.
    const int wanted = verticalScrollBar()->value() + 2 * std::max(1, viewport()->height());
    bool built = false;
    while (m_rows.size() < m_count && (m_rows.isEmpty() || m_content->height() - m_padding.bottom() < wanted)) {
        QWidget *row = m_builder(this, int(m_rows.size()));
        if (!row)
            row = new QWidget();
        // A null from the builder became an empty widget, which keeps positions in m_rows equal to
        // item indexes.
        row->setParent(m_content);
        row->show();
        m_rows.append(row);
        built = true;
        // The loop's condition reads the content height, which has to include the new row.
        relayout();
    }
    if (built)
        relayout();
}

void CenteredListView::relayout()
{
    // Resizing the content can move the scroll bar, which calls buildMore() and so leads back
    // here.
    if (m_inLayout)
        return;
    m_inLayout = true;
    const int w = rowWidth();
    const int available = viewport()->width() - m_padding.left() - m_padding.right();
    // An available width of 1000 and rows 700 wide give 150 on either side.
    const int x = m_padding.left() + std::max(0, (available - w) / 2);
    int y = m_padding.top();
    for (QWidget *row : std::as_const(m_rows)) {
        const int h = row->hasHeightForWidth() ? row->heightForWidth(w) : row->sizeHint().height();
        row->setGeometry(x, y, w, h);
        y += h;
    }
    m_content->resize(viewport()->width(), y + m_padding.bottom());
    m_inLayout = false;
}

void CenteredListView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Goes first because a new width can change row heights, and buildMore() compares the content
    // height.
    relayout();
    buildMore();
}

bool CenteredListView::eventFilter(QObject *watched, QEvent *event)
{
    // The content has no layout of its own, so a row whose size hint changes is placed again from
    // here.
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        relayout();
    return QScrollArea::eventFilter(watched, event);
}

} // namespace solmek
