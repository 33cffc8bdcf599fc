#pragma once

#include "platform/audio_capture.h"
#include "services/speech/transcription_state.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QWebSocket;

namespace solmek {

// The waits of a dictation; tests shorten them.
struct TranscriptionTimings {
    int tokenWaitMs = 3000;
    int readyWaitMs = 6000;
    int silenceMs = 2000;
    // After "stop", how long the server may take to finish before the client gives up.
    int finishWaitMs = 10000;
};

// The one dictation client: streams the microphone to the transcription channel on the ai host
// once the server is ready, stops by itself after two seconds of silence, and gathers the
// server's partial and final transcripts into one live transcript.
class TranscriptionService : public QObject {
    Q_OBJECT
public:
    using TokenProvider = std::function<QCoro::Task<std::optional<QString>>()>;

    // The process-wide instance, over the installed audio capture and AuthService's token.
    static TranscriptionService &instance();

    // A client of its own (tests): the capture, where the token comes from, the waits.
    TranscriptionService(std::unique_ptr<AudioCapture> capture, TokenProvider tokenProvider,
                         TranscriptionTimings timings = {}, QObject *parent = nullptr);
    ~TranscriptionService() override;

    // Begins a dictation unless one is active. Completes once the channel is opening, or when
    // the start failed or was refused; recording begins on the server's "ready". Never throws.
    // `owner` names who asked, so that only its field takes the transcript.
    QCoro::Task<void> start(const QObject *owner = nullptr);
    // Ends the recording of an active dictation and asks the server for the last transcript.
    QCoro::Task<void> stop();
    // Drops an active dictation at once: the microphone stops, the channel closes and nothing
    // more is transcribed (its field has gone).
    void cancel();

    TranscriptionState state() const { return m_state; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    QList<double> levels() const { return m_levels; }
    QString liveTranscript() const;
    // Who started the last dictation (null when nobody said, or it is gone).
    const QObject *owner() const { return m_owner.data(); }

    // The channel's address: the ai host with its scheme turned into ws/wss, the path and the
    // token as a query component.
    static QUrl transcribeUrl(const QString &aiBaseUrl, const QString &token);
    // The address up to its "?": what may be logged.
    static QString loggableUrl(const QUrl &url);
    // Root mean square of 16-bit little-endian samples, each divided by 32768.
    static double chunkLevel(const QByteArray &pcm);

    static constexpr int maxLevels = 32;

Q_SIGNALS:
    // State changes and every partial and final transcript.
    void changed();
    void levelsChanged();

private:
    void setState(TranscriptionState state);
    void fail(const QString &code, const QString &message);
    void teardown();
    void handleServerMessage(const QByteArray &utf8);
    void handleChannelEnd();
    void startRecording();
    void onAudioChunk(const QByteArray &chunk);
    void restartSilenceTimer();
    void giveUpFinishing();
    QCoro::Task<std::optional<QString>> fetchToken(bool *timedOut);
    // An error text with the token taken out.
    QString scrub(const QString &text) const;

    std::unique_ptr<AudioCapture> m_capture;
    TokenProvider m_tokenProvider;
    TranscriptionTimings m_timings;
    QPointer<QWebSocket> m_channel;
    QMetaObject::Connection m_audioSubscription;
    QMetaObject::Connection m_audioErrorSubscription;
    QTimer *m_silenceTimer = nullptr;
    QTimer *m_readyTimer = nullptr;
    QTimer *m_finishTimer = nullptr;
    bool m_speechHeard = false;
    QList<double> m_levels;
    TranscriptionState m_state = TranscriptionState::idle;
    QString m_partial;
    QString m_final;
    std::optional<QString> m_errorMessage;
    QString m_token;
    QPointer<const QObject> m_owner;
};

} // namespace solmek
