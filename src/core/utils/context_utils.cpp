/*
 * Forwards navigation, toasts and callbacks once their null checks pass; a null context or an
 * absent UiHost turns the call into a no-op.
 */
#include "utils/context_utils.h"

#include "platform/ui_host.h"

namespace solmek {

QCoro::Task<void> ContextUtils::safeNavigate(QObject *context, const QString &location)
{
    if (context) {
        if (UiHost *host = UiHost::instance())
            host->go(location);
    }
    // Nothing is awaited; the co_return is what makes this function a coroutine.
    co_return;
}

void ContextUtils::safeShowSnackBar(QObject *context, const QString &message)
{
    UiHost *host = UiHost::instance();
    if (!context || !host)
        return;
    ToastRequest request;
    request.title = message;
    request.variant = ToastVariant::error;
    request.durationMs = 4000;
    host->showToast(request);
}

void ContextUtils::safeExecute(QObject *context, const std::function<void(QObject *)> &callback)
{
    if (context && callback)
        callback(context);
}

} // namespace solmek
