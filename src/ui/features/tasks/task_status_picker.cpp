/*
 * Shows the status menu, waits for it to close and sends the chosen status to the service. It is
 * one coroutine: the popup's callback leaves the choice in a shared slot, and the code after the
 * waits reads it. The service is held by reference and must outlive the whole run, whereas
 * `anchor` is used only before the first wait.
 */
#include "features/tasks/task_pickers.h"

#include "features/tasks/task_haptics.h"
#include "features/tasks/task_visuals.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "platform/overlay_host.h"
#include "services/records/task_service.h"
#include "theme/glyphs.h"

#include <QPointer>
#include <QTimer>

#include <memory>

namespace solmek {

namespace {
constexpr int kMenuWidth = 220;
} // namespace

QCoro::Task<std::optional<Task>> pickTaskStatus(TaskService &tasks, QWidget *anchor, QWidget *context, Task task,
                                                TaskStatusMenuOptions menu)
{
    QPointer<QWidget> view(context);
    if (!anchor || !view)
        co_return std::nullopt;
    const QString current = task.status.toUpper();
    const QList<std::pair<QString, char32_t>> choices{{QStringLiteral("PENDING"), Glyph::circle},
                                                      {QStringLiteral("IN_PROGRESS"), Glyph::circleDot},
                                                      {QStringLiteral("BLOCKED"), Glyph::octagonAlert},
                                                      {QStringLiteral("COMPLETED"), Glyph::circleCheck}};
    QList<ElegantPopupItem> items;
    for (const auto &[value, icon] : choices) {
        ElegantPopupItem item;
        item.value = value;
        item.label = formatTaskStatus(value);
        item.icon = icon;
        item.dotColor = taskStatusTone(anchor, value);
        // A CANCELLED task matches none of the four choices, so no item is marked and whichever is
        // chosen gets sent.
        item.selected = value == current;
        items.append(item);
    }
    // Shared with the callback, so the slot stays valid for whichever of the two lasts longer. It
    // stays empty when the menu closes without a choice.
    auto chosen = std::make_shared<std::optional<QString>>();
    ElegantPopupOptions options;
    options.menuWidth = kMenuWidth;
    options.align = menu.align;
    const ElegantPopupHandle handle = showElegantPopup(
        anchor, items, std::function<void(const QVariant &)>([chosen](const QVariant &v) { *chosen = v.toString(); }),
        options);
    // Without an overlay entry there is no closing to wait for, so the call ends as if nothing had
    // been chosen.
    OverlayHost *host = handle.isDismissed() ? nullptr : OverlayHost::of(anchor);
    OverlayEntry *entry = host ? host->topEntry() : nullptr;
    if (!entry)
        co_return std::nullopt;
    auto closed = entry->result();
    co_await std::move(closed);
    // The menu closes before it reports the choice: let the report land first.
    QTimer turn;
    turn.setSingleShot(true);
    turn.start(0);
    co_await turn;
    // The view may have been destroyed during the waits, so it is tested again before anything is
    // sent.
    if (!view || !*chosen || **chosen == current)
        co_return std::nullopt;
    TaskHaptics::current().selectionClick();
    if (menu.onSending)
        menu.onSending();
    auto request = tasks.updateTaskStatus(**chosen, task.id);
    std::optional<Task> updated = co_await std::move(request);
    // Shown on the main window when the view has gone meanwhile.
    if (!updated)
        showError(view.data(), menu.failure);
    co_return updated;
}

} // namespace solmek
