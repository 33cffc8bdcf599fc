#pragma once

#include "fake_backend.h"
#include "onboarding_walk.h"

#include <QString>

#include <functional>

namespace solmek::test {

// The plan steps of the new account's walk: "strategize" right after the goals, "plan-sheets"
// after the connect steps. Appends both to every walk that has opening substeps of its own (call
// it after the goals step is appended). The returned function goes to the plan routes' `stepDone`:
// it moves the walk of the request's account past the step that is done there. Sheets approved in
// an earlier walk leave nothing to approve, so a restarted walk reads past the sheets step.
std::function<void(const FakeRequest &, const QString &module)> addOnboardingPlanSteps(const OnboardingWalks &walks);

} // namespace solmek::test
