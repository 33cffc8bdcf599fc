// ChatService: sending a turn and reading its answer stream.
#include "services/chat/chat_service.h"

#include "models/ordered_json.h"
#include "services/auth/token_store.h"
#include "services/chat/chat_stream_request.h"
#include "services/http/delegation_headers.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "services/logging/log_redactor.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>

#include <stdexcept>

namespace solmek {

namespace {

// Sends the user's turn and reads the answer as a stream of server-sent events.
// sendMessageStreamed shows the user's message at once, builds the request and hands it to
// openAnswerStream, which interrupt answers use as well. Arriving bytes pass through m_lineReader
// to processV2Chunk, and the end marker, an error or the close of the connection leads to
// finishStreaming, which returns the shared stream state to idle. A turn whose stream does not
// open is undone in the list and kept in m_pendingRetry.
void log(const QString &line) { qDebug().noquote() << QStringLiteral("[ChatService] ") + line; }

// A turn that did not get its stream open; `description` is what the user is told after
// "Failed to send message: ".
class ChatStreamFailure : public std::runtime_error {
public:
    // The description is also kept as a QString so that describe can return it as it is, without
    // converting back from what().
    explicit ChatStreamFailure(const QString &description)
        : std::runtime_error(description.toStdString()), m_description(description)
    {
    }
    const QString &description() const { return m_description; }

private:
    QString m_description;
};

// A ChatStreamFailure already carries text for the user; other exceptions go through
// failureMessage.
QString describe(const std::exception &e)
{
    if (const auto *failure = dynamic_cast<const ChatStreamFailure *>(&e))
        return failure->description();
    return failureMessage(e);
}

// Local time, ISO-8601 without a zone designator.
QString localIsoTime(const QDateTime &time) { return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")); }

Message optimisticMessage(const QString &id, const std::optional<QString> &conversationId, const QString &content,
                          MessageDirection direction, const QString &role, const QDateTime &now)
{
    Message message;
    message.id = id;
    message.conversationId = conversationId.value_or(QString());
    message.content = content;
    message.type = MessageType::text;
    message.direction = direction;
    // Pending is the mark finishStreaming looks for: it drops pending messages that stayed empty
    // and makes the others active.
    message.status = Status::pending;
    message.metadata = QJsonObject{{QStringLiteral("role"), role}};
    message.createdAt = now;
    message.updatedAt = now;
    return message;
}

// A success status is not enough: without a non-empty url there is nothing the server could be
// pointed to.
bool isUploaded(const Attachment &attachment)
{
    return attachment.uploadStatus == UploadStatus::success && attachment.url && !attachment.url->isEmpty();
}

QString uploadStatusText(UploadStatus status)
{
    switch (status) {
    case UploadStatus::pending: return QStringLiteral("pending");
    case UploadStatus::uploading: return QStringLiteral("uploading");
    case UploadStatus::success: return QStringLiteral("success");
    case UploadStatus::error: return QStringLiteral("error");
    }
    // Reached only by a value outside the enumerators, since each of the four cases returns.
    return QStringLiteral("pending");
}

// What the log says of a request body: never the conversation or the screen itself, only its
// size, keys and counts.
QString bodySummary(const OrderedJson &body, qsizetype bytes)
{
    QString text = QString::number(bytes) + QStringLiteral(" bytes, keys: ") + body.keys().join(QStringLiteral(", "));
    const OrderedJson history = body.value(QStringLiteral("history"));
    text += QStringLiteral("; history: ") + QString::number(history.size()) + QStringLiteral(" entries");
    const OrderedJson snapshot = body.value(QStringLiteral("screenSnapshot"));
    if (snapshot.isObject())
        text += QStringLiteral("; screenSnapshot modules: ") +
                QString::number(snapshot.value(QStringLiteral("modules")).size());
    const OrderedJson attachments = body.value(QStringLiteral("attachments"));
    if (attachments.isArray())
        text += QStringLiteral("; attachments: ") + QString::number(attachments.size());
    return text;
}

} // namespace

QString ChatService::describeStreamFailure(const std::exception &e) { return describe(e); }

// Gives strictly increasing stamps even within one millisecond or after the clock was set back:
// with a last stamp of 1000, a call at 1000 yields 1001. The temporary message ids depend on this
// to stay distinct.
QString ChatService::nextTempStamp(const QDateTime &now)
{
    m_lastTempStamp = std::max(now.toMSecsSinceEpoch(), m_lastTempStamp + 1);
    return QString::number(m_lastTempStamp);
}

// Draws its own stamp because an interrupt answer has no user message. An ordinary turn gives one
// stamp to both of its messages.
Message ChatService::answerPlaceholder(const std::optional<QString> &conversationId, const QDateTime &now)
{
    return optimisticMessage(QStringLiteral("temp-ai-") + nextTempStamp(now), conversationId, QString(),
                             MessageDirection::inbound, QStringLiteral("assistant"), now);
}

ChatService::StreamTexts ChatService::turnTexts()
{
    return {QStringLiteral("Failed to stream response: "), QStringLiteral("Stream error: "),
            QStringLiteral("Error receiving response: ")};
}

QCoro::Task<DioFields> ChatService::getAuthHeaders()
{
    auto ensuring = DioClient::instance().ensureValidToken();
    // Must finish before the token is read, so that a token renewed by this call is the one sent.
    co_await std::move(ensuring);
    auto reading = TokenStore::instance().readNonEmpty(TokenStore::accessTokenKey);
    const std::optional<QString> token = co_await std::move(reading);
    DioFields headers;
    // Without a stored token the request still goes out, just without this header, and the server
    // decides.
    if (token)
        headers.append({QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token});
    // An exception here is logged and the remaining headers are still returned; the two delegation
    // headers are added together or not at all.
    try {
        if (const auto pair = DelegationHeaders::forCurrentSession()) {
            headers.append({DelegationHeaders::effectedHeader, pair->effectedId});
            headers.append({DelegationHeaders::effectorHeader, pair->effectorId});
        }
    } catch (const std::exception &e) {
        log(QStringLiteral("⚠️ Failed to add delegation headers: ") + failureMessage(e));
    }
    co_return headers;
}

// Extends the authorization headers for the streaming request. The conversation id is read after
// the wait, so it is the one current at that moment.
QCoro::Task<DioFields> ChatService::streamHeaders()
{
    auto authorizing = getAuthHeaders();
    DioFields headers = co_await std::move(authorizing);
    headers.append({QStringLiteral("Content-Type"), QStringLiteral("application/json")});
    headers.append({QStringLiteral("Accept"), QStringLiteral("text/event-stream")});
    // Only an id that can stand in a header line as it is.
    if (m_conversationId && isHeaderSafeId(*m_conversationId))
        headers.append({QStringLiteral("x-conversation-id"), *m_conversationId});
    co_return headers;
}

QCoro::Task<bool> ChatService::sendMessage(QString text, QList<Attachment> attachments,
                                           std::optional<ScreenSnapshot> screenSnapshot)
{
    auto sending = sendMessageStreamed(std::move(text), std::move(attachments), std::move(screenSnapshot));
    const bool sent = co_await std::move(sending);
    co_return sent;
}

// Returns true once the stream is open, while the answer is still arriving. Before the first wait
// it sets the busy state and updates the list, so a second call meanwhile is refused.
QCoro::Task<bool> ChatService::sendMessageStreamed(QString text, QList<Attachment> attachments,
                                                   std::optional<ScreenSnapshot> screenSnapshot)
{
    const QString trimmed = text.trimmed();
    // Blank text is refused even when attachments are given.
    if (trimmed.isEmpty() || m_isSending || m_isStreaming)
        co_return false;
    stopPolling();
    ++m_turnGeneration;
    setSending(true);
    setStreaming(true);
    clearError();
    setWorkflowStatus(QStringLiteral("Thinking..."));
    m_arrivedArtifactIds.clear();
    m_preOpenedFileNames.clear();

    const QDateTime now = QDateTime::currentDateTime();
    // Every interrupt gives way to the new turn until the server's own state comes back; what
    // each carried before is kept for a turn that does not go out.
    QHash<QString, std::optional<QJsonObject>> supersededFrom;
    for (qsizetype i = 0; i < m_messages.size(); ++i) {
        Message &message = m_messages[i];
        if (message.messageType != QLatin1String("interrupt"))
            continue;
        // Stored as an optional so that a message that had no metadata gets exactly that back if
        // the turn fails.
        supersededFrom.insert(message.id, message.metadata);
        QJsonObject metadata = message.metadata.value_or(QJsonObject());
        metadata.insert(QStringLiteral("interruptStatus"), QStringLiteral("EXPIRED"));
        metadata.insert(QStringLiteral("resolution"), QStringLiteral("superseded_by_new_message"));
        metadata.insert(QStringLiteral("resolvedAt"), localIsoTime(now));
        message.metadata = metadata;
        touchMessage(i);
    }

    const QString stamp = nextTempStamp(now);
    // The user message and the answer placeholder share one stamp; their different prefixes keep
    // the ids apart.
    Message user = optimisticMessage(QStringLiteral("temp-user-") + stamp, m_conversationId, trimmed,
                                     MessageDirection::outbound, QStringLiteral("user"), now);
    user.attachments = attachments;
    const Message placeholder = optimisticMessage(QStringLiteral("temp-ai-") + stamp, m_conversationId, QString(),
                                                  MessageDirection::inbound, QStringLiteral("assistant"), now);

    QPointer<ChatService> self(this);
    std::optional<QString> failure;
    try {
        OrderedJson history = OrderedJson::array();
        // Built before the user's message joins the list, and the new text is then added by hand.
        // Reversing the two would send it twice.
        for (const Message &message : std::as_const(m_messages))
            history.append(OrderedJson::object()
                               .insert(QStringLiteral("role"), message.role())
                               .insert(QStringLiteral("content"), message.content));
        history.append(OrderedJson::object()
                           .insert(QStringLiteral("role"), QStringLiteral("user"))
                           .insert(QStringLiteral("content"), trimmed));

        // Only the user's message is added now; the placeholder follows in openAnswerStream once
        // the server has accepted.
        appendMessage(user);
        notifyListeners();

        const QString url = respondUrl();
        auto preparing = streamHeaders();
        const DioFields headers = co_await std::move(preparing);
        if (!self || m_disposed)
            co_return false;

        OrderedJson body = OrderedJson::object();
        body.insert(QStringLiteral("history"), history)
            .insert(QStringLiteral("command"), trimmed)
            .insert(QStringLiteral("conversationId"), OrderedJson::orNull(m_conversationId));
        const QString idText = m_conversationId.value_or(QStringLiteral("null"));
        // A snapshot goes out only while the conversation has no id yet. Later turns drop it and
        // log that they did.
        if (!screenSnapshot) {
            qDebug().noquote() << QStringLiteral("[SnapshotDebug] ChatService: sendMessage called with "
                                                 "screenSnapshot=NULL (conversationId=") +
                                      idText + QLatin1Char(')');
        } else if (m_conversationId) {
            qDebug().noquote() << QStringLiteral("[SnapshotDebug] ChatService: Dropping screenSnapshot — "
                                                 "conversation already has id ") +
                                      idText + QStringLiteral(" (locked-snapshot contract)");
        } else {
            body.insert(QStringLiteral("screenSnapshot"), screenSnapshot->toJson());
            qDebug().noquote() << QStringLiteral("[SnapshotDebug] ChatService: First-turn screenSnapshot attached "
                                                 "(source: ") +
                                      screenSnapshot->source + QStringLiteral(", modules: ") +
                                      QString::number(screenSnapshot->modules.size()) + QLatin1Char(')');
        }
        if (!attachments.isEmpty()) {
            log(QStringLiteral("Received ") + QString::number(attachments.size()) + QStringLiteral(" attachment(s):"));
            OrderedJson uploaded = OrderedJson::array();
            for (const Attachment &attachment : std::as_const(attachments)) {
                log(QStringLiteral("  - \"") + attachment.fileName + QStringLiteral("\" status=") +
                    uploadStatusText(attachment.uploadStatus) + QStringLiteral(" url=") +
                    (attachment.url ? LogRedactor::redactUrl(QUrl(*attachment.url)) : QStringLiteral("null")) +
                    QStringLiteral(" uploaded=") +
                    (isUploaded(attachment) ? QStringLiteral("true") : QStringLiteral("false")));
                // Attachments that are pending, uploading or failed are logged but left out. With
                // three attached and one uploaded, the request lists one.
                if (isUploaded(attachment))
                    uploaded.append(attachment.toJson());
            }
            log(QString::number(uploaded.size()) + QStringLiteral(" uploaded attachment(s) will be sent"));
            // When none is uploaded the key is omitted, not sent as an empty list.
            if (uploaded.size() > 0)
                body.insert(QStringLiteral("attachments"), uploaded);
        }
        // Serialized once, so the size in the log is that of the bytes actually sent.
        const QByteArray bytes = body.toByteArray();
        log(QStringLiteral("Sending request to ") + url + QStringLiteral(" with body: ") +
            bodySummary(body, bytes.size()));

        auto opening = openAnswerStream(headers, bytes, placeholder, turnTexts());
        const bool opened = co_await std::move(opening);
        // The service went away during the wait, so neither the list nor the flags may be touched.
        if (!opened)
            co_return false;
        // A turn that went out replaces the one that had failed to.
        m_pendingRetry.reset();
        setSending(false);
        co_return true;
    } catch (const std::exception &e) {
        failure = describe(e);
    }

    // From here on the failed turn is undone: its messages leave the list, the interrupts get
    // their metadata back, and the input is kept for a retry.
    if (!self)
        co_return false;
    // The placeholder is often not in the list yet, as it is added only after status 200, so a
    // missing id is normal here.
    for (const QString &id : {user.id, placeholder.id}) {
        const qsizetype at = indexOfMessage(id);
        if (at >= 0)
            removeMessage(at);
    }
    // The interrupts stay as they were: the turn that would have replaced them never went out.
    for (qsizetype i = 0; i < m_messages.size(); ++i) {
        const auto previous = supersededFrom.constFind(m_messages.at(i).id);
        if (previous == supersededFrom.cend())
            continue;
        m_messages[i].metadata = *previous;
        touchMessage(i);
    }
    // Keeps the text as typed, not the trimmed copy, with the attachments and snapshot as they
    // were passed in.
    m_pendingRetry = PendingRetry{text, attachments, screenSnapshot};
    noteError(QStringLiteral("Failed to send message: ") + *failure);
    log(QStringLiteral("Error sending streamed message: ") + *failure);
    finishStreaming();
    setSending(false);
    co_return false;
}

// Shared by turns and interrupt answers. Returns true when reading has begun and false when the
// service is gone; any answer other than status 200 is thrown as a ChatStreamFailure for the
// sender to clean up.
QCoro::Task<bool> ChatService::openAnswerStream(DioFields headers, QByteArray body, Message placeholder,
                                                StreamTexts texts, std::function<void()> accepted)
{
    QPointer<ChatService> self(this);
    auto *request = new ChatStreamRequest(DioClient::instance().dio(), QUrl(respondUrl()), headers, body);
    // Recorded before the wait so that finishStreaming can cancel the request even while no status
    // has arrived.
    m_subscription = request;
    auto waiting = request->waitForStatus();
    co_await std::move(waiting);
    if (!self || m_disposed)
        co_return false;

    const int status = request->status();
    if (status == 0)
        throw ChatStreamFailure(request->failureText());
    if (status != 200) {
        auto reading = request->readAllText();
        // The body is read before throwing so that the server's explanation becomes part of the
        // error text.
        const QString answer = co_await std::move(reading);
        if (!self || m_disposed)
            co_return false;
        throw ChatStreamFailure(QStringLiteral("Exception: ") + texts.statusFailure + QString::number(status) +
                                QStringLiteral(", body: ") + answer);
    }

    // An interrupt answer has already added its placeholder; an ordinary turn gets it here.
    if (indexOfMessage(placeholder.id) < 0) {
        appendMessage(placeholder);
        notifyListeners();
    }
    if (accepted)
        accepted();
    // The stream state has to be in place before reading starts, because the first chunk already
    // needs a clean line reader and the id of the message it writes to.
    m_lineReader.reset();
    m_streamPlaceholderId = placeholder.id;
    m_streamTexts = texts;
    m_streamCompleteSeen = false;
    connect(request, &ChatStreamRequest::chunk, this, [this](const QByteArray &bytes) { processV2StreamChunk(bytes); });
    connect(request, &ChatStreamRequest::ended, this, &ChatService::onStreamEnded);
    connect(request, &ChatStreamRequest::failed, this, &ChatService::failStream);
    // Comes after the connections, so no chunk or end signal can arrive while nobody is listening.
    request->startReading();
    co_return true;
}

void ChatService::processV2StreamChunk(QByteArrayView chunk)
{
    // The lines of this chunk keep their placeholder even when one of them ends the turn.
    const QString placeholderId = m_streamPlaceholderId;
    // A chunk may stop in the middle of a line; the reader holds the rest until a later chunk
    // completes it.
    m_lineReader.feed(chunk, [this, &placeholderId](const SseLineReader::Item &item) {
        switch (item.kind) {
        // An exception from one event is logged and goes no further, so the remaining lines of the
        // chunk are still handled.
        case SseLineReader::Item::Kind::event: try { processV2Chunk(item.event, placeholderId);
            } catch (const std::exception &e) {
                log(QStringLiteral("Error parsing JSON: ") + failureMessage(e) + QStringLiteral(", line: ") +
                    QString::fromUtf8(QJsonDocument(item.event).toJson(QJsonDocument::Compact)));
            }
            break;
        case SseLineReader::Item::Kind::done: finishStreaming(); break;
        // A line with bad JSON is skipped and the stream goes on, whereas malformed text below
        // ends the turn.
        case SseLineReader::Item::Kind::invalidJson:
            log(QStringLiteral("Error parsing JSON: ") + item.error + QStringLiteral(", line: ") + item.line);
            break;
        case SseLineReader::Item::Kind::malformedText: failStream(item.error); break;
        }
    });
}

// The wording is read from m_streamTexts, so turns and interrupt answers report in their own
// words. Text received so far stays in the list, since finishStreaming removes only empty
// messages.
void ChatService::failStream(const QString &error)
{
    log(m_streamTexts.streamErrorLog + error);
    noteError(m_streamTexts.streamErrorText + error);
    finishStreaming();
}

// Tells a complete answer from one that was cut off, as a closed connection alone proves neither.
void ChatService::onStreamEnded()
{
    // A last line without its line break is still part of what arrived.
    if (m_lineReader.pendingBytes() > 0) {
        // The added line break makes the reader deliver the unfinished line. If that line was the
        // end marker, the turn is already finished and the check below stops a second ending.
        processV2StreamChunk("\n");
        if (!m_isStreaming)
            return;
    }
    if (m_streamCompleteSeen) {
        finishStreaming();
        return;
    }
    // The network may report a cut chunked answer as a normal end: without "[DONE]" or a
    // "complete" event the answer is not finished, whatever it holds so far.
    log(m_streamTexts.streamErrorLog + streamCutText);
    // Has to happen before finishStreaming, which clears m_streamPlaceholderId.
    const qsizetype at = indexOfMessage(m_streamPlaceholderId);
    if (at >= 0) {
        Message &answer = m_messages[at];
        QJsonObject metadata = answer.metadata.value_or(QJsonObject());
        metadata.insert(streamCutKey, true);
        answer.metadata = metadata;
        touchMessage(at);
        // A chat the server never named has nothing to reload: Retry sends the turn again.
        if (!m_conversationId && at > 0 && m_messages.at(at - 1).direction == MessageDirection::outbound) {
            const Message &user = m_messages.at(at - 1);
            m_pendingRetry = PendingRetry{user.content, user.attachments.value_or(QList<Attachment>()), std::nullopt};
        }
    }
    noteError(m_streamTexts.streamErrorText + streamCutText);
    finishStreaming();
}

// The common end of a stream, whether it succeeded, failed or did not open. It clears both busy
// flags, detaches the request and settles the pending messages.
void ChatService::finishStreaming()
{
    if (m_subscription) {
        // Disconnected before cancelling, so that a signal raised by the cancel cannot lead back
        // into failStream or onStreamEnded.
        m_subscription->disconnect(this);
        m_subscription->cancel();
    }
    m_subscription.clear();
    m_isStreaming = false;
    m_isSending = false;
    m_lineReader.reset();
    m_streamPlaceholderId.clear();
    m_workflowStatus.reset();

    // In place, so each message that stays as it was keeps its revision through the reset.
    for (qsizetype i = 0; i < m_messages.size();) {
        Message &message = m_messages[i];
        // Reasoning without content is enough to stay, and an interrupt stays even when its text
        // is empty. A pending placeholder that received nothing is dropped.
        const bool emptyLeftover =
            message.status == Status::pending && message.content.isEmpty() &&
            (!message.reasoning || message.reasoning->isEmpty()) &&
            message.metadata.value_or(QJsonObject()).value(QStringLiteral("type")) != QLatin1String("interrupt");
        if (emptyLeftover) {
            m_messages.removeAt(i);
            // m_revisions runs parallel to m_messages; without this removal the later messages
            // would carry their neighbour's revision.
            m_revisions.removeAt(i);
            continue;
        }
        if (message.status == Status::pending) {
            message.status = Status::active;
            // A new number marks the message as changed; those that were not pending keep theirs.
            m_revisions[i] = ++m_lastRevision;
            if (message.direction == MessageDirection::inbound && message.content.isEmpty() && message.reasoning &&
                !message.reasoning->isEmpty())
                log(QStringLiteral("⚠️ AI message has reasoning but no content after streaming. id: ") +
                    message.id + QStringLiteral(", reasoning.length: ") + QString::number(message.reasoning->size()));
        }
        ++i;
    }
    setNormalizedMessages(m_messages);
    notifyListeners();
}

// ---- benchmarks and pictures ----

void ChatService::openTurnForTesting(const QString &text)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString stamp = nextTempStamp(now);
    m_isSending = false;
    m_isStreaming = true;
    m_workflowStatus = QStringLiteral("Thinking...");
    appendMessage(optimisticMessage(QStringLiteral("temp-user-") + stamp, m_conversationId, text.trimmed(),
                                    MessageDirection::outbound, QStringLiteral("user"), now));
    const Message placeholder = optimisticMessage(QStringLiteral("temp-ai-") + stamp, m_conversationId, QString(),
                                                  MessageDirection::inbound, QStringLiteral("assistant"), now);
    appendMessage(placeholder);
    m_lineReader.reset();
    m_streamPlaceholderId = placeholder.id;
    m_streamTexts = turnTexts();
    m_streamCompleteSeen = false;
    notifyListeners();
}

// Takes the same route as bytes from the network; input after the turn has ended is ignored.
void ChatService::feedAnswerForTesting(QByteArrayView bytes)
{
    if (m_isStreaming)
        processV2StreamChunk(bytes);
}

// Finishes as the end marker would, without looking for a cut answer.
void ChatService::endAnswerForTesting()
{
    if (m_isStreaming)
        finishStreaming();
}

// Acts as if the connection had closed: unless a complete event was seen, the answer is marked as
// cut and an error is noted.
void ChatService::cutAnswerForTesting()
{
    if (m_isStreaming)
        onStreamEnded();
}

} // namespace solmek
