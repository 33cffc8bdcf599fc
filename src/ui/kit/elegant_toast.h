#pragma once

#include "platform/ui_host.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace solmek {

// One queued toast. Items are told apart by identity: the same texts twice are two toasts.
struct ToastItem {
    QString title;
    std::optional<QString> message;
    ToastVariant variant = ToastVariant::success;
    QList<ToastAction> actions;
    int durationMs = 4000;
    std::optional<QString> iconAsset; // vector icon path, drawn in the variant colour
};

// Queues a toast at the bottom of `context`'s window and returns at once. Dropped silently
// when the window has no overlay host (nullptr context: the main window's host).
void showToast(const QWidget *context, const QString &title, const std::optional<QString> &message = std::nullopt,
               ToastVariant variant = ToastVariant::success, int durationMs = 4000,
               const QList<ToastAction> &actions = {}, const std::optional<QString> &iconAsset = std::nullopt);
void showToast(const QWidget *context, const ToastRequest &request);
void showSuccess(const QWidget *context, const QString &title, const std::optional<QString> &message = std::nullopt);
void showError(const QWidget *context, const QString &title, const std::optional<QString> &message = std::nullopt);
void showInfo(const QWidget *context, const QString &title, const std::optional<QString> &message = std::nullopt);
void showWarning(const QWidget *context, const QString &title, const std::optional<QString> &message = std::nullopt);

// The fixed colour and glyph of a variant (the same in light and dark mode).
QColor toastVariantColor(ToastVariant variant);
char32_t toastVariantGlyph(ToastVariant variant);

} // namespace solmek
