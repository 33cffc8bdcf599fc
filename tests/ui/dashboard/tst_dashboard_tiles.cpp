/*
 * Builds dashboard cards from JSON metadata, hands each to a tile or a whole dashboard body, and
 * checks the widget tree that results. Most tests go the same way: fill a card, construct the
 * tile, find children by type or object name, send a click or key, then pass a changed card
 * through setCard to see which widgets and states survive. The chart tests also call the static
 * scaling and formatting functions directly. Each test makes its own card and widgets; the shared
 * picture loader's time limit is the one setting a test changes and puts back.
 */
#include "dashboard_routes.h"
#include "fake_backend.h"
#include "features/dashboard/dashboard_briefing_view.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/preview_item_row.h"
#include "features/dashboard/queue_rows.h"
#include "features/dashboard/stream_poster.h"
#include "features/dashboard/tile_accordion.h"
#include "features/dashboard/v2_dashboard_page.h"
#include "features/dashboard/visual_chart.h"
#include "features/dashboard/widget_settings_sheet.h"
#include "features/dashboard/widget_tile.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "platform/overlay_host.h"
#include "providers/calendar_widget_provider.h"
#include "providers/task_widget_provider.h"
#include "services/http/picture_loader.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QAccessible>
#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;

// The tile's own bodies, built from a card without a page: the accordion form, the settings
// button, the action queue, the visuals and what cannot be read.
class DashboardTileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once, ahead of the first test, so the fonts are asked for before any
    // tile measures its text.
    void initTestCase() { AppFonts::ensureLoaded(); }

    // The accordion form: the rich body's blocks in three sections, one open at a time; an
    // update keeps the open section and the open row while they still exist.
    void accordionFormShowsOneSectionAtATime()
    {
        // Each of the three metadata keys feeds one section: previewItems the data, analysis what
        // is seen, suggestedActions what comes next. The sections are taken away later by removing
        // these keys.
        HomeWidget card;
        card.id = u"pipeline"_s;
        card.title = u"Pipeline"_s;
        // The expansion gives row r1 something to open. Its id stays the same in every later card,
        // and that is what the check of the surviving open row depends on.
        const QJsonObject row{
            {u"id"_s, u"r1"_s},
            {u"title"_s, u"Ana's renewal"_s},
            {u"expansion"_s,
             QJsonObject{{u"blocks"_s, QJsonArray{QJsonObject{{u"kind"_s, u"text"_s}, {u"value"_s, u"x"_s}}}}}}};
        // Kept apart from the card because assigning it copies the value: a change to meta reaches
        // the tile only after it is assigned to card.metadata again and passed through setCard.
        QJsonObject meta{{u"previewItems"_s, QJsonArray{row}},
                         {u"analysis"_s, QJsonObject{{u"headline"_s, u"Two deals slipped"_s}}},
                         {u"suggestedActions"_s, QJsonArray{QJsonObject{{u"title"_s, u"Call Ana"_s}}}},
                         {u"supportedSizes"_s, QJsonArray{u"large"_s}}};
        card.metadata = meta;
        WidgetTile tile(card, WidgetTileSize::large, {});
        tile.setAccordionForm(true);
        tile.resize(360, 520);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        TileAccordionGroup *group = tile.accordion();
        QVERIFY(group);
        // The headers are used by position from here on. The comparison of titles pins that
        // position to the section index, so headers.at(2) and openIndex() == 2 mean the same
        // section.
        const QList<TileSectionHeader *> headers = group->findChildren<TileSectionHeader *>();
        QStringList titles;
        for (TileSectionHeader *h : headers)
            titles.append(h->accessibleName());
        QCOMPARE(titles, (QStringList{u"The data"_s, u"What I am seeing"_s, u"What I would do next"_s}));
        // No header has been clicked yet: the group opens its first section by itself.
        QCOMPARE(group->openIndex(), 0);
        // The analysis zone has no label of its own here.
        for (QWidget *w : group->findChildren<QWidget *>(u"analysisZone"_s))
            for (ElidedText *t : w->findChildren<ElidedText *>())
                QVERIFY(t->text() != u"What I am seeing"_s);
        PreviewItemRow *openRow = tile.findChild<PreviewItemRow *>();
        // isVisibleTo asks whether anything between the row and the tile hides it, which is how a
        // closed section shows itself from the row's side.
        QVERIFY(openRow && openRow->isVisibleTo(&tile));
        openRow->setExpanded(true);

        // Opening the third section must close the first. The row inside is hidden by that but not
        // destroyed, so openRow stays valid and can be asked again after the updates below.
        QTest::mouseClick(headers.at(2), Qt::LeftButton);
        QCOMPARE(group->openIndex(), 2);
        QVERIFY(headers.at(2)->isOpen() && !headers.at(0)->isOpen());
        QVERIFY(!openRow->isVisibleTo(&tile));
        // What is drawn as open or closed must also reach assistive technology: the header reports
        // itself as a button, and exactly the open one as expanded while the closed first one is
        // collapsed.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(headers.at(2));
        QVERIFY(iface && iface->role() == QAccessible::Button && iface->state().expanded);
        QVERIFY(QAccessible::queryAccessibleInterface(headers.at(0))->state().collapsed);
        // Tapping the open one gives way to the first.
        QTest::mouseClick(headers.at(2), Qt::LeftButton);
        // The click on open section 2 leads to index 0 and not to a group with everything closed.
        QCOMPARE(group->openIndex(), 0);
        // The keyboard has to do what the mouse does: Space on the focused header opens its
        // section.
        headers.at(1)->setFocus();
        QTest::keyClick(headers.at(1), Qt::Key_Space);
        QCOMPARE(group->openIndex(), 1);

        // A new card of the same row: the section and the open row survive.
        meta.insert(u"previewItems"_s, QJsonArray{row, QJsonObject{{u"id"_s, u"r2"_s}, {u"title"_s, u"Ben"_s}}});
        card.metadata = meta;
        tile.setCard(card, WidgetTileSize::large);
        // Index 1 is not the default, so finding it again proves the open section was carried over
        // and not just reset to the first.
        QCOMPARE(group->openIndex(), 1);
        // openRow is the pointer taken before setCard. Reading it here relies on the tile reusing
        // the widget of row r1 when a second row is added beside it; a tile that deleted and
        // rebuilt its rows would leave the pointer dangling.
        QVERIFY(openRow->isExpanded());
        // Without suggestions and analysis only one section stays, and it opens.
        meta.remove(u"analysis"_s);
        meta.remove(u"suggestedActions"_s);
        card.metadata = meta;
        tile.setCard(card, WidgetTileSize::large);
        QCOMPARE(group->sectionCount(), 1);
        // The section that was open, index 1, is gone with the analysis key. The open index has to
        // fall back to one that exists, here 0.
        QCOMPARE(group->openIndex(), 0);
        QVERIFY(openRow->isExpanded());
        // Back to the dashboard's form: the blocks one under another, the accordion empty.
        tile.setAccordionForm(false);
        // The group object itself outlives the change of form, which is why the pointer taken at
        // the start can still be asked for its count.
        QCOMPARE(group->sectionCount(), 0);
        // A moved block is shown again by its new layout, from the event loop.
        QTRY_VERIFY(openRow->isVisibleTo(&tile));
        // The row is the same widget as before, now a direct child of the body: leaving the
        // accordion form moves the blocks back instead of building new ones.
        QCOMPARE(openRow->parentWidget(), tile.body());
    }

    // The settings button sits only on a card of a widget instance and opens the sheet: a
    // dialog on a wide window, a bottom sheet on a narrow one.
    void settingsButtonOpensTheSheet_data()
    {
        // Qt Test calls a slot ending in _data once, then runs its partner once for each row.
        // QFETCH looks the columns up by name and type, so the names and types given here must
        // match those fetched there.
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("wide") << 900 << true;
        QTest::newRow("narrow") << 480 << false;
        // The limit itself belongs to the dialog: 600 is wide and 599 is narrow. These two rows
        // catch a comparison changed from "at least" to "more than".
        QTest::newRow("exactly 600") << 600 << true;
        QTest::newRow("599") << 599 << false;
    }
    void settingsButtonOpensTheSheet()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, dialog);
        HomeWidget card;
        card.id = u"shed"_s;
        card.title = u"Shed 4"_s;
        // Without a widgetInstanceId the button is not built at all; findChild would also find one
        // that was merely hidden.
        WidgetTile plain(card, WidgetTileSize::medium, {});
        QVERIFY(!plain.findChild<GlyphButton *>(u"tileSettings"_s));

        // synthesisFocus and the subject's name are what the form must show when it opens. No
        // policy is given, so that field is expected to be empty.
        card.metadata = QJsonObject{{u"widgetInstanceId"_s, u"wi-1"_s},
                                    {u"synthesisFocus"_s, u"Mortality spikes"_s},
                                    {u"subject"_s, QJsonObject{{u"id"_s, u"s4"_s}, {u"name"_s, u"Shed 4"_s}}}};
        QWidget window;
        window.resize(windowWidth, 700);
        // The host has to be on the window before the button is clicked, because the sheet is
        // looked up through it afterwards. The window's width decides which of the two forms
        // appears.
        OverlayHost::install(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Created with new and never deleted here: the window is its parent and destroys it when
        // the window goes out of scope.
        auto *tile = new WidgetTile(card, WidgetTileSize::medium, {}, &window);
        tile->show();
        auto *button = tile->findChild<GlyphButton *>(u"tileSettings"_s);
        QVERIFY(button);
        QCOMPARE(button->toolTip(), u"Tune this widget"_s);
        QCOMPARE(button->accessibleName(), u"Tune this widget"_s);
        QTest::mouseClick(button, Qt::LeftButton);
        OverlayHost *host = OverlayHost::of(&window);
        QVERIFY(host);
        // The macro runs the event loop while it waits, so the entry may appear a moment after the
        // click.
        QTRY_VERIFY(host->topEntry());
        // A dialog of its own on a wide window, the kit's bottom sheet on a narrow one.
        QCOMPARE(qobject_cast<ElegantModalSheet *>(host->topEntry()) == nullptr, dialog);
        // The same form is found inside either frame, so the field checks below hold for the
        // dialog and the bottom sheet alike.
        auto *form = host->topEntry()->findChild<WidgetSettingsForm *>();
        QVERIFY(form);
        QCOMPARE(form->subjectField()->text(), u"Shed 4"_s);
        QCOMPARE(form->focusField()->text(), u"Mortality spikes"_s);
        QCOMPARE(form->policyField()->text(), QString());
        QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
        // Cancel must take the entry off the host, not just hide the form; the wait leaves time
        // for a closing animation.
        QTRY_VERIFY(!host->topEntry());
    }

    // The queue lists the drafts still open (not those whose window closed) under its bulk
    // operators; a row opens in place and stays open when the queue's data comes again.
    // A row opens from its closed height to its own and closes back the same way.
    void actionQueueRowHeightAnimates()
    {
        HomeWidget card;
        card.id = u"engagement_queue"_s;
        card.title = u"Public comments"_s;
        // One item with a draft gives exactly one row, named after its id, whose height can be
        // followed from closed to open and back.
        card.metadata = QJsonObject{
            {u"actionQueue"_s,
             QJsonObject{{u"items"_s, QJsonArray{QJsonObject{{u"id"_s, u"q1"_s},
                                                             {u"source"_s, u"Instagram comment"_s},
                                                             {u"context"_s, u"Vegan option?"_s},
                                                             {u"draft"_s, u"Yes, the set menu has one."_s}}}}}},
            {u"supportedSizes"_s, QJsonArray{u"medium"_s}}};
        WidgetTile tile(card, WidgetTileSize::medium, {});
        tile.resize(380, 600);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        // Looks the row up afresh at each use, so a row widget replaced by a rebuild of the queue
        // is followed instead of a stale pointer being read.
        const auto row = [&tile] { return tile.findChild<QueueRow *>(u"queue-row-q1"_s); };
        // Waits until the layout has given the row a height; measured earlier, the closed height
        // would be worthless as the baseline for the checks that follow.
        QTRY_VERIFY(row() && row()->height() > 0);
        const int closed = row()->height();
        QTest::mouseClick(row(), Qt::LeftButton);
        QTRY_VERIFY(row() && row()->isExpanded());
        // Held at the height it had, then let go once grown.
        QCOMPARE(row()->maximumHeight(), closed);
        // QWIDGETSIZE_MAX is Qt's value for "no maximum". Until it is back, the row is still held
        // down and its height is not yet the open one, so the open height is read only after this
        // wait.
        QTRY_COMPARE(row()->maximumHeight(), QWIDGETSIZE_MAX);
        const int open = row()->height();
        QVERIFY(open > closed);
        QTest::mouseClick(row(), Qt::LeftButton);
        QTRY_VERIFY(row() && !row()->isExpanded());
        // Closing works from the other side: the minimum starts at the open height and holds the
        // row up, then drops to 0. Opening uses the maximum in the same way. A limit left behind
        // in either direction would keep the row from following its content.
        QCOMPARE(row()->minimumHeight(), open);
        QTRY_COMPARE(row()->minimumHeight(), 0);
        // Coming back to the very height measured at the start shows that no leftover limit or
        // spacing remains after one full round.
        QTRY_COMPARE(row()->height(), closed);
    }

    void actionQueueRowsOpenInPlace()
    {
        HomeWidget card;
        card.id = u"engagement_queue"_s;
        card.title = u"Public comments"_s;
        // Builds the queue with a chosen draft for q1 and everything else unchanged, so two cards
        // differ in that text alone. q2 is marked window-closed and must not get a row.
        const auto withDraft = [](const QString &draft) {
            return QJsonObject{
                {u"items"_s,
                 QJsonArray{QJsonObject{{u"id"_s, u"q1"_s},
                                        {u"source"_s, u"Instagram comment"_s},
                                        {u"context"_s, u"Vegan option?"_s},
                                        {u"draft"_s, draft},
                                        {u"contextStatus"_s, u"insufficient"_s}},
                            QJsonObject{{u"id"_s, u"q2"_s},
                                        {u"source"_s, u"WhatsApp"_s},
                                        {u"payload"_s, QJsonObject{{u"messageMode"_s, u"window-closed"_s}}}}}},
                {u"bulkOperators"_s,
                 QJsonArray{QJsonObject{{u"id"_s, u"all"_s}, {u"label"_s, u"Approve all"_s}, {u"count"_s, 1}},
                            QJsonObject{{u"id"_s, u"none"_s}, {u"label"_s, u"Send templates"_s}, {u"count"_s, 0}}}},
                {u"synthesisOnEmpty"_s, u"Nothing to answer"_s}};
        };
        card.metadata = QJsonObject{{u"actionQueue"_s, withDraft(u"Yes, the set menu has one."_s)},
                                    {u"supportedSizes"_s, QJsonArray{u"medium"_s}}};
        WidgetTile tile(card, WidgetTileSize::medium, {});
        tile.resize(380, 500);
        auto *block = tile.findChild<ActionQueueCard *>();
        QVERIFY(block);
        QList<QueueRow *> rows = block->findChildren<QueueRow *>();
        // Two items go in and one row comes out: q2 is left out because its message window is
        // closed.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->accessibleName(), u"Instagram comment"_s);
        const QList<BulkOperatorLink *> links = block->findChildren<BulkOperatorLink *>();
        QCOMPARE(links.size(), 2);
        // An operator with nothing to act on keeps its link but cannot be used: "Send templates"
        // has count 0, while "Approve all" has 1.
        QVERIFY(!links.at(1)->isEnabled());
        QVERIFY(!rows.first()->isExpanded());
        QTest::mouseClick(rows.first(), Qt::LeftButton);
        // The block keeps the open rows by item id. That is how the open state can outlast new
        // data for the same item.
        QTRY_VERIFY(block->expandedIds().contains(u"q1"_s));
        // Captures the block pointer by value, so the later assignment to block does not change
        // what this reads. It may be called only while that first block is alive, which the
        // pointer comparison below confirms for the last call.
        const auto texts = [block] {
            QStringList out;
            for (ElidedText *t : block->findChildren<ElidedText *>())
                out.append(t->text());
            return out;
        };
        // This sentence comes from the contextStatus "insufficient" of q1 and is looked for once
        // the row is open, together with the draft.
        QTRY_VERIFY(texts().contains(u"We don't have enough history on this thread."_s));
        QVERIFY(texts().contains(u"Yes, the set menu has one."_s));
        // Same number of items, a new draft: the block stays, the row stays open with it.
        card.metadata = QJsonObject{{u"actionQueue"_s, withDraft(u"Yes: the mushroom risotto."_s)},
                                    {u"supportedSizes"_s, QJsonArray{u"medium"_s}}};
        tile.setCard(card, WidgetTileSize::medium);
        // Comparing pointers, not contents: the update has to go into the existing block. A
        // rebuilt one could show the same texts and still lose what the user had open.
        QCOMPARE(tile.findChild<ActionQueueCard *>(), block);
        QVERIFY(block->findChildren<QueueRow *>().first()->isExpanded());
        QVERIFY(texts().contains(u"Yes: the mushroom risotto."_s));

        // Only closed windows left: the queue's own text, no links.
        QJsonObject closed = withDraft(QString());
        // toArray returns a copy, so removing q1 from it changes nothing in the queue until the
        // array is inserted again. What is left is q2 alone, whose window is closed.
        QJsonArray items = closed.value(u"items"_s).toArray();
        items.removeFirst();
        closed.insert(u"items"_s, items);
        card.metadata = QJsonObject{{u"actionQueue"_s, closed}, {u"supportedSizes"_s, QJsonArray{u"medium"_s}}};
        tile.setCard(card, WidgetTileSize::medium);
        // Fetched again because the tile may replace the block when the queue runs empty; the old
        // pointer is not used from here on.
        block = tile.findChild<ActionQueueCard *>();
        QVERIFY(block);
        QVERIFY(block->findChildren<QueueRow *>().isEmpty());
        // The bulk operators are still in the data, one of them with count 1. With no row left to
        // act on, their links must be gone all the same.
        QVERIFY(block->findChildren<BulkOperatorLink *>().isEmpty());
        QStringList labels;
        for (QLabel *l : block->findChildren<QLabel *>())
            labels.append(l->text());
        QVERIFY2(labels.contains(u"Nothing to answer"_s), qPrintable(labels.join(u"|"_s)));
    }

    // What a visual's kind draws: a sparkline of two values at least, a multi-line chart over
    // two labels at least, a stream only with its address, nothing for the kinds without a
    // renderer.
    void visualKindsDrawWhatTheyCarry_data()
    {
        // lines is the number of drawn series, with 0 meaning no chart at all; stream tells
        // whether the stream widget exists. An empty texts list means more than "nothing to
        // check": the visual's caption must then be absent.
        QTest::addColumn<QJsonObject>("visual");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("stream");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("sparkline") << QJsonObject{{u"kind"_s, u"sparkline"_s},
                                                  {u"series"_s, QJsonArray{3, 5, 4, 9}},
                                                  {u"caption"_s, u"Covers this week"_s}}
                                   << 1 << false << QStringList{u"Covers this week"_s};
        QTest::newRow("one point: no space, its caption neither") << QJsonObject{{u"kind"_s, u"sparkline"_s},
                                                                                 {u"series"_s, QJsonArray{3}},
                                                                                 {u"caption"_s, u"Covers so far"_s}}
                                                                  << 0 << false << QStringList{};
        // One value that is no number spoils the whole series. It is not drawn from the readable
        // rest, and the caption goes with it.
        QTest::newRow("bad series: no space") << QJsonObject{{u"kind"_s, u"sparkline"_s},
                                                             {u"series"_s, QJsonArray{3, u"x"_s, QJsonObject{}}},
                                                             {u"caption"_s, u"Covers"_s}}
                                              << 0 << false << QStringList{};
        // The series has two points, but only one label stands on the axis, and the labels decide
        // whether there is a trend to draw.
        QTest::newRow("trend over one label: no space")
            << QJsonObject{{u"kind"_s, u"multiLine"_s},
                           {u"multiSeries"_s,
                            QJsonArray{QJsonObject{{u"label"_s, u"Lunch"_s}, {u"points"_s, QJsonArray{1, 2}}}}},
                           {u"xAxisLabels"_s, QJsonArray{u"Mon"_s}},
                           {u"caption"_s, u"Reach"_s}}
            << 0 << false << QStringList{};
        QTest::newRow("empty stats: no space")
            << QJsonObject{{u"kind"_s, u"statGrid"_s}, {u"stats"_s, QJsonArray{}}, {u"caption"_s, u"Health"_s}} << 0
            << false << QStringList{};
        QTest::newRow("bars have no renderer")
            << QJsonObject{{u"kind"_s, u"bars"_s}, {u"series"_s, QJsonArray{1, 2}}, {u"caption"_s, u"Mix"_s}} << 0
            << false << QStringList{};
        // The third series has one point against three labels and still counts as a line, so three
        // are expected.
        QTest::newRow("multi-line")
            << QJsonObject{{u"kind"_s, u"multiLine"_s},
                           {u"multiSeries"_s,
                            QJsonArray{QJsonObject{{u"label"_s, u"Lunch"_s}, {u"points"_s, QJsonArray{1, 2, 3}}},
                                       QJsonObject{{u"label"_s, u"Dinner"_s}, {u"points"_s, QJsonArray{3, 2, 4}}},
                                       QJsonObject{{u"label"_s, u"Late"_s}, {u"points"_s, QJsonArray{1}}}}},
                           {u"xAxisLabels"_s, QJsonArray{u"Mon"_s, u"Tue"_s, u"Wed"_s}}}
            << 3 << false << QStringList{};
        QTest::newRow("stream without its address")
            << QJsonObject{{u"kind"_s, u"stream"_s}, {u"caption"_s, u"Live kitchen"_s}} << 0 << false << QStringList{};
        // The metric's value is the number 12, not a string, and has to come out as text after its
        // label: "viewers: 12".
        QTest::newRow("stream") << QJsonObject{{u"kind"_s, u"stream"_s},
                                               {u"embedUrl"_s, u"https://video.example/live"_s},
                                               {u"caption"_s, u"Live kitchen"_s},
                                               {u"overlayMetrics"_s,
                                                QJsonArray{QJsonObject{{u"label"_s, u"viewers"_s}, {u"value"_s, 12}}}}}
                                << 0 << true << QStringList{u"Live kitchen"_s, u"viewers: 12"_s};
        QTest::newRow("donut has no renderer")
            << QJsonObject{{u"kind"_s, u"donut"_s}, {u"series"_s, QJsonArray{1, 2}}, {u"caption"_s, u"Mix"_s}} << 0
            << false << QStringList{};
    }
    void visualKindsDrawWhatTheyCarry()
    {
        QFETCH(QJsonObject, visual);
        QFETCH(int, lines);
        QFETCH(bool, stream);
        QFETCH(QStringList, texts);
        HomeWidget card;
        card.id = u"covers"_s;
        card.title = u"Covers"_s;
        // A plain row stands beside the visual in every case, so the tile still has content where
        // the visual takes no space.
        card.metadata =
            QJsonObject{{u"previewItems"_s, QJsonArray{QJsonObject{{u"id"_s, u"r"_s}, {u"title"_s, u"R"_s}}}},
                        {u"previewVisual"_s, visual},
                        {u"supportedSizes"_s, QJsonArray{u"medium"_s}}};
        WidgetTile tile(card, WidgetTileSize::medium, {});
        tile.resize(360, 400);
        auto *chart = tile.findChild<VisualChart *>();
        QCOMPARE(bool(chart), lines > 0);
        if (chart) {
            // The tile is never shown in this test, so no layout has sized the chart. It gets a
            // size by hand, since the plot area and the points are worked out from it.
            chart->resize(300, chart->sizeHint().height());
            const QRectF area = chart->plotArea();
            // Series are counted from 0: with three lines, index 2 has points and index 3 is past
            // the end. Asking past the end gives an empty list and is allowed.
            QVERIFY(!chart->pointsOf(lines - 1, area).isEmpty());
            QVERIFY(chart->pointsOf(lines, area).isEmpty());
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(chart);
            QVERIFY(iface && iface->role() == QAccessible::Chart);
        }
        QCOMPARE(bool(tile.findChild<QWidget *>(u"streamVisual"_s)), stream);
        QStringList shown;
        // Leaves out the card's title, the plain row's title, empty labels and labels set in the
        // icon font, whose text is a glyph code. What remains should come from the visual.
        for (QLabel *label : tile.findChildren<QLabel *>())
            if (label->text() != u"Covers"_s && label->text() != u"R"_s && !label->text().isEmpty() &&
                label->font().family() != LucideIcon::font(12).family())
                shown.append(label->text());
        for (const QString &text : texts)
            QVERIFY2(shown.contains(text), qPrintable(shown.join(u"|"_s)));
        // For the multi-line case, which has no caption, the lookup yields an empty text. Empty
        // labels were filtered out above, so the check still holds there.
        if (texts.isEmpty())
            QVERIFY2(!shown.contains(visual.value(u"caption"_s).toString()), qPrintable(shown.join(u"|"_s)));
    }

    // Values are scaled to the line's padded range; a flat line sits in the middle.
    void chartScalesToTheValuesShown()
    {
        HomeWidgetPreviewVisual rising;
        rising.series = {10, 20, 30};
        MiniChart chart(rising.series, Qt::blue);
        // A fixed area makes the expected points plain arithmetic, independent of any widget size.
        const QRectF area(0, 0, 200, 100);
        // 10..30 padded by a tenth of the spread: 8..32.
        QCOMPARE(chart.pointsOf(0, area), (QList<QPointF>{{0, 100 - 100.0 / 12}, {100, 50}, {200, 100.0 / 12}}));
        HomeWidgetPreviewVisual flat;
        flat.series = {7, 7};
        MiniChart level(flat.series, Qt::blue);
        // A flat line has no spread to pad by, so the range is opened around the value: 7 becomes
        // 6..8 and lands at half the height, where dividing by the spread would be a division by
        // zero.
        QCOMPARE(level.pointsOf(0, area), (QList<QPointF>{{0, 50}, {200, 50}}));
        QCOMPARE(chart.accessibleDescription(), u"Latest: 30"_s);
    }

    // New points of the same shape move the lines of the chart shown over 150 ms, the chart
    // kept; a different count jumps; another caption builds the visual again.
    void chartsFollowNewPointsInPlace()
    {
        // Everything but the series and the caption stays equal between cards, so each step below
        // changes one thing and its effect on the chart can be told apart.
        const auto cardWith = [](const QJsonArray &series, const QString &caption) {
            HomeWidget card;
            card.id = u"visits"_s;
            card.title = u"Visits"_s;
            card.metadata =
                QJsonObject{{u"previewVisual"_s,
                             QJsonObject{{u"kind"_s, u"sparkline"_s}, {u"series"_s, series}, {u"caption"_s, caption}}},
                            {u"previewItems"_s, QJsonArray{QJsonObject{{u"id"_s, u"r"_s}, {u"title"_s, u"R"_s}}}},
                            {u"supportedSizes"_s, QJsonArray{u"medium"_s}}};
            return card;
        };
        WidgetTile tile(cardWith({10, 20, 30}, u"Visits"_s), WidgetTileSize::medium, {});
        tile.resize(360, 400);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        auto *chart = tile.findChild<VisualChart *>();
        // The first card is drawn in place at once; movement belongs to updates only.
        QVERIFY(chart && !chart->isAnimating());
        // The same area is used for every comparison, so a difference in points can come only from
        // the values or from the running animation, not from a resized chart.
        const QRectF area(0, 0, 200, 100);
        const QList<QPointF> before = chart->pointsOf(0, area);
        tile.setCard(cardWith({30, 20, 10}, u"Visits"_s), WidgetTileSize::medium);
        QCOMPARE(tile.findChild<VisualChart *>(), chart);
        QVERIFY(chart->isAnimating());
        // Right after setCard the points still stand at their old places although the new series
        // is already set: the movement starts from what was on screen, without a jump.
        QCOMPARE(chart->pointsOf(0, area), before);
        QTRY_VERIFY(!chart->isAnimating());
        // Once at rest, the chart must agree exactly with one built from the new values directly,
        // so the last frame may not stop short of the target.
        QCOMPARE(chart->pointsOf(0, area), MiniChart({30, 20, 10}, Qt::blue).pointsOf(0, area));
        tile.setCard(cardWith({1, 2, 3, 4}, u"Visits"_s), WidgetTileSize::medium);
        QCOMPARE(tile.findChild<VisualChart *>(), chart);
        QVERIFY(!chart->isAnimating());
        // Four points cannot be paired with the three shown before, so the new line is there
        // immediately and no animation runs.
        QCOMPARE(chart->pointsOf(0, area).size(), 4);
        tile.setCard(cardWith({1, 2, 3, 4}, u"Visits this week"_s), WidgetTileSize::medium);
        // Only the addresses are compared; the old chart is not read, because a rebuild may have
        // deleted it.
        QVERIFY(tile.findChild<VisualChart *>() != chart);
    }

    // The trend chart's index of each series against its first positive value; a series with
    // none (or with a value that is no number) is left out of lines and legend.
    void trendSeriesAreIndexed_data()
    {
        QTest::addColumn<QList<double>>("points");
        QTest::addColumn<QList<double>>("values");
        // The base is the first positive value, 50. It becomes 100 and the value 100 becomes 200,
        // while the zeros before the base are set to 100 instead of dropping to 0.
        QTest::newRow("leading zeros take the base's 100")
            << QList<double>{0, 0, 50, 100} << QList<double>{100, 100, 100, 200};
        // With 20 as the base, 10 gives 10 / 20 * 100 = 50 and 40 gives 200. An index may
        // therefore fall below 100.
        QTest::newRow("a dip below the base") << QList<double>{20, 10, 40} << QList<double>{100, 50, 200};
        QTest::newRow("all zero: left out") << QList<double>{0, 0, 0} << QList<double>{};
        QTest::newRow("negative only: left out") << QList<double>{-1, -5} << QList<double>{};
        // The positive 5 in front would serve as a base, but a single NaN removes the whole
        // series, not just its own point.
        QTest::newRow("not a number: left out") << QList<double>{5, qQNaN(), 7} << QList<double>{};
    }
    void trendSeriesAreIndexed()
    {
        QFETCH(QList<double>, points);
        QFETCH(QList<double>, values);
        // The second series is always valid. It shows that leaving out the first does not disturb
        // its neighbours, and it guarantees that last() has something to return.
        const QList<TrendChart::NormalizedSeries> out =
            TrendChart::normalize({{u"linkedin"_s, points}, {u"facebook"_s, {1, 2}}});
        QCOMPARE(out.size(), values.isEmpty() ? 1 : 2);
        if (!values.isEmpty()) {
            QCOMPARE(out.first().values, values);
            // The original numbers travel along with the indexed ones: lines are placed by the
            // index, while the tooltip has to quote what was really measured.
            QCOMPARE(out.first().raw, points);
            QCOMPARE(out.first().label, u"LinkedIn"_s);
        }
        QCOMPARE(out.last().label, u"Facebook"_s);
    }

    void trendLabelsRangesAndNumbers()
    {
        // Only the label "twitter", in any case, is X in its blue; others keep theirs.
        const QList<TrendChart::NormalizedSeries> named =
            TrendChart::normalize({{u"Twitter"_s, {1, 2}}, {u"x"_s, {1, 2}}, {u"YouTube"_s, {1, 2}}});
        QCOMPARE(named.at(0).label, u"X"_s);
        QCOMPARE(named.at(0).color, QColor::fromRgba(0xFF1DA1F2));
        // A series that is itself called "x" is not the renamed one: it keeps its small letter and
        // gets a different colour.
        QCOMPARE(named.at(1).label, u"x"_s);
        QCOMPARE(named.at(1).color, QColor::fromRgba(0xFF0078D4));
        QCOMPARE(named.at(2).color, QColor::fromRgba(0xFFFF0000));
        // Equal values: half a unit each way and a step of 1.
        const TrendChart::YRange flat = TrendChart::yRange(TrendChart::normalize({{u"a"_s, {4, 4}}, {u"b"_s, {9, 9}}}));
        // Both series are flat, at 4 and at 9, and both index to 100, so the range has no spread
        // at all. Half a unit on each side gives 99.5..100.5.
        QCOMPARE(flat.lo, 99.5);
        QCOMPARE(flat.hi, 100.5);
        QCOMPARE(flat.step, 1.0);
        // 100..200: a quarter of the spread around it, a grid line every third.
        const TrendChart::YRange wide = TrendChart::yRange(TrendChart::normalize({{u"a"_s, {1, 2}}}));
        // The values 1 and 2 index to 100 and 200, a spread of 100. A quarter of it is 25 on each
        // side, hence 75..225; the step is a third of the spread itself, not of the padded 150.
        QCOMPARE(wide.lo, 75.0);
        QCOMPARE(wide.hi, 225.0);
        QCOMPARE(wide.step, 100.0 / 3);
        // The pairs fit a fifth of the label count in whole numbers and at least 1: 12 labels show
        // every 2nd, 30 every 6th, and 4 or 5 show them all.
        for (const auto &[labels, every] : {std::pair{12, 2}, {4, 1}, {5, 1}, {10, 2}, {30, 6}})
            QCOMPARE(TrendChart::labelInterval(labels), every);
        // The unit is chosen from the value before rounding. 999.6 is under a thousand and prints
        // as 1000 without a K, and 999'999 is under a million and prints as 1000.0K, not 1.0M.
        for (const auto &[x, text] : {std::pair{1'234.0, u"1.2K"_s},
                                      {2'500'000.0, u"2.5M"_s},
                                      {999.6, u"1000"_s},
                                      {999'999.0, u"1000.0K"_s},
                                      {0.0, u"0"_s}})
            QCOMPARE(TrendChart::formatNumber(x), text);
        // The tooltip: the x label on the first line, the raw values, 0 past a short series.
        const QList<TrendChart::NormalizedSeries> raw =
            TrendChart::normalize({{u"instagram"_s, {1'234, 2'500'000}}, {u"other"_s, {7}}});
        // Position 1 lies past the end of the second series, which has one point. Its line is
        // still listed, with 0, so each series keeps a line in the tip.
        QCOMPARE(TrendChart::tooltipLines(raw, {u"Mon"_s, u"Tue"_s}, 1),
                 (QStringList{u"Tue\nInstagram: 2.5M"_s, u"other: 0"_s}));
        // With fewer x labels than points the label is left blank but its line break stays, so the
        // layout of the tip does not change.
        QCOMPARE(TrendChart::tooltipLines(raw, {u"Mon"_s}, 1).first(), u"\nInstagram: 2.5M"_s);
    }

    void miniChartRanges_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        // The padding of a flat line is the larger of 1 and 5 % of the value: for 5 that is 1
        // against 0.25, giving 4..6, and for 100 it is 5, giving 95..105.
        QTest::newRow("flat: at least 1") << QList<double>{5, 5, 5} << true << 4.0 << 6.0;
        QTest::newRow("flat: 5 % of the value") << QList<double>{100, 100} << true << 95.0 << 105.0;
        QTest::newRow("a tenth of the spread") << QList<double>{10, 20} << true << 9.0 << 21.0;
        // The size of the value counts, not its sign: -3 is padded by 1 like 3 would be, and lo
        // stays below hi.
        QTest::newRow("negative and flat") << QList<double>{-3, -3} << true << -4.0 << -2.0;
        // Where nothing is drawn there is no range; the two zeros only fill the columns and are
        // not compared.
        QTest::newRow("one value") << QList<double>{5} << false << 0.0 << 0.0;
        QTest::newRow("not a number") << QList<double>{5, qInf()} << false << 0.0 << 0.0;
    }
    void miniChartRanges()
    {
        QFETCH(QList<double>, values);
        QFETCH(bool, drawn);
        QFETCH(double, lo);
        QFETCH(double, hi);
        const std::optional<MiniChart::YRange> range = MiniChart::yRange(values);
        QCOMPARE(range.has_value(), drawn);
        if (range) {
            QCOMPARE(range->lo, lo);
            QCOMPARE(range->hi, hi);
        }
        // Drawn or not, a sparkline keeps its height in a chart.
        HomeWidgetPreviewVisual visual;
        visual.series = values;
        // canDraw and yRange must give the same answer. If they parted, a tile would keep space
        // for a line that has no range, or leave out one that could be drawn.
        QCOMPARE(VisualChart::canDraw(visual), drawn);
        QCOMPARE(MiniChart(values, Qt::blue).sizeHint().height(), MiniChart::height);
    }

    // The trend chart in a tile: the legend names what is drawn (the all-zero series is not),
    // and a hover over a point tells its raw values.
    void trendChartInATile()
    {
        HomeWidget card;
        card.id = u"reach"_s;
        card.title = u"Reach"_s;
        card.metadata = QJsonObject{
            {u"previewVisual"_s,
             QJsonObject{{u"kind"_s, u"multiLine"_s},
                         {u"multiSeries"_s,
                          QJsonArray{QJsonObject{{u"label"_s, u"twitter"_s}, {u"points"_s, QJsonArray{1'000, 1'234}}},
                                     QJsonObject{{u"label"_s, u"youtube"_s}, {u"points"_s, QJsonArray{0, 0}}}}},
                         {u"xAxisLabels"_s, QJsonArray{u"Mon"_s, u"Tue"_s}}}},
            {u"previewItems"_s, QJsonArray{QJsonObject{{u"id"_s, u"r"_s}, {u"title"_s, u"R"_s}}}},
            {u"supportedSizes"_s, QJsonArray{u"medium"_s}}};
        WidgetTile tile(card, WidgetTileSize::medium, {});
        tile.resize(360, 500);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        auto *chart = tile.findChild<VisualChart *>();
        QVERIFY(chart && chart->isTrend());
        // The youtube series holds zeros only and has no base to be indexed against, so one of the
        // two series is left.
        QCOMPARE(chart->series().size(), 1);
        QCOMPARE(chart->series().first().label, u"X"_s);
        // The spoken description gives the raw number in full, 1234, while the tooltip shortens
        // the same value to 1.2K.
        QCOMPARE(chart->accessibleDescription(), u"Latest: X 1234"_s);
        const QRectF area = chart->plotArea();
        // The horizontal position picks the point: the right edge of the plot area gives the last
        // label and the left edge the first.
        QCOMPARE(chart->tooltipAt(area.right()), u"Tue\nX: 1.2K"_s);
        QCOMPARE(chart->tooltipAt(area.left()), u"Mon\nX: 1.0K"_s);
        // A hover shows the tip centred 16 px over the point, on the card's surface; leaving hides it.
        const QPointF at(area.right(), area.center().y());
        // The event is built by hand and delivered with sendEvent, which returns only after the
        // chart has handled it. The tip can be checked at once, and the real mouse pointer plays
        // no part.
        QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(chart, &move);
        ChartTooltip *tip = chart->tooltip();
        QVERIFY(tip && tip->isVisible());
        QCOMPARE(tip->lines(), QStringList{u"Tue\nX: 1.2K"_s});
        // The tip's geometry is compared in screen coordinates, so the point has to be mapped out
        // of the chart first.
        const QPoint point = chart->mapToGlobal(chart->pointsOf(0, area).last()).toPoint();
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height.
        // Adding 1 gives the true lower edge, from which the gap to the point is measured.
        QCOMPARE(tip->geometry().bottom() + 1, point.y() - ChartTooltip::margin);
        // One pixel of tolerance, because the centre of a tip with an even width falls between two
        // pixels.
        QVERIFY(qAbs(tip->geometry().center().x() - point.x()) <= 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(tip)->text(QAccessible::Name), u"Tue\nX: 1.2K"_s);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(chart, &leave);
        QVERIFY(!tip->isVisible());
        // A long line wraps inside the tip's width.
        ChartTooltip wide;
        // Unwrapped, this is three lines: the day, the long name and the second series. The height
        // asked for below is one that the long name reaches by wrapping.
        wide.setLines({u"Tue\nA platform with an unusually long name: 5"_s, u"X: 3"_s});
        QVERIFY(wide.sizeHint().width() <= ChartTooltip::maxTextWidth + 2 * AppTheme::space12);
        QVERIFY(wide.sizeHint().height() > 4 * QFontMetrics(DashboardStyle::chartTooltip().font()).height());
        // One label only: nothing to draw, no space taken.
        QJsonObject one = card.metadata->value(u"previewVisual"_s).toObject();
        one.insert(u"xAxisLabels"_s, QJsonArray{u"Mon"_s});
        QJsonObject meta = *card.metadata;
        meta.insert(u"previewVisual"_s, one);
        card.metadata = meta;
        tile.setCard(card, WidgetTileSize::medium);
        // The chart was there before this update, so an existing one must also be removed when its
        // data stops being drawable.
        QVERIFY(!tile.findChild<VisualChart *>());
    }

    // The stat grid keeps four stats: one or two in a row, else rows of two (three: two and one
    // across); a neutral stat's value reads in the primary text, its delta in the accent.
    void statGridShape_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("one") << 1 << QList<int>{1};
        QTest::newRow("two") << 2 << QList<int>{2};
        QTest::newRow("three") << 3 << QList<int>{2, 1};
        QTest::newRow("six keep four") << 6 << QList<int>{2, 2};
    }
    void statGridShape()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, rows);
        QJsonArray stats;
        for (int i = 0; i < count; ++i)
            stats.append(QJsonObject{{u"label"_s, u"S%1"_s.arg(i)}, {u"value"_s, QString::number(i)}});
        // Only the first stat gets a delta. The array hands out copies, so the changed object is
        // put back with replace.
        QJsonObject first = stats.at(0).toObject();
        first.insert(u"delta"_s, u"+4%"_s);
        stats.replace(0, first);
        HomeWidget card;
        card.id = u"stats"_s;
        card.title = u"Stats"_s;
        // The card's own colour is the source of the accent that the delta's fill is compared with
        // further down.
        card.color = 0xFF8E24AA;
        card.metadata = QJsonObject{{u"previewVisual"_s, QJsonObject{{u"kind"_s, u"statGrid"_s}, {u"stats"_s, stats}}},
                                    {u"supportedSizes"_s, QJsonArray{u"medium"_s}}};
        WidgetTile tile(card, WidgetTileSize::medium, {});
        tile.resize(420, 600);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        const QList<QWidget *> cells = tile.findChildren<QWidget *>(u"statCard"_s);
        QCOMPARE(cells.size(), std::min(count, 4));
        // The cells are grouped by the y position the layout gave them, so the window has to be
        // shown first. QMap keeps its keys sorted, and the groups come out from top to bottom.
        QMap<int, QList<QWidget *>> byRow;
        for (QWidget *cell : cells)
            byRow[cell->geometry().top()].append(cell);
        QList<int> shape;
        for (const QList<QWidget *> &row : std::as_const(byRow))
            shape.append(int(row.size()));
        QCOMPARE(shape, rows);
        // A lone cell in a row spans the width of the two above it.
        if (rows.size() == 2 && rows.last() == 1)
            QVERIFY(byRow.last().first()->width() > byRow.first().first()->width() * 3 / 2);
        // The first stat names no tone, so its value must read in the primary text colour while
        // only the delta takes the accent.
        auto *value = cells.first()->findChild<QLabel *>(u"statValue"_s);
        QCOMPARE(value->palette().color(QPalette::WindowText), AppTheme::txtPrimary(value));
        QWidget *chip = cells.first()->findChild<QWidget *>(u"statDelta"_s);
        QVERIFY(chip);
        QCOMPARE(chip->property("fill").value<QColor>(),
                 AppTheme::accentText(QColor::fromRgba(0xFF8E24AA), 1.0, &tile));
        // The cell is announced as one phrase made of label, value and delta, so a screen reader
        // does not meet three loose pieces.
        QCOMPARE(QAccessible::queryAccessibleInterface(cells.first())->text(QAccessible::Name), u"S0: 0 +4%"_s);
    }

    // A stream without a poster shows the placeholder and still opens its address; a poster
    // that cannot load leaves the placeholder; an address that is no http(s) one opens nothing.
    void streamPosterOpensItsAddress_data()
    {
        // opened holds the addresses expected to reach openRoute after one click; an empty list
        // means the click must have no effect.
        QTest::addColumn<QJsonObject>("visual");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("no poster") << QJsonObject{{u"kind"_s, u"stream"_s},
                                                  {u"embedUrl"_s, u"https://video.example/live"_s}}
                                   << QStringList{u"https://video.example/live"_s};
        // The poster's address and the stream's are judged separately: an unusable picture leaves
        // the placeholder but does not stop the stream from opening.
        QTest::newRow("a poster that is no address") << QJsonObject{{u"kind"_s, u"stream"_s},
                                                                    {u"embedUrl"_s, u"https://video.example/live"_s},
                                                                    {u"posterUrl"_s, u"file:///etc/passwd"_s}}
                                                     << QStringList{u"https://video.example/live"_s};
        QTest::newRow("a script address")
            << QJsonObject{{u"kind"_s, u"stream"_s}, {u"embedUrl"_s, u"javascript:alert(1)"_s}} << QStringList{};
        QTest::newRow("no address at all")
            << QJsonObject{{u"kind"_s, u"stream"_s}, {u"embedUrl"_s, u"not a url"_s}} << QStringList{};
    }
    void streamPosterOpensItsAddress()
    {
        QFETCH(QJsonObject, visual);
        QFETCH(QStringList, opened);
        HomeWidget card;
        card.id = u"live"_s;
        card.title = u"Live"_s;
        card.metadata =
            QJsonObject{{u"previewVisual"_s, visual},
                        {u"previewItems"_s, QJsonArray{QJsonObject{{u"id"_s, u"r"_s}, {u"title"_s, u"R"_s}}}},
                        {u"supportedSizes"_s, QJsonArray{u"medium"_s}}};
        // Declared before the tile on purpose: the callback holds a reference to this list, and
        // locals are destroyed in reverse order, so the list outlives the tile that may call it.
        QStringList routes;
        WidgetTileActions actions;
        actions.openRoute = [&routes](const QString &route) { routes.append(route); };
        WidgetTile tile(card, WidgetTileSize::medium, actions);
        tile.resize(420, 600);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        auto *poster = tile.findChild<StreamPoster *>();
        // The poster is built even for an address it will not open; the address is judged when the
        // poster is clicked.
        QVERIFY(poster);
        QTRY_VERIFY(poster->isVisible());
        QVERIFY(poster->height() > 0);
        // The 16:9 shape is worked out in whole pixels and rounded down: a width of 388 gives 388
        // * 9 / 16 = 218.
        QCOMPARE(poster->height(), poster->width() * 9 / 16);
        // Lets events already in the queue run, so a change of picture waiting there would show
        // before the placeholder is checked.
        QTest::qWait(0);
        QVERIFY(poster->showsPlaceholder());
        QTest::mouseClick(poster, Qt::LeftButton);
        QCOMPARE(routes, opened);
        QCOMPARE(QAccessible::queryAccessibleInterface(poster)->role(), QAccessible::Button);
    }

    // A poster whose server stalls gives up after the loader's time limit: the placeholder
    // stays, the poster still opens its stream.
    void stalledPosterTimesOut()
    {
        test::FakeBackend backend;
        QVERIFY(backend.listen());
        test::FakeResponse stall = test::FakeResponse::text(200, QByteArray("late"), "image/png");
        // The answer comes after 5 s, far beyond the limit of 300 ms set below, so the loader has
        // to give up by itself.
        stall.delayMs = 5'000;
        backend.on(u"GET"_s, u"/stalled.png"_s, stall);
        PictureLoader *loader = PictureLoader::shared();
        loader->setTimeoutMs(300);
        // The loader is shared by the whole process. The guard puts its limit back on every way
        // out, including the early return a failing QVERIFY makes, so later tests do not run with
        // 300 ms.
        const auto restore = qScopeGuard([loader] { loader->setTimeoutMs(PictureLoader::kTimeoutMs); });
        QObject owner;
        PictureLoad *load = loader->load(QUrl(backend.origin() + u"/stalled.png"_s), &owner);
        // Connected before the event loop runs again, so a failure reported from the loop cannot
        // slip past the spy.
        QSignalSpy failed(load, &PictureLoad::failed);
        // The 3 s allowed lie between the limit of 300 ms and the answer at 5 s: a failure counted
        // here comes from the time limit and not from the late reply.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 3'000);

        HomeWidget card;
        card.id = u"live"_s;
        card.title = u"Live"_s;
        card.metadata =
            QJsonObject{{u"previewVisual"_s, QJsonObject{{u"kind"_s, u"stream"_s},
                                                         {u"embedUrl"_s, u"https://video.example/live"_s},
                                                         {u"posterUrl"_s, backend.origin() + u"/stalled.png"_s}}},
                        {u"previewItems"_s, QJsonArray{QJsonObject{{u"id"_s, u"r"_s}, {u"title"_s, u"R"_s}}}},
                        {u"supportedSizes"_s, QJsonArray{u"medium"_s}}};
        QStringList routes;
        WidgetTileActions actions;
        actions.openRoute = [&routes](const QString &route) { routes.append(route); };
        WidgetTile tile(card, WidgetTileSize::medium, actions);
        tile.resize(420, 600);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        auto *poster = tile.findChild<StreamPoster *>();
        QVERIFY(poster);
        // Twice the loader's limit, so the tile's own request has had time to give up, and still
        // well short of the server's answer.
        QTest::qWait(600);
        QVERIFY(poster->showsPlaceholder());
        QTest::mouseClick(poster, Qt::LeftButton);
        QCOMPARE(routes, QStringList{u"https://video.example/live"_s});
    }

    // What cannot be read is left out (a visual with a note in the log) and the rest still draws.
    void unreadableRowsOrVisualsAreSkipped_data()
    {
        // Carried as plain JSON values so that a case can put something of the wrong type in place
        // of an object, as the last row does.
        QTest::addColumn<QJsonValue>("rows");
        QTest::addColumn<QJsonValue>("visual");
        QTest::addColumn<QStringList>("rowTitles");
        QTest::addColumn<bool>("statGrid");
        QTest::addColumn<bool>("logged");
        const QJsonObject one{{u"id"_s, u"r1"_s}, {u"title"_s, u"One"_s}};
        const QJsonObject two{{u"id"_s, u"r2"_s}, {u"title"_s, u"Two"_s}};
        const QJsonObject grid{{u"kind"_s, u"statGrid"_s},
                               {u"stats"_s, QJsonArray{QJsonObject{{u"label"_s, u"Open"_s}, {u"value"_s, 3}}}}};
        // The number and the string between the two rows are passed over without a log entry; only
        // an unreadable visual is worth a note.
        QTest::newRow("unreadable rows") << QJsonValue(QJsonArray{one, 42, u"row"_s, two}) << QJsonValue(grid)
                                         << QStringList{u"One"_s, u"Two"_s} << true << false;
        QTest::newRow("unreadable visual") << QJsonValue(QJsonArray{one, two})
                                           << QJsonValue(QJsonObject{{u"kind"_s, u"sparkline"_s},
                                                                     {u"series"_s, QJsonArray{1, u"two"_s}},
                                                                     {u"caption"_s, u"Weekly trend"_s}})
                                           << QStringList{u"One"_s, u"Two"_s} << false << true;
        QTest::newRow("visual not an object")
            << QJsonValue(QJsonArray{one}) << QJsonValue(u"chart"_s) << QStringList{u"One"_s} << false << true;
    }
    void unreadableRowsOrVisualsAreSkipped()
    {
        QFETCH(QJsonValue, rows);
        QFETCH(QJsonValue, visual);
        QFETCH(QStringList, rowTitles);
        QFETCH(bool, statGrid);
        QFETCH(bool, logged);
        HomeWidget card;
        card.id = u"pipeline"_s;
        card.title = u"Pipeline"_s;
        card.subtitle = u"Deals this week"_s;
        QJsonObject meta{{u"previewVisual"_s, visual}, {u"supportedSizes"_s, QJsonArray{u"medium"_s}}};
        if (!rows.isUndefined())
            meta.insert(u"previewItems"_s, rows);
        card.metadata = meta;
        const QRegularExpression note(u"\\[WidgetTile\\] unreadable visual skipped on pipeline"_s);
        // Set up before the tile exists, because the warning is written while it is built.
        // ignoreMessage also fails the test if the expected note does not come, and failOnWarning
        // fails it if an unexpected one does.
        if (logged)
            QTest::ignoreMessage(QtWarningMsg, note);
        else
            QTest::failOnWarning(note);
        WidgetTile tile(card, WidgetTileSize::medium, {});
        tile.resize(400, 300);
        QStringList titles;
        for (PreviewItemRow *row : tile.findChildren<PreviewItemRow *>())
            titles.append(row->item().title);
        // Sorted so that the comparison does not depend on the order in which findChildren meets
        // the rows.
        titles.sort();
        QCOMPARE(titles, rowTitles);
        QCOMPARE(bool(tile.findChild<QWidget *>(u"statGrid"_s)), statGrid);
        // The header still draws, and no part of the unreadable visual does.
        QStringList texts;
        for (QLabel *label : tile.findChildren<QLabel *>())
            texts.append(label->text());
        QVERIFY2(texts.contains(u"Pipeline"_s), qPrintable(texts.join(u" | "_s)));
        QVERIFY(!texts.contains(u"Weekly trend"_s));
        QCOMPARE(tile.accessibleName(), u"Pipeline"_s);
    }

    // A card the bands have nothing to count in (the overdue task lines are its description)
    // still gets its row, so a briefing of cards is never blank; the row opens onto the tile.
    void briefingOfOneRowlessCardShowsItsRow_data()
    {
        QTest::addColumn<QString>("shapeId"); // empty: the module map names none
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("label");
        // The same tasks land in different bands: with the shape named, the row asks for action
        // under the shape's label; without it, the row is only watched and takes the card's title.
        QTest::newRow("waiting") << u"tasks"_s << u"What needs you"_s << u"Overdue tasks"_s;
        QTest::newRow("watching") << QString() << u"What I'm watching"_s << u"Overdue Tasks"_s;
    }
    void briefingOfOneRowlessCardShowsItsRow()
    {
        QFETCH(QString, shapeId);
        QFETCH(QString, band);
        QFETCH(QString, label);
        QJsonObject tasks{{u"overdueCount"_s, 1},
                          {u"overdueTasks"_s, QJsonArray{QJsonObject{{u"title"_s, u"Confirm the supplier order"_s},
                                                                     {u"priority"_s, u"HIGH"_s}}}}};
        if (!shapeId.isEmpty())
            tasks.insert(u"shapeId"_s, shapeId);
        const std::optional<HomeWidget> card = TaskWidgetProvider().cardFor(tasks);
        // The premise of the test: the provider makes a card but gives it no preview rows, so a
        // briefing built from rows alone would have nothing to show.
        QVERIFY(card && card->previewItems().isEmpty());

        QWidget window;
        auto *body = DashboardBody::forPreview({*card}, DashboardViewMode::briefing, &window);
        window.resize(900, 700);
        window.show();
        QCOMPARE(body->shownState(), u"briefing"_s);
        // The object names of the row, and of the expanded tile below, end in the card's id. That
        // is how one card is found among others.
        QWidget *row = body->briefing()->findChild<QWidget *>(u"briefingRow:tasks_overdue"_s);
        QVERIFY(row);
        QVERIFY(row->isVisible());
        QCOMPARE(row->accessibleName(), label + u" · 1 task need attention"_s);
        // The band is not written on the row; it is the accessible name of the widget that holds
        // it.
        QCOMPARE(row->parentWidget()->accessibleName(), band);
        // With nothing to count the number is left out: a 0 beside a row that asks for attention
        // would contradict it.
        for (QLabel *text : row->findChildren<QLabel *>())
            QVERIFY2(text->text() != u"0"_s, "a row without a count shows none");

        QTest::mouseClick(row, Qt::LeftButton);
        QTRY_VERIFY(body->findChild<QWidget *>(u"expanded:tasks_overdue"_s));
        // The tile it opens onto is the compact one: title and subtitle, the description lines
        // left to the row.
        WidgetTile *tile = body->tileFor(u"tasks_overdue"_s);
        QVERIFY(tile && !tile->isRich());
        QStringList texts;
        for (QLabel *text : tile->findChildren<QLabel *>())
            texts.append(text->text());
        QVERIFY2(texts.contains(u"Overdue Tasks"_s) && texts.contains(u"1 task need attention"_s),
                 qPrintable(texts.join(u" | "_s)));
        // The overdue task is known to the card but stays out of the compact tile.
        QVERIFY2(!texts.contains(u"🔴 Confirm the supplier order"_s), qPrintable(texts.join(u" | "_s)));
    }

    // The devbackend's calendar map, read once into a card: the briefing row counts its two
    // events and the grid's tile lists them, neither claiming that nothing is scheduled.
    void briefingRowAndTileOfOneCalendarMapAgree()
    {
        QJsonObject calendar;
        for (const auto &[module, data] : test::DashboardFixture::modules())
            if (module == u"calendar"_s)
                calendar = data;
        // Both views below get copies of this one card, so a disagreement between them can come
        // only from the way they show it.
        const std::optional<HomeWidget> card = CalendarWidgetProvider().cardFor(calendar);
        QVERIFY(card);

        QWidget window;
        window.resize(1100, 800);
        // Both bodies hang in one window that is never shown: texts, names and children exist
        // without a layout. Each search starts at its own body, so the two do not find each
        // other's widgets.
        auto *briefing = DashboardBody::forPreview({*card}, DashboardViewMode::briefing, &window);
        QWidget *row = briefing->briefing()->findChild<QWidget *>(u"briefingRow:calendar_upcoming"_s);
        QVERIFY(row);
        QCOMPARE(row->accessibleName(), u"Upcoming Events · 10:30 · Kitchen"_s);
        QStringList rowTexts;
        for (QLabel *text : row->findChildren<QLabel *>())
            rowTexts.append(text->text());
        // The row's count is a label of its own and not part of the accessible name checked above.
        QVERIFY(rowTexts.contains(u"2"_s));

        auto *grid = DashboardBody::forPreview({*card}, DashboardViewMode::grid, &window);
        WidgetTile *tile = grid->tileFor(u"calendar_upcoming"_s);
        QVERIFY(tile && tile->isRich());
        QStringList tileTexts;
        for (QLabel *text : tile->findChildren<QLabel *>())
            tileTexts.append(text->text());
        // Titles are also taken from the row items, so an event counts as listed even if its row
        // does not draw the title in a QLabel.
        for (PreviewItemRow *shown : tile->findChildren<PreviewItemRow *>())
            tileTexts.append(shown->item().title);
        QVERIFY2(tileTexts.contains(u"Supplier tasting"_s) && tileTexts.contains(u"Staff briefing"_s),
                 qPrintable(tileTexts.join(u" | "_s)));
        QVERIFY2(!tileTexts.contains(u"Nothing scheduled"_s), qPrintable(tileTexts.join(u" | "_s)));
        // The empty text must be missing from the spoken description as well, where it could
        // linger unseen on a tile that looks right.
        QVERIFY(!tile->accessibleDescription().contains(u"Nothing scheduled"_s));
    }
};

// Creates no application object: the caller must have a QApplication running, as widgets cannot be
// built without one. The result is 0 when every test passed, so callers running several test
// classes can add the results up.
int runDashboardTileTest(int argc, char *argv[])
{
    DashboardTileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dashboard_tiles.moc"
