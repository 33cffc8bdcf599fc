/*
 * Looks for one named control per data row in the tracked profile windows and checks whether it
 * reports itself as open or closed. Figures are found as static text with label and value in one
 * name, so a changed number breaks the match. Buttons must in addition have press as their first
 * action. Each row gets its own window, which is destroyed when the test returns.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// A tracked profile as assistive technology reads it: the header's figures by label and value,
// "more" and "less" with whether the description is open, the remove control and each post.
class TrackedPagesAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void trackedShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expanded"); // -1: not expandable, 0: collapsed, 1: expanded
        const int stat = int(QAccessible::StaticText);
        const int button = int(QAccessible::Button);
        QTest::newRow("followers") << u"tracked-card-facebook"_s << stat << u"Followers: 1.5K"_s << -1;
        QTest::newRow("fans") << u"tracked-card-facebook"_s << stat << u"Fans: 1.2K"_s << -1;
        QTest::newRow("instagram posts") << u"tracked-card-instagram"_s << stat << u"Posts: 312"_s << -1;
        // The button's name changes with its state, so the two states need separate shots: "more"
        // must be collapsed and "less" expanded.
        QTest::newRow("more, collapsed") << u"tracked-card-collapsed"_s << button << u"more"_s << 0;
        QTest::newRow("less, expanded") << u"tracked-card-expanded"_s << button << u"less"_s << 1;
        QTest::newRow("remove") << u"tracked-card-reddit"_s << button << u"Remove"_s << -1;
        // A post is found by its full text as a list item, and needs no action because only
        // buttons are checked for one.
        QTest::newRow("a post") << u"tracked-page-facebook-1280"_s << int(QAccessible::ListItem)
                                << u"Closed on Monday for the harvest fair. See you at stall 14."_s << -1;
        QTest::newRow("retry") << u"tracked-page-error-800"_s << button << u"Retry"_s << -1;
        QTest::newRow("page figures") << u"tracked-page-instagram-800"_s << stat << u"Followers: 8.4K"_s << -1;
    }
    void trackedShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(int, expanded);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        // Allows 6000 ms instead of the default five seconds before the missing name is reported.
        QTRY_VERIFY2_WITH_TIMEOUT((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name),
                                  6000);
        // With -1 nothing is checked. Otherwise the control must first declare that it can expand:
        // a plain button also has expanded at 0 and would pass for "more" without that line.
        if (expanded >= 0) {
            QVERIFY(iface->state().expandable);
            QCOMPARE(iface->state().expanded, expanded == 1);
        }
        if (role == int(QAccessible::Button)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            QVERIFY(actions && !actions->actionNames().isEmpty());
            QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
        }
    }
};

// Needs the application object in place, and returns 0 if all tests passed.
int runTrackedPagesAccessibilityTest(int argc, char *argv[])
{
    TrackedPagesAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tracked_pages_accessibility.moc"
