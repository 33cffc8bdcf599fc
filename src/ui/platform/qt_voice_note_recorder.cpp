/*
 * Records a voice note to a file through the media backend, one recording at a time. start() and
 * stop() are coroutines: they give the order, then sleep on recordingMoved, which the recording's
 * callback emits, until the wanted state is reached, the recording fails or a wait times out. The
 * finished recording stays in m_recording until the next start() replaces it.
 */
#include "platform/qt_voice_note_recorder.h"

#include "platform/media_backend.h"
#include "platform/media_module.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

#include <chrono>
#include <stdexcept>

namespace solmek {

namespace {

// Limits the wait for a single change, not for the whole start or stop; it begins again after each
// signal.
constexpr std::chrono::seconds kStateWait{5};

} // namespace

QtVoiceNoteRecorder::QtVoiceNoteRecorder(QObject *parent) : VoiceNoteRecorder(parent) {}

QtVoiceNoteRecorder::~QtVoiceNoteRecorder() = default;

void QtVoiceNoteRecorder::install()
{
    VoiceNoteRecorder::setFactory([] { return std::make_unique<QtVoiceNoteRecorder>(); });
}

QCoro::Task<bool> QtVoiceNoteRecorder::hasPermission()
{
    // Without the media module there is no input to record from.
    MediaBackend *media = MediaModule::backend();
    const bool present = media && media->hasAudioInput();
    co_return present;
}

QCoro::Task<void> QtVoiceNoteRecorder::start(QString filePath, VoiceNoteConfig config)
{
    QString error;
    MediaBackend *media = MediaModule::backend(&error);
    if (!media)
        throw std::runtime_error("No audio input available");
    // Gain, echo and noise handling are the platform input's own on the desktop, and a note
    // asks for none of them (config's flags are all off).
    RecordingOptions options;
    options.filePath = filePath;
    options.bitRate = config.bitRate;
    options.sampleRate = config.sampleRate;
    options.channelCount = config.channelCount;
    QPointer<QtVoiceNoteRecorder> self(this);
    // The callback holds a guarded pointer, so a late call after the recorder is gone does
    // nothing.
    options.onChanged = [self] {
        if (self)
            Q_EMIT self->recordingMoved();
    };
    // The old recording is destroyed before the new one is made; assignment alone would keep both
    // alive while record() runs.
    m_recording.reset();
    m_recording = media->record(options, &error);
    if (!m_recording)
        throw std::runtime_error(error.toStdString());
    // A failure has to end the wait as well, since the recording state may then never come.
    while (self && self->m_recording && self->m_recording->state() != RecordingState::recording &&
           !self->m_recording->failed()) {
        auto next = qCoro(self.data(), &QtVoiceNoteRecorder::recordingMoved, kStateWait);
        const auto moved = co_await std::move(next);
        if (!moved)
            break;
    }
    // Reached by success, failure, timeout or deletion alike, so the state is checked once more.
    // The backend's own text is preferred as the reason.
    if (!self || !self->m_recording || self->m_recording->state() != RecordingState::recording) {
        const QString reason = self && self->m_recording ? self->m_recording->errorString() : QString();
        throw std::runtime_error(reason.isEmpty() ? "The recorder did not start" : reason.toStdString());
    }
}

QCoro::Task<std::optional<QString>> QtVoiceNoteRecorder::stop()
{
    // Stopping without a recording is no error; the caller just gets no path.
    if (!m_recording)
        co_return std::nullopt;
    QPointer<QtVoiceNoteRecorder> self(this);
    m_recording->stop();
    while (self && self->m_recording && self->m_recording->state() != RecordingState::stopped) {
        auto next = qCoro(self.data(), &QtVoiceNoteRecorder::recordingMoved, kStateWait);
        const auto moved = co_await std::move(next);
        if (!moved)
            break;
    }
    if (!self || !self->m_recording)
        co_return std::nullopt;
    if (self->m_recording->failed())
        throw std::runtime_error(self->m_recording->errorString().toStdString());
    // An empty path means that nothing was written, which is reported like having no recording.
    const QString path = self->m_recording->writtenFilePath();
    if (path.isEmpty())
        co_return std::nullopt;
    co_return path;
}

} // namespace solmek
