/*
 * Drives the ads calls of the analytics service against a fake HTTP backend and checks both the
 * requests that go out and the values that come back. Results are flattened into short text lines
 * and failures into lines that start with "!", so that a test can compare one string. Before each
 * test, init clears the routes, the fallback and the recorded requests, and the test installs what
 * it needs before it calls the service. Other tests check the plain helpers for metrics, statuses,
 * money and error advice directly. The last test runs a longer sequence against the installed ads
 * routes, where later steps rely on changes made by earlier ones.
 */
#include "tst_ads.h"

#include "ads_routes.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "models/ad_campaign_metrics.h"
#include "models/analytics/ads_account_results.h"
#include "models/json_record_error.h"
#include "recording_ui_host.h"
#include "services/http/dio_exception.h"
#include "services/records/ads_mutation_error_translator.h"
#include "services/records/analytics_service.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"
#include "time_zone.h"
#include "utils/format_money.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QtTest>

#include <ctime>
#include <functional>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Text that is not valid JSON gives an empty object here, not an error, so a slip in a test
// literal shows up as missing keys.
QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

QString failureLine(const std::exception_ptr &failure)
{
    // The handlers run from the specific to the general: std::exception in front would catch
    // whatever derives from it. A DioException without a status code becomes "!http 0".
    try {
        std::rethrow_exception(failure);
    } catch (const JsonRecordError &) {
        return u"!record"_s;
    } catch (const DioException &e) {
        return u"!http "_s + QString::number(e.statusCode().value_or(0));
    } catch (const std::exception &e) {
        return u"!other: "_s + QString::fromUtf8(e.what());
    }
}

// Callers name T themselves, as in run<AdsMutationResult>(...), because the compiler cannot deduce
// it from a lambda passed for a std::function.
template <typename T>
QString run(QCoro::Task<T> task, std::function<QString(const T &)> show)
{
    return runToLine<T>(std::move(task), std::move(show), &failureLine);
}

// The task's value; a failure is written out and fails the calling check with bad_optional_access.
template <typename T>
T valueOf(QCoro::Task<T> task)
{
    // Stays empty unless the show function below runs, which is how a failed task is told from a
    // finished one.
    std::optional<T> out;
    const QString line = runToLine<T>(
        std::move(task),
        [&out](const T &value) {
            out = value;
            return u"done"_s;
        },
        &failureLine);
    // Logged before value() throws, since bad_optional_access says nothing about the cause.
    if (!out)
        qWarning().noquote() << line;
    return out.value();
}

// "none" keeps a missing number apart from a real 0.
QString optionalNumber(const std::optional<qint64> &n) { return n ? QString::number(*n) : u"none"_s; }

QString statusLine(const std::optional<CampaignStatus> &status) { return status ? label(*status) : u"none"_s; }

// "account[campaign:platform:status:impressions,…]" per account; "error: …" for a failed one.
QString statsLine(const QList<AdsAccountStatsResult> &accounts)
{
    QStringList out;
    for (const AdsAccountStatsResult &a : accounts) {
        // A failed account shows its error alone; any campaigns or totals it carries are left out
        // of the line.
        if (a.error) {
            out << a.adAccountId + u" error: "_s + *a.error;
            continue;
        }
        QStringList rows;
        for (const AdCampaignMetrics &c : a.campaigns)
            rows << c.name + u':' + c.platform + u':' + statusLine(c.status) + u':' +
                        QString::number(c.metrics.impressions) + (c.rejection ? u":rejected"_s : QString());
        // A missing lock flag counts as not locked, and the total appears only when there is one.
        // An account with neither, and without campaigns, reads "a1[]".
        out << a.adAccountId + (a.accountLocked.value_or(false) ? u" locked"_s : QString()) +
                   (a.totalStats ? u" total "_s + QString::number(a.totalStats->spend) : QString()) + u'[' +
                   rows.join(u',') + u']';
    }
    // No accounts at all reads "empty", which differs from an account with an empty campaign list.
    return out.isEmpty() ? u"empty"_s : out.join(u';');
}

// "failed | none" therefore means that the change did not go through and that there is no advice
// to show for it.
QString mutationLine(const AdsMutationResult &r)
{
    return (r.ok ? u"ok"_s : u"failed"_s) + u" | "_s + r.reason.value_or(u"none"_s);
}

// Takes any JSON value, so a test can also wrap data of the wrong shape, such as the text u"many"
// in adSetsAndAds.
FakeResponse envelope(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, data}});
}

const QString metaLogout = u"Meta logged me out. Reconnect Meta in Settings → Connections, then try again."_s;

} // namespace

// No zone is given, so the result is in local time. The service sends only dates, which is why
// many callers leave out the hour.
QDateTime AdsTest::march(int day, int hour) { return QDateTime(QDate(2026, 3, day), QTime(hour, 0)); }

// Fixes the window to March 2 through March 9, so tests of the answer need not care about dates.
QString AdsTest::stats(AdsPlatform platform)
{
    return run<QList<AdsAccountStatsResult>>(m_service.getAdsStats(this, platform, march(2), march(9)), &statsLine);
}

QString AdsTest::mutate(const QString &call, const QString &platform, const QString &id)
{
    return run<AdsMutationResult>(mutation(call, platform, id), &mutationLine);
}

// Not a coroutine itself: it hands on the task the service returns. Every name that is not listed
// ends in deleteCampaign, so a new call name needs its own branch above that line.
QCoro::Task<AdsMutationResult> AdsTest::mutation(const QString &call, const QString &platform, const QString &id)
{
    if (call == u"pause")
        return m_service.setCampaignStatus(platform, u"act_1"_s, id, false);
    if (call == u"budget")
        return m_service.setCampaignBudget(platform, u"act_1"_s, id, 20, u"daily"_s, u"usd"_s);
    if (call == u"schedule")
        return m_service.setCampaignSchedule(platform, u"act_1"_s, id, march(10), std::nullopt);
    if (call == u"dayparting")
        return m_service.setDayparting(platform, u"act_1"_s, id, {DaypartingWindow{{1, 2}, 540, 1020}});
    return m_service.deleteCampaign(platform, u"act_1"_s, id);
}

void AdsTest::initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }
// QtTest runs this before each test function and again before each data row, so no row sees the
// routes or requests of the one before.
void AdsTest::init()
{
    m_backend.clearRoutes();
    m_backend.setFallback({});
    m_backend.clearRequests();
    m_host.clear();
    // Needed each time, because adviceFromOtherFailures points the base URLs at a closed port.
    EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
    storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
}

void AdsTest::metricsCoercion_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected"); // impressions clicks spend reach conversions
    QTest::newRow("empty: all zero, no reach") << QByteArray("{}") << u"0 0 0 none none"_s;
    QTest::newRow("numeric texts") << QByteArray(R"({"impressions":"1200","spend":"2.5"})")
                                   << u"1200 0 2.5 none none"_s;
    // A text must hold a whole number to count as an integer: "1200" gives 1200, while "12.5"
    // gives 0 and is not cut to 12.
    QTest::newRow("a real text is no integer") << QByteArray(R"({"impressions":"12.5"})") << u"0 0 0 none none"_s;
    // -2.7 becomes -2, where rounding down would give -3; 3.9 becomes 3 and 7.99 becomes 7.
    QTest::newRow("reals truncated toward zero")
        << QByteArray(R"({"clicks":3.9,"impressions":-2.7,"conversions":7.99})") << u"-2 3 0 none 7"_s;
    QTest::newRow("spend abc is 0") << QByteArray(R"({"spend":"abc","ctr":true})") << u"0 0 0 none none"_s;
    // Null counts as missing, so reach reads "none", while an explicit 0 stays 0.
    QTest::newRow("reach null is none, 0 is 0") << QByteArray(R"({"reach":null,"conversions":0})") << u"0 0 0 none 0"_s;
    // A value that is present but unreadable gives 0, unlike a missing or null one, which gives
    // "none".
    QTest::newRow("reach of a word is 0") << QByteArray(R"({"reach":"x"})") << u"0 0 0 0 none"_s;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. Reading it through a double would
    // give 9007199254740992.
    QTest::newRow("large whole numbers kept")
        << QByteArray(R"({"impressions":9007199254740993})") << u"9007199254740993 0 0 none none"_s;
}

void AdsTest::metricsCoercion()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    const AdMetrics m = AdMetrics::fromJson(object(json));
    QCOMPARE(QStringList({QString::number(m.impressions), QString::number(m.clicks), QString::number(m.spend),
                          optionalNumber(m.reach), optionalNumber(m.conversions)})
                 .join(u' '),
             expected);
}

void AdsTest::statsAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("expected");
    // An answer without a true success flag, or with null data, is an empty result. Data of the
    // wrong shape, as in the rows further down, raises a record error instead.
    QTest::newRow("not a success") << QByteArray(R"({"success":false,"message":"nope"})") << u"empty"_s;
    QTest::newRow("success as text is no success") << QByteArray(R"({"success":"true","data":[]})") << u"empty"_s;
    QTest::newRow("data null") << QByteArray(R"({"success":true,"data":null})") << u"empty"_s;
    QTest::newRow("data an object raises") << QByteArray(R"({"success":true,"data":{}})") << u"!record"_s;
    QTest::newRow("an account that is text raises") << QByteArray(R"({"success":true,"data":["a"]})") << u"!record"_s;
    // Three lenient cases in one row: missing metrics read as 0, a rejection that is text is
    // ignored, and a campaign of an account without a platform takes the requested one, meta.
    QTest::newRow("a campaign without metrics reads zero")
        << QByteArray(R"({"success":true,"data":[{"adAccountId":"a1","campaigns":[{"id":"c1","name":"Brunch",)"
                      R"("status":"active","rejection":"refused"}]}]})")
        << u"a1[Brunch:meta:Running:0]"_s;
    QTest::newRow("a text impressions coerces")
        << QByteArray(R"({"success":true,"data":[{"adAccountId":"a1","campaigns":[{"id":"c1","name":"B",)"
                      R"("metrics":{"impressions":"1200"}}]}]})")
        << u"a1[B:meta:none:1200]"_s;
    // Account a1 is well formed, yet the numeric name in a2 fails the whole answer. There is no
    // partial result.
    QTest::newRow("a numeric name voids meta")
        << QByteArray(R"({"success":true,"data":[{"adAccountId":"a1","campaigns":[{"id":"c1","name":"B"}]},)"
                      R"({"adAccountId":"a2","campaigns":[{"id":"c2","name":7}]}]})")
        << u"!record"_s;
    QTest::newRow("a numeric status voids")
        << QByteArray(R"({"success":true,"data":[{"campaigns":[{"status":1}]}]})") << u"!record"_s;
    QTest::newRow("a text lock flag voids")
        << QByteArray(R"({"success":true,"data":[{"accountLocked":"yes"}]})") << u"!record"_s;
    QTest::newRow("a campaign that is text voids")
        << QByteArray(R"({"success":true,"data":[{"campaigns":["c1"]}]})") << u"!record"_s;
    QTest::newRow("metrics that are text void")
        << QByteArray(R"({"success":true,"data":[{"campaigns":[{"metrics":"x"}]}]})") << u"!record"_s;
    QTest::newRow("a numeric currency voids")
        << QByteArray(R"({"success":true,"data":[{"totalStats":{"currency":840}}]})") << u"!record"_s;
    // The account's own platform wins over the requested meta, so S reads "google". The text spend
    // "9.5" becomes a number, g2 shows only its error, and a null totalStats for g3 counts as no
    // total.
    QTest::newRow("the account's platform names its rows, an error account, a locked one")
        << QByteArray(R"({"success":true,"data":[{"adAccountId":"g1","platform":"google","totalStats":{"spend":"9.5"},)"
                      R"("campaigns":[{"id":"c","name":"S","rejection":{"plainEnglish":"No"}}]},)"
                      R"({"adAccountId":"g2","error":"suspended"},{"adAccountId":"g3","accountLocked":true,)"
                      R"("totalStats":null}]})")
        << u"g1 total 9.5[S:google:none:0:rejected];g2 error: suspended;g3 locked[]"_s;
}

void AdsTest::statsAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, expected);
    // The bytes go out exactly as written in the row, so mistyped JSON reaches the parser
    // unchanged.
    m_backend.on(u"POST"_s, u"/ads-analytics/stats"_s, FakeResponse::text(200, answer, "application/json"));
    QCOMPARE(stats(), expected);
}

void AdsTest::adSetsAndAds()
{
    // Covers what is dropped and what is kept. The text entries "skipped" and "x" are passed over,
    // though a text account raises in the stats answer. The budget "50" reads as 50, while "fifty"
    // and true give no budget and "none" gives no metrics. The last account has an object for its
    // ad sets and ends up with an empty list and its error.
    m_backend.on(
        u"GET"_s, u"/ads-management/adsets"_s,
        envelope(
            QJsonDocument::fromJson(
                R"([)"
                R"("skipped",)"
                R"({"displayName":"Kitchen","adSets":["x",{"id":"s1","name":"Locals","status":"paused","dailyBudget":"50",)"
                R"("lifetimeBudget":"fifty","metrics":"none","rejection":{"platformReason":"Policy"}},)"
                R"({"id":"s2","dailyBudget":12,"lifetimeBudget":true,"metrics":{"clicks":4}}]},)"
                R"({"error":"token expired","adSets":{}}])")
                .array()));
    // Writes "name/error[sets]" for each account, with "-" for a value that is missing. Each set
    // shows id, status, daily budget, lifetime budget, clicks and, if rejected, the platform's
    // reason.
    const auto adSets = [](const QList<AdSetsForAccount> &accounts) {
        QStringList out;
        for (const AdSetsForAccount &a : accounts) {
            QStringList sets;
            for (const AdSet &s : a.adSets)
                sets << s.id + u' ' + statusLine(s.status) + u' ' +
                            (s.dailyBudget ? QString::number(*s.dailyBudget) : u"-"_s) + u' ' +
                            (s.lifetimeBudget ? QString::number(*s.lifetimeBudget) : u"-"_s) + u' ' +
                            (s.metrics ? QString::number(s.metrics->clicks) : u"-"_s) +
                            (s.rejection ? u" "_s + s.rejection->platformReason : QString());
            out << a.displayName.value_or(u"-"_s) + u'/' + a.error.value_or(u"-"_s) + u'[' + sets.join(u',') + u']';
        }
        return out.join(u';');
    };
    QCOMPARE(run<QList<AdSetsForAccount>>(
                 m_service.listAdSetsForCampaign(this, AdsPlatform::meta, u"c1"_s, march(2), march(9)), adSets),
             u"Kitchen/-[s1 Paused 50 - - Policy,s2 none 12 - 4];-/token expired[]"_s);

    // Assets without a URL, or with an empty one, are dropped, and an asset with no type counts as
    // an image. Ad a1 takes the requested platform and a2 keeps its own. The bare 4 in the ads
    // list is passed over.
    m_backend.on(
        u"GET"_s, u"/ads-management/ads"_s,
        envelope(
            QJsonDocument::fromJson(
                R"([)"
                R"({"ads":[{"id":"a1","name":"Photo","assets":[{"type":"image"},{"url":""},)"
                R"({"url":"https://cdn.example/p.png","aspectRatio":1},{"type":"video","url":"https://cdn.example/v.mp4",)"
                R"("thumbnailUrl":"https://cdn.example/v.png"}]},)"
                R"({"id":"a2","platform":"google","assets":"none","status":"IN_REVIEW"}, 4]}])")
                .array()));
    // value(0) gives a default account when the list is empty, so an empty answer prints as an
    // empty line. A missing asset list prints "none", an empty one "[]".
    const auto ads = [](const QList<AdsForAccount> &accounts) {
        QStringList out;
        for (const Ad &ad : accounts.value(0).ads) {
            QStringList assets;
            for (const MediaAsset &m : ad.assets.value_or(QList<MediaAsset>()))
                assets << (m.type == MediaAssetType::video ? u"video "_s : u"image "_s) + m.url;
            out << ad.id + u' ' + ad.platform + u' ' + (ad.assets ? u'[' + assets.join(u',') + u']' : u"none"_s);
        }
        return out.join(u';');
    };
    QCOMPARE(
        run<QList<AdsForAccount>>(
            m_service.listAdsForAudience(this, AdsPlatform::linkedin, u"s1"_s, QString(), march(2), march(9)), ads),
        u"a1 linkedin [image https://cdn.example/p.png,video https://cdn.example/v.mp4];a2 google none"_s);

    // A mistyped key of an ad voids the answer; a "data" that is no list raises.
    m_backend.clearRoutes();
    // Unlike the bare 4 above, which is skipped, an ad that is an object with a numeric name fails
    // the whole call.
    m_backend.on(u"GET"_s, u"/ads-management/ads"_s,
                 envelope(QJsonDocument::fromJson(R"([{"ads":[{"name":3}]}])").array()));
    QCOMPARE(run<QList<AdsForAccount>>(
                 m_service.listAdsForAudience(this, AdsPlatform::meta, u"s1"_s, QString(), march(2), march(9)), ads),
             u"!record"_s);
    m_backend.on(u"GET"_s, u"/ads-management/adsets"_s, envelope(u"many"_s));
    QCOMPARE(run<QList<AdSetsForAccount>>(
                 m_service.listAdSetsForCampaign(this, AdsPlatform::meta, u"c1"_s, march(2), march(9)), adSets),
             u"!record"_s);
}

void AdsTest::adWritesBackInOrder()
{
    // The input keys are out of order on purpose of the check below, and there is no platform
    // among them: it comes from the second argument.
    Ad ad = Ad::fromJson(object(R"({"id":"a1","name":"Photo","updatedAt":"2026-03-01","status":"in_review",)"
                                R"("assets":[{"url":"https://cdn.example/v.mp4","type":"video","aspectRatio":0.5625,)"
                                R"("thumbnailUrl":"https://cdn.example/v.png"}],"metrics":{"clicks":1},)"
                                R"("destinationUrl":"https://example.com"})"),
                         u"meta"_s);
    // The missing audience and campaign ids are written as empty texts, the status "in_review"
    // comes out as "inReview", and the metrics are not written at all. The keys inside the asset
    // follow a fixed order too.
    const QByteArray expected =
        R"({"id":"a1","audienceId":"","campaignId":"","platform":"meta","name":"Photo","status":"inReview",)"
        R"("assets":[{"type":"video","url":"https://cdn.example/v.mp4","thumbnailUrl":"https://cdn.example/v.png",)"
        R"("aspectRatio":0.5625}],"destinationUrl":"https://example.com","updatedAt":"2026-03-01"})";
    // Compares bytes because comparing two JSON objects would ignore the order of their keys.
    QCOMPARE(ad.toJson().toByteArray(), expected);
}

void AdsTest::campaignStatuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // label / bucket
    // Each row holds the wire text, its label and its bucket; the text also names the test row.
    // The last two rows show that case does not matter. "CANCELLED" is no known text, only
    // "LINKEDIN_CANCELED" is, so it lands in "other".
    const char *rows[][3] = {
        {"ACTIVE", "Running", "active"},
        {"PAUSED", "Paused", "paused"},
        {"DRAFT", "Draft", "draft"},
        {"ARCHIVED", "Archived", "archived"},
        {"IN_REVIEW", "In review", "inReview"},
        {"REJECTED", "Rejected", "rejected"},
        {"DELETED", "Deleted", "deleted"},
        {"META_PENDING_BILLING_INFO", "Billing info missing", "paused"},
        {"META_CAMPAIGN_PAUSED", "Parent campaign paused", "paused"},
        {"META_ADSET_PAUSED", "Parent audience paused", "paused"},
        {"META_IN_PROCESS", "Spinning up", "inReview"},
        {"META_PREAPPROVED", "Approved, not yet running", "inReview"},
        {"META_WITH_ISSUES", "Policy issue", "rejected"},
        {"LINKEDIN_COMPLETED", "Completed", "archived"},
        {"LINKEDIN_CANCELED", "Cancelled", "archived"},
        {"LINKEDIN_PENDING_DELETION", "Pending deletion", "deleted"},
        {"CANCELLED", "Unknown", "other"},
        {"WEIRD", "Unknown", "other"},
        {"paused", "Paused", "paused"},
        {"In_Review", "In review", "inReview"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0])
                              << QString::fromLatin1(row[1]) + u" / "_s + QString::fromLatin1(row[2]);
    // An empty text means no status, whereas an unknown word such as "WEIRD" does give a status,
    // the one labelled "Unknown".
    QTest::newRow("empty") << QString() << u"none"_s;
}

void AdsTest::campaignStatuses()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Indexed by the number of the bucket enum, so the names must stand in the order in which the
    // enum declares its values. A bucket added in the middle shifts all names after it.
    static const char *buckets[] = {"active",   "paused",   "draft",   "archived",
                                    "inReview", "rejected", "deleted", "other"};
    const std::optional<CampaignStatus> status = parseCampaignStatus(text);
    QCOMPARE(status ? label(*status) + u" / "_s + QString::fromLatin1(buckets[int(bucket(*status))]) : u"none"_s,
             expected);
    // Every status but other reads back from its own wire text.
    if (status && *status != CampaignStatus::other)
        QCOMPARE(parseCampaignStatus(wireText(*status)), status);
}

void AdsTest::money_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("currency"); // "" for none
    QTest::addColumn<QString>("expected");
    // Zero never shows a currency: a dash in compact form, a bare "0" in full.
    QTest::newRow("0 compact") << 0.0 << true << u"USD"_s << u"—"_s;
    QTest::newRow("0 in full") << 0.0 << false << u"INR"_s << u"0"_s;
    QTest::newRow("no currency") << 1500.0 << true << QString() << u"$1.5K"_s;
    QTest::newRow("rupees") << 1200.0 << true << u"INR"_s << u"₹1.2K"_s;
    // The code is given in lower case and still finds its symbol, which joins the number directly.
    // A code without a symbol, as in the next row, is set off by a space.
    QTest::newRow("francs, a three-letter symbol") << 12.0 << true << u"chf"_s << u"CHF12"_s;
    QTest::newRow("an unknown code") << 1200.0 << true << u"NZD"_s << u"NZD 1.2K"_s;
    QTest::newRow("unknown, millions") << 2500000.0 << true << u"XYZ"_s << u"XYZ 2.5M"_s;
    QTest::newRow("euros in full") << 1500.0 << false << u"eur"_s << u"€1500.00"_s;
    // The unit is chosen before rounding. 999.6 is below 1000, so it gets no K, and rounding then
    // turns it into "$1000".
    QTest::newRow("999.6 rounds after the test") << 999.6 << true << QString() << u"$1000"_s;
    // Below a million, so it is divided by 1000: 999.99 rounds to one decimal as 1000.0, and the K
    // stays.
    QTest::newRow("999,990 stays in thousands") << 999990.0 << true << QString() << u"$1000.0K"_s;
    // The unit follows the size without the sign, and the minus stands after the currency symbol.
    QTest::newRow("minus millions") << -1200000.0 << true << QString() << u"$-1.2M"_s;
    QTest::newRow("small") << 950.4 << true << u"USD"_s << u"$950"_s;
    QTest::newRow("in full, two decimals") << 1234.5 << false << QString() << u"$1234.50"_s;
}

void AdsTest::money()
{
    QFETCH(double, amount);
    QFETCH(bool, compact);
    QFETCH(QString, currency);
    QFETCH(QString, expected);
    // An empty currency column stands for no currency at all, which the formatter shows with a
    // dollar sign.
    QCOMPARE(formatMoney(amount, compact, currency.isEmpty() ? std::nullopt : std::optional<QString>(currency)),
             expected);
}

void AdsTest::advice_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected"); // "none" for no advice
    const QString metaAccount =
        u"Meta isn't accepting edits on this ad account right now — it's been disabled, put in review, or the "
        u"billing on it has lapsed. Older campaigns on a closed Meta account will stay in their last-known state "
        u"until the account is restored. Open Business Manager → Account Settings to check what's going on."_s;
    const QString metaPermission =
        u"I don't have edit permission on this Meta ad account. The account owner needs to grant you Advertiser "
        u"access from Business Settings → People."_s;
    const QString metaRate = u"Meta rate-limited the request. Give it a couple of minutes and try again."_s;
    const QString googleState =
        u"Google has this ad account in a non-editable state — usually suspended for policy, billing, or "
        u"verification. Check Google Ads → Tools → Account Status, fix the flagged issue, and try again."_s;
    const QString googleLogout =
        u"Google logged me out. Reconnect Google Ads in Settings → Connections, then try again."_s;
    const QString googlePermission =
        u"I don't have edit permission on this Google Ads account. Ask the account admin to grant your login Admin "
        u"or Standard access from Tools → Access and Security."_s;
    const QString googleRate = u"Google rate-limited the request. Give it a couple of minutes and try again."_s;
    const QString linkedInLogout =
        u"LinkedIn logged me out. Reconnect LinkedIn in Settings → Connections, then try again."_s;
    const QString linkedInPermission =
        u"I don't have edit permission on this LinkedIn ad account. Ask the Campaign Manager admin to grant your "
        u"login Account Manager or Creative Manager role."_s;
    // Keeps the cases below to one line each. The arguments are the row name, the platform, the
    // response body and the advice expected for it.
    const auto row = [](const char *name, const char *platform, const QByteArray &body, const QString &expected) {
        QTest::newRow(name) << QString::fromLatin1(platform) << body << expected;
    };
    row("meta access token", "meta", R"({"message":"Error validating access token"})", metaLogout);
    row("meta account status", "meta", R"({"message":"Ad account status: DISABLED"})", metaAccount);
    // Matched without regard to case, and read from "error" since the body has no "message".
    row("meta account can't be edited", "meta", "{\"error\":\"The AD ACCOUNT CAN'T BE EDITED now\"}", metaAccount);
    // The text fits two rules, the login one and the rate-limit one. The login rule has to win, so
    // the order in which the rules are tried matters.
    row("meta OAuth before rate limit", "meta", R"({"message":"OAuthException: rate limit reached"})", metaLogout);
    // The code counts only with the comma right behind it: "(#200," matches here, "(#200)" in the
    // next row does not. The literal has its own delimiter because the body contains a closing
    // bracket followed by a quote, which would end a plain raw string.
    row("meta code 200 with its comma", "meta", R"x({"message":"(#200, Permissions error)"})x", metaPermission);
    row("meta code 200 without", "meta", R"({"message":"(#200) Permissions error"})", u"none"_s);
    row("meta insufficient permission", "meta", R"({"message":"Insufficient rights: permission missing"})",
        metaPermission);
    row("meta throttled", "meta", R"({"message":"Calls throttled"})", metaRate);
    row("google suspended", "google", R"({"message":"CUSTOMER_NOT_ENABLED"})", googleState);
    row("google expired", "google", R"({"message":"OAUTH_TOKEN_EXPIRED"})", googleLogout);
    row("google user permission denied", "google", R"({"message":"USER_PERMISSION_DENIED"})", googlePermission);
    row("google quota", "google", R"({"message":"RESOURCE_EXHAUSTED"})", googleRate);
    // Each platform has its own words: "access token" means a lost login for Meta but gives no
    // advice for Google.
    row("google words of meta", "google", R"({"message":"access token"})", u"none"_s);
    row("linkedin revoked", "linkedin", R"({"message":"REVOKED_ACCESS_TOKEN"})", linkedInLogout);
    row("linkedin not accessible", "linkedin", R"({"message":"ACCOUNT_NOT_ACCESSIBLE"})", linkedInPermission);
    // The platform's message is already fit to show, so it is passed on unchanged.
    row("linkedin unsupported: its own words", "linkedin",
        "{\"message\":\"LinkedIn doesn't natively support dayparting.\"}",
        u"LinkedIn doesn't natively support dayparting."_s);
    row("a text body", "meta", "Token has expired", metaLogout);
    row("meta words on another platform", "snapchat", R"({"message":"access token"})", u"none"_s);
    row("server error", "meta", R"({"message":"Internal error"})", u"none"_s);
    // The network rule does not depend on a known platform. Snapchat gets no advice for Meta's
    // words two rows up, but does get this text with its name filled in.
    row("network words in the message", "snapchat", R"({"message":"SocketException: failed"})",
        u"I couldn't reach snapchat right now. Check your connection and try again in a moment."_s);
}

void AdsTest::advice()
{
    QFETCH(QString, platform);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    // The one body that is not JSON goes out as plain text, so the case where there is no object
    // to take a message from is covered too.
    const QByteArray type = body.startsWith('{') ? "application/json" : "text/plain";
    m_backend.on(u"PUT"_s, u"/ads-management/campaigns/:id"_s, FakeResponse::text(400, body, type));
    // The pattern covers only the start of the line, since the rest varies with the row. QtTest
    // fails the test if no such message arrives, so this also checks that the failure is logged.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^\\[AnalyticsService\\] setCampaignStatus error: "_s));
    QCOMPARE(mutate(u"pause"_s, platform), u"failed | "_s + expected);
}

void AdsTest::adviceFromOtherFailures()
{
    // An empty body and no message: the text form is matched.
    DioRequestOptions options;
    // No response data and no message, so nothing in the failure's text fits a Meta rule and there
    // is no advice.
    const DioException bare(DioExceptionType::badResponse, options, QString(), DioResponse{});
    QCOMPARE(translateAdsMutationError(bare, u"meta"_s), std::nullopt);
    const DioException socket(DioExceptionType::connectionError, options, QString());
    // The translator takes any exception, not just a DioException, and goes by the text of what().
    QCOMPARE(translateAdsMutationError(std::runtime_error("SocketException: OS Error"), u"google"_s),
             u"I couldn't reach google right now. Check your connection and try again in a moment."_s);
    Q_UNUSED(socket);
    // The body offers two keys but no usable text: the message is empty and the error is a number.
    // The exception's own message then decides, and its "access token" leads to the login advice.
    DioResponse empty;
    empty.statusCode = 400;
    empty.data = QJsonObject{{u"message"_s, u""_s}, {u"error"_s, 5}};
    QCOMPARE(translateAdsMutationError(
                 DioException(DioExceptionType::badResponse, options, u"Invalid access token"_s, empty), u"meta"_s),
             metaLogout);

    // A connection refused reaches no platform.
    QTcpServer closed;
    // Listening for a moment makes the system hand out a free port. Once closed, nothing answers
    // there and a connection is refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    // The port has to be read before close(), after which serverPort() returns 0.
    const QString origin = u"http://127.0.0.1:"_s + QString::number(closed.serverPort());
    closed.close();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    QCOMPARE(mutate(u"delete"_s, u"linkedin"_s),
             u"failed | I couldn't reach linkedin right now. Check your connection and try again in a moment."_s);
}

void AdsTest::requestsOnTheWire_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("expected"); // method target
    QTest::addColumn<QByteArray>("body");  // "" for none
    QTest::newRow("stats") << u"stats"_s << u"POST /ads-analytics/stats?platform=meta"_s
                           << QByteArray(R"({"startDate":"2026-03-02","endDate":"2026-03-09"})");
    QTest::newRow("daily") << u"daily"_s << u"POST /ads-analytics/daily?platform=google"_s
                           << QByteArray(R"({"startDate":"2026-03-02","endDate":"2026-03-09"})");
    // The colon, the space and the ampersand of the id are escaped. A bare "&" would end the value
    // there and start another parameter.
    QTest::newRow("ad sets")
        << u"adsets"_s
        << u"GET /ads-management/adsets?platform=linkedin&campaignId=urn%3Ali%3A1%20%26x&startDate=2026-03-02&endDate=2026-03-09"_s
        << QByteArray();
    QTest::newRow("ads of a campaign")
        << u"ads"_s
        << u"GET /ads-management/ads?platform=meta&adSetId=s%2F1&campaignId=c1&startDate=2026-03-02&endDate=2026-03-09"_s
        << QByteArray();
    // An empty campaign id leaves the parameter out instead of sending it empty.
    QTest::newRow("ads without a campaign")
        << u"ads-nocampaign"_s
        << u"GET /ads-management/ads?platform=meta&adSetId=s1&startDate=2026-03-02&endDate=2026-03-09"_s
        << QByteArray();
    // The slash in "a/b" is escaped as %2F so that the id stays a single path segment.
    QTest::newRow("pause") << u"pause"_s << u"PUT /ads-management/campaigns/a%2Fb"_s
                           << QByteArray(R"({"platform":"meta","adAccountId":"act_1","status":"PAUSED"})");
    QTest::newRow("resume") << u"resume"_s << u"PUT /ads-management/campaigns/c%201"_s
                            << QByteArray(R"({"platform":"google","adAccountId":"act_2","status":"ACTIVE"})");
    // The type "daily" and the currency "usd" are passed in lower case and go out in upper case.
    QTest::newRow("budget in dollars")
        << u"budget"_s << u"PUT /ads-management/campaigns/c1"_s
        << QByteArray(
               R"({"platform":"meta","adAccountId":"act_1","budget":{"amount":20.0,"type":"DAILY","currency":"USD"}})");
    // "eu" does not have three letters, so the budget is sent without a currency and the call
    // still goes through.
    QTest::newRow("budget with a two-letter code")
        << u"budget-eu"_s << u"PUT /ads-management/campaigns/c1"_s
        << QByteArray(R"({"platform":"meta","adAccountId":"act_1","budget":{"amount":99.5,"type":"LIFETIME"}})");
    QTest::newRow("budget without a currency")
        << u"budget-none"_s << u"PUT /ads-management/campaigns/c1"_s
        << QByteArray(R"({"platform":"meta","adAccountId":"act_1","budget":{"amount":1500,"type":"DAILY"}})");
    // A date that is not given is left out, not sent as null. The hour of the end, 23, does not
    // reach the wire.
    QTest::newRow("schedule, the end only")
        << u"schedule-end"_s << u"PUT /ads-management/campaigns/c1"_s
        << QByteArray(R"({"platform":"meta","adAccountId":"act_1","schedule":{"endDate":"2026-03-31"}})");
    QTest::newRow("schedule, both ends")
        << u"schedule"_s << u"PUT /ads-management/campaigns/c1"_s
        << QByteArray(
               R"({"platform":"meta","adAccountId":"act_1","schedule":{"startDate":"2026-03-10","endDate":"2026-03-31"}})");
    // The days of the first window are passed as 5, 1, 3 and go out sorted, while the two windows
    // keep the order they were given in.
    QTest::newRow("dayparting, days ascending")
        << u"dayparting"_s << u"PUT /ads-management/audiences/s%2F1/dayparting"_s
        << QByteArray(
               R"({"platform":"meta","adAccountId":"act_1","dayparting":{"timezone":"USER","windows":[)"
               R"({"days":[1,3,5],"startMinute":540,"endMinute":1020},{"days":[0,6],"startMinute":600,"endMinute":900}]}})");
    // With its slash escaped, "../.." stays one segment and cannot climb to another path. A delete
    // has no body, so platform and account travel in the query.
    QTest::newRow("delete") << u"delete"_s
                            << u"DELETE /ads-management/campaigns/..%2F..?platform=meta&adAccountId=act%201"_s
                            << QByteArray();
}

void AdsTest::requestsOnTheWire()
{
    QFETCH(QString, call);
    QFETCH(QString, expected);
    QFETCH(QByteArray, body);
    // An empty list in a success envelope satisfies the reading calls and the changes alike, so
    // one fallback serves all rows.
    m_backend.setFallback([](const FakeRequest &) { return envelope(QJsonArray()); });
    // Generic, so the same function fits each of the result types below; only the request matters
    // in this test.
    const auto done = [](const auto &) { return u"done"_s; };
    QString line;
    if (call == u"stats")
        line =
            run<QList<AdsAccountStatsResult>>(m_service.getAdsStats(this, AdsPlatform::meta, march(2), march(9)), done);
    else if (call == u"daily")
        line = run<QList<AdsAccountDailyResult>>(
            m_service.getAdsDailyBreakdown(this, AdsPlatform::google, march(2, 0), march(9, 23)), done);
    else if (call == u"adsets")
        line = run<QList<AdSetsForAccount>>(
            m_service.listAdSetsForCampaign(this, AdsPlatform::linkedin, u"urn:li:1 &x"_s, march(2), march(9)), done);
    else if (call == u"ads")
        line = run<QList<AdsForAccount>>(
            m_service.listAdsForAudience(this, AdsPlatform::meta, u"s/1"_s, u"c1"_s, march(2), march(9)), done);
    else if (call == u"ads-nocampaign")
        line = run<QList<AdsForAccount>>(
            m_service.listAdsForAudience(this, AdsPlatform::meta, u"s1"_s, QString(), march(2), march(9)), done);
    else {
        // Called on the spot, so that the different calls end in one variable and are awaited in
        // one place. The delete row reaches the return at the end.
        QCoro::Task<AdsMutationResult> task = [&]() {
            if (call == u"pause")
                return m_service.setCampaignStatus(u"meta"_s, u"act_1"_s, u"a/b"_s, false);
            if (call == u"resume")
                return m_service.setCampaignStatus(u"google"_s, u"act_2"_s, u"c 1"_s, true);
            if (call == u"budget")
                return m_service.setCampaignBudget(u"meta"_s, u"act_1"_s, u"c1"_s, 20, u"daily"_s, u"usd"_s);
            if (call == u"budget-eu")
                return m_service.setCampaignBudget(u"meta"_s, u"act_1"_s, u"c1"_s, 99.5, u"Lifetime"_s, u"eu"_s);
            if (call == u"budget-none")
                return m_service.setCampaignBudget(u"meta"_s, u"act_1"_s, u"c1"_s, 1500, u"DAILY"_s, std::nullopt);
            if (call == u"schedule-end")
                return m_service.setCampaignSchedule(u"meta"_s, u"act_1"_s, u"c1"_s, std::nullopt, march(31, 23));
            if (call == u"schedule")
                return m_service.setCampaignSchedule(u"meta"_s, u"act_1"_s, u"c1"_s, march(10, 0), march(31));
            if (call == u"dayparting")
                return m_service.setDayparting(
                    u"meta"_s, u"act_1"_s, u"s/1"_s,
                    {DaypartingWindow{{5, 1, 3}, 540, 1020}, DaypartingWindow{{6, 0}, 600, 900}});
            return m_service.deleteCampaign(u"meta"_s, u"act 1"_s, u"../.."_s);
        }();
        line = run<AdsMutationResult>(std::move(task), &mutationLine);
    }
    // Only a raised failure starts with "!". A change that was merely refused would pass here, and
    // the checks on the request follow anyway.
    QVERIFY2(!line.startsWith(u'!'), qPrintable(line));
    // Exactly one, so a repeated or additional request fails the row.
    QCOMPARE(m_backend.requests().size(), 1);
    const FakeRequest request = m_backend.requests().constFirst();
    // The target is compared as it was sent, still escaped; a decoded form would hide a missing
    // escape.
    QCOMPARE(request.method + u' ' + QString::fromLatin1(request.target), expected);
    // Bodies are compared as JSON objects, so key order does not matter and 20 equals 20.0.
    if (body.isEmpty())
        QVERIFY(request.body.isEmpty());
    else
        QCOMPARE(request.json(), QJsonDocument::fromJson(body).object());
}

void AdsTest::mutationAnswers_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("success with data") << u"pause"_s << QByteArray(R"({"success":true,"data":{"id":"c1"}})")
                                       << u"ok | none"_s;
    // Only a boolean true under "success" counts. A missing flag, false, an empty body and the
    // text "true" all read as a failure without advice.
    QTest::newRow("no success") << u"budget"_s << QByteArray(R"({"data":{}})") << u"failed | none"_s;
    QTest::newRow("success false") << u"delete"_s << QByteArray(R"({"success":false})") << u"failed | none"_s;
    QTest::newRow("no body") << u"schedule"_s << QByteArray() << u"failed | none"_s;
    QTest::newRow("success as text") << u"dayparting"_s << QByteArray(R"({"success":"true"})") << u"failed | none"_s;
}

void AdsTest::mutationAnswers()
{
    QFETCH(QString, call);
    QFETCH(QByteArray, answer);
    QFETCH(QString, expected);
    // The answer is captured by value because the backend keeps this function after the test has
    // returned, until init replaces it.
    m_backend.setFallback([answer](const FakeRequest &) {
        return answer.isEmpty() ? FakeResponse::empty(204) : FakeResponse::text(200, answer, "application/json");
    });
    QCOMPARE(mutate(call), expected);
}

void AdsTest::noSend_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("id");
    // Five calls with three ids each give 15 rows. An empty id leaves no segment in the path, and
    // "." and ".." are dot segments, which URL handling resolves away even though they hold
    // nothing to escape. Either way the request would reach a different path.
    for (const char *call : {"pause", "budget", "schedule", "dayparting", "delete"}) {
        for (const char *id : {"", ".", ".."})
            QTest::addRow("%s %s", call, *id ? id : "empty") << QString::fromLatin1(call) << QString::fromLatin1(id);
    }
    QTest::newRow("schedule without dates") << u"schedule-none"_s << u"c1"_s;
    QTest::newRow("dayparting without windows") << u"dayparting-none"_s << u"c1"_s;
}

void AdsTest::noSend()
{
    QFETCH(QString, call);
    QFETCH(QString, id);
    // A request that did go out would be answered with success and turn the line into "ok | none",
    // so the check on the line catches it as well.
    m_backend.setFallback([](const FakeRequest &) { return FakeResponse::json(QJsonObject{{u"success"_s, true}}); });
    QString line;
    if (call == u"schedule-none")
        line = run<AdsMutationResult>(
            m_service.setCampaignSchedule(u"meta"_s, u"act_1"_s, id, std::nullopt, std::nullopt), &mutationLine);
    else if (call == u"dayparting-none")
        line = run<AdsMutationResult>(m_service.setDayparting(u"meta"_s, u"act_1"_s, id, {}), &mutationLine);
    else
        line = mutate(call, u"meta"_s, id);
    QCOMPARE(line, u"failed | none"_s);
    // Waits for the network to go quiet first; counting at once could miss a request still on its
    // way.
    QVERIFY(settleNetwork(m_backend));
    QCOMPARE(m_backend.requests().size(), 0);
}

void AdsTest::windowDates_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("now"); // local, or UTC with a "Z"
    QTest::addColumn<QString>("expected");
    // The window is counted in hours, not calendar days. 7 x 24 hours before 00:30 on March 9 is
    // 23:30 on March 1, because the night of March 8 is an hour short, so the start falls one date
    // earlier than March 2.
    QTest::newRow("New York, a week over spring forward")
        << QByteArray("America/New_York") << int(AdsTimeRange::last7Days) << u"2026-03-09T00:30:00"_s
        << u"2026-03-01 2026-03-09"_s;
    // The opposite case: November 1 has 25 hours, so 168 hours before 23:30 is 00:30 on October
    // 26, not a time on October 25.
    QTest::newRow("New York, a week over fall back") << QByteArray("America/New_York") << int(AdsTimeRange::last7Days)
                                                     << u"2026-11-01T23:30:00"_s << u"2026-10-26 2026-11-01"_s;
    QTest::newRow("New York, 30 days") << QByteArray("America/New_York") << int(AdsTimeRange::last30Days)
                                       << u"2026-03-20T12:00:00"_s << u"2026-02-18 2026-03-20"_s;
    // 19:30 UTC on March 8 is 01:00 on March 9 in Kolkata, five and a half hours ahead. The dates
    // sent have to be the local ones.
    QTest::newRow("Kolkata, a UTC time read locally") << QByteArray("Asia/Kolkata") << int(AdsTimeRange::last30Days)
                                                      << u"2026-03-08T19:30:00Z"_s << u"2026-02-07 2026-03-09"_s;
    QTest::newRow("Kolkata, 90 days") << QByteArray("Asia/Kolkata") << int(AdsTimeRange::last90Days)
                                      << u"2026-03-09T00:10:00"_s << u"2025-12-09 2026-03-09"_s;
}

void AdsTest::windowDates()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, range);
    QFETCH(QString, now);
    QFETCH(QString, expected);
    m_backend.setFallback([](const FakeRequest &) { return envelope(QJsonArray()); });
    // The time is parsed inside the zone because a text without "Z" is read as local time, and the
    // dates are derived there too.
    inZone(zone.constData(), [&] {
        const QDateTime at = QDateTime::fromString(now, Qt::ISODate);
        const auto done = [](const QList<AdsAccountStatsResult> &) { return u"done"_s; };
        QCOMPARE(run<QList<AdsAccountStatsResult>>(
                     m_service.getAdsStats(this, AdsPlatform::meta, startDate(AdsTimeRange(range), at), at), done),
                 u"done"_s);
    });
    // value(0) gives a default request if none was recorded, so a missing request fails the
    // comparison below instead of crashing.
    const QJsonObject body = m_backend.requests().value(0).jsonObject();
    QCOMPARE(body.value(u"startDate"_s).toString() + u' ' + body.value(u"endDate"_s).toString(), expected);
    // The default range reaches back 30 days: from March 31 to March 1.
    QCOMPARE(startDate(defaultAdsTimeRange, march(31)), march(1));
}

void AdsTest::devbackendAds()
{
    // These routes keep changes, as the pause and the delete further down show. The reading checks
    // therefore come first, before any campaign is altered.
    installAdsRoutes(m_backend);
    const QString meta = stats(AdsPlatform::meta);
    QVERIFY2(meta.contains(u"act_1029384756 total "_s), qPrintable(meta));
    QVERIFY2(meta.contains(u"act_5647382910 locked"_s), qPrintable(meta));
    QVERIFY2(stats(AdsPlatform::google).contains(u"987-654-3210 error: "_s), "an account that could not be read");
    QVERIFY(stats(AdsPlatform::linkedin).contains(u"508772199 error: "_s));

    // Every status, in four currencies, and rejected campaigns.
    QSet<CampaignStatus> statuses;
    QSet<QString> currencies;
    int rejected = 0;
    for (AdsPlatform platform : liveAdsPlatforms()) {
        const QList<AdsAccountStatsResult> accounts =
            valueOf(m_service.getAdsStats(this, platform, march(2), march(9)));
        QCOMPARE(accounts.size(), 2);
        for (const AdsAccountStatsResult &a : accounts) {
            for (const AdCampaignMetrics &c : a.campaigns) {
                QCOMPARE(c.platform, toWire(platform));
                // value() throws when a campaign has no status, so such a row ends the test
                // instead of being skipped.
                statuses.insert(c.status.value());
                // A campaign without a currency adds an empty text, and the comparison of the sets
                // below then fails.
                currencies.insert(c.metrics.currency.value_or(QString()));
                rejected += c.rejection ? 1 : 0;
            }
        }
        const QList<AdsAccountDailyResult> daily =
            valueOf(m_service.getAdsDailyBreakdown(this, platform, march(2), march(9)));
        // Both ends count: March 2 through March 9 is 9 - 2 + 1 = 8 days.
        QCOMPARE(daily.value(0).daily.size(), 8);
    }
    // The 16 known wire texts listed in campaignStatuses_data plus "other" make 17.
    QCOMPARE(statuses.size(), 17);
    QCOMPARE(currencies, (QSet<QString>{u"USD"_s, u"INR"_s, u"CHF"_s, u"NZD"_s}));
    QVERIFY(rejected >= 2);
    QVERIFY(stats(AdsPlatform::meta).contains(u"Spring sale:meta:Running"_s));

    // A rejected campaign's ad sets and ads, with media, and the failed account's line.
    const QList<AdSetsForAccount> adSets =
        valueOf(m_service.listAdSetsForCampaign(this, AdsPlatform::meta, u"120210000000009"_s, march(2), march(9)));
    QCOMPARE(adSets.size(), 1);
    QCOMPARE(adSets.constFirst().adSets.size(), 2);
    // The id of this ad set feeds the next call, as it would when someone opens the campaign and
    // then the audience.
    const AdSet first = adSets.constFirst().adSets.constFirst();
    QVERIFY(first.rejection && first.dailyBudget);
    QVERIFY(adSets.constFirst().adSets.at(1).lifetimeBudget);
    const QList<AdsForAccount> ads = valueOf(
        m_service.listAdsForAudience(this, AdsPlatform::meta, first.id, u"120210000000009"_s, march(2), march(9)));
    QCOMPARE(ads.value(0).ads.size(), 3);
    QVERIFY(ads.value(0).ads.constFirst().rejection);
    QCOMPARE(ads.value(0).ads.at(1).assets.value().constFirst().type, MediaAssetType::video);
    QCOMPARE(ads.value(0).ads.at(2).assets.value().size(), 3);
    const QList<AdSetsForAccount> google =
        valueOf(m_service.listAdSetsForCampaign(this, AdsPlatform::google, u"gc-18800201"_s, march(2), march(9)));
    // Google answers with both accounts, the second carrying only its error, while the Meta call
    // above returned a single one.
    QCOMPARE(google.size(), 2);
    QVERIFY(google.at(1).error);

    // Changes: kept, refused for an expired token, cut for a dropped connection.
    QCOMPARE(
        run<AdsMutationResult>(m_service.setCampaignStatus(u"meta"_s, u"act_1029384756"_s, u"120210000000001"_s, false),
                               &mutationLine),
        u"ok | none"_s);
    // Reads the stats again to prove that the pause was stored, not just answered with success.
    QVERIFY(stats(AdsPlatform::meta).contains(u"Spring menu launch:meta:Paused"_s));
    QCOMPARE(run<AdsMutationResult>(m_service.setCampaignBudget(u"meta"_s, u"act_1029384756"_s, u"120210000000002"_s,
                                                                30, u"daily"_s, u"USD"_s),
                                    &mutationLine),
             u"failed | "_s + metaLogout);
    // This failure fits no advice rule, so the reason stays empty, unlike the refused connection
    // in adviceFromOtherFailures.
    QCOMPARE(run<AdsMutationResult>(
                 m_service.setCampaignStatus(u"google"_s, u"123-456-7890"_s, u"gc-18800202"_s, false), &mutationLine),
             u"failed | none"_s);
    // The backend's own sentence comes through as the reason, as in the unsupported row of
    // advice_data.
    QCOMPARE(run<AdsMutationResult>(m_service.setDayparting(u"linkedin"_s, u"508772134"_s,
                                                            u"urn:li:sponsoredCampaign:311200401"_s,
                                                            {DaypartingWindow{{1}, 0, 60}}),
                                    &mutationLine),
             u"failed | LinkedIn doesn't natively support time-of-day windows; run the campaign on a schedule "
             u"instead."_s);
    // Another account's campaign is never changed.
    QCOMPARE(run<AdsMutationResult>(m_service.deleteCampaign(u"meta"_s, u"act_5647382910"_s, u"120210000000003"_s),
                                    &mutationLine),
             u"failed | none"_s);
    QCOMPARE(run<AdsMutationResult>(m_service.deleteCampaign(u"google"_s, u"123-456-7890"_s, u"gc-18800206"_s),
                                    &mutationLine),
             u"ok | none"_s);
    // A deleted campaign has to vanish from the next stats answer, so success alone is not enough.
    QVERIFY(!stats(AdsPlatform::google).contains(u"Old test campaign"_s));
}

// Runs on a QCoreApplication without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(AdsTest)
