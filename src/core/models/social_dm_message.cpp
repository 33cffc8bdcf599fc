#include "models/social_dm_message.h"

#include "models/chat_record_json.h"
#include "models/json_text.h"

namespace solmek {

SocialDMMessage SocialDMMessage::fromJson(const QJsonObject &json)
{
    SocialDMMessage m;
    m.id = textOrNone(json.value(QStringLiteral("id"))).value_or(QString());
    m.message = textOrNone(json.value(QStringLiteral("message")));
    m.createdTime = textOrNone(json.value(QStringLiteral("createdTime")))
                        .value_or(textOrNone(json.value(QStringLiteral("created_time"))).value_or(QString()));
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
