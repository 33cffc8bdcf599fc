/*
 * Runs the team service, its member record and its cached assignee list against an in-process HTTP
 * backend, and checks both the requests sent and the values that come back. A test registers
 * routes, waits for a coroutine to finish, then looks at the result, the recorded requests, the
 * stored cache entry or the published feed events. The backend, the sign-in and a hand-moved clock
 * are shared by the whole run. The setup before each test therefore waits for background fetches
 * to end before it clears routes and stored files. The last test repeats the main calls against
 * the development routes, where a change must show up in later reads.
 */
#include "app/core_services.h"
#include "app/record_feeds.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "models/task.h"
#include "models/team_member.h"
#include "platform/preferences.h"
#include "recording_ui_host.h"
#include "services/http/data_cache.h"
#include "services/records/team_service.h"
#include "task_routes.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// The cached list itself is stored in Preferences under this key with "_data" appended; the tests
// read that entry directly to see what was cached or dropped.
const QString kUsersKey = TeamService::membersCacheKey;

// Text that does not parse, or whose top level is not an object, gives an empty object here, so a
// typo in a test's JSON reads as a record with no fields.
QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

// The record id ("m-u1") differs from the user id ("u1"), so code that picks the wrong one of the
// two shows up in a comparison. No role is set, which leaves it to the record's default.
QJsonObject member(const QString &userId, const QString &name = u"Ria"_s)
{
    return QJsonObject{{u"id"_s, u"m-"_s + userId},
                       {u"userId"_s, userId},
                       {u"name"_s, name},
                       {u"email"_s, userId + u"@team.example"_s}};
}

// The envelope the service expects around a payload: it uses "data" when "status" is "success".
QJsonObject success(const QJsonValue &data) { return QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}}; }

// Flattens a page into one comparable line, such as "a,b p2 l2 t5 tp3 nextprev". The two flags are
// joined without a space, so "--" means neither neighbour exists. A page without items starts with
// a space, because the id list before it is empty.
QString pageText(const PaginatedResponse<TeamMember> &page)
{
    QStringList ids;
    for (const TeamMember &m : page.items)
        ids << m.userId;
    const PaginationMeta &p = page.pagination;
    return ids.join(u',') + QStringLiteral(" p%1 l%2 t%3 tp%4 %5%6")
                                .arg(p.page)
                                .arg(p.limit)
                                .arg(p.total)
                                .arg(p.totalPages)
                                .arg(p.hasNext ? u"next"_s : u"-"_s, p.hasPrevious ? u"prev"_s : u"-"_s);
}

} // namespace

class TeamTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    RecordingUiHost m_host;
    // The cache's clock, in seconds. Tests move it forward and nothing sets it back, so a test
    // must count from the current value and not from this starting number.
    qint64 m_now = 1'800'000'000;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_host));
        // The lambda reads the member at each call, so adding to m_now ages the cached entries at
        // once, without waiting in real time.
        DataCache::setClockForTesting([this] { return m_now; });
    }
    // The installed clock captures this object, so it has to be removed before the object goes
    // away.
    void cleanupTestCase() { DataCache::setClockForTesting(nullptr); }
    void init()
    {
        // A cache read may leave a refresh running after its test has returned. It has to end
        // before the routes, requests and files are cleared, or it could add a request or a cache
        // entry to the next test.
        QTRY_COMPARE(DataCache::pendingFetchCountForTesting(), 0);
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_host.clear();
        clearTestFiles();
        // Set again for every test, since a test may point the URLs at another backend.
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    }

    // ---- the record ----

    void memberReads_data()
    {
        // The expected text lists user id, name, role, status, onboarding status, primary flag,
        // join date and links, split by bars. A dash stands for an optional value that is not set.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // empty: the read fails
        QTest::newRow("defaults") << QByteArray(R"({"userId":"u1"})") << u"u1||MEMBER|ACTIVE|PENDING|false|-|-"_s;
        // An explicit null counts the same as a missing key: role falls back to MEMBER and status
        // to ACTIVE, as in the row above.
        QTest::newRow("nulls take defaults")
            << QByteArray(R"({"userId":"u1","role":null,"isPrimary":null,"status":null,"smLinks":null})")
            << u"u1||MEMBER|ACTIVE|PENDING|false|-|-"_s;
        // The join date goes in without milliseconds and comes out with ".000", because the
        // comparison uses the parsed date and not the original text.
        QTest::newRow("all given")
            << QByteArray(
                   R"({"userId":"u2","name":"Kiran","role":"ADMIN","status":"INVITED","onboardingStatus":"DONE",)"
                   R"("isPrimary":true,"joinedAt":"2026-01-05T09:00:00Z","smLinks":{"x":"k"},"languages":["en"]})")
            << u"u2|Kiran|ADMIN|INVITED|DONE|true|2026-01-05T09:00:00.000Z|links"_s;
        // The role is free text: a value outside the usual names is kept with its letter case and
        // is not replaced by the default.
        QTest::newRow("other role kept") << QByteArray(R"({"userId":"u1","role":"Owner"})")
                                         << u"u1||Owner|ACTIVE|PENDING|false|-|-"_s;
        // From here on a value is present but has the wrong type or form. That makes the whole
        // read throw; falling back to a default is reserved for missing and null values.
        QTest::newRow("name a number") << QByteArray(R"({"name":5})") << QString();
        QTest::newRow("isPrimary text") << QByteArray(R"({"isPrimary":"yes"})") << QString();
        QTest::newRow("smLinks a list") << QByteArray(R"({"smLinks":[]})") << QString();
        QTest::newRow("languages an object") << QByteArray(R"({"languages":{}})") << QString();
        QTest::newRow("joinedAt not a date") << QByteArray(R"({"joinedAt":"last spring"})") << QString();
        QTest::newRow("createdAt a number") << QByteArray(R"({"createdAt":1})") << QString();
    }
    void memberReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        // Both outcomes are checked: a read that succeeds where the row expects none fails at the
        // first check, and an exception passes only when the expected text is empty.
        try {
            const TeamMember m = TeamMember::fromJson(object(json));
            QVERIFY2(!expected.isEmpty(), "the read should have failed");
            QCOMPARE(QStringList({m.userId, m.name, m.role, m.status, m.onboardingStatus,
                                  m.isPrimary ? u"true"_s : u"false"_s, m.joinedAt ? taskIsoText(*m.joinedAt) : u"-"_s,
                                  m.smLinks ? u"links"_s : u"-"_s})
                         .join(u'|'),
                     expected);
        } catch (const std::exception &error) {
            QVERIFY2(expected.isEmpty(), error.what());
        }
    }

    void memberWritesSeventeenKeysInOrder()
    {
        // A record without createdAt and updatedAt gets the current time for both. The bound is
        // set one millisecond back to leave slack in the comparison.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
        const TeamMember m = TeamMember::fromJson(object(R"({"userId":"u1","phone":"+1 555"})"));
        QVERIFY(m.createdAt >= before && m.updatedAt >= before);
        const OrderedJson json = m.toJson();
        // The list is compared in order, so adding, dropping or moving a key in the written record
        // fails here.
        QCOMPARE(json.keys(),
                 (QStringList{u"id"_s, u"userId"_s, u"name"_s, u"email"_s, u"phone"_s, u"avatar"_s, u"introduction"_s,
                              u"smLinks"_s, u"languages"_s, u"onboardingStatus"_s, u"twitterId"_s, u"role"_s,
                              u"isPrimary"_s, u"joinedAt"_s, u"status"_s, u"createdAt"_s, u"updatedAt"_s}));
        const QJsonObject back = QJsonDocument::fromJson(json.toByteArray()).object();
        // Unset optional fields are written as null and not left out; a missing key would read as
        // undefined, for which isNull() is false.
        QVERIFY(back.value(u"avatar"_s).isNull() && back.value(u"joinedAt"_s).isNull());
        QCOMPARE(back.value(u"phone"_s).toString(), u"+1 555"_s);
        // Reading the written record and writing it again must give the same bytes, so dates and
        // nulls have to survive the round trip without change.
        QCOMPARE(TeamMember::fromJson(back).toJson().toByteArray(), json.toByteArray());
    }

    // ---- the page ----

    void memberPages_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        // The values in the reply win over the request, which asks for page 3 with limit 10. The
        // reply has no field for a previous page, yet page 2 is expected to report one.
        QTest::newRow("items with pagination")
            << 200
            << QByteArray(R"({"status":"success","data":{"items":[{"userId":"a"},{"userId":"b"}],)"
                          R"("pagination":{"page":2,"limit":2,"total":5,"totalPages":3,"hasMore":true}}})")
            << u"a,b p2 l2 t5 tp3 nextprev"_s;
        // With an items object but no pagination, the page falls back to page 1 and limit 20, not
        // to the requested 3 and 10; the total is the number of items.
        QTest::newRow("items without pagination")
            << 200 << QByteArray(R"({"status":"success","data":{"items":[{"userId":"a"}]}})")
            << u"a p1 l20 t1 tp1 --"_s;
        // A bare list takes page and limit from the request and counts its items for the total:
        // three items give t3 and tp1.
        QTest::newRow("a plain list")
            << 200 << QByteArray(R"({"status":"success","data":[{"userId":"a"},{"userId":"b"},{"userId":"c"}]})")
            << u"a,b,c p3 l10 t3 tp1 --"_s;
        QTest::newRow("an object without items")
            << 200 << QByteArray(R"({"status":"success","data":{"members":[]}})") << u" p3 l10 t0 tp1 --"_s;
        // A successful reply without usable members is an empty page with one total page (tp1).
        // The rows below, where the call or the parsing failed, have tp0, and that is how the two
        // cases can be told apart.
        QTest::newRow("data null") << 200 << QByteArray(R"({"status":"success","data":null})")
                                   << u" p3 l10 t0 tp1 --"_s;
        QTest::newRow("not a success") << 200 << QByteArray(R"({"status":"error","data":[{"userId":"a"}]})")
                                       << u" p3 l10 t0 tp0 --"_s;
        QTest::newRow("no body") << 200 << QByteArray() << u" p3 l10 t0 tp0 --"_s;
        QTest::newRow("a failure") << 500 << QByteArray(R"({"error":"down"})") << u" p3 l10 t0 tp0 --"_s;
        // The first member is valid, but isPrimary as a number makes the second one throw, and the
        // page comes back empty instead of holding just "a".
        QTest::newRow("one bad member fails the page")
            << 200 << QByteArray(R"({"status":"success","data":[{"userId":"a"},{"userId":"b","isPrimary":1}]})")
            << u" p3 l10 t0 tp0 --"_s;
        QTest::newRow("a member that is no object fails the page")
            << 200 << QByteArray(R"({"status":"success","data":{"items":[{"userId":"a"},"b"]}})")
            << u" p3 l10 t0 tp0 --"_s;
    }
    // getTeamMembers reports failures as an empty page and not as an exception, so every row can
    // compare a page text. An empty reply column selects a response without a body, and the status
    // column then has no effect.
    void memberPages()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        m_backend.on(u"GET"_s, u"/teams/members"_s,
                     reply.isEmpty() ? FakeResponse::empty(200)
                                     : FakeResponse::text(status, reply, "application/json"));
        const PaginatedResponse<TeamMember> page =
            QCoro::waitFor(test::services().team().getTeamMembers(nullptr, PaginationParams{3, 10}));
        QCOMPARE(pageText(page), expected);
        // The page and limit must go out as asked in every row, whatever the reply then says about
        // its own pagination.
        const FakeRequest request = m_backend.requests().first();
        QCOMPARE(request.query.toString(QUrl::FullyDecoded), u"page=3&limit=10"_s);
    }

    // ---- members as users ----

    void membersAsUsers()
    {
        // The list holds three entries: a full member, the number 3 and a member without a user
        // id. The number is skipped, which leaves two users, and the member without an id is kept
        // with an empty one.
        m_backend.on(u"GET"_s, u"/teams/members"_s,
                     FakeResponse::json(success(QJsonArray{QJsonObject{{u"userId"_s, u"u1"_s},
                                                                       {u"name"_s, u"Ria"_s},
                                                                       {u"email"_s, u"r@x"_s},
                                                                       {u"phone"_s, u"1"_s},
                                                                       {u"avatar"_s, u"https://a/1"_s},
                                                                       {u"role"_s, u"ADMIN"_s}},
                                                           3, QJsonObject{{u"name"_s, u"No id"_s}}})));
        const std::optional<QList<User>> users = QCoro::waitFor(TeamService::getTeamMembersAsUsers(nullptr));
        QVERIFY(users);
        QCOMPARE(users->size(), 2);
        User first;
        first.id = u"u1"_s;
        first.email = u"r@x"_s;
        first.name = u"Ria"_s;
        first.phone = u"1"_s;
        first.avatar = u"https://a/1"_s;
        QCOMPARE(users->at(0), first); // only the five fields
        QCOMPARE(users->at(1).id, QString());
        QCOMPARE(users->at(1).name, std::optional<QString>(u"No id"_s));
        // The assignee list is asked for without page or limit, unlike the paged call to the same
        // path.
        QVERIFY(m_backend.requests().first().query.isEmpty());
    }

    // What is cached is the JSON list taken out of the reply, not the users built from it. A reply
    // that is not a success still counts as an answer, so an empty list is returned and stored.
    void membersAsUsersReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("names"); // "FAIL": nothing
        QTest::addColumn<QByteArray>("cached");
        QTest::newRow("items of data") << QByteArray(R"({"status":"success","data":{"items":[{"name":"A"}]}})")
                                       << u"A"_s << QByteArray(R"([{"name":"A"}])");
        QTest::newRow("not a success: empty, cached")
            << QByteArray(R"({"status":"fail","data":[{"name":"A"}]})") << QString() << QByteArray("[]");
        QTest::newRow("data null") << QByteArray(R"({"status":"success","data":null})") << QString()
                                   << QByteArray("[]");
    }
    void membersAsUsersReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, names);
        QFETCH(QByteArray, cached);
        m_backend.on(u"GET"_s, u"/teams/members"_s, FakeResponse::text(200, reply, "application/json"));
        const std::optional<QList<User>> users = QCoro::waitFor(TeamService::getTeamMembersAsUsers(nullptr));
        QVERIFY(users);
        QStringList got;
        for (const User &u : *users)
            got << u.name.value_or(QString());
        QCOMPARE(got.join(u','), names);
        // Compared as parsed documents, so spacing does not matter. A missing entry parses to a
        // null document, which differs from "[]", so the rows with an empty list do prove that
        // something was stored.
        QCOMPARE(QJsonDocument::fromJson(Preferences::getString(kUsersKey + u"_data"_s).value_or(QString()).toUtf8()),
                 QJsonDocument::fromJson(cached));
    }

    // An HTTP error gives no value at all, unlike a reply with a failing status field, which gives
    // an empty list. Nothing is stored, so the failure cannot be served from the cache later.
    void membersAsUsersFailureIsNothing()
    {
        m_backend.on(u"GET"_s, u"/teams/members"_s, FakeResponse::json(503, QJsonObject{}));
        // Has to be registered before the call. QtTest also fails the test when the expected
        // message does not appear, so this checks the log line as well as hiding it.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(u"^\\[TeamService\\] Failed to fetch team members as users: "_s));
        QVERIFY(!QCoro::waitFor(TeamService::getTeamMembersAsUsers(nullptr)));
        QVERIFY(!Preferences::contains(kUsersKey + u"_data"_s));
    }

    // Within 300 s the cache answers first and refreshes behind; after, the caller waits.
    void membersAsUsersCache()
    {
        m_backend.on(u"GET"_s, u"/teams/members"_s, FakeResponse::json(success(QJsonArray{member(u"u1"_s)})));
        QCOMPARE(QCoro::waitFor(TeamService::getTeamMembersAsUsers(nullptr))->size(), 1);
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/teams/members"_s,
                     FakeResponse::json(success(QJsonArray{member(u"u1"_s), member(u"u2"_s)})).withDelay(50));
        // One second short of the limit. The entry still counts as fresh, and the 50 ms delay on
        // the new route keeps the refresh from finishing before the cached answer is checked.
        m_now += 299;
        auto fresh = TeamService::getTeamMembersAsUsers(nullptr);
        QVERIFY(fresh.isReady());
        // Still the old list with one member, although the backend would now answer with two.
        QCOMPARE(QCoro::waitFor(std::move(fresh))->size(), 1);
        // The count includes the first fetch, since only the routes were cleared, so two means
        // that the refresh has gone out. Waiting for no pending fetches then makes sure its result
        // is stored.
        QVERIFY(m_backend.waitForRequests(2));
        QTRY_COMPARE(DataCache::pendingFetchCountForTesting(), 0);
        // The clock is now 300 s past the first fetch but 1 s past the refresh, so the two members
        // come from the refreshed entry.
        m_now += 1;
        QCOMPARE(QCoro::waitFor(TeamService::getTeamMembersAsUsers(nullptr))->size(), 2);
        // Counted from the refresh at +299, the clock at +600 is 301 s later. The entry is too old
        // to be served, and the task is not ready until the backend has answered.
        m_now += 300;
        auto stale = TeamService::getTeamMembersAsUsers(nullptr);
        QVERIFY(!stale.isReady());
        QCOMPARE(QCoro::waitFor(std::move(stale))->size(), 2);
    }

    // ---- details and changes ----

    void details_data()
    {
        // Success with missing or wrongly typed data is treated as an error and logged, while a
        // reply whose status is not success gives nothing without an expected log line.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("logged");
        QTest::newRow("a map") << QByteArray(R"({"status":"success","data":{"name":"Ria","permissions":{}}})") << true
                               << false;
        QTest::newRow("data missing") << QByteArray(R"({"status":"success"})") << false << true;
        QTest::newRow("data a list") << QByteArray(R"({"status":"success","data":[]})") << false << true;
        QTest::newRow("not a success") << QByteArray(R"({"status":"error","data":{"name":"Ria"}})") << false << false;
    }
    void details()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, found);
        QFETCH(bool, logged);
        // Answers for any member id, so the row alone decides what comes back.
        m_backend.on(u"GET"_s, u"/teams/members/:id"_s, FakeResponse::text(200, reply, "application/json"));
        if (logged)
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression(u"^\\[TeamService\\] Failed to fetch team member details: "_s));
        QCOMPARE(QCoro::waitFor(test::services().team().getTeamMemberDetails(nullptr, u"u1"_s)).has_value(), found);
    }

    void changes_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply"); // empty: no body
        QTest::addColumn<QString>("method");   // empty: no request at all
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("saved");
        const QByteArray ok = R"({"status":"success"})";
        QTest::newRow("role only") << u"profile"_s << u"u1"_s << 200 << ok << u"PATCH"_s
                                   << QByteArray("/teams/members/u1") << QByteArray(R"({"role":"VIEWER"})") << true;
        QTest::newRow("role and introduction")
            << u"profileIntro"_s << u"u1"_s << 200 << ok << u"PATCH"_s << QByteArray("/teams/members/u1")
            << QByteArray(R"({"role":"VIEWER","introduction":"Hi"})") << true;
        QTest::newRow("permissions") << u"permissions"_s << u"u1"_s << 200 << ok << u"PATCH"_s
                                     << QByteArray("/teams/members/u1/permissions")
                                     << QByteArray(R"({"permissions":{"team_view":false,"task_view":true}})") << true;
        QTest::newRow("remove") << u"remove"_s << u"u1"_s << 200 << ok << u"DELETE"_s << QByteArray("/teams/members/u1")
                                << QByteArray() << true;
        // A 200 without a body does not count as saved: the change needs an explicit "success"
        // status in the reply.
        QTest::newRow("no body") << u"profile"_s << u"u1"_s << 200 << QByteArray() << u"PATCH"_s
                                 << QByteArray("/teams/members/u1") << QByteArray(R"({"role":"VIEWER"})") << false;
        QTest::newRow("status not success")
            << u"permissions"_s << u"u1"_s << 200 << QByteArray(R"({"status":"error"})") << u"PATCH"_s
            << QByteArray("/teams/members/u1/permissions")
            << QByteArray(R"({"permissions":{"team_view":false,"task_view":true}})") << false;
        QTest::newRow("a failure") << u"remove"_s << u"u1"_s << 403 << QByteArray(R"({"status":"error"})")
                                   << u"DELETE"_s << QByteArray("/teams/members/u1") << QByteArray() << false;
        // The slashes are percent-encoded, so the id stays one path segment and its dots cannot
        // climb to another path.
        QTest::newRow("id with a slash") << u"profile"_s << u"a/../b"_s << 200 << ok << u"PATCH"_s
                                         << QByteArray("/teams/members/a%2F..%2Fb")
                                         << QByteArray(R"({"role":"VIEWER"})") << true;
        // Percent-encoding leaves dots as they are, so ".." would still act as a step up in the
        // path. An empty id would address the member list itself. Both return false before any
        // request is sent.
        QTest::newRow("dot id refused") << u"remove"_s << u".."_s << 200 << ok << QString() << QByteArray()
                                        << QByteArray() << false;
        QTest::newRow("empty id refused")
            << u"permissions"_s << QString() << 200 << ok << QString() << QByteArray() << QByteArray() << false;
    }
    void changes()
    {
        QFETCH(QString, op);
        QFETCH(QString, userId);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        QFETCH(bool, saved);
        // The assignee lists are cached.
        m_backend.on(u"GET"_s, u"/teams/members"_s, FakeResponse::json(success(QJsonArray{member(u"u1"_s)})));
        // Fills the cache first, so that the end of the test can tell a dropped entry from one
        // that never existed. The requests are then cleared so that the first one recorded is the
        // change itself.
        QVERIFY(QCoro::waitFor(TeamService::getTeamMembersAsUsers(nullptr)));
        m_backend.clearRequests();
        m_backend.on(u"*"_s, u"/teams/members/*"_s,
                     reply.isEmpty() ? FakeResponse::empty(200)
                                     : FakeResponse::text(status, reply, "application/json"));
        // The captures live in the lambda object and not in the coroutine's frame, so the lambda
        // is kept in a named variable that outlives the task. Calling a temporary lambda here
        // would leave the references dangling after the first suspension.
        const auto run = [&]() -> QCoro::Task<bool> {
            if (op == u"profile" || op == u"profileIntro") {
                auto t = test::services().team().updateMemberProfile(
                    userId, u"VIEWER"_s, op == u"profileIntro" ? std::optional<QString>(u"Hi"_s) : std::nullopt);
                const bool done = co_await std::move(t);
                co_return done;
            }
            if (op == u"permissions") {
                auto t = test::services().team().updateMemberPermissions(
                    userId, TeamService::PermissionFlags{{u"team_view"_s, false}, {u"task_view"_s, true}});
                const bool done = co_await std::move(t);
                co_return done;
            }
            auto t = test::services().team().removeTeamMember(userId);
            const bool done = co_await std::move(t);
            co_return done;
        };
        QCOMPARE(QCoro::waitFor(run()), saved);
        // Lets outstanding traffic finish first; otherwise a late request could be missed by the
        // check that none was sent.
        QVERIFY(settleNetwork(m_backend));
        if (method.isEmpty()) {
            QCOMPARE(m_backend.requests().size(), 0);
        } else {
            const FakeRequest request = m_backend.requests().first();
            QCOMPARE(request.method, method);
            QCOMPARE(request.target, target);
            if (body.isEmpty())
                QVERIFY(request.body.isEmpty());
            else
                QCOMPARE(request.json(), QJsonDocument::fromJson(body).object());
            // A QJsonObject sorts its keys, so the comparison above cannot see their order. The
            // raw body is searched instead, because role must come before introduction.
            if (op == u"profileIntro")
                QVERIFY(request.body.indexOf("\"role\"") < request.body.indexOf("\"introduction\""));
        }
        // A saved change reaches the assignee lists at their next read.
        QCOMPARE(!Preferences::contains(kUsersKey + u"_data"_s), saved);
    }

    // The edit page's save: the permissions, then the profile whatever the first answered; only
    // both accepted count. The member the profile's answer carries is published.
    void saveMemberSendsThePairAndPublishes_data()
    {
        QTest::addColumn<int>("permissionsStatus");
        QTest::addColumn<int>("profileStatus");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("published");
        QTest::newRow("both accepted") << 200 << 200 << true << QStringList{u"u1:ADMIN"_s};
        // The profile is sent and its member published even though the permissions were refused,
        // so listeners see the new role while the caller gets false.
        QTest::newRow("permissions refused") << 500 << 200 << false << QStringList{u"u1:ADMIN"_s};
        QTest::newRow("profile refused") << 200 << 500 << false << QStringList{};
    }
    void saveMemberSendsThePairAndPublishes()
    {
        QFETCH(int, permissionsStatus);
        QFETCH(int, profileStatus);
        QFETCH(bool, saved);
        QFETCH(QStringList, published);
        QJsonObject answered = member(u"u1"_s);
        // The helper sets no role, so without this line the published member would carry the
        // default MEMBER.
        answered.insert(u"role"_s, u"ADMIN"_s);
        const auto reply = [](int status, const QJsonValue &data) {
            return status == 200 ? FakeResponse::json(success(data))
                                 : FakeResponse::json(status, QJsonObject{{u"message"_s, u"down"_s}});
        };
        m_backend.on(u"PATCH"_s, u"/teams/members/:userId/permissions"_s, reply(permissionsStatus, QJsonObject()));
        m_backend.on(u"PATCH"_s, u"/teams/members/:userId"_s, reply(profileStatus, answered));
        QObject listener;
        QStringList upserted;
        test::services().feeds().teamMembers.onUpserted(
            &listener, [&upserted](const TeamMember &m) { upserted << m.userId + u':' + m.role; });

        auto save = test::services().team().saveMember(u"u1"_s, TeamMemberProfile{u"ADMIN"_s, std::nullopt},
                                                       TeamService::PermissionFlags{{u"task_view"_s, true}});
        QCOMPARE(QCoro::waitFor(std::move(save)), saved);
        QStringList sent;
        for (const FakeRequest &r : m_backend.requests())
            sent << r.method + u' ' + QString::fromUtf8(r.target);
        // The order matters as well as the count: permissions go first, and both requests are sent
        // in every row, including the one where the first is refused.
        QCOMPARE(sent, (QStringList{u"PATCH /teams/members/u1/permissions"_s, u"PATCH /teams/members/u1"_s}));
        QCOMPARE(upserted, published);
    }

    // A removal is published by the member's user id; a refused one is not.
    void removalIsPublished()
    {
        QObject listener;
        QStringList removed;
        test::services().feeds().teamMembers.onRemoved(&listener, [&removed](const QString &id) { removed << id; });
        // The refusal runs first with the listener already attached, so the list must still be
        // empty before the accepted removal adds its single entry.
        m_backend.on(u"DELETE"_s, u"/teams/members/:userId"_s, FakeResponse::json(403, QJsonObject{}));
        QVERIFY(!QCoro::waitFor(test::services().team().removeTeamMember(u"u1"_s)));
        QCOMPARE(removed, QStringList());
        m_backend.clearRoutes();
        // The reply carries an empty object, so the published id has to come from the call's
        // argument.
        m_backend.on(u"DELETE"_s, u"/teams/members/:userId"_s, FakeResponse::json(success(QJsonObject())));
        QVERIFY(QCoro::waitFor(test::services().team().removeTeamMember(u"u1"_s)));
        QCOMPARE(removed, QStringList{u"u1"_s});
    }

    // The devbackend's 45 members in three roles, paged and as the assignee list.
    void devbackendMembers()
    {
        FakeBackend dev;
        installTaskRoutes(dev, u"demo-user-1"_s);
        QVERIFY(dev.listen());
        EnvConfig::setAllBaseUrlsForTesting(dev.origin());
        // Runs on every way out of the test, including a failed check. It is declared after the
        // dev backend and so runs before that backend is destroyed, and the URLs do not stay
        // pointed at a closed server.
        const auto restore = qScopeGuard([this] { EnvConfig::setAllBaseUrlsForTesting(m_backend.origin()); });

        const PaginatedResponse<TeamMember> first =
            QCoro::waitFor(test::services().team().getTeamMembers(nullptr, PaginationParams{1, 4}));
        // The ids are cut off, since just the paging is checked: 45 members at 4 a page make 12
        // pages, the last with one member, and page 1 has a next page but no previous one.
        QCOMPARE(pageText(first).section(u' ', 1), u"p1 l4 t45 tp12 next-"_s);
        const PaginatedResponse<TeamMember> second =
            QCoro::waitFor(test::services().team().getTeamMembers(nullptr, PaginationParams{2, 4}));
        QCOMPARE(second.items.size(), 4);
        // Two pages of four are enough to meet all three roles, so the route data has to mix the
        // roles within its first eight members.
        QSet<QString> roles;
        for (const TeamMember &m : first.items + second.items)
            roles.insert(m.role);
        QCOMPARE(roles, (QSet<QString>{u"ADMIN"_s, u"MEMBER"_s, u"VIEWER"_s}));
        QCOMPARE(QCoro::waitFor(TeamService::getTeamMembersAsUsers(nullptr))->size(), 45);

        const QString userId = first.items.at(2).userId;
        QVERIFY(QCoro::waitFor(test::services().team().updateMemberProfile(userId, u"VIEWER"_s, u"Now part-time"_s)));
        QVERIFY(
            QCoro::waitFor(test::services().team().updateMemberPermissions(userId, {{u"task_management"_s, false}})));
        const std::optional<QJsonObject> details =
            QCoro::waitFor(test::services().team().getTeamMemberDetails(nullptr, userId));
        QVERIFY(details);
        QCOMPARE(details->value(u"role"_s).toString(), u"VIEWER"_s);
        // Compared with a JSON false and not through toBool(), which would also give false if the
        // permission were missing.
        QCOMPARE(details->value(u"permissions"_s).toObject().value(u"task_management"_s), QJsonValue(false));
        QVERIFY(details->value(u"tasksByStatus"_s).toObject().contains(u"inProgress"_s));
        QVERIFY(QCoro::waitFor(test::services().team().removeTeamMember(userId)));
        // The clock has not moved, so a cached list would still be fresh and say 45. Getting 44
        // shows that the changes dropped it and that the list was fetched again.
        QCOMPARE(QCoro::waitFor(TeamService::getTeamMembersAsUsers(nullptr))->size(), 44);
    }
};

// Runs on a core application without a GUI. The test class is declared in a .cpp file, so its
// generated moc code has to be included below for the signals and slots to link.
QTEST_GUILESS_MAIN(TeamTest)
#include "tst_team.moc"
