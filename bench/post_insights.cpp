// The post insights sheet: parsing 200 metrics (the Facebook list form and a flat object)
// should take under 1 ms; each frame of the panel's and the sheet's slide, the window under
// them painted whole, should paint within 16 ms.
#include "models/post_insights.h"
#include "features/social/post_insights_frame.h"
#include "features/social/post_insights_sheet.h"
#include "platform/overlay_host.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QPixmap>

using namespace solmek;

namespace {

QJsonObject facebookInsights(int count)
{
    QJsonArray data;
    for (int i = 0; i < count; ++i) {
        const QJsonValue value = i % 5 == 0
                                     ? QJsonValue(QJsonObject{{QStringLiteral("like"), i}, {QStringLiteral("love"), 2}})
                                     : QJsonValue(1000 + i * 7);
        data.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("post_metric_%1_unique").arg(i)},
                                {QStringLiteral("values"), QJsonArray{QJsonObject{{QStringLiteral("value"), value}}}}});
    }
    return QJsonObject{{QStringLiteral("data"), data}};
}

QJsonObject flatInsights(int count)
{
    QJsonObject out;
    for (int i = 0; i < count; ++i)
        out.insert(QStringLiteral("metric_%1_count").arg(i), 10.5 + i);
    return out;
}

void BM_ParseFacebookInsights(benchmark::State &state)
{
    const QJsonObject insights = facebookInsights(int(state.range(0)));
    for (auto _ : state) {
        PostInsightMetrics metrics = parsePostInsights(QStringLiteral("facebook"), insights);
        benchmark::DoNotOptimize(metrics);
    }
}
BENCHMARK(BM_ParseFacebookInsights)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_ParseFlatInsights(benchmark::State &state)
{
    const QJsonObject insights = flatInsights(int(state.range(0)));
    for (auto _ : state) {
        PostInsightMetrics metrics = parsePostInsights(QStringLiteral("linkedin"), insights);
        benchmark::DoNotOptimize(metrics);
    }
}
BENCHMARK(BM_ParseFlatInsights)->Arg(200)->Unit(benchmark::kMicrosecond);

// One frame of the slide: the progress moved and the window painted whole. Arg 0: the panel
// of a wide window, 1: the bottom sheet of a narrow one.
void BM_PaintSlideFrame(benchmark::State &state)
{
    const bool panel = state.range(0) == 0;
    QWidget window;
    window.resize(panel ? QSize(1280, 800) : QSize(600, 900));
    OverlayHost *host = OverlayHost::install(&window);
    window.show();
    PostInsightsInput input;
    input.platform = QStringLiteral("twitter");
    input.postId = QStringLiteral("t-1");
    input.postText = QStringLiteral("Our Saturday tasting is back: three new single-origin coffees, 10 am to noon.");
    input.metrics = flatInsights(12);
    input.likeCount = 164;
    input.commentCount = 7;
    input.shareCount = 18;
    auto *frame = new PostInsightsFrame(new PostInsightsSheet(input),
                                        panel ? PostInsightsFrame::Mode::panel : PostInsightsFrame::Mode::sheet);
    host->push(frame);
    QPixmap target(window.size());
    int step = 0;
    for (auto _ : state) {
        frame->setSlideProgress((step++ % 16) / 15.0);
        window.render(&target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_PaintSlideFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
