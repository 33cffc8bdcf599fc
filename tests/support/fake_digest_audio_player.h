#pragma once

// Header only: the player interface lives in the widget library, which this support library
// does not link; the test programs that include this do.
#include "features/dashboard/digest_audio_player.h"

#include <QList>
#include <QUrl>

namespace solmek::test {

// Records what a page asks of its digest player; the test drives position, duration and the end.
class FakeDigestAudioPlayer : public DigestAudioPlayer {
public:
    using DigestAudioPlayer::DigestAudioPlayer;

    QList<QUrl> sources;
    QList<qint64> seeks;
    bool playing = false;
    int plays = 0;
    int pauses = 0;

    void setSource(const QUrl &url) override { sources.append(url); }
    void play() override
    {
        ++plays;
        playing = true;
        Q_EMIT playingChanged(true);
    }
    void pause() override
    {
        ++pauses;
        playing = false;
        Q_EMIT playingChanged(false);
    }
    void seek(qint64 positionMs) override
    {
        seeks.append(positionMs);
        Q_EMIT positionChanged(positionMs);
    }
    bool isPlaying() const override { return playing; }

    void reportPosition(qint64 positionMs) { Q_EMIT positionChanged(positionMs); }
    void reportDuration(qint64 durationMs) { Q_EMIT durationChanged(durationMs); }
    void finish()
    {
        playing = false;
        Q_EMIT playingChanged(false);
        Q_EMIT completed();
    }
};

} // namespace solmek::test
