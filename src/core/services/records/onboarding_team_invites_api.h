#pragma once

#include "models/onboarding/team_invites.h"
#include "services/records/onboarding_plan_requests.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

namespace solmek {

// POST "/onboarding/team-invites"; requests die with the owner (nullptr: none).
class OnboardingTeamInvitesApi {
public:
    explicit OnboardingTeamInvitesApi(const QObject *owner = nullptr);

    // {"invites": [...]} in row order. A 2xx without a body is a save with nothing more to say;
    // a body of another shape throws JsonRecordError; HTTP and network failures propagate.
    QCoro::Task<TeamInvitesSaveResult> save(QList<TeamInvite> invites);

private:
    OnboardingPlanRequests m_requests;
};

} // namespace solmek
