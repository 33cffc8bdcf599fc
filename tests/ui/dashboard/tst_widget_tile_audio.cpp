/*
 * Drives a WidgetTile through a fake audio host and checks what its progress strip, playbar and
 * row controls show and send back. The tile tests make the audio object with playing(), hand its
 * raw pointer to the tile through WidgetTileActions, and change the player's state with playAt()
 * or setPosition(). State flows from the audio to the tile's widgets, while seeks, toggles and
 * routes flow back into local lists that the test then reads. Those lists and the audio are
 * declared before the tile, so they outlive it. The _data slots supply the rows that the slot of
 * the same name fetches.
 */
#include "tile_test_helpers.h"

using namespace solmek;
using namespace solmek::tile_test;
using namespace Qt::StringLiterals;

// What a tile's audio shows and does: durations, the progress strip, the playbar and its seeks.
class WidgetTileAudioTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    // The text is whole minutes and seconds, cut down rather than rounded: 59'999 ms holds 59
    // whole seconds, so 0:59 and not 1:00. Minutes wrap at the hour: 3'723'000 ms is 1 h 2 min 3 s
    // and reads 2:03. A negative time is held at 0:00.
    void durationTexts_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing yet") << qint64(0) << u"0:00"_s;
        QTest::newRow("65 s") << qint64(65'000) << u"1:05"_s;
        QTest::newRow("a part second is dropped") << qint64(59'999) << u"0:59"_s;
        QTest::newRow("the hours are left out") << qint64(3'723'000) << u"2:03"_s;
        QTest::newRow("below zero") << qint64(-4'000) << u"0:00"_s;
    }
    void durationTexts()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(TileRules::durationText(ms), text);
    }

    // The strip over the rows while a shown row plays: its title, the real position over the
    // length, a slider held to the length, disabled while the length is unknown.
    void audioProgressStrip_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("title"); // empty: no strip
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("first row playing")
            << u"r1"_s << qint64(5'000) << qint64(65'000) << u"Row 1"_s << u"0:05 / 1:05"_s << 5'000 << 65'000 << true;
        QTest::newRow("second row playing")
            << u"r2"_s << qint64(0) << qint64(30'000) << u"Row 2"_s << u"0:00 / 0:30"_s << 0 << 30'000 << true;
        // At 90'000 ms of 60'000 the slider's value is held to its maximum of 60'000, while the
        // label uses the unheld position: 90 s reads 1:30 beside a length of 1:00.
        QTest::newRow("past the end: the slider stops, the text does not")
            << u"r1"_s << qint64(90'000) << qint64(60'000) << u"Row 1"_s << u"1:30 / 1:00"_s << 60'000 << 60'000
            << true;
        // With a length of 0 the maximum is 1 and not 0, so the slider keeps a real range while it
        // is disabled.
        QTest::newRow("length not known yet")
            << u"r1"_s << qint64(0) << qint64(0) << u"Row 1"_s << u"0:00 / 0:00"_s << 0 << 1 << false;
        // The card has five rows and a medium tile shows three of them, so r5 plays without a row
        // on screen and no strip may appear.
        QTest::newRow("the playing row is past the limit")
            << u"r5"_s << qint64(0) << qint64(10'000) << QString() << QString() << 0 << 0 << false;
        QTest::newRow("nothing playing") << QString() << qint64(0) << qint64(0) << QString() << QString() << 0 << 0
                                         << false;
    }
    void audioProgressStrip()
    {
        QFETCH(QString, active);
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(QString, title);
        QFETCH(QString, time);
        QFETCH(int, value);
        QFETCH(int, maximum);
        QFETCH(bool, enabled);
        QList<qint64> seeks;
        const auto audio = playing(active, position, duration, &seeks);
        WidgetTileActions actions;
        actions.audio = audio.get();
        WidgetTile tile(cardOf(u"{\"previewItems\":%1}"_s.arg(rowsJson(5))), WidgetTileSize::medium, actions);
        tile.resize(420, 600);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        auto *strip = tile.findChild<AudioProgressStrip *>();
        QCOMPARE(strip != nullptr, !title.isEmpty());
        if (!strip)
            return;
        QCOMPARE(strip->findChild<QLabel *>(u"audioTitle"_s)->text(), title);
        QCOMPARE(strip->timeText(), time);
        SeekSlider *slider = strip->slider();
        QCOMPARE(slider->value(), value);
        QCOMPARE(slider->maximum(), maximum);
        QCOMPARE(slider->isEnabled(), enabled);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(slider);
        QCOMPARE(iface->role(), QAccessible::Slider);
        QCOMPARE(iface->text(QAccessible::Name), u"Playback position"_s);
        // The strip sits over the rows.
        QVERIFY(strip->geometry().bottom() <= tile.findChild<PreviewItemRow *>()->geometry().top());
        // A press on the track seeks there; the host's own ticks seek nothing.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, slider->height() / 2));
        if (!enabled) {
            QVERIFY(seeks.isEmpty());
            return;
        }
        QCOMPARE(seeks.size(), 1);
        // The middle of the widget need not be the exact middle of the track, so the seek may be
        // off by a twentieth of the length: for 65'000 ms it must fall within 3'250 of 32'500.
        QVERIFY2(qAbs(seeks.first() - maximum / 2) <= maximum / 20, qPrintable(QString::number(seeks.first())));
        // Clearing first makes the empty check below speak for the tick alone. A slider that
        // reported a value set by the host as a seek would send the player back to where it
        // already is on each tick.
        seeks.clear();
        audio->setPosition(1'000);
        QCOMPARE(tile.findChild<AudioProgressStrip *>(), strip);
        QCOMPARE(slider->value(), 1'000);
        QVERIFY(seeks.isEmpty());
        // The keyboard steps five seconds.
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(seeks, QList<qint64>{6'000});
    }

    // The digest's playbar by the host's audio: the prompt until the length is known, then the
    // progress; the play control's state by name; a press plays the digest as a row.
    void playbarFollowsTheDigestAudio_data()
    {
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("isPlaying");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("times");
        QTest::addColumn<double>("fill");
        const QString ready = u"Play or Read the Morning Digest"_s;
        const QString generating = u"Play or Read the Morning Digest  (audio generating)"_s;
        QTest::newRow("nothing loaded") << true << QString() << false << false << qint64(0) << qint64(0) << ready
                                        << u"Play"_s << QString() << 0.0;
        QTest::newRow("audio still generating") << false << QString() << false << false << qint64(0) << qint64(0)
                                                << generating << u"Play"_s << QString() << 0.0;
        QTest::newRow("loading: a spinner, the prompt stays")
            << true << u"d1"_s << true << false << qint64(0) << qint64(0) << ready << u"Loading audio"_s << QString()
            << 0.0;
        // A length is known here, but it belongs to r1 and not to the playbar's d1, so the playbar
        // stays as if nothing were loaded.
        QTest::newRow("another item plays") << true << u"r1"_s << false << true << qint64(5'000) << qint64(9'000)
                                            << ready << u"Play"_s << QString() << 0.0;
        QTest::newRow("playing with a known length")
            << true << u"d1"_s << false << true << qint64(15'000) << qint64(60'000) << QString() << u"Pause"_s
            << u"0:15 1:00"_s << 0.25;
        // Paused past the end: the bar is 75'000 / 60'000 = 1.25 held to 1.0, while the time still
        // reads 1:15. The progress stays although isPlaying is false, as it hangs on the active id
        // and the known length.
        QTest::newRow("past the end: full bar, real position")
            << true << u"d1"_s << false << false << qint64(75'000) << qint64(60'000) << QString() << u"Play"_s
            << u"1:15 1:00"_s << 1.0;
    }
    // An empty prompt in the data means the strip must show progress. Rows with a prompt check its
    // text and its route, the others the times and the fill, so times and fill in a prompt row are
    // never compared. Both kinds then share the checks on the button.
    void playbarFollowsTheDigestAudio()
    {
        QFETCH(bool, ready);
        QFETCH(QString, active);
        QFETCH(bool, loading);
        QFETCH(bool, isPlaying);
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(QString, prompt);
        QFETCH(QString, button);
        QFETCH(QString, times);
        QFETCH(double, fill);
        QList<qint64> seeks;
        const auto audio = playing(QString(), 0, 0, &seeks);
        playAt(*audio, active, position, duration, isPlaying, loading);
        QList<HomeWidgetPreviewItem> toggled;
        audio->onToggle = [&toggled](const HomeWidgetPreviewItem &item) { toggled.append(item); };
        QStringList routes;
        WidgetTileActions actions;
        actions.audio = audio.get();
        actions.openRoute = [&routes](const QString &route) { routes.append(route); };
        WidgetTile tile(
            cardOf(uR"({"previewItems":%1,"playbar":{"digestId":"d1","title":"Morning","audioReady":%2}})"_s.arg(
                rowsJson(2), ready ? u"true"_s : u"false"_s)),
            WidgetTileSize::medium, actions);
        tile.resize(420, 600);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        auto *strip = tile.findChild<PlaybarStrip *>();
        QVERIFY(strip);
        QCOMPARE(strip->showsProgress(), prompt.isEmpty());
        if (!prompt.isEmpty()) {
            QCOMPARE(strip->findChild<QLabel *>(u"playbarPromptText"_s)->text(), prompt);
            // The prompt opens the digest's page.
            QWidget *link = strip->findChild<QWidget *>(u"playbarPrompt"_s);
            QTest::mouseClick(link, Qt::LeftButton);
            QCOMPARE(routes, QStringList{u"/digest/d1"_s});
        } else {
            QCOMPARE(strip->positionText() + u' ' + strip->durationText(), times);
            QCOMPARE(strip->progress(), fill);
        }
        PlaybarButton *play = strip->button();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(play);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), button);
        QCOMPARE(play->isLoading(), loading);
        // Whatever the state (audio generating too), a press hands the digest to the host.
        QTest::mouseClick(play, Qt::LeftButton);
        QCOMPARE(toggled.size(), 1);
        QCOMPARE(toggled.first().id, u"d1"_s);
        QCOMPARE(toggled.first().title, u"Morning"_s);
        // The item is put together from the playbar's fields and is marked playable even in the
        // row where audioReady is false.
        QCOMPARE(toggled.first().meta, (QJsonObject{{u"audioPlayable"_s, true}}));
    }

    // Without a way to open routes the prompt is no link; without the host's player there is
    // no playbar; a digest id with a slash stays one segment of the route.
    void playbarPromptAndRoute()
    {
        QList<qint64> seeks;
        const auto audio = playing(QString(), 0, 0, &seeks);
        const QString card =
            uR"({"previewItems":%1,"playbar":{"digestId":"a/b?c","title":"Evening","audioReady":true}})"_s.arg(
                rowsJson(1));
        // The three tiles differ only in their actions: audio without openRoute, nothing at all,
        // then both. The first two are never shown, as their children exist once the constructor
        // returns.
        WidgetTileActions plain;
        plain.audio = audio.get();
        WidgetTile noRoute(cardOf(card), WidgetTileSize::medium, plain);
        QWidget *prompt = noRoute.findChild<QWidget *>(u"playbarPrompt"_s);
        QVERIFY(prompt);
        QCOMPARE(prompt->focusPolicy(), Qt::NoFocus);
        QVERIFY(QAccessible::queryAccessibleInterface(prompt)->role() != QAccessible::Link);

        WidgetTile noPlayer(cardOf(card), WidgetTileSize::medium, {});
        QVERIFY(!noPlayer.findChild<PlaybarStrip *>());

        QStringList routes;
        WidgetTileActions linked = plain;
        linked.openRoute = [&routes](const QString &route) { routes.append(route); };
        WidgetTile tile(cardOf(card), WidgetTileSize::medium, linked);
        tile.resize(420, 500);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        QWidget *link = tile.findChild<QWidget *>(u"playbarPrompt"_s);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(link);
        QCOMPARE(iface->role(), QAccessible::Link);
        QCOMPARE(iface->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        link->setFocus();
        QTest::keyClick(link, Qt::Key_Return);
        // The slash becomes %2F and the question mark %3F. Left as they are, a/b?c would read as
        // two path segments and the start of a query.
        QCOMPARE(routes, QStringList{u"/digest/a%2Fb%3Fc"_s});
    }

    // While row A plays on a card with A and B: A's control reads Pause, B's Play, the strip
    // carries A. A tick of the player moves the strip and the playbar in place: no update of
    // the tile, no layout pass.
    void playerTicksMoveOnlyTheActiveStrip()
    {
        QList<qint64> seeks;
        const auto audio = playing(u"a"_s, 1'000, 120'000, &seeks);
        WidgetTileActions actions;
        actions.audio = audio.get();
        const QString rows = uR"([{"id":"a","title":"Row A","meta":{"audioPlayable":true}},
                                  {"id":"b","title":"Row B","meta":{"audioPlayable":true}}])"_s;
        WidgetTile tile(cardOf(u"{\"previewItems\":%1}"_s.arg(rows)), WidgetTileSize::medium, actions);
        tile.resize(420, 600);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        QStringList names;
        // findChildren returns the controls in the order they were added to their parents, so the
        // names line up with rows a and b.
        for (RowLeading *leading : tile.findChildren<RowLeading *>())
            names.append(QAccessible::queryAccessibleInterface(leading)->text(QAccessible::Name));
        QCOMPARE(names, (QStringList{u"Pause"_s, u"Play"_s}));
        auto *strip = tile.findChild<AudioProgressStrip *>();
        QVERIFY(strip);
        QCOMPARE(strip->findChild<QLabel *>(u"audioTitle"_s)->text(), u"Row A"_s);
        // Work still queued from showing the tile is run first; a layout pass left over from it
        // would otherwise count against the ticks.
        QCoreApplication::processEvents();
        const int passes = tile.rebuildPasses();
        const QRect stripAt = strip->geometry();
        for (qint64 at : {1'050, 1'100, 61'000})
            audio->setPosition(at);
        QCOMPARE(strip->timeText(), u"1:01 / 2:00"_s);
        QCOMPARE(strip->slider()->value(), 61'000);
        QCOMPARE(tile.rebuildPasses(), passes);
        QCOMPARE(strip->geometry(), stripAt);
        QVERIFY(seeks.isEmpty());
    }

    // A drag seeks at most ten times a second on the clock, and its last value on release; a
    // click seeks at once.
    void seeksAreCoalescedWhileDragging()
    {
        test::FakePollClock clock;
        setTileClock(&clock);
        // The clock is set outside any one tile, so it has to be put back for the tests that
        // follow. Declared after the clock, the guard runs before the clock is destroyed, and the
        // tile, declared later still, is gone by then.
        const auto restore = qScopeGuard([] { setTileClock(nullptr); });
        QList<qint64> seeks;
        const auto audio = playing(u"r1"_s, 0, 100'000, &seeks);
        WidgetTileActions actions;
        actions.audio = audio.get();
        WidgetTile tile(cardOf(u"{\"previewItems\":%1}"_s.arg(rowsJson(2))), WidgetTileSize::medium, actions);
        tile.resize(420, 600);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        SeekSlider *slider = tile.findChild<AudioProgressStrip *>()->slider();
        const int y = slider->height() / 2;
        // Maps a share of the track to a pixel, leaving out 5 px at either end: on a slider 410 px
        // wide, 0.1 lands at 5 + 400 * 0.1 = 45.
        const auto xFor = [slider](double t) { return int(5 + (slider->width() - 10) * t); };
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(xFor(0.1), y));
        QCOMPARE(seeks.size(), 1);
        // Five moves 30 ms apart: one more seek once 100 ms have passed since the first.
        for (double t : {0.2, 0.3, 0.4, 0.5, 0.6}) {
            // At the five moves the clock stands 30, 60, 90, 120 and 150 ms after the press. The
            // 100 ms mark is crossed once, between the third and the fourth, and 150 is too soon
            // for another seek.
            clock.advance(30);
            QTest::mouseMove(slider, QPoint(xFor(t), y));
        }
        QCOMPARE(seeks.size(), 2);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(xFor(0.6), y));
        // The release sends the value that the wait between seeks had held back, so the player
        // ends where the handle was let go.
        QCOMPARE(seeks.size(), 3);
        QCOMPARE(seeks.last(), qint64(slider->value()));
        QVERIFY(qAbs(seeks.last() - 60'000) < 3'000);
        // A release right after a sent seek adds none.
        seeks.clear();
        // Well past the 100 ms since the last seek, so the press is sent at once and its release
        // at the same spot has nothing left to send.
        clock.advance(500);
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(xFor(0.9), y));
        QCOMPARE(seeks.size(), 1);
    }

    // The strip comes with a playing row and goes when it stops, the rows kept.
    void audioStripFollowsThePlayer()
    {
        QList<qint64> seeks;
        const auto audio = playing(QString(), 0, 0, &seeks);
        WidgetTileActions actions;
        actions.audio = audio.get();
        WidgetTile tile(cardOf(u"{\"previewItems\":%1}"_s.arg(rowsJson(2))), WidgetTileSize::medium, actions);
        tile.resize(420, 500);
        tile.show();
        QVERIFY(!tile.findChild<AudioProgressStrip *>());
        // The row widgets are kept by pointer, so the later comparisons fail if the tile rebuilds
        // its rows, even into equal ones.
        const QList<PreviewItemRow *> rows = tile.findChildren<PreviewItemRow *>();
        playAt(*audio, u"r2"_s, 2'000, 8'000);
        auto *strip = tile.findChild<AudioProgressStrip *>();
        QVERIFY(strip);
        QTRY_VERIFY(strip->isVisible());
        QCOMPARE(strip->findChild<QLabel *>(u"audioTitle"_s)->text(), u"Row 2"_s);
        QCOMPARE(tile.findChildren<PreviewItemRow *>(), rows);
        playAt(*audio, u"r1"_s, 0, 4'000);
        QCOMPARE(tile.findChild<AudioProgressStrip *>()->findChild<QLabel *>(u"audioTitle"_s)->text(), u"Row 1"_s);
        playAt(*audio, QString(), 0, 0);
        QVERIFY(!tile.findChild<AudioProgressStrip *>());
        QCOMPARE(tile.findChildren<PreviewItemRow *>(), rows);
        QVERIFY(seeks.isEmpty());
    }
};

// The suite has no main of its own: a caller runs it through this function, and must have made a
// QApplication first because the tests create widgets. The return value is qExec's, 0 when nothing
// failed.
int runWidgetTileAudioTest(int argc, char *argv[])
{
    WidgetTileAudioTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_widget_tile_audio.moc"
