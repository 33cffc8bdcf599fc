#pragma once

#include "models/event_type.h"

#include <QDate>
#include <QDateTime>

namespace solmek {

// Calendar-day comparisons of the calendar views.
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
};

} // namespace solmek
