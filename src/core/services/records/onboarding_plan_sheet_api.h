#pragma once

#include "models/onboarding/onboarding_plan_exceptions.h"
#include "models/onboarding/plan_sheet.h"
#include "services/records/onboarding_plan_requests.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

namespace solmek {

// The plan sheets step on the API host; requests die with the owner (nullptr: none).
class OnboardingPlanSheetApi {
public:
    explicit OnboardingPlanSheetApi(const QObject *owner = nullptr);

    // Statuses below 500 are replies, except 401 and 403, which stay with the shared client
    // (token refresh and re-send, or the session's end). 409 throws PlanSheetsNoGoalsException;
    // a reply without a "data" map gives the empty response (logged when not a map).
    QCoro::Task<PlanSheetsResponse> getPlanSheets();
    // The sheet id goes into the path as one encoded segment (empty: StateError, nothing sent).
    // 409 throws PlanSheetAlreadyApprovedException, 400 PlanSheetValidationException.
    QCoro::Task<PlanSheetApproveResult> approvePlanSheet(QString sheetId, QList<PlanSheetRow> rows,
                                                         QList<PlanSheetQuestion> questions);

private:
    OnboardingPlanRequests m_requests;
};

} // namespace solmek
