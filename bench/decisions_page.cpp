// The decisions labels and list: the scope label of 10,000 rules (linear in the tags), the
// cached labels a card asks for again when it is built anew, search keystrokes (typed words,
// the worst case and unchanged matches) and the assistant's snapshot over 2,000 loaded rules.
#include "features/decisions/decisions_page.h"
#include "bench_process.h"
#include "fake_backend.h"
#include "kit/elegant_list_controls.h"
#include "kit/list_page_frame.h"
#include "kit/page_search_field.h"
#include "kit/virtual_row_viewport.h"
#include "test_env.h"
#include "utils/decision_display_utils.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLineEdit>
#include <QPixmap>

using namespace solmek;
using solmek::bench::settle;
using solmek::bench::waitFor;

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

// `narrowing`: each key swaps every rule in view for others (the worst case: every card in view
// is built anew); else the query grows while the same rules match.
void searchKeystroke(benchmark::State &state, bool narrowing)
{
    DecisionsPage page(solmek::test::services());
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

// A person typing: each key narrows the rules in view (or widens them on a backspace), so the
// cards that still match keep their widgets and only those coming into view are built.
void BM_SearchTyping(benchmark::State &state)
{
    static const QStringList kinds{
        QStringLiteral("a competitor lowers a price below ours"), QStringLiteral("the paneer price rises by a tenth"),
        QStringLiteral("a review mentions slow service"),         QStringLiteral("a supplier misses a delivery"),
        QStringLiteral("a guest asks for a table of eight"),      QStringLiteral("the weekend staff rota has a gap"),
        QStringLiteral("a post about us gets many shares"),       QStringLiteral("the price of gas goes up")};
    QList<Decision> decisions = makeDecisions(int(state.range(0)));
    for (int i = 0; i < decisions.size(); ++i)
        decisions[i].condition = QStringLiteral("Rule %1: %2").arg(i).arg(kinds.at((i * 5) % kinds.size()));
    DecisionsPage page(solmek::test::services());
    page.resize(1100, 900);
    page.show();
    page.showDecisionsForTesting(decisions);
    settle();
    QLineEdit *field = page.controls()->searchField()->lineEdit();
    const QString typed = QStringLiteral("price rises");
    int i = 0;
    for (auto _ : state) {
        // Type the words key by key, then take them back the same way.
        const int step = i++ % (2 * int(typed.size()));
        const int length = step < typed.size() ? step + 1 : 2 * int(typed.size()) - step - 1;
        QElapsedTimer clock;
        clock.start();
        field->setText(typed.left(length));
        QApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void BM_SearchKeystroke(benchmark::State &state) { searchKeystroke(state, true); }
void BM_SearchKeystrokeSameMatches(benchmark::State &state) { searchKeystroke(state, false); }

// One more page of rules appended at the end of the list, with 1 or 79 pages already loaded:
// from the rows added to the model to the cards now in view built (the round trip to the
// fake backend before it and the paint after it counted apart). Page 80 costs what page 2 does.
void BM_DecisionsAppendPage(benchmark::State &state)
{
    const int before = int(state.range(0));
    const QList<Decision> all = makeDecisions(2000);
    test::FakeBackend backend;
    backend.setRecording(false);
    backend.on(QStringLiteral("GET"), QStringLiteral("/decisions"), [all](const test::FakeRequest &r) {
        const int page = r.queryValue(QStringLiteral("page")).toInt();
        const int limit = r.queryValue(QStringLiteral("limit")).toInt();
        QJsonArray items;
        for (int i = (page - 1) * limit; i < page * limit; ++i)
            items.append(all.at(i % all.size()).toJson().toJsonValue());
        return test::FakeResponse::json(
            QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                        {QStringLiteral("data"),
                         QJsonObject{{QStringLiteral("items"), items},
                                     {QStringLiteral("pagination"), QJsonObject{{QStringLiteral("page"), page},
                                                                                {QStringLiteral("hasNext"), true}}}}}});
    });
    test::startWithFakeBackend(backend);
    DecisionsPage page(solmek::test::services());
    page.resize(1100, 900);
    page.show();
    ListModelBase *model = page.frame()->model();
    const int perPage = model->pageSize();
    waitFor([&] { return model->count() == perPage; });
    while (model->count() < before * perPage) {
        const int want = model->count() + perPage;
        model->loadMore();
        waitFor([&] { return model->count() == want && model->state() == ListModelBase::State::loaded; });
    }
    VirtualRowViewport *list = page.frame()->viewport();
    list->scrollToEnd();
    settle();
    double answerMs = 0;
    double paintMs = 0;
    qint64 appendedAt = 0;
    QElapsedTimer clock;
    QObject::connect(model, &ListModelBase::rowsAppended, &page, [&] { appendedAt = clock.nsecsElapsed(); });
    for (auto _ : state) {
        const int want = model->count() + perPage;
        clock.start();
        model->loadMore();
        waitFor([&] { return model->count() == want && model->state() == ListModelBase::State::loaded; });
        list->scrollToEnd();
        state.SetIterationTime(double(clock.nsecsElapsed() - appendedAt) / 1e9);
        answerMs += double(appendedAt) / 1e6;
        QElapsedTimer paint;
        paint.start();
        QPixmap frame = page.grab();
        benchmark::DoNotOptimize(frame);
        paintMs += double(paint.nsecsElapsed()) / 1e6;
        settle();
    }
    state.counters["answer_ms"] = benchmark::Counter(answerMs, benchmark::Counter::kAvgIterations);
    state.counters["paint_ms"] = benchmark::Counter(paintMs, benchmark::Counter::kAvgIterations);
    state.counters["rows_per_page"] = perPage;
    state.counters["rows"] = model->count();
}

void BM_Snapshot(benchmark::State &state)
{
    DecisionsPage page(solmek::test::services());
    page.showDecisionsForTesting(makeDecisions(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(page.snapshot());
}

} // namespace

BENCHMARK(BM_ScopeLabels)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedLabels)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTyping)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(88);
BENCHMARK(BM_SearchKeystroke)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SearchKeystrokeSameMatches)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DecisionsAppendPage)->Arg(1)->Arg(79)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Snapshot)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
