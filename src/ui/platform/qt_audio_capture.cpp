/*
 * Runs a microphone stream from the media backend through a resampler and a chunker, and emits the
 * finished chunks. start() opens the stream and builds the converter from the format the stream
 * reports; each data callback then goes through received(). m_stream and m_resampler are set
 * together and cleared together, and stop() ends both.
 */
#include "platform/qt_audio_capture.h"

#include "platform/media_backend.h"
#include "platform/media_module.h"

#include <QPointer>

#include <stdexcept>

namespace solmek {

namespace {

// An empty result marks a format the resampler cannot read, which start() turns into an exception.
std::optional<PcmSampleFormat> pcmFormatOf(MicrophoneSampleFormat format)
{
    switch (format) {
    case MicrophoneSampleFormat::uint8: return PcmSampleFormat::uint8;
    case MicrophoneSampleFormat::int16: return PcmSampleFormat::int16;
    case MicrophoneSampleFormat::int32: return PcmSampleFormat::int32;
    case MicrophoneSampleFormat::float32: return PcmSampleFormat::float32;
    case MicrophoneSampleFormat::unsupported: break;
    }
    return std::nullopt;
}

} // namespace

QtAudioCapture::QtAudioCapture(QObject *parent) : AudioCapture(parent) {}

QtAudioCapture::~QtAudioCapture() { stop(); }

void QtAudioCapture::install()
{
    AudioCapture::setFactory([] { return std::make_unique<QtAudioCapture>(); });
}

QCoro::Task<bool> QtAudioCapture::hasPermission()
{
    // Without the media module there is no input to ask for: dictation's "no input" path.
    MediaBackend *media = MediaModule::backend();
    const bool present = media && media->hasAudioInput();
    co_return present;
}

// Ends a running capture first, so a restart never mixes two streams. Every failure throws before
// the members are set, which leaves the object stopped.
void QtAudioCapture::start(const AudioCaptureConfig &config)
{
    stop();
    QString error;
    MediaBackend *media = MediaModule::backend(&error);
    if (!media)
        throw std::runtime_error("No audio input available");
    MicrophoneOptions options;
    options.sampleRate = config.sampleRate;
    options.channelCount = config.channelCount;
    // The callbacks hold a guarded pointer, so one that runs after this object is gone does
    // nothing.
    QPointer<QtAudioCapture> self(this);
    options.onData = [self](const QByteArray &pcm) {
        if (self)
            self->received(pcm);
    };
    options.onError = [self](const QString &message) {
        if (self)
            Q_EMIT self->streamFailed(message);
    };
    std::unique_ptr<MicrophoneStream> stream = media->openMicrophone(options, &error);
    if (!stream)
        throw std::runtime_error(error.toStdString());
    const MicrophoneFormat format = stream->format();
    const std::optional<PcmSampleFormat> sampleFormat = pcmFormatOf(format.sampleFormat);
    if (!sampleFormat || format.sampleRate <= 0 || format.channelCount <= 0)
        throw std::runtime_error("The audio input offers no usable format");
    // The converter follows the format the stream really has, not the one requested in the
    // options. The stream is stored last, because received() drops data until m_stream is set.
    m_resampler.emplace(format.sampleRate, format.channelCount, *sampleFormat);
    m_chunker.clear();
    m_stream = std::move(stream);
}

void QtAudioCapture::received(const QByteArray &pcm)
{
    if (!m_stream || !m_resampler)
        return;
    const QByteArray converted = m_resampler->process(pcm);
    for (const QByteArray &chunk : m_chunker.push(converted))
        Q_EMIT chunkCaptured(chunk);
}

// Does nothing when already stopped, so start() and the destructor can call it freely. The stream
// goes first, so its callbacks find no half-cleared converter, and converted bytes short of a
// whole chunk are discarded.
void QtAudioCapture::stop()
{
    if (!m_stream)
        return;
    m_stream.reset();
    m_resampler.reset();
    m_chunker.clear();
}

} // namespace solmek
