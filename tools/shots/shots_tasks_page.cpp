// The tasks page: the list, the wide and narrow board, both empty states, the placeholders and
// the failed load, fed by an in-process fake backend through the real client.
#include "app/core_services.h"
#include "app/service_locator.h"
#include "shot_layout.h"
#include "shot_registry.h"

// Only where the tests' support library (and its fake backend) is built.
#if __has_include("fake_backend.h")

#include "fake_backend.h"
#include "features/tasks/task_card.h"
#include "features/tasks/task_detail_page_v2.h"
#include "features/tasks/task_grid_view.h"
#include "features/tasks/task_list.h"
#include "features/tasks/tasks_page.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "services/http/data_cache.h"
#include "shot_backend.h"
#include "test_env.h"

#include <QAbstractButton>
#include <QTimer>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

using test::FakeBackend;
using test::FakeResponse;

// The pointer is static, so the shots of this file share one backend. Routes set for one shot
// would still be there for the next, which is why serve() clears them first.
FakeBackend *backend()
{
    static FakeBackend *held = nullptr;
    return pointedBackend(held);
}

// Days count from today and may be negative: inDays(-3) is noon UTC three days ago. Dates stay
// relative so that overdue and upcoming tasks look the same on whatever day the shots are made.
QString inDays(int days)
{
    return QDateTime(QDate::currentDate().addDays(days), QTime(12, 0), QTimeZone::utc()).toString(Qt::ISODateWithMs);
}

// Builds a task as the backend would send it, created ten days ago and updated 90 minutes ago
// (5400 s).
QJsonObject task(const char *id, const char *title, const char *status, const char *priority, QJsonObject extra = {})
{
    QJsonObject t{{u"id"_s, QLatin1String(id)},
                  {u"title"_s, QString::fromUtf8(title)},
                  {u"status"_s, QLatin1String(status)},
                  {u"priority"_s, QLatin1String(priority)},
                  {u"createdAt"_s, inDays(-10)},
                  {u"updatedAt"_s, QDateTime::currentDateTimeUtc().addSecs(-5400).toString(Qt::ISODateWithMs)}};
    // The extra fields go in last, and insert() replaces an existing key, so a caller can override
    // a default such as updatedAt as well as add new fields.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

QJsonArray tags(std::initializer_list<const char *> list)
{
    QJsonArray out;
    for (const char *t : list)
        out.append(QLatin1String(t));
    return out;
}

// Other shots lean on these values. t2 reports 4 children at 50 percent, matching the four steps
// of the unfolded shot, two of which are completed. t5 is the one URGENT task and is due in four
// days, while t3 is the one with a past due date, so a filter for urgent and overdue matches
// nothing. t4 and t7 have no optional fields and show the barest card.
QJsonArray tasks()
{
    return QJsonArray{
        task("t1", "Call the printing vendor about the Friday hoardings", "BLOCKED", "HIGH",
             {{u"dueDate"_s, inDays(1)},
              {u"assignedTo"_s, u"u-2"_s},
              {u"assignedToName"_s, u"Mara Quinn"_s},
              {u"description"_s, u"Waiting on the proof from the printer before we can book the slot."_s},
              {u"effectiveTags"_s, tags({"print", "campaign"})}}),
        task("t2", "Draft 5 tweet variants for the budget announcement", "IN_PROGRESS", "MEDIUM",
             {{u"dueDate"_s, inDays(0)},
              {u"childCount"_s, 4},
              {u"completionPercent"_s, 50},
              {u"lastProgressNote"_s, QJsonObject{{u"comment"_s, u"Two variants are in review with the press team"_s}}},
              {u"effectiveTags"_s, tags({"social", "campaign"})}}),
        task("t3", "Book the hall for the town meeting", "PENDING", "HIGH",
             {{u"dueDate"_s, inDays(-3)}, {u"assignedToName"_s, u"Jon Ahl"_s}, {u"effectiveTags"_s, tags({"events"})}}),
        task("t4", "Collect volunteer availability for March", "PENDING", "LOW", {}),
        task(
            "t5", "Reply to the local paper's questions", "IN_PROGRESS", "URGENT",
            {{u"dueDate"_s, inDays(4)}, {u"assignedToName"_s, u"Mara Quinn"_s}, {u"effectiveTags"_s, tags({"press"})}}),
        task("t6", "Send the donor thank-you letters", "COMPLETED", "MEDIUM",
             {{u"assignedToName"_s, u"Jon Ahl"_s}, {u"effectiveTags"_s, tags({"donors"})}}),
        task("t7", "Old leaflet reprint", "CANCELLED", "LOW", {}),
    };
}

// Resets the shared backend to the given answer for the task list. It has to run before a page is
// built, since the page asks the backend for its tasks.
void serve(const test::FakeHandler &tasksAnswer)
{
    FakeBackend *b = backend();
    // Clearing comes before the new routes, or it would remove them too. The cache is emptied as
    // well, because otherwise a page could show the list an earlier shot had loaded.
    b->clearRoutes();
    DataCache::clearAll();
    b->on(u"GET"_s, u"/tasks"_s, tasksAnswer);
    // The single member has the id u-2, the same as the assignee of t1 and t9, so the name and the
    // id agree between the two routes.
    b->on(u"GET"_s, u"/teams/members"_s,
          FakeResponse::json(QJsonObject{
              {u"status"_s, u"success"_s},
              {u"data"_s, QJsonArray{QJsonObject{{u"userId"_s, u"u-2"_s}, {u"name"_s, u"Mara Quinn"_s}}}}}));
}

void serve(const FakeResponse &answer)
{
    // Turns a fixed answer into a handler that ignores the request. The answer is captured by
    // value because the handler runs later, when the caller's temporary is gone.
    serve(test::FakeHandler([answer](const test::FakeRequest &) { return answer; }));
}

// The answer and both preferences are set before the page is constructed, so it starts in the
// wanted state. The dimension is written even for the list view, where its default "status" undoes
// the "tag" or "assignee" that an earlier board shot stored.
QWidget *page(const FakeResponse &answer, const QString &mode, const QString &dimension = u"status"_s)
{
    serve(answer);
    Preferences::setValue(TasksPage::viewModeKey, mode);
    Preferences::setValue(TaskGridView::dimensionKey, dimension);
    return new ShotPageFrame(new TasksPage(ServiceLocator::instance().services()));
}

// An empty list, as in listing({}), is still a successful answer, and it gives the empty state
// rather than the failed one.
FakeResponse listing(const QJsonArray &list) { return FakeResponse::json(QJsonObject{{u"data"_s, list}}); }

const QSize wideSize(1400, 900);
const QSize narrowSize(720, 900);
// The delayed clicks in the list shots come at 400 and 500 ms, below this value, so that what they
// open has time to appear. A later click needs a longer wait, as in the detail shots that add to
// it.
constexpr int settleMs = 900;

} // namespace

SOLMEK_SHOT(
    "tasks-list", [](QWidget *) { return page(listing(tasks()), u"list"_s); }, QSize(1100, 900), settleMs);

// The status menu of a card that is under way: a dot per status, the current one marked.
SOLMEK_SHOT(
    "tasks-card-status-menu",
    [](QWidget *) {
        // Repeats the steps of page() because the timer below needs the TasksPage itself and not
        // just the frame around it.
        serve(listing(tasks()));
        Preferences::setValue(TasksPage::viewModeKey, u"list"_s);
        auto *tasksPage = new TasksPage(ServiceLocator::instance().services());
        auto *frame = new ShotPageFrame(tasksPage);
        // Cards exist only once the list has been answered, hence the delay. If t5 has no card by
        // then nothing is clicked, and the shot shows the list without its menu. With the page as
        // the timer's context, the callback is dropped if the page is destroyed first.
        QTimer::singleShot(500, tasksPage, [tasksPage] {
            if (TaskCard *card = tasksPage->list()->cardFor(u"t5"_s))
                card->statusButton()->click();
        });
        return frame;
    },
    QSize(1100, 900), settleMs);

// A task with its steps unfolded beneath it, one level in.
SOLMEK_SHOT(
    "tasks-list-steps",
    [](QWidget *) {
        // Two of the four steps are completed, which agrees with the childCount of 4 and the
        // completionPercent of 50 that t2 carries in tasks().
        const QJsonArray steps{
            task("s1", "Write the first two variants", "COMPLETED", "MEDIUM", {{u"parentTaskId"_s, u"t2"_s}}),
            task("s2", "Check the figures with the finance desk", "COMPLETED", "HIGH",
                 {{u"parentTaskId"_s, u"t2"_s}, {u"assignedToName"_s, u"Mara Quinn"_s}}),
            task("s3", "Tighten the wording of variant three", "IN_PROGRESS", "MEDIUM",
                 {{u"parentTaskId"_s, u"t2"_s}, {u"dueDate"_s, inDays(0)}}),
            task("s4", "Pick the images", "PENDING", "LOW", {{u"parentTaskId"_s, u"t2"_s}}),
        };
        const QJsonArray top = tasks();
        // The top level and the steps come from the same route and differ in the parentTaskId
        // query value. A request for t2 gets the steps; one without the value, or for another
        // parent, gets the whole list. With one fixed answer, unfolding t2 would show the
        // top-level tasks again beneath it.
        serve(test::FakeHandler([steps, top](const test::FakeRequest &r) {
            return listing(r.queryValue(u"parentTaskId"_s) == u"t2"_s ? steps : top);
        }));
        Preferences::setValue(TasksPage::viewModeKey, u"list"_s);
        auto *tasksPage = new TasksPage(ServiceLocator::instance().services());
        auto *frame = new ShotPageFrame(tasksPage);
        // The list has to be loaded before t2 has a card. The button is checked too, as a card may
        // have none, and the click then loads the steps with a second request that must also
        // finish before the shot.
        QTimer::singleShot(400, tasksPage, [tasksPage] {
            if (TaskCard *card = tasksPage->list()->cardFor(u"t2"_s); card && card->unfoldButton())
                card->unfoldButton()->click();
        });
        return frame;
    },
    QSize(1100, 900), settleMs);

SOLMEK_SHOT(
    "tasks-board", [](QWidget *) { return page(listing(tasks()), u"grid"_s); }, wideSize, settleMs);

// Tasks carry several tags: "campaign" is on both t1 and t2, which also have "print" and "social",
// while t4 and t7 have none.
SOLMEK_SHOT(
    "tasks-board-tag", [](QWidget *) { return page(listing(tasks()), u"grid"_s, u"tag"_s); }, wideSize, settleMs);

SOLMEK_SHOT(
    "tasks-board-assignee", [](QWidget *) { return page(listing(tasks()), u"grid"_s, u"assignee"_s); }, wideSize,
    settleMs);

SOLMEK_SHOT(
    "tasks-board-narrow", [](QWidget *) { return page(listing(tasks()), u"grid"_s); }, narrowSize, settleMs);

SOLMEK_SHOT(
    "tasks-empty", [](QWidget *) { return page(listing({}), u"list"_s); }, QSize(1100, 700), settleMs);

// The answer is held back for 60 seconds, far beyond the 900 ms of settleMs, so the page is still
// waiting when the shot is taken.
SOLMEK_SHOT(
    "tasks-loading", [](QWidget *) { return page(listing(tasks()).withDelay(60000), u"list"_s); }, QSize(1100, 700),
    settleMs);

SOLMEK_SHOT(
    "tasks-failed",
    [](QWidget *) {
        // The casts hold because page() builds a ShotPageFrame around a TasksPage; if it returned
        // something else, they would have to change with it. The backend answers normally here,
        // and the failed state is set on the page directly.
        auto *frame = static_cast<ShotPageFrame *>(page(listing({}), u"list"_s));
        static_cast<TasksPage *>(frame->page())->showLoadFailureForTesting();
        return static_cast<QWidget *>(frame);
    },
    QSize(1100, 700), settleMs);

SOLMEK_SHOT(
    "tasks-no-match",
    [](QWidget *) {
        auto *frame = static_cast<ShotPageFrame *>(page(listing(tasks()), u"list"_s));
        // The two conditions each match one task, URGENT t5 and overdue t3, but no task meets
        // both. The list itself is not empty, which sets this state apart from the one in
        // "tasks-empty".
        TaskFilters filters;
        filters.priorities = {u"URGENT"_s};
        filters.dueDateFilter = TaskDueDateFilter::overdue;
        static_cast<TasksPage *>(frame->page())->setFiltersForTesting(filters);
        return static_cast<QWidget *>(frame);
    },
    QSize(1100, 700), settleMs);

// ---- a task's own page ----

QJsonObject detailTask()
{
    // The type is passed separately and not derived from the file name, so the two have to be kept
    // in agreement by hand.
    const auto file = [](const char *id, const char *name, const char *type) {
        return QJsonObject{{u"id"_s, QLatin1String(id)},
                           {u"fileName"_s, QLatin1String(name)},
                           {u"fileType"_s, QLatin1String(type)},
                           {u"url"_s, u"https://files.example/"_s + QLatin1String(name)}};
    };
    // A reference has two ids: dependencyId names the link between the tasks, and id the task at
    // its other end.
    const auto ref = [](const char *dep, const char *id, const char *title, const char *status, int due) {
        return QJsonObject{{u"dependencyId"_s, QLatin1String(dep)},
                           {u"id"_s, QLatin1String(id)},
                           {u"title"_s, QString::fromUtf8(title)},
                           {u"status"_s, QLatin1String(status)},
                           {u"dueDate"_s, inDays(due)}};
    };
    // Entries are dated two hours ago (7200 s) by default. As in task(), the extra fields are
    // inserted last, so an entry could bring its own createdAt.
    const auto entry = [](const char *who, const char *type, QJsonObject more = {}) {
        QJsonObject e{{u"userName"_s, QLatin1String(who)},
                      {u"changeType"_s, QLatin1String(type)},
                      {u"createdAt"_s, QDateTime::currentDateTimeUtc().addSecs(-7200).toString(Qt::ISODateWithMs)}};
        for (auto it = more.begin(); it != more.end(); ++it)
            e.insert(it.key(), it.value());
        return e;
    };
    // The values cover the cases a detail page has to tell apart. "events" is the task's own tag,
    // while "launch" and "press" appear just in effectiveTags. Step s2 is half done, and s3 is
    // still PENDING although its children are at 100 percent. In the history, a status change
    // carries a plain string as newValue and an assignee change carries objects with a name.
    return task(
        "t9", "Run the opening night on the terrace", "IN_PROGRESS", "URGENT",
        {{u"dueDate"_s, inDays(6)},
         {u"assignedTo"_s, u"u-2"_s},
         {u"assignedToName"_s, u"Mara Quinn"_s},
         {u"description"_s, u"Soft opening for friends and neighbours. Doors at six, tasting menu at seven; Mara runs "
                            u"the floor."_s},
         {u"tags"_s, tags({"events"})},
         {u"effectiveTags"_s, tags({"events", "launch", "press"})},
         {u"childTasks"_s, QJsonArray{task("s1", "Confirm the guest list", "COMPLETED", "MEDIUM"),
                                      task("s2", "Fix the tasting menu", "IN_PROGRESS", "HIGH",
                                           {{u"childCount"_s, 4}, {u"completionPercent"_s, 50}}),
                                      task("s3", "Hire the sound system", "PENDING", "LOW",
                                           {{u"childCount"_s, 2}, {u"completionPercent"_s, 100}})}},
         {u"dependsOn"_s, QJsonArray{ref("d1", "t3", "Book the hall for the town meeting", "PENDING", 2)}},
         {u"blocking"_s, QJsonArray{ref("d2", "t2", "Reprint the takeaway menus", "BLOCKED", 8)}},
         {u"attachments"_s,
          QJsonArray{file("f1", "terrace.jpg", "IMAGE"), file("f2", "voice-note.m4a", "AUDIO"),
                     file("f3", "tasting-menu.pdf", "DOCUMENT"), file("f4", "budget.xlsx", "DOCUMENT")}},
         {u"history"_s,
          QJsonArray{
              entry("Priya Raman", "TASK_CREATED"),
              entry("Mara Quinn", "STATUS_CHANGED", {{u"newValue"_s, u"IN_PROGRESS"_s}}),
              entry("Mara Quinn", "PROGRESS_NOTE", {{u"comment"_s, u"Guest list is at 42; six replies to go."_s}}),
              entry("Jon Ahl", "ASSIGNEE_CHANGED",
                    {{u"oldValue"_s, QJsonObject{{u"name"_s, u"Jon Ahl"_s}}},
                     {u"newValue"_s, QJsonObject{{u"name"_s, u"Mara Quinn"_s}}}}),
              entry("Jon Ahl", "PROGRESS_NOTE", {{u"comment"_s, u"Five courses; the dessert is still open."_s}})}}});
}

// The page loaded from the fake backend; `then` runs on it once the task shows.
QWidget *detailPage(std::function<void(TaskDetailPageV2 *)> then = {})
{
    // This must come before the route for t9, because serve() clears the routes and would remove
    // it.
    serve(listing({}));
    backend()->on(u"GET"_s, u"/tasks/t9"_s, FakeResponse::json(QJsonObject{{u"data"_s, detailTask()}}));
    auto *page = new TaskDetailPageV2(ServiceLocator::instance().services(), u"t9"_s);
    if (then)
        QObject::connect(
            page, &TaskDetailPageV2::loadFinished, page, [page, then] { then(page); }, Qt::SingleShotConnection);
    return new ShotPageFrame(page);
}

// Clicks the first button whose visible text or accessible name equals `name` exactly. Without a
// match it does nothing, so a renamed button shows up as a shot with its sheet or menu missing.
void pressNamed(QWidget *root, const QString &name)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        if (b->text() == name || b->accessibleName() == name) {
            // Returns right after the click, since the click may destroy buttons that are still in
            // the list being walked.
            b->click();
            return;
        }
}

SOLMEK_SHOT(
    "task-detail", [](QWidget *) { return detailPage(); }, QSize(1100, 1300), settleMs);
SOLMEK_SHOT(
    "task-detail-editor",
    [](QWidget *) { return detailPage([](TaskDetailPageV2 *page) { pressNamed(page, u"Edit description"_s); }); },
    QSize(1100, 900), settleMs);
// The extra 400 ms let the sheet finish opening, as the click happens only after the task has
// loaded.
SOLMEK_SHOT(
    "task-detail-add-sheet",
    [](QWidget *) { return detailPage([](TaskDetailPageV2 *page) { pressNamed(page, u"+ Add an update"_s); }); },
    QSize(1100, 900), settleMs + 400);
SOLMEK_SHOT(
    "task-detail-history",
    [](QWidget *window) {
        return detailPage([window](TaskDetailPageV2 *page) {
            // The shell's top bar builds the header actions; here the shot does.
            QWidget *more = page->inputs().actions->at(1)();
            // The action is created without a place on screen, so it is moved into the window
            // first: move() then counts from the window's corner. setParent() also hides a widget,
            // which is why show() follows. At a width of 1100 the button lands at x = 1040.
            more->setParent(window);
            more->move(window->width() - 60, 12);
            more->show();
            // The short wait lets the button be laid out and painted before its menu is anchored
            // to it. The cast relies on the second header action being a button.
            QTimer::singleShot(50, more, [more] { static_cast<QAbstractButton *>(more)->click(); });
            // Both timers start at the same moment, so this one fires about 450 ms after the menu
            // was asked for. The search is limited to the topmost overlay, so a button of the same
            // name on the page beneath is not pressed; with no overlay open, nothing happens.
            QTimer::singleShot(500, window, [window] {
                if (OverlayHost *host = OverlayHost::of(window); host && host->topEntry())
                    pressNamed(host->topEntry(), u"View history"_s);
            });
        });
    },
    QSize(1100, 900), settleMs + 1400);

} // namespace solmek::shots

#endif
