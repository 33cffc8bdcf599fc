/*
 * Holds a single layout item and centres it at a width limited for reading, using the same width
 * rule for placement and for height.
 */
#include "kit/readable_width_layout.h"

#include "utils/widget_context.h"

#include <QWidget>

#include <algorithm>

namespace solmek {

std::optional<int> readableContentWidth(const QWidget *context, int available, int maxWidth, int sidePadding)
{
    if (!WidgetContext::isExpanded(context))
        return std::nullopt;
    const int rest = available - 2 * sidePadding;
    if (rest <= 0)
        return std::nullopt;
    // With 1200 available, paddings of 24 and a maximum of 800, the rest is 1152 and the result
    // 800. The maximum must not be negative, as std::clamp needs ordered bounds.
    return std::clamp(rest, 0, maxWidth);
}

ReadableWidthLayout::ReadableWidthLayout(QWidget *parent, int maxWidth, int sidePadding)
    : QLayout(parent), m_maxWidth(maxWidth), m_sidePadding(sidePadding)
{
    setContentsMargins(0, 0, 0, 0);
}

ReadableWidthLayout::~ReadableWidthLayout() { delete m_item; }

void ReadableWidthLayout::setWidget(QWidget *widget) { addWidget(widget); }

void ReadableWidthLayout::addItem(QLayoutItem *item)
{
    // The layout owns one item, so a second one replaces the first. Deleting a widget's item
    // leaves the widget itself alive.
    delete m_item;
    m_item = item;
    invalidate();
}

QLayoutItem *ReadableWidthLayout::itemAt(int index) const { return index == 0 ? m_item : nullptr; }

QLayoutItem *ReadableWidthLayout::takeAt(int index)
{
    if (index != 0 || !m_item)
        return nullptr;
    // Ownership passes to the caller; clearing m_item keeps the destructor from deleting it too.
    QLayoutItem *item = m_item;
    m_item = nullptr;
    return item;
}

QSize ReadableWidthLayout::sizeHint() const { return m_item ? m_item->sizeHint() : QSize(); }

QSize ReadableWidthLayout::minimumSize() const { return m_item ? m_item->minimumSize() : QSize(); }

int ReadableWidthLayout::childWidth(int available) const
{
    return readableContentWidth(parentWidget(), available, m_maxWidth, m_sidePadding).value_or(available);
}

void ReadableWidthLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    if (!m_item)
        return;
    const int w = childWidth(rect.width());
    m_item->setGeometry(QRect(rect.x() + (rect.width() - w) / 2, rect.y(), w, rect.height()));
}

bool ReadableWidthLayout::hasHeightForWidth() const { return m_item && m_item->hasHeightForWidth(); }

int ReadableWidthLayout::heightForWidth(int width) const
{
    // Asks at the width setGeometry() will give the child, not the full one, so that wrapped text
    // gets the height it needs.
    return m_item ? m_item->heightForWidth(childWidth(width)) : 0;
}

} // namespace solmek
