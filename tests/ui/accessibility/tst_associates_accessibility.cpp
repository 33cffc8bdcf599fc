/*
 * Checks the associates shots against a table of expected parts, covering the card, its generate
 * and failure views, the supporter list and the removal dialog. A row names a shot and its parts;
 * the test slot opens the shot, waits for a part to appear, compares its selected flag when asked
 * to, and then tests focus and the press action for buttons and tabs. The window is held for the
 * whole slot because the interfaces found in it go away with its widgets.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// Whether a part must report itself selected or not selected; none leaves the flag unexamined.
enum class Mark { none, selected, unselected };

struct AssociatesPart {
    QAccessible::Role role;
    QString name;
    // Parts without a choice to report, such as the QR picture or the Share button, leave this at
    // its default.
    Mark mark = Mark::none;
};

} // namespace

// Needed for the list to travel through a test column as a QVariant; it has to stand at global
// scope, after the unnamed namespace closes.
Q_DECLARE_METATYPE(QList<AssociatesPart>)

// The associates shots as assistive technology reads them: the two tabs with the selected one,
// the card's QR picture and buttons, the offer to generate one, the search, the chips with the
// chosen one, each supporter by name and level with its buttons, and the removal's question.
class AssociatesAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void associatesShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<AssociatesPart>>("parts");
        const auto button = QAccessible::Button;
        const auto tab = QAccessible::PageTab;
        // Listing both tabs proves that the selection is exclusive: Bot must have the flag set and
        // Supporters must have it clear.
        QTest::newRow("card") << u"associates-bot-card"_s
                              << QList<AssociatesPart>{{tab, u"Bot"_s, Mark::selected},
                                                       {tab, u"Supporters"_s, Mark::unselected},
                                                       {QAccessible::Graphic, u"QR code"_s},
                                                       {QAccessible::StaticText, u"Card ID: k3x9"_s},
                                                       {button, u"Share"_s},
                                                       {button, u"Copy Link"_s},
                                                       {button, u"Refresh Card"_s}};
        QTest::newRow("generate") << u"associates-bot-generate"_s
                                  << QList<AssociatesPart>{{button, u"Generate Card"_s}};
        QTest::newRow("generate failed") << u"associates-bot-error"_s
                                         << QList<AssociatesPart>{
                                                {QAccessible::StaticText, u"Failed to generate card"_s},
                                                {button, u"Try Again"_s}};
        // The supporter's row is looked up by one combined name holding person and level, while
        // the status and the row's buttons are expected as parts of their own.
        QTest::newRow("list") << u"associates-supporters-list"_s
                              << QList<AssociatesPart>{{tab, u"Supporters"_s, Mark::selected},
                                                       {QAccessible::EditableText, u"Search supporters"_s},
                                                       {button, u"All"_s, Mark::selected},
                                                       {button, u"Pending"_s, Mark::unselected},
                                                       {QAccessible::Client, u"Asha Patel, Level: Regular (I)"_s},
                                                       {QAccessible::StaticText, u"CONFIRMED"_s},
                                                       {button, u"Edit"_s},
                                                       {button, u"Remove"_s}};
        // The word is expected twice in different roles, as the chosen filter button and as static
        // text in capitals.
        QTest::newRow("pending") << u"associates-supporters-pending"_s
                                 << QList<AssociatesPart>{{button, u"Pending"_s, Mark::selected},
                                                          {QAccessible::StaticText, u"PENDING"_s}};
        QTest::newRow("error") << u"associates-supporters-error"_s << QList<AssociatesPart>{{button, u"Try Again"_s}};
        QTest::newRow("remove") << u"associates-remove-dialog"_s
                                << QList<AssociatesPart>{{button, u"Cancel"_s}, {button, u"Remove"_s}};
    }
    void associatesShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<AssociatesPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const AssociatesPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // The search runs again on each retry, which gives content that arrives late time to
            // appear before the row fails.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // The cast turns the bit-field into a bool to match the other side. For
            // Mark::unselected the right side is false, so a part that is selected fails.
            if (part.mark != Mark::none)
                QCOMPARE(bool(found->state().selected), part.mark == Mark::selected);
            // Pictures, texts, the search field and the supporter's row skip this block; for them
            // presence, and the mark if given, is the whole test.
            if (part.role == QAccessible::Button || part.role == QAccessible::PageTab) {
                QVERIFY2(found->state().focusable, qPrintable(part.name));
                // The press action must come first in the list, since value(0) reads the first
                // entry and gives an empty string if there is none.
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            }
        }
    }
};

int runAssociatesAccessibilityTest(int argc, char *argv[])
{
    AssociatesAccessibilityTest test;
    // The result is 0 when all rows pass, so callers can add it up or return it.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_associates_accessibility.moc"
