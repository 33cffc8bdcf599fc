#pragma once

#include "models/onboarding/onboarding_plan_exceptions.h"
#include "models/onboarding/rules_plan.h"
#include "services/records/onboarding_plan_requests.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

namespace solmek {

// The rules plan step on the API host; requests die with the owner (nullptr: none). A reply
// without a "data" map is an OnboardingPlanError, never an empty plan.
class OnboardingRulesPlanApi {
public:
    explicit OnboardingRulesPlanApi(const QObject *owner = nullptr);

    // 409 throws RulesPlanNoGoalsException.
    QCoro::Task<RulesPlanData> getRulesPlan();
    // Every row is sent, selected or not. 409 throws RulesPlanConflictException, 400
    // RulesPlanValidationException.
    QCoro::Task<CommitRulesPlanResult> commitRulesPlan(QList<RulesPlanFlagRow> flag, QString judgeText,
                                                       QList<RulesPlanSkipRow> skip);

private:
    OnboardingPlanRequests m_requests;
};

} // namespace solmek
