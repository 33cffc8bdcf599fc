#include "services/records/reports_service.h"

#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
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

namespace {

// Ids and subject ids may come as numbers: any value reads as its text.
QString anyText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

// The subject groups of a reports list: the body's "data" object when it has one, else the body
// itself when it carries "groups"; "subjectGroups", else "groups".
QJsonArray subjectGroups(const QJsonValue &body)
{
    if (!body.isObject())
        return {};
    QJsonObject list = body.toObject();
    const QJsonValue data = list.value(QLatin1String("data"));
    if (data.isObject())
        list = data.toObject();
    else if (!list.value(QLatin1String("groups")).isArray())
        return {};
    const QJsonValue groups =
        list.value(QLatin1String("subjectGroups")).isNull() || list.value(QLatin1String("subjectGroups")).isUndefined()
            ? list.value(QLatin1String("groups"))
            : list.value(QLatin1String("subjectGroups"));
    return groups.toArray();
}

} // namespace

QCoro::Task<std::optional<QString>> ReportsService::getLatestReportIdForSubject(const QObject *owner, QString subjectId)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    std::optional<QString> out;
    try {
        auto request = DioClient::instance().get(QStringLiteral("/reports"), options);
        const DioResponse response = co_await std::move(request);
        for (const QJsonValue &entry : subjectGroups(response.data)) {
            if (!entry.isObject())
                continue;
            const QJsonObject group = entry.toObject();
            if (anyText(group.value(QLatin1String("subjectId"))) != subjectId)
                continue;
            QList<QJsonObject> reports;
            for (const QJsonValue &report : group.value(QLatin1String("reports")).toArray())
                if (report.isObject())
                    reports.append(report.toObject());
            for (const QJsonObject &report : reports) {
                if (report.value(QLatin1String("period"))
                        .toString()
                        .compare(QLatin1String("weekly"), Qt::CaseInsensitive) == 0) {
                    out = anyText(report.value(QLatin1String("id")));
                    break;
                }
            }
            if (!out && !reports.isEmpty())
                out = anyText(reports.first().value(QLatin1String("id")));
            break;
        }
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[ReportsService] getLatestReportIdForSubject failed: ") +
                                  QString::fromUtf8(error.what());
        out.reset();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[ReportsService] getLatestReportIdForSubject failed: unknown error");
        out.reset();
    }
    co_return out;
}

} // namespace solmek
