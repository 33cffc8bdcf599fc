#include "models/social_dm_message.h"

#include "models/chat_record_json.h"

namespace solmek {

namespace {

std::optional<QString> textOf(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

SocialDMMessage SocialDMMessage::fromJson(const QJsonObject &json)
{
    SocialDMMessage m;
    m.id = textOf(json.value(QStringLiteral("id"))).value_or(QString());
    m.message = textOf(json.value(QStringLiteral("message")));
    m.createdTime = textOf(json.value(QStringLiteral("createdTime")))
                        .value_or(textOf(json.value(QStringLiteral("created_time"))).value_or(QString()));
    const QJsonValue from = json.value(QStringLiteral("from"));
    if (from.isObject())
        m.from = SocialParticipant::fromJson(from.toObject());
    return m;
}

QDateTime SocialDMMessage::createdAt() const
{
    const std::optional<QDateTime> parsed = chat_json::parseIsoDateTime(createdTime);
    return parsed ? parsed->toLocalTime() : QDateTime::currentDateTime();
}

} // namespace solmek
