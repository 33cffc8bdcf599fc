#include "models/social_participant.h"

#include "models/json_text.h"

namespace solmek {

SocialParticipant SocialParticipant::fromJson(const QJsonObject &json)
{
    return {textOrNone(json.value(QStringLiteral("id"))), textOrNone(json.value(QStringLiteral("name")))};
}

} // namespace solmek
