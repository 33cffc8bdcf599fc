#pragma once

#include <QObject>

namespace solmek {

// What the audio player and the video controller share: playing, pausing, seeking and telling
// where playback stands. The UI layer implements them over the platform's media framework, so
// core links no multimedia module.
class MediaPlayback : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual bool isPlaying() const = 0;
    virtual qint64 positionMs() const = 0;
    virtual qint64 durationMs() const = 0;

Q_SIGNALS:
    void playingChanged(bool playing);
    void positionChanged(qint64 positionMs);
};

} // namespace solmek
