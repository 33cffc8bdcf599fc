/*
 * Checks the accessible names and states of the reports pages and of one full report. Each row
 * pairs a shot with its parts, and each part has a role, a name and an expected state. The slot
 * opens the window once, polls for a part, then compares its state: disabled must match exactly,
 * and region headers must say whether they are open. Enabled buttons must also take focus and
 * offer press first. A part's state in the table therefore decides which checks it gets, along
 * with its role.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// A name of its own: test data types are known by name.
struct ReportsWalkPart {
    // `plain` means enabled, with no claim about being expanded. `expanded` and `collapsed` also
    // mean enabled, because the slot accepts a disabled part only for `disabled`.
    enum State { plain, disabled, expanded, collapsed };
    QAccessible::Role role;
    QString name;
    // The default lets most rows leave the state out; it must stay the last field, since the rows
    // fill them by position.
    State state = plain;
};

} // namespace

Q_DECLARE_METATYPE(QList<ReportsWalkPart>)

// The reports shots as assistive technology reads them: subject and goal cards by name, each
// period row with its state (a report to open, a dead row, the archive as text), the region
// headers expanded or collapsed, the report's section headings, rows and chips.
class ReportsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void reportShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<ReportsWalkPart>>("parts");
        const auto button = QAccessible::Button;
        const auto text = QAccessible::StaticText;
        const auto card = QAccessible::Pane;
        using P = ReportsWalkPart;
        // Karnataka is open and the other two regions are closed, so "Bengaluru Urban" is expected
        // as visible text. "Older reports" occurs twice with different roles: a disabled button
        // when there are none, and text giving the count of 11 when the archive has some.
        QTest::newRow("subjects, one region open")
            << u"reports-subjects-content"_s
            << QList<P>{{button, u"Karnataka, 5 Subjects"_s, P::expanded},
                        {button, u"Goa, 3 Subjects"_s, P::collapsed},
                        {button, u"Other, 1 Subject"_s, P::collapsed},
                        {text, u"Bengaluru Urban"_s},
                        {card, u"Riverside bistro, Organization"_s},
                        {card, u"Anita Rao, Person"_s},
                        {card, u"Amelia Hart, You"_s},
                        {button, u"Last Week, The week in one page"_s},
                        {button, u"Yesterday, —"_s, P::disabled},
                        {button, u"Older reports, None yet"_s, P::disabled},
                        {text, u"Older reports, 11 older reports in the archive"_s}};
        // The same Karnataka header as above, now expected collapsed. Together the two rows cover
        // both states of one header.
        QTest::newRow("subjects, all closed") << u"reports-subjects-closed"_s
                                              << QList<P>{{button, u"Karnataka, 5 Subjects"_s, P::collapsed},
                                                          {button, u"Maharashtra, 2 Subjects"_s, P::collapsed},
                                                          {card, u"Amelia Hart, You"_s}};
        // Two buttons start with "Last Week"; the rest of the name tells them apart. The one
        // ending in a dash has no report to open and must be disabled.
        QTest::newRow("goals") << u"reports-goals-content"_s
                               << QList<P>{{card, u"Weekend covers up 15%, on Riverside bistro"_s},
                                           {button, u"Last Week, Where the goal stands"_s},
                                           {text, u"Older reports, 3 older reports in the archive"_s},
                                           {button, u"Last Week, —"_s, P::disabled}};
        // The button's name holds the heading and the count together, so the sample's 38 mentions
        // and the wording must both match.
        QTest::newRow("mentions") << u"reports-mentions-content"_s
                                  << QList<P>{
                                         {text, u"Want a fresh dossier on top of these?"_s},
                                         {button, u"Compile mine now"_s},
                                         {button, u"Mentions of you — last 7 days, 38 mentions on four platforms"_s}};
        QTest::newRow("empty mentions") << u"reports-mentions-empty"_s
                                        << QList<P>{{text, u"NOTHING HERE YET"_s}, {button, u"Compile mine now"_s}};
        QTest::newRow("error") << u"reports-goals-error"_s
                               << QList<P>{{text, u"I couldn't load your reports."_s}, {button, u"Try again"_s}};
        // Some words are expected twice, as with "Hostile": once inside the review button's name
        // and once as a text of its own. The role keeps the two lookups apart.
        QTest::newRow("a full report") << u"report-full"_s
                                       << QList<P>{{text, u"What I am seeing"_s},
                                                   {text, u"Where you stand"_s},
                                                   {text, u"What moved this period"_s},
                                                   {text, u"Who else moved"_s},
                                                   {text, u"What I'd do next week"_s},
                                                   {button, u"Weekend covers up 15%, On pace"_s},
                                                   {button, u"Call with the dairy supplier"_s},
                                                   {button, u"Reply to a 2-star review at Old Town, Hostile"_s},
                                                   {text, u"Hostile"_s},
                                                   {text, u"1 pending action resolved  ·  3 tasks completed"_s},
                                                   {card, u"Spice Route, Rival"_s},
                                                   {text, u"Rival"_s},
                                                   {text, u"Vendor"_s},
                                                   {card, u"Panjim food festival"_s},
                                                   {text, u"Not being tracked closely — tap to start tracking."_s},
                                                   {card, u"Now: Answer the 2-star review at Old Town today"_s},
                                                   {text, u"Now"_s},
                                                   {text, u"Soon"_s},
                                                   {text, u"Plan"_s},
                                                   {text, u"Lean in"_s},
                                                   {text, u"Note"_s}};
    }
    void reportShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<ReportsWalkPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const ReportsWalkPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // Parts are looked up separately, so their order in the list says nothing about their
            // order on screen.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // A copy taken once, when the part is found. A state that settles later is not waited
            // for.
            const QAccessible::State state = found->state();
            // Works in both directions: a part listed as disabled fails if it is enabled, and any
            // other part fails if it is disabled. The cast turns the bit-field into a bool so that
            // both sides have the same type.
            QCOMPARE(bool(state.disabled), part.state == ReportsWalkPart::disabled);
            if (part.state == ReportsWalkPart::expanded || part.state == ReportsWalkPart::collapsed) {
                // Without this flag, assistive technology is not told that the header can be
                // opened or closed at all.
                QVERIFY2(state.expandable, qPrintable(part.name));
                // Expanded and collapsed are separate flags, so both are compared. For Goa, listed
                // as collapsed, expanded must be false and collapsed true; a header that set both
                // or neither would fail.
                QCOMPARE(bool(state.expanded), part.state == ReportsWalkPart::expanded);
                QCOMPARE(bool(state.collapsed), part.state == ReportsWalkPart::collapsed);
            }
            // Disabled buttons are left out, as there is nothing to press. Region headers are
            // included, so they must offer press as well as their open or closed state.
            if (part.role == QAccessible::Button && part.state != ReportsWalkPart::disabled) {
                QVERIFY2(state.focusable, qPrintable(part.name));
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            }
        }
    }
};

// The caller gets the failure count as the result, so 0 means that every row passed.
int runReportsAccessibilityTest(int argc, char *argv[])
{
    ReportsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reports_accessibility.moc"
