/*
 * Runs one upload at a time and lets several callers wait for it, each with its own time limit.
 * join() returns the current flight or starts one, run() carries it to its end, and wait() races
 * ended against the clock through a LogUploadGate. The outcome is shared, so a waiter can read it
 * after the flight has deleted itself.
 */
#include "shell/log_upload_flight.h"

#include "platform/poll_clock.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

#include <stdexcept>

namespace solmek {

namespace {

QPointer<LogUploadFlight> &current()
{
    static QPointer<LogUploadFlight> flight;
    return flight;
}

} // namespace

// The first call decides; a later one changes neither the flag nor emits again.
void LogUploadGate::settle(bool timedOut)
{
    if (m_settled)
        return;
    m_settled = true;
    m_timedOut = timedOut;
    Q_EMIT settled();
}

LogUploadFlight *LogUploadFlight::running() { return current().data(); }

LogUploadFlight *LogUploadFlight::join(Upload upload)
{
    if (LogUploadFlight *flight = current())
        return flight;
    auto *flight = new LogUploadFlight;
    // Set before run() starts, because an upload that ends without suspending clears it within
    // that call.
    current() = flight;
    runDetached(flight->run(std::move(upload)), nullptr, QStringLiteral("LogUpload"));
    return flight;
}

QCoro::Task<void> LogUploadFlight::run(Upload upload)
{
    std::shared_ptr<Outcome> outcome = m_outcome;
    try {
        auto task = upload();
        co_await std::move(task);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    // Cleared before ended is emitted, so a join() made in response starts a new upload instead of
    // getting this finished one.
    if (current() == this)
        current() = nullptr;
    Q_EMIT ended();
    deleteLater();
}

QCoro::Task<void> LogUploadFlight::wait(PollClock &clock)
{
    std::shared_ptr<Outcome> outcome = m_outcome;
    if (!outcome->done) {
        auto gate = std::make_unique<LogUploadGate>();
        LogUploadGate *g = gate.get();
        connect(this, &LogUploadFlight::ended, g, [g] { g->settle(false); });
        std::unique_ptr<QObject> limit = clock.every(limitMs, g, [g] { g->settle(true); });
        co_await qCoro(g, &LogUploadGate::settled);
        limit.reset();
        if (g->timedOut())
            throw std::runtime_error("Upload timed out after 30 seconds");
    }
    if (outcome->error)
        std::rethrow_exception(outcome->error);
}

} // namespace solmek
