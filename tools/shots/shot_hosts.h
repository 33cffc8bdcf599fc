#pragma once

#include "config/env_config.h"

#include <QCoreApplication>
#include <QObject>

namespace solmek::shots {

// Puts the hosts back when `owner` goes, unless a later shot has pointed them elsewhere by then:
// a page is often destroyed after the next shot has started its reads.
inline void resetHostsWhenGone(QObject *owner, void (*reset)())
{
    const QString pointed = EnvConfig::apiBaseUrl();
    QObject::connect(owner, &QObject::destroyed, qApp, [pointed, reset] {
        if (EnvConfig::apiBaseUrl() == pointed)
            reset();
    });
}

} // namespace solmek::shots
