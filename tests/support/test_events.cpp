#include "test_events.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

namespace solmek::test {

namespace {

// A bound, not a time: a timer that re-arms itself at zero would otherwise keep the loop busy.
constexpr int maxRounds = 1000;

} // namespace

void drainEvents()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    int rounds = 0;
    do {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (dispatcher && dispatcher->processEvents(QEventLoop::AllEvents) && ++rounds < maxRounds);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace solmek::test
