/*
 * Gives one child either the full width of the box or, when WidgetContext reports an expanded
 * window, a capped and centred width. childWidthFor() makes that choice for both relayout() and
 * heightForWidth(), so the height reported to a parent layout is measured at the width the child
 * then gets. Geometry is applied on resize, on show and on layout requests. The child is held by a
 * guarded pointer, and the methods fall back to empty results once it is gone.
 */
#include "kit/centered_on_desktop.h"

#include "utils/widget_context.h"

#include <QEvent>

namespace solmek {

CenteredOnDesktop::CenteredOnDesktop(QWidget *child, qreal maxWidth, qreal horizontalPadding, QWidget *parent)
    : QWidget(parent), m_child(child), m_maxWidth(maxWidth), m_padding(horizontalPadding)
{
    if (child) {
        child->setParent(this);
        child->show();
    }
    // The child's vertical policy and height-for-width flag are read once, here; a later change in
    // the child does not reach this policy.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (child)
        policy.setVerticalPolicy(child->sizePolicy().verticalPolicy());
    policy.setHeightForWidth(child && child->hasHeightForWidth());
    setSizePolicy(policy);
}

qreal CenteredOnDesktop::contentWidth(qreal available, qreal maxWidth, qreal horizontalPadding)
{
    // With padding 96 and maximum 1280, 1600 gives inner 1408 and a result of 1280, while 1000
    // gives 808. At 150 inner is negative, so the maximum is taken and then cut to 150.
    const qreal inner = available - 2 * horizontalPadding;
    const qreal width = inner > 0 ? std::clamp(inner, 0.0, maxWidth) : maxWidth;
    return std::min(width, available);
}

int CenteredOnDesktop::childWidthFor(int width) const
{
    if (!WidgetContext::isExpanded(this))
        return width;
    return int(contentWidth(width, m_maxWidth, m_padding));
}

bool CenteredOnDesktop::hasHeightForWidth() const { return m_child && m_child->hasHeightForWidth(); }

int CenteredOnDesktop::heightForWidth(int width) const
{
    if (!m_child)
        return 0;
    return m_child->hasHeightForWidth() ? m_child->heightForWidth(childWidthFor(width)) : m_child->sizeHint().height();
}

QSize CenteredOnDesktop::sizeHint() const { return m_child ? m_child->sizeHint() : QSize(); }

QSize CenteredOnDesktop::minimumSizeHint() const { return m_child ? m_child->minimumSizeHint() : QSize(); }

void CenteredOnDesktop::relayout()
{
    if (!m_child)
        return;
    const int w = childWidthFor(width());
    m_child->setGeometry((width() - w) / 2, 0, w, height());
}

void CenteredOnDesktop::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool CenteredOnDesktop::event(QEvent *event)
{
    // The window class can change without this box changing size.
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(event);
}

} // namespace solmek
