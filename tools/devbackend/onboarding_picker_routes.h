#pragma once

#include "onboarding_research_routes.h"

namespace solmek::test {

// The module picker of the walk and what the goal and strategy cards call: a catalogue over the
// four outcome groups and the catch-all (a coming-soon default, an "erp" set-up with and without
// its category, a default nobody sees), a picker save that fails once per walk, and strategy
// activations of which the walk's first answers without a strategy. Installed ahead of the
// walk's own commit route.
void installOnboardingPickerRoutes(FakeBackend &backend, const WalkOf &walkOf);

} // namespace solmek::test
