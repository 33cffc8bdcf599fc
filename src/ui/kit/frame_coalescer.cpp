/*
 * The single-shot timer is the only record of queued work: schedule() starts it, and its timeout
 * or flush() runs the callback once.
 */
#include "kit/frame_coalescer.h"

namespace solmek {

FrameCoalescer::FrameCoalescer(QObject *parent, std::function<void()> work, int delayMs)
    : QObject(parent), m_work(std::move(work))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_work(); });
}

void FrameCoalescer::schedule()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void FrameCoalescer::flush()
{
    if (!m_timer.isActive())
        return;
    // Stopped before the work runs, so that the work may call schedule() again and keep that new
    // run.
    m_timer.stop();
    m_work();
}

} // namespace solmek
