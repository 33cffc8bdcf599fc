/*
 * Checks the accessible names, tick states and first actions in the watch plan, rules plan and
 * related onboarding shots. Unlike a test that takes a list of parts for each shot, it gives every
 * control its own data row, so a failure is reported under that control's row name and does not
 * hide the others. The price is that the same shot is opened again for each of its rows. A
 * separate test covers the locked rules plan, where it matters which controls are absent.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The watch plan and rules plan shots as assistive technology reads them: each row by its title
// as a check box that tells whether it is kept, the cadence chips by the source and the cadence,
// the commit buttons by their words; so too the category review, row editor, cadence picker and
// operates candidates, and the plan sheets' approvals, chips and amounts.
class OnboardingPlanAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    // Each row is shot, role, accessible name and expected tick. Shots used by several rows are
    // held in a local string, so their rows cannot drift apart in the shot name.
    void planShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        // The role travels as a plain int, a type the test data can carry without a metatype
        // declaration, and is cast back to QAccessible::Role for the lookup.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("checked"); // -1: not a check box
        const int box = int(QAccessible::CheckBox);
        const int button = int(QAccessible::Button);
        const QString watch = u"onboarding-watch-plan"_s;
        QTest::newRow("kept source") << watch << box << u"Ceramics Review"_s << 1;
        // This source is expected under its address as the name, and unticked. The 0 is a real
        // expectation, unlike -1, which turns the tick check off.
        QTest::newRow("dropped source: its identifier") << watch << box << u"https://cafetrade.example/rss"_s << 0;
        // The name holds both the source and the current cadence, so a lookup by it also proves
        // which source the chip belongs to. A chip that read just "Daily" would not be found.
        QTest::newRow("cadence chip") << watch << button << u"How often I check Ceramics Review: Daily"_s << -1;
        QTest::newRow("cadence off the options")
            << watch << button << u"How often I check https://cafetrade.example/rss: 45m"_s << -1;
        QTest::newRow("as it happens") << watch << int(QAccessible::StaticText) << u"as it happens"_s << -1;
        QTest::newRow("time zone") << watch << button << u"Change the time zone"_s << -1;
        QTest::newRow("add field") << watch << int(QAccessible::EditableText) << u"+ add a news feed URL"_s << -1;
        QTest::newRow("watch commit") << watch << button << u"Watch these for me (2)"_s << -1;
        // This row uses a different shot from the watch rows around it, so it names its shot in
        // place.
        QTest::newRow("kind chip") << u"onboarding-watch-plan-empty"_s << button << u"Kind: News feed"_s << -1;
        const QString rules = u"onboarding-rules-plan"_s;
        QTest::newRow("kept rule") << rules << box << u"A cafe asks about wholesale prices"_s << 1;
        QTest::newRow("dropped rule") << rules << box << u"Kiln & Co announces a new collection"_s << 0;
        QTest::newRow("skip rule") << rules << box << u"Giveaway and follow-for-follow posts"_s << 1;
        QTest::newRow("floor") << rules << button << u"I quietly keep junk out of the way, always."_s << -1;
        QTest::newRow("lock in") << rules << button << u"Lock in these rules"_s << -1;
        QTest::newRow("edit a rule") << rules << button << u"Edit this row"_s << -1;
        QTest::newRow("retry") << u"onboarding-rules-plan-failed"_s << button << u"Try again"_s << -1;
        // The cards where the user corrects the assistant.
        QTest::newRow("category option") << u"onboarding-category-review"_s << int(QAccessible::RadioButton)
                                         << u"Response — handle inbound DMs and email, recommended"_s << 1;
        QTest::newRow("category left") << u"onboarding-category-review"_s << int(QAccessible::RadioButton)
                                       << u"Growth — publish, build, reach more people"_s << 0;
        QTest::newRow("row edit glyph") << u"onboarding-row-edit-asking"_s << button << u"Edit this row"_s << -1;
        QTest::newRow("row edit field") << u"onboarding-row-edit-asking"_s << int(QAccessible::EditableText)
                                        << u"Tell me in one line"_s << -1;
        QTest::newRow("row edit keep") << u"onboarding-row-edit-keep"_s << button << u"Keep"_s << -1;
        QTest::newRow("cadence preset") << u"onboarding-cadence-preset"_s << int(QAccessible::RadioButton)
                                        << u"Every 4 hours"_s << 1;
        QTest::newRow("cadence custom") << u"onboarding-cadence-custom"_s << int(QAccessible::RadioButton)
                                        << u"Custom"_s << 1;
        QTest::newRow("cadence unit") << u"onboarding-cadence-custom"_s << button << u"Unit: Hours"_s << -1;
        QTest::newRow("operates chip") << u"onboarding-operates-card"_s << box << u"Harbour Bakery, Leith"_s << 1;
        const QString sheets = u"onboarding-plan-sheets"_s;
        QTest::newRow("approve a plan") << sheets << button << u"Approve plan"_s << -1;
        QTest::newRow("edit a sheet row") << sheets << button << u"Edit this row"_s << -1;
        QTest::newRow("chosen answer") << sheets << box << u"Only on request"_s << 1;
        QTest::newRow("other channel") << sheets << box << u"WhatsApp"_s << 0;
        QTest::newRow("budget amount") << sheets << int(QAccessible::EditableText) << u"amount"_s << -1;
        QTest::newRow("sheets retry") << u"onboarding-plan-sheets-failed"_s << button << u"Try again"_s << -1;
        QTest::newRow("operates track") << u"onboarding-operates-card"_s << button << u"Track these"_s << -1;
    }
    // Tests one control for each row: wait for it, compare its tick if the row asks for that, then
    // check its first action if it is a button or check box. Radio buttons, fields and static
    // texts get no action check.
    void planShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(int, checked);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        // Repeats the lookup until the control turns up or the wait runs out, and reports the name
        // that was sought. The lines below can then use the pointer without a null check.
        QTRY_VERIFY2((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name));
        if (checked >= 0) {
            // Checked before the tick itself, because a control that cannot be ticked also reports
            // unchecked and would otherwise satisfy a row that expects 0.
            QVERIFY(iface->state().checkable);
            QCOMPARE(int(iface->state().checked), checked);
        }
        if (role == int(QAccessible::Button) || role == int(QAccessible::CheckBox)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            // Must come before first(), which may not be called on an empty list. The null test
            // stands first so that the names are read only from an existing interface.
            QVERIFY(actions && !actions->actionNames().isEmpty());
            const QString first = actions->actionNames().first();
            // Either press or toggle is accepted for both roles. What fails is another action in
            // first place, such as set focus, and the message then shows that action's name.
            QVERIFY2(first == QAccessibleActionInterface::pressAction() ||
                         first == QAccessibleActionInterface::toggleAction(),
                     qPrintable(first));
        }
    }

    // A locked plan offers no tick to change.
    void aLockedPlanIsReadOnly()
    {
        // This shot is not in the data table because it needs checks of absence, which the row
        // format cannot express.
        const std::unique_ptr<QWidget> window = showShot(u"onboarding-rules-plan-locked"_s);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        // Waiting for a known row first gives the absence checks below their meaning: before the
        // plan is shown, the buttons would be missing as well.
        QTRY_VERIFY((iface = firstShown(window.get(), QAccessible::CheckBox, u"A cafe asks about wholesale prices"_s)));
        QVERIFY(iface->state().disabled);
        // Looked up once, without a wait, as the plan is already shown. The two button names are
        // the same as in the "lock in" and "edit a rule" rows above; if the wording changes there,
        // change it here too, or these checks pass without testing anything.
        QVERIFY(!firstShown(window.get(), QAccessible::Button, u"Lock in these rules"_s));
        QVERIFY(!firstShown(window.get(), QAccessible::Button, u"Edit this row"_s));
    }
};

// Builds the test object on the stack, passes the Qt Test arguments on and returns the result,
// which is 0 when nothing failed.
int runOnboardingPlanAccessibilityTest(int argc, char *argv[])
{
    OnboardingPlanAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_onboarding_plan_accessibility.moc"
