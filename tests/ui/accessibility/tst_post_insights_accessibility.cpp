/*
 * Looks up one part per row in the insights windows, by role and name, and then applies checks
 * that depend on the role. Buttons must offer press as their first action, a progress bar must
 * report itself busy, and static text passes as soon as it is found. Panel and sheet shots share
 * one table, so the same name can be expected from both.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The post insights shots as assistive technology reads them: the close button, each count and
// metric tile by its name and value, the texts under the counts, and the ring as busy.
class PostInsightsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void insightsShotsNameTheirParts_data()
    {
        // The three columns are fetched by name in the slot below; the role is kept as an int
        // there and back.
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int button = int(QAccessible::Button);
        const int text = int(QAccessible::StaticText);
        QTest::newRow("panel close") << u"post-insights-panel-public"_s << button << u"Close insights"_s;
        QTest::newRow("sheet close") << u"post-insights-sheet-public"_s << button << u"Close insights"_s;
        // Label and value form a single name, so a screen reader hears them together. The row
        // fails if either the wording or the sample number changes.
        QTest::newRow("a count") << u"post-insights-panel-public"_s << text << u"Likes: 164"_s;
        // The value is expected in its shortened form, "5.2K", just as the name holds it.
        QTest::newRow("a public metric") << u"post-insights-panel-public"_s << text << u"Impressions: 5.2K"_s;
        QTest::newRow("a rewritten name") << u"post-insights-sheet-public"_s << text << u"Engaged Users: 91"_s;
        QTest::newRow("watch time") << u"post-insights-panel-performance"_s << text << u"Avg Watch Time: 13s"_s;
        QTest::newRow("heading") << u"post-insights-sheet-performance"_s << text << u"Performance"_s;
        QTest::newRow("no data") << u"post-insights-panel-empty"_s << text << u"No insights data available"_s;
        QTest::newRow("failed") << u"post-insights-sheet-error"_s << text << u"Could not load insights"_s;
        // The one row with this role, and so the one that reaches the busy check.
        QTest::newRow("loading") << u"post-insights-panel-loading"_s << int(QAccessible::ProgressBar)
                                 << u"Loading insights"_s;
    }
    void insightsShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        // Polls for up to 6000 ms, where the plain macro would stop at Qt's default of 5000 ms.
        QTRY_VERIFY2_WITH_TIMEOUT((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name),
                                  6000);
        // Static text has no press action to offer, so this block must stay limited to buttons.
        if (role == int(QAccessible::Button)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            QVERIFY(actions && !actions->actionNames().isEmpty());
            QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
        }
        // Busy is what tells a user that work is going on, as the name alone does not carry that
        // state. It is read once, right after the bar is found.
        if (role == int(QAccessible::ProgressBar))
            QVERIFY(iface->state().busy);
    }
};

int runPostInsightsAccessibilityTest(int argc, char *argv[])
{
    PostInsightsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_post_insights_accessibility.moc"
