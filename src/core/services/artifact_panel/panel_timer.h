#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace solmek {

// A timer of the panel controller: the lease renewal and its retry run on these, so a test can
// fire them without waiting for the hour they take.
class PanelTimer {
public:
    virtual ~PanelTimer() = default;
    // Restarts the timer; `onTimeout` runs on each tick (once when `singleShot`).
    virtual void start(std::chrono::milliseconds interval, bool singleShot, std::function<void()> onTimeout) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

using PanelTimerFactory = std::function<std::unique_ptr<PanelTimer>()>;

// Timers on the event loop.
std::unique_ptr<PanelTimer> makeEventLoopPanelTimer();

} // namespace solmek
