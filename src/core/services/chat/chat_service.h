#pragma once

#include "models/artifact_pre_open_signal.h"
#include "models/attachment.h"
#include "models/bound_artifact.h"
#include "models/chat_resume_event.h"
#include "models/chat_substrate_contract.h"
#include "models/message.h"
#include "models/screen_snapshot.h"
#include "models/setup_session_context.h"
#include "platform/poll_clock.h"
#include "platform/sse_line_reader.h"
#include "services/chat/chat_history_normalizer.h"
#include "services/http/dio_request_options.h"

#include <QByteArrayView>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

class ChatStreamRequest;
class ConversationIdNotifier;

// The chat engine of one open chat: the history of one conversation, the user's turns sent to
// the ai host and their streamed answers read into live messages. Each chat screen owns one;
// the floating composer sends through the one of the chat it is attached to. Every change tells
// the listeners through changed(), until dispose(); a change of the history also says what
// moved: messageAppended(i), messageChanged(i) (a streamed token, a resolved card), or
// historyReset() where no index would hold (a load, a removal).
//
// The answer of a turn streams into a placeholder message ("temp-ai-…"); tokens are appended to
// it in place, so each costs the same however long the answer grows, as long as nobody holds a
// copy of the history between them (read it through messages(), which does not copy).
class ChatService : public QObject {
    Q_OBJECT
public:
    static constexpr int pageSize = 50;
    // Metadata key of an answer whose connection ended before the answer said it was complete.
    static inline const QString streamCutKey = QStringLiteral("streamCut");
    static inline const QString streamCutText = QStringLiteral("The connection closed before the answer was complete.");
    static inline const QString respondPath = QStringLiteral("/conversation/respond");

    explicit ChatService(QObject *parent = nullptr);
    ~ChatService() override;

    // The id of every conversation the server creates during a turn, for all chats.
    static ConversationIdNotifier &newConversationNotifier();

    const QList<Message> &messages() const { return m_messages; }
    // Moves on with every change of message `index`, and is never given twice, so a message id
    // and its revision name one state of it.
    quint64 revisionAt(qsizetype index) const { return m_revisions.value(index); }
    bool isLoading() const { return m_isLoading; }
    bool isSending() const { return m_isSending; }
    bool isStreaming() const { return m_isStreaming; }
    const std::optional<QString> &error() const { return m_error; }
    // What the error came from: a load of the history, or a turn (its send or its answer).
    enum class ErrorSource { load, turn };
    ErrorSource errorSource() const { return m_errorSource; }
    // The text of the last turn that failed to go out, until it is sent again or forgotten.
    std::optional<QString> pendingRetryText() const;
    const std::optional<QString> &conversationId() const { return m_conversationId; }
    const std::optional<QString> &conversationTitle() const { return m_conversationTitle; }
    const std::optional<ScreenSnapshot> &screenSnapshot() const { return m_screenSnapshot; }
    const std::optional<SetupSessionContext> &setupSessionContext() const { return m_setupSessionContext; }
    const std::optional<QString> &workflowStatus() const { return m_workflowStatus; }
    bool hasMoreMessages() const { return m_hasMoreMessages; }
    bool isLoadingOlder() const { return m_isLoadingOlder; }
    const std::optional<QString> &pollingStatus() const { return m_pollingStatus; }
    const QList<BoundArtifact> &artifactsArrived() const { return m_artifactsArrived; }
    const std::optional<ArtifactPreOpenSignal> &artifactPreOpen() const { return m_artifactPreOpen; }
    bool isDisposed() const { return m_disposed; }

    // An empty new chat; a running turn and the title stay as they are.
    void initializeNewChat();
    // What a new chat shows it was started from; the first turn carries its own snapshot.
    void seedScreenSnapshot(const ScreenSnapshot &snapshot);
    // Opens an existing conversation; the present history stays until the load replaces it.
    QCoro::Task<void> initializeConversation(QString conversationId);
    // The newest page of the open conversation. With `skipIfStreaming`, an answer that comes
    // while a stream is open is dropped. An answer read before a turn that started meanwhile
    // is dropped too (unless the history was empty): it knows neither the turn nor its answer.
    QCoro::Task<void> loadMessages(bool skipIfStreaming = false);
    // The next older page in front of the history; true when one was added.
    QCoro::Task<bool> loadOlderMessages();
    // Sends the last turn that failed to go out again, else reloads the conversation.
    QCoro::Task<void> retry();

    // One user turn: true when it went out and its answer is being read; false when refused (a
    // blank text, a turn already running) or failed.
    QCoro::Task<bool> sendMessage(QString text, QList<Attachment> attachments = {},
                                  std::optional<ScreenSnapshot> screenSnapshot = std::nullopt);
    QCoro::Task<bool> sendMessageStreamed(QString text, QList<Attachment> attachments,
                                          std::optional<ScreenSnapshot> screenSnapshot);

    // Answers to an interrupt: true when the answer went out and its stream is being read;
    // false when refused (a send or stream running) or failed. Each stops broadcast polling.
    // `action` is "APPROVE", "REJECT" or a free command text (the multi-item card's decisions).
    QCoro::Task<bool> sendInterruptResponse(QString interruptId, QString action,
                                            std::shared_ptr<const ChatResumeEvent> resumeEvent = nullptr);
    QCoro::Task<bool> sendQuestionResponse(QString interruptId, QStringList selectedValues = {},
                                           std::optional<QString> freeText = std::nullopt,
                                           std::optional<bool> confirmed = std::nullopt);
    QCoro::Task<bool> refineStrategyDraft(QString interruptId, QString instructions);
    // Commits the strategy over REST, then confirms the draft. Busy from the call on, so a
    // second tap while the commit runs is refused.
    QCoro::Task<bool> finalizeStrategyDraft(QString interruptId, std::optional<QString> name = std::nullopt,
                                            std::optional<QString> narrative = std::nullopt);

    struct OptimisticResolution {
        ChatInterruptResolutionKind kind;
        std::optional<QJsonObject> payload;
    };
    // What an answered card shows until the server confirms it.
    static OptimisticResolution deriveOptimisticResolution(const QString &action,
                                                           const std::optional<QString> &payloadKind,
                                                           const ChatResumeEvent *resumeEvent);
    // "HITL_ACTION::APPROVE", "HITL_ACTION::REJECT", else the action itself.
    static QString commandForAction(const QString &action);
    // The api host's "/setup/sessions/<id>/commit", the id as one encoded path segment; none
    // without an id that can be one.
    static std::optional<QString> strategyCommitUrl(const std::optional<QString> &conversationId);

    static constexpr qint64 defaultPollIntervalMs = 5000;
    static constexpr qint64 defaultPollMaxDurationMs = 300000;
    bool isPolling() const;
    // Tests move polling's time themselves; null gives the system clock back.
    void setPollClockForTesting(PollClock *clock);

    // The ai host's chat endpoint.
    static QString respondUrl();
    // The host of `url` with a first "www." taken out; the text itself when it is no URL.
    static QString domainFromUrl(const QString &url);
    // Whether a conversation id may travel as the "x-conversation-id" header: printable ASCII.
    static bool isHeaderSafeId(const QString &id);

    // Ends the engine: the open stream is given up, polling stops, nobody is told anything more.
    void dispose();
    void notifyListeners();

    // Benchmarks and pictures: a turn whose answer is handed in here instead of arriving from
    // the network. The user message and the placeholder appear as for a sent turn.
    void openTurnForTesting(const QString &text);
    void feedAnswerForTesting(QByteArrayView bytes);
    void endAnswerForTesting();
    // The connection of the handed-in answer ends before the answer said it was complete.
    void cutAnswerForTesting();

Q_SIGNALS:
    void changed();
    void messageAppended(int index);
    void messageChanged(int index);
    void historyReset();
    void artifactsArrivedChanged();
    void artifactPreOpenChanged();

private:
    // What a failed or broken stream reads as, per kind of request.
    struct StreamTexts {
        QString statusFailure; // "Failed to stream response: "
        QString streamErrorLog;
        QString streamErrorText;
    };

    void setLoading(bool value);
    void setSending(bool value);
    void setStreaming(bool value);
    void setError(const QString &message);
    // Sets the error without telling.
    void noteError(const QString &message, ErrorSource source = ErrorSource::turn);
    void clearError();
    void setWorkflowStatus(const QString &status);
    void clearWorkflowStatus();
    void setNormalizedMessages(const QList<Message> &messages);
    // Every change of the history goes through one of these, so the revisions and the typed
    // signals follow it; changed() stays the caller's.
    void appendMessage(Message message);
    void touchMessage(qsizetype index);
    void replaceHistory(QList<Message> messages);
    void removeMessage(qsizetype index);

    // "Authorization", and the delegation pair when the user acts for a leader.
    QCoro::Task<DioFields> getAuthHeaders();
    // The full header list of a chat request.
    QCoro::Task<DioFields> streamHeaders();
    // Posts `body`; on status 200 the placeholder joins the history and the answer is read into
    // it. Throws ChatStreamFailure for any failure before the stream opened. False when the
    // engine was disposed (or destroyed) meanwhile: the caller touches nothing then.
    // A placeholder already in the history stays where it is; `accepted` runs once the status is
    // 200, before the first event is read.
    QCoro::Task<bool> openAnswerStream(DioFields headers, QByteArray body, Message placeholder, StreamTexts texts,
                                       std::function<void()> accepted = {});
    // What a failure before the stream opened reads as, after "Failed to send …: ".
    static QString describeStreamFailure(const std::exception &e);
    // The empty "temp-ai-" message an answer streams into.
    Message answerPlaceholder(const std::optional<QString> &conversationId, const QDateTime &now);
    // The stamp of the next optimistic ids: `now` in milliseconds, moved past the last one given,
    // so two turns in one millisecond never share an id.
    QString nextTempStamp(const QDateTime &now);
    static StreamTexts turnTexts();

    // The line reader over a chunk of the answer; the events go to processV2Chunk.
    void processV2StreamChunk(QByteArrayView chunk);
    void failStream(const QString &error);
    // The connection ended: a normal end after "[DONE]" or a "complete" event, else a cut answer.
    void onStreamEnded();
    void processV2Chunk(const QJsonObject &event, const QString &placeholderId);
    void finishStreaming();

    // The events of a turn (chat_service_events.cpp).
    void handleConversationId(const QJsonObject &event);
    void handleInterruptCreated(const QJsonObject &event);
    void handleEntityChanged(const QJsonObject &event);
    void handleFinalMessage(const QJsonObject &event, const QString &placeholderId);
    void handleSuggestedPrompts(const QJsonObject &metadata, const QString &placeholderId);
    void handleInterrupt(const QJsonObject &event, const QString &placeholderId);
    void handleStatusStep(const QJsonObject &metadata, const QString &placeholderId);
    void handleProgress(const QJsonObject &metadata);
    void handleComplete(const QJsonObject &metadata);
    void handleThinking(const QJsonObject &event, const QJsonObject &metadata, const QString &placeholderId);
    void handleToolStep(const QJsonObject &event, const QJsonObject &metadata, const QString &placeholderId);
    void handleToolProgress(const QJsonObject &metadata, const QString &placeholderId);
    void handleToken(const QJsonObject &event, const QJsonObject &metadata, const QString &placeholderId);
    void handlePlainTextAndError(const QJsonObject &event, const QString &placeholderId);
    void appendReasoningStep(const QString &messageId, const QString &text, const QString &icon);

    // Interrupt answers (chat_service_interrupts.cpp).
    QCoro::Task<bool> sendInterruptResponseToAPI(QString command, QString interruptId, QString action,
                                                 std::shared_ptr<const ChatResumeEvent> resumeEvent);
    static StreamTexts interruptTexts();
    // Lays the answer over the interrupt's message and remembers it until the server reports it.
    void applyOptimisticResolution(const QString &interruptId, const QString &action,
                                   const ChatResumeEvent *resumeEvent);

    // Broadcast polling (chat_service_polling.cpp).
    void startAsyncPolling(const QJsonObject &params);
    void stopPolling();
    void resumeBroadcastPollingIfNeeded(const QList<Message> &messages);
    void pollTick();
    QCoro::Task<void> pollOnce(quint64 generation);
    // Merges one poll's answer; true when it found the work finished (polling then stopped).
    bool applyPolledMessages(const QList<Message> &received);

    // Artifact capture (chat_service_artifacts.cpp).
    void captureArtifacts(const QJsonObject &event, const QString &placeholderId);
    void maybeEmitArtifactPreOpen(const std::optional<QJsonObject> &data, const std::optional<QJsonObject> &metadata);

    // The index of the message with that id, searched from the end (where a turn's live messages
    // are); -1 when it is not in the history.
    qsizetype indexOfMessage(const QString &id) const;

    QList<Message> m_messages;
    // Beside m_messages, one per message.
    QList<quint64> m_revisions;
    quint64 m_lastRevision = 0;
    bool m_isLoading = false;
    bool m_isSending = false;
    bool m_isStreaming = false;
    qint64 m_lastTempStamp = 0;
    std::optional<QString> m_error;
    ErrorSource m_errorSource = ErrorSource::turn;
    std::optional<QString> m_conversationId;
    std::optional<QString> m_conversationTitle;
    std::optional<ScreenSnapshot> m_screenSnapshot;
    std::optional<SetupSessionContext> m_setupSessionContext;
    std::optional<QString> m_workflowStatus;
    bool m_hasMoreMessages = false;
    bool m_isLoadingOlder = false;
    std::optional<QString> m_pollingStatus;
    QList<BoundArtifact> m_artifactsArrived;
    std::optional<ArtifactPreOpenSignal> m_artifactPreOpen;

    // The answer being read: its request, the reader's unfinished line, the placeholder it
    // streams into and what its failures read as.
    QPointer<ChatStreamRequest> m_subscription;
    SseLineReader m_lineReader;
    QString m_streamPlaceholderId;
    // The open answer said it was complete (a "complete" event).
    bool m_streamCompleteSeen = false;
    StreamTexts m_streamTexts;
    int m_currentPage = 1;
    int m_totalMessages = 0;
    struct PendingRetry {
        QString text;
        QList<Attachment> attachments;
        std::optional<ScreenSnapshot> screenSnapshot;
    };
    std::optional<PendingRetry> m_pendingRetry;
    InterruptResolutions m_localResolutions;
    QSet<QString> m_arrivedArtifactIds;
    QSet<QString> m_preOpenedFileNames;
    // One polling run: what it polls, for how long, and the text last seen of each message.
    struct PollRun {
        QString conversationId;
        qint64 maxDurationMs = defaultPollMaxDurationMs;
        QHash<QString, QString> seen;
        quint64 generation = 0;
        bool failureToasted = false; // a failed tick has shown its toast
    };
    PollClock *m_pollClock = &PollClock::system();
    std::unique_ptr<QObject> m_pollTimer;
    std::optional<PollRun> m_pollRun;
    qint64 m_pollStartMs = 0;
    bool m_pollInFlight = false;
    quint64 m_pollGeneration = 0;
    // Moves on whenever the chat is reset or opened anew: a history answer for a conversation
    // the user has left is dropped.
    quint64 m_openGeneration = 0;
    // Moves on whenever a turn or an interrupt answer starts to go out.
    quint64 m_turnGeneration = 0;
    bool m_disposed = false;
};

} // namespace solmek
