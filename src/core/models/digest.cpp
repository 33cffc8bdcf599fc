#include "models/digest.h"

#include "models/json_record_error.h"
#include "models/json_text.h"

#include <QJsonValue>

namespace solmek {

namespace {

QString textOr(const QJsonObject &json, const QString &key, const QString &fallback)
{
    return optionalJsonText(json, key, "Digest").value_or(fallback);
}

std::optional<QDateTime> optionalDate(const QJsonObject &json, const QString &key)
{
    const std::optional<QString> text = optionalJsonText(json, key, "Digest");
    if (!text)
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        throw JsonRecordError(QStringLiteral("Digest: \"") + key + QStringLiteral("\" is not an ISO-8601 date"));
    return parsed;
}

QJsonValue orNull(const std::optional<QString> &text) { return text ? QJsonValue(*text) : QJsonValue(); }

} // namespace

Digest Digest::fromJson(const QJsonObject &json)
{
    Digest d;
    d.id = textOr(json, QStringLiteral("id"), QString());
    d.userId = textOr(json, QStringLiteral("userId"), QString());
    d.digestType = textOr(json, QStringLiteral("digestType"), QStringLiteral("MORNING"));
    d.content = textOr(json, QStringLiteral("content"), QString());
    d.audioUrl = optionalJsonText(json, QStringLiteral("audioUrl"), "Digest");
    d.summary = optionalJsonText(json, QStringLiteral("summary"), "Digest");
    d.createdAt = optionalDate(json, QStringLiteral("createdAt")).value_or(QDateTime::currentDateTime());
    d.updatedAt = optionalDate(json, QStringLiteral("updatedAt"));
    return d;
}

QJsonObject Digest::toJson() const
{
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("userId"), userId},
        {QStringLiteral("digestType"), digestType},
        {QStringLiteral("content"), content},
        {QStringLiteral("audioUrl"), orNull(audioUrl)},
        {QStringLiteral("summary"), orNull(summary)},
        {QStringLiteral("createdAt"), createdAt.toString(Qt::ISODateWithMs)},
        {QStringLiteral("updatedAt"), updatedAt ? QJsonValue(updatedAt->toString(Qt::ISODateWithMs)) : QJsonValue()}};
}

} // namespace solmek
