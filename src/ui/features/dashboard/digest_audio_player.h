#pragma once

#include <QObject>
#include <QUrl>

class QMediaPlayer;
class QAudioOutput;

namespace solmek {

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

// The platform's media player. The address is fetched as is: no token goes with it.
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
    QMediaPlayer *player();

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
};

} // namespace solmek
