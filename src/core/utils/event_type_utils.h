#pragma once

#include "models/event_type.h"

#include <QColor>

namespace solmek {

class EventTypeUtils {
public:
    EventTypeUtils() = delete;

    // The opaque colour of an event's dot on the month calendar.
    static QColor getCalendarIndicatorColor(EventType type);
};

} // namespace solmek
