#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The strategies pages' records on the API host, kept for the run: eight strategies of every
// status (one proposal waiting for ratification, one draft that replaces an earlier play), each
// expanded with its goals, subjects and playbooks when asked, behind a full page of setup-session
// drafts that were never finished (the list hides them, so its first page shows nothing of its
// own). Lists page by "status" and "goalId"; transitions and deletes change what the next read
// gives, except that stopping the newsletter strategy always fails with a 500. Install before
// the decisions' routes: these answer "/strategies" for the whole devbackend.
void installStrategyPageRoutes(FakeBackend &backend);

} // namespace solmek::test
