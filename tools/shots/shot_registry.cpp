/*
 * Collects the shots that other files register during static initialisation, and pumps events
 * while a shot comes to rest.
 */
#include "shot_registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace solmek::shots {

bool ShotRegistry::add(Shot shot)
{
    all().append(std::move(shot));
    return true;
}

QList<Shot> &ShotRegistry::all()
{
    // Function-local, so the list exists before the first add(), whatever order the files' static
    // initialisers run in.
    static QList<Shot> shots;
    return shots;
}

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents() can leave deferred deletes pending at this loop level, so they are sent
        // by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (clock.elapsed() < ms);
}

} // namespace solmek::shots
