/*
 * Checks that an account's page exposes its parts to assistive technology under the expected role
 * and name. A table of rows drives one test body: each row names a shot to show, the element to
 * look for and, for posts, whether it should be expanded. The body builds a fresh window per row,
 * so rows share no state.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// An account's page as assistive technology reads it: the header's stats by label and value,
// each post with whether it is open on its comments, and the "Retry" of a failed half.
class AccountDetailAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this once before the first row, so the fonts are there before any shot is built.
    void initTestCase() { AppFonts::ensureLoaded(); }

    // QtTest pairs this slot with the test by its _data suffix, so the two must be renamed
    // together. Column names and types must match the QFETCH lines.
    void accountShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expanded"); // -1: not expandable, 0: collapsed, 1: expanded
        // Roles travel as int to fit the column type and are cast back for the lookup.
        const int stat = int(QAccessible::StaticText);
        const int post = int(QAccessible::ListItem);
        const QString page = u"account-detail-facebook-1280"_s;
        QTest::newRow("followers") << page << stat << u"Followers: 1.8K"_s << -1;
        QTest::newRow("fans") << page << stat << u"Fans: 1.7K"_s << -1;
        QTest::newRow("instagram posts") << u"account-detail-instagram-800"_s << stat << u"Posts: 3"_s << -1;
        QTest::newRow("a closed post") << page << post
                                       << u"Saturday tasting: three new single-origin coffees, 10 am to noon."_s << 0;
        QTest::newRow("the open post")
            << u"account-detail-comments-1280"_s << post
            << u"Fresh sourdough is out of the oven — first twenty loaves come with a jar of plum jam."_s << 1;
        QTest::newRow("retry") << u"account-detail-errors-800"_s << int(QAccessible::Button) << u"Retry"_s << -1;
    }
    void accountShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(int, expanded);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        // The lookup is repeated for up to 6000 ms, as the element may appear only after the
        // window is shown.
        QTRY_VERIFY2_WITH_TIMEOUT((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name),
                                  6000);
        // Rows with -1 skip this block. For 0 the state must read false and for 1 true; the
        // element is looked up afresh on each try, so a replaced one is not read through an old
        // pointer.
        if (expanded >= 0) {
            QTRY_VERIFY_WITH_TIMEOUT((iface = firstShown(window.get(), QAccessible::Role(role), name)) &&
                                         iface->state().expanded == (expanded == 1),
                                     6000);
            QVERIFY(iface->state().expandable);
        }
        if (role == int(QAccessible::Button)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            QVERIFY(actions && !actions->actionNames().isEmpty());
            QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
        }
    }
};

int runAccountDetailAccessibilityTest(int argc, char *argv[])
{
    AccountDetailAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_account_detail_accessibility.moc"
