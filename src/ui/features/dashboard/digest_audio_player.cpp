#include "features/dashboard/digest_audio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace solmek {

MediaDigestAudioPlayer::MediaDigestAudioPlayer(QObject *parent) : DigestAudioPlayer(parent) {}

MediaDigestAudioPlayer::~MediaDigestAudioPlayer() = default;

// The media framework (and the sound server it connects to) loads when a row first plays, not
// when the dashboard is built.
QMediaPlayer *MediaDigestAudioPlayer::player()
{
    if (m_player)
        return m_player;
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::positionChanged, this, &DigestAudioPlayer::positionChanged);
    connect(m_player, &QMediaPlayer::durationChanged, this, &DigestAudioPlayer::durationChanged);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) { Q_EMIT playingChanged(state == QMediaPlayer::PlayingState); });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            Q_EMIT completed();
    });
    return m_player;
}

void MediaDigestAudioPlayer::setSource(const QUrl &url) { player()->setSource(url); }
void MediaDigestAudioPlayer::play() { player()->play(); }
void MediaDigestAudioPlayer::pause()
{
    if (m_player)
        m_player->pause();
}
void MediaDigestAudioPlayer::seek(qint64 positionMs)
{
    if (m_player)
        m_player->setPosition(positionMs);
}
bool MediaDigestAudioPlayer::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

} // namespace solmek
