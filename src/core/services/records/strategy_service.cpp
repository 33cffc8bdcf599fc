#include "services/records/strategy_service.h"

#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

QCoro::Task<std::optional<Strategy>> StrategyService::getStrategy(const QObject *owner, QString id)
{
    const std::optional<QString> segment = entityIdPathSegment(id.trimmed());
    if (!segment)
        co_return std::nullopt;
    try {
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        options.queryParameters.append({QStringLiteral("expand"), QStringLiteral("goals,subjects,playbooks")});
        auto request = DioClient::instance().get(QStringLiteral("/strategies/") + *segment, options);
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
        if (!data.isObject())
            co_return std::nullopt;
        co_return Strategy::fromJson(data.toObject());
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("[StrategyService] getStrategy(") + id + QStringLiteral(") failed: ") +
                                    QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Strategy>> StrategyService::activateStrategy(const QObject *owner, QString id)
{
    const std::optional<QString> segment = entityIdPathSegment(id.trimmed());
    if (!segment)
        co_return std::nullopt;
    try {
        auto request =
            DioClient::instance().post(QStringLiteral("/strategies/") + *segment + QStringLiteral("/activate"),
                                       QJsonObject(), DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
        if (!data.isObject())
            co_return std::nullopt;
        co_return Strategy::fromJson(data.toObject());
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("[StrategyService] activateStrategy(") + id +
                                    QStringLiteral(") failed: ") + QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

} // namespace solmek
