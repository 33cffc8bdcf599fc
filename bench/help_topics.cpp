// The route help topic of the top bar's help action: paths of 10 to 200 characters, matched
// (an ad detail path made longer) and unmatched (a profile path the table does not list).
#include "models/help_content.h"

#include <benchmark/benchmark.h>

#include <QString>

using namespace solmek;

namespace {

QString pathOf(const QString &start, int length)
{
    QString path = start;
    while (path.size() < length)
        path += QStringLiteral("/segment");
    return path.left(length);
}

void BM_RouteToHelpTopic(benchmark::State &state, const QString &start)
{
    const QString path = pathOf(start, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(routeToHelpTopic(path));
    state.SetComplexityN(state.range(0));
}

void BM_MatchedPath(benchmark::State &state) { BM_RouteToHelpTopic(state, QStringLiteral("/ads/meta/1")); }
void BM_UnmatchedPath(benchmark::State &state) { BM_RouteToHelpTopic(state, QStringLiteral("/profile/help")); }

} // namespace

BENCHMARK(BM_MatchedPath)->Arg(12)->Arg(50)->Arg(200)->Complexity(benchmark::o1)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_UnmatchedPath)->Arg(13)->Arg(50)->Arg(200)->Complexity(benchmark::o1)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
