#pragma once

#include "fake_backend.h"

#include <QString>

namespace solmek::test {

// The research interview of the new account's walk (step "research", any substep) as the
// interview card meets it: a multiple choice, a LinkedIn sign-in, a text question whose first
// answer fails once with a 500, then done with six facts of which two cannot be shown. Kept per
// signed-in token; POST "/onboarding/reset" starts it over. Other steps keep their interviews.
//
// `summary` replaces the step-card onboarding's summary when it is not "card" (the default,
// left to that onboarding): "no-card" answers without a supporter card, "late-card" brings the
// card from the second read on, "failing" answers the first read with a 500. Install it ahead
// of the step-card onboarding's routes.
void installOnboardingQARoutes(FakeBackend &backend, const QString &summary);

} // namespace solmek::test
