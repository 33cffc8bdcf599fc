/*
 * Checks the field and buttons of the profile editors in three states: focused, filled in, and
 * asking before leaving. Each row lists its parts, so one window serves all of them and is built
 * once. The parts are searched in list order, and the first that fails ends the row, leaving those
 * after it unchecked.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// An expected part; the role both narrows the search and decides whether the press action is
// checked.
struct EditorPart {
    QAccessible::Role role;
    QString name;
};

} // namespace

// Stands outside the unnamed namespace because the macro has to be used at global scope.
Q_DECLARE_METATYPE(QList<EditorPart>)

// The profile editors' shots as assistive technology reads them: the field by the editor's
// title, "Hide keyboard" while it has the focus, "Save", and the buttons of the question asked
// before leaving.
class ProfileEditorsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void editorShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<EditorPart>>("parts");
        const auto button = QAccessible::Button;
        // "Hide keyboard" is listed for this shot alone. The other rows do not check that it is
        // absent.
        QTest::newRow("focused") << u"profile-prompt-focused"_s
                                 << QList<EditorPart>{{QAccessible::EditableText, u"Tweet Creation"_s},
                                                      {button, u"Hide keyboard"_s},
                                                      {button, u"Save"_s}};
        QTest::newRow("about you") << u"profile-research-filled"_s
                                   << QList<EditorPart>{{QAccessible::EditableText, u"About You"_s},
                                                        {button, u"Save"_s}};
        // The three buttons must be present in the same window, though nothing here tests their
        // order on screen.
        QTest::newRow("question") << u"profile-research-ask"_s
                                  << QList<EditorPart>{
                                         {button, u"Discard"_s}, {button, u"Cancel"_s}, {button, u"Save"_s}};
    }
    void editorShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<EditorPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const EditorPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // Polled afresh for each part, so parts that appear at different moments are all given
            // time.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // The editable field is exempt, since it is not expected to offer press.
            if (part.role == QAccessible::Button)
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
    }
};

int runProfileEditorsAccessibilityTest(int argc, char *argv[])
{
    ProfileEditorsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_profile_editors_accessibility.moc"
