/*
 * Paints a themed card around one child. The decoration is rebuilt from the theme and the stored
 * overrides at every paint, so a colour setter only has to store its value and ask for a repaint.
 */
#include "kit/clean_container.h"

#include <QPainter>

namespace solmek {

CleanContainer::CleanContainer(QWidget *child, QMargins padding, qreal radius, QWidget *parent)
    : ElegantSurface(padding, parent), m_radius(radius)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Passed as a callback, so the shadows come from the decoration at the moment they are asked
    // for.
    attachShadow([this] { return decoration().shadows; }, m_radius);
    setChild(child);
}

void CleanContainer::setBackgroundColor(std::optional<QColor> color)
{
    m_background = color;
    update();
}

void CleanContainer::setBorderColor(std::optional<QColor> color)
{
    m_border = color;
    update();
}

BoxDecoration CleanContainer::decoration() const
{
    return AppTheme::cleanCardDecorationThemed(this, m_background, m_border, m_radius);
}

void CleanContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintSurface(painter, decoration());
}

} // namespace solmek
