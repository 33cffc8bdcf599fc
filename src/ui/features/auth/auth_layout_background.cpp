/*
 * Paints the backdrop from the widget's current size and the theme's colours, with nothing cached
 * between paints. The halos come first, then the dots and the two line patches over them. The
 * positions of dots and lines come from static functions that depend on the given size alone.
 */
#include "features/auth/auth_layout_background.h"

#include "features/auth/auth_layout_style.h"
#include "theme/app_theme.h"

#include <QPainter>
#include <QRadialGradient>

#include <numbers>

namespace solmek {

namespace {

constexpr qreal kDotStep = 40;
constexpr qreal kDotStart = 20;
constexpr qreal kDotRadius = 1.2;
constexpr qreal kLineStep = 8;
constexpr qreal kLineWidth = 0.8;

void paintHalo(QPainter &p, const QRectF &circle, const QColor &color)
{
    QRadialGradient gradient(circle.center(), circle.width() / 2);
    gradient.setColorAt(0, color);
    // Fades to the same colour at alpha 0, so the rim of the circle does not show as an edge.
    gradient.setColorAt(1, withAlpha(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(circle);
}

void paintLinePatch(QPainter &p, const QRectF &box, qreal radians, const QColor &color)
{
    p.save();
    // The origin moves to the box's centre before the turn and back by half the size after it, so
    // the patch turns about its own middle and the lines can be drawn from (0, 0).
    p.translate(box.center());
    p.rotate(radians * 180.0 / std::numbers::pi);
    p.translate(-box.width() / 2, -box.height() / 2);
    AuthLayoutBackground::paintFineLines(p, box.size(), color);
    p.restore();
}

} // namespace

AuthLayoutBackground::AuthLayoutBackground(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { update(); });
}

QList<QPointF> AuthLayoutBackground::dotCentres(QSizeF size)
{
    // The bounds are exclusive: a size of 100 x 60 gives (20, 20) and (60, 20), as x = 100 and y =
    // 60 are no longer inside. An empty size gives no dots.
    QList<QPointF> centres;
    for (qreal x = kDotStart; x < size.width(); x += kDotStep) {
        for (qreal y = kDotStart; y < size.height(); y += kDotStep)
            centres.append(QPointF(x, y));
    }
    return centres;
}

QList<qreal> AuthLayoutBackground::lineRows(qreal height)
{
    QList<qreal> rows;
    for (qreal y = 0; y < height; y += kLineStep)
        rows.append(y);
    return rows;
}

void AuthLayoutBackground::paintDotGrid(QPainter &painter, QSizeF size, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (const QPointF &c : dotCentres(size))
        painter.drawEllipse(c, kDotRadius, kDotRadius);
}

void AuthLayoutBackground::paintFineLines(QPainter &painter, QSizeF size, const QColor &color)
{
    painter.setPen(QPen(color, kLineWidth));
    for (qreal y : lineRows(size.height()))
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
}

void AuthLayoutBackground::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AuthLayoutStyle colours = AuthLayoutStyle::forWidget(this);
    const qreal w = width();
    const qreal h = height();
    // This circle reaches 60 px past the right edge and 80 px above the top, the next one 80 px
    // past the left and 100 px below the bottom, so the widget clips both.
    paintHalo(p, QRectF(w + 60 - 320, -80, 320, 320), colours.firstHalo);
    paintHalo(p, QRectF(-80, h + 100 - 400, 400, 400), colours.secondHalo);
    paintDotGrid(p, size(), colours.dots);
    // Qt's positive angles turn clockwise on screen: this patch tilts 30 degrees anticlockwise,
    // the other 36 degrees clockwise.
    paintLinePatch(p, QRectF(20, 40, 200, 120), -std::numbers::pi / 6, colours.lines);
    paintLinePatch(p, QRectF(w - 30 - 180, h - 60 - 100, 180, 100), std::numbers::pi / 5, colours.lines);
}

} // namespace solmek
