#pragma once

#include "models/tracked_event.h"

#include <QDate>
#include <QHash>
#include <QList>

namespace solmek {

// The events of one load looked up by day: dated events by their date, yearly ones by month
// and day. Built once per list, so a month grid reads 42 days without scanning the events.
class CalendarEventIndex {
public:
    CalendarEventIndex() = default;
    explicit CalendarEventIndex(QList<TrackedEvent> events);

    const QList<TrackedEvent> &events() const { return m_events; }
    // Positions in events() of the day's events, in list order.
    QList<qsizetype> indicesFor(const QDate &day) const;
    QList<TrackedEvent> eventsFor(const QDate &day) const;
    qsizetype countFor(const QDate &day) const;

private:
    static int monthDayKey(const QDate &day) { return day.month() * 100 + day.day(); }

    QList<TrackedEvent> m_events;
    QHash<qint64, QList<qsizetype>> m_byDate;  // Julian day
    QHash<int, QList<qsizetype>> m_byMonthDay; // yearly types
};

} // namespace solmek
