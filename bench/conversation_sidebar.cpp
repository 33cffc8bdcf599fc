// The conversation sidebar holding 1,000 and 10,000 conversations: the cost of one scrolled
// frame, and of a search answered by the fake backend and drawn. Rows are built only in view,
// so the frame at 10,000 should cost about what it costs at 1,000 (within 1.2x).
#include "fake_backend.h"
#include "kit/kit_button.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "shell/app_sidebar.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;

namespace {

QJsonObject conversation(int n)
{
    return QJsonObject{{QStringLiteral("id"), QStringLiteral("c-%1").arg(n)},
                       {QStringLiteral("userId"), QStringLiteral("U1")},
                       {QStringLiteral("title"), QStringLiteral("Conversation %1 about the spring menu").arg(n)},
                       {QStringLiteral("source"), QStringLiteral("USER_INITIATED")},
                       {QStringLiteral("status"), QStringLiteral("ACTIVE")},
                       {QStringLiteral("createdAt"), QStringLiteral("2026-03-01T09:00:00.000Z")},
                       {QStringLiteral("updatedAt"), QStringLiteral("2026-03-01T09:00:00.000Z")}};
}

// A backend of `count` conversations, paged and searched by title like the API.
struct Fixture {
    FakeBackend backend;
    QList<QJsonObject> items;
    std::unique_ptr<QWidget> window;
    AppSidebar *sidebar = nullptr;

    explicit Fixture(int count)
    {
        for (int i = 0; i < count; ++i)
            items.append(conversation(i));
        backend.setRecording(false);
        backend.on(QStringLiteral("GET"), QStringLiteral("/conversations"), [this](const FakeRequest &r) {
            const int page = std::max(1, r.queryValue(QStringLiteral("page")).toInt());
            const int limit = std::max(1, r.queryValue(QStringLiteral("limit")).toInt());
            const QString search = r.queryValue(QStringLiteral("search"));
            QJsonArray slice;
            int matched = 0;
            for (const QJsonObject &item : std::as_const(items)) {
                if (!search.isEmpty() && !item.value(QStringLiteral("title")).toString().contains(search))
                    continue;
                if (matched >= (page - 1) * limit && matched < page * limit)
                    slice.append(item);
                ++matched;
            }
            const bool more = page * limit < matched;
            return FakeResponse::json(QJsonObject{
                {QStringLiteral("status"), QStringLiteral("success")},
                {QStringLiteral("data"),
                 QJsonObject{{QStringLiteral("items"), slice},
                             {QStringLiteral("pagination"),
                              QJsonObject{{QStringLiteral("page"), page}, {QStringLiteral("hasMore"), more}}}}}});
        });
        startWithFakeBackend(backend);
        window = std::make_unique<QWidget>();
        window->resize(600, 900);
        OverlayHost::install(window.get());
        sidebar = new AppSidebar(window.get());
        sidebar->setGeometry(0, 0, 280, 900);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        waitUntil([this] { return !sidebar->isLoading(); });
        // Every page in, by scrolling to the end until the server has no more.
        QScrollBar *bar = sidebar->list()->verticalScrollBar();
        while (sidebar->hasMore()) {
            bar->setValue(bar->maximum());
            waitUntil([this] { return !sidebar->loadingMore(); });
            bar->setValue(0);
        }
    }

    template <typename Done>
    static void waitUntil(Done done)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 60'000)
            settle();
    }

    // One turn of the event loop as the application's would run it, rows dropped on the way
    // deleted (processEvents alone leaves them).
    static void settle()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void BM_SidebarScrollFrame(benchmark::State &state)
{
    Fixture fixture(int(state.range(0)));
    QScrollBar *bar = fixture.sidebar->list()->verticalScrollBar();
    const int step = 40;
    int value = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        value = value + step > bar->maximum() ? 0 : value + step;
        bar->setValue(value);
        QPixmap frame = fixture.sidebar->grab();
        benchmark::DoNotOptimize(frame);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // A scroll past 80 % asks for nothing more: every page is in.
    }
    state.counters["conversations"] = double(fixture.sidebar->conversations().size());
    state.counters["rows_built"] = double(fixture.sidebar->list()->builtRows().size());
}

void BM_SidebarSearch(benchmark::State &state)
{
    Fixture fixture(int(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Alternate between two terms so that each submit is a new one.
        if (!fixture.sidebar->searchOpen())
            fixture.sidebar->searchToggle()->click();
        fixture.sidebar->searchField()->setText(QStringLiteral("Conversation %1 ").arg(++n % 2 ? 7 : 9));
        QTest::keyClick(fixture.sidebar->searchField(), Qt::Key_Return);
        Fixture::waitUntil([&] { return !fixture.sidebar->isLoading(); });
        QPixmap frame = fixture.sidebar->grab();
        benchmark::DoNotOptimize(frame);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["matches"] = double(fixture.sidebar->conversations().size());
}

} // namespace

BENCHMARK(BM_SidebarScrollFrame)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);
BENCHMARK(BM_SidebarSearch)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
