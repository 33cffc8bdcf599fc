#include "platform/qt_speech_clip_player.h"

#include <QAudioOutput>
#include <QCoro/QCoroSignal>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <stdexcept>

namespace solmek {

namespace {

// How long a local clip may take to load before it counts as unreadable.
constexpr std::chrono::seconds kLoadWait{5};

bool settled(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::InvalidMedia ||
           status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::EndOfMedia;
}

} // namespace

QtSpeechClipPlayer::QtSpeechClipPlayer(QObject *parent) : SpeechClipPlayer(parent) {}

QtSpeechClipPlayer::~QtSpeechClipPlayer() = default;

void QtSpeechClipPlayer::install()
{
    SpeechClipPlayer::setFactory([] { return std::make_unique<QtSpeechClipPlayer>(); });
}

void QtSpeechClipPlayer::ensurePlayer()
{
    if (m_player)
        return;
    m_player = std::make_unique<QMediaPlayer>();
    m_output = std::make_unique<QAudioOutput>();
    m_output->setVolume(static_cast<float>(m_volume));
    m_player->setAudioOutput(m_output.get());
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            Q_EMIT completed();
    });
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &text) { Q_EMIT failed(text); });
}

void QtSpeechClipPlayer::setVolume(double volume)
{
    m_volume = volume;
    if (m_output)
        m_output->setVolume(static_cast<float>(volume));
}

QCoro::Task<qint64> QtSpeechClipPlayer::load(QString filePath)
{
    ensurePlayer();
    QPointer<QMediaPlayer> player = m_player.get();
    player->stop();
    player->setSource(QUrl::fromLocalFile(filePath));
    while (player && !settled(player->mediaStatus())) {
        auto next = qCoro(player.data(), &QMediaPlayer::mediaStatusChanged, kLoadWait);
        const auto status = co_await std::move(next);
        if (!status)
            break;
    }
    if (!player || player->mediaStatus() == QMediaPlayer::NoMedia)
        throw std::runtime_error("The clip could not be opened");
    const qint64 duration = player->mediaStatus() == QMediaPlayer::InvalidMedia ? 0 : player->duration();
    co_return duration;
}

void QtSpeechClipPlayer::play()
{
    if (m_player)
        m_player->play();
}

void QtSpeechClipPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

} // namespace solmek
