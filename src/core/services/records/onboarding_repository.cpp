#include "services/records/onboarding_repository.h"

#include "app/service_locator.h"
#include "services/auth/auth_service.h"
#include "services/http/dio_client.h"

#include <QDebug>
#include <QJsonObject>

#include <exception>

namespace solmek {

namespace {
QJsonObject payloadOf(const QJsonValue &body)
{
    if (!body.isObject())
        return {};
    const QJsonObject object = body.toObject();
    const QJsonValue inner = object.value(QLatin1String("data"));
    return inner.isObject() ? inner.toObject() : object;
}

QString textOf(const std::exception &error) { return QString::fromUtf8(error.what()); }
} // namespace

QCoro::Task<OnboardingStatus> OnboardingRepository::completeOnboarding(QString reason)
{
    OnboardingStatus status;
    try {
        QJsonObject body;
        body.insert(QStringLiteral("reason"), reason);
        const DioResponse response = co_await DioClient::instance().put(QStringLiteral("/onboarding/complete"), body);
        status = OnboardingStatus::fromJson(payloadOf(response.data));
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[OnboardingRepository] Error completing onboarding: ") + textOf(error);
        throw;
    }
    try {
        const std::optional<SessionContext> session =
            co_await ServiceLocator::instance().authService().fetchSessionContext();
        Q_UNUSED(session)
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[OnboardingRepository] Session refresh after completion failed: ") +
                                  textOf(error);
    }
    co_return status;
}

} // namespace solmek
