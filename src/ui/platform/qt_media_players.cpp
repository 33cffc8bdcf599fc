#include "platform/qt_media_players.h"

#include <QAudioOutput>
#include <QMediaPlayer>

#include <memory>

namespace solmek {

namespace {

void wirePlayback(QMediaPlayer *player, MediaPlayback *playback)
{
    QObject::connect(player, &QMediaPlayer::playbackStateChanged, playback,
                     [playback](QMediaPlayer::PlaybackState state) {
                         Q_EMIT playback->playingChanged(state == QMediaPlayer::PlayingState);
                     });
    QObject::connect(player, &QMediaPlayer::positionChanged, playback,
                     [playback](qint64 position) { Q_EMIT playback->positionChanged(position); });
    QObject::connect(player, &QMediaPlayer::durationChanged, playback,
                     [playback, player](qint64) { Q_EMIT playback->positionChanged(player->position()); });
}

// Reports once whether the source loaded: `ready` on loaded or buffered media, `failed` on
// invalid media or a player error, whichever comes first.
template <typename Ready, typename Failed>
void reportLoadOnce(QMediaPlayer *player, QObject *context, Ready ready, Failed failed)
{
    auto reported = std::make_shared<bool>(false);
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, context,
                     [player, reported, ready, failed](QMediaPlayer::MediaStatus status) {
                         if (*reported)
                             return;
                         if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) {
                             *reported = true;
                             ready();
                         } else if (status == QMediaPlayer::InvalidMedia) {
                             *reported = true;
                             failed(player->errorString());
                         }
                     });
    QObject::connect(player, &QMediaPlayer::errorOccurred, context,
                     [reported, failed](QMediaPlayer::Error, const QString &text) {
                         if (!*reported) {
                             *reported = true;
                             failed(text);
                         }
                     });
}

} // namespace

QtAudioPlayer::QtAudioPlayer() : m_player(new QMediaPlayer(this)), m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    wirePlayback(m_player, this);
    reportLoadOnce(
        m_player, this, [this] { Q_EMIT loaded(); }, [this](const QString &error) { Q_EMIT loadFailed(error); });
}

QtAudioPlayer::~QtAudioPlayer() = default;

void QtAudioPlayer::load(const QUrl &url) { m_player->setSource(url); }
void QtAudioPlayer::play() { m_player->play(); }
void QtAudioPlayer::pause() { m_player->pause(); }
void QtAudioPlayer::seek(qint64 positionMs) { m_player->setPosition(positionMs); }
bool QtAudioPlayer::isPlaying() const { return m_player->playbackState() == QMediaPlayer::PlayingState; }
qint64 QtAudioPlayer::positionMs() const { return m_player->position(); }
qint64 QtAudioPlayer::durationMs() const { return m_player->duration(); }

QtVideoPlayerController::QtVideoPlayerController(const QUrl &url)
    : m_url(url), m_player(new QMediaPlayer(this)), m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    wirePlayback(m_player, this);
    reportLoadOnce(
        m_player, this, [this] { Q_EMIT initialized(); },
        [this](const QString &error) { Q_EMIT initializationFailed(error); });
}

QtVideoPlayerController::~QtVideoPlayerController() = default;

void QtVideoPlayerController::initialize() { m_player->setSource(m_url); }
void QtVideoPlayerController::play() { m_player->play(); }
void QtVideoPlayerController::pause() { m_player->pause(); }
void QtVideoPlayerController::seek(qint64 positionMs) { m_player->setPosition(positionMs); }
bool QtVideoPlayerController::isPlaying() const { return m_player->playbackState() == QMediaPlayer::PlayingState; }
qint64 QtVideoPlayerController::positionMs() const { return m_player->position(); }
qint64 QtVideoPlayerController::durationMs() const { return m_player->duration(); }

std::unique_ptr<AudioPlayer> QtMediaPlayerFactory::createAudioPlayer() { return std::make_unique<QtAudioPlayer>(); }

std::unique_ptr<VideoPlayerController> QtMediaPlayerFactory::createVideoController(const QUrl &url)
{
    return std::make_unique<QtVideoPlayerController>(url);
}

void QtMediaPlayerFactory::install()
{
    static QtMediaPlayerFactory factory;
    MediaPlayerFactory::setInstance(&factory);
}

} // namespace solmek
