/*
 * Reads a scheduled check-in from JSON. Text fields and the interval throw JsonRecordError on a
 * wrong type, while the id and the last firing time are read leniently. The status text goes
 * through RoutineStatusX::fromWire, which compares it with the outgoing wire words.
 */
#include "models/routine.h"

#include "models/chat_record_json.h"
#include "models/json_text.h"

namespace solmek {

RoutineStatus RoutineStatusX::fromWire(const std::optional<QString> &text)
{
    // No text becomes an empty one, which matches no wire word and so ends as unknown.
    const QString wire = text.value_or(QString()).toUpper();
    // The table ends with unknown's outgoing text, so only the first four are read.
    for (RoutineStatus status :
         {RoutineStatus::scheduled, RoutineStatus::paused, RoutineStatus::completed, RoutineStatus::cancelled}) {
        if (wire == toWire(status))
            return status;
    }
    return RoutineStatus::unknown;
}

Routine Routine::fromJson(const QJsonObject &json)
{
    static const char *const record = "Routine";
    Routine routine;
    // Any scalar will do for the id, so the number 12 reads as "12", whereas a number in "name"
    // throws.
    routine.id = jsonScalarText(json.value(QLatin1String("id"))).value_or(QString());
    const std::optional<QString> name = optionalJsonText(json, QStringLiteral("name"), record);
    // Trimming only serves the blank test; a name with spaces around it is kept as sent.
    routine.name = name && !name->trimmed().isEmpty() ? *name : QStringLiteral("Untitled check-in");
    routine.status = RoutineStatusX::fromWire(optionalJsonText(json, QStringLiteral("status"), record));
    routine.description = optionalJsonText(json, QStringLiteral("description"), record);
    routine.cronExpression = optionalJsonText(json, QStringLiteral("cronExpression"), record);
    const QJsonValue interval = json.value(QLatin1String("intervalMinutes"));
    if (!interval.isUndefined() && !interval.isNull()) {
        // Text is refused even when numeric: 30 is read, "30" throws.
        if (!interval.isDouble())
            throw JsonRecordError(QStringLiteral("Routine: \"intervalMinutes\" is not a number"));
        routine.intervalMinutes = int(interval.toDouble());
    }
    const QJsonValue fired = json.value(QLatin1String("lastFiredAt"));
    // A wrong type or an empty text is passed over here instead of throwing.
    if (fired.isString() && !fired.toString().isEmpty())
        routine.lastFiredAt = chat_json::parseIsoDateTime(fired.toString());
    routine.lastErrorMessage = optionalJsonText(json, QStringLiteral("lastErrorMessage"), record);
    return routine;
}

} // namespace solmek
