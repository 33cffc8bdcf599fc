#pragma once

#include "fake_backend.h"

namespace solmek::test {

// What the command hub reads: the latest brief (its audio not made yet; the first press makes
// it, a short WAV served by the dashboard's routes), YouTube as the one connected platform, an
// audit of three platforms and the log upload (answered after 35 s with `slowLogUpload`, past
// the client's 30 s wait). Install before the dashboard's routes, so this brief's audio answers
// from here.
void installHubRoutes(FakeBackend &backend, bool slowLogUpload = false);

} // namespace solmek::test
