#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <chrono>

namespace solmek {

// The append-only diagnostics file "http_logs.txt" in the documents folder. Lines are written
// by one writer thread in the order they were logged, so no caller waits on the disk.
class FileLogger {
public:
    // Appends one line; on disk when the task completes. A file-system failure
    // reaches the caller as FileLoggerError.
    static QCoro::Task<void> log(const QString &message);
    // The same write for callers that do not wait; a failure is only reported as a debug line.
    static void logDetached(const QString &message);
    // Waits until every line logged so far is on disk, at most `limit`; false when time ran out.
    static bool flush(std::chrono::milliseconds limit = std::chrono::seconds(2));

    // "[" local ISO-8601 time "] " message, without the line feed.
    static QString formatLine(const QDateTime &localTime, const QString &message);

    // Uploads the file to the API host and removes what was uploaded; lines written during the
    // upload stay. Throws FileLoggerError for an absent or empty file or a failed upload, and
    // then leaves the file as it was.
    static QCoro::Task<void> uploadLogFileToBackend();
    // The platform's identifier of this machine.
    static QCoro::Task<QString> getDeviceId();
    // userId "-" ddMMyyHHmmss ".log"
    static QString uploadFileName(const QString &userId, const QDateTime &localTime);

    static QString logFilePath();
    static QString uploadCopyPath();

    static void resetForTesting();
};

class FileLoggerError : public std::runtime_error {
public:
    explicit FileLoggerError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

} // namespace solmek
