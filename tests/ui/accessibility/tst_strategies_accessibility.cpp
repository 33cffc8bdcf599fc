/*
 * Shows the strategies shots, from lists and empty states to the detail page, and checks that the
 * listed parts are found by role and name. The data slot gives each shot one row with all its
 * parts, and the test slot looks them up one after another in the same window. Each part is also
 * compared with its expected enabled state, and enabled buttons and menu items must take focus and
 * offer press first. The test presses nothing, so whatever a row lists must already be on show in
 * its shot.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

struct StrategyPart {
    QAccessible::Role role;
    QString name;
    // Compared for each part, texts and fields included, so a part that leaves it out is required
    // to be enabled.
    bool enabled = true;
};

} // namespace

// Has to follow the struct and come before the columns that use the list, and stands at global
// scope because it specializes a template of Qt.
Q_DECLARE_METATYPE(QList<StrategyPart>)

// The strategies shots as assistive technology reads them: rows by name and status, the
// filter, the empty states' ways on, a strategy's sections, its action button with its busy
// text and its menu.
class StrategiesAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    // One row a shot, so each shot is shown once: the parts it must name, as role and name.
    void strategyShotsNameTheirParts_data()
    {
        // The column names and types must match those in the QFETCH lines of the test slot; a
        // mismatch shows up only when the test runs.
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<StrategyPart>>("parts");
        const auto button = QAccessible::Button;
        const auto text = QAccessible::StaticText;
        const auto item = QAccessible::MenuItem;
        // A strategy's row is a button whose name ends in its status, so the status is heard along
        // with the name: "Sample boxes for cafes, Paused".
        QTest::newRow("list") << u"strategies-list"_s
                              << QList<StrategyPart>{{button, u"Grow the newsletter to 2,000 readers, Running"_s},
                                                     {button, u"A brunch menu that gets talked about, Draft"_s},
                                                     {button, u"Sample boxes for cafes, Paused"_s},
                                                     {button, u"Everything"_s},
                                                     {QAccessible::EditableText, u"Search your strategies"_s},
                                                     {text, u"1 goal · 1 subject"_s}};
        // Two different buttons are meant here: one is named "Running" alone, where the list shot
        // has "Everything", and the other is a strategy's row with its status at the end.
        QTest::newRow("running") << u"strategies-running"_s
                                 << QList<StrategyPart>{{button, u"Running"_s},
                                                        {button, u"Bring the weekday lunch crowd back, Running"_s}};
        QTest::newRow("drafts") << u"strategies-drafts"_s
                                << QList<StrategyPart>{{button, u"Spring plates on the morning feed, Draft"_s}};
        QTest::newRow("reached") << u"strategies-reached"_s
                                 << QList<StrategyPart>{
                                        {button, u"Reply to every review within a day, Reached the goal"_s}};
        QTest::newRow("stopped") << u"strategies-stopped"_s
                                 << QList<StrategyPart>{{button, u"Scout a second site, Stopped"_s}};
        QTest::newRow("empty") << u"strategies-empty"_s
                               << QList<StrategyPart>{{text, u"No play in motion yet"_s}, {button, u"Go to goals"_s}};
        QTest::newRow("empty of a goal") << u"strategies-empty-goal"_s
                                         << QList<StrategyPart>{{text, u"No strategy on this goal yet"_s},
                                                                {button, u"Restrategize"_s}};
        // The busy button is the one part in the table expected to be disabled; "Restrategize"
        // beside it must stay enabled.
        QTest::newRow("running detail")
            << u"strategy-detail-running"_s
            << QList<StrategyPart>{{button, u"Pausing…"_s, false},
                                   {button, u"Restrategize"_s},
                                   {button, u"Goals, 1 goal"_s},
                                   {button, u"Approvals waiting. I'll draft; you approve. Tap to see what's queued."_s},
                                   {text, u"First signal expected in 2h"_s},
                                   {text, u"Review schedule: Custom schedule"_s}};
        // The menu items are looked up without opening the menu first, so this shot has to come up
        // with its menu open.
        QTest::newRow("paused detail and its menu") << u"strategy-detail-paused"_s
                                                    << QList<StrategyPart>{{button, u"Strategy actions"_s},
                                                                           {item, u"Resume"_s},
                                                                           {item, u"Mark reached"_s},
                                                                           {item, u"Stop"_s},
                                                                           {item, u"Delete"_s}};
        QTest::newRow("proposal") << u"strategy-detail-proposal"_s
                                  << QList<StrategyPart>{{button, u"Accept and run this"_s},
                                                         {button, u"Skip for now"_s},
                                                         {text, u"What I am tracking for you"_s}};
        QTest::newRow("error") << u"strategy-detail-error"_s
                               << QList<StrategyPart>{{text, u"I had trouble loading this strategy"_s},
                                                      {button, u"Retry"_s}};
        QTest::newRow("missing") << u"strategy-detail-missing"_s
                                 << QList<StrategyPart>{{text, u"This strategy isn't here anymore"_s},
                                                        {button, u"Back to strategies"_s}};
    }
    void strategyShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<StrategyPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const StrategyPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // Each try searches the window again, so parts that arrive late are found, and the
            // name in the message tells which part of the row was lacking.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // Read once, without waiting, so the part must have its final enabled state as soon as
            // it can be found.
            QCOMPARE(!found->state().disabled, part.enabled);
            // A disabled part is not asked for focus or an action: "Pausing…" ends with the
            // comparison above, while "Resume" goes on to both checks.
            if (part.enabled && (part.role == QAccessible::Button || part.role == QAccessible::MenuItem)) {
                QVERIFY2(found->state().focusable, qPrintable(part.name));
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            }
        }
    }
};

// The test object lives on the stack for the whole run, and the result of qExec, zero when all
// tests pass, goes back to the caller.
int runStrategiesAccessibilityTest(int argc, char *argv[])
{
    StrategiesAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_strategies_accessibility.moc"
