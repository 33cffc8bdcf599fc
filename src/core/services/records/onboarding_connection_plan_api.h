#pragma once

#include "models/onboarding/connection_plan.h"
#include "models/onboarding/onboarding_plan_exceptions.h"
#include "services/records/onboarding_plan_requests.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace solmek {

// The connection plan endpoints on the API host; requests die with the owner (nullptr: none).
class OnboardingConnectionPlanApi {
public:
    explicit OnboardingConnectionPlanApi(const QObject *owner = nullptr);

    // A map under "data" gives the plan; any other map or a body of another shape gives the empty
    // plan (the latter logged). 409 throws ConnectionPlanNoGoalsException; other failures propagate.
    QCoro::Task<ConnectionPlanResponse> getConnectionPlan();
    // The result from the reply's "data" map; empty when there is none.
    QCoro::Task<ConnectionPlanAckResult> ackConnectionPlan(ConnectionPlanAck ack);
    // True only when the reply's top-level "requested" is true.
    QCoro::Task<bool> requestAssisted(QString category);

private:
    OnboardingPlanRequests m_requests;
};

} // namespace solmek
