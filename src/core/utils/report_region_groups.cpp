/*
 * Groups row indices by state and district in one pass, using hashes from name to list position,
 * and sorts the groups at the end.
 */
#include "utils/report_region_groups.h"

#include <QHash>

#include <algorithm>

namespace solmek {

namespace {

const QString kOther = QStringLiteral("Other");

bool named(const std::optional<QString> &text) { return text && !text->isEmpty(); }

} // namespace

ReportRegionGroups groupSubjectsByRegion(const QList<SubjectReportRow> &subjects)
{
    ReportRegionGroups out;
    QHash<QString, int> stateAt;
    // Runs parallel to out.states: entry n maps the district names of state n to positions, so
    // both lists must grow together.
    QList<QHash<QString, int>> districtAt;
    for (int i = 0; i < subjects.size(); ++i) {
        const std::optional<SubjectRegion> &region = subjects.at(i).region;
        if (!region || (!named(region->state) && !named(region->district))) {
            out.unplaced.append(i);
            continue;
        }
        const QString state = named(region->state) ? *region->state : kOther;
        // A row with only the district "X" lands under "Other" / "X".
        const QString district = named(region->district) ? *region->district : kOther;
        auto found = stateAt.constFind(state);
        if (found == stateAt.constEnd()) {
            // The size before the append is the position the new group will take.
            found = stateAt.insert(state, int(out.states.size()));
            out.states.append(ReportStateGroup{state, {}, 0});
            districtAt.append(QHash<QString, int>());
        }
        ReportStateGroup &group = out.states[*found];
        QHash<QString, int> &districts = districtAt[*found];
        auto d = districts.constFind(district);
        if (d == districts.constEnd()) {
            d = districts.insert(district, int(group.districts.size()));
            group.districts.append(ReportDistrictGroup{district, {}});
        }
        group.districts[*d].rows.append(i);
        ++group.subjectCount;
    }
    const auto byName = [](const auto &a, const auto &b) { return a.name < b.name; };
    // Sorting has to wait until the loop is over, because the hashes hold positions in the
    // unsorted lists. Rows inside a district stay in ascending order.
    std::sort(out.states.begin(), out.states.end(), byName);
    for (ReportStateGroup &state : out.states)
        std::sort(state.districts.begin(), state.districts.end(), byName);
    return out;
}

} // namespace solmek
