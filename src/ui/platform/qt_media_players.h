#pragma once

#include "platform/audio_player.h"
#include "platform/media_player_factory.h"
#include "platform/video_player_controller.h"

#include <QUrl>

class QAudioOutput;
class QMediaPlayer;

namespace solmek {

// The artifact players over the platform's media framework. The framework is first touched
// when a player is made, so it loads on the first audio or video a person opens.
class QtAudioPlayer : public AudioPlayer {
    Q_OBJECT
public:
    QtAudioPlayer();
    ~QtAudioPlayer() override;

    void load(const QUrl &url) override;
    void play() override;
    void pause() override;
    void seek(qint64 positionMs) override;
    bool isPlaying() const override;
    qint64 positionMs() const override;
    qint64 durationMs() const override;

private:
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
};

class QtVideoPlayerController : public VideoPlayerController {
    Q_OBJECT
public:
    explicit QtVideoPlayerController(const QUrl &url);
    ~QtVideoPlayerController() override;

    void initialize() override;
    void play() override;
    void pause() override;
    void seek(qint64 positionMs) override;
    bool isPlaying() const override;
    qint64 positionMs() const override;
    qint64 durationMs() const override;

    // Where the view connects its picture surface.
    QMediaPlayer *mediaPlayer() const { return m_player; }
    const QUrl &url() const { return m_url; }

private:
    QUrl m_url;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
};

class QtMediaPlayerFactory : public MediaPlayerFactory {
public:
    std::unique_ptr<AudioPlayer> createAudioPlayer() override;
    std::unique_ptr<VideoPlayerController> createVideoController(const QUrl &url) override;

    // Installs one factory for the process (application start-up).
    static void install();
};

} // namespace solmek
