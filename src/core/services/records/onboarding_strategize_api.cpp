/*
 * Runs the strategize step: lists the goals, starts or skips one, asks for a fallback proposal and
 * commits. Each call is a single request with the options of m_requests, and no HTTP failure is
 * caught, so a DioException reaches the caller unchanged. The calls for one goal build their path
 * first, so a refused id stops them before a request exists.
 */
#include "services/records/onboarding_strategize_api.h"

#include "models/onboarding/onboarding_plan_json.h"
#include "models/state_error.h"
#include "services/http/dio_client.h"

namespace solmek {

namespace {

// Ends in a slash, so "state" and "commit" are appended directly and a goal id follows as the next
// segment.
const QString kPrefix = QStringLiteral("/onboarding/strategize/");

} // namespace

OnboardingStrategizeApi::OnboardingStrategizeApi(const QObject *owner) : m_requests(owner) {}

QCoro::Task<QList<StrategizeGoalEntry>> OnboardingStrategizeApi::getState()
{
    auto request = DioClient::instance().get(kPrefix + QStringLiteral("state"), m_requests.options());
    const DioResponse response = co_await std::move(request);
    if (!response.data.isObject())
        throw StateError(QStringLiteral("Unexpected GET /onboarding/strategize/state shape: ") +
                         OnboardingPlanRequests::printed(response.data));
    // No "data" wrapper here: a wrapped list reads as no goals.
    const QList<StrategizeGoalEntry> goals =
        plan_json::records<StrategizeGoalEntry>(response.data.toObject(), QStringLiteral("goals"), "StrategizeState");
    co_return goals;
}

QCoro::Task<StartSessionResult> OnboardingStrategizeApi::startSession(QString goalId)
{
    const QString path = OnboardingPlanRequests::withSegment(kPrefix, goalId, QStringLiteral("/start-session"));
    auto request = DioClient::instance().post(path, {}, m_requests.options());
    const DioResponse response = co_await std::move(request);
    // The message shows the goal id as the caller passed it, not in the encoded form used in the
    // path.
    if (!response.data.isObject())
        throw StateError(QStringLiteral("Unexpected POST /onboarding/strategize/") + goalId +
                         QStringLiteral("/start-session shape: ") + OnboardingPlanRequests::printed(response.data));
    const StartSessionResult result = StartSessionResult::fromJson(response.data.toObject());
    co_return result;
}

QCoro::Task<void> OnboardingStrategizeApi::skipGoal(QString goalId)
{
    const QString path = OnboardingPlanRequests::withSegment(kPrefix, goalId, QStringLiteral("/skip"));
    auto request = DioClient::instance().post(path, {}, m_requests.options());
    // The reply is dropped, but the await is what lets a failed skip reach the caller.
    co_await std::move(request);
}

QCoro::Task<QJsonObject> OnboardingStrategizeApi::fallbackProposal(QString goalId)
{
    const QString path = OnboardingPlanRequests::withSegment(kPrefix, goalId, QStringLiteral("/fallback-proposal"));
    auto request = DioClient::instance().post(path, {}, m_requests.options());
    const DioResponse response = co_await std::move(request);
    // Unlike getState and startSession, another shape is no error here: toObject() turns it into
    // an empty object, which the caller has to check for.
    const QJsonObject proposal = response.data.toObject();
    co_return proposal;
}

QCoro::Task<void> OnboardingStrategizeApi::commit()
{
    // The page says a failed Continue itself.
    DioRequestOptions options = m_requests.options();
    // Set on a local copy of the options, so the other calls of this object keep their usual
    // failure display.
    options.failureShownByView();
    auto request = DioClient::instance().post(kPrefix + QStringLiteral("commit"), {}, std::move(options));
    co_await std::move(request);
}

} // namespace solmek
