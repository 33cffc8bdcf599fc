#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace solmek::test {

// Makes the C library read TZ again.
inline void resetZone()
{
#ifdef Q_OS_WIN
    _tzset();
#else
    tzset();
#endif
}

// Runs `body` with the process in `zone`, the zone restored after.
template <typename F>
void inZone(const char *zone, F body)
{
    const QByteArray before = qgetenv("TZ");
    const bool had = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", zone);
    resetZone();
    body();
    if (had)
        qputenv("TZ", before);
    else
        qunsetenv("TZ");
    resetZone();
}

} // namespace solmek::test
