/*
 * Checks the step-card onboarding shots, one for each state of the page, for the controls and
 * texts that assistive technology must find there. Each data row pairs a shot with its expected
 * parts, and the test function opens the shot, waits for each part in turn and verifies its first
 * action and tick. Which checks apply follows from the part: the role decides on the action, the
 * expected value decides on the tick. States without controls are covered by their texts alone.
 */
#include "accessibility_fixture.h"

#include <QAccessibleActionInterface>

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// One expected part, filled by position. A row that gives just role and name leaves the tick
// untested through the default of -1.
struct StepPart {
    QAccessible::Role role;
    QString name;
    int checked = -1; // -1: not checkable; 0 or 1: the checked state
};

} // namespace

// Makes the list usable as a column type in the test data; it stands outside the unnamed namespace
// because the macro belongs at global scope.
Q_DECLARE_METATYPE(QList<StepPart>)

// The step-card onboarding page as assistive technology reads it: the platform chips as check
// boxes with their state, the fields by their names, "Continue", "Skip", "Retry", the options
// button and its menu, and the texts of each state; every control presses first.
class OnboardingStepsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the rows, not before each of them.
    void initTestCase() { AppFonts::ensureLoaded(); }

    // Rows for partsAreNamed, which Qt Test matches by the _data suffix. Names are expected in
    // full, including the dots, so "Processing Research..." and a text ending in the single
    // character "…" are different names.
    void partsAreNamed_data()
    {
        using R = QAccessible::Role;
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<StepPart>>("parts");
        QTest::newRow("introduction") << u"onboarding-steps-introduction"_s
                                      << QList<StepPart>{{R::CheckBox, u"Twitter / X"_s, 1},
                                                         {R::CheckBox, u"LinkedIn"_s, 0},
                                                         {R::EditableText, u"Tell us about yourself"_s},
                                                         {R::Button, u"Continue"_s},
                                                         {R::Button, u"Onboarding options"_s},
                                                         {R::StaticText, u"Which platforms should we analyze?"_s}};
        // The LinkedIn chip is expected ticked here and unticked in the introduction row, and the
        // username field is asked for in this row. Together the two rows pin down both states of
        // the chip.
        QTest::newRow("linkedin") << u"onboarding-steps-linkedin"_s
                                  << QList<StepPart>{{R::CheckBox, u"Twitter / X"_s, 1},
                                                     {R::CheckBox, u"LinkedIn"_s, 1},
                                                     {R::EditableText, u"LinkedIn username"_s},
                                                     {R::Button, u"Continue"_s}};
        QTest::newRow("pending") << u"onboarding-steps-pending"_s
                                 << QList<StepPart>{{R::Button, u"Skip"_s},
                                                    {R::StaticText, u"This step will start automatically"_s}};
        // This row has static texts alone, so neither the action check nor the tick check runs;
        // finding the three texts is the whole test.
        QTest::newRow("running") << u"onboarding-steps-running"_s
                                 << QList<StepPart>{{R::StaticText, u"Processing Research..."_s},
                                                    {R::StaticText, u"Your business"_s},
                                                    {R::StaticText, u"Social Presence"_s}};
        // Both ways on, "Retry" and "Skip", must be offered along with the two texts that tell
        // what went wrong.
        QTest::newRow("failed") << u"onboarding-steps-failed"_s
                                << QList<StepPart>{
                                       {R::Button, u"Retry"_s},
                                       {R::Button, u"Skip"_s},
                                       {R::StaticText, u"I could not reach one of your profiles."_s},
                                       {R::StaticText, u"Your Instagram profile did not answer in time."_s}};
        // The step's title and its status are expected as one name, so the status is read together
        // with the step it belongs to.
        QTest::newRow("skipped") << u"onboarding-steps-skipped"_s
                                 << QList<StepPart>{{R::StaticText, u"Your goals Skipped"_s}};
        QTest::newRow("all complete") << u"onboarding-steps-all-complete"_s
                                      << QList<StepPart>{{R::StaticText, u"All steps complete!"_s},
                                                         {R::StaticText, u"Taking you to your dashboard..."_s}};
        QTest::newRow("error") << u"onboarding-steps-error"_s
                               << QList<StepPart>{{R::Button, u"Try Again"_s},
                                                  {R::StaticText, u"Something went wrong"_s}};
        QTest::newRow("loading") << u"onboarding-steps-loading"_s
                                 << QList<StepPart>{{R::StaticText, u"Loading onboarding…"_s}};
        // The entries are looked up in the same window as other parts, but with the menu item
        // role, which the action check below includes.
        QTest::newRow("menu") << u"onboarding-steps-menu"_s
                              << QList<StepPart>{{R::MenuItem, u"Skip for now"_s},
                                                 {R::MenuItem, u"Don't show again"_s}};
    }
    // One run for each shot. The first failed check ends that run, and the window is destroyed on
    // the way out.
    void partsAreNamed()
    {
        QFETCH(QString, shot);
        QFETCH(QList<StepPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const StepPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // Tries the lookup again until the part is shown or the wait runs out, so content that
            // appears late is accepted. Past this line found points to an interface.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // Fields and static texts are left out, as they have nothing to press.
            if (part.role == QAccessible::Button || part.role == QAccessible::CheckBox ||
                part.role == QAccessible::MenuItem) {
                QVERIFY(found->actionInterface());
                const QString first = found->actionInterface()->actionNames().value(0);
                // The message joins the part's name and the action found, because the action alone
                // would not tell which control of the list failed. With no action at all it ends
                // after the colon.
                QVERIFY2(first == QAccessibleActionInterface::pressAction() ||
                             first == QAccessibleActionInterface::toggleAction(),
                         qPrintable(part.name + u": "_s + first));
            }
            if (part.checked >= 0) {
                // A tick of 0 is meaningful only on a checkable control, so that is established
                // before the value is compared.
                QVERIFY(found->state().checkable);
                QCOMPARE(int(found->state().checked), part.checked);
            }
        }
    }
};

// Hands the arguments to Qt Test and returns its result, which is 0 when all rows passed.
int runOnboardingStepsAccessibilityTest(int argc, char *argv[])
{
    OnboardingStepsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onboarding_steps_accessibility.moc"
