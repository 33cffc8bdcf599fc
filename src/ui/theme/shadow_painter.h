#pragma once

#include "theme/app_theme.h"

#include <QPainterPath>

namespace solmek {

// Soft box shadows for painted surfaces: a blurred, tinted copy of the box's shape. Each shadow
// is blurred once per shape, blur, spread, colour and pixel ratio, for a small reference box,
// and drawn for any box size from its nine slices.
class ShadowPainter {
public:
    ShadowPainter() = delete;

    static QPainterPath roundedPath(const QRectF &rect, qreal topLeft, qreal topRight, qreal bottomRight,
                                    qreal bottomLeft);
    // Paints the shadows of the box `rect` shaped by the radii of `shape`.
    static void paint(QPainter &painter, const QRectF &rect, const BoxDecoration &shape, const ShadowList &shadows);
    // The same shadows blurred anew for this box as a whole, without the slices or the cache:
    // what the slices must reproduce (tests and the paint benchmark compare the two).
    static void paintWhole(QPainter &painter, const QRectF &rect, const BoxDecoration &shape,
                           const ShadowList &shadows);
    static int reach(const ShadowList &shadows);
    // How many shadow images have been blurred in this process.
    static int renderCount();
};

} // namespace solmek
