#include "services/records/onboarding_repository.h"

#include "app/service_locator.h"
#include "models/state_error.h"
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

QCoro::Task<OnboardingStatus> OnboardingRepository::reset(const QObject *owner)
{
    OnboardingStatus status;
    try {
        auto request = DioClient::instance().post(QStringLiteral("/onboarding/reset"), DioBody(QJsonObject()),
                                                  DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        status = OnboardingStatus::fromJson(payloadOf(response.data));
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[OnboardingRepository] Error resetting onboarding: ") + textOf(error);
        throw;
    }
    co_return status;
}

QCoro::Task<QANextResponse> OnboardingRepository::getQANext(const QObject *owner, QString stepId, QString substepId)
{
    QANextResponse next;
    try {
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        options.queryParameters.append({QStringLiteral("stepId"), stepId});
        options.queryParameters.append({QStringLiteral("substepId"), substepId});
        auto request = DioClient::instance().get(QStringLiteral("/onboarding/qa/next"), options);
        const DioResponse response = co_await std::move(request);
        if (!response.data.isObject())
            throw StateError(QStringLiteral("Unexpected GET /onboarding/qa/next shape"));
        next = QANextResponse::fromJson(response.data.toObject());
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[OnboardingRepository] getQANext failed: ") + textOf(error);
        throw;
    }
    co_return next;
}

QCoro::Task<int> OnboardingRepository::submitQAAnswer(const QObject *owner, QJsonValue answer, QString mode,
                                                      std::optional<QString> rawContent, QString stepId,
                                                      QString substepId)
{
    int length = 0;
    try {
        QJsonObject body;
        body.insert(QStringLiteral("stepId"), stepId);
        body.insert(QStringLiteral("substepId"), substepId);
        body.insert(QStringLiteral("answer"), answer);
        body.insert(QStringLiteral("mode"), mode);
        if (rawContent)
            body.insert(QStringLiteral("rawContent"), *rawContent);
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        options.setFlag(DioExtra::logBodySizeOnly);
        auto request = DioClient::instance().post(QStringLiteral("/onboarding/qa/answer"), DioBody(body), options);
        const DioResponse response = co_await std::move(request);
        length = response.data.toObject().value(QLatin1String("qaHistoryLength")).toInt(0);
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[OnboardingRepository] submitQAAnswer failed: ") + textOf(error);
        throw;
    }
    co_return length;
}

} // namespace solmek
