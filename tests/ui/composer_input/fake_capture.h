/*
 * Replaces the microphone: start() and stop() gate the PCM that feed() emits, and the public
 * fields set permission and failure or record what happened.
 */
#pragma once

#include "platform/audio_capture.h"

#include <QByteArray>

#include <optional>
#include <stdexcept>

namespace solmek::test {

// Synthetic microphone: chunks go out only while the stream is started.
class FakeCapture : public AudioCapture {
public:
    QCoro::Task<bool> hasPermission() override { co_return permitted; }
    void start(const AudioCaptureConfig &c) override
    {
        // Thrown before any field changes, so a refused start leaves config, running and starts as
        // they were.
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

} // namespace solmek::test
