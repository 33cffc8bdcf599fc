#include "services/records/goal_service.h"

#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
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

QCoro::Task<bool> GoalService::updateGoal(const QObject *owner, QString id, QJsonObject changes)
{
    const std::optional<QString> segment = entityIdPathSegment(id.trimmed());
    if (!segment)
        co_return false;
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        auto request = DioClient::instance().patch(QStringLiteral("/goals/") + *segment, changes, options);
        co_await std::move(request);
        co_return true;
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("[GoalService] updateGoal(") + id + QStringLiteral(") failed: ") +
                                    QString::fromUtf8(error.what());
    }
    co_return false;
}

QCoro::Task<QList<Goal>> GoalService::listGoals(const QObject *owner, std::optional<int> take)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    if (take)
        options.queryParameters.append({QStringLiteral("take"), QString::number(*take)});
    QJsonValue data;
    try {
        auto request = DioClient::instance().get(QStringLiteral("/goals"), options);
        const DioResponse response = co_await std::move(request);
        data = response.data.toObject().value(QLatin1String("data"));
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("[GoalService] listGoals failed: ") + QString::fromUtf8(error.what());
        throw;
    }
    QJsonArray list;
    if (data.isArray()) {
        list = data.toArray();
    } else if (data.isObject()) {
        const QJsonObject map = data.toObject();
        list = map.value(QLatin1String("items")).isArray() ? map.value(QLatin1String("items")).toArray()
                                                           : map.value(QLatin1String("goals")).toArray();
    }
    QList<Goal> goals;
    for (const QJsonValue &goal : std::as_const(list)) {
        if (goal.isObject())
            goals.append(Goal::fromJson(goal.toObject()));
    }
    co_return goals;
}

} // namespace solmek
