/*
 * Packs toast arguments into a ToastItem for the shared ToastQueue, and maps variants to colours
 * and glyphs. The named helpers and the ToastRequest overload all go through the full showToast,
 * so a change there reaches every one of them.
 */
#include "kit/elegant_toast.h"

#include "kit/toast_queue.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

namespace solmek {

void showToast(const QWidget *context, const QString &title, const std::optional<QString> &message,
               ToastVariant variant, int durationMs, const QList<ToastAction> &actions,
               const std::optional<QString> &iconAsset)
{
    ToastItem item;
    item.title = title;
    item.message = message;
    item.variant = variant;
    item.durationMs = durationMs;
    item.actions = actions;
    item.iconAsset = iconAsset;
    // The item is moved, so it must not be read after this call.
    ToastQueue::instance()->show(context, std::move(item));
}

void showToast(const QWidget *context, const ToastRequest &request)
{
    // Passes every field explicitly, so the request's own duration and variant apply, not the
    // default arguments.
    showToast(context, request.title, request.message, request.variant, request.durationMs, request.actions,
              request.iconAsset);
}

void showSuccess(const QWidget *context, const QString &title, const std::optional<QString> &message)
{
    // Duration, actions and icon take the declared defaults: 4000 ms, no buttons and no icon path.
    showToast(context, title, message, ToastVariant::success);
}

void showError(const QWidget *context, const QString &title, const std::optional<QString> &message)
{
    showToast(context, title, message, ToastVariant::error);
}

void showInfo(const QWidget *context, const QString &title, const std::optional<QString> &message)
{
    showToast(context, title, message, ToastVariant::info);
}

void showWarning(const QWidget *context, const QString &title, const std::optional<QString> &message)
{
    showToast(context, title, message, ToastVariant::warning);
}

QColor toastVariantColor(ToastVariant variant)
{
    switch (variant) {
    case ToastVariant::success: return AppTheme::toastSuccess();
    case ToastVariant::error: return AppTheme::schemeError();
    case ToastVariant::info: return AppTheme::toastInfo();
    case ToastVariant::warning: return AppTheme::toastWarning();
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new variant is unhandled.
    return AppTheme::toastSuccess();
}

char32_t toastVariantGlyph(ToastVariant variant)
{
    switch (variant) {
    case ToastVariant::success: return Glyph::check;
    case ToastVariant::error: return Glyph::x;
    case ToastVariant::info: return Glyph::info;
    case ToastVariant::warning: return Glyph::triangleAlert;
    }
    // Matches the colour fallback, so an unknown value looks like success in both.
    return Glyph::check;
}

} // namespace solmek
