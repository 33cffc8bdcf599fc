// The watch and rules plan pages: first paint from the page made to its rows painted, with the
// plan served by a local backend (8 sections of watch rows, up to 480 rows; 150 rules), under
// 200 ms; a tick toggled rebuilds only its own row, under 16 ms and flat from 60 to 480 rows; and
// a plan of about 1 MB read from its bytes within 20 ms. Beside the wall time each pass reports
// the CPU time of its own thread ("thread_cpu_ms"), which the shared machine's load leaves alone.
#include "bench_process.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding_plan/onboarding_rules_plan_page.h"
#include "features/onboarding_plan/onboarding_watch_plan_page.h"
#include "models/onboarding/watch_plan.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <memory>

// Under callgrind (--collect-atstart=no) only the timed passes are counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// Both macros expand to the same toggle, so what matters is that they run in strict pairs. A way
// out of a timed pass that left out SOLMEK_COUNT_OFF would invert the counting for everything
// after it, which is why the error branches call it before they break.
#define SOLMEK_COUNT_ON() CALLGRIND_TOGGLE_COLLECT
#define SOLMEK_COUNT_OFF() CALLGRIND_TOGGLE_COLLECT
#else
#define SOLMEK_COUNT_ON()
#define SOLMEK_COUNT_OFF()
#endif

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

// The position in this list is the section index: watchPlan puts row i into kind i % 8 and writes
// the sections in this order.
const QStringList kKinds{u"news"_s,     u"twitter"_s, u"instagram"_s, u"facebook"_s,
                         u"linkedin"_s, u"reddit"_s,  u"youtube"_s,   u"keyword"_s};

// Cadences are in minutes: 360 is six hours, 1440 a day and 10080 seven days.
QJsonArray standard()
{
    return {QJsonObject{{u"label"_s, u"Few times a day"_s}, {u"value"_s, 360}},
            QJsonObject{{u"label"_s, u"Daily"_s}, {u"value"_s, 1440}},
            QJsonObject{{u"label"_s, u"Weekly"_s}, {u"value"_s, 10080}}};
}

// `rows` rows spread over the eight kinds; `padding` lengthens each rationale.
QByteArray watchPlan(int rows, int padding = 0)
{
    // One list per kind, filled in turn. 480 rows give 60 to each kind; 60 rows give 8 to the
    // first four kinds and 7 to the others.
    QList<QJsonArray> lists(kKinds.size());
    for (int i = 0; i < rows; ++i) {
        const int k = i % kKinds.size();
        // The rows differ on purpose in their cadence fields. Each fifth one defaults to 45
        // minutes, a value standard() does not offer, and the youtube rows offer no options. Row
        // 30 is both: 30 % 5 is 0 and 30 % 8 is 6, the index of youtube.
        lists[k].append(QJsonObject{
            {u"candidateId"_s, u"cand-%1"_s.arg(i)},
            {u"label"_s, u"Source number %1"_s.arg(i)},
            {u"identifier"_s, u"https://source%1.example/feed"_s.arg(i)},
            {u"rationale"_s, u"Covers what your buyers read before they order. "_s + QString(padding, u'x')},
            {u"defaultCadenceMinutes"_s, i % 5 == 0 ? 45 : 1440},
            {u"cadenceOptions"_s, kKinds.at(k) == u"youtube"_s ? QJsonArray() : standard()},
            {u"forGoalIds"_s, QJsonArray{u"g1"_s, u"g2"_s}}});
    }
    // All eight sections are written even when a kind got no rows, so watchPlan(1) has one filled
    // section and seven empty ones.
    QJsonArray sections;
    for (int k = 0; k < kKinds.size(); ++k)
        sections.append(QJsonObject{{u"key"_s, kKinds.at(k)},
                                    {u"title"_s, u"Kind "_s + kKinds.at(k)},
                                    {u"kind"_s, kKinds.at(k)},
                                    {u"rows"_s, lists.at(k)}});
    const QJsonObject data{{u"status"_s, u"ready"_s},
                           {u"sections"_s, sections},
                           {u"automatic"_s, QJsonArray{QJsonObject{{u"label"_s, u"Your inbox"_s}}}},
                           {u"failures"_s, QJsonArray{QJsonObject{{u"kind"_s, u"calendar"_s}}}},
                           {u"timezone"_s, u"Europe/London"_s}};
    return QJsonDocument(QJsonObject{{u"data"_s, data}}).toJson(QJsonDocument::Compact);
}

// Each third rule goes to `skip` and the others to `flag`, so 150 rules make 100 flag rows and 50
// skip rows, and rulesPlan(1) makes a single flag row.
QByteArray rulesPlan(int rules)
{
    QJsonArray flag;
    QJsonArray skip;
    static const QStringList matters{u"critical"_s, u"important"_s, u"routine"_s};
    for (int i = 0; i < rules; ++i) {
        if (i % 3 == 2)
            skip.append(QJsonObject{{u"key"_s, u"s%1"_s.arg(i)},
                                    {u"condition"_s, u"Giveaway posts, number %1"_s.arg(i)},
                                    {u"streams"_s, QJsonArray{u"instagram"_s}}});
        else
            flag.append(QJsonObject{{u"key"_s, u"f%1"_s.arg(i)},
                                    {u"condition"_s, u"A cafe asks about prices, number %1"_s.arg(i)},
                                    {u"matters"_s, matters.at(i % 3)},
                                    {u"streams"_s, QJsonArray{u"twitter"_s, u"news"_s}},
                                    {u"action"_s, u"Draft a reply"_s}});
    }
    const QJsonObject data{{u"floorLabels"_s, QJsonArray{u"Spam"_s}},
                           {u"flag"_s, flag},
                           {u"skip"_s, skip},
                           {u"judge"_s, QJsonObject{{u"text"_s, u"Bring me orders."_s}}}};
    return QJsonDocument(QJsonObject{{u"data"_s, data}}).toJson(QJsonDocument::Compact);
}

// Answers for both pages whichever is measured; the benchmarks pass a one-row plan for the other
// page. When it returns false the base URLs have not been touched, so the caller has nothing to
// put back.
bool serve(test::FakeBackend &backend, const QByteArray &watch, const QByteArray &rules)
{
    if (!backend.listen())
        return false;
    backend.on(u"GET"_s, u"/onboarding/watch-plan"_s, test::FakeResponse::text(200, watch, "application/json"));
    backend.on(u"GET"_s, u"/onboarding/rules-plan"_s, test::FakeResponse::text(200, rules, "application/json"));
    // These ids are the g1 and g2 that the watch rows name in forGoalIds.
    backend.on(u"GET"_s, u"/goals"_s,
               test::FakeResponse::text(200,
                                        R"({"data":[{"id":"g1","name":"Spring plates"},{"id":"g2","name":"Cafes"}]})",
                                        "application/json"));
    backend.on(u"GET"_s, u"/onboarding/state"_s,
               test::FakeResponse::text(200, R"({"progress":{"completed":6,"total":9}})", "application/json"));
    // This setting outlives the backend, which is a local of the caller. Each caller therefore
    // sets it back to an empty string before it returns, or the next benchmark would start with
    // the address of a backend that is gone.
    EnvConfig::setAllBaseUrlsForTesting(backend.origin());
    return true;
}

// Sleeps on the event loop until `done` holds: woken by the events themselves (the reply, the
// posted rebuilds), not by polling on a timer.
bool waitOnEvents(const std::function<bool()> &done, int ms = 10'000)
{
    QElapsedTimer clock;
    clock.start();
    // Wakes the loop now and then, so a missed wake cannot hang the pass.
    QTimer nudge;
    nudge.start(50);
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // processEvents leaves DeferredDelete events alone when no event loop is running, so
        // without this line widgets released with deleteLater would pile up during the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Asked once more, so a condition met by the last batch of events counts even if the time ran
    // out meanwhile.
    return done();
}

int planRows(const OnboardingWatchPlanPage *page)
{
    int n = 0;
    for (const OnboardingWatchPlanPage::Section &s : page->sections())
        n += int(s.rows.size());
    return n;
}

// Flag and skip rows together add up to the count given to rulesPlan, which is what waitForRows
// compares with.
int planRows(const OnboardingRulesPlanPage *page) { return int(page->flagRows().size() + page->skipRows().size()); }

// The page holds the whole plan and shows its first tick.
template <typename Page>
bool waitForRows(Page *page, const QString &tickName, int rows)
{
    // The row count shows that the data has arrived, the tick that widgets were built from it.
    // isVisible also needs each ancestor shown, so the window must be shown before this wait or it
    // runs to its time limit.
    return waitOnEvents([&] {
        if (page->isLoading() || planRows(page) != rows)
            return false;
        QCheckBox *tick = page->template findChild<QCheckBox *>(tickName);
        return tick && tick->isVisible();
    });
}

void reportThreadCpu(benchmark::State &state, qint64 ns)
{
    // `ns` is the sum over all passes and kAvgIterations divides it by their number: 600,000,000
    // ns over 5 passes is reported as 120 ms.
    state.counters["thread_cpu_ms"] = benchmark::Counter(double(ns) / 1e6, benchmark::Counter::kAvgIterations);
}

// Each pass builds a new window and page and loads the plan again from the same backend. `rows`
// must be exactly what the served plan holds, otherwise the wait times out and the benchmark ends
// with an error.
template <typename Page>
void firstPaint(benchmark::State &state, const QString &tickName, int rows, const QByteArray &watch,
                const QByteArray &rules)
{
    test::FakeBackend backend;
    if (!serve(backend, watch, rules)) {
        state.SkipWithError("no backend");
        return;
    }
    qint64 cpu = 0;
    for (auto _ : state) {
        SOLMEK_COUNT_ON();
        const qint64 cpuStart = bench::threadCpuNs();
        // Held on the heap so that the pass can destroy it at a chosen point, after the timing is
        // paused. The page is its child and goes with it.
        auto window = std::make_unique<QWidget>();
        window->resize(1100, 1400);
        auto *page = new Page(u"/_dev/plan"_s, window.get());
        page->setGeometry(0, 0, 1100, 1400);
        window->show();
        if (!waitForRows(page, tickName, rows)) {
            SOLMEK_COUNT_OFF();
            state.SkipWithError("the plan did not load");
            break;
        }
        bench::settle();
        // grab() renders the window and its children into a pixmap, which puts the painting inside
        // the measured stretch.
        benchmark::DoNotOptimize(window->grab());
        cpu += bench::threadCpuNs() - cpuStart;
        SOLMEK_COUNT_OFF();
        // Teardown is kept out of all three measures: the CPU time is already added and the
        // callgrind toggle already off.
        state.PauseTiming();
        window.reset();
        bench::settle();
        backend.clearRequests();
        state.ResumeTiming();
    }
    reportThreadCpu(state, cpu);
    EnvConfig::setAllBaseUrlsForTesting(QString());
}

// A tick clicked and the window repainted: only its row is made again.
template <typename Page>
void toggleOne(benchmark::State &state, const QString &tickName, int rows, const QByteArray &watch,
               const QByteArray &rules)
{
    // Unlike firstPaint, one page serves all the passes, so loading stays outside the timing. The
    // backend is declared before the window and is thus destroyed after the page that talks to it.
    test::FakeBackend backend;
    if (!serve(backend, watch, rules)) {
        state.SkipWithError("no backend");
        return;
    }
    QWidget window;
    window.resize(1100, 1400);
    auto *page = new Page(u"/_dev/plan"_s, &window);
    page->setGeometry(0, 0, 1100, 1400);
    window.show();
    if (!waitForRows(page, tickName, rows)) {
        state.SkipWithError("the plan did not load");
        EnvConfig::setAllBaseUrlsForTesting(QString());
        return;
    }
    bench::settle();
    qint64 cpu = 0;
    for (auto _ : state) {
        SOLMEK_COUNT_ON();
        const qint64 cpuStart = bench::threadCpuNs();
        // Looked up again in each pass, because the click can replace the row and its checkbox; a
        // pointer kept from the pass before could dangle. The search is part of the measured time.
        QCheckBox *tick = page->template findChild<QCheckBox *>(tickName);
        if (!tick) {
            SOLMEK_COUNT_OFF();
            state.SkipWithError("no tick");
            break;
        }
        tick->click();
        bench::settle();
        // repaint() paints at once, where update() would only post a request that could be handled
        // after the clock is read.
        window.repaint();
        cpu += bench::threadCpuNs() - cpuStart;
        SOLMEK_COUNT_OFF();
    }
    reportThreadCpu(state, cpu);
    EnvConfig::setAllBaseUrlsForTesting(QString());
}

void BM_WatchPlanFirstPaint(benchmark::State &state)
{
    const int rows = int(state.range(0));
    // The same number builds the plan and tells the wait how many rows to expect, so the two
    // cannot drift apart.
    firstPaint<OnboardingWatchPlanPage>(state, u"watchTick"_s, rows, watchPlan(rows), rulesPlan(1));
}

void BM_WatchPlanToggleOne(benchmark::State &state)
{
    const int rows = int(state.range(0));
    toggleOne<OnboardingWatchPlanPage>(state, u"watchTick"_s, rows, watchPlan(rows), rulesPlan(1));
}

void BM_RulesPlanFirstPaint(benchmark::State &state)
{
    const int rules = int(state.range(0));
    firstPaint<OnboardingRulesPlanPage>(state, u"ruleTick"_s, rules, watchPlan(1), rulesPlan(rules));
}

void BM_RulesPlanToggleOne(benchmark::State &state)
{
    const int rules = int(state.range(0));
    toggleOne<OnboardingRulesPlanPage>(state, u"ruleTick"_s, rules, watchPlan(1), rulesPlan(rules));
}

// About 1 MB of plan: from the reply's bytes to the records.
void BM_WatchPlanParse1MB(benchmark::State &state)
{
    // The padding alone is 480 x 1900 = 912,000 bytes, and the other fields bring the plan to
    // about 1 MB. It is built once, outside the timed loop.
    const QByteArray bytes = watchPlan(480, 1900);
    state.counters["bytes"] = double(bytes.size());
    for (auto _ : state) {
        // Parsing the text and unwrapping `data` are timed together with the reading of the
        // records.
        const QJsonObject data = QJsonDocument::fromJson(bytes).object().value(u"data"_s).toObject();
        benchmark::DoNotOptimize(WatchPlanResponse::fromJson(data));
    }
}

} // namespace

// The pass count is fixed at five since each pass loads a whole page; the toggle benchmarks leave
// the count to the library.
BENCHMARK(BM_WatchPlanFirstPaint)->Arg(60)->Arg(480)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WatchPlanToggleOne)->Arg(60)->Arg(480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulesPlanFirstPaint)->Arg(30)->Arg(150)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RulesPlanToggleOne)->Arg(30)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WatchPlanParse1MB)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
