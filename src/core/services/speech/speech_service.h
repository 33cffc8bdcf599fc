#pragma once

#include "models/ordered_json.h"
#include "platform/audio_capture.h"
#include "platform/speech_clip_player.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWebSocket>

#include <memory>
#include <optional>

class QTimer;

namespace solmek {

enum class SpeechState { idle, connecting, listening, processing, speaking, error };

QString speechStateName(SpeechState state);

// The waits of a voice conversation; tests shorten them.
struct SpeechTimings {
    int connectWaitMs = 10000;
    int greetingFallbackMs = 3000;
    int endOfSpeechMs = 1000;
};

// One spoken conversation with the assistant at a time, over a WebSocket on the ai host: the
// microphone's loud chunks go up between "speech_started" and "speech_complete" (the client
// decides where an utterance begins and ends), the answers come down as whole clips played
// from temporary files with the microphone paused, and a plain-text transcript is kept.
class SpeechService : public QObject {
    Q_OBJECT
public:
    // The process-wide instance, over the installed capture and player.
    static SpeechService &instance();

    // A service of its own (tests): the microphone, the player, the waits and the folder the
    // clips are written to (empty: the system's temporary folder).
    SpeechService(std::unique_ptr<AudioCapture> recorder, std::unique_ptr<SpeechClipPlayer> player,
                  SpeechTimings timings = {}, QString tempDir = {}, QObject *parent = nullptr);
    ~SpeechService() override;

    // Asks for the microphone; throws std::runtime_error "Microphone permission required".
    QCoro::Task<void> initialize();
    // True once the channel is open and "start_session" went out.
    QCoro::Task<bool> startConversation();
    // Ends the conversation; answers the transcript as it was and leaves it empty.
    QCoro::Task<QString> stopConversation();
    void sendTextInput(const QString &text);
    void sendInterrupt();
    void toggleMute();
    // Starts a stop without waiting and ends every subscription and timer.
    void dispose();

    SpeechState state() const { return m_state; }
    bool isMuted() const { return m_isMuted; }
    bool hasChannel() const { return m_channel != nullptr; }
    QString transcript() const { return m_transcript; }
    QString sessionId() const { return m_sessionId; }
    QList<double> volumeHistory() const { return m_volumeHistory; }

    // The channel's address: the ai host with its scheme turned into ws/wss, its port only when
    // it names one, the session's path and the token as a query component.
    // Shows a state without a conversation (no channel, no microphone), for renders of the
    // speech page; only tools/shots calls it.
    void previewState(SpeechState state, bool muted, const QString &transcript);

    static QUrl channelUrl(const QString &aiBaseUrl, const QString &sessionId, const QString &token);
    // 0.05 with fewer than three volumes, else 0.3 × the mean of the oldest five, in [0.05, 0.12].
    static double adaptiveThreshold(const QList<double> &history);

    static constexpr int historySize = 10;
    static constexpr int silentChunksBeforeTimer = 5;

Q_SIGNALS:
    void changed();

private:
    void setState(SpeechState state);
    // A failed conversation: the microphone and the channel end at once, then state error.
    void fail();
    QCoro::Task<bool> connectWebSocket(quint64 generation);
    void subscribeToChannel(QWebSocket *channel);
    void closeChannel();
    void handleTextFrame(const QString &text);
    void dispatch(const QString &type, const QJsonObject &data);
    void handleClip(const QByteArray &clip);
    void setupGreeting();
    void startListening();
    void stopListening();
    void processAudioChunk(const QByteArray &chunk);
    void handleVad(double volume);
    void endOfSpeech();
    QCoro::Task<void> playResponseAudio(QByteArray clip, quint64 generation);
    void clipFinished(const QString &path, bool failed, const QString &error);
    void resumeAfterClip(const QString &failedLine);
    // Frames go out as {"type", "data"}, the data's keys in the order they were written.
    void sendMessage(const QString &type, const std::optional<OrderedJson> &data = std::nullopt);
    void sendAudioData(const QByteArray &chunk);
    QString writeClip(const QByteArray &clip, const QString &kind);
    void removeClip(const QString &path, const QString &failureLine);
    void removeAllClips();
    void releasePlayerSubscription();
    QString scrub(const QString &text) const;

    std::unique_ptr<AudioCapture> m_recorder;
    std::unique_ptr<SpeechClipPlayer> m_player;
    SpeechTimings m_timings;
    QString m_tempDir;
    SpeechState m_state = SpeechState::idle;
    QString m_sessionId;
    QPointer<QWebSocket> m_channel;
    QMetaObject::Connection m_recordingSubscription;
    QMetaObject::Connection m_recordingErrorSubscription;
    QMetaObject::Connection m_playerStateSubscription;
    QMetaObject::Connection m_playerErrorSubscription;
    bool m_isMuted = false;
    bool m_greetingRequested = false;
    bool m_waitingForGreeting = false;
    QTimer *m_greetingTimer = nullptr;
    bool m_hasStartedSpeech = false;
    std::optional<qint64> m_speechStartTime;
    int m_audioChunksSent = 0;
    int m_consecutiveSilentChunks = 0;
    QList<double> m_volumeHistory;
    QTimer *m_silenceTimer = nullptr;
    QString m_transcript;
    QString m_token;
    // Raised by every start and stop: work that began under an older value is stale.
    quint64 m_generation = 0;
    // Clip files written and not yet removed.
    QSet<QString> m_clipFiles;
};

} // namespace solmek
