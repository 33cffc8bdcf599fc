#include "models/social_conversation.h"

#include "models/chat_record_json.h"

namespace solmek {

SocialConversation SocialConversation::fromJson(const QJsonObject &json, const QString &pageId, const QString &platform,
                                                const std::optional<QString> &sourceIgAccountId)
{
    static const char *record = "SocialConversation";
    SocialConversation c;
    c.id = chat_json::text(json, QStringLiteral("id"), record);
    c.snippet = chat_json::optText(json, QStringLiteral("snippet"), record);
    c.updatedTime = chat_json::optText(json, QStringLiteral("updated_time"), record);
    c.unreadCount = chat_json::optInt(json, QStringLiteral("unread_count"), record).value_or(0);
    // Read for its type only.
    chat_json::optInt(json, QStringLiteral("message_count"), record);
    const QJsonValue participants = json.value(QStringLiteral("participants"));
    if (!chat_json::isAbsent(participants)) {
        if (!participants.isObject())
            chat_json::typeError(record, QStringLiteral("participants"), "an object");
        c.participants =
            chat_json::optRecordList<SocialParticipant>(participants.toObject(), QStringLiteral("data"), record)
                .value_or(QList<SocialParticipant>());
    }
    c.pageId = pageId;
    c.platform = platform;
    c.sourceIgAccountId = sourceIgAccountId;
    return c;
}

const SocialParticipant *SocialConversation::recipient() const
{
    if (participants.isEmpty())
        return nullptr;
    if (participants.size() >= 2) {
        for (const SocialParticipant &p : participants) {
            const bool own = p.id == pageId || (sourceIgAccountId && p.id == *sourceIgAccountId);
            if (!own)
                return &p;
        }
    }
    return &participants.first();
}

std::optional<QString> SocialConversation::recipientId() const
{
    const SocialParticipant *p = recipient();
    return p ? std::optional<QString>(p->id) : std::nullopt;
}

QString SocialConversation::displayName() const
{
    const SocialParticipant *p = recipient();
    return p ? p->name : QStringLiteral("Unknown");
}

} // namespace solmek
