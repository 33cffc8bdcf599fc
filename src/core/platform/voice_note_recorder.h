#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

// How a voice note is compressed: AAC-LC in an MPEG-4 file, without the platform's voice
// processing (a note keeps the room as it sounds).
struct VoiceNoteConfig {
    int bitRate = 128000;
    int sampleRate = 44100;
    int channelCount = 1;
    bool autoGain = false;
    bool echoCancel = false;
    bool noiseSuppress = false;
};

// The microphone recording into a compressed file, as the voice recorder button sees it. The UI
// layer implements it over the platform's media recorder; tests install a fake.
class VoiceNoteRecorder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the microphone may be used.
    virtual QCoro::Task<bool> hasPermission() = 0;
    // Begins recording into `filePath`; completes once recording runs. Throws std::runtime_error
    // with the reason when it cannot (no input, no AAC encoder, the file).
    virtual QCoro::Task<void> start(QString filePath, VoiceNoteConfig config) = 0;
    // Ends the recording and completes once the file is written, with the file's path (none
    // when nothing was recorded). Throws std::runtime_error when the recorder failed.
    virtual QCoro::Task<std::optional<QString>> stop() = 0;

    using Factory = std::function<std::unique_ptr<VoiceNoteRecorder>()>;
    // The UI layer installs the factory at start-up. Without one, create() answers a recorder
    // that is never permitted.
    static void setFactory(Factory factory);
    static std::unique_ptr<VoiceNoteRecorder> create();
};

} // namespace solmek
