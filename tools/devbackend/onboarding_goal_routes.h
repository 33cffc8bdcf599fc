#pragma once

#include "fake_backend.h"
#include "onboarding_walk.h"

#include <QJsonObject>

namespace solmek::test {

struct OnboardingGoalSwitches {
    bool begunLate = false; // the server began personalising 50 s before the first read
    bool stall = false;     // the commit answers after 95 s, the walk moving on at once
};

namespace goal_fixtures {

// Generic starting points while the server personalises, begun at `startedAt`.
QJsonObject personalizingConfig(const QDateTime &startedAt);
// Two subject groups and two goals of no subject; one of them proposed at 0.69.
QJsonObject readyConfig();
// The warnings of a commit: none, one or two.
QJsonArray warnings(int count);

} // namespace goal_fixtures

// Appends the goals step to every walk that has opening substeps of its own (the new account):
// personalising from its first read, ready 20 s later (with `begunLate` ready 45 s after the
// first read, the generation having begun 50 s before it). Its commits answer with no, one and
// two warnings in turn. Installed ahead of the walk's own commit route.
void installOnboardingGoalRoutes(FakeBackend &backend, const OnboardingWalks &walks, OnboardingGoalSwitches switches);

} // namespace solmek::test
