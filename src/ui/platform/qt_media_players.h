#pragma once

#include "platform/audio_player.h"
#include "platform/media_player_factory.h"
#include "platform/video_player_controller.h"

#include <QUrl>

#include <memory>

namespace solmek {

class MediaPlayerEngine;

// The artifact players over the media module. The module loads on a player's first load or
// initialize, a turn of the event loop later so the view's loading state shows meanwhile; a
// module that cannot load fails the player as a source that cannot play would.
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
    std::unique_ptr<MediaPlayerEngine> m_player;
    bool m_reported = false;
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

    // The picture, a widget of `parent`; nullptr before the player exists.
    QWidget *createVideoSurface(QWidget *parent);
    const QUrl &url() const { return m_url; }

private:
    QUrl m_url;
    std::unique_ptr<MediaPlayerEngine> m_player;
    bool m_reported = false;
};

class QtMediaPlayerFactory : public MediaPlayerFactory {
public:
    std::unique_ptr<AudioPlayer> createAudioPlayer() override;
    std::unique_ptr<VideoPlayerController> createVideoController(const QUrl &url) override;

    // Installs one factory for the process (application start-up).
    static void install();
};

} // namespace solmek
