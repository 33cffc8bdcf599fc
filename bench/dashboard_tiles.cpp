// The dashboard grid: first paint of 43 tiles of 50 rows, and one module update, which must
// touch only its own tile.
#include "features/dashboard/v2_dashboard_page.h"
#include "features/dashboard/visual_chart.h"
#include "features/dashboard/widget_tile.h"
#include "models/home_widget.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QJsonArray>
#include <QPixmap>
#include <QVBoxLayout>

using namespace solmek;

namespace {

// BM_OneModuleUpdate addresses the tile at position 7 directly, so this must stay above 7.
constexpr int kTiles = 43;
// cardOf also writes this number into its subtitle as plain text, so change the two together.
constexpr int kRows = 50;

// The revision goes into the row titles and nowhere else: cardOf(7, 2) starts with "Item 0 of
// module 7 (rev 2)", while ids, badges and card fields match those of cardOf(7, 0). Two revisions
// of a card thus differ by text under unchanged row ids.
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

// The default of -1 matches no index, so every card comes out at revision 0.
QList<HomeWidget> cards(int changed = -1)
{
    QList<HomeWidget> out;
    for (int i = 0; i < kTiles; ++i)
        out.append(cardOf(i, i == changed ? 1 : 0));
    return out;
}

void BM_GridFirstPaint(benchmark::State &state)
{
    // Built once ahead of the loop, so making the JSON is not part of the measured time.
    const QList<HomeWidget> all = cards();
    for (auto _ : state) {
        // A fresh window per iteration makes each pass a first paint. It is created before the
        // timer starts and destroyed after the time is recorded, so neither end is counted.
        QWidget window;
        window.resize(1440, 900);
        QElapsedTimer timer;
        timer.start();
        DashboardBody *body = DashboardBody::forPreview(all, DashboardViewMode::grid, &window);
        // The window has no layout to size the body, so it gets the window's size by hand.
        body->resize(window.size());
        window.show();
        // The grab renders at once, without waiting for the event loop to deliver a paint, so the
        // paint falls inside the timed span.
        QPixmap frame = window.grab();
        benchmark::DoNotOptimize(frame);
        // Manual time is given in seconds: 25,000,000 ns becomes 0.025.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

// A provider pass builds every card's metadata afresh from the module maps it keeps: a new
// object at the top, the module's own values inside.
HomeWidget rebuiltFromItsModule(const HomeWidget &card)
{
    // The result equals the card by value but carries a newly built top-level object. The card's
    // metadata must be set, since it is dereferenced unchecked; cardOf and sevenRowCardOf both set
    // it.
    HomeWidget out = card;
    QJsonObject metadata;
    for (auto it = card.metadata->constBegin(); it != card.metadata->constEnd(); ++it)
        metadata.insert(it.key(), it.value());
    out.metadata = metadata;
    return out;
}

// Counts what the changed tile paints, so the measured update is seen to reach the screen.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the watched tile still paints as usual.
        return false;
    }
};

// One module's new data: the body takes the pass's cards, updates the one tile, lays out and
// repaints what changed (the posted layout and paint requests are part of the update). A
// full-window grab after it, which repaints every visible tile, is reported beside it.
void BM_OneModuleUpdate(benchmark::State &state)
{
    // Unlike in the first-paint benchmark, window and body outlive the loop, since what is
    // measured is an update to tiles already on screen.
    QWidget window;
    window.resize(1440, 900);
    const QList<HomeWidget> base = cards();
    DashboardBody *body = DashboardBody::forPreview(base, DashboardViewMode::grid, &window);
    body->resize(window.size());
    window.show();
    QCoreApplication::processEvents();
    // Together with the event pass above, this gets the first paint done before any update is
    // timed.
    QPixmap first = window.grab();
    benchmark::DoNotOptimize(first);
    PaintCounter painted;
    // Position 7 in tilesInOrder() is taken to be card 7 here and throughout the loop. The filter
    // belongs to this one tile object: if an update replaced the tile, the new one's paints would
    // not be counted and the update would show in updatesNotPainted.
    body->tilesInOrder().at(7)->installEventFilter(&painted);
    int revision = 0;
    int otherRebuilds = 0;
    int unpainted = 0;
    double grabMs = 0;
    for (auto _ : state) {
        // Raised before use, so the first update is revision 1 against the base's 0, and each
        // later one differs from what the tile already shows.
        ++revision;
        QList<HomeWidget> next;
        for (const HomeWidget &card : base)
            next.append(rebuiltFromItsModule(card));
        // The other cards are rebuilt from the base and stay equal in value to what is shown, so
        // this is the one real change in the list.
        next[7] = cardOf(7, revision);
        // Kept for comparing addresses later; the old pointers are not dereferenced.
        const QList<WidgetTile *> before = body->tilesInOrder();
        const int paintsBefore = painted.paints;
        QElapsedTimer timer;
        timer.start();
        body->showPreviewCards(next);
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // Must come before the grab below, which makes the tile paint too and would hide an update
        // that never reached the screen.
        if (painted.paints == paintsBefore)
            ++unpainted;
        QElapsedTimer grabTimer;
        grabTimer.start();
        QPixmap frame = window.grab();
        benchmark::DoNotOptimize(frame);
        grabMs += double(grabTimer.nsecsElapsed()) / 1e6;
        const QList<WidgetTile *> after = body->tilesInOrder();
        for (int i = 0; i < after.size(); ++i)
            if (i != 7 && (after.at(i) != before.at(i)))
                ++otherRebuilds;
    }
    // A total over all iterations: one other tile replaced on every one of 20 updates would read
    // 20.
    state.counters["otherTilesReplaced"] = otherRebuilds;
    state.counters["blocksRebuiltInChangedTile"] = body->tilesInOrder().at(7)->lastRebuildCount();
    state.counters["updatesNotPainted"] = unpainted;
    // The lower bound of 1 avoids dividing by zero when no iteration ran.
    state.counters["fullWindowGrabMs"] = grabMs / double(std::max<qint64>(1, state.iterations()));
}

// Cards of seven rows (a large tile's limit), each with a different row visual, at any count.
HomeWidget sevenRowCardOf(int index, int revision)
{
    // Indexed by row number, so it needs an entry for each of the seven rows below. The empty
    // object leaves row 5 without any of these keys.
    static const QJsonObject metas[] = {
        QJsonObject{{QStringLiteral("priority"), QStringLiteral("HIGH")}},
        QJsonObject{{QStringLiteral("source"), QStringLiteral("NEW_NEWS")}},
        QJsonObject{{QStringLiteral("platform"), QStringLiteral("instagram")}},
        QJsonObject{{QStringLiteral("processed"), true}},
        QJsonObject{{QStringLiteral("eventType"), QStringLiteral("MEETING")}},
        QJsonObject{},
        QJsonObject{{QStringLiteral("priority"), QStringLiteral("LOW")}},
    };
    QJsonArray rows;
    // The day in each time value is 10 + r, from 10 for the first row to 16 for the last, so it
    // has two digits without padding.
    for (int r = 0; r < 7; ++r)
        rows.append(
            QJsonObject{{QStringLiteral("id"), QStringLiteral("r%1").arg(r)},
                        {QStringLiteral("title"),
                         QStringLiteral("Item %1.pdf of module %2 (rev %3)").arg(r).arg(index).arg(revision)},
                        {QStringLiteral("subtitle"), QStringLiteral("Something worth a glance")},
                        {QStringLiteral("meta"), metas[r]},
                        {QStringLiteral("trailing"),
                         QJsonObject{{QStringLiteral("kind"), QStringLiteral("time")},
                                     {QStringLiteral("value"), QStringLiteral("2026-12-%1T10:00:00Z").arg(10 + r)}}}});
    HomeWidget card = cardOf(index, revision);
    QJsonObject metadata = *card.metadata;
    // Inserting under an existing key replaces the value, so the fifty rows from cardOf give way
    // to these seven while the supported sizes stay.
    metadata.insert(QStringLiteral("previewItems"), rows);
    metadata.insert(QStringLiteral("previewRemainder"), 3);
    card.metadata = metadata;
    return card;
}

// One card of seven rows changes among `range(0)` tiles: only that tile lays its blocks out
// again, whatever the count.
void BM_OneSevenRowCardUpdate(benchmark::State &state)
{
    const int count = int(state.range(0));
    QWidget window;
    window.resize(1440, 900);
    QList<HomeWidget> base;
    for (int i = 0; i < count; ++i)
        base.append(sevenRowCardOf(i, 0));
    DashboardBody *body = DashboardBody::forPreview(base, DashboardViewMode::grid, &window);
    body->resize(window.size());
    window.show();
    QCoreApplication::processEvents();
    // A middle tile: 5 of 11, 21 of 43, 43 of 86.
    const int changed = count / 2;
    int revision = 0;
    int otherPasses = 0;
    for (auto _ : state) {
        ++revision;
        QList<HomeWidget> next;
        for (const HomeWidget &card : base)
            next.append(rebuiltFromItsModule(card));
        next[changed] = sevenRowCardOf(changed, revision);
        QList<int> passesBefore;
        // Pass counts are compared instead of tile addresses, so a tile that stays the same object
        // but lays out again is still noticed. The snapshot is taken before the timer starts.
        for (WidgetTile *tile : body->tilesInOrder())
            passesBefore.append(tile->rebuildPasses());
        QElapsedTimer timer;
        timer.start();
        body->showPreviewCards(next);
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        const QList<WidgetTile *> after = body->tilesInOrder();
        for (int i = 0; i < after.size() && i < passesBefore.size(); ++i)
            if (i != changed && after.at(i)->rebuildPasses() != passesBefore.at(i))
                ++otherPasses;
    }
    state.counters["otherTilesRelaidOut"] = otherPasses;
    state.counters["blocksRebuiltInChangedTile"] = body->tilesInOrder().at(changed)->lastRebuildCount();
}

// `range(0)` tiles of two playable rows each, one of them playing: a tick of the player (20 a
// second while it plays) moves the active strip only; no tile lays out again, at any count.
void BM_AudioTick(benchmark::State &state)
{
    const int count = int(state.range(0));
    // Declared before the window, and so destroyed after it: the tiles are given a pointer to this
    // state through the actions and must not outlive it.
    WidgetTileAudioState audio;
    // Has to match a row id built below. With 11 tiles it is "m5-a", the first row of tile 5.
    audio.load(QStringLiteral("m%1-a").arg(count / 2));
    audio.setLoading(false);
    audio.setPlaying(true);
    // Far beyond what the run reaches: 200 ticks of 50 end at position 10,000.
    audio.setDuration(600'000);
    audio.onToggle = [](const HomeWidgetPreviewItem &) {};
    audio.onSeek = [](qint64) {};
    WidgetTileActions actions;
    actions.audio = &audio;
    QWidget window;
    window.resize(1440, 900);
    auto *column = new QVBoxLayout(&window);
    QList<WidgetTile *> tiles;
    for (int i = 0; i < count; ++i) {
        QJsonArray rows;
        for (const QString &suffix : {QStringLiteral("a"), QStringLiteral("b")})
            rows.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("m%1-%2").arg(i).arg(suffix)},
                                    {QStringLiteral("title"), QStringLiteral("Digest %1%2").arg(i).arg(suffix)},
                                    {QStringLiteral("meta"), QJsonObject{{QStringLiteral("audioPlayable"), true}}}});
        HomeWidget card = cardOf(i, 0);
        QJsonObject metadata = *card.metadata;
        metadata.insert(QStringLiteral("previewItems"), rows);
        card.metadata = metadata;
        auto *tile = new WidgetTile(card, WidgetTileSize::medium, actions, &window);
        column->addWidget(tile);
        tiles.append(tile);
    }
    window.show();
    QCoreApplication::processEvents();
    // Taken once the tiles are shown and the pending events handled, so the layout passes of
    // start-up are not blamed on the ticks.
    QList<int> passes;
    for (WidgetTile *tile : tiles)
        passes.append(tile->rebuildPasses());
    qint64 position = 0;
    for (auto _ : state) {
        // One twentieth of a second in milliseconds, and a new position on every tick.
        position += 50;
        QElapsedTimer timer;
        timer.start();
        audio.setPosition(position);
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    // Compares the start with the end of the whole run, so a tile counts once however many extra
    // passes it made.
    int relaidOut = 0;
    for (int i = 0; i < tiles.size(); ++i)
        if (tiles.at(i)->rebuildPasses() != passes.at(i))
            ++relaidOut;
    state.counters["tilesRelaidOut"] = relaidOut;
}

// Ten series of a year of daily points indexed for the trend chart, and the chart's first paint.
void BM_TrendNormalize(benchmark::State &state)
{
    QList<HomeWidgetMultiSeries> series;
    for (int s = 0; s < 10; ++s) {
        HomeWidgetMultiSeries one{QStringLiteral("platform %1").arg(s), {}};
        for (int d = 0; d < 365; ++d)
            one.points.append(double((d * 37 + s * 11) % 500));
        series.append(one);
    }
    // This loop sets no manual time, so the library's own clock covers both the normalizing and
    // the range calculation.
    for (auto _ : state) {
        const QList<TrendChart::NormalizedSeries> out = TrendChart::normalize(series);
        benchmark::DoNotOptimize(TrendChart::yRange(out));
    }
    QStringList labels;
    for (int d = 0; d < 365; ++d)
        labels.append(QString::number(d));
    // Runs after the loop and is reported as a counter only. It spans building the chart, sizing
    // it and painting it once through a grab, with no window shown.
    QElapsedTimer timer;
    timer.start();
    TrendChart chart(series, labels);
    chart.resize(480, chart.sizeHint().height());
    QPixmap frame = chart.grab();
    benchmark::DoNotOptimize(frame);
    state.counters["firstChartPaintMs"] = double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

// Manual time is needed because the body reports its own spans; without it the card building and
// snapshots would count too. Each Arg arrives as range(0), and the fixed iteration count keeps the
// summed counters comparable between sizes.
BENCHMARK(BM_OneSevenRowCardUpdate)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Arg(11)
    ->Arg(43)
    ->Arg(86);
BENCHMARK(BM_AudioTick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200)->Arg(11)->Arg(43)->Arg(86);
BENCHMARK(BM_TrendNormalize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneModuleUpdate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
