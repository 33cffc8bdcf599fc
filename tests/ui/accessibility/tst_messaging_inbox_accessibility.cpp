/*
 * Shows one inbox shot for each data row and looks in its window for a single part by accessible
 * role and name. The data slot fills the rows, and the test slot fetches them, waits for the part
 * to turn up and then, for buttons and menu items, checks the first action offered. The run
 * function at the end gives the test object to QTest::qExec and returns its result, which is
 * nonzero when a test failed.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The inbox shots as assistive technology reads them: each thread a button named by the
// customer, the account and the unread count; both filters and the platform menu's entries;
// the empty, coming-soon and failed states with "Retry".
class MessagingInboxAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    // QTest finds this slot by the test's name plus "_data", so the two must be renamed together.
    // Values in a row must follow the column order: shot and name are both strings, and QTest
    // checks only the type at each position.
    void inboxShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        // The role travels as an int, and the test casts it back to QAccessible::Role for the
        // lookup.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int button = int(QAccessible::Button);
        const int text = int(QAccessible::StaticText);
        const QString all = u"messaging-inbox-all"_s;
        // The unread part of the name appears with a count, as "2 unread" here; the read thread in
        // the next row ends after the account.
        QTest::newRow("whatsapp thread") << all << button << u"Priya Raman, on +91 98200 11223, 2 unread"_s;
        QTest::newRow("messenger thread, read") << all << button << u"Olivia Brandt, on Riverside Kitchen"_s;
        QTest::newRow("platform filter") << all << button << u"All platforms"_s;
        QTest::newRow("account filter") << all << button << u"All accounts"_s;
        QTest::newRow("line") << all << text << u"Direct messages across your connected accounts"_s;
        QTest::newRow("instagram thread")
            << u"messaging-inbox-instagram"_s << button << u"marco.eats, on @riversidekitchen, 1 unread"_s;
        QTest::newRow("one platform chosen") << u"messaging-inbox-instagram"_s << button << u"Instagram"_s;
        const QString menu = u"messaging-inbox-platform-menu"_s;
        const int item = int(QAccessible::MenuItem);
        QTest::newRow("menu: messenger") << menu << item << u"Messenger"_s;
        QTest::newRow("menu: instagram") << menu << item << u"Instagram"_s;
        QTest::newRow("menu: twitter") << menu << item << u"Twitter"_s;
        QTest::newRow("menu: whatsapp") << menu << item << u"WhatsApp"_s;
        QTest::newRow("menu: telegram") << menu << item << u"Telegram"_s;
        QTest::newRow("coming soon") << u"messaging-inbox-coming-soon"_s << text
                                     << u"Twitter and Telegram messaging coming soon"_s;
        QTest::newRow("empty") << u"messaging-inbox-empty"_s << text << u"No conversations yet"_s;
        QTest::newRow("failed") << u"messaging-inbox-error"_s << text << u"Failed to load accounts"_s;
        QTest::newRow("retry") << u"messaging-inbox-error"_s << button << u"Retry"_s;
    }
    void inboxShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        // The window must outlive the interface found in it, since the interface speaks for a
        // widget that goes when this pointer does.
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        // The assignment sits inside the retried expression, so each try looks again and iface
        // holds the match once the wait succeeds. The limit is 6000 ms here, where QTRY_VERIFY2
        // would give 5000.
        QTRY_VERIFY2_WITH_TIMEOUT((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name),
                                  6000);
        // Static text offers nothing to activate, so those rows end with the lookup.
        if (role == int(QAccessible::Button) || role == int(QAccessible::MenuItem)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            QVERIFY(actions && !actions->actionNames().isEmpty());
            // Either press or toggle may come first, so a checkable control passes as well as a
            // plain one.
            QVERIFY(actions->actionNames().first() == QAccessibleActionInterface::pressAction() ||
                    actions->actionNames().first() == QAccessibleActionInterface::toggleAction());
        }
    }
};

int runMessagingInboxAccessibilityTest(int argc, char *argv[])
{
    MessagingInboxAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_messaging_inbox_accessibility.moc"
