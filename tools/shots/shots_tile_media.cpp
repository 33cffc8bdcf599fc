// A card's media: the digest's playbar in its three states, a playing row's strip, each kind of
// visual (sparkline, trend with its tooltip text, stats of three and six, streams with and
// without a poster) and a queue with one row sending.
#include "shot_layout.h"
#include "shot_registry.h"

#include "features/dashboard/queue_rows.h"
#include "features/dashboard/visual_chart.h"
#include "features/dashboard/widget_tile.h"
#include "models/home_widget.h"

#include <QGridLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

// Dashboard cards are built from inline JSON and shown in real WidgetTile widgets, without any
// request made here. mediaCard() parses the JSON into a HomeWidget and mediaActions() supplies the
// callbacks and, where wanted, an audio state. The three factories below combine these into a
// column or grid whose tiles and audio states are children of one box inside the window.
// playbars() prepares its audio states before the tiles exist, whereas queueSending() and the
// tooltip in visuals() need a finished tile to look up the widget they drive.
HomeWidget mediaCard(const QString &id, const QString &title, QRgb colour, const QByteArray &metadata)
{
    HomeWidget card;
    card.id = id;
    card.title = title;
    card.icon = u"sparkles"_s;
    card.color = colour;
    // Text that does not parse gives a null document, whose object is empty. A typing mistake in
    // one of the JSON literals therefore raises no error and shows up as a card with no media.
    card.metadata = QJsonDocument::fromJson(metadata).object();
    return card;
}

WidgetTileActions mediaActions(WidgetTileAudioState *audio)
{
    WidgetTileActions actions;
    // The callbacks are set but do nothing, so a click on a tile in a shot leads nowhere.
    actions.onTap = [] {};
    actions.openRoute = [](const QString &) {};
    // Without an audio state the member keeps its default; the visuals and the queue rely on this
    // by passing nullptr.
    if (audio)
        actions.audio = audio;
    return actions;
}

QWidget *playbars(QWidget *window)
{
    auto *box = new QWidget(window);
    auto *column = new QVBoxLayout(box);
    column->setSpacing(16);
    // This state never gets a load() call, so no item is selected in it.
    auto *idle = new WidgetTileAudioState(box);
    auto *loading = new WidgetTileAudioState(box);
    // The state is left just as load() leaves it. The playing state below goes further and clears
    // the loading flag itself.
    loading->load(u"d1"_s);
    auto *playing = new WidgetTileAudioState(box);
    playing->load(u"d1"_s);
    playing->setLoading(false);
    playing->setPlaying(true);
    // The position is exactly half the duration, so the progress should be drawn to the middle of
    // the bar. For the row further down it is 12 of 61, about a fifth.
    playing->setDuration(94'000);
    playing->setPosition(47'000);
    auto *row = new WidgetTileAudioState(box);
    // The id is that of a preview item, not the digest's d1, so the playing item is a row of the
    // list while the digest itself is not playing.
    row->load(u"r1"_s);
    row->setLoading(false);
    row->setPlaying(true);
    row->setDuration(61'000);
    row->setPosition(12'000);
    const QByteArray notReady =
        R"({"playbar":{"digestId":"d1","title":"Saturday","audioReady":false},"previewItems":[{"id":"r1","title":"Fish delivery"}]})";
    const QByteArray ready =
        R"({"playbar":{"digestId":"d1","title":"Saturday","audioReady":true},"previewItems":[
            {"id":"r1","title":"Your morning briefing","meta":{"audioPlayable":true}},
            {"id":"r2","title":"Yesterday's briefing","meta":{"audioPlayable":true}}]})";
    // Each entry pairs a state with the metadata it belongs to. Only the idle tile uses the JSON
    // whose audio is not ready; the other three share one JSON, so they differ by audio state
    // alone.
    const struct {
        WidgetTileAudioState *audio;
        QByteArray metadata;
    } states[] = {{idle, notReady}, {loading, ready}, {playing, ready}, {row, ready}};
    for (const auto &state : states) {
        auto *tile = new WidgetTile(mediaCard(u"digest"_s, u"Today"_s, 0xFF1E88E5, state.metadata),
                                    WidgetTileSize::medium, mediaActions(state.audio), box);
        tile->setFixedWidth(420);
        column->addWidget(tile, 0, Qt::AlignTop);
    }
    // The stretch takes up the spare height, so the tiles keep their own heights at the top of the
    // column.
    column->addStretch(1);
    return box;
}

QWidget *visuals(QWidget *window)
{
    auto *box = new QWidget(window);
    auto *grid = new QGridLayout(box);
    grid->setSpacing(16);
    // The position in this array decides the grid cell, and the tooltip code below looks for the
    // second chart, so the trend must stay second. Several entries leave out optional keys such as
    // tone, delta or posterUrl, and one trend series is all zeros, to show how the tile copes.
    const QByteArray cards[] = {
        R"({"previewVisual":{"kind":"sparkline","series":[212,240,236,281,305,298,344]},"previewItems":[{"id":"a","title":"Profile visits"}]})",
        R"({"previewVisual":{"kind":"multiLine","multiSeries":[
            {"label":"instagram","points":[1200,1350,1280,1600,1900,2100,2500]},
            {"label":"facebook","points":[800,760,820,900,880,950,990]},
            {"label":"twitter","points":[0,0,40,55,61,70,90]},
            {"label":"linkedin","points":[30,32,31,29,35,38,41]},
            {"label":"youtube","points":[0,0,0,0,0,0,0]}],
            "xAxisLabels":["Sun","Mon","Tue","Wed","Thu","Fri","Sat"]},"previewItems":[{"id":"a","title":"Reach by platform"}]})",
        R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Healthy","value":"4","tone":"success"},
            {"label":"Attention","value":"1","tone":"warning","delta":"+1"},{"label":"Broken","value":"0","tone":"critical"}]}})",
        R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Unanswered","value":"3","tone":"warning"},
            {"label":"Answered today","value":"41","delta":"+8"},{"label":"Median reply","value":"6 min","tone":"success"},
            {"label":"Missed","value":"1","tone":"critical"},{"label":"Spam","value":"4"},{"label":"Archived","value":"12"}]}})",
        R"({"previewVisual":{"kind":"stream","embedUrl":"https://video.example/live","caption":"Bar camera",
            "overlayMetrics":[{"label":"Viewers","value":"128"},{"label":"Drop-off","value":"12%","tone":"warning"},
            {"label":"Orders","value":"9","tone":"success"}]},"previewItems":[{"id":"a","title":"Live now"}]})",
        R"({"previewVisual":{"kind":"stream","embedUrl":"https://video.example/live","posterUrl":"not a poster",
            "caption":"A poster that cannot load"},"previewItems":[{"id":"a","title":"Live now"}]})",
    };
    int i = 0;
    for (const QByteArray &metadata : cards) {
        auto *tile = new WidgetTile(mediaCard(u"visual"_s, u"Visual"_s, 0xFF8E24AA, metadata), WidgetTileSize::medium,
                                    mediaActions(nullptr), box);
        tile->setFixedWidth(400);
        // Two cards go in each row: index 3 gives row 1, column 1. Six cards fill rows 0 to 2, and
        // the tooltip takes row 3; a seventh card would land in the tooltip's cell.
        grid->addWidget(tile, i / 2, i % 2, Qt::AlignTop);
        ++i;
    }
    // The trend's tooltip at its last point, as a hover shows it.
    if (auto *chart = box->findChildren<VisualChart *>().value(1)) {
        // The chart gets a size by hand because the box has not been shown or laid out yet, and
        // the plot area is read right after. With fewer than two charts the lookup gives null and
        // the tooltip is simply left out.
        chart->resize(360, chart->sizeHint().height());
        auto *tip = new ChartTooltip(box);
        // The right edge of the plot belongs to the last of the seven points, so the lines should
        // be those for Sat.
        tip->setLines(chart->tooltipLinesAt(chart->plotArea().right()));
        grid->addWidget(tip, 3, 0, Qt::AlignLeft | Qt::AlignTop);
    }
    return box;
}

QWidget *queueSending(QWidget *window)
{
    auto *box = new QWidget(window);
    auto *column = new QVBoxLayout(box);
    // Each item differs in its context status, draft or message mode, so that one card shows
    // several row forms. The first operator's count of 2 matches the two items marked sufficient,
    // q1 and q2, while the second has a count of 0.
    auto *tile = new WidgetTile(mediaCard(u"queue"_s, u"Comments"_s, 0xFFD97548, R"({"actionQueue":{"items":[
            {"id":"q1","source":"Instagram comment","context":"Vegan option on the set menu?","draft":"Yes!","contextStatus":"sufficient","payload":{"vip":true}},
            {"id":"q2","source":"WhatsApp message","context":"Move my booking to 8?","contextStatus":"sufficient","payload":{"messageMode":"template-required"}},
            {"id":"q3","source":"New customer","context":"Hello!","contextStatus":"coldStart","draft":"Hi, welcome"},
            {"id":"q4","source":"Hidden","payload":{"messageMode":"window-closed"}}],
            "bulkOperators":[{"id":"a","label":"Approve all","count":2,"appliesTo":"sufficient-context"},
                             {"id":"b","label":"Send every draft","count":0}]}})"),
                                WidgetTileSize::large, mediaActions(nullptr), box);
    tile->setFixedWidth(460);
    if (auto *card = tile->findChild<ActionQueueCard *>()) {
        // Both ids must match items in the JSON above. The card is found among the tile's
        // descendants, so this can run only after the tile is constructed; if none is found, the
        // tile is shown untouched.
        card->simulateSend(u"q1"_s);
        card->toggle(u"q3"_s);
    }
    column->addWidget(tile, 0, Qt::AlignTop);
    column->addStretch(1);
    return box;
}

} // namespace

SOLMEK_SHOT("dashboard-tile-playbar", &playbars, QSize(460, 1100), 200);
// Two columns of 400 and a gap of 16 need 816 pixels, which leaves 44 of the 860 for the margins.
// A wider tile needs a wider window here.
SOLMEK_SHOT("dashboard-tile-visuals", &visuals, QSize(860, 1300), 400);
SOLMEK_SHOT("dashboard-tile-queue", &queueSending, QSize(500, 700), 200);

} // namespace solmek::shots
