/*
 * Checks, shot by shot, that the widgets of the competitor screens expose the expected accessible
 * roles and names. Each data row pairs a shot's name with a list of parts; the test body builds
 * that shot as a window and searches it for every part in turn. Buttons and filter chips are then
 * checked further for focus, state and first action. A row passes when all its listed parts are
 * found, so anything else in the window goes unreported.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

struct CompetitorPart {
    QAccessible::Role role;
    QString name;
};

} // namespace

// Lets the list travel through QVariant, which is how Qt Test stores a column and QFETCH reads it
// back. The macro specializes a Qt template, so it has to stand at global scope, after the struct
// is complete.
Q_DECLARE_METATYPE(QList<CompetitorPart>)

// The competitors shots as assistive technology reads them: the search, each card by its name
// with its own remove button, in the add dialog each channel's field and address, on a
// competitor's page the filter chips with their state and the account and activity rows, and
// the profile section's buttons and dialog.
class CompetitorsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the first row, so the fonts are loaded before any shot is
    // built.
    void initTestCase() { AppFonts::ensureLoaded(); }

    // Qt Test pairs this with the test function through the _data suffix, so the two must be
    // renamed together.
    void competitorShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        // Column names and types must match the QFETCH calls in the test body exactly, or the
        // fetch aborts at run time.
        QTest::addColumn<QList<CompetitorPart>>("parts");
        const auto button = QAccessible::Button;
        const auto field = QAccessible::EditableText;
        const auto text = QAccessible::StaticText;
        QTest::newRow("page") << u"competitors-page"_s
                              << QList<CompetitorPart>{{field, u"Search your competitors"_s},
                                                       {button, u"Add competitor"_s},
                                                       {button, u"Orbit Co"_s},
                                                       {button, u"Remove Orbit Co"_s},
                                                       {button, u"North Star Media"_s},
                                                       {button, u"Remove North Star Media"_s},
                                                       {text, u"5 channels tracked"_s},
                                                       {text, u"@orbit"_s}};
        QTest::newRow("empty") << u"competitors-empty"_s
                               << QList<CompetitorPart>{{text, u"No competitors added yet"_s},
                                                        {button, u"Add competitor"_s}};
        QTest::newRow("no match") << u"competitors-no-match"_s
                                  << QList<CompetitorPart>{{text, u"Nothing matches your search."_s}};
        QTest::newRow("dialog") << u"competitors-add-dialog"_s
                                << QList<CompetitorPart>{{field, u"Label (optional)"_s},
                                                         {field, u"X handle"_s},
                                                         {text, u"https://x.com/"_s},
                                                         {field, u"LinkedIn handle"_s},
                                                         {text, u"https://linkedin.com/"_s},
                                                         {field, u"Instagram handle"_s},
                                                         {text, u"https://instagram.com/"_s},
                                                         {field, u"YouTube handle"_s},
                                                         {text, u"https://youtube.com/@"_s},
                                                         {field, u"TikTok handle"_s},
                                                         {text, u"https://tiktok.com/@"_s},
                                                         {text, u"e.g. orbitco"_s},
                                                         {button, u"Cancel"_s},
                                                         {button, u"Add"_s}};
        QTest::newRow("detail") << u"competitor-detail-filtered"_s
                                << QList<CompetitorPart>{{QAccessible::CheckBox, u"X"_s},
                                                         {QAccessible::CheckBox, u"All"_s},
                                                         {button, u"company/orbit"_s},
                                                         {button, u"Orbit Co teases a spring menu (120)"_s},
                                                         {text, u"Follower growth — coming soon"_s},
                                                         {text, u"5 channels tracked across 5 platforms"_s}};
        QTest::newRow("detail error") << u"competitor-detail-error"_s
                                      << QList<CompetitorPart>{{text, u"Could not load competitor"_s},
                                                               {button, u"Try again"_s}};
        QTest::newRow("section") << u"competitors-section-rows"_s
                                 << QList<CompetitorPart>{{button, u"Add"_s},
                                                          {button, u"Remove orbitco"_s},
                                                          {button, u"Add Competitor"_s},
                                                          {text, u"WHO ARE YOUR COMPETITORS?"_s}};
        // Here the empty state is expected as a button, not as static text like on the page, so it
        // must also take focus and offer a press action.
        QTest::newRow("section empty") << u"competitors-section-empty"_s
                                       << QList<CompetitorPart>{{button, u"No competitors added yet"_s}};
        QTest::newRow("section dialog") << u"competitors-section-dialog"_s
                                        << QList<CompetitorPart>{{button, u"Platform"_s},
                                                                 {field, u"Handle"_s},
                                                                 {field, u"Label (optional)"_s},
                                                                 {button, u"Cancel"_s}};
    }
    void competitorShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<CompetitorPart>, parts);
        // A failed check returns from the function at once, and the unique_ptr still destroys the
        // window then.
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const CompetitorPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // The macro evaluates its expression again until it holds or times out, so the
            // assignment inside it leaves the latest result in found. A part that never appears
            // ends the row with its name as the message.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // The exemption is an exact, case-sensitive match: "Add" only has to be found, while
            // "Add competitor" and "Add Competitor" are checked in full.
            if (part.role == QAccessible::Button && part.name != u"Add"_s) {
                QVERIFY2(found->state().focusable, qPrintable(part.name));
                // value(0) gives an empty string for an empty list, so a button without actions
                // fails the comparison instead of reading out of range.
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            }
            // The filter's chips say which one is chosen.
            if (shot == u"competitor-detail-filtered"_s && (part.name == u"X"_s || part.name == u"All"_s)) {
                // One expression covers both chips: for "X" the right side is true, so it must be
                // checked; for "All" it is false, so it must not be. The state is a bit-field, and
                // the cast gives both sides of the comparison the same type.
                QTRY_COMPARE(bool(found->state().checked), part.name == u"X"_s);
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());
            }
        }
    }
};

// Returns the result of qExec, which is 0 when every row passes.
int runCompetitorsAccessibilityTest(int argc, char *argv[])
{
    CompetitorsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_competitors_accessibility.moc"
