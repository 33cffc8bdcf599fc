#pragma once

#include "theme/app_theme.h"

#include <QColor>

class QPainter;
class QRectF;

namespace solmek {

// A rounded box of one corner radius. An invalid or clear fill paints no fill; an invalid
// border colour or a zero width paints no border (a zero-width pen would be a cosmetic line).
// Every member has a default, so a designated initializer may name only what it needs.
struct BoxStyle {
    QColor fill = {};
    QColor borderColor = {};
    qreal borderWidth = 0;
    qreal radius = 0;
    ShadowList shadows = {};
};

// Shadows, fill, then border, antialiased; the painter's state is left as it was. Fill and
// border share the rect inset by half the border width, so the stroke stays inside `rect`.
void paintRoundedBox(QPainter &painter, const QRectF &rect, const BoxStyle &style);

} // namespace solmek
