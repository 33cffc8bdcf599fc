#pragma once

#include "models/onboarding/onboarding_plan_exceptions.h"
#include "models/onboarding/review_plan.h"
#include "services/records/onboarding_plan_requests.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace solmek {

// The review plan and activation on the API host; requests die with the owner (nullptr: none).
class OnboardingReviewPlanApi {
public:
    explicit OnboardingReviewPlanApi(const QObject *owner = nullptr);

    // The plan under "data", or the body itself when unwrapped; a body that is not a map is
    // logged and reads as the empty plan.
    QCoro::Task<ReviewPlanResponse> getReviewPlan();
    // A reply that is not a map counts as activated. 409 throws
    // ReviewPlanAlreadyActivatedException, 422 ReviewPlanBlockersException.
    QCoro::Task<ActivateResult> activate();
    // 400 throws ReviewPlanInvalidCronException, 404 ReviewPlanGoalNotFoundException.
    QCoro::Task<void> updateReviewLine(QString goalId, QString cron);

private:
    OnboardingPlanRequests m_requests;
};

} // namespace solmek
