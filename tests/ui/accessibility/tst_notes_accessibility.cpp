#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

struct NotePart {
    QAccessible::Role role;
    QString name;
    bool checked = false; // a selected card reads checked
};

} // namespace

Q_DECLARE_METATYPE(QList<NotePart>)

// The notes shots as assistive technology reads them: cards by title (and "private"), the
// search field, "Create Note", the cards' selection state and the details dialog's fields.
class NotesAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void noteShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<NotePart>>("parts");
        const auto button = QAccessible::Button;
        const auto field = QAccessible::EditableText;
        QTest::newRow("list") << u"notes-list"_s
                              << QList<NotePart>{{button, u"Met Dana at the county fair, private"_s},
                                                 {button, u"North field drainage"_s},
                                                 {field, u"Search notes"_s}};
        QTest::newRow("empty") << u"notes-empty"_s << QList<NotePart>{{button, u"Create Note"_s}};
        QTest::newRow("loading") << u"notes-loading"_s
                                 << QList<NotePart>{{QAccessible::StaticText, u"Loading notes"_s}};
        QTest::newRow("selecting") << u"notes-selecting"_s
                                   << QList<NotePart>{{button, u"Met Dana at the county fair, private"_s, true},
                                                      {button, u"North field drainage"_s, true},
                                                      {button, u"Winter menu ideas"_s}};
        QTest::newRow("dialog") << u"note-details-dialog"_s
                                << QList<NotePart>{{field, u"Title"_s},
                                                   {field, u"Tags (comma separated)"_s},
                                                   {QAccessible::CheckBox, u"Private note"_s}};
    }
    void noteShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<NotePart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const NotePart &part : parts) {
            // A card turns checkable while selecting, and may read as a check box then; the
            // shot selects after a moment, so wait for the state too.
            const auto lookUp = [&]() -> QAccessibleInterface * {
                QAccessibleInterface *found = firstShown(window.get(), part.role, part.name);
                if (!found && part.role == QAccessible::Button)
                    found = firstShown(window.get(), QAccessible::CheckBox, part.name);
                return found && found->state().checked == part.checked ? found : nullptr;
            };
            QAccessibleInterface *found = nullptr;
            QTRY_VERIFY2((found = lookUp()), qPrintable(part.name));
            if (part.role == QAccessible::Button) {
                QVERIFY2(found->state().focusable, qPrintable(part.name));
                // A checkable card's first action toggles it, as a tap does.
                QCOMPARE(found->actionInterface()->actionNames().value(0),
                         found->state().checkable ? QAccessibleActionInterface::toggleAction()
                                                  : QAccessibleActionInterface::pressAction());
            }
        }
    }
};

int runNotesAccessibilityTest(int argc, char *argv[])
{
    NotesAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_notes_accessibility.moc"
