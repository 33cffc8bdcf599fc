/*
 * Runs three modal dialogs as coroutines on one pattern: fill a frame, take its result task, push
 * the frame onto the overlay host found from the context widget, and suspend until the frame
 * finishes. Button handlers call finish() with a value, and the waiting function converts that
 * value to its own return type. Without a host there is nothing to wait for, so the functions
 * return at once.
 */
#include "kit/elegant_dialogs.h"

#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "state/modal_presence.h"

#include <QPointer>

namespace solmek {

QCoro::Task<std::optional<bool>> showElegantConfirm(QWidget *context, QString title, QString confirmLabel,
                                                    ElegantConfirmOptions options)
{
    // A local of a coroutine lives across co_await, so the scope lasts until this function
    // completes, not just until the first suspension.
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host) {
        // No frame exists yet to own the body widget, so this path has to delete it or it would
        // leak; deleting null does nothing.
        delete options.bodyWidget;
        co_return std::nullopt;
    }
    auto *frame = new ElegantDialogFrame(title);
    // The QPointer turns null when the frame is destroyed, so a handler that runs late does
    // nothing.
    QPointer<ElegantDialogFrame> guard(frame);
    if (options.bodyWidget)
        frame->setBody(options.bodyWidget, 12);
    else if (options.body)
        frame->setBodyText(*options.body, 12);
    frame->addSecondaryButton(options.cancelLabel, [guard] {
        if (guard)
            guard->finish(false);
    });
    frame->addButtonGap(12);
    frame->addPrimaryButton(confirmLabel, [guard] {
        if (guard)
            guard->finish(true);
    });
    // Taken before the push, so the task is in place before a button can finish the frame.
    auto result = frame->result();
    host->push(frame);
    const std::optional<QVariant> value = co_await std::move(result);
    if (!value)
        co_return std::nullopt;
    co_return value->toBool();
}

QCoro::Task<void> showElegantInfoDialog(QWidget *context, QString title, QString message, QString dismissLabel)
{
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return;
    auto *frame = new ElegantDialogFrame(title);
    QPointer<ElegantDialogFrame> guard(frame);
    frame->setBodyText(message, 8);
    // The single button carries no answer, so it finishes with an empty value, and the await below
    // discards the result.
    frame->addPrimaryButton(dismissLabel, [guard] {
        if (guard)
            guard->finish(std::nullopt);
    });
    auto result = frame->result();
    host->push(frame);
    co_await std::move(result);
}

QCoro::Task<std::optional<UnsavedChangesChoice>> showElegantUnsavedChanges(QWidget *context, QString message)
{
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return std::nullopt;
    auto *frame = new ElegantDialogFrame(QStringLiteral("Unsaved Changes"));
    QPointer<ElegantDialogFrame> guard(frame);
    // Makes one handler per choice. The enum travels in the QVariant as an int: discard goes in as
    // 1 and the cast after the await turns 1 back into discard.
    auto pop = [guard](UnsavedChangesChoice choice) {
        return [guard, choice] {
            if (guard)
                guard->finish(QVariant::fromValue(int(choice)));
        };
    };
    frame->setBodyText(message, 8);
    frame->addSecondaryButton(QStringLiteral("Discard"), pop(UnsavedChangesChoice::discard));
    frame->addButtonGap(8);
    frame->setSafeButton(frame->addSecondaryButton(QStringLiteral("Cancel"), pop(UnsavedChangesChoice::cancel)));
    frame->addButtonGap(8);
    frame->addPrimaryButton(QStringLiteral("Save"), pop(UnsavedChangesChoice::save));
    auto result = frame->result();
    host->push(frame);
    const std::optional<QVariant> value = co_await std::move(result);
    if (!value)
        co_return std::nullopt;
    co_return static_cast<UnsavedChangesChoice>(value->toInt());
}

} // namespace solmek
