#pragma once

// Included only where the tests' support library (and its fake backend) is built.
#include "config/env_config.h"
#include "fake_backend.h"
#include "test_env.h"

#include <QtGlobal>

namespace solmek::shots {

// A shot file's own fake backend, started on first use. Every use points the client at it again:
// other shots point the client at their own backends for a while.
inline test::FakeBackend *pointedBackend(test::FakeBackend *&held)
{
    if (!held) {
        held = new test::FakeBackend;
        if (!test::startWithFakeBackend(*held))
            qWarning("shots: the fake backend could not listen");
    }
    EnvConfig::setAllBaseUrlsForTesting(held->origin());
    return held;
}

} // namespace solmek::shots
