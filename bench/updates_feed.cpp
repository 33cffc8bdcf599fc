// The updates feed: what one further page of 20 rows costs once its answer is in, with one page
// and with 1,000 rows loaded (it should stay flat, under a frame of 16 ms), and the frame
// painted after it.
#include "bench_process.h"
#include "fake_backend.h"
#include "features/updates/updates_page.h"
#include "features/updates/updates_style.h"
#include "kit/list_page_frame.h"
#include "kit/virtual_row_viewport.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QPixmap>
#include <QScrollBar>

using namespace solmek;
using solmek::bench::settle;
using solmek::bench::waitFor;

namespace {

void BM_UpdatesAppendPage(benchmark::State &state)
{
    const int before = int(state.range(0));
    test::FakeBackend backend;
    backend.setRecording(false);
    backend.on(QStringLiteral("GET"), QStringLiteral("/content/:type"), [](const test::FakeRequest &r) {
        const int page = r.queryValue(QStringLiteral("page")).toInt();
        QJsonArray items;
        for (int i = 0; i < 20; ++i) {
            const QString id = QStringLiteral("u-%1-%2").arg(page).arg(i);
            items.append(QJsonObject{
                {QStringLiteral("id"), id},
                {QStringLiteral("title"), QStringLiteral("Council budget vote %1").arg(id)},
                {QStringLiteral("story"), QStringLiteral("The council met to vote on the budget; here is what was "
                                                         "said and who is reacting to it.")},
                {QStringLiteral("publishedAt"), QStringLiteral("2025-03-05T14:07:00Z")},
                {QStringLiteral("source"), QStringLiteral("City Ledger")},
                {QStringLiteral("relevanceScore"), 7.5},
                {QStringLiteral("relevanceReason"), QStringLiteral("It names you directly.")}});
        }
        return test::FakeResponse::json(QJsonObject{{QStringLiteral("data"), items}});
    });
    test::startWithFakeBackend(backend);
    UpdatesPage page(solmek::test::services());
    page.resize(1100, 900);
    page.show();
    ListModelBase *model = page.frame()->model();
    waitFor([&] { return model->count() == 20 && model->state() == ListModelBase::State::loaded; });
    while (model->count() < before) {
        const int want = model->count() + 20;
        model->loadMore();
        waitFor([&] { return model->count() == want && model->state() == ListModelBase::State::loaded; });
    }
    settle();
    double paintMs = 0;
    qint64 appendedAt = 0;
    qint64 settledAt = 0;
    bool appended = false;
    // From the append to the model's change signal after it: the frame's rows and the page's
    // state and list for the assistant, in this thread's own CPU time (the machine is shared,
    // so its wall time says more about the neighbours), then the scroll that builds the new rows
    // in view. The preference store's write of the cached page runs later, on its own.
    QObject::connect(model, &ListModelBase::rowsAppended, &page, [&] {
        appended = true;
        appendedAt = solmek::bench::threadCpuNs();
    });
    QObject::connect(model, &ListModelBase::changed, &page, [&] {
        if (appended) {
            appended = false;
            settledAt = solmek::bench::threadCpuNs();
        }
    });
    VirtualRowViewport *list = page.frame()->viewport();
    for (auto _ : state) {
        const int want = model->count() + 20;
        settledAt = 0;
        model->loadMore();
        waitFor([&] { return model->count() == want && model->state() == ListModelBase::State::loaded; });
        waitFor([&] { return settledAt != 0; });
        // Then the reader scrolls the new rows into view (they are built and measured), short of
        // the distance at which the page asks for the next one.
        const qint64 scrolled = solmek::bench::threadCpuNs();
        QScrollBar *bar = list->verticalScrollBar();
        bar->setValue(bar->maximum() - 2 * UpdatesStyle::loadMoreWithin);
        settle();
        const qint64 built = solmek::bench::threadCpuNs();
        state.SetIterationTime(double(settledAt - appendedAt + built - scrolled) / 1e9);
        QElapsedTimer paint;
        paint.start();
        QPixmap frame = page.grab();
        benchmark::DoNotOptimize(frame);
        paintMs += double(paint.nsecsElapsed()) / 1e6;
    }
    state.counters["paint_ms"] = benchmark::Counter(paintMs, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = model->count();
}

} // namespace

BENCHMARK(BM_UpdatesAppendPage)->Arg(20)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
