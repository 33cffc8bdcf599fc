/*
 * Builds tiles from JSON cards and checks what they draw and do, from the choice of body to the
 * queue and the suggestions. cardOf() turns metadata text into a card, the tile is made for a size
 * and a set of actions, and the test reads the result back by object name, widget type or
 * accessible interface. Callbacks write into locals declared before the tile. Queue ages and sends
 * run on a fake clock, which is set before the tile is built and put back by a scope guard. Some
 * tests call TileRules directly and need no widget.
 */
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "tile_test_helpers.h"

using namespace solmek;
using namespace Qt::StringLiterals;

using namespace solmek::tile_test;

// What a tile draws from its card: which body, how many rows, the footer, the corner
// controls per host, the next step, the section summaries, the row visuals and detail blocks.
class WidgetTileBodiesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void bodyChoiceFollowsTheFlags_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("maxRows"); // 0: none
        QTest::addColumn<bool>("rich");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("visual");
        // A bare member without braces, so that a row can splice it in beside others or wrap it
        // alone.
        const QString stats =
            u"\"previewVisual\":{\"kind\":\"statGrid\",\"stats\":[{\"label\":\"Reach\",\"value\":\"4\"}]}"_s;
        const int small = int(WidgetTileSize::small), medium = int(WidgetTileSize::medium),
                  large = int(WidgetTileSize::large);
        QTest::newRow("small with rows only: compact")
            << u"{\"previewItems\":%1}"_s.arg(rowsJson(4)) << small << 0 << false << 0 << false;
        // The queue has no items, yet its synthesisOnEmpty counts as content and asks for the rich
        // body. At the small size that body leaves out the stat grid, though the card carries one,
        // and shows 3 of 5 rows.
        QTest::newRow("small whose queue holds only its empty text: rich, no visual, 3 rows")
            << u"{\"previewItems\":%1,%2,\"actionQueue\":{\"items\":[],\"synthesisOnEmpty\":\"All clear\"}}"_s.arg(
                   rowsJson(5), stats)
            << small << 0 << true << 3 << false;
        QTest::newRow("medium with only an analysis map: rich")
            << u"{\"analysis\":{\"headline\":\"Slower week\"}}"_s << medium << 0 << true << 0 << false;
        // What counts is that the analysis map is there, not what it holds: {} gives the same body
        // as a headline does.
        QTest::newRow("medium with an empty analysis map: rich all the same")
            << u"{\"analysis\":{}}"_s << medium << 0 << true << 0 << false;
        QTest::newRow("medium with stats: rich with its visual")
            << u"{%1}"_s.arg(stats) << medium << 0 << true << 0 << true;
        QTest::newRow("large shows 7") << u"{\"previewItems\":%1}"_s.arg(rowsJson(9)) << large << 0 << true << 7
                                       << false;
        QTest::newRow("medium shows 3") << u"{\"previewItems\":%1}"_s.arg(rowsJson(9)) << medium << 0 << true << 3
                                        << false;
        // A cap replaces the size's own limit in both directions: 5 raises medium's 3 in this row
        // and lowers large's 7 in the next.
        QTest::newRow("maxRows 5 at medium")
            << u"{\"previewItems\":%1}"_s.arg(rowsJson(9)) << medium << 5 << true << 5 << false;
        QTest::newRow("maxRows 5 at large")
            << u"{\"previewItems\":%1}"_s.arg(rowsJson(9)) << large << 5 << true << 5 << false;
        // The fields hold a string, arrays and a number where other types are expected. None of
        // them may set a flag, so even the large tile falls back to the compact body.
        QTest::newRow("previews of the wrong type leave their flags unset")
            << uR"({"previewItems":"r1","analysis":["a"],"actionQueue":7,"previewVisual":[1]})"_s << large << 0 << false
            << 0 << false;
        QTest::newRow("a stat grid without stats sets nothing")
            << uR"({"previewVisual":{"kind":"statGrid","stats":[]}})"_s << large << 0 << false << 0 << false;
    }
    // The body is judged by isRich() and also by the rows, the stat grid and the subtitle found in
    // the tile, so the flag and the widgets have to agree. A maxRows of 0 leaves the cap unset and
    // the size's own limit in force.
    void bodyChoiceFollowsTheFlags()
    {
        QFETCH(QString, metadata);
        QFETCH(int, size);
        QFETCH(int, maxRows);
        QFETCH(bool, rich);
        QFETCH(int, rows);
        QFETCH(bool, visual);
        HomeWidget card = cardOf(metadata);
        card.description = u"Two invoices are overdue"_s;
        WidgetTile tile(card, WidgetTileSize(size), {});
        if (maxRows > 0)
            tile.setRowCap(maxRows);
        tile.resize(420, 700);
        tile.show();
        QCOMPARE(tile.isRich(), rich);
        QCOMPARE(shownRowIds(tile).size(), rows);
        QWidget *grid = tile.findChild<QWidget *>(u"statGrid"_s);
        QCOMPARE(grid != nullptr, visual);
        // The compact body shows the subtitle under the title; the rich one does not.
        auto *subtitle = tile.findChild<QLabel *>(u"tileSubtitle"_s);
        QCOMPARE(subtitle != nullptr, !rich);
        // Neither body shows the card's description.
        QVERIFY(!shownTexts(tile).contains(card.description.value()));
    }

    // Repeated ids show once; the footer counts the distinct rows not shown and the remainder,
    // and a press on it runs the tile's tap.
    void rowsAreDistinctAndTheFooterCountsTheRest()
    {
        // Four entries but three distinct ids; the second a must add neither a row nor a count.
        const QString rows = uR"([{"id":"a","title":"A"},{"id":"b","title":"B"},{"id":"a","title":"A again"},
                                 {"id":"c","title":"C"}])"_s;
        int taps = 0;
        WidgetTileActions actions;
        actions.onTap = [&taps] { ++taps; };
        WidgetTile tile(cardOf(u"{\"previewItems\":%1,\"previewRemainder\":4}"_s.arg(rows)), WidgetTileSize::large,
                        actions);
        tile.setRowCap(2);
        tile.resize(420, 600);
        tile.show();
        QCOMPARE(shownRowIds(tile), (QStringList{u"a"_s, u"b"_s}));
        auto *footer = tile.findChild<TileFooter *>(u"tileFooter"_s);
        QVERIFY(footer);
        // Three distinct rows less two shown leaves 1, and the card's remainder of 4 makes 5.
        // Counting the repeated a would give 6.
        QCOMPARE(footer->text(), u"and 5 more"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(footer)->text(QAccessible::Name), u"and 5 more"_s);
        QTest::mouseClick(footer, Qt::LeftButton);
        QCOMPARE(taps, 1);
        // All rows shown and nothing held back: no footer.
        tile.setRowCap(7);
        // With the cap at 7 and no remainder in the new card, the count is 3 - 3 + 0 = 0, and the
        // footer from the first card may not stay behind. The rows are waited for, as the tile may
        // redraw after setCard() returns.
        tile.setCard(cardOf(u"{\"previewItems\":%1}"_s.arg(rows)), WidgetTileSize::large);
        QTRY_COMPARE(shownRowIds(tile), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        QVERIFY(!tile.findChild<TileFooter *>());
        // A remainder past what an int holds is held there.
        QCOMPARE(TileRules::remainderCount(10, 2, std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
        // Fewer rows than are shown, together with a negative remainder, would come out below
        // zero; the count stops at 0.
        QCOMPARE(TileRules::remainderCount(1, 3, -9), 0);
    }

    // The corner controls each host gets: the dashboard's drag handle, settings and full menu
    // with its size header; the carousel's reorder and dismiss only; none for a card that cannot
    // be dismissed in a tile given nothing.
    void controlRowPerHost_data()
    {
        // An empty menu column means that the More button itself is absent, not that it opens an
        // empty popup.
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("dismissible");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<bool>("sizeHeader");
        QTest::newRow("dashboard") << u"dashboard"_s << true
                                   << QStringList{u"Drag to reorder"_s, u"Tune this widget"_s, u"More options"_s}
                                   << QStringList{u"Refresh widget"_s, u"Dismiss for now"_s, u"Remove from dashboard"_s}
                                   << true;
        QTest::newRow("carousel") << u"carousel"_s << true << QStringList{u"More options"_s}
                                  << QStringList{u"Reorder dashboard"_s, u"Dismiss for now"_s,
                                                 u"Remove from dashboard"_s}
                                  << false;
        // onDismiss is given here as well, but a card that is not dismissible drops both of its
        // entries and leaves the reorder.
        QTest::newRow("carousel, not dismissible")
            << u"carousel"_s << false << QStringList{u"More options"_s} << QStringList{u"Reorder dashboard"_s} << false;
        QTest::newRow("nothing given, not dismissible")
            << u"none"_s << false << QStringList{} << QStringList{} << false;
        QTest::newRow("nothing given but dismissible: a row without a menu")
            << u"none"_s << true << QStringList{} << QStringList{} << false;
    }
    // Plays each host by setting only the callbacks it would give, then reads the controls and the
    // menu by name. The carousel sets neither onSetSize nor onRefresh, and its menu has neither
    // the size header nor the refresh entry.
    void controlRowPerHost()
    {
        QFETCH(QString, host);
        QFETCH(bool, dismissible);
        QFETCH(QStringList, controls);
        QFETCH(QStringList, menu);
        QFETCH(bool, sizeHeader);
        WidgetTileActions actions;
        QStringList calls;
        QWidget *dragged = nullptr; // what the drag handle carries
        if (host == u"dashboard"_s) {
            actions.onSetSize = [&calls](WidgetTileSize size) { calls << toWire(size); };
            actions.onRefresh = [&calls] { calls << u"refresh"_s; };
            actions.onDismiss = [&calls](bool persistent) { calls << (persistent ? u"remove"_s : u"dismiss"_s); };
            // The tile calls this factory with the widget to be dragged, which is noted for the
            // check below. The handle gets that widget as its parent, so it is deleted with it.
            actions.dragHandle = [&dragged](QWidget *tile) -> QWidget * {
                dragged = tile;
                return new TileDragHandle([] { return 0; }, tile);
            };
        } else if (host == u"carousel"_s) {
            actions.onReorder = [&calls] { calls << u"reorder"_s; };
            actions.onDismiss = [&calls](bool persistent) { calls << (persistent ? u"remove"_s : u"dismiss"_s); };
        }
        // Only the dashboard's card carries an instance id, and that is what brings Tune this
        // widget; none of the callbacks above asks for that button.
        const QString meta = host == u"dashboard"_s ? uR"({"widgetInstanceId":"wi-1","analysis":{"headline":"h"}})"_s
                                                    : uR"({"analysis":{"headline":"h"}})"_s;
        // The window is declared after the callbacks' locals and owns the tile made with new, so
        // the tile is destroyed while calls and dragged still exist.
        QWidget window;
        window.resize(900, 700);
        OverlayHost::install(&window);
        window.show();
        auto *tile = new WidgetTile(cardOf(meta, dismissible), WidgetTileSize::medium, actions, &window);
        tile->resize(420, 400);
        tile->show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *row = tile->findChild<QWidget *>(u"tileControls"_s);
        QCOMPARE(row != nullptr, host != u"none"_s || dismissible);
        QStringList names;
        // Widgets without an accessible name are passed over, so inner parts of a control do not
        // count, while a control that loses its name goes missing from the list.
        if (row)
            for (QWidget *w : row->findChildren<QWidget *>())
                if (!w->accessibleName().isEmpty())
                    names << w->accessibleName();
        QCOMPARE(names, controls);
        // The handle drags the whole card.
        QCOMPARE(dragged, host == u"dashboard"_s ? tile : nullptr);
        auto *more = tile->findChild<TileMoreButton *>();
        QCOMPARE(more != nullptr, !menu.isEmpty());
        if (!more)
            return;
        // The press goes to the glyph button inside; the popup may open a moment later, so
        // openPopup() is asked until it returns one.
        QTest::mouseClick(more->findChild<GlyphButton *>(), Qt::LeftButton);
        ElegantPopupMenu *popup = nullptr;
        QTRY_VERIFY((popup = openPopup()));
        QStringList items;
        for (ElegantPopupMenuRow *b : popup->rows())
            items << b->text();
        QCOMPARE(items, menu);
        auto *header = qobject_cast<SizeSegmentedHeader *>(popup->header());
        QCOMPARE(header != nullptr, sizeHeader);
        if (header) {
            // The current size is the checked segment; another one calls back once.
            QStringList checked;
            for (SizeSegment *segment : header->segments()) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(segment);
                QVERIFY(iface->state().checkable);
                if (iface->state().checked)
                    checked << iface->text(QAccessible::Name);
            }
            QCOMPARE(checked, QStringList{u"Medium"_s});
            // Segment 1 is Medium and segment 2 Large. The callback here only records the name, so
            // the checked segment must move by itself, without the tile having changed size.
            QTest::mouseClick(header->segments().at(2), Qt::LeftButton);
            QVERIFY(header->segments().at(2)->isChecked() && !header->segments().at(1)->isChecked());
            QCOMPARE(calls, QStringList{u"large"_s});
        }
    }

    // The settings button wants a non-empty instance id; a subject with an empty id still gives
    // the button, without a subject.
    void settingsButtonNeedsAnInstance_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("subject");
        QTest::newRow("empty id") << uR"({"widgetInstanceId":""})"_s << false << false;
        QTest::newRow("id of the wrong type") << uR"({"widgetInstanceId":12})"_s << false << false;
        QTest::newRow("subject with an empty id")
            << uR"({"widgetInstanceId":"wi-1","subject":{"id":"","name":"Shed 4"}})"_s << true << false;
        QTest::newRow("subject") << uR"({"widgetInstanceId":"wi-1","subject":{"id":"s4","name":"Shed 4"}})"_s << true
                                 << true;
        QTest::newRow("read from the instance map")
            << uR"({"widgetInstance":{"id":"wi-2"},"subject":{"id":"s4","name":"Shed 4"}})"_s << true << true;
    }
    // The button and the sheet are two readings of the same metadata. Both have to say yes or no
    // together, or a button could appear with no sheet to open, or a sheet with no button to reach
    // it.
    void settingsButtonNeedsAnInstance()
    {
        QFETCH(QString, metadata);
        QFETCH(bool, button);
        QFETCH(bool, subject);
        WidgetTile tile(cardOf(metadata), WidgetTileSize::medium, {});
        QCOMPARE(tile.findChild<GlyphButton *>(u"tileSettings"_s) != nullptr, button);
        const auto sheet = WidgetSettingsSheet::fromCardMetadata(tile.card().metadata);
        QCOMPARE(sheet.has_value(), button);
        if (sheet)
            QCOMPARE(sheet->subject.has_value(), subject);
    }

    // A failed save (an id that cannot stand in a path sends nothing) keeps every edit, shows its
    // line, and leaves the subject field, with its cursor, as it was.
    void failedSaveKeepsTheSheetAsItWas()
    {
        WidgetSettingsSheet sheet;
        sheet.widgetInstanceId = u".."_s;
        sheet.subject = WidgetSettingsSheet::Subject{u"s4"_s, u"Shed 4"_s};
        WidgetSettingsForm form(sheet);
        form.show();
        QVERIFY(form.subjectField()->lineEdit());
        // Position 3 is neither the start nor the end of Shed 4, so a form that wrote the same
        // text back would give itself away by moving the cursor to 6.
        form.subjectField()->lineEdit()->setCursorPosition(3);
        QTest::keyClicks(form.focusField()->textEdit(), u"Late feed"_s);
        QTest::mouseClick(form.saveButton(), Qt::LeftButton);
        QTRY_COMPARE(form.errorText(), std::optional<QString>(WidgetInstanceService::fallbackMessage));
        // Saving has ended and the button takes presses again, so the user can try once more with
        // the text still there.
        QVERIFY(!form.isSaving() && form.saveButton()->isEnabled());
        QCOMPARE(form.focusField()->text(), u"Late feed"_s);
        QCOMPARE(form.subjectField()->text(), u"Shed 4"_s);
        QCOMPARE(form.subjectField()->lineEdit()->cursorPosition(), 3);
    }

    // The closed sections' summaries as the tile shows them.
    void sectionSummaries_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QStringList>("summaries"); // each section, read while closed
        // The first section adds 3 rows, 2 captures and 1 tracking row up to 6 items; the second
        // counts the 3 queue items.
        QTest::newRow("captures, tracking rows and shown rows counted")
            << uR"({"previewItems":[{"id":"a","title":"A"},{"id":"b","title":"B"},{"id":"c","title":"C"}],
                   "pendingMemoryCaptures":[{"id":"m1","title":"M1"},{"id":"m2","title":"M2"}],
                   "trackingHealth":[{"id":"t1","title":"T1"}],
                   "actionQueue":{"items":[{"id":"q1","source":"Ana"},{"id":"q2","source":"Ben"},{"id":"q3","source":"Cy"}]}})"_s
            << QStringList{u"6 items"_s, u"3 to review"_s};
        // The first suggestion gives its title and the other two become +2 more; a single one, as
        // in the next row, stands without a count.
        QTest::newRow("one row; several suggestions") << uR"({"previewItems":[{"id":"a","title":"A"}],
                   "suggestedActions":[{"title":"first"},{"title":"second"},{"title":"third"}]})"_s
                                                      << QStringList{u"1 item"_s, u"first  ·  +2 more"_s};
        QTest::newRow("only rows past the limit are left out of the count")
            << u"{\"previewItems\":%1,\"suggestedActions\":[{\"title\":\"Go\"}]}"_s.arg(rowsJson(9))
            << QStringList{u"7 items"_s, u"Go"_s};
        QTest::newRow("blank headline: the first bullet, three bullets at most")
            << uR"({"analysis":{"headline":"  ","bullets":["one","two","three","four","five"]},
                   "suggestedActions":[{"title":"Call Ana"}]})"_s
            << QStringList{u"one"_s, u"Call Ana"_s};
    }
    // A section has its summary to read only while closed, so the loop moves the open section
    // about and reads each header through its accessible description.
    void sectionSummaries()
    {
        QFETCH(QString, metadata);
        QFETCH(QStringList, summaries);
        WidgetTile tile(cardOf(metadata), WidgetTileSize::large, {});
        tile.setAccordionForm(true);
        tile.resize(380, 640);
        tile.show();
        TileAccordionGroup *group = tile.accordion();
        QVERIFY(group);
        QList<TileSectionHeader *> headers = group->findChildren<TileSectionHeader *>();
        QCOMPARE(headers.size(), summaries.size());
        QStringList read;
        // With two sections, the first pass opens the last header, which closes header 0 for
        // reading; the second pass opens header 0 again to read header 1. This leans on one
        // section being open at a time, and the check on isOpen() would catch a group that broke
        // it.
        for (int i = 0; i < headers.size(); ++i) {
            // A summary shows while its section is closed: open another one.
            if (i == 0)
                QTest::mouseClick(headers.last(), Qt::LeftButton);
            else if (group->openIndex() != 0)
                QTest::mouseClick(headers.at(0), Qt::LeftButton);
            QVERIFY(!headers.at(i)->isOpen());
            read << headers.at(i)->accessibleDescription();
        }
        QCOMPARE(read, summaries);
        // Five bullets show three; a blank headline shows none.
        if (QWidget *zone = tile.findChild<QWidget *>(u"analysisZone"_s)) {
            QCOMPARE(zone->findChildren<ElegantBulletRow *>().size(), 3);
            QVERIFY(!zone->findChild<QLabel *>(u"analysisHeadline"_s));
        }
    }

    // A queue with content is the next step even with suggestions; without one the
    // suggestions are, each action in its colour.
    void queueBeatsSuggestions()
    {
        // The same suggestions go into both cards, so their absence from the first is the queue's
        // doing.
        const QString suggestions =
            uR"("suggestedActions":[{"title":"Fix it","tone":"critical","actionLabel":"Open","route":"/a"},
                 {"title":"Plain","tone":"neutral","route":"/b"}])"_s;
        // Never shown: the child widgets are there once the constructor returns, which is enough
        // to see which next step was chosen.
        WidgetTile both(
            cardOf(u"{\"actionQueue\":{\"items\":[{\"id\":\"q1\",\"source\":\"Ana\"}]},%1}"_s.arg(suggestions)),
            WidgetTileSize::large, {});
        QVERIFY(both.findChild<ActionQueueCard *>());
        QVERIFY(!both.findChild<QWidget *>(u"suggestedActions"_s));

        QStringList opened;
        WidgetTileActions actions;
        actions.openRoute = [&opened](const QString &route) { opened << route; };
        // Suggestions alone ask for no rich body: the card has a row too.
        WidgetTile only(cardOf(u"{\"previewItems\":[{\"id\":\"a\",\"title\":\"A\"}],%1}"_s.arg(suggestions)),
                        WidgetTileSize::large, actions);
        only.resize(420, 500);
        only.show();
        QVERIFY(!only.findChild<ActionQueueCard *>());
        QList<SuggestedActionButton *> buttons = only.findChildren<SuggestedActionButton *>();
        QCOMPARE(buttons.size(), 2);
        for (QLabel *mark : only.findChildren<QLabel *>(u"suggestionGlyph"_s))
            QCOMPARE(mark->text(), LucideIcon::text(Glyph::sparkles));
        // The loop above would also pass with no glyph at all, so the number is checked too.
        QCOMPARE(only.findChildren<QLabel *>(u"suggestionGlyph"_s).size(), 2);
        // A critical action has a fixed colour, while a neutral one takes the accent through
        // accentText() and is therefore compared with that function's result and not with a
        // constant.
        QCOMPARE(buttons.at(0)->fill(), QColor::fromRgba(0xFFE53E3E));
        QCOMPARE(buttons.at(1)->fill(), AppTheme::accentText(QColor::fromRgba(0xFF1E88E5), 1.0, &only));
        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        QCOMPARE(opened, QStringList{u"/a"_s});
    }

    // Offsets are seconds from now, negative for the past. Units are cut down, not rounded: 59 min
    // 59 s ahead is 59m, and 45 days is one month, while 29 days still counts in days. The text
    // for 30 s ahead is plain now, for 59 s back just now.
    void relativeTimes_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("text");
        QTest::newRow("an hour ago") << qint64(-3600) << u"1h ago"_s;
        QTest::newRow("59 s ago") << qint64(-59) << u"just now"_s;
        QTest::newRow("this second") << qint64(0) << u"now"_s;
        QTest::newRow("30 s ahead") << qint64(30) << u"now"_s;
        QTest::newRow("in 59 min") << qint64(59 * 60 + 59) << u"in 59m"_s;
        QTest::newRow("45 days ahead") << qint64(45) * 86400 << u"in 1mo"_s;
        QTest::newRow("29 days ago") << qint64(-29) * 86400 << u"29d ago"_s;
    }
    // The present is passed in, so the texts need no clock. The same trailing is then reused for
    // what is not a time: text that does not parse comes back unchanged, a count is written as a
    // number and a null value gives an empty text.
    void relativeTimes()
    {
        QFETCH(qint64, offset);
        QFETCH(QString, text);
        const QDateTime now(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC);
        PreviewItemTrailing trailing;
        trailing.kind = PreviewTrailingKind::time;
        trailing.value = now.addSecs(offset).toString(Qt::ISODate);
        QCOMPARE(TileRules::trailingText(trailing, now), text);
        trailing.value = u"next Tuesday"_s;
        QCOMPARE(TileRules::trailingText(trailing, now), u"next Tuesday"_s);
        trailing.kind = PreviewTrailingKind::count;
        trailing.value = 12;
        QCOMPARE(TileRules::trailingText(trailing, now), u"12"_s);
        trailing.value = QJsonValue();
        QCOMPARE(TileRules::trailingText(trailing, now), QString());
    }

    // A date chip reads month and day as the time was written: a UTC time stays UTC.
    void dateChipKeepsTheWrittenDay()
    {
        HomeWidgetPreviewItem item;
        item.id = u"e"_s;
        item.title = u"Tasting"_s;
        item.meta = QJsonObject{{u"eventType"_s, u"MEETING"_s}};
        PreviewItemTrailing trailing;
        trailing.kind = PreviewTrailingKind::time;
        // Half an hour before midnight UTC: in a zone an hour or more ahead of UTC this is already
        // 1 September, so a conversion to local time would give another day there.
        trailing.value = u"2025-08-31T23:30:00Z"_s;
        item.trailing = trailing;
        const TileRules::Leading leading = TileRules::resolveLeading(item, false);
        QCOMPARE(leading.kind, TileRules::LeadingKind::dateChip);
        QCOMPARE(leading.date.date(), QDate(2025, 8, 31));
    }

    // Meters held to 0..1 before the percentage is taken.
    void meterBlocks_data()
    {
        // The bar keeps the exact share and only the text is rounded: 0.456 fills 0.456 and reads
        // 46%, while 1.7 becomes 1.0 and reads 100%, not 170%.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<double>("fill");
        QTest::newRow("past full") << 1.7 << u"100%"_s << 1.0;
        QTest::newRow("below empty") << -0.2 << u"0%"_s << 0.0;
        QTest::newRow("rounded") << 0.456 << u"46%"_s << 0.456;
    }
    // The row is made as an object and written to JSON text from there, so the value under test
    // needs no formatting by hand. The row is then opened by mouse and closed through its
    // accessible action, which shows that both ways work the same switch.
    void meterBlocks()
    {
        QFETCH(double, value);
        QFETCH(QString, percent);
        QFETCH(double, fill);
        const QJsonObject row{
            {u"id"_s, u"r1"_s},
            {u"title"_s, u"Capacity"_s},
            {u"expansion"_s,
             QJsonObject{{u"blocks"_s, QJsonArray{QJsonObject{{u"kind"_s, u"meter"_s},
                                                              {u"label"_s, u"Load"_s},
                                                              {u"value"_s, value},
                                                              {u"tone"_s, u"warning"_s}},
                                                  QJsonObject{{u"kind"_s, u"text"_s}, {u"value"_s, u"Alone"_s}}}}}}};
        WidgetTile tile(cardOf(u"{\"previewItems\":%1}"_s.arg(
                            QString::fromUtf8(QJsonDocument(QJsonArray{row}).toJson(QJsonDocument::Compact)))),
                        WidgetTileSize::large, {});
        tile.resize(420, 600);
        tile.show();
        auto *item = tile.findChild<PreviewItemRow *>();
        QVERIFY(item && item->chevron());
        // The interface is fetched once and asked again after the press, so its state has to be
        // read live from the chevron.
        QAccessibleInterface *chevron = QAccessible::queryAccessibleInterface(item->chevron());
        QVERIFY(chevron->state().expandable && chevron->state().collapsed);
        QCOMPARE(chevron->actionInterface() ? chevron->actionInterface()->actionNames().value(0) : QString(),
                 QAccessibleActionInterface::pressAction());
        QTest::mouseClick(item->chevron(), Qt::LeftButton);
        QVERIFY(item->isExpanded());
        QVERIFY(chevron->state().expanded);
        QCOMPARE(chevron->text(QAccessible::Name), u"Hide details"_s);
        auto *meter = item->findChild<DetailMeter *>();
        QVERIFY(meter);
        QCOMPARE(meter->percentText(), percent);
        QCOMPARE(meter->fraction(), fill);
        // A text block without a label shows its value alone.
        QStringList texts;
        // Alone is the one QLabel text expected, so the meter's own Load and percentage must be
        // drawn without a QLabel; giving the meter one would break this check.
        for (QLabel *l : item->expansion()->findChildren<QLabel *>())
            texts << l->text();
        QCOMPARE(texts, QStringList{u"Alone"_s});
        chevron->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!item->isExpanded());
    }

    // "svg:" names only bundled assets; the provider table and the fallbacks come after.
    void trailingGlyphLookups_data()
    {
        // Only the svg: picture comes at size 14; the provider's picture and the glyphs come at
        // 15. A glyph of 0 marks the rows with an asset, where the glyph is not compared.
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<int>("size");
        QTest::addColumn<uint>("glyph");
        QTest::newRow("bundled svg") << u"svg:assets/icons/x.svg"_s << u"assets/icons/x.svg"_s << 14 << 0u;
        QTest::newRow("absolute path") << u"svg:/etc/passwd"_s << QString() << 15 << uint(Glyph::circleDot);
        // Starting with assets/ is not enough: the two steps up leave the folder, so the name is
        // refused like an absolute one.
        QTest::newRow("climbs out") << u"svg:assets/../../secret.svg"_s << QString() << 15 << uint(Glyph::circleDot);
        QTest::newRow("scheme") << u"svg:file:///tmp/a.svg"_s << QString() << 15 << uint(Glyph::circleDot);
        QTest::newRow("empty name") << u"svg:"_s << QString() << 15 << uint(Glyph::circleDot);
        QTest::newRow("forum") << u"forum"_s << QString() << 15 << uint(Glyph::messagesSquare);
        QTest::newRow("work") << u"work"_s << QString() << 15 << uint(Glyph::briefcase);
        QTest::newRow("anything else") << u"zebra"_s << QString() << 15 << uint(Glyph::circleDot);
        // The expected path is asked of the provider table itself, so the row follows the table
        // when an asset is renamed.
        QTest::newRow("known provider") << u"whatsapp"_s << providerIconAsset(u"whatsapp"_s).value_or(QString()) << 15
                                        << 0u;
    }
    void trailingGlyphLookups()
    {
        QFETCH(QString, icon);
        QFETCH(QString, asset);
        QFETCH(int, size);
        QFETCH(uint, glyph);
        const TileRules::TrailingGlyph look = TileRules::trailingGlyphOf(icon);
        QCOMPARE(look.asset.value_or(QString()), asset);
        QCOMPARE(look.size, size);
        if (!look.asset)
            QCOMPARE(uint(look.glyph), glyph);
    }

    // A detail row's mark: the marker's dot, a bundled icon, else the card-coloured dot (an icon
    // without the prefix, or one that is not bundled, included).
    void detailRowMarks_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("mark");
        // This row has both a marker and a bundled icon; the marker wins.
        QTest::newRow("marker") << uR"({"title":"a","marker":{"tone":"warning"},"icon":"svg:assets/icons/x.svg"})"_s
                                << u"dot warning"_s;
        QTest::newRow("svg icon") << uR"({"title":"a","icon":"svg:assets/icons/x.svg"})"_s << u"icon"_s;
        // The name forum has a glyph as a trailing icon, but a detail row does not look names up.
        QTest::newRow("icon without the prefix") << uR"({"title":"a","icon":"forum"})"_s << u"dot card"_s;
        QTest::newRow("svg outside the bundle") << uR"({"title":"a","icon":"svg:/etc/x.svg"})"_s << u"dot card"_s;
        QTest::newRow("no icon") << uR"({"title":"a"})"_s << u"dot card"_s;
    }
    // Each outcome is folded into a short text for the comparison. A leading widget that is not a
    // RowLeading counts as an icon; a RowLeading is a dot, of the card's colour when
    // accentForNeutral is set and of its tone otherwise.
    void detailRowMarks()
    {
        QFETCH(QString, row);
        QFETCH(QString, mark);
        const QJsonObject detail = QJsonDocument::fromJson(row.toUtf8()).object();
        const QJsonObject item{
            {u"id"_s, u"r1"_s},
            {u"title"_s, u"Row"_s},
            {u"expansion"_s, QJsonObject{{u"blocks"_s, QJsonArray{QJsonObject{{u"kind"_s, u"rows"_s},
                                                                              {u"items"_s, QJsonArray{detail}}}}}}}};
        PreviewItemRow preview(HomeWidgetPreviewItem::fromJson(item), QColor::fromRgba(0xFF1E88E5), {}, nullptr);
        preview.setExpanded(true);
        QWidget *leading = preview.findChild<QWidget *>(u"detailRowLeading"_s);
        QVERIFY(leading);
        QString got = u"icon"_s;
        if (auto *dot = qobject_cast<RowLeading *>(leading))
            got = dot->leading().accentForNeutral ? u"dot card"_s : u"dot "_s + toWire(dot->leading().tone);
        QCOMPARE(got, mark);
    }

    // A drafted action's age on the tiles' clock: minutes under the hour, hours under the day.
    void queueRowAges_data()
    {
        // Both borders are tried from each side: 59 and 60 minutes, then 23 * 60 + 59 = 1439 and
        // 1440 minutes. A timestamp 5 minutes ahead gets no negative age and reads now.
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("age");
        QTest::newRow("59 min") << 59 << u"59m ago"_s;
        QTest::newRow("60 min") << 60 << u"1h ago"_s;
        QTest::newRow("23 h 59") << 23 * 60 + 59 << u"23h ago"_s;
        QTest::newRow("24 h") << 24 * 60 << u"1d ago"_s;
        QTest::newRow("ahead of now") << -5 << u"now"_s;
    }
    void queueRowAges()
    {
        QFETCH(int, minutes);
        QFETCH(QString, age);
        test::FakePollClock clock;
        setTileClock(&clock);
        // Declared after the clock and before the tile, so it runs once the tile is gone and while
        // the clock still exists. Leaving the pointer set would hand the next test's tiles a
        // destroyed clock.
        const auto restore = qScopeGuard([] { setTileClock(nullptr); });
        // The timestamp is counted back from the fake clock's present, so the age is exact however
        // slow the run. ISODate drops the milliseconds, which can add less than a second to the
        // age and crosses none of the borders tried.
        const QString at = QDateTime::fromMSecsSinceEpoch(clock.nowMs() - qint64(minutes) * 60'000, QTimeZone::utc())
                               .toString(Qt::ISODate);
        WidgetTile tile(
            cardOf(uR"({"actionQueue":{"items":[{"id":"q","source":"Ana","sourceTimestamp":"%1"}]}})"_s.arg(at)),
            WidgetTileSize::medium, {});
        QLabel *shown = tile.findChild<QLabel *>(u"queueAge"_s);
        QVERIFY(shown);
        QCOMPARE(shown->text(), age);
    }

    // A row's badges and its open hint by what it carries: a template never reads "Reply
    // drafted" and always gets the 24-hour note; the send is named by the item's action; "Edit"
    // does nothing yet.
    void queueRowBadgesAndHints_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("badges");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("action");
        QTest::newRow("VIP with a draft")
            << uR"({"id":"q","source":"Ana","draft":"Yes","contextStatus":"sufficient","payload":{"vip":true},
                   "primaryAction":{"label":"Reply","kind":"send"}})"_s
            << QStringList{u"VIP"_s, u"Reply drafted"_s} << QString() << u"Reply"_s;
        // A draft and a sufficient context would earn Reply drafted, but the template mode
        // replaces it. Without a primaryAction the button falls back to Send.
        QTest::newRow("template required, whatever its context")
            << uR"({"id":"q","source":"Ana","draft":"Yes","contextStatus":"sufficient",
                   "payload":{"messageMode":"template-required"}})"_s
            << QStringList{u"Template"_s}
            << u"Last inbound was over 24 hours ago — a template is required to reach out."_s << u"Send"_s;
        QTest::newRow("cold start") << uR"({"id":"q","source":"Ana","contextStatus":"coldStart"})"_s << QStringList{}
                                    << u"New contact. Say hello in your own words."_s << u"Send"_s;
        // There is a draft, but without a sufficient context it earns no badge.
        QTest::newRow("thin history with a draft")
            << uR"({"id":"q","source":"Ana","draft":"Hi","contextStatus":"insufficient"})"_s << QStringList{}
            << u"We don't have enough history on this thread."_s << u"Send"_s;
    }
    void queueRowBadgesAndHints()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, badges);
        QFETCH(QString, hint);
        QFETCH(QString, action);
        WidgetTile tile(cardOf(uR"({"actionQueue":{"items":[%1]}})"_s.arg(item)), WidgetTileSize::medium, {});
        tile.resize(420, 600);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        QueueRow *row = tile.findChild<QueueRow *>(u"queue-row-q"_s);
        QVERIFY(row);
        QStringList shown;
        for (MiniBadge *badge : row->findChildren<MiniBadge *>()) {
            shown << badge->text();
            if (badge->text() == u"Template"_s)
                QCOMPARE(badge->color(), AppTheme::txtSecondary(badge));
        }
        QCOMPARE(shown, badges);
        QTest::mouseClick(row, Qt::LeftButton);
        // The press may rebuild the list, so the row is looked up by name on each try instead of
        // keeping the old pointer.
        QTRY_VERIFY((row = tile.findChild<QueueRow *>(u"queue-row-q"_s)) && row->isExpanded());
        auto *note = row->findChild<ElidedText *>(u"queueHint"_s);
        QCOMPARE(note ? note->text() : QString(), hint);
        auto *send = row->findChild<AccentAction *>();
        QVERIFY(send);
        QCOMPARE(QAccessible::queryAccessibleInterface(send)->text(QAccessible::Name), action);
        auto *edit = row->findChild<GhostAction *>();
        QVERIFY(edit);
        // Once the row has grown to its height.
        QTRY_VERIFY(row->maximumHeight() == QWIDGETSIZE_MAX && !edit->visibleRegion().isEmpty());
        QTest::mouseClick(edit, Qt::LeftButton);
        // Any work the press might have queued is run first; otherwise the checks below could pass
        // before a change shows.
        QCoreApplication::processEvents();
        QCOMPARE(tile.findChild<QueueRow *>(u"queue-row-q"_s), row);
        QVERIFY(row->isExpanded());
        QCOMPARE(tile.findChild<ActionQueueCard *>()->phaseOf(u"q"_s), QueueItemPhase::idle);
    }

    // A send through a row's button is shown only: sending, sent at 450 ms, gone at 1100 ms
    // (a bulk send: 200 and 700) on the tiles' clock. With every item gone the queue's own text
    // shows; a zero bulk operator is greyed and inert; a removed tile leaves no timer behind.
    void queueSendTimeline_data()
    {
        // Both times count from the start of the send, not from each other: for one row the gap
        // between them is 1100 - 450 = 650 ms.
        QTest::addColumn<bool>("bulk");
        QTest::addColumn<int>("sentAt");
        QTest::addColumn<int>("goneAt");
        QTest::newRow("one row") << false << 450 << 1100;
        QTest::newRow("in a bulk send") << true << 200 << 700;
    }
    // Steps the fake clock to one millisecond before each change and then onto it, so the borders
    // are exact: 449, 450, 1099 and 1100 for a row, 199, 200, 699 and 700 in bulk. The second half
    // brings the item back and destroys the tile in the middle of a send.
    void queueSendTimeline()
    {
        QFETCH(bool, bulk);
        QFETCH(int, sentAt);
        QFETCH(int, goneAt);
        test::FakePollClock clock;
        setTileClock(&clock);
        const auto restore = qScopeGuard([] { setTileClock(nullptr); });
        // The tile is held by a unique_ptr so that the end of the test can destroy it while the
        // clock still runs.
        auto tile = std::make_unique<WidgetTile>(cardOf(uR"({"actionQueue":{"items":[
                {"id":"q1","source":"Ana","draft":"Yes, Friday works.","contextStatus":"sufficient","payload":{"vip":true}},
                {"id":"q2","source":"Ben","draft":"Hi","payload":{"messageMode":"window-closed"}}],
                "bulkOperators":[{"id":"none","label":"Approve all","count":0}],
                "synthesisOnEmpty":"Inbox clear"}})"_s),
                                                 WidgetTileSize::medium, WidgetTileActions{});
        tile->resize(420, 600);
        tile->show();
        QVERIFY(QTest::qWaitForWindowExposed(tile.get()));
        auto *card = tile->findChild<ActionQueueCard *>();
        QVERIFY(card);
        // The closed window's item is never listed.
        QVERIFY(!card->findChild<QueueRow *>(u"queue-row-q2"_s));
        auto *link = card->findChild<BulkOperatorLink *>(u"bulk-none"_s);
        QVERIFY(link && !link->isActive());
        QVERIFY(!QAccessible::queryAccessibleInterface(link)->state().focusable);
        QTest::mouseClick(link, Qt::LeftButton);
        QVERIFY(!QApplication::activeModalWidget());
        auto *row = card->findChild<QueueRow *>(u"queue-row-q1"_s);
        QVERIFY(row);
        // The bulk send is started on the card directly, where the flag picks the shorter times;
        // the single send goes through the row's own button.
        if (bulk) {
            card->simulateSend(u"q1"_s, true);
        } else {
            QTest::mouseClick(row, Qt::LeftButton);
            AccentAction *send = nullptr;
            QTRY_VERIFY((send = card->findChild<AccentAction *>()));
            QCOMPARE(QAccessible::queryAccessibleInterface(send)->text(QAccessible::Name), u"Send"_s);
            // The row grows open first; a press lands on the button once it stands at its height.
            QTRY_VERIFY(send->height() >= send->sizeHint().height());
            QTest::mouseClick(send, Qt::LeftButton);
        }
        QCOMPARE(card->phaseOf(u"q1"_s), QueueItemPhase::sending);
        // A second send of an item on its way changes nothing.
        card->simulateSend(u"q1"_s);
        // One timer for sent and one for gone. A repeated call that took effect would have made it
        // four.
        QCOMPARE(card->pendingTimers(), 2);
        clock.advance(sentAt - 1);
        QCOMPARE(card->phaseOf(u"q1"_s), QueueItemPhase::sending);
        clock.advance(1);
        QCOMPARE(card->phaseOf(u"q1"_s), QueueItemPhase::sent);
        clock.advance(goneAt - sentAt - 1);
        QTRY_VERIFY(card->findChild<QueueRow *>(u"queue-row-q1"_s));
        clock.advance(1);
        QCOMPARE(card->pendingTimers(), 0);
        QTRY_VERIFY(!card->findChild<QueueRow *>(u"queue-row-q1"_s));
        // q2 is still in the card's data but not listed, so the queue counts as empty once q1 is
        // gone.
        QStringList texts;
        for (QLabel *label : card->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY2(texts.contains(u"Inbox clear"_s), qPrintable(texts.join(u'|')));
        QVERIFY(!card->findChild<BulkOperatorLink *>());

        // A new draft of the sent item shows it again, idle; a send cut short by the tile's
        // removal leaves no timer.
        tile->setCard(cardOf(uR"({"actionQueue":{"items":[
                {"id":"q1","source":"Ana","draft":"Friday at 6?","contextStatus":"sufficient"},
                {"id":"q2","source":"Ben","draft":"Hi","payload":{"messageMode":"window-closed"}}]}})"_s),
                      WidgetTileSize::medium);
        // setCard() must keep the same queue widget, which holds the phases by item id. The draft
        // now differs from the one that was sent, so q1 is listed again and starts over from idle.
        QCOMPARE(tile->findChild<ActionQueueCard *>(), card);
        QTRY_VERIFY((row = card->findChild<QueueRow *>(u"queue-row-q1"_s)));
        QCOMPARE(card->phaseOf(u"q1"_s), QueueItemPhase::idle);
        card->simulateSend(u"q1"_s, bulk);
        QCOMPARE(card->pendingTimers(), 2);
        tile.reset();
        // Objects handed to deleteLater() go only when such events are run, and no event loop runs
        // here, so they are sent by hand before the timers are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(clock.liveTimers(), 0);
        // card and row point to destroyed widgets by now; moving past both times would run any
        // callback left over from the cut send.
        clock.advance(goneAt);
    }

    // Told to fill its height, the flat body puts the reading and the next step at the bottom;
    // otherwise they follow the rows and the space is left below.
    void fillHeightPushesTheNextStepDown_data()
    {
        QTest::addColumn<bool>("fill");
        QTest::addColumn<bool>("nextStep");
        QTest::addColumn<bool>("atBottom");
        QTest::newRow("filled") << true << true << true;
        QTest::newRow("as needed") << false << true << false;
        QTest::newRow("filled without a next step: rows at the top") << true << false << false;
    }
    void fillHeightPushesTheNextStepDown()
    {
        QFETCH(bool, fill);
        QFETCH(bool, nextStep);
        QFETCH(bool, atBottom);
        const QString next =
            nextStep ? uR"(,"suggestedActions":[{"title":"Call Ana","actionLabel":"Call"}])"_s : QString();
        // next starts with its own comma, so an empty text leaves the JSON valid.
        WidgetTile tile(cardOf(u"{\"previewItems\":%1%2}"_s.arg(rowsJson(2), next)), WidgetTileSize::large, {});
        tile.setFillHeight(fill);
        tile.resize(420, 900);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        const QList<PreviewItemRow *> rows = tile.findChildren<PreviewItemRow *>();
        QCOMPARE(rows.size(), 2);
        // The rows and the suggestions may sit in different parents, so their bottoms are turned
        // into the tile's own coordinates before they are compared with its height.
        const auto bottomIn = [&tile](QWidget *w) { return w->mapTo(&tile, QPoint(0, w->height())).y(); };
        // The rows follow the header whatever the height.
        QTRY_VERIFY(bottomIn(rows.last()) < tile.height() / 2);
        QWidget *suggestions = tile.findChild<QWidget *>(u"suggestedActions"_s);
        QCOMPARE(suggestions != nullptr, nextStep);
        if (!suggestions)
            return;
        // The gap is the space below the next step: at most AppTheme::space16 and one pixel when
        // filled, more than half of the 900 px tile when not.
        const int gap = tile.height() - bottomIn(suggestions);
        QVERIFY2(atBottom ? gap <= AppTheme::space16 + 1 : gap > tile.height() / 2, qPrintable(QString::number(gap)));
    }

    // A suggestion's title and description stop at two lines; the others open under a line as
    // tall as its text, pressed by mouse or by assistive technology.
    void suggestionsDisclose()
    {
        // Long enough to need more than two lines at a width of 360 px, which isElided() confirms;
        // a shorter text would not reach the limit.
        const QString longTitle = u"Post the weekend special to every channel before Friday noon so that the "
                                  u"Saturday covers fill up the way they did last month"_s;
        WidgetTile tile(cardOf(uR"({"previewItems":[{"id":"a","title":"A"}],"suggestedActions":[
                                  {"title":"%1","description":"%1","actionLabel":"Draft"},
                                  {"title":"Second","actionLabel":"Open"},{"title":"Third","actionLabel":"Open"}]})"_s
                                   .arg(longTitle)),
                        WidgetTileSize::large, {});
        tile.resize(360, 700);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        for (const char *name : {"suggestionTitle", "suggestionDescription"}) {
            auto *text = tile.findChild<ElidedText *>(QString::fromLatin1(name));
            QVERIFY(text);
            QCOMPARE(text->text(), longTitle);
            QCOMPARE(text->visibleLineCount(text->width()), 2);
            QVERIFY(text->isElided(text->width()));
        }
        auto *toggle = tile.findChild<DisclosureLine *>(u"moreSuggestions"_s);
        QVERIFY(toggle);
        // The first suggestion stands open, so three suggestions leave 2 behind the line.
        QCOMPARE(toggle->text(), u"2 more suggestions"_s);
        QCOMPARE(toggle->size(), toggle->sizeHint());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(toggle);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), u"2 more suggestions"_s);
        QVERIFY(iface->state().collapsed);
        // The closed suggestions may exist as hidden children, so titles are filtered by
        // isVisibleTo(), which asks about the tile and not about the screen.
        const auto shownTitles = [&tile] {
            QStringList titles;
            for (ElidedText *t : tile.findChildren<ElidedText *>(u"suggestionTitle"_s))
                if (t->isVisibleTo(&tile))
                    titles << t->text();
            return titles;
        };
        QCOMPARE(shownTitles(), QStringList{longTitle});
        QTest::mouseClick(toggle, Qt::LeftButton);
        QTRY_COMPARE(shownTitles(), (QStringList{longTitle, u"Second"_s, u"Third"_s}));
        QVERIFY(iface->state().expanded);
        QCOMPARE(iface->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(shownTitles(), QStringList{longTitle});
        QVERIFY(iface->state().collapsed);
    }
};

// Run by a caller that has made the QApplication; returns what qExec does, 0 when nothing failed.
int runWidgetTileBodiesTest(int argc, char *argv[])
{
    WidgetTileBodiesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_widget_tile_bodies.moc"
