#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace solmek {

// The accent spinner of the kit: a faint full ring and a 108° arc whose start moves from
// twelve o'clock through 0.8 of a turn every 1200 ms, then jumps back.
class CircularLoader : public QWidget {
    Q_OBJECT
public:
    explicit CircularLoader(QWidget *parent = nullptr);

    qreal value() const { return m_value; }
    // Start angle of the arc in radians, clockwise from the positive x axis.
    static qreal arcStartAngle(qreal value);

    QSize sizeHint() const override { return {kSize, kSize}; }
    // The ring's width; a larger loader (sized by its page) may ask for a heavier one.
    void setStrokeWidth(qreal stroke)
    {
        m_stroke = stroke;
        update();
    }
    qreal strokeWidth() const { return m_stroke; }
    // A ring in another colour than the accent (white on a filled button, a card's colour).
    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }
    QColor color() const;

    static constexpr int kSize = 22;
    static constexpr qreal kStroke = 2;
    static constexpr int kCycleMs = 1200;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_anim = nullptr;
    qreal m_value = 0;
    qreal m_stroke = kStroke;
    QColor m_color;
};

// Paints the loader's ring and arc for one animation value.
void paintCircularProgress(QPainter &painter, const QRectF &box, qreal value, const QColor &color, qreal stroke);

} // namespace solmek
