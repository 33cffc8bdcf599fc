#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace solmek {

// The donut of the speech page: twelve concentric rings of eight-point stars, turning ring by
// ring in alternating directions. Each ring's star (with its glow) is drawn once into a sprite
// and then stamped around the ring, so a frame costs one image blit per star.
class DonutWaveformPainter {
public:
    struct Ring {
        double brightness = 0;
        double opacity = 0;
        double radius = 0;
        double starSize = 0;
        double speed = 0; // turns per rotation period
        int direction = 1;
        bool glows = false;
    };

    explicit DonutWaveformPainter(QColor color);

    // Ring `index` of 12 for an outermost radius `outer`.
    static Ring ring(int index, double outer);
    // The outermost ring's radius on a canvas of that size.
    static double outerRadius(const QSizeF &size);
    // Where star `star` of ring `index` stands at rotation value `value` (0 to 1).
    static QPointF starCentre(const QSizeF &size, int index, int star, double value, int starsPerRing = kStars);
    // The closed outline of one star of size `s` around the origin.
    static QList<QPointF> starOutline(double s);

    void paint(QPainter &painter, const QSizeF &size, double value, int starsPerRing = kStars);

    static constexpr int kRings = 12;
    static constexpr int kStars = 80;

private:
    struct Sprite {
        QImage image;
        QPointF offset; // from the star's centre to the image's top left, in logical pixels
    };
    const Sprite &sprite(int index, qreal devicePixelRatio);

    QColor m_color;
    qreal m_spriteRatio = 0;
    QList<Sprite> m_sprites;
};

} // namespace solmek
