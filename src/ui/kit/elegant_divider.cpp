/*
 * Draws a one-pixel line at the top of the contents rectangle; the padding is stored as the
 * contents margins, so the size hint and the line position come from the same values.
 */
#include "kit/elegant_divider.h"

#include "theme/app_theme.h"

#include <QPainter>

namespace solmek {

ElegantDivider::ElegantDivider(std::optional<QMargins> padding, QWidget *parent) : QWidget(parent)
{
    setContentsMargins(padding.value_or(QMargins()));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Mouse events go to what lies behind the divider.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor ElegantDivider::lineColor()
{
    // The same in dark mode on purpose: the line nearly vanishes there.
    return AppTheme::blackAt(0.04);
}

QRect ElegantDivider::lineRect() const
{
    const QRect area = contentsRect();
    return QRect(area.left(), area.top(), area.width(), kThickness);
}

QSize ElegantDivider::sizeHint() const
{
    // Margins of 4 above and 6 below give a height of 4 + 1 + 6 = 11.
    const QMargins m = contentsMargins();
    return QSize(m.left() + m.right(), m.top() + kThickness + m.bottom());
}

QSize ElegantDivider::minimumSizeHint() const { return sizeHint(); }

void ElegantDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(lineRect(), lineColor());
}

} // namespace solmek
