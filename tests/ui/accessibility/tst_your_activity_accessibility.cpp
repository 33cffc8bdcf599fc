/*
 * Checks the connected-accounts activity screens one part at a time: each data row names a shot, a
 * role and an accessible name, and the test opens the shot and waits for that part. Buttons and
 * menu items must also offer an action that can be triggered, while texts only have to be found.
 * Rows sharing a shot still open a window of their own, so a failure in one does not hide the
 * others.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The activity shots as assistive technology reads them: the platform filter, each card a
// button named by the account and its platform, its status pill, the menu's platforms, and
// the empty and failed states with "Retry".
class YourActivityAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void activityShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        // The role travels as a plain int, which QTest can store without a metatype declaration,
        // and is cast back to the enum for the lookup.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int button = int(QAccessible::Button);
        const int text = int(QAccessible::StaticText);
        const QString wide = u"your-activity-wide"_s;
        QTest::newRow("filter") << wide << button << u"All platforms"_s;
        QTest::newRow("page card") << wide << button << u"Shop, Facebook"_s;
        QTest::newRow("instagram card") << wide << button << u"@shop.daily, Instagram"_s;
        QTest::newRow("x card") << wide << button << u"shop_x, Twitter / X"_s;
        QTest::newRow("other network") << wide << button << u"shop.clips, TIKTOK"_s;
        QTest::newRow("active pill") << wide << text << u"ACTIVE"_s;
        QTest::newRow("suspended pill") << wide << text << u"SUSPENDED"_s;
        // An account without a status still gets a pill with a readable word.
        QTest::newRow("no status") << wide << text << u"UNKNOWN"_s;
        QTest::newRow("subtitle") << wide << text << u"6 connected accounts"_s;
        QTest::newRow("narrow card") << u"your-activity-narrow"_s << button << u"Shop Ltd, LinkedIn"_s;
        const QString menu = u"your-activity-platform-menu"_s;
        const int item = int(QAccessible::MenuItem);
        QTest::newRow("menu: facebook") << menu << item << u"Facebook"_s;
        QTest::newRow("menu: youtube") << menu << item << u"YouTube"_s;
        QTest::newRow("menu: x") << menu << item << u"Twitter / X"_s;
        QTest::newRow("empty") << u"your-activity-empty"_s << text << u"No connected accounts"_s;
        QTest::newRow("failed") << u"your-activity-error"_s << text << u"Failed to load accounts"_s;
        QTest::newRow("retry") << u"your-activity-error"_s << button << u"Retry"_s;
    }
    void activityShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        // Waits up to six seconds, a little over the macro's default of five, and repeats the
        // lookup on each try.
        QTRY_VERIFY2_WITH_TIMEOUT((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name),
                                  6000);
        if (role == int(QAccessible::Button) || role == int(QAccessible::MenuItem)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            // first() needs a non-empty list, so this check has to come before the next one.
            QVERIFY(actions && !actions->actionNames().isEmpty());
            // Toggle is accepted beside press because Qt lists toggle as the action of a checkable
            // button.
            QVERIFY(actions->actionNames().first() == QAccessibleActionInterface::pressAction() ||
                    actions->actionNames().first() == QAccessibleActionInterface::toggleAction());
        }
    }
};

int runYourActivityAccessibilityTest(int argc, char *argv[])
{
    YourActivityAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_your_activity_accessibility.moc"
