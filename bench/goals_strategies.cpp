// The goals page's goal id → strategies map, built once per load from the running and the paused
// strategies: linear in the strategies (500 of them, the most one read brings, well under 2 ms),
// with a share naming two goals and a few naming none.
#include <benchmark/benchmark.h>

#include "utils/strategies_by_goal.h"

using namespace solmek;

namespace {

// `count` strategies over `goals` goals; every fifth names a second goal, every 25th an empty id.
QList<Strategy> makeStrategies(int count, int goals, StrategyStatus status)
{
    QList<Strategy> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        Strategy s;
        s.id = QStringLiteral("s%1-%2").arg(int(status)).arg(i);
        s.name = QStringLiteral("Strategy %1").arg(i);
        s.status = status;
        s.goalIds << QStringLiteral("g%1").arg(i % goals);
        if (i % 5 == 0)
            s.goalIds << QStringLiteral("g%1").arg((i + 7) % goals);
        if (i % 25 == 0)
            s.goalIds << QString();
        out.append(s);
    }
    return out;
}

void BM_StrategiesByGoal(benchmark::State &state)
{
    const int total = int(state.range(0));
    const QList<Strategy> active = makeStrategies(total * 4 / 5, 75, StrategyStatus::active);
    const QList<Strategy> paused = makeStrategies(total / 5, 75, StrategyStatus::paused);
    for (auto _ : state) {
        QHash<QString, QList<Strategy>> byGoal = strategiesByGoal(active, paused);
        benchmark::DoNotOptimize(byGoal);
    }
    state.SetComplexityN(total);
}
BENCHMARK(BM_StrategiesByGoal)->Arg(100)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
