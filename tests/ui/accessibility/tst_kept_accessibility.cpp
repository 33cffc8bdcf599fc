/*
 * Checks the sources and check-ins shots one part per row: a row names a shot, a role, an
 * accessible name and an expected checked value. The test opens the shot, waits for the part,
 * compares its state if the row asks for it, and then makes sure that controls can be operated.
 * Since every row opens a window of its own, a missing part fails its own row and leaves the
 * others to run.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The sources and check-ins shots as assistive technology reads them: cards by their heading
// and state, the menus' entries, the cadence choices with the current one checked.
class KeptAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void keptShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        // Roles travel as plain int, which needs no metatype declaration; the test casts them back
        // to QAccessible::Role.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("checked"); // -1: not checkable
        const int button = int(QAccessible::Button);
        const int radio = int(QAccessible::RadioButton);
        const int text = int(QAccessible::StaticText);
        const int item = int(QAccessible::MenuItem);
        const QString list = u"sources-list"_s;
        // The state is part of the card's name, so a source that turns from Watching to Paused
        // needs a different name here, as in the "paused source" row.
        QTest::newRow("source by heading and state")
            << list << button << u"News — Riverside restaurants, Watching"_s << -1;
        QTest::newRow("display name") << list << button << u"Instagram — Our Instagram, Watching"_s << -1;
        QTest::newRow("paused source") << list << button << u"Twitter — @riversidekitchen, Paused"_s << -1;
        QTest::newRow("manage") << list << button << u"Manage"_s << -1;
        QTest::newRow("search") << list << int(QAccessible::EditableText) << u"Search what I watch"_s << -1;
        QTest::newRow("watch a new source") << list << button << u"Watch a new source"_s << -1;
        QTest::newRow("cadence line") << list << text << u"Checking every hour"_s << -1;
        QTest::newRow("menu: pause") << u"sources-menu"_s << item << u"Pause"_s << -1;
        QTest::newRow("menu: change cadence") << u"sources-menu"_s << item << u"Change cadence"_s << -1;
        QTest::newRow("menu: stop") << u"sources-menu"_s << item << u"Stop watching"_s << -1;
        const QString cadence = u"sources-cadence-dialog"_s;
        // These two rows belong together: in one dialog "Every 6 hours" must be checked (1) and
        // "Every hour" must not (0), so a dialog that checks every choice fails.
        QTest::newRow("cadence: current") << cadence << radio << u"Every 6 hours"_s << 1;
        QTest::newRow("cadence: other") << cadence << radio << u"Every hour"_s << 0;
        QTest::newRow("stop: keep") << u"sources-stop-dialog"_s << button << u"Keep watching"_s << -1;
        // The same words are a menu item in the sources-menu shot and a button here, so the role
        // has to match the shot.
        QTest::newRow("stop: stop") << u"sources-stop-dialog"_s << button << u"Stop watching"_s << -1;
        QTest::newRow("empty: watch") << u"sources-empty"_s << button << u"Watch a new source"_s << -1;
        QTest::newRow("error: retry") << u"sources-error"_s << button << u"Try again"_s << -1;
        QTest::newRow("error: heading") << u"sources-error"_s << text << u"I couldn't load your sources"_s << -1;
        const QString checkIns = u"check-ins-list"_s;
        // A check-in is a pane, unlike a source card, which is a button. It therefore skips the
        // action check below, and its Manage button has a row of its own.
        QTest::newRow("check-in by name and state")
            << checkIns << int(QAccessible::Pane) << u"Morning numbers check-in, Active"_s << -1;
        QTest::newRow("check-in line") << checkIns << text << u"Every 3 hours · Last run 40m ago"_s << -1;
        QTest::newRow("check-in manage") << checkIns << button << u"Manage"_s << -1;
        QTest::newRow("check-in menu: run now") << u"check-ins-menu"_s << item << u"Run now"_s << -1;
        QTest::newRow("check-in menu: remove") << u"check-ins-menu"_s << item << u"Remove"_s << -1;
        QTest::newRow("check-ins empty") << u"check-ins-empty"_s << text << u"No check-ins running yet"_s << -1;
    }
    void keptShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(int, checked);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        QTRY_VERIFY2((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name));
        // With -1 the state isn't read at all. The cast turns the one-bit flag into 0 or 1, the
        // same type and values as the column.
        if (checked >= 0)
            QCOMPARE(int(iface->state().checked), checked);
        // Text, panes and edit fields are left out: only these three roles must offer something to
        // trigger.
        if (role == int(QAccessible::Button) || role == int(QAccessible::RadioButton) ||
            role == int(QAccessible::MenuItem)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            QVERIFY(actions && !actions->actionNames().isEmpty());
            // Qt can offer setting focus as a widget's only action, which would pass the line
            // above though nothing can be triggered. The first action must therefore be another
            // one.
            QVERIFY(actions->actionNames().first() != QAccessibleActionInterface::setFocusAction());
        }
    }
};

// Runs every row and returns the number of failures.
int runKeptAccessibilityTest(int argc, char *argv[])
{
    KeptAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_kept_accessibility.moc"
