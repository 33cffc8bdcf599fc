#pragma once

#include "platform/speech_clip_player.h"

#include <memory>

namespace solmek {

class MediaPlayerEngine;

// The voice conversation's clips over the media module's player and the default audio output.
// The module loads with the first clip.
class QtSpeechClipPlayer : public SpeechClipPlayer {
    Q_OBJECT
public:
    explicit QtSpeechClipPlayer(QObject *parent = nullptr);
    ~QtSpeechClipPlayer() override;

    void setVolume(double volume) override;
    QCoro::Task<qint64> load(QString filePath) override;
    void play() override;
    void stop() override;

    // Installs the factory that the voice conversation's client uses.
    static void install();

Q_SIGNALS:
    // The player's media status moved (what load() waits on).
    void statusMoved();

private:
    // False when the media module cannot load.
    bool ensurePlayer();

    std::unique_ptr<MediaPlayerEngine> m_player;
    double m_volume = 1.0;
};

} // namespace solmek
