#include "services/records/reports_service.h"

#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

namespace {

QString errorText(const std::exception &error) { return QString::fromUtf8(error.what()); }

} // namespace

QCoro::Task<ReportsListResponse> ReportsService::list(const QObject *owner)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        auto request = DioClient::instance().get(QStringLiteral("/reports"), options);
        const DioResponse response = co_await std::move(request);
        ReportsListResponse out;
        if (response.data.isObject()) {
            const QJsonObject body = response.data.toObject();
            const QJsonValue data = body.value(QLatin1String("data"));
            if (data.isObject())
                out = ReportsListResponse::fromJson(data.toObject());
            else if (body.value(QLatin1String("groups")).isArray())
                out = ReportsListResponse::fromJson(body);
        }
        co_return out;
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[ReportsService] list failed: ") + errorText(error);
        throw;
    }
}

QCoro::Task<SpecialReportsListResponse> ReportsService::listSpecial(const QObject *owner,
                                                                    std::optional<QString> capability)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    if (capability)
        options.queryParameters.append({QStringLiteral("capability"), *capability});
    try {
        auto request = DioClient::instance().get(QStringLiteral("/reports/special"), options);
        const DioResponse response = co_await std::move(request);
        SpecialReportsListResponse out;
        if (response.data.isObject()) {
            const QJsonObject body = response.data.toObject();
            const QJsonValue data = body.value(QLatin1String("data"));
            if (body.value(QLatin1String("rows")).isArray())
                out = SpecialReportsListResponse::fromJson(body);
            else if (data.isObject())
                out = SpecialReportsListResponse::fromJson(data.toObject());
        }
        co_return out;
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[ReportsService] listSpecial failed: ") + errorText(error);
        throw;
    }
}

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
        qDebug().noquote() << QStringLiteral("[ReportsService] getReport(") + id + QStringLiteral(") failed: ") +
                                  errorText(error);
        throw;
    }
}

std::optional<QString> ReportsService::latestReportIdIn(const ReportsListResponse &list, const QString &subjectId)
{
    for (const ReportGroup &group : list.groups()) {
        if (group.subjectId != subjectId)
            continue;
        for (const ReportListItem &report : group.reports) {
            if (report.period == ReportPeriod::weekly)
                return report.id;
        }
        if (group.reports.isEmpty())
            return std::nullopt;
        return group.reports.first().id;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> ReportsService::getLatestReportIdForSubject(const QObject *owner, QString subjectId)
{
    std::optional<QString> out;
    try {
        auto request = list(owner);
        const ReportsListResponse reports = co_await std::move(request);
        out = latestReportIdIn(reports, subjectId);
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[ReportsService] getLatestReportIdForSubject failed: ") +
                                  errorText(error);
        out.reset();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[ReportsService] getLatestReportIdForSubject failed: unknown error");
        out.reset();
    }
    co_return out;
}

} // namespace solmek
