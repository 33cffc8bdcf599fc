#pragma once

#include "models/task.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace solmek {

enum class TaskSortOption { dueDate, priority, createdAt, alphabetical };
enum class TaskDueDateFilter { all, overdue, today, thisWeek, upcoming };

inline const QList<TaskSortOption> kTaskSortOptions{TaskSortOption::dueDate, TaskSortOption::priority,
                                                    TaskSortOption::createdAt, TaskSortOption::alphabetical};
inline const QList<TaskDueDateFilter> kTaskDueDateFilters{TaskDueDateFilter::all, TaskDueDateFilter::overdue,
                                                          TaskDueDateFilter::today, TaskDueDateFilter::thisWeek,
                                                          TaskDueDateFilter::upcoming};

// "Due Date", "Priority", "Created", "A-Z".
QString taskSortOptionLabel(TaskSortOption option);
// "All", "Overdue", "Today", "This Week", "Upcoming".
QString taskDueDateFilterLabel(TaskDueDateFilter filter);

// What the tasks page shows of its tasks. Within a field the values are alternatives; the
// fields must all hold. Empty sets, no assignee and `all` let everything through.
struct TaskFilters {
    QSet<QString> statuses;   // upper-case wire values
    QSet<QString> priorities; // upper-case wire values
    std::optional<QString> assigneeId;
    TaskDueDateFilter dueDateFilter = TaskDueDateFilter::all;
    QSet<QString> tags; // matched against effectiveTags

    static const TaskFilters &defaults();
    bool hasActiveFilters() const;
    bool operator==(const TaskFilters &other) const = default;
};

// One status section of the list.
struct TaskGroup {
    int index = 0; // its place among the five sections
    QString label;
    QList<Task> tasks;
    QList<qsizetype> indices; // where each of `tasks` stood in the grouped list
    bool isCompleted = false;
    bool isBlocked = false;
    bool isCancelled = false;
};

// The tasks that pass, in input order. The due windows are read from the one clock reading
// `now`, in its own zone: overdue before the start of today; today by the due time's own date;
// this week from the start of today to the start of this week's Sunday; upcoming from the start
// of today on.
QList<Task> filterTasks(const QList<Task> &tasks, const TaskFilters &filters,
                        const QDateTime &now = QDateTime::currentDateTime());
// A sorted copy: due date (undated last), weight (HIGH first), created, title A-Z by code
// unit; descending reverses the comparison as a whole. Equal tasks keep their given order.
QList<Task> sortTasks(const QList<Task> &tasks, TaskSortOption option, bool ascending);
// Non-empty sections in the order Stuck, Working on it, Not started, Done, Cancelled; every
// other status counts as not started. Each section runs by due date, undated last; tasks due
// at the same time keep their given order.
QList<TaskGroup> groupTasksByStatus(const QList<Task> &tasks);
// The section a status falls in: 0 Stuck … 4 Cancelled.
int taskGroupIndex(const QString &status);
// That section without its tasks.
TaskGroup taskGroupAt(int index);
// What orders a section: the due time, undated tasks after every dated one.
qint64 taskDueKey(const Task &task);

} // namespace solmek
