/*
 * Implements the audio and video players on top of an engine that the media module creates. load()
 * and initialize() queue a step on the event loop; that step builds the engine through
 * makePlayer() if there is none yet and then sets the source. Engine events come back through
 * callbacks that emit the player's own signals. Until the engine exists, controls do nothing and
 * queries return false or 0.
 */
#include "platform/qt_media_players.h"

#include "platform/media_backend.h"
#include "platform/media_module.h"

#include <QTimer>

#include <memory>

namespace solmek {

namespace {

// A player for `playback` whose news it passes on; `ready` once on loaded or buffered media,
// `failed` once on invalid media or a player error, whichever comes first. nullptr with the
// reason in `error` when the media module cannot load. `video`: it will show a picture.
template <typename Ready, typename Failed>
std::unique_ptr<MediaPlayerEngine> makePlayer(MediaPlayback *playback, bool *reported, Ready ready, Failed failed,
                                              QString *error, bool video = false)
{
    // `reported` points at a flag in the owner of the player and is shared by the status and error
    // callbacks, so it must stay valid as long as the player does.
    MediaBackend *media = MediaModule::backend(error);
    if (!media)
        return nullptr;
    MediaPlayerEvents events;
    events.video = video;
    // The player dies with `playback`, and with it these callbacks.
    events.onPlayingChanged = [playback](bool playing) { Q_EMIT playback->playingChanged(playing); };
    events.onPositionChanged = [playback](qint64 position) { Q_EMIT playback->positionChanged(position); };
    // A new duration is announced as a position signal carrying the current position, and the
    // duration value itself is not passed on.
    events.onDurationChanged = [playback](qint64) { Q_EMIT playback->positionChanged(playback->positionMs()); };
    // The callbacks must be handed over before the player exists, so they share this holder, which
    // is filled in once createPlayer() has returned. Until then it is null and status changes are
    // ignored.
    auto player = std::make_shared<MediaPlayerEngine *>(nullptr);
    events.onStatusChanged = [reported, ready, failed, player](MediaStatus status) {
        if (*reported || !*player)
            return;
        if (status == MediaStatus::loaded || status == MediaStatus::buffered) {
            *reported = true;
            // The flag is already set here, so a status or error raised from inside the handler
            // cannot report a second time.
            ready();
        } else if (status == MediaStatus::invalid) {
            *reported = true;
            failed((*player)->errorString());
        }
    };
    events.onError = [reported, failed](const QString &text) {
        if (!*reported) {
            *reported = true;
            failed(text);
        }
    };
    std::unique_ptr<MediaPlayerEngine> made = media->createPlayer(events);
    *player = made.get();
    return made;
}

QString moduleFailure(const QString &reason) { return QStringLiteral("The media framework could not load: ") + reason; }

} // namespace

QtAudioPlayer::QtAudioPlayer() = default;

// Defined here because the header only declares MediaPlayerEngine, and unique_ptr needs the full
// type to delete it.
QtAudioPlayer::~QtAudioPlayer() = default;

void QtAudioPlayer::load(const QUrl &url)
{
    // With this object as the timer's context, the queued step is dropped if the player is
    // destroyed first.
    QTimer::singleShot(0, this, [this, url] {
        if (!m_player) {
            QString error;
            m_player = makePlayer(
                this, &m_reported, [this] { Q_EMIT loaded(); },
                [this](const QString &text) { Q_EMIT loadFailed(text); }, &error);
            // m_player stays null after a failed load of the module, so the next load() tries
            // again.
            if (!m_player) {
                Q_EMIT loadFailed(moduleFailure(error));
                return;
            }
        }
        m_player->setSource(url);
    });
}

// A call made before the engine exists is lost, not remembered, so callers should wait for
// loaded() before playing.
void QtAudioPlayer::play()
{
    if (m_player)
        m_player->play();
}

void QtAudioPlayer::pause()
{
    if (m_player)
        m_player->pause();
}

void QtAudioPlayer::seek(qint64 positionMs)
{
    if (m_player)
        m_player->seek(positionMs);
}

bool QtAudioPlayer::isPlaying() const { return m_player && m_player->isPlaying(); }
qint64 QtAudioPlayer::positionMs() const { return m_player ? m_player->positionMs() : 0; }
qint64 QtAudioPlayer::durationMs() const { return m_player ? m_player->durationMs() : 0; }

// Only stores the address; nothing is opened until initialize() runs.
QtVideoPlayerController::QtVideoPlayerController(const QUrl &url) : m_url(url) {}

QtVideoPlayerController::~QtVideoPlayerController() = default;

// Follows the same path as the audio load(), but asks makePlayer() for a player with a picture and
// reports through initialized() or initializationFailed().
void QtVideoPlayerController::initialize()
{
    QTimer::singleShot(0, this, [this] {
        if (!m_player) {
            QString error;
            m_player = makePlayer(
                this, &m_reported, [this] { Q_EMIT initialized(); },
                [this](const QString &text) { Q_EMIT initializationFailed(text); }, &error, true);
            if (!m_player) {
                Q_EMIT initializationFailed(moduleFailure(error));
                return;
            }
        }
        m_player->setSource(m_url);
    });
}

void QtVideoPlayerController::play()
{
    if (m_player)
        m_player->play();
}

void QtVideoPlayerController::pause()
{
    if (m_player)
        m_player->pause();
}

void QtVideoPlayerController::seek(qint64 positionMs)
{
    if (m_player)
        m_player->seek(positionMs);
}

bool QtVideoPlayerController::isPlaying() const { return m_player && m_player->isPlaying(); }
qint64 QtVideoPlayerController::positionMs() const { return m_player ? m_player->positionMs() : 0; }
qint64 QtVideoPlayerController::durationMs() const { return m_player ? m_player->durationMs() : 0; }

// The engine makes the surface, so this is useful only after the queued step of initialize() has
// run; callers must handle nullptr.
QWidget *QtVideoPlayerController::createVideoSurface(QWidget *parent)
{
    return m_player ? m_player->createVideoSurface(parent) : nullptr;
}

std::unique_ptr<AudioPlayer> QtMediaPlayerFactory::createAudioPlayer() { return std::make_unique<QtAudioPlayer>(); }

std::unique_ptr<VideoPlayerController> QtMediaPlayerFactory::createVideoController(const QUrl &url)
{
    return std::make_unique<QtVideoPlayerController>(url);
}

// The factory is a static local, so the pointer given to setInstance() stays valid until the
// process exits, and repeated calls register the same object.
void QtMediaPlayerFactory::install()
{
    static QtMediaPlayerFactory factory;
    MediaPlayerFactory::setInstance(&factory);
}

} // namespace solmek
