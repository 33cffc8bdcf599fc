/*
 * Builds the calendar body once and then refills its lower half for each chosen day. The
 * constructor makes the month grid, the heading, the card list and the empty box, and ends with
 * showDay(). A click in the grid comes back through onDateSelected(), which stores the date and
 * runs showDay() again. The section keeps no event list of its own: the grid's event index answers
 * which events fall on a day, so the grid and the cards work from the same data.
 */
#include "features/calendar/calendar_section.h"

#include "features/calendar/calendar_labels.h"
#include "features/calendar/calendar_page_style.h"
#include "kit/asset_icon.h"
#include "kit/elegant_calendar_widget.h"
#include "utils/calendar_utils.h"

#include <QDebug>
#include <QVBoxLayout>

namespace solmek {

namespace {

using S = CalendarPageStyle;

// English names kept here, so the heading does not follow the system locale.
const char *const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Sets the alpha outright instead of scaling the one the theme colour has. It is handed to
// AssetIcon as a function, not as a finished colour.
QColor emptyIconColor(const QWidget *context)
{
    QColor c = AppTheme::txtSecondary(context);
    c.setAlphaF(S::emptyIconOpacity);
    return c;
}

} // namespace

CalendarSection::CalendarSection(QList<TrackedEvent> events, CalendarEventCard::Clock clock,
                                 CalendarEventCard::GenerateAction onGenerate, QWidget *parent)
    : QWidget(parent), m_clock(std::move(clock)), m_onGenerate(std::move(onGenerate))
{
    setObjectName(QStringLiteral("calendarSection"));
    // Must come before the grid is made, since the grid takes this date as its starting selection.
    // now() can already be called because the initialiser list has set m_clock.
    m_selectedDate = now();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(S::pagePadding, S::pagePadding, S::pagePadding, S::pagePadding);
    column->setSpacing(S::sectionGap);
    m_calendar = new ElegantCalendarWidget(
        m_selectedDate, events, [this](const QDateTime &date) { onDateSelected(date); },
        [](const QDate &) { /* every event is loaded already */ }, std::nullopt, std::nullopt, this);
    // Without a clock the grid keeps its own default, and now() falls back to the system time.
    if (m_clock)
        m_calendar->setClock(m_clock);
    column->addWidget(m_calendar);

    m_heading = new CalendarLabel(QString(), S::heading(), AppTheme::txtPrimary, this);
    m_heading->setObjectName(QStringLiteral("calendarDayHeading"));
    column->addWidget(m_heading);

    m_list = new QWidget(this);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(S::cardGap);
    column->addWidget(m_list);

    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("calendarEmptyDay"));
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(S::emptyPadding, S::emptyPadding, S::emptyPadding, S::emptyPadding);
    emptyColumn->addWidget(
        new AssetIcon(QStringLiteral("assets/icons/automated.svg"), S::emptyIcon, emptyIconColor, m_empty), 0,
        Qt::AlignHCenter);
    m_emptyLabel = new CalendarLabel(QString(), S::empty(), AppTheme::txtSecondary, m_empty);
    m_emptyLabel->setAlignment(Qt::AlignHCenter);
    emptyColumn->addWidget(m_emptyLabel, 0, Qt::AlignHCenter);
    column->addWidget(m_empty);
    column->addStretch(1);
    // Last, because showDay() writes to the heading, the list and the empty box, and reads the
    // grid's index.
    showDay();
}

QDateTime CalendarSection::now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

// The day must be valid: month() is 0 for an invalid date, which would index before the table. For
// 5 March 2025 month() is 3, so entry 2 gives "March" and the result is "March 5, 2025".
QString CalendarSection::formatSelectedDate(const QDate &day)
{
    return QString::fromLatin1(kMonthNames[day.month() - 1]) + QLatin1Char(' ') + QString::number(day.day()) +
           QStringLiteral(", ") + QString::number(day.year());
}

QString CalendarSection::headingText() const { return m_heading->text(); }

// isVisibleTo() asks whether the box would show if this section were shown, so the answer is right
// even before the window is on screen.
QString CalendarSection::emptyText() const { return m_empty->isVisibleTo(this) ? m_emptyLabel->text() : QString(); }

void CalendarSection::onDateSelected(const QDateTime &date)
{
    m_selectedDate = date;
    showDay();
}

void CalendarSection::showDay()
{
    const QDate day = m_selectedDate.date();
    // Worked out anew on each selection, so the wording does not change by itself when midnight
    // passes.
    const bool today = CalendarUtils::isSameDay(m_selectedDate, now());
    // Once per selection, never per paint.
    qDebug().noquote() << QStringLiteral("🗓️ [OfficeCalendar] Getting events for date: ") +
                              day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" from ") +
                              QString::number(m_calendar->eventIndex().events().size()) +
                              QStringLiteral(" total events");
    const QList<TrackedEvent> onDay = m_calendar->eventIndex().eventsFor(day);
    qDebug().noquote()
        << QStringLiteral("🗓️ [OfficeCalendar] Found %1 events for selected date").arg(onDay.size());

    const QString heading =
        today ? QStringLiteral("Today's Events") : QStringLiteral("Events for ") + formatSelectedDate(day);
    m_heading->setText(heading);
    m_heading->setAccessibleName(heading);

    // Deleting a widget also takes it out of its parent and its layout, so no separate removal is
    // needed. The list must be cleared right after, as it still holds the dead pointers.
    for (CalendarEventCard *card : std::as_const(m_cards))
        delete card;
    m_cards.clear();
    for (const TrackedEvent &event : onDay) {
        auto *card = new CalendarEventCard(event, m_clock, m_onGenerate, m_list);
        m_listLayout->addWidget(card);
        m_cards.append(card);
    }
    // Together with the last line of this method this shows exactly one of the two, the card list
    // or the empty box.
    m_list->setVisible(!onDay.isEmpty());
    const QString empty = today ? QStringLiteral("No events today") : QStringLiteral("No events scheduled");
    m_emptyLabel->setText(empty);
    m_emptyLabel->setAccessibleName(empty);
    m_empty->setVisible(onDay.isEmpty());
}

} // namespace solmek
