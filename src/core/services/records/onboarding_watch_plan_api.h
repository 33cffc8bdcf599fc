#pragma once

#include "models/onboarding/onboarding_plan_exceptions.h"
#include "models/onboarding/watch_plan.h"
#include "services/records/onboarding_plan_requests.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

namespace solmek {

// The watch plan step on the API host; requests die with the owner (nullptr: none). The page
// polls getWatchPlan itself while the plan is warming.
class OnboardingWatchPlanApi {
public:
    explicit OnboardingWatchPlanApi(const QObject *owner = nullptr);

    // The plan under "data"; the empty plan for any other shape (logged when not a map).
    // Failures propagate; a record of the wrong kind throws JsonRecordError.
    QCoro::Task<WatchPlanResponse> getWatchPlan();
    // 409 throws WatchPlanConflictException, 400 WatchPlanValidationException.
    QCoro::Task<WatchPlanCommitResult> commitWatchPlan(QList<WatchPlanCommitRow> rows);

private:
    OnboardingPlanRequests m_requests;
};

} // namespace solmek
