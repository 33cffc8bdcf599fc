#pragma once

#include "fake_backend.h"
#include "onboarding_walk.h"

#include <functional>
#include <memory>
#include <optional>

namespace solmek::test {

// The research substep of the walk on the API host: an identity hint, three sections (the
// second fails once per walk, the third comes from the catalogue's defaults), hooks (one given
// as 85, one at 0.59, one repeated across sections), the places the user seems to run, and a
// two-question interview. Committing every section moves a walk past its research substep.
// Installed ahead of the walk's own commit route, which it takes over for module "research".
using WalkOf = std::function<std::shared_ptr<OnboardingWalk>(const FakeRequest &)>;
void installOnboardingResearchRoutes(FakeBackend &backend, const WalkOf &walkOf);

// Every section from the catalogue's defaults (the second still failing once), so the research
// page offers its interview instead. Off by default.
void setThinResearch(bool thin);

// Another interview on the same two routes: it answers the requests it takes (a response) and
// leaves the rest (nothing) to the walk's interview. Unset by default.
using InterviewOverride = std::function<std::optional<FakeResponse>(const FakeRequest &)>;
void setInterviewOverride(InterviewOverride answer);
// One more such interview, asked after the one set above.
void addInterviewOverride(InterviewOverride answer);

} // namespace solmek::test
