/*
 * Converts a conversation between its JSON record and the struct, and derives two typed views from
 * its metadata. fromJson keeps the metadata as a raw object; setupSessionContext and
 * screenSnapshot interpret it anew on each call and store nothing. Unset fields matter on the way
 * out: some are written as null, others are left out.
 */
#include "models/conversation.h"

#include "models/chat_record_json.h"

#include <QJsonArray>

namespace solmek {

namespace {

constexpr const char *kRecord = "Conversation";

} // namespace

Conversation Conversation::fromJson(const QJsonObject &json)
{
    using namespace chat_json;
    Conversation c;
    c.source = wireOr(json, QStringLiteral("source"), kRecord, ConversationSource::others);
    c.status = wireOr(json, QStringLiteral("status"), kRecord, Status::active);
    c.id = text(json, QStringLiteral("id"), kRecord);
    c.userId = text(json, QStringLiteral("userId"), kRecord);
    c.title = text(json, QStringLiteral("title"), kRecord);
    c.sourceUrl = optText(json, QStringLiteral("sourceUrl"), kRecord);
    c.sourceId = optText(json, QStringLiteral("sourceId"), kRecord);
    // Each missing time takes the current time of its own read, so two reads of the same record
    // without times can compare unequal.
    c.createdAt = dateOrNow(json, QStringLiteral("createdAt"), kRecord);
    c.updatedAt = dateOrNow(json, QStringLiteral("updatedAt"), kRecord);

    // Stays optional so that a row without messages differs from an opened thread that has none:
    // toJson writes null for the first and an empty array for the second.
    c.messages = optRecordList<Message>(json, QStringLiteral("messages"), kRecord);
    c.totalMessages = optInt(json, QStringLiteral("totalMessages"), kRecord);
    c.page = optInt(json, QStringLiteral("page"), kRecord);
    c.limit = optInt(json, QStringLiteral("limit"), kRecord);

    const QString artifactsKey = QStringLiteral("openArtifacts");
    // toArray() gives an empty array for a missing key, so the loop needs no check of its own.
    // Each element passes objectElement before BoundArtifact reads it.
    for (const QJsonValue &element : json.value(artifactsKey).toArray())
        c.openArtifacts.append(BoundArtifact::fromJson(objectElement(element, artifactsKey, kRecord)));

    const QJsonValue metadata = json.value(QStringLiteral("metadata"));
    if (metadata.isObject())
        c.metadata = metadata.toObject();
    return c;
}

OrderedJson Conversation::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("userId"), userId)
        .insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("source"), toWire(source))
        .insert(QStringLiteral("sourceUrl"), OrderedJson::orNull(sourceUrl))
        .insert(QStringLiteral("sourceId"), OrderedJson::orNull(sourceId))
        .insert(QStringLiteral("status"), toWire(status))
        .insert(QStringLiteral("createdAt"), chat_json::isoText(createdAt))
        .insert(QStringLiteral("updatedAt"), chat_json::isoText(updatedAt))
        .insert(QStringLiteral("messages"), messages ? OrderedJson::arrayOf(*messages) : OrderedJson());
    // From here on an unset value leaves its key out, unlike sourceUrl or messages above, which
    // are written as null.
    if (totalMessages)
        json.insert(QStringLiteral("totalMessages"), *totalMessages);
    if (page)
        json.insert(QStringLiteral("page"), *page);
    if (limit)
        json.insert(QStringLiteral("limit"), *limit);
    if (!openArtifacts.isEmpty())
        json.insert(QStringLiteral("openArtifacts"), OrderedJson::arrayOf(openArtifacts));
    if (metadata)
        json.insert(QStringLiteral("metadata"), *metadata);
    return json;
}

std::optional<SetupSessionContext> Conversation::setupSessionContext() const
{
    // Testing metadata here is what makes the dereferences below valid. The source is tested too,
    // as other conversations may carry a "kind" that is not meant for this.
    if (source != ConversationSource::setupSession || !metadata)
        return std::nullopt;
    const QJsonValue kind = metadata->value(QStringLiteral("kind"));
    if (!kind.isString() || kind.toString().isEmpty())
        return std::nullopt;
    // Passes the whole metadata object, not just the kind, so the context can read its other keys.
    return SetupSessionContext::fromMetadata(*metadata);
}

std::optional<ScreenSnapshot> Conversation::screenSnapshot() const
{
    if (!metadata)
        return std::nullopt;
    const QJsonValue snapshot = metadata->value(QStringLiteral("screenSnapshot"));
    if (!snapshot.isObject())
        return std::nullopt;
    // Parsing only on request means a malformed snapshot cannot stop fromJson from reading the
    // conversation itself.
    try {
        return ScreenSnapshot::fromJson(snapshot.toObject());
    } catch (const JsonRecordError &) {
        // Stored metadata of another shape is no snapshot.
        return std::nullopt;
    }
}

} // namespace solmek
