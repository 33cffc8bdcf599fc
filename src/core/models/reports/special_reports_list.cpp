/*
 * Reads the special reports out of the "rows" list, one SpecialReportItem per object element. Text
 * fields are strict, so a wrong type throws and fails the whole list, while the status and the
 * date fall back to a default.
 */
#include "models/reports/special_reports_list.h"

#include "models/reports/report_json.h"

namespace solmek {

using namespace report_json;

SpecialReportStatus specialReportStatusFromJson(const QJsonValue &value)
{
    if (!value.isString())
        return SpecialReportStatus::unknown;
    const QString word = value.toString().toUpper();
    if (word == u"PENDING")
        return SpecialReportStatus::pending;
    // Two wire words share one status, so the original word cannot be recovered from it.
    if (word == u"PROCESSING" || word == u"RUNNING")
        return SpecialReportStatus::processing;
    if (word == u"COMPLETED")
        return SpecialReportStatus::completed;
    if (word == u"FAILED")
        return SpecialReportStatus::failed;
    return SpecialReportStatus::unknown;
}

SpecialReportItem SpecialReportItem::fromJson(const QJsonObject &json)
{
    const char *record = "SpecialReportItem";
    SpecialReportItem item;
    // value_or covers only null or absent; a number here throws before it is reached.
    item.id = strictText(json, "id", record).value_or(QString());
    item.capabilityLabel = strictText(json, "capabilityLabel", record).value_or(QString());
    item.title = strictText(json, "title", record).value_or(QString());
    item.subtitle = strictText(json, "subtitle", record);
    item.status = specialReportStatusFromJson(json.value(QLatin1String("status")));
    // With no readable date, reading the same JSON twice gives two different times.
    item.generatedAt = parseDate(json.value(QLatin1String("generatedAt"))).value_or(QDateTime::currentDateTime());
    item.detailRoute = strictText(json, "detailRoute", record).value_or(QString());
    return item;
}

SpecialReportsListResponse SpecialReportsListResponse::fromJson(const QJsonObject &json)
{
    return {listOf<SpecialReportItem>(json, "rows")};
}

} // namespace solmek
