/*
 * Checks the lab's question and dashboard shots, one part per row. A row gives a shot, a role, a
 * name and a small code for the state it expects; the test opens the shot, waits for the part,
 * applies the one check that the code stands for, and then tests the press action on buttons and
 * radio buttons. Pills report the current one as selected while options and segments report it as
 * checked, which is why the codes keep the two apart.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The lab's composing and dashboard shots as assistive technology reads them: the phase pills
// (the current one selected), each question and its options as radio buttons (the picked one
// checked), and the dashboard's state segments.
class LabComposeAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void labComposeShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        // 0 leaves the state untested, so the "Q4" row passes whether or not that pill is
        // selected. Only 3 demands that a state be off.
        QTest::addColumn<int>("state"); // 0: none asked, 1: selected, 2: checked, 3: not checked
        const int button = int(QAccessible::Button);
        const int radio = int(QAccessible::RadioButton);
        const int text = int(QAccessible::StaticText);
        QTest::newRow("composing pill") << u"lab-composing"_s << button << u"Composing"_s << 1;
        QTest::newRow("question pill") << u"lab-composing"_s << button << u"Q4"_s << 0;
        QTest::newRow("try again later") << u"lab-composing"_s << button
                                         << u"This is taking too long, let me try again later"_s << 0;
        QTest::newRow("Q2 pill selected") << u"lab-question-founder-2"_s << button << u"Q2"_s << 1;
        QTest::newRow("the question") << u"lab-question-founder-2"_s << text << u"How often do you want to publish?"_s
                                      << 0;
        // Read with the next row: within one question the recommended option must be checked (2)
        // and "3x a week" must not (3), so checking both or neither fails.
        QTest::newRow("recommended option checked")
            << u"lab-question-founder-2"_s << radio << u"Theme-a-day (Mon to Fri)"_s << 2;
        QTest::newRow("other option") << u"lab-question-founder-2"_s << radio << u"3x a week"_s << 3;
        QTest::newRow("free answer") << u"lab-question-founder-2"_s << int(QAccessible::EditableText)
                                     << u"Or write your own answer."_s << 0;
        QTest::newRow("why asking") << u"lab-question-founder-2"_s << button << u"Why I'm asking"_s << 0;
        QTest::newRow("use default") << u"lab-question-founder-2"_s << button << u"Use default"_s << 0;
        QTest::newRow("continue") << u"lab-question-founder-2"_s << button << u"Continue"_s << 0;
        QTest::newRow("continue composing") << u"lab-question-restaurant-3"_s << button << u"Continue composing"_s << 0;
        QTest::newRow("vigilance default checked")
            << u"lab-question-restaurant-1"_s << radio << u"3 stars or below"_s << 2;
        // The segments are tested both ways round. In this shot "Warming up" is checked and
        // "Report landed" is not; in the lab-dashboard-report-shop shot "Report landed" is the
        // checked one.
        QTest::newRow("warming up segment") << u"lab-dashboard-warming-founder"_s << radio << u"Warming up"_s << 2;
        QTest::newRow("report landed segment")
            << u"lab-dashboard-warming-founder"_s << radio << u"Report landed"_s << 3;
        QTest::newRow("landed segment checked") << u"lab-dashboard-report-shop"_s << radio << u"Report landed"_s << 2;
        QTest::newRow("review") << u"lab-dashboard-report-shop"_s << button << u"Review"_s << 0;
        QTest::newRow("report date") << u"lab-dashboard-report-shop"_s << text << u"YESTERDAY · Fri · Jun 27"_s << 0;
    }
    void labComposeShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(int, state);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        QTRY_VERIFY2((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name));
        // At most one of these three checks applies. For the "Q2" pill, state 1 asks for selected
        // here, the next two are passed over, and its button role then leads to the press check.
        if (state == 1)
            QVERIFY(iface->state().selected);
        if (state == 2)
            QVERIFY(iface->state().checked);
        if (state == 3)
            QVERIFY(!iface->state().checked);
        // Radio buttons are held to the same rule as buttons: press must come first, so an option
        // that lists toggle first fails.
        if (role == int(QAccessible::Button) || role == int(QAccessible::RadioButton)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            // This has to stay ahead of the comparison, since first() must not be called on an
            // empty list.
            QVERIFY(actions && !actions->actionNames().isEmpty());
            QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
        }
    }
};

// Hands back qExec's failure count, 0 when every row passed.
int runLabComposeAccessibilityTest(int argc, char *argv[])
{
    LabComposeAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_lab_compose_accessibility.moc"
