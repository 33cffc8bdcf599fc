#pragma once

#include "models/task.h"
#include "models/user.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

class QWidget;

namespace solmek {

// Each picker changes one field of one task through TaskService and completes with the task
// as the backend returned it, or nothing: nothing chosen, nothing to change, or a failure it
// has already shown as a toast. `context` is the calling view: its requests die with it, and
// once it is gone nothing is shown and the answer is nothing.

// A menu under `anchor` of "Not started", "Working on it", "Stuck" and "Done"; the current
// status is marked and sends nothing.
QCoro::Task<std::optional<Task>> pickTaskStatus(QWidget *anchor, QWidget *context, Task task);
// The date dialog; "Done" sends 12:00 UTC of the chosen day, "Clear due date" (only for a task
// with a due date) sends none.
QCoro::Task<std::optional<Task>> pickTaskDueDate(QWidget *context, Task task);
// "Assign to" over `members`; needs task_management in a team.
QCoro::Task<std::optional<Task>> pickTaskAssignee(QWidget *context, Task task, QList<User> members);
// "Wait on which task?" over the user's other tasks.
QCoro::Task<std::optional<Task>> pickTaskDependency(QWidget *context, Task task);

// The tasks `task` may wait on, in the order loaded: not itself, not its steps, not what it
// already waits on, and not what already waits on it, directly or through others (the link
// would close a cycle).
QList<Task> dependencyCandidates(const Task &task, const QList<Task> &loaded);

} // namespace solmek
