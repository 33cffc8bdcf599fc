/*
 * Checks the interview card and summary page shots for the accessible parts each one must offer.
 * The table test takes a list of parts for each shot and verifies name, role, first action and,
 * where asked, the tick. A second test reads the summary badges straight from their widgets, since
 * their order and full number matter there and a lookup by name would show neither.
 */
#include "accessibility_fixture.h"

#include <QAccessibleActionInterface>

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// One expected control. The rows may stop after the name, which leaves checked at -1 and skips the
// tick check; {R::CheckBox, name, 0} instead demands a control that is checkable and unticked.
struct QAPart {
    QAccessible::Role role;
    QString name;
    int checked = -1; // -1: not checked; 0 or 1: the checked state of a checkable button
};

} // namespace

// Needed at global scope so that the list can serve as a test data column.
Q_DECLARE_METATYPE(QList<QAPart>)

// The interview card and the summary page as assistive technology reads them: the chips as
// check boxes with their checked state, the answer field by its label, the connect buttons, the summary's badges
// and its way on; every button presses first.
class OnboardingQAAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    // Supplies the rows for partsAreNamed; Qt Test links the two by name.
    void partsAreNamed_data()
    {
        using R = QAccessible::Role;
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<QAPart>>("parts");
        QTest::newRow("chips") << u"onboarding-qa-multi-select"_s
                               << QList<QAPart>{{R::CheckBox, u"Instagram"_s, 1},
                                                {R::CheckBox, u"Facebook"_s, 1},
                                                {R::CheckBox, u"LinkedIn"_s, 0},
                                                {R::Button, u"Continue"_s},
                                                {R::Button, u"Tell me more — type it yourself"_s},
                                                {R::StaticText, u"Where do you post about the bakery today?"_s}};
        QTest::newRow("text") << u"onboarding-qa-text"_s
                              << QList<QAPart>{{R::EditableText, u"Your answer"_s}, {R::Button, u"Continue"_s}};
        QTest::newRow("connect") << u"onboarding-qa-connect"_s
                                 << QList<QAPart>{{R::Button, u"Connect"_s},
                                                  {R::StaticText, u"Connect with LinkedIn"_s}};
        QTest::newRow("launched") << u"onboarding-qa-connect-launched"_s
                                  << QList<QAPart>{{R::Button, u"Open again"_s},
                                                   {R::Button, u"I've connected LinkedIn"_s}};
        QTest::newRow("summary") << u"onboarding-summary"_s
                                 << QList<QAPart>{{R::Button, u"Continue to Dashboard"_s},
                                                  {R::Button, u"Copy link"_s},
                                                  {R::StaticText, u"You're all set!"_s}};
    }
    // Opens the shot once and checks all its parts in that window, so the order of the parts in a
    // list does not affect the result.
    void partsAreNamed()
    {
        QFETCH(QString, shot);
        QFETCH(QList<QAPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const QAPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // Each part gets its own wait, and the pointer from the previous part is not reused.
            // The name in the message tells which part of the list was missing.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            if (part.role == QAccessible::Button || part.role == QAccessible::CheckBox) {
                // Stops the row here if the control offers no action interface, before the next
                // line calls through it.
                QVERIFY(found->actionInterface());
                // An empty action list gives an empty string, which equals neither action below
                // and so fails the check.
                const QString first = found->actionInterface()->actionNames().value(0);
                QVERIFY2(first == QAccessibleActionInterface::pressAction() ||
                             first == QAccessibleActionInterface::toggleAction(),
                         qPrintable(first));
            }
            // Depends on the expected value and not on the role, so a tick can also be demanded of
            // a checkable button.
            if (part.checked >= 0) {
                QVERIFY(found->state().checkable);
                QCOMPARE(int(found->state().checked), part.checked);
            }
        }
    }

    // The badges read as they show.
    void summaryBadgesAreRead()
    {
        const std::unique_ptr<QWidget> window = showShot(u"onboarding-summary"_s);
        QVERIFY(window);
        QStringList read;
        // The lambda is called on the spot each time the condition is tried, so read is rebuilt
        // from nothing and does not collect duplicates. Waiting ends as soon as at least one badge
        // is read.
        QTRY_VERIFY(!(read =
                          [&] {
                              QStringList out;
                              // Finds the badges by object name at any depth, so renaming that
                              // object in the page means changing it here as well.
                              for (QWidget *w : window->findChildren<QWidget *>(u"summaryBadge"_s)) {
                                  if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w))
                                      out << i->text(QAccessible::Name);
                              }
                              return out;
                          }())
                         .isEmpty());
        // Compares the whole list, so a missing, extra or reordered badge fails. The parentheses
        // around the list keep its commas from being taken as separators between macro arguments.
        QCOMPARE(read, (QStringList{u"60% success"_s, u"2/5 steps"_s, u"in 3m 14s"_s}));
    }
};

// Runs the class with the given arguments and returns the qExec result, 0 for no failures.
int runOnboardingQAAccessibilityTest(int argc, char *argv[])
{
    OnboardingQAAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onboarding_qa_accessibility.moc"
