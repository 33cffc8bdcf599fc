#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The help hub as assistive technology reads it: the search and both menus by name, each
// accordion with its expanded state, each Copy button with its prompt's title.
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
            {QAccessible::Button, u"Topic: All topics"_s},
            {QAccessible::Button, u"Onboarding your supporters"_s},
            {QAccessible::Button, u"How do I make a meme?"_s}};
        for (const auto &[role, name] : controls) {
            QAccessibleInterface *found = nullptr;
            QTRY_VERIFY2((found = firstShown(window.get(), role, name)), qPrintable(name));
            QVERIFY(!found->state().disabled);
            if (role == QAccessible::Button)
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
        QVERIFY(!firstShown(window.get(), QAccessible::Button, u"Onboarding your supporters"_s)->state().checked);
    }

    void openAccordionsAndCopyButtons()
    {
        const std::unique_ptr<QWidget> window = showShot(u"help-hub-open"_s);
        QVERIFY(window);
        QAccessibleInterface *open = nullptr;
        QTRY_VERIFY((open = firstShown(window.get(), QAccessible::Button, u"How do I invite a supporter?"_s)));
        QTRY_VERIFY(open->state().checked);
        QVERIFY(open->state().checkable);
        for (const QString &name : {u"Copy: How do I invite a supporter?"_s}) {
            QAccessibleInterface *copy = nullptr;
            QTRY_VERIFY2((copy = firstShown(window.get(), QAccessible::Button, name)), qPrintable(name));
            QVERIFY(copy->state().focusable);
            QCOMPARE(copy->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
        QVERIFY(firstShown(window.get(), QAccessible::Button, u"Get my invite PDF"_s));
        QVERIFY(firstShown(window.get(), QAccessible::Button, u"Onboarding your supporters"_s)->state().checked);
        QVERIFY(!firstShown(window.get(), QAccessible::Button, u"Managing your team"_s)->state().checked);
    }
};

int runHelpHubAccessibilityTest(int argc, char *argv[])
{
    HelpHubAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_help_hub_accessibility.moc"
