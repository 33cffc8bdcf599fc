#pragma once

#include <QCoro/QCoroTask>

#include <exception>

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

} // namespace solmek::test
