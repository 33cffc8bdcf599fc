// The reviews list: one more page of 20 reviews appended at the end, with 1 or 50 pages (1,000
// rows) already loaded: from the rows added to the model to the rows now in view built (the
// round trip to the fake backend before it and the paint after it counted apart).
#include "features/social/reviews_page.h"
#include "bench_process.h"
#include "fake_backend.h"
#include "kit/list_page_frame.h"
#include "kit/virtual_row_viewport.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>

using namespace solmek;
using solmek::bench::settle;
using solmek::bench::waitFor;

namespace {

// Everything in a review follows from its index, so a page asked for again would hold the same
// rows. Index 6, for example, gives r-6 from app_store_connect, Branch 6, rating 2 and a draft.
QJsonObject reviewAt(int n)
{
    QJsonObject review{{QStringLiteral("reviewId"), QStringLiteral("r-%1").arg(n)},
                       {QStringLiteral("provider"),
                        n % 2 ? QStringLiteral("google_business_profile") : QStringLiteral("app_store_connect")},
                       {QStringLiteral("subjectName"), QStringLiteral("Branch %1").arg(n % 7)},
                       {QStringLiteral("rating"), n % 5 + 1},
                       {QStringLiteral("authorName"), QStringLiteral("Reviewer %1").arg(n)},
                       {QStringLiteral("vendorCreatedAt"), QStringLiteral("2026-03-05T10:00:00Z")},
                       {QStringLiteral("body"), QStringLiteral("The service was quick and the staff were kind, though "
                                                               "the music was a little loud for a Sunday lunch.")}};
    if (n % 3 == 0)
        review.insert(QStringLiteral("draft"), QJsonObject{{QStringLiteral("pendingActionId"), QStringLiteral("pa")}});
    return review;
}

// Each iteration leaves its page in the list, so the list grows while it is measured: from 50
// pages to 60 in the larger run.
void BM_ReviewsAppendPage(benchmark::State &state)
{
    const int before = int(state.range(0));
    test::FakeBackend backend;
    backend.setRecording(false);
    backend.on(QStringLiteral("GET"), QStringLiteral("/reviews"), [](const test::FakeRequest &r) {
        const QString cursor = r.queryValue(QStringLiteral("cursor"));
        // The cursor carries the next index: "c-20" loses its first two characters and gives 20,
        // and no cursor means the first page. A next cursor is always sent, so the list never runs
        // out.
        const int from = cursor.isEmpty() ? 0 : cursor.mid(2).toInt();
        QJsonArray items;
        for (int i = from; i < from + 20; ++i)
            items.append(reviewAt(i));
        return test::FakeResponse::json(QJsonObject{
            {QStringLiteral("items"), items}, {QStringLiteral("nextCursor"), QStringLiteral("c-%1").arg(from + 20)}});
    });
    test::startWithFakeBackend(backend);
    ReviewsPage page(solmek::test::services());
    page.resize(1100, 900);
    page.show();
    ListModelBase *model = page.frame()->model();
    // The waits expect exactly this many new rows per load, so it has to equal the 20 the backend
    // sends.
    const int perPage = model->pageSize();
    waitFor([&] { return model->count() == perPage && model->state() == ListModelBase::State::loaded; });
    while (model->count() < before * perPage) {
        const int want = model->count() + perPage;
        model->loadMore();
        // Waits for both the count and the loaded state before the next page is requested, so
        // loads never overlap.
        waitFor([&] { return model->count() == want && model->state() == ListModelBase::State::loaded; });
    }
    VirtualRowViewport *list = page.frame()->viewport();
    // Brings the view to the end before measuring, where the new rows will appear.
    list->scrollToEnd();
    settle();
    double answerMs = 0;
    double paintMs = 0;
    qint64 appendedAt = 0;
    QElapsedTimer clock;
    // Connected after the first pages are in, so only measured loads set the time. The clock
    // restarts with each iteration, which makes this the time from loadMore to the rows being
    // added.
    QObject::connect(model, &ListModelBase::rowsAppended, &page, [&] { appendedAt = clock.nsecsElapsed(); });
    for (auto _ : state) {
        const int want = model->count() + perPage;
        clock.start();
        model->loadMore();
        waitFor([&] { return model->count() == want && model->state() == ListModelBase::State::loaded; });
        list->scrollToEnd();
        // If the clock reads 12 ms and the rows came at 9 ms, 3 ms are reported. The scroll is
        // included, since it brings the new rows into view.
        state.SetIterationTime(double(clock.nsecsElapsed() - appendedAt) / 1e9);
        answerMs += double(appendedAt) / 1e6;
        // A separate clock, started after the iteration time is set, keeps the paint out of the
        // reported result.
        QElapsedTimer paint;
        paint.start();
        QPixmap frame = page.grab();
        benchmark::DoNotOptimize(frame);
        paintMs += double(paint.nsecsElapsed()) / 1e6;
        settle();
    }
    // The sums are divided by the number of iterations, so both counters read as milliseconds per
    // page.
    state.counters["answer_ms"] = benchmark::Counter(answerMs, benchmark::Counter::kAvgIterations);
    state.counters["paint_ms"] = benchmark::Counter(paintMs, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = model->count();
}

} // namespace

// The count is fixed because every iteration adds rows: ten keep the final sizes at 220 and 1,200
// rows.
BENCHMARK(BM_ReviewsAppendPage)->Arg(1)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
