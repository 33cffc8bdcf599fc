/*
 * Shows each reviews shot in a window of its own and checks that the listed parts can be found by
 * accessible role and name. The data slot builds a table with one row per shot, and Qt Test calls
 * the test slot once per row, which fetches the shot and its parts by column name. Buttons and
 * chips must also take focus and offer an action, and chips must report the expected checked
 * state.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

struct ReviewPart {
    QAccessible::Role role;
    QString name;
    // Compared for check boxes alone; for a button or a text the default is not read.
    bool checked = false;
};

} // namespace

// Lets the list pass through a QTest column and QFETCH as one value. The macro specializes a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<ReviewPart>)

// The reviews shots as assistive technology reads them: the filter chips with the filters in
// force checked, the rows by subject and rating, the draft editor by its hint and its three
// buttons, and the read-only line of a member.
class ReviewsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void reviewShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<ReviewPart>>("parts");
        const auto chip = QAccessible::CheckBox;
        const auto button = QAccessible::Button;
        QTest::newRow("list") << u"reviews-list"_s
                              << QList<ReviewPart>{{chip, u"Drafted"_s, true},
                                                   {chip, u"All providers"_s, false},
                                                   {chip, u"Any rating"_s, false},
                                                   {button, u"Main Street branch, 2★"_s}};
        QTest::newRow("three star") << u"reviews-three-star"_s << QList<ReviewPart>{{chip, u"3-star"_s, true}};
        QTest::newRow("draft") << u"review-detail-draft"_s
                               << QList<ReviewPart>{{QAccessible::EditableText, u"Edit the draft reply…"_s},
                                                    {button, u"Approve & post"_s},
                                                    {button, u"Regenerate"_s},
                                                    {button, u"Skip"_s},
                                                    {button, u"Open on Google Business"_s}};
        QTest::newRow("view only") << u"review-detail-view-only"_s
                                   << QList<ReviewPart>{
                                          {QAccessible::StaticText,
                                           u"View only — ask the owner to approve or edit this draft."_s}};
    }
    void reviewShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<ReviewPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const ReviewPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // The assignment is the condition, so the lookup is repeated while events are
            // processed until it yields an interface or time runs out. A failure returns from the
            // slot, so found is not null below.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            if (part.role == QAccessible::CheckBox)
                QCOMPARE(found->state().checked, part.checked);
            if (part.role == QAccessible::Button || part.role == QAccessible::CheckBox) {
                QVERIFY2(found->state().focusable, qPrintable(part.name));
                QVERIFY(!found->actionInterface()->actionNames().isEmpty());
            }
        }
    }
};

int runReviewsAccessibilityTest(int argc, char *argv[])
{
    ReviewsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reviews_accessibility.moc"
