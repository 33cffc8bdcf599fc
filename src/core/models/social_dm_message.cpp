#include "models/social_dm_message.h"

#include "models/chat_record_json.h"

namespace solmek {

namespace {

const char *const kRecord = "SocialDMMessage";

std::optional<QJsonObject> optObject(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (chat_json::isAbsent(value))
        return std::nullopt;
    if (!value.isObject())
        chat_json::typeError(kRecord, key, "an object");
    return value.toObject();
}

} // namespace

SocialDMMessage SocialDMMessage::fromJson(const QJsonObject &json)
{
    SocialDMMessage m;
    m.id = chat_json::text(json, QStringLiteral("id"), kRecord);
    m.message = chat_json::optText(json, QStringLiteral("message"), kRecord);
    m.createdTime = chat_json::text(json, QStringLiteral("created_time"), kRecord);
    if (const std::optional<QJsonObject> from = optObject(json, QStringLiteral("from")))
        m.from = SocialParticipant::fromJson(*from);
    // The recipients are read for their shape and not kept.
    if (const std::optional<QJsonObject> to = optObject(json, QStringLiteral("to")))
        chat_json::optRecordList<SocialParticipant>(*to, QStringLiteral("data"), kRecord);
    return m;
}

QDateTime SocialDMMessage::createdAt() const
{
    const std::optional<QDateTime> parsed = chat_json::parseIsoDateTime(createdTime);
    return parsed ? parsed->toLocalTime() : QDateTime::currentDateTime();
}

} // namespace solmek
