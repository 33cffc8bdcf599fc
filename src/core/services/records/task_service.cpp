#include "services/records/task_service.h"

#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

QCoro::Task<std::optional<Task>> TaskService::getTaskById(const QObject *owner, QString id)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        co_return std::nullopt;
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        auto request = DioClient::instance().get(QStringLiteral("/tasks/") + *segment, options);
        const DioResponse response = co_await std::move(request);
        const QJsonObject data = response.data.toObject().value(QLatin1String("data")).toObject();
        if (data.isEmpty())
            co_return std::nullopt;
        co_return Task::fromJson(data);
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("[TaskService] Failed to fetch task: ") +
                                    QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

} // namespace solmek
