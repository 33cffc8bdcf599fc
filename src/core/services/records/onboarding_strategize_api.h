#pragma once

#include "models/onboarding/strategize.h"
#include "services/records/onboarding_plan_requests.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

namespace solmek {

// The strategize step on the API host; requests die with the owner (nullptr: none). It maps no
// failure: the session controller reads a failed start's text ("503", "one-shot-available").
// Goal ids enter the path as one encoded segment; an empty id throws StateError, sends nothing.
class OnboardingStrategizeApi {
public:
    explicit OnboardingStrategizeApi(const QObject *owner = nullptr);

    // "goals" of the body itself; a body that is not a map throws StateError ("Unexpected …").
    QCoro::Task<QList<StrategizeGoalEntry>> getState();
    QCoro::Task<StartSessionResult> startSession(QString goalId);
    QCoro::Task<void> skipGoal(QString goalId);
    // The body when it is a map, else an empty map.
    QCoro::Task<QJsonObject> fallbackProposal(QString goalId);
    QCoro::Task<void> commit();

private:
    OnboardingPlanRequests m_requests;
};

} // namespace solmek
