#include "models/conversation.h"

#include "models/chat_record_json.h"

#include <QJsonArray>

namespace solmek {

namespace {

constexpr const char *kRecord = "Conversation";

QJsonObject objectElement(const QJsonValue &element, const QString &key)
{
    if (!element.isObject())
        chat_json::typeError(kRecord, key, "a list of objects");
    return element.toObject();
}

} // namespace

Conversation Conversation::fromJson(const QJsonObject &json)
{
    using namespace chat_json;
    Conversation c;
    const std::optional<QString> source = optText(json, QStringLiteral("source"), kRecord);
    c.source = source ? fromWireOr(*source, ConversationSource::others) : ConversationSource::others;
    const std::optional<QString> status = optText(json, QStringLiteral("status"), kRecord);
    c.status = status ? fromWireOr(*status, Status::active) : Status::active;
    c.id = text(json, QStringLiteral("id"), kRecord);
    c.userId = text(json, QStringLiteral("userId"), kRecord);
    c.title = text(json, QStringLiteral("title"), kRecord);
    c.sourceUrl = optText(json, QStringLiteral("sourceUrl"), kRecord);
    c.sourceId = optText(json, QStringLiteral("sourceId"), kRecord);
    c.createdAt = dateOrNow(json, QStringLiteral("createdAt"), kRecord);
    c.updatedAt = dateOrNow(json, QStringLiteral("updatedAt"), kRecord);

    const QString messagesKey = QStringLiteral("messages");
    const QJsonValue messages = json.value(messagesKey);
    if (!isAbsent(messages)) {
        if (!messages.isArray())
            typeError(kRecord, messagesKey, "a list");
        QList<Message> list;
        const QJsonArray array = messages.toArray();
        list.reserve(array.size());
        for (const QJsonValue &element : array)
            list.append(Message::fromJson(objectElement(element, messagesKey)));
        c.messages = list;
    }
    c.totalMessages = optInt(json, QStringLiteral("totalMessages"), kRecord);
    c.page = optInt(json, QStringLiteral("page"), kRecord);
    c.limit = optInt(json, QStringLiteral("limit"), kRecord);

    const QString artifactsKey = QStringLiteral("openArtifacts");
    for (const QJsonValue &element : json.value(artifactsKey).toArray())
        c.openArtifacts.append(BoundArtifact::fromJson(objectElement(element, artifactsKey)));

    const QJsonValue metadata = json.value(QStringLiteral("metadata"));
    if (metadata.isObject())
        c.metadata = metadata.toObject();
    return c;
}

OrderedJson Conversation::toJson() const
{
    const auto orNull = [](const std::optional<QString> &v) { return v ? OrderedJson(*v) : OrderedJson(); };
    OrderedJson list;
    if (messages) {
        list = OrderedJson::array();
        for (const Message &message : *messages)
            list.append(message.toJson());
    }
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("userId"), userId)
        .insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("source"), toWire(source))
        .insert(QStringLiteral("sourceUrl"), orNull(sourceUrl))
        .insert(QStringLiteral("sourceId"), orNull(sourceId))
        .insert(QStringLiteral("status"), toWire(status))
        .insert(QStringLiteral("createdAt"), chat_json::isoText(createdAt))
        .insert(QStringLiteral("updatedAt"), chat_json::isoText(updatedAt))
        .insert(QStringLiteral("messages"), list);
    if (totalMessages)
        json.insert(QStringLiteral("totalMessages"), *totalMessages);
    if (page)
        json.insert(QStringLiteral("page"), *page);
    if (limit)
        json.insert(QStringLiteral("limit"), *limit);
    if (!openArtifacts.isEmpty()) {
        OrderedJson artifacts = OrderedJson::array();
        for (const BoundArtifact &artifact : openArtifacts)
            artifacts.append(artifact.toJson());
        json.insert(QStringLiteral("openArtifacts"), artifacts);
    }
    if (metadata)
        json.insert(QStringLiteral("metadata"), *metadata);
    return json;
}

std::optional<SetupSessionContext> Conversation::setupSessionContext() const
{
    if (source != ConversationSource::setupSession || !metadata)
        return std::nullopt;
    const QJsonValue kind = metadata->value(QStringLiteral("kind"));
    if (!kind.isString() || kind.toString().isEmpty())
        return std::nullopt;
    return SetupSessionContext::fromMetadata(*metadata);
}

std::optional<ScreenSnapshot> Conversation::screenSnapshot() const
{
    if (!metadata)
        return std::nullopt;
    const QJsonValue snapshot = metadata->value(QStringLiteral("screenSnapshot"));
    if (!snapshot.isObject())
        return std::nullopt;
    try {
        return ScreenSnapshot::fromJson(snapshot.toObject());
    } catch (const JsonRecordError &) {
        // Stored metadata of another shape is no snapshot.
        return std::nullopt;
    }
}

} // namespace solmek
