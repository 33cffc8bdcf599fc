/*
 * Decides which events belong to a calendar day and words how far off an event is. The scan over a
 * list and the date-time overloads all rest on the same date comparison, which rejects invalid
 * dates before comparing.
 */
#include "utils/calendar_utils.h"

namespace solmek {

// The validity checks matter because two invalid QDates compare equal.
bool CalendarUtils::isSameDay(const QDate &a, const QDate &b) { return a.isValid() && b.isValid() && a == b; }

bool CalendarUtils::isSameDay(const QDateTime &a, const QDateTime &b)
{
    return a.isValid() && b.isValid() && isSameDay(a.date(), b.date());
}

bool CalendarUtils::isSameDayForEventType(const QDate &eventDate, const QDate &day, EventType type)
{
    if (!eventDate.isValid() || !day.isValid())
        return false;
    // A yearly event held on 29 February matches in leap years and on no day in others.
    if (isYearlyEventType(type))
        return eventDate.month() == day.month() && eventDate.day() == day.day();
    return eventDate == day;
}

bool CalendarUtils::isSameDayForEventType(const QDateTime &eventDate, const QDate &day, EventType type)
{
    return eventDate.isValid() && isSameDayForEventType(eventDate.date(), day, type);
}

QList<TrackedEvent> CalendarUtils::getEventsForDate(const QDate &day, const QList<TrackedEvent> &events)
{
    QList<TrackedEvent> out;
    for (const TrackedEvent &e : events) {
        if (isSameDayForEventType(e.date, day, e.type))
            out.append(e);
    }
    return out;
}

QString CalendarUtils::eventTimeDisplay(const TrackedEvent &event, const QDateTime &now)
{
    const QDate held = event.date.date();
    // `now` is brought to local time first, while the event's date is taken as held.
    const qint64 n = now.toLocalTime().date().daysTo(held);
    if (n == 0) {
        const QTime t = event.date.time();
        // A time of 00:00 stands for an event without a time of day, so no clock time is shown.
        if (t.hour() == 0 && t.minute() == 0)
            return QStringLiteral("Today");
        return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
    }
    if (n == 1)
        return QStringLiteral("Tomorrow");
    if (n == -1)
        return QStringLiteral("Yesterday");
    // Seven days ahead still gives "7d"; eight ahead, or two or more days past, falls through to
    // the date.
    if (n >= 2 && n <= 7)
        return QString::number(n) + QLatin1Char('d');
    return event.formattedDate();
}

} // namespace solmek
