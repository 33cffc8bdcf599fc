// The dashboard at rest and in motion: one page turn of the carousel, frame by frame at 50 fps,
// for a few cards and for many; and the wake-ups of an idle dashboard over five seconds.
#include "features/dashboard/mobile_widget_carousel.h"
#include "features/dashboard/v2_dashboard_page.h"
#include "models/home_widget.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHash>
#include <QJsonArray>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cstdio>

#if defined(Q_OS_UNIX)
#include <time.h>
#endif

using namespace solmek;

namespace {

// CPU time of the calling thread, so other work on the machine does not count; wall time where
// the platform has no such clock.
double threadMs()
{
#if defined(Q_OS_UNIX)
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
#else
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return double(clock.nsecsElapsed()) / 1e6;
#endif
}

// A card as the feed brings one: seven rows, a chart on every third, a suggested action on
// every fourth, so the pages differ as in a real feed.
HomeWidget cardOf(int index)
{
    QJsonArray rows;
    for (int r = 0; r < 7; ++r)
        rows.append(QJsonObject{
            {QStringLiteral("id"), QStringLiteral("r%1").arg(r)},
            {QStringLiteral("title"), QStringLiteral("Item %1 of module %2").arg(r).arg(index)},
            {QStringLiteral("subtitle"), QStringLiteral("Something worth a glance")},
            {QStringLiteral("trailing"), QJsonObject{{QStringLiteral("kind"), QStringLiteral("badge")},
                                                     {QStringLiteral("value"), QStringLiteral("%1").arg(r)}}}});
    QJsonObject metadata{{QStringLiteral("previewItems"), rows},
                         {QStringLiteral("supportedSizes"),
                          QJsonArray{QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large")}}};
    if (index % 3 == 0)
        metadata.insert(QStringLiteral("previewVisual"),
                        QJsonObject{{QStringLiteral("kind"), QStringLiteral("sparkline")},
                                    {QStringLiteral("series"), QJsonArray{3, 5, 4, 8, 6, 9, 7}},
                                    {QStringLiteral("caption"), QStringLiteral("Last 7 days")}});
    if (index % 4 == 0)
        metadata.insert(QStringLiteral("suggestedActions"),
                        QJsonArray{QJsonObject{{QStringLiteral("title"), QStringLiteral("Answer the supplier")},
                                               {QStringLiteral("tone"), QStringLiteral("warning")},
                                               {QStringLiteral("actionLabel"), QStringLiteral("Open")},
                                               {QStringLiteral("route"), QStringLiteral("/tasks")}}});
    HomeWidget card;
    card.id = QStringLiteral("module_%1").arg(index);
    card.title = QStringLiteral("Module %1").arg(index);
    card.subtitle = QStringLiteral("7 rows");
    card.icon = QStringLiteral("list-checks");
    card.metadata = metadata;
    return card;
}

QList<HomeWidget> cards(int count)
{
    QList<HomeWidget> out;
    for (int i = 0; i < count; ++i)
        out.append(cardOf(i));
    return out;
}

// The carousel's own page animation (its other animations fade the chevrons).
QVariantAnimation *pageAnimation(MobileWidgetCarousel &carousel)
{
    for (QVariantAnimation *a : carousel.findChildren<QVariantAnimation *>(Qt::FindDirectChildrenOnly))
        if (a->duration() == MobileWidgetCarousel::pageMs)
            return a;
    return nullptr;
}

// One page turn per iteration (forward until the last card, then back), driven frame by frame
// at 20 ms steps: each frame is the animation's step, the layout it asks for and a synchronous
// paint, timed on the UI thread's CPU clock. The iteration time is the turn's frame work; the counters give the worst frame (a
// 50 fps turn keeps it under 20 ms), the worst of the frames that only slide, the mean frame
// and the tiles alive after the turn.
void BM_CarouselPageTurn(benchmark::State &state)
{
    const int count = int(state.range(0));
    QWidget window;
    window.resize(420, 760);
    auto *layout = new QVBoxLayout(&window);
    auto *carousel = new MobileWidgetCarousel({}, &window);
    layout->addWidget(carousel);
    window.show();
    QCoreApplication::processEvents();
    carousel->setState(cards(count), {}, false, false);
    QCoreApplication::processEvents();
    carousel->repaint();
    QVariantAnimation *move = pageAnimation(*carousel);
    if (!move) {
        state.SkipWithError("the carousel has no page animation");
        return;
    }
    constexpr int frameMs = 20;
    bool forward = true;
    double worstMs = 0;
    double worstSlideMs = 0;
    double frameTotalMs = 0;
    int frames = 0;
    int unturned = 0;
    int mostTiles = 0;
    double settleTotalMs = 0;
    for (auto _ : state) {
        if (forward && carousel->currentIndex() >= count - 1)
            forward = false;
        else if (!forward && carousel->currentIndex() <= 0)
            forward = true;
        const int from = carousel->currentIndex();
        double turnMs = 0;
        double frameFrom = threadMs();
        forward ? carousel->goNext() : carousel->goPrev();
        move->pause();
        for (int t = 0;; t = std::min(t + frameMs, MobileWidgetCarousel::pageMs)) {
            const int indexBefore = carousel->currentIndex();
            if (t > 0) {
                frameFrom = threadMs();
                move->setCurrentTime(t);
            }
            QCoreApplication::sendPostedEvents();
            carousel->repaint();
            const double ms = threadMs() - frameFrom;
            // The frame where the page changes builds the next neighbour's tile; the others
            // only move and paint.
            if (t > 0 && carousel->currentIndex() == indexBefore)
                worstSlideMs = std::max(worstSlideMs, ms);
            turnMs += ms;
            frameTotalMs += ms;
            worstMs = std::max(worstMs, ms);
            ++frames;
            if (t >= MobileWidgetCarousel::pageMs)
                break;
        }
        state.SetIterationTime(turnMs / 1e3);
        if (carousel->currentIndex() == from)
            ++unturned;
        mostTiles = std::max(mostTiles, int(carousel->tiles().size()));
        // After the last frame: the neighbour the turn owes, the chevrons' fades, deferred deletes.
        const double settleFrom = threadMs();
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        settleTotalMs += threadMs() - settleFrom;
    }
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["worst_frame_without_a_new_page_ms"] = worstSlideMs;
    state.counters["mean_frame_ms"] = frameTotalMs / std::max(1, frames);
    state.counters["fps_at_worst_frame"] = worstMs > 0 ? 1000.0 / worstMs : 0;
    state.counters["tiles_alive"] = mostTiles;
    state.counters["after_the_turn_ms"] = settleTotalMs / double(std::max<qint64>(1, state.iterations()));
    state.counters["turns_that_did_not_turn"] = unturned;
}

// Counts what wakes the UI thread: the dispatcher's wake-ups and the timer events delivered,
// with the class of each timer's receiver, leaving out the one timer that ends the window.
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

// The last is no idle dashboard: a carousel still loading breathes, which the counts must show.
enum class Idle { grid, briefing, carousel, loadingCarousel };

// A dashboard that has loaded and stopped streaming, with its header controls, left alone for
// five seconds after it settled. Counters: the dispatcher's wake-ups and the timer events in
// that window (an idle dashboard has none of either); the receivers are printed when any came.
void BM_IdleDashboardWakeUps(benchmark::State &state)
{
    const auto idle = static_cast<Idle>(state.range(0));
    constexpr int windowMs = 5000;
    constexpr int settleMs = 1500;
    int wakeUps = 0;
    int rawAwake = 0;
    WakeCounter counter;
    for (auto _ : state) {
        QWidget window;
        window.resize(1280, 900);
        auto *column = new QVBoxLayout(&window);
        if (idle == Idle::carousel || idle == Idle::loadingCarousel) {
            auto *carousel = new MobileWidgetCarousel({}, &window);
            carousel->setState(cards(12), {}, idle == Idle::loadingCarousel, false);
            column->addWidget(carousel);
        } else {
            DashboardBody *body = DashboardBody::forPreview(
                cards(12), idle == Idle::grid ? DashboardViewMode::grid : DashboardViewMode::briefing, &window);
            auto *header = new QHBoxLayout;
            header->addStretch(1);
            for (const auto &build : body->chromeActions())
                header->addWidget(build());
            column->addLayout(header);
            column->addWidget(body, 1);
        }
        window.show();
        // Entrance work (layouts, fades, the first paints) ends before the window opens.
        {
            QEventLoop settle;
            QTimer::singleShot(settleMs, &settle, &QEventLoop::quit);
            settle.exec();
        }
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
        rawAwake = awake;
    }
    state.counters["wake_ups_in_5s"] = wakeUps;
    state.counters["timer_events_in_5s"] = counter.timers;
    state.counters["dispatcher_awake_signals"] = rawAwake;
    for (auto it = counter.byReceiver.cbegin(); it != counter.byReceiver.cend(); ++it)
        std::fprintf(stderr, "  timer events for %s: %d\n", qPrintable(it.key()), it.value());
}

} // namespace

BENCHMARK(BM_CarouselPageTurn)
    ->ArgName("cards")
    ->Arg(5)
    ->Arg(43)
    ->Arg(86)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK(BM_IdleDashboardWakeUps)
    ->ArgName("grid0_briefing1_carousel2_loading3")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
