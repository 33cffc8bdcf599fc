#include "features/onboarding_lab/lab_step_screens.h"
#include "features/onboarding_lab/step9_dashboard_warming_up_content.h"

namespace solmek {

QWidget *makeStep9DashboardWarmingUpContent(const Persona &persona, OnboardingMode mode)
{
    return new Step9DashboardWarmingUpContent(persona, mode);
}

} // namespace solmek
