/*
 * Checks what the onboarding picker, team invite, proposal and choice card shots expose to
 * assistive technology against lists of expected parts. The data function gives each row a shot
 * name and a list; the test function opens that shot with showShot, finds each part by role and
 * name with firstShown, then compares its state and its first action. Rows are independent, as
 * each one opens its own window. The run function at the end hands the result of the whole class
 * to its caller.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// One control expected in a shot. The rows fill it by position, so the order of the fields
// matters: {box, name, false, true} means unchecked and disabled. Both flags are compared for
// every part, so leaving them out asserts unchecked and enabled; it does not mean that the state
// is ignored.
struct PickerPart {
    QAccessible::Role role;
    QString name;
    bool checked = false;
    bool disabled = false;
};

} // namespace

// Lets QTest::addColumn and QFETCH carry the list as a column type. The macro has to stand at
// global scope, which is why it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(QList<PickerPart>)

// The picker, proposal and choice shots as assistive technology reads them: rows as check boxes
// named with their tag, "More info" and "Less", the proposal cards' actions, the choice cards.
class OnboardingPickerAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot once, ahead of the first test function, so the fonts are requested
    // before a shot is opened.
    void initTestCase() { AppFonts::ensureLoaded(); }

    // Qt Test finds this function by the _data suffix and runs pickerShotsNameTheirParts once for
    // each row added here, so the two names must change together.
    void pickerShotsNameTheirParts_data()
    {
        // The columns must exist before the first row, and their names and types must agree with
        // the QFETCH lines of the test function.
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<PickerPart>>("parts");
        const auto box = QAccessible::CheckBox;
        const auto button = QAccessible::Button;
        // A tag is part of the accessible name, joined to the label by a comma, so the lookup
        // needs both. The tag alone does not settle the tick: of the two boxes with "Setup
        // needed", "Stock levels" is expected checked and "Counter cameras" unchecked.
        QTest::newRow("picker") << u"onboarding-module-picker"_s
                                << QList<PickerPart>{{box, u"Mentions and reviews"_s, true},
                                                     {box, u"Other bakeries nearby"_s},
                                                     {box, u"Short baking videos, Coming soon"_s, false, true},
                                                     {box, u"Stock levels, Setup needed"_s, true},
                                                     {box, u"Counter cameras, Setup needed"_s},
                                                     {button, u"Less"_s},
                                                     {button, u"More info"_s},
                                                     {QAccessible::EditableText,
                                                      u"Which accounting or ERP tool do you use? e.g. Zoho "
                                                      u"Books, QuickBooks, Tally."_s},
                                                     {button, u"Continue"_s}};
        QTest::newRow("picker rows")
            << u"onboarding-module-picker-rows"_s
            << QList<PickerPart>{{box, u"Mentions and reviews"_s, true},
                                 {box, u"Other bakeries nearby"_s},
                                 {box, u"Local press"_s},
                                 {box, u"Wholesale customers, Setup needed"_s, true},
                                 {box, u"Flour scales, Setup needed"_s, true},
                                 {box, u"Till takings, Coming soon"_s, false, true},
                                 {QAccessible::EditableText,
                                  u"Which CRM or customer tool do you use? e.g. Zoho CRM, HubSpot, Salesforce."_s},
                                 {QAccessible::EditableText, u"Tell us which tool you use, or what you need."_s},
                                 {button, u"Less"_s}};
        QTest::newRow("team invites") << u"onboarding-team-invites"_s
                                      << QList<PickerPart>{
                                             {QAccessible::StaticText, u"Who else should be in on this?"_s},
                                             {QAccessible::EditableText, u"Email address"_s},
                                             {button, u"Role: Admin"_s},
                                             {button, u"Role: Editor"_s},
                                             {button, u"Remove"_s},
                                             {button, u"Add another"_s},
                                             {button, u"Send invites"_s},
                                             {button, u"Skip — I'll invite my team later"_s}};
        // The send button keeps the default flags, so it is expected to stay enabled and to offer
        // a press while the error texts are shown.
        QTest::newRow("team invites errors") << u"onboarding-team-invites-errors"_s
                                             << QList<PickerPart>{{QAccessible::StaticText, u"Looks malformed"_s},
                                                                  {QAccessible::StaticText, u"Email is required"_s},
                                                                  {QAccessible::StaticText, u"Some rows need fixing"_s},
                                                                  {button, u"Send invites"_s}};
        // Both buttons are expected disabled, so their state is compared but the check of the
        // first action is passed over for them.
        QTest::newRow("team invites saving")
            << u"onboarding-team-invites-saving"_s
            << QList<PickerPart>{{button, u"Saving…"_s, false, true},
                                 {button, u"Skip — I'll invite my team later"_s, false, true}};
        QTest::newRow("picker error") << u"onboarding-module-picker-error"_s
                                      << QList<PickerPart>{{QAccessible::StaticText,
                                                            u"I couldn't load the setup options. Please try again."_s},
                                                           {button, u"Retry"_s}};
        QTest::newRow("goal") << u"substep-goal-proposal"_s
                              << QList<PickerPart>{{QAccessible::EditableText, u"Goal name"_s},
                                                   {QAccessible::EditableText, u"Target value"_s},
                                                   {button, u"Skip for now"_s},
                                                   {button, u"Save this goal"_s}};
        QTest::newRow("strategy") << u"substep-strategy-proposal"_s
                                  << QList<PickerPart>{{button, u"Lock it in"_s},
                                                       {button, u"Tweak something"_s},
                                                       {button, u"Skip for now"_s}};
        // A list says what has to be present and nothing about other controls. This row would
        // still pass if the shot showed more buttons than "Continue".
        QTest::newRow("skip only") << u"substep-strategy-skip-only"_s
                                   << QList<PickerPart>{{QAccessible::StaticText, u"No plan ready yet"_s},
                                                        {button, u"Continue"_s}};
        QTest::newRow("choice cards") << u"choice-card-layouts"_s
                                      << QList<PickerPart>{{button, u"Set it up with me"_s},
                                                           {button, u"For myself"_s},
                                                           {button, u"For a business"_s}};
    }
    // Runs once for each data row. A failed check returns from the function at once, so the parts
    // listed after the first failure in a row are not looked at, while the other rows still run.
    void pickerShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<PickerPart>, parts);
        // The window is owned here and destroyed at the end of the row, so the accessible
        // interfaces found in it must not be kept any longer.
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const PickerPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // The assignment is inside the retried expression, so the lookup is repeated until it
            // finds the part or the wait runs out. After this line the pointer is not null. The
            // part's name is the failure message, since one row covers many parts.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            QCOMPARE(found->state().checked, part.checked);
            QCOMPARE(found->state().disabled, part.disabled);
            // An enabled check box must list toggle first. Taking value(0) gives an empty string
            // for an empty list, so a box without actions fails the comparison instead of being
            // read out of range.
            if (part.role == QAccessible::CheckBox && !part.disabled)
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());
            if (part.role == QAccessible::Button && !part.disabled)
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
    }
};

// Returns what qExec returns: 0 when all checks passed, otherwise a value based on the number of
// failures.
int runOnboardingPickerAccessibilityTest(int argc, char *argv[])
{
    OnboardingPickerAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onboarding_picker_accessibility.moc"
