#include "features/onboarding_lab/lab_screen_frame.h"
#include "features/onboarding_lab/lab_step_screens.h"

namespace solmek {

// Not built yet: the least screen.
QWidget *makeStep3ResearchContent(const Persona &, OnboardingMode) { return labLeastScreen(3); }

} // namespace solmek
