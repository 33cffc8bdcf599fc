/*
 * Draws the waveform from a clock, not from a frame count: each repaint asks how many milliseconds
 * the animation has run and derives the donut's turn and the monogram's size from that. The timer
 * only requests repaints, so a late or dropped frame changes smoothness but not speed. setActive()
 * starts or freezes the clock and switches the frame loop with it.
 */
#include "features/voice/elegant_waveform.h"
#include "kit/shown_loop.h"

#include "config/brand_config.h"
#include "features/voice/voice_style.h"
#include "kit/svg_asset.h"

#include <QEasingCurve>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace solmek {

ElegantWaveform::ElegantWaveform(bool isActive, QWidget *parent)
    : QWidget(parent), m_donut(VoiceStyle::forWidget(this).waveformStars)
{
    setAccessibleName(tr("Voice activity"));
    setAccessibleDescription(tr("Still"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_frameTimer = new QTimer(this);
    m_frameTimer->setTimerType(Qt::PreciseTimer);
    m_frameTimer->setInterval(kFrameMs);
    // qOverload<> picks the update() without arguments, since QWidget has several.
    connect(m_frameTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_frameLoop = new ShownLoop(this, m_frameTimer, false);
    setActive(isActive);
}

void ElegantWaveform::setActive(bool active)
{
    if (active == m_active && active == m_frameLoop->busy())
        return;
    if (active) {
        m_clock.start();
        m_frameLoop->setBusy(true);
    } else {
        // Read the time before the clock is invalidated; in the other order the current run would
        // be lost and the picture would jump back.
        m_stoppedAtMs = elapsedMs();
        m_clock.invalidate();
        m_frameLoop->setBusy(false);
    }
    m_active = active;
    setAccessibleDescription(active ? tr("Active") : tr("Still"));
    update();
}

// Time from earlier runs plus the current one. Stopped at 3000 ms and restarted for 500 ms, it
// gives 3500.
qint64 ElegantWaveform::elapsedMs() const { return m_stoppedAtMs + (m_clock.isValid() ? m_clock.elapsed() : 0); }

// At 12000 ms the remainder is 4000 of 8000, so 0.5; the pulse then has 2000 of 5000, so 0.4.
// Neither value reaches 1.
double ElegantWaveform::rotationValue() const { return (elapsedMs() % kRotationMs) / double(kRotationMs); }

double ElegantWaveform::pulseValue() const { return (elapsedMs() % kPulseMs) / double(kPulseMs); }

double ElegantWaveform::monogramScale(double pulse)
{
    QEasingCurve ease(QEasingCurve::BezierSpline);
    ease.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    // An eased 0.225 is halfway up the first leg, giving 0.99; a pulse of 0.5 eases to 0.5 and
    // falls in the hold at 1.02.
    const double t = ease.valueForProgress(std::clamp(pulse, 0.0, 1.0));
    constexpr double low = 0.96;
    constexpr double high = 1.02;
    // Weights 45, 10, 35 and 10 of 100.
    if (t < 0.45)
        return low + (high - low) * (t / 0.45);
    if (t < 0.55)
        return high;
    if (t < 0.90)
        return high - (high - low) * ((t - 0.55) / 0.35);
    return low;
}

void ElegantWaveform::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_donut.paint(painter, size(), rotationValue());

    const VoiceStyle style = VoiceStyle::forWidget(this);
    const int inner = style.monogramBox - 2 * style.monogramPadding;
    const qreal ratio = devicePixelRatioF();
    // The rendered image is kept between frames and made again only when the pixel ratio changes,
    // for instance on another screen.
    if (m_monogram.isNull() || !qFuzzyCompare(m_monogram.devicePixelRatio(), ratio)) {
        m_monogram = SvgAsset::render(BrandConfig::asset(QStringLiteral("monogram.svg")), QSize(inner, inner),
                                      style.monogramTint, ratio)
                         .toImage();
    }
    if (m_monogram.isNull())
        return;
    const double scale = monogramScale(pulseValue());
    // The origin moves to the centre first, so the scaling grows the monogram around its middle
    // and not from a corner.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(scale, scale);
    painter.drawImage(QPointF(-inner / 2.0, -inner / 2.0), m_monogram);
}

} // namespace solmek
