#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The operated subjects on the API host, kept for the run: 30 subjects in four categories
// (branches, constituencies, sites, farms); adds, renames and deletes change them, and each of
// the three fails with a 500 for a name or id that holds "fail". The constituency catalogue:
// 500 entries, 300 of India and 200 of the USA, filtered by country, state, level and a name
// part, at most `limit` of them.
void installOperatesSubjectRoutes(FakeBackend &backend);

} // namespace solmek::test
