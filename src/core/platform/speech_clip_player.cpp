/*
 * Creates clip players through an installable factory, with a fallback player whose load() always
 * fails.
 */
#include "platform/speech_clip_player.h"

#include <stdexcept>

namespace solmek {

namespace {

SpeechClipPlayer::Factory &installedFactory()
{
    static SpeechClipPlayer::Factory factory;
    return factory;
}

// Stands in where no platform player was installed (a tool, a core-only test).
class NoSpeechClipPlayer : public SpeechClipPlayer {
public:
    void setVolume(double) override {}
    QCoro::Task<qint64> load(QString) override
    {
        throw std::runtime_error("No audio output available");
        // Never reached, but it makes the function a coroutine, so the exception is kept in the
        // task and thrown to whoever awaits it.
        co_return 0;
    }
    void play() override {}
    void stop() override {}
};

} // namespace

void SpeechClipPlayer::setFactory(Factory factory) { installedFactory() = std::move(factory); }

std::unique_ptr<SpeechClipPlayer> SpeechClipPlayer::create()
{
    // An installed factory may also answer null; the fallback then applies too.
    if (installedFactory()) {
        if (auto player = installedFactory()())
            return player;
    }
    return std::make_unique<NoSpeechClipPlayer>();
}

} // namespace solmek
