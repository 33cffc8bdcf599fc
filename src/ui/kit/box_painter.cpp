/*
 * Draws the shadows, fill and border of a rounded box around one shared rectangle.
 */
#include "kit/box_painter.h"

#include "theme/shadow_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace solmek {

void paintRoundedBox(QPainter &painter, const QRectF &rect, const BoxStyle &style)
{
    const bool bordered = style.borderColor.isValid() && style.borderWidth > 0;
    // A stroke is centred on its path, so half of it falls outside. With a border 2 wide, a rect
    // 100 wide gives a box 98 wide, and the stroke's outer edge meets the rect.
    const qreal inset = bordered ? style.borderWidth / 2 : 0;
    const QRectF box = rect.adjusted(inset, inset, -inset, -inset);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!style.shadows.isEmpty()) {
        BoxDecoration shape;
        shape.setRadius(style.radius);
        ShadowPainter::paint(painter, box, shape, style.shadows);
    }
    QPainterPath path;
    path.addRoundedRect(box, style.radius, style.radius);
    if (style.fill.isValid() && style.fill.alpha() > 0)
        painter.fillPath(path, style.fill);
    if (bordered) {
        painter.setPen(QPen(style.borderColor, style.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();
}

} // namespace solmek
