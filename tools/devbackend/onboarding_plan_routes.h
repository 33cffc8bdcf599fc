#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The onboarding plan steps of a two-goal workspace on the API host, kept for the run:
// - the watch plan: "warming" (with a failed calendar read) on the first read, ready after it;
// - two plan sheets holding every row type, one of them a content plan; approval locks a sheet;
// - flag and skip rules with a judge text; a review plan with every moment;
// - the strategize state of both goals, their sessions, skips, fallback drafts and the commit;
// - row patches and the brand kit acknowledgement (400 when it names neither a kit nor a skip);
// - a review plan of three goals (one on a schedule of its own) whose first activation is
//   refused with blockers; the next one goes through;
// - a default brand kit (none with `noBrandKit`: 404) that can be created and patched.
// With `refusals` the refusals a page must tell apart come instead: plan sheets and rules 409,
// commits 400, activation 422 with blockers, schedule updates 404, row patches 422.
struct OnboardingPlanSwitches {
    bool refusals = false;
    bool noBrandKit = false;
};
void installOnboardingPlanRoutes(FakeBackend &backend, OnboardingPlanSwitches switches = {});

} // namespace solmek::test
