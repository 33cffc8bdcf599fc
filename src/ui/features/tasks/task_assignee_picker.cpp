/*
 * Checks the permission, asks for a member in a modal sheet and sends the choice to TaskService,
 * all in one coroutine. It yields the task the service returned, or nullopt when nothing was
 * changed: no permission, a closed sheet, a choice equal to the present state, or a failed
 * request.
 */
#include "features/tasks/task_pickers.h"

#include "features/tasks/task_picker_sheets.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_toast.h"
#include "services/records/task_service.h"
#include "utils/role_based_navigation.h"
#include "view_models/permission_utils.h"

#include <QPointer>

namespace solmek {

QCoro::Task<std::optional<Task>> pickTaskAssignee(TaskService &tasks, QWidget *context, Task task, QList<User> members)
{
    // The widget can be destroyed during either await, so it is held weakly and tested again
    // afterwards.
    QPointer<QWidget> view(context);
    if (!view)
        co_return std::nullopt;
    if (!PermissionUtils::hasPermission(RoleBasedNavigation::teamContextOf(view), QStringLiteral("task_management"))) {
        showError(view, QStringLiteral("You don't have permission to reassign tasks"));
        co_return std::nullopt;
    }
    auto *body = new AssigneePickerSheet(members, task.assignedTo);
    ElegantSheetOptions options;
    options.title = QStringLiteral("Assign to");
    options.scrollable = true;
    auto sheet = showElegantSheet<QString>(view, body, options);
    const std::optional<QString> choice = co_await std::move(sheet);
    if (!view || !choice)
        co_return std::nullopt;
    // Unassigning is a choice with its own marker value; a sheet closed without a choice gives
    // nullopt instead.
    const bool unassign = *choice == AssigneePickerSheet::unassign;
    const bool hasAssignee = task.assignedTo && !task.assignedTo->isEmpty();
    // An empty assignee id counts as nobody, so unassigning such a task sends no request.
    if ((unassign && !hasAssignee) || (!unassign && task.assignedTo == *choice))
        co_return std::nullopt;
    TaskUpdate update;
    update.assignedTo = unassign ? QString() : *choice;
    auto request = tasks.updateTask(task.id, update);
    std::optional<Task> updated = co_await std::move(request);
    // A failure is reported even when the widget has gone, a success only while it is there.
    if (!updated)
        showError(view.data(), QStringLiteral("Could not change the assignee"));
    else if (view)
        showSuccess(view, unassign ? QStringLiteral("Task unassigned") : QStringLiteral("Task reassigned"));
    co_return updated;
}

} // namespace solmek
