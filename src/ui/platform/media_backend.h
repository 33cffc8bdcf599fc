#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace solmek {

// The layouts of the raw PCM a microphone hands out, interleaved.
enum class MicrophoneSampleFormat { unsupported, uint8, int16, int32, float32 };

struct MicrophoneFormat {
    int sampleRate = 0;
    int channelCount = 0;
    MicrophoneSampleFormat sampleFormat = MicrophoneSampleFormat::unsupported;
};

// What the default audio input is opened with. The callbacks stop with the stream.
struct MicrophoneOptions {
    // Asked of the device, 16-bit; a device that cannot gives its own preferred format.
    int sampleRate = 16000;
    int channelCount = 1;
    std::function<void(const QByteArray &pcm)> onData;
    std::function<void(const QString &error)> onError;
};

// An open input stream; destroying it stops it, and no callback follows.
class MicrophoneStream {
public:
    virtual ~MicrophoneStream() = default;
    virtual MicrophoneFormat format() const = 0;
};

enum class MediaStatus { noMedia, loading, loaded, stalled, buffering, buffered, endOfMedia, invalid };

// A player's news. None arrives once the player is destroyed.
struct MediaPlayerEvents {
    std::function<void(bool playing)> onPlayingChanged;
    std::function<void(qint64 positionMs)> onPositionChanged;
    std::function<void(qint64 durationMs)> onDurationChanged;
    std::function<void(MediaStatus status)> onStatusChanged;
    std::function<void(const QString &error)> onError;
    // The player will show a picture: its output is in place before any source is set.
    bool video = false;
};

// A media player on the default audio output.
class MediaPlayerEngine {
public:
    virtual ~MediaPlayerEngine() = default;

    virtual void setSource(const QUrl &url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual void setVolume(double volume) = 0;
    virtual bool isPlaying() const = 0;
    virtual qint64 positionMs() const = 0;
    virtual qint64 durationMs() const = 0;
    virtual MediaStatus status() const = 0;
    virtual QString errorString() const = 0;
    // A widget that shows the player's picture; it belongs to `parent`.
    virtual QWidget *createVideoSurface(QWidget *parent) = 0;
};

enum class RecordingState { stopped, recording, paused };

// A voice note: AAC-LC in an MPEG-4 file from the default audio input.
struct RecordingOptions {
    QString filePath;
    int bitRate = 128000;
    int sampleRate = 44100;
    int channelCount = 1;
    // Told on every change of state, and when the recorder fails.
    std::function<void()> onChanged;
};

// A running recorder; destroying it stops it, and no callback follows.
class MediaRecording {
public:
    virtual ~MediaRecording() = default;

    virtual RecordingState state() const = 0;
    // Empty while the recorder has not failed.
    virtual QString errorString() const = 0;
    virtual bool failed() const = 0;
    virtual void stop() = 0;
    // Where the file was written; empty when nothing was.
    virtual QString writtenFilePath() const = 0;
};

// The media framework as the module loaded on demand serves it; see MediaModule for the
// loading. Nothing of the framework's own types crosses this line, so the application does
// not link it (nor, through it, the sound server's libraries).
class MediaBackend {
public:
    virtual ~MediaBackend() = default;

    virtual bool hasAudioInput() = 0;
    // The default input, open; nullptr with the reason in `error` when it cannot be.
    virtual std::unique_ptr<MicrophoneStream> openMicrophone(const MicrophoneOptions &options, QString *error) = 0;
    virtual std::unique_ptr<MediaPlayerEngine> createPlayer(const MediaPlayerEvents &events) = 0;
    // Recording has been asked to begin; nullptr with the reason in `error` when it cannot.
    virtual std::unique_ptr<MediaRecording> record(const RecordingOptions &options, QString *error) = 0;
};

} // namespace solmek

#define SolmekMediaBackend_iid "app.solmek.MediaBackend/1.0"
Q_DECLARE_INTERFACE(solmek::MediaBackend, SolmekMediaBackend_iid)
