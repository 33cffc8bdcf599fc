/*
 * Finds a resource, rasterises it at a given size and pixel ratio and draws it through the
 * process-wide pixmap cache. paint() builds the cache key and calls render() on a miss. render()
 * and sizeForHeight() both go through resolve(), so the same fallback file decides pixels and
 * proportions.
 */
#include "kit/svg_asset.h"

#include <QFile>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace solmek {

QString SvgAsset::resolve(const QString &asset)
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

QPixmap SvgAsset::render(const QString &asset, QSize size, std::optional<QColor> tint, qreal devicePixelRatio)
{
    const QString path = resolve(asset);
    if (path.isEmpty() || size.isEmpty())
        return {};
    // The image is in device pixels: 20x20 at ratio 1.5 gives 30x30, and setting the ratio on the
    // pixmap below makes it cover 20x20 again.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (path.endsWith(QLatin1String(".svg"))) {
            QSvgRenderer renderer(path);
            renderer.setAspectRatioMode(Qt::KeepAspectRatio);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
        } else {
            const QImage source(path);
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size())), source);
        }
        if (tint) {
            // SourceIn keeps the alpha already drawn and replaces the colour, so soft edges stay
            // soft; it must come after the drawing.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), *tint);
        }
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QSize SvgAsset::sizeForHeight(const QString &asset, int height)
{
    const QString path = resolve(asset);
    QSizeF natural;
    if (path.endsWith(QLatin1String(".svg")))
        natural = QSvgRenderer(path).defaultSize();
    else if (!path.isEmpty())
        natural = QImage(path).size();
    // A missing or unreadable asset falls back to a square. Otherwise a natural size of 48x32 at
    // height 16 gives 24x16.
    if (natural.isEmpty())
        return {height, height};
    return {qRound(natural.width() * height / natural.height()), height};
}

void SvgAsset::paint(QPainter &painter, const QRectF &rect, const QString &asset, std::optional<QColor> tint)
{
    const QSize size = rect.size().toSize();
    if (size.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The key holds what changes the pixels, the tint with its alpha included. A missing asset is
    // not cached, so each paint looks it up again.
    const QString key = QStringLiteral("svgasset:%1:%2x%3:%4:%5")
                            .arg(asset)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(tint ? QString::number(tint->rgba(), 16) : QStringLiteral("none"))
                            .arg(dpr);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = render(asset, size, tint, dpr);
        if (pixmap.isNull())
            return;
        QPixmapCache::insert(key, pixmap);
    }
    painter.drawPixmap(rect.topLeft(), pixmap);
}

} // namespace solmek
