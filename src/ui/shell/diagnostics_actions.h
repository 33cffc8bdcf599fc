#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace solmek {

// Sends the log file to support behind a progress card (the upload gives up after 30 s), then
// tells the user: "Logs uploaded", or "Failed to upload logs" with the reason. Never throws.
QCoro::Task<void> handleUploadLogs(QWidget *context);
// The same, not awaited (a menu item's tap).
void handleUploadLogsDetached(QWidget *context);

} // namespace solmek
