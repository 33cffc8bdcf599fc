// Dashboard shots: the briefing, the grid and the list with cards of every body, two widths.
#include "shot_layout.h"
#include "shot_registry.h"

#include "features/dashboard/dashboard_page_parts.h"
#include "features/dashboard/tile_accordion.h"
#include "features/dashboard/tile_more_button.h"
#include "features/dashboard/v2_dashboard_page.h"
#include "features/dashboard/widget_settings_sheet.h"
#include "features/dashboard/widget_tile.h"
#include "models/home_widget.h"

#include <QCoreApplication>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

// Turns hand-written JSON into widget cards and draws them through the dashboard's preview body,
// its tiles and its controls. cardOf() makes one card and fixtureCardsOf() the shared set; the
// builders pass these to DashboardBody::forPreview() or straight to a WidgetTile, while chrome()
// uses no cards at all. SOLMEK_SHOT ties each builder to a name and a size. Most builders return
// the widget to be shown, but settingsSheet() fills and shows the window itself and returns null.
// dashboardFixtureCards() lends the same cards to shots in other files.
HomeWidget cardOf(const QString &id, const QString &title, const QString &subtitle, const QString &icon, QRgb colour,
                  const QByteArray &metadata)
{
    HomeWidget card;
    card.id = id;
    card.title = title;
    card.subtitle = subtitle;
    card.icon = icon;
    // A QRgb is 0xAARRGGBB, so the leading FF keeps the colour opaque: 0xFF1E88E5 is red 1E, green
    // 88, blue E5.
    card.color = colour;
    // Malformed JSON raises no error here: fromJson() gives a null document and object() then an
    // empty object. A typo in a fixture therefore shows up as a card without metadata.
    card.metadata = QJsonDocument::fromJson(metadata).object();
    return card;
}

// Builds a fresh list on each call, so a caller may edit its own. Positions and ids are both
// relied on: accordionTile() takes entries 0 and 1, and the last-week briefing opens tasks_overdue
// and swaps out the goals card.
QList<HomeWidget> fixtureCardsOf()
{
    // Only covers_trend has a widgetInstanceId and a subject. Its chart pairs one point with each
    // axis label, so index 5 is Saturday with 88 lunches and 120 dinners, the latter repeated in
    // its preview row. The count of 1 on approve_all matches the single queue item marked
    // sufficient. The dates are fixed, so text that depends on the current day can change between
    // runs.
    return {
        cardOf(u"analytics_engagement"_s, u"Engagement"_s, u"Last 7 days"_s, u"chart-line"_s, 0xFF1E88E5,
               R"({"shapeId":"analytics","supportedSizes":["small","medium","large"],"supportsResync":true,
                  "previewVisual":{"kind":"statGrid","stats":[{"label":"Reach","value":"48.2k","delta":"+12%","tone":"success"},
                  {"label":"Replies","value":"316","tone":"neutral"},{"label":"Saves","value":"1,204","delta":"-3%","tone":"warning"},
                  {"label":"New followers","value":"+412","tone":"success"}]},
                  "analysis":{"headline":"Tuesday's reel carried the week","bullets":["Reach doubled after the 18:00 post",
                  "Replies cluster around the tasting menu"]}})"),
        cardOf(u"tasks_overdue"_s, u"Overdue tasks"_s, u"4 waiting on you"_s, u"list-checks"_s, 0xFFE53935,
               R"({"shapeId":"tasks","supportedSizes":["small","medium","large"],
                  "previewItems":[{"id":"t1","title":"Confirm the Friday supplier order","subtitle":"Brasswick Kitchen",
                  "trailing":{"kind":"badge","value":"Today","tone":"critical"},"meta":{"priority":"high"}},
                  {"id":"t2","title":"Reply to the venue about the terrace","subtitle":"Quillfield Arcade",
                  "trailing":{"kind":"badge","value":"2d","tone":"warning"},"meta":{"priority":"medium"}},
                  {"id":"t3","title":"Approve the spring menu photos","trailing":{"kind":"badge","value":"3d"},
                  "expansion":{"blocks":[{"kind":"text","label":"Note","value":"Six shots, two need cropping."}]}},
                  {"id":"t4","title":"Send the staff rota"}],
                  "suggestedActions":[{"title":"Clear the supplier order first","description":"It blocks Friday's prep.",
                  "tone":"critical","actionLabel":"Open task","route":"/tasks"},
                  {"title":"Batch the two venue replies","tone":"neutral","actionLabel":"Open inbox","route":"/messaging"}]})"),
        cardOf(u"digest_daily"_s, u"Daily digest"_s, u"Two audio summaries"_s, u"newspaper"_s, 0xFF8E24AA,
               R"({"shapeId":"digest","supportedSizes":["medium","large"],
                  "playbar":{"digestId":"d1","title":"Audio summary","audioReady":true},
                  "previewItems":[{"id":"d1","title":"Morning briefing","subtitle":"3 min",
                  "meta":{"audioPlayable":true}},{"id":"d2","title":"What changed overnight","subtitle":"2 min",
                  "meta":{"audioPlayable":true}}]})"),
        cardOf(u"calendar_queue_next"_s, u"Calendar decisions"_s, u"Two invites to answer"_s, u"calendar"_s, 0xFF00897B,
               R"({"shapeId":"calendar_queue","supportedSizes":["small","medium"],
                  "previewItems":[{"id":"c1","title":"Tasting with the wine rep","meta":{"eventType":"MEETING"},
                  "trailing":{"kind":"time","value":"2026-12-21T10:00:00"}},
                  {"id":"c2","title":"Lease renewal deadline","meta":{"eventType":"DEADLINE"},
                  "trailing":{"kind":"time","value":"2026-12-28T09:00:00"}}]})"),
        cardOf(u"mentions_dossier_week"_s, u"Mentions of you"_s, u"Across three platforms"_s, u"at-sign"_s, 0xFFFB8C00,
               R"({"shapeId":"mentions_dossier","supportedSizes":["small","medium","large"],
                  "previewItems":[{"id":"m1","title":"\"Best brunch on the high street\"","subtitle":"Local food blog",
                  "meta":{"platform":"instagram"}},{"id":"m2","title":"Question about vegan options",
                  "meta":{"platform":"facebook"},"trailing":{"kind":"count","value":4}}],"previewRemainder":6,
                  "suggestedActions":[{"title":"Thank the blogger","tone":"warning","actionLabel":"Draft reply","route":"/social"}]})"),
        cardOf(u"covers_trend"_s, u"Covers by service"_s, u"This week"_s, u"chart-line"_s, 0xFF3949AB,
               R"({"shapeId":"covers","supportedSizes":["small","medium","large"],
                  "widgetInstanceId":"wi-covers","synthesisFocus":"Dinner dips below lunch",
                  "subject":{"id":"s-dining","name":"Dining room"},
                  "previewVisual":{"kind":"multiLine","xAxisLabels":["Mon","Tue","Wed","Thu","Fri","Sat","Sun"],
                  "multiSeries":[{"label":"Lunch","points":[42,38,51,47,60,88,74]},
                  {"label":"Dinner","points":[55,61,58,72,96,120,81]}],"caption":"Covers per service"},
                  "previewItems":[{"id":"cv1","title":"Saturday dinner sold out","subtitle":"120 covers",
                  "trailing":{"kind":"badge","value":"Record","tone":"success"}}]})"),
        cardOf(u"engagement_queue"_s, u"Public comments"_s, u"2 proposed replies ready"_s, u"message-square"_s,
               0xFFD81B60,
               R"({"shapeId":"engagement_queue","supportedSizes":["small","medium","large"],
                  "actionQueue":{"items":[{"id":"q1","source":"Instagram comment","sourceTimestamp":"2026-12-19T09:12:00Z",
                  "context":"Do you have a vegan option on the set menu?","draft":"Yes! The set menu has a vegan main.",
                  "contextStatus":"sufficient","payload":{"vip":true}},
                  {"id":"q2","source":"Facebook comment","sourceTimestamp":"2026-12-18T18:40:00Z",
                  "context":"Are you open on Boxing Day?","contextStatus":"insufficient"}],
                  "bulkOperators":[{"id":"approve_all","label":"Approve all","count":1,"appliesTo":"sufficient-context"}],
                  "synthesisOnEmpty":"No comments need an answer right now."}})"),
        cardOf(u"goals_quarter"_s, u"Goals"_s, u"This quarter"_s, u"target"_s, 0xFF43A047,
               R"({"shapeId":"goals","previewItems":[{"id":"g1","title":"Covers per week","subtitle":"312 of 400"},
                  {"id":"g2","title":"Newsletter sign-ups","subtitle":"88 of 150"}]})"),
    };
}

QWidget *dashboard(QWidget *window, DashboardViewMode mode)
{
    // The body is returned without being added to a layout, in contrast to settingsSheet().
    return DashboardBody::forPreview(fixtureCardsOf(), mode, window);
}

// The briefing of one card that has nothing to count: the overdue tasks live in its description.
QWidget *oneCardBriefing(QWidget *window)
{
    // The metadata has no previewItems, so the subtitle's count and the description set below are
    // the only traces of the task.
    HomeWidget tasks = cardOf(u"tasks_overdue"_s, u"Overdue Tasks"_s, u"1 task need attention"_s, u"list-checks"_s,
                              0xFFC0392B, R"({"shapeId":"tasks","supportedSizes":["small","medium"]})");
    tasks.description = u"🔴 Confirm the Friday supplier order"_s;
    return DashboardBody::forPreview({tasks}, DashboardViewMode::briefing, window);
}

// The briefing while one subject is focused: the chip and its "Clear" above the content.
QWidget *focusedSubject(QWidget *window)
{
    DashboardBody *body = DashboardBody::forPreview(fixtureCardsOf(), DashboardViewMode::briefing, window);
    // Needs the finished body, hence after forPreview(). The name is the one the covers card gives
    // as its subject.
    body->showPreviewFocus(u"Dining room"_s);
    return body;
}

// The page's chrome actions, as the shell's top bar shows them, and a tile menu's size header.
QWidget *chrome(QWidget *window)
{
    auto *box = new QWidget(window);
    auto *column = new QVBoxLayout(box);
    // Created without a parent, because addLayout() below hands it to the column. Passing box here
    // would not work: a widget holds one layout, and box already has the column.
    auto *row = new QHBoxLayout;
    row->addWidget(new AddWidgetEntryPoint({}, box));
    row->addWidget(new EditWidgetsButton({}, box));
    row->addWidget(new ViewModeCycleButton(DashboardViewMode::briefing, {}, box));
    row->addWidget(new DashboardRefreshButton(false, {}, box));
    row->addWidget(new DashboardOverflowMenu({}, box));
    // Takes the spare width, so the buttons stay together on the left; the stretch at the end of
    // the column does the same for the height.
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(new SizeSegmentedHeader(WidgetTileSize::medium, {}, box));
    column->addStretch(1);
    return box;
}

// A tile in its accordion form, as the carousel shows it: the first section open.
QWidget *accordionTile(QWidget *window)
{
    // Entry 1, the overdue tasks, goes left and entry 0, the engagement card, right. Two tiles of
    // 380 take 760 of the 860 pixels registered for this shot, which leaves 100 for margins and
    // spacing.
    const QList<HomeWidget> cards = fixtureCardsOf();
    auto *tile = new WidgetTile(cards.at(1), WidgetTileSize::large, {}, window);
    tile->setAccordionForm(true);
    tile->setFixedSize(380, 600);
    auto *box = new QWidget(window);
    auto *row = new QHBoxLayout(box);
    // The tile was created with the window as parent; adding it to the row moves it under box, the
    // widget the layout belongs to.
    row->addWidget(tile);
    auto *other = new WidgetTile(cards.at(0), WidgetTileSize::large, {}, box);
    other->setAccordionForm(true);
    other->setFixedSize(380, 600);
    // Asked for after setAccordionForm(), and tested for null before use. Only this tile gets a
    // tap, so the pair shows the accordion as it starts and after a tap.
    if (TileAccordionGroup *group = other->accordion())
        group->tapHeader(1);
    row->addWidget(other);
    row->addStretch(1);
    return box;
}

// The settings sheet of a widget instance over the grid.
QWidget *settingsSheet(QWidget *window)
{
    QWidget *body = DashboardBody::forPreview(fixtureCardsOf(), DashboardViewMode::grid, window);
    window->layout()->addWidget(body);
    window->resize(1100, 760);
    window->show();
    // Lets the show and resize events run, so that a sheet opens over a window that already has
    // its size and a laid out grid.
    QCoreApplication::processEvents();
    const QList<HomeWidget> cards = fixtureCardsOf();
    // The metadata decides which card has a sheet; a result that tests false skips the card. The
    // loop does not stop at the first hit, so a second fixture card that qualifies would open a
    // second sheet.
    for (const HomeWidget &card : cards)
        if (const auto sheet = WidgetSettingsSheet::fromCardMetadata(card.metadata))
            WidgetSettingsSheet::showOnDesktop(window, *sheet);
    // Null because the body is already in the window's layout and no widget is left to hand over.
    return nullptr;
}

} // namespace

// Outside the unnamed namespace, so it links from other files. They repeat the declaration instead
// of sharing a header, so a change of name or signature has to be made in the sheets, states and
// views shots too.
QList<HomeWidget> dashboardFixtureCards() { return fixtureCardsOf(); }

SOLMEK_SHOT("dashboard-tile-accordion", &accordionTile, QSize(860, 680), 300);
// The size is the same 1100 by 760 that settingsSheet() passes to resize(); change both together.
SOLMEK_SHOT("dashboard-settings-sheet", &settingsSheet, QSize(1100, 760), 400);
SOLMEK_SHOT("dashboard-chrome", &chrome, QSize(420, 200), 100);
SOLMEK_SHOT("dashboard-briefing-one-card", &oneCardBriefing, QSize(1100, 600), 300);
SOLMEK_SHOT("dashboard-focused-subject", &focusedSubject, QSize(1100, 900), 300);
// A builder receives only the window, so a lambda without captures fixes the mode.
SOLMEK_SHOT(
    "dashboard-briefing", [](QWidget *w) { return dashboard(w, DashboardViewMode::briefing); }, QSize(1100, 900), 300);
SOLMEK_SHOT(
    "dashboard-briefing-narrow", [](QWidget *w) { return dashboard(w, DashboardViewMode::briefing); }, QSize(700, 900),
    300);
SOLMEK_SHOT(
    "dashboard-grid", [](QWidget *w) { return dashboard(w, DashboardViewMode::grid); }, QSize(1240, 900), 300);
SOLMEK_SHOT(
    "dashboard-grid-narrow", [](QWidget *w) { return dashboard(w, DashboardViewMode::grid); }, QSize(760, 1000), 300);
SOLMEK_SHOT(
    "dashboard-list", [](QWidget *w) { return dashboard(w, DashboardViewMode::list); }, QSize(1240, 1000), 300);
SOLMEK_SHOT(
    "dashboard-list-narrow", [](QWidget *w) { return dashboard(w, DashboardViewMode::list); }, QSize(700, 1000), 300);

} // namespace solmek::shots
