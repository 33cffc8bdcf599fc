// The dashboard grid: first paint of 43 tiles of 50 rows, and one module update, which must
// touch only its own tile.
#include "models/home_widget.h"
#include "pages/dashboard/v2_dashboard_page.h"
#include "widget_bench_main.h"
#include "widgets/dashboard/widget_tile.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QPixmap>

using namespace solmek;

namespace {

constexpr int kTiles = 43;
constexpr int kRows = 50;

HomeWidget cardOf(int index, int revision)
{
    QJsonArray rows;
    for (int r = 0; r < kRows; ++r)
        rows.append(QJsonObject{
            {QStringLiteral("id"), QStringLiteral("r%1").arg(r)},
            {QStringLiteral("title"), QStringLiteral("Item %1 of module %2 (rev %3)").arg(r).arg(index).arg(revision)},
            {QStringLiteral("subtitle"), QStringLiteral("Something worth a glance")},
            {QStringLiteral("trailing"), QJsonObject{{QStringLiteral("kind"), QStringLiteral("badge")},
                                                     {QStringLiteral("value"), QStringLiteral("%1").arg(r)}}}});
    HomeWidget card;
    card.id = QStringLiteral("module_%1").arg(index);
    card.title = QStringLiteral("Module %1").arg(index);
    card.subtitle = QStringLiteral("50 rows");
    card.icon = QStringLiteral("list-checks");
    card.metadata =
        QJsonObject{{QStringLiteral("previewItems"), rows},
                    {QStringLiteral("supportedSizes"),
                     QJsonArray{QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large")}}};
    return card;
}

QList<HomeWidget> cards(int changed = -1)
{
    QList<HomeWidget> out;
    for (int i = 0; i < kTiles; ++i)
        out.append(cardOf(i, i == changed ? 1 : 0));
    return out;
}

void BM_GridFirstPaint(benchmark::State &state)
{
    const QList<HomeWidget> all = cards();
    for (auto _ : state) {
        QWidget window;
        window.resize(1440, 900);
        QElapsedTimer timer;
        timer.start();
        DashboardBody *body = DashboardBody::forPreview(all, DashboardViewMode::grid, &window);
        body->resize(window.size());
        window.show();
        QPixmap frame = window.grab();
        benchmark::DoNotOptimize(frame);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

void BM_OneModuleUpdate(benchmark::State &state)
{
    QWidget window;
    window.resize(1440, 900);
    DashboardBody *body = DashboardBody::forPreview(cards(), DashboardViewMode::grid, &window);
    body->resize(window.size());
    window.show();
    QPixmap first = window.grab();
    benchmark::DoNotOptimize(first);
    int revision = 0;
    int otherRebuilds = 0;
    for (auto _ : state) {
        ++revision;
        QList<HomeWidget> next = cards();
        next[7] = cardOf(7, revision);
        const QList<WidgetTile *> before = body->tilesInOrder();
        QElapsedTimer timer;
        timer.start();
        body->showPreviewCards(next);
        QPixmap frame = window.grab();
        benchmark::DoNotOptimize(frame);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        const QList<WidgetTile *> after = body->tilesInOrder();
        for (int i = 0; i < after.size(); ++i)
            if (i != 7 && (after.at(i) != before.at(i)))
                ++otherRebuilds;
    }
    state.counters["otherTilesReplaced"] = otherRebuilds;
    state.counters["blocksRebuiltInChangedTile"] = body->tilesInOrder().at(7)->lastRebuildCount();
}

} // namespace

BENCHMARK(BM_GridFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneModuleUpdate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
