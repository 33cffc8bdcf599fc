/*
 * Drives the task pill, tag chips, filter sheet and picker flows with mouse, keyboard and
 * accessibility actions on a shown window, then checks what they return, send and toast. Pickers
 * are coroutines: a test starts one detached, works the overlay it opens and waits for a shared
 * result object to be marked done. The filter sheet is run the same way, but reports through
 * callbacks that fill a shared record. One fake backend and one signed-in session serve the whole
 * run, so routes, recorded requests and cached data are cleared before each test, while the window
 * and root scope are built anew.
 */
#include "app/core_services.h"
#include "app/root_scope.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/tasks/task_filter_sheet.h"
#include "features/tasks/task_picker_sheets.h"
#include "features/tasks/task_pickers.h"
#include "features/tasks/task_sort_options.h"
#include "features/tasks/task_status_pill.h"
#include "features/tasks/task_tag_chip.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_calendar_widget_cells.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_picker_dialogs.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/kit_button.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "recording_ui_host.h"
#include "services/http/data_cache.h"
#include "services/records/task_service.h"
#include "task_routes.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "view_models/team_context_view_model.h"

#include <QAccessible>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Shared by a test and the coroutine it started. An empty task alone is ambiguous, since it is
// also the state before the picker ends; done tells "still running" from "ended with no task".
struct Outcome {
    bool done = false;
    std::optional<Task> task;
};

// Both parameters are taken by value because the coroutine suspends and outlives the call that
// made it; references would dangle once the caller's statement ended.
QCoro::Task<void> record(std::shared_ptr<Outcome> out, QCoro::Task<std::optional<Task>> pick)
{
    std::optional<Task> task = co_await std::move(pick);
    // Nothing suspends between these two writes, so a test that sees done set also finds the task
    // in place.
    out->task = task;
    out->done = true;
}

// The smallest task the tests need: id "t1" gives the title "Task t1". Tests add keys such as
// dueDate or blocking to the returned object before it is parsed or served.
QJsonObject taskJson(const QString &id, const QString &status = u"PENDING"_s)
{
    return QJsonObject{{u"id"_s, id}, {u"title"_s, u"Task "_s + id}, {u"status"_s, status}};
}

// The envelope the fake routes put around a successful reply, whether it holds one task or a list.
QJsonObject data(const QJsonValue &value) { return QJsonObject{{u"data"_s, value}}; }

// Tasks are built by parsing rather than by setting fields, so one JSON object can serve both as
// the picker's input and as an entry in the backend's list.
Task readTask(const QJsonObject &json) { return Task::fromJson(json); }

User member(const QString &id, std::optional<QString> name, const QString &email = {})
{
    User u;
    u.id = id;
    u.name = std::move(name);
    u.email = email.isEmpty() ? id + u"@example.test"_s : email;
    return u;
}

// The queue is one instance for the whole process, so this shows toasts from any earlier work too.
// Comparing the full list to one title therefore also proves that no second toast was queued,
// provided cleanup() has emptied it between tests.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title;
    return out;
}

// Keeps the order of the rows, so comparing the result checks the sequence on show as well as the
// contents.
QStringList rowLabels(const QList<TaskSheetRow *> &rows)
{
    QStringList out;
    for (TaskSheetRow *r : rows)
        out << r->label();
    return out;
}

} // namespace

// The pill, the chips, the filter sheet and the pickers, used through their controls, with the
// pickers' requests going to the fake backend.
class TaskWidgetsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<RootScope> m_scope;

    // Looked up from the window at each call rather than stored, because init() replaces the
    // window for every test.
    OverlayHost *host() const { return OverlayHost::of(m_window.get()); }
    // Null when no overlay is open, which the tests use both as a condition to wait on and as
    // proof that nothing was opened.
    OverlayEntry *top() const { return host() ? host()->topEntry() : nullptr; }

    // Finds an overlay of type T whether T is the top entry itself or a widget inside it. The wait
    // runs the event loop, which lets the detached coroutine get as far as opening it. After 3
    // seconds without a visible match it returns null, so callers must check the result before
    // using it.
    template <typename T>
    T *waitForOverlay()
    {
        T *found = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                OverlayEntry *entry = top();
                found =
                    entry ? (qobject_cast<T *>(entry) ? qobject_cast<T *>(entry) : entry->findChild<T *>()) : nullptr;
                return found && found->isVisible();
            },
            3000);
        return shown ? found : nullptr;
    }

    // Matches the real path, such as "/tasks/t1/status", not the route pattern with ":id". The
    // match is exact, so a status change is not counted as a PUT to "/tasks/t1".
    QList<FakeRequest> sent(const QString &method, const QString &path) const
    {
        QList<FakeRequest> out;
        for (const FakeRequest &r : m_backend.requests())
            if (r.method == method && r.path == path)
                out.append(r);
        return out;
    }

    // The coroutine keeps its own reference to the outcome, so it can still write to it after a
    // failed check has made the test return early.
    std::shared_ptr<Outcome> start(QCoro::Task<std::optional<Task>> pick)
    {
        auto out = std::make_shared<Outcome>();
        runDetached(record(out, std::move(pick)), m_window.get(), u"test"_s);
        return out;
    }

    // Delivers the click to the overlay entry itself, near its corner, and not to a chip or row
    // inside it. The tests use it to close a sheet or menu without choosing. An overlay must be
    // open, as top() is used unchecked.
    void tapBarrier() { QTest::mouseClick(top(), Qt::LeftButton, {}, QPoint(4, 4)); }

    // What one showing of the filter sheet reported. The optionals tell "callback not called" from
    // a reported default, order lists the callbacks as they came, and closed is set after the
    // sheet's coroutine has ended, so tests wait for it before reading the rest.
    struct SheetRun {
        std::optional<TaskFilters> filters;
        std::optional<TaskSortOption> sort;
        std::optional<bool> ascending;
        QStringList order;
        bool closed = false;
    };

    // Starts the sheet detached and returns it once visible, or null if it does not appear in
    // time. The test keeps its own reference to run, which stays readable after the sheet has
    // gone.
    TaskFilterSheet *openSheet(std::shared_ptr<SheetRun> run, TaskFilters filters, TaskSortOption sort, bool ascending,
                               QList<User> members = {}, QStringList tags = {})
    {
        // The lambda captures nothing and takes all it needs as parameters. Parameters are copied
        // into the coroutine's frame, whereas captures would live in this local closure, which is
        // destroyed when openSheet() returns, long before the sheet closes.
        auto body = [](std::shared_ptr<SheetRun> run, QWidget *context, TaskFilters filters, TaskSortOption sort,
                       bool ascending, QList<User> members, QStringList tags) -> QCoro::Task<void> {
            auto shown = TaskFilterSheet::show(
                context, filters, sort, ascending, members, tags,
                [run](const TaskFilters &f) {
                    run->filters = f;
                    run->order << u"filters"_s;
                },
                [run](TaskSortOption s) {
                    run->sort = s;
                    run->order << u"sort"_s;
                },
                [run](bool a) {
                    run->ascending = a;
                    run->order << u"direction"_s;
                });
            // Resumes when the sheet has closed, by Apply or in any other way, so closed says
            // nothing about whether the edits were handed back.
            co_await std::move(shown);
            run->closed = true;
        };
        runDetached(body(run, m_window.get(), filters, sort, ascending, members, tags), m_window.get(), u"test"_s);
        return waitForOverlay<TaskFilterSheet>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Fonts and theme are set once, before any widget exists. The light theme is fixed here
        // because the pill and chip test compares exact colours.
        AppFonts::ensureLoaded();
        AppTheme::applyDarkMode(false);
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
    }
    void init()
    {
        // The backend outlives each test. Without this reset, a route set by an earlier test could
        // answer a later one, and the request counts would include old traffic.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        // Several tests expect different replies to the same GET, such as the rows of
        // dependencyPickerFailures(). A list cached by one of them could otherwise be used in
        // place of the next one's reply.
        DataCache::clearAll();
        m_scope = std::make_unique<RootScope>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 900);
        // The window is handed a plain pointer to the scope, so the scope must exist first and
        // outlive the window. The overlay host is installed on the same window, where host() looks
        // for it.
        test::holdRootScope(m_window.get(), m_scope.get());
        OverlayHost::install(m_window.get());
        m_window->show();
        // The tests check visibility and keyboard focus, which need a window that is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // The window goes first because its widgets may still reach the scope. Leaving this to the
        // destructor would reverse the order, since m_scope is declared after m_window and is
        // therefore destroyed before it.
        m_window.reset();
        m_scope.reset();
        ToastQueue::instance()->clear();
        // Comes last so that events queued by the teardown are handled here and not in the middle
        // of the next test.
        test::drainEvents();
    }
    // Leaves no host registered when this object, and m_ui with it, is destroyed. The process goes
    // on after that, as main() still has other suites to run.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }

    // ---- pill and chips ----

    void pillAndChipsReadAsTheirText()
    {
        // The status is given in lower case on purpose: the pill must still resolve it to its
        // label. The parent window owns this widget and the rows below, so cleanup() deletes them.
        auto *pill = new TaskStatusPill(u"in_progress"_s, Glyph::chevronDown, m_window.get());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(pill);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        // The accessible name is the label a user reads, not the raw status value.
        QCOMPARE(iface->text(QAccessible::Name), u"Working on it"_s);
        // The number is in alpha, red, green, blue order, so the leading FF means fully opaque.
        QCOMPARE(pill->tone().rgba(), 0xFF0078D4u);

        // Five tags with a limit of three give three chips and the text "+2" for the remaining
        // two.
        auto *row = new TaskTagChipRow({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}, 3, m_window.get());
        QCOMPARE(row->chips().size(), 3);
        QCOMPARE(row->moreText(), u"+2"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(row->chips().first())->text(QAccessible::Name), u"a"_s);
        QCOMPARE(row->chips().first()->color().rgba(), 0xFFE53E3Eu);
        // Two tags are under the limit of four, so both get a chip and there is no "more" text.
        auto *all = new TaskTagChipRow({u"a"_s, u"b"_s}, 4, m_window.get());
        QCOMPARE(all->chips().size(), 2);
        QVERIFY(all->moreText().isEmpty());
        auto *none = new TaskTagChipRow({}, 3, m_window.get());
        QVERIFY(none->chips().isEmpty() && none->isHidden());
    }

    // ---- the filter sheet ----

    void sheetApplyHandsBackWhatItWasGiven()
    {
        auto run = std::make_shared<SheetRun>();
        // The filters differ from the defaults, so getting them back shows that Apply returns the
        // sheet's state and not a fresh set.
        TaskFilters given;
        given.priorities = {u"LOW"_s};
        TaskFilterSheet *sheet = openSheet(run, given, TaskSortOption::createdAt, false);
        QVERIFY(sheet);
        QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
        QTRY_VERIFY(run->closed);
        // Apply calls all three callbacks even though nothing was edited, with the filters first,
        // then the sort option, then the direction. Code that reacts to one of them can depend on
        // this order.
        QCOMPARE(run->order, (QStringList{u"filters"_s, u"sort"_s, u"direction"_s}));
        QCOMPARE(*run->filters, given);
        QCOMPARE(*run->sort, TaskSortOption::createdAt);
        QCOMPARE(*run->ascending, false);
    }

    // Edits live in the sheet's copy: closing any other way hands nothing back, and "Clear All"
    // then "Apply" hands back the defaults.
    void sheetCopyIsDiscardedOrApplied()
    {
        TaskFilters given;
        given.statuses = {u"PENDING"_s};
        given.assigneeId = u"u1"_s;
        {
            auto run = std::make_shared<SheetRun>();
            TaskFilterSheet *sheet = openSheet(run, given, TaskSortOption::priority, true);
            QVERIFY(sheet);
            // Makes two edits, a chip and then "Clear All", and checks that the sheet's own
            // filters changed. That way the empty order list at the end proves the edits were
            // dropped, not that there were none.
            QTest::mouseClick(sheet->chip(u"Blocked"_s), Qt::LeftButton);
            QVERIFY(sheet->filters().statuses.contains(u"BLOCKED"_s));
            QTest::mouseClick(sheet->clearAllButton(), Qt::LeftButton);
            QCOMPARE(sheet->filters(), TaskFilters::defaults());
            tapBarrier();
            QTRY_VERIFY(run->closed);
            QVERIFY(run->order.isEmpty());
        }
        auto run = std::make_shared<SheetRun>();
        TaskFilterSheet *sheet = openSheet(run, given, TaskSortOption::priority, false);
        // The button is on show because the given filters are not the defaults, and it goes away
        // as soon as clearing leaves nothing to reset.
        QVERIFY(sheet && sheet->clearAllButton()->isVisible());
        QTest::mouseClick(sheet->clearAllButton(), Qt::LeftButton);
        QVERIFY(!sheet->clearAllButton()->isVisible());
        QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
        QTRY_VERIFY(run->closed);
        QCOMPARE(*run->filters, TaskFilters::defaults());
        // "Clear All" resets the sorting along with the filters: the sheet was opened with
        // priority descending and hands back due date ascending.
        QCOMPARE(*run->sort, TaskSortOption::dueDate);
        QCOMPARE(*run->ascending, true);
    }

    void sheetChipsToggleAndReport()
    {
        auto run = std::make_shared<SheetRun>();
        TaskFilterSheet *sheet =
            openSheet(run, TaskFilters::defaults(), TaskSortOption::dueDate, false, {}, {u"kitchen"_s, u"bar"_s});
        QVERIFY(sheet);
        // A descending due-date sort alone is no reason to clear.
        QVERIFY(!sheet->clearAllButton()->isVisible());
        // Fixes the order of the sections: sort, status, priority, due date, then the tags as they
        // were passed in. The labels are all different, and the lookups by text below depend on
        // that.
        QStringList labels;
        for (TaskSheetChip *c : sheet->chips())
            labels << c->text();
        QCOMPARE(labels,
                 (QStringList{u"Due Date"_s, u"Priority"_s, u"Created"_s, u"A-Z"_s, u"Pending"_s, u"In Progress"_s,
                              u"Blocked"_s, u"Completed"_s, u"Cancelled"_s, u"HIGH"_s, u"MEDIUM"_s, u"LOW"_s, u"All"_s,
                              u"Overdue"_s, u"Today"_s, u"This Week"_s, u"Upcoming"_s, u"kitchen"_s, u"bar"_s}));
        QVERIFY(!sheet->memberSearch()); // no members, no assignee section

        TaskSheetChip *priority = sheet->chip(u"Priority"_s);
        // The sheet was opened descending, yet choosing another sort option starts it ascending.
        // Tapping the option already chosen flips the direction, so the second tap gives
        // descending.
        QTest::mouseClick(priority, Qt::LeftButton);
        QCOMPARE(sheet->sortOption(), TaskSortOption::priority);
        QVERIFY(sheet->sortAscending());
        // A changed sort option is enough to offer "Clear All", even with no filter set.
        QVERIFY(sheet->clearAllButton()->isVisible());
        QTest::mouseClick(priority, Qt::LeftButton);
        QVERIFY(!sheet->sortAscending());
        // Sort options are one choice among several, hence the radio button role. The direction is
        // put in the description, so it is not conveyed by looks alone.
        QAccessibleInterface *sortIface = QAccessible::queryAccessibleInterface(priority);
        QCOMPARE(sortIface->role(), QAccessible::RadioButton);
        QVERIFY(sortIface->state().checked);
        QCOMPARE(sortIface->text(QAccessible::Description), u"Descending"_s);
        // The direction was descending at this point, so ascending here shows that moving to
        // another option resets it instead of carrying it over.
        QTest::mouseClick(sheet->chip(u"Created"_s), Qt::LeftButton);
        QCOMPARE(sheet->sortOption(), TaskSortOption::createdAt);
        QVERIFY(sheet->sortAscending());
        QVERIFY(!QAccessible::queryAccessibleInterface(priority)->state().checked);

        // Status chips read as check boxes; a second tap empties the set again.
        TaskSheetChip *blocked = sheet->chip(u"Blocked"_s);
        QAccessibleInterface *blockedIface = QAccessible::queryAccessibleInterface(blocked);
        QCOMPARE(blockedIface->role(), QAccessible::CheckBox);
        QCOMPARE(blockedIface->text(QAccessible::Name), u"Blocked"_s);
        QVERIFY(!blockedIface->state().checked);
        // Uses the chip as assistive technology would, through its first accessible action. The
        // check after it retries because the effect may need a pass of the event loop, unlike the
        // mouse clicks, whose results are read at once.
        blockedIface->actionInterface()->doAction(blockedIface->actionInterface()->actionNames().first());
        QTRY_VERIFY(sheet->filters().statuses == QSet<QString>{u"BLOCKED"_s});
        QVERIFY(QAccessible::queryAccessibleInterface(blocked)->state().checked);
        QTest::mouseClick(blocked, Qt::LeftButton);
        QVERIFY(sheet->filters().statuses.isEmpty());
        QVERIFY(!QAccessible::queryAccessibleInterface(blocked)->state().checked);

        // The selected due chip stays selected when tapped again.
        TaskSheetChip *today = sheet->chip(u"Today"_s);
        QTest::mouseClick(today, Qt::LeftButton);
        QTest::mouseClick(today, Qt::LeftButton);
        QCOMPARE(sheet->filters().dueDateFilter, TaskDueDateFilter::today);
        // Due dates are a single choice: picking "Today" takes the selection away from "All".
        QVERIFY(today->isSelected() && !sheet->chip(u"All"_s)->isSelected());

        QTest::mouseClick(sheet->chip(u"bar"_s), Qt::LeftButton);
        QTest::mouseClick(sheet->chip(u"HIGH"_s), Qt::LeftButton);
        QCOMPARE(sheet->filters().tags, QSet<QString>{u"bar"_s});
        QCOMPARE(sheet->filters().priorities, QSet<QString>{u"HIGH"_s});
        QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
        QTRY_VERIFY(run->closed);
        // The edits made by tapping chips reach the callbacks, not just the sheet's own copy.
        QCOMPARE(run->filters->dueDateFilter, TaskDueDateFilter::today);
        QCOMPARE(*run->sort, TaskSortOption::createdAt);
    }

    void sheetMemberSearch()
    {
        QList<User> members;
        // Twelve named members and one nameless one make thirteen, more than the ten the sheet
        // lists without a search. Being last, the nameless one starts out beyond that limit.
        const QStringList names{u"Ria Sen"_s,   u"Kiran Das"_s, u"Omar Haddad"_s, u"Lena Fischer"_s,
                                u"Tom Baker"_s, u"Ana Lima"_s,  u"Ben Ode"_s,     u"Cy Young"_s,
                                u"Dee Park"_s,  u"Eli Stone"_s, u"Fay Wong"_s,    u"Gus Hale"_s};
        for (int i = 0; i < names.size(); ++i)
            members << member(u"m"_s + QString::number(i), names.at(i));
        members << member(u"nameless"_s, std::nullopt, u"someone@example.test"_s);
        auto run = std::make_shared<SheetRun>();
        TaskFilterSheet *sheet = openSheet(run, TaskFilters::defaults(), TaskSortOption::dueDate, true, members);
        QVERIFY(sheet && sheet->memberSearch());
        QLineEdit *edit = sheet->memberSearch()->lineEdit();
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(edit);
        QCOMPARE(field->role(), QAccessible::EditableText);
        QCOMPARE(field->text(QAccessible::Name), u"Search team members..."_s);

        QCOMPARE(sheet->shownMemberRows().size(), 11); // "All Team Members" and ten members
        QCOMPARE(sheet->shownMemberRows().first()->label(), u"All Team Members"_s);
        QVERIFY(sheet->shownMemberRows().first()->isChosen());
        // Thirteen members less the ten listed leaves 3. The "All Team Members" row is not counted
        // among the ten.
        QCOMPARE(sheet->moreMembersText(), u"3 more members..."_s);

        // The search ignores case and matches inside a name: "AN" finds "Kiran" as well as "Ana".
        // The "All Team Members" row stays whatever is typed, so the choice can still be undone.
        QTest::keyClicks(edit, u"AN"_s);
        QCOMPARE(rowLabels(sheet->shownMemberRows()),
                 (QStringList{u"All Team Members"_s, u"Kiran Das"_s, u"Ana Lima"_s}));
        QVERIFY(sheet->moreMembersText().isEmpty());
        // Row 2 is Ana Lima, who sits at index 5 in names and so has the id "m5". The check would
        // catch a row number being used as an index into the unfiltered list.
        QTest::mouseClick(sheet->shownMemberRows().at(2), Qt::LeftButton);
        QCOMPARE(sheet->filters().assigneeId.value_or(QString()), u"m5"_s);
        QVERIFY(sheet->shownMemberRows().at(2)->isChosen() && !sheet->shownMemberRows().first()->isChosen());

        // The nameless member shows by e-mail with "?" and no text finds it.
        edit->clear();
        QTest::keyClicks(edit, u"some"_s);
        QCOMPARE(rowLabels(sheet->shownMemberRows()), QStringList{u"All Team Members"_s});
        edit->clear();
        // Dropping the first ten leaves Fay Wong, Gus Hale and the nameless member. Three fit
        // under the limit of ten, so the nameless one is listed without a search.
        for (int i = 0; i < 10; ++i)
            members.removeFirst();
        // Closes the sheet without Apply. The test waits for its coroutine to end before opening
        // the second one, so waitForOverlay() cannot pick up the old sheet.
        ElegantModalSheet::pop(sheet);
        QTRY_VERIFY(run->closed);
        auto second = std::make_shared<SheetRun>();
        sheet = openSheet(second, TaskFilters::defaults(), TaskSortOption::dueDate, true, members);
        QVERIFY(sheet);
        const QList<TaskSheetRow *> rows = sheet->shownMemberRows();
        QCOMPARE(rows.last()->label(), u"someone@example.test"_s);
        QCOMPARE(rows.last()->avatar(), u"?"_s);
        // Choosing "All Team Members" leaves the assignee unset; it is not stored as an id of its
        // own.
        QTest::mouseClick(rows.first(), Qt::LeftButton);
        QVERIFY(!sheet->filters().assigneeId);
        ElegantModalSheet::pop(sheet);
        QTRY_VERIFY(second->closed);
    }

    // ---- the pickers ----

    void statusPicker_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<int>("reply"); // 0: nothing is sent
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("toast");
        // The labels are those the menu shows, not status values: choosing "Stuck" must send
        // BLOCKED. The last row uses a lower-case status to check that choosing the current status
        // is recognised whatever its case.
        QTest::newRow("to stuck") << u"PENDING"_s << u"Stuck"_s << 200 << true << QString();
        QTest::newRow("refused") << u"PENDING"_s << u"Done"_s << 500 << false << u"Could not change status"_s;
        QTest::newRow("done for completed sends nothing") << u"completed"_s << u"Done"_s << 0 << false << QString();
    }
    void statusPicker()
    {
        QFETCH(QString, current);
        QFETCH(QString, choose);
        QFETCH(int, reply);
        QFETCH(bool, changed);
        QFETCH(QString, toast);
        // A successful reply echoes the status found in the request. The check for BLOCKED on the
        // returned task therefore covers both what was sent for "Stuck" and what was read back.
        m_backend.on(u"PUT"_s, u"/tasks/:id/status"_s, [reply](const FakeRequest &r) {
            if (reply != 200)
                return FakeResponse::json(reply, QJsonObject{{u"message"_s, u"no"_s}});
            return FakeResponse::json(data(taskJson(u"t1"_s, r.jsonObject().value(u"status"_s).toString())));
        });
        auto *anchor = new QPushButton(u"status"_s, m_window.get());
        // A child added to a window that is already visible stays hidden until it is shown itself.
        anchor->show();
        const auto out = start(
            pickTaskStatus(test::services().tasks(), anchor, m_window.get(), readTask(taskJson(u"t1"_s, current))));
        QList<ElegantPopupMenuRow *> rows;
        // Fetches the rows again on each poll until the menu holds exactly four. While no overlay
        // is open, rows keeps its earlier value, so the size check fails and the wait goes on.
        QTRY_VERIFY((rows = top() ? top()->findChildren<ElegantPopupMenuRow *>() : rows).size() == 4);
        QStringList labels;
        // A star marks the selected row, so one comparison covers the labels, their order and the
        // selection. There is no row for a cancelled status.
        for (ElegantPopupMenuRow *r : rows)
            labels << r->item().label + (r->isSelected() ? u"*"_s : QString());
        const QString mark = current.toUpper() == u"COMPLETED" ? u"Done*"_s : u"Done"_s;
        QCOMPARE(labels, (QStringList{current == u"PENDING" ? u"Not started*"_s : u"Not started"_s, u"Working on it"_s,
                                      u"Stuck"_s, mark}));
        for (ElegantPopupMenuRow *r : rows)
            if (r->item().label == choose)
                QTest::mouseClick(r, Qt::LeftButton);
        QTRY_VERIFY(out->done);
        QCOMPARE(out->task.has_value(), changed);
        // Rows with reply 0 must end without any request, so the expected count is 0 for them and
        // 1 for the others, refused or not.
        QCOMPARE(sent(u"PUT"_s, u"/tasks/t1/status"_s).size(), reply ? 1 : 0);
        if (changed)
            QCOMPARE(out->task->status, u"BLOCKED"_s);
        QCOMPARE(toastTitles(), toast.isEmpty() ? QStringList() : QStringList{toast});
    }
    void statusMenuClosedWithoutChoice()
    {
        auto *anchor = new QPushButton(u"status"_s, m_window.get());
        anchor->show();
        const auto out =
            start(pickTaskStatus(test::services().tasks(), anchor, m_window.get(), readTask(taskJson(u"t1"_s))));
        QTRY_VERIFY(top());
        tapBarrier();
        QTRY_VERIFY(out->done);
        QVERIFY(!out->task);
        // No PUT route is set in this test. The check covers every recorded request, not just
        // status changes.
        QVERIFY(m_backend.requests().isEmpty());
    }

    // A view that leaves while the change is on its way gets no task back, and a refusal of the
    // change (which belongs to the session, not the view) is still said, on the window.
    void pickerOfAViewThatLeftStillToastsARefusal()
    {
        // The delay keeps the refusal on its way long enough for the test to delete the view
        // first.
        m_backend.on(u"PUT"_s, u"/tasks/:id/status"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"no"_s}}).withDelay(300));
        // The picker is given this view, and its anchor is a child of it, while start() runs the
        // recording coroutine on the window. Deleting the view thus ends the picker's use of it,
        // but the outcome is still recorded.
        auto *view = new QWidget(m_window.get());
        auto *anchor = new QPushButton(u"status"_s, view);
        view->show();
        const auto out = start(pickTaskStatus(test::services().tasks(), anchor, view, readTask(taskJson(u"t1"_s))));
        QList<ElegantPopupMenuRow *> rows;
        QTRY_VERIFY((rows = top() ? top()->findChildren<ElegantPopupMenuRow *>() : rows).size() == 4);
        QTest::mouseClick(rows.at(2), Qt::LeftButton);
        // Waits until the change has arrived at the backend. Deleting the view any earlier could
        // test a change that was never sent.
        QTRY_COMPARE(sent(u"PUT"_s, u"/tasks/t1/status"_s).size(), 1);
        delete view;
        QTRY_VERIFY(out->done);
        QVERIFY(!out->task);
        // Longer than the 300 ms delay, so the refusal has had time to come back before the toast
        // is looked for.
        QTest::qWait(400);
        QTRY_COMPARE(toastTitles(), QStringList{u"Could not change status"_s});
    }

    void duePicker_data()
    {
        QTest::addColumn<bool>("dated");
        QTest::addColumn<QString>("press"); // "Done", "Clear due date" or "Cancel"
        QTest::addColumn<int>("reply");
        // "day" expects the chosen date in the request, "null" expects an explicit null, and an
        // empty string goes with the row that sends nothing.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("toast");
        QTest::newRow("set") << false << u"Done"_s << 200 << u"day"_s << QString();
        QTest::newRow("set refused") << true << u"Done"_s << 500 << u"day"_s << u"Could not set due date"_s;
        QTest::newRow("clear") << true << u"Clear due date"_s << 200 << u"null"_s << QString();
        QTest::newRow("clear refused") << true << u"Clear due date"_s << 500 << u"null"_s
                                       << u"Could not clear due date"_s;
        QTest::newRow("cancel") << true << u"Cancel"_s << 0 << QString() << QString();
    }
    void duePicker()
    {
        QFETCH(bool, dated);
        QFETCH(QString, press);
        QFETCH(int, reply);
        QFETCH(QString, body);
        QFETCH(QString, toast);
        m_backend.on(u"PUT"_s, u"/tasks/:id"_s, [reply](const FakeRequest &) {
            if (reply != 200)
                return FakeResponse::json(reply, QJsonObject{{u"message"_s, u"no"_s}});
            return FakeResponse::json(data(taskJson(u"t1"_s)));
        });
        QJsonObject json = taskJson(u"t1"_s);
        const QDate today = QDate::currentDate();
        if (dated)
            json.insert(u"dueDate"_s, QDateTime(today, QTime(12, 0), QTimeZone::utc()).toString(Qt::ISODate));
        const auto out = start(pickTaskDueDate(test::services().tasks(), m_window.get(), readTask(json)));
        auto *dialog = waitForOverlay<ElegantDatePickerDialog>();
        QVERIFY(dialog);
        // "Clear due date" is offered only for a task that has one. A missing button and a hidden
        // one both count as not offered.
        QCOMPARE(dialog->clearButton() != nullptr && dialog->clearButton()->isVisible(), dated);
        // A day of the month on show: the 5th, sent as noon UTC of that very date.
        const QDate chosen(today.year(), today.month(), 5);
        // Every month has a 5th, so the chosen day exists whenever the test runs.
        if (press == u"Done") {
            CalendarDayCell *cell = nullptr;
            // Compares whole dates, not day numbers, so a 5th belonging to another month would not
            // match. Hidden cells are skipped, as a click on one would not be what a user can do.
            for (CalendarDayCell *c : dialog->findChildren<CalendarDayCell *>())
                if (c->day() == chosen && c->isVisible())
                    cell = c;
            QVERIFY(cell);
            QTest::mouseClick(cell, Qt::LeftButton);
            QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
        } else if (press == u"Cancel") {
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        } else {
            QTest::mouseClick(dialog->clearButton(), Qt::LeftButton);
        }
        QTRY_VERIFY(out->done);
        const QList<FakeRequest> puts = sent(u"PUT"_s, u"/tasks/t1"_s);
        QCOMPARE(puts.size(), reply ? 1 : 0);
        if (body == u"null") {
            // isNull() is false for a key that is absent, so this proves dueDate was sent as an
            // explicit null and not just left out.
            QVERIFY(puts.first().jsonObject().value(u"dueDate"_s).isNull());
        } else if (body == u"day") {
            // Noon UTC falls on the same calendar date in zones from twelve hours behind UTC to
            // just under twelve ahead, so the day does not shift for users there.
            QCOMPARE(puts.first().jsonObject().value(u"dueDate"_s).toString(),
                     chosen.toString(Qt::ISODate) + u"T12:00:00.000Z"_s);
        }
        // A refusal and a cancel both return no task; the toast in the next check is what tells
        // them apart.
        QCOMPARE(out->task.has_value(), reply == 200);
        QCOMPARE(toastTitles(), toast.isEmpty() ? QStringList() : QStringList{toast});
    }

    void assigneePicker_data()
    {
        QTest::addColumn<QString>("assigned"); // empty: nobody
        QTest::addColumn<QString>("choose");
        QTest::addColumn<int>("reply");
        // Holds "null" for a JSON null and an id otherwise; it is not read for rows where reply is
        // 0.
        QTest::addColumn<QString>("sentValue");
        QTest::addColumn<QString>("toast");
        // A successful change of assignee is confirmed with a toast, whereas success in the status
        // and due date pickers stays silent.
        QTest::newRow("unassign") << u"m1"_s << u"Unassigned"_s << 200 << u"null"_s << u"Task unassigned"_s;
        QTest::newRow("reassign") << u"m1"_s << u"Lena Fischer"_s << 200 << u"m2"_s << u"Task reassigned"_s;
        QTest::newRow("refused") << QString() << u"Lena Fischer"_s << 500 << u"m2"_s
                                 << u"Could not change the assignee"_s;
        QTest::newRow("same member sends nothing") << u"m1"_s << u"Ria Sen"_s << 0 << QString() << QString();
        QTest::newRow("nobody to nobody") << QString() << u"Unassigned"_s << 0 << QString() << QString();
    }
    void assigneePicker()
    {
        QFETCH(QString, assigned);
        QFETCH(QString, choose);
        QFETCH(int, reply);
        QFETCH(QString, sentValue);
        QFETCH(QString, toast);
        m_backend.on(u"PUT"_s, u"/tasks/:id"_s, [reply](const FakeRequest &) {
            if (reply != 200)
                return FakeResponse::json(reply, QJsonObject{{u"message"_s, u"no"_s}});
            return FakeResponse::json(data(taskJson(u"t1"_s)));
        });
        QJsonObject json = taskJson(u"t1"_s);
        if (!assigned.isEmpty())
            json.insert(u"assignedTo"_s, assigned);
        // The third member has no name and appears here as "Unknown", although an e-mail is set.
        // The filter sheet's rows use the e-mail in that case.
        const QList<User> members{member(u"m1"_s, u"Ria Sen"_s), member(u"m2"_s, u"Lena Fischer"_s),
                                  member(u"m3"_s, std::nullopt)};
        const auto out = start(pickTaskAssignee(test::services().tasks(), m_window.get(), readTask(json), members));
        auto *sheet = waitForOverlay<AssigneePickerSheet>();
        QVERIFY(sheet);
        // Each row becomes avatar, bar, label and a star if chosen, such as "R|Ria Sen*".
        // "Unassigned" has no avatar text and is expected without a star even when nobody is
        // assigned.
        QStringList labels;
        for (TaskSheetRow *r : sheet->rows())
            labels << r->avatar() + u'|' + r->label() + (r->isChosen() ? u"*"_s : QString());
        QCOMPARE(labels, (QStringList{u"|Unassigned"_s, u"R|Ria Sen"_s + (assigned == u"m1" ? u"*"_s : QString()),
                                      u"L|Lena Fischer"_s, u"?|Unknown"_s}));
        for (TaskSheetRow *r : sheet->rows())
            if (r->label() == choose)
                QTest::mouseClick(r, Qt::LeftButton);
        QTRY_VERIFY(out->done);
        const QList<FakeRequest> puts = sent(u"PUT"_s, u"/tasks/t1"_s);
        QCOMPARE(puts.size(), reply ? 1 : 0);
        if (reply) {
            // A missing key would turn into an empty string here and not "null", so the unassign
            // row also checks that the null is really in the request.
            const QJsonValue value = puts.first().jsonObject().value(u"assignedTo"_s);
            QCOMPARE(value.isNull() ? u"null"_s : value.toString(), sentValue);
        }
        QCOMPARE(out->task.has_value(), reply == 200);
        QCOMPARE(toastTitles(), toast.isEmpty() ? QStringList() : QStringList{toast});
    }
    void assigneePickerNeedsThePermission()
    {
        // A membership whose permissions mention viewing tasks but not reassigning them, made
        // current in this test's scope before the picker starts.
        SessionTeamMembership membership;
        membership.leaderId = u"L1"_s;
        membership.leaderName = u"Leader"_s;
        membership.permissions = TeamMemberPermissions::fromJson(QJsonObject{{u"task_view"_s, true}});
        QCoro::waitFor(m_scope->teamContext().setCurrentTeam(u"L1"_s, membership));
        const auto out = start(pickTaskAssignee(test::services().tasks(), m_window.get(), readTask(taskJson(u"t1"_s)),
                                                {member(u"m1"_s, u"Ria Sen"_s)}));
        // The test touches no control: the picker has to end by itself, with a toast and without
        // opening its sheet.
        QTRY_VERIFY(out->done);
        QVERIFY(!out->task);
        QVERIFY(!top());
        QCOMPARE(toastTitles(), QStringList{u"You don't have permission to reassign tasks"_s});
        // Absence can only be checked once traffic has settled; a request still on its way would
        // be missed by the next line.
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(sent(u"PUT"_s, u"/tasks/t1"_s).isEmpty());
        // Undoes the switch to the team, so that it does not carry over into later tests.
        QCoro::waitFor(m_scope->teamContext().clearAndNavigateToPersonal());
    }

    // The sheet lists the other tasks, without the task's steps, what it waits on, and what
    // waits on it directly (t2) or through another task (t3, which waits on t2).
    void dependencyPicker()
    {
        // In each reference, id names the other task and dependencyId names the link. Here s1 is a
        // step of t1, t1 waits on t5, and t2 waits on t1 through link d1, which t2 records from
        // its own side as well.
        QJsonObject self = taskJson(u"t1"_s);
        self.insert(u"childTasks"_s, QJsonArray{taskJson(u"s1"_s)});
        self.insert(u"dependsOn"_s, QJsonArray{QJsonObject{{u"dependencyId"_s, u"d0"_s}, {u"id"_s, u"t5"_s}}});
        self.insert(u"blocking"_s, QJsonArray{QJsonObject{{u"dependencyId"_s, u"d1"_s}, {u"id"_s, u"t2"_s}}});
        QJsonObject t2 = taskJson(u"t2"_s);
        t2.insert(u"dependsOn"_s, QJsonArray{QJsonObject{{u"dependencyId"_s, u"d1"_s}, {u"id"_s, u"t1"_s}}});
        // The link from t3 to t2 is recorded on t3 alone, so finding it takes a walk through the
        // whole list and not just t1's own references.
        QJsonObject t3 = taskJson(u"t3"_s);
        t3.insert(u"dependsOn"_s, QJsonArray{QJsonObject{{u"dependencyId"_s, u"d2"_s}, {u"id"_s, u"t2"_s}}});
        QJsonObject t4 = taskJson(u"t4"_s);
        // The title lacks the word "invoice", so the search below can find this task only through
        // its description.
        t4.insert(u"title"_s, u"Order the wine"_s);
        t4.insert(u"description"_s, u"Pay the invoice first"_s);
        QJsonObject t6 = taskJson(u"t6"_s, u"IN_PROGRESS"_s);
        t6.insert(u"title"_s, u"Print the menus"_s);
        // The list holds t1 itself and every excluded kind next to the two valid choices, t4 and
        // t6, so each exclusion has something to remove.
        m_backend.on(u"GET"_s, u"/tasks"_s,
                     FakeResponse::json(data(QJsonArray{self, t2, t3, t4, taskJson(u"t5"_s), taskJson(u"s1"_s), t6})));
        m_backend.on(u"POST"_s, u"/tasks/:id/dependencies"_s,
                     FakeResponse::json(data(QJsonObject{{u"id"_s, u"d9"_s}})));
        // The reply to the POST carries just an id, so this route is there for reading the task
        // itself after the link is made.
        m_backend.on(u"GET"_s, u"/tasks/:id"_s, FakeResponse::json(data(taskJson(u"t1"_s))));
        const auto out = start(pickTaskDependency(test::services().tasks(), m_window.get(), readTask(self)));
        auto *sheet = waitForOverlay<DependencyPickerSheet>();
        QVERIFY(sheet);
        QStringList listed;
        for (DependencyRow *r : sheet->visibleRows())
            listed << r->task().id;
        QCOMPARE(listed, (QStringList{u"t4"_s, u"t6"_s}));
        // The sheet puts the cursor in its search field without a click. The check retries because
        // focus may arrive after the sheet is visible.
        QTRY_VERIFY(sheet->searchField()->lineEdit()->hasFocus());
        // Blanks alone do not filter. The next word is typed after them, so the field then holds "
        // INVOICE", which must still match "invoice" in t4's description: outer blanks and case
        // are ignored.
        QTest::keyClicks(sheet->searchField()->lineEdit(), u"  "_s);
        QCOMPARE(sheet->visibleRows().size(), 2);
        QTest::keyClicks(sheet->searchField()->lineEdit(), u"INVOICE"_s);
        QCOMPARE(sheet->visibleRows().size(), 1);
        // setText() replaces the whole field, whereas the typing above added to it.
        sheet->searchField()->lineEdit()->setText(u"zzz"_s);
        QVERIFY(sheet->visibleRows().isEmpty() && sheet->showsNoMatches());
        sheet->searchField()->lineEdit()->setText(u"menus"_s);
        QCOMPARE(sheet->visibleRows().size(), 1);
        QTest::mouseClick(sheet->visibleRows().first(), Qt::LeftButton);
        QTRY_VERIFY(out->done);
        QVERIFY(out->task);
        const QList<FakeRequest> posts = sent(u"POST"_s, u"/tasks/t1/dependencies"_s);
        QCOMPARE(posts.size(), 1);
        // The body names t6, the task being waited on, while the path names t1, the task that
        // waits.
        QCOMPARE(posts.first().jsonObject().value(u"dependsOnTaskId"_s).toString(), u"t6"_s);
        QVERIFY(toastTitles().isEmpty());
    }
    void dependencyPickerFailures_data()
    {
        QTest::addColumn<QString>("listReply"); // "fail", "none" or "ok" (then the link fails)
        QTest::addColumn<QString>("toast");
        QTest::newRow("load fails") << u"fail"_s << u"Couldn't load your tasks"_s;
        QTest::newRow("nothing to link") << u"none"_s << u"No other tasks to link"_s;
        QTest::newRow("link refused") << u"ok"_s << u"Couldn't add the dependency"_s;
    }
    void dependencyPickerFailures()
    {
        QFETCH(QString, listReply);
        QFETCH(QString, toast);
        QJsonObject self = taskJson(u"t1"_s);
        // With t2 waiting on t1, the "none" list of t1 and t2 has nothing left to offer, although
        // it is not empty. In the "ok" list t3 has no such link, so it makes the one row.
        self.insert(u"blocking"_s, QJsonArray{QJsonObject{{u"dependencyId"_s, u"d1"_s}, {u"id"_s, u"t2"_s}}});
        if (listReply == u"fail")
            m_backend.on(u"GET"_s, u"/tasks"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        else if (listReply == u"none")
            m_backend.on(u"GET"_s, u"/tasks"_s, FakeResponse::json(data(QJsonArray{self, taskJson(u"t2"_s)})));
        else
            m_backend.on(u"GET"_s, u"/tasks"_s, FakeResponse::json(data(QJsonArray{self, taskJson(u"t3"_s)})));
        // Set for all rows but reached only by "ok", where the sheet opens and a task is chosen.
        // The other two must end without opening it.
        m_backend.on(u"POST"_s, u"/tasks/:id/dependencies"_s,
                     FakeResponse::json(409, QJsonObject{{u"message"_s, u"cycle"_s}}));
        const auto out = start(pickTaskDependency(test::services().tasks(), m_window.get(), readTask(self)));
        if (listReply == u"ok") {
            auto *sheet = waitForOverlay<DependencyPickerSheet>();
            QVERIFY(sheet && sheet->visibleRows().size() == 1);
            QTest::mouseClick(sheet->visibleRows().first(), Qt::LeftButton);
        }
        QTRY_VERIFY(out->done);
        QVERIFY(!out->task);
        QCOMPARE(toastTitles(), QStringList{toast});
    }

    // The devbackend's tasks carry what the pickers and filters need: every status, overdue and
    // undated tasks, and a chain of waits, which the dependency sheet keeps out.
    void devbackendTasks()
    {
        FakeBackend dev;
        // A second backend, local to this test, serves the development tasks, so the shared one
        // keeps its own routes.
        test::installTaskRoutes(dev, u"demo-user-1"_s);
        QVERIFY(dev.listen());
        EnvConfig::setAllBaseUrlsForTesting(dev.origin());
        // Runs on every way out, including a failed check that returns early, so later tests reach
        // the shared backend again. Being declared after dev, it runs before dev is destroyed.
        const auto restore = qScopeGuard([this] { EnvConfig::setAllBaseUrlsForTesting(m_backend.origin()); });
        const std::optional<QList<Task>> tasks = QCoro::waitFor(test::services().tasks().getAllUserTasks(nullptr));
        QVERIFY(tasks && !tasks->isEmpty());
        QSet<QString> statuses;
        // Upper-cased so that the check below does not depend on how the backend writes a status.
        for (const Task &t : *tasks)
            statuses.insert(t.status.toUpper());
        for (const char *s : {"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED", "CANCELLED"})
            QVERIFY2(statuses.contains(QLatin1String(s)), s);
        TaskFilters overdue;
        overdue.dueDateFilter = TaskDueDateFilter::overdue;
        QVERIFY(!filterTasks(*tasks, overdue).isEmpty());
        QVERIFY(std::any_of(tasks->cbegin(), tasks->cend(), [](const Task &t) { return !t.dueDate; }));
        // A chain: a task waits on one that itself waits on a third.
        QHash<QString, Task> byId;
        for (const Task &t : *tasks)
            byId.insert(t.id, t);
        // Looks for A waiting on B while B waits on C, and keeps A as chainStart and C as
        // chainEnd. References to tasks outside the list are skipped, and if several chains exist,
        // the last one found is used.
        QString chainStart, chainEnd;
        for (const Task &t : *tasks)
            for (const TaskRef &ref : t.dependsOn)
                if (byId.contains(ref.id) && !byId.value(ref.id).dependsOn.isEmpty()) {
                    chainStart = t.id;
                    chainEnd = byId.value(ref.id).dependsOn.first().id;
                }
        // Empty means no chain was found, in which case the checks below would have nothing to
        // test.
        QVERIFY(!chainEnd.isEmpty());
        const std::optional<Task> end = QCoro::waitFor(test::services().tasks().getTaskById(nullptr, chainEnd));
        QVERIFY(end);
        QStringList candidates;
        // With A waiting on B and B on C, neither A nor B may be offered to C: if C then waited on
        // either, the tasks would wait on each other in a circle. C itself must not be offered
        // either.
        for (const Task &t : dependencyCandidates(*end, *tasks))
            candidates << t.id;
        for (const Task &t : *tasks)
            for (const TaskRef &ref : t.dependsOn)
                if (ref.id == chainEnd)
                    QVERIFY2(!candidates.contains(t.id), qPrintable(t.id));
        QVERIFY(!candidates.contains(chainEnd));
        QVERIFY2(!candidates.contains(chainStart), qPrintable(chainStart)); // waits through another
        // Without this, an empty list of candidates would pass all the exclusion checks above.
        QVERIFY(!candidates.isEmpty());
    }
};

// Needs the QApplication made in main(), since the tests create widgets. The return value is
// nonzero when a test fails, which is what main() collects.
int runTaskWidgetsTest(int argc, char *argv[])
{
    TaskWidgetsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_task_widgets.moc"
