#pragma once

#include "models/reports/reports_list.h"

#include <QList>
#include <QString>

namespace solmek {

// The subject rows of the reports page by place: each state with its districts, and the rows
// that name no place. Rows are indices into the list given, in its order.
struct ReportDistrictGroup {
    QString name;
    QList<int> rows;
};

struct ReportStateGroup {
    QString name;
    // Sorted by name, as the section shows them.
    QList<ReportDistrictGroup> districts;
    int subjectCount = 0;
};

struct ReportRegionGroups {
    // Sorted by name in code-unit order: letter case counts, "Other" sorts among the names.
    QList<ReportStateGroup> states;
    QList<int> unplaced;
};

// A missing state or district goes under "Other"; a row without a region, or whose region names
// neither, is unplaced. Linear in the rows, plus sorting the names.
ReportRegionGroups groupSubjectsByRegion(const QList<SubjectReportRow> &subjects);

} // namespace solmek
