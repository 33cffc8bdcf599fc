#pragma once

#include <QList>
#include <QRectF>
#include <QWidget>

namespace solmek {

class TranscriptionService;

// The bar graph of microphone levels shown in place of a text field while dictation records:
// 32 bars, the newest at the right, centred in the width.
class VoiceDictationWaveform : public QWidget {
    Q_OBJECT
public:
    explicit VoiceDictationWaveform(int height, QWidget *parent = nullptr);
    VoiceDictationWaveform(int height, TranscriptionService &service, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The bars for `levels` on a canvas of that size: the last 32 levels, zeros in front of fewer;
    // a level of 0.08 or more is a full-height bar, silence a 2-pixel dot.
    static QList<QRectF> bars(const QList<double> &levels, qreal width, qreal height);

    static constexpr int barCount = 32;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TranscriptionService *m_service;
    int m_height;
    QList<double> m_levels;
};

} // namespace solmek
