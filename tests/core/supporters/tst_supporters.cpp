/*
 * Tests the supporter repository, its service layer and the JSON records against a fake HTTP
 * backend held by the test class. In the table-driven part a row names a repository call, run()
 * makes that call and flattens its outcome into one short text, and calls() compares the text and
 * the recorded request with the row. Coroutines are driven to their end by await(), which turns a
 * thrown failure into an error string. The backend, the host and the stored tokens are shared by
 * the tests, so init() resets them before each test function and data row, and some tests call it
 * again between phases. Routes must be registered after such a reset and before the call they
 * answer.
 */
#include "tst_supporters.h"

#include "config/env_config.h"
#include "debug_lines.h"
#include "models/json_record_error.h"
#include "supporter_routes.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace solmek::supporter;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Malformed JSON, or an array at the top level, gives an empty object rather than a failure, so a
// typo in a literal shows up as missing fields.
QJsonObject parse(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

// The brackets let a bare value through, since a JSON document is read here as an array: "null"
// becomes [null], and element 0 is a null value.
QJsonValue parseValue(const QByteArray &json) { return QJsonDocument::fromJson("[" + json + "]").array().at(0); }

// The data bytes are spliced in as raw JSON, so a text value needs its own quotes and "null"
// yields a literal null.
FakeResponse success(const QByteArray &data)
{
    return FakeResponse::text(200, "{\"status\":\"success\",\"data\":" + data + "}", "application/json");
}

// The record id and the cardId differ on purpose of the comparison: cardLine() prints k3x9, so a
// mix-up of the two fields would show.
const QByteArray kCard = R"({"id":"c1","cardId":"k3x9","supportLink":"https://x/k3x9","qrCode":"iVBO"})";
// The status is in lower case here, while relationshipLine() prints it through toWire(), so the
// expected text is "rel:rel-9:CONFIRMED".
const QByteArray kRelationship = R"({"id":"rel-9","leaderId":"l1","supporterId":"u1","status":"confirmed"})";

QString cardLine(const std::optional<VelsaronCard> &card) { return card ? u"card:"_s + card->cardId : u"none"_s; }
QString relationshipLine(const std::optional<SupporterRelationship> &r)
{
    return r ? u"rel:"_s + r->id + u':' + toWire(r->status) : u"none"_s;
}

// Runs a task and returns its value, or an empty optional if it threw, with the message put in
// *error. Where T is itself an optional there are two levels: the outer one is empty after a
// throw, the inner one when the call ended normally without a result. On success *error is left
// untouched, so a message from an earlier call stays until the caller clears it.
template <typename T>
std::optional<T> await(QCoro::Task<T> task, QString *error)
{
    std::optional<T> out;
    // The lambda captures nothing and takes the task and the target as parameters, because
    // parameters are kept in the coroutine frame, while captures would die with the temporary
    // closure at the end of this statement.
    auto wrapped = [](QCoro::Task<T> t, std::optional<T> *into) -> QCoro::Task<void> {
        *into = co_await std::move(t);
    }(std::move(task), &out);
    if (const std::optional<QString> failure = failureText(std::move(wrapped)))
        *error = *failure;
    return out;
}

} // namespace

// Runs once before the tests. If it fails, Qt Test runs none of the test functions.
void SupportersTest::initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }

// Qt Test calls this before each test function and each data row. calls() and service() also call
// it midway, so that routes and recorded requests of one phase can't leak into the counts of the
// next.
void SupportersTest::init()
{
    m_backend.clearRoutes();
    // Drops the catch-all reply that ids() installs, which would otherwise answer calls in later
    // tests.
    m_backend.setFallback({});
    m_backend.clearRequests();
    m_host.clear();
    EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
    storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
}

// Makes the named call with fixed arguments that the targets and bodies in calls_data() rely on,
// such as "rel-9" and "k3x9"; change them together. Collapsing both kinds of empty result with
// value_or() loses nothing, because a throw is reported through the error at the end. An unknown
// name gives an empty line, which no row expects.
QString SupportersTest::run(const QString &call)
{
    SupporterRepository repo;
    QString error;
    QString line;
    if (call == u"getVelsaronCard")
        line = cardLine(await(repo.getVelsaronCard(nullptr), &error).value_or(std::nullopt));
    else if (call == u"generateVelsaronCard")
        line = cardLine(await(repo.generateVelsaronCard(), &error).value_or(std::nullopt));
    else if (call == u"getVelsaronCardById")
        line = cardLine(await(repo.getVelsaronCardById(nullptr, u"k3x9"_s), &error).value_or(std::nullopt));
    else if (call == u"getVelsaronCardBySlug")
        line = cardLine(await(repo.getVelsaronCardBySlug(nullptr, u"k3x9"_s), &error).value_or(std::nullopt));
    else if (call == u"getSupporters") {
        const auto page = await(repo.getSupporters(nullptr), &error);
        if (page) {
            // Written as item count, page and limit, then optional marks: one item on page 1 with
            // limit 20, a next page and metadata gives "page:1:1:20:next:meta".
            line = u"page:"_s + QString::number(page->items.size()) + u':' + QString::number(page->pagination.page) +
                   u':' + QString::number(page->pagination.limit) + (page->pagination.hasNext ? u":next"_s : u""_s) +
                   (page->metadata ? u":meta"_s : u""_s);
        }
    } else if (call == u"getAllTags")
        line = u"tags:"_s + await(repo.getAllTags(nullptr), &error).value_or(QStringList()).join(u',');
    else if (call == u"getMyLeaders")
        line = u"leaders:"_s +
               QString::number(await(repo.getMyLeaders(nullptr), &error).value_or(QList<QJsonObject>()).size());
    else if (call == u"updateSupporterStatus") {
        const auto data = await(repo.updateSupporterStatus(u"rel-9"_s), &error).value_or(std::nullopt);
        line = data ? u"data"_s : u"none"_s;
    } else if (call == u"updateSupporterRelationship")
        line =
            relationshipLine(await(repo.updateSupporterRelationship(u"l1"_s, {{u"supportLevel"_s, u"FULL"_s}}), &error)
                                 .value_or(std::nullopt));
    else if (call == u"withdrawSupport")
        line = relationshipLine(await(repo.withdrawSupport(u"l1"_s), &error).value_or(std::nullopt));
    else if (call == u"confirmSupport") {
        // Message, skills and availability stay unset, and the "confirm" row expects them in the
        // body as nulls.
        ConfirmSupportRequest request;
        request.cardId = u"k3x9"_s;
        request.supportLevel = SupportLevel::full;
        request.subcategory = u"II"_s;
        line = relationshipLine(await(repo.confirmSupport(request), &error).value_or(std::nullopt));
    } else if (call == u"addTags")
        line = await(repo.addTags({u"u1"_s}, {u"vip"_s}), &error).value_or(false) ? u"true"_s : u"false"_s;
    else if (call == u"removeTags")
        line = await(repo.removeTags({u"u1"_s}, {u"vip"_s}), &error).value_or(false) ? u"true"_s : u"false"_s;
    // An error wins over whatever the branch put in the line; the leading "!" is what calls()
    // looks for to tell a throw from an empty result.
    return error.isEmpty() ? line : u"!"_s + error;
}

// Each text goes through both readers, so a word of one enum also tests the fallback of the other:
// "full" is no status and therefore reads as pending. Empty and unknown texts fall back to regular
// and pending.
void SupportersTest::enumReads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("status");
    QTest::newRow("lower case") << u"full"_s << int(SupportLevel::full) << int(SupporterStatus::pending);
    QTest::newRow("mixed case") << u"Regular"_s << int(SupportLevel::regular) << int(SupporterStatus::pending);
    QTest::newRow("status lower case") << u"confirmed"_s << int(SupportLevel::regular)
                                       << int(SupporterStatus::confirmed);
    QTest::newRow("sensitive") << u"SENSITIVE"_s << int(SupportLevel::sensitive) << int(SupporterStatus::pending);
    QTest::newRow("terminated") << u"Terminated"_s << int(SupportLevel::regular) << int(SupporterStatus::terminated);
    QTest::newRow("empty") << u""_s << int(SupportLevel::regular) << int(SupporterStatus::pending);
    QTest::newRow("unknown") << u"WEIRD"_s << int(SupportLevel::regular) << int(SupporterStatus::pending);
}

void SupportersTest::enumReads()
{
    QFETCH(QString, text);
    QFETCH(int, level);
    QFETCH(int, status);
    QCOMPARE(int(supportLevelFromApiValue(text)), level);
    QCOMPARE(int(supporterStatusFromApiValue(text)), status);
}

void SupportersTest::recordReads()
{
    // The leader's picture falls back to "avatar"; a card without "isActive" is active.
    const VelsaronCard card = VelsaronCard::fromJson(
        parse(R"({"cardId":"k3x9","leader":{"id":"l1","name":"Ria","avatar":"https://a/p.png"}})"));
    QCOMPARE(card.cardId, u"k3x9"_s);
    QVERIFY(card.isActive);
    QVERIFY(card.leader);
    QCOMPARE(card.leader->avatarUrl, std::optional<QString>(u"https://a/p.png"_s));
    // The input has no "createdAt", yet the date must be valid, so the reader supplies one when
    // the key is absent.
    QVERIFY(card.createdAt.isValid());
    // An explicit null means no leader, unlike the text "Ria" further down, which must fail.
    QVERIFY(!VelsaronCard::fromJson(parse(R"({"leader":null})")).leader);
    QVERIFY(!VelsaronCard::fromJson(parse(R"({"isActive":false})")).isActive);

    // A status in lower case; no supporter, tags or skills.
    const EnrichedSupporter row = EnrichedSupporter::fromJson(
        parse(R"({"id":"r1","status":"confirmed","supportLevel":"full","confirmedAt":"2026-05-01T10:00:00Z"})"));
    QCOMPARE(row.status, SupporterStatus::confirmed);
    QCOMPARE(row.supportLevel, SupportLevel::full);
    // A missing supporter object is read as a record with empty texts, not as an error.
    QVERIFY(row.supporter.id.isEmpty() && row.supporter.name.isEmpty() && row.supporter.email.isEmpty());
    QVERIFY(row.tags.isEmpty());
    QVERIFY(!row.skills);
    // Both sides are compared in UTC, so the result doesn't depend on the time zone of the
    // machine.
    QCOMPARE(row.confirmedAt->toUTC(), QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC));

    // A value of the wrong type fails the read, for a field that may be null as well.
    for (const QByteArray &bad :
         {QByteArray(R"({"cardId":5})"), QByteArray(R"({"qrCodeDataUrl":1})"), QByteArray(R"({"isActive":"yes"})"),
          QByteArray(R"({"leader":"Ria"})"), QByteArray(R"({"createdAt":"soon"})")}) {
        // The other keys are absent in each sample, and the reads above show that absent keys are
        // accepted, so a throw can come only from the one bad value.
        bool failed = false;
        try {
            VelsaronCard::fromJson(parse(bad));
        } catch (const JsonRecordError &) {
            failed = true;
        }
        QVERIFY2(failed, bad.constData());
    }
    // The number 3 as a status must throw, whereas an unknown text such as "WEIRD" quietly becomes
    // pending: the type is strict, the wording is not.
    for (const QByteArray &bad : {QByteArray(R"({"skills":"canvassing"})"), QByteArray(R"({"tags":[1]})"),
                                  QByteArray(R"({"supporter":[]})"), QByteArray(R"({"status":3})")}) {
        bool failed = false;
        try {
            EnrichedSupporter::fromJson(parse(bad));
        } catch (const JsonRecordError &) {
            failed = true;
        }
        QVERIFY2(failed, bad.constData());
    }
}

// Covers what is sent or stored: optional fields are written as null keys rather than left out,
// and enums go out in upper case.
void SupportersTest::recordWrites()
{
    ConfirmSupportRequest request;
    request.cardId = u"k3x9"_s;
    request.supportLevel = SupportLevel::sensitive;
    request.subcategory = u"I"_s;
    QCOMPARE(request.toJson(), parse(R"({"cardId":"k3x9","supportLevel":"SENSITIVE","subcategory":"I",)"
                                     R"("message":null,"skills":null,"availability":null})"));
    const EnrichedSupporter row = EnrichedSupporter::fromJson(parse(R"({"id":"r1"})"));
    const QJsonObject written = row.toJson();
    // The exact key count catches a field that is added to or dropped from the output without a
    // check of its own here.
    QCOMPARE(written.size(), 14);
    QCOMPARE(written.value(u"supporter"_s).toObject(),
             parse(R"({"id":"","name":"","email":"","phone":null,"twitterId":null})"));
    // For a key that isn't there, value() gives undefined, for which isNull() is false. This
    // therefore proves that the key is present and null.
    QVERIFY(written.value(u"skills"_s).isNull());
    QVERIFY(written.value(u"confirmedAt"_s).isNull());
    QCOMPARE(written.value(u"status"_s).toString(), u"PENDING"_s);
    QCOMPARE(written.value(u"supportLevel"_s).toString(), u"REGULAR"_s);
    // A default-constructed request already means termination, and updateSupporterStatus() is
    // expected to send this same body.
    QCOMPARE(UpdateSupporterStatusRequest{}.toJson(), parse(R"({"status":"TERMINATED"})"));
}

void SupportersTest::calls_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("body"); // expected JSON, empty: none
    // The same data is used for the success reply and for the refused one.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("succeeded");
    QTest::addColumn<QString>("refused"); // the result for {"status":"error"}
    // The debug line expected when the server answers 500.
    QTest::addColumn<QString>("line");
    const QByteArray none;
    QTest::newRow("own card") << u"getVelsaronCard"_s << u"GET"_s << u"/supporters/card"_s << u"/supporters/card"_s
                              << none << kCard << u"card:k3x9"_s << u"none"_s
                              << u"[SupporterRepository] Failed to get Velsaron Card: "_s;
    QTest::newRow("generate") << u"generateVelsaronCard"_s << u"POST"_s << u"/supporters/generate-card"_s
                              << u"/supporters/generate-card"_s << none << kCard << u"card:k3x9"_s << u"none"_s
                              << u"[SupporterRepository] Failed to generate Velsaron Card: "_s;
    QTest::newRow("by id") << u"getVelsaronCardById"_s << u"GET"_s << u"/supporters/card/*"_s
                           << u"/supporters/card/k3x9"_s << none << kCard << u"card:k3x9"_s << u"none"_s
                           << u"[SupporterRepository] Failed to get Velsaron Card by ID: "_s;
    QTest::newRow("by slug") << u"getVelsaronCardBySlug"_s << u"GET"_s << u"/supporters/by-slug/*"_s
                             << u"/supporters/by-slug/k3x9"_s << none << kCard << u"card:k3x9"_s << u"none"_s
                             << u"[SupporterRepository] Failed to get Velsaron Card by slug: "_s;
    // run() passes no paging, so page=1 and limit=20 in the target are the defaults. The refused
    // result "page:0:1:20" is an empty page that still carries them.
    QTest::newRow("supporters")
        << u"getSupporters"_s << u"GET"_s << u"/supporters"_s << u"/supporters?page=1&limit=20"_s << none
        << QByteArray(R"({"items":[{"id":"r1","supporter":{"id":"u1","name":"Ria","email":"r@x"},"tags":["vip"]}],)"
                      R"("pagination":{"page":1,"limit":20,"total":41,"totalPages":3,"hasNext":true},)"
                      R"("metadata":{"byLevel":{"FULL":4}}})")
        << u"page:1:1:20:next:meta"_s << u"page:0:1:20"_s << u"[SupporterRepository] Failed to get supporters: "_s;
    QTest::newRow("tags") << u"getAllTags"_s << u"GET"_s << u"/supporters/tags"_s << u"/supporters/tags"_s << none
                          << QByteArray(R"({"tags":["vip","press"]})") << u"tags:vip,press"_s << u"tags:"_s
                          << u"[SupporterRepository] Failed to get all tags: "_s;
    QTest::newRow("leaders") << u"getMyLeaders"_s << u"GET"_s << u"/supporters/my-leaders"_s
                             << u"/supporters/my-leaders"_s << none
                             << QByteArray(R"([{"leader":{"id":"l1"}},{"leader":{"id":"l2"}}])") << u"leaders:2"_s
                             << u"leaders:0"_s << u"[SupporterRepository] Failed to get my leaders: "_s;
    QTest::newRow("status") << u"updateSupporterStatus"_s << u"PUT"_s << u"/supporters/*"_s
                            << u"/supporters/rel-9/status"_s << QByteArray(R"({"status":"TERMINATED"})")
                            << QByteArray(R"({"id":"rel-9"})") << u"data"_s << u"none"_s
                            << u"[SupporterRepository] Failed to update supporter status: "_s;
    // The map given by the caller goes out unchanged as the body, with no null keys added, unlike
    // the confirm request.
    QTest::newRow("relationship") << u"updateSupporterRelationship"_s << u"PUT"_s << u"/supporters/*"_s
                                  << u"/supporters/l1/relationship"_s << QByteArray(R"({"supportLevel":"FULL"})")
                                  << kRelationship << u"rel:rel-9:CONFIRMED"_s << u"none"_s
                                  << u"[SupporterRepository] Failed to update supporter relationship: "_s;
    QTest::newRow("withdraw") << u"withdrawSupport"_s << u"DELETE"_s << u"/supporters/*"_s
                              << u"/supporters/l1/relationship"_s << none << kRelationship << u"rel:rel-9:CONFIRMED"_s
                              << u"none"_s << u"[SupporterRepository] Failed to withdraw support: "_s;
    QTest::newRow("confirm") << u"confirmSupport"_s << u"POST"_s << u"/supporters/confirm"_s << u"/supporters/confirm"_s
                             << QByteArray(R"({"cardId":"k3x9","supportLevel":"FULL","subcategory":"II",)"
                                           R"("message":null,"skills":null,"availability":null})")
                             << kRelationship << u"rel:rel-9:CONFIRMED"_s << u"none"_s
                             << u"[SupporterRepository] Failed to confirm support: "_s;
    // The reply carries null data and the result is still true, so for tags the status alone
    // decides. terminateSupporter() in service() treats null data the other way, as false.
    QTest::newRow("add tags") << u"addTags"_s << u"POST"_s << u"/supporters/tags/add"_s << u"/supporters/tags/add"_s
                              << QByteArray(R"({"supporterIds":["u1"],"tags":["vip"]})") << QByteArray("null")
                              << u"true"_s << u"false"_s << u"[SupporterRepository] Failed to add tags: "_s;
    QTest::newRow("remove tags") << u"removeTags"_s << u"POST"_s << u"/supporters/tags/remove"_s
                                 << u"/supporters/tags/remove"_s
                                 << QByteArray(R"({"supporterIds":["u1"],"tags":["vip"]})") << QByteArray("null")
                                 << u"true"_s << u"false"_s << u"[SupporterRepository] Failed to remove tags: "_s;
}

// Plays three answers for each row: a success, a reply that says "error" in its status, and a 500.
// The second must end in an ordinary empty result, only the third in a throw.
void SupportersTest::calls()
{
    QFETCH(QString, call);
    QFETCH(QString, method);
    QFETCH(QString, route);
    QFETCH(QString, target);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, data);
    QFETCH(QString, succeeded);
    QFETCH(QString, refused);
    QFETCH(QString, line);

    m_backend.on(method, route, success(data));
    QCOMPARE(run(call), succeeded);
    const QList<FakeRequest> sent = m_backend.requestsTo(method, route);
    // Exactly one request: a silent second attempt would fail the test as well.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QString::fromUtf8(sent.constFirst().target), target);
    // A row without a body demands that nothing was sent, not merely that it wasn't compared.
    if (body.isEmpty())
        QVERIFY(sent.constFirst().body.isEmpty());
    else
        QCOMPARE(sent.constFirst().jsonObject(), parse(body));

    // Clears the success route and its recorded request before the next answer is registered.
    init();
    // The data is as good as in the success case, so the refused result can come only from the
    // status field.
    m_backend.on(method, route,
                 FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}, {u"data"_s, parseValue(data)}}));
    QCOMPARE(run(call), refused);

    init();
    m_backend.on(method, route, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
    // Must be in place before the call, since it collects the matching lines while it exists.
    DebugLines lines(line);
    QVERIFY(run(call).startsWith(u'!'));
    // The failure has to be logged once; two lines would mean that two places report it.
    QCOMPARE(lines.captured.size(), 1);
}

// Checks how filters become query items: the level in upper case, the tags joined by a comma, and
// both left out when there is nothing to filter by.
void SupportersTest::supportersQuery()
{
    // The reply has no "pagination", and the error check below shows that such a page is still
    // read.
    m_backend.on(u"GET"_s, u"/supporters"_s, success(R"({"items":[]})"));
    SupporterRepository repo;
    QString error;
    await(repo.getSupporters(nullptr, PaginationParams{2, 20}, SupportLevel::full, QStringList{u"vip"_s, u"press"_s}),
          &error);
    // An empty tag list must act like no list at all, or the request would carry an empty "tags"
    // item.
    await(repo.getSupporters(nullptr, PaginationParams{1, 20}, std::nullopt, QStringList{}), &error);
    QVERIFY(error.isEmpty());
    const QList<FakeRequest> sent = m_backend.requestsTo(u"GET"_s, u"/supporters"_s);
    QCOMPARE(sent.size(), 2);
    const QUrlQuery filtered = sent.at(0).query;
    QCOMPARE(filtered.queryItemValue(u"page"_s), u"2"_s);
    QCOMPARE(filtered.queryItemValue(u"limit"_s), u"20"_s);
    QCOMPARE(filtered.queryItemValue(u"supportLevel"_s), u"FULL"_s);
    // Decoded before comparing, so it doesn't matter whether the comma travels as "," or "%2C".
    QCOMPARE(filtered.queryItemValue(u"tags"_s, QUrl::FullyDecoded), u"vip,press"_s);
    QVERIFY(!sent.at(1).query.hasQueryItem(u"tags"_s));
    QVERIFY(!sent.at(1).query.hasQueryItem(u"supportLevel"_s));
}

// Leaders may come as a bare list or under a "leaders" key. Anything else here, even a "leaders"
// that holds text, counts as no leaders and not as an error.
void SupportersTest::myLeadersShapes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("count");
    const QByteArray two = R"([{"leader":{"id":"l1"},"category":"I"},{"leader":{"id":"l2"},"category":"FULL"}])";
    QTest::newRow("a list") << two << 2;
    QTest::newRow("under leaders") << QByteArray(R"({"leaders":)" + two + "}") << 2;
    QTest::newRow("empty object") << QByteArray("{}") << 0;
    QTest::newRow("null") << QByteArray("null") << 0;
    QTest::newRow("leaders as text") << QByteArray(R"({"leaders":"l1"})") << 0;
}

void SupportersTest::myLeadersShapes()
{
    QFETCH(QByteArray, data);
    QFETCH(int, count);
    m_backend.on(u"GET"_s, u"/supporters/my-leaders"_s, success(data));
    SupporterRepository repo;
    QString error;
    const QList<QJsonObject> leaders = await(repo.getMyLeaders(nullptr), &error).value_or(QList<QJsonObject>());
    QVERIFY(error.isEmpty());
    QCOMPARE(leaders.size(), count);
    // Looking at the second entry shows that the order is kept. at(1) needs two entries, which
    // holds because the rows expect either 0 or 2.
    if (count)
        QCOMPARE(leaders.at(1).value(u"leader"_s).toObject().value(u"id"_s).toString(), u"l2"_s);
}

// An id must stay one path segment whatever it contains, so "a/b" travels as "a%2Fb".
void SupportersTest::ids_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("segment"); // empty: refused unsent
    QTest::newRow("blank inside") << u"card 1"_s << u"card%201"_s;
    QTest::newRow("query inside") << u"abc?x=1"_s << u"abc%3Fx%3D1"_s;
    QTest::newRow("slash") << u"a/b"_s << u"a%2Fb"_s;
    // The percent sign itself is escaped: "%2F" becomes "%252F", since sent as it stands it would
    // be decoded to a slash at the other end.
    QTest::newRow("encoded slash") << u"%2F"_s << u"%252F"_s;
    // Dots need no percent-encoding, so escaping can't defuse them: "/supporters/../status" would
    // resolve to "/status". Such ids, like an empty one, are refused before sending.
    QTest::newRow("dot dot") << u".."_s << u""_s;
    QTest::newRow("dot") << u"."_s << u""_s;
    QTest::newRow("empty") << u""_s << u""_s;
}

// Passes one id through the five calls that put it in a path, then compares the paths the backend
// saw, or makes sure it saw none and that each call failed.
void SupportersTest::ids()
{
    QFETCH(QString, id);
    QFETCH(QString, segment);
    // Answers any path, so the escaped ids need no route of their own. The content is a
    // relationship even for the card calls, because only the targets matter here.
    m_backend.setFallback([](const FakeRequest &) { return success(kRelationship); });
    SupporterRepository repo;
    QStringList targets;
    QStringList errors;
    // Generic because the tasks have different result types. Each is awaited before the next one
    // starts, which fixes the order of the targets, and each gets a fresh error string because
    // await() doesn't clear an old one.
    const auto collect = [&](auto task) {
        QString error;
        await(std::move(task), &error);
        errors << error;
    };
    collect(repo.getVelsaronCardById(nullptr, id));
    collect(repo.getVelsaronCardBySlug(nullptr, id));
    collect(repo.updateSupporterStatus(id));
    collect(repo.updateSupporterRelationship(id, {}));
    collect(repo.withdrawSupport(id));
    // Comes before the recorded requests are read, so that an empty list isn't just a matter of
    // looking too early.
    QVERIFY(settleNetwork(m_backend));
    for (const FakeRequest &r : m_backend.requests()) {
        // Health requests reach the same backend and aren't part of what is tested.
        if (!r.path.startsWith(u"/health"))
            targets << QString::fromUtf8(r.target);
    }
    if (segment.isEmpty()) {
        QVERIFY(targets.isEmpty());
        for (const QString &error : std::as_const(errors))
            QVERIFY2(!error.isEmpty(), qPrintable(id));
        return;
    }
    // Listed in call order. The relationship path appears twice because the update and the
    // withdrawal differ only in the HTTP method.
    QCOMPARE(targets,
             (QStringList{u"/supporters/card/"_s + segment, u"/supporters/by-slug/"_s + segment,
                          u"/supporters/"_s + segment + u"/status"_s, u"/supporters/"_s + segment + u"/relationship"_s,
                          u"/supporters/"_s + segment + u"/relationship"_s}));
}

// Checks how the service treats failures of the repository: a failed card call is swallowed, a
// failed supporters call is passed on, and both are logged once.
void SupportersTest::service()
{
    // The card calls answer none on a failure, with the service's line.
    m_backend.on(u"GET"_s, u"/supporters/card"_s, FakeResponse::json(500, QJsonObject{}));
    m_backend.on(u"GET"_s, u"/supporters"_s, FakeResponse::json(500, QJsonObject{}));
    SupporterService service;
    QString error;
    {
        // The braces end the capture here, so the next block counts only its own lines.
        DebugLines lines(u"[SupporterService] Failed to get Velsaron Card: "_s);
        // The outcome is an empty card and the error stays empty, so the service caught the
        // failure itself.
        QVERIFY(!await(service.getVelsaronCard(nullptr), &error).value_or(std::nullopt));
        QVERIFY(error.isEmpty());
        QCOMPARE(lines.captured.size(), 1);
    }
    {
        DebugLines lines(u"[SupporterService] Failed to get supporters: "_s);
        // The same 500 must reach the caller here, since an empty page would look like having no
        // supporters.
        await(service.getSupporters(nullptr), &error);
        QVERIFY(!error.isEmpty());
        QCOMPARE(lines.captured.size(), 1);
    }
    // A blank id sends nothing; a success without "data" is no change; one with it is.
    init();
    {
        DebugLines lines(u"[SupporterService] Supporter ID cannot be empty"_s);
        // Compared with a filled optional holding false, as an empty one would mean that the call
        // threw. The error string can't tell, because it still holds the message of the supporters
        // call.
        QCOMPARE(await(service.terminateSupporter(u"   "_s), &error), std::optional<bool>(false));
        QCOMPARE(lines.captured.size(), 1);
    }
    QVERIFY(settleNetwork(m_backend));
    QVERIFY(m_backend.requestsTo(u"PUT"_s, u"/supporters/*"_s).isEmpty());
    // Null data gives false and a returned record gives true, although both replies report
    // success.
    m_backend.on(u"PUT"_s, u"/supporters/r0/status"_s, success("null"));
    m_backend.on(u"PUT"_s, u"/supporters/r1/status"_s, success(R"({"id":"r1","status":"TERMINATED"})"));
    QCOMPARE(await(service.terminateSupporter(u"r0"_s), &error), std::optional<bool>(false));
    QCOMPARE(await(service.terminateSupporter(u"r1"_s), &error), std::optional<bool>(true));
}

// The devbackend's family reads back through the repository: the card by its slug, a filtered
// page with the level counts, a tag added to a supporter, a supporter removed.
void SupportersTest::devbackendFamily()
{
    installSupporterRoutes(m_backend);
    SupporterRepository repo;
    QString error;
    const auto card = await(repo.getVelsaronCardBySlug(nullptr, u"k3x9"_s), &error).value_or(std::nullopt);
    QVERIFY(card);
    QVERIFY(!QByteArray::fromBase64(card->qrCode.toLatin1()).isEmpty());
    QCOMPARE(card->leader->name, u"Demo User"_s);
    const auto other = await(repo.getVelsaronCardById(nullptr, u"m7q2"_s), &error).value_or(std::nullopt);
    // The second card has no QR code, and an empty one must be read without an error.
    QVERIFY(other && other->qrCode.isEmpty());

    const auto all = await(repo.getSupporters(nullptr, PaginationParams{1, 50}), &error);
    QVERIFY(all);
    QCOMPARE(all->pagination.total, 120);
    QCOMPARE(all->items.size(), 50);
    const QJsonObject byLevel = all->metadata->value(u"byLevel"_s).toObject();
    // The counts per level must add up to the total of 120, not to the 50 rows on this page.
    QCOMPARE(byLevel.value(u"SENSITIVE"_s).toInt() + byLevel.value(u"REGULAR"_s).toInt() +
                 byLevel.value(u"FULL"_s).toInt(),
             120);
    const auto full = await(repo.getSupporters(nullptr, PaginationParams{1, 100}, SupportLevel::full), &error);
    // Filtering by level must find as many supporters as the unfiltered reply counted for that
    // level.
    QCOMPARE(full->pagination.total, byLevel.value(u"FULL"_s).toInt());

    // Tags are addressed by supporterId, while the status call below takes the row's own id. Using
    // rows 1 and 0 keeps the tagged supporter apart from the removed one.
    const QString userId = all->items.at(1).supporterId;
    QCOMPARE(await(repo.addTags({userId}, {u"press"_s}), &error), std::optional<bool>(true));
    const auto pressed =
        await(repo.getSupporters(nullptr, PaginationParams{1, 100}, std::nullopt, QStringList{u"press"_s}), &error);
    // Only membership is checked, since other supporters may carry the tag too.
    QVERIFY(std::any_of(pressed->items.begin(), pressed->items.end(),
                        [&](const EnrichedSupporter &s) { return s.supporterId == userId; }));
    QVERIFY(await(repo.updateSupporterStatus(all->items.at(0).id), &error).value_or(std::nullopt));
    // The routes keep state between calls: one removal takes the total from 120 to 119, so the
    // checks against 120 have to come first.
    QCOMPARE(await(repo.getSupporters(nullptr), &error)->pagination.total, 119);
    QCOMPARE(await(repo.getMyLeaders(nullptr), &error)->size(), 4);
    // One check at the end covers all calls above, because await() never resets a message once it
    // is set.
    QVERIFY(error.isEmpty());
}

// Runs the tests under a core application, which gives an event loop without needing a display.
QTEST_GUILESS_MAIN(SupportersTest)
