/*
 * Places items in columns, each one under the column that ends highest. One routine, place(), does
 * both jobs: heightForWidth() runs it as a dry measurement, and setGeometry() runs it to move the
 * items and remember the result. The remembered rectangles and heights let a later pass skip the
 * leading items that did not change. Each edit of the item list therefore cuts those records back
 * to the part still valid, and a new column setting discards them through m_placedWidth.
 */
#include "features/dashboard/masonry_layout.h"

#include <QWidget>
#include <QWidgetItem>

#include <algorithm>

namespace solmek {

MasonryLayout::MasonryLayout(QWidget *parent) : QLayout(parent) {}

MasonryLayout::~MasonryLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void MasonryLayout::setColumnCount(int columns)
{
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    // Matches no real column width, so the next placement starts again at the first item.
    m_placedWidth = -1;
    invalidate();
}

void MasonryLayout::setGap(int gap)
{
    gap = std::max(0, gap);
    if (gap == m_gap)
        return;
    m_gap = gap;
    m_placedWidth = -1;
    invalidate();
}

void MasonryLayout::setMaxColumnWidth(int width)
{
    width = std::max(0, width);
    if (width == m_maxColumnWidth)
        return;
    m_maxColumnWidth = width;
    m_placedWidth = -1;
    invalidate();
}

void MasonryLayout::insertWidget(int index, QWidget *widget)
{
    addChildWidget(widget);
    // Clamped after addChildWidget, which takes the widget out first if this layout already holds
    // it and so may shorten the list.
    index = std::clamp(index, 0, int(m_items.size()));
    m_items.insert(index, new QWidgetItem(widget));
    // Everything from the new item on moves.
    m_placed = m_placed.mid(0, index);
    m_heights = m_heights.mid(0, index);
    invalidate();
}

void MasonryLayout::setWidgets(const QList<QWidget *> &widgets)
{
    // Length of the common start: going from A B C D to A C B D gives 1, and only A keeps its item
    // and place.
    int same = 0;
    while (same < m_items.size() && same < widgets.size() && m_items.at(same)->widget() == widgets.at(same))
        ++same;
    if (same == m_items.size() && same == widgets.size())
        return;
    // Deletes the layout items, not their widgets. This comes before the additions because
    // addChildWidget would otherwise find a returning widget still in this layout.
    while (m_items.size() > same)
        delete m_items.takeLast();
    for (int i = same; i < widgets.size(); ++i) {
        addChildWidget(widgets.at(i));
        m_items.append(new QWidgetItem(widgets.at(i)));
    }
    m_placed = m_placed.mid(0, same);
    m_heights = m_heights.mid(0, same);
    invalidate();
}

void MasonryLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

// Null past the end, which is how Qt's layout code knows to stop iterating.
QLayoutItem *MasonryLayout::itemAt(int index) const { return m_items.value(index, nullptr); }

QLayoutItem *MasonryLayout::takeAt(int index)
{
    // The null also ends the destructor's loop.
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    m_placed = m_placed.mid(0, index);
    m_heights = m_heights.mid(0, index);
    invalidate();
    return item;
}

QSize MasonryLayout::sizeHint() const
{
    // Once placed, the hint is the width the layout has. Asking each tile for its own hint lays
    // its wrapped texts out at that tile's natural width, and again at the column width
    // straight after (a tile keeps the height of one width only): every tile, on every pass.
    if (m_laidWidth > 0)
        return {m_laidWidth, heightForWidth(m_laidWidth)};
    const QMargins m = contentsMargins();
    int width = 0;
    for (QLayoutItem *item : m_items)
        width = std::max(width, item->sizeHint().width());
    // Widest item 200, three columns and a gap of 10 give 600 + 20, plus the margins.
    width = width * m_columns + m_gap * (m_columns - 1) + m.left() + m.right();
    return {width, heightForWidth(width)};
}

QSize MasonryLayout::minimumSize() const
{
    // Margins only, so the items' own minimum widths never stop the layout from narrowing.
    const QMargins m = contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

int MasonryLayout::heightForWidth(int width) const
{
    // The scroll area and the layout machinery ask several times per pass: one placement per
    // width until something changes.
    if (width != m_hfwWidth) {
        // The cast is sound because place() writes no member when `apply` is false.
        m_hfwHeight = const_cast<MasonryLayout *>(this)->place(QRect(0, 0, width, 0), false);
        m_hfwWidth = width;
    }
    return m_hfwHeight;
}

void MasonryLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    m_laidWidth = rect.width();
    // The same rectangle needs no work, since invalidate() clears m_appliedRect whenever something
    // changed.
    if (rect == m_appliedRect)
        return;
    place(rect, true);
    m_appliedRect = rect;
}

void MasonryLayout::invalidate()
{
    m_hfwWidth = -1;
    // The next setGeometry() places again even at an equal rectangle. m_placed and m_heights stay,
    // so that pass can still skip unchanged leading items.
    m_appliedRect = QRect();
    QLayout::invalidate();
}

MasonryLayout::Geometry MasonryLayout::geometryFor(const QRect &rect) const
{
    const QMargins m = contentsMargins();
    const int inner = std::max(0, rect.width() - m.left() - m.right());
    // Width 1000 without margins, three columns and gap 10 give 980 / 3 = 326. With a limit of 300
    // the columns use 920, and the left edge moves in by 40.
    int columnWidth = std::max(0, (inner - m_gap * (m_columns - 1)) / m_columns);
    if (m_maxColumnWidth > 0)
        columnWidth = std::min(columnWidth, m_maxColumnWidth);
    const int used = columnWidth * m_columns + m_gap * (m_columns - 1);
    return {columnWidth, rect.x() + m.left() + std::max(0, (inner - used) / 2)};
}

int MasonryLayout::itemHeight(QLayoutItem *item, int width) const
{
    // -1 marks an item that takes no space, such as a hidden widget; it keeps its index so the
    // lists stay aligned with m_items.
    if (item->isEmpty())
        return -1;
    if (item->hasHeightForWidth())
        return item->heightForWidth(width);
    return item->sizeHint().height();
}

int MasonryLayout::place(const QRect &rect, bool apply)
{
    const QMargins m = contentsMargins();
    const Geometry g = geometryFor(rect);
    const int top = rect.y() + m.top();
    QList<int> heights;
    heights.reserve(m_items.size());
    for (QLayoutItem *item : m_items)
        heights.append(itemHeight(item, g.columnWidth));

    // The first item whose placement may differ; before it the last placement still holds.
    int first = 0;
    // A dry run measures from y 0, so it never reuses the applied rectangles.
    if (apply && g.columnWidth == m_placedWidth && g.left == m_placedLeft && top == m_placedTop) {
        const int known = int(std::min(m_placed.size(), m_heights.size()));
        while (first < known && first < heights.size() && heights.at(first) == m_heights.at(first))
            ++first;
    }

    // The next free y of each column, with the gap already added.
    QList<int> bottoms(m_columns, top);
    QList<QRect> placed = m_placed.mid(0, first);
    for (int i = 0; i < first; ++i) {
        const QRect &r = placed.at(i);
        if (r.isNull())
            continue;
        // Recovers the column from x: left 40, width 300 and gap 10 turn x 660 into 620 / 310 = 2.
        // The test avoids dividing by zero.
        const int column = g.columnWidth + m_gap > 0 ? (r.x() - g.left) / (g.columnWidth + m_gap) : 0;
        // QRect::bottom() is one less than y plus height, hence the 1. Later items overwrite
        // earlier ones, leaving each column's lowest end.
        bottoms[std::clamp(column, 0, m_columns - 1)] = r.bottom() + 1 + m_gap;
    }
    for (int i = first; i < heights.size(); ++i) {
        if (heights.at(i) < 0) {
            placed.append(QRect());
            continue;
        }
        // min_element returns the first of equal values: ends at 110, 60 and 60 give column 1.
        const int column = int(std::min_element(bottoms.begin(), bottoms.end()) - bottoms.begin());
        const QRect r(g.left + column * (g.columnWidth + m_gap), bottoms.at(column), g.columnWidth, heights.at(i));
        placed.append(r);
        bottoms[column] = r.bottom() + 1 + m_gap;
    }
    int bottom = top;
    // Takes off the gap after a column's last item; a column still at `top` has none.
    for (int i = 0; i < m_columns; ++i)
        bottom = std::max(bottom, bottoms.at(i) - (bottoms.at(i) > top ? m_gap : 0));
    if (apply) {
        for (int i = first; i < placed.size(); ++i)
            if (!placed.at(i).isNull())
                m_items.at(i)->setGeometry(placed.at(i));
        m_lastReplaced = int(placed.size()) - first;
        m_placed = placed;
        m_heights = heights;
        m_placedWidth = g.columnWidth;
        m_placedLeft = g.left;
        m_placedTop = top;
    }
    return bottom - rect.y() + m.bottom();
}

} // namespace solmek
