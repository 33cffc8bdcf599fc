/*
 * Lays out items from left to right and opens a new line when the next one would pass the
 * available width. doLayout() holds the line breaking for both uses: heightForWidth() runs it to
 * measure and setGeometry() runs it to place, so the two agree on the height. sizeHint() asks for
 * room for one single line, while minimumSize() settles for the largest single item. Items that
 * report isEmpty(), such as hidden widgets, take neither room nor a gap.
 */
#include "kit/wrap_row_layout.h"

#include <QWidget>

#include <algorithm>

namespace solmek {

WrapRowLayout::WrapRowLayout(QWidget *parent, int hSpacing, int vSpacing, Qt::Alignment lineAlignment)
    : QLayout(parent), m_hSpacing(hSpacing), m_vSpacing(vSpacing), m_lineAlignment(lineAlignment)
{
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items; deleting a widget's item leaves the widget itself to its parent.
WrapRowLayout::~WrapRowLayout() { qDeleteAll(m_items); }

void WrapRowLayout::addItem(QLayoutItem *item) { m_items.append(item); }

// QList::value() gives null past the end, which is how Qt's walks over a layout know to stop.
QLayoutItem *WrapRowLayout::itemAt(int index) const { return m_items.value(index); }

QLayoutItem *WrapRowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize WrapRowLayout::sizeHint() const
{
    // One line holding everything.
    int w = 0;
    int h = 0;
    int visible = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        w += item->sizeHint().width();
        h = std::max(h, item->sizeHint().height());
        ++visible;
    }
    if (visible > 1)
        w += (visible - 1) * m_hSpacing;
    const QMargins m = contentsMargins();
    return {w + m.left() + m.right(), h + m.top() + m.bottom()};
}

QSize WrapRowLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void WrapRowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

int WrapRowLayout::heightForWidth(int width) const { return doLayout(QRect(0, 0, width, 0), false); }

int WrapRowLayout::doLayout(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Line {
        QList<QLayoutItem *> items;
        int width = 0;
        int height = 0;
    };
    QList<Line> lines(1);
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        Line &line = lines.last();
        // With a width of 100 and gaps of 10, items of 40, 40 and 30 need 40, 90 and 130, so the
        // third wraps. A line's first item is taken at any width, as wrapping it would only leave
        // an empty line behind.
        const int needed = line.items.isEmpty() ? hint.width() : line.width + m_hSpacing + hint.width();
        if (!line.items.isEmpty() && needed > area.width()) {
            lines.append(Line{});
            lines.last().items.append(item);
            lines.last().width = hint.width();
            lines.last().height = hint.height();
            continue;
        }
        line.items.append(item);
        line.width = needed;
        line.height = std::max(line.height, hint.height());
    }
    int y = area.y();
    bool first = true;
    for (const Line &line : lines) {
        // With nothing visible the seeded line stays empty and the height is the margins alone.
        if (line.items.isEmpty())
            continue;
        if (!first)
            y += m_vSpacing;
        first = false;
        int x = area.x();
        if (m_lineAlignment & Qt::AlignHCenter)
            x += std::max(0, (area.width() - line.width) / 2);
        else if (m_lineAlignment & Qt::AlignRight)
            x += std::max(0, area.width() - line.width);
        for (QLayoutItem *item : line.items) {
            const QSize hint = item->sizeHint();
            const int w = std::min(hint.width(), area.width());
            if (apply)
                item->setGeometry(QRect(x, y + (line.height - hint.height()) / 2, w, hint.height()));
            x += w + m_hSpacing;
        }
        y += line.height;
    }
    const QMargins m = contentsMargins();
    return y - area.y() + m.top() + m.bottom();
}

} // namespace solmek
