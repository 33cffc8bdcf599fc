#include "theme/shadow_painter.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

namespace solmek {
namespace {

int g_renderCount = 0;

// Blur radius as a Gaussian sigma, the usual box-shadow convention.
qreal sigmaOf(qreal blur) { return blur > 0 ? blur * 0.57735 + 0.5 : 0; }

// Three box passes each way over an 8-bit alpha image, in place, on its raw bits. The
// quotient of a window's sum is a multiply and a shift, exact for every sum the window can hold
// (at most 255 * window) while the window is under 4096; a division per pixel made the blur
// the largest single cost of the first frame.
class BoxBlur {
public:
    explicit BoxBlur(int radius)
        : m_radius(radius),
          m_window(2 * radius + 1),
          m_multiplier(m_window < 4096 ? (quint64(1) << 32) / quint64(m_window) + 1 : 0)
    {
    }

    void run(QImage &image)
    {
        for (int pass = 0; pass < 3; ++pass) {
            horizontal(image);
            vertical(image);
        }
    }

private:
    uchar average(quint32 sum) const
    {
        return uchar(m_multiplier ? (quint64(sum) * m_multiplier) >> 32 : sum / quint32(m_window));
    }

    // Each line through a window sliding along it; pixels beyond the ends count as 0. A window's
    // sum is the difference of two running totals of the line, so no pixel waits on the sum of
    // the one before it.
    void horizontal(QImage &image)
    {
        const int w = image.width();
        const int r = m_radius;
        m_totals.resize(std::size_t(w) + 1);
        quint32 *total = m_totals.data();
        const int headEnd = std::min(r, w);
        const int middleEnd = std::max(headEnd, w - r);
        for (int y = 0; y < image.height(); ++y) {
            uchar *pixels = image.scanLine(y);
            total[0] = 0;
            for (int i = 0; i < w; ++i)
                total[i + 1] = total[i] + pixels[i];
            int i = 0;
            for (; i < headEnd; ++i)
                pixels[i] = average(total[std::min(i + r + 1, w)]);
            for (; i < middleEnd; ++i)
                pixels[i] = average(total[i + r + 1] - total[i - r]);
            for (; i < w; ++i)
                pixels[i] = average(total[w] - total[std::max(i - r, 0)]);
        }
    }

    // Every column at once, row by row, with one running sum per column: the same sums as a
    // window sliding down each column, read along the rows.
    void vertical(QImage &image)
    {
        const int w = image.width();
        const int h = image.height();
        const int r = m_radius;
        m_rows.resize(std::size_t(w) * std::size_t(h));
        for (int y = 0; y < h; ++y)
            std::memcpy(m_rows.data() + std::size_t(y) * std::size_t(w), image.constScanLine(y), std::size_t(w));
        const auto row = [&](int y) { return m_rows.data() + std::size_t(y) * std::size_t(w); };
        m_sums.assign(std::size_t(w), 0);
        quint32 *sums = m_sums.data();
        for (int y = 0; y <= r && y < h; ++y) {
            const uchar *in = row(y);
            for (int x = 0; x < w; ++x)
                sums[x] += in[x];
        }
        for (int y = 0; y < h; ++y) {
            uchar *pixels = image.scanLine(y);
            for (int x = 0; x < w; ++x)
                pixels[x] = average(sums[x]);
            if (y - r >= 0) {
                const uchar *out = row(y - r);
                for (int x = 0; x < w; ++x)
                    sums[x] -= out[x];
            }
            if (y + r + 1 < h) {
                const uchar *in = row(y + r + 1);
                for (int x = 0; x < w; ++x)
                    sums[x] += in[x];
            }
        }
    }

    int m_radius;
    int m_window;
    quint64 m_multiplier;
    std::vector<quint32> m_totals;
    std::vector<uchar> m_rows;
    std::vector<quint32> m_sums;
};

// One shadow in device pixels: the box's shape grown by the spread, and the blur.
struct ShadowGeometry {
    qreal spread = 0;
    qreal radii[4] = {0, 0, 0, 0}; // top left, top right, bottom right, bottom left, before the spread
    qreal sigma = 0;
    int boxRadius = 0; // of each of the three box passes
    int reach = 0;     // how far the three passes carry a pixel
    int margin = 0;    // room around the box in the image

    ShadowGeometry(const BoxDecoration &shape, const BoxShadow &shadow, qreal dpr)
        : spread(shadow.spread * dpr),
          radii{shape.radiusTopLeft * dpr, shape.radiusTopRight * dpr, shape.radiusBottomRight * dpr,
                shape.radiusBottomLeft * dpr},
          sigma(sigmaOf(shadow.blur) * dpr)
    {
        if (sigma > 0) {
            // Three box passes approximate a Gaussian of this sigma.
            boxRadius = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
            reach = 3 * boxRadius;
        }
        margin = int(std::ceil(3 * sigma + std::max<qreal>(0, spread))) + 1;
    }

    qreal grown(int corner) const { return radii[corner] > 0 ? std::max<qreal>(0, radii[corner] + spread) : 0; }
    qreal largestGrown() const { return std::max({grown(0), grown(1), grown(2), grown(3)}); }
};

// The blurred, tinted shadow of a box of `boxSize` device pixels, placed `margin` in from the
// image's edges.
QImage renderShadow(const QSizeF &boxSize, const ShadowGeometry &g, const QColor &color)
{
    ++g_renderCount;
    const int m = g.margin;
    const QSize size(int(std::ceil(boxSize.width())) + 2 * m, int(std::ceil(boxSize.height())) + 2 * m);
    QImage alpha(size, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter p(&alpha);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = g.spread;
        const QRectF box = QRectF(QPointF(m, m), boxSize).adjusted(-s, -s, s, s);
        p.fillPath(ShadowPainter::roundedPath(box, g.grown(0), g.grown(1), g.grown(2), g.grown(3)), Qt::black);
    }
    if (g.boxRadius > 0)
        BoxBlur(g.boxRadius).run(alpha);
    QImage tinted(size, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.drawImage(0, 0, alpha);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), color);
    }
    return tinted;
}

// Along one axis of the image: the fixed lead and tail in device pixels around the single
// line that stretches. Far enough from the corners that no arc reaches it, every line of the
// straight stretch is the same, whatever the box's length; only the box's fractional part
// changes the borders.
struct Axis {
    int lead = 0;
    int tail = 0;
    int minimumWhole = 0; // the smallest whole box length with a stretch line and no radius clamped
};

Axis axisOf(const ShadowGeometry &g, qreal fraction, qreal leadCorner, qreal tailCorner)
{
    const int m = g.margin;
    const qreal s = g.spread;
    // Lines [ceil(m - s + leadCorner), floor(m + length + s - tailCorner)) are straight; a line
    // is the same as its neighbours once the blur's reach around it stays among them.
    const int straightFrom = int(std::ceil(m - s + leadCorner));
    const int straightToLessWhole = int(std::floor(m + fraction + s - tailCorner));
    Axis axis;
    axis.lead = straightFrom + g.reach;
    axis.tail = (fraction > 0 ? 1 : 0) + 2 * m - straightToLessWhole + g.reach;
    const int forStretch = 1 + 2 * g.reach + straightFrom - straightToLessWhole;
    // roundedPath clamps each radius to half the shorter side of the grown box.
    const int forRadii = int(std::ceil(2 * g.largestGrown() - 2 * s - fraction));
    axis.minimumWhole = std::max({0, forStretch, forRadii});
    return axis;
}

struct ShadowKey {
    qreal radii[4];
    qreal blur;
    qreal spread;
    QRgb color;
    qreal dpr;
    qreal fractionX;
    qreal fractionY;
    QSize wholeBox; // the box's whole length along an axis that does not stretch, else -1

    bool operator==(const ShadowKey &o) const
    {
        return std::equal(std::begin(radii), std::end(radii), std::begin(o.radii)) && blur == o.blur &&
               spread == o.spread && color == o.color && dpr == o.dpr && fractionX == o.fractionX &&
               fractionY == o.fractionY && wholeBox == o.wholeBox;
    }
};

size_t qHash(const ShadowKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.radii[0], k.radii[1], k.radii[2], k.radii[3], k.blur, k.spread, k.color, k.dpr,
                      k.fractionX, k.fractionY, k.wholeBox.width(), k.wholeBox.height());
}

// A shadow image and its slices: along an axis that stretches, `lead`/`tail` are drawn as they
// are and the one line between them is stretched over the box's straight length; along an axis
// where the box is shorter than its reference, the image has the box's own length. So a wide,
// low bar keeps an image only as wide as its corners need.
struct ShadowTile {
    QImage image;
    Axis x;
    Axis y;
    bool stretchesX = false;
    bool stretchesY = false;
};

// A box length in device pixels: its whole pixels and its fraction, in 1/64 steps so that the
// cache stays small.
struct Length {
    int whole = 0;
    qreal fraction = 0;

    explicit Length(qreal length)
    {
        qreal w = std::floor(length);
        qreal f = std::round((length - w) * 64) / 64;
        if (f >= 1) {
            w += 1;
            f = 0;
        }
        whole = int(w);
        fraction = f;
    }
    // The pixels the box covers in a shadow image of its own size.
    int pixels() const { return whole + (fraction > 0 ? 1 : 0); }
};

const ShadowTile &tileFor(const Length &w, const Length &h, const BoxDecoration &shape, const BoxShadow &shadow,
                          qreal dpr, const ShadowGeometry &g)
{
    static QCache<ShadowKey, ShadowTile> tiles(128);
    const Axis x = axisOf(g, w.fraction, std::max(g.grown(0), g.grown(3)), std::max(g.grown(1), g.grown(2)));
    const Axis y = axisOf(g, h.fraction, std::max(g.grown(0), g.grown(1)), std::max(g.grown(3), g.grown(2)));
    const bool stretchesX = w.whole >= x.minimumWhole;
    const bool stretchesY = h.whole >= y.minimumWhole;

    ShadowKey key{{shape.radiusTopLeft, shape.radiusTopRight, shape.radiusBottomRight, shape.radiusBottomLeft},
                  shadow.blur,
                  shadow.spread,
                  shadow.color.rgba(),
                  dpr,
                  w.fraction,
                  h.fraction,
                  QSize(stretchesX ? -1 : w.whole, stretchesY ? -1 : h.whole)};
    if (const ShadowTile *hit = tiles.object(key))
        return *hit;
    auto *tile = new ShadowTile;
    tile->x = x;
    tile->y = y;
    tile->stretchesX = stretchesX;
    tile->stretchesY = stretchesY;
    const QSizeF box((stretchesX ? x.minimumWhole : w.whole) + w.fraction,
                     (stretchesY ? y.minimumWhole : h.whole) + h.fraction);
    tile->image = renderShadow(box, g, shadow.color);
    tiles.insert(key, tile);
    return *tile;
}

// Draws the tile's image for a box whose shadow image is `target` device pixels, at the device
// pixel `origin`, in the painter's untransformed coordinates (logical units of `dpr`).
void drawTile(QPainter &painter, const ShadowTile &tile, const QPoint &origin, const QSize &target, qreal dpr)
{
    auto put = [&](int tx, int tw, int ty, int th, int sx, int sw, int sy, int sh) {
        if (tw <= 0 || th <= 0 || sw <= 0 || sh <= 0)
            return;
        painter.drawImage(QRectF((origin.x() + tx) / dpr, (origin.y() + ty) / dpr, tw / dpr, th / dpr), tile.image,
                          QRectF(sx, sy, sw, sh));
    };
    const int iw = tile.image.width();
    const int ih = tile.image.height();
    const int lx = tile.x.lead, rx = tile.x.tail, ty = tile.y.lead, by = tile.y.tail;
    const int midW = target.width() - lx - rx;
    const int midH = target.height() - ty - by;
    // Lead, the stretched line, tail; or the whole length along an axis that does not stretch.
    // For columns and rows alike: {target from, target length, source from, source length}.
    const int stretchedCols[3][4] = {{0, lx, 0, lx}, {lx, midW, lx, 1}, {lx + midW, rx, iw - rx, rx}};
    const int stretchedRows[3][4] = {{0, ty, 0, ty}, {ty, midH, ty, 1}, {ty + midH, by, ih - by, by}};
    const int wholeCol[1][4] = {{0, target.width(), 0, iw}};
    const int wholeRow[1][4] = {{0, target.height(), 0, ih}};
    const auto cols = tile.stretchesX ? std::span<const int[4]>(stretchedCols) : std::span<const int[4]>(wholeCol);
    const auto rows = tile.stretchesY ? std::span<const int[4]>(stretchedRows) : std::span<const int[4]>(wholeRow);
    for (const auto &row : rows) {
        for (const auto &col : cols)
            put(col[0], col[1], row[0], row[1], col[2], col[3], row[2], row[3]);
    }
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

namespace {

// Draws one shadow's tile for `rect`: at whole device pixels when the painter only moves, so
// that the slices meet without a seam; put together first when it scales or turns.
void drawShadow(QPainter &painter, const QRectF &rect, const BoxShadow &s, const ShadowTile &tile, const QSize &target,
                int margin, qreal dpr)
{
    const QPointF topLeft = rect.topLeft() + s.offset;
    const QTransform transform = painter.worldTransform();
    if (transform.type() <= QTransform::TxTranslate) {
        const QPointF at = transform.map(topLeft) * dpr;
        const QPoint origin(qRound(at.x()) - margin, qRound(at.y()) - margin);
        painter.save();
        painter.setWorldTransform(QTransform());
        // The stretched lines are copied, never blended with their neighbours.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        drawTile(painter, tile, origin, target, dpr);
        painter.restore();
        return;
    }
    QImage whole(target, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    {
        QPainter p(&whole);
        drawTile(p, tile, QPoint(0, 0), target, 1.0);
    }
    whole.setDevicePixelRatio(dpr);
    painter.drawImage(topLeft - QPointF(margin, margin) / dpr, whole);
}

qreal pixelRatioOf(const QPainter &painter) { return painter.device() ? painter.device()->devicePixelRatioF() : 1.0; }

// Calls `draw` with each visible shadow of `rect`, its geometry and the box's lengths in device pixels.
template <typename Draw>
void forEachShadow(QPainter &painter, const QRectF &rect, const BoxDecoration &shape, const ShadowList &shadows,
                   Draw draw)
{
    if (rect.isEmpty())
        return;
    const qreal dpr = pixelRatioOf(painter);
    for (const auto &s : shadows) {
        if (s.color.alpha() == 0)
            continue;
        const ShadowGeometry g(shape, s, dpr);
        draw(s, g, Length(rect.width() * dpr), Length(rect.height() * dpr), dpr);
    }
}

} // namespace

void ShadowPainter::paint(QPainter &painter, const QRectF &rect, const BoxDecoration &shape, const ShadowList &shadows)
{
    forEachShadow(painter, rect, shape, shadows,
                  [&](const BoxShadow &s, const ShadowGeometry &g, const Length &w, const Length &h, qreal dpr) {
                      const ShadowTile &tile = tileFor(w, h, shape, s, dpr, g);
                      drawShadow(painter, rect, s, tile, QSize(w.pixels() + 2 * g.margin, h.pixels() + 2 * g.margin),
                                 g.margin, dpr);
                  });
}

void ShadowPainter::paintWhole(QPainter &painter, const QRectF &rect, const BoxDecoration &shape,
                               const ShadowList &shadows)
{
    forEachShadow(painter, rect, shape, shadows,
                  [&](const BoxShadow &s, const ShadowGeometry &g, const Length &w, const Length &h, qreal dpr) {
                      ShadowTile tile;
                      tile.image = renderShadow(QSizeF(w.whole + w.fraction, h.whole + h.fraction), g, s.color);
                      drawShadow(painter, rect, s, tile, tile.image.size(), g.margin, dpr);
                  });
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

int ShadowPainter::renderCount() { return g_renderCount; }

} // namespace solmek
