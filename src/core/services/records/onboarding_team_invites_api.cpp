/*
 * Posts the team invites as one list and returns what the server says about the save. A success
 * without content gives a default result, an object is parsed, and any other shape is an error
 * even though the request itself succeeded.
 */
#include "services/records/onboarding_team_invites_api.h"

#include "models/json_record_error.h"
#include "services/http/dio_client.h"

namespace solmek {

OnboardingTeamInvitesApi::OnboardingTeamInvitesApi(const QObject *owner) : m_requests(owner) {}

QCoro::Task<TeamInvitesSaveResult> OnboardingTeamInvitesApi::save(QList<TeamInvite> invites)
{
    OrderedJson body = OrderedJson::object();
    // An empty list is not held back: it is posted as {"invites":[]}.
    body.insert(QStringLiteral("invites"), OrderedJson::arrayOf(invites));
    auto request = DioClient::instance().post(QStringLiteral("/onboarding/team-invites"),
                                              OnboardingPlanRequests::jsonBody(body), m_requests.options());
    const DioResponse response = co_await std::move(request);
    // A 2xx saved the invites, whatever it says: without a body it says nothing more.
    if (response.data.isNull() || response.data.isUndefined() ||
        (response.data.isString() && response.data.toString().isEmpty())) {
        // Returned before the shape check below, which would otherwise refuse null as an
        // unexpected body.
        const TeamInvitesSaveResult nothingSaid;
        co_return nothingSaid;
    }
    if (!response.data.isObject())
        throw JsonRecordError(QStringLiteral("Unexpected POST /onboarding/team-invites shape: ") +
                              OnboardingPlanRequests::printed(response.data));
    const TeamInvitesSaveResult result = TeamInvitesSaveResult::fromJson(response.data.toObject());
    co_return result;
}

} // namespace solmek
