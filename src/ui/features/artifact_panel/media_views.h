#pragma once

#include "services/artifact_panel/audio_artifact.h"
#include "services/artifact_panel/video_artifact.h"
#include <QPointer>
#include <QWidget>

class QLabel;
class QSlider;
class QVBoxLayout;

namespace solmek {

class PanelIconButton;

// 00:00, 01:05, 1:02:05: minutes and seconds always two digits, hours only from one hour on.
QString formatMediaTime(qint64 milliseconds);

// The audio player: a play/pause circle over a scrubber with the position and the duration.
class AudioArtifactView : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kSliderMax = 1073741824;

    explicit AudioArtifactView(AudioArtifact *artifact, QWidget *parent = nullptr);

    QWidget *playButton() const { return m_play; }
    QSlider *slider() const { return m_slider; }
    QLabel *positionLabel() const { return m_position; }
    QLabel *durationLabel() const { return m_duration; }
    QLabel *errorLabel() const { return m_error; }
    void togglePlayback();
    void follow();

private:
    void showFailure(QVBoxLayout *outer, int at);

    QPointer<AudioArtifact> m_artifact;
    QWidget *m_card = nullptr;
    QWidget *m_play = nullptr;
    QSlider *m_slider = nullptr;
    QLabel *m_position = nullptr;
    QLabel *m_duration = nullptr;
    QLabel *m_error = nullptr;
    bool m_seeking = false;
};

// The video on black in a square box with its controls over it; "Open externally" hands the
// address to the platform.
class VideoArtifactView : public QWidget {
    Q_OBJECT
public:
    explicit VideoArtifactView(VideoArtifact *artifact, QWidget *parent = nullptr);

    QLabel *stateLabel() const { return m_state; }
    QWidget *controls() const { return m_controls; }
    QLabel *positionLabel() const { return m_position; }
    PanelIconButton *playButton() const { return m_play; }
    PanelIconButton *openButton() const { return m_open; }
    void follow();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutPicture();

    QPointer<VideoArtifact> m_artifact;
    QWidget *m_stateBox = nullptr;
    QLabel *m_stateGlyph = nullptr;
    QWidget *m_stateSpinner = nullptr;
    QLabel *m_state = nullptr;
    QWidget *m_controls = nullptr;
    QWidget *m_picture = nullptr;
    QSlider *m_progress = nullptr;
    QLabel *m_position = nullptr;
    QLabel *m_total = nullptr;
    PanelIconButton *m_play = nullptr;
    PanelIconButton *m_open = nullptr;
    bool m_surfaceAttached = false;
};

} // namespace solmek
