#pragma once

#include "platform/voice_note_recorder.h"

#include <memory>

class QAudioInput;
class QMediaCaptureSession;
class QMediaRecorder;

namespace solmek {

// Voice notes over the platform's media recorder: AAC-LC in an MPEG-4 file from the default
// audio input. Without an AAC encoder (on Linux, gstreamer's libav plugins) it cannot start.
class QtVoiceNoteRecorder : public VoiceNoteRecorder {
    Q_OBJECT
public:
    explicit QtVoiceNoteRecorder(QObject *parent = nullptr);
    ~QtVoiceNoteRecorder() override;

    QCoro::Task<bool> hasPermission() override;
    QCoro::Task<void> start(QString filePath, VoiceNoteConfig config) override;
    QCoro::Task<std::optional<QString>> stop() override;

    // Installs the factory that the voice recorder button uses.
    static void install();

private:
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QAudioInput> m_input;
    std::unique_ptr<QMediaRecorder> m_recorder;
};

} // namespace solmek
