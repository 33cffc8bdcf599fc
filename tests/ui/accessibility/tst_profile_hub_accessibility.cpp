/*
 * Checks that the profile hub exposes its headings as static text and its rows and controls as
 * buttons. Each table row opens its own window, waits for a single part and, for a button, checks
 * that press is its first action. Most rows use the loaded 700 shot; the others turn to shots
 * where the part they need is expected, such as Retry in the error shot.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The profile hub as assistive technology reads it: its headings, the prompt and tracker rows,
// Refresh, the tracker add and the decision previews, each button pressed by its first action.
class ProfileHubAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void hubNamesItsParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int text = int(QAccessible::StaticText);
        const int button = int(QAccessible::Button);
        const QString narrow = u"profile-hub-loaded-700"_s;
        // The capitals are part of the expected name, so the heading must expose them and not the
        // sentence-case wording.
        QTest::newRow("a heading") << narrow << text << u"WHAT I KNOW ABOUT YOU"_s;
        QTest::newRow("the divider") << narrow << text << u"WHAT MATTERS TO YOU"_s;
        // Rows of the list are expected as buttons, not as text, so they go through the action
        // check as well.
        QTest::newRow("a prompt row") << narrow << button << u"Tweet Creation"_s;
        QTest::newRow("a tracker row") << narrow << button << u"YouTube"_s;
        QTest::newRow("the tracker add") << narrow << button << u"Add"_s;
        QTest::newRow("refresh") << narrow << button << u"Refresh"_s;
        QTest::newRow("a decision") << narrow << button << u"Quote wholesale orders"_s;
        QTest::newRow("all decisions") << narrow << button << u"View all decisions"_s;
        QTest::newRow("the research card") << u"profile-hub-loaded-1280"_s << button << u"Edit"_s;
        QTest::newRow("retry") << u"profile-hub-error-700"_s << button << u"Retry"_s;
        // With no decisions to list, the empty shot is expected to offer this button.
        QTest::newRow("no decisions") << u"profile-hub-empty-1280"_s << button << u"Add a decision"_s;
    }
    void hubNamesItsParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        // A part has 6000 ms to appear. After a timeout the slot returns, so the code below never
        // sees a null `iface`.
        QTRY_VERIFY2_WITH_TIMEOUT((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name),
                                  6000);
        // Headings leave the test here as passed; they need a name and a role, not an action.
        if (role == int(QAccessible::Button)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            QVERIFY(actions && !actions->actionNames().isEmpty());
            QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
        }
    }
};

int runProfileHubAccessibilityTest(int argc, char *argv[])
{
    ProfileHubAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_profile_hub_accessibility.moc"
