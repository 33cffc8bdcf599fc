#pragma once

// Synthetic audio for the dictation and voice tests: a microphone fed by the test, a clip
// player and a voice-note recorder that answer as the test says, PCM of one value, and the
// debug lines recorded while a test runs.

#include "platform/audio_capture.h"
#include "platform/speech_clip_player.h"
#include "platform/voice_note_recorder.h"

#include <QByteArray>
#include <QCoro/QCoroTimer>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QtEndian>

#include <optional>
#include <stdexcept>

namespace solmek::test {

// Synthetic microphone: chunks go out only while the stream is started.
class FakeCapture : public AudioCapture {
public:
    QCoro::Task<bool> hasPermission() override { co_return permitted; }
    void start(const AudioCaptureConfig &c) override
    {
        if (failStart)
            throw std::runtime_error("device busy");
        config = c;
        running = true;
        ++starts;
    }
    void stop() override { running = false; }
    void feed(const QByteArray &pcm)
    {
        if (running)
            Q_EMIT chunkCaptured(pcm);
    }

    bool permitted = true;
    bool failStart = false;
    bool running = false;
    int starts = 0;
    std::optional<AudioCaptureConfig> config;
};

// A player that loads at once and plays until the test ends the clip.
class FakeClipPlayer : public SpeechClipPlayer {
public:
    void setVolume(double v) override { volume = v; }
    QCoro::Task<qint64> load(QString filePath) override
    {
        loaded.append(filePath);
        if (failLoad)
            throw std::runtime_error("cannot decode");
        const qint64 duration = filePath.endsWith(QLatin1String(".mp3")) ? mp3DurationMs : durationMs;
        co_return duration;
    }
    void play() override
    {
        playing = true;
        ++plays;
    }
    void stop() override { playing = false; }
    // The clip that plays reaches its end.
    void finish()
    {
        playing = false;
        Q_EMIT completed();
    }

    QStringList loaded;
    double volume = 0;
    qint64 durationMs = 1200;
    qint64 mp3DurationMs = 1200;
    bool failLoad = false;
    bool playing = false;
    int plays = 0;
};

// A recorder that writes a few bytes into the file it is given.
class FakeVoiceNoteRecorder : public VoiceNoteRecorder {
public:
    QCoro::Task<bool> hasPermission() override { co_return permitted; }
    QCoro::Task<void> start(QString filePath, VoiceNoteConfig c) override
    {
        if (failStart)
            throw std::runtime_error("No AAC encoder available");
        path = filePath;
        config = c;
        QFile file(filePath);
        if (file.open(QIODevice::WriteOnly))
            file.write("ftypM4A ");
        ++starts;
        co_return;
    }
    QCoro::Task<std::optional<QString>> stop() override
    {
        ++stops;
        if (stopDelayMs > 0) {
            QTimer wait;
            wait.setSingleShot(true);
            wait.start(stopDelayMs);
            co_await wait;
        }
        if (failStop)
            throw std::runtime_error("recorder stuck");
        if (discardOnStop && path)
            QFile::remove(*path);
        std::optional<QString> out = path;
        co_return out;
    }

    bool permitted = true;
    bool failStart = false;
    bool failStop = false;
    bool discardOnStop = false; // the file is gone once the recorder stops
    int stopDelayMs = 0;        // how long the stop takes
    int starts = 0;
    int stops = 0;
    std::optional<QString> path;
    std::optional<VoiceNoteConfig> config;
};

// n samples of one value, 16-bit little-endian.
inline QByteArray pcm(int samples, qint16 value)
{
    QByteArray out(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(value, out.data() + 2 * i);
    return out;
}

// Records every debug line into `lines` (and passes it on) until stopRecordingLines.
void startRecordingLines(QStringList *lines);
void stopRecordingLines();

} // namespace solmek::test
