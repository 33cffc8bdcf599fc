#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace solmek {

// Runs `work` on the global thread pool and resumes the awaiting coroutine on its own thread with
// the result; what `work` throws is thrown there. `work` must touch no QObject and no state of the
// caller: it gets its inputs by value. Await into a named local (see the pitfalls of GCC 12).
template <typename T>
QCoro::Task<T> onWorker(std::function<T()> work)
{
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr failure;
    };
    auto promise = std::make_shared<QPromise<Outcome>>();
    QFuture<Outcome> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
        Outcome outcome;
        try {
            outcome.value.emplace(work());
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        promise->addResult(std::move(outcome));
        promise->finish();
    });
    Outcome outcome = co_await future;
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    T value = std::move(*outcome.value);
    co_return value;
}

} // namespace solmek
