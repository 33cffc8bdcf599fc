#include "models/social_participant.h"

namespace solmek {

namespace {

std::optional<QString> textOf(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

SocialParticipant SocialParticipant::fromJson(const QJsonObject &json)
{
    return {textOf(json.value(QStringLiteral("id"))), textOf(json.value(QStringLiteral("name")))};
}

} // namespace solmek
