#include "utils/calendar_utils.h"

namespace solmek {

bool CalendarUtils::isSameDay(const QDate &a, const QDate &b) { return a.isValid() && b.isValid() && a == b; }

bool CalendarUtils::isSameDay(const QDateTime &a, const QDateTime &b)
{
    return a.isValid() && b.isValid() && isSameDay(a.date(), b.date());
}

bool CalendarUtils::isSameDayForEventType(const QDate &eventDate, const QDate &day, EventType type)
{
    if (!eventDate.isValid() || !day.isValid())
        return false;
    if (isYearlyEventType(type))
        return eventDate.month() == day.month() && eventDate.day() == day.day();
    return eventDate == day;
}

bool CalendarUtils::isSameDayForEventType(const QDateTime &eventDate, const QDate &day, EventType type)
{
    return eventDate.isValid() && isSameDayForEventType(eventDate.date(), day, type);
}

} // namespace solmek
