/*
 * Collects callbacks and runs them together when a single-shot timer fires, skipping those whose
 * context is null or destroyed.
 */
#include "platform/frame_scheduler.h"

namespace solmek {

PostingFrameScheduler::PostingFrameScheduler()
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(frameIntervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { runFrame(); });
}

void PostingFrameScheduler::afterNextFrame(QObject *context, std::function<void()> callback)
{
    m_pending.emplace_back(QPointer<QObject>(context), std::move(callback));
    // A running timer is not restarted: requests at 0 ms and 10 ms both run at about 16 ms.
    if (!m_timer.isActive())
        m_timer.start();
}

void PostingFrameScheduler::runFrame()
{
    // What a callback asks for now belongs to the next frame.
    auto due = std::exchange(m_pending, {});
    for (auto &[context, callback] : due) {
        if (context)
            callback();
    }
}

} // namespace solmek
