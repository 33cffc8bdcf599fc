/*
 * Checks the accessible names on the rules page in its filled, editing and empty shots. `named`
 * walks the visible child widgets and returns the first with an exact name match; the table-driven
 * slot polls it, then checks the press action where the row asks for it. Since a name shared by
 * several widgets only ever leads to the first, a second slot goes through the rule rows one by
 * one and looks inside each.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// The shown widget whose accessible name is `name`, or null.
QAccessibleInterface *named(QWidget *window, const QString &name)
{
    // The list covers descendants at all depths but not the window itself. Hidden widgets are
    // skipped, so a control that exists but is not shown counts as missing.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        // Qt may have no interface for an object, hence the null check before the name is read.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (iface && iface->text(QAccessible::Name) == name)
            return iface;
    }
    return nullptr;
}

} // namespace

// The playbooks page as assistive technology reads it: the search, the category menu, each
// rule, its menu and the edit field, named; the buttons pressed first.
class PlaybooksAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void theControlsAreNamed_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("name");
        // False means that finding the name is enough, as for the search field or a rule's text.
        QTest::addColumn<bool>("pressable");
        QTest::newRow("search") << u"playbooks"_s << u"Search your rules"_s << false;
        QTest::newRow("category menu") << u"playbooks"_s << u"All categories"_s << true;
        QTest::newRow("new rule") << u"playbooks"_s << u"New rule"_s << true;
        QTest::newRow("a section") << u"playbooks"_s << u"Close Permanent rules"_s << true;
        QTest::newRow("a rule") << u"playbooks"_s << u"Keep Sundays free of calls."_s << false;
        QTest::newRow("a subject") << u"playbooks"_s << u"Nadia Okafor"_s << false;
        // Rules share this name, so the lookup stops at the first one. The slot below covers the
        // others.
        QTest::newRow("a rule's menu") << u"playbooks"_s << u"More"_s << true;
        QTest::newRow("the edit field") << u"playbooks-editing"_s << u"Rule text"_s << false;
        QTest::newRow("save") << u"playbooks-editing"_s << u"Save"_s << true;
        QTest::newRow("teach me") << u"playbooks-empty"_s << u"Teach me a rule"_s << true;
    }
    void theControlsAreNamed()
    {
        QFETCH(QString, shot);
        QFETCH(QString, name);
        QFETCH(bool, pressable);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *found = nullptr;
        QTRY_VERIFY2((found = named(window.get(), name)), qPrintable(name));
        if (pressable) {
            QVERIFY(found->actionInterface());
            // `value(0)` gives an empty string for an empty list, so a control without actions
            // fails the comparison instead of reading out of range.
            QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
    }

    // Every shown rule has its own named menu.
    void eachRuleHasItsMenu()
    {
        const std::unique_ptr<QWidget> window = showShot(u"playbooks"_s);
        QVERIFY(window);
        // Waiting for a first row matters twice: rows may appear late, and with none the loop
        // below would pass without checking anything.
        QTRY_VERIFY(!window->findChildren<QWidget *>(u"playbookRule"_s).isEmpty());
        for (QWidget *row : window->findChildren<QWidget *>(u"playbookRule"_s)) {
            // The search starts at the row, so a menu placed elsewhere on the page does not count
            // for this rule. The object names must match those set by the page's widgets.
            auto *menu = row->findChild<QWidget *>(u"playbookRuleMenu"_s);
            QVERIFY(menu);
            QCOMPARE(QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name), u"More"_s);
            auto *text = row->findChild<QWidget *>(u"playbookRuleText"_s);
            QVERIFY(text);
            // Only emptiness is tested, because the text differs from rule to rule.
            QVERIFY(!QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name).isEmpty());
        }
    }
};

int runPlaybooksAccessibilityTest(int argc, char *argv[])
{
    PlaybooksAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playbooks_accessibility.moc"
