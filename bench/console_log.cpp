// The console under a flood: 10,000 lines a second with the panel open and full (the UI
// thread's CPU time over one simulated second of 60 frames should stay under 10 % of a core),
// "Copy all" of 2,000 rows (under 10 ms), and one append with 10 or 2,000 lines held (the same
// cost: the store is a ring).
#include "bench_process.h"
#include "kit/glyph_button.h"
#include "platform/clipboard.h"
#include "services/logging/console_log_service.h"
#include "shell/console_log_model.h"
#include "shell/debug_console.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QListView>

using namespace solmek;
using solmek::bench::settle;
using solmek::bench::threadCpuNs;

namespace {

class NullClipboard : public Clipboard {
public:
    void setText(const QString &text) override { m_length = text.size(); }
    QString text() const override { return {}; }

private:
    qsizetype m_length = 0;
};

QString line(int i)
{
    return QStringLiteral("[DioClient] GET /dashboard/menu-counts 200 in %1 ms (request %2)").arg(i % 300).arg(i);
}

void fill(int count)
{
    ConsoleLogService &log = ConsoleLogService::instance();
    log.clear();
    for (int i = 0; i < count; ++i)
        log.record(i % 7 == 0 ? LogLevel::warning : LogLevel::info, line(i));
    settle();
}

void BM_ConsoleFloodWithPanelOpen(benchmark::State &state)
{
    constexpr int kLinesPerSecond = 10'000;
    constexpr int kFrames = 60;
    fill(ConsoleLogService::maxEntries);
    NullClipboard clipboard;
    DebugConsole panel([] {}, 240, [](double) {});
    panel.setClipboard(&clipboard);
    panel.resize(1000, 240);
    panel.show();
    settle();
    ConsoleLogService &log = ConsoleLogService::instance();
    // The writers' own formatting is not the console's cost.
    QStringList lines;
    for (int i = 0; i < kLinesPerSecond; ++i)
        lines.append(line(i));
    double cpuShare = 0;
    for (auto _ : state) {
        const qint64 cpuStart = threadCpuNs();
        int thisSecond = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            for (const int upTo = kLinesPerSecond * (frame + 1) / kFrames; thisSecond < upTo; ++thisSecond)
                log.record(LogLevel::info, lines.at(thisSecond));
            QCoreApplication::processEvents(); // lines told to the panel
            panel.model()->flush();            // the frame's rows
            QCoreApplication::processEvents(); // scroll to the newest
            panel.list()->viewport()->repaint();
        }
        const double seconds = double(threadCpuNs() - cpuStart) / 1e9;
        state.SetIterationTime(seconds);
        cpuShare += seconds;
    }
    state.counters["core_percent"] = benchmark::Counter(100.0 * cpuShare, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = double(panel.model()->rowCount());
}
BENCHMARK(BM_ConsoleFloodWithPanelOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyAll2000Rows(benchmark::State &state)
{
    fill(ConsoleLogService::maxEntries);
    NullClipboard clipboard;
    DebugConsole panel([] {}, 240, [](double) {});
    panel.setClipboard(&clipboard);
    panel.resize(1000, 240);
    panel.show();
    settle();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        panel.copyButton()->click();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["rows"] = double(panel.model()->rowCount());
}
BENCHMARK(BM_CopyAll2000Rows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// One append with `held` lines stored (the store is brought back to that count between batches).
void BM_Append(benchmark::State &state)
{
    const int held = int(state.range(0));
    constexpr int kBatch = 1000;
    ConsoleLogService &log = ConsoleLogService::instance();
    QStringList lines;
    for (int i = 0; i < kBatch; ++i)
        lines.append(line(i));
    for (auto _ : state) {
        fill(held);
        QElapsedTimer clock;
        clock.start();
        for (int n = 0; n < kBatch; ++n)
            log.record(LogLevel::info, lines.at(n));
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9 / kBatch);
    }
}
BENCHMARK(BM_Append)
    ->Arg(10)
    ->Arg(ConsoleLogService::maxEntries)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(40);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
