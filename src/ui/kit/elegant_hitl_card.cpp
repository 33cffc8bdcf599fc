/*
 * Holds one replaceable content widget on a decorated surface that can be switched off. The fill
 * and border are painted here, while the shadow is a separate object that asks this card for its
 * shadow list, so a visibility change has to reach both.
 */
#include "kit/elegant_hitl_card.h"

#include "kit/elegant_surface_shadow.h"

#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

ElegantHitlCard::ElegantHitlCard(QWidget *content, QMargins padding, QWidget *parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(padding);
    m_layout->setSpacing(0);
    // The list is computed when the callback runs, and a hidden surface yields an empty one.
    m_shadow = new ElegantSurfaceShadow(
        this, [this] { return m_surfaceVisible ? shadows() : ShadowList{}; }, kRadius);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    setContent(content);
}

void ElegantHitlCard::setContent(QWidget *content)
{
    // Setting the same widget again must stop here, or the delete below would destroy the content
    // about to be shown.
    if (m_content == content)
        return;
    // The QPointer is null if the old content was already destroyed elsewhere, which prevents a
    // second delete.
    if (m_content)
        delete m_content.data();
    m_content = content;
    if (content)
        m_layout->addWidget(content);
}

void ElegantHitlCard::setPadding(QMargins padding) { m_layout->setContentsMargins(padding); }

QMargins ElegantHitlCard::padding() const { return m_layout->contentsMargins(); }

ShadowList ElegantHitlCard::shadows()
{
    return {{withAlpha(AppTheme::accent(), 0.1), {0, 2}, 18, 0}, {AppTheme::blackAt(0.04), {0, 1}, 6, 0}};
}

BoxDecoration ElegantHitlCard::decoration() const
{
    BoxDecoration d;
    d.fill = AppTheme::bgCard(this);
    d.borderColor = withAlpha(AppTheme::accent(), 0.4);
    d.borderWidth = 1;
    d.setRadius(kRadius);
    return d;
}

void ElegantHitlCard::setSurfaceVisible(bool visible)
{
    if (m_surfaceVisible == visible)
        return;
    m_surfaceVisible = visible;
    // update() repaints just this widget, so the shadow has to be told separately.
    m_shadow->refresh();
    update();
}

void ElegantHitlCard::paintEvent(QPaintEvent *)
{
    if (!m_surfaceVisible)
        return;
    // The shadows are painted by the sibling under the card.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    AppTheme::paintDecoration(painter, QRectF(rect()), decoration());
}

} // namespace solmek
