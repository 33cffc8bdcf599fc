/*
 * Wraps the creation of Step7IvraComposesContent in a factory function, so callers handle a plain
 * QWidget.
 */
#include "features/onboarding_lab/lab_step_screens.h"
#include "features/onboarding_lab/step7_ivra_composes_content.h"

namespace solmek {

QWidget *makeStep7IvraComposesContent(const Persona &persona, OnboardingMode mode)
{
    return new Step7IvraComposesContent(persona, mode);
}

} // namespace solmek
