#pragma once

#include "platform/audio_capture.h"
#include "platform/pcm_resampler.h"

#include <memory>
#include <optional>

namespace solmek {

class MicrophoneStream;

// The microphone over the platform's default audio input, in the media module, which loads on
// the first permission check or start. Asks the device for 16 kHz mono 16-bit; a device that
// offers another format is read in its own and converted, and the stream goes out in 100 ms
// chunks.
class QtAudioCapture : public AudioCapture {
    Q_OBJECT
public:
    explicit QtAudioCapture(QObject *parent = nullptr);
    ~QtAudioCapture() override;

    QCoro::Task<bool> hasPermission() override;
    void start(const AudioCaptureConfig &config) override;
    void stop() override;

    // Installs the factory that dictation's client uses.
    static void install();

private:
    void received(const QByteArray &pcm);

    std::unique_ptr<MicrophoneStream> m_stream;
    std::optional<PcmResampler> m_resampler;
    PcmChunker m_chunker;
};

} // namespace solmek
