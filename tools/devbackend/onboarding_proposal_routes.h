#pragma once

#include "fake_backend.h"
#include "onboarding_walk.h"

#include <QJsonObject>

namespace solmek::test {

// The onboarding proposal steps: subjects, footprint and achievements.
namespace proposal_fixtures {

// Subjects whose tools cover every connect route (the three product tools, the plain providers,
// the suite prefixes, the two wizards and Razorpay, a slug with no connect, tools that are not
// integrated), one subject with only a watch note, and a catalogue of three.
QJsonObject subjectsConfig();
// Two rows marked as head office, at most three rows.
QJsonObject footprintConfig();
// The first `count` of four proposed outcomes (0: none).
QJsonObject achievementConfig(int count);

} // namespace proposal_fixtures

// Appends the three steps to every walk that has opening substeps of its own (the new account)
// and serves the footprint commit, which fails once per walk with 500 before it moves the walk
// on. Installed ahead of the walk's own commit route.
void installOnboardingProposalRoutes(FakeBackend &backend, const OnboardingWalks &walks);

} // namespace solmek::test
