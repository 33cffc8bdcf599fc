/*
 * Appends timestamped lines to one text file in the documents directory. log() and logDetached()
 * both write through appendLine(), and differ in what a write error does: log() hands it to
 * whoever awaits the task, logDetached() prints it to the debug output and carries on.
 */
#include "services/file_logger.h"

#include "platform/app_paths.h"

#include <QDebug>
#include <QFile>

namespace solmek {

namespace {
QString &resolvedPath()
{
    static QString path;
    return path;
}
} // namespace

QString FileLogger::logFilePath()
{
    // An empty string stands for a path not worked out yet, so clearing it in resetForTesting()
    // makes the next call ask AppPaths again.
    QString &path = resolvedPath();
    if (path.isEmpty())
        path = AppPaths::documentsDirectory() + QStringLiteral("/http_logs.txt");
    return path;
}

QString FileLogger::uploadCopyPath()
{
    const QString log = logFilePath();
    // The copy sits beside the log: "/a/http_logs.txt" gives "/a/http_logs_upload.txt".
    return log.left(log.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/http_logs_upload.txt");
}

QString FileLogger::formatLine(const QDateTime &localTime, const QString &message)
{
    // Milliseconds always; the clock has no finer digits, so microseconds never follow.
    return QLatin1Char('[') + localTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           QStringLiteral("] ") + message;
}

void FileLogger::appendLine(const QString &message)
{
    QFile file(logFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw FileLoggerError(QStringLiteral("Cannot open log file: ") + file.errorString());
    const QByteArray line = (formatLine(QDateTime::currentDateTime(), message) + QLatin1Char('\n')).toUtf8();
    // write() counts bytes, so the line is turned into UTF-8 first and measured in that form; a
    // partial write counts as a failure.
    if (file.write(line) != line.size())
        throw FileLoggerError(QStringLiteral("Cannot write log file: ") + file.errorString());
}

QCoro::Task<void> FileLogger::log(const QString &message)
{
    appendLine(message);
    co_return;
}

void FileLogger::logDetached(const QString &message)
{
    try {
        appendLine(message);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[FileLogger] write failed: ") + QString::fromUtf8(e.what());
    }
}

void FileLogger::resetForTesting() { resolvedPath().clear(); }

} // namespace solmek
