#include "models/sm_account.h"

#include "models/chat_record_json.h"

#include <QJsonArray>

namespace solmek {

namespace {

const char *kRecord = "SMAccount";

std::optional<QString> eitherText(const QJsonObject &json, const QString &key, const QString &fallbackKey)
{
    if (!chat_json::isAbsent(json.value(key)))
        return chat_json::optText(json, key, kRecord);
    return chat_json::optText(json, fallbackKey, kRecord);
}

} // namespace

SMAccount SMAccount::fromJson(const QJsonObject &json)
{
    SMAccount a;
    a.id = chat_json::text(json, QStringLiteral("id"), kRecord);
    a.platform = chat_json::text(json, QStringLiteral("platform"), kRecord);
    a.platformUserId = eitherText(json, QStringLiteral("platformUserId"), QStringLiteral("platform_user_id"));
    a.username = chat_json::optText(json, QStringLiteral("username"), kRecord);
    a.displayName = eitherText(json, QStringLiteral("displayName"), QStringLiteral("display_name"));
    const QJsonValue metadata = json.value(QStringLiteral("metadata"));
    if (metadata.isObject())
        a.metadata = metadata.toObject();
    return a;
}

QJsonObject SMAccount::toJson() const
{
    QJsonObject json{{QStringLiteral("id"), id}, {QStringLiteral("platform"), platform}};
    if (platformUserId)
        json.insert(QStringLiteral("platformUserId"), *platformUserId);
    if (username)
        json.insert(QStringLiteral("username"), *username);
    if (displayName)
        json.insert(QStringLiteral("displayName"), *displayName);
    if (metadata)
        json.insert(QStringLiteral("metadata"), *metadata);
    return json;
}

std::optional<QString> SMAccount::metadataText(const QString &key) const
{
    if (!metadata)
        return std::nullopt;
    const QJsonValue value = metadata->value(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<QString> SMAccount::firstDisplayPhoneNumber() const
{
    if (!metadata)
        return std::nullopt;
    const QJsonArray phones = metadata->value(QStringLiteral("phoneNumbers")).toArray();
    if (phones.isEmpty())
        return std::nullopt;
    const QJsonValue phone = phones.first().toObject().value(QStringLiteral("displayPhoneNumber"));
    return phone.isString() ? std::optional<QString>(phone.toString()) : std::nullopt;
}

} // namespace solmek
