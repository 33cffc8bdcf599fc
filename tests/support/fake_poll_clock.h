#pragma once

#include "platform/poll_clock.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

namespace solmek::test {

// A clock that stands still until the test moves it; each periodic tick that falls due on the
// way runs in time order, with the clock showing its time.
class FakePollClock final : public PollClock {
public:
    explicit FakePollClock(qint64 startMs = 1'773'144'000'000) : m_now(startMs) {}

    qint64 nowMs() const override { return m_now; }
    std::unique_ptr<QObject> every(int intervalMs, QObject *context, std::function<void()> tick) override;

    // Moves time on by `ms`, running the ticks due meanwhile.
    void advance(qint64 ms);
    // Periodic ticks that are still alive.
    int liveTimers() const;
    // The interval of the last periodic tick started; 0 before any.
    int lastInterval() const { return m_lastInterval; }

private:
    struct Periodic {
        QPointer<QObject> handle;
        QPointer<QObject> context;
        int intervalMs = 0;
        qint64 nextMs = 0;
        std::function<void()> tick;
    };
    qint64 m_now;
    int m_lastInterval = 0;
    QList<std::shared_ptr<Periodic>> m_periodics;
};

} // namespace solmek::test
