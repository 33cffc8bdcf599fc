// The media framework behind MediaBackend, built as a module of its own and loaded on demand.
// It links nothing of solmek: what it needs arrives through the options and callbacks.
#include "platform/media_backend.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioInput>
#include <QAudioOutput>
#include <QAudioSource>
#include <QFile>
#include <QIODevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QMediaRecorder>
#include <QPainter>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace solmek {

namespace {

MicrophoneSampleFormat sampleFormatOf(QAudioFormat::SampleFormat format)
{
    switch (format) {
    case QAudioFormat::UInt8: return MicrophoneSampleFormat::uint8;
    case QAudioFormat::Int16: return MicrophoneSampleFormat::int16;
    case QAudioFormat::Int32: return MicrophoneSampleFormat::int32;
    case QAudioFormat::Float: return MicrophoneSampleFormat::float32;
    default: return MicrophoneSampleFormat::unsupported;
    }
}

MediaStatus statusOf(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::NoMedia: return MediaStatus::noMedia;
    case QMediaPlayer::LoadingMedia: return MediaStatus::loading;
    case QMediaPlayer::LoadedMedia: return MediaStatus::loaded;
    case QMediaPlayer::StalledMedia: return MediaStatus::stalled;
    case QMediaPlayer::BufferingMedia: return MediaStatus::buffering;
    case QMediaPlayer::BufferedMedia: return MediaStatus::buffered;
    case QMediaPlayer::EndOfMedia: return MediaStatus::endOfMedia;
    case QMediaPlayer::InvalidMedia: return MediaStatus::invalid;
    }
    return MediaStatus::invalid;
}

class ModuleMicrophone : public MicrophoneStream {
public:
    ModuleMicrophone(const QAudioDevice &device, const QAudioFormat &format, const MicrophoneOptions &options)
        : m_source(device, format),
          m_format{format.sampleRate(), format.channelCount(), sampleFormatOf(format.sampleFormat())}
    {
        QObject::connect(&m_source, &QAudioSource::stateChanged, &m_context, [this, onError = options.onError] {
            const QAudio::Error error = m_source.error();
            if (error != QAudio::NoError && error != QAudio::UnderrunError && onError)
                onError(QStringLiteral("audio input error %1").arg(static_cast<int>(error)));
        });
        m_onData = options.onData;
    }

    ~ModuleMicrophone() override
    {
        QObject::disconnect(&m_source, nullptr, &m_context, nullptr);
        if (m_device)
            QObject::disconnect(m_device.data(), nullptr, &m_context, nullptr);
        m_source.stop();
    }

    // False when the input could not be opened.
    bool open()
    {
        m_device = m_source.start();
        if (!m_device || m_source.error() == QAudio::OpenError)
            return false;
        QObject::connect(m_device.data(), &QIODevice::readyRead, &m_context, [this] {
            if (m_device && m_onData)
                m_onData(m_device->readAll());
        });
        return true;
    }

    MicrophoneFormat format() const override { return m_format; }

private:
    QObject m_context;
    QAudioSource m_source;
    QPointer<QIODevice> m_device;
    MicrophoneFormat m_format;
    std::function<void(const QByteArray &)> m_onData;
};

// BT.601, studio range: what decoders hand over for the usual clips.
QRgb rgbOf(int y, int u, int v)
{
    const int c = 298 * (y - 16);
    const int d = u - 128;
    const int e = v - 128;
    return qRgb(std::clamp((c + 409 * e + 128) >> 8, 0, 255), std::clamp((c - 100 * d - 208 * e + 128) >> 8, 0, 255),
                std::clamp((c + 516 * d + 128) >> 8, 0, 255));
}

// A frame as a picture, converted here for the formats decoders give. Qt's own conversion
// first sets up a GPU context on the UI thread; the decoder gives up on a frame that waits
// longer than a few hundred milliseconds there, and the clip stops after its first picture.
QImage imageOf(QVideoFrame frame)
{
    const QVideoFrameFormat::PixelFormat format = frame.pixelFormat();
    const QImage::Format direct = QVideoFrameFormat::imageFormatFromPixelFormat(format);
    const bool planar = format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12 ||
                        format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21;
    if ((direct == QImage::Format_Invalid && !planar) || !frame.map(QVideoFrame::ReadOnly))
        return frame.toImage();
    const int w = frame.width();
    const int h = frame.height();
    QImage image;
    if (direct != QImage::Format_Invalid) {
        image = QImage(frame.bits(0), w, h, frame.bytesPerLine(0), direct).copy();
    } else {
        image = QImage(w, h, QImage::Format_RGB32);
        const uchar *luma = frame.bits(0);
        const int lumaStride = frame.bytesPerLine(0);
        const bool interleaved = format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21;
        const bool swapped = format == QVideoFrameFormat::Format_YV12 || format == QVideoFrameFormat::Format_NV21;
        const uchar *first = frame.bits(1);
        const uchar *second = interleaved ? first + 1 : frame.bits(2);
        const int chromaStride = frame.bytesPerLine(1);
        const int step = interleaved ? 2 : 1;
        for (int row = 0; row < h; ++row) {
            auto *out = reinterpret_cast<QRgb *>(image.scanLine(row));
            const uchar *y = luma + row * lumaStride;
            const uchar *a = first + (row / 2) * chromaStride;
            const uchar *b = second + (row / 2) * (interleaved ? chromaStride : frame.bytesPerLine(2));
            for (int col = 0; col < w; ++col) {
                const int half = (col / 2) * step;
                const int u = swapped ? b[half] : a[half];
                const int v = swapped ? a[half] : b[half];
                out[col] = rgbOf(y[col], u, v);
            }
        }
    }
    frame.unmap();
    return image;
}

// Paints the frames a video sink receives, kept to their shape, over the view's black. A plain
// widget, not Qt's video widget: that one is a native window of its own, drawn through OpenGL,
// which shows black where none is at hand and covers whatever lies over it (the view's controls).
class SinkSurface : public QWidget {
public:
    SinkSurface(QVideoSink *sink, QWidget *parent) : QWidget(parent)
    {
        QObject::connect(sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            m_frame = imageOf(frame);
            update();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_frame.isNull())
            return;
        QPainter painter(this);
        const QSize shown = m_frame.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_frame);
    }

private:
    QImage m_frame;
};

class ModulePlayer : public MediaPlayerEngine {
public:
    explicit ModulePlayer(const MediaPlayerEvents &events)
    {
        m_player.setAudioOutput(&m_output);
        // Qt's GStreamer player turns media it has already loaded invalid when a picture's
        // output arrives afterwards, so a video player's sink is there from the start.
        if (events.video) {
            m_sink = std::make_unique<QVideoSink>();
            m_player.setVideoOutput(m_sink.get());
        }
        if (events.onPlayingChanged) {
            QObject::connect(&m_player, &QMediaPlayer::playbackStateChanged, &m_context,
                             [f = events.onPlayingChanged](QMediaPlayer::PlaybackState state) {
                                 f(state == QMediaPlayer::PlayingState);
                             });
        }
        if (events.onPositionChanged)
            QObject::connect(&m_player, &QMediaPlayer::positionChanged, &m_context, events.onPositionChanged);
        if (events.onDurationChanged)
            QObject::connect(&m_player, &QMediaPlayer::durationChanged, &m_context, events.onDurationChanged);
        if (events.onStatusChanged) {
            QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_context,
                             [f = events.onStatusChanged](QMediaPlayer::MediaStatus status) { f(statusOf(status)); });
        }
        if (events.onError) {
            QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_context,
                             [f = events.onError](QMediaPlayer::Error, const QString &text) { f(text); });
        }
    }

    ~ModulePlayer() override
    {
        // The player reports its last changes while it is destroyed; nobody hears them.
        QObject::disconnect(&m_player, nullptr, &m_context, nullptr);
        if (m_sink)
            m_player.setVideoOutput(nullptr);
    }

    void setSource(const QUrl &url) override { m_player.setSource(url); }
    void play() override
    {
        // Played to its end, the source is loaded again: going back to the start asks the
        // server for it anew all the same, and a server that serves no byte ranges leaves a
        // seek back there stuck at the end for good.
        if (m_player.mediaStatus() == QMediaPlayer::EndOfMedia) {
            const QUrl source = m_player.source();
            m_player.setSource(QUrl());
            m_player.setSource(source);
        }
        m_player.play();
    }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    void seek(qint64 positionMs) override { m_player.setPosition(positionMs); }
    void setVolume(double volume) override { m_output.setVolume(static_cast<float>(volume)); }
    bool isPlaying() const override { return m_player.playbackState() == QMediaPlayer::PlayingState; }
    qint64 positionMs() const override { return m_player.position(); }
    qint64 durationMs() const override { return m_player.duration(); }
    MediaStatus status() const override { return statusOf(m_player.mediaStatus()); }
    QString errorString() const override { return m_player.errorString(); }

    QWidget *createVideoSurface(QWidget *parent) override
    {
        return m_sink ? new SinkSurface(m_sink.get(), parent) : nullptr;
    }

private:
    QObject m_context;
    QAudioOutput m_output;
    // Declared before the player, which lets go of it when destroyed.
    std::unique_ptr<QVideoSink> m_sink;
    QMediaPlayer m_player;
};

class ModuleRecording : public MediaRecording {
public:
    ModuleRecording(const QAudioDevice &device, const RecordingOptions &options)
        : m_requested(options.filePath), m_input(device)
    {
        m_session.setAudioInput(&m_input);
        m_session.setRecorder(&m_recorder);
        if (options.onChanged) {
            QObject::connect(&m_recorder, &QMediaRecorder::recorderStateChanged, &m_context,
                             [f = options.onChanged] { f(); });
            QObject::connect(&m_recorder, &QMediaRecorder::errorOccurred, &m_context, [f = options.onChanged] { f(); });
        }
    }

    ~ModuleRecording() override
    {
        QObject::disconnect(&m_recorder, nullptr, &m_context, nullptr);
        m_recorder.stop();
    }

    void record(const QMediaFormat &format, const RecordingOptions &options)
    {
        m_recorder.setMediaFormat(format);
        m_recorder.setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
        m_recorder.setAudioBitRate(options.bitRate);
        m_recorder.setAudioSampleRate(options.sampleRate);
        m_recorder.setAudioChannelCount(options.channelCount);
        m_recorder.setOutputLocation(QUrl::fromLocalFile(options.filePath));
        m_recorder.record();
    }

    RecordingState state() const override
    {
        switch (m_recorder.recorderState()) {
        case QMediaRecorder::RecordingState: return RecordingState::recording;
        case QMediaRecorder::PausedState: return RecordingState::paused;
        case QMediaRecorder::StoppedState: break;
        }
        return RecordingState::stopped;
    }
    bool failed() const override { return m_recorder.error() != QMediaRecorder::NoError; }
    QString errorString() const override { return m_recorder.errorString(); }
    void stop() override { m_recorder.stop(); }
    QString writtenFilePath() const override
    {
        const QString written = m_recorder.actualLocation().toLocalFile();
        // Qt adds the container's own suffix (".mp4") to a name that ends otherwise (".m4a");
        // the note keeps the name it was asked for.
        if (written.isEmpty() || written == m_requested || !QFile::exists(written))
            return written;
        QFile::remove(m_requested);
        return QFile::rename(written, m_requested) ? m_requested : written;
    }

private:
    QString m_requested;
    QObject m_context;
    QMediaCaptureSession m_session;
    QAudioInput m_input;
    QMediaRecorder m_recorder;
};

} // namespace

class MediaPlugin : public QObject, public MediaBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SolmekMediaBackend_iid)
    Q_INTERFACES(solmek::MediaBackend)
public:
    // Desktop platforms of this Qt ask no runtime permission: a present input is a usable one.
    bool hasAudioInput() override { return !QMediaDevices::defaultAudioInput().isNull(); }

    std::unique_ptr<MicrophoneStream> openMicrophone(const MicrophoneOptions &options, QString *error) override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            *error = QStringLiteral("No audio input available");
            return nullptr;
        }
        QAudioFormat wanted;
        wanted.setSampleRate(options.sampleRate);
        wanted.setChannelCount(options.channelCount);
        wanted.setSampleFormat(QAudioFormat::Int16);
        const QAudioFormat format = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
        if (sampleFormatOf(format.sampleFormat()) == MicrophoneSampleFormat::unsupported || format.sampleRate() <= 0 ||
            format.channelCount() <= 0) {
            *error = QStringLiteral("The audio input offers no usable format");
            return nullptr;
        }
        // Gain, echo and noise handling are the platform input's own on the desktop.
        auto stream = std::make_unique<ModuleMicrophone>(device, format, options);
        if (!stream->open()) {
            *error = QStringLiteral("The audio input could not be opened");
            return nullptr;
        }
        return stream;
    }

    std::unique_ptr<MediaPlayerEngine> createPlayer(const MediaPlayerEvents &events) override
    {
        return std::make_unique<ModulePlayer>(events);
    }

    std::unique_ptr<MediaRecording> record(const RecordingOptions &options, QString *error) override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            *error = QStringLiteral("No audio input available");
            return nullptr;
        }
        QMediaFormat format(QMediaFormat::MPEG4);
        format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
        if (!format.isSupported(QMediaFormat::Encode)) {
            *error = QStringLiteral("No AAC encoder available");
            return nullptr;
        }
        auto recording = std::make_unique<ModuleRecording>(device, options);
        recording->record(format, options);
        return recording;
    }
};

} // namespace solmek

#include "media_module.moc"
