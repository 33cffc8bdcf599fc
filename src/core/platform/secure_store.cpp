#include "platform/secure_store.h"

#include "config/brand_config.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QThread>
#include <qt6keychain/keychain.h>

#include <functional>
#include <memory>
#include <utility>

namespace solmek {

namespace {

// Every job runs on one thread that lives as long as the application. Its round trips to the
// credential store then no longer hold the UI thread, which shows the window meanwhile; and one
// thread for all of them, because the connection the keyring library keeps for the process stays
// bound to the thread that opened it (a job on another thread afterwards would never finish).
class KeychainThread {
public:
    // The object the jobs live with, in the keychain thread; started on first use.
    static QObject *context()
    {
        QMutexLocker lock(&s_mutex);
        if (!s_thread) {
            s_thread = new QThread();
            s_thread->setObjectName(QStringLiteral("keychain"));
            s_context = new QObject();
            s_context->moveToThread(s_thread);
            s_thread->start();
            // Stopped while the application object goes away: a thread still running when the
            // process ends would abort it.
            if (!s_stopRegistered) {
                qAddPostRoutine(&KeychainThread::stop);
                s_stopRegistered = true;
            }
        }
        return s_context;
    }

    static void stop()
    {
        QThread *thread = nullptr;
        QObject *context = nullptr;
        {
            QMutexLocker lock(&s_mutex);
            thread = std::exchange(s_thread, nullptr);
            context = std::exchange(s_context, nullptr);
            s_stopRegistered = false;
        }
        if (!thread)
            return;
        // Jobs still running go with their context, in their thread; their callers are told the
        // store stopped.
        QMetaObject::invokeMethod(
            context,
            [context] {
                delete context;
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
        if (thread->wait(QDeadlineTimer(std::chrono::seconds(2))))
            delete thread;
        // Otherwise the store is stuck in a call: the thread is left to the end of the process.
    }

private:
    static inline QMutex s_mutex;
    static inline QThread *s_thread = nullptr;
    static inline QObject *s_context = nullptr;
    static inline bool s_stopRegistered = false;
};

struct Outcome {
    bool done = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;
};

struct PendingJob {
    QFuture<void> finished;
    std::shared_ptr<const Outcome> outcome;

    // How the job ended, once `finished` is.
    const Outcome &result() const
    {
        if (!outcome->done)
            throw SecureStoreError(QStringLiteral("The credential store was stopped."));
        return *outcome;
    }
};

// Starts the job `make` builds on the keychain thread. Not a coroutine: a coroutine taking the
// builder would be awaited from a temporary, which GCC 12 destroys twice.
PendingJob startJob(std::function<QKeychain::Job *(QObject *parent)> make)
{
    auto outcome = std::make_shared<Outcome>();
    auto promise = std::make_shared<QPromise<void>>();
    PendingJob pending{promise->future(), outcome};
    promise->start();
    QObject *context = KeychainThread::context();
    // A promise dropped unfinished (the thread stopped first) finishes the future as cancelled.
    QMetaObject::invokeMethod(
        context,
        [context, make = std::move(make), outcome = std::move(outcome), promise = std::move(promise)] {
            QKeychain::Job *job = make(context);
            job->setAutoDelete(true);
            job->setInsecureFallback(false);
            QObject::connect(job, &QKeychain::Job::finished, job, [job, outcome, promise] {
                outcome->done = true;
                outcome->error = job->error();
                outcome->errorString = job->errorString();
                if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job))
                    outcome->text = read->textData();
                promise->finish(); // after the outcome: the caller reads it once this is seen
            });
            job->start();
        },
        Qt::QueuedConnection);
    return pending;
}

} // namespace

QString SecureStore::serviceName() { return BrandConfig::effectiveBrand(); }

QCoro::Task<std::optional<QString>> SecureStore::read(const QString &key)
{
    PendingJob pending = startJob([service = serviceName(), key](QObject *parent) {
        auto *job = new QKeychain::ReadPasswordJob(service, parent);
        job->setKey(key);
        return job;
    });
    co_await pending.finished;
    const Outcome &outcome = pending.result();
    if (outcome.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (outcome.error != QKeychain::NoError)
        throw SecureStoreError(outcome.errorString);
    co_return outcome.text;
}

QCoro::Task<void> SecureStore::write(const QString &key, const QString &value)
{
    PendingJob pending = startJob([service = serviceName(), key, value](QObject *parent) {
        auto *job = new QKeychain::WritePasswordJob(service, parent);
        job->setKey(key);
        job->setTextData(value);
        return job;
    });
    co_await pending.finished;
    const Outcome &outcome = pending.result();
    if (outcome.error != QKeychain::NoError)
        throw SecureStoreError(outcome.errorString);
}

QCoro::Task<void> SecureStore::remove(const QString &key)
{
    PendingJob pending = startJob([service = serviceName(), key](QObject *parent) {
        auto *job = new QKeychain::DeletePasswordJob(service, parent);
        job->setKey(key);
        return job;
    });
    co_await pending.finished;
    const Outcome &outcome = pending.result();
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
        throw SecureStoreError(outcome.errorString);
}

} // namespace solmek
