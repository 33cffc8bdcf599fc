#include "services/records/audit_service.h"

#include "models/json_record_error.h"
#include "services/http/dio_client.h"

#include <QDebug>

namespace solmek {

AuditService::AuditService() : m_client(&DioClient::instance()) {}

AuditService::AuditService(DioClient &client) : m_client(&client) {}

QCoro::Task<std::optional<AuditReport>> AuditService::getLatestReport(const QObject *owner)
{
    try {
        auto request = m_client->get(QStringLiteral("/sm-audit/latest"), DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        const QJsonValue data = body.value(QStringLiteral("data"));
        if (body.value(QStringLiteral("status")).toString() != u"success" || data.isUndefined() || data.isNull())
            co_return std::nullopt;
        if (!data.isObject())
            throw JsonRecordError(QStringLiteral("AuditReport: \"data\" is not a map"));
        const AuditReport report = AuditReport::fromJson(data.toObject());
        co_return report;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AuditService] Failed to fetch latest report: ") + failureMessage(e);
    }
    co_return std::nullopt;
}

} // namespace solmek
