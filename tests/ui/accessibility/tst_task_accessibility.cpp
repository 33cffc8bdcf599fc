/*
 * Drives two data tables over task windows, each row naming a shot, a role and an accessible name
 * to find. The first table covers pills, chips, the filter sheet and the pickers, and compares the
 * checked state where a row gives one. The second covers the page itself and compares selection or
 * folding instead. It has its own search because controls on that page can share both role and
 * name, and only their state flags tell them apart. Both tests repeat the search until it
 * succeeds, and only then read states and actions from the interface found.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The task shots as assistive technology reads them: pills by their status, chips by their
// tag, the filter sheet's chips with their checked state and its member search by its hint.
class TaskAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void taskShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("checked"); // -1: not checkable
        const int text = int(QAccessible::StaticText);
        const QString pills = u"tasks-status-pills"_s;
        // One row per status label. The same literal serves as the row's tag in the test output
        // and, turned into a QString, as the name to find.
        for (const char *label : {"Not started", "Working on it", "Stuck", "Done", "Cancelled", "On Hold"})
            QTest::newRow(label) << pills << text << QString::fromUtf8(label) << -1;
        const QString chips = u"tasks-tag-chips"_s;
        QTest::newRow("tag kitchen") << chips << text << u"kitchen"_s << -1;
        QTest::newRow("more tags") << chips << text << u"+2"_s << -1;
        const QString sheet = u"tasks-filter-sheet"_s;
        const int radio = int(QAccessible::RadioButton);
        const int box = int(QAccessible::CheckBox);
        // Radio rows come in pairs where it matters: the chosen one expects 1 and another one
        // expects 0, so a control that reports the same state for all of them fails one of the
        // two.
        QTest::newRow("sort chosen") << sheet << radio << u"Priority"_s << 1;
        QTest::newRow("sort other") << sheet << radio << u"Due Date"_s << 0;
        QTest::newRow("status checked") << sheet << box << u"Blocked"_s << 1;
        QTest::newRow("status unchecked") << sheet << box << u"Pending"_s << 0;
        QTest::newRow("priority checked") << sheet << box << u"HIGH"_s << 1;
        QTest::newRow("due chosen") << sheet << radio << u"This Week"_s << 1;
        QTest::newRow("tag checked") << sheet << box << u"kitchen"_s << 1;
        QTest::newRow("member search") << sheet << int(QAccessible::EditableText) << u"Search team members..."_s << -1;
        QTest::newRow("member chosen") << sheet << radio << u"Kiran Das"_s << 1;
        QTest::newRow("all members") << sheet << radio << u"All Team Members"_s << 0;
        QTest::newRow("apply") << sheet << int(QAccessible::Button) << u"Apply"_s << -1;
        QTest::newRow("assignee row") << u"tasks-assignee-picker"_s << radio << u"Omar Haddad"_s << 1;
        QTest::newRow("dependency row") << u"tasks-dependency-picker"_s << int(QAccessible::Button)
                                        << u"Send the newsletter"_s << -1;
        QTest::newRow("dependency search") << u"tasks-dependency-picker"_s << int(QAccessible::EditableText)
                                           << u"Search by title or description"_s << -1;
    }
    void taskShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(int, checked);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        QTRY_VERIFY2((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name));
        // A negative value skips the comparison. With 0 the control must be found unchecked: "Due
        // Date" passes only if its checked flag is 0, while "Priority" needs 1.
        if (checked >= 0)
            QCOMPARE(int(iface->state().checked), checked);
        // Static text and edit fields have nothing to press, so they are let off. Radio buttons,
        // check boxes and buttons must offer a first action other than taking focus.
        if (role != int(QAccessible::StaticText) && role != int(QAccessible::EditableText)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            QVERIFY(actions && !actions->actionNames().isEmpty());
            QVERIFY(actions->actionNames().first() != QAccessibleActionInterface::setFocusAction());
        }
    }

    // The tasks page's shots: cards by their title with their status pills, the unfold control
    // folded and unfolded, the board's dimensions and the narrow board's column tabs with the
    // one chosen, and the page's actions in the narrow bar.
    void tasksPageNamesItsParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("state"); // expanded, collapsed, selected, unselected, or empty
        const int button = int(QAccessible::Button);
        const int radio = int(QAccessible::RadioButton);
        const QString list = u"tasks-list"_s;
        QTest::newRow("card by title") << list << button << u"Call the printing vendor about the Friday hoardings"_s
                                       << QString();
        QTest::newRow("card's status pill") << list << button << u"Stuck"_s << QString();
        QTest::newRow("no deadline") << list << button << u"No deadline"_s << QString();
        QTest::newRow("assignee") << list << button << u"Mara Quinn"_s << QString();
        QTest::newRow("done box") << list << int(QAccessible::CheckBox) << u"Done"_s << QString();
        // "Steps" is expected under the same name in two shots, folded here and unfolded in the
        // next shot, so the name stays constant and only the state changes.
        QTest::newRow("steps folded") << list << button << u"Steps"_s << u"collapsed"_s;
        const QString steps = u"tasks-list-steps"_s;
        QTest::newRow("steps unfolded") << steps << button << u"Steps"_s << u"expanded"_s;
        QTest::newRow("step card") << steps << button << u"Pick the images"_s << QString();
        const QString board = u"tasks-board"_s;
        QTest::newRow("dimension chosen") << board << radio << u"By status"_s << u"selected"_s;
        QTest::newRow("dimension other") << board << radio << u"By tag"_s << u"unselected"_s;
        QTest::newRow("board card") << board << button << u"Book the hall for the town meeting"_s << QString();
        QTest::newRow("board status pill") << board << button << u"Working on it"_s << QString();
        const QString narrow = u"tasks-board-narrow"_s;
        // Column tabs have the button role, so being the chosen one is carried by the selected
        // flag and not by the checked flag a radio button would use.
        QTest::newRow("column tab chosen") << narrow << button << u"Not started"_s << u"selected"_s;
        QTest::newRow("column tab other") << narrow << button << u"Working on it"_s << u"unselected"_s;
        QTest::newRow("view toggle") << narrow << button << u"Switch to list"_s << QString();
        QTest::newRow("filter action") << narrow << button << u"Filter & Sort"_s << QString();
        QTest::newRow("retry") << u"tasks-failed"_s << button << u"Retry"_s << QString();
        QTest::newRow("clear filters") << u"tasks-no-match"_s << button << u"Clear Filters"_s << QString();
    }
    void tasksPageNamesItsParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, state);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // A tab and a pill may share a name: a state asked for picks the control that has it.
        const bool selection = state == u"selected" || state == u"unselected";
        // An empty state leaves this and selection false. The search then takes the first control
        // with the right role and name, and no state is compared.
        const bool folding = state == u"expanded" || state == u"collapsed";
        // Searches the widgets below the window and returns the first match, or null so that the
        // caller can try again. The window itself and accessible items without a widget of their
        // own are not covered. Hidden widgets are passed over, because a page may hold controls
        // that are not on show.
        const auto find = [&]() -> QAccessibleInterface * {
            for (QWidget *w : window->findChildren<QWidget *>()) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
                if (!w->isVisible() || !iface || iface->role() != QAccessible::Role(role) ||
                    iface->text(QAccessible::Name) != name)
                    continue;
                // Tests whether the control can have the state, not whether it has it. For
                // "Working on it" with "unselected", a status pill that is not selectable is
                // skipped and the tab is returned. Its actual value is compared later, so a wrong
                // state shows up as a failed comparison, not as a control that was never found.
                if ((selection && !iface->state().selectable) || (folding && !iface->state().expandable))
                    continue;
                return iface;
            }
            return nullptr;
        };
        QAccessibleInterface *iface = nullptr;
        // Each try walks the widget tree anew, so widgets created after the window was shown are
        // found as well.
        QTRY_VERIFY2((iface = find()), qPrintable(name));
        if (selection)
            QCOMPARE(bool(iface->state().selected), state == u"selected");
        if (folding) {
            // Expanded and collapsed are separate flags, so both are compared. For "collapsed" the
            // pair must be false and true; a control that sets neither flag or both of them fails.
            QCOMPARE(bool(iface->state().expanded), state == u"expanded");
            QCOMPARE(bool(iface->state().collapsed), state == u"collapsed");
        }
        // Applies to all roles in this table, unlike the test above. A row for a static text or
        // another control without actions would fail here.
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions && !actions->actionNames().isEmpty());
        const QString first = actions->actionNames().first();
        // Stricter than ruling out the focus action: the first one must be press, or toggle as
        // check boxes may have it. On failure the message shows the action that was found instead.
        QVERIFY2(first == QAccessibleActionInterface::pressAction() ||
                     first == QAccessibleActionInterface::toggleAction(),
                 qPrintable(first));
    }
};

// Hands the arguments on to Qt Test, so a single test or data row can be chosen from the command
// line. The application object must already exist.
int runTaskAccessibilityTest(int argc, char *argv[])
{
    TaskAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_task_accessibility.moc"
