// The shell's console panel over the real console log: chips and the filter, "Copy all",
// "Clear", new lines while it is open, the drag of its top edge and what assistive technology
// reads of it.
#include "fake_clipboard.h"
#include "kit/glyph_button.h"
#include "services/logging/console_log_service.h"
#include "shell/console_log_model.h"
#include "shell/debug_console.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

// Holds one shown console with a recording clipboard, and keeps what the console reports back.
// Both callbacks capture `this`, so a Panel must stay where it was built. `clipboard` is declared
// before `console`, so it is destroyed after the console that points to it.
struct Panel {
    explicit Panel(double height = 240)
    {
        console =
            std::make_unique<DebugConsole>([this] { ++closes; }, height, [this](double h) { reported.append(h); });
        console->setClipboard(&clipboard);
        console->resize(900, int(console->panelHeight()));
        console->show();
        // The tests click, type and ask isVisible() straight after construction, so the window has
        // to be up first.
        QVERIFY(QTest::qWaitForWindowExposed(console.get()));
    }

    // Reads the messages through the list's own model, so the result is what passed the chips and
    // the filter, in row order, without time or level.
    QStringList shown() const
    {
        QStringList out;
        const QAbstractItemModel *model = console->list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out.append(model->index(row, 0).data(ConsoleLogModel::MessageRole).toString());
        return out;
    }
    void press(const QString &chip) { QTest::mouseClick(console->chip(chip), Qt::LeftButton); }
    // Both halves must hold: the empty text shows and the list is hidden, so a panel showing both
    // or neither fails.
    bool emptyShown() const { return console->emptyText()->isVisible() && !console->list()->isVisible(); }

    test::FakeClipboard clipboard;
    std::unique_ptr<DebugConsole> console;
    int closes = 0;
    QList<double> reported;
};

// Records one line per level, from debug up to error, so picking a level leaves a tail of the
// list. The two [Net] lines spell "token" in different case for the filter rows. Tests rely on the
// positions: index 2 is the warning, index 3 the error.
void seed()
{
    ConsoleLogService &log = ConsoleLogService::instance();
    log.record(LogLevel::debug, u"[Trace] frame"_s);
    log.record(LogLevel::info, u"[UpdateService] checking"_s);
    log.record(LogLevel::warning, u"[Net] slow token refresh"_s);
    log.record(LogLevel::error, u"[Net] failed TOKEN read"_s);
}

// Must keep the order and wording of seed(), because the expected rows are cut from it with mid()
// and at().
const QStringList kAll{u"[Trace] frame"_s, u"[UpdateService] checking"_s, u"[Net] slow token refresh"_s,
                       u"[Net] failed TOKEN read"_s};

} // namespace

class ConsolePanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row. The log is one instance shared by them all, so
    // pending events are delivered first and the store is emptied afterwards; otherwise lines from
    // an earlier test would show up in the next panel.
    void init()
    {
        QCoreApplication::processEvents();
        ConsoleLogService::instance().clear();
    }

    // `presses` are clicked in order, then `typed` goes into the filter; `active` is the single
    // chip left checked and `rows` what remains visible.
    void chipsAndFilter_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("everything") << QStringList() << QString() << u"ALL"_s << kAll;
        QTest::newRow("INF hides debug") << QStringList{u"INF"_s} << QString() << u"INF"_s << kAll.mid(1);
        QTest::newRow("WRN shows warnings and errors") << QStringList{u"WRN"_s} << QString() << u"WRN"_s << kAll.mid(2);
        // Pressing the picked chip again drops back to ALL rather than leaving no chip checked.
        QTest::newRow("ERR twice is ALL") << QStringList{u"ERR"_s, u"ERR"_s} << QString() << u"ALL"_s << kAll;
        QTest::newRow("ALL after WRN") << QStringList{u"WRN"_s, u"ALL"_s} << QString() << u"ALL"_s << kAll;
        // One press is enough here: ALL is already checked when the panel opens, so this click is
        // the second pick.
        QTest::newRow("ALL twice stays ALL") << QStringList{u"ALL"_s} << QString() << u"ALL"_s << kAll;
        QTest::newRow("text in any case") << QStringList() << u"TOKEN"_s << u"ALL"_s << kAll.mid(2);
        QTest::newRow("INF and a tag") << QStringList{u"INF"_s} << u"UpdateService"_s << u"INF"_s
                                       << QStringList{kAll.at(1)};
        // ERR leaves only the "[Net] failed TOKEN read" line, which lacks the typed text, so the
        // two conditions together leave no row.
        QTest::newRow("nothing left") << QStringList{u"ERR"_s} << u"updateservice"_s << u"ERR"_s << QStringList();
    }
    void chipsAndFilter()
    {
        QFETCH(QStringList, presses);
        QFETCH(QString, typed);
        QFETCH(QString, active);
        QFETCH(QStringList, rows);
        seed();
        Panel p;
        // Lines recorded before the panel existed are there at once, with no waiting.
        QCOMPARE(p.shown(), kAll);
        for (const QString &chip : presses)
            p.press(chip);
        QTest::keyClicks(p.console->filterField(), typed);
        QCOMPARE(p.shown(), rows);
        for (const QString &chip : {u"ALL"_s, u"INF"_s, u"WRN"_s, u"ERR"_s})
            QCOMPARE(p.console->chip(chip)->isChecked(), chip == active);
        QCOMPARE(p.emptyShown(), rows.isEmpty());
        // New lines go through the same filter: the info line with the error line that passes
        // every case, both in one frame.
        ConsoleLogService::instance().record(LogLevel::info, u"[UpdateService] late"_s);
        // This line carries both "UpdateService" and "token" and has the highest level used, so no
        // row filters it out. Once it is visible the info line has had its chance too, and its
        // absence means filtered, not late.
        ConsoleLogService::instance().record(LogLevel::error, u"[UpdateService] late token"_s);
        QTRY_VERIFY(p.shown().contains(u"[UpdateService] late token"_s));
        // Works out the info line's fate from the row: with INF and "UpdateService" it shows; with
        // ALL and "TOKEN" it does not, since its text has no "token".
        const bool infoShown = (active == u"ALL"_s || active == u"INF"_s) &&
                               u"[UpdateService] late"_s.contains(typed, Qt::CaseInsensitive);
        QCOMPARE(p.shown().contains(u"[UpdateService] late"_s), infoShown);
    }

    // "Copy all" copies the rows shown, exactly; the button says "Copied!" for a while.
    void copyAllCopiesTheFilteredRows()
    {
        seed();
        Panel p;
        p.press(u"WRN"_s);
        QTest::mouseClick(p.console->copyButton(), Qt::LeftButton);
        // The time text differs on every run, so the expected lines are built from the stored
        // entries.
        const QList<ConsoleLogEntry> stored = ConsoleLogService::instance().entries();
        const QString expected = stored.at(2).timeText() + u" [WRN] [Net] slow token refresh\n"_s +
                                 stored.at(3).timeText() + u" [ERR] [Net] failed TOKEN read"_s;
        // Comparing the whole list also proves that one click copies once, with a newline between
        // rows and none at the end.
        QCOMPARE(p.clipboard.copied, QStringList{expected});
        QCOMPARE(p.console->copyButton()->toolTip(), u"Copied!"_s);
        QCOMPARE(p.console->copyButton()->accessibleName(), u"Copied!"_s);
        QTRY_COMPARE_WITH_TIMEOUT(p.console->copyButton()->toolTip(), u"Copy all"_s, 4000);
        QCOMPARE(p.console->copyButton()->accessibleName(), u"Copy all"_s);

        // Nothing shown: the empty text.
        QTest::keyClicks(p.console->filterField(), u"no such line"_s);
        QTest::mouseClick(p.console->copyButton(), Qt::LeftButton);
        // Copying with no rows still writes to the clipboard, replacing the earlier text with an
        // empty one.
        QCOMPARE(p.clipboard.copied.size(), 2);
        QCOMPARE(p.clipboard.copied.last(), QString());

        // Selected rows copy the same way.
        p.console->filterField()->clear();
        // Only the text filter was cleared; WRN is still picked, so selecting all takes the same
        // two rows and `expected` still fits.
        p.console->list()->selectAll();
        QTest::keySequence(p.console->list(), QKeySequence::Copy);
        QCOMPARE(p.clipboard.copied.last(), expected);
    }

    // "Clear" empties the store and the view and tells nobody; the next line shows.
    void clearEmptiesAndTheNextLineShows()
    {
        seed();
        Panel p;
        // Created after seeding, so it counts only what is emitted from here on.
        QSignalSpy told(&ConsoleLogService::instance(), &ConsoleLogService::entryRecorded);
        QTest::mouseClick(p.console->clearButton(), Qt::LeftButton);
        QCOMPARE(p.shown(), QStringList());
        QVERIFY(p.emptyShown());
        QCOMPARE(p.console->emptyText()->text(), u"No logs yet"_s);
        QVERIFY(ConsoleLogService::instance().entries().isEmpty());
        // Gives a queued notice the chance to arrive before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(told.size(), 0);
        ConsoleLogService::instance().info(u"after clear"_s);
        // info() puts the "[Messaging]" tag in front of the text, unlike record(), which keeps the
        // message as given.
        QTRY_COMPARE(p.shown(), QStringList{u"[Messaging] after clear"_s});
        QVERIFY(!p.emptyShown());
        QTest::mouseClick(p.console->closeButton(), Qt::LeftButton);
        QCOMPARE(p.closes, 1);
    }

    // New lines while the panel is open: added together, the oldest leaving with the store's
    // trim; auto-scroll follows the newest until it is switched off.
    void followsNewLines()
    {
        Panel p;
        QVERIFY(p.emptyShown());
        ConsoleLogService &log = ConsoleLogService::instance();
        for (int i = 0; i < 60; ++i)
            log.record(LogLevel::info, u"line %1"_s.arg(i));
        QTRY_COMPARE(p.shown().size(), 60);
        QScrollBar *bar = p.console->list()->verticalScrollBar();
        // The `maximum() > 0` part matters: while the rows still fit, value and maximum are both 0
        // and the comparison alone would pass.
        QTRY_VERIFY(bar->maximum() > 0 && bar->value() == bar->maximum());

        QTest::mouseClick(p.console->autoScrollButton(), Qt::LeftButton);
        QVERIFY(!p.console->autoScrollButton()->isChecked());
        // Away from the bottom, so that any following of new lines would move the bar and fail the
        // last check.
        bar->setValue(0);
        for (int i = 60; i < ConsoleLogService::maxEntries + 10; ++i)
            log.record(LogLevel::info, u"line %1"_s.arg(i));
        QTRY_COMPARE(p.shown().size(), ConsoleLogService::maxEntries);
        QCOMPARE(p.shown().first(), u"line 10"_s);
        QCOMPARE(p.shown().last(), u"line %1"_s.arg(ConsoleLogService::maxEntries + 9));
        QCOMPARE(bar->value(), 0);
    }

    // The panel starts at 240 and its top edge is dragged, so a negative `dy` makes it taller: 240
    // + 460 = 700 is held at 600, 240 - 140 = 100 is raised to 120, and 240 + 60 = 300 is kept.
    void dragClampsTheHeight_data()
    {
        QTest::addColumn<int>("dy");
        QTest::addColumn<double>("height");
        QTest::newRow("up to 700") << -460 << 600.0;
        QTest::newRow("down to 100") << 140 << 120.0;
        QTest::newRow("within") << -60 << 300.0;
    }
    void dragClampsTheHeight()
    {
        QFETCH(int, dy);
        QFETCH(double, height);
        Panel p;
        // Midway across the 900 wide panel and halfway down the handle strip along its top edge.
        const QPoint grip(450, DebugConsole::handleHeight / 2);
        QTest::mousePress(p.console.get(), Qt::LeftButton, {}, grip);
        QTest::mouseMove(p.console.get(), grip + QPoint(0, dy));
        QTest::mouseRelease(p.console.get(), Qt::LeftButton, {}, grip + QPoint(0, dy));
        QCOMPARE(p.console->panelHeight(), height);
        QCOMPARE(p.console->height(), int(height));
        QVERIFY(!p.reported.isEmpty());
        // Only the last report is compared, as a drag may report heights on its way.
        QCOMPARE(p.reported.last(), height);
    }

    void assistiveTechnologyReadsIt()
    {
        seed();
        Panel p;
        // Qt's accessibility cache owns the interfaces returned here, so the test must not delete
        // them.
        const auto iface = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w); };
        for (const QString &chip : {u"ALL"_s, u"INF"_s, u"WRN"_s, u"ERR"_s}) {
            QAccessibleInterface *a = iface(p.console->chip(chip));
            QCOMPARE(a->role(), QAccessible::CheckBox);
            QCOMPARE(a->text(QAccessible::Name), chip);
            QCOMPARE(a->state().checked, chip == u"ALL"_s);
        }
        // The first action of a chip picks it.
        QAccessibleInterface *wrn = iface(p.console->chip(u"WRN"_s));
        wrn->actionInterface()->doAction(wrn->actionInterface()->actionNames().first());
        // Retried, because the action need not have taken effect when doAction() returns.
        QTRY_COMPARE(p.shown(), kAll.mid(2));
        QVERIFY(wrn->state().checked);

        QAccessibleInterface *field = iface(p.console->filterField());
        QCOMPARE(field->role(), QAccessible::EditableText);
        QCOMPARE(field->text(QAccessible::Name), u"Filter"_s);
        QAccessibleInterface *autoScroll = iface(p.console->autoScrollButton());
        QCOMPARE(autoScroll->role(), QAccessible::CheckBox);
        QCOMPARE(autoScroll->text(QAccessible::Name), u"Auto-scroll"_s);
        QVERIFY(autoScroll->state().checked);
        for (GlyphButton *b : {p.console->copyButton(), p.console->clearButton(), p.console->closeButton()}) {
            QCOMPARE(iface(b)->role(), QAccessible::Button);
            QVERIFY(!iface(b)->text(QAccessible::Name).isEmpty());
        }
        QCOMPARE(iface(p.console->clearButton())->text(QAccessible::Name), u"Clear"_s);

        QAccessibleInterface *list = iface(p.console->list());
        QCOMPARE(list->role(), QAccessible::List);
        // WRN is still picked from the action above, so the list holds the warning and the error,
        // and child 1 is the last stored entry.
        QCOMPARE(list->childCount(), 2);
        const ConsoleLogEntry last = ConsoleLogService::instance().entries().last();
        QCOMPARE(list->child(1)->text(QAccessible::Name), last.timeText() + u" [ERR] [Net] failed TOKEN read"_s);
    }
};

// Supplies main() with an application object, which the widgets need. The moc include has to
// follow because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ConsolePanelTest)
#include "tst_console_panel.moc"
