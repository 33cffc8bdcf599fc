/*
 * Checks how reviews, their drafts and list pages are read from JSON, and what the reviews client
 * sends and gives back when a read fails. Most tests hand literal JSON straight to fromJson() and
 * touch no route. The last two register routes on the shared FakeBackend, block on the client's
 * coroutines through await() and then inspect the recorded requests, which init() has emptied
 * beforehand.
 */
#include "app/core_services.h"
#include "debug_lines.h"
#include "fake_backend.h"
#include "models/review.h"
#include "recording_ui_host.h"
#include "services/records/reviews_service.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// An array gives an empty object here, which is why listAnswers() handles array bodies itself.
QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

// Runs the event loop until the task is done and hands back its value, so that a plain test
// function can call the client.
template <typename T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

} // namespace

// The review records as the server writes them, and the reviews client against the fake backend.
class ReviewsRecordsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
    }

    void camelAndSnakeKeysReadAlike()
    {
        const QJsonObject camel{{u"reviewId"_s, u"r1"_s},
                                {u"provider"_s, u"app_store_connect"_s},
                                {u"vendorAccountId"_s, u"a"_s},
                                {u"subjectId"_s, u"s"_s},
                                {u"subjectName"_s, u"Cafe"_s},
                                {u"rating"_s, 5},
                                {u"title"_s, u"Great"_s},
                                {u"body"_s, u"Nice"_s},
                                {u"authorName"_s, u"Ana"_s},
                                {u"vendorCreatedAt"_s, u"2026-03-05T10:00:00Z"_s},
                                {u"vendorUpdatedAt"_s, u"2026-03-06T10:00:00Z"_s},
                                {u"vendorUrl"_s, u"https://x"_s},
                                {u"surface"_s, u"Phone"_s},
                                {u"territory"_s, u"GB"_s},
                                {u"language"_s, u"de"_s},
                                {u"appVersion"_s, u"3.1"_s},
                                {u"responseText"_s, u"Thanks"_s},
                                {u"draft"_s, QJsonObject{{u"pendingActionId"_s, u"pa1"_s},
                                                         {u"draftReplyText"_s, u"Hi"_s},
                                                         {u"status"_s, u"DONE"_s},
                                                         {u"createdAt"_s, u"2026-03-05T11:00:00Z"_s}}}};
        // The same record with every two-word key in snake_case.
        const auto snakeKeys = [](const QJsonObject &in) {
            // Puts an underscore before each capital and lowers it, so vendorCreatedAt becomes
            // vendor_created_at. Values are copied as they are, which leaves the keys of a nested
            // object untouched.
            QJsonObject out;
            for (auto it = in.begin(); it != in.end(); ++it) {
                QString key;
                for (const QChar ch : it.key())
                    key += ch.isUpper() ? u"_"_s + ch.toLower() : QString(ch);
                out.insert(key, it.value());
            }
            return out;
        };
        QJsonObject snake = snakeKeys(camel);
        // The first pass copied the draft with its camelCase keys, so it is converted on its own
        // and put in place of that copy.
        snake.insert(u"draft"_s, snakeKeys(camel.value(u"draft"_s).toObject()));
        // Guards the test itself: if the conversion changed nothing, the comparison below would
        // hold without testing the fallback keys.
        QVERIFY(snake.contains(u"vendor_created_at"_s));
        const Review fromCamel = Review::fromJson(camel);
        QCOMPARE(Review::fromJson(snake), fromCamel);
        QCOMPARE(fromCamel.subjectName, u"Cafe"_s);
        QCOMPARE(fromCamel.draft->pendingActionId, u"pa1"_s);
        QVERIFY(fromCamel.vendorCreatedAt.has_value());
        // Written back with the camelCase keys, it reads as itself.
        QCOMPARE(Review::fromJson(fromCamel.toJson()), fromCamel);
        // A camelCase value that is present but empty wins over the fallback.
        QCOMPARE(Review::fromJson(object(R"({"subjectName":"","subject_name":"Old"})")).subjectName, QString());
    }

    // A rating is taken when it is a whole number, written as a number or as text. 4.5 is neither
    // cut to 4 nor rounded to 5 but reads as 0, the same as a word or a missing key, so 0 stands
    // for no usable rating.
    void ratingsAndDefaults_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("rating");
        QTest::newRow("integer") << QByteArray(R"({"rating":4})") << 4;
        QTest::newRow("text 4") << QByteArray(R"({"rating":"4"})") << 4;
        QTest::newRow("number 4.5") << QByteArray(R"({"rating":4.5})") << 0;
        QTest::newRow("text 4.5") << QByteArray(R"({"rating":"4.5"})") << 0;
        QTest::newRow("word") << QByteArray(R"({"rating":"five"})") << 0;
        QTest::newRow("absent") << QByteArray(R"({})") << 0;
    }
    void ratingsAndDefaults()
    {
        QFETCH(QByteArray, json);
        const Review r = Review::fromJson(object(json));
        // QTEST compares with the column of that name in the current row, without a QFETCH.
        QTEST(r.rating, "rating");
        // No row sets a language or a body, so these are the defaults: "en" and an empty text.
        QCOMPARE(r.language, u"en"_s);
        QCOMPARE(r.body, QString());
    }

    void oddValuesReadAsAbsent()
    {
        // A draft that is not an object and a date that does not parse become none instead of
        // failing the read, and a numeric id becomes text.
        const Review r = Review::fromJson(object(R"({"draft":"soon","vendorCreatedAt":"last Tuesday","reviewId":7})"));
        QVERIFY(!r.draft);
        QVERIFY(!r.vendorCreatedAt);
        QCOMPARE(r.reviewId, u"7"_s);
        // An empty draft object is still a draft and gets the status PENDING. The rows of the next
        // table rely on "draft":{} counting as one.
        QCOMPARE(ReviewDraft::fromJson(QJsonObject()).status, u"PENDING"_s);
    }

    // A reply with visible text gives "replied" whether or not a draft exists; failing that, a
    // draft gives "drafted"; with neither, the review is "new". A reply of blanks counts as no
    // reply, so "   " with a draft stays "drafted".
    void stateFollowsReplyThenDraft_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("state");
        QTest::newRow("draft only") << QByteArray(R"({"draft":{}})") << u"drafted"_s;
        QTest::newRow("nothing") << QByteArray(R"({})") << u"new"_s;
        QTest::newRow("reply and draft") << QByteArray(R"({"responseText":"Thanks","draft":{}})") << u"replied"_s;
        QTest::newRow("blank reply, draft") << QByteArray(R"({"responseText":"   ","draft":{}})") << u"drafted"_s;
        QTest::newRow("blank reply") << QByteArray(R"({"responseText":"  "})") << u"new"_s;
    }
    void stateFollowsReplyThenDraft()
    {
        QFETCH(QByteArray, json);
        QTEST(Review::fromJson(object(json)).state(), "state");
    }

    void listAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("cursor"); // empty: none
        QTest::addColumn<int>("total");
        // The 3 and the null are dropped, which leaves one item. The empty cursor reads as none,
        // and without totalApprox the total is 1, the number of items kept.
        QTest::newRow("mixed items") << QByteArray(R"({"items":[{"reviewId":"a"},3,null],"nextCursor":""})") << 1
                                     << QString() << 1;
        // The total is accepted as text and is independent of the items: 45 in all, although this
        // page is empty.
        QTest::newRow("cursor and count")
            << QByteArray(R"({"items":[],"nextCursor":"c-20","totalApprox":"45"})") << 0 << u"c-20"_s << 45;
        // A bare array is not searched for reviews: it gives an empty page, not a failure.
        QTest::newRow("array body") << QByteArray(R"([{"reviewId":"a"}])") << 0 << QString() << 0;
    }
    void listAnswers()
    {
        QFETCH(QByteArray, body);
        // object() would turn an array into an empty object and hide the case under test, so an
        // array body is passed on as an array value.
        const ReviewsListResult page = ReviewsListResult::fromJson(
            QJsonDocument::fromJson(body).isArray() ? QJsonValue(QJsonDocument::fromJson(body).array())
                                                    : QJsonValue(object(body)));
        QTEST(int(page.items.size()), "items");
        QTEST(page.nextCursor.value_or(QString()), "cursor");
        QTEST(page.totalApprox, "total");
    }

    void listSendsOnlyTheFiltersGiven()
    {
        m_backend.on(u"GET"_s, u"/reviews"_s, FakeResponse::json(QJsonObject{{u"items"_s, QJsonArray{}}}));
        ReviewsService &reviews = services().reviews();
        // Provider and subject are set to empty texts, not left unset, to show that an empty
        // filter is dropped from the query as well.
        ReviewsQuery bare;
        bare.provider = QString();
        bare.subjectId = QString();
        await(reviews.listReviews(nullptr, bare));
        ReviewsQuery full;
        full.state = u"all"_s;
        full.provider = u"app_store_connect"_s;
        full.rating = 5;
        full.subjectId = u"s 1"_s;
        full.cursor = u"c-20"_s;
        await(reviews.listReviews(nullptr, full));
        const QList<FakeRequest> sent = m_backend.requestsTo(u"GET"_s, u"/reviews"_s);
        QCOMPARE(sent.size(), 2);
        // State and limit go out even when the caller sets neither: drafted and 20.
        QCOMPARE(sent.at(0).query.toString(QUrl::FullyDecoded), u"state=drafted&limit=20"_s);
        // The query is compared as text, so the order of the parameters counts too. It is fully
        // decoded, which is why "s 1" shows its blank.
        QCOMPARE(sent.at(1).query.toString(QUrl::FullyDecoded),
                 u"state=all&limit=20&provider=app_store_connect&rating=5&subjectId=s 1&cursor=c-20"_s);
    }

    void readsNeverRaise()
    {
        // The list gets a server error, and the single review gets a body of the wrong kind with a
        // good status.
        m_backend.on(u"GET"_s, u"/reviews"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        m_backend.on(u"GET"_s, u"/reviews/:provider/:id"_s, FakeResponse::json(QJsonArray{}));
        DebugLines lines(u"[ReviewsService]"_s);
        // The failed list comes back as an empty page without a cursor, which looks the same as a
        // list with no reviews. The log line checked below is what tells them apart.
        const ReviewsListResult page = await(services().reviews().listReviews(nullptr, ReviewsQuery{}));
        QVERIFY(page.items.isEmpty() && !page.nextCursor);
        QVERIFY(lines.has(u"[ReviewsService] listReviews failed: "_s));
        // A body that is not an object is no review; a slash and a space stay inside one segment.
        QVERIFY(!await(services().reviews().getReview(nullptr, u"google_business_profile"_s, u"r/1 x"_s)));
        const QList<FakeRequest> got = m_backend.requests();
        // One request for each read: the 500 was not tried again.
        QCOMPARE(got.size(), 2);
        // The raw target shows the encoding: "r/1 x" goes out as r%2F1%20x. An unencoded slash
        // would make it two segments.
        QCOMPARE(got.last().target, QByteArray("/reviews/google_business_profile/r%2F1%20x"));
    }
};

QTEST_GUILESS_MAIN(ReviewsRecordsTest)
#include "tst_reviews_records.moc"
