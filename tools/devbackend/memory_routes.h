#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The memory inventory on the API host, kept for the run: one capture from chat waiting for
// review, four playbook rules, two topic briefs and two daily briefs, filtered by "search".
// Keeping or discarding the capture takes it out; a rule's edit (PUT "/notes/<id>") and its
// removal (DELETE) change the inventory. The rule "Locked rule" (rule-locked) refuses both
// with a 500, so the sheet's failure lines can be tried. Install before the kept records'
// routes and the pending actions' routes, which take any id.
void installMemoryRoutes(FakeBackend &backend);

} // namespace solmek::test
