// "My Broadcasts" paging and the pictures of one broadcast's posts.
//
// BM_BroadcastAppendPage: the append of one more page of 20 broadcasts, from the rows added
// to the model to the list moved to its end with the cards now in view built, with 1 or 79
// pages already loaded: the 80th page costs what the 2nd does (target: under 4 ms). The round
// trip to the fake backend before it (answer_ms) and the paint after it (paint_ms) are counted
// apart.
//
// BM_SagaPicturesScroll: a broadcast of 50 posts with four 800 × 600 pictures each, scrolled
// from top to bottom; pictures load as they come into view, decoded at the shown size, and
// rows that leave the view are dropped: the resident memory the page adds stays flat (target:
// peak under 100 MB above the empty window).
#include "bench_process.h"
#include "fake_backend.h"
#include "features/broadcasts/broadcast_activity_page.h"
#include "features/broadcasts/broadcast_cards.h"
#include "features/broadcasts/broadcast_saga_detail_page.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

// Under callgrind (--collect-atstart=no) only the measured span of an append is counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define SOLMEK_COUNT_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define SOLMEK_COUNT_TOGGLE()
#endif

using namespace solmek;
using namespace solmek::test;

namespace {

void settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QJsonObject pageOf(int page)
{
    QJsonArray items;
    for (int i = 0; i < 20; ++i) {
        const int n = (page - 1) * 20 + i;
        items.append(QJsonObject{
            {QStringLiteral("sagaId"), QStringLiteral("sg-%1").arg(n)},
            {QStringLiteral("conversationTitle"), QStringLiteral("Broadcast number %1 to the supporters").arg(n)},
            {QStringLiteral("status"), n % 3 ? QStringLiteral("COMPLETED") : QStringLiteral("IN_PROGRESS")},
            {QStringLiteral("invokingUser"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Asha Verma")}}},
            {QStringLiteral("totalPosts"), 12},
            {QStringLiteral("completedPosts"), 10},
            {QStringLiteral("failedPosts"), n % 4},
            {QStringLiteral("createdAt"), QStringLiteral("2026-03-01T09:00:00Z")}});
    }
    return QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                       {QStringLiteral("data"), QJsonObject{{QStringLiteral("items"), items},
                                                            {QStringLiteral("pagination"),
                                                             QJsonObject{{QStringLiteral("totalPages"), 1000}}}}}};
}

using bench::waitFor;

void BM_BroadcastAppendPage(benchmark::State &state)
{
    const int before = int(state.range(0));
    FakeBackend backend;
    backend.setRecording(false);
    backend.on(QStringLiteral("GET"), QStringLiteral("/broadcast/activity"), [](const FakeRequest &r) {
        return FakeResponse::json(pageOf(r.queryValue(QStringLiteral("page")).toInt()));
    });
    startWithFakeBackend(backend);
    QWidget window;
    window.resize(1200, 1000);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    OverlayHost::install(&window);
    auto *page = new BroadcastActivityPage;
    layout->addWidget(page);
    window.show();
    ListModel<QJsonObject> *model = page->model();
    waitFor([&] { return model->count() == 20; });
    while (model->page() < before) {
        const int want = model->count() + 20;
        model->loadMore();
        waitFor([&] { return model->count() == want && model->state() == ListModelBase::State::loaded; });
    }
    // The new rows come into view as the list is at its end.
    page->frame()->viewport()->scrollToEnd();
    settle();
    double paintMs = 0;
    double answerMs = 0;
    double cpuMs = 0;
    qint64 appendedAt = 0;
    qint64 appendedCpu = 0;
    QElapsedTimer clock;
    QObject::connect(model, &ListModelBase::rowsAppended, page, [&] {
        appendedAt = clock.nsecsElapsed();
        appendedCpu = bench::threadCpuNs();
        SOLMEK_COUNT_TOGGLE();
    });
    for (auto _ : state) {
        const int want = model->count() + 20;
        clock.start();
        model->loadMore();
        // One pass of the event loop at a time: a pass with a time limit goes on serving other
        // events for up to its limit after the page is in, which is the harness's time.
        while (!(model->count() == want && model->state() == ListModelBase::State::loaded))
            QCoreApplication::processEvents();
        // From the rows added (the list told of them) to the cards now in view built.
        page->frame()->viewport()->scrollToEnd();
        const qint64 built = clock.nsecsElapsed();
        SOLMEK_COUNT_TOGGLE();
        cpuMs += double(bench::threadCpuNs() - appendedCpu) / 1e6;
        state.SetIterationTime(double(built - appendedAt) / 1e9);
        answerMs += double(appendedAt) / 1e6;
        // The paint of the new rows, apart.
        QElapsedTimer paint;
        paint.start();
        QPixmap frame = window.grab();
        benchmark::DoNotOptimize(frame);
        paintMs += double(paint.nsecsElapsed()) / 1e6;
        settle();
    }
    state.counters["answer_ms"] = benchmark::Counter(answerMs, benchmark::Counter::kAvgIterations);
    // The append's own thread time, apart from what the shared machine gave others.
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["paint_ms"] = benchmark::Counter(paintMs, benchmark::Counter::kAvgIterations);
    state.counters["pages_before"] = before;
    state.counters["rows"] = model->count();
    state.counters["rows_built"] = double(page->frame()->viewport()->builtRows().size());
}

QByteArray picture(int n)
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((n * 37) % 360, 120, 220));
    QPainter painter(&image);
    painter.fillRect(QRect(100, 100, 600, 400), QColor::fromHsv((n * 91) % 360, 160, 160));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void BM_SagaPicturesScroll(benchmark::State &state)
{
    FakeBackend backend;
    backend.setRecording(false);
    const QString origin = [&] {
        startWithFakeBackend(backend);
        return backend.origin();
    }();
    // Encoded before anything is measured: the in-process server's own work is not the page's.
    QList<QByteArray> files;
    for (int n = 0; n < 200; ++n)
        files.append(picture(n));
    backend.on(QStringLiteral("GET"), QStringLiteral("/pictures/:n"), [files](const FakeRequest &r) {
        return FakeResponse::text(200, files.value(r.param(QStringLiteral("n")).toInt()), "image/png");
    });
    QJsonArray posts;
    for (int p = 0; p < 50; ++p) {
        QJsonArray media;
        for (int m = 0; m < 4; ++m)
            media.append(QJsonObject{{QStringLiteral("url"), origin + QStringLiteral("/pictures/%1").arg(p * 4 + m)}});
        posts.append(
            QJsonObject{{QStringLiteral("platform"), QStringLiteral("instagram")},
                        {QStringLiteral("status"), QStringLiteral("SUCCESS")},
                        {QStringLiteral("content"), QJsonObject{{QStringLiteral("text"), QStringLiteral("Post")},
                                                                {QStringLiteral("media"), media}}}});
    }
    backend.on(QStringLiteral("GET"), QStringLiteral("/broadcast/saga/:id"),
               FakeResponse::json(QJsonObject{
                   {QStringLiteral("success"), true},
                   {QStringLiteral("data"), QJsonObject{{QStringLiteral("conversationTitle"), QStringLiteral("Big")},
                                                        {QStringLiteral("posts"), posts}}}}));
    QWidget window;
    window.resize(1200, 1000);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    OverlayHost::install(&window);
    window.show();
    settle();
    double peak = 0;
    double half = 0;
    double halfMax = 0;
    double end = 0;
    double loaded = 0;
    for (auto _ : state) {
        settle();
        const double base = bench::rssKb();
        half = 0;
        QElapsedTimer clock;
        clock.start();
        auto *page = new BroadcastSagaDetailPage(QStringLiteral("sg-1"), std::nullopt);
        layout->addWidget(page);
        waitFor([&] { return page->shown() == BroadcastSagaDetailPage::Shown::content; });
        QScrollBar *bar = page->list()->verticalScrollBar();
        int seen = 0;
        while (true) {
            // Let the pictures in view arrive before moving on.
            waitFor(
                [&] {
                    for (BroadcastPostCard *card : page->postCards()) {
                        for (BroadcastPostPicture *p : card->pictures()) {
                            if (p->isVisible() && p->state() == BroadcastPostPicture::State::loading)
                                return false;
                        }
                    }
                    return true;
                },
                5000);
            for (BroadcastPostCard *card : page->postCards()) {
                for (BroadcastPostPicture *p : card->pictures())
                    seen += p->state() == BroadcastPostPicture::State::loaded ? 1 : 0;
            }
            peak = std::max(peak, bench::rssKb() - base);
            if (half == 0 && bar->value() >= bar->maximum() / 2)
                half = bench::rssKb() - base;
            if (bar->value() >= bar->maximum())
                break;
            bar->setValue(bar->value() + page->list()->viewport()->height() / 2);
            settle();
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        end = bench::rssKb() - base;
        halfMax = std::max(halfMax, half);
        loaded = seen;
        delete page;
        settle();
    }
    state.counters["peak_added_MB"] = peak / 1024.0;
    // Halfway down: the same as at the bottom once the pictures' cache is full.
    state.counters["half_added_MB"] = halfMax / 1024.0;
    state.counters["end_added_MB"] = end / 1024.0;
    state.counters["pictures_seen_loaded"] = loaded;
}

} // namespace

BENCHMARK(BM_BroadcastAppendPage)->Arg(1)->Arg(79)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SagaPicturesScroll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
