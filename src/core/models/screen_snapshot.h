#pragma once

#include "models/ordered_json.h"
#include "models/screen_snapshot_module.h"
#include "models/wire_enum.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace solmek {

// What the user means to do with the screen, set by deep links that open a chat for a purpose.
enum class ScreenIntent { addGoal, editGoalRestructure };

template <>
struct WireTable<ScreenIntent> {
    static constexpr WireEntry<ScreenIntent> entries[] = {
        {ScreenIntent::addGoal, "add_goal"},
        {ScreenIntent::editGoalRestructure, "edit_goal_restructure"},
    };
};

// What the user was looking at when a new conversation began; rides the first turn of that
// conversation under "screenSnapshot".
struct ScreenSnapshot {
    QString source = QStringLiteral("dashboard");
    QString capturedAt;
    QList<ScreenSnapshotModule> modules;
    std::optional<ScreenIntent> intent;
    std::optional<QString> targetEntityId;

    // The current time in UTC as ISO-8601 text with milliseconds and a trailing "Z".
    static QString nowText();

    // Absent or null keys take the defaults, elements of "modules" that are not objects are
    // skipped, an unknown intent reads as none; a present text field that is not text throws
    // JsonRecordError.
    static ScreenSnapshot fromJson(const QJsonObject &json);
    // {"source", "capturedAt", "modules"}, then "intent" and "targetEntityId" only when set,
    // never as null. The chat sends it as written, in this order.
    OrderedJson toJson() const;

    bool operator==(const ScreenSnapshot &) const = default;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::ScreenSnapshot)
