/*
 * Asks for a new due date, sends the change through TaskService and returns the updated task, or
 * nullopt when nothing was changed.
 */
#include "features/tasks/task_pickers.h"

#include "kit/elegant_picker.h"
#include "kit/elegant_toast.h"
#include "services/records/task_service.h"

#include <QPointer>
#include <QTimeZone>

#include <memory>

namespace solmek {

namespace {
constexpr qint64 kBackSeconds = 31'536'000;   // 365 days
constexpr qint64 kAheadSeconds = 157'680'000; // 1,825 days
} // namespace

// The task is taken by value so that it survives the suspensions; the service is a reference and
// must outlive the coroutine.
QCoro::Task<std::optional<Task>> pickTaskDueDate(TaskService &tasks, QWidget *context, Task task)
{
    // The widget may be destroyed while the picker is open, so it is tracked here and tested again
    // after the wait.
    QPointer<QWidget> view(context);
    if (!view)
        co_return std::nullopt;
    const QDateTime now = QDateTime::currentDateTime();
    // Shared between the callback and this coroutine, so the flag stays valid whichever of them
    // ends last.
    auto cleared = std::make_shared<bool>(false);
    std::function<void()> onClear;
    if (task.dueDate)
        onClear = [cleared] { *cleared = true; };
    auto dialog = showElegantDatePicker(view, now.addSecs(-kBackSeconds).date(), task.dueDate.value_or(now),
                                        now.addSecs(kAheadSeconds).date(), onClear);
    const std::optional<QDateTime> picked = co_await std::move(dialog);
    if (!view)
        co_return std::nullopt;
    TaskUpdate update;
    QString failure;
    // Clearing is tested before the picked date, so it wins over whatever the dialog returns.
    if (*cleared) {
        update.clearDueDate = true;
        failure = QStringLiteral("Could not clear due date");
    } else if (picked) {
        // The calendar day itself travels, at noon UTC, so no zone moves it to another day.
        update.dueDate = QDateTime(picked->date(), QTime(12, 0), QTimeZone::utc());
        failure = QStringLiteral("Could not set due date");
    } else {
        co_return std::nullopt;
    }
    auto request = tasks.updateTask(task.id, update);
    std::optional<Task> updated = co_await std::move(request);
    if (!updated)
        showError(view.data(), failure);
    co_return updated;
}

} // namespace solmek
