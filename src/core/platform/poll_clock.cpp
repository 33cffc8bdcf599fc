/*
 * Backs the clock with the system time and one running QTimer per returned handle.
 */
#include "platform/poll_clock.h"

#include <QDateTime>
#include <QTimer>

namespace solmek {

namespace {

class SystemPollClock final : public PollClock {
public:
    qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }

    std::unique_ptr<QObject> every(int intervalMs, QObject *context, std::function<void()> tick) override
    {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(intervalMs);
        // With `context` as receiver, Qt drops the connection when `context` is destroyed;
        // destroying the returned timer ends the ticks as well.
        QObject::connect(timer.get(), &QTimer::timeout, context, std::move(tick));
        timer->start();
        return timer;
    }
};

} // namespace

PollClock &PollClock::system()
{
    static SystemPollClock clock;
    return clock;
}

} // namespace solmek
