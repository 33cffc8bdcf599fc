/*
 * Draws rings of stars by stamping cached images at angles worked out from a rotation value. The
 * look of a ring follows from its index alone, and only its radius needs the canvas size, so the
 * sprites survive a resize and are rebuilt only for another device pixel ratio. paint asks for
 * each ring's numbers and sprite, then places the stars; the value comes from the caller, and no
 * animation state is kept here.
 */
#include "features/voice/donut_waveform_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace solmek {

namespace {

constexpr double kGlowSigma = 2.0;

// A separable Gaussian blur of an ARGB32-premultiplied image, in place.
void blur(QImage &image, double sigma)
{
    // Three sigmas hold nearly all of the Gaussian's weight: sigma 2 gives radius 6 and 13
    // weights.
    const int radius = static_cast<int>(std::ceil(3 * sigma));
    QList<double> kernel;
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double w = std::exp(-(i * i) / (2 * sigma * sigma));
        kernel.append(w);
        sum += w;
    }
    // Weights that sum to 1 leave evenly filled areas at their old strength.
    for (double &w : kernel)
        w /= sum;
    const int width = image.width();
    const int height = image.height();
    // The result goes to a second image because writing in place would feed already blurred pixels
    // into their neighbours.
    QImage pass(image.size(), image.format());
    auto run = [&](const QImage &from, QImage &to, bool horizontal) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                double channels[4] = {0, 0, 0, 0};
                for (int k = -radius; k <= radius; ++k) {
                    // Past the border the edge pixel is repeated, which keeps reads inside the
                    // image.
                    const int sx = horizontal ? std::clamp(x + k, 0, width - 1) : x;
                    const int sy = horizontal ? y : std::clamp(y + k, 0, height - 1);
                    const QRgb p = reinterpret_cast<const QRgb *>(from.constScanLine(sy))[sx];
                    const double w = kernel[k + radius];
                    channels[0] += w * qAlpha(p);
                    channels[1] += w * qRed(p);
                    channels[2] += w * qGreen(p);
                    channels[3] += w * qBlue(p);
                }
                // Colours are already multiplied by alpha, so transparent pixels add nothing and
                // cannot darken the rim.
                reinterpret_cast<QRgb *>(to.scanLine(y))[x] =
                    qRgba(qRound(channels[1]), qRound(channels[2]), qRound(channels[3]), qRound(channels[0]));
            }
        }
    };
    run(image, pass, true);
    run(pass, image, false);
}

} // namespace

DonutWaveformPainter::DonutWaveformPainter(QColor color) : m_color(color) {}

DonutWaveformPainter::Ring DonutWaveformPainter::ring(int index, double outer)
{
    Ring r;
    const double t = index / double(kRings - 1);
    // Brightness peaks midway between the innermost and outermost ring: 0.2 at index 0 and 11,
    // about 0.99 at index 5.
    r.brightness = std::sin(t * std::numbers::pi) * 0.8 + 0.2;
    r.opacity = std::clamp(0.8 * r.brightness, 0.3, 0.8);
    // Radii run evenly from 0.4 * outer to outer, leaving the hole in the middle.
    r.radius = 0.4 * outer + (outer - 0.4 * outer) * t;
    r.starSize = (0.5 * r.brightness + 1) * 2;
    r.speed = 0.2 * t + 0.3;
    r.direction = index % 2 == 0 ? 1 : -1;
    // With these numbers rings 2 to 9 glow; ring 1 has opacity of about 0.34 and stays plain.
    r.glows = r.opacity > 0.5;
    return r;
}

// The shorter side decides, so a 400 by 300 canvas gives 120 and leaves 30 free above and below
// the ring line.
double DonutWaveformPainter::outerRadius(const QSizeF &size) { return std::min(size.width(), size.height()) / 2.5; }

QPointF DonutWaveformPainter::starCentre(const QSizeF &size, int index, int star, double value, int starsPerRing)
{
    const Ring r = ring(index, outerRadius(size));
    const double theta =
        2 * std::numbers::pi * star / starsPerRing + 2 * std::numbers::pi * value * r.speed * r.direction;
    return QPointF(size.width() / 2 + r.radius * std::cos(theta), size.height() / 2 + r.radius * std::sin(theta));
}

QList<QPointF> DonutWaveformPainter::starOutline(double s)
{
    QList<QPointF> points;
    for (int m = 0; m < 8; ++m) {
        const double angle = m * std::numbers::pi / 4;
        // Even corners are tips at s and odd ones notches at 0.4 * s, so the eight corners form
        // four tips.
        const double distance = m % 2 == 0 ? s : 0.4 * s;
        points.append(QPointF(distance * std::cos(angle), distance * std::sin(angle)));
    }
    return points;
}

// Builds all rings together on first use or when the ratio changes. The index must be 0 to 11, and
// the returned reference holds only until the next rebuild.
const DonutWaveformPainter::Sprite &DonutWaveformPainter::sprite(int index, qreal devicePixelRatio)
{
    if (m_spriteRatio != devicePixelRatio || m_sprites.size() != kRings) {
        m_sprites.clear();
        m_spriteRatio = devicePixelRatio;
        for (int i = 0; i < kRings; ++i) {
            // The star's size does not depend on the canvas, only the ring's radius does.
            const Ring r = ring(i, 1.0);
            // Room for the blur's full reach, plus one pixel below for soft edges. Ring 5 needs
            // about 3.6 + 6, so extent is 11 and the image 22 pixels wide at ratio 1.
            const double reach = r.glows ? 1.2 * r.starSize + 3 * kGlowSigma : r.starSize;
            const double extent = std::ceil(reach + 1);
            const int pixels = static_cast<int>(std::ceil(2 * extent * devicePixelRatio));
            QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            if (r.glows) {
                QPainter glow(&image);
                glow.setRenderHint(QPainter::Antialiasing);
                glow.scale(devicePixelRatio, devicePixelRatio);
                QColor fill = m_color;
                fill.setAlphaF(m_color.alphaF() * 0.3 * r.opacity);
                glow.setPen(Qt::NoPen);
                glow.setBrush(fill);
                glow.drawEllipse(QPointF(extent, extent), 1.2 * r.starSize, 1.2 * r.starSize);
                // Painting must finish before blur touches the pixels directly.
                glow.end();
                // The blur counts device pixels, so sigma grows with the ratio to look equally
                // wide on every screen.
                blur(image, kGlowSigma * devicePixelRatio);
            }
            // The star goes on after the blur, so it stays sharp above its glow.
            QPainter star(&image);
            star.setRenderHint(QPainter::Antialiasing);
            star.scale(devicePixelRatio, devicePixelRatio);
            star.translate(extent, extent);
            QPainterPath path;
            const QList<QPointF> outline = starOutline(r.starSize);
            path.moveTo(outline.first());
            for (qsizetype k = 1; k < outline.size(); ++k)
                path.lineTo(outline[k]);
            path.closeSubpath();
            QColor fill = m_color;
            fill.setAlphaF(m_color.alphaF() * r.opacity);
            star.fillPath(path, fill);
            star.end();
            // Set only after drawing, since the painters above scale by the ratio themselves and
            // would otherwise scale twice.
            image.setDevicePixelRatio(devicePixelRatio);
            m_sprites.append(Sprite{image, QPointF(-extent, -extent)});
        }
    }
    return m_sprites[index];
}

void DonutWaveformPainter::paint(QPainter &painter, const QSizeF &size, double value, int starsPerRing)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double outer = outerRadius(size);
    const QPointF centre(size.width() / 2, size.height() / 2);
    for (int i = 0; i < kRings; ++i) {
        const Ring r = ring(i, outer);
        const Sprite &s = sprite(i, ratio);
        const double turn = 2 * std::numbers::pi * value * r.speed * r.direction;
        const double step = 2 * std::numbers::pi / starsPerRing;
        // By default this stamps 12 * 80 = 960 images a frame; a count of zero draws nothing.
        for (int j = 0; j < starsPerRing; ++j) {
            const double theta = step * j + turn;
            const QPointF at = centre + QPointF(r.radius * std::cos(theta), r.radius * std::sin(theta)) + s.offset;
            painter.drawImage(at, s.image);
        }
    }
}

} // namespace solmek
