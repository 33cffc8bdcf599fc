#pragma once

#include "features/calendar/calendar_event_card.h"
#include "models/tracked_event.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace solmek {

class ElegantCalendarWidget;

// The calendar body: the month grid over all events, then the selected day's heading and its
// event cards (or the empty box). It starts on today; a new load makes a new section.
class CalendarSection : public QWidget {
    Q_OBJECT
public:
    CalendarSection(QList<TrackedEvent> events, CalendarEventCard::Clock clock,
                    CalendarEventCard::GenerateAction onGenerate, QWidget *parent = nullptr);

    QDateTime selectedDate() const { return m_selectedDate; }
    QString headingText() const;
    ElegantCalendarWidget *calendar() const { return m_calendar; }
    QList<CalendarEventCard *> cards() const { return m_cards; }
    // The empty box's text while it is shown, else empty.
    QString emptyText() const;

    // "March 5, 2025".
    static QString formatSelectedDate(const QDate &day);

private:
    void onDateSelected(const QDateTime &date);
    void showDay();
    QDateTime now() const;

    CalendarEventCard::Clock m_clock;
    CalendarEventCard::GenerateAction m_onGenerate;
    QDateTime m_selectedDate;
    ElegantCalendarWidget *m_calendar = nullptr;
    QLabel *m_heading = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QList<CalendarEventCard *> m_cards;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyLabel = nullptr;
};

} // namespace solmek
