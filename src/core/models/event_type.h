#pragma once

#include "models/wire_enum.h"

#include <QString>

namespace solmek {

// The kind of a calendar event. Religious and patriotic events recur every year on the
// same month and day; the others mark one date.
enum class EventType {
    event,
    deadline,
    milestone,
    reminder,
    contentPost,
    meeting,
    taskDue,
    automation,
    political,
    social,
    content,
    special,
    religious,
    patriotic,
};

template <>
struct WireTable<EventType> {
    static constexpr WireEntry<EventType> entries[] = {
        {EventType::event, "EVENT"},
        {EventType::deadline, "DEADLINE"},
        {EventType::milestone, "MILESTONE"},
        {EventType::reminder, "REMINDER"},
        {EventType::contentPost, "CONTENT_POST"},
        {EventType::meeting, "MEETING"},
        {EventType::taskDue, "TASK_DUE"},
        {EventType::automation, "AUTOMATION"},
        {EventType::political, "POLITICAL"},
        {EventType::social, "SOCIAL"},
        {EventType::content, "CONTENT"},
        {EventType::special, "SPECIAL"},
        {EventType::religious, "RELIGIOUS"},
        {EventType::patriotic, "PATRIOTIC"},
    };
};

// Whether events of this type come back every year on their month and day.
constexpr bool isYearlyEventType(EventType type)
{
    return type == EventType::religious || type == EventType::patriotic;
}

// The wire value compared without regard to case; anything else (also empty) is special.
EventType eventTypeFromString(const QString &value);
// The wire value ("CONTENT_POST", "TASK_DUE", "EVENT" …).
inline QString eventTypeToApiString(EventType type) { return toWire(type); }
// The member's own name ("taskDue"), as the assistant reads it.
QString eventTypeName(EventType type);

} // namespace solmek
