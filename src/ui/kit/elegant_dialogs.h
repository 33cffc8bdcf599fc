#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace solmek {

// The answer of the unsaved-changes dialog.
enum class UnsavedChangesChoice { save, discard, cancel };

struct ElegantConfirmOptions {
    std::optional<QString> body;
    QWidget *bodyWidget = nullptr; // shown instead of `body`; the dialog owns it
    QString cancelLabel = QStringLiteral("Cancel");
};

// Asks to confirm an action: true (confirm), false (cancel) or nothing (barrier, Escape,
// no window to show it in). Counts as an open modal while shown.
QCoro::Task<std::optional<bool>> showElegantConfirm(QWidget *context, QString title, QString confirmLabel,
                                                    ElegantConfirmOptions options = {});

// A notice with one button; completes when closed. Counts as an open modal while shown.
QCoro::Task<void> showElegantInfoDialog(QWidget *context, QString title, QString message,
                                        QString dismissLabel = QStringLiteral("OK"));

// "Unsaved Changes" with Discard, Cancel and Save; nothing on a barrier tap (treat as cancel).
// Does not count as an open modal.
QCoro::Task<std::optional<UnsavedChangesChoice>> showElegantUnsavedChanges(QWidget *context, QString message);

} // namespace solmek
