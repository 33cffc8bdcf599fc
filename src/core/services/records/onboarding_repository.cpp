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

QCoro::Task<OnboardingStatus> OnboardingRepository::completeOnboarding(const QObject *owner, QString reason)
{
    OnboardingStatus status;
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        QJsonObject body;
        body.insert(QStringLiteral("reason"), reason);
        auto request = DioClient::instance().put(QStringLiteral("/onboarding/complete"), DioBody(body), options);
        const DioResponse response = co_await std::move(request);
        status = OnboardingStatus::fromJson(payloadOf(response.data));
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[OnboardingRepository] Error completing onboarding: ") + textOf(error);
        throw;
    }
    try {
        auto fetch = ServiceLocator::instance().authService().fetchSessionContext();
        const std::optional<SessionContext> session = co_await std::move(fetch);
        Q_UNUSED(session)
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[OnboardingRepository] Session refresh after completion failed: ") +
                                  textOf(error);
    }
    co_return status;
}

} // namespace solmek
