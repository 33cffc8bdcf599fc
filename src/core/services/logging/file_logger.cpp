#include "services/logging/file_logger.h"

#include "platform/app_paths.h"
#include "services/auth/token_store.h"
#include "services/http/dio_client.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>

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
    QString &path = resolvedPath();
    if (path.isEmpty())
        path = AppPaths::documentsDirectory() + QStringLiteral("/http_logs.txt");
    return path;
}

QString FileLogger::uploadCopyPath()
{
    const QString log = logFilePath();
    return log.left(log.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/http_logs_upload.txt");
}

QString FileLogger::formatLine(const QDateTime &localTime, const QString &message)
{
    // Milliseconds always; the clock has no finer digits, so microseconds never follow.
    return QLatin1Char('[') + localTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("] ") +
           message;
}

void FileLogger::appendLine(const QString &message)
{
    QFile file(logFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw FileLoggerError(QStringLiteral("Cannot open log file: ") + file.errorString());
    const QByteArray line = (formatLine(QDateTime::currentDateTime(), message) + QLatin1Char('\n')).toUtf8();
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

QString FileLogger::uploadFileName(const QString &userId, const QDateTime &localTime)
{
    return userId + QLatin1Char('-') + localTime.toString(QStringLiteral("ddMMyyHHmmss")) + QStringLiteral(".log");
}

QCoro::Task<QString> FileLogger::getDeviceId()
{
    const QByteArray id = QSysInfo::machineUniqueId();
    co_return id.isEmpty() ? QStringLiteral("unknown") : QString::fromLatin1(id);
}

namespace {

// Drops the uploaded bytes from the front of the log; what was appended since stays.
void removeUploadedPart(const QString &logPath, const QString &copyPath)
{
    QFile copy(copyPath);
    QFile log(logPath);
    if (!copy.open(QIODevice::ReadOnly) || !log.open(QIODevice::ReadOnly))
        throw FileLoggerError(QStringLiteral("Cannot read log file: ") + log.errorString());
    const QByteArray uploaded = copy.readAll();
    const QByteArray current = log.readAll();
    log.close();
    // The log only grows at its end; anything else means someone rewrote it, and then nothing is dropped.
    if (!current.startsWith(uploaded))
        return;
    QSaveFile out(logPath);
    if (!out.open(QIODevice::WriteOnly))
        throw FileLoggerError(QStringLiteral("Cannot clear log file: ") + out.errorString());
    const QByteArray rest = current.mid(uploaded.size());
    if (out.write(rest) != rest.size() || !out.commit())
        throw FileLoggerError(QStringLiteral("Cannot clear log file: ") + out.errorString());
}

} // namespace

QCoro::Task<void> FileLogger::uploadLogFileToBackend()
{
    const QString path = logFilePath();
    if (!QFile::exists(path) || QFileInfo(path).size() == 0)
        throw FileLoggerError(QStringLiteral("No log file found or file is empty"));

    const QString deviceId = co_await getDeviceId();
    const QString userId =
        (co_await TokenStore::instance().readNonEmpty(TokenStore::userIdKey)).value_or(QStringLiteral("unknown"));
    const QString uploadName = uploadFileName(userId, QDateTime::currentDateTime());

    const QString copyPath = uploadCopyPath();
    QFile::remove(copyPath);
    if (!QFile::copy(path, copyPath))
        throw FileLoggerError(QStringLiteral("Cannot copy log file for upload"));

    QString failure;
    std::exception_ptr failed;
    try {
        DioFormData form;
        form.files.append(
            DioMultipartFile{QStringLiteral("file"), copyPath, {}, uploadName, QStringLiteral("text/plain")});
        form.fields = {{QStringLiteral("source"), deviceId},
                       {QStringLiteral("userId"), userId},
                       {QStringLiteral("logType"), QStringLiteral("debug")}};
        DioRequestOptions options;
        options.sendTimeout = std::chrono::seconds(30);
        options.receiveTimeout = std::chrono::seconds(30);
        int status = 0;
        try {
            status = (co_await DioClient::instance().upload(DioClient::url(QStringLiteral("/upload/system-logs")), form,
                                                            options))
                         .statusCode;
        } catch (const DioException &e) {
            if (!e.statusCode())
                throw;
            status = *e.statusCode();
        }
        if (status != 200)
            throw FileLoggerError(QStringLiteral("Upload failed with status code: ") + QString::number(status));
        qDebug().noquote() << QStringLiteral("📤 Log file uploaded successfully");
        removeUploadedPart(path, copyPath);
        qDebug().noquote() << QStringLiteral("🧼 Log file cleared");
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        failed = std::current_exception();
    }
    if (failed) {
        qDebug().noquote() << QStringLiteral("🚨 Log upload failed: ") + failure;
        QFile::remove(copyPath);
        std::rethrow_exception(failed);
    }
    QFile::remove(copyPath);
}

void FileLogger::resetForTesting() { resolvedPath().clear(); }

} // namespace solmek
