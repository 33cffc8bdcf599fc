// The operated subjects page's order: 500, 2,000 and 8,000 subjects sorted by their lower-cased
// names and grouped by category, n log n, 500 under 2 ms. The constituency picker's answer: 50
// result cards built under 16 ms, and a superseded answer, which builds none.
#include "features/profile/operates_subjects_dialogs.h"
#include "features/profile/operates_subjects_page.h"
#include "services/scope/scope_service.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

using namespace solmek;

namespace {

void BM_SortAndGroup(benchmark::State &state)
{
    static const char *categories[] = {"ORGANIZATION", "REGION", "PLACE", "FARM", "farm", "OTHER"};
    QList<Subject> subjects;
    for (int i = 0; i < state.range(0); ++i) {
        Subject s;
        s.id = QStringLiteral("op-%1").arg(i);
        // Scrambled, mixed-case names.
        s.name = (i % 2 ? QStringLiteral("Branch %1") : QStringLiteral("branch %1")).arg((i * 7919) % 100003);
        s.category = QString::fromLatin1(categories[i % 6]);
        subjects.append(s);
    }
    for (auto _ : state) {
        const QList<OperatesGroup> groups = operatesGroups(subjects);
        benchmark::DoNotOptimize(groups);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortAndGroup)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oNLogN);

QList<CanonicalConstituency> results(int count)
{
    QList<CanonicalConstituency> out;
    for (int i = 0; i < count; ++i) {
        CanonicalConstituency c;
        c.id = QStringLiteral("in-%1").arg(i);
        c.name = QStringLiteral("Constituency %1").arg(i);
        c.state = QStringLiteral("Tamil Nadu");
        c.level = QStringLiteral("assembly");
        if (i % 2)
            c.district = QStringLiteral("Chennai");
        out.append(c);
    }
    return out;
}

// Arg: 1 builds the newest answer's cards, 0 is handed a superseded answer.
void BM_ResultCards(benchmark::State &state)
{
    ScopeService service;
    CanonicalPickerDialog dialog(service);
    const QList<CanonicalConstituency> answer = results(50);
    const bool newest = state.range(0) == 1;
    for (auto _ : state) {
        const quint64 sequence = newest ? dialog.searchSequence() : dialog.searchSequence() - 1;
        const bool built = dialog.applyResults(sequence, answer);
        benchmark::DoNotOptimize(built);
    }
}
BENCHMARK(BM_ResultCards)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
