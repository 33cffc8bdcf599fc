#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The dashboard's menu counts, read from what the other routes serve at the moment of asking
// (the goals, tasks, notes, team members, check-ins, decisions, projects, competitors and the
// listed sources by provider), so a count always matches its page; the rest are fixed. Install
// before the fixed answers of api.json.
void installMenuCountRoutes(FakeBackend &backend);

} // namespace solmek::test
