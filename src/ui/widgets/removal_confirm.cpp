/*
 * Shows the confirmation dialog and suspends until it ends, then reduces its result to a yes or
 * no. A missing overlay host or a dialog that ends without a value counts as no, so nothing is
 * removed without an explicit confirmation.
 */
#include "widgets/removal_confirm.h"

#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "platform/overlay_host.h"
#include "state/modal_presence.h"
#include "widgets/kept_list_style.h"

#include <QPointer>

namespace solmek {

QCoro::Task<bool> confirmRemoval(QWidget *context, QString title, QString text, QString confirmLabel,
                                 QString objectName)
{
    // Lives in the coroutine, so it spans the whole wait and ends on every return path.
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return false;
    auto *frame = new ElegantDialogFrame(title);
    frame->setObjectName(objectName);
    // The button callbacks may outlive the frame; the guard then turns null and they do nothing.
    QPointer<ElegantDialogFrame> guard(frame);
    frame->setBodyText(text, KeptListStyle::dialogGap);
    frame->addSecondaryButton(QStringLiteral("Cancel"), [guard] {
        if (guard)
            guard->finish(false);
    });
    frame->addButtonGap(KeptListStyle::dialogGap);
    TextActionButton *confirm = frame->addSecondaryButton(confirmLabel, [guard] {
        if (guard)
            guard->finish(true);
    });
    // Read before the wait: nothing after it touches `context`.
    const KeptListStyle style = KeptListStyle::forWidget(context);
    confirm->setContentColor(style.removeInk);
    confirm->setTextStyle(style.removeLabel);
    auto result = frame->result();
    host->push(frame);
    const std::optional<QVariant> value = co_await std::move(result);
    co_return value && value->toBool();
}

} // namespace solmek
