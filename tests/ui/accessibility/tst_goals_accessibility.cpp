/*
 * Checks the goals page and the decision editor against tables of role, name and, where given,
 * description. The data slot lists the parts for each shot, and the test slot waits for each part
 * in turn before reading its properties. Descriptions carry the editor's error messages, so a
 * field and its error are checked on the same interface.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

struct GoalsPart {
    QAccessible::Role role;
    QString name;
    // An empty value means "not compared", so a row can't use it to require that a description is
    // absent. It has the same type as name, and the two swapped in a row would still compile.
    QString description; // checked when not empty
};

} // namespace

// Registers the list for the "parts" column; it stands outside the namespace because the macro
// specialises a Qt template.
Q_DECLARE_METATYPE(QList<GoalsPart>)

// The goals page and decision editor shots as assistive technology reads them: goal cards by
// name and status, the session pills, the editor's fields with their errors, its choice chips and
// the unsaved-changes question.
class GoalsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void goalShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<GoalsPart>>("parts");
        const auto button = QAccessible::Button;
        const auto text = QAccessible::StaticText;
        const auto edit = QAccessible::EditableText;
        const auto radio = QAccessible::RadioButton;
        // A goal card is a pane whose name joins the goal and its status with a comma, so a
        // changed status changes the name to look for. A strategy pill is named the same way but
        // is a button.
        QTest::newRow("strategies") << u"goals-strategies"_s
                                    << QList<GoalsPart>{
                                           {QAccessible::Pane, u"Cut food waste by a fifth, Off pace"_s, {}},
                                           {button, u"Restrategize"_s, {}},
                                           {button, u"Strategize"_s, {}},
                                           {button, u"Yesterday's surplus as the lunch special, Paused"_s, {}},
                                           {button, u"Goal actions"_s, {}},
                                           {edit, u"Search your goals"_s, {}},
                                           {button, u"New goal"_s, {}}};
        QTest::newRow("none") << u"goals-no-strategies"_s
                              << QList<GoalsPart>{{button, u"Strategize"_s, {}},
                                                  {text, u"No strategies running yet."_s, {}}};
        QTest::newRow("empty") << u"goals-empty"_s
                               << QList<GoalsPart>{{text, u"You haven't declared a goal yet"_s, {}},
                                                   {button, u"Add a goal"_s, {}}};
        QTest::newRow("no match") << u"goals-no-match"_s
                                  << QList<GoalsPart>{{text, u"Nothing matches your search."_s, {}}};
        // Both fields must keep their label as the name and carry the error as the description; an
        // error put into the name would break the lookup.
        QTest::newRow("errors") << u"decision-edit-errors"_s
                                << QList<GoalsPart>{{edit, u"Description"_s, u"Please enter a description"_s},
                                                    {edit, u"Condition (IF)"_s, u"Please enter a condition"_s},
                                                    {radio, u"Critical"_s, {}},
                                                    {radio, u"Paused"_s, {}},
                                                    {button, u"Update Decision"_s, {}}};
        // The question's three answers are all listed, so dropping or renaming one of them fails
        // the row.
        QTest::newRow("unsaved") << u"decision-edit-unsaved"_s
                                 << QList<GoalsPart>{{text, u"Unsaved changes"_s, {}},
                                                     {button, u"Discard"_s, {}},
                                                     {button, u"Cancel"_s, {}},
                                                     {button, u"Save"_s, {}}};
    }
    void goalShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<GoalsPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const GoalsPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // The wait has to come before the description is read, because until it succeeds found
            // may still be null.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            if (!part.description.isEmpty())
                QCOMPARE(found->text(QAccessible::Description), part.description);
            // Radio buttons are held to the same rule as buttons here: focusable, with press as
            // the first action and not toggle. Panes, texts and fields are only looked up, apart
            // from their description.
            if (part.role == QAccessible::Button || part.role == QAccessible::RadioButton) {
                QVERIFY2(found->state().focusable, qPrintable(part.name));
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            }
        }
    }
};

int runGoalsAccessibilityTest(int argc, char *argv[])
{
    GoalsAccessibilityTest test;
    // Returns zero when each row passed, and something else when any failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_goals_accessibility.moc"
