/*
 * Checks the lab's research, profile and goal shots against what assistive technology can read.
 * The profile and goal tests take their expected texts from the lab's own fixture functions, so a
 * change to the fixture data changes the expectation too. For that to work, the persona id given
 * to the fixture has to fit the one in the shot's name. Nothing here polls: each part is looked up
 * once, so it must be in place when showShot returns.
 */
#include "accessibility_fixture.h"

#include "features/onboarding_lab/lab_goal_fixture.h"
#include "features/onboarding_lab/lab_persona.h"
#include "features/onboarding_lab/lab_profile_fixture.h"

#include <QAccessibleActionInterface>

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// The shown widget whose accessible name is `name`, whatever its role; null when none.
QAccessibleInterface *named(QWidget *window, const QString &name)
{
    // Only descendants of `window` are searched, at any depth, and the first match in that order
    // wins when two widgets share a name.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (w->isVisible() && iface && iface->text(QAccessible::Name) == name)
            return iface;
    }
    return nullptr;
}

} // namespace

// The lab's research, profile and goal pick steps as assistive technology reads them: the view
// toggle's segments with the current one selected, the profile's fields by their labels, every
// Goal card as a check box (checked when picked) and the continue button with its state.
class LabResearchAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void researchToggleIsSelected_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("other");
        QTest::newRow("running") << u"lab-research-running-founder-fresh"_s << u"Running"_s << u"Findings ready"_s;
        QTest::newRow("findings") << u"lab-research-findings-poultry-reonboarding"_s << u"Findings ready"_s
                                  << u"Running"_s;
    }
    void researchToggleIsSelected()
    {
        QFETCH(QString, shot);
        QFETCH(QString, selected);
        QFETCH(QString, other);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *on = firstShown(window.get(), QAccessible::Button, selected);
        QAccessibleInterface *off = firstShown(window.get(), QAccessible::Button, other);
        // Both segments must be shown before their states are read; a missing one ends the test
        // here.
        QVERIFY(on && off);
        QVERIFY(on->state().selected);
        // Checking the other segment as well catches a toggle that marks both as selected. The two
        // rows swap the names, so each segment is tested on and off.
        QVERIFY(!off->state().selected);
        QCOMPARE(off->actionInterface()->actionNames().first(), QAccessibleActionInterface::pressAction());
    }

    void profileFieldsAreNamedByTheirLabels()
    {
        const std::unique_ptr<QWidget> window = showShot(u"lab-profile-established-leader-fresh"_s);
        QVERIFY(window);
        // The same persona as in the shot's name; the second argument is left at its default.
        const lab_profile::ProfileFixture profile = lab_profile::profileFor(u"established-leader"_s, {});
        const QList<QPair<QString, QString>> fields = {{u"Tone"_s, profile.tone},
                                                       {u"Position"_s, profile.position},
                                                       {u"One-line"_s, profile.oneLine},
                                                       {u"Shape"_s, profile.shape},
                                                       {u"Current plan"_s, profile.currentPlan},
                                                       {u"Sample composition"_s, profile.voiceSample}};
        for (const auto &[label, value] : fields) {
            // Looked up by name alone, so the test doesn't fix which role a field has.
            QAccessibleInterface *field = named(window.get(), label);
            QVERIFY2(field, qPrintable(label));
            // The label is the name and the value is the description. startsWith lets the
            // description go on after the value.
            QVERIFY2(field->text(QAccessible::Description).startsWith(value), qPrintable(label));
        }
        for (const QString &pillar : profile.pillars)
            QVERIFY2(firstShown(window.get(), QAccessible::Button, pillar), qPrintable(pillar));
        QVERIFY(firstShown(window.get(), QAccessible::Button, u"add"_s));
        QAccessibleInterface *next = firstShown(window.get(), QAccessible::Button, u"Looks right — continue"_s);
        QVERIFY(next);
        QVERIFY(!next->state().disabled);
    }

    void goalCardsAreCheckBoxes_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("reonboarding");
        QTest::addColumn<QString>("button");
        // The two rows cover both ends: a returning persona with one Goal already running, so the
        // button counts 1, and a new one with nothing picked, where the button asks for a choice.
        QTest::newRow("reonboarding") << u"lab-goals-established-leader-reonboarding"_s << u"established-leader"_s
                                      << true << u"Continue with 1 Goal"_s;
        QTest::newRow("fresh") << u"lab-goals-poultry-fresh"_s << u"poultry"_s << false
                               << u"Pick at least one to continue"_s;
    }
    void goalCardsAreCheckBoxes()
    {
        QFETCH(QString, shot);
        QFETCH(QString, id);
        QFETCH(bool, reonboarding);
        QFETCH(QString, button);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // Asks the fixture for the same persona and mode as the shot, so each Goal it returns must
        // have its card.
        for (const lab_goals::Goal &goal : lab_goals::goalsFor(id, reonboarding)) {
            QAccessibleInterface *card = firstShown(window.get(), QAccessible::CheckBox, goal.title);
            QVERIFY2(card, qPrintable(goal.title));
            QVERIFY(card->state().checkable);
            // A Goal that is already running starts out picked; the others must start unchecked.
            QCOMPARE(card->state().checked, goal.currentlyRunning);
            QVERIFY(card->text(QAccessible::Description).startsWith(goal.why));
            // Cards list toggle first, where the research segments list press: activating a card
            // flips its pick.
            QCOMPARE(card->actionInterface()->actionNames().first(), QAccessibleActionInterface::toggleAction());
        }
        QVERIFY(named(window.get(), u"Your own Goal"_s));
        QAccessibleInterface *next = firstShown(window.get(), QAccessible::Button, button);
        QVERIFY(next);
        // The button is blocked exactly when nothing is picked. In the fresh row reonboarding is
        // false, so disabled must be true; in the other row one Goal is picked and it must be
        // enabled.
        QCOMPARE(next->state().disabled, !reonboarding);
        QVERIFY(named(window.get(), reonboarding ? u"1 Goal selected"_s : u"Nothing picked yet"_s));
    }
};

// Returns qExec's count of failed tests to the caller.
int runLabResearchAccessibilityTest(int argc, char *argv[])
{
    LabResearchAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lab_research_accessibility.moc"
