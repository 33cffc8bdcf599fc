#pragma once

#include "platform/speech_clip_player.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace solmek {

// The voice conversation's clips over the platform's media player and default audio output.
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

private:
    // The media framework loads on first use, not at start-up.
    void ensurePlayer();

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
    double m_volume = 1.0;
};

} // namespace solmek
