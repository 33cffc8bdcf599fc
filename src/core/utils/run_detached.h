#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <utility>

namespace solmek {

namespace detail {

// "[<tag>] Detached task failed: <what>"
void logDetachedFailure(const QString &tag, std::exception_ptr error);

template <typename T>
QCoro::Task<void> awaitDetached(QCoro::Task<T> task, QPointer<QObject> context, bool hadContext, QString tag)
{
    try {
        co_await std::move(task);
    } catch (...) {
        // A context that went away took its work with it (its requests were cancelled): that
        // end is expected and says nothing worth a log line.
        if (!hadContext || context)
            logDetachedFailure(tag, std::current_exception());
    }
}

} // namespace detail

// Lets a started task run on without anyone awaiting it. QCoro drops the exception of a task
// nobody awaits, so this is the one way to detach one: a failure becomes a tagged debug line,
// unless `context` (may be null) was given and is gone by then. The context does not stop the
// task; a task that touches its context checks it after each await itself.
template <typename T>
void runDetached(QCoro::Task<T> task, const QObject *context, QString tag)
{
    auto detached = detail::awaitDetached(std::move(task), QPointer<QObject>(const_cast<QObject *>(context)),
                                          context != nullptr, std::move(tag));
    // Dropping the handle leaves the coroutine running; it frees itself when it ends.
    Q_UNUSED(detached);
}

} // namespace solmek
