#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The skills catalogue on the API host, kept while the backend runs: 14 skills in four
// categories (documents, marketing, social, research), some on; PATCH "/skills/:key" switches
// one and answers it; "Press release" refuses every switch.
void installSkillRoutes(FakeBackend &backend);

} // namespace solmek::test
