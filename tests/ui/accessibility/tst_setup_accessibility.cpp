/*
 * Shows the setup and debug shots and checks that each listed button is found by name, takes focus
 * and offers press as its first action. A row holds just a shot and a string list, because the
 * role is the same for all its parts. The lists name what must be there; further buttons in a
 * window do not fail the test.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The setup page and the notification debug page as assistive technology reads them: each
// setup entry named with its count, and each of the debug page's buttons.
class SetupAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void setupShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QStringList>("buttons");
        // The count is part of the name, so "Goals, 6" ties this row to a shot with six goals:
        // changing the sample data means changing the text here.
        QTest::newRow("setup") << u"setup-hub"_s
                               << QStringList{u"About You"_s,       u"Playbooks, 8"_s,   u"Goals, 6"_s,
                                              u"What you run, 3"_s, u"Competitors, 4"_s, u"YouTube, 2"_s,
                                              u"RTSP camera, 1"_s,  u"Prompts"_s};
        QTest::newRow("setup member") << u"setup-hub-member"_s
                                      << QStringList{u"What you run, 3"_s, u"YouTube, 2"_s,
                                                     u"Scheduled check-ins, 3"_s};
        QTest::newRow("debug") << u"fcm-debug-idle"_s
                               << QStringList{u"Register Device"_s,     u"Verify Server Credentials"_s,
                                              u"Request Permissions"_s, u"Send Test Notification"_s,
                                              u"NEW_TWEET"_s,           u"INCOMING_DM"_s,
                                              u"Clear History"_s,       u"Run diagnostics again"_s,
                                              u"Go to the dashboard"_s};
    }
    void setupShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QStringList, buttons);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const QString &name : buttons) {
            QAccessibleInterface *found = nullptr;
            // Each name gets its own wait, and the name serves as the failure message because the
            // row alone would not say which button was lacking.
            QTRY_VERIFY2((found = firstShown(window.get(), QAccessible::Button, name)), qPrintable(name));
            QVERIFY2(found->state().focusable, qPrintable(name));
            QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
    }
};

// Returns the result of qExec, which is zero when all tests pass.
int runSetupAccessibilityTest(int argc, char *argv[])
{
    SetupAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_setup_accessibility.moc"
