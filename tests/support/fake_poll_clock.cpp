/*
 * Runs periodic ticks on simulated time. every() records a tick and gives the caller a handle that
 * owns its lifetime: once the handle or the context is destroyed, the tick is dropped. advance()
 * then repeatedly picks the earliest tick due, moves m_now to it and runs it.
 */
#include "fake_poll_clock.h"

#include <limits>

namespace solmek::test {

std::unique_ptr<QObject> FakePollClock::every(int intervalMs, QObject *context, std::function<void()> tick)
{
    auto handle = std::make_unique<QObject>();
    auto periodic = std::make_shared<Periodic>();
    periodic->handle = handle.get();
    periodic->context = context;
    // An interval of 0 would leave nextMs unchanged, and advance() would never finish.
    periodic->intervalMs = qMax(1, intervalMs);
    periodic->nextMs = m_now + periodic->intervalMs;
    periodic->tick = std::move(tick);
    m_periodics.append(periodic);
    m_lastInterval = intervalMs;
    return handle;
}

void FakePollClock::advance(qint64 ms)
{
    const qint64 until = m_now + ms;
    for (;;) {
        m_periodics.removeIf([](const auto &p) { return !p->handle || !p->context; });
        std::shared_ptr<Periodic> due;
        qint64 next = std::numeric_limits<qint64>::max();
        for (const auto &p : std::as_const(m_periodics)) {
            // The strict comparison lets the tick registered first win a tie.
            if (p->nextMs <= until && p->nextMs < next) {
                next = p->nextMs;
                due = p;
            }
        }
        if (!due)
            break;
        m_now = due->nextMs;
        // Rescheduled before running, so a long advance repeats it: interval 10, advance 25 from 0
        // ticks at 10 and 20.
        due->nextMs += due->intervalMs;
        // The tick may stop its own timer or start another.
        const std::function<void()> tick = due->tick;
        tick();
    }
    m_now = until;
}

int FakePollClock::liveTimers() const
{
    int n = 0;
    for (const auto &p : m_periodics) {
        if (p->handle && p->context)
            ++n;
    }
    return n;
}

} // namespace solmek::test
