#pragma once

#include "fake_backend.h"
#include "recording_ui_host.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace solmek::test {

// The one fake backend of this test program, signed in against on first use.
struct MessagingBackend {
    FakeBackend backend;
    RecordingUiHost ui;
    bool ready = false;
};

MessagingBackend &messagingBackend();

template <typename T>
QCoro::Task<std::optional<T>> caught(QCoro::Task<T> task)
{
    std::optional<T> out;
    try {
        T value = co_await std::move(task);
        out = std::move(value);
    } catch (...) {
        // None stands for the failure.
    }
    co_return out;
}

// Runs the task to its end: what it gave, or none when it threw.
template <typename T>
std::optional<T> outcome(QCoro::Task<T> task)
{
    return QCoro::waitFor(caught(std::move(task)));
}

} // namespace solmek::test
