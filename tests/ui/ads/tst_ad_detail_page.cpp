/*
 * Drives the campaign detail page in an app window against a fake HTTP backend and checks the
 * titles, sentences, labels and requests that result. Before each case, init() registers routes
 * that read m_stats, m_adSets and m_ads when a request arrives, so a case fills those members,
 * calls open() and then waits for the page to catch up. Pages opened in one case share a window, a
 * router and an ads view model, so figures loaded for one are there for the next. cleanup() lets
 * running reads end before it closes the window. sparkline() builds its own rows and needs no
 * window.
 */
#include "tst_ad_detail_page.h"

#include "app/root_scope.h"
#include "config/env_config.h"
#include "features/ads/ad_detail_page.h"
#include "features/ads/ad_detail_texts.h"
#include "features/ads/ad_sets_section.h"
#include "features/ads/daily_trend_card.h"
#include "kit/media_image.h"
#include "kit/media_tile.h"
#include "kit/toast_queue.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_tokens.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "view_models/ads_view_model.h"
#include "widget_ui_host.h"

#include <QDesktopServices>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// The four arguments are independent: ctr is not worked out from the others. campaignJson() with
// 900 impressions passes 10 clicks and still says 1.2.
QJsonObject metricsJson(qint64 impressions, qint64 clicks, double spend, double ctr)
{
    return QJsonObject{{u"impressions"_s, impressions},
                       {u"clicks"_s, clicks},
                       {u"spend"_s, spend},
                       {u"ctr"_s, ctr},
                       {u"cpc"_s, 1.5},
                       {u"cpm"_s, 12},
                       {u"currency"_s, u"USD"_s}};
}

// An empty name stays in the object as an empty string; handedOverOrFound() uses that to reach the
// page's substitute title.
QJsonObject campaignJson(const QString &id, const QString &name, qint64 impressions)
{
    return QJsonObject{{u"id"_s, id},
                       {u"name"_s, name},
                       {u"status"_s, u"ACTIVE"_s},
                       {u"objective"_s, u"OUTCOME_SALES"_s},
                       {u"metrics"_s, metricsJson(impressions, 10, 50, 1.2)}};
}

// totalStats is a fixed block, not the sum of the campaigns passed in, so it says nothing about
// what a case put in the list.
QJsonObject accountJson(const QJsonArray &campaigns)
{
    return QJsonObject{{u"adAccountId"_s, u"act_1"_s},
                       {u"displayName"_s, u"Kitchen"_s},
                       {u"totalStats"_s, metricsJson(1000, 10, 50, 1)},
                       {u"campaigns"_s, campaigns}};
}

FakeResponse envelope(const QJsonArray &data)
{
    return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, data}});
}

// Has the id and account that the JSON helpers use, but a name of its own. A title of "Given"
// therefore shows that the page took the handed-over object, and another name that it looked the
// campaign up. Conversions and reach are not set here; describe() adds them where a row asks for
// them.
AdCampaignMetrics given(const QString &platform = u"meta"_s)
{
    AdCampaignMetrics c;
    c.id = u"c1"_s;
    c.name = u"Given"_s;
    c.platform = platform;
    c.status = CampaignStatus::active;
    c.adAccountId = u"act_1"_s;
    c.metrics.impressions = 12300;
    c.metrics.clicks = 410;
    c.metrics.ctr = 3.33;
    c.metrics.spend = 125;
    c.metrics.currency = u"USD"_s;
    return c;
}

QJsonObject adSetJson(const QString &id, const QString &name)
{
    return QJsonObject{{u"id"_s, id},
                       {u"name"_s, name},
                       {u"status"_s, u"ACTIVE"_s},
                       {u"optimizationGoal"_s, u"LINK_CLICKS"_s},
                       {u"lifetimeBudget"_s, 1500},
                       {u"metrics"_s, metricsJson(5000, 50, 0, 1)}};
}

QJsonObject adSetAccount(const QJsonArray &adSets) { return {{u"adAccountId"_s, u"act_1"_s}, {u"adSets"_s, adSets}}; }

// Carries "error" in place of "adSets". The name is also the account id, so two failed accounts in
// one answer need different names to count as two.
QJsonObject failedAccount(const QString &name)
{
    return {{u"adAccountId"_s, name}, {u"displayName"_s, name}, {u"error"_s, u"token expired"_s}};
}

// The search goes through the whole subtree, so text in nested cards is found. Text shown by other
// widget types is not, nor is the text of root itself.
QStringList texts(QWidget *root)
{
    QStringList out;
    for (ElidedText *t : root->findChildren<ElidedText *>())
        out << t->text();
    return out;
}

} // namespace

// Runs once, before the first case. If the check fails here, Qt Test skips the test functions.
void AdDetailPageTest::initTestCase()
{
    AppFonts::ensureLoaded();
    QVERIFY(startSignedInWithFakeBackend(m_backend, m_host));
}

// Runs before each test function and, for those with a _data() function, before each data row. A
// row therefore starts with empty answers, no recorded requests and no toasts, and request counts
// such as "exactly 1" hold per row.
void AdDetailPageTest::init()
{
    clearTestFiles();
    m_backend.clearRoutes();
    m_backend.clearRequests();
    EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
    storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    m_host.clear();
    ToastQueue::instance()->clear();
    m_stats.clear();
    m_adSets.clear();
    m_ads = {};
    const QJsonObject none{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}};
    // No case checks these two routes; they answer with a successful empty list.
    m_backend.on(u"GET"_s, u"/user/operates-subjects"_s, FakeResponse::json(none));
    m_backend.on(u"GET"_s, u"/conversations"_s, FakeResponse::json(none));
    // The map is read when the request arrives, so a case may fill m_stats after this registration
    // as long as it does so before the page asks. A platform with no entry gets an empty array,
    // which is a success without accounts and not an error.
    m_backend.on(u"POST"_s, u"/ads-analytics/stats"_s,
                 [this](const FakeRequest &r) { return envelope(m_stats.value(r.queryValue(u"platform"_s))); });
    // Two accounts report for 2024-03-05, with 40 and 2 impressions, and the first lists its newer
    // day before the older one. trendIsPlatformWide() relies on both: the days must be added up
    // and put in order.
    m_backend.on(u"POST"_s, u"/ads-analytics/daily"_s, [](const FakeRequest &r) {
        if (r.queryValue(u"platform"_s) != u"meta")
            return envelope({});
        return envelope(
            {QJsonObject{{u"adAccountId"_s, u"act_1"_s},
                         {u"daily"_s, QJsonArray{QJsonObject{{u"date"_s, u"2024-03-05"_s}, {u"impressions"_s, 40}},
                                                 QJsonObject{{u"date"_s, u"2024-03-04"_s}, {u"impressions"_s, 10}}}}},
             QJsonObject{{u"adAccountId"_s, u"act_2"_s},
                         {u"daily"_s, QJsonArray{QJsonObject{{u"date"_s, u"2024-03-05"_s}, {u"impressions"_s, 2}}}}}});
    });
    m_backend.on(u"GET"_s, u"/ads-management/adsets"_s,
                 [this](const FakeRequest &r) { return envelope(m_adSets.value(r.queryValue(u"platform"_s))); });
    // Answers with the same ads whichever ad set is asked for; adsOfAnAdSet() checks the adSetId
    // in the recorded request instead.
    m_backend.on(u"GET"_s, u"/ads-management/ads"_s, [this](const FakeRequest &) {
        return envelope({QJsonObject{{u"adAccountId"_s, u"act_1"_s}, {u"ads"_s, m_ads}}});
    });
    AuthService::instance().setSessionContextForTesting(operatorSession());
    AuthState::instance().setSignInInProgress(false);
    AuthState::instance().setAuthenticated(true);
}

void AdDetailPageTest::cleanup()
{
    // A read still on its way would reach the next case's backend after its requests were cleared.
    if (m_app.scope) {
        // Pending events run first, so that a read they start is seen by the isReading() check
        // after them. Without a window, as in sparkline(), there is no scope to wait for.
        drainEvents();
        QTRY_VERIFY(!m_app.scope->ads().isReading());
    }
    m_app.close();
}

// Gives null when the window can't be opened or the current page is of another type, so callers
// check the result before using it. Leaving out extra means that nothing is handed over and the
// page has to find the campaign by its address.
AdDetailPage *AdDetailPageTest::open(const QString &location, const QVariant &extra)
{
    // Only the first call in a case opens the window. Later calls push onto the same router, which
    // is what lets a case test the cache with a second page.
    if (!m_app.window && !m_app.open(QSize(1280, 900)))
        return nullptr;
    m_app.router->push(location, extra);
    return qobject_cast<AdDetailPage *>(m_app.router->currentPage());
}

// A handed-over campaign is shown as given; without one the campaign is found by id and platform
// text once the figures are in, and a missing one is said.
void AdDetailPageTest::handedOverOrFound()
{
    m_stats[u"meta"_s] = {
        accountJson({campaignJson(u"c1"_s, u"From the list"_s, 900), campaignJson(u"c2"_s, QString(), 0)})};
    // The list holds a campaign with the same id under another name, so this also shows that the
    // handed-over object wins over the loaded one.
    AdDetailPage *page = open(u"/ads/meta/c1"_s, QVariant::fromValue(given()));
    QVERIFY(page);
    QCOMPARE(page->face(), AdDetailPage::Face::content);
    QCOMPARE(page->title(), u"Given"_s);
    QCOMPARE(page->narrative(), u"Reached 12.3K people on Meta, drew 410 clicks (3.33% CTR) and cost $125.00."_s);
    QVERIFY(texts(page).contains(u"Campaign · c1"_s));

    page = open(u"/ads/meta/c1"_s);
    QVERIFY(page);
    // The figures arrive over the network, so the face is awaited; once it is content, the title
    // can be compared at once.
    QTRY_COMPARE(page->face(), AdDetailPage::Face::content);
    QCOMPARE(page->title(), u"From the list"_s);
    QVERIFY(texts(page).contains(u"outcome sales"_s));
    // c2 is in the list with an empty name, so it is found and the title falls back to "Campaign".
    page = open(u"/ads/meta/c2"_s);
    QTRY_COMPARE(page->face(), AdDetailPage::Face::content);
    QCOMPARE(page->title(), u"Campaign"_s);
    // The first id is in no list. The other two use c1, which exists under meta only, so a lookup
    // by id alone would wrongly find it.
    for (const QString &missing : {u"/ads/meta/nope"_s, u"/ads/google/c1"_s, u"/ads/tiktok/c1"_s}) {
        page = open(missing);
        QVERIFY(page);
        QTRY_COMPARE(page->face(), AdDetailPage::Face::notFound);
        QCOMPARE(page->title(), u"Campaign"_s);
    }
}

// Each row gives the figures and status of one campaign with the sentence and card labels they
// must lead to. Rows with impressions expect a sentence built from the figures; rows with none
// expect one chosen by status.
void AdDetailPageTest::describe_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("status");
    QTest::addColumn<qint64>("impressions");
    QTest::addColumn<qint64>("clicks");
    QTest::addColumn<double>("ctr");
    QTest::addColumn<double>("spend");
    QTest::addColumn<bool>("conversions");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("cards");

    const QStringList six{u"Impressions"_s, u"Clicks"_s, u"CTR"_s, u"Spend"_s, u"CPC"_s, u"CPM"_s};
    QTest::newRow("high CTR, costly")
        << u"meta"_s << u"ACTIVE"_s << qint64(12300) << qint64(410) << 3.33 << 125.0 << false
        << u"Reached 12.3K people on Meta, drew 410 clicks (3.33% CTR) and cost $125.00."_s << six;
    // A zero drops its part of the sentence but not its card: clicks and cost go unmentioned, yet
    // all six cards stay. 950 is below a thousand and is written out in full.
    QTest::newRow("no clicks, no spend") << u"google"_s << u"ACTIVE"_s << qint64(950) << qint64(0) << 0.0 << 0.0
                                         << false << u"Reached 950 people on Google."_s << six;
    // With no clicks the cost joins the first part directly, by "and" without a comma. The
    // conversions flag adds two cards after the usual six.
    QTest::newRow("spend without clicks")
        << u"linkedin"_s << u"ACTIVE"_s << qint64(2000) << qint64(0) << 0.0 << 80.0 << true
        << u"Reached 2.0K people on LinkedIn and cost $80.00."_s << six + QStringList{u"Conversions"_s, u"Reach"_s};
    // A paused ad set gives the sentence for a paused campaign, while the billing row further down
    // has wording of its own although it is a pause too.
    QTest::newRow("an ad set paused") << u"meta"_s << u"META_ADSET_PAUSED"_s << qint64(0) << qint64(0) << 0.0 << 0.0
                                      << false
                                      << u"This campaign is paused on Meta — nothing reached anyone in the current "
                                         u"window. Resume it from Meta Ads Manager when you're ready."_s
                                      << six;
    QTest::newRow("pending deletion") << u"linkedin"_s << u"LINKEDIN_PENDING_DELETION"_s << qint64(0) << qint64(0)
                                      << 0.0 << 0.0 << false
                                      << u"This campaign is archived on LinkedIn. Numbers below are whatever ran "
                                         u"before it was put away."_s
                                      << six;
    QTest::newRow("billing") << u"meta"_s << u"META_PENDING_BILLING_INFO"_s << qint64(0) << qint64(0) << 0.0 << 0.0
                             << false
                             << u"Meta paused this — billing info is missing. Update the card on file in Meta Ads "
                                u"Manager and it'll resume."_s
                             << six;
    QTest::newRow("no status") << u"google"_s << QString() << qint64(0) << qint64(0) << 0.0 << 0.0 << false
                               << u"Google hasn't reported any impressions for this campaign in the current window. "
                                  u"Either it's brand-new, paused, or the numbers haven't synced yet."_s
                               << six;
}

// The sentence under "What I am seeing" and the stat cards, through a handed-over campaign.
void AdDetailPageTest::describe()
{
    QFETCH(QString, platform);
    QFETCH(QString, status);
    QFETCH(qint64, impressions);
    QFETCH(qint64, clicks);
    QFETCH(double, ctr);
    QFETCH(double, spend);
    QFETCH(bool, conversions);
    QFETCH(QString, sentence);
    QFETCH(QStringList, cards);
    AdCampaignMetrics c = given(platform);
    // An empty status in the table stands for a status that was not reported, so it is passed on
    // as nullopt and not as an empty text to parse.
    c.status = parseCampaignStatus(status.isEmpty() ? std::nullopt : std::optional(status));
    c.metrics.impressions = impressions;
    c.metrics.clicks = clicks;
    c.metrics.ctr = ctr;
    c.metrics.spend = spend;
    // The two extra cards appear only when these values are set, so they are left alone in the
    // other rows.
    if (conversions) {
        c.metrics.conversions = 3;
        c.metrics.reach = 1500;
    }
    AdDetailPage *page = open(u"/ads/"_s + platform + u"/c1"_s, QVariant::fromValue(c));
    QVERIFY(page);
    QCOMPARE(page->narrative(), sentence);
    QStringList labels;
    for (const auto &card : page->statCards())
        labels << card.first;
    QCOMPARE(labels, cards);
    // Positions 3 and 2 are Spend and CTR, which the label comparison just above has confirmed.
    // Zero is a bare "0" without a currency sign, or "0%" without decimals; otherwise two decimals
    // are used, as in "$125.00" and "3.33%".
    QCOMPARE(page->statCards().at(3).second, spend == 0 ? u"0"_s : u"$"_s + QString::number(spend, 'f', 2));
    QCOMPARE(page->statCards().at(2).second, ctr == 0 ? u"0%"_s : QString::number(ctr, 'f', 2) + u'%');
}

// The left labels split the range from zero to the largest value into thirds and round them: 100
// gives 0, 33, 67 and 100.
void AdDetailPageTest::sparkline_data()
{
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QList<qint64>>("values");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("bottom");

    QTest::newRow("one day") << QStringList{u"2024-03-05"_s} << QList<qint64>{100}
                             << QStringList{u"0"_s, u"33"_s, u"67"_s, u"100"_s} << QStringList{u"03/05"_s};
    // With nothing above zero there is no range to split, so the scale runs from 0 to 1 with two
    // labels.
    QTest::newRow("all zero") << QStringList{u"2024-03-05"_s, u"2024-03-06"_s} << QList<qint64>{0, 0}
                              << QStringList{u"0"_s, u"1"_s} << QStringList{u"03/05"_s, u"03/06"_s};
    // Dates missing between rows are not filled in: seven days give seven points. Labels go by
    // position and not by calendar, so positions 0, 2, 4 and 6 have text and the others are empty.
    QTest::newRow("gaps, every second day labelled")
        << QStringList{u"2024-03-01"_s, u"2024-03-03"_s, u"2024-03-04"_s, u"2024-03-08"_s,
                       u"2024-03-09"_s, u"2024-03-10"_s, u"2024-03-20"_s}
        << QList<qint64>{3000, 0, 1500, 0, 0, 600, 900} << QStringList{u"0"_s, u"1.0K"_s, u"2.0K"_s, u"3.0K"_s}
        << QStringList{u"03/01"_s, QString(), u"03/04"_s, QString(), u"03/09"_s, QString(), u"03/20"_s};
    // A day that can't be split at dashes is shown as it came.
    QTest::newRow("a day without dashes") << QStringList{u"20240305"_s} << QList<qint64>{3}
                                          << QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s} << QStringList{u"20240305"_s};
}

// The chart's points, grid labels and day labels, from the rows as the model holds them.
void AdDetailPageTest::sparkline()
{
    QFETCH(QStringList, days);
    QFETCH(QList<qint64>, values);
    QFETCH(QStringList, left);
    QFETCH(QStringList, bottom);
    QList<AdDailyMetric> rows;
    // Each day split over two accounts, in no order: they add up.
    for (qsizetype i = days.size() - 1; i >= 0; --i) {
        rows.append(AdDailyMetric{days.at(i), u"meta"_s, values.at(i) / 2, 0, 0});
        // The second part is the remainder, not another half, so odd values keep their sum: 3
        // becomes 1 and 2.
        rows.append(AdDailyMetric{days.at(i), u"meta"_s, values.at(i) - values.at(i) / 2, 0, 0});
        // A row of another platform for the same day; if it weren't filtered out, each value would
        // be 999 too high.
        rows.append(AdDailyMetric{days.at(i), u"google"_s, 999, 0, 0});
    }
    const AdsDailySeries series = AdsDailySeries::of(rows, u"meta"_s);
    QCOMPARE(series.days, days);
    QCOMPARE(series.impressions, values);
    const SparklineScale scale = SparklineScale::of(series);
    QCOMPARE(scale.leftLabels, left);
    QCOMPARE(scale.bottomLabels, bottom);
    AdsSparkline chart;
    chart.resize(400, 180);
    chart.setSeries(series);
    const QList<QPointF> points = chart.points();
    QCOMPARE(points.size(), days.size());
    // Each data row must list at least one value, since max_element on an empty list gives an end
    // iterator that can't be read.
    qint64 largest = *std::max_element(values.begin(), values.end());
    // Points must run strictly left to right. The largest value has to stay below the top edge,
    // and a zero has to lie on the base line, at 158 in this chart of height 180. In the all-zero
    // row the largest value is 0, so only the base line check applies.
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (i > 0)
            QVERIFY(points.at(i).x() > points.at(i - 1).x());
        if (values.at(i) == largest && largest > 0)
            QVERIFY(points.at(i).y() > 0);
        if (values.at(i) == 0)
            QCOMPARE(points.at(i).y(), chart.height() - 22.0);
    }
}

// The trend sums the platform's rows of every account per day, and says why when there are none.
void AdDetailPageTest::trendIsPlatformWide()
{
    // The figures come in once, as the list page's first load would bring them.
    m_stats[u"meta"_s] = {accountJson({campaignJson(u"c1"_s, u"Found"_s, 900)})};
    // Opened without a campaign, so reaching the content face proves that the figures have been
    // loaded before the page under test opens.
    AdDetailPage *page = open(u"/ads/meta/c1"_s);
    QVERIFY(page);
    QTRY_COMPARE(page->face(), AdDetailPage::Face::content);
    page = open(u"/ads/meta/c1"_s, QVariant::fromValue(given()));
    QTRY_VERIFY(page->trend()->showsChart());
    QCOMPARE(page->trend()->sparkline()->series().days, (QStringList{u"2024-03-04"_s, u"2024-03-05"_s}));
    // 42 is 40 from act_1 plus 2 from act_2. The campaign belongs to act_1, so a trend limited to
    // its own account would show 40.
    QCOMPARE(page->trend()->sparkline()->series().impressions, (QList<qint64>{10, 42}));
    QVERIFY(!page->trend()->sparkline()->accessibleName().isEmpty());
    // The daily route answers any platform but meta with an empty list, which must lead to the
    // text and not to an empty chart.
    page = open(u"/ads/google/c1"_s, QVariant::fromValue(given(u"google"_s)));
    QTRY_COMPARE(page->trend()->emptyText(), u"No daily data for this window yet."_s);
}

// The audiences are asked for once per campaign, and not again while the answer is out.
void AdDetailPageTest::adSetsAskedOnce()
{
    m_adSets[u"meta"_s] = {adSetAccount({adSetJson(u"as1"_s, u"Locals"_s)})};
    // The hold has to be in place before the page opens, or the answer could arrive before the
    // skeleton is checked.
    const int hold = m_backend.holdBack(u"GET"_s, u"/ads-management/adsets"_s);
    AdDetailPage *page = open(u"/ads/meta/c1"_s, QVariant::fromValue(given()));
    QVERIFY(page);
    QVERIFY(m_backend.waitForHeld(1));
    QVERIFY(page->adSets()->showsSkeleton());
    // Signals a model change by hand while the answer is held, which gives the page a reason to
    // ask again.
    Q_EMIT m_app.scope->ads().changed();
    drainEvents();
    // A wrong second request might still be on its way, so the network has to settle before
    // requests are counted; the held one is already recorded.
    QVERIFY(settleNetwork(m_backend));
    QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/ads-management/adsets"_s).size(), 1);
    const FakeRequest asked = m_backend.requestsTo(u"GET"_s, u"/ads-management/adsets"_s).first();
    QCOMPARE(asked.queryValue(u"campaignId"_s), u"c1"_s);
    m_backend.release(hold);
    QTRY_COMPARE(page->adSets()->rows().size(), 1);
    // A second page of the same campaign reads the cache.
    page = open(u"/ads/meta/c1"_s, QVariant::fromValue(given()));
    QTRY_COMPARE(page->adSets()->rows().size(), 1);
    QVERIFY(settleNetwork(m_backend));
    QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/ads-management/adsets"_s).size(), 1);
}

// Each row sets the whole answer of the ad sets route. An account with an empty adSets list has
// answered; only one with an error counts towards the banner.
void AdDetailPageTest::adSetFaces_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QJsonArray>("accounts");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("empty");

    QTest::newRow("one account failed") << u"google"_s
                                        << QJsonArray{adSetAccount({adSetJson(u"as1"_s, u"Locals"_s)}),
                                                      failedAccount(u"Events"_s)}
                                        << u"One account didn't respond"_s << 1 << QString();
    // With no rows because accounts failed, the empty text stays blank: the banner is the
    // explanation, and "no audiences" would be untrue.
    QTest::newRow("two accounts failed") << u"meta"_s << QJsonArray{failedAccount(u"A"_s), failedAccount(u"B"_s)}
                                         << u"2 accounts didn't respond"_s << 0 << QString();
    QTest::newRow("LinkedIn, none") << u"linkedin"_s << QJsonArray{adSetAccount({})} << QString() << 0
                                    << u"LinkedIn doesn't break audiences out as a separate layer — their \"Campaign\" "
                                       u"already sits at the audience tier, so the targeting numbers live on the "
                                       u"campaign row above."_s;
    QTest::newRow("Meta, none") << u"meta"_s << QJsonArray{adSetAccount({})} << QString() << 0
                                << u"No audiences set up under this campaign yet."_s;
}

// The banner of failed accounts, the rows of those that answered, or the empty text.
void AdDetailPageTest::adSetFaces()
{
    QFETCH(QString, platform);
    QFETCH(QJsonArray, accounts);
    QFETCH(QString, banner);
    QFETCH(int, rows);
    QFETCH(QString, empty);
    m_adSets[platform] = accounts;
    AdDetailPage *page = open(u"/ads/"_s + platform + u"/c1"_s, QVariant::fromValue(given(platform)));
    QVERIFY(page);
    QTRY_VERIFY(!page->adSets()->showsSkeleton());
    // banner() is null when no account failed; that is mapped to an empty text so that one
    // comparison covers both cases.
    QCOMPARE(page->adSets()->banner() ? page->adSets()->banner()->accessibleName() : QString(), banner);
    QCOMPARE(page->adSets()->rows().size(), rows);
    QCOMPARE(page->adSets()->emptyText(), empty);
    if (rows > 0)
        QVERIFY(texts(page->adSets()).contains(u"$1.5K total"_s) && texts(page->adSets()).contains(u"link clicks"_s));
}

// Opening an audience asks for its ads once; each ad shows its assets, else its preview, else
// a placeholder.
void AdDetailPageTest::adsOfAnAdSet()
{
    // The empty name makes the row show its substitute title, checked below. The three ads then
    // cover two assets, a preview address alone, and neither.
    m_adSets[u"meta"_s] = {adSetAccount({adSetJson(u"as1"_s, QString())})};
    m_ads = {QJsonObject{{u"id"_s, u"a1"_s},
                         {u"name"_s, u"Photo"_s},
                         {u"creativeType"_s, u"VIDEO_AD"_s},
                         {u"assets"_s,
                          QJsonArray{QJsonObject{{u"type"_s, u"image"_s}, {u"url"_s, u"https://x.test/1.png"_s}},
                                     QJsonObject{{u"type"_s, u"image"_s}, {u"url"_s, u"https://x.test/2.png"_s}}}}},
             QJsonObject{
                 {u"id"_s, u"a2"_s}, {u"name"_s, u"Preview"_s}, {u"creativePreviewUrl"_s, u"https://x.test/p.png"_s}},
             QJsonObject{{u"id"_s, u"a3"_s}, {u"name"_s, QString()}}};
    AdDetailPage *page = open(u"/ads/meta/c1"_s, QVariant::fromValue(given()));
    QVERIFY(page);
    QTRY_COMPARE(page->adSets()->rows().size(), 1);
    AdSetRow *row = page->adSets()->rows().first();
    QVERIFY(texts(row).contains(u"(untitled audience)"_s));
    // The ads must not be fetched along with the audiences; the request belongs to the click that
    // follows.
    QVERIFY(m_backend.requestsTo(u"GET"_s, u"/ads-management/ads"_s).isEmpty());
    QTest::mouseClick(row->header(), Qt::LeftButton);
    // row->ads() may still be null while the macro retries, so that counts as zero rows until the
    // answer is in.
    QTRY_COMPARE(row->ads() ? row->ads()->adRows().size() : 0, 3);
    const QList<QWidget *> ads = row->ads()->adRows();
    QCOMPARE(ads.at(0)->findChild<MediaCarousel *>()->tiles().size(), 2);
    // The creative type is only put in lower case and keeps its underscore, unlike the objective,
    // where OUTCOME_SALES becomes "outcome sales".
    QVERIFY(texts(ads.at(0)).contains(u"video_ad"_s));
    QCOMPARE(ads.at(1)->findChild<MediaCarousel *>()->tiles().size(), 1);
    QVERIFY(!ads.at(2)->findChild<MediaCarousel *>());
    QVERIFY(ads.at(2)->findChild<MediaPlaceholder *>());
    QVERIFY(texts(ads.at(2)).contains(u"(untitled ad)"_s));
    // Closing and opening again must show the ads already held. The count after the network has
    // settled would be 2 if each opening asked anew.
    QTest::mouseClick(row->header(), Qt::LeftButton);
    QVERIFY(!row->isExpanded());
    QTest::mouseClick(row->header(), Qt::LeftButton);
    QVERIFY(row->isExpanded());
    QVERIFY(settleNetwork(m_backend));
    QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/ads-management/ads"_s).size(), 1);
    QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/ads-management/ads"_s).first().queryValue(u"adSetId"_s), u"as1"_s);
}

// A video tile goes to the system only through the host's allow-list: a file address opens nothing.
void AdDetailPageTest::videoTileKeepsToTheAllowList()
{
    struct Catcher : QObject {
        QList<QUrl> seen;
        Q_INVOKABLE void take(const QUrl &url) { seen << url; }
    } catcher;
    QDesktopServices::setUrlHandler(u"file"_s, &catcher, "take");
    m_adSets[u"meta"_s] = {adSetAccount({adSetJson(u"as1"_s, u"Locals"_s)})};
    m_ads = {QJsonObject{
        {u"id"_s, u"a1"_s},
        {u"name"_s, u"Clip"_s},
        {u"assets"_s, QJsonArray{QJsonObject{{u"type"_s, u"video"_s}, {u"url"_s, u"file:///etc/passwd"_s}}}}}};
    WidgetUiHost real;
    // Replaces the shared test host for this case, so that the click goes through the WidgetUiHost
    // code.
    UiHost::setInstance(&real);
    AdDetailPage *page = open(u"/ads/meta/c1"_s, QVariant::fromValue(given()));
    QVERIFY(page);
    QTRY_COMPARE(page->adSets()->rows().size(), 1);
    QTest::mouseClick(page->adSets()->rows().first()->header(), Qt::LeftButton);
    MediaCarousel *carousel = nullptr;
    // The carousel exists only after the ads have arrived, so the lookup is repeated and its
    // result kept for the click. The extra parentheses mark the assignment as intended.
    QTRY_VERIFY((carousel = page->adSets()->rows().first()->findChild<MediaCarousel *>()));
    QTest::mouseClick(carousel->tiles().first(), Qt::LeftButton);
    drainEvents();
    // The shared host and the default handling of file addresses are put back ahead of the last
    // check, because a failing QVERIFY returns at once.
    UiHost::setInstance(&m_host);
    QDesktopServices::unsetUrlHandler(u"file"_s);
    QVERIFY(catcher.seen.isEmpty());
}

// Without a handed-over campaign the skeleton and "Loading…" stay until the figures are in.
void AdDetailPageTest::skeletonUntilTheFirstLoad()
{
    m_stats[u"meta"_s] = {accountJson({campaignJson(u"c1"_s, u"Found"_s, 900)})};
    const int hold = m_backend.holdBack(u"POST"_s, u"/ads-analytics/stats"_s);
    AdDetailPage *page = open(u"/ads/meta/c1"_s);
    QVERIFY(page);
    // Waits until the request has reached the backend and is held there. The page is then certain
    // to be between asking and answer when its face and title are read.
    QVERIFY(m_backend.waitForHeld(1));
    QCOMPARE(page->face(), AdDetailPage::Face::skeleton);
    QCOMPARE(page->title(), u"Loading…"_s);
    m_backend.release(hold);
    QTRY_COMPARE(page->face(), AdDetailPage::Face::content);
    QCOMPARE(page->title(), u"Found"_s);
}

// Supplies main() with an application object and runs the test slots: initTestCase() once, then
// init(), the case and cleanup() for each case or data row.
QTEST_MAIN(AdDetailPageTest)
