#include "services/records/reports_service.h"

#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

QCoro::Task<ReportDetail> ReportsService::getReport(const QObject *owner, QString id)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        const std::optional<QString> segment = entityIdPathSegment(id);
        if (!segment)
            throw std::invalid_argument("Report ID cannot be empty");
        auto request = DioClient::instance().get(QStringLiteral("/reports/") + *segment, options);
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        if (!response.data.isObject())
            throw std::runtime_error("Unexpected /reports/:id response shape");
        if (body.value(QLatin1String("id")).isString())
            co_return ReportDetail::fromJson(body);
        const QJsonValue data = body.value(QLatin1String("data"));
        if (!data.isObject())
            throw std::runtime_error("Unexpected /reports/:id response shape");
        co_return ReportDetail::fromJson(data.toObject());
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("[ReportsService] getReport(") + id + QStringLiteral(") failed: ") +
                                    QString::fromUtf8(error.what());
        throw;
    }
}

} // namespace solmek
