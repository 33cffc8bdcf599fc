/*
 * Holds one child in a padded layout and paints a decorated box behind it, while a separate
 * sibling widget draws the shadows.
 */
#include "kit/elegant_surface.h"

#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

ElegantSurface::ElegantSurface(QMargins padding, QWidget *parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(padding);
    m_layout->setSpacing(0);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

void ElegantSurface::setChild(QWidget *child)
{
    // Passing null just removes the current child. Adding to the layout also makes the surface the
    // child's parent.
    if (replaceOwned(m_child, child) && child)
        m_layout->addWidget(child);
}

void ElegantSurface::setPadding(QMargins padding) { m_layout->setContentsMargins(padding); }

QMargins ElegantSurface::padding() const { return m_layout->contentsMargins(); }

void ElegantSurface::attachShadow(ElegantSurfaceShadow::ShadowsFn shadows, qreal radius)
{
    // One shadow per surface: a second call would leave two siblings drawing.
    Q_ASSERT(!m_shadow);
    m_shadow = new ElegantSurfaceShadow(this, std::move(shadows), radius);
}

void ElegantSurface::refreshShadow()
{
    if (m_shadow)
        m_shadow->refresh();
}

void ElegantSurface::paintSurface(QPainter &painter, BoxDecoration box) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is a by-value copy, so the caller's decoration keeps its shadows.
    box.shadows.clear();
    AppTheme::paintDecoration(painter, QRectF(rect()), box);
}

// The slot is a QPointer, so a widget already destroyed elsewhere reads as null and is not deleted
// twice.
bool ElegantSurface::replaceOwned(QPointer<QWidget> &slot, QWidget *widget)
{
    if (slot == widget)
        return false;
    if (slot)
        delete slot.data();
    slot = widget;
    return true;
}

} // namespace solmek
