/*
 * Checks the path of social figures from raw JSON to what the view model publishes. Record tests
 * feed literal JSON to the parsers, endpoint tests run the service's coroutines against a fake
 * backend, and view model tests drive loads and compare the resulting state. Helpers fold a whole
 * result into one line of text, so that a data row can state its input and outcome together. The
 * fake backend is shared by the tests, so init() resets it before each of them and a test
 * registers its routes before it starts a load.
 */
#include "tst_social_analytics.h"

#include "analytics_routes.h"
#include "config/env_config.h"
#include "debug_lines.h"
#include "hub_routes.h"
#include "models/json_record_error.h"
#include "services/http/dio_client.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"
#include "time_zone.h"
#include "view_models/analytics_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

// QFETCH and addColumn pass values through QVariant, so both column types must be known to the
// meta-type system.
Q_DECLARE_METATYPE(solmek::TimeRange)
Q_DECLARE_METATYPE(QList<solmek::AccountAnalyticsRecord>)

namespace {

// Text that does not parse, or whose top level is no object, comes out as an empty object, so a
// typo in a literal shows up as missing keys rather than as a parse error.
QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

// Wraps the payload in the status and data envelope that the accounts read insists on; the
// snapshots read takes data whatever the status says.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// Leaves the record's id at its default; processing tells accounts apart by platform and account
// id, so rows built here do not need one.
AccountAnalyticsRecord snap(const QString &platform, const QString &accountId, const QString &capturedAt,
                            const QJsonObject &metrics)
{
    AccountAnalyticsRecord r;
    r.platform = platform;
    r.accountId = accountId;
    r.capturedAt = capturedAt;
    r.metrics = metrics;
    return r;
}

// Takes a bare day such as 2026-03-01 and adds a fixed 09:00 UTC time. Going through toJson()
// keeps the fake answers in the shape the record itself writes.
QJsonObject snapJson(const QString &platform, const QString &accountId, const QString &day, qint64 followers)
{
    return snap(platform, accountId, day + u"T09:00:00Z"_s, {{u"followers_count"_s, followers}}).toJson();
}

// "name platform followers posts impressions rate hN; … | F P I R".
QString line(const SocialAnalytics &a)
{
    // Accounts are listed in the order the model gives them, so a comparison checks the sorting as
    // well as the figures. The closing h number is the length of the follower history, not its
    // content.
    QStringList accounts;
    for (const PlatformMetricData &p : a.platforms)
        accounts << u"%1 %2 %3 %4 %5 %6 h%7"_s.arg(p.displayName(), p.platform)
                        .arg(p.followers)
                        .arg(p.posts)
                        .arg(p.impressions)
                        .arg(p.engagementRate)
                        .arg(p.followerHistory.size());
    const SocialMediaSummary &s = a.summary;
    return accounts.join(u"; "_s) +
           u" | %1 %2 %3 %4"_s.arg(s.totalFollowers).arg(s.totalPosts).arg(s.totalImpressions).arg(s.avgEngagementRate);
}

// Platforms keep their order, which the rows therefore check, while names are sorted so that the
// order of the map does not matter. An empty result reads as a lone bar between two spaces.
QString accountsLine(const SocialAccountsResult &r)
{
    QStringList names;
    for (auto it = r.accountNames.cbegin(); it != r.accountNames.cend(); ++it)
        names << it.key() + u'=' + it.value();
    names.sort();
    return r.platforms.join(u',') + u" | "_s + names.join(u',');
}

// Waits until the model is idle after a load that started.
bool settled(const AnalyticsViewModel &model) { return !model.isLoading(); }

} // namespace

void SocialAnalyticsTest::initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }

// Qt Test calls this before each test function and each data row, so a row sees just its own
// requests and first() on the request log cannot pick up one from an earlier row.
void SocialAnalyticsTest::init()
{
    m_backend.clearRoutes();
    m_backend.setFallback({});
    m_backend.clearRequests();
    m_host.clear();
    EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
    // Tokens are stored anew each time, so a test does not depend on what an earlier one did to
    // the session.
    storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
}

// ---- records ----

void SocialAnalyticsTest::snapshotMetrics_data()
{
    QTest::addColumn<QByteArray>("metrics");
    QTest::addColumn<QString>("expected"); // followers posts impressions rate
    QTest::newRow("nothing known: zeros, no rate") << QByteArray("{}") << u"0 0 0 none"_s;
    // Each figure has several accepted keys tried in order, and a value that does not read as a
    // number passes the turn on. Here "1,234" fails, so the text "900" under the next key gives
    // 900.
    QTest::newRow("a thousands separator defeats the key; the next one reads")
        << QByteArray(R"({"followers_count":"1,234","followers":"900","posts":7})") << u"900 7 0 none"_s;
    // Counts are cut, not rounded: 1234.9 becomes 1234. A video count stands in for posts, and
    // numeric text is accepted.
    QTest::newRow("a real count truncated")
        << QByteArray(R"({"followers_count":1234.9,"video_count":"12"})") << u"1234 12 0 none"_s;
    QTest::newRow("subscribers and tweets")
        << QByteArray(R"({"subscriberCount":55,"tweet_count":3})") << u"55 3 0 none"_s;
    // The two keys are alternatives and are not added up: 10 and 99 give 10, not 109.
    QTest::newRow("impressions before views") << QByteArray(R"({"impressions":10,"viewCount":99})") << u"0 0 10 none"_s;
    QTest::newRow("views alone") << QByteArray(R"({"viewCount":99})") << u"0 0 99 none"_s;
    QTest::newRow("a rate as numeric text") << QByteArray(R"({"engagementRate":"2.75"})") << u"0 0 0 2.75"_s;
    QTest::newRow("a whole rate") << QByteArray(R"({"engagementRate":3})") << u"0 0 0 3"_s;
    // Counts are lenient but the rate is strict: text that is no number raises instead of reading
    // as zero or as no rate.
    QTest::newRow("a rate that is no number raises") << QByteArray(R"({"engagementRate":"n/a"})") << u"0 0 0 !format"_s;
}

void SocialAnalyticsTest::snapshotMetrics()
{
    QFETCH(QByteArray, metrics);
    QFETCH(QString, expected);
    // Parsing stands outside the try block on purpose: a bad rate must not stop the record from
    // being built, and raises only when engagementRate() is asked for.
    const AccountAnalyticsRecord record =
        AccountAnalyticsRecord::fromJson(QJsonObject{{u"metrics"_s, object(metrics)}});
    QString rate;
    try {
        const std::optional<double> r = record.engagementRate();
        // An absent rate and a rate of zero are different answers, so the optional is spelled out
        // as "none" rather than turned into 0.
        rate = r ? QString::number(*r) : u"none"_s;
    } catch (const JsonRecordError &) {
        rate = u"!format"_s;
    }
    QCOMPARE(u"%1 %2 %3 %4"_s.arg(record.followers()).arg(record.postsCount()).arg(record.impressions()).arg(rate),
             expected);
    // A field of the wrong kind voids the record.
    QVERIFY_THROWS_EXCEPTION(JsonRecordError, AccountAnalyticsRecord::fromJson(object(R"({"accountId":12})")));
    QVERIFY_THROWS_EXCEPTION(JsonRecordError, AccountAnalyticsRecord::fromJson(object(R"({"metrics":[1]})")));
}

void SocialAnalyticsTest::messagingSummaryChannels()
{
    // With no byPlatform key the four channels are still there, each with default stats, so a
    // reader can walk the list without checking for gaps.
    const MessagingSummary none = MessagingSummary::fromJson(object(R"({"totals":{"totalSent":5}})"));
    QCOMPARE(none.totalSent, 5);
    QCOMPARE(none.byPlatform.size(), 4);
    for (const auto &[channel, stats] : none.byPlatform)
        QCOMPARE(stats, MessagingPlatformStats{});
    // Sends one known channel and one unknown. The channel list is fixed, so its order does not
    // follow the input, and push adds no fifth entry.
    const MessagingSummary some =
        MessagingSummary::fromJson(object(R"({"byPlatform":{"push":{"sent":9},"email":{"sent":3,"failed":1}}})"));
    QStringList order;
    for (const auto &[channel, stats] : some.byPlatform)
        order << channel;
    QCOMPARE(order, (QStringList{u"sms"_s, u"whatsapp"_s, u"email"_s, u"ivrs"_s}));
    QCOMPARE(some.stats(u"email"_s).sent, 3);
    QCOMPARE(some.stats(u"push"_s).sent, 0); // not a channel: ignored
    // A campaign that is no object voids the whole summary; it is not skipped.
    QVERIFY_THROWS_EXCEPTION(JsonRecordError, MessagingSummary::fromJson(object(R"({"recentCampaigns":[3]})")));
}

// ---- endpoints ----

void SocialAnalyticsTest::connectedAccounts_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    // Platform names are lowered and merged, so LinkedIn and linkedin give one entry while both
    // accounts keep their names. An expired account and one without a status add neither a
    // platform nor a name.
    QTest::newRow("active in any case; others give nothing") << QByteArray(R"({"status":"success","data":{"accounts":[
             {"platform":"LinkedIn","accountStatus":"active","platformUserId":"l1","displayName":"Kitchen"},
             {"platform":"linkedin","accountStatus":"ACTIVE","platformUserId":"l2","displayName":"Careers"},
             {"platform":"TikTok","accountStatus":"EXPIRED","platformUserId":"t1","displayName":"Gone"},
             {"platform":"youtube","platformUserId":"y1","displayName":"No status"}]}})")
                                                             << u"linkedin | l1=Kitchen,l2=Careers"_s;
    // Platforms and names are collected independently. The blank platform is left out though p1 is
    // named, Instagram counts though i1 has no name, and the second p1 overwrites the first, so
    // Page becomes Renamed.
    QTest::newRow("no platform still names; no name still counts")
        << QByteArray(R"({"status":"success","data":{"accounts":[
             {"platform":"","accountStatus":"ACTIVE","platformUserId":"p1","displayName":"Page"},
             {"platform":"Instagram","accountStatus":"ACTIVE","platformUserId":"i1"},
             {"platform":"x","accountStatus":"ACTIVE","platformUserId":"p1","displayName":"Renamed"}]}})")
        << u"instagram,x | p1=Renamed"_s;
    // The account inside is active, so the empty result can come only from the status of the
    // envelope.
    QTest::newRow("not a success: empty")
        << QByteArray(R"({"status":"error","data":{"accounts":[{"platform":"x","accountStatus":"ACTIVE"}]}})")
        << u" | "_s;
    QTest::newRow("no accounts key: empty") << QByteArray(R"({"status":"success","data":{}})") << u" | "_s;
    // One malformed element discards the whole answer, including the valid x account ahead of it.
    QTest::newRow("an account that is no object: empty")
        << QByteArray(R"({"status":"success","data":{"accounts":[{"platform":"x","accountStatus":"ACTIVE"},7]}})")
        << u" | "_s;
}

void SocialAnalyticsTest::connectedAccounts()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    m_backend.on(u"GET"_s, u"/user/social-media-accounts"_s, FakeResponse::json(object(body)));
    const SocialAccountsResult result = QCoro::waitFor(m_service.getConnectedAccounts(this));
    QCOMPARE(accountsLine(result), expected);
    // Read before getConnectedPlatforms() runs, so the request checked is the one made by
    // getConnectedAccounts().
    QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/user/social-media-accounts"_s).first().queryValue(u"category"_s),
             u"SOCIAL"_s);
    // The shorter call must agree with the platforms of the fuller one; comparing as sets leaves
    // order out, since the line above it has already fixed that.
    const QSet<QString> platforms = QCoro::waitFor(m_service.getConnectedPlatforms(this));
    QCOMPARE(platforms, QSet<QString>(result.platforms.cbegin(), result.platforms.cend()));
}

void SocialAnalyticsTest::accountsReadNeverFails()
{
    m_backend.on(u"GET"_s, u"/user/social-media-accounts"_s,
                 FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
    // The capture has to exist before the call, or the line logged during it would be missed.
    DebugLines lines(u"[AnalyticsService]"_s);
    // failureOf() hands back the exception the task ended with, and a null pointer here means the
    // HTTP 500 was swallowed. The log line is then the remaining trace of it, and callers see an
    // empty result.
    const std::exception_ptr failure = failureOf(m_service.getConnectedAccounts(this));
    QVERIFY(!failure);
    QVERIFY2(lines.has(u"[AnalyticsService] getConnectedAccounts error: "_s), qPrintable(lines.captured.join(u'\n')));
    QVERIFY(QCoro::waitFor(m_service.getConnectedPlatforms(this)).isEmpty());
}

void SocialAnalyticsTest::snapshotsReadRaises_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    // Unlike the accounts read, this one ignores the status text, and it keeps the order of the
    // answer: b stays before a.
    QTest::newRow("two snapshots in order, whatever the status")
        << 200 << QByteArray(R"({"status":"pending","data":[{"id":"b"},{"id":"a","metrics":{"followers":3}}]})")
        << u"b,a"_s;
    // A missing data key is an empty list, not a failure; data of another kind, as in the rows
    // below, raises.
    QTest::newRow("no data: none") << 200 << QByteArray(R"({"status":"success"})") << u""_s;
    QTest::newRow("an HTTP failure") << 500 << QByteArray(R"({"message":"down"})") << u"!raised"_s;
    QTest::newRow("data that is no list") << 200 << QByteArray(R"({"data":{"id":"a"}})") << u"!raised"_s;
    QTest::newRow("an element that is no object") << 200 << QByteArray(R"({"data":[{"id":"a"},"b"]})") << u"!raised"_s;
    QTest::newRow("a field of the wrong kind") << 200 << QByteArray(R"({"data":[{"capturedAt":5}]})") << u"!raised"_s;
}

void SocialAnalyticsTest::snapshotsReadRaises()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    m_backend.on(u"GET"_s, u"/analytics"_s, FakeResponse::json(status, object(body)));
    // The times sit close to midnight on purpose. Only the local calendar day may be sent, so
    // 23:30 on the 1st stays 2026-03-01 and 00:15 on the 9th stays 2026-03-09.
    const QDateTime start(QDate(2026, 3, 1), QTime(23, 30));
    const QDateTime end(QDate(2026, 3, 9), QTime(0, 15));
    // Turns either outcome into one string, the ids in order or "!raised", so that rows that
    // succeed and rows that fail share one expected column.
    const QString got = runToLine<QList<AccountAnalyticsRecord>>(
        m_service.getAccountAnalytics(this, start, end),
        [](const QList<AccountAnalyticsRecord> &records) {
            QStringList ids;
            for (const AccountAnalyticsRecord &r : records)
                ids << r.id;
            return ids.join(u',');
        },
        [](const std::exception_ptr &) { return u"!raised"_s; });
    QCOMPARE(got, expected);
    // Checked for failing rows too, since the query is built before the answer is known.
    const FakeRequest sent = m_backend.requestsTo(u"GET"_s, u"/analytics"_s).first();
    QCOMPARE(sent.queryValue(u"analyticsType"_s), u"ACCOUNT"_s);
    QCOMPARE(sent.queryValue(u"startDate"_s), u"2026-03-01"_s);
    QCOMPARE(sent.queryValue(u"endDate"_s), u"2026-03-09"_s);
}

void SocialAnalyticsTest::messagingSummaryIsTheBody()
{
    installAnalyticsRoutes(m_backend, QDateTime::currentDateTime());
    // The summary's fields sit at the top level of the body, with no data envelope around them.
    const std::optional<MessagingSummary> summary = QCoro::waitFor(m_service.getMessagingSummary(this));
    QVERIFY(summary);
    QCOMPARE(summary->totalCampaigns, 9);
    QCOMPARE(summary->stats(u"whatsapp"_s).delivered, 1850);
    // A channel without traffic compares equal to default stats, so callers need no separate check
    // for its absence.
    QCOMPARE(summary->stats(u"ivrs"_s), MessagingPlatformStats{});
    QCOMPARE(summary->recentCampaigns.size(), 3);
    // A campaign that has not finished has no completion time, which must read as an empty
    // optional and not as an error.
    QCOMPARE(summary->recentCampaigns.last().completedAt, std::nullopt);

    // What does not read is none, and says why.
    m_backend.clearRoutes();
    // Text where a list belongs makes the parser raise; the service turns that into an empty
    // optional and a log line.
    m_backend.on(u"GET"_s, u"/broadcast/messaging-summary"_s,
                 FakeResponse::json(QJsonObject{{u"recentCampaigns"_s, u"many"_s}}));
    DebugLines lines(u"[AnalyticsService]"_s);
    QCOMPARE(QCoro::waitFor(m_service.getMessagingSummary(this)), std::nullopt);
    QVERIFY(lines.has(u"[AnalyticsService] getMessagingSummary error: "_s));
}

// ---- view model ----

void SocialAnalyticsTest::processing_data()
{
    QTest::addColumn<QList<AccountAnalyticsRecord>>("records");
    QTest::addColumn<QString>("expected");
    const QJsonObject none;
    QTest::newRow("no snapshots: zeros, no accounts") << QList<AccountAnalyticsRecord>{} << u" | 0 0 0 0"_s;
    // Arriving out of capture order; the zero follower count stays out of the latest and the
    // history, a zero post count out of the latest.
    QTest::newRow("two accounts over three days")
        << QList<AccountAnalyticsRecord>{snap(u"instagram"_s, u"ig1"_s, u"2026-03-03T09:00:00Z"_s,
                                              {{u"followers_count"_s, 0},
                                               {u"posts_count"_s, 0},
                                               {u"impressions"_s, 30}}),
                                         snap(u"x"_s, u"x1"_s, u"2026-03-01T09:00:00Z"_s,
                                              {{u"followers"_s, 50},
                                               {u"viewCount"_s, 5},
                                               {u"engagementRate"_s, 1.0},
                                               {u"url"_s, u"https://x.com/kitchen/"_s}}),
                                         snap(u"instagram"_s, u"ig1"_s, u"2026-03-01T09:00:00Z"_s,
                                              {{u"followers_count"_s, 100},
                                               {u"posts_count"_s, 12},
                                               {u"impressions"_s, 10},
                                               {u"engagementRate"_s, 2.0}}),
                                         snap(u"instagram"_s, u"ig1"_s, u"2026-03-02T09:00:00Z"_s,
                                              {{u"followers_count"_s, 120},
                                               {u"posts_count"_s, 15},
                                               {u"impressions"_s, 20},
                                               {u"engagementRate"_s, 0}}),
                                         snap(u"x"_s, u"x1"_s, u"2026-03-03T09:00:00Z"_s,
                                              {{u"followers"_s, 70},
                                               {u"viewCount"_s, 5},
                                               {u"engagementRate"_s, u"4"_s}}),
                                         snap(u"x"_s, u"x1"_s, u"2026-03-02T09:00:00Z"_s, {{u"followers"_s, 60}})}
        << u"Kitchen Instagram instagram 120 15 60 2 h2; kitchen x 70 0 10 2.5 h3 | 190 15 70 2.33"_s;
    // Account b averages 2, 3 and 4 to 3. The summary takes all four rates, (1 + 2 + 3 + 4) / 4 =
    // 2.5, where an average of the two account averages would give 2. Snapshots without followers
    // still count for the rate but add no history point, hence h1 for b.
    QTest::newRow("rates averaged per snapshot over every account")
        << QList<AccountAnalyticsRecord>{snap(u"x"_s, u"a"_s, u"1"_s,
                                              {{u"followers"_s, 9}, {u"engagementRate"_s, 1.0}}),
                                         snap(u"x"_s, u"b"_s, u"1"_s,
                                              {{u"followers"_s, 8}, {u"engagementRate"_s, 2.0}}),
                                         snap(u"x"_s, u"b"_s, u"2"_s, {{u"engagementRate"_s, 3.0}}),
                                         snap(u"x"_s, u"b"_s, u"3"_s, {{u"engagementRate"_s, 4.0}})}
        << u"a x 9 0 0 1 h1; b x 8 0 0 3 h1 | 17 0 0 2.5"_s;
    // The name comes from the accounts map first, then from the last part of the profile address,
    // then from the account id. The LinkedIn address ends in the number 8823, which is no use as a
    // name, so li1 is shown.
    QTest::newRow("names: known, a handle, a numeric address, no address")
        << QList<AccountAnalyticsRecord>{snap(u"instagram"_s, u"ig1"_s, u"1"_s, {{u"followers"_s, 4}}),
                                         snap(u"facebook"_s, u"fb1"_s, u"1"_s,
                                              {{u"followers"_s, 3}, {u"url"_s, u"https://facebook.com/old.town/"_s}}),
                                         snap(u"linkedin"_s, u"li1"_s, u"1"_s,
                                              {{u"followers"_s, 2},
                                               {u"url"_s, u"https://linkedin.com/company/8823/"_s}}),
                                         snap(u"youtube"_s, u"yt1"_s, u"1"_s, {{u"followers"_s, 1}})}
        << u"Kitchen Instagram instagram 4 0 0 0 h1; old.town facebook 3 0 0 0 h1; li1 linkedin 2 0 0 0 h1; "
           u"yt1 youtube 1 0 0 0 h1 | 10 0 0 0"_s;
    // The account is kept, with its 4 posts and an empty history, although its one snapshot has no
    // followers; the input puts it first to prove the sort.
    QTest::newRow("an account without followers sorts last")
        << QList<AccountAnalyticsRecord>{snap(u"x"_s, u"z"_s, u"1"_s, {{u"followers"_s, 0}, {u"posts"_s, 4}}),
                                         snap(u"x"_s, u"y"_s, u"1"_s, {{u"followers"_s, 5}})}
        << u"y x 5 0 0 0 h1; z x 0 4 0 0 h0 | 5 4 0 0"_s;
    Q_UNUSED(none);
}

void SocialAnalyticsTest::processing()
{
    QFETCH(QList<AccountAnalyticsRecord>, records);
    QFETCH(QString, expected);
    // Only ig1 has a known name, so the other accounts in the rows exercise the fallbacks.
    const QHash<QString, QString> names{{u"ig1"_s, u"Kitchen Instagram"_s}};
    const SocialAnalytics result = AnalyticsViewModel::processSocialData(records, names, QDateTime::currentDateTime());
    QCOMPARE(line(result), expected);
    // Histories are oldest first.
    for (const PlatformMetricData &p : result.platforms)
        for (qsizetype i = 1; i < p.followerHistory.size(); ++i)
            QVERIFY(p.followerHistory.at(i - 1).date <= p.followerHistory.at(i).date);
    // One rate that is no number fails the whole load.
    QList<AccountAnalyticsRecord> broken = records;
    // Added to each row, the empty one included, to show that one bad record is enough and that
    // the good ones do not yield a partial result.
    broken.append(snap(u"x"_s, u"q"_s, u"9"_s, {{u"engagementRate"_s, u"high"_s}}));
    QVERIFY_THROWS_EXCEPTION(JsonRecordError, AnalyticsViewModel::processSocialData(broken, names, QDateTime()));
}

void SocialAnalyticsTest::rangeDates_data()
{
    QTest::addColumn<TimeRange>("range");
    QTest::addColumn<QString>("label");
    // Ranges are counted back in blocks of 24 hours, and the local day is taken afterwards. One
    // day before 00:30 EDT on the 9th crosses the change of clocks to 23:30 EST on the 7th, so the
    // start is the 7th and not the 8th.
    QTest::addColumn<QString>("start");
    // The clock: 2026-03-09 00:30 in New York (EDT since the day before).
    QTest::newRow("1D") << TimeRange::day << u"1D"_s << u"2026-03-07"_s;
    QTest::newRow("1W") << TimeRange::week << u"1W"_s << u"2026-03-01"_s;
    // Thirty days back from 04:30 UTC on 9 March is 04:30 UTC on 7 February, which is 23:30 on the
    // 6th in New York.
    QTest::newRow("1M, the default") << TimeRange::month << u"1M"_s << u"2026-02-06"_s;
    QTest::newRow("3M") << TimeRange::quarter << u"3M"_s << u"2025-12-08"_s;
    // 365 days back lands on 9 March 2025 at 04:30 UTC, some hours before that year's change of
    // clocks, so New York still reads 23:30 on the 8th.
    QTest::newRow("1Y") << TimeRange::year << u"1Y"_s << u"2025-03-08"_s;
}

void SocialAnalyticsTest::rangeDates()
{
    QFETCH(TimeRange, range);
    QFETCH(QString, label);
    QFETCH(QString, start);
    QCOMPARE(TimeRangeLabel::label(range), label);
    m_backend.on(u"GET"_s, u"/analytics"_s, success(QJsonArray{}));
    m_backend.on(u"GET"_s, u"/user/social-media-accounts"_s, success(QJsonObject{}));
    // The model converts its UTC clock to local days, so it must be built and finish loading while
    // the zone is switched.
    inZone("America/New_York", [&] {
        AnalyticsViewModel model(DioClient::instance());
        model.setClockForTesting([] { return QDateTime(QDate(2026, 3, 9), QTime(4, 30), Qt::UTC); });
        // Month is the range a new model starts with, and setting the same range again starts no
        // load, so this row has to go through loadTabIfNeeded().
        if (range == TimeRange::month)
            model.loadTabIfNeeded();
        else
            model.setTimeRange(range);
        QTRY_VERIFY(model.socialLoaded());
    });
    const QList<FakeRequest> sent = m_backend.requestsTo(u"GET"_s, u"/analytics"_s);
    // Exactly one request: a range change must not also set off the default month load.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().queryValue(u"startDate"_s), start);
    QCOMPARE(sent.first().queryValue(u"endDate"_s), u"2026-03-09"_s);
}

void SocialAnalyticsTest::sameRangeDoesNothing()
{
    AnalyticsViewModel model(DioClient::instance());
    QSignalSpy changed(&model, &AnalyticsViewModel::changed);
    model.setTimeRange(TimeRange::month);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!model.isLoading());
    // Gives work queued by the call a chance to run, so that an empty request log means nothing
    // was started and not merely that it was still pending.
    QCoreApplication::processEvents();
    QVERIFY(m_backend.requests().isEmpty());
}

void SocialAnalyticsTest::overlappingRangesKeepTheNewest()
{
    // The week's answer comes last; the quarter asked after it holds.
    m_backend.on(u"GET"_s, u"/analytics"_s, [](const FakeRequest &request) {
        const QDate start = QDate::fromString(request.queryValue(u"startDate"_s), Qt::ISODate);
        // The handler sees just the dates, so it tells the ranges apart by length. A week can span
        // 8 calendar days when the clocks change, as from 1 to 9 March in the rows above, while a
        // quarter is about 90.
        const bool week = start.daysTo(QDate::currentDate()) <= 8;
        const QString id = week ? u"week"_s : u"quarter"_s;
        FakeResponse answer = success(QJsonArray{snapJson(u"x"_s, id, u"2026-03-01"_s, week ? 7 : 90)});
        if (week)
            answer.withDelay(300);
        // The account id doubles as a marker of which answer won: 7 followers for the week, 90 for
        // the quarter. The delay makes the older request finish last.
        return answer;
    });
    m_backend.on(u"GET"_s, u"/user/social-media-accounts"_s, success(QJsonObject{}));
    AnalyticsViewModel model(DioClient::instance());
    int cleared = 0;
    bool wasLoading = false;
    // Counts the moments when loading ends, not the signals, since changed is also emitted when a
    // load starts.
    connect(&model, &AnalyticsViewModel::changed, this, [&] {
        if (wasLoading && !model.isLoading())
            ++cleared;
        wasLoading = model.isLoading();
    });
    DebugLines lines(u"[AnalyticsVM]"_s);
    // Both calls run without returning to the event loop, so the second range is set while the
    // first load is still open.
    model.setTimeRange(TimeRange::week);
    model.setTimeRange(TimeRange::quarter);
    QCOMPARE(model.timeRange(), TimeRange::quarter);
    // The stale answer is the last thing to arrive, so once its drop is logged the state below is
    // final and shows that it overwrote nothing.
    QTRY_VERIFY(lines.has(u"[AnalyticsVM] Social: a stale answer dropped"_s));
    QVERIFY(!model.isLoading());
    // Loading ends once, with the newest answer; a dropped one must not end it a second time.
    QCOMPARE(cleared, 1);
    QCOMPARE(model.platforms().size(), 1);
    QCOMPARE(model.platforms().first().accountName, u"quarter"_s);
    QCOMPARE(model.summary()->totalFollowers, 90);
}

void SocialAnalyticsTest::failedAccountsStillLoad()
{
    m_backend.on(u"GET"_s, u"/analytics"_s,
                 success(QJsonArray{snap(u"x"_s, u"x1"_s, u"2026-03-01T09:00:00Z"_s,
                                         {{u"followers"_s, 5}, {u"url"_s, u"https://x.com/kitchen"_s}})
                                        .toJson()}));
    // Names are a nicety and figures are not: when the accounts read fails, the load still
    // succeeds and the name falls back to the handle in the address.
    m_backend.on(u"GET"_s, u"/user/social-media-accounts"_s, FakeResponse::json(503, QJsonObject{}));
    AnalyticsViewModel model(DioClient::instance());
    model.loadTabIfNeeded();
    QTRY_VERIFY(model.socialLoaded());
    QCOMPARE(model.error(), std::nullopt);
    QCOMPARE(model.platforms().first().displayName(), u"kitchen"_s);
    QVERIFY(model.accountNames().isEmpty());
}

void SocialAnalyticsTest::failedSnapshotsShowTheError()
{
    m_backend.on(u"GET"_s, u"/analytics"_s, success(QJsonArray{snapJson(u"x"_s, u"x1"_s, u"2026-03-01"_s, 5)}));
    m_backend.on(u"GET"_s, u"/user/social-media-accounts"_s, success(QJsonObject{}));
    AnalyticsViewModel model(DioClient::instance());
    model.loadTabIfNeeded();
    QTRY_VERIFY(model.socialLoaded());

    // A failed load keeps the figures it had, names the failure and leaves the range unloaded.
    m_backend.clearRoutes();
    m_backend.on(u"GET"_s, u"/user/social-media-accounts"_s, success(QJsonObject{}));
    m_backend.on(u"GET"_s, u"/analytics"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
    DebugLines lines(u"[AnalyticsVM]"_s);
    // A range other than the current one, so that a new load really starts.
    model.setTimeRange(TimeRange::year);
    QVERIFY(model.isLoading());
    QCOMPARE(model.error(), std::nullopt);
    // Waits for idle rather than for socialLoaded(), which stays false after a failure and would
    // run into the timeout.
    QTRY_VERIFY(settled(model));
    QCOMPARE(model.error(), u"Failed to load social analytics"_s);
    QVERIFY(!model.socialLoaded());
    // The 5 followers come from the first load; a failure does not blank what is on screen.
    QCOMPARE(model.summary()->totalFollowers, 5);
    QVERIFY(lines.has(u"[AnalyticsVM] Social error: "_s));

    // The next load clears the error first.
    m_backend.clearRoutes();
    m_backend.on(u"GET"_s, u"/user/social-media-accounts"_s, success(QJsonObject{}));
    m_backend.on(u"GET"_s, u"/analytics"_s, success(QJsonArray{}));
    model.setTimeRange(TimeRange::day);
    // Checked before the event loop runs, so the error must go when the load starts and not when
    // its answer arrives.
    QCOMPARE(model.error(), std::nullopt);
    QTRY_VERIFY(model.socialLoaded());
    // A successful but empty answer replaces the old figures, in contrast to a failed one, which
    // keeps them.
    QVERIFY(model.summary()->hasNoData());
}

void SocialAnalyticsTest::disposedModelStaysSilent()
{
    // The delay keeps the answer on its way until after dispose() has been called.
    m_backend.on(u"GET"_s, u"/analytics"_s, success(QJsonArray{}).withDelay(200));
    m_backend.on(u"GET"_s, u"/user/social-media-accounts"_s, success(QJsonObject{}));
    AnalyticsViewModel model(DioClient::instance());
    model.loadTabIfNeeded();
    QVERIFY(model.isLoading());
    // Attached after the load has started, so the signal that announced loading is not counted.
    QSignalSpy changed(&model, &AnalyticsViewModel::changed);
    DebugLines lines(u"[AnalyticsVM]"_s);
    model.dispose();
    // Waiting for the drop proves that the late answer did arrive and was ignored; a check right
    // after dispose() would pass without testing anything.
    QTRY_VERIFY(lines.has(u"[AnalyticsVM] Social: a stale answer dropped"_s));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!model.socialLoaded());
    // A disposed model also stays silent when asked for a new range.
    model.setTimeRange(TimeRange::week);
    QCOMPARE(changed.count(), 0);
}

// ---- the devbackend ----

void SocialAnalyticsTest::devbackendAnalytics()
{
    // One moment is used for the routes and for the count, so both describe the same set of
    // snapshots even if the test runs across midnight.
    const QDateTime now = QDateTime::currentDateTime();
    installHubRoutes(m_backend);
    installAnalyticsRoutes(m_backend, now);
    // 400 is five accounts with 80 snapshots each, which the year range below shows in full.
    QCOMPARE(analyticsSnapshots(now).size(), 400);
    const SocialAccountsResult accounts = QCoro::waitFor(m_service.getConnectedAccounts(this));
    // Only two platforms are connected, yet the snapshots cover five accounts: figures are shown
    // for accounts that are not in the connected list.
    QCOMPARE(accounts.platforms, (QStringList{u"youtube"_s, u"instagram"_s}));

    AnalyticsViewModel model(DioClient::instance());
    model.setTimeRange(TimeRange::year);
    QTRY_VERIFY(model.socialLoaded());
    QStringList names;
    for (const PlatformMetricData &p : model.platforms())
        names << p.displayName();
    // The model orders accounts by followers, so names are sorted here to keep the check free of
    // the figures. The handle that occurs twice belongs to two accounts, which must not be merged
    // by name.
    names.sort();
    QCOMPARE(names, (QStringList{u"Old Town Kitchen"_s, u"Old Town Kitchen TV"_s, u"li-9981"_s, u"oldtownkitchen"_s,
                                 u"oldtownkitchen"_s}));
    for (const PlatformMetricData &p : model.platforms())
        QCOMPARE(p.followerHistory.size(), 80);
    model.setTimeRange(TimeRange::day);
    // This wait relies on the new range counting as unloaded at once; otherwise it would pass
    // straight away on the year's figures, with 80 points instead of 2.
    QTRY_VERIFY(model.socialLoaded());
    for (const PlatformMetricData &p : model.platforms())
        QCOMPARE(p.followerHistory.size(), 2);
}

// Runs with a core application and no GUI, which still provides the event loop that the fake
// backend and the QTRY waits need.
QTEST_GUILESS_MAIN(SocialAnalyticsTest)
