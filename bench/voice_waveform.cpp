// One frame of the speech page's waveform: the twelve rings of stars stamped from their cached
// sprites. The cost per star at the full 960 stars should stay close to that at 240, so a frame
// costs its blits and nothing that grows faster than the stars.
#include "features/voice/donut_waveform_painter.h"
#include "theme/app_theme.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>

using namespace solmek;

namespace {

// range(0): stars per ring (12 rings).
void BM_WaveformFrame(benchmark::State &state)
{
    const int perRing = int(state.range(0));
    QImage canvas(900, 700, QImage::Format_ARGB32_Premultiplied);
    QColor stars = AppTheme::schemeSecondary();
    stars.setAlphaF(0.6);
    DonutWaveformPainter donut(stars);
    double value = 0;
    for (auto _ : state) {
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        donut.paint(p, canvas.size(), value, perRing);
        p.end();
        benchmark::DoNotOptimize(canvas.bits());
        value += 1.0 / 480; // 60 frames a second over the 8 s period
        if (value >= 1)
            value -= 1;
    }
    const double starsPerFrame = double(perRing) * DonutWaveformPainter::kRings;
    state.counters["stars"] = starsPerFrame;
    state.counters["per_star"] = benchmark::Counter(starsPerFrame * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaveformFrame)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
