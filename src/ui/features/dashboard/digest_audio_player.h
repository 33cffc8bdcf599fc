#pragma once

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

namespace solmek {

class MediaPlayerEngine;

// What the dashboard needs of an audio player; tests give a fake.
class DigestAudioPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~DigestAudioPlayer() override = default;

    virtual void setSource(const QUrl &url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual bool isPlaying() const = 0;

Q_SIGNALS:
    void positionChanged(qint64 positionMs);
    void durationChanged(qint64 durationMs);
    void playingChanged(bool playing);
    void completed();
};

// What a brief's player shows of its `DigestAudioPlayer`.
struct DigestPlayback {
    bool playing = false;
    bool busy = false; // asked to play, not yet playing
    qint64 position = 0;
    qint64 duration = 0;
};

// Keeps `state` (owned by `context`) in step with `player`, calling `changed` after each change.
void followDigestPlayer(DigestAudioPlayer *player, QObject *context, DigestPlayback &state,
                        std::function<void()> changed);

// The media module's player, made when a row first plays: the module (and the sound server it
// connects to) loads then, not when the dashboard is built. When it cannot load, the row goes
// back to idle. The address is fetched as is: no token goes with it.
class MediaDigestAudioPlayer : public DigestAudioPlayer {
    Q_OBJECT
public:
    explicit MediaDigestAudioPlayer(QObject *parent = nullptr);
    ~MediaDigestAudioPlayer() override;

    void setSource(const QUrl &url) override;
    void play() override;
    void pause() override;
    void seek(qint64 positionMs) override;
    bool isPlaying() const override;

private:
    MediaPlayerEngine *player();

    std::unique_ptr<MediaPlayerEngine> m_player;
};

} // namespace solmek
