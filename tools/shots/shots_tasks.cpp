// Task visuals: the status pills, the tag chips, the four pickers and the filter sheet.
#include "app/core_services.h"
#include "app/service_locator.h"
#include "shot_registry.h"

#include "features/tasks/task_filter_sheet.h"
#include "features/tasks/task_picker_sheets.h"
#include "features/tasks/task_pickers.h"
#include "features/tasks/task_status_pill.h"
#include "features/tasks/task_tag_chip.h"
#include "kit/elegant_modal_sheet.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QTimeZone>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {

namespace {

// 9999 is the marker for "no due date" and leaves dueDate unset. Other values count from today, so
// 0 is due today and -2 was due two days ago, whatever day the shots are made.
Task shotTask(const QString &id, const QString &title, const QString &status, int dueInDays = 9999)
{
    Task t;
    t.id = id;
    t.title = title;
    t.status = status;
    // Noon UTC falls on the same calendar day in zones from UTC-12 to UTC+11, so the day shown
    // there does not shift with the machine's time zone.
    if (dueInDays != 9999)
        t.dueDate = QDateTime(QDate::currentDate().addDays(dueInDays), QTime(12, 0), QTimeZone::utc());
    return t;
}

// The email is built from the id, so members with different ids also differ in their email.
User shotMember(const QString &id, const QString &name)
{
    User u;
    u.id = id;
    u.name = name;
    u.email = id + u"@riverside-kitchen.example"_s;
    return u;
}

// Order and ids matter to the callers: the assignee picker takes the first five and marks m3 as
// assigned, and the filter sheet selects m2 and appends a thirteenth member.
QList<User> shotMembers()
{
    return {shotMember(u"m1"_s, u"Ria Sen"_s),     shotMember(u"m2"_s, u"Kiran Das"_s),
            shotMember(u"m3"_s, u"Omar Haddad"_s), shotMember(u"m4"_s, u"Lena Fischer"_s),
            shotMember(u"m5"_s, u"Tom Baker"_s),   shotMember(u"m6"_s, u"Ana Lima"_s),
            shotMember(u"m7"_s, u"Ben Ode"_s),     shotMember(u"m8"_s, u"Cy Young"_s),
            shotMember(u"m9"_s, u"Dee Park"_s),    shotMember(u"m10"_s, u"Eli Stone"_s),
            shotMember(u"m11"_s, u"Fay Wong"_s),   shotMember(u"m12"_s, u"Gus Hale"_s)};
}

// A plain backdrop laid out and shown, so an overlay has an anchor and a window to cover.
QWidget *backdrop(QWidget *window, QSize size, QWidget *content = nullptr)
{
    // Without content of its own, the caller gets a plain label to stand for the page underneath.
    if (!content)
        content = new QLabel(u"Tasks"_s, window);
    // The window must already have a layout, as it is used here unchecked.
    window->layout()->addWidget(content);
    window->resize(size);
    // Showing the window and running the pending events settles its geometry before the caller
    // opens an overlay on it; otherwise the overlay would be placed against sizes that are not
    // final.
    window->show();
    QCoreApplication::processEvents();
    return content;
}

QWidget *pills(QWidget *window)
{
    auto *box = new QWidget(window);
    auto *grid = new QGridLayout(box);
    int row = 0;
    for (const char *status : {"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED", "CANCELLED", "ON_HOLD"}) {
        // Left alignment keeps a pill at its own width; without it the grid would stretch the pill
        // across the cell. Column 0 passes no glyph and column 1 a chevron, so both forms of a
        // status share a row.
        grid->addWidget(new TaskStatusPill(QString::fromLatin1(status), 0, box), row, 0, Qt::AlignLeft);
        grid->addWidget(new TaskStatusPill(QString::fromLatin1(status), Glyph::chevronDown, box), row, 1,
                        Qt::AlignLeft);
        ++row;
    }
    return box;
}

QWidget *tagChips(QWidget *window)
{
    auto *box = new QWidget(window);
    auto *v = new QVBoxLayout(box);
    // Five tags with 3 as the number passed, and "sales" next to "Sales" to show how tags that
    // differ just in case are drawn. The next row has as many tags as its number, four.
    v->addWidget(
        new TaskTagChipRow({u"kitchen"_s, u"marketing"_s, u"sales"_s, u"Sales"_s, u"opening night"_s}, 3, box));
    v->addWidget(new TaskTagChipRow({u"suppliers"_s, u"wine"_s, u"staff"_s, u"a"_s}, 4, box));
    auto *narrow = new TaskTagChipRow({u"menu"_s, u"photos"_s, u"press"_s, u"newsletter"_s, u"budget"_s}, 5, box);
    // The fixed width makes room run out before the number of tags does.
    narrow->setFixedWidth(200);
    v->addWidget(narrow);
    return box;
}

QWidget *statusPicker(QWidget *window)
{
    auto *box = new QWidget(window);
    auto *v = new QVBoxLayout(box);
    auto *pill = new TaskStatusPill(u"IN_PROGRESS"_s, Glyph::chevronDown, box);
    // This pill is the picker's anchor, so it is pinned to the top left and the stretch below it
    // leaves room for the menu.
    v->addWidget(pill, 0, Qt::AlignLeft | Qt::AlignTop);
    v->addStretch(1);
    backdrop(window, QSize(420, 300), box);
    // The picker waits for a choice that is never made in a shot, so it is run detached and the
    // function returns at once. It returns nullptr because the content is already in the window's
    // layout; pills() and tagChips() return their box instead.
    runDetached(pickTaskStatus(ServiceLocator::instance().services().tasks(), pill, window,
                               shotTask(u"t1"_s, u"Book the photographer"_s, u"IN_PROGRESS"_s)),
                window, u"shots"_s);
    return nullptr;
}

QWidget *duePicker(QWidget *window)
{
    auto *page = new QLabel(u"Tasks"_s, window);
    // The same steps as backdrop() but without a resize, so the window keeps the size it came
    // with.
    window->layout()->addWidget(page);
    window->show();
    QCoreApplication::processEvents();
    runDetached(pickTaskDueDate(ServiceLocator::instance().services().tasks(), window,
                                shotTask(u"t1"_s, u"Print the menus"_s, u"PENDING"_s, 3)),
                window, u"shots"_s);
    return nullptr;
}

QWidget *assigneePicker(QWidget *window)
{
    backdrop(window, QSize(700, 620));
    Task task = shotTask(u"t1"_s, u"Print the menus"_s, u"PENDING"_s);
    task.assignedTo = u"m3"_s;
    // The first five include m3, the assigned member, so the list has a current choice to mark.
    QList<User> members = shotMembers().mid(0, 5);
    // A member with an email but no name, to show what the row falls back on.
    User nameless;
    nameless.id = u"m0"_s;
    nameless.email = u"nameless@riverside-kitchen.example"_s;
    members << nameless;
    runDetached(pickTaskAssignee(ServiceLocator::instance().services().tasks(), window, task, members), window,
                u"shots"_s);
    return nullptr;
}

QWidget *dependencyPicker(QWidget *window)
{
    backdrop(window, QSize(700, 620));
    // The sheet as the picker opens it, over candidates the backend would have given.
    QList<Task> candidates{
        shotTask(u"t2"_s, u"Confirm the Friday supplier order"_s, u"PENDING"_s, 1),
        shotTask(u"t3"_s, u"Shortlist the hero dish photos"_s, u"IN_PROGRESS"_s, 0),
        shotTask(u"t4"_s, u"Sign the trial shift contracts for the weekend cooks"_s, u"BLOCKED"_s, -2),
        shotTask(u"t5"_s, u"Send the newsletter"_s, u"COMPLETED"_s),
        shotTask(u"t6"_s, u"Order the wine for the opening night"_s, u"PENDING"_s, 12)};
    ElegantSheetOptions options;
    options.title = u"Wait on which task?"_s;
    options.scrollable = true;
    // Opens the sheet directly instead of through a picker function, so no candidates are
    // requested. The candidates cover a due date ahead, today, in the past and none at all.
    runDetached(showElegantSheet<int>(window, new DependencyPickerSheet(candidates), options), window, u"shots"_s);
    return nullptr;
}

QWidget *filterSheet(QWidget *window)
{
    backdrop(window, QSize(700, 1100));
    // One value per filter, and the chosen tag and assignee both occur in the lists passed below,
    // so the sheet has a matching entry to show as selected.
    TaskFilters filters;
    filters.statuses = {u"BLOCKED"_s};
    filters.priorities = {u"HIGH"_s};
    filters.dueDateFilter = TaskDueDateFilter::thisWeek;
    filters.tags = {u"kitchen"_s};
    filters.assigneeId = u"m2"_s;
    QList<User> members = shotMembers();
    members << shotMember(u"m13"_s, u"Hal Brook"_s);
    runDetached(TaskFilterSheet::show(window, filters, TaskSortOption::priority, false, members,
                                      {u"kitchen"_s, u"marketing"_s, u"opening night"_s, u"suppliers"_s}, {}, {}, {}),
                window, u"shots"_s);
    return nullptr;
}

} // namespace

SOLMEK_SHOT("tasks-status-pills", &pills);
SOLMEK_SHOT("tasks-tag-chips", &tagChips, QSize(460, 220));
// The sizes from here on repeat those that the builders with a backdrop give the window, because
// the overlay opens while the builder runs and has to be laid out for the final size.
SOLMEK_SHOT("tasks-status-picker", &statusPicker, QSize(420, 300), 300);
SOLMEK_SHOT("tasks-due-picker", &duePicker, QSize(760, 700), 300);
SOLMEK_SHOT("tasks-assignee-picker", &assigneePicker, QSize(700, 620), 400);
SOLMEK_SHOT("tasks-dependency-picker", &dependencyPicker, QSize(700, 620), 400);
SOLMEK_SHOT("tasks-filter-sheet", &filterSheet, QSize(700, 1100), 400);

} // namespace solmek::shots
