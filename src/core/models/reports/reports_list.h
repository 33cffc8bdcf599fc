#pragma once

#include "models/reports/report_detail.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// The latest report of one period in a row of the reports page.
struct ReportSlot {
    QString id;
    QString summary;

    static ReportSlot fromJson(const QJsonObject &json);
};

struct SubjectRegion {
    std::optional<QString> state;
    std::optional<QString> district;

    static SubjectRegion fromJson(const QJsonObject &json);
};

struct SubjectReportRow {
    QString subjectId;
    QString subjectName;
    QString subjectCategory;
    std::optional<SubjectRegion> region;
    std::optional<ReportSlot> yesterday;
    std::optional<ReportSlot> lastWeek;
    std::optional<ReportSlot> lastMonth;
    qint64 olderCount = 0;

    static SubjectReportRow fromJson(const QJsonObject &json);
};

struct GoalReportRow {
    QString goalId;
    QString goalName;
    QString anchorSubjectName;
    std::optional<ReportSlot> yesterday;
    std::optional<ReportSlot> lastWeek;
    std::optional<ReportSlot> lastMonth;
    qint64 olderCount = 0;

    static GoalReportRow fromJson(const QJsonObject &json);
};

struct ReportListItem {
    QString id;
    ReportPeriod period = ReportPeriod::unknown;

    // A "period" that is neither text nor null fails the read (JsonRecordError).
    static ReportListItem fromJson(const QJsonObject &json);
};

// One subject's archive.
struct ReportGroup {
    QString subjectId;
    QList<ReportListItem> reports;

    static ReportGroup fromJson(const QJsonObject &json);
};

// A kind word of the list ("subject", "goal") in any case; anything else is unknown.
ReportKind reportKindFromListJson(const QJsonValue &value);

struct ReportsListResponse {
    QList<SubjectReportRow> subjects;
    QList<GoalReportRow> goals;
    QList<ReportGroup> subjectGroups; // "subjectGroups", else "groups"
    QList<ReportGroup> goalGroups;

    // The subject groups under the name the lookups use.
    const QList<ReportGroup> &groups() const { return subjectGroups; }
    bool isEmpty() const;
    static ReportsListResponse fromJson(const QJsonObject &json);
};

} // namespace solmek
