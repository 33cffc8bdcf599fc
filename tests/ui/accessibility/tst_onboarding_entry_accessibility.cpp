/*
 * Walks through the shots of the first onboarding screens and checks several parts in each. A data
 * row pairs a shot with a list of parts; the test slot opens the shot once, waits for each part in
 * turn and compares its checked and disabled flags with the expected ones. Buttons and check boxes
 * that are enabled must also offer press as their first action.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// The defaults describe a part that is neither checked nor disabled, so a row spells out only what
// differs. As checked comes first, a disabled part needs both flags: {button, name, false, true}.
struct EntryPart {
    QAccessible::Role role;
    QString name;
    bool checked = false;
    bool disabled = false;
};

} // namespace

// This makes the list usable as a QTest column and for QFETCH. It names a type from the unnamed
// namespace but must itself stay outside it.
Q_DECLARE_METATYPE(QList<EntryPart>)

// The welcome, persona pick and prototype onboarding shots as assistive technology reads them:
// tiles named by their titles with their selection, the platform tiles with theirs, "Retry", the
// choice cards and the buttons of the hand-offs.
class OnboardingEntryAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void entryShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<EntryPart>>("parts");
        const auto box = QAccessible::CheckBox;
        const auto button = QAccessible::Button;
        // One platform tile is picked here and the other is not, and "Continue" is expected to be
        // disabled.
        QTest::newRow("welcome") << u"onboarding-welcome"_s
                                 << QList<EntryPart>{{box, u"Twitter / X"_s, true},
                                                     {box, u"LinkedIn"_s},
                                                     {QAccessible::EditableText, u"Tell me about yourself"_s},
                                                     {button, u"Continue"_s, false, true}};
        QTest::newRow("welcome read failed")
            << u"onboarding-welcome-read-failed"_s << QList<EntryPart>{{button, u"Retry"_s}};
        // Both platform tiles are picked in this shot and "Continue" is expected to be enabled,
        // since its flags stay at their defaults.
        QTest::newRow("welcome returning")
            << u"onboarding-welcome-returning"_s
            << QList<EntryPart>{{box, u"Twitter / X"_s, true}, {box, u"LinkedIn"_s, true}, {button, u"Continue"_s}};
        // Two choices are picked at once, "For myself" and "Founder", while their neighbours must
        // read unchecked.
        QTest::newRow("persona for myself")
            << u"onboarding-persona-pick-self"_s
            << QList<EntryPart>{{box, u"For myself"_s, true}, {box, u"For a business"_s}, {box, u"Founder"_s, true},
                                {box, u"Celebrity"_s},        {box, u"Something else"_s}, {button, u"Continue"_s}};
        QTest::newRow("vertical choice") << u"onboarding-vertical-choice"_s
                                         << QList<EntryPart>{{button, u"Political"_s},
                                                             {button, u"Poultry"_s},
                                                             {button, u"Let me figure it out"_s}};
        QTest::newRow("grid step") << u"onboarding-vertical-grid-step"_s
                                   << QList<EntryPart>{{button, u"Layer farm"_s}, {button, u"Something else"_s}};
        QTest::newRow("ready") << u"onboarding-ready-walker"_s
                               << QList<EntryPart>{{QAccessible::StaticText, u"Your onboarding is starting now"_s},
                                                   {button, u"Start your background setup"_s}};
        QTest::newRow("stub landing") << u"onboarding-stub-landing"_s
                                      << QList<EntryPart>{{QAccessible::StaticText, u"Broiler farm"_s},
                                                          {button, u"Reset and start over"_s}};
        QTest::newRow("flow choice") << u"onboarding-flow-choice"_s
                                     << QList<EntryPart>{{button, u"Try the new flow"_s},
                                                         {button, u"Use the existing flow"_s}};
    }
    void entryShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<EntryPart>, parts);
        // The window is built once per row and kept for the whole list, so the parts of a row must
        // all be present in the same shot.
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const EntryPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // Both flags are compared for every part, static text and fields included, so leaving
            // them out of a row still asserts that they are false.
            QCOMPARE(found->state().checked, part.checked);
            QCOMPARE(found->state().disabled, part.disabled);
            // The tiles read as check boxes, yet press and not toggle has to come first. A
            // disabled part is left out, so the row says nothing about the actions it offers.
            if ((part.role == QAccessible::Button || part.role == QAccessible::CheckBox) && !part.disabled)
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
    }
};

int runOnboardingEntryAccessibilityTest(int argc, char *argv[])
{
    OnboardingEntryAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onboarding_entry_accessibility.moc"
