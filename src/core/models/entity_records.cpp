#include "models/entity_records.h"

#include "models/json_text.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace solmek {

std::optional<QDate> calendarDateOf(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    static const QRegularExpression head(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2}))"));
    const QRegularExpressionMatch match = head.match(value.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

Note Note::fromJson(const QJsonObject &json)
{
    static const char *const record = "Note";
    const auto strictText = [&json](const char *key) {
        return optionalJsonText(json, QLatin1String(key), record).value_or(QString());
    };
    const auto requiredTime = [&json](const char *key) {
        const QJsonValue value = json.value(QLatin1String(key));
        QDateTime time = value.isString() ? QDateTime::fromString(value.toString(), Qt::ISODateWithMs) : QDateTime();
        if (!time.isValid())
            throw JsonRecordError(QStringLiteral("Note: \"") + QLatin1String(key) +
                                  QStringLiteral("\" is missing or not an ISO-8601 time"));
        return time.timeSpec() == Qt::LocalTime ? time : time.toUTC();
    };
    Note n;
    n.id = strictText("id");
    n.title = strictText("title");
    n.content = strictText("content");
    n.ownerId = strictText("ownerId");
    n.userId = strictText("userId");
    const QJsonValue tags = json.value(QLatin1String("tags"));
    if (!tags.isUndefined() && !tags.isNull()) {
        if (!tags.isArray())
            throw JsonRecordError(QStringLiteral("Note: \"tags\" is not a list"));
        for (const QJsonValue &tag : tags.toArray()) {
            if (!tag.isString())
                throw JsonRecordError(QStringLiteral("Note: a tag is not text"));
            n.tags << tag.toString();
        }
    }
    const QJsonValue isPrivate = json.value(QLatin1String("isPrivate"));
    if (!isPrivate.isUndefined() && !isPrivate.isNull()) {
        if (!isPrivate.isBool())
            throw JsonRecordError(QStringLiteral("Note: \"isPrivate\" is not a boolean"));
        n.isPrivate = isPrivate.toBool();
    }
    n.createdAt = requiredTime("createdAt");
    n.updatedAt = requiredTime("updatedAt");
    return n;
}

OrderedJson Note::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("content"), content)
        .insert(QStringLiteral("ownerId"), ownerId)
        .insert(QStringLiteral("userId"), userId)
        .insert(QStringLiteral("tags"), QJsonArray::fromStringList(tags))
        .insert(QStringLiteral("isPrivate"), isPrivate)
        .insert(QStringLiteral("createdAt"), taskIsoText(createdAt))
        .insert(QStringLiteral("updatedAt"), taskIsoText(updatedAt));
    return json;
}

QString Note::contentPreview() const
{
    if (content.size() <= 100)
        return content;
    return content.left(100) + QStringLiteral("...");
}

QString Note::formattedCreatedAt(const QDateTime &now) const
{
    const qint64 seconds = createdAt.secsTo(now);
    if (seconds >= 86400)
        return QString::number(seconds / 86400) + QStringLiteral("d ago");
    if (seconds >= 3600)
        return QString::number(seconds / 3600) + QStringLiteral("h ago");
    if (seconds >= 60)
        return QString::number(seconds / 60) + QStringLiteral("m ago");
    return QStringLiteral("Just now");
}

} // namespace solmek
