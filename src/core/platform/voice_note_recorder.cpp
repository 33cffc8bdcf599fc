/*
 * Keeps one process-wide factory for microphone recorders and falls back to a recorder without
 * permission when that factory is missing or yields nothing.
 */
#include "platform/voice_note_recorder.h"

#include <stdexcept>

namespace solmek {

namespace {

VoiceNoteRecorder::Factory &installedFactory()
{
    // Built on first use, so a call made during static initialisation still finds it constructed.
    static VoiceNoteRecorder::Factory factory;
    return factory;
}

// Stands in where no platform recorder was installed (a tool, a core-only test).
class NoVoiceNoteRecorder : public VoiceNoteRecorder {
public:
    QCoro::Task<bool> hasPermission() override { co_return false; }
    QCoro::Task<void> start(QString, VoiceNoteConfig) override
    {
        throw std::runtime_error("No audio input available");
        // Makes this a coroutine, so the throw reaches whoever awaits the task.
        co_return;
    }
    QCoro::Task<std::optional<QString>> stop() override { co_return std::nullopt; }
};

} // namespace

void VoiceNoteRecorder::setFactory(Factory factory) { installedFactory() = std::move(factory); }

std::unique_ptr<VoiceNoteRecorder> VoiceNoteRecorder::create()
{
    if (installedFactory()) {
        if (auto recorder = installedFactory()())
            return recorder;
    }
    return std::make_unique<NoVoiceNoteRecorder>();
}

} // namespace solmek
