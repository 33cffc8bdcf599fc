/*
 * Compares audit shots with tables of periods, competitor chips, tabs, sections and status texts.
 * For a listed part, findPart locates the interface and hasMark then decides whether its state
 * flags agree with the expected mark. The lookup is separate from the state test because tabs are
 * not widgets of their own and have to be reached through their tab bar. Controls other than tabs
 * and static text must also take focus and offer an action.
 */
#include "accessibility_fixture.h"

#include <QTabBar>

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// What a part must report beside its role and name.
enum class Mark { none, selected, unselected, checked, unchecked, expanded, collapsed };

struct AuditWalkPart {
    QAccessible::Role role;
    QString name;
    // Left at none, the part only has to exist, as hasMark then accepts whatever state it reports.
    Mark mark = Mark::none;
};

// Translates a mark into the flags that must be set or clear. The toggle marks also need the
// matching capability flag, so a plain button cannot pass as unchecked or collapsed.
bool hasMark(const QAccessible::State &s, Mark mark)
{
    switch (mark) {
    case Mark::none: return true;
    // Either flag counts as chosen, so one mark serves radio buttons and tabs: a radio button with
    // checked set and selected clear passes. The opposite mark below needs both flags clear.
    case Mark::selected: return s.selected || s.checked;
    case Mark::unselected: return !s.selected && !s.checked;
    case Mark::checked: return s.checkable && s.checked;
    // Without the checkable test, a part that has no check state at all would pass as unchecked.
    case Mark::unchecked: return s.checkable && !s.checked;
    case Mark::expanded: return s.expandable && s.expanded;
    // Collapsed has its own flag and is not read as the absence of expanded; a section that sets
    // neither flag satisfies neither mark.
    case Mark::collapsed: return s.expandable && s.collapsed;
    }
    // Reached only for a value outside the enumerators, which then counts as a mismatch.
    return false;
}

// The part as the bus shows it: a tab among the children of a shown tab bar; a check box, or a
// button that reports its checked state, by either role.
QAccessibleInterface *findPart(QWidget *window, const AuditWalkPart &part)
{
    if (part.role == QAccessible::PageTab) {
        // The tabs of a QTabBar are child interfaces without a widget behind them, so the search
        // starts from the bars and asks their interfaces for children.
        for (QTabBar *bar : window->findChildren<QTabBar *>()) {
            // A hidden bar gives a null interface, which stops the inner loop before its first
            // step and moves the search on to the next bar.
            QAccessibleInterface *iface = bar->isVisible() ? QAccessible::queryAccessibleInterface(bar) : nullptr;
            for (int i = 0; iface && i < iface->childCount(); ++i) {
                QAccessibleInterface *tab = iface->child(i);
                // The role test passes over children of a bar that are not tabs, such as its
                // scroll buttons, and the null test comes before any use of the child.
                if (tab && tab->role() == part.role && tab->text(QAccessible::Name) == part.name)
                    return tab;
            }
        }
        // A tab request ends here, so a button with the same label is never taken for a missing
        // tab.
        return nullptr;
    }
    if (QAccessibleInterface *found = firstShown(window, part.role, part.name))
        return found;
    // The second search is made for check boxes alone. A plain button found this way still fails
    // hasMark, because the checked and unchecked marks require checkable.
    return part.role == QAccessible::CheckBox ? firstShown(window, QAccessible::Button, part.name) : nullptr;
}

} // namespace

// Lets the list be stored in a test column; the specialisation must be visible before addColumn
// and QFETCH name the type.
Q_DECLARE_METATYPE(QList<AuditWalkPart>)

// The audit shots as assistive technology reads them: the periods with the chosen one, the
// competitor chips checked while chosen, the include toggle, the generate button, the tabs with
// the selected one, the sections with their open state, the bar's "Download PDF" and "Refresh"
// and the waiting and failed views' headings.
class AuditsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void auditShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<AuditWalkPart>>("parts");
        const auto radio = QAccessible::RadioButton;
        const auto button = QAccessible::Button;
        const auto tab = QAccessible::PageTab;
        const auto check = QAccessible::CheckBox;
        const auto text = QAccessible::StaticText;
        // With both competitor chips checked the bulk button is expected to read "Deselect all";
        // the custom period row has one chip unchecked and expects "Select all".
        QTest::newRow("the audit page") << u"audit-page"_s
                                        << QList<AuditWalkPart>{
                                               {radio, u"Last 7 days"_s, Mark::unselected},
                                               {radio, u"Last 30 days"_s, Mark::selected},
                                               {radio, u"Custom"_s, Mark::unselected},
                                               {check, u"Include competitor analysis"_s, Mark::checked},
                                               {check, u"Crumb & Co instagram"_s, Mark::checked},
                                               {check, u"Mill Street Bakes instagram"_s, Mark::checked},
                                               {button, u"Deselect all"_s},
                                               {button, u"Generate Intelligence Audit"_s}};
        QTest::newRow("the custom period")
            << u"audit-page-custom"_s
            << QList<AuditWalkPart>{{radio, u"Custom"_s, Mark::selected},
                                    {check, u"Mill Street Bakes instagram"_s, Mark::unchecked},
                                    {button, u"Select all"_s}};
        QTest::newRow("the overview tab") << u"audit-detail-overview"_s
                                          << QList<AuditWalkPart>{{tab, u"Overview"_s, Mark::selected},
                                                                  {tab, u"You"_s, Mark::unselected},
                                                                  {tab, u"Crumb & Co"_s, Mark::unselected},
                                                                  {tab, u"Competitor 2"_s, Mark::unselected},
                                                                  {button, u"Executive Briefing"_s, Mark::expanded},
                                                                  {button, u"Competitive Analysis"_s, Mark::expanded}};
        // This row expects one open and one closed section side by side, so sections that all
        // reported the same state would fail it.
        QTest::newRow("an account's tab") << u"audit-detail-competitor"_s
                                          << QList<AuditWalkPart>{{tab, u"Overview"_s, Mark::unselected},
                                                                  {tab, u"Crumb & Co"_s, Mark::selected},
                                                                  {button, u"Narratives"_s, Mark::expanded},
                                                                  {button, u"Opportunities"_s, Mark::collapsed}};
        QTest::newRow("the narrow page's bar")
            << u"audit-detail-narrow"_s
            << QList<AuditWalkPart>{
                   {button, u"Download PDF"_s}, {button, u"Refresh"_s}, {tab, u"Overview"_s, Mark::selected}};
        QTest::newRow("a running audit") << u"audit-detail-running"_s
                                         << QList<AuditWalkPart>{{text, u"Generating audit..."_s}};
        QTest::newRow("a failed audit") << u"audit-detail-failed"_s << QList<AuditWalkPart>{{text, u"Audit Failed"_s}};
        QTest::newRow("a missing audit") << u"audit-detail-missing"_s << QList<AuditWalkPart>{{button, u"Go Back"_s}};
    }
    void auditShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<AuditWalkPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const AuditWalkPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // Retrying repeats the whole lookup, including the walk over tab bars, so bars created
            // after the window opened are found too.
            QTRY_VERIFY2((found = findPart(window.get(), part)), qPrintable(part.name));
            QVERIFY2(hasMark(found->state(), part.mark), qPrintable(part.name));
            // Tabs and static text are exempt; for them the name and the mark are all that is
            // compared.
            if (part.role != QAccessible::PageTab && part.role != QAccessible::StaticText) {
                QVERIFY2(found->state().focusable, qPrintable(part.name));
                QCOMPARE(found->actionInterface()->actionNames().value(0).isEmpty(), false);
            }
        }
    }
};

int runAuditsAccessibilityTest(int argc, char *argv[])
{
    AuditsAccessibilityTest test;
    // A non-zero return reports that something in the suite failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_audits_accessibility.moc"
