/*
 * Reads the connection plan, acknowledges it and asks for assisted connection, each with one
 * request under the owner's options. A reply of another shape becomes an empty result or false
 * instead of an error. Only the plan read maps a status to a typed exception.
 */
#include "services/records/onboarding_connection_plan_api.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"

#include <QDebug>

namespace solmek {

OnboardingConnectionPlanApi::OnboardingConnectionPlanApi(const QObject *owner) : m_requests(owner) {}

QCoro::Task<ConnectionPlanResponse> OnboardingConnectionPlanApi::getConnectionPlan()
{
    QJsonValue body;
    try {
        auto request = DioClient::instance().get(QStringLiteral("/onboarding/connection-plan"), m_requests.options());
        const DioResponse response = co_await std::move(request);
        body = response.data;
    } catch (const DioException &e) {
        // The server's message is dropped here, as the exception takes no text; a failure with
        // another status goes on to the bare throw.
        OnboardingPlanRequests::raiseMapped(e, {{409, [](auto) { throw ConnectionPlanNoGoalsException(); }}});
        throw;
    }
    if (!body.isObject()) {
        qDebug().noquote() << QStringLiteral("[ConnectionPlanApi] unexpected GET shape: ") +
                                  OnboardingPlanRequests::printed(body);
        co_return ConnectionPlanResponse();
    }
    const QJsonValue data = body.toObject().value(QLatin1String("data"));
    const ConnectionPlanResponse plan =
        data.isObject() ? ConnectionPlanResponse::fromJson(data.toObject()) : ConnectionPlanResponse();
    co_return plan;
}

QCoro::Task<ConnectionPlanAckResult> OnboardingConnectionPlanApi::ackConnectionPlan(ConnectionPlanAck ack)
{
    // No try block here: a refused acknowledgement, 409 included, reaches the caller as the client
    // raised it.
    auto request = DioClient::instance().post(QStringLiteral("/onboarding/connection-plan/ack"),
                                              OnboardingPlanRequests::jsonBody(ack.toJson()), m_requests.options());
    const DioResponse response = co_await std::move(request);
    const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
    const ConnectionPlanAckResult result =
        data.isObject() ? ConnectionPlanAckResult::fromJson(data.toObject()) : ConnectionPlanAckResult();
    co_return result;
}

QCoro::Task<bool> OnboardingConnectionPlanApi::requestAssisted(QString category)
{
    // A single key has no order to keep, so a plain QJsonObject does instead of OrderedJson.
    const QJsonObject body{{QStringLiteral("category"), category}};
    auto request =
        DioClient::instance().post(QStringLiteral("/onboarding/assisted-connect"), body, m_requests.options());
    const DioResponse response = co_await std::move(request);
    // Read from the top level, not from "data" as in the two calls above. toBool() converts
    // nothing, so the text "true" or the number 1 gives false.
    co_return response.data.isObject() && response.data.toObject().value(QLatin1String("requested")).toBool(false);
}

} // namespace solmek
