#include "services/records/goal_service.h"

#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

QCoro::Task<std::optional<Goal>> GoalService::getGoal(const QObject *owner, QString id)
{
    const std::optional<QString> segment = entityIdPathSegment(id.trimmed());
    if (!segment)
        co_return std::nullopt;
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        auto request = DioClient::instance().get(QStringLiteral("/goals/") + *segment, options);
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
        if (!data.isObject())
            co_return std::nullopt;
        co_return Goal::fromJson(data.toObject());
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("[GoalService] getGoal(") + id + QStringLiteral(") failed: ") +
                                    QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

} // namespace solmek
