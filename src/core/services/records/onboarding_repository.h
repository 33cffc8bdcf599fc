#pragma once

#include "models/onboarding/onboarding_status.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace solmek {

// The onboarding calls the shell makes.
class OnboardingRepository {
public:
    OnboardingRepository() = delete;

    // PUT "/onboarding/complete" with {"reason": reason}; the status of the answer, returned
    // after the session context was fetched again (a failed fetch is only logged). A failed
    // PUT is logged and rethrown, and the session is left alone.
    static QCoro::Task<OnboardingStatus> completeOnboarding(QString reason);
};

} // namespace solmek
