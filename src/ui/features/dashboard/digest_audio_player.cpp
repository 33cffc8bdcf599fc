#include "features/dashboard/digest_audio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace solmek {

MediaDigestAudioPlayer::MediaDigestAudioPlayer(QObject *parent) : DigestAudioPlayer(parent)
{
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
}

MediaDigestAudioPlayer::~MediaDigestAudioPlayer() = default;

void MediaDigestAudioPlayer::setSource(const QUrl &url) { m_player->setSource(url); }
void MediaDigestAudioPlayer::play() { m_player->play(); }
void MediaDigestAudioPlayer::pause() { m_player->pause(); }
void MediaDigestAudioPlayer::seek(qint64 positionMs) { m_player->setPosition(positionMs); }
bool MediaDigestAudioPlayer::isPlaying() const { return m_player->playbackState() == QMediaPlayer::PlayingState; }

} // namespace solmek
