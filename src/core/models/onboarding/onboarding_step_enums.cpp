/*
 * Reads the three onboarding enums from reply text through one shared template, so letter case,
 * absent text and unknown words are treated alike.
 */
#include "models/onboarding/onboarding_step_enums.h"

namespace solmek {

namespace {
// "in_progress" is looked up as "IN_PROGRESS"; the fallback also fixes the enum type E.
template <typename E>
E upperOr(const std::optional<QString> &text, E fallback)
{
    return text ? fromWireOr(text->toUpper(), fallback) : fallback;
}
} // namespace

OnboardingState onboardingStateFromJson(const std::optional<QString> &text)
{
    return upperOr(text, OnboardingState::notStarted);
}

OnboardingStepState onboardingStepStateFromJson(const std::optional<QString> &text)
{
    return upperOr(text, OnboardingStepState::pending);
}

OnboardingStepType onboardingStepTypeFromJson(const std::optional<QString> &text)
{
    return upperOr(text, OnboardingStepType::manual);
}

} // namespace solmek
