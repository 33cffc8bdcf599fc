/*
 * Checks the role and accessible name of one control per data row, in a window that showShot hands
 * over. Qt Test calls the _data slot to fill the table, then runs the slot of the same name
 * without that suffix once per row, so a row never reuses the window of the one before. Rows that
 * ask for a button go through a further check on the action it offers first. The class is declared
 * in a .cpp file, which is why its moc output is included at the end.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The subjects and memory shots as assistive technology reads them: subjects by name and
// category, memory items by title, the sheets' fields and buttons.
class SubjectsMemoryAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void shotsNameTheirParts_data()
    {
        // QFETCH finds columns by name and type, so these must agree with the fetches in the test.
        // Rows stream their values in this order: shot, role, name.
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int button = int(QAccessible::Button);
        const int text = int(QAccessible::StaticText);
        const int field = int(QAccessible::EditableText);
        const QString subjects = u"subjects-list"_s;
        QTest::newRow("subject that opens") << subjects << button << u"Riverside Kitchen, You / your org"_s;
        // Asks for a Pane where the row above asks for a button, so this subject is checked by
        // role and name alone and needs no action.
        QTest::newRow("subject by name and category")
            << subjects << int(QAccessible::Pane) << u"Old Town, Place / region"_s;
        QTest::newRow("subject menu") << subjects << button << u"More"_s;
        QTest::newRow("aliases") << subjects << text << u"Also known as Nadia"_s;
        QTest::newRow("stop: cancel") << u"subjects-stop-dialog"_s << button << u"Cancel"_s;
        QTest::newRow("stop: stop") << u"subjects-stop-dialog"_s << button << u"Stop watching"_s;
        QTest::newRow("subjects empty") << u"subjects-empty"_s << text << u"Nothing tracked yet"_s;
        QTest::newRow("subjects start") << u"subjects-empty"_s << button << u"Start watching"_s;
        QTest::newRow("subjects retry") << u"subjects-error"_s << button << u"Retry"_s;
        const QString memory = u"memory-content"_s;
        QTest::newRow("memory row") << memory << button << u"Keep replies warm and short"_s;
        QTest::newRow("capture row") << memory << button << u"Oat milk for the flat whites"_s;
        QTest::newRow("section") << memory << text << u"Rules I keep"_s;
        QTest::newRow("search") << memory << field << u"Search your memory"_s;
        QTest::newRow("memory empty") << u"memory-empty"_s << text << u"I haven't gathered much yet."_s;
        QTest::newRow("memory try again") << u"memory-error"_s << button << u"Try again"_s;
        const QString rule = u"memory-rule-sheet"_s;
        QTest::newRow("rule title") << rule << field << u"Title"_s;
        QTest::newRow("rule text") << rule << field << u"What I should keep in mind"_s;
        QTest::newRow("rule forget") << rule << button << u"Forget"_s;
        QTest::newRow("rule save") << rule << button << u"Save"_s;
        QTest::newRow("brief footnote")
            << u"memory-brief-sheet"_s << text
            << u"Briefs refresh nightly. To correct something here, tell me as a rule and I'll honor it next time."_s;
        QTest::newRow("review keep") << u"memory-review-sheet"_s << button << u"Save"_s;
        QTest::newRow("review discard") << u"memory-review-sheet"_s << button << u"Discard"_s;
    }
    void shotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        // The lookup is repeated while events are processed, since the control may not be there at
        // once. The extra parentheses mark the assignment as intended, and a timeout prints the
        // name that was sought.
        QTRY_VERIFY2((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name));
        if (role == int(QAccessible::Button)) {
            // The order matters: the interface may be null and first() must not be called on an
            // empty list, and a failed QVERIFY leaves the test before either is used.
            QAccessibleActionInterface *actions = iface->actionInterface();
            QVERIFY(actions && !actions->actionNames().isEmpty());
            // A plain focusable widget offers only the focus action by default, so giving it the
            // button role alone would not pass here.
            QVERIFY(actions->actionNames().first() != QAccessibleActionInterface::setFocusAction());
        }
    }
};

// Needs an existing application object, because the tests create widgets. The result is 0 when all
// tests passed.
int runSubjectsMemoryAccessibilityTest(int argc, char *argv[])
{
    SubjectsMemoryAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_subjects_memory_accessibility.moc"
