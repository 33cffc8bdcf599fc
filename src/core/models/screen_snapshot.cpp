/*
 * Converts a screen snapshot to and from JSON, leaving the entries of "modules" to
 * ScreenSnapshotModule. A round trip can lose data, since skipped entries and an unlisted intent
 * are not written again. The capture time stays text throughout and is not parsed.
 */
#include "models/screen_snapshot.h"

#include "models/json_record_error.h"
#include "models/json_text.h"

#include <QDateTime>
#include <QJsonArray>

namespace solmek {

QString ScreenSnapshot::nowText() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

ScreenSnapshot ScreenSnapshot::fromJson(const QJsonObject &json)
{
    ScreenSnapshot s;
    // The same default stands in the struct's member initializer, so the two have to change
    // together.
    s.source = optionalJsonText(json, QStringLiteral("source"), "ScreenSnapshot").value_or(QStringLiteral("dashboard"));
    s.capturedAt = optionalJsonText(json, QStringLiteral("capturedAt"), "ScreenSnapshot").value_or(QString());
    const QJsonValue modules = json.value(QStringLiteral("modules"));
    // A "modules" that is not a list leaves the list empty, but a mistyped field inside one module
    // object still throws and ends the whole read.
    if (modules.isArray()) {
        for (const QJsonValue &item : modules.toArray()) {
            if (item.isObject())
                s.modules.append(ScreenSnapshotModule::fromJson(item.toObject()));
        }
    }
    if (const std::optional<QString> intent = optionalJsonText(json, QStringLiteral("intent"), "ScreenSnapshot"))
        s.intent = fromWire<ScreenIntent>(*intent);
    s.targetEntityId = optionalJsonText(json, QStringLiteral("targetEntityId"), "ScreenSnapshot");
    return s;
}

OrderedJson ScreenSnapshot::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("source"), source)
        .insert(QStringLiteral("capturedAt"), capturedAt)
        .insert(QStringLiteral("modules"), OrderedJson::arrayOf(modules));
    if (intent)
        json.insert(QStringLiteral("intent"), toWire(*intent));
    if (targetEntityId)
        json.insert(QStringLiteral("targetEntityId"), *targetEntityId);
    return json;
}

} // namespace solmek
