// The mentions report: reading 500, 2,000 and 8,000 live and stored mentions into the view
// model (linear in the rows), and the first paint of the report body, whose time should stay
// flat as the report holds more mentions (rows are built a batch at a time as the reader
// scrolls towards them).
#include "bench_process.h"
#include "features/reports/mentions_report_body.h"
#include "view_models/mentions_report_view_model.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>

using namespace solmek;
using solmek::bench::settle;

namespace {

// Both tables are indexed with i % 4, so their length and that divisor must change together.
// Sharing the index also ties them: row 0 is news and positive, row 5 is x and negative.
const char *const kPlatforms[] = {"news", "x", "reddit", "instagram"};
const char *const kSentiments[] = {"positive", "negative", "neutral", "mixed"};

// The live shape, as fromLive reads it: rows under `mentions`, with the summary and the analysis
// inside `synthesis`. The platform counts are whole-number quarters, so 500 rows give 125 each.
QJsonObject liveData(int count)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(QJsonObject{
            {QStringLiteral("id"), QStringLiteral("m%1").arg(i)},
            {QStringLiteral("platform"), QLatin1String(kPlatforms[i % 4])},
            {QStringLiteral("title"), QStringLiteral("Mention number %1 of the day").arg(i)},
            {QStringLiteral("snippet"), QStringLiteral("What was said, in a sentence or two, about the subject.")},
            {QStringLiteral("sentiment"), QLatin1String(kSentiments[i % 4])},
            {QStringLiteral("sourceUrl"), QStringLiteral("https://news.example.org/story/%1").arg(i)},
            {QStringLiteral("createdAt"), QStringLiteral("2026-03-08T10:00:00Z")}});
    return {{QStringLiteral("totalMentions"), count},
            {QStringLiteral("windowStart"), QStringLiteral("2026-03-08T00:00:00Z")},
            {QStringLiteral("byPlatform"),
             QJsonObject{{QStringLiteral("news"), count / 4}, {QStringLiteral("x"), count / 4}}},
            {QStringLiteral("synthesis"),
             QJsonObject{{QStringLiteral("executiveSummary"), QStringLiteral("A busy day.")},
                         {QStringLiteral("aiAnalysis"),
                          QJsonObject{{QStringLiteral("counters"), QJsonObject{{QStringLiteral("urgent"), 2}}}}}}},
            {QStringLiteral("mentions"), rows}};
}

// The stored shape, as fromReport reads it: rows sit under `enrichedMentions`, `aiAnalysis` is at
// the top level, and sentiment and score are nested in `mentionCharacter`. Scores cycle from 0 to
// 9, so row 27 has 7.
QJsonObject storedReport(int count)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(QJsonObject{
            {QStringLiteral("platform"), QLatin1String(kPlatforms[i % 4])},
            {QStringLiteral("author"), QStringLiteral("Author %1").arg(i)},
            {QStringLiteral("content"), QStringLiteral("What was said, in a sentence or two, about the subject.")},
            {QStringLiteral("url"), QStringLiteral("https://news.example.org/story/%1").arg(i)},
            {QStringLiteral("mentionCharacter"),
             QJsonObject{{QStringLiteral("type"), QStringLiteral("quoted")},
                         {QStringLiteral("relevanceScore"), i % 10},
                         {QStringLiteral("rationale"), QStringLiteral("Why it matters.")},
                         {QStringLiteral("sentiment"), QLatin1String(kSentiments[i % 4])}}}});
    return {
        {QStringLiteral("status"), QStringLiteral("COMPLETED")},
        {QStringLiteral("totalMentions"), count},
        {QStringLiteral("completedAt"), QStringLiteral("2026-03-08T18:00:00Z")},
        {QStringLiteral("aiAnalysis"), QJsonObject{{QStringLiteral("executiveSummary"), QStringLiteral("A week.")}}},
        {QStringLiteral("enrichedMentions"), rows}};
}

void BM_LiveViewModel(benchmark::State &state)
{
    // Made outside the loop, so the cost of building the JSON does not blur the linear fit.
    const QJsonObject data = liveData(int(state.range(0)));
    // A fixed day, the same as that of the rows, keeps the result independent of when the
    // benchmark runs.
    const QDate today(2026, 3, 8);
    for (auto _ : state) {
        // The model lives for one iteration, so its destruction is measured along with its
        // reading.
        MentionsReportViewModel model = MentionsReportViewModel::fromLive(data, today);
        benchmark::DoNotOptimize(model);
    }
    // Gives the row count to the complexity fit; the three sizes registered below are the points
    // it is fitted through.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LiveViewModel)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The counterpart for stored reports, with the same sizes, so the two readings can be compared row
// for row.
void BM_StoredViewModel(benchmark::State &state)
{
    const QJsonObject report = storedReport(int(state.range(0)));
    for (auto _ : state) {
        MentionsReportViewModel model = MentionsReportViewModel::fromReport(report);
        benchmark::DoNotOptimize(model);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StoredViewModel)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The body of `range(0)` mentions (range(1): 0 simple rows, 1 rich tiles) built and painted once.
void BM_BodyFirstPaint(benchmark::State &state)
{
    const int count = int(state.range(0));
    const bool rich = state.range(1) != 0;
    // Rich tiles come from a stored report and simple rows from live data, so the two variants
    // differ in their source as well as their look. The model is read once here and is not part of
    // the paint time.
    const MentionsReportViewModel model = rich ? MentionsReportViewModel::fromReport(storedReport(count))
                                               : MentionsReportViewModel::fromLive(liveData(count), QDate(2026, 3, 8));
    for (auto _ : state) {
        // Clears leftover events before the clock starts, so a previous body's remains are not
        // counted.
        settle();
        QElapsedTimer clock;
        clock.start();
        auto *body = new MentionsReportBody(model, nullptr);
        // Sized before it is shown, so each body is laid out and grabbed at the same 820 by 1000
        // whatever its count of mentions.
        body->resize(820, 1000);
        body->show();
        // Forces the paint synchronously; the clock is read right after, and deleting the body
        // falls outside it.
        QPixmap frame = body->grab();
        benchmark::DoNotOptimize(frame);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        delete body;
        settle();
    }
    state.counters["mentions"] = double(count);
}
// The product gives six runs: 50, 500 and 2000 mentions, each with simple rows and with rich
// tiles. No iteration count is fixed, so the library picks one from the manual times.
BENCHMARK(BM_BodyFirstPaint)->ArgsProduct({{50, 500, 2000}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
