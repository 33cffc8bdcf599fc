// The month calendar, the pickers, the context menu and the loading dialog.
#include "kit/custom_popup_menu.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_calendar_widget.h"
#include "kit/elegant_calendar_widget_cells.h"
#include "kit/elegant_loading_dialog.h"
#include "kit/elegant_picker.h"
#include "kit/elegant_picker_dialogs.h"
#include "shell/caption_button.h"
#include "shell/windows_caption_overlay.h"
#include "state/modal_presence.h"
#include "test_async.h"
#include "test_events.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"

#include <QAccessible>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QToolButton>
#include <QtTest>

#include <stdexcept>

using namespace solmek;
using namespace solmek::test;

namespace {

// Only the date and the type are set; the other fields keep their defaults. The fixed 09:00 start
// keeps the event well inside its day, so tests can reason in whole dates.
TrackedEvent makeEvent(QDate date, EventType type)
{
    TrackedEvent e;
    e.date = QDateTime(date, QTime(9, 0));
    e.type = type;
    return e;
}

// A calendar with recorded callbacks and a fixed clock.
struct CalendarFixture {
    // Filled by the calendar's first callback in call order, so a test can check both what was
    // reported and that nothing was.
    QList<QDateTime> selected;
    QList<QDate> months;
    // Declared last so that it is destroyed first: its callbacks append to the two lists above,
    // which must still exist while the widget goes away.
    std::unique_ptr<ElegantCalendarWidget> calendar;

    explicit CalendarFixture(QDate shown, QList<TrackedEvent> events = {}, std::optional<QDate> first = std::nullopt,
                             std::optional<QDate> last = std::nullopt)
    {
        // Both callbacks capture this, so the fixture has to stay where it was built. Moving it
        // would leave them writing to the old object.
        calendar = std::make_unique<ElegantCalendarWidget>(
            QDateTime(shown, QTime(0, 0)), events, [this](const QDateTime &d) { selected.append(d); },
            [this](const QDate &d) { months.append(d); }, first, last);
        // Pins "today" to 18 March 2026, 14:30. The Today button and the today mark then give the
        // same result on whatever day the tests run.
        calendar->setClock([] { return QDateTime(QDate(2026, 3, 18), QTime(14, 30)); });
        // The height is asked for at the same width that is set, so the cells get a real layout
        // before positions are compared and clicks are sent.
        calendar->resize(380, calendar->heightForWidth(380));
        calendar->show();
    }
};

// Gives null both when nothing is open and when the top entry is of another type, so a QVERIFY on
// the result checks that the expected dialog was opened.
template <typename T>
T *topAs(const OverlayWindow &w)
{
    return qobject_cast<T *>(w.top());
}

} // namespace

// Qt Test runs the private slots as test functions, with initTestCase once before the others. A
// slot whose name ends in _data fills the table for the slot of the same name, which then runs
// once per row.
class KitFormsOverlaysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QAccessible::setActive(true);
    }

    // ---- Month calendar ----------------------------------------------------------------------

    void gridShape_data()
    {
        QTest::addColumn<QDate>("month");
        // Blanks are the empty cells before day 1 in a week that starts on Sunday. Rows follow
        // from blanks plus days, rounded up to whole weeks.
        QTest::addColumn<int>("blanks");
        QTest::addColumn<int>("rows");
        QTest::newRow("March 2026 starts on Sunday") << QDate(2026, 3, 1) << 0 << 5;
        // The widest case: 6 blanks + 31 days = 37 cells, which need 6 rows of 7.
        QTest::newRow("March 2025 starts on Saturday") << QDate(2025, 3, 1) << 6 << 6;
        // The smallest case: 0 blanks + 28 days fill exactly 4 rows, so a spare row added by bad
        // rounding would show up here.
        QTest::newRow("February 2026, four rows") << QDate(2026, 2, 1) << 0 << 4;
    }
    void gridShape()
    {
        QFETCH(QDate, month);
        QFETCH(int, blanks);
        QFETCH(int, rows);
        CalendarFixture f(month);
        QCOMPARE(f.calendar->leadingBlankCount(), blanks);
        QCOMPARE(f.calendar->gridRowCount(), rows);
        QCOMPARE(f.calendar->visibleDayCells().size(), month.daysInMonth());
        // The first day sits in column b of the first row.
        const CalendarDayCell *first = f.calendar->dayCell(month);
        // Finds the month's first Sunday. With 6 blanks the offset is 1, so 2 March 2025; with 0
        // blanks the modulo turns 7 into 0, so day 1 itself.
        const CalendarDayCell *sunday = f.calendar->dayCell(month.addDays((7 - blanks) % 7));
        QVERIFY(first && sunday);
        // Day 1 plus (6 - blanks) is the Saturday that ends the first row, so an equal y proves
        // the row breaks after it. With 6 blanks that Saturday is day 1 itself.
        QCOMPARE(first->y(), f.calendar->dayCell(month.addDays(6 - blanks))->y());
        // Sunday is the leftmost column. The two x values are equal when the month has no blanks,
        // hence "less or equal".
        QVERIFY(sunday->x() <= first->x());
    }

    void eventDotsAndOverflow()
    {
        // Five events share this day, more than the cell has dots for, to force the overflow text.
        const QDate busy(2026, 3, 10);
        QList<TrackedEvent> events;
        for (EventType t :
             {EventType::meeting, EventType::deadline, EventType::social, EventType::reminder, EventType::event})
            events.append(makeEvent(busy, t));
        events.append(makeEvent(QDate(2019, 3, 21), EventType::religious)); // yearly
        events.append(makeEvent(QDate(2025, 3, 22), EventType::meeting));   // another year: no dot
        CalendarFixture f(QDate(2026, 3, 1), events);
        CalendarDayCell *cell = f.calendar->dayCell(busy);
        // Five events give three dots, and the text counts the rest: 5 - 3 = 2.
        QCOMPARE(cell->dotCount(), 3);
        QCOMPARE(cell->overflowText(), QStringLiteral("+2"));
        // The religious event dates from 2019 yet shows in 2026, as its type repeats each year.
        // The meeting of 22 March 2025 does not carry over to the same day in 2026.
        QCOMPARE(f.calendar->dayCell(QDate(2026, 3, 21))->dotCount(), 1);
        QCOMPARE(f.calendar->dayCell(QDate(2026, 3, 22))->dotCount(), 0);
        QCOMPARE(f.calendar->eventsForDate(busy).first().type, EventType::meeting); // in list order
        // The cache follows the shown month: the yearly event shows again a year on.
        for (int i = 0; i < 12; ++i)
            f.calendar->goNext();
        QCOMPARE(f.calendar->currentMonth(), QDate(2027, 3, 1));
        QCOMPARE(f.calendar->dayCell(QDate(2027, 3, 21))->dotCount(), 1);
        // The five events of 10 March 2026 are tied to their year, so the same day in 2027 is
        // bare. A cache left over from the earlier month would still show dots here.
        QCOMPARE(f.calendar->dayCell(QDate(2027, 3, 10))->dotCount(), 0);
        // A new event list is picked up.
        f.calendar->setEvents({makeEvent(QDate(2027, 3, 5), EventType::milestone)});
        // The month shown has not changed, so this fails if the cached events are rebuilt only on
        // navigation.
        QCOMPARE(f.calendar->dayCell(QDate(2027, 3, 5))->dotCount(), 1);
    }

    void rangeLimitsCellsNotNavigation()
    {
        // The range opens and closes in mid-month, 15 March to 20 June, so partly covered months
        // are tested as well as those fully in or out.
        CalendarFixture f(QDate(2026, 4, 1), {}, QDate(2026, 3, 15), QDate(2026, 6, 20));
        f.calendar->goPrevious();
        QCOMPARE(f.calendar->currentMonth(), QDate(2026, 3, 1));
        for (int d = 1; d <= 31; ++d) {
            CalendarDayCell *cell = f.calendar->dayCell(QDate(2026, 3, d));
            QCOMPARE(cell->isEnabled(), d >= 15);
        }
        // A faint day ignores clicks; an enabled one reports midnight of its day.
        QTest::mouseClick(f.calendar->dayCell(QDate(2026, 3, 14)), Qt::LeftButton);
        QVERIFY(f.selected.isEmpty());
        QTest::mouseClick(f.calendar->dayCell(QDate(2026, 3, 15)), Qt::LeftButton);
        QCOMPARE(f.selected, QList<QDateTime>{QDateTime(QDate(2026, 3, 15), QTime(0, 0))});
        QVERIFY(f.calendar->dayCell(QDate(2026, 3, 15))->isSelectedDay());

        // The view cycles from days to months to years and back to days, and the shown month stays
        // March 2026 throughout.
        f.calendar->cycleView(); // months
        QList<bool> disabled;
        for (CalendarPickCell *cell : f.calendar->visiblePickCells())
            disabled.append(!cell->isEnabled());
        // Listed from January to December. March and June are enabled although the range covers
        // only part of them: one allowed day is enough for a month to be choosable.
        QCOMPARE(disabled, (QList<bool>{true, true, false, false, false, false, true, true, true, true, true, true}));
        f.calendar->cycleView(); // years
        int enabled = 0;
        for (CalendarPickCell *cell : f.calendar->visiblePickCells()) {
            if (cell->isEnabled()) {
                ++enabled;
                // The page holds other years too, but the whole range lies in 2026, so that one
                // cell alone may be enabled. The count below also catches the case where none is.
                QCOMPARE(cell->text(), QStringLiteral("2026"));
            }
        }
        QCOMPARE(enabled, 1);
        // Navigation beyond the range is still possible.
        f.calendar->cycleView();
        for (int i = 0; i < 24; ++i)
            f.calendar->goNext();
        // 24 steps from March 2026 land on March 2028, far past the last allowed day in June 2026.
        QCOMPARE(f.calendar->currentMonth(), QDate(2028, 3, 1));
    }

    void yearsPagesAndPicks()
    {
        CalendarFixture f(QDate(2026, 5, 9));
        f.calendar->cycleView();
        QCOMPARE(f.calendar->headerPrimary(), QStringLiteral("2026"));
        QCOMPARE(f.calendar->headerSecondary(), QStringLiteral("Pick a month"));
        f.calendar->cycleView();
        // A page holds twelve years, here the one that contains 2026.
        QCOMPARE(f.calendar->headerPrimary(), QStringLiteral("2016 \u2013 2027"));
        QCOMPARE(f.calendar->headerSecondary(), QStringLiteral("Pick a year"));
        // In the years view the next button moves by a page, not a month: 2016 + 12 = 2028. Paging
        // alone does not report a month.
        QTest::mouseClick(f.calendar->nextButton(), Qt::LeftButton);
        QCOMPARE(f.calendar->headerPrimary(), QStringLiteral("2028 \u2013 2039"));
        QVERIFY(f.months.isEmpty());
        // Year → months without a callback; month → days with one.
        QTest::mouseClick(f.calendar->visiblePickCells().at(2), Qt::LeftButton);
        QCOMPARE(f.calendar->view(), ElegantCalendarWidget::View::months);
        // Index 2 on the page that starts at 2028 is 2030. The month stays May from the starting
        // date, and the day is always given as the first.
        QCOMPARE(f.calendar->currentMonth(), QDate(2030, 5, 1));
        QVERIFY(f.months.isEmpty());
        QTest::mouseClick(f.calendar->visiblePickCells().at(7), Qt::LeftButton);
        QCOMPARE(f.calendar->view(), ElegantCalendarWidget::View::days);
        // Index 7 is August, as the cells count from January at 0. Picking the month completes the
        // choice, so the callback fires once with the year picked before it.
        QCOMPARE(f.months, QList<QDate>{QDate(2030, 8, 1)});
        QCOMPARE(f.calendar->headerPrimary(), QStringLiteral("August"));
        QCOMPARE(f.calendar->headerSecondary(), QStringLiteral("2030"));
    }

    void todayFromAnyViewAndOwnerUpdate()
    {
        CalendarFixture f(QDate(2024, 1, 10));
        f.calendar->cycleView();
        f.calendar->cycleView();
        QTest::mouseClick(f.calendar->todayButton(), Qt::LeftButton);
        QCOMPARE(f.calendar->view(), ElegantCalendarWidget::View::days);
        // Today reports the clock's time, 14:30, whereas a click on a day cell reports midnight.
        // Code that uses the callback must cope with both.
        QCOMPARE(f.selected, QList<QDateTime>{QDateTime(QDate(2026, 3, 18), QTime(14, 30))});
        // One report for the jump from January 2024 to March 2026, even though the click also left
        // the years view.
        QCOMPARE(f.months, QList<QDate>{QDate(2026, 3, 1)});
        QVERIFY(f.calendar->dayCell(QDate(2026, 3, 18))->isToday());
        // The owner moving the selection moves the month but calls nothing.
        f.calendar->setSelectedDate(QDateTime(QDate(2026, 7, 4), QTime(0, 0)));
        QCOMPARE(f.calendar->currentMonth(), QDate(2026, 7, 1));
        // Still the single entry from the Today click. If the setter reported back, an owner that
        // answers the callback by setting the date could loop.
        QCOMPARE(f.months.size(), 1);
    }

    void dayCellsAreNamedButtons()
    {
        CalendarFixture f(QDate(2026, 3, 7));
        CalendarDayCell *cell = f.calendar->dayCell(QDate(2026, 3, 7));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(cell);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Saturday 7 March 2026"));
        QVERIFY(iface->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(f.calendar->dayCell(QDate(2026, 3, 8)))->state().selected);
        CalendarDayCell *other = f.calendar->dayCell(QDate(2026, 3, 9));
        // focusPolicy is a set of flags, so the test is for the Tab bit and allows click focus
        // beside it.
        QVERIFY(other->focusPolicy() & Qt::TabFocus);
        other->setFocus(Qt::TabFocusReason);
        QTest::keyClick(other, Qt::Key_Space);
        QCOMPARE(f.selected.last().date(), QDate(2026, 3, 9));
        QTest::keyClick(f.calendar->dayCell(QDate(2026, 3, 10)), Qt::Key_Return);
        // Polls instead of comparing once, so the check holds whether Return acts at once or only
        // after the event loop has run.
        QTRY_COMPARE(f.selected.last().date(), QDate(2026, 3, 10));
        // The accessible state must follow the selection as it moves, not just reflect the date
        // the calendar was built with.
        QVERIFY(QAccessible::queryAccessibleInterface(f.calendar->dayCell(QDate(2026, 3, 10)))->state().selected);
    }

    // ---- Date picker (answers stay inside the range) ------------------------------------------

    void datePickerDoneReturnsMidnight_data()
    {
        QTest::addColumn<QDateTime>("initial");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("inside, time dropped") << QDateTime(QDate(2026, 5, 3), QTime(17, 45)) << QDate(2026, 1, 1)
                                              << QDate(2026, 12, 31) << QDate(2026, 5, 3);
        // A start date before the range is moved to its first day, 1 January 2026, and one after
        // it, in the next row, to its last day.
        QTest::newRow("before the range") << QDateTime(QDate(2025, 6, 1), QTime(8, 0)) << QDate(2026, 1, 1)
                                          << QDate(2026, 12, 31) << QDate(2026, 1, 1);
        QTest::newRow("after the range") << QDateTime(QDate(2027, 6, 1), QTime(8, 0)) << QDate(2026, 1, 1)
                                         << QDate(2026, 12, 31) << QDate(2026, 12, 31);
    }
    void datePickerDoneReturnsMidnight()
    {
        QFETCH(QDateTime, initial);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QDate, expected);
        OverlayWindow w;
        // The count belongs to a shared instance, so the test compares against a starting value
        // instead of assuming zero.
        const int before = ModalPresence::instance()->count();
        // The call runs up to its first wait before it returns, so the dialog is already open on
        // the next line although the task has not been awaited.
        auto task = showElegantDatePicker(&w.widget, first, initial, last);
        auto *dialog = topAs<ElegantDatePickerDialog>(w);
        QVERIFY(dialog);
        QCOMPARE(ModalPresence::instance()->count(), before + 1);
        QVERIFY(!dialog->clearButton()); // no onClear: only Cancel and Done
        QCOMPARE(dialog->calendar()->selectedDate().date(), expected);
        QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
        // Runs the event loop until the dialog's coroutine ends. The task is handed over by move,
        // so it can't be used again afterwards.
        const std::optional<QDateTime> result = QCoro::waitFor(std::move(task));
        QCOMPARE(result, std::optional<QDateTime>(QDateTime(expected, QTime(0, 0))));
        QCOMPARE(ModalPresence::instance()->count(), before);
    }

    // A window narrowed and widened again under the open dialog gives the dialog back the width
    // it opened with.
    void datePickerKeepsItsWidthThroughAResize()
    {
        OverlayWindow w(QSize(1200, 800));
        // A valid date with a null QTime makes QDateTime use midnight, so this start value is
        // valid.
        auto task = showElegantDatePicker(&w.widget, QDate(2026, 1, 1), QDateTime(QDate(2026, 2, 1), QTime()),
                                          QDate(2026, 12, 31));
        auto *dialog = topAs<ElegantDatePickerDialog>(w);
        QVERIFY(dialog);
        test::drainEvents();
        // Measured only after pending events have run, so that it is the settled width and not one
        // from before the first layout.
        const int opened = dialog->box()->width();
        w.widget.resize(420, 800);
        test::drainEvents();
        // Proves that the narrow window really squeezed the box. Without this step the final
        // comparison could pass with nothing having changed.
        QTRY_VERIFY(dialog->box()->width() < opened);
        w.widget.resize(1200, 800);
        test::drainEvents();
        QTRY_COMPARE(dialog->box()->width(), opened);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QCOMPARE(QCoro::waitFor(std::move(task)), std::nullopt);
    }

    void datePickerTodayOutsideRangeIsClamped()
    {
        OverlayWindow w;
        // A range in the past: "Today" (the real clock) lies after it.
        auto task = showElegantDatePicker(&w.widget, QDate(2020, 1, 1), QDateTime(QDate(2020, 6, 1), QTime()),
                                          QDate(2020, 12, 31));
        auto *dialog = topAs<ElegantDatePickerDialog>(w);
        QTest::mouseClick(dialog->calendar()->todayButton(), Qt::LeftButton);
        // The day is pulled back to the end of the range, and the calendar turns to that month
        // too, so the selected day is in view. This relies on the machine's clock being past 2020.
        QCOMPARE(dialog->selectedDay(), std::optional<QDate>(QDate(2020, 12, 31)));
        QCOMPARE(dialog->calendar()->currentMonth(), QDate(2020, 12, 1));
        QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
        QCOMPARE(QCoro::waitFor(std::move(task)),
                 std::optional<QDateTime>(QDateTime(QDate(2020, 12, 31), QTime(0, 0))));
    }

    void datePickerEmptyRangeDisablesDone()
    {
        OverlayWindow w;
        // The last day, 1 April, lies before the first, 1 May, so no day can be a valid answer.
        auto task = showElegantDatePicker(&w.widget, QDate(2026, 5, 1), QDateTime(QDate(2026, 5, 1), QTime()),
                                          QDate(2026, 4, 1));
        auto *dialog = topAs<ElegantDatePickerDialog>(w);
        QVERIFY(!dialog->doneButton()->isEnabled());
        QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
        // The click on the disabled button must leave the dialog open, with Cancel as a way out.
        QCOMPARE(w.top(), dialog);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QCOMPARE(QCoro::waitFor(std::move(task)), std::nullopt);
    }

    void datePickerClearAndBarrier()
    {
        OverlayWindow w;
        const int before = ModalPresence::instance()->count();
        int cleared = 0;
        // Passing the callback is what makes the clear button appear.
        auto task = showElegantDatePicker(&w.widget, QDate(2026, 1, 1), QDateTime(QDate(2026, 2, 1), QTime()),
                                          QDate(2026, 12, 31), [&cleared] { ++cleared; });
        auto *dialog = topAs<ElegantDatePickerDialog>(w);
        QVERIFY(dialog->clearButton());
        QTest::mouseClick(dialog->clearButton(), Qt::LeftButton);
        // Clear gives the same empty result as Cancel. A caller can tell the two apart only by the
        // callback having run.
        QCOMPARE(QCoro::waitFor(std::move(task)), std::nullopt);
        QCOMPARE(cleared, 1);
        QCOMPARE(ModalPresence::instance()->count(), before);

        auto second = showElegantDatePicker(&w.widget, QDate(2026, 1, 1), QDateTime(QDate(2026, 2, 1), QTime()),
                                            QDate(2026, 12, 31));
        // The point near the corner is on the barrier, outside the dialog's box, so this is a tap
        // outside.
        QTest::mouseClick(w.top(), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(QCoro::waitFor(std::move(second)), std::nullopt);
        QCOMPARE(ModalPresence::instance()->count(), before);
    }

    // ---- List picker -------------------------------------------------------------------------

    void listPickerChoices()
    {
        OverlayWindow w;
        const int before = ModalPresence::instance()->count();
        const QList<ElegantPickerItem> items{{QString(), QStringLiteral("Automatic")},
                                             {QStringLiteral("Europe/Paris"), QStringLiteral("Paris")},
                                             {QStringLiteral("Asia/Tokyo"), QStringLiteral("Tokyo")}};
        // No current match: no check, every row choosable; an empty value is still an answer.
        auto task = showElegantPicker(&w.widget, QStringLiteral("America/Lima"), items, QStringLiteral("Time zone"));
        QCOMPARE(ModalPresence::instance()->count(), before + 1);
        QList<ElegantPickerRow *> rows = w.top()->findChildren<ElegantPickerRow *>();
        QCOMPARE(rows.size(), 3);
        for (ElegantPickerRow *row : rows)
            QVERIFY(!row->isCurrent());
        QTest::mouseClick(rows.first(), Qt::LeftButton);
        const auto chosen = QCoro::waitFor(std::move(task));
        // Checked apart from the value: a choice holds an item, while a closed picker holds none.
        QVERIFY(chosen.has_value());
        QCOMPARE(chosen->value, QVariant(QString()));

        // The current row does nothing; the barrier closes with no answer.
        auto second = showElegantPicker(&w.widget, QStringLiteral("Asia/Tokyo"), items, QStringLiteral("Time zone"));
        OverlayEntry *entry = w.top();
        // The list is fetched again because the earlier pointers belong to the first picker, which
        // has finished.
        rows = entry->findChildren<ElegantPickerRow *>();
        QVERIFY(rows.at(2)->isCurrent());
        QVERIFY(QAccessible::queryAccessibleInterface(rows.at(2))->state().checked);
        QTest::mouseClick(rows.at(2), Qt::LeftButton);
        // A click on the current row is no answer, so the picker stays open and the task keeps
        // waiting.
        QVERIFY(!entry->isFinished());
        QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(QCoro::waitFor(std::move(second)).has_value(), false);
        QCOMPARE(ModalPresence::instance()->count(), before);
    }

    // ---- Context menu ------------------------------------------------------------------------

    void popupPlacement_data()
    {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<int>("items");
        QTest::addColumn<QPoint>("expected");
        // The menu is 180 wide and keeps 8 from the edge. At x = 800 it would reach 980 in a
        // window of 900, so it moves left to 712.
        QTest::newRow("100 px from the right edge") << QPoint(800, 100) << 1 << QPoint(900 - 180 - 8, 100);
        // One row makes the menu 52 high. From y = 690 it would run past 700, so it moves up to
        // 640; x already fits and stays 50.
        QTest::newRow("near the bottom, one item") << QPoint(50, 690) << 1 << QPoint(50, 700 - 52 - 8);
        // The margin holds at the near edges too: 2 is raised to 8 on both axes.
        QTest::newRow("top-left corner") << QPoint(2, 2) << 3 << QPoint(8, 8);
        // When the menu can't fit, the top margin wins over the bottom one, so the first rows stay
        // visible and y never goes negative.
        QTest::newRow("taller than the window") << QPoint(20, 20) << 30 << QPoint(20, 8);
    }
    void popupPlacement()
    {
        QFETCH(QPoint, position);
        QFETCH(int, items);
        QFETCH(QPoint, expected);
        QCOMPARE(CustomPopupOverlay::place(position, QSize(900, 700), items), expected);
    }

    void popupChoosesOrCloses()
    {
        OverlayWindow w;
        int pageClicks = 0;
        auto *page = new TextActionButton(
            QStringLiteral("Behind"), [&pageClicks] { ++pageClicks; }, &w.widget);
        // Covers x 10 to 210 and y 10 to 50, so the later click at (20, 20) falls right above it.
        page->setGeometry(10, 10, 200, 40);
        page->show();
        const int before = ModalPresence::instance()->count();
        const QList<CustomPopupItem> items{{QStringLiteral("delete"), 0xE18E, QStringLiteral("Delete"),
                                            QColor::fromRgba(0xFFE53E3E), QColor::fromRgba(0xFFE53E3E)}};
        auto task = CustomPopupMenu::show(&w.widget, items, QPoint(800, 100));
        auto *overlay = topAs<CustomPopupOverlay>(w);
        QVERIFY(overlay);
        QCOMPARE(ModalPresence::instance()->count(), before); // menus are not counted
        // QRect::right() is x + width - 1, so 1 is added to get the true edge, which must sit 8
        // from the window's right side.
        QCOMPARE(overlay->menu()->geometry().right() + 1, 900 - 8);
        QTest::mouseClick(overlay->rows().first(), Qt::LeftButton);
        QCOMPARE(QCoro::waitFor(std::move(task)), std::optional<QVariant>(QStringLiteral("delete")));

        auto second = CustomPopupMenu::show(&w.widget, items, QPoint(300, 300));
        QTest::mouseClick(w.top(), Qt::LeftButton, {}, QPoint(20, 20)); // over the page's button
        QCOMPARE(QCoro::waitFor(std::move(second)), std::nullopt);
        // The click that closes the menu is used up by it and must not also press the page's
        // button behind.
        QCOMPARE(pageClicks, 0);

        auto third = CustomPopupMenu::show(&w.widget, items, QPoint(300, 300));
        QTest::keyClick(w.top(), Qt::Key_Escape);
        QCOMPARE(QCoro::waitFor(std::move(third)), std::nullopt);
    }

    // ---- Loading dialog ----------------------------------------------------------------------

    void loadingReturnsValueAndCounts()
    {
        OverlayWindow w;
        const int before = ModalPresence::instance()->count();
        // Holds the operation open until the test says so, which gives a moment to look at the
        // dialog. The operation refers to it, so it is declared before the task and outlives it.
        Gate gate;
        int countDuring = -1;
        bool dialogDuring = false;
        auto task = withElegantLoading<int>(&w.widget, QStringLiteral("Loading lists..."), [&]() -> QCoro::Task<int> {
            co_await qCoro(&gate, &Gate::opened);
            co_return 42;
        });
        // Read while the operation is still waiting at the gate, and compared at the end.
        countDuring = ModalPresence::instance()->count();
        dialogDuring = qobject_cast<ElegantLoadingDialog *>(w.top()) != nullptr;
        QCOMPARE(qobject_cast<ElegantLoadingDialog *>(w.top())->message(), QStringLiteral("Loading lists..."));
        gate.open();
        QCOMPARE(QCoro::waitFor(std::move(task)), 42);
        // The entry is removed by a later event, so the loop has to run before entries are
        // counted.
        drainEvents();
        QCOMPARE(countDuring, before + 1);
        QVERIFY(dialogDuring);
        QCOMPARE(w.entryCount(), 0);
        QCOMPARE(ModalPresence::instance()->count(), before);
    }

    void loadingImmediateAndFailing()
    {
        OverlayWindow w;
        const int before = ModalPresence::instance()->count();
        // Done before the dialog could paint: still closed, count restored.
        auto quick = withElegantLoading<QString>(&w.widget, QStringLiteral("Uploading logs..."),
                                                 []() -> QCoro::Task<QString> { co_return QStringLiteral("ok"); });
        QCOMPARE(QCoro::waitFor(std::move(quick)), QStringLiteral("ok"));
        drainEvents();
        QCOMPARE(w.entryCount(), 0);
        QCOMPARE(ModalPresence::instance()->count(), before);

        // A coroutine of its own, since the exception surfaces at co_await. It returns a bool
        // because QVERIFY contains a plain return, which a coroutine may not have. The lambda is a
        // named variable so that its capture of the window lives as long as the coroutine.
        auto expectFailure = [&w]() -> QCoro::Task<bool> {
            try {
                co_await withElegantLoading<int>(&w.widget, QStringLiteral("Removing from list..."),
                                                 []() -> QCoro::Task<int> {
                                                     throw std::runtime_error("gone");
                                                     // Never reached, but it makes this lambda a
                                                     // coroutine. Without it the throw would leave the
                                                     // call directly instead of being stored in the task.
                                                     co_return 0;
                                                 });
            } catch (const std::runtime_error &e) {
                // Through QByteArray the text is compared; two plain char pointers would compare
                // addresses.
                co_return QByteArray(e.what()) == "gone";
            }
            // Reached when no exception arrived, so a swallowed failure fails the test.
            co_return false;
        };
        const bool caught = QCoro::waitFor(expectFailure());
        QVERIFY(caught);
        drainEvents();
        QCOMPARE(w.entryCount(), 0);
        QCOMPARE(ModalPresence::instance()->count(), before);
    }

    void loadingBarrier_data()
    {
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("default: tap outside does nothing") << false;
        QTest::newRow("dismissible: tap outside closes") << true;
    }
    void loadingBarrier()
    {
        QFETCH(bool, dismissible);
        OverlayWindow w;
        const int before = ModalPresence::instance()->count();
        // Something already open under the card must survive the operation's end.
        auto picker = showElegantPicker(&w.widget, QVariant(), {{1, QStringLiteral("One")}}, QStringLiteral("Under"));
        OverlayEntry *under = w.top();
        Gate gate;
        auto task = withElegantLoading<int>(
            &w.widget, QStringLiteral("Restarting onboarding..."),
            [&]() -> QCoro::Task<int> {
                co_await qCoro(&gate, &Gate::opened);
                co_return 7;
            },
            dismissible);
        // A finished card deletes itself later: watch it through a guard.
        QPointer<OverlayEntry> card = w.top();
        QVERIFY(card != under);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(3, 3));
        drainEvents();
        // Either state counts as closed: already deleted, or finished and waiting for deletion.
        // The null test comes first so that a deleted card is not touched.
        QCOMPARE(!card || card->isFinished(), dismissible);
        gate.open();
        // Closing the card does not cancel the work: in the dismissible row the result still
        // arrives after the card has gone.
        QCOMPARE(QCoro::waitFor(std::move(task)), 7);
        drainEvents();
        QVERIFY(!under->isFinished());
        // The operation must close its own card only. If it closed whatever is on top, the
        // dismissible row would lose the picker here.
        QCOMPARE(w.top(), under);
        // Ends the picker without a choice so that its task can complete before the window is
        // destroyed.
        under->finish();
        QCoro::waitFor(std::move(picker));
        QCOMPARE(ModalPresence::instance()->count(), before);
    }

    void controllerLifecycle()
    {
        OverlayWindow w;
        ElegantLoadingController controller(&w.widget, QStringLiteral("Working"), false);
        QCOMPARE(w.entryCount(), 0); // construction shows nothing
        controller.dismiss();        // nothing to close
        // The task is kept and not awaited here, since it completes only once the dialog is
        // dismissed.
        auto shown = controller.show();
        QVERIFY(controller.isShowing());
        controller.setMessage(QStringLiteral("Still working"));
        QCOMPARE(controller.dialog()->message(), QStringLiteral("Still working"));
        controller.dismiss();
        QCoro::waitFor(std::move(shown));
        QVERIFY(!controller.isShowing());
        controller.dispose();
        auto again = controller.show(); // a disposed controller never shows again
        // Must return without a dismiss. A show() that still opened a dialog would leave this
        // waiting.
        QCoro::waitFor(std::move(again));
        QCOMPARE(w.entryCount(), 0);
    }

    // The window's own caption buttons stay live under any entry: with a popup open, one click
    // on close closes the window (it used to close only the popup, and quitting took two).
    void captionButtonsWorkThroughTheBarrier_data()
    {
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("popup: closes with the window") << true;
        QTest::newRow("modal: stays until the window goes") << false;
    }
    void captionButtonsWorkThroughTheBarrier()
    {
        QFETCH(bool, dismissible);
        OverlayWindow w;
        auto *frame = new WindowsCaptionOverlay(new QWidget, &w.widget);
        frame->setGeometry(w.widget.rect());
        frame->show();
        QAbstractButton *close = frame->closeButton();
        QVERIFY(close);
        QCOMPARE(close->accessibleName(), QStringLiteral("Close"));
        auto *entry = new OverlayEntry(&w.widget);
        entry->setBarrierDismissible(dismissible);
        w.host()->push(entry);
        // A finished entry may delete itself, and the guard turns null when that happens.
        QPointer<OverlayEntry> guard(entry);
        // Gives a widget's centre in the entry's coordinates, as the clicks are sent to the entry
        // and not to the button. It captures the variable by reference, so it also works for the
        // entry that replaces the first one below.
        const auto onEntry = [&](QWidget *target) {
            return entry->mapFromGlobal(target->mapToGlobal(target->rect().center()));
        };

        // A tap on the barrier elsewhere in the caption strip keeps the window.
        QTest::mouseClick(entry, Qt::LeftButton, {}, onEntry(close) - QPoint(close->width() * 4, 0));
        drainEvents();
        QVERIFY(w.widget.isVisible());
        // The first click landed four button widths left of close: a popup is gone after it, a
        // modal entry is still there.
        QCOMPARE(!guard || guard->isFinished(), dismissible);
        // The popup was used up by the first click, so a fresh one is opened for the second. It
        // keeps the default barrier setting, which the last check expects to be dismissible.
        if (dismissible) {
            entry = new OverlayEntry(&w.widget);
            w.host()->push(entry);
            guard = entry;
        }

        QTest::mouseClick(entry, Qt::LeftButton, {}, onEntry(close));
        drainEvents();
        // The entry received the click, yet the window closed, so the press was passed on to the
        // caption button under that point.
        QVERIFY(!w.widget.isVisible());
        QCOMPARE(!guard || guard->isFinished(), dismissible);
    }
};

#include "tst_kit_forms_overlays.moc"

// Creates no application object, so the caller must have a QApplication ready, as widgets need
// one. The return value is that of qExec, zero when all tests pass.
int runKitFormsOverlaysTest(int argc, char **argv)
{
    KitFormsOverlaysTest test;
    return QTest::qExec(&test, argc, argv);
}
