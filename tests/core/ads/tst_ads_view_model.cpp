/*
 * Runs AdsViewModel against a fake HTTP backend and compares its public state, the requests sent
 * and the answers of its tasks with expected lines. The backend, the host and the AuthState
 * singleton are shared between tests, so init() brings them back to a known state before the next
 * one. serveWindowFigures() answers with the length of the asked window as the impressions, which
 * lets a test tell from a figure which window it came from. Where the interleaving matters, a test
 * holds a route back, waits until the requests have arrived, acts on the view model and only then
 * releases the answers.
 */
#include "tst_ads_view_model.h"

#include "app/root_scope.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "models/session_team_membership.h"
#include "recording_ui_host.h"
#include "services/auth/auth_state.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"
#include "view_models/ads_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Text that does not parse gives an empty object, not a failure, so a typo in a test's JSON shows
// up only as missing figures.
QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

FakeResponse envelope(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, data}});
}

// The days of the window a report request asks for.
qint64 windowDays(const FakeRequest &request)
{
    const QJsonObject body = request.jsonObject();
    const QDate start = QDate::fromString(body.value(u"startDate"_s).toString(), u"yyyy-MM-dd"_s);
    const QDate end = QDate::fromString(body.value(u"endDate"_s).toString(), u"yyyy-MM-dd"_s);
    // 2026-03-01 to 2026-03-31 gives 30. daysTo() answers 0 when either date is invalid, so a
    // request with a missing or differently written date ends up as 0 impressions in the served
    // figures.
    return start.daysTo(end);
}

// "platform:name:account:impressions" per campaign, in the model's order.
QString campaignsLine(const AdsViewModel &vm)
{
    QStringList out;
    // A campaign without an account name shows "-", which keeps the four fields in place.
    for (const AdCampaignMetrics &c : vm.campaigns())
        out << c.platform + u':' + c.name + u':' + c.adAccountName.value_or(u"-"_s) + u':' +
                   QString::number(c.metrics.impressions);
    return out.join(u',');
}

// Success without a reason reads "ok | none"; a failure with advice reads "failed | " and the
// advice. "none" therefore means that the reason is absent, not that it is empty.
QString mutationLine(const AdsMutationResult &r)
{
    return (r.ok ? u"ok"_s : u"failed"_s) + u" | "_s + r.reason.value_or(u"none"_s);
}

// Drops the exception and gives a fixed word: the tests expect "done" or a mutation line, so
// "threw" can match neither.
QString threw(const std::exception_ptr &) { return u"threw"_s; }

// Leaves out the query, so the requests for the three platforms give the same line and a log of
// them does not depend on the order of the platforms.
QString requestLine(const FakeRequest &r)
{
    QString path = r.path;
    return r.method + u' ' + path;
}

} // namespace

// Runs once, before the tests. When its check fails, Qt Test runs none of them, so they can rely
// on the signed-in start.
void AdsViewModelTest::initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }

// Qt Test calls this before every test function and every data row. The sign-in and the tokens are
// set again because signOutClearsTheFigures() signs out midway: if it failed there, the following
// tests would otherwise start signed out.
void AdsViewModelTest::init()
{
    m_backend.clearRoutes();
    m_backend.setFallback({});
    m_backend.clearRequests();
    m_host.clear();
    EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
    AuthState::instance().setAuthenticated(true);
    storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
}

// Gives every platform one account with one campaign, "c1", whose impressions are the days of the
// asked window: 30, 7 or 90 for the ranges used here. The campaign id is the same on all
// platforms, so a test can also see whether platform and id are kept apart.
void AdsViewModelTest::serveWindowFigures()
{
    m_backend.on(u"POST"_s, u"/ads-analytics/stats"_s, [](const FakeRequest &r) {
        const qint64 days = windowDays(r);
        const QString platform = r.queryValue(u"platform"_s);
        return envelope(QJsonArray{QJsonObject{
            {u"adAccountId"_s, u"act_"_s + platform},
            {u"displayName"_s, platform + u" account"_s},
            {u"totalStats"_s, QJsonObject{{u"impressions"_s, days}, {u"clicks"_s, 1}, {u"spend"_s, 2.5}}},
            {u"campaigns"_s, QJsonArray{QJsonObject{{u"id"_s, u"c1"_s},
                                                    {u"name"_s, platform + u" campaign"_s},
                                                    {u"metrics"_s, QJsonObject{{u"impressions"_s, days}}}}}}}});
    });
    m_backend.on(u"POST"_s, u"/ads-analytics/daily"_s, [](const FakeRequest &r) {
        return envelope(QJsonArray{QJsonObject{
            {u"daily"_s, QJsonArray{QJsonObject{{u"date"_s, u"2026-03-01"_s}, {u"impressions"_s, windowDays(r)}}}}}});
    });
    // The answer carries only "success", which is enough for a change to count as ok.
    m_backend.on(u"PUT"_s, u"/ads-management/campaigns/:id"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
}

// The log line is written only once the awaited task has ended, so its place among the logged
// requests shows what was sent before the answer. The log is held by pointer and must outlive this
// coroutine.
QCoro::Task<QString> AdsViewModelTest::answerThenMark(QCoro::Task<AdsMutationResult> task, QStringList *log)
{
    const AdsMutationResult result = co_await std::move(task);
    log->append(u"answer "_s + mutationLine(result));
    co_return mutationLine(result);
}

// One load with a mixed outcome: a platform that fails or has only error accounts does not make
// the load an error as long as another one has figures.
void AdsViewModelTest::figuresOfOneLoad()
{
    // Meta: an account without totals (listed, not counted), one with "error": "" (skipped
    // though it lists a campaign), one whole. Google fails. LinkedIn: only an error account.
    m_backend.on(u"POST"_s, u"/ads-analytics/stats"_s, [](const FakeRequest &r) {
        const QString platform = r.queryValue(u"platform"_s);
        if (platform == u"google")
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
        if (platform == u"linkedin")
            return envelope(QJsonArray{object(R"({"adAccountId":"li","error":"token","campaigns":[{"id":"x",
                "name":"Hidden","metrics":{"impressions":99}}]})")});
        // The "adAccountName" inside the first account's campaign must lose to the account's own
        // "displayName": the expected line says Untotalled, not wrong.
        return envelope(
            QJsonArray{object(R"({"adAccountId":"a1","displayName":"Untotalled","campaigns":[{"id":"1","name":"Small",
                "adAccountName":"wrong","metrics":{"impressions":5}}]})"),
                       object(R"({"adAccountId":"a2","error":"","totalStats":{"impressions":1000},
                "campaigns":[{"id":"2","name":"Skipped","metrics":{"impressions":50}}]})"),
                       object(R"({"adAccountId":"a3","displayName":"Whole","accountLocked":true,
                "totalStats":{"impressions":300,"clicks":7,"spend":12.5},
                "campaigns":[{"id":"3","name":"Big","metrics":{"impressions":200}},
                             {"id":"4","name":"Mid","metrics":{"impressions":20}}]})")});
    });
    // The second account has an "error" key, so its day is dropped and one point remains. The
    // points name no platform in the JSON; the model fills in the one it asked for.
    m_backend.on(u"POST"_s, u"/ads-analytics/daily"_s, [](const FakeRequest &r) {
        if (r.queryValue(u"platform"_s) == u"meta")
            return envelope(QJsonArray{object(R"({"daily":[{"date":"2026-03-02","clicks":3}]})"),
                                       object(R"({"error":"x","daily":[{"date":"2026-03-01"}]})")});
        return FakeResponse::json(500, QJsonObject{});
    });

    AdsViewModel vm;
    QCOMPARE(runToLine(vm.load(), &threw), u"done"_s);
    QVERIFY(vm.hasLoaded());
    QVERIFY(!vm.isLoading());
    QVERIFY(!vm.error());
    // Sorted by impressions, highest first: 200, 20, 5, although the campaign with 5 came first in
    // the answer.
    QCOMPARE(campaignsLine(vm), u"meta:Big:Whole:200,meta:Mid:Whole:20,meta:Small:Untotalled:5"_s);
    QCOMPARE(vm.campaigns().first().adAccountId, u"a3"_s);
    QCOMPARE(vm.campaigns().first().accountLocked, true);
    // The totals come from the accounts' "totalStats", not from adding up campaigns: the listed
    // ones would give 200 + 20 + 5 = 225. The 1000 of the account with an error is left out too.
    QCOMPARE(vm.totalImpressions(), 300);
    QCOMPARE(vm.totalClicks(), 7);
    QCOMPARE(vm.totalSpend(), 12.5);
    QCOMPARE(vm.rollupFor(AdsPlatform::meta), (PlatformRollup{AdsPlatform::meta, 300, 7, 12.5}));
    // A platform without usable figures has no rollup at all, which keeps "no answer" distinct
    // from a rollup of zeros.
    QVERIFY(!vm.rollupFor(AdsPlatform::google));
    QVERIFY(!vm.rollupFor(AdsPlatform::linkedin));
    QCOMPARE(vm.daily().size(), 1);
    QCOMPARE(vm.daily().first().platform, u"meta"_s);
    QCOMPARE(vm.daily().first().clicks, 3);
}

void AdsViewModelTest::loadGuards()
{
    serveWindowFigures();
    AdsViewModel vm;
    QSignalSpy changes(&vm, &AdsViewModel::changed);
    QCOMPARE(runToLine(vm.load(), &threw), u"done"_s);
    // Two endpoints, stats and daily, for three platforms.
    QCOMPARE(m_backend.requests().size(), 6);
    // Only a lower bound, so further signals during a load do not break the test.
    QVERIFY(changes.size() >= 2);

    // Loaded and not forced: nothing is sent.
    QCOMPARE(runToLine(vm.load(), &threw), u"done"_s);
    QVERIFY(settleNetwork(m_backend));
    QCOMPARE(m_backend.requests().size(), 6);

    // A plain load while one runs returns at once and sends nothing.
    const int hold = m_backend.holdBack(u"POST"_s, u"/ads-analytics/stats"_s);
    auto forced = vm.load(true);
    QVERIFY(m_backend.waitForHeld(3));
    QVERIFY(vm.isLoading());
    QVERIFY(vm.isRefreshing());
    QCOMPARE(runToLine(vm.load(), &threw), u"done"_s);
    // 6 from the first load plus the 3 held stats requests. The daily requests are not out yet, as
    // they wait for the stats answers.
    QCOMPARE(m_backend.requests().size(), 9);
    m_backend.release(hold);
    QCOMPARE(runToLine(std::move(forced), &threw), u"done"_s);
    // The 3 daily requests followed the release: 9 + 3.
    QCOMPARE(m_backend.requests().size(), 12);
    QVERIFY(!vm.isLoading());
    QVERIFY(!vm.isRefreshing());
}

// Forced loads that arrive during a run are merged into one further run, and their tasks end only
// after it.
void AdsViewModelTest::forcedLoadWhileRunningGoesOnceMore()
{
    serveWindowFigures();
    AdsViewModel vm;
    const int hold = m_backend.holdBack(u"POST"_s, u"/ads-analytics/stats"_s);
    auto first = vm.load();
    QVERIFY(m_backend.waitForHeld(3));
    // Two forced loads meanwhile: no request of their own, one more run for both.
    auto second = vm.load(true);
    auto third = vm.load(true);
    QVERIFY(settleNetwork(m_backend));
    // The held stats requests of the first run alone; the two forced loads have added nothing.
    QCOMPARE(m_backend.requests().size(), 3);
    m_backend.release(hold);
    QCOMPARE(runToLine(std::move(second), &threw), u"done"_s);
    // 6 for the first run and 6 for the one shared rerun. A rerun per forced load would give 18.
    // That the count is complete as soon as the second task ends shows that a forced caller waits
    // for the fresh figures.
    QCOMPARE(m_backend.requests().size(), 12);
    QCOMPARE(runToLine(std::move(third), &threw), u"done"_s);
    QCOMPARE(runToLine(std::move(first), &threw), u"done"_s);
    QVERIFY(settleNetwork(m_backend));
    // Counted again after the network has settled, to catch a rerun that starts late.
    QCOMPARE(m_backend.requests().size(), 12);
    QVERIFY(!vm.isLoading());
}

void AdsViewModelTest::oldWindowAnswerIsDropped()
{
    serveWindowFigures();
    AdsViewModel vm;
    QCOMPARE(vm.range(), AdsTimeRange::last30Days);
    // Holding the daily requests, not the stats, stops the load when the 30-day stats have already
    // been answered. The model then has old figures at hand that it must not show after the range
    // change.
    const int hold = m_backend.holdBack(u"POST"_s, u"/ads-analytics/daily"_s);
    auto first = vm.load();
    QVERIFY(m_backend.waitForHeld(3));
    QStringList shown;
    // Records what a listener would see at each signal, so figures that appear briefly and are
    // then replaced are caught as well.
    connect(&vm, &AdsViewModel::changed, &vm, [&] { shown << campaignsLine(vm); });
    vm.setRange(AdsTimeRange::last7Days);
    m_backend.release(hold);
    QCOMPARE(runToLine(std::move(first), &threw), u"done"_s);
    // The test has no task for the load that the range change caused, so it polls the loading
    // state.
    QTRY_VERIFY(!vm.isLoading());
    QCOMPARE(vm.range(), AdsTimeRange::last7Days);
    // All three have 7 impressions; on a tie the order is meta, google, linkedin.
    QCOMPARE(campaignsLine(vm), u"meta:meta campaign:meta account:7,google:google campaign:google account:7,"
                                "linkedin:linkedin campaign:linkedin account:7"_s);
    // The 30-day figures were never shown.
    for (const QString &line : shown)
        QVERIFY2(!line.contains(u":30"_s), qPrintable(line));
    // The same window again changes nothing.
    m_backend.clearRequests();
    vm.setRange(AdsTimeRange::last7Days);
    QVERIFY(settleNetwork(m_backend));
    QCOMPARE(m_backend.requests().size(), 0);
}

// Drill-down results are kept per platform and id, failures included, until the range changes.
void AdsViewModelTest::drillDownOncePerKey()
{
    serveWindowFigures();
    m_backend.on(u"GET"_s, u"/ads-management/adsets"_s, FakeResponse::json(500, QJsonObject{}));
    AdsViewModel vm;
    QCOMPARE(runToLine(vm.loadAdSetsFor(AdsPlatform::meta, u"123"_s), &threw), u"done"_s);
    // The failed request is stored as a result with a fixed error text, which is what keeps the
    // next ask from sending again.
    QCOMPARE(vm.adSetsFor(AdsPlatform::meta, u"123"_s)->errors, QStringList{AdsViewModel::adSetsErrorText});
    QVERIFY(!vm.adSetsFor(AdsPlatform::google, u"123"_s));
    // The failure is kept: asking again sends nothing.
    QCOMPARE(runToLine(vm.loadAdSetsFor(AdsPlatform::meta, u"123"_s), &threw), u"done"_s);
    QVERIFY(settleNetwork(m_backend));
    QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/ads-management/adsets"_s).size(), 1);

    // A range change while a fetch is out: its answer is not stored, the key stays loading
    // until it ends, and the next ask fetches for the new window.
    const int hold = m_backend.holdBack(u"GET"_s, u"/ads-management/adsets"_s);
    auto out = vm.loadAdSetsFor(AdsPlatform::google, u"9"_s);
    QVERIFY(m_backend.waitForHeld(1));
    QVERIFY(vm.isLoadingAdSets(AdsPlatform::google, u"9"_s));
    // Drops the stored results of all keys, as they belong to the old window, while the fetch for
    // google is still held.
    vm.setRange(AdsTimeRange::last90Days);
    QVERIFY(!vm.adSetsFor(AdsPlatform::meta, u"123"_s));
    // The key still counts as loading, so this ask ends at once without a second request, even
    // though the running fetch is for the old window.
    QCOMPARE(runToLine(vm.loadAdSetsFor(AdsPlatform::google, u"9"_s), &threw), u"done"_s);
    m_backend.release(hold);
    QCOMPARE(runToLine(std::move(out), &threw), u"done"_s);
    QVERIFY(!vm.isLoadingAdSets(AdsPlatform::google, u"9"_s));
    // The late answer is discarded, leaving the key neither loading nor stored, so a later ask can
    // fetch it anew.
    QVERIFY(!vm.adSetsFor(AdsPlatform::google, u"9"_s));
    QCOMPARE(runToLine(vm.loadAdSetsFor(AdsPlatform::meta, u"123"_s), &threw), u"done"_s);
    const QList<FakeRequest> asked = m_backend.requestsTo(u"GET"_s, u"/ads-management/adsets"_s);
    // The failed meta fetch, the held google fetch and the meta fetch after the range change. The
    // two repeated asks sent nothing.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.last().queryValue(u"campaignId"_s), u"123"_s);
    QCOMPARE(asked.last().queryValue(u"platform"_s), u"meta"_s);
    QCOMPARE(QDate::fromString(asked.last().queryValue(u"startDate"_s), u"yyyy-MM-dd"_s)
                 .daysTo(QDate::fromString(asked.last().queryValue(u"endDate"_s), u"yyyy-MM-dd"_s)),
             90);
}

void AdsViewModelTest::drillDownErrorLines()
{
    // An account's error becomes "name: error", or the error alone when the name is empty, so no
    // line starts with a bare colon. An empty "error" gives no line here, unlike in the stats
    // answer, where the mere presence of the key skips the account.
    m_backend.on(u"GET"_s, u"/ads-management/adsets"_s,
                 envelope(QJsonArray{object(R"({"displayName":"Main","adSets":[{"id":"s1","name":"One"}]})"),
                                     object(R"({"displayName":"Shop","error":"Token expired"})"),
                                     object(R"({"displayName":"","error":"Quota"})"),
                                     object(R"({"displayName":"Quiet","error":""})")}));
    m_backend.on(u"GET"_s, u"/ads-management/ads"_s,
                 envelope(QJsonArray{object(R"({"ads":[{"id":"ad1"},{"id":"ad2"}]})")}));
    AdsViewModel vm;
    QCOMPARE(runToLine(vm.loadAdSetsFor(AdsPlatform::meta, u"c1"_s), &threw), u"done"_s);
    const AdSetsResult sets = vm.adSetsFor(AdsPlatform::meta, u"c1"_s).value();
    QCOMPARE(sets.adSets.size(), 1);
    QCOMPARE(sets.errors, (QStringList{u"Shop: Token expired"_s, u"Quota"_s}));

    QCOMPARE(runToLine(vm.loadAdsFor(AdsPlatform::meta, u"s1"_s, QString()), &threw), u"done"_s);
    QCOMPARE(vm.adsFor(AdsPlatform::meta, u"s1"_s)->ads.size(), 2);
    QVERIFY(vm.adsFor(AdsPlatform::meta, u"s1"_s)->errors.isEmpty());
    // An empty campaign id is left out of the query rather than sent as an empty value.
    QVERIFY(!m_backend.lastRequest()->query.hasQueryItem(u"campaignId"_s));
}

// Each row breaks one precondition of a change; refusedChanges() maps the word to the call.
void AdsViewModelTest::refusedChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("pause without an account") << u"pause"_s;
    QTest::newRow("budget of 0") << u"budget0"_s;
    QTest::newRow("budget below 0") << u"budgetNegative"_s;
    QTest::newRow("schedule without a date") << u"schedule"_s;
    QTest::newRow("no time-of-day window") << u"dayparting"_s;
    QTest::newRow("delete without an account") << u"delete"_s;
}

void AdsViewModelTest::refusedChanges()
{
    QFETCH(QString, change);
    serveWindowFigures();
    AdsViewModel vm;
    QSignalSpy changes(&vm, &AdsViewModel::changed);
    // The lambda is called on the spot and only passes on the view model's task. It must not
    // become a coroutine itself: the closure is a temporary, and its captures would be gone once
    // the coroutine resumed.
    auto task = [&]() -> QCoro::Task<AdsMutationResult> {
        if (change == u"pause")
            return vm.setCampaignActive(u"meta"_s, QString(), u"c1"_s, false);
        if (change == u"budget0")
            return vm.setCampaignBudget(u"meta"_s, u"act"_s, u"c1"_s, 0, u"DAILY"_s, std::nullopt);
        if (change == u"budgetNegative")
            return vm.setCampaignBudget(u"meta"_s, u"act"_s, u"c1"_s, -5, u"DAILY"_s, std::nullopt);
        if (change == u"schedule")
            return vm.setCampaignSchedule(u"meta"_s, u"act"_s, u"c1"_s, std::nullopt, std::nullopt);
        if (change == u"dayparting")
            return vm.setDayparting(u"meta"_s, u"act"_s, u"c1"_s, {});
        // Also taken for any word not matched above, so a new row needs its own branch or it will
        // quietly test the delete.
        return vm.deleteCampaign(u"meta"_s, QString(), u"c1"_s);
    }();
    // Refused without a reason, unlike a change the backend turned down, which can carry advice.
    QCOMPARE(runToLine<AdsMutationResult>(std::move(task), &mutationLine, &threw), u"failed | none"_s);
    QVERIFY(settleNetwork(m_backend));
    QCOMPARE(m_backend.requests().size(), 0);
    // The refusal comes before any visible state changes, so listeners are not woken.
    QCOMPARE(changes.size(), 0);
}

// A campaign under change is locked by platform and id together, whatever the kind of change,
// until the running one has ended.
void AdsViewModelTest::secondChangeOfACampaignIsRefused()
{
    serveWindowFigures();
    AdsViewModel vm;
    const int hold = m_backend.holdBack(u"PUT"_s, u"/ads-management/campaigns/:id"_s);
    auto first = vm.setCampaignActive(u"meta"_s, u"act_1"_s, u"c1"_s, false);
    QVERIFY(m_backend.waitForHeld(1));
    QVERIFY(vm.isInFlight(u"meta"_s, u"c1"_s));
    QVERIFY(!vm.isInFlight(u"google"_s, u"c1"_s));
    // Another kind of change of the same campaign: refused without a request.
    QCOMPARE(
        runToLine<AdsMutationResult>(vm.setCampaignBudget(u"meta"_s, u"act_1"_s, u"c1"_s, 40, u"DAILY"_s, std::nullopt),
                                     &mutationLine, nullptr),
        u"failed | none"_s);
    // Another campaign, and the same id on another platform, go side by side.
    auto other = vm.setCampaignActive(u"meta"_s, u"act_1"_s, u"c2"_s, false);
    auto google = vm.setCampaignActive(u"google"_s, u"act_1"_s, u"c1"_s, false);
    QVERIFY(m_backend.waitForHeld(3));
    // One for meta and one for google. The refused budget change would have made it 3.
    QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/ads-management/campaigns/c1"_s).size(), 2);
    m_backend.release(hold);
    QCOMPARE(runToLine<AdsMutationResult>(std::move(first), &mutationLine, &threw), u"ok | none"_s);
    QCOMPARE(runToLine<AdsMutationResult>(std::move(other), &mutationLine, &threw), u"ok | none"_s);
    QCOMPARE(runToLine<AdsMutationResult>(std::move(google), &mutationLine, &threw), u"ok | none"_s);
    QVERIFY(!vm.isInFlight(u"meta"_s, u"c1"_s));
}

void AdsViewModelTest::changeAnswersAfterTheReload()
{
    serveWindowFigures();
    AdsViewModel vm;
    QCOMPARE(runToLine(vm.load(), &threw), u"done"_s);
    m_backend.clearRequests();
    QStringList log;
    // Context object of the connection below. Declared after the log and so destroyed before it,
    // it cuts the connection while the log still exists; the backend outlives this test and could
    // otherwise call into a dead local.
    QObject listening;
    connect(&m_backend, &FakeBackend::requestReceived, &listening,
            [&](const FakeRequest &r) { log << requestLine(r); });
    const QString answer = QCoro::waitFor(
        answerThenMark(vm.setCampaignBudget(u"meta"_s, u"act_1"_s, u"c1"_s, 2500, u"LIFETIME"_s, u"INR"_s), &log));
    QCOMPARE(answer, u"ok | none"_s);
    // The answer comes last: the caller of a successful change gets it only after both stages of
    // the reload have been requested, stats first, then daily.
    QCOMPARE(log, (QStringList{u"PUT /ads-management/campaigns/c1"_s, u"POST /ads-analytics/stats"_s,
                               u"POST /ads-analytics/stats"_s, u"POST /ads-analytics/stats"_s,
                               u"POST /ads-analytics/daily"_s, u"POST /ads-analytics/daily"_s,
                               u"POST /ads-analytics/daily"_s, u"answer ok | none"_s}));
    // Compared byte for byte, so the order of the keys counts as well. The amount goes out as
    // given, 2500, without conversion to another unit.
    QCOMPARE(
        m_backend.requests().first().body,
        QByteArray(
            R"({"platform":"meta","adAccountId":"act_1","budget":{"amount":2500,"type":"LIFETIME","currency":"INR"}})"));

    // A failed change reloads nothing and answers the advice.
    m_backend.on(u"DELETE"_s, u"/ads-management/campaigns/:id"_s,
                 FakeResponse::json(400, QJsonObject{{u"message"_s, u"OAuthException: token has expired"_s}}));
    log.clear();
    QCOMPARE(runToLine<AdsMutationResult>(vm.deleteCampaign(u"meta"_s, u"act_1"_s, u"c1"_s), &mutationLine, &threw),
             u"failed | Meta logged me out. Reconnect Meta in Settings → Connections, then try again."_s);
    // Waits for the traffic to end before the log is read, as a reload might otherwise start after
    // the answer.
    QVERIFY(settleNetwork(m_backend));
    QCOMPARE(log, QStringList{u"DELETE /ads-management/campaigns/c1"_s});
}

void AdsViewModelTest::signOutClearsTheFigures()
{
    serveWindowFigures();
    AdsViewModel vm;
    QCOMPARE(runToLine(vm.load(), &threw), u"done"_s);
    // Moves the range off its default, so that the later check for 30 days proves a reset.
    vm.setRange(AdsTimeRange::last90Days);
    QTRY_VERIFY(!vm.isLoading());
    QCOMPARE(runToLine(vm.loadAdsFor(AdsPlatform::meta, u"s1"_s, u"c1"_s), &threw), u"done"_s);

    // Signed out while a reload is out: its late answer shows nothing to the next user.
    const int hold = m_backend.holdBack(u"POST"_s, u"/ads-analytics/stats"_s);
    auto late = vm.load(true);
    QVERIFY(m_backend.waitForHeld(3));
    // The checks that follow run without returning to the event loop, so the clearing has to
    // happen within this call. Loading is false at once too, though three requests are still held.
    AuthState::instance().setAuthenticated(false);
    QVERIFY(vm.campaigns().isEmpty());
    QVERIFY(!vm.hasLoaded());
    QVERIFY(!vm.isLoading());
    QCOMPARE(vm.totalImpressions(), 0);
    QVERIFY(!vm.rollupFor(AdsPlatform::meta));
    QVERIFY(!vm.adsFor(AdsPlatform::meta, u"s1"_s));
    QCOMPARE(vm.range(), AdsTimeRange::last30Days);
    // Lets the previous user's answers arrive after the clearing; they must bring back neither the
    // campaigns nor the loaded flag.
    m_backend.release(hold);
    QCOMPARE(runToLine(std::move(late), &threw), u"done"_s);
    QVERIFY(settleNetwork(m_backend));
    QVERIFY(vm.campaigns().isEmpty());
    QVERIFY(!vm.hasLoaded());

    // The next user's first load fetches again.
    AuthState::instance().setAuthenticated(true);
    m_backend.clearRequests();
    QCOMPARE(runToLine(vm.load(), &threw), u"done"_s);
    // A full load of 2 x 3 requests although it is not forced, because the sign-out also reset the
    // loaded flag.
    QCOMPARE(m_backend.requests().size(), 6);
    QVERIFY(vm.hasLoaded());
}

// Takes the view model from a RootScope, as the clearing depends on its link to the team context
// of the same scope. Both directions are covered: into a team and back to the personal workspace.
void AdsViewModelTest::workspaceChangeClearsTheFigures()
{
    serveWindowFigures();
    RootScope scope;
    AdsViewModel &vm = scope.ads();
    QCOMPARE(runToLine(vm.load(), &threw), u"done"_s);
    QVERIFY(!vm.campaigns().isEmpty());
    SessionTeamMembership membership;
    membership.leaderId = u"leader-1"_s;
    QCOMPARE(runToLine(scope.teamContext().setCurrentTeam(u"leader-1"_s, membership), &threw), u"done"_s);
    QVERIFY(vm.campaigns().isEmpty());
    QVERIFY(!vm.hasLoaded());
    // A plain load is enough to fetch again, since the change of workspace left the model
    // unloaded.
    QCOMPARE(runToLine(vm.load(), &threw), u"done"_s);
    QVERIFY(!vm.campaigns().isEmpty());
    QCOMPARE(runToLine(scope.teamContext().clearAndNavigateToPersonal(), &threw), u"done"_s);
    QVERIFY(vm.campaigns().isEmpty());
}

// Creates a QCoreApplication: the tests need an event loop for the network and the coroutines, but
// no GUI.
QTEST_GUILESS_MAIN(AdsViewModelTest)
