#pragma once

#include "models/wire_enum.h"

#include <QString>

namespace solmek {

// The status filter of the events query; the client asks only for active events.
enum class EventStatus {
    scheduled,
    inProgress,
    completed,
    cancelled,
    postponed,
    archived,
    active,
    inactive,
};

template <>
struct WireTable<EventStatus> {
    static constexpr WireEntry<EventStatus> entries[] = {
        {EventStatus::scheduled, "SCHEDULED"}, {EventStatus::inProgress, "IN_PROGRESS"},
        {EventStatus::completed, "COMPLETED"}, {EventStatus::cancelled, "CANCELLED"},
        {EventStatus::postponed, "POSTPONED"}, {EventStatus::archived, "ARCHIVED"},
        {EventStatus::active, "ACTIVE"},       {EventStatus::inactive, "INACTIVE"},
    };
};

inline QString eventStatusToApiString(EventStatus status) { return toWire(status); }

} // namespace solmek
