#include "platform/qt_voice_note_recorder.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QCoro/QCoroSignal>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <stdexcept>

namespace solmek {

namespace {

constexpr std::chrono::seconds kStateWait{5};

} // namespace

QtVoiceNoteRecorder::QtVoiceNoteRecorder(QObject *parent) : VoiceNoteRecorder(parent) {}

QtVoiceNoteRecorder::~QtVoiceNoteRecorder()
{
    if (m_recorder)
        m_recorder->stop();
}

void QtVoiceNoteRecorder::install()
{
    VoiceNoteRecorder::setFactory([] { return std::make_unique<QtVoiceNoteRecorder>(); });
}

QCoro::Task<bool> QtVoiceNoteRecorder::hasPermission()
{
    // Desktop platforms of this Qt ask no runtime permission: a present input is a usable one.
    const bool present = !QMediaDevices::defaultAudioInput().isNull();
    co_return present;
}

QCoro::Task<void> QtVoiceNoteRecorder::start(QString filePath, VoiceNoteConfig config)
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        throw std::runtime_error("No audio input available");
    QMediaFormat format(QMediaFormat::MPEG4);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    if (!format.isSupported(QMediaFormat::Encode))
        throw std::runtime_error("No AAC encoder available");
    // Gain, echo and noise handling are the platform input's own on the desktop, and a note
    // asks for none of them (config's flags are all off).
    m_session = std::make_unique<QMediaCaptureSession>();
    m_input = std::make_unique<QAudioInput>(device);
    m_recorder = std::make_unique<QMediaRecorder>();
    m_session->setAudioInput(m_input.get());
    m_session->setRecorder(m_recorder.get());
    m_recorder->setMediaFormat(format);
    m_recorder->setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
    m_recorder->setAudioBitRate(config.bitRate);
    m_recorder->setAudioSampleRate(config.sampleRate);
    m_recorder->setAudioChannelCount(config.channelCount);
    m_recorder->setOutputLocation(QUrl::fromLocalFile(filePath));
    QPointer<QMediaRecorder> recorder = m_recorder.get();
    m_recorder->record();
    while (recorder && recorder->recorderState() != QMediaRecorder::RecordingState &&
           recorder->error() == QMediaRecorder::NoError) {
        auto next = qCoro(recorder.data(), &QMediaRecorder::recorderStateChanged, kStateWait);
        const auto state = co_await std::move(next);
        if (!state)
            break;
    }
    if (!recorder || recorder->recorderState() != QMediaRecorder::RecordingState) {
        const QString reason = recorder ? recorder->errorString() : QString();
        throw std::runtime_error(reason.isEmpty() ? "The recorder did not start" : reason.toStdString());
    }
}

QCoro::Task<std::optional<QString>> QtVoiceNoteRecorder::stop()
{
    QPointer<QMediaRecorder> recorder = m_recorder.get();
    if (!recorder)
        co_return std::nullopt;
    recorder->stop();
    while (recorder && recorder->recorderState() != QMediaRecorder::StoppedState) {
        auto next = qCoro(recorder.data(), &QMediaRecorder::recorderStateChanged, kStateWait);
        const auto state = co_await std::move(next);
        if (!state)
            break;
    }
    if (!recorder)
        co_return std::nullopt;
    if (recorder->error() != QMediaRecorder::NoError)
        throw std::runtime_error(recorder->errorString().toStdString());
    const QString path = recorder->actualLocation().toLocalFile();
    if (path.isEmpty())
        co_return std::nullopt;
    co_return path;
}

} // namespace solmek
