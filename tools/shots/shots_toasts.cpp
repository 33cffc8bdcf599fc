// Toast shots: the four variants, actions, a long title and message, narrow placement.
#include "shot_registry.h"

#include "kit/elegant_toast.h"
#include "kit/toast_queue.h"

namespace solmek::shots {
namespace {

// Toasts are sent through the app's own show functions to the window of the shot. Each factory
// first clears the toast queue, a single shared instance, since toasts from an earlier shot would
// otherwise appear among the new ones. Both return nullptr because they build no page widget of
// their own. The variants are registered at two widths from the same function.
QWidget *showVariants(QWidget *window)
{
    ToastQueue::instance()->clear();
    showSuccess(window, QStringLiteral("Saved"), QStringLiteral("Your changes were saved."));
    showError(window, QStringLiteral("Could not send the message"),
              QStringLiteral("The server did not answer. Try again in a moment."));
    showInfo(window, QStringLiteral("A new version is ready"));
    // The general showToast() is used here because this toast passes its variant and an action
    // button explicitly.
    showToast(window, QStringLiteral("Google connection expired"), QStringLiteral("Reconnect to continue."),
              ToastVariant::warning, 60000, {ToastAction{QStringLiteral("Reconnect"), [] {}}});
    return nullptr;
}

QWidget *showLong(QWidget *window)
{
    ToastQueue::instance()->clear();
    // The message has five lines split by explicit breaks, so its line count does not depend on
    // the card's width, unless a line wraps.
    showToast(
        window,
        QStringLiteral(
            "A very long toast title that keeps going well past two lines of the card so that it must be cut "
            "with an ellipsis at the end of the second line"),
        QStringLiteral(
            "Line one of the message.\nLine two of the message.\nLine three of the message.\nLine four is cut.\nLine five."),
        ToastVariant::info, 60000,
        {ToastAction{QStringLiteral("Install"), [] {}}, ToastAction{QStringLiteral("Later"), [] {}}});
    return nullptr;
}

} // namespace

SOLMEK_SHOT("toast-variants", &showVariants, QSize(900, 520), 600);
SOLMEK_SHOT("toast-long", &showLong, QSize(900, 360), 600);
SOLMEK_SHOT("toast-narrow", &showVariants, QSize(420, 560), 600);

} // namespace solmek::shots
