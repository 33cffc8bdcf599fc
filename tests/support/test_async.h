#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace solmek::test {

// QCoro::waitFor never returns from a task that throws, so the failure is caught inside a
// coroutine and handed out.
struct Settled {
    std::exception_ptr failure;
};

template <typename T>
QCoro::Task<Settled> settle(QCoro::Task<T> task)
{
    Settled out;
    try {
        co_await std::move(task);
    } catch (...) {
        out.failure = std::current_exception();
    }
    co_return out;
}

// Runs the task to its end; the exception it threw, or null.
template <typename T>
std::exception_ptr failureOf(QCoro::Task<T> task)
{
    return QCoro::waitFor(settle(std::move(task))).failure;
}

// Runs the task to its end; the text of what it threw, nullopt when it threw nothing. A failure
// of another type than E says so at the start of the text.
template <typename E = std::exception, typename T>
std::optional<QString> failureText(QCoro::Task<T> task)
{
    const std::exception_ptr failure = failureOf(std::move(task));
    if (!failure)
        return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        QString text = QString::fromUtf8(e.what());
        if constexpr (!std::is_same_v<E, std::exception>) {
            if (!dynamic_cast<const E *>(&e))
                text.prepend(QStringLiteral("unexpected exception type: "));
        }
        return text;
    } catch (...) {
        return QStringLiteral("unexpected exception type: not a std::exception");
    }
}

// Runs the task to its end; whether it threw an E.
template <typename E, typename T>
bool failsWith(QCoro::Task<T> task)
{
    const std::exception_ptr failure = failureOf(std::move(task));
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const E &) {
        return true;
    } catch (...) {
        return false;
    }
}

// Lets the test decide when an awaited operation ends: await qCoro(&gate, &Gate::opened).
class Gate : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

// Runs the task to its end as one line: `show` of its value ("done" for a task without one), or
// `describe` of what it threw. Tables of calls compare these lines.
using FailureLine = QString (*)(const std::exception_ptr &);

template <typename T>
QCoro::Task<QString> outcomeLine(QCoro::Task<T> task, std::function<QString(const T &)> show, FailureLine describe)
{
    QString line;
    try {
        const T value = co_await std::move(task);
        line = show(value);
    } catch (...) {
        line = describe(std::current_exception());
    }
    co_return line;
}

inline QCoro::Task<QString> outcomeLine(QCoro::Task<void> task, FailureLine describe)
{
    QString line = QStringLiteral("done");
    try {
        co_await std::move(task);
    } catch (...) {
        line = describe(std::current_exception());
    }
    co_return line;
}

template <typename T>
QString runToLine(QCoro::Task<T> task, std::function<QString(const T &)> show, FailureLine describe)
{
    return QCoro::waitFor(outcomeLine<T>(std::move(task), std::move(show), describe));
}

inline QString runToLine(QCoro::Task<void> task, FailureLine describe)
{
    return QCoro::waitFor(outcomeLine(std::move(task), describe));
}

} // namespace solmek::test
