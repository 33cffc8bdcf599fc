// One keystroke in the competitors page's search: the filter over the persons' search texts,
// lower-cased once a load, at 1,000 persons of 1, 5 and 10 accounts and at 4,000 of 5. Each
// keystroke is one pass over the texts, so the time grows linearly in the accounts; 1,000
// persons of 5 accounts stay under 5 ms. The index's rebuild (once a load) is measured apart.
// Also the detail page's platform filter over 500, 2,000 and 8,000 activity items: one pass,
// linear in the items, 500 under 2 ms.
#include "utils/competitor_activity.h"
#include "utils/competitor_handles.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

using namespace solmek;

namespace {

QList<CompetitorPerson> makePersons(int count, int accounts)
{
    static const char *platforms[] = {"TWITTER", "LINKEDIN", "INSTAGRAM", "YOUTUBE", "TIKTOK"};
    QList<CompetitorPerson> persons;
    persons.reserve(count);
    for (int i = 0; i < count; ++i) {
        CompetitorPerson p;
        p.competitorUserId = QStringLiteral("comp-%1").arg(i);
        p.name = QStringLiteral("Competitor %1 Trading Company").arg(i);
        for (int a = 0; a < accounts; ++a) {
            CompetitorAccount account;
            account.id = QStringLiteral("acc-%1-%2").arg(i).arg(a);
            account.platform = QString::fromLatin1(platforms[a % 5]);
            account.platformHandle = QStringLiteral("Competitor_%1_Channel_%2").arg(i).arg(a);
            account.displayName = QStringLiteral("Competitor %1 on channel %2").arg(i).arg(a);
            if (a == 0)
                account.label = QStringLiteral("Rival number %1").arg(i);
            p.accounts.append(account);
        }
        persons.append(p);
    }
    return persons;
}

// Args: persons, accounts each.
void BM_SearchKeystroke(benchmark::State &state)
{
    const QList<CompetitorPerson> persons = makePersons(int(state.range(0)), int(state.range(1)));
    CompetitorSearchIndex index;
    index.rebuild(persons);
    // A query that matches one person's last channel: every text is read to its end.
    const QString query = QStringLiteral("competitor_%1_channel_%2").arg(state.range(0) / 2).arg(state.range(1) - 1);
    for (auto _ : state) {
        int shown = 0;
        for (const CompetitorPerson &p : persons)
            shown += index.matches(p, query) ? 1 : 0;
        benchmark::DoNotOptimize(shown);
    }
    state.SetComplexityN(state.range(0) * state.range(1));
}
BENCHMARK(BM_SearchKeystroke)
    ->Args({1000, 1})
    ->Args({1000, 5})
    ->Args({1000, 10})
    ->Args({4000, 5})
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

void BM_SearchIndexRebuild(benchmark::State &state)
{
    const QList<CompetitorPerson> persons = makePersons(int(state.range(0)), 5);
    for (auto _ : state) {
        CompetitorSearchIndex index;
        index.rebuild(persons);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_SearchIndexRebuild)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ActivityFilter(benchmark::State &state)
{
    static const char *platforms[] = {"twitter", "NEWS", "YOUTUBE", "instagram"};
    QList<CompetitorActivityItem> activity;
    for (int i = 0; i < state.range(0); ++i) {
        CompetitorActivityItem item;
        item.title = QStringLiteral("Item %1").arg(i);
        item.platform = QString::fromLatin1(platforms[i % 4]);
        item.source = QStringLiteral("NEW_TWEET");
        activity.append(item);
    }
    for (auto _ : state) {
        const QStringList chips = competitorActivityPlatforms(activity);
        const QList<CompetitorActivityItem> shown = competitorFilteredActivity(activity, QStringLiteral("TWITTER"));
        benchmark::DoNotOptimize(chips);
        benchmark::DoNotOptimize(shown);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ActivityFilter)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
