// The tile's bodies one by one: compact, rich with stats and analysis, a small queue, rows with
// every leading and trailing visual with a playing row's strip, an opened row's detail blocks
// and the size header.
#include "shot_layout.h"
#include "shot_registry.h"

#include "features/dashboard/preview_item_row.h"
#include "features/dashboard/tile_more_button.h"
#include "features/dashboard/widget_tile.h"
#include "models/home_widget.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

// Draws single tiles from JSON written for particular cases, without the dashboard around them.
// bodies() sets four tiles in a two by two grid; rowVisuals() shows one large tile with rows from
// rowsCardJson(), a playing audio state and one row open, beside a size header. tileCard() turns
// the JSON into a card, and malformed text ends as empty metadata without an error. Both builders
// give their tiles the callbacks of hostActions().
HomeWidget tileCard(const QString &id, const QString &title, const QString &subtitle, const QString &icon, QRgb colour,
                    const QByteArray &metadata)
{
    HomeWidget card;
    card.id = id;
    card.title = title;
    card.subtitle = subtitle;
    card.icon = icon;
    card.color = colour;
    card.metadata = QJsonDocument::fromJson(metadata).object();
    return card;
}

// The handlers are set but do nothing: a tile that tests for one finds it, and calling it changes
// nothing. Each call returns a new value, so rowVisuals() can add its audio state without
// affecting bodies().
WidgetTileActions hostActions()
{
    WidgetTileActions actions;
    actions.onTap = [] {};
    actions.onDismiss = [](bool) {};
    actions.onSetSize = [](WidgetTileSize) {};
    actions.onRefresh = [] {};
    actions.openRoute = [](const QString &) {};
    return actions;
}

QWidget *bodies(QWidget *window)
{
    auto *box = new QWidget(window);
    auto *grid = new QGridLayout(box);
    grid->setSpacing(16);
    const auto add = [&](const HomeWidget &card, WidgetTileSize size, int row, int column) {
        auto *tile = new WidgetTile(card, size, hostActions(), box);
        tile->setFixedWidth(380);
        // AlignTop leaves each tile at its own height; otherwise the shorter one in a row could be
        // stretched to match its neighbour.
        grid->addWidget(tile, row, column, Qt::AlignTop);
    };
    add(tileCard(u"compact"_s, u"Goals with a rather long title that cannot fit on one line"_s,
                 u"3 active · 1 behind"_s, u"target"_s, 0xFF2D8B3D, R"({"supportedSizes":["small","medium"]})"),
        WidgetTileSize::small, 0, 0);
    // Rows, a stat and an action queue together in the small size. The queue's item list is empty,
    // so synthesisOnEmpty is the only text it carries.
    add(tileCard(u"queue"_s, u"Invoices"_s, u"Small, with a queue"_s, u"receipt"_s, 0xFFD97548,
                 R"({"previewItems":[{"id":"a","title":"Fresh fish supplier","subtitle":"Due Monday"},
                    {"id":"b","title":"Linen service"},{"id":"c","title":"Wine merchant"},{"id":"d","title":"Gas"}],
                    "previewVisual":{"kind":"statGrid","stats":[{"label":"Overdue","value":"₹12,500","tone":"critical"}]},
                    "actionQueue":{"items":[],"synthesisOnEmpty":"No invoice needs a decision."}})"),
        WidgetTileSize::small, 1, 0);
    // Four bullets, the last saying of itself that it stays hidden: if it appears in the picture,
    // the number of bullets a tile shows has changed.
    add(tileCard(u"stats"_s, u"Engagement"_s, u"Last 7 days"_s, u"chart-line"_s, 0xFF1E88E5,
                 R"({"widgetInstanceId":"wi-1",
                    "previewVisual":{"kind":"statGrid","stats":[{"label":"Reach","value":"48.2k","delta":"+12%","tone":"success"},
                    {"label":"Replies","value":"316"}]},
                    "analysis":{"headline":"Tuesday's reel carried the week","bullets":["Reach doubled after the 18:00 post",
                    "Replies cluster around the tasting menu","Saves dipped on Sunday","A fourth bullet stays hidden"]},
                    "suggestedActions":[{"title":"Post the weekend special","description":"Saturdays with a post sell more covers",
                    "tone":"neutral","actionLabel":"Draft post","route":"/social"},
                    {"title":"Answer the two reviews","tone":"critical","actionLabel":"Open"}]})"),
        WidgetTileSize::medium, 0, 1);
    // The j delimiter is needed because the title ending in (again) puts a closing bracket right
    // before a quote, which would end a plain raw string there. The id a occurs twice, so five
    // rows carry four distinct ids.
    add(tileCard(u"rows"_s, u"Overdue tasks"_s, u"7 waiting"_s, u"list-checks"_s, 0xFFE53935,
                 R"j({"previewItems":[{"id":"a","title":"Confirm the supplier order","meta":{"priority":"HIGH"}},
                    {"id":"b","title":"Reply to the venue","meta":{"priority":"MEDIUM"}},
                    {"id":"a","title":"Confirm the supplier order (again)"},
                    {"id":"c","title":"Send the rota","meta":{"priority":"LOW"}},
                    {"id":"d","title":"Book the plumber"}],"previewRemainder":4})j"),
        WidgetTileSize::medium, 1, 1);
    // Row 2 and column 2 are empty and take the spare space, which packs the tiles into the top
    // left. Their width is 380 + 16 + 380 = 776 of the registered 840.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return box;
}

QByteArray rowsCardJson()
{
    // Both times are relative to now, so one stays two days ahead and the other two hours back (-2
    // * 3600 = -7200 seconds) whenever the shot is made.
    const QString soon = QDateTime::currentDateTimeUtc().addDays(2).toString(Qt::ISODate);
    const QString earlier = QDateTime::currentDateTimeUtc().addSecs(-2 * 3600).toString(Qt::ISODate);
    // arg() with two strings fills both markers in one pass: %1, used twice, becomes soon and %2
    // becomes earlier. A percent sign with no digit after it, as in "0.3%", is left alone. The
    // meters hold 0.456 and 1.7, one within the full length and one past it. Row ids matter to
    // rowVisuals(), which plays n1 and opens m2.
    return uR"({"previewItems":[
        {"id":"e1","title":"Accountant review","subtitle":"Quarter close","meta":{"eventType":"MEETING"},
         "trailing":{"kind":"time","value":"%1","tone":"info"}},
        {"id":"e2","title":"Supplier's anniversary","subtitle":"Send a note","meta":{"eventType":"BIRTHDAY"},
         "trailing":{"kind":"time","value":"%1"}},
        {"id":"n1","title":"Card fees went up 0.3%","subtitle":"Bank notice","meta":{"source":"NEW_NEWS"},
         "trailing":{"kind":"delta","value":"+0.3%","tone":"warning"}},
        {"id":"p1","title":"Tip jar post did well","subtitle":"Instagram","meta":{"platform":"instagram"},
         "trailing":{"kind":"count","value":12,"tone":"success"}},
        {"id":"f1","title":"march-statement.pdf","subtitle":"Read and filed","meta":{"processed":true},
         "trailing":{"kind":"status","value":"Filed"}},
        {"id":"m1","title":"Chargeback on table 12","subtitle":"Reply within 7 days","marker":{"tone":"critical"},
         "icon":"svg:assets/icons/whatsapp.svg","trailing":{"kind":"badge","value":"Urgent","tone":"critical"}},
        {"id":"m2","title":"Ask the bank about the overdraft","marker":{"tone":"info"},"icon":"forum",
         "trailing":{"kind":"time","value":"%2"},
         "expansion":{"blocks":[{"kind":"text","label":"Why","value":"Two event deposits land on Thursday."},
            {"kind":"text","value":"A text block without a label."},
            {"kind":"meter","label":"Of the month's target","value":0.456,"tone":"success"},
            {"kind":"meter","label":"Past full","value":1.7,"tone":"warning"},
            {"kind":"rows","items":[{"title":"Wedding deposit","subtitle":"₹80,000","marker":{"tone":"success"}},
               {"title":"Paid by WhatsApp link","icon":"svg:assets/icons/whatsapp.svg"},
               {"title":"An icon without the prefix","icon":"forum"}]}]}}]})"_s.arg(soon, earlier)
        .toUtf8();
}

// Every row visual, and the last row opened onto its detail blocks.
QWidget *rowVisuals(QWidget *window)
{
    auto *box = new QWidget(window);
    auto *row = new QHBoxLayout(box);
    // The bank notice is being read aloud: its strip sits over the rows.
    auto *audio = new WidgetTileAudioState(box);
    // The id is that of the bank notice in rowsCardJson(). The state is filled before the tile is
    // built, so the tile starts out with it: not loading, playing, at 42'000 of 185'000, about 23
    // percent of the way.
    audio->load(u"n1"_s);
    audio->setLoading(false);
    audio->setPlaying(true);
    audio->setDuration(185'000);
    audio->setPosition(42'000);
    WidgetTileActions actions = hostActions();
    actions.audio = audio;
    auto *tile = new WidgetTile(
        tileCard(u"cash"_s, u"Cash position"_s, u"Two accounts"_s, u"wallet"_s, 0xFF8B7BB8, rowsCardJson()),
        WidgetTileSize::large, actions, box);
    tile->setFixedWidth(460);
    // The rows are children of the tile, so they are looked up once it is built. m2 is the one row
    // with an expansion; the rest stay as they are.
    for (PreviewItemRow *item : tile->findChildren<PreviewItemRow *>())
        if (item->item().id == u"m2"_s)
            item->setExpanded(true);
    row->addWidget(tile, 0, Qt::AlignTop);
    auto *header = new SizeSegmentedHeader(WidgetTileSize::medium, {}, box);
    header->setFixedWidth(240);
    row->addWidget(header, 0, Qt::AlignTop);
    row->addStretch(1);
    return box;
}

} // namespace

SOLMEK_SHOT("dashboard-tile-bodies", &bodies, QSize(840, 900), 200);
SOLMEK_SHOT("dashboard-tile-rows", &rowVisuals, QSize(780, 980), 200);

} // namespace solmek::shots
