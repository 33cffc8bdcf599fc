/*
 * Wraps one child widget in fixed padding and paints a rounded, bordered background behind it,
 * repainting when the theme changes because the colours are looked up during painting.
 */
#include "kit/elegant_filter_bar.h"

#include "theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

ElegantFilterBar::ElegantFilterBar(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    // A null child is allowed and leaves an empty strip of padding, 24 px high.
    if (child)
        layout->addWidget(child);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

void ElegantFilterBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the pen width, so the border is not clipped at the widget's edge.
    const qreal inset = 0.25;
    painter.setBrush(AppTheme::bgSecondary(this));
    painter.setPen(QPen(AppTheme::bdrHairline(this), 0.5));
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), AppTheme::radiusMenu,
                            AppTheme::radiusMenu);
}

} // namespace solmek
