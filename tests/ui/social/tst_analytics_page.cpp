/*
 * Runs the social analytics page and its follower chart under Qt Test, with a fake HTTP backend in
 * place of the server. Free helpers build the JSON replies and in-memory accounts, and serve() and
 * serveAccounts() register those replies as routes. A page test registers its routes first, then
 * opens the page, because open() returns without waiting for the replies. It then uses QTRY_
 * checks to process events until the expected view appears, and reads the result through
 * accessible names, the view model and the screen snapshot. The backend is shared by the test
 * functions, so init() resets its routes and recorded requests before each one.
 */
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/social/analytics_metric_card.h"
#include "features/social/analytics_page.h"
#include "features/social/campaigns_analytics_page.h"
#include "features/social/follower_chart.h"
#include "features/social/social_section.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QAccessible>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Wraps a payload in the status and data envelope that the success replies here share; the payload
// may be an array or an object.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// One capture of one account, taken at 09:00 UTC on 1 March 2026 plus the given days. The post
// count is fixed at 10, so the expected post total is ten times the number of accounts.
QJsonObject snapshot(const QString &platform, const QString &accountId, int day, qint64 followers, double rate = 0)
{
    const QString at = QDateTime(QDate(2026, 3, 1).addDays(day), QTime(9, 0), Qt::UTC).toString(Qt::ISODate);
    return {{u"platform"_s, platform},
            {u"accountId"_s, accountId},
            {u"capturedAt"_s, at},
            {u"metrics"_s,
             QJsonObject{{u"followers_count"_s, followers}, {u"posts_count"_s, 10}, {u"engagementRate"_s, rate}}}};
}

// Builds an account whose history gains one follower a day and ends exactly at its follower count:
// 900 followers with 2 points gives 899, then 900.
PlatformMetricData account(const QString &name, qint64 followers, int points, const QDate &first = QDate(2026, 1, 1))
{
    PlatformMetricData p;
    p.platform = u"x"_s;
    p.accountName = name;
    p.followers = followers;
    for (int i = 0; i < points; ++i)
        p.followerHistory.append({QDateTime(first.addDays(i), QTime(9, 0)), followers - points + i + 1});
    return p;
}

QStringList tileTexts(SocialSection *section)
{
    QStringList out;
    for (AnalyticsMetricCard *tile : section->tiles())
        out << tile->accessibleName();
    return out;
}

} // namespace

// The analytics page over the fake backend: its states, the range pills, the totals, the chart
// and the account cards, what it tells the assistant, and a close while it loads.
class AnalyticsPageTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    // The fakes last as long as the test object. Members are destroyed in reverse order, so the
    // host goes before the backend.
    RecordingUiHost m_host;

    // Returns right after show(), with no wait, so a caller can still see the loading view. The
    // caller owns the page, and resetting the pointer destroys it.
    std::unique_ptr<AnalyticsPage> open()
    {
        auto page = std::make_unique<AnalyticsPage>(services());
        page->resize(1100, 900);
        page->show();
        return page;
    }

    // Must run before the page or a range pill sends its read. A delay holds the reply back long
    // enough for a test to act while the read is pending.
    void serve(const QJsonArray &snapshots, int delayMs = 0)
    {
        FakeResponse answer = success(snapshots);
        answer.withDelay(delayMs);
        m_backend.on(u"GET"_s, u"/analytics"_s, answer);
    }

    // Gives only ig1 a display name. Other account ids in the snapshots have no entry here, so
    // they appear under the id itself.
    void serveAccounts()
    {
        m_backend.on(u"GET"_s, u"/user/social-media-accounts"_s,
                     success(QJsonObject{{u"accounts"_s, QJsonArray{QJsonObject{{u"platform"_s, u"instagram"_s},
                                                                                {u"accountStatus"_s, u"ACTIVE"_s},
                                                                                {u"platformUserId"_s, u"ig1"_s},
                                                                                {u"displayName"_s, u"Kitchen"_s}}}}}));
    }

private Q_SLOTS:
    // Runs once before the tests; if the sign-in fails, Qt Test runs none of them.
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }

    // Qt Test calls this before each test function and each data row. Clearing the routes also
    // removes the accounts route, so it is registered again last; each test adds its own analytics
    // route.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.setFallback({});
        m_backend.clearRequests();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
        serveAccounts();
    }

    // ---- the chart's rules and the figures' texts ----

    void chartRules()
    {
        QList<PlatformMetricData> ten;
        for (int i = 0; i < 10; ++i)
            ten.append(account(u"a%1"_s.arg(i), 100 + i * 10, i == 3 ? 1 : 3 + i % 2));
        const QList<PlatformMetricData> top = FollowerChart::candidates(ten);
        QStringList names;
        for (const PlatformMetricData &p : top)
            names << p.accountName;
        // a3 has one point only; the eight with most followers of the rest, most first.
        QCOMPARE(names, (QStringList{u"a9"_s, u"a8"_s, u"a7"_s, u"a6"_s, u"a5"_s, u"a4"_s, u"a2"_s, u"a1"_s}));
        // Odd-numbered accounts have four points and even ones three, so a9, a7, a5 and a1 tie for
        // the longest and a9 comes first.
        QCOMPARE(top.at(FollowerChart::axisAccount(top)).accountName, u"a9"_s); // the first of the longest

        // The expected values fit a quarter of the maximum rounded up, never below 1: 8 gives 2
        // and 9 gives 3.
        QCOMPARE(FollowerChart::gridInterval(0), 1);
        QCOMPARE(FollowerChart::gridInterval(8), 2);
        QCOMPARE(FollowerChart::gridInterval(9), 3);
        // These fit a fifth of the point count rounded up: 6 points give 2, and 61 give 13.
        QCOMPARE(FollowerChart::bottomLabelInterval(5), 1);
        QCOMPARE(FollowerChart::bottomLabelInterval(6), 2);
        QCOMPARE(FollowerChart::bottomLabelInterval(61), 13);
        QCOMPARE(FollowerChart::formatCompact(999), u"999"_s);
        QCOMPARE(FollowerChart::formatCompact(1500), u"2K"_s);
        // Rounding does not carry into the next unit, so 999,999 reads 1000K and not 1M.
        QCOMPARE(FollowerChart::formatCompact(999'999), u"1000K"_s);
        QCOMPARE(FollowerChart::formatCompact(2'500'000), u"3M"_s);
        // Whole rates keep one decimal, while 2.57 keeps both of its digits.
        QCOMPARE(SocialSection::engagementText(3), u"3.0%"_s);
        QCOMPARE(SocialSection::engagementText(0), u"0.0%"_s);
        QCOMPARE(SocialSection::engagementText(2.57), u"2.57%"_s);
    }

    // The label counts follow from the interval. Seven points step by 2 and label indexes 0, 2, 4
    // and 6; 61 points step by 13 and label 0, 13, 26, 39 and 52. Rows 60 and 61 sit on either
    // side of the change to month-only text.
    void bottomLabelsFollowTheLongestHistory_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("labels");
        QTest::newRow("a week: every second point, day and month") << 7 << u"Jan 1"_s << 4;
        QTest::newRow("60 points: day and month") << 60 << u"Jan 1"_s << 5;
        QTest::newRow("61 points: months only") << 61 << u"Jan"_s << 5;
    }
    void bottomLabelsFollowTheLongestHistory()
    {
        QFETCH(int, points);
        QFETCH(QString, first);
        QFETCH(int, labels);
        FollowerChart chart;
        // The short account comes first and has more followers, yet the labels must come from the
        // long one; the short one has only two points to label.
        chart.setAccounts({account(u"short"_s, 900, 2), account(u"long"_s, 500, points)});
        const QList<std::pair<int, QString>> shown = chart.bottomLabels();
        QCOMPARE(shown.size(), labels);
        QCOMPARE(shown.first().second, first);
        QCOMPARE(chart.lines().size(), 2);
        // Grid lines stand at multiples of the interval of the largest value.
        const double step = double(FollowerChart::gridInterval(900));
        for (double v : chart.gridValues())
            QCOMPARE(std::fmod(v, step), 0.0);
    }

    // ---- the page ----

    void figuresShowWithTheChartAndAccounts()
    {
        // Totals use the latest snapshot of each account: 1500 + 300 + 40 = 1840 followers, and 3
        // accounts with 10 posts make 30, not 40. The rates 3, 0 and 3 average to 3.0, so the zero
        // rate is left out; counting it would give 2.0.
        serve({snapshot(u"instagram"_s, u"ig1"_s, 0, 1200, 3), snapshot(u"instagram"_s, u"ig1"_s, 1, 1500, 3),
               snapshot(u"instagram"_s, u"ig2"_s, 0, 300), snapshot(u"x"_s, u"x1"_s, 0, 40, 3)});
        auto page = open();
        SocialSection *section = page->section();
        // Read before QTRY_COMPARE starts processing events for the reply.
        QCOMPARE(section->view(), SocialSection::View::loading);
        QTRY_COMPARE(section->view(), SocialSection::View::data);
        QCOMPARE(tileTexts(section), (QStringList{u"Total Followers: 1.8K"_s, u"Avg Engagement: 3.0%"_s,
                                                  u"Total Posts: 30"_s, u"Total Impressions: 0"_s}));
        FollowerChart *chart = section->chart();
        QVERIFY(chart);
        QCOMPARE(chart->lines().size(), 1); // only Kitchen has two points
        QCOMPARE(chart->accessibleName(), u"Follower Growth"_s);
        QVERIFY(chart->accessibleDescription().contains(u"Kitchen 2K"_s));
        QStringList cards;
        for (QWidget *card : section->accountCards())
            cards << card->accessibleName();
        QCOMPARE(cards, (QStringList{u"Kitchen"_s, u"ig2"_s, u"x1"_s}));

        // The assistant gets the exact 1840, where the tile shows the rounded 1.8K.
        const std::optional<ScreenSnapshot> snap = page->buildScreenSnapshot();
        QVERIFY(snap);
        QCOMPARE(snap->source, u"analytics.social"_s);
        const ScreenSnapshotModule &module = snap->modules.first();
        QCOMPARE(module.moduleId, u"analytics.social"_s);
        QCOMPARE(module.title, u"SM analytics"_s);
        QCOMPARE(module.itemCount, 3);
        QCOMPARE(module.summary, u"1840 followers, 30 posts"_s);
        QCOMPARE(module.envelope.value(u"timeRange"_s).toString(), u"1M"_s);
        QCOMPARE(module.envelope.value(u"totalFollowers"_s).toInteger(), 1840);
        const QJsonObject first = module.envelope.value(u"platforms"_s).toArray().first().toObject();
        QCOMPARE(first.value(u"account"_s).toString(), u"Kitchen"_s);
        QCOMPARE(first.value(u"engagementRate"_s).toDouble(), 3.0);
    }

    // A successful reply with an empty list leads to the empty view, not the error view, even
    // though an account is connected. The screen snapshot is still built, with zero counts.
    void noSnapshotsIsTheEmptyState()
    {
        serve({});
        auto page = open();
        QTRY_COMPARE(page->section()->view(), SocialSection::View::empty);
        const std::optional<ScreenSnapshot> snap = page->buildScreenSnapshot();
        QCOMPARE(snap->modules.first().itemCount, 0);
        QCOMPARE(snap->modules.first().envelope.value(u"totalPosts"_s).toInteger(), 0);
    }

    // A failed read shows the error; the pills are the way out of it.
    void theErrorGivesWayToAnotherRange()
    {
        m_backend.on(u"GET"_s, u"/analytics"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        auto page = open();
        QTRY_COMPARE(page->section()->view(), SocialSection::View::error);
        QAccessibleInterface *error =
            QAccessible::queryAccessibleInterface(page->findChild<QWidget *>(u"analyticsError"_s));
        QCOMPARE(error->text(QAccessible::Name), u"Failed to load social analytics"_s);

        // This drops the accounts route along with the failing one, so both have to be served
        // again before the click triggers a new read.
        m_backend.clearRoutes();
        serveAccounts();
        serve({snapshot(u"x"_s, u"x1"_s, 0, 40)});
        AnalyticsRangePill *week = page->rangePills().at(1);
        QTest::mouseClick(week, Qt::LeftButton);
        // The click is handled synchronously, so the view is already loading when it returns.
        QCOMPARE(page->section()->view(), SocialSection::View::loading);
        QTRY_COMPARE(page->section()->view(), SocialSection::View::data);
        QCOMPARE(page->viewModel()->timeRange(), TimeRange::week);
    }

    // The pills read as radio buttons, the chosen one checked; the chosen one again sends nothing.
    void pillsChooseTheRange()
    {
        serve({snapshot(u"x"_s, u"x1"_s, 0, 40)});
        auto page = open();
        QTRY_COMPARE(page->section()->view(), SocialSection::View::data);
        QStringList labels;
        for (AnalyticsRangePill *pill : page->rangePills()) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(pill);
            // A star marks the checked pill, so one comparison covers both the order and the
            // choice.
            labels << a->text(QAccessible::Name) + (a->state().checked ? u"*"_s : QString());
            QVERIFY(a->state().checkable);
        }
        QCOMPARE(labels, (QStringList{u"1D"_s, u"1W"_s, u"1M*"_s, u"3M"_s, u"1Y"_s}));

        QTest::mouseClick(page->rangePills().at(2), Qt::LeftButton);
        QVERIFY(!page->viewModel()->isLoading());
        QTest::mouseClick(page->rangePills().at(3), Qt::LeftButton);
        QTRY_COMPARE(page->section()->view(), SocialSection::View::data);
        // One read from opening and one from 3M; a read sent by the repeated 1M click would make
        // three.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/analytics"_s).size(), 2);
        QVERIFY(QAccessible::queryAccessibleInterface(page->rangePills().at(3))->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(page->rangePills().at(2))->state().checked);
        QCOMPARE(page->buildScreenSnapshot()->modules.first().envelope.value(u"timeRange"_s).toString(), u"3M"_s);
    }

    // Closing the page while it loads drops the reads on the way, and nothing reaches it after.
    void closingMidLoadDropsTheReads()
    {
        serve({snapshot(u"x"_s, u"x1"_s, 0, 40)}, 400);
        auto page = open();
        // Waits until the backend has the request, so that the close falls within the 400 ms delay
        // and not before the read was sent.
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/analytics"_s).size(), 1);
        // Attached after loading has begun, so it counts only signals from here on.
        QSignalSpy changed(page->viewModel(), &AnalyticsViewModel::changed);
        page.reset();
        QTRY_VERIFY(m_backend.requestsTo(u"GET"_s, u"/analytics"_s).first().clientClosedEarly);
        QCOMPARE(changed.count(), 0);
    }

    // The placeholder is built without services and must send no request; init() has emptied the
    // request list, so any entry would come from this test.
    void campaignsPlaceholder()
    {
        CampaignsAnalyticsPage page;
        page.resize(900, 700);
        page.show();
        QWidget *title = page.findChild<QWidget *>(u"campaignsAnalyticsTitle"_s);
        QVERIFY(title);
        QCOMPARE(title->accessibleName(), u"Campaign reporting is on the way"_s);
        QCOMPARE(page.inputs().title, u"Campaigns Analytics"_s);
        QVERIFY(m_backend.requests().isEmpty());
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(AnalyticsPageTest)
#include "tst_analytics_page.moc"
