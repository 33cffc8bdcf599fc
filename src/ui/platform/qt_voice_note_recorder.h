#pragma once

#include "platform/voice_note_recorder.h"

#include <memory>

namespace solmek {

class MediaRecording;

// Voice notes over the media module's recorder: AAC-LC in an MPEG-4 file from the default
// audio input. The module loads on the first permission check or start. Without an AAC
// encoder (on Linux, gstreamer's libav plugins) it cannot start.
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

Q_SIGNALS:
    // The recorder's state moved or it failed (what start() and stop() wait on).
    void recordingMoved();

private:
    std::unique_ptr<MediaRecording> m_recording;
};

} // namespace solmek
