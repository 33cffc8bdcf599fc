#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace solmek {

// What dictation asks of the microphone's stream.
struct AudioCaptureConfig {
    int sampleRate = 16000;
    int channelCount = 1;
    int bitRate = 128000;
    bool autoGain = true;
    bool echoCancel = true;
    bool noiseSuppress = true;
};

// The microphone as dictation sees it: 16-bit little-endian mono PCM at the asked rate, handed
// out in chunks. The UI layer implements it over the platform's audio input, so core links no
// multimedia module; tests feed synthetic PCM through a fake.
class AudioCapture : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the microphone may be used (asks the user where the platform does).
    virtual QCoro::Task<bool> hasPermission() = 0;
    // Opens the stream; throws std::runtime_error with the reason when it cannot.
    virtual void start(const AudioCaptureConfig &config) = 0;
    // Ends the stream; no chunk follows once it has returned. Safe when not started.
    virtual void stop() = 0;

    using Factory = std::function<std::unique_ptr<AudioCapture>()>;
    // The UI layer installs the factory at start-up. Without one, create() answers a capture
    // that is never permitted.
    static void setFactory(Factory factory);
    static std::unique_ptr<AudioCapture> create();

Q_SIGNALS:
    void chunkCaptured(const QByteArray &pcm);
    void streamFailed(const QString &message);
};

} // namespace solmek
