#pragma once

#include "onboarding_research_routes.h"

namespace solmek::test {

// The team invites of the walk: POST "/onboarding/team-invites" saves the rows and answers what
// it dispatched. The first send of rows in a walk fails once (500); an address at
// "bounce.test" is saved but its e-mail fails (a dispatch failure with its reason); a send with
// an address at "quiet.test" passes the failure by, is saved and gets a reply without a body; an
// empty list (a skip) saves nothing. A save that succeeds moves the walk past its
// "team-invites" step.
void installOnboardingInvitesRoutes(FakeBackend &backend, const WalkOf &walkOf);

} // namespace solmek::test
