#pragma once

#include "models/onboarding/vertical_onboarding_state.h"

namespace solmek {

// Keeps the local onboarding selections in the preference "vertical_onboarding_state".
class VerticalOnboardingService {
public:
    virtual ~VerticalOnboardingService() = default;

    // Absent, undecodable or wrongly typed text gives the empty state.
    virtual VerticalOnboardingState loadState();
    // Throws std::runtime_error when the preference store cannot be written.
    virtual void saveState(const VerticalOnboardingState &state);
    virtual void resetState();
};

} // namespace solmek
