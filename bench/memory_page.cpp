// First paint of the memory page over 4 × 500 and 4 × 5,000 items, from the page's making to
// its first painted frame with the inventory in (the answer comes from the fake backend), and
// the reading of that answer alone. Only the rows in view are built (rows_built stays put), so
// what grows with the items is the reading: compare the two.
#include "features/notes/memory_page.h"
#include "bench_process.h"
#include "fake_backend.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "services/records/memory_api.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

using namespace solmek;
using namespace solmek::test;

namespace {

// Makes one section of the fake answer. Ids are the prefix plus the index, so ("c", 500) gives c0
// to c499, and the four prefixes used below (c, r, t, d) keep ids distinct across sections.
// `total` equals the number of items sent, so a section describes itself as complete.
QJsonObject section(const QString &prefix, int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(QJsonObject{
            {QStringLiteral("id"), prefix + QString::number(i)},
            {QStringLiteral("title"), QStringLiteral("Remembered item %1").arg(i)},
            {QStringLiteral("content"),
             QStringLiteral("Something the assistant keeps about the restaurant,\nwritten over two lines %1.").arg(i)},
            {QStringLiteral("updatedAt"), QStringLiteral("2026-03-01T09:00:00.000Z")}});
    return QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("total"), count}};
}

// Run between measurements so work left by the last page is not charged to the next one. The order
// matters: ordinary events may call deleteLater, and the second call then carries those deletions
// out.
void settle()
{
    // The 5 ms is a ceiling, not a wait: the call returns as soon as nothing is pending.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // processEvents leaves DeferredDelete events in the queue, so they are sent explicitly; a null
    // receiver means for every object of this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Times each iteration by hand from the page's construction to its grabbed frame. Settling before
// and deletion after stay off the clock, which is why the registration below asks for manual time.
void BM_MemoryPageFirstPaint(benchmark::State &state)
{
    const int perSection = int(state.range(0));
    FakeBackend backend;
    backend.setRecording(false);
    // Built once, ahead of the loop, so making up to 20,000 items never enters the measured time.
    const QJsonObject body{{QStringLiteral("status"), QStringLiteral("success")},
                           {QStringLiteral("data"),
                            QJsonObject{{QStringLiteral("pendingReview"), section(QStringLiteral("c"), perSection)},
                                        {QStringLiteral("playbook"), section(QStringLiteral("r"), perSection)},
                                        {QStringLiteral("topicBriefs"), section(QStringLiteral("t"), perSection)},
                                        {QStringLiteral("dailyBriefs"), section(QStringLiteral("d"), perSection)}}}};
    backend.on(QStringLiteral("GET"), QStringLiteral("/notes/memory"), FakeResponse::json(body));
    startWithFakeBackend(backend);
    QWidget window;
    window.resize(1100, 900);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    OverlayHost::install(&window);
    // The window is shown before the loop, so its own creation and first show are not part of a
    // page's first paint.
    window.show();
    double built = 0;
    for (auto _ : state) {
        settle();
        QElapsedTimer clock;
        clock.start();
        auto *page = new MemoryPage;
        // The page is made without a parent; adding it to the layout makes it a child of the
        // window and so part of what the window grabs.
        layout->addWidget(page);
        // The answer arrives through the event loop, so the loop has to turn for loading to end.
        // The 1 ms limit per pass keeps the check frequent, and 60 s bounds the whole wait.
        while (page->isLoading() && clock.elapsed() < 60'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // grab() renders at once into a pixmap, so the clock need not wait for the system to
        // deliver a paint event.
        QPixmap frame = window.grab(); // the first paint with the inventory in
        benchmark::DoNotOptimize(frame);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // Read after the clock and before the page goes. A page with no list adds 0.
        built += page->list() ? double(page->list()->builtRows().size()) : 0;
        // Deleted by hand so the next iteration starts with an empty layout instead of sharing the
        // window with older pages.
        delete page;
        settle();
    }
    state.counters["items"] = 4.0 * perSection;
    // kAvgIterations divides the sum by the iterations: 5 pages with 30 rows each add up to 150
    // and are reported as 30.
    state.counters["rows_built"] = benchmark::Counter(built, benchmark::Counter::kAvgIterations);
}

// The reading of the same answer alone: the request, its decoding and the records.
void BM_MemoryInventoryRead(benchmark::State &state)
{
    const int perSection = int(state.range(0));
    FakeBackend backend;
    backend.setRecording(false);
    const QJsonObject body{{QStringLiteral("status"), QStringLiteral("success")},
                           {QStringLiteral("data"),
                            QJsonObject{{QStringLiteral("pendingReview"), section(QStringLiteral("c"), perSection)},
                                        {QStringLiteral("playbook"), section(QStringLiteral("r"), perSection)},
                                        {QStringLiteral("topicBriefs"), section(QStringLiteral("t"), perSection)},
                                        {QStringLiteral("dailyBriefs"), section(QStringLiteral("d"), perSection)}}}};
    backend.on(QStringLiteral("GET"), QStringLiteral("/notes/memory"), FakeResponse::json(body));
    startWithFakeBackend(backend);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // waitFor runs an event loop until the coroutine finishes, so the time covers the full
        // round trip to the fake backend and not just the parsing.
        const MemoryInventory inventory = QCoro::waitFor(MemoryApi::getInventory(nullptr));
        benchmark::DoNotOptimize(inventory.playbook.items.size());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["items"] = 4.0 * perSection;
}

// The same shape the two benchmarks above build, made a function here because the ratio needs it
// in two sizes.
QJsonObject inventoryBody(int perSection)
{
    return QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                       {QStringLiteral("data"),
                        QJsonObject{{QStringLiteral("pendingReview"), section(QStringLiteral("c"), perSection)},
                                    {QStringLiteral("playbook"), section(QStringLiteral("r"), perSection)},
                                    {QStringLiteral("topicBriefs"), section(QStringLiteral("t"), perSection)},
                                    {QStringLiteral("dailyBriefs"), section(QStringLiteral("d"), perSection)}}}};
}

// The two sizes in one run, alternating, so the machine's load weighs on both alike: the
// median first paint of 4 x 5,000 over that of 4 x 500 (target: 1.3).
void BM_MemoryPageFirstPaintRatio(benchmark::State &state)
{
    FakeBackend backend;
    backend.setRecording(false);
    startWithFakeBackend(backend);
    // Both answers are prepared up front; inside the loop only the route is switched between them.
    const FakeResponse small = FakeResponse::json(inventoryBody(500));
    const FakeResponse large = FakeResponse::json(inventoryBody(5000));
    QWidget window;
    window.resize(1100, 900);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    OverlayHost::install(&window);
    window.show();
    // One first paint in milliseconds for the given answer, measured from construction to grabbed
    // frame as above. The shared window is reused, so both sizes meet the same surroundings.
    const auto firstPaintMs = [&](const FakeResponse &answer) {
        // The old route goes first, so the path has a single answer, the one being measured.
        backend.clearRoutes();
        backend.on(QStringLiteral("GET"), QStringLiteral("/notes/memory"), answer);
        settle();
        QElapsedTimer clock;
        clock.start();
        auto *page = new MemoryPage;
        layout->addWidget(page);
        while (page->isLoading() && clock.elapsed() < 60'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QPixmap frame = window.grab();
        benchmark::DoNotOptimize(frame);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        delete page;
        settle();
        return ms;
    };
    QList<double> smallMs;
    QList<double> largeMs;
    for (auto _ : state) {
        smallMs.append(firstPaintMs(small));
        largeMs.append(firstPaintMs(large));
    }
    // Takes its list by value, so sorting leaves the samples in their order. Index size / 2 is the
    // middle of an odd count (7 samples give the fourth smallest) and the upper of the two middle
    // ones for an even count; an empty list gives 0.
    const auto median = [](QList<double> v) {
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? 0.0 : v.at(v.size() / 2);
    };
    state.counters["median_500_ms"] = median(smallMs);
    state.counters["median_5000_ms"] = median(largeMs);
    // The check keeps a zero median from becoming a divisor.
    state.counters["ratio"] = median(smallMs) > 0 ? median(largeMs) / median(smallMs) : 0;
}

} // namespace

// No manual time here: the reported time spans both paints with their settling and deletion, so
// the counters are what to read. Seven iterations give seven samples per size and an exact middle
// one.
BENCHMARK(BM_MemoryPageFirstPaintRatio)->Unit(benchmark::kMillisecond)->Iterations(7);
// Manual time makes the library use the SetIterationTime values; without it the loop's own clock
// would count.
BENCHMARK(BM_MemoryInventoryRead)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MemoryPageFirstPaint)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
