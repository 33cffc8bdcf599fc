#pragma once

#include "fake_backend.h"
#include "onboarding_walk.h"

namespace solmek::test {

// The onboarding walk's connect steps on the API host, kept for the run:
// - the walk: "connect", "conditional-connect", "connection-plan", its closing substeps, then
//   nothing left (a closing or opening substep that has `passed` is read past); every
//   commit of the current step (and the plan's acknowledgement) moves it on, "back" steps back;
//   an account in `accountWalks` walks its own walk (its opening substeps first), the others
//   share one; POST "/onboarding/complete" finishes a walk (the account's routes restart it);
// - the persona's connections (a required, a group of two, recommended and plain entries);
// - LinkedIn pages that need a choice until one is picked;
// - the conditional step's gaps: two in one satisfy group and an assisted one (none with
//   `noGaps`, whose empty commit then fails with 500 but still moves the walk on);
// - a two-goal plan with the billing pair, a set-up page row and an assisted row (409 with
//   `planNoGoals`), its acknowledgement, the assisted requests and the goals.
struct OnboardingConnectSwitches {
    bool planNoGoals = false;
    bool noGaps = false;
};
// Moves the walk past `module` when it is the current step.
void moveWalkPast(OnboardingWalk &walk, const QString &module);
void installOnboardingConnectRoutes(FakeBackend &backend, OnboardingConnectSwitches switches = {},
                                    const OnboardingWalks &accountWalks = {});

} // namespace solmek::test
