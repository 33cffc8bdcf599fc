#pragma once

#include "fake_backend.h"

#include <QDateTime>

namespace solmek::test {

// The tracked competitors on the API host, kept for the run: twelve persons over every platform
// (one without a name, one with no channel at all), each with its detail and recent activity
// ("Orbit Co" on five platforms with 120 items over 30 days); adds join the person of the same
// label (else a new one) and always fail for TikTok; deletes remove one channel, and a person
// with none left. The detail of "comp-broken" always fails with a 500.
void installCompetitorRoutes(FakeBackend &backend, const QDateTime &now);

} // namespace solmek::test
