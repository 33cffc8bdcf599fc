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
        for (const char *label : {"Not started", "Working on it", "Stuck", "Done", "Cancelled", "On Hold"})
            QTest::newRow(label) << pills << text << QString::fromUtf8(label) << -1;
        const QString chips = u"tasks-tag-chips"_s;
        QTest::newRow("tag kitchen") << chips << text << u"kitchen"_s << -1;
        QTest::newRow("more tags") << chips << text << u"+2"_s << -1;
        const QString sheet = u"tasks-filter-sheet"_s;
        const int radio = int(QAccessible::RadioButton);
        const int box = int(QAccessible::CheckBox);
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
        if (checked >= 0)
            QCOMPARE(int(iface->state().checked), checked);
        if (role != int(QAccessible::StaticText) && role != int(QAccessible::EditableText)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            QVERIFY(actions && !actions->actionNames().isEmpty());
            QVERIFY(actions->actionNames().first() != QAccessibleActionInterface::setFocusAction());
        }
    }
};

int runTaskAccessibilityTest(int argc, char *argv[])
{
    TaskAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_task_accessibility.moc"
