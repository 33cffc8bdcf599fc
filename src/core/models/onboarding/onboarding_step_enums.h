#pragma once

#include "models/wire_enum.h"

#include <QJsonValue>
#include <QString>

#include <optional>

namespace solmek {

// Where the whole step-card onboarding stands.
enum class OnboardingState { notStarted, inProgress, completed, failed };
// Where one step or substep stands.
enum class OnboardingStepState { pending, inProgress, completed, failed, skipped };
// Whether a step waits for the user or runs on the server.
enum class OnboardingStepType { manual, automated };

template <>
struct WireTable<OnboardingState> {
    static constexpr WireEntry<OnboardingState> entries[] = {{OnboardingState::notStarted, "NOT_STARTED"},
                                                             {OnboardingState::inProgress, "IN_PROGRESS"},
                                                             {OnboardingState::completed, "COMPLETED"},
                                                             {OnboardingState::failed, "FAILED"}};
};

template <>
struct WireTable<OnboardingStepState> {
    static constexpr WireEntry<OnboardingStepState> entries[] = {{OnboardingStepState::pending, "PENDING"},
                                                                 {OnboardingStepState::inProgress, "IN_PROGRESS"},
                                                                 {OnboardingStepState::completed, "COMPLETED"},
                                                                 {OnboardingStepState::failed, "FAILED"},
                                                                 {OnboardingStepState::skipped, "SKIPPED"}};
};

template <>
struct WireTable<OnboardingStepType> {
    static constexpr WireEntry<OnboardingStepType> entries[] = {{OnboardingStepType::manual, "MANUAL"},
                                                                {OnboardingStepType::automated, "AUTOMATED"}};
};

// The servers write these in any letter case: the text is upper-cased before the lookup. None
// (absent or null) and unknown texts give the first member.
OnboardingState onboardingStateFromJson(const std::optional<QString> &text);
OnboardingStepState onboardingStepStateFromJson(const std::optional<QString> &text);
OnboardingStepType onboardingStepTypeFromJson(const std::optional<QString> &text);

} // namespace solmek
