#pragma once

#include "kit/elegant_popup_menu.h"
#include "models/task.h"
#include "models/user.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>
#include <optional>

class QWidget;

namespace solmek {

class TaskService;

// Each picker changes one field of one task through the service and completes with the task
// as the backend returned it (which the service has published on the tasks feed, so every open
// view shows it), or nothing: nothing chosen, nothing to change, or a failure it has shown as a
// toast. `context` is the calling view: once it is gone before a choice nothing is sent; a
// change sent runs to its answer and a refusal still toasts after the view has gone.

// How the one status menu sits and what it says when the change is refused.
struct TaskStatusMenuOptions {
    PopupAlign align = PopupAlign::start;
    QString failure = QStringLiteral("Could not change status");
    // Called once a new status is chosen, before it is sent.
    std::function<void()> onSending;
};

// The status menu of every task view (a list card's pill, a board card, a task's page): "Not
// started", "Working on it", "Stuck" and "Done" under `anchor`, each with a dot in its status
// colour; the current status is marked and sends nothing.
QCoro::Task<std::optional<Task>> pickTaskStatus(TaskService &tasks, QWidget *anchor, QWidget *context, Task task,
                                                TaskStatusMenuOptions options = {});
// The date dialog; "Done" sends 12:00 UTC of the chosen day, "Clear due date" (only for a task
// with a due date) sends none.
QCoro::Task<std::optional<Task>> pickTaskDueDate(TaskService &tasks, QWidget *context, Task task);
// "Assign to" over `members`; needs task_management in a team.
QCoro::Task<std::optional<Task>> pickTaskAssignee(TaskService &tasks, QWidget *context, Task task, QList<User> members);
// "Wait on which task?" over the user's other tasks.
QCoro::Task<std::optional<Task>> pickTaskDependency(TaskService &tasks, QWidget *context, Task task);

// The tasks `task` may wait on, in the order loaded: not itself, not its steps, not what it
// already waits on, and not what already waits on it, directly or through others (the link
// would close a cycle).
QList<Task> dependencyCandidates(const Task &task, const QList<Task> &loaded);

} // namespace solmek
