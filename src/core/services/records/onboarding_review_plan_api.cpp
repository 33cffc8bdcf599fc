/*
 * Reads the review plan, activates it, and changes the cron expression of one goal's line. Replies
 * are accepted bare or under "data". The two writing calls catch DioException and hand raiseMapped
 * a table from HTTP status to a typed exception; what it does not turn into another exception is
 * rethrown as it came. The requests share m_requests, which carries the owner given at
 * construction.
 */
#include "services/records/onboarding_review_plan_api.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"

#include <QDebug>
#include <QJsonArray>

namespace solmek {

namespace {

// The data map when there is one, else the map itself.
QJsonObject unwrapped(const QJsonObject &body)
{
    const QJsonValue data = body.value(QLatin1String("data"));
    // A "data" that is null, a string or an array does not count as a wrapper:
    // {"data":null,"lines":[]} is returned whole.
    return data.isObject() ? data.toObject() : body;
}

// Keeps the string entries in their order and accepts any body, since toObject and toArray give
// empty containers for other types. ["a",3,"b"] gives "a" and "b"; a body without the array gives
// an empty list.
QStringList blockersOf(const QJsonValue &body)
{
    QStringList out;
    for (const QJsonValue &entry : body.toObject().value(QLatin1String("blockers")).toArray()) {
        if (entry.isString())
            out.append(entry.toString());
    }
    return out;
}

} // namespace

OnboardingReviewPlanApi::OnboardingReviewPlanApi(const QObject *owner) : m_requests(owner) {}

QCoro::Task<ReviewPlanResponse> OnboardingReviewPlanApi::getReviewPlan()
{
    auto request = DioClient::instance().get(QStringLiteral("/onboarding/review-plan"), m_requests.options());
    const DioResponse response = co_await std::move(request);
    if (!response.data.isObject()) {
        qDebug().noquote() << QStringLiteral("[ReviewPlanApi] unexpected GET shape: ") +
                                  OnboardingPlanRequests::printed(response.data);
        co_return ReviewPlanResponse::fromJson(QJsonObject());
    }
    const ReviewPlanResponse plan = ReviewPlanResponse::fromJson(unwrapped(response.data.toObject()));
    co_return plan;
}

QCoro::Task<ActivateResult> OnboardingReviewPlanApi::activate()
{
    // Carries the reply out of the try, so parsing happens after it and only the request's own
    // failure is mapped to a status exception.
    QJsonValue reply;
    try {
        auto request = DioClient::instance().post(QStringLiteral("/onboarding/activate"), {}, m_requests.options());
        const DioResponse response = co_await std::move(request);
        reply = response.data;
    } catch (const DioException &e) {
        // The 422 handler captures this by reference, so it has to be a local that outlives the
        // raiseMapped call.
        const QJsonValue body = e.body();
        OnboardingPlanRequests::raiseMapped(
            e, {{409, [](auto) { throw ReviewPlanAlreadyActivatedException(); }},
                {422, [&body](auto) { throw ReviewPlanBlockersException(blockersOf(body)); }}});
        // Runs when no handler threw; the bare throw passes on the DioException being handled with
        // its type intact.
        throw;
    }
    if (!reply.isObject())
        co_return ActivateResult{true, QString()};
    const ActivateResult result = ActivateResult::fromJson(unwrapped(reply.toObject()));
    co_return result;
}

QCoro::Task<void> OnboardingReviewPlanApi::updateReviewLine(QString goalId, QString cron)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("goalId"), goalId).insert(QStringLiteral("cron"), cron);
    try {
        auto request = DioClient::instance().post(QStringLiteral("/onboarding/review-plan/update"),
                                                  OnboardingPlanRequests::jsonBody(body), m_requests.options());
        co_await std::move(request);
    } catch (const DioException &e) {
        // The server's message goes into the cron exception when there is one, else the fixed
        // sentence. The 404 handler ignores the message.
        OnboardingPlanRequests::raiseMapped(e, {{400,
                                                 [](const std::optional<QString> &message) {
                                                     throw ReviewPlanInvalidCronException(
                                                         message.value_or(QStringLiteral("Invalid cron expression.")));
                                                 }},
                                                {404, [](auto) { throw ReviewPlanGoalNotFoundException(); }}});
        throw;
    }
}

} // namespace solmek
