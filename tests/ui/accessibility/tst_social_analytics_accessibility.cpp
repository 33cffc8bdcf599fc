/*
 * Checks the analytics page in two ways: one test reads the full page and compares whole lists of
 * pills, totals and accounts, the other looks for one text in each of the error, empty and
 * campaigns shots. The full page is gathered with allShown, which takes what is there at once, so
 * the test first waits for the chart to appear. The interfaces belong to Qt's accessibility cache
 * and are valid only while the window lives.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// Every shown widget under `window` with that role on the bus.
QList<QAccessibleInterface *> allShown(QWidget *window, QAccessible::Role role)
{
    QList<QAccessibleInterface *> out;
    // Searches all levels below the window but not the window itself. The results follow the
    // object tree, not the place on screen, and the exact lists compared below depend on that
    // order.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (w->isVisible() && iface && iface->role() == role)
            out.append(iface);
    }
    return out;
}

} // namespace

// The social analytics page as assistive technology reads it: the range pills with the chosen
// one checked, each total by its label and value, the chart by a text summary, each account.
class SocialAnalyticsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void theFiguresReadAloud()
    {
        const std::unique_ptr<QWidget> window = showShot(u"analytics-figures"_s);
        QVERIFY(window);
        // The gathering below does not retry, so this wait has to come first; without it the lists
        // could be read before the page is filled.
        QTRY_VERIFY(firstShown(window.get(), QAccessible::Chart, u"Follower Growth"_s));
        QStringList pills;
        for (QAccessibleInterface *pill : allShown(window.get(), QAccessible::RadioButton)) {
            // The chosen pill gets a star, so one list comparison covers names, order, number and
            // choice: "1M*" is expected, and a second checked pill would add a second star.
            pills << pill->text(QAccessible::Name) + (pill->state().checked ? u"*"_s : QString());
            QVERIFY(pill->state().focusable);
            QCOMPARE(pill->actionInterface()->actionNames().first(), QAccessibleActionInterface::pressAction());
        }
        // The outer parentheses are needed because the preprocessor would take the commas inside
        // the braces as separators of macro arguments.
        QCOMPARE(pills, (QStringList{u"1D"_s, u"1W"_s, u"1M*"_s, u"3M"_s, u"1Y"_s}));

        QStringList tiles;
        for (QAccessibleInterface *tile : allShown(window.get(), QAccessible::StaticText)) {
            const QString name = tile->text(QAccessible::Name);
            // Only texts of the form "label: value" count as totals. The part before the first
            // separator is kept, so "Total Posts: 12" would give "Total Posts", and the figures
            // themselves are not compared.
            if (name.contains(u": "_s))
                tiles << name.section(u": "_s, 0, 0);
        }
        QCOMPARE(tiles,
                 (QStringList{u"Total Followers"_s, u"Avg Engagement"_s, u"Total Posts"_s, u"Total Impressions"_s}));
        QAccessibleInterface *chart = firstShown(window.get(), QAccessible::Chart, u"Follower Growth"_s);
        QVERIFY(chart->text(QAccessible::Description).contains(u"Old Town Kitchen "_s));

        QStringList accounts;
        for (QAccessibleInterface *card : allShown(window.get(), QAccessible::ListItem)) {
            accounts << card->text(QAccessible::Name);
            QVERIFY(card->text(QAccessible::Description).startsWith(u"Followers "_s));
        }
        QCOMPARE(accounts.size(), 5);
        QVERIFY(accounts.contains(u"li-9981"_s));
    }

    void theStatesSayWhatTheyAre_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("text");
        QTest::newRow("error") << u"analytics-error"_s << u"Failed to load social analytics"_s;
        QTest::newRow("empty") << u"analytics-empty"_s << u"Connect social accounts to start tracking"_s;
        QTest::newRow("campaigns") << u"analytics-campaigns"_s << u"Campaign reporting is on the way"_s;
    }
    void theStatesSayWhatTheyAre()
    {
        QFETCH(QString, shot);
        QFETCH(QString, text);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // Waits for the text, since a state may appear only after the window is shown.
        QTRY_VERIFY(firstShown(window.get(), QAccessible::StaticText, text));
    }
};

int runSocialAnalyticsAccessibilityTest(int argc, char *argv[])
{
    SocialAnalyticsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_social_analytics_accessibility.moc"
