// Opening a conversation of 500 and 5,000 messages (time to first paint, memory) and scrolling
// it from the first message to the last (the worst frame). The view builds only the rows in
// view, so both times should hold nearly still and memory grow no faster than the messages.
#include "features/chat/conversation/conversation_view.h"
#include "bench_process.h"
#include "models/message.h"
#include "view_models/conversation_data_source.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QScrollBar>

using namespace solmek;
using solmek::bench::rssKb;
using solmek::bench::settle;

namespace {

constexpr int kLongestHistory = 5000;

class FixedSource : public ConversationDataSource {
public:
    explicit FixedSource(int count)
    {
        const QDateTime start(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);
        m_messages.reserve(count);
        for (int i = 0; i < count; ++i) {
            Message m;
            m.id = QStringLiteral("m%1").arg(i);
            const bool user = i % 2 == 0;
            m.direction = user ? MessageDirection::outbound : MessageDirection::inbound;
            // Numbered to one width, so both sizes lay out the same text.
            const QString number = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
            m.content = user ? QStringLiteral("Question %1: what should we post about the spring menu?").arg(number)
                             : QStringLiteral("Answer %1 with **two** ideas:\n\n- Tell the regulars first\n- Post "
                                              "three short kitchen videos, one a day from Thursday.")
                                   .arg(number);
            m.metadata =
                QJsonObject{{QStringLiteral("role"), user ? QStringLiteral("user") : QStringLiteral("assistant")}};
            m.createdAt = start.addSecs(i * 90);
            m_messages.append(m);
        }
    }
    int count() const override { return int(m_messages.size()); }
    ConversationMessage messageAt(int index) const override
    {
        const Message &m = m_messages.at(index);
        return {m.createdAt, m.content, *m.metadata, &m, 1};
    }
    QList<HitlInterruptCell> hitlCells() const override { return {}; }
    bool isLoading() const override { return false; }
    std::optional<QString> errorMessage() const override { return std::nullopt; }
    QCoro::Task<void> initialLoad() override { co_return; }
    QCoro::Task<void> handleHitlAction(QString, HitlAction) override { co_return; }

private:
    QList<Message> m_messages;
};

void BM_ConversationFirstPaint(benchmark::State &state)
{
    double rssDelta = 0;
    for (auto _ : state) {
        settle();
        FixedSource source(int(state.range(0)));
        const double before = rssKb();
        QElapsedTimer clock;
        clock.start();
        auto *view = new ConversationView(&source);
        view->resize(900, 700);
        view->show();
        QPixmap frame = view->grab();
        benchmark::DoNotOptimize(frame);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        rssDelta += rssKb() - before;
        delete view;
        settle();
    }
    state.counters["rss_delta_kb"] = benchmark::Counter(rssDelta, benchmark::Counter::kAvgIterations);
    state.counters["messages"] = double(state.range(0));
}

// From the first message to the last, half a view per frame; the time is the worst frame.
void BM_ConversationScrollWorstFrame(benchmark::State &state)
{
    FixedSource source(int(state.range(0)));
    auto *view = new ConversationView(&source);
    view->resize(900, 700);
    view->show();
    settle();
    double frames = 0;
    double median = 0;
    double p99 = 0;
    double worstCpu = 0;
    for (auto _ : state) {
        QScrollBar *bar = view->verticalScrollBar();
        qint64 worst = 0;
        qint64 worstCpuNs = 0;
        frames = 0;
        std::vector<qint64> times;
        // The worst of a sample grows with its size: a short history is scrolled end to end as
        // often as it takes to see as many frames as the longest one, so both worsts compare alike.
        const int passes = std::max(1, int(kLongestHistory / state.range(0)));
        for (int pass = 0; pass < passes; ++pass) {
            bar->setValue(0);
            settle();
            int value = 0;
            while (value < bar->maximum()) {
                value += 350;
                QElapsedTimer clock;
                const qint64 cpuStart = bench::threadCpuNs();
                clock.start();
                bar->setValue(value);
                view->viewport()->repaint();
                settle();
                worst = std::max(worst, clock.nsecsElapsed());
                worstCpuNs = std::max(worstCpuNs, bench::threadCpuNs() - cpuStart);
                times.push_back(clock.nsecsElapsed());
                ++frames;
            }
        }
        state.SetIterationTime(double(worst) / 1e9);
        // The median and the 99th percentile show whether a frame's cost itself grows with the history.
        std::sort(times.begin(), times.end());
        worstCpu = double(worstCpuNs) / 1e6;
        if (!times.empty()) {
            median = double(times[times.size() / 2]) / 1e6;
            p99 = double(times[std::min(times.size() - 1, times.size() * 99 / 100)]) / 1e6;
        }
    }
    state.counters["median_frame_ms"] = median;
    state.counters["p99_frame_ms"] = p99;
    state.counters["worst_cpu_ms"] = worstCpu;
    state.counters["frames"] = frames;
    state.counters["messages"] = double(state.range(0));
    delete view;
}

} // namespace

BENCHMARK(BM_ConversationFirstPaint)
    ->Arg(500)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_ConversationScrollWorstFrame)
    ->Arg(500)
    ->Arg(kLongestHistory)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
