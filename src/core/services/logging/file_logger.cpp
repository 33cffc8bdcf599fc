/*
 * Keeps a diagnostics log on disk and uploads it on request. Callers on any path turn a message
 * into a job, which goes into one queue emptied by a single writer thread, so the file is touched
 * in queue order. An awaited job carries an outcome that the writer fills in and the caller's
 * coroutine picks up, while a detached one has none. The upload runs as three such jobs, a check,
 * a copy and a trim, with the network request between the last two, so logging goes on meanwhile.
 */
#include "services/logging/file_logger.h"

#include "platform/app_paths.h"
#include "services/auth/token_store.h"
#include "services/http/dio_client.h"

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QSaveFile>
#include <QSysInfo>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace solmek {

namespace {
// Holds the cached log path, where empty means not resolved yet. It is handed out by reference so
// that logFilePath can fill it and resetForTesting can clear it.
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
    // The copy sits beside the log: "/docs/http_logs.txt" is cut at its last slash to "/docs" and
    // becomes "/docs/http_logs_upload.txt".
    const QString log = logFilePath();
    return log.left(log.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/http_logs_upload.txt");
}

QString FileLogger::formatLine(const QDateTime &localTime, const QString &message)
{
    // Milliseconds always; the clock has no finer digits, so microseconds never follow.
    return QLatin1Char('[') + localTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("] ") +
           message;
}

namespace {

// What a waiting caller learns of its job.
struct LogOutcome {
    // Started by awaitJob and finished by the writer, which wakes the waiting coroutine.
    QPromise<void> promise;
    // Empty means the job succeeded.
    QString error;
};

// One job for the writer: a line to append, or a step that needs the file to itself.
struct LogJob {
    // Read for line jobs only; a step brings its own paths along in its captures.
    QString path;
    QByteArray line;
    // When set, the job is a step, and `path` and `line` are ignored.
    std::function<void()> step;
    // Null for detached lines. Shared, because the writer's job and the waiting coroutine both
    // hold it and either may let go last.
    std::shared_ptr<LogOutcome> outcome;
};

// The one thread that touches the log file. Queued lines are written in order, a burst through
// one open of the file; steps (the upload's copy and trim) run between lines in queue order, so
// a line logged during an upload is never lost to the trim.
class LogWriter {
public:
    static LogWriter &instance()
    {
        static LogWriter writer;
        return writer;
    }

    // Stopping does not drop work: run() returns only once the queue is empty, so the join waits
    // until the lines already posted have been handled.
    ~LogWriter()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void post(LogJob job)
    {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(job));
            // The thread starts with the first job. The test is made under the lock, so two first
            // callers cannot both start one.
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_one();
    }

    bool waitIdle(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(m_mutex);
        // An empty queue alone is not enough, because run() takes the whole batch out before
        // writing it; m_busy covers that time. Jobs posted during the wait prolong it as well.
        return m_idle.wait_for(lock, limit, [this] { return m_queue.empty() && !m_busy; });
    }

private:
    LogWriter() = default;

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Queued jobs come before the stop flag, so a stop requested with lines waiting still
            // writes them first.
            if (m_queue.empty()) {
                if (m_stopping)
                    return;
                continue;
            }
            std::deque<LogJob> batch;
            // Takes all waiting jobs at once and then releases the lock, so callers can post while
            // the disk is busy.
            batch.swap(m_queue);
            m_busy = true;
            lock.unlock();
            process(batch);
            lock.lock();
            m_busy = false;
            // Jobs may have arrived during the batch; then the writer is not idle and goes round
            // again.
            if (m_queue.empty())
                m_idle.notify_all();
        }
    }

    static void finish(LogJob &job, const QString &error)
    {
        if (!job.outcome)
            return;
        // The error is stored before the promise finishes, because the caller may resume and read
        // it at once.
        job.outcome->error = error;
        job.outcome->promise.finish();
    }

    static void process(std::deque<LogJob> &batch)
    {
        // Stays open across neighbouring line jobs. For line, line, step, line it is opened twice:
        // once for the first two and again after the step. Leaving the function closes it, which
        // writes out its buffer before run() clears m_busy.
        QFile file;
        for (LogJob &job : batch) {
            if (job.step) {
                // The step must see the earlier lines on disk, and the trim replaces the file, so
                // a handle kept open would go on writing to the old one.
                file.close();
                QString error;
                // An exception leaving the thread function would end the process. Only its text is
                // passed on, and awaitJob throws it again as a FileLoggerError.
                try {
                    job.step();
                } catch (const std::exception &e) {
                    error = QString::fromUtf8(e.what());
                }
                finish(job, error);
                continue;
            }
            if (file.isOpen() && file.fileName() != job.path)
                file.close();
            if (!file.isOpen()) {
                file.setFileName(job.path);
                if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
                    report(job, QStringLiteral("Cannot open log file: ") + file.errorString());
                    continue;
                }
            }
            if (file.write(job.line) != job.line.size()) {
                report(job, QStringLiteral("Cannot write log file: ") + file.errorString());
                // Closing makes the next line open the file afresh instead of going on with a
                // handle that has just failed.
                file.close();
                continue;
            }
            // A waiting caller was promised the line is on disk, not in a buffer.
            if (job.outcome && !file.flush()) {
                report(job, QStringLiteral("Cannot write log file: ") + file.errorString());
                file.close();
                continue;
            }
            finish(job, {});
        }
    }

    static void report(LogJob &job, const QString &error)
    {
        if (job.outcome)
            finish(job, error);
        else
            qDebug().noquote() << QStringLiteral("[FileLogger] write failed: ") + error;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<LogJob> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

LogJob lineJob(const QString &message)
{
    // The time is taken here, when the message is logged, so a line that waits in the queue still
    // shows its own moment.
    LogJob job;
    job.path = FileLogger::logFilePath();
    job.line = (FileLogger::formatLine(QDateTime::currentDateTime(), message) + QLatin1Char('\n')).toUtf8();
    return job;
}

// Runs a job on the writer and resumes when it is done; its failure reaches the caller.
QCoro::Task<void> awaitJob(LogJob job)
{
    auto outcome = std::make_shared<LogOutcome>();
    // Starting the promise and attaching the outcome both come before the post, since the writer
    // may finish the job before post() even returns.
    outcome->promise.start();
    QFuture<void> done = outcome->promise.future();
    job.outcome = outcome;
    LogWriter::instance().post(std::move(job));
    co_await done;
    if (!outcome->error.isEmpty())
        throw FileLoggerError(outcome->error);
}

} // namespace

QCoro::Task<void> FileLogger::log(const QString &message)
{
    auto job = awaitJob(lineJob(message));
    co_await std::move(job);
}

void FileLogger::logDetached(const QString &message) { LogWriter::instance().post(lineJob(message)); }

bool FileLogger::flush(std::chrono::milliseconds limit) { return LogWriter::instance().waitIdle(limit); }

QString FileLogger::uploadFileName(const QString &userId, const QDateTime &localTime)
{
    // For user "42" on 5 March 2024 at 14:30:09 this gives "42-050324143009.log".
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
    // QSaveFile writes to a temporary file and replaces the log only on commit, so a failure
    // halfway leaves the old log whole.
    QSaveFile out(logPath);
    if (!out.open(QIODevice::WriteOnly))
        throw FileLoggerError(QStringLiteral("Cannot clear log file: ") + out.errorString());
    // If the copy holds "a\n" and the log has grown to "a\nb\n", `rest` is "b\n". With nothing
    // added it is empty and the log becomes an empty file.
    const QByteArray rest = current.mid(uploaded.size());
    if (out.write(rest) != rest.size() || !out.commit())
        throw FileLoggerError(QStringLiteral("Cannot clear log file: ") + out.errorString());
}

} // namespace

QCoro::Task<void> FileLogger::uploadLogFileToBackend()
{
    const QString path = logFilePath();
    // Asked of the writer, so the lines still queued count.
    LogJob check;
    check.step = [path] {
        if (!QFile::exists(path) || QFileInfo(path).size() == 0)
            throw FileLoggerError(QStringLiteral("No log file found or file is empty"));
    };
    auto checked = awaitJob(std::move(check));
    co_await std::move(checked);

    const QString deviceId = co_await getDeviceId();
    const QString userId =
        (co_await TokenStore::instance().readNonEmpty(TokenStore::userIdKey)).value_or(QStringLiteral("unknown"));
    const QString uploadName = uploadFileName(userId, QDateTime::currentDateTime());

    const QString copyPath = uploadCopyPath();
    LogJob copy;
    copy.step = [path, copyPath] {
        // QFile::copy refuses to overwrite, so a copy left by an earlier run would make this one
        // fail.
        QFile::remove(copyPath);
        if (!QFile::copy(path, copyPath))
            throw FileLoggerError(QStringLiteral("Cannot copy log file for upload"));
    };
    auto copied = awaitJob(std::move(copy));
    co_await std::move(copied);

    QString failure;
    // Kept beyond the catch block so the copy can be removed before the same exception is thrown
    // on.
    std::exception_ptr failed;
    try {
        DioFormData form;
        // The copy is sent, not the live log: lines appended during the request then cannot change
        // what is being uploaded.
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
            // Without a status there was no answer to judge, and the exception goes on as it is.
            // With one, say 500, it joins the check below and yields the same message as a plain
            // answer of that status.
            if (!e.statusCode())
                throw;
            status = *e.statusCode();
        }
        // Only 200 counts; a 204 would also be a failure and leave the log untrimmed.
        if (status != 200)
            throw FileLoggerError(QStringLiteral("Upload failed with status code: ") + QString::number(status));
        qDebug().noquote() << QStringLiteral("📤 Log file uploaded successfully");
        LogJob trim;
        // Compares the log with the copy, so the copy may be removed only after this job is done.
        trim.step = [path, copyPath] { removeUploadedPart(path, copyPath); };
        auto trimmed = awaitJob(std::move(trim));
        co_await std::move(trimmed);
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

void FileLogger::resetForTesting()
{
    // Gives waiting lines up to the default two seconds to reach the old file before the path is
    // forgotten.
    flush();
    resolvedPath().clear();
}

} // namespace solmek
