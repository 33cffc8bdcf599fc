#include "shell/diagnostics_actions.h"

#include "kit/elegant_loading_dialog.h"
#include "kit/elegant_toast.h"
#include "services/logging/file_logger.h"
#include "utils/run_detached.h"

#include <QPointer>
#include <QWidget>

namespace solmek {

QCoro::Task<void> handleUploadLogs(QWidget *context)
{
    QPointer<QWidget> guard(context);
    std::optional<QString> failure;
    try {
        auto upload = withElegantLoading<void>(context, QStringLiteral("Uploading logs…"),
                                               [] { return FileLogger::uploadLogFileToBackend(); });
        co_await std::move(upload);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // The toast goes to the window's host even when the menu that asked is gone.
    const QWidget *where = guard ? guard.data() : nullptr;
    if (failure)
        showError(where, QStringLiteral("Failed to upload logs"), *failure);
    else
        showSuccess(where, QStringLiteral("Logs uploaded"));
}

void handleUploadLogsDetached(QWidget *context)
{
    runDetached(handleUploadLogs(context), nullptr, QStringLiteral("handleUploadLogs"));
}

} // namespace solmek
