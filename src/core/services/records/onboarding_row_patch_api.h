#pragma once

#include "models/onboarding/onboarding_plan_exceptions.h"
#include "models/onboarding/row_patch.h"
#include "services/records/onboarding_plan_requests.h"

#include <QCoro/QCoroTask>
#include <QObject>

namespace solmek {

// Rewrites one plan row from the user's words; requests die with the owner (nullptr: none).
class OnboardingRowPatchApi {
public:
    explicit OnboardingRowPatchApi(const QObject *owner = nullptr);

    // The result under "data"; another shape throws OnboardingPlanError ("Unexpected …"). 409
    // throws RowPatchConflictException, 422 RowPatchUnprocessableException, 400 and 404 an
    // OnboardingPlanError with the server's message. A blank instruction throws StateError and
    // sends nothing.
    QCoro::Task<RowPatchResult> patchRow(RowPatchRequest request);

private:
    OnboardingPlanRequests m_requests;
};

} // namespace solmek
