#pragma once

#include "models/event_type.h"

#include <QDateTime>
#include <QJsonObject>

namespace solmek {

// A calendar event of the workspace; the month calendar reads its date and type.
struct TrackedEvent {
    QDateTime date; // invalid when the wire text is absent or not an ISO-8601 date
    EventType type = EventType::special;

    // "date": ISO-8601 text (a date or a date and time); "type": the wire name, SPECIAL when
    // absent or unknown.
    static TrackedEvent fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const TrackedEvent &other) const = default;
};

} // namespace solmek
