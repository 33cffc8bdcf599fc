/*
 * Checks the decisions shots in two ways. A table of roles and names is looked up in each shot,
 * with extra checks for buttons, check boxes and the slider. A separate slot then opens the status
 * filter and an option's menu and reads their entries, which it can do only after the control that
 * opens them is visible. It reaches those controls through their widget classes, while the entries
 * themselves are found by role and name.
 */
#include "accessibility_fixture.h"

#include "features/decisions/action_row.h"
#include "features/decisions/decision_option_sheet.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_list_controls.h"
#include "kit/glyph_button.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

struct DecisionPart {
    QAccessible::Role role;
    QString name;
};

} // namespace

// Makes the list usable as a column type in the data slot; the macro has to be used outside the
// namespace.
Q_DECLARE_METATYPE(QList<DecisionPart>)

// The decisions shots as assistive technology reads them: the cards by their condition, the
// status filter, the option rows with their relevance and menus, and the sheet's slider with
// its value.
class DecisionsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void decisionShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<DecisionPart>>("parts");
        const auto button = QAccessible::Button;
        const auto toggle = QAccessible::CheckBox; // a card's header: checked while the card is open
        const auto text = QAccessible::StaticText;
        // One card is expected open and the other closed. The test derives this from the start of
        // the name, so a new check box entry, or a new wording for the first card, has to fit that
        // rule.
        QTest::newRow("list")
            << u"decisions-list"_s
            << QList<DecisionPart>{{toggle, u"A competitor lowers a dish price below ours"_s},
                                   {toggle, u"The dairy supplier's paneer price rises above £9.50 a kilo  (paused)"_s},
                                   {QAccessible::EditableText, u"Search your rules"_s},
                                   {button, u"Add a rule"_s},
                                   {button, u"Edit or remove"_s},
                                   {text, u"Relevance 9/10"_s}};
        QTest::newRow("no match") << u"decisions-no-match"_s
                                  << QList<DecisionPart>{{text, u"Nothing matches your search."_s}};
        QTest::newRow("detail") << u"decision-detail"_s
                                << QList<DecisionPart>{{text, u"Active"_s},
                                                       {text, u"SOURCE: Google News + 2 subjects"_s},
                                                       {button, u"Pause"_s},
                                                       {button, u"Add another"_s},
                                                       {button, u"Edit, reorder, or remove"_s},
                                                       {text, u"Relevance 6/10"_s}};
        // The sheet is the only row with a slider, so the value check in the test slot runs for
        // this shot alone.
        QTest::newRow("option sheet") << u"decision-option-sheet"_s
                                      << QList<DecisionPart>{
                                             {QAccessible::EditableText, u"What would you have me do?"_s},
                                             {QAccessible::Slider, u"How important is this option?"_s},
                                             {button, u"Cancel"_s}};
    }
    void decisionShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<DecisionPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const DecisionPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // True only for the card whose name starts with "A competitor": that header must be
            // checked, and the paused supplier card's must not be.
            if (part.role == QAccessible::CheckBox)
                QCOMPARE(found->state().checked, part.name.startsWith(u"A competitor"_s));
            if (part.role == QAccessible::Button || part.role == QAccessible::CheckBox) {
                QVERIFY2(found->state().focusable, qPrintable(part.name));
                // The first action depends on the role: toggle for a card's header, press for a
                // plain button.
                QCOMPARE(found->actionInterface()->actionNames().value(0),
                         part.role == QAccessible::CheckBox ? QAccessibleActionInterface::toggleAction()
                                                            : QAccessibleActionInterface::pressAction());
            }
            if (part.role == QAccessible::Slider) {
                // The value interface is null for a control that exposes no value, so it is tested
                // before it is read.
                QVERIFY(found->valueInterface());
                // Compared with the form's own constant rather than a number, so changing the
                // default relevance needs no change here.
                QCOMPARE(found->valueInterface()->currentValue().toInt(), DecisionOptionForm::newOptionRelevance);
            }
        }
    }

    // The status filter's entries say which one is chosen; an option's menu lists its entries.
    void filterAndOptionMenus()
    {
        {
            // The inner block closes this window before the detail shot is opened, so the two are
            // never alive together and the later lookups can't meet the filter's entries.
            const std::unique_ptr<QWidget> list = showShot(u"decisions-list"_s);
            QVERIFY(list);
            ElegantListControls *controls = nullptr;
            // findChild() gives null until the controls exist, and && then skips isVisible(). The
            // wait ends only when they are shown as well.
            QTRY_VERIFY((controls = list->findChild<ElegantListControls *>()) && controls->isVisible());
            // Before the filter is opened its button already reads as the current choice.
            QCOMPARE(QAccessible::queryAccessibleInterface(controls->filterButtons().value(0))->text(QAccessible::Name),
                     u"All"_s);
            controls->openFilter(0);
            // The entries are searched under the list window, so the open menu has to be among its
            // child widgets.
            for (const QString &entry : {u"All"_s, u"Active"_s, u"Paused"_s, u"Archived"_s}) {
                QAccessibleInterface *found = nullptr;
                QTRY_VERIFY2((found = firstShown(list.get(), QAccessible::MenuItem, entry)), qPrintable(entry));
                // Exactly one of the four must be checked: "All" gives true, while "Active",
                // "Paused" and "Archived" give false.
                QCOMPARE(found->state().checked, entry == u"All"_s);
            }
        }
        const std::unique_ptr<QWidget> window = showShot(u"decision-detail"_s);
        QVERIFY(window);
        ActionRow *row = nullptr;
        // Each && guards the next call: first the row, then its menu button, then that button's
        // visibility. The click below needs all three.
        QTRY_VERIFY((row = window->findChild<ActionRow *>()) && row->menuButton() && row->menuButton()->isVisible());
        QTest::mouseClick(row->menuButton(), Qt::LeftButton);
        for (const QString &entry : {u"Edit"_s, u"Move down"_s, u"Remove"_s}) {
            QAccessibleInterface *found = nullptr;
            QTRY_VERIFY2((found = firstShown(window.get(), QAccessible::MenuItem, entry)), qPrintable(entry));
            QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
        // Comes after the other entries were found, so the menu is known to be open and a missing
        // "Move up" can't be a menu that hasn't appeared yet. This row offers "Move down" but has
        // nowhere to go up.
        QVERIFY(!firstShown(window.get(), QAccessible::MenuItem, u"Move up"_s));
    }
};

int runDecisionsAccessibilityTest(int argc, char *argv[])
{
    DecisionsAccessibilityTest test;
    // qExec() runs the table slot once per row and the menu slot once, and returns zero if nothing
    // failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_decisions_accessibility.moc"
