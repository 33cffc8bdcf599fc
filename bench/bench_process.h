#pragma once

// What the widget benchmarks measure around a widget: the process's resident memory, and an
// event loop brought to rest.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <unistd.h>

namespace solmek::bench {

// Resident set size in KiB, from /proc/self/statm.
inline double rssKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    return fields[1].toDouble() * (double(sysconf(_SC_PAGESIZE)) / 1024.0);
}

// Runs posted events and deferred deletes.
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace solmek::bench
