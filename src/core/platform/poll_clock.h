#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace solmek {

// The wall clock and periodic ticks of work that waits on time (broadcast polling), behind one
// interface so that tests move time themselves instead of waiting for it.
class PollClock {
public:
    virtual ~PollClock() = default;

    // Milliseconds since the epoch.
    virtual qint64 nowMs() const = 0;
    // Calls `tick` every `intervalMs` on the UI thread while the returned handle lives and
    // `context` does.
    virtual std::unique_ptr<QObject> every(int intervalMs, QObject *context, std::function<void()> tick) = 0;

    // QDateTime and QTimer.
    static PollClock &system();
};

} // namespace solmek
