/*
 * Reads and writes chat messages as JSON and derives from their metadata what a conversation view
 * needs. fromJson settles type, direction and status, folds a top-level artifact list into the
 * metadata, and fills the remaining fields. The accessors later go through metadataValue and read
 * the metadata afresh on each call, keeping no cache. Some of them skip malformed entries while
 * others throw JsonRecordError, so a caller has to know which kind it uses. Copies of messages
 * also feed one process-wide counter.
 */
#include "models/message.h"

#include "models/chat_record_json.h"

#include <QJsonArray>

#include <atomic>
#include <cmath>

namespace solmek {

namespace {

constexpr const char *kRecord = "Message";

QJsonObject objectElement(const QJsonValue &element, const QString &key)
{
    return chat_json::objectElement(element, key, kRecord);
}

// Atomic because messages may be copied on several threads at once. Relaxed order is enough: the
// number stands alone and no other data is published through it.
std::atomic<quint64> messageCopies{0};

} // namespace

// Message has no copy constructor of its own, so the implicit one copies its copyTally member and
// lands here. The tally itself holds no state; only the shared counter changes.
MessageCopyTally::MessageCopyTally(const MessageCopyTally &) noexcept
{
    messageCopies.fetch_add(1, std::memory_order_relaxed);
}

MessageCopyTally &MessageCopyTally::operator=(const MessageCopyTally &) noexcept
{
    messageCopies.fetch_add(1, std::memory_order_relaxed);
    return *this;
}

quint64 MessageCopyTally::count() { return messageCopies.load(std::memory_order_relaxed); }

Message Message::fromJson(const QJsonObject &json)
{
    using namespace chat_json;
    Message m;
    // The raw text is kept beside the enum because it also becomes messageType further down.
    const std::optional<QString> typeText = optText(json, QStringLiteral("type"), kRecord);
    m.type = wireOr(json, QStringLiteral("type"), kRecord, MessageType::text);

    const QJsonValue role = json.value(QStringLiteral("role"));
    // An explicit direction wins over the role. Without one, an absent role or "user" means
    // outbound, and any other role, "assistant" for instance, means inbound.
    if (const std::optional<QString> direction = optText(json, QStringLiteral("direction"), kRecord))
        m.direction = fromWireOr(*direction, MessageDirection::outbound);
    else if (isAbsent(role) || role == QJsonValue(QStringLiteral("user")))
        m.direction = MessageDirection::outbound;
    else
        m.direction = MessageDirection::inbound;

    m.status = wireOr(json, QStringLiteral("status"), kRecord, Status::active);

    const QJsonValue metadata = json.value(QStringLiteral("metadata"));
    const QJsonValue artifacts = json.value(QStringLiteral("artifacts"));
    // An empty list, or a value that is not a list, leaves the metadata as it came.
    if (artifacts.isArray() && !artifacts.toArray().isEmpty()) {
        // The server may send the turn's artifacts beside the metadata; they replace the
        // metadata's own list.
        QJsonObject merged = metadata.toObject();
        // Entries that are not objects are dropped. The replacement happens even if none remain,
        // and a message without metadata gains a map holding just this list.
        QJsonArray maps;
        for (const QJsonValue &element : artifacts.toArray()) {
            if (element.isObject())
                maps.append(element);
        }
        merged.insert(QStringLiteral("artifacts"), maps);
        m.metadata = merged;
    } else if (metadata.isObject()) {
        // Metadata of another type is ignored without an error and stays unset.
        m.metadata = metadata.toObject();
    }

    m.id = text(json, QStringLiteral("id"), kRecord);
    m.conversationId = text(json, QStringLiteral("conversationId"), kRecord);
    m.content = text(json, QStringLiteral("content"), kRecord);
    m.createdAt = dateOrNow(json, QStringLiteral("createdAt"), kRecord);
    m.updatedAt = dateOrNow(json, QStringLiteral("updatedAt"), kRecord);
    // "type" takes precedence over "messageType": with "interrupt" in the first and "progress" in
    // the second, the result is "interrupt". Keeping the raw text preserves such kinds whatever
    // value the enum took.
    m.messageType = typeText ? typeText : optText(json, QStringLiteral("messageType"), kRecord);
    // Only the metadata's id counts; a top-level "interruptId" is not read.
    if (metadata.isObject())
        m.interruptId = optText(metadata.toObject(), QStringLiteral("interruptId"), kRecord);
    m.reasoning = optText(json, QStringLiteral("reasoning"), kRecord);
    m.sentBy = optText(json, QStringLiteral("sentBy"), kRecord);
    m.senderName = optText(json, QStringLiteral("senderName"), kRecord);

    m.attachments = optRecordList<Attachment>(json, QStringLiteral("attachments"), kRecord);
    return m;
}

OrderedJson Message::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("conversationId"), conversationId)
        .insert(QStringLiteral("content"), content)
        .insert(QStringLiteral("type"), toWire(type))
        .insert(QStringLiteral("direction"), toWire(direction))
        .insert(QStringLiteral("metadata"), metadata ? OrderedJson(*metadata) : OrderedJson())
        .insert(QStringLiteral("status"), toWire(status))
        .insert(QStringLiteral("createdAt"), chat_json::isoText(createdAt))
        .insert(QStringLiteral("updatedAt"), chat_json::isoText(updatedAt))
        .insert(QStringLiteral("messageType"), OrderedJson::orNull(messageType))
        .insert(QStringLiteral("interruptId"), OrderedJson::orNull(interruptId));
    if (reasoning)
        json.insert(QStringLiteral("reasoning"), *reasoning);
    // A list that is set but empty is still written as an empty array; only an unset one omits the
    // key.
    if (attachments)
        json.insert(QStringLiteral("attachments"), OrderedJson::arrayOf(*attachments));
    if (sentBy)
        json.insert(QStringLiteral("sentBy"), *sentBy);
    if (senderName)
        json.insert(QStringLiteral("senderName"), *senderName);
    return json;
}

QJsonValue Message::metadataValue(const QString &key) const
{
    // Without metadata the answer is Undefined, the same as for a missing key, so the accessors
    // need no separate check: toArray() on it is simply empty.
    return metadata ? metadata->value(key) : QJsonValue(QJsonValue::Undefined);
}

QString Message::role() const
{
    // A role in the metadata overrides the direction, so an outbound message marked "assistant"
    // reads as "assistant".
    const QJsonValue role = metadataValue(QStringLiteral("role"));
    if (!chat_json::isAbsent(role)) {
        if (!role.isString())
            chat_json::typeError(kRecord, QStringLiteral("role"), "text");
        return role.toString();
    }
    return direction == MessageDirection::inbound ? QStringLiteral("assistant") : QStringLiteral("user");
}

QStringList Message::suggestedPrompts() const
{
    QStringList out;
    const QJsonValue prompts = metadataValue(QStringLiteral("suggestedPrompts"));
    // Metadata of a type other than a list gives an empty array, and so no prompts.
    for (const QJsonValue &prompt : prompts.toArray()) {
        if (prompt.isString() && !prompt.toString().trimmed().isEmpty())
            out.append(prompt.toString());
    }
    return out;
}

std::optional<qint64> Message::thinkingDuration() const
{
    return chat_json::roundedNumber(metadataValue(QStringLiteral("thinkingDuration")));
}

std::optional<QString> Message::thinkingDurationLabel() const
{
    const std::optional<qint64> duration = thinkingDuration();
    if (!duration)
        return std::nullopt;
    // Halves away from zero, as std::round does.
    const qint64 seconds = qint64(std::round(double(*duration) / 1000.0));
    // The test comes after rounding, so 59,600 ms counts as 60 seconds and reads "Thought for 1m",
    // not "60s". Likewise 75,400 ms is 75 seconds, giving "1m 15s".
    if (seconds < 60)
        return QStringLiteral("Thought for ") + QString::number(seconds) + QLatin1Char('s');
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    QString label = QStringLiteral("Thought for ") + QString::number(minutes) + QLatin1Char('m');
    if (rest != 0)
        label += QLatin1Char(' ') + QString::number(rest) + QLatin1Char('s');
    return label;
}

QList<QJsonObject> Message::toolProgressSources() const
{
    QList<QJsonObject> out;
    const QString key = QStringLiteral("toolProgressSources");
    for (const QJsonValue &element : metadataValue(key).toArray())
        out.append(objectElement(element, key));
    return out;
}

QList<BoundArtifact> Message::artifacts() const
{
    QList<BoundArtifact> out;
    for (const QJsonValue &element : metadataValue(QStringLiteral("artifacts")).toArray()) {
        if (!element.isObject())
            continue;
        // The record is built before the append, so a failed one leaves the list untouched. Only
        // JsonRecordError is swallowed; other exceptions still reach the caller.
        try {
            out.append(BoundArtifact::fromJson(element.toObject()));
        } catch (const JsonRecordError &) {
            // An accessor never fails: a malformed entry is no artifact.
        }
    }
    return out;
}

QList<QJsonObject> Message::reasoningSteps() const
{
    QList<QJsonObject> out;
    const QString stepsKey = QStringLiteral("reasoningSteps");
    const QJsonArray steps = metadataValue(stepsKey).toArray();
    // An empty "reasoningSteps" falls back to the tool calls just as an absent one does; the two
    // lists are never mixed.
    if (!steps.isEmpty()) {
        for (const QJsonValue &element : steps)
            out.append(objectElement(element, stepsKey));
        return out;
    }
    const QString callsKey = QStringLiteral("toolCalls");
    for (const QJsonValue &element : metadataValue(callsKey).toArray()) {
        // A call without a text "tool" still gives a step, with an empty message and the
        // "settings" icon, so the number of steps equals the number of calls.
        const QString tool = objectElement(element, callsKey).value(QStringLiteral("tool")).toString();
        out.append(QJsonObject{{QStringLiteral("message"), humanizeToolName(tool)},
                               {QStringLiteral("icon"), iconForTool(tool)}});
    }
    return out;
}

QString Message::humanizeToolName(const QString &name)
{
    if (name.isEmpty())
        return name;
    // Splitting a non-empty name gives at least one part, so takeFirst has something to take. Only
    // the first letter is raised and the rest keeps its case: "getURL_data" becomes "GetURL data".
    QStringList parts = name.split(QLatin1Char('_'));
    QString first = parts.takeFirst();
    if (!first.isEmpty())
        first = first.left(1).toUpper() + first.mid(1);
    const QString rest = parts.join(QLatin1Char(' '));
    return rest.isEmpty() ? first : first + QLatin1Char(' ') + rest;
}

QString Message::iconForTool(const QString &name)
{
    const QString lower = name.toLower();
    const auto has = [&lower](const char *word) { return lower.contains(QLatin1String(word)); };
    // The order of these tests decides when several words occur: "search_web_news" gets the search
    // icon and "post_analytics" the post icon. They match anywhere in the name, so moving a test
    // changes the icons of existing tools.
    if (has("search"))
        return QStringLiteral("search");
    if (has("news"))
        return QStringLiteral("news");
    if (has("social") || has("twitter"))
        return QStringLiteral("social");
    if (has("calendar") || has("event"))
        return QStringLiteral("calendar");
    if (has("contact"))
        return QStringLiteral("contact");
    if (has("task"))
        return QStringLiteral("task");
    if (has("post") || has("broadcast"))
        return QStringLiteral("post");
    if (has("analytic") || has("stat"))
        return QStringLiteral("analytics");
    return QStringLiteral("settings");
}

bool Message::isProgress() const
{
    // Either mark is enough. An unset messageType compares unequal to the text, so it needs no
    // check of its own.
    return messageType == QStringLiteral("progress") ||
           metadataValue(QStringLiteral("type")) == QJsonValue(QStringLiteral("progress"));
}

QList<QJsonObject> Message::multiItemHitlItems() const
{
    QList<QJsonObject> out;
    for (const QJsonValue &element : metadataValue(QStringLiteral("items")).toArray()) {
        // Other entries are skipped here, whereas toolProgressSources and reasoningSteps throw on
        // them.
        if (element.isObject())
            out.append(element.toObject());
    }
    return out;
}

bool Message::isMultiItemInterrupt() const
{
    // An interrupt whose "items" is missing, or holds no objects, is not a multi-item one.
    return messageType == QStringLiteral("interrupt") && !multiItemHitlItems().isEmpty();
}

std::optional<QJsonObject> Message::multiItemMandateContext() const
{
    const QJsonValue context = metadataValue(QStringLiteral("mandateContext"));
    if (!context.isObject())
        return std::nullopt;
    return context.toObject();
}

std::optional<QString> Message::multiItemHeader() const
{
    const QJsonValue header = metadataValue(QStringLiteral("header"));
    // An empty header still counts as a header and is returned as set.
    if (!header.isString())
        return std::nullopt;
    return header.toString();
}

bool Message::isPendingInterrupt() const
{
    if (messageType != QStringLiteral("interrupt"))
        return false;
    const QJsonValue status = metadataValue(QStringLiteral("interruptStatus"));
    // The comparison is exact and case-sensitive, so any other status, "pending" in lower case
    // included, means the interrupt is no longer pending.
    return chat_json::isAbsent(status) || status == QJsonValue(QStringLiteral("PENDING"));
}

} // namespace solmek
