/*
 * Shows one shot of the skills page and checks four switches in it by name, state, focus and
 * action. There is no data table: the pairs are walked in one window, so the first mismatch ends
 * the test.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The skills page as assistive technology reads it: each switch named by its skill, checked
// when the skill is on, pressed first.
class SkillsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void eachSwitchIsNamedAndSaysItsState()
    {
        const std::unique_ptr<QWidget> window = showShot(u"what-i-make"_s);
        QVERIFY(window);
        const QList<std::pair<QString, bool>> switches{{u"Proposals"_s, true},
                                                       {u"Simple contracts"_s, false},
                                                       {u"Newsletters"_s, true},
                                                       {u"Posts for X"_s, false}};
        // Two switches are on and two are off, so a state stuck at either value fails: "Proposals"
        // must report checked, "Simple contracts" must not.
        for (const auto &[name, on] : switches) {
            QAccessibleInterface *found = nullptr;
            QTRY_VERIFY2((found = firstShown(window.get(), QAccessible::CheckBox, name)), qPrintable(name));
            QCOMPARE(found->state().checked, on);
            QVERIFY(found->state().focusable);
            QVERIFY(!found->actionInterface()->actionNames().isEmpty());
        }
    }
};

// Hands the arguments on to qExec, so Qt Test's own options work here too.
int runSkillsAccessibilityTest(int argc, char *argv[])
{
    SkillsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_skills_accessibility.moc"
