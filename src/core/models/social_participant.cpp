#include "models/social_participant.h"

#include "models/chat_record_json.h"

namespace solmek {

SocialParticipant SocialParticipant::fromJson(const QJsonObject &json)
{
    static const char *record = "SocialParticipant";
    SocialParticipant p;
    p.id = chat_json::text(json, QStringLiteral("id"), record);
    const std::optional<QString> name = chat_json::optText(json, QStringLiteral("name"), record);
    const std::optional<QString> username = chat_json::optText(json, QStringLiteral("username"), record);
    // "email" comes along and is not kept; only its type is checked.
    chat_json::optText(json, QStringLiteral("email"), record);
    p.name = name ? *name : username.value_or(QStringLiteral("Unknown"));
    return p;
}

} // namespace solmek
