#include "platform/audio_capture.h"

#include <stdexcept>

namespace solmek {

namespace {

AudioCapture::Factory &installedFactory()
{
    static AudioCapture::Factory factory;
    return factory;
}

// Stands in where no platform capture was installed (a tool, a core-only test).
class NoAudioCapture : public AudioCapture {
public:
    QCoro::Task<bool> hasPermission() override { co_return false; }
    void start(const AudioCaptureConfig &) override { throw std::runtime_error("No audio input available"); }
    void stop() override {}
};

} // namespace

void AudioCapture::setFactory(Factory factory) { installedFactory() = std::move(factory); }

std::unique_ptr<AudioCapture> AudioCapture::create()
{
    if (installedFactory()) {
        if (auto capture = installedFactory()())
            return capture;
    }
    return std::make_unique<NoAudioCapture>();
}

} // namespace solmek
