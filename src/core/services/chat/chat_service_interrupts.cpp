// ChatService: the user's answers to the assistant's interrupts.
#include "services/chat/chat_service.h"

#include "config/env_config.h"
#include "models/chat_substrate_contract.h"
#include "services/chat/chat_stream_request.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace solmek {

namespace {

// Turns the user's answer to an interrupt into a request and streams the assistant's reply. The
// entry points refuse while a turn is sending or streaming, stop polling, and meet in
// sendInterruptResponseToAPI, which adds an empty answer placeholder and posts the command through
// openAnswerStream. Once the server has accepted with status 200, applyOptimisticResolution marks
// the interrupt resolved in its message and in m_localResolutions. Finalizing a strategy draft
// commits it in a separate request first, and the interrupt is answered when that succeeds.
void log(const QString &line) { qDebug().noquote() << QStringLiteral("[ChatService] ") + line; }

const QString kApprove = QStringLiteral("APPROVE");
const QString kReject = QStringLiteral("REJECT");

QString localIsoTime(const QDateTime &time) { return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")); }

// Blank text counts as absent, so the commit body leaves the key out instead of sending an empty
// string.
std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

} // namespace

// Anything but the two known actions passes through unchanged, which is how the JSON text of a
// multi-item answer reaches the server as its own command.
QString ChatService::commandForAction(const QString &action)
{
    if (action == kApprove)
        return QStringLiteral("HITL_ACTION::APPROVE");
    if (action == kReject)
        return QStringLiteral("HITL_ACTION::REJECT");
    return action;
}

// Yields nothing when there is no conversation or its id gives no path segment;
// finalizeStrategyDraft turns that into a failure before any request is made.
std::optional<QString> ChatService::strategyCommitUrl(const std::optional<QString> &conversationId)
{
    const std::optional<QString> segment = conversationId ? entityIdPathSegment(*conversationId) : std::nullopt;
    if (!segment)
        return std::nullopt;
    return EnvConfig::apiBaseUrl() + QStringLiteral("/setup/sessions/") + *segment + QStringLiteral("/commit");
}

namespace {

// A multi-item answer is a free command; what it resolves to is what its decisions say: approved
// when any item is approved, declined when every item is, answered otherwise (reworks).
std::optional<ChatInterruptResolutionKind> multiItemResolution(const QString &action)
{
    if (!action.startsWith(QLatin1Char('{')))
        return std::nullopt;
    // Text that is not valid JSON parses to an empty object, so it fails the type test below and
    // is treated as no multi-item answer.
    const QJsonObject command = QJsonDocument::fromJson(action.toUtf8()).object();
    if (command.value(QStringLiteral("type")).toString() != QLatin1String("multi_item_decisions"))
        return std::nullopt;
    const QJsonObject decisions = command.value(QStringLiteral("decisions")).toObject();
    bool anyApproved = false;
    // Starts false for an empty set of decisions, which therefore resolves as answered and not as
    // declined.
    bool allRejected = !decisions.isEmpty();
    // One approval outweighs the rest: approve with reject gives approved, reject with reject
    // gives declined, and reject with any other decision gives answered.
    for (auto it = decisions.constBegin(); it != decisions.constEnd(); ++it) {
        const QString decision = it.value().toObject().value(QStringLiteral("decision")).toString();
        anyApproved = anyApproved || decision == QLatin1String("approve");
        allRejected = allRejected && decision == QLatin1String("reject");
    }
    if (anyApproved)
        return ChatInterruptResolutionKind::approved;
    return allRejected ? ChatInterruptResolutionKind::declined : ChatInterruptResolutionKind::answered;
}

} // namespace

// When a resume event is present its kind alone decides and the action is ignored; without one the
// action decides, read first as a multi-item command and then as a plain APPROVE or not.
ChatService::OptimisticResolution ChatService::deriveOptimisticResolution(const QString &action,
                                                                          const std::optional<QString> &payloadKind,
                                                                          const ChatResumeEvent *resumeEvent)
{
    using Kind = ChatInterruptResolutionKind;
    if (!resumeEvent) {
        if (const std::optional<Kind> multiItem = multiItemResolution(action))
            return {*multiItem, std::nullopt};
        return {action == kApprove ? Kind::approved : Kind::declined, std::nullopt};
    }
    switch (resumeEvent->kind()) {
    case ChatResumeEventKind::confirmProposalV1: {
        // An absent payloadKind compares unequal to both names, so a confirmed proposal of unknown
        // kind becomes approved, not finalized.
        const bool draft =
            payloadKind == QLatin1String("strategy-draft-v1") || payloadKind == QLatin1String("strategy-draft-v2");
        return {draft ? Kind::finalized : Kind::approved, std::nullopt};
    }
    case ChatResumeEventKind::cancelProposalV1: return {Kind::declined, std::nullopt};
    case ChatResumeEventKind::refineProposalV1: {
        // The cast is unchecked: it relies on an event that reports this kind being a
        // RefineProposalEventV1.
        const auto *refine = static_cast<const RefineProposalEventV1 *>(resumeEvent);
        return {Kind::refined, QJsonObject{{QStringLiteral("instructions"), refine->instructions}}};
    }
    case ChatResumeEventKind::confirmPrerequisiteV1: return {Kind::approved, std::nullopt};
    case ChatResumeEventKind::cancelPrerequisiteV1: return {Kind::declined, std::nullopt};
    case ChatResumeEventKind::answerQuestionV1: {
        const auto *answer = static_cast<const AnswerQuestionEventV1 *>(resumeEvent);
        QJsonObject payload;
        if (!answer->selectedValues.isEmpty())
            payload.insert(QStringLiteral("selectedValues"), QJsonArray::fromStringList(answer->selectedValues));
        if (answer->freeText)
            payload.insert(QStringLiteral("freeText"), *answer->freeText);
        // Tests whether an answer was given, not its value, so an explicit false is still
        // recorded. Parts the user left out get no key.
        if (answer->confirmed)
            payload.insert(QStringLiteral("confirmed"), *answer->confirmed);
        return {Kind::answered, payload};
    }
    }
    // Reached only by a kind value that none of the cases names.
    return {Kind::approved, std::nullopt};
}

// Returns true once the answer stream is open, not when the reply is complete; the reply goes on
// arriving afterwards.
QCoro::Task<bool> ChatService::sendInterruptResponse(QString interruptId, QString action,
                                                     std::shared_ptr<const ChatResumeEvent> resumeEvent)
{
    if (m_isSending || m_isStreaming)
        co_return false;
    stopPolling();
    log(QStringLiteral("Sending interrupt response: ") + action + QStringLiteral(" for ") + interruptId);
    notifyListeners();
    // Both forms travel on: the translated command goes to the server, while the raw action is
    // what the local resolution is derived from.
    auto sending = sendInterruptResponseToAPI(commandForAction(action), interruptId, action, std::move(resumeEvent));
    const bool sent = co_await std::move(sending);
    co_return sent;
}

QCoro::Task<bool> ChatService::sendQuestionResponse(QString interruptId, QStringList selectedValues,
                                                    std::optional<QString> freeText, std::optional<bool> confirmed)
{
    if (m_isSending || m_isStreaming)
        co_return false;
    stopPolling();
    log(QStringLiteral("Sending question-card response for ") + interruptId);
    notifyListeners();
    auto event = std::make_shared<const AnswerQuestionEventV1>(interruptId, std::move(selectedValues),
                                                               std::move(freeText), confirmed);
    // A question answer travels as an APPROVE whose event holds the real content. Locally this
    // gives resolution "approved" with resolutionKind for answered, since the event outranks the
    // action there.
    auto sending = sendInterruptResponseToAPI(commandForAction(kApprove), interruptId, kApprove, std::move(event));
    const bool sent = co_await std::move(sending);
    co_return sent;
}

QCoro::Task<bool> ChatService::refineStrategyDraft(QString interruptId, QString instructions)
{
    if (m_isSending || m_isStreaming)
        co_return false;
    stopPolling();
    log(QStringLiteral("Refining strategy draft for ") + interruptId);
    auto event = std::make_shared<const RefineProposalEventV1>(interruptId, instructions);
    // A refinement travels as a REJECT with the instructions in the event, so the coarse
    // resolution is "rejected" while the kind says refined.
    auto sending = sendInterruptResponseToAPI(commandForAction(kReject), interruptId, kReject, std::move(event));
    const bool sent = co_await std::move(sending);
    co_return sent;
}

// Works in two steps: the commit request with the optional name and narrative, then the interrupt
// answer. A failed commit ends here and leaves the interrupt unanswered.
QCoro::Task<bool> ChatService::finalizeStrategyDraft(QString interruptId, std::optional<QString> name,
                                                     std::optional<QString> narrative)
{
    if (m_isSending || m_isStreaming)
        co_return false;
    if (!m_conversationId || m_conversationId->isEmpty()) {
        setError(QStringLiteral("No active conversation — cannot finalize strategy."));
        co_return false;
    }
    stopPolling();
    log(QStringLiteral("Finalizing strategy draft for ") + interruptId);
    // Busy from the tap on, so a second tap during the commit is refused and commits nothing.
    setSending(true);

    // The service can be destroyed during any co_await below. After each one, self is tested
    // before m_disposed, because reading a member of a destroyed service would be invalid.
    QPointer<ChatService> self(this);
    const std::optional<QString> url = strategyCommitUrl(m_conversationId);
    std::optional<QString> failure;
    try {
        // Thrown inside the try so that a bad id takes the same route as a network failure:
        // message, log and release of the busy state.
        if (!url)
            throw std::invalid_argument("the conversation id cannot stand in a path");
        OrderedJson body = OrderedJson::object();
        if (const auto trimmed = trimmedOrNone(name))
            body.insert(QStringLiteral("name"), *trimmed);
        if (const auto trimmed = trimmedOrNone(narrative))
            body.insert(QStringLiteral("narrative"), *trimmed);
        auto authorizing = getAuthHeaders();
        DioFields headers = co_await std::move(authorizing);
        if (!self || m_disposed)
            co_return false;
        headers.append({QStringLiteral("Content-Type"), QStringLiteral("application/json")});
        // Owned by this coroutine, so the request goes away when the try block is left, whichever
        // way that happens.
        std::unique_ptr<ChatStreamRequest> request =
            std::make_unique<ChatStreamRequest>(DioClient::instance().dio(), QUrl(*url), headers, body.toByteArray());
        auto waiting = request->waitForStatus();
        co_await std::move(waiting);
        if (!self || m_disposed)
            co_return false;
        const int status = request->status();
        // Status 0 stands for no HTTP answer at all; the reason then comes from the request and
        // not from a response body.
        if (status == 0)
            throw std::runtime_error(request->failureText().toStdString());
        // Only 200 counts as committed, so another success code such as 204 is reported as a
        // failure too.
        if (status != 200) {
            auto reading = request->readAllText();
            const QString answer = co_await std::move(reading);
            if (!self || m_disposed)
                co_return false;
            const QString line = QString::number(status) + QLatin1Char(' ') + answer;
            log(QStringLiteral("commit failed: ") + line);
            noteError(QStringLiteral("Failed to commit strategy: ") + line);
            setSending(false);
            co_return false;
        }
    } catch (const std::exception &e) {
        failure = failureMessage(e);
    }
    // An exception can also surface after the service is gone, so the test is repeated before the
    // failure is reported through members.
    if (!self || m_disposed)
        co_return false;
    if (failure) {
        log(QStringLiteral("commit error: ") + *failure);
        noteError(QStringLiteral("Failed to commit strategy: ") + *failure);
        setSending(false);
        co_return false;
    }
    auto event = std::make_shared<const ConfirmProposalEventV1>(interruptId);
    // Calls the inner method directly: m_isSending is still true from the commit, and
    // sendInterruptResponse would refuse because of it.
    auto sending = sendInterruptResponseToAPI(commandForAction(kApprove), interruptId, kApprove, std::move(event));
    const bool sent = co_await std::move(sending);
    co_return sent;
}

// Shows the interrupt as resolved without waiting for the server's own state. It runs as the
// accepted callback of openAnswerStream, so an answer the server refused leaves the interrupt as
// it was.
void ChatService::applyOptimisticResolution(const QString &interruptId, const QString &action,
                                            const ChatResumeEvent *resumeEvent)
{
    // The resolution key knows just two values, so a multi-item answer without any approval is
    // stored as "rejected" even when its kind is answered. The finer outcome goes into
    // resolutionKind below.
    QJsonObject entry{{QStringLiteral("type"), QStringLiteral("interrupt")},
                      {QStringLiteral("interruptStatus"), QStringLiteral("RESOLVED")},
                      {QStringLiteral("resolution"),
                       action == kApprove || multiItemResolution(action) == ChatInterruptResolutionKind::approved
                           ? QStringLiteral("approved")
                           : QStringLiteral("rejected")},
                      {QStringLiteral("resolvedAt"), localIsoTime(QDateTime::currentDateTime())}};
    for (qsizetype i = 0; i < m_messages.size(); ++i) {
        const Message &message = m_messages.at(i);
        if (message.interruptId != interruptId)
            continue;
        // A missing or non-string payloadKind is passed on as no value, which
        // deriveOptimisticResolution accepts.
        const QJsonValue kind = message.metadata.value_or(QJsonObject()).value(QStringLiteral("payloadKind"));
        const OptimisticResolution resolution = deriveOptimisticResolution(
            action, kind.isString() ? std::optional<QString>(kind.toString()) : std::nullopt, resumeEvent);
        entry.insert(QStringLiteral("resolutionKind"), toWire(resolution.kind));
        if (resolution.payload)
            entry.insert(QStringLiteral("resolutionPayload"), *resolution.payload);
        m_localResolutions.insert(interruptId, entry);
        Message resolved = message;
        QJsonObject metadata = resolved.metadata.value_or(QJsonObject());
        // Merged key by key over the existing metadata, so fields such as payloadKind survive and
        // only the resolution fields are replaced.
        for (auto it = entry.constBegin(); it != entry.constEnd(); ++it)
            metadata.insert(it.key(), it.value());
        resolved.metadata = metadata;
        m_messages[i] = resolved;
        touchMessage(i);
        notifyListeners();
        // The first message with this interrupt id is the one updated; later ones are not looked
        // at.
        return;
    }
    // With no matching message the entry is still kept under the interrupt id, but without
    // resolutionKind, because the kind is derived from a message's payload.
    m_localResolutions.insert(interruptId, entry);
    notifyListeners();
}

} // namespace solmek

namespace solmek {

// The wording for interrupt answers that openAnswerStream and failStream put before the error
// details; turnTexts is the counterpart for ordinary turns.
ChatService::StreamTexts ChatService::interruptTexts()
{
    return {QStringLiteral("Failed to stream interrupt response: "),
            QStringLiteral("Interrupt response stream error: "),
            QStringLiteral("Error receiving interrupt response: ")};
}

// The callers have already checked that nothing is sending or streaming; this method does not
// check again. A failure before the stream opens removes the placeholder and reports the error,
// leaving the interrupt open to another answer.
QCoro::Task<bool> ChatService::sendInterruptResponseToAPI(QString command, QString interruptId, QString action,
                                                          std::shared_ptr<const ChatResumeEvent> resumeEvent)
{
    ++m_turnGeneration;
    m_isSending = true;
    setStreaming(true);
    clearError();
    setWorkflowStatus(QStringLiteral("Processing..."));
    m_arrivedArtifactIds.clear();
    m_preOpenedFileNames.clear();

    // The answer streams into a placeholder of its own; no user message is added.
    const Message placeholder = answerPlaceholder(m_conversationId, QDateTime::currentDateTime());
    // Added before the first wait so the pending answer shows at once. openAnswerStream looks it
    // up by id and does not add it twice.
    appendMessage(placeholder);
    notifyListeners();

    QPointer<ChatService> self(this);
    QString failure;
    try {
        const QString url = respondUrl();
        auto preparing = streamHeaders();
        const DioFields headers = co_await std::move(preparing);
        if (!self || m_disposed)
            co_return false;
        OrderedJson body = OrderedJson::object();
        body.insert(QStringLiteral("history"), OrderedJson::array())
            .insert(QStringLiteral("command"), command)
            .insert(QStringLiteral("conversationId"), OrderedJson::orNull(m_conversationId))
            .insert(QStringLiteral("isInterruptResponse"), true)
            .insert(QStringLiteral("interruptId"), interruptId);
        if (resumeEvent)
            body.insert(QStringLiteral("resumeEvent"), resumeEvent->toJson());
        log(QStringLiteral("Sending interrupt response to ") + url + QStringLiteral(" with empty history"));
        // The captured shared pointer keeps the event alive until the callback runs, and
        // openAnswerStream calls it only after confirming that the service still exists.
        const std::function<void()> accepted = [this, interruptId, action, resumeEvent] {
            applyOptimisticResolution(interruptId, action, resumeEvent.get());
        };
        auto opening = openAnswerStream(headers, body.toByteArray(), placeholder, interruptTexts(), accepted);
        const bool opened = co_await std::move(opening);
        // False means the service was destroyed or disposed during the wait, so no member may be
        // touched here. Refusals by the server arrive as exceptions instead.
        if (!opened)
            co_return false;
        // Sending is over but streaming is not: m_isStreaming keeps further answers refused until
        // finishStreaming clears it.
        setSending(false);
        co_return true;
    } catch (const std::exception &e) {
        failure = describeStreamFailure(e);
    }
    if (!self)
        co_return false;
    // Looked up by id because the list may have changed during the waits and an earlier index
    // could point at another message.
    const qsizetype at = indexOfMessage(placeholder.id);
    if (at >= 0)
        removeMessage(at);
    noteError(QStringLiteral("Failed to send interrupt response: ") + failure);
    log(QStringLiteral("Error sending interrupt response: ") + failure);
    finishStreaming();
    setSending(false);
    co_return false;
}

} // namespace solmek
