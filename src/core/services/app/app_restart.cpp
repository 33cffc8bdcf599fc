/*
 * Keeps one process-wide counter, created on first use and never deleted, and signals its changes.
 */
#include "services/app/app_restart.h"

namespace solmek {

AppRestart &AppRestart::notifier()
{
    static AppRestart *counter = new AppRestart();
    return *counter;
}

void AppRestart::setValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged(value);
}

} // namespace solmek
