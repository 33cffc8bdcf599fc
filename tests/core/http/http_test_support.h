#pragma once

#include "services/http/dio_client.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace solmek::test {

// What a request came to: its answer or the client's exception.
struct Outcome {
    std::optional<DioResponse> response;
    std::optional<DioException> error;
};

inline QCoro::Task<Outcome> settle(QCoro::Task<DioResponse> task)
{
    Outcome out;
    try {
        out.response = co_await std::move(task);
    } catch (const DioException &e) {
        out.error = e;
    }
    co_return out;
}

// QCoro::waitFor never returns from a task that throws, so failures are caught inside.
inline Outcome run(QCoro::Task<DioResponse> task) { return QCoro::waitFor(settle(std::move(task))); }

} // namespace solmek::test
