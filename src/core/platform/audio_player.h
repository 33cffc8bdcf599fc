#pragma once

#include "platform/media_playback.h"

#include <QUrl>

namespace solmek {

// An audio player as core drives it.
class AudioPlayer : public MediaPlayback {
    Q_OBJECT
public:
    using MediaPlayback::MediaPlayback;

    // Answers with loaded() or loadFailed().
    virtual void load(const QUrl &url) = 0;

Q_SIGNALS:
    void loaded();
    void loadFailed(const QString &error);
};

} // namespace solmek
