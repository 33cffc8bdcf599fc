/*
 * Draws a bundled image into a pixmap of a given logical size, optionally in one colour, and works
 * out the width that suits a height. Both functions resolve the asset name the same way, so size
 * and picture come from the same resource. For an unknown asset render gives a null pixmap, while
 * sizeForHeight gives a square.
 */
#include "widgets/auth_layout_svg.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace solmek {

namespace {

// The exact name wins; only a missing .png falls back to its .svg twin, so "logo.png" may yield
// ":/logo.svg". The reverse is not tried.
QString resolve(const QString &asset)
{
    const QString path = QStringLiteral(":/") + asset;
    if (QFile::exists(path))
        return path;
    if (asset.endsWith(QLatin1String(".png"))) {
        const QString svg = QStringLiteral(":/") + asset.chopped(4) + QStringLiteral(".svg");
        if (QFile::exists(svg))
            return svg;
    }
    return {};
}

} // namespace

QPixmap AuthLayoutSvg::render(const QString &asset, QSize size, std::optional<QColor> tint, qreal devicePixelRatio)
{
    const QString path = resolve(asset);
    if (path.isEmpty() || size.isEmpty())
        return {};
    // Allocated in device pixels: 100x40 at ratio 1.5 gives 150x60. The ratio is set on the pixmap
    // only at the end, so the painting below works in raw pixels.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is converted.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (path.endsWith(QLatin1String(".svg"))) {
            QSvgRenderer renderer(path);
            // An SVG keeps its proportions inside the box, whereas a raster image below is
            // stretched to fill it.
            renderer.setAspectRatioMode(Qt::KeepAspectRatio);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
        } else {
            const QImage source(path);
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size())), source);
        }
        if (tint) {
            // SourceIn keeps the alpha already drawn and replaces the colour, so a tinted picture
            // becomes a single-colour silhouette.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), *tint);
        }
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QSize AuthLayoutSvg::sizeForHeight(const QString &asset, int height)
{
    const QString path = resolve(asset);
    QSizeF natural;
    if (path.endsWith(QLatin1String(".svg")))
        natural = QSvgRenderer(path).defaultSize();
    else if (!path.isEmpty())
        natural = QImage(path).size();
    // Also keeps a zero height out of the division below.
    if (natural.isEmpty())
        return {height, height};
    // A natural size of 120x40 at height 20 gives 60x20.
    return {qRound(natural.width() * height / natural.height()), height};
}

} // namespace solmek
