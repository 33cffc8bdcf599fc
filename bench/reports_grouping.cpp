// The reports page's subjects by place: grouping 1,000 and 10,000 subject rows by state and
// district (linear in the rows), and the first paint of the subjects list with every region
// closed, whose time should stay flat as each region holds more subjects (the cards of a
// region are built only when it opens).
#include "bench_process.h"
#include "features/reports/reports_page_parts.h"
#include "utils/report_region_groups.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QPixmap>
#include <QVBoxLayout>

using namespace solmek;
using solmek::bench::settle;

namespace {

// `count` rows over `states` states of four districts each; every 50th row names no place.
QList<SubjectReportRow> makeRows(int count, int states)
{
    QList<SubjectReportRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        SubjectReportRow row;
        row.subjectId = QStringLiteral("s%1").arg(i);
        row.subjectName = QStringLiteral("Subject %1").arg(i);
        row.subjectCategory = QStringLiteral("person");
        if (i % 50 != 0)
            row.region =
                SubjectRegion{QStringLiteral("State %1").arg(i % states), QStringLiteral("District %1").arg(i % 4)};
        row.lastWeek = ReportSlot{QStringLiteral("w%1").arg(i), QStringLiteral("The week")};
        rows.append(row);
    }
    return rows;
}

void BM_GroupSubjectsByRegion(benchmark::State &state)
{
    const QList<SubjectReportRow> rows = makeRows(int(state.range(0)), 30);
    for (auto _ : state) {
        ReportRegionGroups groups = groupSubjectsByRegion(rows);
        benchmark::DoNotOptimize(groups);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GroupSubjectsByRegion)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// Twenty closed regions of `range(0)` subjects each, built and painted once.
void BM_ClosedRegionsFirstPaint(benchmark::State &state)
{
    const int states = 20;
    const QList<SubjectReportRow> rows = makeRows(int(state.range(0)) * states, states);
    const ReportRegionGroups groups = groupSubjectsByRegion(rows);
    for (auto _ : state) {
        settle();
        QElapsedTimer clock;
        clock.start();
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        for (const ReportStateGroup &group : groups.states)
            layout->addWidget(new RegionSection(group, rows, [](const QString &) {}));
        column->resize(820, 1000);
        column->show();
        QPixmap frame = column->grab();
        benchmark::DoNotOptimize(frame);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        delete column;
        settle();
    }
    state.counters["subjects_per_region"] = double(state.range(0));
}
BENCHMARK(BM_ClosedRegionsFirstPaint)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
