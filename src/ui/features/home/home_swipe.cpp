/*
 * Turns the pointer samples of a drag into a release velocity, and that velocity into a
 * destination.
 */
#include "features/home/home_swipe.h"

namespace solmek {

void SwipeVelocityTracker::add(qint64 timeMs, qreal x)
{
    m_samples.append(QPointF(qreal(timeMs), x));
    // The last two samples stay however far apart they are: at times 0, 50 and 120 only the first
    // goes.
    while (m_samples.size() > 2 && m_samples.last().x() - m_samples.first().x() > windowMs)
        m_samples.removeFirst();
}

qreal SwipeVelocityTracker::velocity() const
{
    if (m_samples.size() < 2)
        return 0;
    const QPointF first = m_samples.first();
    const QPointF last = m_samples.last();
    const qreal dt = last.x() - first.x();
    if (dt <= 0)
        return 0;
    // Times are in ms: 60 px in 80 ms gives 750.
    return (last.y() - first.y()) * 1000.0 / dt;
}

HomeSwipe homeSwipeFor(qreal velocity, qreal threshold)
{
    if (velocity > threshold)
        return HomeSwipe::profile;
    if (velocity < -threshold)
        return HomeSwipe::hub;
    return HomeSwipe::none;
}

} // namespace solmek
