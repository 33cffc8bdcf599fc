// The lab's composing step left alone: the share of one core its frame timer and pulse take on the
// real clock (it should stay under 3 %), and what one pulse tick repaints on the tests' clock: the
// band's own rectangle and nothing else.
#include "bench_process.h"
#include "fake_poll_clock.h"
#include "features/onboarding_lab/lab_persona.h"
#include "features/onboarding_lab/lab_strategize_views.h"
#include "features/onboarding_lab/step7_ivra_composes_content.h"
#include "theme/app_fonts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPaintEvent>
#include <QTimer>

using namespace solmek;

namespace {

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The union of every region painted, in window coordinates.
class PaintRecorder : public QObject {
public:
    QWidget *window = nullptr;
    QRegion painted;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->window() == window)
                painted += static_cast<QPaintEvent *>(event)->region().translated(w->mapTo(window, QPoint(0, 0)));
        }
        return false;
    }
};

qint64 area(const QRegion &region)
{
    qint64 total = 0;
    for (const QRect &r : region)
        total += qint64(r.width()) * r.height();
    return total;
}

// The step shown and idle for three seconds on the real clock: thread CPU time over wall time.
void BM_ComposingIdleCpu(benchmark::State &state)
{
    double percent = 0;
    for (auto _ : state) {
        QWidget window;
        window.resize(780, 1000);
        auto *step = new Step7IvraComposesContent(labPersonas().first(), OnboardingMode::reonboarding, &window);
        step->setGeometry(30, 0, 720, 1000);
        window.show();
        runFor(500);
        const qint64 cpu0 = bench::threadCpuNs();
        QElapsedTimer wall;
        wall.start();
        runFor(3000);
        const qint64 cpu = bench::threadCpuNs() - cpu0;
        percent = 100.0 * double(cpu) / double(wall.nsecsElapsed());
    }
    state.counters["cpu_percent_of_one_core"] = percent;
}
BENCHMARK(BM_ComposingIdleCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

// One pulse tick: what it repaints, against the band's rectangle.
void BM_PulseTickRepaint(benchmark::State &state)
{
    test::FakePollClock clock;
    QWidget window;
    window.resize(780, 1000);
    auto *step = new Step7IvraComposesContent(labPersonas().first(), OnboardingMode::reonboarding, &window);
    step->setClock(clock);
    step->setGeometry(30, 0, 720, 1000);
    window.show();
    runFor(300);
    PaintRecorder recorder;
    recorder.window = &window;
    qApp->installEventFilter(&recorder);
    qint64 painted = 0;
    qint64 outside = 0;
    const QRect band(step->band()->mapTo(&window, QPoint(0, 0)), step->band()->size());
    for (auto _ : state) {
        recorder.painted = QRegion();
        clock.advance(33);
        // The repaint is posted; drawing it is part of the tick.
        window.repaint(QRegion());
        QCoreApplication::processEvents();
        painted = area(recorder.painted);
        outside = area(recorder.painted.subtracted(band));
    }
    qApp->removeEventFilter(&recorder);
    state.counters["painted_px"] = double(painted);
    state.counters["band_px"] = double(band.width()) * band.height();
    state.counters["painted_outside_band_px"] = double(outside);
}
BENCHMARK(BM_PulseTickRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::ensureLoaded();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
