#pragma once

#include "models/onboarding/onboarding_status.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace solmek {

// The onboarding calls the shell makes.
class OnboardingRepository {
public:
    OnboardingRepository() = delete;

    // PUT "/onboarding/complete" with {"reason": reason}; the status of the answer, returned
    // after the session context was fetched again (a failed fetch is only logged). A failed
    // PUT is logged and rethrown, and the session is left alone.
    // The PUT dies with `owner` (nullptr: nothing owns it); the session fetch after it is the
    // process's and runs to its end.
    static QCoro::Task<OnboardingStatus> completeOnboarding(const QObject *owner, QString reason);
};

} // namespace solmek
