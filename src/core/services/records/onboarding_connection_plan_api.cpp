#include "services/records/onboarding_connection_plan_api.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"

#include <QDebug>
#include <QJsonDocument>

namespace solmek {

OnboardingConnectionPlanApi::OnboardingConnectionPlanApi(const QObject *owner)
    : m_owned(owner != nullptr), m_owner(owner)
{
}

DioRequestOptions OnboardingConnectionPlanApi::options() const
{
    DioRequestOptions out;
    if (m_owned)
        out.ownedBy(m_owner.data());
    return out;
}

QCoro::Task<ConnectionPlanResponse> OnboardingConnectionPlanApi::getConnectionPlan()
{
    QJsonValue body;
    try {
        auto request = DioClient::instance().get(QStringLiteral("/onboarding/connection-plan"), options());
        const DioResponse response = co_await std::move(request);
        body = response.data;
    } catch (const DioException &e) {
        if (e.statusCode() == 409)
            throw ConnectionPlanNoGoalsException();
        throw;
    }
    if (!body.isObject()) {
        const QString text = body.isArray()
                                 ? QString::fromUtf8(QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact))
                                 : body.toVariant().toString();
        qDebug().noquote() << QStringLiteral("[ConnectionPlanApi] unexpected GET shape: ") + text;
        co_return ConnectionPlanResponse();
    }
    const QJsonValue data = body.toObject().value(QLatin1String("data"));
    const ConnectionPlanResponse plan =
        data.isObject() ? ConnectionPlanResponse::fromJson(data.toObject()) : ConnectionPlanResponse();
    co_return plan;
}

QCoro::Task<ConnectionPlanAckResult> OnboardingConnectionPlanApi::ackConnectionPlan(ConnectionPlanAck ack)
{
    const QJsonObject body = ack.toJson();
    auto request = DioClient::instance().post(QStringLiteral("/onboarding/connection-plan/ack"), body, options());
    const DioResponse response = co_await std::move(request);
    ConnectionPlanAckResult result;
    const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
    result.ackedAt = data.toObject().value(QLatin1String("ackedAt")).toString();
    co_return result;
}

QCoro::Task<bool> OnboardingConnectionPlanApi::requestAssisted(QString category)
{
    const QJsonObject body{{QStringLiteral("category"), category}};
    auto request = DioClient::instance().post(QStringLiteral("/onboarding/assisted-connect"), body, options());
    const DioResponse response = co_await std::move(request);
    co_return response.data.isObject() && response.data.toObject().value(QLatin1String("requested")).toBool(false);
}

} // namespace solmek
