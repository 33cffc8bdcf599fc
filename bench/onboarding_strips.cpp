// What still wakes the UI thread once an onboarding strip is done: the ingestion strip after it
// settled and faded, the dock after its close control, and the progress and flavour strips
// after their page is hidden. Each is left alone for five seconds; none should wake it at all.
#include "fake_backend.h"
#include "features/onboarding/ingestion_progress_strip.h"
#include "features/onboarding/onboarding_flavor_strip.h"
#include "features/onboarding/onboarding_progress_strip.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QHash>
#include <QJsonArray>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

// Keeps events flowing while it waits, so the strips' timers, animations and replies go on; a
// plain sleep would freeze them.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Installed on the application, so it sees the events of every object on the UI thread. It only
// counts: returning false lets each event go on to its receiver.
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

// The values are the benchmark's arguments 0, 1 and 2, in the order its argument name spells out,
// so reordering them changes which case a run measures.
enum class Done { settledAndFaded, closed, hiddenPage };

// One backend serves all three cases: the statics start it on the first call and later calls reuse
// it, which is why each run clears the routes first.
test::FakeBackend &backend()
{
    static test::FakeBackend b;
    static const bool started = test::startWithFakeBackend(b);
    Q_UNUSED(started);
    return b;
}

void BM_StripWakeUpsWhenDone(benchmark::State &state)
{
    const auto done = static_cast<Done>(state.range(0));
    constexpr int windowMs = 5000;
    test::FakeBackend &b = backend();
    b.clearRoutes();
    b.on(u"GET"_s, u"/onboarding/ingestion-status"_s,
         test::FakeResponse::json(QJsonObject{
             {u"connectors"_s, QJsonArray{QJsonObject{{u"connector"_s, u"gmail"_s}, {u"state"_s, u"done"_s}}}}}));
    int wakeUps = 0;
    WakeCounter counter;
    for (auto _ : state) {
        QWidget window;
        window.resize(1200, 800);
        auto *page = new QWidget(&window);
        page->resize(1200, 800);
        auto *column = new QVBoxLayout(page);
        auto *progress = new OnboardingProgressStrip(2, 5, page);
        column->addWidget(progress);
        PersonaRole role;
        role.flavorLines = {u"Reading your reviews."_s, u"Mapping your week."_s};
        column->addWidget(new OnboardingFlavorStrip(role, 4000, page));
        auto *strip = new IngestionProgressStrip(OnboardingWalkerApi(), page);
        column->addWidget(strip);
        window.show();
        runFor(1000);
        switch (done) {
        // Waits 1.5 seconds past the strip's own hide delay, leaving room for the fade to end
        // before counting starts.
        case Done::settledAndFaded: runFor(IngestionProgressStrip::settledHideMs + 1500); break;
        case Done::closed:
            if (QAbstractButton *close = strip->closeButton())
                close->click();
            runFor(500);
            break;
        case Done::hiddenPage:
            page->hide();
            runFor(500);
            break;
        }
        if (done != Done::hiddenPage)
            page->hide(); // the progress and flavour strips go with their page
        // Lets the work set off by hiding the page drain, so it is not counted.
        runFor(300);
        QTimer end;
        end.setSingleShot(true);
        // The timer that ends the window is the bench's own and must not count as a strip's; the
        // counts restart here because setup fired timers too.
        counter.ignored = &end;
        counter.timers = 0;
        counter.byReceiver.clear();
        int awake = 0;
        // Counts every return of the dispatcher from waiting, whatever the cause, so it also
        // catches wake-ups without a timer event. With 7 returns, 5 are reported; with 2, none.
        const QMetaObject::Connection woke = QObject::connect(QAbstractEventDispatcher::instance(),
                                                              &QAbstractEventDispatcher::awake, [&awake] { ++awake; });
        QCoreApplication::instance()->installEventFilter(&counter);
        QEventLoop loop;
        QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
        end.start(windowMs);
        loop.exec();
        QCoreApplication::instance()->removeEventFilter(&counter);
        // The dispatcher outlives this pass and the lambda holds a reference to the local count,
        // so the connection must end here.
        QObject::disconnect(woke);
        // The loop's start and the ending timer each wake the dispatcher once.
        wakeUps = std::max(0, awake - 2);
        state.counters["strip_shown"] = strip->isVisible() ? 1 : 0;
    }
    state.counters["wake_ups_in_5s"] = wakeUps;
    state.counters["timer_events_in_5s"] = counter.timers;
    for (auto it = counter.byReceiver.cbegin(); it != counter.byReceiver.cend(); ++it)
        std::fprintf(stderr, "  timer events for %s: %d\n", qPrintable(it.key()), it.value());
}

} // namespace

// One iteration is enough, since a pass is mostly waiting: the hidden page case takes 1,000 + 500
// + 300 + 5,000 ms, about 6.8 seconds. The result is in the counters, not in the time.
BENCHMARK(BM_StripWakeUpsWhenDone)
    ->ArgName("faded0_closed1_hidden2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
