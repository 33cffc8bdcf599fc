#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <optional>

class QPainter;
class QRectF;

namespace solmek {

// Vector (and bitmap) assets of the resources, drawn at the size asked and optionally tinted
// (every opaque pixel takes the tint). A PNG asset that the build does not carry is drawn from
// the SVG of the same name.
class SvgAsset {
public:
    SvgAsset() = delete;

    // `asset` is a resource path below ":/" ("assets/icons/x.svg"); the full resource path, or
    // empty when the build has no such asset.
    static QString resolve(const QString &asset);
    // A null pixmap when missing.
    static QPixmap render(const QString &asset, QSize size, std::optional<QColor> tint = std::nullopt,
                          qreal devicePixelRatio = 1.0);
    // Width for `height` keeping the asset's aspect ratio.
    static QSize sizeForHeight(const QString &asset, int height);
    // Draws the asset into `rect` at the painter's pixel ratio (cached per size and tint).
    static void paint(QPainter &painter, const QRectF &rect, const QString &asset,
                      std::optional<QColor> tint = std::nullopt);
};

} // namespace solmek
