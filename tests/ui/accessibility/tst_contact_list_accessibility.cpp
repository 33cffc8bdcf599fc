/*
 * Checks the contact list shots against tables of expected parts: role, name and, for check boxes,
 * the tick. One data slot feeds one test slot, which waits for each part, requires it to be
 * enabled and then applies the checks its role calls for. Texts and search fields need only be
 * present and enabled, while check boxes and buttons must also offer the right action.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// A name of its own: test data types are known by name, and the projects walk has its own Part.
struct ContactListPart {
    QAccessible::Role role;
    QString name;
    // Read only for check boxes; on a part with another role a value here would have no effect.
    bool checked = false;
};

} // namespace

// Needed for the "parts" column below, and placed at global scope because the macro specialises a
// Qt template.
Q_DECLARE_METATYPE(QList<ContactListPart>)

// The contact list shots as assistive technology reads them: member rows by name, as check
// boxes with their state while selecting, the remove buttons, the search, and the sheet's
// ticks and its add button with the count.
class ContactListAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void contactListShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<ContactListPart>>("parts");
        const auto button = QAccessible::Button;
        const auto box = QAccessible::CheckBox;
        const auto text = QAccessible::StaticText;
        // Here a member's row is a button. In the "selection" row the same kind of entry is
        // expected as a check box, so the role has to change with the mode.
        QTest::newRow("members") << u"contact-list"_s
                                 << QList<ContactListPart>{{button, u"Farid Haddad"_s},
                                                           {button, u"Remove from list"_s},
                                                           {QAccessible::EditableText, u"Search members…"_s},
                                                           {text, u"Newsletter"_s},
                                                           {text, u"60 contacts"_s},
                                                           {button, u"Add members"_s}};
        // Ticked and unticked members are both listed, so rows that all read as checked, or all as
        // unchecked, fail.
        QTest::newRow("selection") << u"contact-list-selection"_s
                                   << QList<ContactListPart>{{box, u"Anita Roy"_s, true},
                                                             {box, u"Dev Patel"_s, false},
                                                             {box, u"Grace Roy"_s, true}};
        QTest::newRow("empty") << u"contact-list-empty"_s << QList<ContactListPart>{{text, u"No members yet"_s}};
        QTest::newRow("no match") << u"contact-list-no-match"_s
                                  << QList<ContactListPart>{{text, u"No matching members"_s}};
        QTest::newRow("error") << u"contact-list-error"_s << QList<ContactListPart>{{text, u"Failed to load list"_s}};
        // The number in "Add (3)" is part of the button's name, so the shot must keep three people
        // ticked, though only one of them is listed here.
        QTest::newRow("sheet") << u"contact-list-sheet"_s
                               << QList<ContactListPart>{{box, u"Chloe Meyer"_s, true},
                                                         {box, u"Anita Roy"_s, false},
                                                         {button, u"Add (3)"_s},
                                                         {button, u"Cancel"_s},
                                                         {QAccessible::EditableText, u"Search people…"_s}};
    }
    void contactListShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<ContactListPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const ContactListPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // The wait runs anew for each part, so parts may appear at different moments. The name
            // goes into the failure message, as the row's tag alone wouldn't tell which part is
            // missing.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // Applies to all roles, so a disabled control can't be listed in this table without
            // changing the part type.
            QVERIFY(!found->state().disabled);
            if (part.role == QAccessible::CheckBox) {
                // checked is a bit field in the state, and the cast gives QCOMPARE two bool values
                // to compare.
                QCOMPARE(bool(found->state().checked), part.checked);
                // A check box must list toggle as its first action and a button must list press.
                // value(0) gives an empty string for an empty list, so a control with no actions
                // fails the comparison instead of reading past the end.
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());
            } else if (part.role == QAccessible::Button) {
                QVERIFY2(found->state().focusable, qPrintable(part.name));
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            }
        }
    }
};

int runContactListAccessibilityTest(int argc, char *argv[])
{
    ContactListAccessibilityTest test;
    // Zero means that all rows passed; otherwise the value is not zero.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_contact_list_accessibility.moc"
