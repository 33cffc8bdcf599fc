/*
 * Checks one part of a goals shot per data row: that it is found by role and name, that its check
 * state is as expected, and that it can be activated. The expected state is a number, where a
 * negative value turns the state check off. Buttons, check boxes and radio buttons go on to the
 * action check, while text and fields stop before it.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The goals shots as assistive technology reads them: each proposed goal as a check box named by
// its title and telling whether it is picked, each section header by its label and count, the
// page's actions as buttons; the goal card's kinds as radio buttons that tell which is chosen.
class OnboardingGoalsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    // Each row opens its shot anew, so rows that share one, such as those of the main list, do not
    // depend on each other or on their order.
    void goalShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("checked"); // -1: not checkable
        const int box = int(QAccessible::CheckBox);
        const int button = int(QAccessible::Button);
        const int text = int(QAccessible::StaticText);
        const QString list = u"onboarding-goals"_s;
        // The first two rows form a pair: one goal must read as picked and the other as not
        // picked, within the same list.
        QTest::newRow("goal picked") << list << box << u"Sell 600 spring plates in the launch week"_s << 1;
        QTest::newRow("goal at 0.69") << list << box << u"Open on Sunday mornings"_s << 0;
        // A header is checked while its section is open.
        QTest::newRow("section header") << list << box << u"Harbour Bakery (3)"_s << 1;
        QTest::newRow("ungrouped header") << list << box << u"For you (2)"_s << 1;
        QTest::newRow("add field") << list << int(QAccessible::EditableText) << u"Add your own goal in plain words"_s
                                   << -1;
        QTest::newRow("add") << list << button << u"Add"_s << -1;
        QTest::newRow("continue") << list << button << u"Continue"_s << -1;
        const QString cap = u"onboarding-goals-soft-cap"_s;
        // This is the counterpart of the open headers above: a folded section's header stays
        // checkable but reads unchecked, hence 0 and not -1.
        QTest::newRow("folded header") << cap << box << u"Wholesale cafes (2)"_s << 0;
        // The button's name includes the goal's own title, which sets it apart from the remove
        // buttons of other goals.
        QTest::newRow("remove a custom goal") << cap << button << u"Remove Teach a sourdough class every month"_s << -1;
        QTest::newRow("soft cap")
            << cap << text << u"Starting with a few focused goals works better. You can add more once we get going."_s
            << -1;
        QTest::newRow("starting points") << u"onboarding-goals-starting-points"_s << text
                                         << u"Starting points while I keep working on yours."_s << -1;
        // The two adjacent literals join into one string before the suffix applies, so the space
        // at the end of the first is part of the expected name.
        QTest::newRow("crafting") << u"onboarding-goals-crafting"_s << text
                                  << u"Reading everything I have learned about you to draft goals worth chasing. "
                                     u"Give me a moment."_s
                                  << -1;
        QTest::newRow("saving") << u"onboarding-goals-saving"_s << text << u"Setting up your goals."_s << -1;
        QTest::newRow("retry") << u"onboarding-goals-error"_s << button << u"Retry"_s << -1;
        const QString card = u"substep-goal-proposal-qualitative"_s;
        const int radio = int(QAccessible::RadioButton);
        // The chosen kind and one that is not chosen are both checked, so a card that marks all
        // its radio buttons, or none, fails.
        QTest::newRow("target kind chosen") << card << radio << u"Qualitative"_s << 1;
        QTest::newRow("target kind not chosen") << card << radio << u"Numeric"_s << 0;
        QTest::newRow("horizon chosen") << card << radio << u"Ongoing"_s << 1;
        QTest::newRow("description field") << card << int(QAccessible::EditableText) << u"Target description"_s << -1;
        // The quotation marks around the competitor are part of the accessible name and must match
        // as well.
        QTest::newRow("prerequisite") << card << text << u"Add competitor \"Quay Street Bakes\""_s << -1;
    }
    void goalShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(int, checked);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        QTRY_VERIFY2((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name));
        // For -1 the state is not looked at, so such a row does not prove that the part is
        // uncheckable. For 0 the part must be checkable first; otherwise a plain part, which also
        // reads unchecked, would pass as an unpicked one.
        if (checked >= 0) {
            QVERIFY(iface->state().checkable);
            // The flag is a bit field, and the cast makes both sides ints for QCOMPARE.
            QCOMPARE(int(iface->state().checked), checked);
        }
        if (role == int(QAccessible::Button) || role == int(QAccessible::CheckBox) ||
            role == int(QAccessible::RadioButton)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            QVERIFY(actions && !actions->actionNames().isEmpty());
            // The name is kept so that a failure can print the action that was found in place of
            // press or toggle.
            const QString first = actions->actionNames().first();
            QVERIFY2(first == QAccessibleActionInterface::pressAction() ||
                         first == QAccessibleActionInterface::toggleAction(),
                     qPrintable(first));
        }
    }
};

int runOnboardingGoalsAccessibilityTest(int argc, char *argv[])
{
    OnboardingGoalsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_onboarding_goals_accessibility.moc"
