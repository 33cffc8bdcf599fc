#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The standing decisions, goals and strategies on the API host, kept for the run: ten decisions
// with their response options, goals of every status and horizon kind, strategies of every
// status and one proposal waiting for ratification. Lists page; edits, status changes and
// deletes change what the next read gives. Install before the onboarding and linked-record
// routes, so the goals list, the goal patch and the link cards' records answer from here.
void installDecisionRoutes(FakeBackend &backend);

} // namespace solmek::test
