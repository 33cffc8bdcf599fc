// Painting a card whose size changes on every paint (a resize, a growing animation): through
// the nine-slice cache the cost per paint stays flat and nothing is blurred after the first
// paint; blurred as a whole, every new size costs a blur.
#include "theme/app_theme.h"
#include "theme/shadow_painter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

using namespace solmek;

namespace {

constexpr int kSizes = 200;

QSize cardSize(int i) { return {240 + 3 * i, 120 + i}; }

enum class Way { sliced, whole };

// One iteration paints the card once, at the next of 200 sizes.
void paintCards(benchmark::State &state, Way way)
{
    QImage canvas(1000, 480, QImage::Format_ARGB32_Premultiplied);
    const BoxDecoration card = AppTheme::cleanCardDecoration();
    const int rendersBefore = ShadowPainter::renderCount();
    int i = 0;
    for (auto _ : state) {
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(QPointF(60, 60), QSizeF(cardSize(i)));
        if (way == Way::sliced)
            ShadowPainter::paint(p, box, card, card.shadows);
        else
            ShadowPainter::paintWhole(p, box, card, card.shadows);
        p.fillRect(box, card.fill);
        p.end();
        benchmark::DoNotOptimize(canvas.bits());
        i = (i + 1) % kSizes;
    }
    state.counters["blurs_per_paint"] =
        benchmark::Counter(double(ShadowPainter::renderCount() - rendersBefore), benchmark::Counter::kAvgIterations);
}

void BM_CardOfChangingSize_Sliced(benchmark::State &state) { paintCards(state, Way::sliced); }
void BM_CardOfChangingSize_Whole(benchmark::State &state) { paintCards(state, Way::whole); }

// The sliced paint at one size: the cost barely follows the card's size.
void BM_CardSliced_BySize(benchmark::State &state)
{
    const int width = int(state.range(0));
    QImage canvas(width + 120, width / 2 + 120, QImage::Format_ARGB32_Premultiplied);
    const BoxDecoration card = AppTheme::cleanCardDecoration();
    for (auto _ : state) {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        ShadowPainter::paint(p, QRectF(60, 60, width, width / 2), card, card.shadows);
        p.end();
        benchmark::DoNotOptimize(canvas.bits());
    }
}

} // namespace

BENCHMARK(BM_CardOfChangingSize_Sliced)->Iterations(kSizes * 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardOfChangingSize_Whole)->Iterations(kSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardSliced_BySize)->Arg(200)->Arg(600)->Arg(1200)->Unit(benchmark::kMicrosecond);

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
