/*
 * Sorts the positions of a list of events into two hashes, one for exact dates and one for yearly
 * days, and answers each day's lookup from both. The constructor does all the filling, so the
 * positions stay valid as long as the list is unchanged.
 */
#include "utils/calendar_event_index.h"

#include <algorithm>
#include <iterator>

namespace solmek {

CalendarEventIndex::CalendarEventIndex(QList<TrackedEvent> events) : m_events(std::move(events))
{
    for (qsizetype i = 0; i < m_events.size(); ++i) {
        const TrackedEvent &e = m_events.at(i);
        // An event without a valid date stays in events() but is found under no day.
        if (!e.date.isValid())
            continue;
        const QDate day = e.date.date();
        if (isYearlyEventType(e.type))
            m_byMonthDay[monthDayKey(day)].append(i);
        else
            m_byDate[day.toJulianDay()].append(i);
    }
}

QList<qsizetype> CalendarEventIndex::indicesFor(const QDate &day) const
{
    if (!day.isValid())
        return {};
    const auto dated = m_byDate.constFind(day.toJulianDay());
    const auto yearly = m_byMonthDay.constFind(monthDayKey(day));
    const bool hasDated = dated != m_byDate.cend();
    const bool hasYearly = yearly != m_byMonthDay.cend();
    if (!hasYearly)
        return hasDated ? *dated : QList<qsizetype>();
    if (!hasDated)
        return *yearly;
    // Both lists are ascending: merge them back into list order.
    QList<qsizetype> out;
    out.reserve(dated->size() + yearly->size());
    // Both lists ascend because the constructor appends rising positions: dated {1, 4} and yearly
    // {0, 3} give {0, 1, 3, 4}.
    std::merge(dated->cbegin(), dated->cend(), yearly->cbegin(), yearly->cend(), std::back_inserter(out));
    return out;
}

QList<TrackedEvent> CalendarEventIndex::eventsFor(const QDate &day) const
{
    QList<TrackedEvent> out;
    for (qsizetype i : indicesFor(day))
        out.append(m_events.at(i));
    return out;
}

qsizetype CalendarEventIndex::countFor(const QDate &day) const
{
    if (!day.isValid())
        return 0;
    // An event sits in one hash or the other, so the sizes add up without counting it twice.
    return m_byDate.value(day.toJulianDay()).size() + m_byMonthDay.value(monthDayKey(day)).size();
}

} // namespace solmek
