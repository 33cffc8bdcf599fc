#pragma once

#include <QUrl>

#include <memory>

namespace solmek {

class AudioPlayer;
class VideoPlayerController;

// Makes the players of the audio and video artifacts. The UI layer installs the real factory at
// start-up; tests install fakes. Without one, a media artifact reports that it cannot play.
class MediaPlayerFactory {
public:
    virtual ~MediaPlayerFactory() = default;

    virtual std::unique_ptr<AudioPlayer> createAudioPlayer() = 0;
    virtual std::unique_ptr<VideoPlayerController> createVideoController(const QUrl &url) = 0;

    // nullptr until a factory is installed.
    static MediaPlayerFactory *instance();
    static void setInstance(MediaPlayerFactory *factory);
};

} // namespace solmek
