/*
 * Plays digest audio through the platform's media backend and reports progress as signals. The
 * engine is created by the first setSource or play that finds a backend, and its events are passed
 * on as this object's signals. followDigestPlayer is the receiving end: it writes those signals
 * into a DigestPlayback and calls changed after each update.
 */
#include "features/dashboard/digest_audio_player.h"

#include "platform/media_backend.h"
#include "platform/media_module.h"

#include <QTimer>

namespace solmek {

MediaDigestAudioPlayer::MediaDigestAudioPlayer(QObject *parent) : DigestAudioPlayer(parent) {}

MediaDigestAudioPlayer::~MediaDigestAudioPlayer() = default;

// Without a backend the result is null and nothing is remembered, so the next call asks for one
// again.
MediaPlayerEngine *MediaDigestAudioPlayer::player()
{
    if (m_player)
        return m_player.get();
    MediaBackend *media = MediaModule::backend();
    if (!media)
        return nullptr;
    MediaPlayerEvents events;
    // The player dies with this object, and with it these callbacks.
    events.onPositionChanged = [this](qint64 position) { Q_EMIT positionChanged(position); };
    events.onDurationChanged = [this](qint64 duration) { Q_EMIT durationChanged(duration); };
    events.onPlayingChanged = [this](bool playing) { Q_EMIT playingChanged(playing); };
    // The end of the media is the one status passed on; the others are dropped here.
    events.onStatusChanged = [this](MediaStatus status) {
        if (status == MediaStatus::endOfMedia)
            Q_EMIT completed();
    };
    m_player = media->createPlayer(events);
    return m_player.get();
}

// Without a backend the URL is dropped silently; the caller learns of it from the completed signal
// that play then sends.
void MediaDigestAudioPlayer::setSource(const QUrl &url)
{
    if (MediaPlayerEngine *p = player())
        p->setSource(url);
}

void MediaDigestAudioPlayer::play()
{
    if (MediaPlayerEngine *p = player()) {
        p->play();
        return;
    }
    // Nothing can play: the row that asked goes back to idle once its press is handled.
    QTimer::singleShot(0, this, [this] { Q_EMIT completed(); });
}

// Uses m_player directly, as seek does, because pausing should not create an engine. Before the
// first one exists, both do nothing.
void MediaDigestAudioPlayer::pause()
{
    if (m_player)
        m_player->pause();
}

void MediaDigestAudioPlayer::seek(qint64 positionMs)
{
    if (m_player)
        m_player->seek(positionMs);
}

bool MediaDigestAudioPlayer::isPlaying() const { return m_player && m_player->isPlaying(); }

// The state is held by address and must live as long as the connections, which end with the player
// or the context. changed is called without a test, so it must not be empty.
void followDigestPlayer(DigestAudioPlayer *player, QObject *context, DigestPlayback &state,
                        std::function<void()> changed)
{
    if (!player)
        return;
    DigestPlayback *shown = &state;
    QObject::connect(player, &DigestAudioPlayer::playingChanged, context, [shown, changed](bool playing) {
        shown->playing = playing;
        // Playing (or stopped): no longer waiting for the audio.
        shown->busy = false;
        changed();
    });
    QObject::connect(player, &DigestAudioPlayer::positionChanged, context, [shown, changed](qint64 position) {
        shown->position = position;
        changed();
    });
    QObject::connect(player, &DigestAudioPlayer::durationChanged, context, [shown, changed](qint64 duration) {
        // Zero or less is no usable length: after 90000, a report of 0 leaves 90000 in place.
        if (duration <= 0)
            return;
        shown->duration = duration;
        changed();
    });
    // Also arrives when play found no backend, and then clears the waiting state. The position
    // stays where it was.
    QObject::connect(player, &DigestAudioPlayer::completed, context, [shown, changed] {
        shown->playing = false;
        shown->busy = false;
        changed();
    });
}

} // namespace solmek
