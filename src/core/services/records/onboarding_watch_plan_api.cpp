#include "services/records/onboarding_watch_plan_api.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"

#include <QDebug>

namespace solmek {

OnboardingWatchPlanApi::OnboardingWatchPlanApi(const QObject *owner) : m_requests(owner) {}

QCoro::Task<WatchPlanResponse> OnboardingWatchPlanApi::getWatchPlan()
{
    auto request = DioClient::instance().get(QStringLiteral("/onboarding/watch-plan"), m_requests.options());
    const DioResponse response = co_await std::move(request);
    if (!response.data.isObject()) {
        qDebug().noquote() << QStringLiteral("[WatchPlanApi] unexpected GET shape: ") +
                                  OnboardingPlanRequests::printed(response.data);
        co_return WatchPlanResponse::empty();
    }
    const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
    const WatchPlanResponse plan =
        data.isObject() ? WatchPlanResponse::fromJson(data.toObject()) : WatchPlanResponse::empty();
    co_return plan;
}

QCoro::Task<WatchPlanCommitResult> OnboardingWatchPlanApi::commitWatchPlan(QList<WatchPlanCommitRow> rows)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("rows"), OrderedJson::arrayOf(rows));
    QJsonValue reply;
    try {
        auto request = DioClient::instance().post(QStringLiteral("/onboarding/watch-plan/commit"),
                                                  OnboardingPlanRequests::jsonBody(body), m_requests.options());
        const DioResponse response = co_await std::move(request);
        reply = response.data;
    } catch (const DioException &e) {
        OnboardingPlanRequests::raiseMapped(e, {{409, [](auto) { throw WatchPlanConflictException(); }},
                                                {400, [](const std::optional<QString> &message) {
                                                     throw WatchPlanValidationException(
                                                         message.value_or(QStringLiteral("Validation error")));
                                                 }}});
        throw;
    }
    const QJsonValue data = reply.toObject().value(QLatin1String("data"));
    const WatchPlanCommitResult result =
        data.isObject() ? WatchPlanCommitResult::fromJson(data.toObject()) : WatchPlanCommitResult::empty();
    co_return result;
}

} // namespace solmek
