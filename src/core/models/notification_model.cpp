/*
 * Turns one inbox entry from the server's JSON into a NotificationModel and back. Reading goes
 * field by field through small helpers that try alternative keys in a fixed order and throw on the
 * first wrong type, so a caller gets a whole record or none. The kept payload is consulted later,
 * when typeString looks in it for the entry's type.
 */
#include "models/notification_model.h"

#include "models/chat_record_json.h"
#include "models/json_record_error.h"
#include "models/json_text.h"

namespace solmek {

namespace {

const char *const kRecord = "NotificationModel";

bool isSet(const QJsonValue &value) { return !value.isUndefined() && !value.isNull(); }

JsonRecordError wrongType(const QString &key, const char *what)
{
    return JsonRecordError(QLatin1String(kRecord) + QStringLiteral(": \"") + key + QStringLiteral("\" is not ") +
                           QLatin1String(what));
}

QString text(const QJsonObject &json, const QString &key)
{
    return optionalJsonText(json, key, kRecord).value_or(QString());
}

QDateTime timeOf(const QJsonObject &json, const QDateTime &now)
{
    // The first key with a non-null value decides alone: a "timestamp" that does not parse throws,
    // even beside a good "createdAt".
    for (const QString &key : {QStringLiteral("timestamp"), QStringLiteral("createdAt")}) {
        const QJsonValue value = json.value(key);
        if (!isSet(value))
            continue;
        if (!value.isString())
            throw wrongType(key, "text");
        const std::optional<QDateTime> time = chat_json::parseIsoDateTime(value.toString());
        if (!time)
            throw wrongType(key, "an ISO-8601 time");
        return *time;
    }
    return now;
}

bool readOf(const QJsonObject &json)
{
    for (const QString &key : {QStringLiteral("read"), QStringLiteral("isRead")}) {
        const QJsonValue value = json.value(key);
        if (!isSet(value))
            continue;
        if (!value.isBool())
            throw wrongType(key, "a boolean");
        return value.toBool();
    }
    // Any non-null "readAt" counts as read, whatever its type. It matters only without the two
    // flags: "read": false with a "readAt" stays unread.
    return isSet(json.value(QStringLiteral("readAt")));
}

} // namespace

NotificationModel NotificationModel::fromJson(const QJsonObject &json, const QDateTime &now)
{
    NotificationModel out;
    // Entries that fall back to "null" share one id, so the id cannot tell them apart.
    out.id = jsonScalarText(json.value(QStringLiteral("id"))).value_or(QStringLiteral("null"));
    out.title = text(json, QStringLiteral("title"));
    out.body = text(json, QStringLiteral("body"));
    out.time = timeOf(json, now);
    out.read = readOf(json);
    const QJsonValue data = json.value(QStringLiteral("data"));
    if (isSet(data)) {
        if (!data.isObject())
            throw wrongType(QStringLiteral("data"), "an object");
        out.data = data.toObject();
    }
    return out;
}

QJsonObject NotificationModel::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("body"), body},
                       {QStringLiteral("timestamp"), chat_json::isoText(time)},
                       {QStringLiteral("read"), read}};
}

std::optional<QString> NotificationModel::typeString() const
{
    if (!data)
        return std::nullopt;
    // A key that yields no scalar text falls through to the next one.
    for (const QString &key : {QStringLiteral("notificationType"), QStringLiteral("type")}) {
        if (std::optional<QString> value = jsonScalarText(data->value(key)))
            return value;
    }
    return std::nullopt;
}

} // namespace solmek
