/*
 * Checks the accessible names, ticks and first actions in the subjects, footprint and achievement
 * shots. Each data row describes one control by shot, role, name and expected tick, and the single
 * test function opens the shot, waits for that control and compares it. A control is identified by
 * its role together with its name, so a label that is right on the wrong kind of control still
 * fails.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The subjects, footprint and achievement shots as assistive technology reads them: the subjects
// and outcomes as check boxes by their labels, each tool's action by the tool, the head office
// as a toggle that tells whether it is marked.
class OnboardingProposalsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    // To cover another control, add a row here; the test function needs no change unless the
    // control has a state other than a tick to compare.
    void proposalShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        // Three values are in use: 1 for ticked, 0 for tickable but not ticked, and -1 to leave
        // the tick out of the test.
        QTest::addColumn<int>("checked"); // -1: not checkable
        const int box = int(QAccessible::CheckBox);
        const int button = int(QAccessible::Button);
        const QString open = u"onboarding-subjects-open"_s;
        QTest::newRow("subject check box") << open << box << u"What people say about Harbour Bakery"_s << 1;
        // The tool and its status are expected as one text, so "Connected" is never heard without
        // the tool it refers to. It is static text, and therefore gets no action check.
        QTest::newRow("connected tool") << open << int(QAccessible::StaticText) << u"Instagram: Connected"_s << -1;
        QTest::newRow("tool connect") << open << button << u"Connect Facebook"_s << -1;
        QTest::newRow("card chevron") << open << button << u"Hide details"_s << -1;
        const QString catalogue = u"onboarding-subjects-catalogue"_s;
        QTest::newRow("catalogue entry unpicked") << catalogue << box << u"Other bakeries nearby"_s << 0;
        QTest::newRow("hand a tool over") << catalogue << button << u"We'll set up Shopify for you"_s << -1;
        // The button's name includes the subject it removes. Were the name just "Remove", this row
        // would find no match.
        QTest::newRow("remove a custom subject") << catalogue << button << u"Remove Pottery class bookings"_s << -1;
        QTest::newRow("add your own") << catalogue << int(QAccessible::EditableText) << u"Add your own"_s << -1;
        QTest::newRow("subjects continue") << u"onboarding-subjects"_s << button << u"Continue"_s << -1;
        QTest::newRow("subjects skip") << u"onboarding-subjects"_s << button << u"Skip for now"_s << -1;
        QTest::newRow("subjects retry") << u"onboarding-subjects-failed"_s << button << u"Retry"_s << -1;
        const QString footprint = u"onboarding-footprint"_s;
        // The mark is expected as a check box with a state, not as a plain button, so the row can
        // require 1 for the marked location.
        QTest::newRow("head office, marked") << footprint << box << u"Head office"_s << 1;
        QTest::newRow("location field") << footprint << int(QAccessible::EditableText) << u"Main location name"_s << -1;
        QTest::newRow("add location") << footprint << button << u"Add location"_s << -1;
        QTest::newRow("remove location") << footprint << button << u"Remove location"_s << -1;
        QTest::newRow("single location") << footprint << button << u"I run from a single location"_s << -1;
        const QString three = u"onboarding-achievement-three"_s;
        // All three check boxes of this shot are matched by label, and two of them are expected
        // unticked, so a state that was always reported as checked would fail here.
        QTest::newRow("chief of staff") << three << box << u"Be my Chief of Staff"_s << 0;
        QTest::newRow("outcome ticked") << three << box << u"Answer order messages within the hour"_s << 1;
        QTest::newRow("outcome unticked") << three << box << u"Win three wholesale cafe accounts"_s << 0;
        QTest::newRow("empty view") << u"onboarding-achievement-empty"_s << int(QAccessible::StaticText)
                                    << u"I'll line up your outcomes as I get to know you."_s << -1;
    }
    // Runs once for each row, with a fresh window that is destroyed when the row ends.
    void proposalShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(int, checked);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        // Asks again until the control appears, then leaves a usable pointer in iface. If it never
        // appears, the row fails with the name sought and goes no further.
        QTRY_VERIFY2((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name));
        if (checked >= 0) {
            // Without this, a row expecting 0 would also accept a control that has no tick at all,
            // since such a control reports checked as false.
            QVERIFY(iface->state().checkable);
            QCOMPARE(int(iface->state().checked), checked);
        }
        if (role == int(QAccessible::Button) || role == int(QAccessible::CheckBox)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            // Guards the call to first() below, which needs a list with at least one entry.
            QVERIFY(actions && !actions->actionNames().isEmpty());
            const QString first = actions->actionNames().first();
            // The first action has to do something: press and toggle both pass, while set focus in
            // first place fails. The action's name becomes the message.
            QVERIFY2(first == QAccessibleActionInterface::pressAction() ||
                         first == QAccessibleActionInterface::toggleAction(),
                     qPrintable(first));
        }
    }
};

// The return value is 0 when every row passed, so the caller can add it up or test it as a failure
// flag.
int runOnboardingProposalsAccessibilityTest(int argc, char *argv[])
{
    OnboardingProposalsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_onboarding_proposals_accessibility.moc"
