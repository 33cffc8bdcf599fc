/*
 * Filters, sorts and groups lists of tasks, and supplies labels for the sort and due-date choices.
 * The list functions read their input by const reference and build new lists, so the caller's list
 * stays as it was. Sorting and grouping order small keys or positions first and copy the tasks
 * over at the end. Section numbers are positions in one status list, which ties the grouping
 * functions to its order.
 */
#include "features/tasks/task_sort_options.h"

#include "features/tasks/task_visuals.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace solmek {

namespace {

// The position here is the section number: taskGroupIndex falls back to 2 (PENDING) and
// taskGroupAt tests for 0, 3 and 4, so reordering or inserting a status means changing those
// numbers too.
const QStringList kTaskGroupStatuses{QStringLiteral("BLOCKED"), QStringLiteral("IN_PROGRESS"),
                                     QStringLiteral("PENDING"), QStringLiteral("COMPLETED"),
                                     QStringLiteral("CANCELLED")};

} // namespace

QString taskSortOptionLabel(TaskSortOption option)
{
    switch (option) {
    case TaskSortOption::dueDate: return QStringLiteral("Due Date");
    case TaskSortOption::priority: return QStringLiteral("Priority");
    case TaskSortOption::createdAt: return QStringLiteral("Created");
    case TaskSortOption::alphabetical: return QStringLiteral("A-Z");
    }
    return {};
}

QString taskDueDateFilterLabel(TaskDueDateFilter filter)
{
    switch (filter) {
    case TaskDueDateFilter::all: return QStringLiteral("All");
    case TaskDueDateFilter::overdue: return QStringLiteral("Overdue");
    case TaskDueDateFilter::today: return QStringLiteral("Today");
    case TaskDueDateFilter::thisWeek: return QStringLiteral("This Week");
    case TaskDueDateFilter::upcoming: return QStringLiteral("Upcoming");
    }
    return {};
}

const TaskFilters &TaskFilters::defaults()
{
    static const TaskFilters none;
    return none;
}

// Must agree with what filterTasks tests: a field left out here would narrow the list while this
// still answers false.
bool TaskFilters::hasActiveFilters() const
{
    return !statuses.isEmpty() || !priorities.isEmpty() || assigneeId.has_value() ||
           dueDateFilter != TaskDueDateFilter::all || !tags.isEmpty();
}

QList<Task> filterTasks(const QList<Task> &tasks, const TaskFilters &filters, const QDateTime &now)
{
    // The bounds are calendar days in the clock's zone, never 24-hour steps: a day of 23 or
    // 25 hours moves neither today nor the week's end.
    const QDate today = now.date();
    const qint64 todayStart = taskStartOfDay(today, now).toMSecsSinceEpoch();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday: on a Wednesday 7 - 3 adds 4 days and
    // reaches Sunday, on a Sunday it adds none.
    const qint64 weekEnd = taskStartOfDay(today.addDays(7 - today.dayOfWeek()), now).toMSecsSinceEpoch();
    QList<Task> out;
    for (const Task &task : tasks) {
        if (!filters.statuses.isEmpty() && !filters.statuses.contains(task.status.toUpper()))
            continue;
        if (!filters.priorities.isEmpty() && !filters.priorities.contains(task.priority.toUpper()))
            continue;
        if (filters.assigneeId && task.assignedTo != filters.assigneeId)
            continue;
        if (!filters.tags.isEmpty() && std::none_of(task.effectiveTags.cbegin(), task.effectiveTags.cend(),
                                                    [&](const QString &tag) { return filters.tags.contains(tag); }))
            continue;
        if (filters.dueDateFilter != TaskDueDateFilter::all) {
            // An undated task passes no window other than `all`.
            if (!task.dueDate)
                continue;
            const qint64 due = task.dueDate->toMSecsSinceEpoch();
            bool pass = false;
            switch (filters.dueDateFilter) {
            case TaskDueDateFilter::all: pass = true; break;
            case TaskDueDateFilter::overdue: pass = due < todayStart; break;
            case TaskDueDateFilter::today: pass = task.dueDate->date() == today; break;
            case TaskDueDateFilter::thisWeek: pass = due >= todayStart && due <= weekEnd; break;
            case TaskDueDateFilter::upcoming: pass = due >= todayStart; break;
            }
            if (!pass)
                continue;
        }
        out.append(task);
    }
    return out;
}

namespace {

// Each task's key is computed once; the comparison then runs over plain values.
struct SortKey {
    qint64 number = 0;
    bool missing = false; // an undated task
    QString text;
    // Position in the input list, through which sortTasks finds the task again once the keys have
    // moved.
    qsizetype index = 0;
};

int compareKeys(const SortKey &a, const SortKey &b, TaskSortOption option)
{
    switch (option) {
    case TaskSortOption::dueDate:
        // Two undated tasks tie; otherwise the undated one counts as the greater, so it ends up
        // last when ascending and first when descending.
        if (a.missing || b.missing)
            return a.missing == b.missing ? 0 : (a.missing ? 1 : -1);
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    // The operands are swapped compared with the dates: weight 3 against weight 1 gives -1, so the
    // heavier task leads in ascending order.
    case TaskSortOption::priority: return b.number < a.number ? -1 : (b.number > a.number ? 1 : 0);
    case TaskSortOption::createdAt: return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    case TaskSortOption::alphabetical: return QString::compare(a.text, b.text, Qt::CaseSensitive);
    }
    return 0;
}

} // namespace

QList<Task> sortTasks(const QList<Task> &tasks, TaskSortOption option, bool ascending)
{
    std::vector<SortKey> keys(size_t(tasks.size()));
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const Task &t = tasks.at(i);
        SortKey &k = keys[size_t(i)];
        k.index = i;
        switch (option) {
        case TaskSortOption::dueDate:
            k.missing = !t.dueDate;
            k.number = t.dueDate ? t.dueDate->toMSecsSinceEpoch() : 0;
            break;
        case TaskSortOption::priority: k.number = Task::priorityWeight(t.priority); break;
        case TaskSortOption::createdAt:
            // An invalid creation time gets the smallest key and so sorts as the oldest.
            k.number = t.createdAt.isValid() ? t.createdAt.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
            break;
        // Lower-casing here is what makes the case-sensitive comparison in compareKeys ignore
        // case.
        case TaskSortOption::alphabetical: k.text = t.title.toLower(); break;
        }
    }
    // Stable: tasks that compare equal keep their given order, so changing one task never
    // reshuffles the others that share its key.
    std::stable_sort(keys.begin(), keys.end(), [option, ascending](const SortKey &a, const SortKey &b) {
        const int c = compareKeys(a, b, option);
        // Descending tests c > 0 instead of reversing the finished list, which would also turn
        // round the tasks that tie.
        return ascending ? c < 0 : c > 0;
    });
    QList<Task> out;
    out.reserve(tasks.size());
    for (const SortKey &k : keys)
        out.append(tasks.at(k.index));
    return out;
}

int taskGroupIndex(const QString &status)
{
    const qsizetype at = kTaskGroupStatuses.indexOf(status.toUpper());
    return at < 0 ? 2 : int(at);
}

// `index` must be 0 to 4, since QList::at does not accept a position outside the list.
TaskGroup taskGroupAt(int index)
{
    TaskGroup group;
    group.index = index;
    group.label = formatTaskStatus(kTaskGroupStatuses.at(index));
    group.isBlocked = index == 0;
    group.isCompleted = index == 3;
    group.isCancelled = index == 4;
    return group;
}

qint64 taskDueKey(const Task &task)
{
    // The largest qint64 places undated tasks last without a separate test in the sort.
    return task.dueDate ? task.dueDate->toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
}

// For the input PENDING due at 5, BLOCKED, PENDING due at 3, the result is the Stuck section with
// indices [1], then Not started with indices [2, 0].
QList<TaskGroup> groupTasksByStatus(const QList<Task> &tasks)
{
    QList<QList<qsizetype>> buckets(kTaskGroupStatuses.size());
    std::vector<qint64> due(size_t(tasks.size()));
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        buckets[taskGroupIndex(tasks.at(i).status)].append(i);
        due[size_t(i)] = taskDueKey(tasks.at(i));
    }
    QList<TaskGroup> groups;
    for (int i = 0; i < int(buckets.size()); ++i) {
        QList<qsizetype> &bucket = buckets[i];
        if (bucket.isEmpty())
            continue;
        std::stable_sort(bucket.begin(), bucket.end(),
                         [&due](qsizetype a, qsizetype b) { return due[size_t(a)] < due[size_t(b)]; });
        TaskGroup group = taskGroupAt(i);
        group.tasks.reserve(bucket.size());
        for (qsizetype at : bucket)
            group.tasks.append(tasks.at(at));
        // Moved only after the loop above has read it; the emptied bucket is not used again.
        group.indices = std::move(bucket);
        groups.append(std::move(group));
    }
    return groups;
}

} // namespace solmek
