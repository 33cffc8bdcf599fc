#pragma once

#include <QObject>

namespace solmek {

// A network video player for one address, as core drives it; the UI layer implements it over
// the platform's media framework and shows its picture.
class VideoPlayerController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Answers with initialized() or initializationFailed().
    virtual void initialize() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual bool isPlaying() const = 0;
    virtual qint64 positionMs() const = 0;
    virtual qint64 durationMs() const = 0;

Q_SIGNALS:
    void initialized();
    void initializationFailed(const QString &error);
    void playingChanged(bool playing);
    void positionChanged(qint64 positionMs);
};

} // namespace solmek
