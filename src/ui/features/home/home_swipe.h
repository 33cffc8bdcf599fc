#pragma once

#include <QList>
#include <QPointF>

namespace solmek {

// The velocity of a drag at its release, from the pointer's recent samples (time in ms, x in
// logical px). Pure: the caller feeds it the event times, so tests need no clock.
class SwipeVelocityTracker {
public:
    // Samples older than this before the last one take no part.
    static constexpr qint64 windowMs = 100;

    void reset() { m_samples.clear(); }
    void add(qint64 timeMs, qreal x);
    // Logical px per second, positive to the right; 0 with fewer than two samples.
    qreal velocity() const;

private:
    QList<QPointF> m_samples; // (time, x)
};

// Where a finished horizontal drag leads on a narrow home.
enum class HomeSwipe { none, profile, hub };

// Above `threshold` px/s to the right: the profile; below minus it: the hub; else nothing.
HomeSwipe homeSwipeFor(qreal velocity, qreal threshold = 500);

} // namespace solmek
