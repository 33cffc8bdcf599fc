// The decisions labels and list: the scope label of 10,000 rules (linear in the tags), the
// cached labels a card asks for again when it is built anew, a search keystroke and the
// assistant's snapshot over 2,000 loaded rules.
#include "features/decisions/decisions_page.h"
#include "bench_process.h"
#include "kit/elegant_list_controls.h"
#include "kit/page_search_field.h"
#include "utils/decision_display_utils.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

using namespace solmek;
using solmek::bench::settle;

namespace {

QList<Decision> makeDecisions(int n)
{
    static const QList<QStringList> scopes{
        {QStringLiteral("provider:google_news"), QStringLiteral("subject:a"), QStringLiteral("subject:b")},
        {QStringLiteral("tag:messaging"), QStringLiteral("tag:vip"), QStringLiteral("keyword:price cut")},
        {QStringLiteral("twitter.layer3"), QStringLiteral("schema:leadCapture-form"), QStringLiteral("goal:g")},
        {QStringLiteral("kind:CLOCK"), QStringLiteral("vendor:v"), QStringLiteral("pipeline:VIP")},
    };
    QList<Decision> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        Decision d;
        d.id = QStringLiteral("dec-%1").arg(i);
        d.condition = QStringLiteral("Rule %1: a competitor lowers a price below ours").arg(i);
        d.status = i % 3 == 0 ? DecisionStatus::PAUSED : DecisionStatus::ACTIVE;
        d.boundTo = scopes.at(i % scopes.size());
        d.actions = {DecisionAction{QStringLiteral("a"), QStringLiteral("Surface immediately"), 9, 0}};
        out.append(d);
    }
    return out;
}

void BM_ScopeLabels(benchmark::State &state)
{
    const QList<Decision> decisions = makeDecisions(int(state.range(0)));
    for (auto _ : state) {
        for (const Decision &d : decisions)
            benchmark::DoNotOptimize(decisionScopeLabel(d.boundTo));
    }
    state.SetComplexityN(state.range(0));
}

// What a card costs in labels when it is built again (scrolled back in, repainted).
void BM_CachedLabels(benchmark::State &state)
{
    const QList<Decision> decisions = makeDecisions(int(state.range(0)));
    DecisionLabelCache cache;
    for (const Decision &d : decisions)
        cache.labelsFor(d, d.actions);
    for (auto _ : state) {
        for (const Decision &d : decisions)
            benchmark::DoNotOptimize(cache.labelsFor(d, d.actions));
    }
}

// `narrowing`: each key changes which rules show (the rows in view are built again); else the
// query grows while the same rules match.
void searchKeystroke(benchmark::State &state, bool narrowing)
{
    DecisionsPage page;
    page.resize(1100, 900);
    page.show();
    page.showDecisionsForTesting(makeDecisions(int(state.range(0))));
    settle();
    QLineEdit *field = page.controls()->searchField()->lineEdit();
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const bool odd = i++ % 2;
        if (narrowing)
            field->setText(odd ? QStringLiteral("rule 1") : QStringLiteral("rule 2"));
        else
            field->setText(odd ? QStringLiteral("compet") : QStringLiteral("competi"));
        QApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void BM_SearchKeystroke(benchmark::State &state) { searchKeystroke(state, true); }
void BM_SearchKeystrokeSameMatches(benchmark::State &state) { searchKeystroke(state, false); }

void BM_Snapshot(benchmark::State &state)
{
    DecisionsPage page;
    page.showDecisionsForTesting(makeDecisions(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(page.snapshot());
}

} // namespace

BENCHMARK(BM_ScopeLabels)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedLabels)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SearchKeystrokeSameMatches)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Snapshot)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
