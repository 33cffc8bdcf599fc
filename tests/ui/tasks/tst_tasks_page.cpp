/*
 * Runs the tasks page in a real window against canned HTTP answers, then checks the widgets, the
 * stored preferences and the backend's request log. A test registers its routes first, stores the
 * view or dimension it needs next and opens the page last, since opening starts the first load.
 * The backend, the window and the global stores are shared by the whole class, so init and cleanup
 * reset them around each test row. Answers, rebuilt cards and fades arrive through the event loop,
 * which is why such results are polled with the QTRY macros. Cards may be replaced when the list
 * is laid out again, so tests often look them up anew by task id.
 */
#include "app/core_services.h"
#include "app_window.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/tasks/task_card.h"
#include "features/tasks/task_detail_page_v2.h"
#include "features/tasks/task_filter_sheet.h"
#include "features/tasks/task_grid_view.h"
#include "features/tasks/task_list.h"
#include "features/tasks/task_sort_options.h"
#include "features/tasks/task_state_provider.h"
#include "features/tasks/task_visuals.h"
#include "features/tasks/tasks_page.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_segmented_control.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/toast_queue.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "platform/router/url_router.h"
#include "recording_ui_host.h"
#include "services/auth/auth_state.h"
#include "services/http/data_cache.h"
#include "state/active_screen_context.h"
#include "task_routes.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// The title is derived from the id, and checks such as the accessible name "Task a" rely on that.
// The fields in extra go in last and replace a default of the same key. For example, task("p",
// "PENDING", {{"childCount", 3}}) gives id "p", title "Task p", status "PENDING" and childCount 3.
QJsonObject task(const QString &id, const QString &status = u"PENDING"_s, const QJsonObject &extra = {})
{
    QJsonObject t{{u"id"_s, id}, {u"title"_s, u"Task "_s + id}, {u"status"_s, status}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

// Wraps the tasks as {"data": [...]}, in the order given. An empty list gives a successful answer
// with an empty array, which is a different case from the 500 answers and the null data some tests
// serve.
FakeResponse listOf(const QList<QJsonObject> &tasks)
{
    QJsonArray array;
    for (const QJsonObject &t : tasks)
        array.append(t);
    return FakeResponse::json(QJsonObject{{u"data"_s, array}});
}

// Titles in queue order. Tests only ask whether a title is contained, so other toasts do not
// disturb them, and cleanup empties the queue so that a title seen here belongs to the running
// test.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title;
    return out;
}

// The page's own load and the fetch of a task's steps are both GET /tasks; only the parentTaskId
// query item tells them apart. Without that test, unfolding a task would count as a reload of the
// page.
bool isTopLevelList(const FakeRequest &r)
{
    return r.method == u"GET" && r.path == u"/tasks" && !r.query.hasQueryItem(u"parentTaskId"_s);
}

} // namespace

// The tasks page in the application's router, through the real client to the fake backend:
// which view shows, loads that race, unfolding steps, the board's columns and tabs, status
// changes from a card, the snapshot, and the return from a task's page.
class TasksPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    test::AppWindow m_app;
    // Owns the buttons made by action(). They are released in cleanup before the window closes, so
    // they go before the page whose factories built them.
    std::vector<std::unique_ptr<QWidget>> m_built;

    // The route matches the path alone, so a fetch of steps would get this same list. Tests that
    // unfold a task register a handler that looks at parentTaskId instead.
    void serveTasks(const QList<QJsonObject> &tasks) { m_backend.on(u"GET"_s, u"/tasks"_s, listOf(tasks)); }

    // Opens the window, goes to /tasks and returns the page once its first load has ended. The
    // checks sit in a lambda because the QtTest macros leave the enclosing function with a plain
    // return, which a function returning a pointer does not allow. A failed check therefore ends
    // only the lambda, and the result is null if no page was found, so callers follow with
    // QVERIFY(page).
    TasksPage *open(QSize size = QSize(1200, 800))
    {
        TasksPage *page = nullptr;
        [&] {
            QVERIFY(m_app.open(size));
            m_app.router->go(u"/tasks"_s);
            QTRY_VERIFY((page = m_app.window->findChild<TasksPage *>()));
            QTRY_VERIFY(!page->isLoading());
        }();
        return page;
    }

    // Counts over the request log, which init clears, so the first load of the opened page makes
    // it 1 and a pull to refresh makes it 2.
    int topLevelLoads() const
    {
        const QList<FakeRequest> all = m_backend.requests();
        return int(std::count_if(all.begin(), all.end(), isTopLevelList));
    }

    // The page's action as the top bar builds it, held by the test.
    template <typename T>
    T *action(TasksPage *page, int index)
    {
        // pageActions() holds factories, so each call builds a further widget. The tests take
        // index 0 for the view toggle and index 1 for the filter button; qobject_cast yields null
        // if T is not the type found at that index.
        m_built.push_back(std::unique_ptr<QWidget>(page->pageActions()->at(index)()));
        auto *widget = qobject_cast<T *>(m_built.back().get());
        m_built.back()->show();
        return widget;
    }

    // Status menus and the filter sheet are both looked up here. The result is null as long as
    // there is no host, so callers test it on each poll before searching its children.
    OverlayEntry *top() const
    {
        OverlayHost *host = OverlayHost::of(m_app.window.get());
        return host ? host->topEntry() : nullptr;
    }

    // Clicks the row with this label in the open status menu. It waits for exactly four rows, the
    // ones for PENDING, IN_PROGRESS, BLOCKED and COMPLETED; the board's fifth column, Cancelled,
    // has no entry. While no overlay is open the conditional falls back to rows itself, still
    // empty, so polling goes on. A failure ends this helper and is recorded, but the calling test
    // runs on.
    void choose(const QString &label)
    {
        QList<ElegantPopupMenuRow *> rows;
        QTRY_VERIFY((rows = top() ? top()->findChildren<ElegantPopupMenuRow *>() : rows).size() == 4);
        for (ElegantPopupMenuRow *r : rows) {
            if (r->item().label == label) {
                QTest::mouseClick(r, Qt::LeftButton);
                return;
            }
        }
        QFAIL("no such menu row");
    }

    // Gives entries such as "Stuck:0", left to right. The number comes from the column's tasks and
    // not from its card widgets, since the wide board leaves cards unbuilt in columns far out of
    // view.
    static QStringList columnTitles(TaskGridView *grid)
    {
        QStringList out;
        for (TaskBoardColumnView *view : grid->columnViews())
            out << view->column().title + u":"_s + QString::number(view->column().tasks.size());
        return out;
    }

    // Wheel notches up past the top of the list, or over the placeholders: a pull to refresh.
    static void pull(QWidget *target)
    {
        // An angle delta of 120 is one notch of a common mouse wheel, and a positive y turns it
        // away from the user, so this adds up to 480 upwards. sendEvent delivers at once to the
        // target itself and does not take ownership, so the event can live on the stack.
        for (int i = 0; i < 4; ++i) {
            const QPointF at(20, 20);
            QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        }
    }

private Q_SLOTS:
    // Runs once for the class. The signed-in session is kept for all the tests; init resets only
    // what a single test changes.
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        AuthState::instance().setAuthenticated(true);
    }
    void cleanupTestCase()
    {
        // The window goes first, while the host is still registered. The global host pointer is
        // then cleared before the fixture and its members are destroyed.
        m_app.close();
        UiHost::setInstance(nullptr);
    }
    // QtTest calls this before each data row, not just before each test function. Removing both
    // preferences matters because the tests store them freely: a "grid" left by one row would
    // otherwise choose the view for the next.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        DataCache::clearAll();
        Preferences::remove(TasksPage::viewModeKey);
        Preferences::remove(TaskGridView::dimensionKey);
        test::setDarkMode(false);
        // A default empty team, so that tests with no interest in members need not register this
        // route.
        m_backend.on(u"GET"_s, u"/teams/members"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray{}}}));
    }
    // QtTest calls this after a failed row too, so an early return from a check leaves nothing
    // open. The drain comes last and lets events still queued from the closing run before the next
    // row starts.
    void cleanup()
    {
        m_built.clear();
        m_app.close();
        ToastQueue::instance()->clear();
        test::drainEvents();
    }

    // Without a stored choice the window's width picks the view; a stored one wins, and the
    // toggle stores what it switches to.
    void viewByWidthAndChoice_data()
    {
        // The rows 899 and 900 pin the limit: 900 itself already gives the board. A stored text
        // that is neither view counts as a choice of the list, even at a width that would give the
        // board without it. An empty string here means that nothing is stored.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("grid");
        QTest::newRow("899, none") << 899 << QString() << false;
        QTest::newRow("900, none") << 900 << QString() << true;
        QTest::newRow("900, list") << 900 << u"list"_s << false;
        QTest::newRow("899, grid") << 899 << u"grid"_s << true;
        QTest::newRow("900, unknown text") << 900 << u"tiles"_s << false;
    }
    void viewByWidthAndChoice()
    {
        QFETCH(int, width);
        QFETCH(QString, stored);
        QFETCH(bool, grid);
        if (!stored.isEmpty())
            Preferences::setValue(TasksPage::viewModeKey, stored);
        // Routes and preferences must be in place by now, because the page is opened on the next
        // line and loads at once.
        serveTasks({task(u"a"_s)});
        TasksPage *page = open(QSize(width, 800));
        QVERIFY(page);
        QCOMPARE(page->effectiveIsGrid(), grid);
        // The two views have different types, so one arm is cast to QWidget to give the
        // conditional a common type.
        QTRY_VERIFY((grid ? static_cast<QWidget *>(page->grid()) : page->list())->isVisible());

        auto *toggle = action<GlyphButton>(page, 0);
        // The tooltip names the view a click leads to, not the one on show, and the accessible
        // name has to match it.
        QCOMPARE(toggle->toolTip(), grid ? u"Switch to list"_s : u"Switch to board"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(toggle)->text(QAccessible::Name), toggle->toolTip());
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(page->effectiveIsGrid(), !grid);
        QCOMPARE(toggle->toolTip(), grid ? u"Switch to board"_s : u"Switch to list"_s);
        // What is stored is the view switched to. In the row with "tiles" the page opens as a
        // list, so the click stores "grid" and replaces the unknown text.
        QCOMPARE(Preferences::getString(TasksPage::viewModeKey), grid ? u"list"_s : u"grid"_s);
        QTRY_VERIFY((grid ? static_cast<QWidget *>(page->list()) : page->grid())->isVisible());
    }

    // A pull reloads; when an older load answers after a newer one, the newer list stays.
    void olderLoadAnsweringLateIsDropped()
    {
        // The handler stays registered on the shared backend after this function returns, so it
        // holds the counter by shared pointer. A reference to a local would dangle until the
        // routes are cleared.
        auto calls = std::make_shared<int>(0);
        // The second answer is held back by 900 ms and the third is not, so the third overtakes
        // it. The order of arrival is then first, newest, older.
        m_backend.on(u"GET"_s, u"/tasks"_s, [calls](const FakeRequest &) {
            ++*calls;
            if (*calls == 1)
                return listOf({task(u"first"_s)});
            if (*calls == 2)
                return listOf({task(u"older"_s)}).withDelay(900);
            return listOf({task(u"newest"_s)});
        });
        Preferences::setValue(TasksPage::viewModeKey, u"list"_s);
        TasksPage *page = open();
        QVERIFY(page);
        QCOMPARE(page->tasks().first().id, u"first"_s);
        QTRY_VERIFY(page->list()->viewport()->isVisible());
        pull(page->list()->viewport()->viewport());
        QTRY_COMPARE(*calls, 2);
        QTRY_VERIFY(page->isLoading());
        // During a reload the placeholders take the list's place, so the next pull has to be aimed
        // at them and not at the list.
        QCOMPARE(page->shownState(), page->skeletonView());
        pull(page->skeletonView());
        QTRY_COMPARE(*calls, 3);
        // Loading ends with the newest answer, although the older request is still on its way.
        QTRY_VERIFY(!page->isLoading());
        QCOMPARE(page->tasks().first().id, u"newest"_s);
        // The count reaches 3 only when the delayed answer has come through as well. Without this
        // wait the last checks could pass simply because the older answer had not arrived yet.
        QTRY_COMPARE(page->finishedLoads(), 3);
        QCOMPARE(page->tasks().first().id, u"newest"_s);
        QVERIFY(page->list()->cardFor(u"newest"_s));
    }

    // Steps are fetched once: folding and unfolding again while the fetch runs waits for the
    // same answer, and a second unfold after it shows them from the cache.
    void unfoldingFetchesStepsOnce()
    {
        // One handler serves both kinds of request. The parent claims three steps while only two
        // are served, so the later check for a count of 2 can pass only if the page took the
        // number from the answer. The 600 ms delay leaves time to fold and unfold while the fetch
        // runs.
        m_backend.on(u"GET"_s, u"/tasks"_s, [](const FakeRequest &r) {
            if (r.query.queryItemValue(u"parentTaskId"_s) == u"p"_s)
                return listOf({task(u"s1"_s, u"PENDING"_s, {{u"parentTaskId"_s, u"p"_s}}),
                               task(u"s2"_s, u"PENDING"_s, {{u"parentTaskId"_s, u"p"_s}})})
                    .withDelay(600);
            return listOf({task(u"p"_s, u"PENDING"_s, {{u"childCount"_s, 3}})});
        });
        Preferences::setValue(TasksPage::viewModeKey, u"list"_s);
        TasksPage *page = open();
        QVERIFY(page);
        TaskList *list = page->list();
        // Looks the button up on each call, because the list may replace the card when it lays out
        // again. Null means that either the card or its unfold control is not there.
        const auto unfold = [list]() -> TaskUnfoldButton * {
            TaskCard *card = list->cardFor(u"p"_s);
            return card ? card->unfoldButton() : nullptr;
        };
        // All GET /tasks requests minus the page's own loads. After one load and one step fetch
        // this is 2 - 1 = 1.
        const auto stepRequests = [this] {
            return m_backend.requestsTo(u"GET"_s, u"/tasks"_s).size() - topLevelLoads();
        };
        QTRY_VERIFY(unfold());
        QVERIFY(!unfold()->isExpanded());
        QTest::mouseClick(unfold(), Qt::LeftButton);
        // A single placeholder row stands for the steps, whatever number the parent claims. Over
        // the next clicks it goes 1, 0, 1 and ends at 0 when the step cards appear.
        QTRY_COMPARE(list->loadingRowsShown(), 1);
        QVERIFY(unfold()->isExpanded());
        QVERIFY(QAccessible::queryAccessibleInterface(unfold())->state().expanded);
        // Fold and unfold while the steps are still on their way.
        QTest::mouseClick(unfold(), Qt::LeftButton);
        QTRY_COMPARE(list->loadingRowsShown(), 0);
        QVERIFY(QAccessible::queryAccessibleInterface(unfold())->state().collapsed);
        QTest::mouseClick(unfold(), Qt::LeftButton);
        QTRY_COMPARE(list->loadingRowsShown(), 1);
        QTRY_VERIFY(list->cardFor(u"s2"_s));
        QCOMPARE(list->loadingRowsShown(), 0);
        QCOMPARE(stepRequests(), 1);
        // The parent's step count follows what came back.
        QCOMPARE(list->cardFor(u"p"_s)->task().childCount, 2);
        // From here on the steps are cached: folding removes their cards, unfolding brings them
        // back, and the request count must still be 1.
        QTest::mouseClick(unfold(), Qt::LeftButton);
        QTRY_VERIFY(!list->cardFor(u"s1"_s));
        QTest::mouseClick(unfold(), Qt::LeftButton);
        QTRY_VERIFY(list->cardFor(u"s1"_s));
        QCOMPARE(stepRequests(), 1);
    }

    // A pull to refresh while a task's steps are on their way folds the task; the late steps
    // are dropped rather than filling the emptied cache, so unfolding again asks once more.
    void stepsAnsweredAfterARefreshAreDropped()
    {
        // Shared for the same reason as any counter used by a handler: the route outlives this
        // function. The first step request is answered late with one task, each further one at
        // once with none.
        auto stepCalls = std::make_shared<int>(0);
        m_backend.on(u"GET"_s, u"/tasks"_s, [stepCalls](const FakeRequest &r) {
            if (r.query.hasQueryItem(u"parentTaskId"_s)) {
                ++*stepCalls;
                FakeResponse steps = listOf({task(u"late"_s, u"PENDING"_s, {{u"parentTaskId"_s, u"p"_s}})});
                return *stepCalls == 1 ? steps.withDelay(700) : listOf({});
            }
            return listOf({task(u"p"_s, u"PENDING"_s, {{u"childCount"_s, 3}})});
        });
        Preferences::setValue(TasksPage::viewModeKey, u"list"_s);
        TasksPage *page = open();
        QVERIFY(page);
        TaskList *list = page->list();
        const auto unfold = [list]() -> TaskUnfoldButton * {
            TaskCard *card = list->cardFor(u"p"_s);
            return card ? card->unfoldButton() : nullptr;
        };
        // Created after open() has waited for the first load, so that load is not among the
        // recorded signals.
        QSignalSpy served(&m_backend, &FakeBackend::requestServed);
        QTRY_VERIFY(unfold());
        QTest::mouseClick(unfold(), Qt::LeftButton);
        QTRY_COMPARE(list->loadingRowsShown(), 1);
        pull(list->viewport()->viewport());
        QTRY_COMPARE(topLevelLoads(), 2);
        QTRY_VERIFY(!page->isLoading());
        // The list is in again; now the slow steps come back.
        const auto listsServed = [&served] {
            return std::count_if(served.begin(), served.end(),
                                 [](const QList<QVariant> &args) { return args.at(1).toString() == u"/tasks"; });
        };
        // The two are the reload and the delayed step answer. Waiting for both makes sure that the
        // late steps have really been sent before the state is checked; the drain then lets the
        // page handle them.
        QTRY_COMPARE(listsServed(), 2);
        test::drainEvents();
        TaskStateProvider *state = page->taskState();
        // A late answer could leave traces in four places: the unfolded state, the loading mark,
        // the cached steps and the step count. Each has to be clear. An empty stepCount means not
        // known, which differs from the 0 found at the end of this test.
        QVERIFY(!state->isExpanded(u"p"_s));
        QVERIFY(!state->isLoadingChildren(u"p"_s));
        QVERIFY(!state->getCachedChildren(u"p"_s));
        QVERIFY(!state->stepCount(u"p"_s));
        QTRY_VERIFY(list->cardFor(u"p"_s));
        // The 3 is the number served with the parent. A dropped answer must not correct it to 1,
        // the number of late steps.
        QCOMPARE(list->cardFor(u"p"_s)->task().childCount, 3);
        QTRY_VERIFY(unfold() && !unfold()->isExpanded());
        QVERIFY(!list->cardFor(u"late"_s));
        QTest::mouseClick(unfold(), Qt::LeftButton);
        QTRY_COMPARE(*stepCalls, 2);
        // This time none: the count follows and the control goes.
        QTRY_VERIFY(!unfold());
        QCOMPARE(state->stepCount(u"p"_s), std::optional<int>(0));
    }

    // A card whose assignee is known only by id names him once a pull brings the members in.
    void reloadedMembersNameTheAssignee()
    {
        // The first request for members fails and the second succeeds, so the name can only come
        // from the reload.
        auto memberCalls = std::make_shared<int>(0);
        // Drops the empty team that init registered, so that only the handler below answers for
        // members.
        m_backend.clearRoutes();
        serveTasks({task(u"a"_s, u"PENDING"_s, {{u"assignedTo"_s, u"u-2"_s}})});
        m_backend.on(u"GET"_s, u"/teams/members"_s, [memberCalls](const FakeRequest &) {
            if (++*memberCalls == 1)
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            return FakeResponse::json(QJsonObject{
                {u"status"_s, u"success"_s},
                {u"data"_s, QJsonArray{QJsonObject{{u"userId"_s, u"u-2"_s}, {u"name"_s, u"Mara Quinn"_s}}}}});
        });
        Preferences::setValue(TasksPage::viewModeKey, u"list"_s);
        TasksPage *page = open();
        QVERIFY(page);
        TaskCard *card = nullptr;
        QTRY_VERIFY((card = page->list()->cardFor(u"a"_s)));
        // The id alone is not shown on the card. The board treats it differently: grouped by
        // assignee, it titles a column with a bare id such as "u-7".
        QCOMPARE(card->assigneeText(), u"Unassigned"_s);
        pull(page->list()->viewport()->viewport());
        QTRY_COMPARE(*memberCalls, 2);
        QTRY_COMPARE(page->teamUsers().size(), 1);
        QTRY_VERIFY((card = page->list()->cardFor(u"a"_s)) && card->assigneeText() == u"Mara Quinn"_s);
        QCOMPARE(card->avatarLetter(), u"M"_s);
    }

    // The board's columns over one table of tags and assignees, switched by the dimension
    // control; the choice is stored and read back by the next board.
    void boardDimensions_data()
    {
        // Each entry is a column title and its task count. The status columns are fixed and stay
        // when empty. Tags and assignees come by falling count, with the column for neither at the
        // end; design stands before web although both hold two tasks and web is served first.
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("status") << 0 << u"status"_s
                                << QStringList{u"Not started:2"_s, u"Working on it:1"_s, u"Stuck:0"_s, u"Done:2"_s,
                                               u"Cancelled:0"_s};
        QTest::newRow("tag") << 1 << u"tag"_s << QStringList{u"ops:3"_s, u"design:2"_s, u"web:2"_s, u"Untagged:1"_s};
        QTest::newRow("assignee") << 2 << u"assignee"_s
                                  << QStringList{u"Mara:2"_s, u"Jon:1"_s, u"u-7:1"_s, u"Unassigned:1"_s};
    }
    void boardDimensions()
    {
        QFETCH(int, segment);
        QFETCH(QString, stored);
        QFETCH(QStringList, columns);
        const auto tags = [](QStringList t) { return QJsonArray::fromStringList(t); };
        // By tag, ops holds tasks 1, 2 and 4, design 3 and 4, web 1 and 3, and task 5 is untagged.
        // That makes 8 entries from 5 tasks, since a task stands in the column of each of its
        // tags. By assignee, the blank name of task 4 is passed over for its assignedTo, "Jon",
        // while task 2 has only the id "u-7". The lower-case "in_progress" counts as the same
        // status as the upper-case form.
        serveTasks({
            task(u"1"_s, u"PENDING"_s,
                 {{u"effectiveTags"_s, tags({u"ops"_s, u"web"_s})}, {u"assignedToName"_s, u"Mara"_s}}),
            task(u"2"_s, u"in_progress"_s, {{u"effectiveTags"_s, tags({u"ops"_s})}, {u"assignedTo"_s, u"u-7"_s}}),
            task(u"3"_s, u"COMPLETED"_s,
                 {{u"effectiveTags"_s, tags({u"design"_s, u"web"_s})}, {u"assignedToName"_s, u"Mara"_s}}),
            // Written "DONE" by some backends: still a done task.
            task(u"4"_s, u"DONE"_s,
                 {{u"effectiveTags"_s, tags({u"design"_s, u"ops"_s})},
                  {u"assignedToName"_s, u"  "_s},
                  {u"assignedTo"_s, u"Jon"_s}}),
            task(u"5"_s, u"PENDING"_s),
        });
        Preferences::setValue(TasksPage::viewModeKey, u"grid"_s);
        TasksPage *page = open(QSize(1600, 800));
        QVERIFY(page);
        TaskGridView *grid = page->grid();
        QTRY_VERIFY(grid->isVisible());
        QVERIFY(grid->isWideBoard());
        QList<ElegantSegment *> segments = grid->switcher()->segments();
        QCOMPARE(segments.size(), 3);
        QTest::mouseClick(segments.at(segment), Qt::LeftButton);
        QTRY_COMPARE(columnTitles(grid), columns);
        QTRY_VERIFY(QAccessible::queryAccessibleInterface(grid->switcher()->segments().at(segment))->state().selected);
        // With no stored dimension the board opens on status, so a click on segment 0 changes
        // nothing and the test asks for no stored value there.
        if (segment != 0)
            QCOMPARE(Preferences::getString(TaskGridView::dimensionKey), stored);

        // A new visit opens on the stored dimension.
        Preferences::setValue(TaskGridView::dimensionKey, stored);
        page = open(QSize(1600, 800));
        QVERIFY(page);
        QTRY_COMPARE(columnTitles(page->grid()), columns);
    }

    // The wide board builds cards only in the columns in view and the one after them; turning
    // the wheel across the board builds the rest as they come in.
    void boardColumnsBuildCardsInView()
    {
        // Ten tasks with a tag each give ten columns of one card, so a column without cards is one
        // not built yet. As all hold one task, they stand in name order from tag0 to tag9, which
        // puts t9 in the last one.
        QList<QJsonObject> tasks;
        for (int i = 0; i < 10; ++i)
            tasks << task(u"t"_s + QString::number(i), u"PENDING"_s,
                          {{u"effectiveTags"_s, QJsonArray{u"tag"_s + QString::number(i)}}});
        serveTasks(tasks);
        Preferences::setValue(TasksPage::viewModeKey, u"grid"_s);
        Preferences::setValue(TaskGridView::dimensionKey, u"tag"_s);
        TasksPage *page = open(QSize(1600, 800));
        QVERIFY(page);
        TaskGridView *grid = page->grid();
        QTRY_COMPARE(grid->columnViews().size(), 10);
        // One flag per column from left to right, true once the column has any card.
        const auto built = [grid] {
            QList<bool> out;
            for (TaskBoardColumnView *view : grid->columnViews())
                out << !view->cards().isEmpty();
            return out;
        };
        QVERIFY(built().first());
        QVERIFY(!built().last());
        // An upper bound and not an exact number: the first screen must leave at least three of
        // the ten columns unbuilt.
        QVERIFY(built().count(true) < 8);
        auto *board = grid->findChild<QScrollArea *>();
        QVERIFY(board);
        // A negative x delta moves the board towards its right end. The loop stops there, or after
        // 40 notches, so a board that does not scroll leads to a failed check below and not to an
        // endless loop.
        for (int i = 0; i < 40 && board->horizontalScrollBar()->value() < board->horizontalScrollBar()->maximum();
             ++i) {
            const QPointF at(20, 20);
            QWheelEvent wheel(at, board->viewport()->mapToGlobal(at), QPoint(), QPoint(-120, 0), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(board->viewport(), &wheel);
        }
        QVERIFY(board->horizontalScrollBar()->value() > 0);
        // All ten are counted with the board scrolled to the right, so columns that have left the
        // view must have kept their cards.
        QTRY_COMPARE(built().count(true), 10);
        QCOMPARE(grid->columnViews().last()->cards().first()->task().id, u"t9"_s);
    }

    // On the narrow board at the fifth column, a switch to two columns shows the second.
    void narrowTabIndexIsClamped()
    {
        // Grouped by status there are five tabs although only two hold a task. Grouped by tag
        // there are just two, ops and Untagged.
        serveTasks(
            {task(u"1"_s, u"PENDING"_s, {{u"effectiveTags"_s, QJsonArray{u"ops"_s}}}), task(u"2"_s, u"CANCELLED"_s)});
        Preferences::setValue(TasksPage::viewModeKey, u"grid"_s);
        TasksPage *page = open(QSize(700, 800));
        QVERIFY(page);
        TaskGridView *grid = page->grid();
        QTRY_VERIFY(grid->isVisible());
        QVERIFY(!grid->isWideBoard());
        QCOMPARE(grid->tabs().size(), 5);
        QTest::mouseClick(grid->tabs().at(4), Qt::LeftButton);
        QCOMPARE(grid->currentIndex(), 4);
        QVERIFY(QAccessible::queryAccessibleInterface(grid->tabs().at(4))->state().selected);
        QTest::mouseClick(grid->switcher()->segments().at(1), Qt::LeftButton);
        QTRY_COMPARE(grid->tabs().size(), 2);
        // The old index 4 has no tab among two, so the last valid one, 2 - 1 = 1, takes over. The
        // index and the marking of the tabs have to agree on it.
        QCOMPARE(grid->currentIndex(), 1);
        QVERIFY(grid->tabs().at(1)->isCurrent());
        QVERIFY(!grid->tabs().at(0)->isCurrent());
    }

    // The card's status menu sends the change and the card moves only on what the backend
    // confirms; an empty answer or a failure leaves it where it was and says so.
    void statusMenuChangesStatus_data()
    {
        QTest::addColumn<int>("answer"); // 0 the task, 1 no task, 2 a server error
        QTest::newRow("confirmed") << 0;
        QTest::newRow("empty answer") << 1;
        QTest::newRow("server error") << 2;
    }
    void statusMenuChangesStatus()
    {
        QFETCH(int, answer);
        serveTasks({task(u"a"_s), task(u"b"_s)});
        // The empty answer is a success whose data is null. It confirms no status, so the page has
        // to treat it like the server error.
        if (answer == 0)
            m_backend.on(u"PUT"_s, u"/tasks/a/status"_s,
                         FakeResponse::json(QJsonObject{{u"data"_s, task(u"a"_s, u"IN_PROGRESS"_s)}}));
        else if (answer == 1)
            m_backend.on(u"PUT"_s, u"/tasks/a/status"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonValue()}}));
        else
            m_backend.on(u"PUT"_s, u"/tasks/a/status"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"no"_s}}));
        Preferences::setValue(TasksPage::viewModeKey, u"list"_s);
        TasksPage *page = open();
        QVERIFY(page);
        TaskCard *card = nullptr;
        QTRY_VERIFY((card = page->list()->cardFor(u"a"_s)));
        QCOMPARE(QAccessible::queryAccessibleInterface(card)->text(QAccessible::Name), u"Task a"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(card->statusButton())->text(QAccessible::Name),
                 u"Not started"_s);
        QTest::mouseClick(card->statusButton(), Qt::LeftButton);
        // Each entry has a dot in its status colour; the current one is marked.
        QList<ElegantPopupMenuRow *> rows;
        // The overlay opens through the event loop, so the rows are collected again on each poll
        // until all four are there.
        QTRY_VERIFY((rows = top() ? top()->findChildren<ElegantPopupMenuRow *>() : rows).size() == 4);
        for (ElegantPopupMenuRow *r : rows) {
            const QString status = r->item().value.toString();
            QCOMPARE(r->item().dotColor, taskStatusTone(card, status));
            QCOMPARE(r->isSelected(), status == u"PENDING"_s);
        }
        choose(u"Working on it"_s);
        QTRY_COMPARE(m_backend.requestsTo(u"PUT"_s, u"/tasks/a/status"_s).size(), 1);
        // The whole body is compared: it holds the status in the backend's spelling, not the label
        // from the menu, and no other field.
        QCOMPARE(QJsonDocument::fromJson(m_backend.requestsTo(u"PUT"_s, u"/tasks/a/status"_s).first().body).object(),
                 (QJsonObject{{u"status"_s, u"IN_PROGRESS"_s}}));
        if (answer == 0) {
            // The card is looked up again because the move to another section may have given the
            // task a new widget. The page's own list has to agree with what the card shows.
            QTRY_COMPARE(page->list()->cardFor(u"a"_s)->task().status, u"IN_PROGRESS"_s);
            QCOMPARE(page->tasks().first().status, u"IN_PROGRESS"_s);
            // Its own section now, above the tasks not started.
            const QList<TaskCard *> cards = page->list()->cards();
            QCOMPARE(cards.first()->task().id, u"a"_s);
            QVERIFY(!toastTitles().contains(u"Failed to update status"_s));
        } else {
            QTRY_VERIFY(toastTitles().contains(u"Failed to update status"_s));
            // The toast alone is not enough: the card must also leave its updating state, or it
            // would keep looking busy after a failed change.
            QTRY_VERIFY(!page->list()->cardFor(u"a"_s)->isUpdating());
            QCOMPARE(page->list()->cardFor(u"a"_s)->task().status, u"PENDING"_s);
            QCOMPARE(page->tasks().first().status, u"PENDING"_s);
        }
    }

    // A confirmed status change moves that task alone: the list then reads as one built afresh
    // from the same tasks (those due together keep their order), and the other cards stay the
    // widgets they were.
    void statusChangeMovesOneTask_data()
    {
        // Each row moves the task to a different kind of place. p5 joins i, which has the same due
        // date; p9 needs a section that did not exist; i leaves its section empty, so the heading
        // must go; p6 enters a folded section, so its card must disappear.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("status");
        QTest::newRow("among tasks due together") << u"p5"_s << u"IN_PROGRESS"_s;
        QTest::newRow("into a section of its own") << u"p9"_s << u"BLOCKED"_s;
        QTest::newRow("the last of its section") << u"i"_s << u"PENDING"_s;
        QTest::newRow("undated, into folded Done") << u"p6"_s << u"COMPLETED"_s;
    }
    void statusChangeMovesOneTask()
    {
        QFETCH(QString, id);
        QFETCH(QString, status);
        const QJsonObject due{{u"dueDate"_s, u"2030-03-01T09:00:00.000Z"_s}};
        QList<QJsonObject> tasks;
        // Only p6 and p13 have no due date, since 6 and 13 are the numbers below 20 that leave 6
        // when divided by 7. The other eighteen share one date with task i, so their order among
        // themselves rests on how ties are kept.
        for (int i = 0; i < 20; ++i)
            tasks << task(u"p"_s + QString::number(i), u"PENDING"_s, i % 7 == 6 ? QJsonObject() : due);
        tasks << task(u"i"_s, u"IN_PROGRESS"_s, due);
        serveTasks(tasks);
        // A copy of the served task with only its status replaced, so the answer keeps the due
        // date and the list route still serves the old state.
        QJsonObject changed = *std::find_if(tasks.begin(), tasks.end(),
                                            [&](const QJsonObject &t) { return t.value(u"id"_s).toString() == id; });
        changed.insert(u"status"_s, status);
        m_backend.on(u"PUT"_s, u"/tasks/"_s + id + u"/status"_s, FakeResponse::json(QJsonObject{{u"data"_s, changed}}));
        Preferences::setValue(TasksPage::viewModeKey, u"list"_s);
        // The height brings all 21 cards into view. The list is a virtual one, and cards that were
        // never built could not be checked for staying the same widgets.
        TasksPage *page = open(QSize(1200, 2600));
        QVERIFY(page);
        TaskList *list = page->list();
        TaskCard *card = nullptr;
        QTRY_VERIFY((card = list->cardFor(id)));
        QCOMPARE(list->cards().size(), 21); // all in view
        // A QPointer turns null when its card is destroyed, which tells a card that was kept from
        // one that was rebuilt for the same task.
        QList<QPointer<TaskCard>> others;
        for (TaskCard *c : list->cards()) {
            if (c != card)
                others << c;
        }
        QTest::mouseClick(card->statusButton(), Qt::LeftButton);
        choose(formatTaskStatus(status));
        // The page's tasks keep the order in which they were served, whatever the sections show.
        // Task "i" was appended last, at index 20; for the others the number in the id is the
        // index, so "p9" is at 9.
        QTRY_COMPARE(page->tasks().at(id == u"i" ? 20 : id.mid(1).toInt()).status, status);
        test::drainEvents();

        // Describes a list as text: first each heading with its accessible description, then each
        // card's id and status from top to bottom. Two lists with equal text have the same
        // sections and the same order.
        const auto shape = [](TaskList *l) {
            QStringList out;
            for (KitButton *heading : l->sectionHeadings())
                out << heading->text() + u':' + heading->accessibleDescription();
            for (TaskCard *c : l->cards())
                out << c->task().id + u':' + c->task().status;
            return out;
        };
        // The reference list has a state of its own with nothing unfolded. The state is declared
        // first, so it outlives the list that points to it. The list gets the same size as the
        // tested one, so that the same rows are in view.
        TaskStateProvider state;
        TaskList fresh(&state, {});
        fresh.resize(list->size());
        fresh.setTasks(sortTasks(page->tasks(), TaskSortOption::dueDate, true), {});
        fresh.show();
        test::drainEvents();
        QCOMPARE(shape(list), shape(&fresh));
        // A card must both be alive and still be used by the list; a widget merely kept in memory
        // would not do.
        for (const QPointer<TaskCard> &c : others)
            QVERIFY(c && list->cards().contains(c.data()));
    }

    // One status change, started from any of the three controls a person uses (the list's pill,
    // a board card's menu, the task page's status), shows in the list, the board and the task's
    // page, all open at once, from the one PUT's answer: nothing is read again.
    void statusChangeShowsEverywhere_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("the list's pill") << u"list"_s;
        QTest::newRow("a board card's menu") << u"board"_s;
        QTest::newRow("the task page's status") << u"detail"_s;
    }
    void statusChangeShowsEverywhere()
    {
        QFETCH(QString, from);
        serveTasks({task(u"a"_s), task(u"b"_s)});
        m_backend.on(u"GET"_s, u"/tasks/a"_s, FakeResponse::json(QJsonObject{{u"data"_s, task(u"a"_s)}}));
        m_backend.on(u"PUT"_s, u"/tasks/a/status"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, task(u"a"_s, u"IN_PROGRESS"_s)}}));
        Preferences::setValue(TasksPage::viewModeKey, u"list"_s);
        TasksPage *listPage = open(QSize(1600, 900));
        QVERIFY(listPage);
        // Set only after the list page has opened, so that page stays a list while the one built
        // next comes up as a board.
        Preferences::setValue(TasksPage::viewModeKey, u"grid"_s);
        auto *boardPage = new TasksPage(test::services(), m_app.window.get());
        boardPage->setGeometry(0, 0, 1600, 900);
        boardPage->show();
        auto *detail = new TaskDetailPageV2(test::services(), u"a"_s, m_app.window.get());
        detail->setGeometry(0, 0, 900, 900);
        detail->show();
        // Searches the columns on each call, since the card may be a different widget in a
        // different column after the change.
        const auto boardCard = [boardPage]() -> TaskBoardCard * {
            for (TaskBoardColumnView *view : boardPage->grid()->columnViews())
                for (TaskBoardCard *card : view->cards())
                    if (card->task().id == u"a")
                        return card;
            return nullptr;
        };
        // Finds the control by its accessible name, such as "Status: Not started". The old name
        // therefore stops matching when the status changes. Hidden buttons are passed over.
        const auto detailStatus = [detail](const QString &label) -> QAbstractButton * {
            for (QAbstractButton *b : detail->findChildren<QAbstractButton *>())
                if (b->accessibleName() == u"Status: "_s + label && b->isVisible())
                    return b;
            return nullptr;
        };
        QTRY_VERIFY(listPage->list()->cardFor(u"a"_s));
        QTRY_VERIFY(!boardPage->isLoading() && boardPage->grid()->isVisible() && boardCard());
        QTRY_VERIFY(detail->task() && detailStatus(u"Not started"_s));
        // Requests made while the three views open must already be in the log. Its length is then
        // the index at which the requests caused by the change begin.
        test::drainEvents();
        const qsizetype before = m_backend.requests().size();

        if (from == u"list")
            QTest::mouseClick(listPage->list()->cardFor(u"a"_s)->statusButton(), Qt::LeftButton);
        else if (from == u"board")
            QTest::mouseClick(boardCard()->statusButton(), Qt::LeftButton);
        else
            QTest::mouseClick(detailStatus(u"Not started"_s), Qt::LeftButton);
        choose(u"Working on it"_s);

        QTRY_COMPARE(listPage->list()->cardFor(u"a"_s)->task().status, u"IN_PROGRESS"_s);
        QTRY_VERIFY(boardCard() && boardCard()->task().status == u"IN_PROGRESS");
        // Checks the board's columns as well as the card: task a must be the only one in the
        // column for work in progress, so b has not moved.
        QStringList working;
        for (TaskBoardColumnView *view : boardPage->grid()->columnViews())
            if (view->column().status == u"IN_PROGRESS")
                for (const Task &t : view->column().tasks)
                    working << t.id;
        QCOMPARE(working, QStringList{u"a"_s});
        QTRY_VERIFY(detailStatus(u"Working on it"_s));
        QCOMPARE(detail->task()->status, u"IN_PROGRESS"_s);
        test::drainEvents();
        // Lists everything sent since the click, in order. A view that read its data again would
        // add an entry such as "GET /tasks" and fail the comparison.
        QStringList sentSince;
        const QList<FakeRequest> all = m_backend.requests();
        for (qsizetype i = before; i < all.size(); ++i)
            sentSince << all.at(i).method + u' ' + all.at(i).path;
        QCOMPARE(sentSince, QStringList{u"PUT /tasks/a/status"_s});
        // Both are children of the window. Deleting a QWidget takes it out of its parent, so the
        // window does not delete it a second time on closing.
        delete detail;
        delete boardPage;
    }

    // Done opens with its rows fading in and closes once they have faded out.
    void doneSectionFadesInAndOut()
    {
        serveTasks({task(u"a"_s), task(u"d"_s, u"COMPLETED"_s)});
        Preferences::setValue(TasksPage::viewModeKey, u"list"_s);
        TasksPage *page = open();
        QVERIFY(page);
        KitButton *done = nullptr;
        // In this list the checkable heading is the one for Done, and checked means unfolded. It
        // is looked up on each use, as the heading may be replaced when the section opens or
        // closes.
        const auto heading = [page]() -> KitButton * {
            for (KitButton *h : page->list()->sectionHeadings()) {
                if (h->isCheckable())
                    return h;
            }
            return nullptr;
        };
        QTRY_VERIFY((done = heading()));
        QVERIFY(!page->list()->cardFor(u"d"_s));
        QTest::mouseClick(done, Qt::LeftButton);
        // The card is destroyed at some point after the section folds, and the pointer must then
        // read as null.
        QPointer<TaskCard> card;
        QTRY_VERIFY((card = page->list()->cardFor(u"d"_s)));
        QTRY_VERIFY(heading() && heading()->isChecked());
        // Faded in, it paints without an effect again.
        QTRY_VERIFY(card && !card->parentWidget()->graphicsEffect());
        QTest::mouseClick(heading(), Qt::LeftButton);
        // The fade is an effect on the widget around the card. While it runs the card must still
        // be in the list; only afterwards may it go, which the two checks below take in that
        // order.
        QTRY_VERIFY(card && card->parentWidget()->graphicsEffect());
        QVERIFY(page->list()->cardFor(u"d"_s));
        QTRY_VERIFY(!page->list()->cardFor(u"d"_s));
        QVERIFY(!heading()->isChecked());
    }

    // Ticking a blocked task sends nothing and says why; unticking a done one sends PENDING.
    void doneBox_data()
    {
        // An empty sent means that no request is expected.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("sent");
        QTest::newRow("blocked") << u"BLOCKED"_s << QString();
        QTest::newRow("pending") << u"PENDING"_s << u"COMPLETED"_s;
        QTest::newRow("completed") << u"COMPLETED"_s << u"PENDING"_s;
    }
    void doneBox()
    {
        QFETCH(QString, status);
        QFETCH(QString, sent);
        serveTasks({task(u"a"_s, status)});
        // Answers with whatever status was sent, so one route serves both ticking and unticking.
        m_backend.on(u"PUT"_s, u"/tasks/a/status"_s, [](const FakeRequest &r) {
            return FakeResponse::json(QJsonObject{
                {u"data"_s, task(u"a"_s, QJsonDocument::fromJson(r.body).object()[u"status"_s].toString())}});
        });
        Preferences::setValue(TasksPage::viewModeKey, u"list"_s);
        TasksPage *page = open();
        QVERIFY(page);
        // A completed task sits in the folded Done section and has no card until that section is
        // opened. The test for an empty list of headings comes first, because first() needs at
        // least one.
        if (status == u"COMPLETED") {
            KitButton *done = nullptr;
            QTRY_VERIFY(!page->list()->sectionHeadings().isEmpty() &&
                        (done = page->list()->sectionHeadings().first())->isCheckable());
            QTest::mouseClick(done, Qt::LeftButton);
        }
        TaskCard *card = nullptr;
        QTRY_VERIFY((card = page->list()->cardFor(u"a"_s)));
        QTest::mouseClick(card->doneBox(), Qt::LeftButton);
        if (sent.isEmpty()) {
            QTRY_VERIFY(toastTitles().contains(u"Change status from the badge to keep the blocker context"_s));
            // Gives a request that should not have been made the chance to reach the log before
            // its absence is checked.
            test::drainEvents();
            QVERIFY(m_backend.requestsTo(u"PUT"_s, u"/tasks/a/status"_s).isEmpty());
            return;
        }
        QTRY_COMPARE(m_backend.requestsTo(u"PUT"_s, u"/tasks/a/status"_s).size(), 1);
        QCOMPARE(QJsonDocument::fromJson(m_backend.requestsTo(u"PUT"_s, u"/tasks/a/status"_s).first().body)
                     .object()[u"status"_s]
                     .toString(),
                 sent);
        QTRY_COMPARE(page->tasks().first().status, sent);
    }

    // What the assistant is told: the tasks that pass the filters, counted by status label.
    void snapshotOfTheList()
    {
        // Served in the order 3, 2, 1. By due date the page shows 1 (1 March), 2 (5 March) and
        // then 3, which has none. The labels met on the way are working, not started, working,
        // hence "2 Working on it, 1 Not started".
        serveTasks({task(u"3"_s, u"IN_PROGRESS"_s),
                    task(u"2"_s, u"PENDING"_s, {{u"dueDate"_s, u"2031-03-05T12:00:00.000Z"_s}}),
                    task(u"1"_s, u"IN_PROGRESS"_s,
                         {{u"assignedToName"_s, u"Mara"_s}, {u"dueDate"_s, u"2031-03-01T12:00:00.000Z"_s}})});
        TasksPage *page = open();
        QVERIFY(page);
        std::optional<ScreenSnapshot> snapshot;
        // Empty until the page has published a snapshot for this route, so the assignment is
        // repeated until it holds one.
        QTRY_VERIFY((snapshot = m_app.scope->activeScreen().snapshotForRoute(u"/tasks"_s)));
        QCOMPARE(snapshot->source, u"tasks.list"_s);
        QCOMPARE(snapshot->modules.size(), 1);
        const ScreenSnapshotModule &module = snapshot->modules.first();
        QCOMPARE(module.moduleId, u"tasks.list"_s);
        QCOMPARE(module.title, u"Tasks"_s);
        QCOMPARE(module.itemCount, 3);
        // In the page's order (by due date, undated last), labels in order of first appearance.
        QCOMPARE(module.summary.value_or(QString()), u"2 Working on it, 1 Not started"_s);
        const QJsonArray rows = module.envelope.value(u"tasks"_s).toArray();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).toObject(), (QJsonObject{{u"id"_s, u"1"_s},
                                                     {u"title"_s, u"Task 1"_s},
                                                     {u"status"_s, u"IN_PROGRESS"_s},
                                                     {u"assignedTo"_s, u"Mara"_s},
                                                     {u"dueDate"_s, u"2031-03-01T12:00:00.000Z"_s}}));
        // The whole object is compared, so a task without an assignee or a due date must leave
        // those keys out altogether; an empty string or a null in their place would fail.
        QCOMPARE(rows.at(2).toObject(),
                 (QJsonObject{{u"id"_s, u"3"_s}, {u"title"_s, u"Task 3"_s}, {u"status"_s, u"IN_PROGRESS"_s}}));

        // Filtered to nothing: the empty module, though tasks are loaded.
        auto *filter = action<TasksFilterButton>(page, 1);
        // The dot marks a filter in force, so it is absent before the sheet is used and again
        // after the filters are cleared.
        QVERIFY(!filter->showsDot());
        QTest::mouseClick(filter, Qt::LeftButton);
        TaskFilterSheet *sheet = nullptr;
        QTRY_VERIFY(top() && (sheet = top()->findChild<TaskFilterSheet *>()) && sheet->isVisible());
        // None of the three tasks is blocked, so this filter leaves nothing. The sheet says
        // "Blocked" where the status menu says "Stuck".
        QTest::mouseClick(sheet->chip(u"Blocked"_s), Qt::LeftButton);
        QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
        QTRY_VERIFY(filter->showsDot());
        QCOMPARE(page->emptyHeading(), u"No matching tasks"_s);
        const std::optional<ScreenSnapshot> empty = m_app.scope->activeScreen().snapshotForRoute(u"/tasks"_s);
        QVERIFY(empty);
        QCOMPARE(empty->modules.first().moduleId, u"tasks.empty"_s);
        QCOMPARE(empty->modules.first().itemCount, 0);
        // The summary is the same whether tasks are missing or filtered out, unlike the page's
        // heading, which says "No matching tasks" here.
        QCOMPARE(empty->modules.first().summary.value_or(QString()), u"No tasks yet."_s);
        QVERIFY(empty->modules.first().envelope.isEmpty());
        // "Clear Filters" brings the list back.
        QVERIFY(page->clearFiltersButton()->isVisible());
        QTest::mouseClick(page->clearFiltersButton(), Qt::LeftButton);
        QTRY_COMPARE(page->shownState(), page->contentView());
        QVERIFY(!filter->showsDot());
    }

    // The strip names what filters: by status and a due window, and the close icon clears it.
    void filterStrip()
    {
        serveTasks({task(u"1"_s, u"BLOCKED"_s), task(u"2"_s, u"PENDING"_s)});
        Preferences::setValue(TasksPage::viewModeKey, u"list"_s);
        TasksPage *page = open();
        QVERIFY(page);
        auto *filter = action<TasksFilterButton>(page, 1);
        // Chips are chosen in the sheet first and two statuses can be picked together; the test
        // looks for the strip once Apply has been clicked.
        QTest::mouseClick(filter, Qt::LeftButton);
        TaskFilterSheet *sheet = nullptr;
        QTRY_VERIFY(top() && (sheet = top()->findChild<TaskFilterSheet *>()) && sheet->isVisible());
        QTest::mouseClick(sheet->chip(u"Blocked"_s), Qt::LeftButton);
        QTest::mouseClick(sheet->chip(u"Pending"_s), Qt::LeftButton);
        QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
        QTRY_VERIFY(page->filterStrip()->isVisible());
        QCOMPARE(page->filterStripText()->text(), u"Status: 2"_s);
        QTest::mouseClick(page->filterStripClose(), Qt::LeftButton);
        // Closing the strip takes the filter itself away and not just the strip, which the missing
        // dot on the button confirms.
        QTRY_VERIFY(!page->filterStrip()->isVisible());
        QVERIFY(!filter->showsDot());
    }

    // A failed list is no error: the page shows "No tasks yet" and no "Retry".
    void failedListReadsAsNoTasks()
    {
        // open() returns only once loading has ended, so a failed request must end the load as
        // well.
        m_backend.on(u"GET"_s, u"/tasks"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        TasksPage *page = open();
        QVERIFY(page);
        QCOMPARE(page->shownState(), page->emptyView());
        QCOMPARE(page->emptyHeading(), u"No tasks yet"_s);
        // No filter is set, so there is nothing to clear. The same empty view does show this
        // button when a filter hides all tasks.
        QVERIFY(!page->clearFiltersButton()->isVisible());
        QVERIFY(!page->retryButton()->isVisible());
    }

    // Back from a task's page with the task: only that entry changes, nothing is fetched.
    // Without one (after a deletion): everything is fetched again and the steps fold.
    void returnFromTaskPage_data()
    {
        QTest::addColumn<bool>("withTask");
        QTest::newRow("with the task") << true;
        QTest::newRow("without") << false;
    }
    void returnFromTaskPage()
    {
        QFETCH(bool, withTask);
        // Steps and the list come from one handler. p has a step to unfold and q is the task whose
        // page is opened, so p's unfolded state can be watched while another task changes.
        m_backend.on(u"GET"_s, u"/tasks"_s, [](const FakeRequest &r) {
            if (r.query.hasQueryItem(u"parentTaskId"_s))
                return listOf({task(u"s"_s, u"PENDING"_s, {{u"parentTaskId"_s, u"p"_s}})});
            return listOf({task(u"p"_s, u"PENDING"_s, {{u"childCount"_s, 1}}), task(u"q"_s)});
        });
        Preferences::setValue(TasksPage::viewModeKey, u"list"_s);
        TasksPage *page = open();
        QVERIFY(page);
        TaskCard *card = nullptr;
        QTRY_VERIFY((card = page->list()->cardFor(u"p"_s)) && card->unfoldButton());
        QTest::mouseClick(card->unfoldButton(), Qt::LeftButton);
        QTRY_VERIFY(page->list()->cardFor(u"s"_s));
        // Taken after unfolding. Step fetches are not counted, so any later rise means that the
        // page loaded its list again.
        const int loads = topLevelLoads();

        card = page->list()->cardFor(u"q"_s);
        // Clicks 4 pixels in from the top right corner, so that the card itself takes the click
        // and not one of the controls on it.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() - 4, 4));
        TaskDetailPageV2 *detail = nullptr;
        QTRY_VERIFY((detail = m_app.window->findChild<TaskDetailPageV2 *>()) && detail->isVisible());
        if (withTask) {
            // Index 1 is q, as served. The changed copy goes back as the result of the route, just
            // as the task's page would return it.
            Task changed = page->tasks().at(1);
            changed.title = u"Renamed"_s;
            QVERIFY(m_app.router->pop(QVariant::fromValue(changed)));
            QTRY_COMPARE(page->tasks().at(1).title, u"Renamed"_s);
            QTRY_VERIFY(page->list()->cardFor(u"q"_s));
            QCOMPARE(page->list()->cardFor(u"q"_s)->task().title, u"Renamed"_s);
            QVERIFY(page->taskState()->isExpanded(u"p"_s));
            test::drainEvents();
            // Checked after the drain, so that a reload started by the return would already be in
            // the log.
            QCOMPARE(topLevelLoads(), loads);
        } else {
            // A return without a result gives the page no task to put in place, so the list has to
            // be loaded once more.
            QVERIFY(m_app.router->pop());
            QTRY_COMPARE(topLevelLoads(), loads + 1);
            QTRY_VERIFY(!page->isLoading());
            QVERIFY(!page->taskState()->isExpanded(u"p"_s));
            QTRY_VERIFY(page->list()->cardFor(u"q"_s));
            // The step's card must be gone along with the unfolded state, even though p itself is
            // listed again.
            QVERIFY(!page->list()->cardFor(u"s"_s));
        }
    }

    // The devbackend's shared tasks and members fill the page.
    void devbackendTasks()
    {
        // A second backend for this test alone. The guard below is declared after it and so runs
        // first, pointing the base addresses back to the shared backend before this one is
        // destroyed, even when a check returns early.
        FakeBackend dev;
        test::installTaskRoutes(dev, u"demo-user-1"_s);
        QVERIFY(dev.listen());
        EnvConfig::setAllBaseUrlsForTesting(dev.origin());
        const auto restore = qScopeGuard([this] { EnvConfig::setAllBaseUrlsForTesting(m_backend.origin()); });
        TasksPage *page = open(QSize(1600, 900));
        QVERIFY(page);
        QCOMPARE(page->shownState(), page->contentView());
        QVERIFY(page->tasks().size() >= 20);
        // The six assignees of the tasks and the rest of the 45-person team.
        QCOMPARE(page->teamUsers().size(), 45);
        // No view is stored, so the width of 1600 gives the board, and with no stored dimension it
        // shows the five status columns.
        QTRY_VERIFY(page->grid()->isVisible());
        QCOMPARE(page->grid()->columnViews().size(), 5);
    }
};

// Entry point for a caller that passes on its command line. It creates no application object, so a
// QApplication must exist already. The result is that of qExec: 0 when all tests passed.
int runTasksPageTest(int argc, char *argv[])
{
    TasksPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tasks_page.moc"
