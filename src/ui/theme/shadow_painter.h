#pragma once

#include "theme/app_theme.h"

#include <QPainterPath>

namespace solmek {

// Soft box shadows for painted surfaces: a blurred, tinted copy of the box's shape.
class ShadowPainter {
public:
    ShadowPainter() = delete;

    static QPainterPath roundedPath(const QRectF &rect, qreal topLeft, qreal topRight, qreal bottomRight,
                                    qreal bottomLeft);
    // Paints the shadows of the box `rect` shaped by the radii of `shape`.
    static void paint(QPainter &painter, const QRectF &rect, const BoxDecoration &shape, const ShadowList &shadows);
    static int reach(const ShadowList &shadows);
};

} // namespace solmek
