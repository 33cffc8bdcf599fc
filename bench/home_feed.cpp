// The mobile home's card feed: one scroll event of the empty state (only the monogram follows
// it), one change of the floating composer's published height (only the bottom padding moves),
// and the wake-ups of an idle home over five seconds, empty and with cards.
#include "features/dashboard/mobile_widget_carousel.h"
#include "features/dashboard/widget_tile.h"
#include "features/home/home_card_feed.h"
#include "features/home/mobile_home_page.h"
#include "state/floating_composer_metrics.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace solmek;

namespace {

QList<HomeWidget> cards(int n)
{
    QList<HomeWidget> out;
    for (int i = 0; i < n; ++i) {
        HomeWidget w;
        w.id = QStringLiteral("module-%1").arg(i);
        w.title = QStringLiteral("Card %1").arg(i);
        w.metadata = QJsonObject{
            {QStringLiteral("shapeId"), QStringLiteral("shape-%1").arg(i)},
            {QStringLiteral("analysis"), QJsonObject{{QStringLiteral("headline"), QStringLiteral("Worth a look")}}}};
        out.append(w);
    }
    return out;
}

void useCards(QList<HomeWidget> list)
{
    HomeCardFeed::setCardSourceForTesting(
        [list](WidgetFetchOptions) -> QCoro::Task<QList<HomeWidget>> { co_return list; });
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One scroll step of the empty state, painted. Counters: the feed's layout passes per event
// (none: only the monogram repaints) and the monogram's paints per event.
void BM_EmptyStateScroll(benchmark::State &state)
{
    useCards({});
    HomeCardFeed feed(MobileHomePage::homePresets(), [] { return false; });
    feed.resize(420, 500);
    feed.show();
    spin(300);
    QScrollBar *bar = feed.emptyScroll()->verticalScrollBar();
    const int passes = feed.layoutPasses();
    const int paints = feed.monogram()->paintCount();
    int step = 0;
    for (auto _ : state) {
        bar->setValue((++step % 2) ? 60 : 20);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    state.counters["layout_passes_per_event"] =
        double(feed.layoutPasses() - passes) / double(std::max<qint64>(1, state.iterations()));
    state.counters["monogram_paints_per_event"] =
        double(feed.monogram()->paintCount() - paints) / double(std::max<qint64>(1, state.iterations()));
    state.counters["scroll_range"] = bar->maximum();
}

// One change of the composer's height under the empty state or a feed of cards. Counters: the
// feed's own placing passes per change (one: the padding), the tiles' layout passes per change
// (the carousel's pages get a new height, so their row caps are checked again) and the inset.
void BM_ComposerHeightChange(benchmark::State &state)
{
    useCards(cards(int(state.range(0))));
    HomeCardFeed feed(MobileHomePage::homePresets(), [] { return false; });
    feed.resize(420, 820);
    feed.show();
    spin(500);
    auto tilePasses = [&feed] {
        int n = 0;
        for (WidgetTile *tile : feed.carousel()->tiles())
            n += tile ? tile->rebuildPasses() : 0;
        return n;
    };
    const int before = tilePasses();
    const int placed = feed.layoutPasses();
    int step = 0;
    for (auto _ : state) {
        FloatingComposerMetrics::instance()->setHeight((++step % 2) ? 120 : 80);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    const double changes = double(std::max<qint64>(1, state.iterations()));
    state.counters["feed_placing_passes_per_change"] = double(feed.layoutPasses() - placed) / changes;
    state.counters["tile_layout_passes_per_change"] = double(tilePasses() - before) / changes;
    state.counters["bottom_inset"] = feed.bottomInset();
    FloatingComposerMetrics::instance()->setHeight(0);
}

class WakeCounter : public QObject {
public:
    const QObject *ignored = nullptr;
    int timers = 0;
    QHash<QString, int> byReceiver;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && watched != ignored) {
            ++timers;
            ++byReceiver[QString::fromLatin1(watched->metaObject()->className())];
        }
        return false;
    }
};

// A plain mobile home that has loaded, left alone for five seconds: the dispatcher's wake-ups
// and the timer events in that window (none of either); the receivers are printed when any came.
void BM_IdleHomeWakeUps(benchmark::State &state)
{
    constexpr int windowMs = 5000;
    int wakeUps = 0;
    WakeCounter counter;
    for (auto _ : state) {
        useCards(cards(int(state.range(0))));
        MobileHomePage page(std::nullopt, std::nullopt, false);
        page.resize(420, 820);
        page.show();
        spin(1500);
        QTimer end;
        end.setSingleShot(true);
        counter.ignored = &end;
        counter.timers = 0;
        counter.byReceiver.clear();
        int awake = 0;
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        const QMetaObject::Connection woke =
            QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&awake] { ++awake; });
        QCoreApplication::instance()->installEventFilter(&counter);
        QEventLoop loop;
        QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
        end.start(windowMs);
        loop.exec();
        QCoreApplication::instance()->removeEventFilter(&counter);
        QObject::disconnect(woke);
        // The loop's start and the ending timer each wake the dispatcher once.
        wakeUps = std::max(0, awake - 2);
    }
    state.counters["wake_ups_in_5s"] = wakeUps;
    state.counters["timer_events_in_5s"] = counter.timers;
    for (auto it = counter.byReceiver.cbegin(); it != counter.byReceiver.cend(); ++it)
        std::fprintf(stderr, "  timer events for %s: %d\n", qPrintable(it.key()), it.value());
}

} // namespace

BENCHMARK(BM_EmptyStateScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposerHeightChange)->ArgName("cards")->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleHomeWakeUps)->ArgName("cards")->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
