#include "models/screen_snapshot.h"

#include "models/json_record_error.h"

#include <QDateTime>
#include <QJsonArray>

namespace solmek {

namespace {

std::optional<QString> optionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw JsonRecordError(QStringLiteral("ScreenSnapshot: \"") + key + QStringLiteral("\" is not text"));
    return value.toString();
}

} // namespace

QString ScreenSnapshot::nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

ScreenSnapshot ScreenSnapshot::fromJson(const QJsonObject &json)
{
    ScreenSnapshot s;
    s.source = optionalText(json, QStringLiteral("source")).value_or(QStringLiteral("dashboard"));
    s.capturedAt = optionalText(json, QStringLiteral("capturedAt")).value_or(QString());
    const QJsonValue modules = json.value(QStringLiteral("modules"));
    if (modules.isArray()) {
        for (const QJsonValue &item : modules.toArray()) {
            if (item.isObject())
                s.modules.append(ScreenSnapshotModule::fromJson(item.toObject()));
        }
    }
    if (const std::optional<QString> intent = optionalText(json, QStringLiteral("intent")))
        s.intent = fromWire<ScreenIntent>(*intent);
    s.targetEntityId = optionalText(json, QStringLiteral("targetEntityId"));
    return s;
}

QJsonObject ScreenSnapshot::toJson() const
{
    QJsonArray list;
    for (const ScreenSnapshotModule &module : modules)
        list.append(module.toJson());
    QJsonObject json{{QStringLiteral("source"), source},
                     {QStringLiteral("capturedAt"), capturedAt},
                     {QStringLiteral("modules"), list}};
    if (intent)
        json.insert(QStringLiteral("intent"), toWire(*intent));
    if (targetEntityId)
        json.insert(QStringLiteral("targetEntityId"), *targetEntityId);
    return json;
}

} // namespace solmek
