// The tracker list taking a further page of 20 news feeds from the fake backend, with 20 rows
// loaded before it and with 980: the time from the answer's rows reaching the model to the
// list settled at its end stays under 16 ms and does not grow with the rows already loaded
// (only the 20 new cards are built; the rows above stay as they are). The answer's own time
// and a full repaint are reported beside it.
#include "bench_process.h"
#include "fake_backend.h"
#include "features/profile/tracker_list_page.h"
#include "kit/list_page_frame.h"
#include "kit/virtual_row_viewport.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QPixmap>

using namespace solmek;
using solmek::bench::settle;
using solmek::bench::waitFor;

namespace {

// Args: pages loaded before the measured one.
void BM_TrackersAppendPage(benchmark::State &state)
{
    const int before = int(state.range(0));
    test::FakeBackend backend;
    backend.setRecording(false);
    backend.on(QStringLiteral("GET"), QStringLiteral("/tracking/news/feeds"), [](const test::FakeRequest &r) {
        const int page = r.queryValue(QStringLiteral("page")).toInt();
        const int limit = r.queryValue(QStringLiteral("limit")).toInt();
        QJsonArray items;
        for (int i = 0; i < limit; ++i) {
            const int n = (page - 1) * limit + i;
            items.append(
                QJsonObject{{QStringLiteral("id"), QStringLiteral("feed-%1").arg(n)},
                            {QStringLiteral("feedName"), QStringLiteral("Harbour Gazette — topic %1").arg(n)},
                            {QStringLiteral("feedUrl"), QStringLiteral("https://news.example.com/%1.xml").arg(n)},
                            {QStringLiteral("feedType"), QStringLiteral("rss")},
                            {QStringLiteral("feedLanguage"), QStringLiteral("en")}});
        }
        return test::FakeResponse::json(
            QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                        {QStringLiteral("data"),
                         QJsonObject{{QStringLiteral("items"), items},
                                     {QStringLiteral("pagination"), QJsonObject{{QStringLiteral("page"), page},
                                                                                {QStringLiteral("hasNext"), true}}}}}});
    });
    test::startWithFakeBackend(backend);
    TrackerListPage page(solmek::test::services(), QStringLiteral("news"));
    page.resize(1100, 900);
    page.show();
    ListModelBase *model = page.frame()->model();
    const int perPage = model->pageSize();
    waitFor([&] { return model->count() >= perPage && model->state() == ListModelBase::State::loaded; });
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
        settle();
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
    state.counters["rows"] = model->count();
}

} // namespace

BENCHMARK(BM_TrackersAppendPage)->Arg(1)->Arg(49)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
