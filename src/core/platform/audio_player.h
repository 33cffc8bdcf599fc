#pragma once

#include <QObject>
#include <QUrl>

namespace solmek {

// An audio player as core drives it; the UI layer implements it over the platform's media
// framework, so core links no multimedia module.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Answers with loaded() or loadFailed().
    virtual void load(const QUrl &url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual bool isPlaying() const = 0;
    virtual qint64 positionMs() const = 0;
    virtual qint64 durationMs() const = 0;

Q_SIGNALS:
    void loaded();
    void loadFailed(const QString &error);
    void playingChanged(bool playing);
    void positionChanged(qint64 positionMs);
};

} // namespace solmek
