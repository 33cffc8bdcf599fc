#pragma once

#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace solmek {

// Where a scheduled check-in stands. `unknown` has no wire text of its own and goes out as
// "SCHEDULED".
enum class RoutineStatus { scheduled, paused, completed, cancelled, unknown };

template <>
struct WireTable<RoutineStatus> {
    static constexpr WireEntry<RoutineStatus> entries[] = {
        {RoutineStatus::scheduled, "SCHEDULED"}, {RoutineStatus::paused, "PAUSED"},
        {RoutineStatus::completed, "COMPLETED"}, {RoutineStatus::cancelled, "CANCELLED"},
        {RoutineStatus::unknown, "SCHEDULED"},
    };
};

struct RoutineStatusX {
    // Case-insensitive; null and anything else is unknown.
    static RoutineStatus fromWire(const std::optional<QString> &text);
};

// A job the assistant runs on a schedule, shown as a scheduled check-in; read only.
struct Routine {
    QString id;
    // As sent; a blank or missing name reads "Untitled check-in".
    QString name;
    RoutineStatus status = RoutineStatus::unknown;
    std::optional<QString> description;
    std::optional<QString> cronExpression;
    std::optional<int> intervalMinutes;
    // Nothing when missing, not text or not a date.
    std::optional<QDateTime> lastFiredAt;
    std::optional<QString> lastErrorMessage;

    // Throws JsonRecordError when "name", "status", "description", "cronExpression" or
    // "lastErrorMessage" is neither text nor null, or "intervalMinutes" neither a number nor null.
    static Routine fromJson(const QJsonObject &json);
};

} // namespace solmek
