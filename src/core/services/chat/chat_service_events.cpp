// ChatService: what each event of an answer stream does to the history.
#include "services/chat/chat_service.h"

#include "models/json_text.h"
#include "services/chat/conversation_id_notifier.h"
#include "state/chat_entity_changed_sse_event.h"
#include "state/entity_refresh_bus.h"
#include "utils/run_detached.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <initializer_list>

namespace solmek {

namespace {

void log(const QString &line) { qDebug().noquote() << QStringLiteral("[ChatService] ") + line; }

// Names the record when optionalJsonText is asked to read a field of an event.
const char *const kRecord = "chat stream event";

// Undefined means the key is missing and null means it was sent empty-handed; the handlers treat
// both as nothing there. False, 0 and an empty string do count as present.
bool isPresent(const QJsonValue &value) { return !value.isUndefined() && !value.isNull(); }

// Gives an empty string for scalars, since only objects and arrays are turned into a document
// here. asText therefore tries jsonScalarText first and comes here with what is left.
QString compactJson(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString();
}

// Any value as the text it reads as; "null" for none, as the log lines print it.
QString asText(const QJsonValue &value)
{
    if (!isPresent(value))
        return QStringLiteral("null");
    if (const auto scalar = jsonScalarText(value))
        return *scalar;
    return compactJson(value);
}

// As asText, but empty for none.
QString asTextOrEmpty(const QJsonValue &value) { return isPresent(value) ? asText(value) : QString(); }

// Text, none when absent or null; any other value fails the whole event.
std::optional<QString> text(const QJsonObject &object, const QString &key)
{
    return optionalJsonText(object, key, kRecord);
}

// Holds the object by reference, so it must outlive the firstText call. Callers pass named locals
// or parameters, not temporaries.
struct TextSource {
    const QJsonObject &object;
    QString key;
};

// The first of the sources that holds text, read in order like a chain of fallbacks: a later
// one is not looked at once one is found.
QString firstText(std::initializer_list<TextSource> sources, const QString &fallback)
{
    for (const TextSource &source : sources) {
        // An empty string counts as found and ends the search: an empty "text" beside a "message"
        // of "Searching" gives the empty string, not "Searching". A value of the wrong type fails
        // the event even if a later source would have served.
        if (std::optional<QString> found = text(source.object, source.key))
            return *found;
    }
    return fallback;
}

// Keeps "no object" apart from "an empty object", a difference that toObject() alone loses because
// it returns {} for both.
std::optional<QJsonObject> objectOf(const QJsonValue &value)
{
    return value.isObject() ? std::optional<QJsonObject>(value.toObject()) : std::nullopt;
}

// Null and undefined share the default case. Used to say in the log what arrived where a list was
// expected.
QString jsonTypeName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: return QStringLiteral("object");
    case QJsonValue::Array: return QStringLiteral("list");
    case QJsonValue::String: return QStringLiteral("string");
    case QJsonValue::Double: return QStringLiteral("number");
    case QJsonValue::Bool: return QStringLiteral("bool");
    default: return QStringLiteral("null");
    }
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// A message a stream event adds to the history.
Message streamedMessage(const QString &idPrefix, const std::optional<QString> &conversationId)
{
    // One clock reading serves the id and both times, so they agree with each other. The
    // conversation id stays empty until an id has been stored in m_conversationId.
    const QDateTime now = QDateTime::currentDateTime();
    Message message;
    message.id = idPrefix + QString::number(now.toMSecsSinceEpoch());
    message.conversationId = conversationId.value_or(QString());
    message.type = MessageType::text;
    message.direction = MessageDirection::inbound;
    message.status = Status::active;
    message.createdAt = now;
    message.updatedAt = now;
    return message;
}

const QString kRole = QStringLiteral("role");
const QString kType = QStringLiteral("type");
const QString kText = QStringLiteral("text");
const QString kMetadata = QStringLiteral("metadata");
const QString kMessage = QStringLiteral("message");
const QString kData = QStringLiteral("data");
const QString kIcon = QStringLiteral("icon");

} // namespace

// Picks a single handler for each event from two labels: the event's own "type" and the "type"
// inside its metadata. Handlers share the history, the workflow status and the conversation id,
// and find the answer being built by placeholderId. A field of the wrong type can throw
// JsonRecordError, which passes out through here because nothing in this method catches it.
void ChatService::processV2Chunk(const QJsonObject &event, const QString &placeholderId)
{
    const QJsonValue typeValue = event.value(kType);
    // A label that is not a string becomes empty and so matches no named branch, instead of
    // failing the event.
    const QString type = typeValue.isString() ? typeValue.toString() : QString();
    const std::optional<QJsonObject> metadata = objectOf(event.value(kMetadata));
    const QJsonObject meta = metadata.value_or(QJsonObject());
    const QJsonValue kindValue = meta.value(kType);
    const QString kind = kindValue.isString() ? kindValue.toString() : QString();

    // The order of the tests matters because an event can match several. One of type "message"
    // whose metadata type is "artifacts" goes to handleFinalMessage, which captures the artifacts
    // itself; the other order would lose its text. A "meta" event without a conversation id, or an
    // "llm_token" with empty text, falls through to the last branch, where an "error" field is
    // still read.
    if (type == QLatin1String("meta") && isPresent(event.value(QStringLiteral("conversationId"))))
        handleConversationId(event);
    else if (type == QLatin1String("interrupt_created"))
        handleInterruptCreated(event);
    else if (type == QLatin1String("entity_changed"))
        handleEntityChanged(event);
    else if (type == QLatin1String("message") || kind == QLatin1String("message"))
        handleFinalMessage(event, placeholderId);
    else if (kind == QLatin1String("artifacts"))
        captureArtifacts(event, placeholderId);
    else if (kind == QLatin1String("suggestedPrompts"))
        handleSuggestedPrompts(meta, placeholderId);
    else if (type == QLatin1String("interrupt") || kind == QLatin1String("interrupt"))
        handleInterrupt(event, placeholderId);
    else if (kind == QLatin1String("status") || kind == QLatin1String("node_transition"))
        handleStatusStep(meta, placeholderId);
    else if (kind == QLatin1String("progress"))
        handleProgress(meta);
    else if (kind == QLatin1String("complete"))
        handleComplete(meta);
    else if (kind == QLatin1String("thinking"))
        handleThinking(event, meta, placeholderId);
    else if (kind == QLatin1String("tool_execution"))
        handleToolStep(event, meta, placeholderId);
    else if (kind == QLatin1String("tool_progress"))
        handleToolProgress(meta, placeholderId);
    else if (kind == QLatin1String("llm_token") && !asTextOrEmpty(event.value(kText)).isEmpty())
        handleToken(event, meta, placeholderId);
    else
        handlePlainTextAndError(event, placeholderId);
}

void ChatService::handleConversationId(const QJsonObject &event)
{
    // The dereference relies on processV2Chunk having checked that the field is neither missing
    // nor null. A value that is present but not text throws before there is an optional to
    // dereference.
    const QString id = *text(event, QStringLiteral("conversationId"));
    // Stored before the notifier is set, so a listener that turns back to this service finds the
    // new id. Later messages and tokens take their conversation id from this member.
    m_conversationId = id;
    log(QStringLiteral("Received conversation ID: ") + id);
    newConversationNotifier().setValue(id);
}

// Adds no message of its own: the event's id and kind are only logged, and the history is loaded
// again in a detached task. Compare handleInterrupt, which builds the message from the event.
void ChatService::handleInterruptCreated(const QJsonObject &event)
{
    log(QStringLiteral("interrupt_created — id: ") + asText(event.value(QStringLiteral("interruptId"))) +
        QStringLiteral(", kind: ") + asText(event.value(QStringLiteral("payloadKind"))));
    clearWorkflowStatus();
    runDetached(loadMessages(), this, QStringLiteral("ChatService"));
}

// Passes a change on to the list pages through the refresh bus. The ids are logged but not handed
// over, so a subscriber learns that its kind changed, not which entries. A malformed event is
// logged and dropped rather than thrown.
void ChatService::handleEntityChanged(const QJsonObject &event)
{
    const std::optional<ChatEntityChangedSseEvent> changed = ChatEntityChangedSseEvent::fromJson(event);
    if (!changed) {
        log(QStringLiteral("Skipping malformed entity_changed: ") + compactJson(event));
        return;
    }
    log(QStringLiteral("entity_changed — kind: ") + changed->entityKind + QStringLiteral(", ids: [") +
        changed->entityIds.join(QStringLiteral(", ")) + QLatin1Char(']'));
    EntityRefreshBus *bus = EntityRefreshBus::instance();
    // The kinds are matched exactly, including case and the hyphen in "source-adapter". A new kind
    // needs a branch here as well as a notification on the bus, otherwise it ends in the log line
    // below.
    if (changed->entityKind == QLatin1String("goal"))
        bus->notifyGoalsChanged();
    else if (changed->entityKind == QLatin1String("source-adapter"))
        bus->notifySourceAdaptersChanged();
    else if (changed->entityKind == QLatin1String("subject"))
        bus->notifySubjectsChanged();
    else
        log(QStringLiteral("entity_changed kind \"") + changed->entityKind +
            QStringLiteral("\" has no list-page subscriber yet — ignoring."));
}

// Closes a turn with its full text and its artifacts. The text is used only as a fallback for an
// answer that received no tokens; the artifacts are taken in either case.
void ChatService::handleFinalMessage(const QJsonObject &event, const QString &placeholderId)
{
    const qsizetype at = indexOfMessage(placeholderId);
    // A placeholder that is gone counts as empty for the log. The write further down tests the
    // index again, so nothing is stored for it.
    const bool contentEmpty = at < 0 || m_messages.at(at).content.isEmpty();
    const QString messageText = asTextOrEmpty(event.value(kText));

    if (const std::optional<QJsonObject> metadata = objectOf(event.value(kMetadata))) {
        if (metadata->contains(QStringLiteral("toolCallBreakdown")))
            log(QStringLiteral("tool_call_breakdown for this turn: ") +
                asText(metadata->value(QStringLiteral("toolCallBreakdown"))));
        // This block only describes the artifacts for the log; captureArtifacts reads them again
        // and does the merging. An entry that is not an object turns into an empty one and shows
        // up as "?".
        const QJsonValue artifacts = metadata->value(QStringLiteral("artifacts"));
        if (artifacts.isArray()) {
            QStringList names;
            for (const QJsonValue &entry : artifacts.toArray()) {
                const QJsonObject artifact = entry.toObject();
                if (isPresent(artifact.value(QStringLiteral("fileName"))))
                    names.append(asText(artifact.value(QStringLiteral("fileName"))));
                else if (isPresent(artifact.value(QStringLiteral("artifactId"))))
                    names.append(asText(artifact.value(QStringLiteral("artifactId"))));
                else
                    names.append(QStringLiteral("?"));
            }
            log(QStringLiteral("artifacts in final message metadata: ") + QString::number(names.size()) +
                QStringLiteral(" item(s) — [") + names.join(QStringLiteral(", ")) + QLatin1Char(']'));
        } else if (isPresent(artifacts)) {
            log(QStringLiteral("artifacts field present but non-List shape: ") + jsonTypeName(artifacts));
        }
    }
    const QJsonValue topLevel = event.value(QStringLiteral("artifacts"));
    if (topLevel.isArray())
        log(QStringLiteral("artifacts at top-level (legacy shape): ") + QString::number(topLevel.toArray().size()) +
            QStringLiteral(" item(s)"));
    log(QStringLiteral("type:message received - aiIndex: ") + QString::number(at) +
        QStringLiteral(", currentContent.isEmpty: ") + boolText(contentEmpty) +
        QStringLiteral(", messageText.length: ") + QString::number(messageText.size()));

    // Text that already streamed in as tokens is never replaced.
    if (at >= 0 && contentEmpty && !messageText.isEmpty()) {
        Message &placeholder = m_messages[at];
        placeholder.content = messageText;
        placeholder.conversationId = m_conversationId.value_or(QString());
        touchMessage(at);
        notifyListeners();
    }
    // Runs whether or not the text was taken, because an answer that streamed in as tokens may get
    // its documents only with this event.
    captureArtifacts(event, placeholderId);
}

// Stores the prompts under the placeholder's metadata, replacing an earlier set rather than adding
// to it. Entries that are not strings are skipped, and a list with none left leaves the earlier
// prompts in place.
void ChatService::handleSuggestedPrompts(const QJsonObject &metadata, const QString &placeholderId)
{
    const QJsonValue suggestions = metadata.value(QStringLiteral("suggestions"));
    // A missing or null list is merely empty, but any other type fails the event.
    if (isPresent(suggestions) && !suggestions.isArray())
        throw JsonRecordError(QStringLiteral("chat stream event: \"suggestions\" is not a list"));
    QJsonArray prompts;
    for (const QJsonValue &entry : suggestions.toArray()) {
        if (entry.isString())
            prompts.append(entry);
    }
    const qsizetype at = indexOfMessage(placeholderId);
    if (at < 0 || prompts.isEmpty())
        return;
    Message &placeholder = m_messages[at];
    QJsonObject updated = placeholder.metadata.value_or(QJsonObject());
    updated.insert(QStringLiteral("suggestedPrompts"), prompts);
    placeholder.metadata = updated;
    touchMessage(at);
    notifyListeners();
}

// Turns the placeholder into an interrupt message and ends the stream. If the placeholder is no
// longer in the history, the interrupt is appended instead, so it is shown either way.
void ChatService::handleInterrupt(const QJsonObject &event, const QString &placeholderId)
{
    QJsonObject metadata = event.value(kMetadata).toObject();
    const QJsonObject data = metadata.value(kData).toObject();
    // Copies a field from the nested data up to the metadata when the metadata has none and the
    // value has the expected type. With headline "A" above, and headline "B" and batchId "7" in
    // the data, the result is headline "A" and batchId "7". A null above counts as none and is
    // filled.
    const auto lift = [&metadata, &data](const QString &key, bool (QJsonValue::*accepts)() const) {
        const QJsonValue value = data.value(key);
        if (!isPresent(metadata.value(key)) && (value.*accepts)())
            metadata.insert(key, value);
    };
    for (const char *key :
         {"payloadKind", "interruptId", "batchId", "headline", "proposalEffectedUserId", "proposalEffectorUserId"})
        lift(QLatin1String(key), &QJsonValue::isString);
    // The payload may be of any type, so it is tested only for presence and does not go through
    // the lift helper.
    if (!isPresent(metadata.value(QStringLiteral("payload"))) && isPresent(data.value(QStringLiteral("payload"))))
        metadata.insert(QStringLiteral("payload"), data.value(QStringLiteral("payload")));
    lift(QStringLiteral("prerequisiteInterruptIds"), &QJsonValue::isArray);
    lift(QStringLiteral("proposalIsActingOnBehalf"), &QJsonValue::isBool);

    Message interrupt = streamedMessage(QStringLiteral("interrupt-"), m_conversationId);
    interrupt.content = text(event, kText).value_or(QString());
    interrupt.metadata = metadata;
    interrupt.messageType = QStringLiteral("interrupt");
    // Read after the lifting, so an id that came only in the nested data is found too.
    const QJsonValue interruptId = metadata.value(QStringLiteral("interruptId"));
    if (interruptId.isString())
        interrupt.interruptId = interruptId.toString();

    const qsizetype at = indexOfMessage(placeholderId);
    if (at >= 0) {
        // Replaces the whole message, id included. Text, reasoning and metadata gathered on the
        // placeholder go with it, and the entry now carries the "interrupt-" id.
        m_messages[at] = interrupt;
        touchMessage(at);
    } else {
        appendMessage(interrupt);
    }
    m_workflowStatus.reset();
    finishStreaming();
    notifyListeners();
}

// Does up to three things with one event: adds a reasoning step, records the thinking time, and
// sets or clears the workflow status. Each has its own test, so an event with a duration but no
// message still stores the duration.
void ChatService::handleStatusStep(const QJsonObject &metadata, const QString &placeholderId)
{
    const QJsonValue message = metadata.value(kMessage);
    const QJsonObject data = metadata.value(kData).toObject();
    if (message.isString() && !message.toString().isEmpty()) {
        // The nested data is asked before the metadata for the icon, the same order that the
        // thinking and tool steps use.
        const QString icon = firstText({{data, kIcon}, {metadata, kIcon}}, QStringLiteral("settings"));
        appendReasoningStep(placeholderId, message.toString(), icon);
    }
    const QJsonValue duration = data.value(QStringLiteral("thinkingDuration"));
    const qsizetype at = indexOfMessage(placeholderId);
    if (duration.isDouble() && at >= 0) {
        Message &placeholder = m_messages[at];
        QJsonObject updated = placeholder.metadata.value_or(QJsonObject());
        // Rounded to a whole number and kept as an integer: 2.5 becomes 3 and 1499.6 becomes 1500.
        // A later duration overwrites the earlier one.
        updated.insert(QStringLiteral("thinkingDuration"), qint64(std::llround(duration.toDouble())));
        placeholder.metadata = updated;
        touchMessage(at);
    }
    // Tests only for a string, so an empty message adds no reasoning step above yet is still
    // passed on as the status. A missing or non-string one clears the status.
    if (message.isString())
        setWorkflowStatus(message.toString());
    else
        clearWorkflowStatus();
}

// Each progress event becomes a message of its own with the full metadata attached; the
// placeholder is left alone, which is why no placeholder id is passed in.
void ChatService::handleProgress(const QJsonObject &metadata)
{
    Message progress = streamedMessage(QStringLiteral("progress-"), m_conversationId);
    progress.content = text(metadata, kMessage).value_or(QString());
    progress.metadata = metadata;
    progress.messageType = QStringLiteral("progress");
    appendMessage(progress);
    notifyListeners();
}

void ChatService::handleComplete(const QJsonObject &metadata)
{
    // Set before the poll field is looked at, so the stream counts as complete even if a malformed
    // poll throws below.
    m_streamCompleteSeen = true;
    clearWorkflowStatus();
    const QJsonValue poll = metadata.value(QStringLiteral("poll"));
    if (!isPresent(poll))
        return;
    // A missing or null poll means there is nothing more to wait for. An empty object is still an
    // object and does start polling.
    if (!poll.isObject())
        throw JsonRecordError(QStringLiteral("chat stream event: \"poll\" is not an object"));
    startAsyncPolling(poll.toObject());
}

// Shows the same text as a lasting reasoning step and as the passing workflow status.
// "Thinking..." is used only when neither the event nor its metadata holds text.
void ChatService::handleThinking(const QJsonObject &event, const QJsonObject &metadata, const QString &placeholderId)
{
    const QString step = firstText({{event, kText}, {metadata, kMessage}}, QStringLiteral("Thinking..."));
    const QJsonObject data = metadata.value(kData).toObject();
    const QString icon = firstText({{data, kIcon}, {metadata, kIcon}}, QStringLiteral("thinking"));
    appendReasoningStep(placeholderId, step, icon);
    setWorkflowStatus(step);
}

void ChatService::handleToolStep(const QJsonObject &event, const QJsonObject &metadata, const QString &placeholderId)
{
    // Kept as an optional next to the plain object because maybeEmitArtifactPreOpen takes it in
    // that form, while the lookups here are simpler on an object that may be empty.
    const std::optional<QJsonObject> data = objectOf(metadata.value(kData));
    const QJsonObject details = data.value_or(QJsonObject());
    const QString toolName = firstText({{details, QStringLiteral("toolName")}, {metadata, QStringLiteral("toolName")}},
                                       QStringLiteral("tool"));
    // With toolName "search" and no text in either source, the step reads "Working on search".
    const QString step = firstText({{event, kText}, {metadata, kMessage}}, QStringLiteral("Working on ") + toolName);
    const QString icon = firstText({{details, kIcon}, {metadata, kIcon}}, QStringLiteral("settings"));
    appendReasoningStep(placeholderId, step, icon);
    setWorkflowStatus(step);
    // Called for every create_artifact step, whatever its status; the callee decides whether the
    // status, arguments and file name call for a signal.
    if (toolName == QLatin1String("create_artifact"))
        maybeEmitArtifactPreOpen(data, metadata);
}

// Keeps one row per source in the placeholder's "toolProgressSources" and updates that row as the
// source moves through its stages. The key decides which reports belong together, so changing how
// it is built splits or joins rows.
void ChatService::handleToolProgress(const QJsonObject &metadata, const QString &placeholderId)
{
    const QJsonObject data = metadata.value(kData).toObject();
    const std::optional<QString> stage = text(data, QStringLiteral("stage"));
    const QString url = text(data, QStringLiteral("url")).value_or(QString());
    const std::optional<QString> sourceDomain = text(data, QStringLiteral("source_domain"));
    const std::optional<QString> target = text(data, QStringLiteral("target"));
    const std::optional<QString> tool = text(data, QStringLiteral("tool"));
    // A row needs a state and something to identify it. All five fields are read before this test,
    // so one of the wrong type fails the event even when the stage is missing.
    if (!stage || (url.isEmpty() && !sourceDomain && !target))
        return;
    const qsizetype at = indexOfMessage(placeholderId);
    if (at < 0)
        return;

    // The address identifies a source when there is one. Otherwise the tool name is put in front,
    // so that two tools reporting on the same domain get separate rows: tool "search" with
    // source_domain "a.org" gives "search:a.org", and without a tool it is "tool:a.org".
    const QString key = !url.isEmpty() ? url
                                       : tool.value_or(QStringLiteral("tool")) + QLatin1Char(':') +
                                             sourceDomain.value_or(target.value_or(QString()));
    QString label;
    if (sourceDomain)
        label = *sourceDomain;
    else if (target)
        label = *target;
    else if (!url.isEmpty())
        label = domainFromUrl(url);
    else
        label = QStringLiteral("source");
    QJsonObject row{{QStringLiteral("key"), key}, {QStringLiteral("label"), label}, {QStringLiteral("state"), *stage}};
    if (!url.isEmpty())
        row.insert(QStringLiteral("url"), url);
    // Copied only when present, so a later report without a title does not wipe out the one
    // already in the row when the two are merged.
    for (const QString &extra : {QStringLiteral("title"), QStringLiteral("reason")}) {
        if (isPresent(data.value(extra)))
            row.insert(extra, data.value(extra));
    }

    Message &placeholder = m_messages[at];
    QJsonObject updated = placeholder.metadata.value_or(QJsonObject());
    QJsonArray rows = updated.value(QStringLiteral("toolProgressSources")).toArray();
    bool merged = false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject existing = rows.at(i).toObject();
        if (existing.value(QStringLiteral("key")) != key)
            continue;
        // Fields of the new report overwrite and all others stay. A row with state "reading" and
        // title "T" that receives state "done" alone ends up as "done" with title "T".
        for (auto it = row.constBegin(); it != row.constEnd(); ++it)
            existing.insert(it.key(), it.value());
        // The row was taken out as a copy, so it has to be put back for the change to count. Its
        // position is kept, and the list does not reorder while sources advance.
        rows.replace(i, existing);
        merged = true;
        break;
    }
    if (!merged)
        rows.append(row);
    updated.insert(QStringLiteral("toolProgressSources"), rows);
    placeholder.metadata = updated;
    touchMessage(at);
    notifyListeners();
}

// Adds one token to the answer or to the reasoning. Tokens are joined as they come, with no
// separator, so their order of arrival is the order of the text.
void ChatService::handleToken(const QJsonObject &event, const QJsonObject &metadata, const QString &placeholderId)
{
    const QString token = asTextOrEmpty(event.value(kText));
    // Only the boolean true marks answer text. A missing flag, the string "true" or the number 1
    // all send the token to the reasoning.
    const bool isSynthesis = metadata.value(QStringLiteral("isSynthesis")) == QJsonValue(true);
    const qsizetype at = indexOfMessage(placeholderId);
    if (at < 0)
        return;
    log(QStringLiteral("llm_token - isSynthesis: ") + boolText(isSynthesis) + QStringLiteral(", sourceNode: ") +
        asText(metadata.value(QStringLiteral("sourceNode"))) + QStringLiteral(", text.length: ") +
        QString::number(token.size()));
    // In place: the placeholder is nobody else's, so its text grows without being copied.
    Message &placeholder = m_messages[at];
    if (isSynthesis) {
        placeholder.content.append(token);
    } else {
        // The reasoning stays unset until the first such token, so an answer without any can be
        // told apart from one whose reasoning is empty.
        if (!placeholder.reasoning)
            placeholder.reasoning.emplace();
        placeholder.reasoning->append(token);
    }
    const QString conversationId = m_conversationId.value_or(QString());
    // Compared first because this runs for every token, while the id usually changes once at most.
    if (placeholder.conversationId != conversationId)
        placeholder.conversationId = conversationId;
    touchMessage(at);
    notifyListeners();
}

// Takes whatever no other branch claimed. Text is handled before the error, so an event with both
// keeps its text and then ends the stream.
void ChatService::handlePlainTextAndError(const QJsonObject &event, const QString &placeholderId)
{
    const QString plain = asTextOrEmpty(event.value(kText));
    // Text counts as part of the answer only when the event has no metadata. Otherwise the text of
    // an event with an unknown kind would leak into the answer.
    if (!plain.isEmpty() && !isPresent(event.value(kMetadata))) {
        const qsizetype at = indexOfMessage(placeholderId);
        if (at >= 0) {
            m_messages[at].content.append(plain);
            touchMessage(at);
            notifyListeners();
        }
    }
    const QJsonValue error = event.value(QStringLiteral("error"));
    if (isPresent(error)) {
        // The error can be of any type: a string is shown as it is, an object as compact JSON.
        setError(asText(error));
        finishStreaming();
    }
}

// Adds a step at the end of the message's "reasoningSteps" and keeps repeats. It does not call
// notifyListeners itself; each caller goes on to update the workflow status.
void ChatService::appendReasoningStep(const QString &messageId, const QString &text, const QString &icon)
{
    const qsizetype at = indexOfMessage(messageId);
    if (at < 0)
        return;
    Message &message = m_messages[at];
    QJsonObject updated = message.metadata.value_or(QJsonObject());
    QJsonArray steps = updated.value(QStringLiteral("reasoningSteps")).toArray();
    steps.append(QJsonObject{{kMessage, text}, {kIcon, icon}});
    updated.insert(QStringLiteral("reasoningSteps"), steps);
    // The metadata was changed in a copy, so the step counts only once it is written back.
    // touchMessage then follows, as it does after every in-place change to a message in these
    // handlers.
    message.metadata = updated;
    touchMessage(at);
}

} // namespace solmek
