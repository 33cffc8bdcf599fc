#pragma once

#include "models/wire_enum.h"

namespace solmek {

// The kind of a calendar event. Religious and patriotic events recur every year on the
// same month and day; the others mark one date.
enum class EventType {
    automation,
    content,
    contentPost,
    deadline,
    event,
    meeting,
    milestone,
    political,
    religious,
    patriotic,
    reminder,
    social,
    special,
    taskDue,
};

template <>
struct WireTable<EventType> {
    static constexpr WireEntry<EventType> entries[] = {
        {EventType::automation, "AUTOMATION"},
        {EventType::content, "CONTENT"},
        {EventType::contentPost, "CONTENT_POST"},
        {EventType::deadline, "DEADLINE"},
        {EventType::event, "EVENT"},
        {EventType::meeting, "MEETING"},
        {EventType::milestone, "MILESTONE"},
        {EventType::political, "POLITICAL"},
        {EventType::religious, "RELIGIOUS"},
        {EventType::patriotic, "PATRIOTIC"},
        {EventType::reminder, "REMINDER"},
        {EventType::social, "SOCIAL"},
        {EventType::special, "SPECIAL"},
        {EventType::taskDue, "TASK_DUE"},
    };
};

// Whether events of this type come back every year on their month and day.
constexpr bool isYearlyEventType(EventType type)
{
    return type == EventType::religious || type == EventType::patriotic;
}

} // namespace solmek
