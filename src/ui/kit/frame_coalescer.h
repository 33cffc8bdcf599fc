#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace solmek {

// Runs one piece of work at most once per pass: every schedule() before it runs costs one run.
// A stream that tells many times per event-loop pass (tokens, module updates) is followed once,
// on the next pass (delay 0) or after the next frame (a frame's interval).
class FrameCoalescer : public QObject {
public:
    static constexpr int nextPass = 0;
    static constexpr int nextFrameMs = 16;

    FrameCoalescer(QObject *parent, std::function<void()> work, int delayMs = nextPass);

    // Queues the work unless it is queued already.
    void schedule();
    bool isPending() const { return m_timer.isActive(); }
    // Runs queued work now (a reader that needs the result this pass); nothing when none waits.
    void flush();
    // Drops queued work.
    void cancel() { m_timer.stop(); }

private:
    QTimer m_timer;
    std::function<void()> m_work;
};

} // namespace solmek
