#pragma once

#include "models/event_type.h"

#include <QColor>
#include <QPair>
#include <QString>

namespace solmek {

// How each event type looks: its label, icon, dot colour and tile gradient.
class EventTypeUtils {
public:
    EventTypeUtils() = delete;

    // The opaque colour of an event's dot on the month calendar and of its type chip.
    static QColor getCalendarIndicatorColor(EventType type);
    // The icon tile's gradient, top-left colour first.
    static QPair<QColor, QColor> getEventTypeGradient(EventType type);
    // "Content Post", "Task Due", "Meeting" …
    static QString label(EventType type);
    // "assets/icons/event.svg": the type's icon asset.
    static QString iconAsset(EventType type);
};

} // namespace solmek
