#pragma once

#include "features/voice/donut_waveform_painter.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

class QTimer;

namespace solmek {

class ShownLoop;

// The animated centrepiece of the speech page: the turning donut of stars with the brand's
// monogram pulsing in the middle. It shows whether a conversation is active, not audio levels:
// active it redraws at most 60 times a second, inactive it stands still where it was.
class ElegantWaveform : public QWidget {
    Q_OBJECT
public:
    explicit ElegantWaveform(bool isActive = false, QWidget *parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return m_active; }

    // The rotation (8 s period) and the pulse (5 s period), both 0 to 1.
    double rotationValue() const;
    double pulseValue() const;
    // The monogram's scale for a pulse value: eased, 0.96 up to 1.02, held, back, held.
    static double monogramScale(double pulse);

    static constexpr int kRotationMs = 8000;
    static constexpr int kPulseMs = 5000;
    static constexpr int kFrameMs = 17;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 elapsedMs() const;

    DonutWaveformPainter m_donut;
    QTimer *m_frameTimer = nullptr;
    ShownLoop *m_frameLoop = nullptr;
    QElapsedTimer m_clock;
    qint64 m_stoppedAtMs = 0; // the animation's time when it last stood still
    bool m_active = false;
    QImage m_monogram;
};

} // namespace solmek
