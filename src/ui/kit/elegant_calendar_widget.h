#pragma once

#include "models/tracked_event.h"
#include "utils/calendar_event_index.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

class CalendarDayCell;
class CalendarHeaderButton;
class CalendarPickCell;

// The kit's month calendar: a Sunday-first grid of days with today, the selected day and up
// to three event dots a day; its header cycles to a months grid and a years grid. Days (and
// months and years) outside the optional first and last dates are shown but cannot be picked;
// navigation itself is never limited.
class ElegantCalendarWidget : public QWidget {
    Q_OBJECT
public:
    enum class View { days, months, years };

    using DateCallback = std::function<void(const QDateTime &)>;
    using MonthCallback = std::function<void(const QDate &)>;

    ElegantCalendarWidget(const QDateTime &selectedDate, const QList<TrackedEvent> &events, DateCallback onDateSelected,
                          MonthCallback onMonthChanged, std::optional<QDate> firstDate = std::nullopt,
                          std::optional<QDate> lastDate = std::nullopt, QWidget *parent = nullptr);
    ~ElegantCalendarWidget() override;

    // Owner updates. A new selected instant moves the shown month to it (the view stays).
    void setSelectedDate(const QDateTime &selectedDate);
    void setEvents(const QList<TrackedEvent> &events);
    void setRange(std::optional<QDate> firstDate, std::optional<QDate> lastDate);
    // The clock behind "Today" and the today mark.
    void setClock(std::function<QDateTime()> clock);

    View view() const { return m_view; }
    QDate currentMonth() const { return m_currentMonth; }
    QDateTime selectedDate() const { return m_selectedDate; }
    int yearPageStart() const;
    QString headerPrimary() const;
    QString headerSecondary() const;
    QList<TrackedEvent> eventsForDate(const QDate &day) const;
    // The events of the last setEvents, indexed by day.
    const CalendarEventIndex &eventIndex() const { return m_index; }
    bool isOutOfRange(const QDate &day) const;
    bool isMonthOutOfRange(int year, int month) const;
    bool isYearOutOfRange(int year) const;

    // Cycle, previous, next and "Today", as the header's buttons do.
    void cycleView();
    void goPrevious();
    void goNext();
    void goToToday();

    // Shown cells: day cells (leading blanks excluded) and the twelve pick cells.
    QList<CalendarDayCell *> visibleDayCells() const;
    CalendarDayCell *dayCell(const QDate &day) const;
    int leadingBlankCount() const;
    int gridRowCount() const;
    QList<CalendarPickCell *> visiblePickCells() const;
    CalendarHeaderButton *previousButton() const { return m_prev; }
    CalendarHeaderButton *nextButton() const { return m_next; }
    CalendarHeaderButton *titleButton() const { return m_title; }
    CalendarHeaderButton *todayButton() const { return m_today; }

    // "2025-03-07".
    static QString dateKey(const QDate &day);
    // Grid rows for a month starting on weekday b (Sunday 0) with d days.
    static int rowCountFor(int leadingBlanks, int daysInMonth);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void setCurrentMonth(const QDate &firstOfMonth, bool notify);
    void refresh();
    void relayout();
    void onDayTapped(const QDate &day);
    void onPickTapped(int index);
    QDate today() const;
    QRectF boxRect() const;
    int headerHeight() const;
    int bodyHeight(int boxWidth) const;

    DateCallback m_onDateSelected;
    MonthCallback m_onMonthChanged;
    std::optional<QDate> m_firstDate;
    std::optional<QDate> m_lastDate;
    std::function<QDateTime()> m_clock;

    QDate m_currentMonth;
    QDateTime m_selectedDate;
    View m_view = View::days;
    mutable std::optional<int> m_yearPageStart;
    CalendarEventIndex m_index;

    CalendarHeaderButton *m_prev = nullptr;
    CalendarHeaderButton *m_title = nullptr;
    CalendarHeaderButton *m_today = nullptr;
    CalendarHeaderButton *m_next = nullptr;
    QList<CalendarDayCell *> m_dayCells;   // 42
    QList<CalendarPickCell *> m_pickCells; // 12
};

} // namespace solmek
