#pragma once

#include "models/event_type.h"
#include "models/tracked_event.h"

#include <QDate>
#include <QDateTime>
#include <QList>

namespace solmek {

// Calendar-day comparisons of the calendar views. Dates are compared by the fields they hold;
// nothing converts between UTC and local time.
class CalendarUtils {
public:
    CalendarUtils() = delete;

    // Same year, month and day (times of day ignored). Invalid dates match nothing.
    static bool isSameDay(const QDate &a, const QDate &b);
    static bool isSameDay(const QDateTime &a, const QDateTime &b);

    // Yearly types (religious, patriotic) match on month and day in any year; the others
    // must fall on the same calendar day.
    static bool isSameDayForEventType(const QDate &eventDate, const QDate &day, EventType type);
    static bool isSameDayForEventType(const QDateTime &eventDate, const QDate &day, EventType type);

    // The events shown on the day, in list order (a scan; the month grid reads an index).
    static QList<TrackedEvent> getEventsForDate(const QDate &day, const QList<TrackedEvent> &events);

    // The time chip of an event card: "Today" or the held time ("14:05") on today, "Tomorrow",
    // "Yesterday", "3d" up to a week ahead, else "05 Mar". Days are counted between calendar
    // dates, so tomorrow morning is "Tomorrow" even when it is under 24 hours away or a
    // clock change lies between.
    static QString eventTimeDisplay(const TrackedEvent &event, const QDateTime &now);
};

} // namespace solmek
