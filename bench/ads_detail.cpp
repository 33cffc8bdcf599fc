// The campaign page's trend: grouping the day rows of every account per day (once per change of
// the rows), and one paint of the sparkline over windows of 7 to 90 days.
#include "features/ads/ad_detail_texts.h"
#include "features/ads/daily_trend_card.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QImage>
#include <QPainter>

using namespace solmek;

namespace {

// Dates repeat every `days` rows: with 90 days, rows 0, 90 and 180 share 2026-01-01. Every third
// row is google and the others meta, so a series taken for one platform has rows to leave out.
QList<AdDailyMetric> rows(int count, int days)
{
    QList<AdDailyMetric> out;
    out.reserve(count);
    const QDate first(2026, 1, 1);
    for (int i = 0; i < count; ++i)
        out.append(AdDailyMetric{first.addDays(i % days).toString(QStringLiteral("yyyy-MM-dd")),
                                 i % 3 == 0 ? QStringLiteral("google") : QStringLiteral("meta"), (i * 7919) % 5000,
                                 i % 50, 1.5});
    return out;
}

void BM_GroupDailyRows(benchmark::State &state)
{
    // Built once, outside the loop, so that only the grouping is timed.
    const QList<AdDailyMetric> in = rows(int(state.range(0)), 90);
    for (auto _ : state) {
        AdsDailySeries series = AdsDailySeries::of(in, QStringLiteral("meta"));
        benchmark::DoNotOptimize(series);
    }
    state.counters["rows"] = double(in.size());
    // The row count is the N against which Complexity(oN) fits the times.
    state.SetComplexityN(state.range(0));
}

void BM_PaintSparkline(benchmark::State &state)
{
    const int days = int(state.range(0));
    AdsSparkline chart;
    chart.resize(900, 180);
    // Four rows a date, so 7 days come from 28 rows. The series is set before the loop, which
    // leaves only the paint to be timed.
    chart.setSeries(AdsDailySeries::of(rows(days * 4, days), QStringLiteral("meta")));
    QImage target(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // render() draws over what the image holds, so each pass clears it first; the fill is part
        // of the measured time.
        target.fill(Qt::transparent);
        chart.render(&target);
        benchmark::DoNotOptimize(target);
    }
    state.counters["days"] = days;
}

} // namespace

BENCHMARK(BM_GroupDailyRows)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintSparkline)->Arg(7)->Arg(30)->Arg(90)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
