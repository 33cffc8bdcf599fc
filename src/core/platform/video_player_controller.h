#pragma once

#include "platform/media_playback.h"

namespace solmek {

// A network video player for one address, as core drives it; the UI layer shows its picture.
class VideoPlayerController : public MediaPlayback {
    Q_OBJECT
public:
    using MediaPlayback::MediaPlayback;

    // Answers with initialized() or initializationFailed().
    virtual void initialize() = 0;

Q_SIGNALS:
    void initialized();
    void initializationFailed(const QString &error);
};

} // namespace solmek
