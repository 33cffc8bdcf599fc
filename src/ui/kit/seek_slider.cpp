/*
 * Replaces the mouse handling and painting of a horizontal QSlider, so that a press jumps straight
 * to the pointer and a drag follows it. The press puts the slider in its down state, which the
 * move and release handlers test before acting. valueAt() and paintEvent() share the same inset of
 * one thumb radius at either end, so the thumb lands under the pointer.
 */
#include "kit/seek_slider.h"

#include "theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace solmek {

namespace {

constexpr int kSeekThumb = 5;
constexpr qreal kSeekTrack = 2.5;
constexpr int kSeekStepMs = 5000;
constexpr int kSeekPageMs = 15000;

} // namespace

SeekSlider::SeekSlider(QColor accent, QWidget *parent) : QSlider(Qt::Horizontal, parent), m_accent(accent)
{
    setObjectName(QStringLiteral("audioSeek"));
    setAccessibleName(QStringLiteral("Playback position"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSingleStep(kSeekStepMs);
    setPageStep(kSeekPageMs);
}

QSize SeekSlider::sizeHint() const { return {kSeekThumb * 16, kSeekThumb * 2 + AppTheme::space8}; }

QSize SeekSlider::minimumSizeHint() const { return {kSeekThumb * 4, sizeHint().height()}; }

int SeekSlider::valueAt(int x) const
{
    // At a width of 110 the span is 100, so x = 55 is position 50, half of the range. Positions
    // beyond the ends give the minimum or maximum. The lower bound of 1 covers a widget narrower
    // than its thumb.
    const int span = std::max(1, width() - 2 * kSeekThumb);
    return QStyle::sliderValueFromPosition(minimum(), maximum(), x - kSeekThumb, span);
}

void SeekSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QSlider::mousePressEvent(event);
        return;
    }
    event->accept();
    // Must precede the new position, since QSlider emits sliderMoved only while the slider is
    // down.
    setSliderDown(true);
    setSliderPosition(valueAt(event->position().toPoint().x()));
    // Draws the halo even when the press leaves the value as it was.
    update();
}

void SeekSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!isSliderDown()) {
        QSlider::mouseMoveEvent(event);
        return;
    }
    event->accept();
    setSliderPosition(valueAt(event->position().toPoint().x()));
}

void SeekSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isSliderDown()) {
        QSlider::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    setSliderDown(false);
    update();
}

void SeekSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    const qreal left = kSeekThumb;
    const qreal right = std::max(left, qreal(width() - kSeekThumb));
    const qreal mid = height() / 2.0;
    // An empty range, as before a duration is known, puts the thumb at the left instead of
    // dividing by zero.
    const qreal span = maximum() > minimum() ? qreal(value() - minimum()) / (maximum() - minimum()) : 0.0;
    const qreal x = left + (right - left) * std::clamp(span, 0.0, 1.0);
    const QRectF track(left, mid - kSeekTrack / 2, right - left, kSeekTrack);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::subtleOverlay(0.10, this));
    p.drawRoundedRect(track, kSeekTrack / 2, kSeekTrack / 2);
    p.setBrush(m_accent);
    p.drawRoundedRect(QRectF(left, track.top(), x - left, kSeekTrack), kSeekTrack / 2, kSeekTrack / 2);
    if (isSliderDown() || hasFocus()) {
        p.setBrush(withAlpha(m_accent, 0.12));
        p.drawEllipse(QPointF(x, mid), kSeekThumb * 2, kSeekThumb * 2);
    }
    p.setBrush(m_accent);
    p.drawEllipse(QPointF(x, mid), kSeekThumb, kSeekThumb);
}

} // namespace solmek
