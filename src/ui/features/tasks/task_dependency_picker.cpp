/*
 * Offers the tasks that a given task could wait on and records the one chosen. pickTaskDependency
 * loads the user's tasks, lets dependencyCandidates filter them, shows the rest in a sheet and
 * sends the picked one to the service. The filter follows the waiting links, so that no task
 * already waiting on this one, as far as the records show, is offered. The widget passed in may be
 * destroyed during the load or while the sheet is open, so it is tested again after those waits.
 */
#include "features/tasks/task_pickers.h"

#include "features/tasks/task_picker_sheets.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_toast.h"
#include "services/records/task_service.h"

#include <QHash>
#include <QPointer>
#include <QSet>

namespace solmek {

QList<Task> dependencyCandidates(const Task &task, const QList<Task> &loaded)
{
    QSet<QString> excluded{task.id};
    for (const Task &step : task.childTasks)
        excluded.insert(step.id);
    for (const TaskRef &ref : task.dependsOn)
        excluded.insert(ref.id);
    // What waits on this task, and what waits on those, as far as the records tell.
    QSet<QString> waiting;
    QList<QString> open;
    for (const TaskRef &ref : task.blocking)
        open.append(ref.id);
    QHash<QString, QList<QString>> waitersOf;
    for (const Task &t : loaded)
        for (const TaskRef &ref : t.dependsOn)
            waitersOf[ref.id].append(t.id);
    open.append(waitersOf.value(task.id));
    // If B waits on this task and C waits on B, the walk marks B, then C, and neither is offered.
    // The waiting test also ends the walk when the records already hold a loop.
    while (!open.isEmpty()) {
        const QString id = open.takeLast();
        if (id == task.id || waiting.contains(id))
            continue;
        waiting.insert(id);
        open.append(waitersOf.value(id));
    }
    QList<Task> out;
    for (const Task &t : loaded)
        if (!excluded.contains(t.id) && !waiting.contains(t.id))
            out.append(t);
    return out;
}

QCoro::Task<std::optional<Task>> pickTaskDependency(TaskService &tasks, QWidget *context, Task task)
{
    QPointer<QWidget> view(context);
    if (!view)
        co_return std::nullopt;
    auto load = tasks.getAllUserTasks(view);
    const std::optional<QList<Task>> loaded = co_await std::move(load);
    if (!view)
        co_return std::nullopt;
    if (!loaded) {
        showError(view, QStringLiteral("Couldn't load your tasks"));
        co_return std::nullopt;
    }
    const QList<Task> candidates = dependencyCandidates(task, *loaded);
    if (candidates.isEmpty()) {
        showError(view, QStringLiteral("No other tasks to link"));
        co_return std::nullopt;
    }
    auto *body = new DependencyPickerSheet(candidates);
    ElegantSheetOptions options;
    options.title = QStringLiteral("Wait on which task?");
    options.scrollable = true;
    auto sheet = showElegantSheet<int>(view, body, options);
    const std::optional<int> index = co_await std::move(sheet);
    // The answer is a position in candidates, so that list must stay unchanged across the wait.
    if (!view || !index || *index < 0 || *index >= candidates.size())
        co_return std::nullopt;
    auto request = tasks.addDependency(candidates.at(*index).id, task.id);
    std::optional<Task> updated = co_await std::move(request);
    if (!updated)
        showError(view.data(), QStringLiteral("Couldn't add the dependency"));
    co_return updated;
}

} // namespace solmek
