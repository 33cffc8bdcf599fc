#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The step-card onboarding on the API host: four steps (an introduction, the research that runs
// on its own and reports its substeps the older way, goals to skip or enter, and a discovery
// interview), statuses that move as the steps are started and polled, a summary with a
// supporter card, and the discovery interview: a multiple choice, a LinkedIn sign-in, a text
// question, then done. The interview answers "/onboarding/qa/next" and "/onboarding/qa/answer"
// for the step "discovery" only; the walk's own interview keeps every other step.
// Kept while the devbackend runs; POST "/onboarding/reset" starts it over.
void installStepFlowOnboardingRoutes(FakeBackend &backend);

} // namespace solmek::test
