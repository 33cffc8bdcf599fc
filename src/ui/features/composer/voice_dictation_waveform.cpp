/*
 * Draws the latest microphone levels as rounded bars. The transcription service signals new
 * levels, the widget copies them and repaints, and bars() turns the copy into rectangles without
 * touching any widget state.
 */
#include "features/composer/voice_dictation_waveform.h"

#include "services/speech/transcription_service.h"
#include "theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

constexpr qreal barWidth = 3;
constexpr qreal barPitch = 6;
// The last bar adds its width but no gap after it: 31 * 6 + 3 = 189 pixels.
constexpr qreal graphWidth = (VoiceDictationWaveform::barCount - 1) * barPitch + barWidth;
constexpr qreal fullScaleLevel = 0.08;
constexpr qreal minBarHeight = 2;

} // namespace

VoiceDictationWaveform::VoiceDictationWaveform(int height, QWidget *parent)
    : VoiceDictationWaveform(height, TranscriptionService::instance(), parent)
{
}

VoiceDictationWaveform::VoiceDictationWaveform(int height, TranscriptionService &service, QWidget *parent)
    : QWidget(parent), m_service(&service), m_height(std::max(2, height)), m_levels(service.levels())
{
    setFixedHeight(m_height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Dictation level"));
    setAccessibleDescription(tr("Recording"));
    connect(m_service, &TranscriptionService::levelsChanged, this, [this] {
        m_levels = m_service->levels();
        update();
    });
}

QSize VoiceDictationWaveform::sizeHint() const { return {static_cast<int>(std::ceil(graphWidth)), m_height}; }
QSize VoiceDictationWaveform::minimumSizeHint() const { return sizeHint(); }

QList<QRectF> VoiceDictationWaveform::bars(const QList<double> &levels, qreal width, qreal height)
{
    // With 40 levels the first 8 are dropped; with 10 the loop below puts 22 zeros in front.
    QList<double> last = levels.mid(std::max<qsizetype>(0, levels.size() - barCount));
    while (last.size() < barCount)
        last.prepend(0.0);
    QList<QRectF> out;
    out.reserve(barCount);
    const qreal left = (width - graphWidth) / 2;
    for (int i = 0; i < barCount; ++i) {
        const qreal strength = std::clamp(last[i] / fullScaleLevel, 0.0, 1.0);
        // The square root lifts quiet levels: 0.02 is a quarter of full scale but gives half the
        // height, 20 of 40 pixels. The upper bound is never below minBarHeight, since std::clamp
        // needs its limits in order.
        const qreal h = std::clamp(std::sqrt(strength) * height, minBarHeight, std::max(minBarHeight, height));
        out.append(QRectF(left + i * barPitch, height / 2 - h / 2, barWidth, h));
    }
    return out;
}

void VoiceDictationWaveform::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::schemeSecondary());
    const qreal radius = barWidth / 2;
    for (const QRectF &bar : bars(m_levels, width(), height()))
        painter.drawRoundedRect(bar, radius, radius);
}

} // namespace solmek
