#pragma once

#include "models/onboarding/onboarding_qa.h"
#include "models/onboarding/onboarding_status.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <optional>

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
    // POST "/onboarding/reset": the status of the answer. A failure is logged and rethrown.
    static QCoro::Task<OnboardingStatus> reset(const QObject *owner);

    // The interview of one step and substep. Both log a failure and rethrow it; a reply that
    // is not a map throws StateError.
    // GET "/onboarding/qa/next" with the two ids as query parameters.
    static QCoro::Task<QANextResponse> getQANext(const QObject *owner, QString stepId, QString substepId);
    // POST "/onboarding/qa/answer"; "rawContent" only when given. The history length, 0 when absent.
    static QCoro::Task<int> submitQAAnswer(const QObject *owner, QJsonValue answer, QString mode,
                                           std::optional<QString> rawContent, QString stepId, QString substepId);
};

} // namespace solmek
