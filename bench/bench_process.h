#pragma once

// What the widget benchmarks measure around a widget: the process's resident memory, the
// thread's own CPU time, and an event loop brought to rest.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>

#include <ctime>
#include <functional>
#include <unistd.h>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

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

// CPU time of this thread: a pass's own work, without what the shared machine gave others.
inline qint64 threadCpuNs()
{
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME &f) { return (qint64(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) * 100;
#else
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
#endif
}

// Runs posted events and deferred deletes.
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs events until `done` holds or `ms` pass; whether it holds.
inline bool waitFor(const std::function<bool()> &done, int ms = 30'000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return done();
}

} // namespace solmek::bench
