#include "theme/shadow_painter.h"

#include <QCache>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace solmek {
namespace {

// Blur radius as a Gaussian sigma, the usual box-shadow convention.
qreal sigmaOf(qreal blur) { return blur > 0 ? blur * 0.57735 + 0.5 : 0; }

void boxBlurPass(QImage &image, int radius, bool horizontal)
{
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    const int window = 2 * radius + 1;
    QList<int> source(length);
    for (int line = 0; line < lines; ++line) {
        auto pixel = [&](int i) -> uchar & { return horizontal ? image.scanLine(line)[i] : image.scanLine(i)[line]; };
        for (int i = 0; i < length; ++i)
            source[i] = pixel(i);
        int sum = 0;
        for (int i = 0; i <= radius && i < length; ++i)
            sum += source[i];
        for (int i = 0; i < length; ++i) {
            pixel(i) = uchar(sum / window);
            const int out = i - radius;
            const int in = i + radius + 1;
            if (out >= 0)
                sum -= source[out];
            if (in < length)
                sum += source[in];
        }
    }
}

QImage shadowImage(const QSizeF &boxSize, const BoxDecoration &shape, const BoxShadow &shadow, int margin)
{
    const QString key = QStringLiteral("%1x%2|%3,%4,%5,%6|%7|%8|%9|%10")
                            .arg(boxSize.width())
                            .arg(boxSize.height())
                            .arg(shape.radiusTopLeft)
                            .arg(shape.radiusTopRight)
                            .arg(shape.radiusBottomRight)
                            .arg(shape.radiusBottomLeft)
                            .arg(shadow.blur)
                            .arg(shadow.spread)
                            .arg(shadow.color.rgba())
                            .arg(margin);
    static QCache<QString, QImage> cache(64);
    if (QImage *hit = cache.object(key))
        return *hit;

    const QSize size(int(std::ceil(boxSize.width())) + 2 * margin, int(std::ceil(boxSize.height())) + 2 * margin);
    QImage alpha(size, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter p(&alpha);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = shadow.spread;
        const QRectF box = QRectF(QPointF(margin, margin), boxSize).adjusted(-s, -s, s, s);
        auto grow = [s](qreal r) { return r > 0 ? std::max<qreal>(0, r + s) : 0; };
        p.fillPath(ShadowPainter::roundedPath(box, grow(shape.radiusTopLeft), grow(shape.radiusTopRight),
                                              grow(shape.radiusBottomRight), grow(shape.radiusBottomLeft)),
                   Qt::black);
    }
    const qreal sigma = sigmaOf(shadow.blur);
    if (sigma > 0) {
        // Three box passes approximate a Gaussian of this sigma.
        const int boxRadius = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
        for (int pass = 0; pass < 3; ++pass) {
            boxBlurPass(alpha, boxRadius, true);
            boxBlurPass(alpha, boxRadius, false);
        }
    }
    QImage tinted(size, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.drawImage(0, 0, alpha);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), shadow.color);
    }
    cache.insert(key, new QImage(tinted));
    return tinted;
}

} // namespace

QPainterPath ShadowPainter::roundedPath(const QRectF &r, qreal tl, qreal tr, qreal br, qreal bl)
{
    const qreal limit = std::min(r.width(), r.height()) / 2;
    tl = std::min(tl, limit);
    tr = std::min(tr, limit);
    br = std::min(br, limit);
    bl = std::min(bl, limit);
    QPainterPath path;
    if (tl == tr && tr == br && br == bl) {
        path.addRoundedRect(r, tl, tl);
        return path;
    }
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

void ShadowPainter::paint(QPainter &painter, const QRectF &rect, const BoxDecoration &shape, const ShadowList &shadows)
{
    for (const auto &s : shadows) {
        if (s.color.alpha() == 0 || rect.isEmpty())
            continue;
        const int margin = int(std::ceil(3 * sigmaOf(s.blur) + std::max<qreal>(0, s.spread))) + 1;
        painter.drawImage(rect.topLeft() + s.offset - QPointF(margin, margin),
                          shadowImage(rect.size(), shape, s, margin));
    }
}

int ShadowPainter::reach(const ShadowList &shadows)
{
    qreal furthest = 0;
    for (const auto &s : shadows) {
        const qreal extent = 3 * sigmaOf(s.blur) + std::max<qreal>(0, s.spread);
        furthest = std::max({furthest, extent + std::abs(s.offset.x()), extent + std::abs(s.offset.y())});
    }
    return int(std::ceil(furthest));
}

} // namespace solmek
