/*
 * Opens the onboarding lab's shots and checks a list of parts in each one. A single expected flag
 * serves two kinds of state: the test slot compares it with checked for radio buttons and with
 * selected for the chips, and leaves it unused for other parts. Each lookup is prepared with a
 * list of the texts in the window, which goes into the failure message. Buttons and radio buttons
 * must also offer press as their first action.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// The flag defaults to false, so for a radio button or a chip leaving it out is an expectation and
// not a gap: the part must then read unchecked or unselected.
struct LabPart {
    QAccessible::Role role;
    QString name;
    bool on = false; // checked for radio buttons, selected for buttons
};

} // namespace

// The list needs this declaration to serve as a test data column. It stands at global scope
// because the macro specialises a template of Qt's own.
Q_DECLARE_METATYPE(QList<LabPart>)

// The onboarding lab's shots as assistive technology reads them: the persona pill, the mode
// segments with the checked one, the step chips with the selected one, each screen's cards and
// fields by name, the session demo's buttons and state rows, and the card gallery's chips.
class OnboardingLabAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void labShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<LabPart>>("parts");
        const auto radio = QAccessible::RadioButton;
        const auto button = QAccessible::Button;
        // Cards and fields are looked up as groupings, and for these the test asks no more than
        // that they are shown under the given name.
        const auto group = QAccessible::Grouping;
        // Three choices are checked together here: the mode, the step chip and the answer on the
        // screen. Each has one part that is on and one that is off, such as step 1 selected and
        // step 2 not.
        QTest::newRow("chip 1") << u"lab-founder-step1-back"_s
                                << QList<LabPart>{{button, u"Rendering as: Arjun Mehta · Founder"_s},
                                                  {radio, u"Reonboarding"_s, true},
                                                  {radio, u"Fresh onboarding"_s},
                                                  {button, u"Step 1: Business or self?"_s, true},
                                                  {button, u"Step 2: Line of activity"_s},
                                                  {radio, u"For myself"_s, true},
                                                  {radio, u"For a business"_s},
                                                  {button, u"Continue"_s}};
        // Here the second chip is the selected one and the fresh mode is checked, while both
        // activities listed must read unchecked.
        QTest::newRow("chip 2") << u"lab-agency-step2-fresh"_s
                                << QList<LabPart>{{radio, u"Fresh onboarding"_s, true},
                                                  {button, u"Step 2: Line of activity"_s, true},
                                                  {radio, u"Agency or services firm"_s},
                                                  {radio, u"Something else"_s}};
        QTest::newRow("chip 3, fresh") << u"lab-restaurant-step3-fresh"_s
                                       << QList<LabPart>{{group, u"Your name"_s},
                                                         {group, u"What you're working on"_s},
                                                         {group, u"Instagram"_s},
                                                         {button, u"Connect: Instagram"_s},
                                                         {button, u"Get help: Two review sites"_s},
                                                         {button, u"Skip for now — connect later"_s}};
        QTest::newRow("chip 3, back") << u"lab-founder-step3-back"_s
                                      << QList<LabPart>{
                                             {group, u"You are"_s},           {button, u"Edit You are"_s},
                                             {group, u"LinkedIn"_s},          {group, u"Connected"_s},
                                             {button, u"Update something"_s}, {button, u"Looks right — continue"_s}};
        // "Step 7: Connections" is the one chip in this row and must read selected; the other
        // buttons are not compared for selection.
        QTest::newRow("chip 7") << u"lab-agency-step7-back"_s
                                << QList<LabPart>{{button, u"Step 7: Connections"_s, true},
                                                  {group, u"Multi-client OAuth bulk"_s},
                                                  {button, u"Get help: HubSpot CRM"_s},
                                                  {button, u"Skip the rest for now"_s}};
        const auto text = QAccessible::StaticText;
        QTest::newRow("demo, idle") << u"lab-demo-idle"_s
                                    << QList<LabPart>{{button, u"Step 11: Session canvas"_s, true},
                                                      {button, u"Open session"_s}};
        // The second literal has no prefix of its own and takes the u of the first when they are
        // joined, so the name is one UTF-16 string. It has to match the whole message, punctuation
        // included.
        QTest::newRow("demo, error")
            << u"lab-demo-error"_s
            << QList<LabPart>{{text, u"Failed to open session: Bad state: No goals found for this user — create a "
                                     "goal first (the strategy session must be pinned to a Goal)."_s},
                              {button, u"Retry"_s}};
        QTest::newRow("demo, open") << u"lab-demo-open"_s
                                    << QList<LabPart>{{text, u"Session opened: c-42 — pinned to goal \"Grow the "
                                                             "pipeline\""_s},
                                                      {button, u"Reset demo"_s}};
        // The first two buttons are the gallery's chips, of which only the second is selected. The
        // last two are actions, and the test leaves them out of the selection check by their
        // names.
        QTest::newRow("gallery") << u"lab-strategy-card-cross-channel"_s
                                 << QList<LabPart>{{button, u"LinkedIn — operator-class cohort"_s},
                                                   {button, u"Cross-channel — accounts + keywords + routines"_s, true},
                                                   {button, u"Tweak something"_s},
                                                   {button, u"Lock it in"_s}};
        // Menu items are only looked up: neither a state nor an action is compared for them.
        QTest::newRow("popup") << u"lab-persona-popup"_s
                               << QList<LabPart>{{QAccessible::MenuItem, u"Arjun Mehta · Founder"_s},
                                                 {QAccessible::MenuItem, u"Stackline · B2B SaaS sales team"_s}};
    }
    void labShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<LabPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // All parts share the window opened above, and the first one that fails ends the row.
        for (const LabPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // The texts are gathered before the wait begins, anew for each part. A failure
            // therefore prints what the window held at that moment, in the form "name among text |
            // text".
            QStringList texts;
            collectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
            // found is assigned inside the expression that is retried, so it points to the part as
            // soon as a try succeeds, and the checks below can use it without a null test.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)),
                         qPrintable(part.name + u" among "_s + texts.join(u" | "_s)));
            // Selection is compared for buttons named "Step ..." and for those in a
            // "strategy-card" shot, apart from names with "something" in them and "Lock it in". So
            // "Step 2: Line of activity" is compared, "Tweak something" is not, and neither is
            // "Continue", which fits no rule. A flag set on a button outside these rules has no
            // effect.
            if (part.role == QAccessible::RadioButton)
                QCOMPARE(found->state().checked, part.on);
            else if (part.role == QAccessible::Button &&
                     (part.name.startsWith(u"Step "_s) || shot.contains(u"strategy-card"_s)) &&
                     !part.name.contains(u"something"_s) && part.name != u"Lock it in"_s)
                QCOMPARE(found->state().selected, part.on);
            // Radio buttons have to offer press first as well, not toggle. With no actions at all,
            // value(0) yields an empty string and the comparison fails.
            if (part.role == QAccessible::Button || part.role == QAccessible::RadioButton)
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
    }
};

// The test object lives on the stack for the whole run, and the arguments go on to QTest, so its
// usual command line options work here.
int runOnboardingLabAccessibilityTest(int argc, char *argv[])
{
    OnboardingLabAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onboarding_lab_accessibility.moc"
