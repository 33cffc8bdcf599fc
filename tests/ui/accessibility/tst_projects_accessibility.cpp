/*
 * Walks the project list, its menu, the detail page and the empty and error states, looking for
 * each expected part by role and name. A row holds a shot and its parts, and the slot opens the
 * window once and goes through them in order. Whatever is found must be enabled; buttons and menu
 * items must also take focus and offer press first. The role written in the table therefore
 * decides how strict the check is, not just where to look.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// One expected part. Its role picks both the lookup and the checks that follow.
struct Part {
    QAccessible::Role role;
    QString name;
};

} // namespace

Q_DECLARE_METATYPE(QList<Part>)

// The projects shots as assistive technology reads them: rows by name and status, each row's
// menu button and the menu's items, a project's linked items and files, and the state cards.
class ProjectsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    // One row a shot, so each shot is shown once: the parts it must name, as role and name.
    void projectShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<Part>>("parts");
        const auto button = QAccessible::Button;
        const auto text = QAccessible::StaticText;
        const auto pane = QAccessible::Pane;
        const auto item = QAccessible::MenuItem;
        // A project's name includes its status after a comma, while its menu button repeats the
        // title after "Manage". Without the title, the menu buttons of different projects would
        // sound alike.
        QTest::newRow("list") << u"projects-list"_s
                              << QList<Part>{{button, u"Spring menu launch, Active"_s},
                                             {button, u"Loyalty card programme, Done"_s},
                                             {button, u"Office catering offer, Set aside"_s},
                                             {button, u"Manage Spring menu launch"_s},
                                             {QAccessible::EditableText, u"Search your projects"_s},
                                             {text, u"Due 20 Mar 2027 · 7 items"_s}};
        // The role is MenuItem here, so these three go through the same focus and press checks as
        // buttons.
        QTest::newRow("menu") << u"projects-menu"_s
                              << QList<Part>{{item, u"Mark done"_s}, {item, u"Set aside"_s}, {item, u"Remove"_s}};
        QTest::newRow("empty") << u"projects-empty"_s << QList<Part>{{text, u"No projects yet"_s}};
        QTest::newRow("error") << u"projects-error"_s
                               << QList<Part>{{text, u"I couldn't load your projects"_s}, {button, u"Try again"_s}};
        // "Book the photographer, Owner" is a button and must be pressable. The linked posts and
        // the PDF are panes, so for them being found and enabled is enough.
        QTest::newRow("detail") << u"project-detail"_s
                                << QList<Part>{{button, u"Book the photographer, Owner"_s},
                                               {pane, u"Spring social posts"_s},
                                               {text, u"Scheduled check-ins"_s},
                                               {pane, u"spring_menu_draft.pdf"_s},
                                               {text, u"Due 20 Mar 2027"_s}};
        QTest::newRow("nothing linked")
            << u"project-detail-no-members"_s
            << QList<Part>{
                   {text, u"Nothing linked yet. Ask me in chat to add notes, check-ins, or topics to this project."_s}};
        QTest::newRow("detail error") << u"project-detail-error"_s
                                      << QList<Part>{{text, u"I couldn't load this project"_s},
                                                     {button, u"Try again"_s}};
    }
    void projectShotsNameTheirParts()
    {
        // Must name the same column and type as the data slot; a mismatch stops the test.
        QFETCH(QString, shot);
        QFETCH(QList<Part>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const Part &part : parts) {
            QAccessibleInterface *found = nullptr;
            // `found` is reset for each part, so a result from the part before cannot stand in for
            // a missing one.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // Applies to text and panes too, so no part listed in this table may be one that is
            // greyed out.
            QVERIFY(!found->state().disabled);
            if (part.role == QAccessible::Button || part.role == QAccessible::MenuItem) {
                // A control that cannot take focus is out of reach from the keyboard, even if it
                // offers an action. The name is printed because the row covers several parts.
                QVERIFY2(found->state().focusable, qPrintable(part.name));
                // An empty action list yields an empty string from `value(0)` and fails as a
                // mismatch.
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            }
        }
    }
};

int runProjectsAccessibilityTest(int argc, char *argv[])
{
    ProjectsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projects_accessibility.moc"
