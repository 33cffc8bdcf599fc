/*
 * Draws a themed card around one child widget. decoration() works out the box from the optional
 * colours, the radius and the theme each time it is called, and both paintEvent and the shadow
 * helper go through it, so card and shadow agree.
 */
#include "theme/ui/elegant/clean_container.h"

#include "theme/ui/elegant/elegant_surface_shadow.h"

#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

CleanContainer::CleanContainer(QWidget *child, QMargins padding, qreal radius, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(padding);
    m_layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_shadow = new ElegantSurfaceShadow(this, [this] { return decoration().shadows; }, m_radius);
    // A repaint is enough here, as the card keeps no decoration between paints.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    setChild(child);
}

void CleanContainer::setChild(QWidget *child)
{
    // Without this return, setting the current child again would delete the very widget being set.
    if (m_child == child)
        return;
    // The container owns its child: the replaced one is deleted at once, and its old pointer must
    // not be used afterwards. Passing null leaves the card empty.
    if (m_child)
        delete m_child.data();
    m_child = child;
    if (child)
        m_layout->addWidget(child);
}

void CleanContainer::setPadding(QMargins padding)
{
    m_layout->setContentsMargins(padding);
}

QMargins CleanContainer::padding() const
{
    return m_layout->contentsMargins();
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
    painter.setRenderHint(QPainter::Antialiasing);
    BoxDecoration box = decoration();
    // The shadows reach outside this widget; the sibling under it paints them.
    box.shadows.clear();
    AppTheme::paintDecoration(painter, QRectF(rect()), box);
}

} // namespace solmek
