/*
 * Checks what the help hub tells assistive technology, in two shots. Each test has showShot build
 * a window, then finds parts with firstShown by role and name; header() does this for accordions.
 * The interfaces are borrowed pointers that must not be deleted, and the window stays in scope
 * until the last check on them.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The help hub as assistive technology reads it: the search and both menus by name, each
// accordion with its expanded state, each Copy button with its prompt's title.
namespace {

// An accordion's header: a button that toggles, which may read as a check box.
QAccessibleInterface *header(QWidget *window, const QString &name)
{
    // The button role comes first, so a check box of that name counts only when no such button is
    // shown. Null when neither is there.
    QAccessibleInterface *found = firstShown(window, QAccessible::Button, name);
    return found ? found : firstShown(window, QAccessible::CheckBox, name);
}

} // namespace

class HelpHubAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void controlsAreNamed()
    {
        const std::unique_ptr<QWidget> window = showShot(u"help-hub"_s);
        QVERIFY(window);
        const QList<std::pair<QAccessible::Role, QString>> controls{
            {QAccessible::EditableText, u"Search prompts and how-tos"_s},
            {QAccessible::Button, u"Type: All types"_s},
            {QAccessible::Button, u"Topic: All topics"_s}};
        for (const auto &[role, name] : controls) {
            QAccessibleInterface *found = nullptr;
            // Each poll repeats the lookup, and a timeout prints the name that was missing.
            QTRY_VERIFY2((found = firstShown(window.get(), role, name)), qPrintable(name));
            QVERIFY(!found->state().disabled);
            // value(0) gives an empty string for an empty list, so a button without actions fails
            // the comparison instead of reading out of range.
            if (role == QAccessible::Button)
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
        for (const QString &name : {u"Onboarding your supporters"_s, u"How do I make a meme?"_s}) {
            QAccessibleInterface *found = nullptr;
            QTRY_VERIFY2((found = header(window.get(), name)), qPrintable(name));
            // A closed accordion is checkable and not checked. A plain button is unchecked too, so
            // both bits are tested.
            QVERIFY(found->state().checkable && !found->state().checked);
            QVERIFY(!found->actionInterface()->actionNames().isEmpty());
        }
    }

    void openAccordionsAndCopyButtons()
    {
        const std::unique_ptr<QWidget> window = showShot(u"help-hub-open"_s);
        QVERIFY(window);
        QAccessibleInterface *open = nullptr;
        QTRY_VERIFY((open = header(window.get(), u"How do I invite a supporter?"_s)));
        // The header may be found before it reads as open, so its state gets a wait of its own.
        QTRY_VERIFY(open->state().checked);
        QVERIFY(open->state().checkable);
        for (const QString &name : {u"Copy: How do I invite a supporter?"_s}) {
            QAccessibleInterface *copy = nullptr;
            QTRY_VERIFY2((copy = firstShown(window.get(), QAccessible::Button, name)), qPrintable(name));
            QVERIFY(copy->state().focusable);
            QCOMPARE(copy->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
        QVERIFY(firstShown(window.get(), QAccessible::Button, u"Get my invite PDF"_s));
        QVERIFY(header(window.get(), u"Onboarding your supporters"_s)->state().checked);
        QVERIFY(!header(window.get(), u"Managing your team"_s)->state().checked);
    }
};

// qExec returns the number of failed tests, 0 when all pass, and that is handed to the caller.
int runHelpHubAccessibilityTest(int argc, char *argv[])
{
    HelpHubAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_help_hub_accessibility.moc"
