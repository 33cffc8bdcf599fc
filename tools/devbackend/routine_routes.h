#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The scheduled check-ins on the API host, kept for the run: eight routines (every few hours,
// every morning, weekdays, weekly, a custom schedule, one never run, one done), listed, paused,
// resumed, run now and removed. "Supplier price check" (routine-supplier-prices) always fails
// its run and its pause or resume with a 500, so the failure toasts can be tried.
void installRoutineRoutes(FakeBackend &backend);

// A source whose changes always fail (500): the CSV upload "watch-suppliers-csv", so the
// sources page's failure notices can be tried. Install before the kept records' routes.
void installFailingStreamRoutes(FakeBackend &backend);

} // namespace solmek::test
