// The audit detail page's reading and polling.
//
// BM_AuditAnalysisParse: one audit answer whose analysis grows to 256 KB, 512 KB, 1 MB and 2 MB
// (more audited accounts, each with a full set of sections), decoded and read into the record;
// the cost grows linearly with the size (target: 1 MB under 20 ms).
//
// BM_AuditUnchangedPoll: a running audit read again every 10 s on a fake clock and answered the
// same each time: the page builds nothing after the first answer (builds_per_poll: 0) and no
// timer is left once it is closed (timers_after_close: 0).
//
// BM_AuditReadsInFlight: a running audit whose reads answer after 40 ms, with "Refresh"
// pressed twice and the poll's tick falling due while each read is out: never more than one
// read in flight (max_reads_in_flight: 1), one read a round, and no timer once the page is
// closed (timers_after_close: 0).
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/reports/audit_detail_page.h"
#include "models/audit_report.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <memory>

using namespace solmek;
using namespace solmek::test;

namespace {

// Six entries in each of four sections, with filler of fixed length: about 5.4 KB of text an
// account before keys and punctuation. answerOf() looks the sections up by these same keys, so a
// key renamed here must be renamed there too.
QJsonObject accountSections(int n)
{
    QJsonArray narratives, posts, recs, risks;
    for (int i = 0; i < 6; ++i) {
        narratives.append(QJsonObject{
            {QStringLiteral("narrative"), QStringLiteral("Narrative %1 of account %2").arg(i).arg(n)},
            {QStringLiteral("engagementTrend"), i % 2 ? QStringLiteral("rising") : QStringLiteral("declining")},
            {QStringLiteral("description"), QString(160, QLatin1Char('d'))},
            {QStringLiteral("recommendation"), QString(120, QLatin1Char('r'))}});
        posts.append(QJsonObject{{QStringLiteral("content"), QString(220, QLatin1Char('c'))},
                                 {QStringLiteral("whyItWorked"), QString(80, QLatin1Char('w'))}});
        recs.append(QJsonObject{{QStringLiteral("priority"), QStringLiteral("high")},
                                {QStringLiteral("action"), QString(90, QLatin1Char('a'))},
                                {QStringLiteral("rationale"), QString(140, QLatin1Char('t'))}});
        risks.append(QString(100, QLatin1Char('k')));
    }
    return {{QStringLiteral("narratives"), narratives},
            {QStringLiteral("posts"), posts},
            {QStringLiteral("recommendations"), recs},
            {QStringLiteral("risks"), risks}};
}

// An audit answer of about `bytes`.
QByteArray answerOf(qint64 bytes)
{
    // Each object is keyed by account id, and `ids` lists the same accounts in the order they were
    // added.
    QJsonObject narratives, content, audience, recommendations;
    QJsonArray ids;
    // Accounts are added until the narratives alone reach a third of the wanted size, taken as a
    // measure of the whole. For 1 MB (1,048,576 bytes) the loop stops once they fill 349,526
    // bytes. The text is written out again for every account, which is slow but happens before any
    // timing.
    for (int n = 0; QJsonDocument(narratives).toJson(QJsonDocument::Compact).size() * 3 < bytes; ++n) {
        const QString id = QStringLiteral("account-%1").arg(n);
        const QJsonObject s = accountSections(n);
        ids.append(id);
        narratives.insert(id, s.value(QStringLiteral("narratives")));
        content.insert(id, QJsonObject{{QStringLiteral("bestPerformingPosts"), s.value(QStringLiteral("posts"))}});
        audience.insert(id, QJsonObject{{QStringLiteral("riskSignals"), s.value(QStringLiteral("risks"))}});
        recommendations.insert(id, s.value(QStringLiteral("recommendations")));
    }
    // The briefing is the one part that does not grow with the number of accounts.
    const QJsonObject analysis{{QStringLiteral("executiveBriefing"), QString(2000, QLatin1Char('b'))},
                               {QStringLiteral("narratives"), narratives},
                               {QStringLiteral("contentEffectiveness"), content},
                               {QStringLiteral("audienceIntelligence"), audience},
                               {QStringLiteral("recommendations"), recommendations}};
    const QJsonObject audit{{QStringLiteral("id"), QStringLiteral("a1")},
                            {QStringLiteral("status"), QStringLiteral("COMPLETED")},
                            {QStringLiteral("startDate"), QStringLiteral("2025-02-05T00:00:00Z")},
                            {QStringLiteral("endDate"), QStringLiteral("2025-03-07T00:00:00Z")},
                            {QStringLiteral("createdAt"), QStringLiteral("2025-03-07T06:00:00Z")},
                            {QStringLiteral("auditedUserIds"), ids},
                            {QStringLiteral("userCount"), int(ids.size())},
                            {QStringLiteral("aiAnalysis"), analysis}};
    return QJsonDocument(
               QJsonObject{{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("data"), audit}})
        .toJson(QJsonDocument::Compact);
}

void BM_AuditAnalysisParse(benchmark::State &state)
{
    // The argument is in KB.
    const QByteArray bytes = answerOf(state.range(0) * 1024);
    for (auto _ : state) {
        // Decoding the JSON and filling the record are timed together, as both grow with the
        // answer.
        const QJsonObject body = QJsonDocument::fromJson(bytes).object();
        const AuditReport report = AuditReport::fromJson(body.value(QStringLiteral("data")).toObject());
        // Using a value of the report keeps the work that produced it from being dropped as
        // unused.
        benchmark::DoNotOptimize(report.auditedUserIds.size());
    }
    state.counters["bytes"] = double(bytes.size());
    // The fit uses the real length, since answerOf() only comes near the size it is asked for.
    state.SetComplexityN(bytes.size());
}
BENCHMARK(BM_AuditAnalysisParse)
    ->Arg(256)
    ->Arg(512)
    ->Arg(1024)
    ->Arg(2048)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Runs the event loop until `done` holds or `ms` have passed. The condition is tested before any
// event runs and once more at the end, so it may be called many times and must not change
// anything. A false result means the time ran out.
bool waitUntil(const std::function<bool()> &done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    // processEvents() returns at once when nothing is pending, so this loop spins rather than
    // sleeps and notices the change soon after it happens.
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

void BM_AuditUnchangedPoll(benchmark::State &state)
{
    // Built on the first call and never deleted, so later calls reuse one server with its single
    // route. That route always gives the same running audit, which is what makes each poll an
    // unchanged one.
    static FakeBackend *backend = [] {
        auto *b = new FakeBackend;
        startWithFakeBackend(*b);
        const QJsonObject running{{QStringLiteral("id"), QStringLiteral("a1")},
                                  {QStringLiteral("status"), QStringLiteral("PROCESSING")},
                                  {QStringLiteral("startDate"), QStringLiteral("2025-02-05T00:00:00Z")},
                                  {QStringLiteral("endDate"), QStringLiteral("2025-03-07T00:00:00Z")},
                                  {QStringLiteral("createdAt"), QStringLiteral("2025-03-07T06:00:00Z")}};
        b->on(QStringLiteral("GET"), QStringLiteral("/sm-audit/reports/:id"),
              FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                             {QStringLiteral("data"), running}}));
        b->setRecording(false);
        return b;
    }();
    Q_UNUSED(backend);
    // Declared before the page that is given it, so that the page is destroyed first, also on the
    // early return below.
    FakePollClock clock;
    auto page = std::make_unique<AuditDetailPage>(QStringLiteral("a1"), clock);
    page->resize(1000, 700);
    page->show();
    // The first answer has to be on screen before anything is counted, or its build would be
    // charged to the polls.
    if (!waitUntil([&] { return page->shown() == AuditDetailPage::Shown::processing; })) {
        state.SkipWithError("the audit did not load");
        return;
    }
    const int builds = page->buildCount();
    int polls = 0;
    for (auto _ : state) {
        // Moves the fake time on by one whole interval, so the next poll falls due without a real
        // wait.
        clock.advance(AuditDetailPage::pollIntervalMs);
        // The wait ends at once if no read is out, so it relies on advance() having started the
        // read before it returns.
        waitUntil([&] { return !page->isReading(); });
        ++polls;
    }
    // 0 means that no poll built anything; 50 polls with 50 builds would give 1. Without any poll
    // the division is skipped.
    state.counters["builds_per_poll"] = polls ? double(page->buildCount() - builds) / polls : 0;
    // The page has to be gone before the clock's timers are counted, or those of an open page
    // would be included.
    page.reset();
    state.counters["timers_after_close"] = clock.liveTimers();
}
BENCHMARK(BM_AuditUnchangedPoll)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_AuditReadsInFlight(benchmark::State &state)
{
    // Local to the call, unlike the server of the benchmark above, because its handlers hold
    // references to this call's counters.
    FakeBackend backend;
    startWithFakeBackend(backend);
    backend.setRecording(false);
    int reads = 0;
    backend.on(QStringLiteral("GET"), QStringLiteral("/sm-audit/reports/:id"), [&reads](const FakeRequest &) {
        const QJsonObject running{{QStringLiteral("id"), QStringLiteral("a1")},
                                  {QStringLiteral("status"), QStringLiteral("PROCESSING")},
                                  {QStringLiteral("startDate"), QStringLiteral("2025-02-05T00:00:00Z")},
                                  {QStringLiteral("endDate"), QStringLiteral("2025-03-07T00:00:00Z")},
                                  {QStringLiteral("createdAt"), QStringLiteral("2025-03-07T06:00:00Z")}};
        FakeResponse answer = FakeResponse::json(
            QJsonObject{{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("data"), running}});
        // The first read is answered without delay so that the page loads quickly. Each later one
        // takes 40 ms, long enough for the refreshes and the tick of a round to arrive while it is
        // still out.
        if (++reads > 1)
            answer.delayMs = 40;
        return answer;
    });
    // Counted on the server's side: up when a request arrives, down when it has been served. Two
    // overlapping reads would bring the maximum to 2, and it never goes down again.
    int inFlight = 0;
    int maxInFlight = 0;
    QObject::connect(&backend, &FakeBackend::requestReceived, &backend,
                     [&](const FakeRequest &) { maxInFlight = std::max(maxInFlight, ++inFlight); });
    // Must go down once for every request that came in, or the wait at the end of each round would
    // run to its time limit.
    QObject::connect(&backend, &FakeBackend::requestServed, &backend,
                     [&](const QString &, const QString &, int) { --inFlight; });
    FakePollClock clock;
    auto page = std::make_unique<AuditDetailPage>(QStringLiteral("a1"), clock);
    page->resize(1000, 700);
    page->show();
    if (!waitUntil([&] { return page->shown() == AuditDetailPage::Shown::processing; })) {
        state.SkipWithError("the audit did not load");
        return;
    }
    // Leaves the reads of the first load out of the mean per round.
    const int first = reads;
    int rounds = 0;
    for (auto _ : state) {
        // Each round asks for a read four times: two refreshes, the poll's tick and a third
        // refresh. Nothing runs the event loop explicitly between them, so the later ones come
        // while the first read is still unanswered.
        page->refresh();
        page->refresh();
        clock.advance(AuditDetailPage::pollIntervalMs);
        page->refresh();
        // Both sides must be at rest, as the page and the server need not finish in the same turn
        // of the event loop. A round begun with a request still counted would show an overlap that
        // the page did not cause.
        waitUntil([&] { return !page->isReading() && inFlight == 0; });
        ++rounds;
    }
    // Covers the whole call, the first load included.
    state.counters["max_reads_in_flight"] = maxInFlight;
    // 30 rounds with 30 reads give 1; if every request for a read started its own, it would be 4.
    state.counters["reads_per_round"] = rounds ? double(reads - first) / rounds : 0;
    page.reset();
    state.counters["timers_after_close"] = clock.liveTimers();
}
// Each round waits out the 40 ms answer, so 30 rounds take at least 1.2 s.
BENCHMARK(BM_AuditReadsInFlight)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
