#include "platform/qt_audio_capture.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QDebug>
#include <QIODevice>
#include <QMediaDevices>

#include <stdexcept>

namespace solmek {

namespace {

std::optional<PcmSampleFormat> pcmFormatOf(QAudioFormat::SampleFormat format)
{
    switch (format) {
    case QAudioFormat::UInt8: return PcmSampleFormat::uint8;
    case QAudioFormat::Int16: return PcmSampleFormat::int16;
    case QAudioFormat::Int32: return PcmSampleFormat::int32;
    case QAudioFormat::Float: return PcmSampleFormat::float32;
    default: return std::nullopt;
    }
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
    // Desktop platforms of this Qt ask no runtime permission: a present input is a usable one.
    const bool present = !QMediaDevices::defaultAudioInput().isNull();
    co_return present;
}

void QtAudioCapture::start(const AudioCaptureConfig &config)
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        throw std::runtime_error("No audio input available");
    QAudioFormat wanted;
    wanted.setSampleRate(config.sampleRate);
    wanted.setChannelCount(config.channelCount);
    wanted.setSampleFormat(QAudioFormat::Int16);
    const QAudioFormat format = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    const std::optional<PcmSampleFormat> sampleFormat = pcmFormatOf(format.sampleFormat());
    if (!sampleFormat || format.sampleRate() <= 0 || format.channelCount() <= 0)
        throw std::runtime_error("The audio input offers no usable format");
    // Gain, echo and noise handling are the platform input's own on the desktop.
    m_resampler.emplace(format.sampleRate(), format.channelCount(), *sampleFormat);
    m_chunker.clear();
    m_source = std::make_unique<QAudioSource>(device, format);
    connect(m_source.get(), &QAudioSource::stateChanged, this, [this](QAudio::State) {
        if (m_source && m_source->error() != QAudio::NoError && m_source->error() != QAudio::UnderrunError)
            Q_EMIT streamFailed(QStringLiteral("audio input error %1").arg(static_cast<int>(m_source->error())));
    });
    m_device = m_source->start();
    if (!m_device || m_source->error() == QAudio::OpenError) {
        m_source.reset();
        throw std::runtime_error("The audio input could not be opened");
    }
    connect(m_device.data(), &QIODevice::readyRead, this, &QtAudioCapture::readAvailable);
}

void QtAudioCapture::readAvailable()
{
    if (!m_device || !m_resampler)
        return;
    const QByteArray converted = m_resampler->process(m_device->readAll());
    for (const QByteArray &chunk : m_chunker.push(converted))
        Q_EMIT chunkCaptured(chunk);
}

void QtAudioCapture::stop()
{
    if (!m_source)
        return;
    if (m_device)
        m_device->disconnect(this);
    m_source->disconnect(this);
    m_source->stop();
    m_source.reset();
    m_device = nullptr;
    m_resampler.reset();
    m_chunker.clear();
}

} // namespace solmek
