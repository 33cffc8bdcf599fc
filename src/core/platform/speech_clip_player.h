#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace solmek {

// Plays the spoken answers of a voice conversation, one whole clip file at a time. The UI layer
// implements it over the platform's media framework, so core links no multimedia module; tests
// install a fake.
class SpeechClipPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void setVolume(double volume) = 0;
    // Loads the file in place of the current one. Completes with the clip's duration in ms, 0
    // when the player cannot tell (an undecodable clip); throws std::runtime_error when the
    // file cannot be opened at all.
    virtual QCoro::Task<qint64> load(QString filePath) = 0;
    virtual void play() = 0;
    // Ends playback; no completed() follows for the clip that was playing.
    virtual void stop() = 0;

    using Factory = std::function<std::unique_ptr<SpeechClipPlayer>()>;
    // The UI layer installs the factory at start-up. Without one, create() answers a player
    // that fails every clip.
    static void setFactory(Factory factory);
    static std::unique_ptr<SpeechClipPlayer> create();

Q_SIGNALS:
    // The clip played to its end.
    void completed();
    void failed(const QString &error);
};

} // namespace solmek
