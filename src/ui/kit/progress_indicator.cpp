/*
 * Turns a looping animation value from 0 to 1 into a ring with a moving arc. The animation stores
 * the value and asks for a repaint; paintCircularProgress() does the drawing from its arguments
 * alone, so it also works with another painter.
 */
#include "kit/progress_indicator.h"
#include "kit/shown_loop.h"

#include "theme/app_theme.h"

#include <QPainter>
#include <QVariantAnimation>

#include <numbers>

namespace solmek {

CircularLoader::CircularLoader(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_TranslucentBackground);
    m_anim = new QVariantAnimation(this);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    m_anim->setDuration(kCycleMs);
    m_anim->setLoopCount(-1);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        const qreal next = v.toReal();
        if (next != m_value) {
            m_value = next;
            update();
        }
    });
    new ShownLoop(this, m_anim);
}

// Value 0 gives -π/2, twelve o'clock; 0.5 gives 0.3π, 54° below the positive x axis; 1 gives 1.1π.
qreal CircularLoader::arcStartAngle(qreal value) { return value * 2 * std::numbers::pi * 0.8 - std::numbers::pi / 2; }

QColor CircularLoader::color() const { return m_color.isValid() ? m_color : AppTheme::accent(); }

void CircularLoader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCircularProgress(painter, rect(), m_value, color(), m_stroke);
}

void paintCircularProgress(QPainter &painter, const QRectF &box, qreal value, const QColor &color, qreal stroke)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the path, so half the stroke falls outside it: a box of 22 with a
    // stroke of 2 needs a circle of 20. Only the width counts, so the box should be square.
    const qreal diameter = box.width() - stroke;
    const QRectF circle(box.center().x() - diameter / 2, box.center().y() - diameter / 2, diameter, diameter);
    QPen pen(withAlpha(color, 77.0 / 255.0), stroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    painter.drawEllipse(circle);
    pen.setColor(withAlpha(color, 1.0));
    painter.setPen(pen);
    // Qt counts angles counter-clockwise in 1/16 degree; ours run clockwise.
    const qreal startDeg = CircularLoader::arcStartAngle(value) * 180.0 / std::numbers::pi;
    const qreal sweepDeg = 108.0;
    // Both signs flip for Qt's direction: a start of -90° becomes 1440, and the sweep becomes
    // -1728.
    painter.drawArc(circle, int(-startDeg * 16), int(-sweepDeg * 16));
    painter.restore();
}

} // namespace solmek
