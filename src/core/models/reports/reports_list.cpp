/*
 * Builds the reports page's data from one JSON object. ReportsListResponse::fromJson reads the
 * top-level lists, and listOf calls the fromJson of the row or group type on each object element,
 * which in turn reads its nested slots or items. Most fields tolerate a wrong type, but the region
 * texts and the period throw, and nothing here catches that, so one bad value fails the whole
 * response.
 */
#include "models/reports/reports_list.h"

#include "models/reports/report_json.h"

namespace solmek {

using namespace report_json;

ReportSlot ReportSlot::fromJson(const QJsonObject &json) { return {anyText(json, "id"), anyText(json, "summary")}; }

SubjectRegion SubjectRegion::fromJson(const QJsonObject &json)
{
    return {strictText(json, "state", "SubjectRegion"), strictText(json, "district", "SubjectRegion")};
}

SubjectReportRow SubjectReportRow::fromJson(const QJsonObject &json)
{
    SubjectReportRow r;
    r.subjectId = anyText(json, "subjectId");
    r.subjectName = anyText(json, "subjectName");
    r.subjectCategory = anyText(json, "subjectCategory");
    // A missing or non-map section stays none, which keeps "no such report" apart from a slot
    // whose texts are empty.
    r.region = section<SubjectRegion>(json, "region");
    r.yesterday = section<ReportSlot>(json, "yesterday");
    r.lastWeek = section<ReportSlot>(json, "lastWeek");
    r.lastMonth = section<ReportSlot>(json, "lastMonth");
    r.olderCount = count(json.value(QLatin1String("olderCount")));
    return r;
}

GoalReportRow GoalReportRow::fromJson(const QJsonObject &json)
{
    GoalReportRow r;
    r.goalId = anyText(json, "goalId");
    r.goalName = anyText(json, "goalName");
    r.anchorSubjectName = anyText(json, "anchorSubjectName");
    r.yesterday = section<ReportSlot>(json, "yesterday");
    r.lastWeek = section<ReportSlot>(json, "lastWeek");
    r.lastMonth = section<ReportSlot>(json, "lastMonth");
    r.olderCount = count(json.value(QLatin1String("olderCount")));
    return r;
}

ReportListItem ReportListItem::fromJson(const QJsonObject &json)
{
    ReportListItem item;
    item.id = anyText(json, "id");
    const std::optional<QString> period = strictText(json, "period", "ReportListItem");
    // A null or absent period is unknown without a lookup; a word is lower-cased first, so its
    // case does not matter.
    item.period = period ? fromWireOr(period->toLower(), ReportPeriod::unknown) : ReportPeriod::unknown;
    return item;
}

ReportGroup ReportGroup::fromJson(const QJsonObject &json)
{
    return {anyText(json, "subjectId"), listOf<ReportListItem>(json, "reports")};
}

ReportKind reportKindFromListJson(const QJsonValue &value)
{
    // toString gives an empty text for a value that is not a string, so such a value matches
    // neither word and ends as unknown.
    const QString word = value.toString().toLower();
    if (word == u"subject")
        return ReportKind::subject;
    if (word == u"goal")
        return ReportKind::goal;
    return ReportKind::unknown;
}

bool ReportsListResponse::isEmpty() const
{
    // A group with no reports in it still makes the response non-empty.
    return subjects.isEmpty() && goals.isEmpty() && subjectGroups.isEmpty() && goalGroups.isEmpty();
}

ReportsListResponse ReportsListResponse::fromJson(const QJsonObject &json)
{
    ReportsListResponse r;
    r.subjects = listOf<SubjectReportRow>(json, "subjects");
    r.goals = listOf<GoalReportRow>(json, "goals");
    const QJsonValue subjectGroups = json.value(QLatin1String("subjectGroups"));
    // The choice rests on the key, not on its contents: an empty "subjectGroups" list wins over a
    // filled "groups".
    r.subjectGroups =
        listOf<ReportGroup>(json, subjectGroups.isUndefined() || subjectGroups.isNull() ? "groups" : "subjectGroups");
    r.goalGroups = listOf<ReportGroup>(json, "goalGroups");
    return r;
}

} // namespace solmek
