/*
 * Builds a calendar from child buttons that are created once and reused. Changes of month, view,
 * range, events or clock end in refresh, which fills, shows or hides the cells and then places
 * them through relayout. The title steps from days to months to years; picking leads back from a
 * year to a month to a day. The shown month is kept as its first day, apart from the selected
 * instant, so paging leaves the selection alone. Height follows from width, so bodyHeight and
 * relayout must share the same cell arithmetic. The owner's setters refresh without running the
 * callbacks.
 */
#include "kit/elegant_calendar_widget.h"

#include "kit/elegant_calendar_widget_cells.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/styles/calendar_style.h"
#include "utils/calendar_utils.h"
#include "utils/event_type_utils.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace solmek {

namespace {

constexpr char32_t kGlyphPrevious = Glyph::chevronLeft;
constexpr char32_t kGlyphNext = Glyph::chevronRight;
constexpr int kOuterMargin = 16;
constexpr int kHeaderInset = 16;
constexpr int kGridInset = 8;
constexpr int kGridGap = 2;
constexpr qreal kDayRatio = 1.4;
constexpr int kPickInset = 16;
constexpr int kPickGap = 6;
constexpr qreal kPickRatio = 2.0;
constexpr int kPickColumns = 4;

const char *const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char *const kMonthShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kWeekDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

QDate firstOfMonth(const QDate &d) { return QDate(d.year(), d.month(), 1); }

// Qt numbers Monday 1 to Sunday 7. The remainder turns Sunday into 0 and leaves Monday 1 to
// Saturday 6, which is the column in a Sunday-first row.
int weekdayFromSunday(const QDate &d) { return d.dayOfWeek() % 7; }

// Two paddings of 8 lie on each side of the label line. paintEvent draws the names 8 below the
// header in a row 16 shorter than this, so both places must change together.
int weekHeaderHeight() { return 8 + 8 + int(std::ceil(AppTheme::labelSmall().lineHeightPx())) + 8 + 8; }

// The header title's width for the longest month name of the locale, with its inner inset.
int widestMonthTitle()
{
    const QFontMetricsF fm(AppTheme::headlineMedium().font());
    const QLocale locale;
    qreal widest = 0;
    // All twelve names are measured rather than the shown one, so paging through the months does
    // not make the "Today" pill come and go.
    for (int month = 1; month <= 12; ++month)
        widest = std::max(widest, fm.horizontalAdvance(locale.standaloneMonthName(month, QLocale::LongFormat)));
    return int(std::ceil(widest)) + 8;
}

} // namespace

ElegantCalendarWidget::ElegantCalendarWidget(const QDateTime &selectedDate, const QList<TrackedEvent> &events,
                                             DateCallback onDateSelected, MonthCallback onMonthChanged,
                                             std::optional<QDate> firstDate, std::optional<QDate> lastDate,
                                             QWidget *parent)
    : QWidget(parent),
      m_onDateSelected(std::move(onDateSelected)),
      m_onMonthChanged(std::move(onMonthChanged)),
      m_firstDate(firstDate),
      m_lastDate(lastDate),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    setAccessibleName(QStringLiteral("Calendar"));
    m_selectedDate = selectedDate;
    m_currentMonth = firstOfMonth(selectedDate.date());

    // Creation order is the focus order: header, then the grid.
    m_prev = new CalendarHeaderButton(CalendarHeaderButton::Kind::glyph, this);
    m_prev->setGlyph(kGlyphPrevious);
    m_title = new CalendarHeaderButton(CalendarHeaderButton::Kind::title, this);
    m_today = new CalendarHeaderButton(CalendarHeaderButton::Kind::pill, this);
    m_next = new CalendarHeaderButton(CalendarHeaderButton::Kind::glyph, this);
    m_next->setGlyph(kGlyphNext);
    connect(m_prev, &QAbstractButton::clicked, this, &ElegantCalendarWidget::goPrevious);
    connect(m_next, &QAbstractButton::clicked, this, &ElegantCalendarWidget::goNext);
    connect(m_title, &QAbstractButton::clicked, this, &ElegantCalendarWidget::cycleView);
    connect(m_today, &QAbstractButton::clicked, this, &ElegantCalendarWidget::goToToday);
    for (int i = 0; i < 42; ++i) {
        auto *cell = new CalendarDayCell(this);
        // The cell is asked for its day at click time, since refresh gives the same cell another
        // date when the month changes.
        connect(cell, &QAbstractButton::clicked, this, [this, cell] { onDayTapped(cell->day()); });
        m_dayCells.append(cell);
    }
    for (int i = 0; i < 12; ++i) {
        auto *cell = new CalendarPickCell(this);
        // A pick cell passes on its position, because the same cell stands for a month or a year
        // depending on the view.
        connect(cell, &QAbstractButton::clicked, this, [this, i] { onPickTapped(i); });
        m_pickCells.append(cell);
    }
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { update(); });
    m_index = CalendarEventIndex(events);
    // refresh uses the header buttons, both cell lists and the event index, so it has to come
    // after all of them are set up.
    refresh();
}

ElegantCalendarWidget::~ElegantCalendarWidget() = default;

void ElegantCalendarWidget::setSelectedDate(const QDateTime &selectedDate)
{
    // An owner that hands back the instant it was just given changes nothing here, so the month
    // the user has paged to stays. The time of day counts: the same day at another time does move
    // the month back.
    if (selectedDate == m_selectedDate)
        return;
    m_selectedDate = selectedDate;
    m_currentMonth = firstOfMonth(selectedDate.date());
    refresh();
}

void ElegantCalendarWidget::setEvents(const QList<TrackedEvent> &events)
{
    m_index = CalendarEventIndex(events);
    refresh();
}

void ElegantCalendarWidget::setRange(std::optional<QDate> firstDate, std::optional<QDate> lastDate)
{
    m_firstDate = firstDate;
    m_lastDate = lastDate;
    refresh();
}

void ElegantCalendarWidget::setClock(std::function<QDateTime()> clock)
{
    // today calls the clock without testing it, and calling an empty std::function throws, so an
    // empty one is replaced by the system clock.
    m_clock = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
    refresh();
}

QDate ElegantCalendarWidget::today() const { return m_clock().date(); }

int ElegantCalendarWidget::yearPageStart() const
{
    // Pages start at multiples of 12, by integer division: 2025 / 12 is 168, so the page runs from
    // 2016 to 2027. The value is filled on first use, even from const callers, and then kept so
    // that paging can move it away from the shown month's year.
    if (!m_yearPageStart)
        m_yearPageStart = (m_currentMonth.year() / 12) * 12;
    return *m_yearPageStart;
}

QString ElegantCalendarWidget::headerPrimary() const
{
    switch (m_view) {
    case View::days: return QString::fromLatin1(kMonthNames[m_currentMonth.month() - 1]);
    case View::months: return QString::number(m_currentMonth.year());
    case View::years: return QStringLiteral("%1 \u2013 %2").arg(yearPageStart()).arg(yearPageStart() + 11);
    }
    return {};
}

QString ElegantCalendarWidget::headerSecondary() const
{
    switch (m_view) {
    case View::days: return QString::number(m_currentMonth.year());
    case View::months: return QStringLiteral("Pick a month");
    case View::years: return QStringLiteral("Pick a year");
    }
    return {};
}

QString ElegantCalendarWidget::dateKey(const QDate &day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(day.year())
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

int ElegantCalendarWidget::rowCountFor(int leadingBlanks, int daysInMonth)
{
    // Adding 6 rounds the division up. March 2025 starts on a Saturday, so 6 blanks and 31 days
    // give 43 / 7 = 6 rows; 28 days starting on a Sunday give 34 / 7 = 4.
    return (leadingBlanks + daysInMonth + 6) / 7;
}

QList<TrackedEvent> ElegantCalendarWidget::eventsForDate(const QDate &day) const { return m_index.eventsFor(day); }

bool ElegantCalendarWidget::isOutOfRange(const QDate &day) const
{
    // Both bounds are inclusive, and an unset bound does not limit its side.
    return (m_firstDate && day < *m_firstDate) || (m_lastDate && day > *m_lastDate);
}

bool ElegantCalendarWidget::isMonthOutOfRange(int year, int month) const
{
    // A month is in range as soon as one of its days may be. With a first date of 15 March 2025,
    // March can still be picked while February cannot; the days before the 15th are then refused
    // one by one.
    if (m_firstDate && (year < m_firstDate->year() || (year == m_firstDate->year() && month < m_firstDate->month())))
        return true;
    if (m_lastDate && (year > m_lastDate->year() || (year == m_lastDate->year() && month > m_lastDate->month())))
        return true;
    return false;
}

bool ElegantCalendarWidget::isYearOutOfRange(int year) const
{
    return (m_firstDate && year < m_firstDate->year()) || (m_lastDate && year > m_lastDate->year());
}

void ElegantCalendarWidget::setCurrentMonth(const QDate &first, bool notify)
{
    m_currentMonth = first;
    if (notify) {
        // The grid already shows the new month when the owner hears of it. The callback comes
        // last, so nothing here reads the widget after the owner's code has run.
        refresh();
        if (m_onMonthChanged)
            m_onMonthChanged(m_currentMonth);
    } else {
        refresh();
    }
}

void ElegantCalendarWidget::cycleView()
{
    switch (m_view) {
    case View::days: m_view = View::months; break;
    case View::months:
        // The page is set afresh on each entry, or the grid would open on the page last browsed
        // instead of the one holding the shown year.
        m_yearPageStart = (m_currentMonth.year() / 12) * 12;
        m_view = View::years;
        break;
    case View::years: m_view = View::days; break;
    }
    refresh();
}

void ElegantCalendarWidget::goPrevious()
{
    switch (m_view) {
    case View::days: setCurrentMonth(m_currentMonth.addMonths(-1), true); break;
    // The month is kept while the year moves, and because the date is the first of a month, no day
    // has to be clamped.
    case View::months: setCurrentMonth(m_currentMonth.addYears(-1), true); break;
    case View::years:
        // Paging through years moves the page alone. The shown month stays as it is until a year
        // is picked, so no month change is reported.
        m_yearPageStart = yearPageStart() - 12;
        refresh();
        break;
    }
}

void ElegantCalendarWidget::goNext()
{
    switch (m_view) {
    case View::days: setCurrentMonth(m_currentMonth.addMonths(1), true); break;
    case View::months: setCurrentMonth(m_currentMonth.addYears(1), true); break;
    case View::years:
        m_yearPageStart = yearPageStart() + 12;
        refresh();
        break;
    }
}

void ElegantCalendarWidget::goToToday()
{
    // The owner may destroy the calendar from within the first callback. The guard then reads
    // null, and the second callback is skipped before any member is touched.
    QPointer<ElegantCalendarWidget> guard(this);
    m_view = View::days;
    // The selection takes the clock's full instant, time of day included, whereas tapping a day
    // selects its midnight.
    m_selectedDate = m_clock();
    m_currentMonth = firstOfMonth(m_selectedDate.date());
    refresh();
    if (m_onDateSelected)
        m_onDateSelected(m_selectedDate);
    if (guard && m_onMonthChanged)
        m_onMonthChanged(m_currentMonth);
}

void ElegantCalendarWidget::onDayTapped(const QDate &day)
{
    if (isOutOfRange(day))
        return;
    m_selectedDate = QDateTime(day, QTime(0, 0));
    // The tapped cell belongs to the shown month, so the month needs no update and onMonthChanged
    // is not called.
    refresh();
    if (m_onDateSelected)
        m_onDateSelected(m_selectedDate);
}

void ElegantCalendarWidget::onPickTapped(int index)
{
    if (m_view == View::months) {
        if (isMonthOutOfRange(m_currentMonth.year(), index + 1))
            return;
        // The view changes before the month does, so the single refresh inside setCurrentMonth
        // draws both changes at once.
        m_view = View::days;
        setCurrentMonth(QDate(m_currentMonth.year(), index + 1, 1), true);
    } else if (m_view == View::years) {
        const int year = yearPageStart() + index;
        if (isYearOutOfRange(year))
            return;
        m_view = View::months;
        // Picking a year is a halfway step that leads to the months grid, so the owner is not told
        // yet; the month picked next, or an arrow press there, reports it. The month number
        // carries over, so March 2025 becomes March 2022 when 2022 is picked.
        setCurrentMonth(QDate(year, m_currentMonth.month(), 1), false);
    }
}

int ElegantCalendarWidget::leadingBlankCount() const { return weekdayFromSunday(m_currentMonth); }

int ElegantCalendarWidget::gridRowCount() const
{
    return rowCountFor(leadingBlankCount(), m_currentMonth.daysInMonth());
}

QList<CalendarDayCell *> ElegantCalendarWidget::visibleDayCells() const
{
    QList<CalendarDayCell *> out;
    if (m_view != View::days)
        return out;
    for (int i = 0; i < m_currentMonth.daysInMonth(); ++i)
        out.append(m_dayCells.at(i));
    return out;
}

CalendarDayCell *ElegantCalendarWidget::dayCell(const QDate &day) const
{
    // A date in another month has no cell, and a cell hidden by the months or years grid is not
    // handed out. The result can therefore be null.
    if (m_view != View::days || firstOfMonth(day) != m_currentMonth)
        return nullptr;
    // Cell 0 holds day 1, whatever weekday the month starts on.
    return m_dayCells.at(day.day() - 1);
}

QList<CalendarPickCell *> ElegantCalendarWidget::visiblePickCells() const
{
    return m_view == View::days ? QList<CalendarPickCell *>() : m_pickCells;
}

// Brings all children in line with the current state. It can run at any time after construction,
// since it works everything out again and keeps nothing from the previous view.
void ElegantCalendarWidget::refresh()
{
    m_title->setLines(headerPrimary(), headerSecondary());
    m_title->setAccessibleName(headerPrimary() + QLatin1Char(' ') + headerSecondary());
    const bool days = m_view == View::days;
    m_prev->setAccessibleName(days                     ? QStringLiteral("Previous month")
                              : m_view == View::months ? QStringLiteral("Previous year")
                                                       : QStringLiteral("Earlier years"));
    m_next->setAccessibleName(days                     ? QStringLiteral("Next month")
                              : m_view == View::months ? QStringLiteral("Next year")
                                                       : QStringLiteral("Later years"));
    // Cells are numbered by day; leading blanks only shift them in the layout.
    const QDate now = today();
    const int count = m_currentMonth.daysInMonth();
    for (int i = 0; i < m_dayCells.size(); ++i) {
        CalendarDayCell *cell = m_dayCells.at(i);
        // Surplus cells are hidden: a 30-day month uses cells 0 to 29, and the other views use
        // none of them.
        if (!days || i >= count) {
            cell->hide();
            continue;
        }
        const QDate day = m_currentMonth.addDays(i);
        const QList<qsizetype> onDay = m_index.indicesFor(day);
        QList<QColor> dots;
        // At most three dots are passed on, but with the full count. Five events give three dots
        // and a count of 5, from which the cell writes "+2".
        for (int e = 0; e < std::min<qsizetype>(3, onDay.size()); ++e)
            dots.append(EventTypeUtils::getCalendarIndicatorColor(m_index.events().at(onDay.at(e)).type));
        cell->configure(day, CalendarUtils::isSameDay(day, m_selectedDate.date()), CalendarUtils::isSameDay(day, now),
                        isOutOfRange(day), dots, int(onDay.size()));
        cell->show();
    }
    for (int i = 0; i < m_pickCells.size(); ++i) {
        CalendarPickCell *cell = m_pickCells.at(i);
        if (m_view == View::months) {
            cell->configure(QString::fromLatin1(kMonthShort[i]), i + 1 == m_currentMonth.month(),
                            isMonthOutOfRange(m_currentMonth.year(), i + 1));
            cell->setAccessibleName(QString::fromLatin1(kMonthNames[i]) + QLatin1Char(' ') +
                                    QString::number(m_currentMonth.year()));
            cell->show();
        } else if (m_view == View::years) {
            const int year = yearPageStart() + i;
            cell->configure(QString::number(year), year == m_currentMonth.year(), isYearOutOfRange(year));
            cell->setAccessibleName(QString::number(year));
            cell->show();
        } else {
            cell->hide();
        }
    }
    // Another view or row count changes the height for the same width, so the parent layout has to
    // ask again. relayout is still called directly, because no resize event comes when the size
    // stays the same.
    updateGeometry();
    relayout();
    update();
}

QRectF ElegantCalendarWidget::boxRect() const
{
    // Extra height given by a parent layout stays outside the frame.
    return QRectF(kOuterMargin, 0, std::max(0, width() - 2 * kOuterMargin),
                  std::min(height(), heightForWidth(width())));
}

int ElegantCalendarWidget::headerHeight() const
{
    // The "Today" pill counts even while relayout has it hidden, so the header's height does not
    // depend on the width.
    const int content =
        std::max({m_prev->sizeHint().height(), m_title->sizeHint().height(), m_today->sizeHint().height()});
    return kHeaderInset + content + kHeaderInset;
}

int ElegantCalendarWidget::bodyHeight(int boxWidth) const
{
    if (m_view == View::days) {
        // Seven columns have six gaps between them. At a width of 380 the box is 348, a cell is
        // (348 - 16 - 12) / 7 = 45.7 wide and 32.7 high, and five rows with four gaps round up to
        // 172, before the insets and the weekday row are added.
        const qreal cellW = (boxWidth - 2 * kGridInset - 6 * kGridGap) / 7.0;
        const int rows = gridRowCount();
        return weekHeaderHeight() + 2 * kGridInset + int(std::ceil(rows * (cellW / kDayRatio) + (rows - 1) * kGridGap));
    }
    // The twelve picks form three rows of four. A box of 348 gives cells 74.5 wide and 37.25 high,
    // so the rows and gaps take 124 and the insets bring the body to 156.
    const qreal cellW = (boxWidth - 2 * kPickInset - (kPickColumns - 1) * kPickGap) / qreal(kPickColumns);
    return 2 * kPickInset + int(std::ceil(3 * (cellW / kPickRatio) + 2 * kPickGap));
}

int ElegantCalendarWidget::heightForWidth(int width) const
{
    const int box = std::max(0, width - 2 * kOuterMargin);
    return headerHeight() + bodyHeight(box);
}

QSize ElegantCalendarWidget::sizeHint() const
{
    const int w = 380;
    return {w, heightForWidth(w)};
}

QSize ElegantCalendarWidget::minimumSizeHint() const
{
    const int w = 300;
    return {w, heightForWidth(w)};
}

void ElegantCalendarWidget::relayout()
{
    const QRectF box = boxRect();
    const int hh = headerHeight();
    const int inner = hh - 2 * kHeaderInset;
    const int left = int(box.left()) + kHeaderInset;
    const int right = int(box.right()) - kHeaderInset;
    const QSize glyph = m_prev->sizeHint();
    const QSize pill = m_today->sizeHint();
    m_prev->setGeometry(left, kHeaderInset + (inner - glyph.height()) / 2, glyph.width(), glyph.height());
    m_next->setGeometry(right - glyph.width(), kHeaderInset + (inner - glyph.height()) / 2, glyph.width(),
                        glyph.height());
    // A narrow calendar gives the month's name the room first: the gaps close up, then the
    // "Today" pill steps aside, so the month shown is never cut to a few letters.
    const int titleWant = widestMonthTitle();
    // The title lies between the previous arrow and the pill. Closing both gaps from 16 to 4 moves
    // each edge out by 12 and so gains 24 pixels for the name.
    int gap = 16;
    int pillX = right - glyph.width() - gap - pill.width();
    int titleX = left + glyph.width() + gap;
    if (pillX - titleX < titleWant) {
        gap = 4;
        pillX = right - glyph.width() - gap - pill.width();
        titleX = left + glyph.width() + gap;
    }
    const bool todayFits = pillX - titleX >= titleWant;
    m_today->setVisible(todayFits);
    // With the pill hidden, the title may run up to the next arrow, less the closed gap. A very
    // narrow widget can still turn the difference negative, hence the floor of 0 on the title's
    // width.
    if (!todayFits)
        pillX = right - glyph.width() - gap;
    m_today->setGeometry(pillX, kHeaderInset + (inner - pill.height()) / 2, pill.width(), pill.height());
    m_title->setGeometry(titleX, kHeaderInset, std::max(0, pillX - titleX), inner);

    if (m_view == View::days) {
        const qreal top = hh + weekHeaderHeight() + kGridInset;
        const qreal cellW = (box.width() - 2 * kGridInset - 6 * kGridGap) / 7.0;
        const qreal cellH = cellW / kDayRatio;
        const int b = leadingBlankCount();
        for (int i = 0; i < m_currentMonth.daysInMonth(); ++i) {
            // The blanks only shift the slot. In March 2025, with 6 blanks, day 1 falls in slot 6,
            // the last column of row 0, and day 2 in slot 7, the first column of row 1.
            const int slot = b + i;
            const qreal x = box.left() + kGridInset + (slot % 7) * (cellW + kGridGap);
            const qreal y = top + (slot / 7) * (cellH + kGridGap);
            // Positions are worked out as reals and rounded cell by cell, so rounding errors do
            // not add up along a row.
            m_dayCells.at(i)->setGeometry(QRectF(x, y, cellW, cellH).toRect());
        }
    } else {
        const qreal cellW = (box.width() - 2 * kPickInset - (kPickColumns - 1) * kPickGap) / qreal(kPickColumns);
        const qreal cellH = cellW / kPickRatio;
        for (int i = 0; i < 12; ++i) {
            const qreal x = box.left() + kPickInset + (i % kPickColumns) * (cellW + kPickGap);
            const qreal y = hh + kPickInset + (i / kPickColumns) * (cellH + kPickGap);
            m_pickCells.at(i)->setGeometry(QRectF(x, y, cellW, cellH).toRect());
        }
    }
}

void ElegantCalendarWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool ElegantCalendarWidget::event(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
    return QWidget::event(event);
}

void ElegantCalendarWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half of the 0.5 pen width, so the frame line lies wholly inside the box and is not clipped
    // at the widget's edge.
    const QRectF box = boxRect().adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath frame;
    frame.addRoundedRect(box, 8, 8);
    p.fillPath(frame, AppTheme::bgCard(this));

    // Header band: top corners rounded, bottom square.
    const qreal hh = headerHeight();
    // A square-cornered lower half is united with the rounded rectangle. This covers its bottom
    // corners and leaves the top ones matching the frame.
    QPainterPath header;
    header.addRoundedRect(QRectF(box.left(), box.top(), box.width(), hh), 8, 8);
    QPainterPath squareBottom;
    squareBottom.addRect(QRectF(box.left(), box.top() + hh / 2, box.width(), hh / 2));
    p.fillPath(header.united(squareBottom), AppTheme::bgSecondary(this));

    // The outline is drawn after both fills, otherwise the header band would cover its upper part.
    p.setPen(QPen(AppTheme::bdrLight(this), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);

    if (m_view == View::days) {
        const QRectF row(box.left() + 16, hh + 8, box.width() - 32, weekHeaderHeight() - 16);
        p.setFont(CalendarStyle::forWidget(this).weekday.font());
        p.setPen(AppTheme::txtSecondary(this));
        const qreal w = row.width() / 7.0;
        for (int i = 0; i < 7; ++i)
            p.drawText(QRectF(row.left() + i * w, row.top(), w, row.height()), Qt::AlignCenter,
                       QString::fromLatin1(kWeekDays[i]));
    }
}

} // namespace solmek
