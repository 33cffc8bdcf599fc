/*
 * Looks up several accessible parts in one window per data row, then asks about the state and
 * first action of those that can be operated. The table pairs a shot with a list of role and name
 * pairs, and the test walks that list on the same window, so adding a part costs no further
 * window. A separate test reads the two filter pills directly from the list controls, then opens
 * one of them to look at its menu. Both tests own their window through a unique_ptr, so it is
 * destroyed even when a check returns early.
 */
#include "accessibility_fixture.h"

#include "features/supporters/my_supporters_page_v2.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_list_controls.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// One expected control. Both values must match the same accessible interface, so a static text
// with the right words does not stand in for a button.
struct SupporterPart {
    QAccessible::Role role;
    QString name;
};

} // namespace

// Lets the list be stored in a test data column and fetched again. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(QList<SupporterPart>)

// The supporter shots as assistive technology reads them: the search, the two filters with
// their values, each supporter by name and level, the sheet's "Add" and its tags' remove marks;
// each leader by name and duration with the card's two buttons, and the levels as radio buttons.
class SupportersAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void supporterShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        // Each row holds a braced list of any length in this column. The type written here must be
        // the same as in QFETCH, or the fetch fails at run time.
        QTest::addColumn<QList<SupporterPart>>("parts");
        const auto button = QAccessible::Button;
        QTest::newRow("list") << u"supporters-list"_s
                              << QList<SupporterPart>{{QAccessible::EditableText, u"Search supporters"_s},
                                                      {button, u"Asha Patel, Regular"_s},
                                                      {button, u"Ben Patel, Full"_s}};
        QTest::newRow("sheet") << u"supporters-sheet"_s
                               << QList<SupporterPart>{{button, u"Add"_s}, {button, u"Remove tag vip"_s}};
        QTest::newRow("tag dialog") << u"supporters-tag-dialog"_s
                                    << QList<SupporterPart>{{QAccessible::EditableText, u"Tag name"_s},
                                                            {button, u"Cancel"_s}};
        QTest::newRow("error") << u"supporters-error"_s << QList<SupporterPart>{{button, u"Try Again"_s}};
        // The leader is looked up as a Client, the role Qt gives a plain widget by default. That
        // role gets no focus or action check in the test, while the two buttons after it do.
        QTest::newRow("leaders") << u"leaders-list"_s
                                 << QList<SupporterPart>{
                                        {QAccessible::Client, u"Camila Reyes, Supporting since today"_s},
                                        {button, u"Alerts"_s},
                                        {button, u"Edit"_s}};
        QTest::newRow("link entry") << u"support-entry"_s
                                    << QList<SupporterPart>{{QAccessible::EditableText, u"Support link"_s},
                                                            {button, u"Continue"_s},
                                                            {button, u"Back"_s}};
        QTest::newRow("join") << u"support-join"_s
                              << QList<SupporterPart>{{button, u"Pledge My Support"_s}, {button, u"Back"_s}};
        QTest::newRow("join confirmed") << u"support-join-confirmed"_s
                                        << QList<SupporterPart>{{button, u"Register as Office Bot"_s},
                                                                {button, u"Go to Home"_s}};
        QTest::newRow("join refused") << u"support-join-already"_s
                                      << QList<SupporterPart>{
                                             {QAccessible::StaticText, u"You are already supporting this leader."_s},
                                             {button, u"Try Again"_s}};
        QTest::newRow("card") << u"solmek-card"_s
                              << QList<SupporterPart>{{QAccessible::Graphic, u"QR code"_s},
                                                      {QAccessible::StaticText, u"https://solmek.app/support/k3x9"_s},
                                                      {button, u"Copy Link"_s},
                                                      {button, u"Download"_s}};
        QTest::newRow("no card") << u"solmek-card-none"_s << QList<SupporterPart>{{button, u"Generate Card"_s}};
        QTest::newRow("card, narrow") << u"solmek-card-regenerate"_s
                                      << QList<SupporterPart>{{button, u"Regenerate Card"_s}};
        QTest::newRow("no leaders") << u"leaders-empty"_s << QList<SupporterPart>{{button, u"Scan QR Code"_s}};
        // The only row with radio buttons. The test expects "Full (Office)" to be the checked one,
        // so "Sensitive" must be found unchecked.
        QTest::newRow("edit support") << u"edit-support-full"_s
                                      << QList<SupporterPart>{{QAccessible::RadioButton, u"Sensitive"_s},
                                                              {QAccessible::RadioButton, u"Full (Office)"_s},
                                                              {button, u"Save Changes"_s},
                                                              {button, u"Withdraw Your Support"_s}};
    }
    void supporterShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<SupporterPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // A failed check returns from the whole test, so the parts after the first missing one are
        // not reported for that row.
        for (const SupporterPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // The interface belongs to Qt and goes away with its widget, so it must not be deleted
            // or kept beyond the life of window.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // The expected choice is fixed by name for all rows: "Full (Office)" gives true and
            // "Sensitive" gives false. A new row with another radio button therefore has to show
            // it unchecked, or this rule must change with it.
            if (part.role == QAccessible::RadioButton)
                QCOMPARE(found->state().checked, part.name == u"Full (Office)"_s);
            // Buttons and radio buttons must be reachable by focus, but only buttons must have
            // press as their first action, since a radio button may put another action first.
            if (part.role == QAccessible::Button || part.role == QAccessible::RadioButton) {
                QVERIFY2(found->state().focusable, qPrintable(part.name));
                // value(0) yields an empty string for an empty list, so a button without actions
                // ends in a failed comparison instead of an assertion inside the list.
                if (part.role == QAccessible::Button)
                    QCOMPARE(found->actionInterface()->actionNames().value(0),
                             QAccessibleActionInterface::pressAction());
            }
        }
    }

    // Both pills say what they filter on.
    void pillsSayTheirValue()
    {
        const std::unique_ptr<QWidget> window = showShot(u"supporters-list"_s);
        QVERIFY(window);
        ElegantListControls *controls = nullptr;
        // The conditions are ordered so that controls is tested for null before it is used.
        // Waiting for exactly two buttons also makes the indexes 0 and 1 below valid.
        QTRY_VERIFY((controls = window->findChild<ElegantListControls *>()) && controls->isVisible() &&
                    controls->filterButtons().size() == 2);
        // Read straight from the buttons, not through a search by name, so the order is checked
        // too: levels at index 0, tags at index 1.
        QCOMPARE(QAccessible::queryAccessibleInterface(controls->filterButtons().value(0))->text(QAccessible::Name),
                 u"All levels"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(controls->filterButtons().value(1))->text(QAccessible::Name),
                 u"All tags"_s);
        // Index 1 is the pill that has just been read as "All tags". Opening it comes last, so
        // both names are read before any menu is up.
        controls->openFilter(1);
        QAccessibleInterface *found = nullptr;
        // "press" is the name of a menu entry here, not an accessible action. With all tags shown,
        // this single tag must report itself as unchecked.
        QTRY_VERIFY((found = firstShown(window.get(), QAccessible::MenuItem, u"press"_s)));
        QCOMPARE(found->state().checked, false);
    }
};

// Returns qExec's result, which is 0 only if no test failed. Widgets are created on the way, so
// the application object has to exist before the call.
int runSupportersAccessibilityTest(int argc, char *argv[])
{
    SupportersAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_supporters_accessibility.moc"
