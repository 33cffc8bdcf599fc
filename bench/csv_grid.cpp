// The CSV grid over 10,000 and 100,000 rows: time to first paint, memory, and the worst frame
// while scrolling from the top to the end. The grid reads cells in place and paints only the
// rows in view, so first paint and the worst frame should stay nearly flat as rows grow.
#include "features/artifact_panel/csv_grid.h"
#include "bench_process.h"
#include "services/artifact_panel/csv_buffer.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>

using namespace solmek;
using solmek::bench::rssKb;
using solmek::bench::settle;

namespace {

QByteArray makeCsv(int rows)
{
    QByteArray csv = "id,branch,region,orders,revenue,owner,updated\r\n";
    csv.reserve(rows * 64);
    for (int i = 0; i < rows; ++i)
        csv += QByteArray::number(i) + ",Branch " + QByteArray::number(i % 97) + ",Region " +
               QByteArray::number(i % 7) + "," + QByteArray::number(i * 3 % 500) + "," +
               QByteArray::number(i * 17 % 100000) + ",Owner " + QByteArray::number(i % 31) + ",2026-12-" +
               QByteArray::number(1 + i % 28) + "\r\n";
    return csv;
}

void BM_CsvGrid(benchmark::State &state)
{
    const QByteArray bytes = makeCsv(int(state.range(0)));
    double rssDelta = 0;
    double worstFrameMs = 0;
    double firstPaintMs = 0;
    for (auto _ : state) {
        auto buffer = CsvBuffer::fromBytes(bytes);
        settle();
        const double before = rssKb();
        QElapsedTimer clock;
        clock.start();
        auto *grid = new CsvGrid(buffer.get());
        grid->resize(900, 700);
        grid->show();
        QPixmap frame = grid->grab(); // the first paint
        benchmark::DoNotOptimize(frame);
        const double paint = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(paint / 1e3);
        firstPaintMs += paint;
        rssDelta += rssKb() - before;

        // Scroll end to end in 40 steps, painting each one.
        QScrollBar *bar = grid->table()->verticalScrollBar();
        double worst = 0;
        for (int step = 1; step <= 40; ++step) {
            QElapsedTimer one;
            one.start();
            bar->setValue(bar->maximum() * step / 40);
            QPixmap shown = grid->table()->viewport()->grab();
            benchmark::DoNotOptimize(shown);
            worst = std::max(worst, double(one.nsecsElapsed()) / 1e6);
        }
        worstFrameMs += worst;
        delete grid;
        settle();
    }
    state.counters["first_paint_ms"] = benchmark::Counter(firstPaintMs, benchmark::Counter::kAvgIterations);
    state.counters["worst_frame_ms"] = benchmark::Counter(worstFrameMs, benchmark::Counter::kAvgIterations);
    state.counters["rss_delta_kb"] = benchmark::Counter(rssDelta, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = double(state.range(0));
}

} // namespace

BENCHMARK(BM_CsvGrid)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
