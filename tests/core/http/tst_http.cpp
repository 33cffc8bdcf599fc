/*
 * Drives the shared DioClient against a fake HTTP backend and checks both ends: what the backend
 * received, and what the caller, the token store and the recorded user interface got. A typical
 * test stores tokens, registers routes, sends through run() and then compares request counts,
 * headers, toasts and sign-out reasons. Sign-out and session refresh are replaced by hooks that
 * record the call and leave the tokens alone, so tokens that disappear were removed by something
 * other than the sign-out. Client, stores and backend live on between tests, so init() resets them
 * before each row.
 */
#include "config/brand_config.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "http_test_support.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/token_store.h"
#include "services/http/dio_client.h"
#include "services/logging/console_log_service.h"
#include "services/logging/file_logger.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace solmek;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using solmek::test::Outcome;
using solmek::test::run;
using solmek::test::storedSecret;
using solmek::test::storeTokens;
using solmek::test::writeSecret;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QJsonObject)

namespace {

// The tests use these three keys to set up or inspect stored tokens without going through the
// client.
const QString kAccess = TokenStore::accessTokenKey;
const QString kRefresh = TokenStore::refreshTokenKey;
const QString kExpires = TokenStore::expiresAtKey;

// Milliseconds since the epoch, the unit of the stored expiry. The server's expires_in is in
// seconds, so tests multiply it by 1000 before comparing the two.
qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// Builds a session for userId with one membership per leader, in the order given. The leader's id
// also serves as operatorId, and an empty list of leaders still assigns an empty membership list.
SessionContext sessionWithLeaders(const QString &userId, const QStringList &leaders)
{
    SessionContext s;
    s.userId = userId;
    QList<SessionTeamMembership> list;
    for (const QString &leader : leaders) {
        SessionTeamMembership m;
        m.leaderId = leader;
        m.operatorId = leader;
        list.append(m);
    }
    s.teamMemberships = list;
    return s;
}

// A token answer has status 200 whatever its body holds; refusals are built with
// FakeResponse::json and their own status.
FakeResponse tokenAnswer(const QJsonObject &body) { return FakeResponse::json(200, body); }

} // namespace

// The hooks installed on the client capture this, while the client is a shared instance that lives
// on after the test object is gone. initTestCase therefore installs them and cleanupTestCase takes
// them out. QCoro::waitFor turns the event loop while a test waits for an answer, so timers and
// network events go on inside a single call.
class HttpTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    // Sign-out reasons in call order, so a test can check both that a sign-out happened and that
    // it happened once.
    QStringList m_signOuts;
    // Makes the sign-out hook fail after it has recorded the reason; init() turns it off again.
    bool m_signOutThrows = false;
    // Counts calls of the session refresh hook. The call may come after the request has finished,
    // so singleFlight waits for the count.
    int m_sessionRefreshes = 0;

    // co_return makes this a coroutine, so the client gets a task it can await, already complete.
    QCoro::Task<void> recordSessionRefresh()
    {
        ++m_sessionRefreshes;
        co_return;
    }

    // The reason is taken by value so the coroutine owns its copy. An exception thrown here is
    // kept in the returned task and comes out where that task is awaited, not at the call.
    QCoro::Task<void> recordSignOut(QString reason)
    {
        // Recorded before the throw, so that a failed sign-out still shows up in the list.
        m_signOuts << reason;
        if (m_signOutThrows)
            throw std::runtime_error("keychain locked");
        co_return;
    }

    // One shared instance, so hooks set on it stay in force until they are replaced.
    DioClient &client() { return DioClient::instance(); }

    // Counts what the backend recorded since the last clearRequests(), refused refreshes included.
    // A refresh that gives up before sending adds nothing.
    int refreshCount() const
    {
        return int(m_backend.requestsTo(QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size());
    }

    // Old token is refused with the body given; the refresh hands out "new-token".
    void serveTokenRotation(const QJsonObject &refusal, int refreshDelayMs = 0)
    {
        // The refresh succeeds whatever token is sent with it. The delay keeps it open long enough
        // for other requests to run into it.
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/refresh"),
                     tokenAnswer({{QStringLiteral("access_token"), QStringLiteral("new-token")},
                                  {QStringLiteral("refresh_token"), QStringLiteral("new-refresh")},
                                  {QStringLiteral("expires_in"), 3600}})
                         .withDelay(refreshDelayMs));
        // The bearer alone decides: old-token gets 401 with the refusal body, new-token gets 200.
        // The refusal is captured by value because the route is called after this function has
        // returned.
        m_backend.on(QStringLiteral("*"), QStringLiteral("/items*"), [refusal](const FakeRequest &r) {
            if (r.header(QStringLiteral("Authorization")) == QStringLiteral("Bearer new-token"))
                return FakeResponse::json(200, QJsonObject{{QStringLiteral("ok"), true}});
            return FakeResponse::json(401, refusal);
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to be up first: data functions read its origin, and Qt Test calls them
        // after initTestCase.
        QVERIFY(test::startWithFakeBackend(m_backend));
        client().setSignOutForTesting([this](const QString &reason) { return recordSignOut(reason); });
        client().setSessionRefreshForTesting([this] { return recordSessionRefresh(); });
        UiHost::setInstance(&m_ui);
    }

    void cleanupTestCase()
    {
        // main() destroys this object and goes on to the next test class. Without these resets the
        // client and UiHost would keep pointing into the destroyed object.
        UiHost::setInstance(nullptr);
        client().setSignOutForTesting({});
        client().setSessionRefreshForTesting({});
    }

    // Qt Test runs this before each test function and again before each data row, so rows start
    // alike: no routes, no recorded requests, no tokens and no session.
    void init()
    {
        test::clearTestFiles();
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        m_signOuts.clear();
        m_signOutThrows = false;
        m_sessionRefreshes = 0;
        // The token pair is also held in memory, see requestsUseTheHeldTokens, so the test files
        // are not the only place to reset.
        test::forgetTokens();
        // requestHeaders installs a session with a leader; dropping it keeps delegation headers
        // out of later tests.
        AuthService::instance().setSessionContextForTesting(std::nullopt);
    }

    // The enum travels as int and is cast back in the test. For the api host the expected result
    // stays relative, while the other hosts get the origin in front. A full http or websocket URL
    // is expected back untouched.
    void urlBuilding_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("expected");
        const QString origin = m_backend.origin();
        QTest::newRow("relative gets a slash") << "items" << int(MicroserviceHost::api) << "/items";
        QTest::newRow("api stays relative") << "/items?x=1" << int(MicroserviceHost::api) << "/items?x=1";
        QTest::newRow("auth host") << u"/auth/me"_s << int(MicroserviceHost::auth) << origin + u"/auth/me"_s;
        // chat has no leading slash, so one is added: the origin followed by /chat, not the port
        // run into the path.
        QTest::newRow("ai host, no slash") << u"chat"_s << int(MicroserviceHost::ai) << origin + u"/chat"_s;
        QTest::newRow("sm host") << u"/posts"_s << int(MicroserviceHost::sm) << origin + u"/posts"_s;
        QTest::newRow("full url upper case")
            << "HTTPS://Example.com/a" << int(MicroserviceHost::auth) << "HTTPS://Example.com/a";
        QTest::newRow("websocket url") << "wss://h/ws" << int(MicroserviceHost::api) << "wss://h/ws";
    }
    void urlBuilding()
    {
        QFETCH(QString, path);
        QFETCH(int, host);
        QFETCH(QString, expected);
        QCOMPARE(DioClient::url(path, MicroserviceHost(host)), expected);
    }

    void baseUrlWithTrailingSlash()
    {
        // The base ends in a slash and the path begins with one; joined as they are they would
        // give //auth/me. The expected URL has a single slash.
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin() + QLatin1Char('/'));
        QCOMPARE(DioClient::url(QStringLiteral("/auth/me"), MicroserviceHost::auth),
                 m_backend.origin() + u"/auth/me"_s);
        // The base URLs are shared by the whole program, so the plain origin is put back for the
        // tests that follow.
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
    }

    // Delegation headers are expected when the stored leader is one of the session's memberships,
    // is not the user, and the path lies outside /auth and /oauth. skipAuth drops both the bearer
    // and the delegation, even with a token and a matching leader.
    void requestHeaders_data()
    {
        QTest::addColumn<bool>("tokenStored");
        QTest::addColumn<bool>("skipAuth");
        QTest::addColumn<QString>("lastLeaderId");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("expectAuthorization");
        QTest::addColumn<bool>("expectDelegation");
        QTest::newRow("token") << true << false << u""_s << u"/items"_s << true << false;
        QTest::newRow("no token") << false << false << u""_s << u"/items"_s << false << false;
        QTest::newRow("skipAuth") << true << true << u"leader-1"_s << u"/items"_s << false << false;
        QTest::newRow("member of leader") << true << false << u"leader-1"_s << u"/items"_s << true << true;
        QTest::newRow("own id as leader") << true << false << u"user-1"_s << u"/items"_s << true << false;
        QTest::newRow("leader not a membership") << true << false << u"stranger"_s << u"/items"_s << true << false;
        QTest::newRow("auth uri") << true << false << u"leader-1"_s << u"/auth/me"_s << true << false;
        QTest::newRow("oauth uri") << true << false << u"leader-1"_s << u"/oauth/status"_s << true << false;
    }
    void requestHeaders()
    {
        QFETCH(bool, tokenStored);
        QFETCH(bool, skipAuth);
        QFETCH(QString, lastLeaderId);
        QFETCH(QString, path);
        QFETCH(bool, expectAuthorization);
        QFETCH(bool, expectDelegation);

        if (tokenStored)
            storeTokens(QStringLiteral("tok-1"), QStringLiteral("ref-1"), nowMs() + 3600000);
        // user-1 is a member of leader-1 alone, so the stranger row has a stored leader that
        // matches no membership.
        AuthService::instance().setSessionContextForTesting(
            sessionWithLeaders(QStringLiteral("user-1"), {QStringLiteral("leader-1")}));
        if (!lastLeaderId.isEmpty())
            Preferences::setValue(QStringLiteral("lastLeaderId"), lastLeaderId);
        m_backend.on(QStringLiteral("GET"), QStringLiteral("*"), FakeResponse::json(QJsonObject{}));

        DioRequestOptions options;
        options.setFlag(DioExtra::skipAuthInterceptor, skipAuth);
        const Outcome out = run(client().get(path, options));
        QVERIFY(out.response);
        const auto sent = m_backend.requestsTo(QStringLiteral("GET"), path);
        QCOMPARE(sent.size(), 1);
        const FakeRequest &r = sent.first();
        // These two are expected in each row, skipAuth and the missing token included, so they do
        // not depend on the session.
        QCOMPARE(r.header(QStringLiteral("x-client-type")), QStringLiteral("MOBILE"));
        QCOMPARE(r.header(QStringLiteral("X-Brand")), QStringLiteral("solmek"));
        QCOMPARE(r.hasHeader(QStringLiteral("Authorization")), expectAuthorization);
        if (expectAuthorization)
            QCOMPARE(r.header(QStringLiteral("Authorization")), QStringLiteral("Bearer tok-1"));
        // The two delegation headers come as a pair: both or neither.
        QCOMPARE(r.hasHeader(QStringLiteral("X-Velsaron-Effected-Id")), expectDelegation);
        QCOMPARE(r.hasHeader(QStringLiteral("X-Velsaron-Effector-Id")), expectDelegation);
        if (expectDelegation) {
            // The leader's id goes into Effected and the user's own into Effector. As leader-1 and
            // user-1 differ, a swap would be noticed.
            QCOMPARE(r.header(QStringLiteral("X-Velsaron-Effected-Id")), lastLeaderId);
            QCOMPARE(r.header(QStringLiteral("X-Velsaron-Effector-Id")), QStringLiteral("user-1"));
        }
        // A stored token has an hour left, and the row without one has no refresh token to send,
        // so no row refreshes.
        QCOMPARE(refreshCount(), 0);
    }

    // Times are taken when the table is built, shortly before the rows run. An expiry 5000 ms
    // ahead already counts as expired, because the client refreshes early. A missing or unreadable
    // expiry counts as expired as well, since it cannot show that the token still holds.
    void proactiveRefresh_data()
    {
        QTest::addColumn<QString>("expiresAt"); // empty: none stored
        QTest::addColumn<bool>("expectRefresh");
        QTest::newRow("valid for an hour") << QString::number(nowMs() + 3600000) << false;
        QTest::newRow("expires within 10 s") << QString::number(nowMs() + 5000) << true;
        QTest::newRow("expired") << QString::number(nowMs() - 1000) << true;
        QTest::newRow("none stored") << QString() << true;
        QTest::newRow("not a number") << QStringLiteral("soon") << true;
    }
    void proactiveRefresh()
    {
        QFETCH(QString, expiresAt);
        QFETCH(bool, expectRefresh);
        // Written one by one, so that a row can leave out the expiry or store text that is not a
        // number.
        writeSecret(kAccess, QStringLiteral("old-token"));
        writeSecret(kRefresh, QStringLiteral("old-refresh"));
        if (!expiresAt.isEmpty())
            writeSecret(kExpires, expiresAt);
        // The answer holds no refresh_token; a new access token is enough for the waiting request.
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/refresh"),
                     tokenAnswer({{QStringLiteral("access_token"), QStringLiteral("new-token")},
                                  {QStringLiteral("expires_in"), 3600}}));
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/items"), FakeResponse::json(QJsonObject{}));

        QVERIFY(run(client().get(QStringLiteral("/items"))).response);
        QCOMPARE(refreshCount(), expectRefresh ? 1 : 0);
        const auto item = m_backend.requestsTo(QStringLiteral("GET"), QStringLiteral("/items"));
        // One send in both cases: the refresh comes before the request, so the old token is not
        // tried first.
        QCOMPARE(item.size(), 1);
        QCOMPARE(item.first().header(QStringLiteral("Authorization")),
                 expectRefresh ? QStringLiteral("Bearer new-token") : QStringLiteral("Bearer old-token"));
        if (expectRefresh) {
            const FakeRequest refresh =
                m_backend.requestsTo(QStringLiteral("POST"), QStringLiteral("/auth/refresh")).first();
            QCOMPARE(refresh.jsonObject().value(QStringLiteral("refresh_token")).toString(),
                     QStringLiteral("old-refresh"));
            // The refresh token travels in the body, and the old access token is not sent along as
            // a bearer.
            QVERIFY(!refresh.hasHeader(QStringLiteral("Authorization")));
            QCOMPARE(refresh.header(QStringLiteral("X-Brand")), QStringLiteral("solmek"));
        }
    }

    void ensureValidToken()
    {
        // With an hour left the answer is true without any traffic. Later the expiry is set to the
        // present moment and the refresh gets a 500: the answer is false and the refresh count
        // goes from 0 to 1.
        storeTokens(QStringLiteral("a"), QStringLiteral("r"), nowMs() + 3600000);
        QVERIFY(QCoro::waitFor(client().ensureValidToken()));
        QCOMPARE(refreshCount(), 0);
        // Unlike the direct SecureStore writes in requestsUseTheHeldTokens, this change must reach
        // the client at once; the refresh count below depends on it.
        writeSecret(kExpires, QString::number(nowMs()));
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/refresh"), FakeResponse::json(500, QJsonObject{}));
        QVERIFY(!QCoro::waitFor(client().ensureValidToken()));
        QCOMPARE(refreshCount(), 1);
    }

    // Requests take the token pair from memory, not from the credential store: a change behind
    // the token store's back reaches them only once it is invalidated.
    void requestsUseTheHeldTokens()
    {
        storeTokens(QStringLiteral("held"), QStringLiteral("r"), nowMs() + 3600000);
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/items"), FakeResponse::json(QJsonObject{}));
        // Requests to /items pile up in the record during this test, so the latest one is the one
        // to look at.
        const auto lastBearer = [this] {
            return m_backend.requestsTo(QStringLiteral("GET"), QStringLiteral("/items"))
                .last()
                .header(QStringLiteral("Authorization"));
        };
        QVERIFY(run(client().get(QStringLiteral("/items"))).response);
        QCOMPARE(lastBearer(), QStringLiteral("Bearer held"));

        // Bypasses the token store: the held pair still has an hour left, so the next request
        // neither changes its bearer nor refreshes.
        QCoro::waitFor(SecureStore::write(kAccess, QStringLiteral("outside")));
        QCoro::waitFor(SecureStore::remove(kExpires));
        QVERIFY(run(client().get(QStringLiteral("/items"))).response);
        QCOMPARE(lastBearer(), QStringLiteral("Bearer held"));
        QCOMPARE(refreshCount(), 0);

        // From here the store is read again: the access token is now outside and the expiry is
        // missing, which calls for a refresh.
        TokenStore::instance().invalidate();
        // A 500 leaves the tokens in place, so the request goes on with the stored bearer instead
        // of failing.
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/refresh"), FakeResponse::json(500, QJsonObject{}));
        QVERIFY(run(client().get(QStringLiteral("/items"))).response);
        QCOMPARE(lastBearer(), QStringLiteral("Bearer outside"));
        QCOMPARE(refreshCount(), 1); // the expiry is gone from the store now
    }

    // Many requests find the token expired, or fail with 401, at once: one refresh, one re-send each.
    void singleFlight_data()
    {
        // True: the refresh comes first and each path is sent once. False: the token looks valid,
        // so each path is refused once and sent again.
        QTest::addColumn<bool>("expiredBeforeSending");
        QTest::newRow("expired token") << true;
        QTest::newRow("concurrent 401s") << false;
    }
    void singleFlight()
    {
        QFETCH(bool, expiredBeforeSending);
        storeTokens(QStringLiteral("old-token"), QStringLiteral("old-refresh"),
                    expiredBeforeSending ? nowMs() - 1000 : nowMs() + 3600000);
        // The 100 ms delay leaves the refresh unanswered while the other requests come to need it;
        // a quick answer could hide a second refresh.
        serveTokenRotation({{QStringLiteral("message"), QStringLiteral("jwt expired")}}, 100);

        constexpr int count = 20;
        std::vector<QCoro::Task<DioResponse>> tasks;
        // QCoro tasks start when they are created, so all twenty are under way before the first is
        // awaited below. A path of its own for each lets the backend's record be sorted by request
        // afterwards.
        for (int i = 0; i < count; ++i)
            tasks.push_back(client().get(QStringLiteral("/items/") + QString::number(i)));
        // Waiting for one task turns the event loop for the others too, so awaiting them in turn
        // does not make the requests run one after another.
        for (auto &task : tasks) {
            const Outcome out = run(std::move(task));
            QVERIFY(out.response);
            QCOMPARE(out.response->data.toObject().value(QStringLiteral("ok")).toBool(), true);
        }
        QCOMPARE(refreshCount(), 1);
        const auto sent = m_backend.requestsTo(QStringLiteral("GET"), QStringLiteral("/items*"));
        for (int i = 0; i < count; ++i) {
            const QString path = QStringLiteral("/items/") + QString::number(i);
            // Bearers in arrival order for this path. With concurrent 401s that is old-token, then
            // new-token, so twenty paths make forty sends around a single refresh.
            QStringList auths;
            for (const FakeRequest &r : sent) {
                if (r.path == path)
                    auths << r.header(QStringLiteral("Authorization"));
            }
            const QStringList expected = expiredBeforeSending ? QStringList{QStringLiteral("Bearer new-token")}
                                                              : QStringList{QStringLiteral("Bearer old-token"),
                                                                            QStringLiteral("Bearer new-token")};
            QCOMPARE(auths, expected);
        }
        // Healed 401s tell the user nothing.
        QCOMPARE(m_ui.toastLines(), QStringList());
        QCOMPARE(m_signOuts, QStringList());
        // The refresh token from the answer has replaced the old one, so a later refresh would
        // send new-refresh.
        QCOMPARE(storedSecret(kRefresh), std::optional<QString>(QStringLiteral("new-refresh")));
        QTRY_COMPARE(m_sessionRefreshes, 1); // the session is refetched once, after the refresh
    }

    // Three kinds of outcome: a usable answer replaces the tokens, a refusal with 401 deletes
    // them, and a malformed answer or a 500 leaves them as they were, so a passing server fault
    // does not cost the user the session.
    void refreshOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<bool>("expectResult");
        QTest::addColumn<QString>("expectAccess"); // "<none>" when deleted
        QTest::addColumn<QString>("expectRefresh");
        QTest::addColumn<qint64>("expectLifetimeS"); // -1: expiry unchanged, -2: deleted
        const QJsonObject full{{u"access_token"_s, u"a2"_s}, {u"refresh_token"_s, u"r2"_s}, {u"expires_in"_s, 600}};
        QTest::newRow("full answer") << 200 << full << true << u"a2"_s << u"r2"_s << qint64(600);
        // Without expires_in the lifetime is taken as 86400 s, one day.
        QTest::newRow("no expires_in") << 200
                                       << QJsonObject{{u"access_token"_s, u"a2"_s}, {u"refresh_token"_s, u"r2"_s}}
                                       << true << u"a2"_s << u"r2"_s << qint64(86400);
        // r1 stays in use when the server sends no replacement.
        QTest::newRow("no new refresh token")
            << 200 << QJsonObject{{u"access_token"_s, u"a2"_s}, {u"expires_in"_s, 600}} << true << u"a2"_s << u"r1"_s
            << qint64(600);
        // An empty string does not count as a token, so the answer is dropped and a1 stays.
        QTest::newRow("empty access token")
            << 200 << QJsonObject{{u"access_token"_s, u""_s}} << false << u"a1"_s << u"r1"_s << qint64(-1);
        // The value is the text 600, not a number. The whole answer is rejected, its access token
        // a2 included, so the stored pair and its expiry still belong together.
        QTest::newRow("expires_in not whole")
            << 200 << QJsonObject{{u"access_token"_s, u"a2"_s}, {u"expires_in"_s, u"600"_s}} << false << u"a1"_s
            << u"r1"_s << qint64(-1);
        // All three entries go together; leaving the expiry or the access token behind would
        // describe a session that can no longer be renewed.
        QTest::newRow("refused 401") << 401 << QJsonObject{{u"error"_s, u"invalid_refresh_token"_s}} << false
                                     << u"<none>"_s << u"<none>"_s << qint64(-2);
        QTest::newRow("server error 500") << 500 << QJsonObject{} << false << u"a1"_s << u"r1"_s << qint64(-1);
    }
    void refreshOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(bool, expectResult);
        QFETCH(QString, expectAccess);
        QFETCH(QString, expectRefresh);
        QFETCH(qint64, expectLifetimeS);
        // Already 5 s past, so an unchanged expiry cannot be mistaken for a new one, which lies in
        // the future.
        const qint64 oldExpiry = nowMs() - 5000;
        storeTokens(QStringLiteral("a1"), QStringLiteral("r1"), oldExpiry);
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/refresh"), FakeResponse::json(status, body));

        // The client reads the clock somewhere between before and after. With expires_in 600 the
        // stored expiry must lie from before + 600000 to after + 600000 ms.
        const qint64 before = nowMs();
        QCOMPARE(QCoro::waitFor(client().refreshTokens()), expectResult);
        const qint64 after = nowMs();
        // A missing entry is turned into the marker text the table uses, so one string column
        // covers both kept and deleted entries.
        const auto value = [](const QString &key) { return storedSecret(key).value_or(QStringLiteral("<none>")); };
        QCOMPARE(value(kAccess), expectAccess);
        QCOMPARE(value(kRefresh), expectRefresh);
        if (expectLifetimeS == -2) {
            QCOMPARE(storedSecret(kExpires), std::optional<QString>());
        } else if (expectLifetimeS == -1) {
            QCOMPARE(value(kExpires), QString::number(oldExpiry));
        } else {
            const qint64 expiry = value(kExpires).toLongLong();
            QVERIFY(expiry >= before + expectLifetimeS * 1000 && expiry <= after + expectLifetimeS * 1000);
        }
        QCOMPARE(m_signOuts, QStringList()); // a refresh by itself never signs out
    }

    void noRefreshTokenSendsNothing()
    {
        // An access token without a refresh token: the refresh gives up before any traffic,
        // returns false and leaves its reason in the log file.
        writeSecret(kAccess, QStringLiteral("a1"));
        QVERIFY(!QCoro::waitFor(client().refreshTokens()));
        QCOMPARE(refreshCount(), 0);
        QVERIFY(test::logFileText().contains(QStringLiteral("[TOKEN_REFRESH] ABORT: no refresh_token in storage")));
    }

    // Signed out, nothing is stored: the request step still counts the missing expiry as
    // expired and says so, but the refresh ends at the empty store. No refresh request goes out
    // and the request carries no bearer.
    void signedOutRequestSendsNoRefresh()
    {
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/items"), FakeResponse::json(QJsonObject{}));
        ConsoleLogService &console = ConsoleLogService::instance();
        console.initialize();
        // Drops lines from earlier tests, so the entries checked below come from this request.
        console.clear();
        QVERIFY(run(client().get(QStringLiteral("/items"))).response);
        QCOMPARE(refreshCount(), 0);
        const auto sent = m_backend.requestsTo(QStringLiteral("GET"), QStringLiteral("/items"));
        QCOMPARE(sent.size(), 1);
        QVERIFY(!sent.first().hasHeader(QStringLiteral("Authorization")));
        QStringList lines;
        for (const ConsoleLogEntry &entry : console.entries())
            lines.append(entry.message);
        // Compared by prefix, because the first line goes on with the current time, which the test
        // cannot know.
        const auto has = [&](const QString &start) {
            return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.startsWith(start); });
        };
        // The three lines tell the path taken: expiry judged, refresh given up, request continued.
        // Their order is not checked.
        QVERIFY(has(QStringLiteral("[DioClient] Token expired (expires_at=null, now=")));
        QVERIFY(has(QStringLiteral("[DioClient] Token refresh: no refresh_token in storage")));
        QVERIFY(has(QStringLiteral("[DioClient] Proactive refresh FAILED — continuing with stale token for /items")));
    }

    // A row turns on whether the 401 concerns the session or a permission, and on whether the path
    // is login or logout. Session refusals lead to a refresh and at most one re-send. Permission
    // refusals keep the session and show the server's text. The named token errors end the session
    // without trying a refresh.
    void rules401_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("refreshStatus");
        QTest::addColumn<bool>("healsWithNewToken");
        QTest::addColumn<bool>("expectSuccess");
        QTest::addColumn<int>("expectRefreshes");
        QTest::addColumn<int>("expectSends");
        QTest::addColumn<QStringList>("expectSignOuts");
        QTest::addColumn<QStringList>("expectToasts");
        QTest::addColumn<QStringList>("expectLocations");
        QTest::addColumn<bool>("expectTokensCleared");

        const QStringList none;
        // Toasts are written as toastLines() gives them, variant and then title, and are compared
        // as an ordered list.
        const QString failed = QStringLiteral("warning|Request failed. Please try again.");
        const QString expired = QStringLiteral("warning|Session expired");
        const QStringList login{QStringLiteral("/login")};
        // Sends count the original and the re-send: old-token is refused, the refresh brings
        // new-token and the second send succeeds, so 1 refresh, 2 sends and no toast.
        QTest::newRow("healed by refresh and re-send")
            << u"/items"_s << QJsonObject{{u"message"_s, u"jwt expired"_s}} << 200 << true << true << 1 << 2 << none
            << none << none << false;
        // The second 401 starts no further refresh; otherwise a server that refuses every token
        // would keep the client going round. The caller gets the error and the session stays.
        QTest::newRow("401 on the re-send is passed on")
            << u"/items"_s << QJsonObject{{u"message"_s, u"Token invalid"_s}} << 200 << false << false << 1 << 2 << none
            << QStringList{failed} << none << false;
        // The refresh is refused with 401 as well, so there is no new token and nothing is
        // re-sent. Two failure toasts come before the session notice, and the tokens are gone.
        QTest::newRow("refresh fails: session expires")
            << u"/items"_s << QJsonObject{{u"message"_s, u"Unauthorized"_s}} << 401 << false << false << 1 << 1
            << QStringList{u"dio_refresh_failed_after_401"_s} << QStringList{failed, failed, expired} << login << true;
        // A 401 without a body gives no reason, so it is taken as a question of the session and
        // not of permission.
        QTest::newRow("no body: session question, refresh")
            << "/items" << QJsonObject{} << 200 << true << true << 1 << 2 << none << none << none << false;
        // The message speaks of what a role may do. A new token would not change that, so none is
        // fetched and the server's text is shown.
        QTest::newRow("permission word keeps the session")
            << u"/items"_s << QJsonObject{{u"message"_s, u"Your role cannot do this"_s}} << 200 << false << false << 0
            << 1 << none << QStringList{failed, u"error|Your role cannot do this"_s} << none << false;
        // With no message field, the error field supplies the toast title.
        QTest::newRow("permission without message")
            << u"/items"_s << QJsonObject{{u"error"_s, u"Forbidden action"_s}} << 200 << false << false << 0 << 1
            << none << QStringList{failed, u"error|Forbidden action"_s} << none << false;
        // Upper case here, lower case in brandMismatchToastText: the error code is matched without
        // regard to case. The tokens are still stored afterwards, because the hook in place of the
        // sign-out removes nothing.
        QTest::newRow("token_brand_mismatch")
            << u"/items"_s << QJsonObject{{u"error"_s, u"TOKEN_BRAND_MISMATCH"_s}} << 200 << false << false << 0 << 1
            << QStringList{u"dio_token_brand_mismatch"_s}
            << QStringList{failed, u"warning|Wrong app session"_s, expired} << login << false;
        QTest::newRow("invalid_token_type")
            << u"/items"_s << QJsonObject{{u"error"_s, u"invalid_token_type"_s}} << 200 << false << false << 0 << 1
            << QStringList{u"dio_invalid_token_type"_s} << QStringList{failed, expired} << login << false;
        // Differs from the two rows above in the last column: the refresh token is known to be
        // useless, so the tokens are removed even though the sign-out hook does not touch them.
        QTest::newRow("invalid_refresh_token")
            << u"/items"_s << QJsonObject{{u"error"_s, u"invalid_refresh_token"_s}} << 200 << false << false << 0 << 1
            << QStringList{u"dio_invalid_refresh_token"_s} << QStringList{failed, expired} << login << true;
        // A 401 on login is about the credentials just sent, not about the stored session,
        // although this test does store tokens. The error goes to the caller alone.
        QTest::newRow("login: no refresh, no sign-out, no toast")
            << u"/auth/login"_s << QJsonObject{{u"message"_s, u"Invalid credentials"_s}} << 200 << false << false << 0
            << 1 << none << none << none << false;
        // The message expired leads to a refresh on /items, as in sessionExpiryWhenSignOutThrows;
        // on logout it does not.
        QTest::newRow("logout: no refresh, toast only")
            << u"/auth/logout"_s << QJsonObject{{u"message"_s, u"expired"_s}} << 200 << false << false << 0 << 1 << none
            << QStringList{failed} << none << false;
    }
    void rules401()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(int, refreshStatus);
        QFETCH(bool, healsWithNewToken);
        QFETCH(bool, expectSuccess);
        QFETCH(int, expectRefreshes);
        QFETCH(int, expectSends);
        QFETCH(QStringList, expectSignOuts);
        QFETCH(QStringList, expectToasts);
        QFETCH(QStringList, expectLocations);
        QFETCH(bool, expectTokensCleared);

        // An hour is left, so no refresh comes before the request, and each refresh counted below
        // is an answer to the 401.
        storeTokens(QStringLiteral("old-token"), QStringLiteral("old-refresh"), nowMs() + 3600000);
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/refresh"),
                     refreshStatus == 200 ? tokenAnswer({{u"access_token"_s, u"new-token"_s}, {u"expires_in"_s, 3600}})
                                          : FakeResponse::json(refreshStatus, QJsonObject{{u"error"_s, u"refused"_s}}));
        // With healsWithNewToken false even new-token is refused. An empty body object becomes a
        // 401 with no body at all, not an empty JSON object.
        m_backend.on(QStringLiteral("*"), path, [=](const FakeRequest &r) {
            if (healsWithNewToken && r.header(QStringLiteral("Authorization")) == QStringLiteral("Bearer new-token"))
                return FakeResponse::json(200, QJsonObject{{u"ok"_s, true}});
            return body.isEmpty() ? FakeResponse::empty(401) : FakeResponse::json(401, body);
        });

        const Outcome out = run(client().post(path, QJsonObject{{u"x"_s, 1}}));
        QCOMPARE(bool(out.response), expectSuccess);
        // A request that could not be healed ends as a plain badResponse with 401, so callers need
        // no separate case for an expired session.
        if (!expectSuccess) {
            QVERIFY(out.error);
            QCOMPARE(out.error->type(), DioExceptionType::badResponse);
            QCOMPARE(out.error->statusCode(), std::optional<int>(401));
        }
        QCOMPARE(refreshCount(), expectRefreshes);
        QCOMPARE(m_backend.requestsTo(QStringLiteral("POST"), path).size(), expectSends);
        QCOMPARE(m_signOuts, expectSignOuts);
        QCOMPARE(m_ui.toastLines(), expectToasts);
        QCOMPARE(m_ui.locations, expectLocations);
        // True when all three entries are gone; a part left behind counts as not cleared.
        QCOMPARE(!storedSecret(kAccess) && !storedSecret(kRefresh) && !storedSecret(kExpires), expectTokensCleared);
        // The mark must be down again once the request has settled, or a later 401 would find an
        // expiry still running.
        QVERIFY(!client().isSessionExpiryInProgress());
        if (!expectSignOuts.isEmpty()) {
            // Session expired is the last toast in each row that signs out, after the failure and
            // any brand notice.
            const ToastRequest &last = m_ui.toasts.last();
            QCOMPARE(last.message, std::optional<QString>(QStringLiteral("Please log in again.")));
            QCOMPARE(last.durationMs, 3000);
        }
    }

    void brandMismatchToastText()
    {
        storeTokens(QStringLiteral("t"), QStringLiteral("r"), nowMs() + 3600000);
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/items"),
                     FakeResponse::json(401, QJsonObject{{u"error"_s, u"token_brand_mismatch"_s}}));
        QVERIFY(run(client().get(QStringLiteral("/items"))).error);
        // rules401 compares titles; this checks a message. The three toasts are the request
        // failure, Wrong app session and Session expired, so index 1 is the brand notice.
        QCOMPARE(m_ui.toasts.size(), 3);
        QCOMPARE(m_ui.toasts[1].message,
                 std::optional<QString>(QStringLiteral("Your session is for a different app. Please sign in again.")));
    }

    // When the sign-out itself fails, the whole token pair still goes.
    void sessionExpiryWhenSignOutThrows()
    {
        storeTokens(QStringLiteral("old-token"), QStringLiteral("old-refresh"), nowMs() + 3600000);
        // The hook throws a std::runtime_error, while settle() catches DioException alone. The
        // client has to deal with the error inside for this request to end with its own 401.
        m_signOutThrows = true;
        // A 500 on the refresh leaves the tokens alone, see refreshOutcomes, so their removal
        // below belongs to the session expiry and not to the refresh.
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/refresh"), FakeResponse::json(500, QJsonObject{}));
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/items"),
                     FakeResponse::json(401, QJsonObject{{u"message"_s, u"expired"_s}}));
        const Outcome out = run(client().get(QStringLiteral("/items")));
        QVERIFY(out.error);
        QCOMPARE(m_signOuts, QStringList{QStringLiteral("dio_refresh_failed_after_401")});
        QCOMPARE(storedSecret(kAccess), std::optional<QString>());
        QCOMPARE(storedSecret(kRefresh), std::optional<QString>());
        QCOMPARE(storedSecret(kExpires), std::optional<QString>());
        // The failed sign-out must neither leave the mark set nor keep the user from reaching the
        // login page.
        QVERIFY(!client().isSessionExpiryInProgress());
        QCOMPARE(m_ui.locations, QStringList{QStringLiteral("/login")});
    }

    // The status picks the toast: 500 and 503 give an error, 404 has its own warning, 400 and 422
    // share the general one, 403 and 429 give none. The caller gets the exception in each row,
    // with or without a toast.
    void statusToasts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status"); // 0: the connection fails, -1: the answer is late
        QTest::addColumn<bool>("suppress");
        QTest::addColumn<int>("expectType");
        QTest::addColumn<QStringList>("expectToasts");
        const int bad = int(DioExceptionType::badResponse);
        QTest::newRow("404") << u"/items"_s << 404 << false << bad << QStringList{u"warning|Resource not found."_s};
        QTest::newRow("400") << u"/items"_s << 400 << false << bad
                             << QStringList{u"warning|Request failed. Please try again."_s};
        QTest::newRow("422") << u"/items"_s << 422 << false << bad
                             << QStringList{u"warning|Request failed. Please try again."_s};
        QTest::newRow("500") << u"/items"_s << 500 << false << bad
                             << QStringList{u"error|Server error. Please try again later."_s};
        QTest::newRow("503") << u"/items"_s << 503 << false << bad
                             << QStringList{u"error|Server error. Please try again later."_s};
        // The body does not name a brand mismatch, so neither dialog nor toast appears;
        // brandMismatchDialog covers the other case.
        QTest::newRow("403 without brand") << "/items" << 403 << false << bad << QStringList();
        QTest::newRow("429") << "/items" << 429 << false << bad << QStringList();
        QTest::newRow("suppressed 500") << "/items" << 500 << true << bad << QStringList();
        // Here and in the next row the path alone silences the toast; the suppress flag is off.
        QTest::newRow("signup page shows its own") << "/auth/signup" << 500 << false << bad << QStringList();
        QTest::newRow("google sign-in") << "/auth/google/x" << 400 << false << bad << QStringList();
        QTest::newRow("connection refused")
            << "refused" << 0 << false << int(DioExceptionType::connectionError)
            << QStringList{u"error|Unable to reach the server. Please try again later."_s};
        QTest::newRow("receive time-out") << "/slow" << -1 << false << int(DioExceptionType::receiveTimeout)
                                          << QStringList{u"warning|Request timed out. Please try again."_s};
    }
    void statusToasts()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, suppress);
        QFETCH(int, expectType);
        QFETCH(QStringList, expectToasts);
        storeTokens(QStringLiteral("t"), QStringLiteral("r"), nowMs() + 3600000);
        DioRequestOptions options;
        options.setFlag(DioExtra::suppressErrorToast, suppress);
        QString target = path;
        if (status == 0) {
            // Listening lends a free port number, and closing again leaves nothing there to accept
            // the connection. The port must be read before close().
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            target = QStringLiteral("http://127.0.0.1:%1/x").arg(closed.serverPort());
            closed.close();
        } else if (status == -1) {
            // The answer would come after 3000 ms, far beyond the 200 ms allowed, so the time-out
            // wins by a wide margin.
            m_backend.on(QStringLiteral("GET"), path, FakeResponse::json(QJsonObject{}).withDelay(3000));
            options.receiveTimeout = std::chrono::milliseconds(200);
        } else {
            m_backend.on(QStringLiteral("GET"), path,
                         FakeResponse::json(status, QJsonObject{{u"message"_s, u"nope"_s}}));
        }
        const Outcome out = run(client().get(target, options));
        QVERIFY(out.error);
        QCOMPARE(int(out.error->type()), expectType);
        // A refused connection or a time-out brings no answer, so there is no status or body to
        // compare.
        if (status > 0) {
            QCOMPARE(out.error->statusCode(), std::optional<int>(status));
            // The server's own text stays available to the caller, while the toast shows fixed
            // wording.
            QCOMPARE(out.error->body().toObject().value(u"message"_s).toString(), QStringLiteral("nope"));
        }
        QCOMPARE(m_ui.toastLines(), expectToasts);
        QVERIFY(m_ui.dialogs.isEmpty());
        QCOMPARE(m_signOuts, QStringList());
    }

    // A certificate the system does not trust ends the request; nothing ignores the TLS error.
    void untrustedCertificateIsRefused()
    {
        // Key and certificate are made on the spot and removed with the directory. The certificate
        // signs itself, so no authority known to the system stands behind it.
        QTemporaryDir dir;
        const QString key = dir.filePath(QStringLiteral("key.pem"));
        const QString cert = dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-keyout"_s, key, u"-out"_s,
                       cert, u"-days"_s, u"1"_s, u"-subj"_s, u"/CN=127.0.0.1"_s});
        // A machine without the openssl tool skips the test instead of failing it.
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            QSKIP("openssl is not available to make a test certificate");
        QFile keyFile(key), certFile(cert);
        QVERIFY(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly));
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        // Key and certificate come from the same openssl call and so belong together; a pair that
        // did not match would break the handshake for another reason.
        config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
        config.setLocalCertificate(QSslCertificate(certFile.readAll()));
        QSslServer server;
        server.setSslConfiguration(config);
        QVERIFY(server.listen(QHostAddress::LocalHost));

        DioRequestOptions options;
        // Leaves token handling out, so the result depends on the TLS handshake alone.
        options.setFlag(DioExtra::skipAuthInterceptor);
        const Outcome out =
            run(client().get(QStringLiteral("https://127.0.0.1:%1/x").arg(server.serverPort()), options));
        QVERIFY(out.error);
        // A type of its own, apart from connectionError, and with different toast wording.
        QCOMPARE(out.error->type(), DioExceptionType::badCertificate);
        QCOMPARE(m_ui.toastLines(), QStringList{u"error|Network error. Please check your connection and try again."_s});
    }

    void noUiHostShowsNothing()
    {
        // With no host registered the 500 must still reach the caller as an exception, just
        // without a toast.
        UiHost::setInstance(nullptr);
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/items"), FakeResponse::json(500, QJsonObject{}));
        QVERIFY(run(client().get(QStringLiteral("/items"))).error);
        // Put back so that the tests after this one are recorded again.
        UiHost::setInstance(&m_ui);
        QVERIFY(m_ui.toasts.isEmpty());
    }

    void reconnectToast_data()
    {
        // Both rows expect the same result: suppressErrorToast does not hold back the offer to
        // reconnect.
        QTest::addColumn<bool>("suppress");
        QTest::newRow("plain") << false;
        QTest::newRow("suppressErrorToast") << true;
    }
    void reconnectToast()
    {
        QFETCH(bool, suppress);
        test::storeAccessToken(QStringLiteral("t"), test::anHourFromNow());
        // The code in the body turns a 400 into the offer to reconnect. The count of one toast
        // below shows that it replaces the general failure toast and does not come on top of it.
        m_backend.on(
            QStringLiteral("GET"), QStringLiteral("/calendar"),
            FakeResponse::json(400, QJsonObject{{u"code"_s, u"OAUTH_EXPIRED"_s}, {u"provider"_s, u"google"_s}}));
        // redirectUrl is relative, so the client has to put the origin in front before a browser
        // can open it.
        m_backend.on(
            QStringLiteral("POST"), QStringLiteral("/oauth/initiate-connection"),
            FakeResponse::json(QJsonObject{{u"connectionToken"_s, u"ct"_s}, {u"redirectUrl"_s, u"/oauth/go?c=ct"_s}}));
        DioRequestOptions options;
        options.setFlag(DioExtra::suppressErrorToast, suppress);
        QVERIFY(run(client().get(QStringLiteral("/calendar"), options)).error);

        QCOMPARE(m_ui.toasts.size(), 1);
        // Copied out of the list: pressing the button appends a second toast, which may move the
        // list's elements.
        const ToastRequest t = m_ui.toasts.first();
        QCOMPARE(t.variant, ToastVariant::warning);
        QCOMPARE(t.title, QStringLiteral("Google connection expired"));
        QCOMPARE(t.message, std::optional<QString>(QStringLiteral("Reconnect to continue.")));
        QCOMPARE(t.durationMs, 6000);
        QCOMPARE(t.actions.size(), 1);
        QCOMPARE(t.actions.first().label, QStringLiteral("Reconnect"));

        // Set before the press, because the recorder hands it back as soon as the browser sign-in
        // is asked for.
        m_ui.browserCallback = QUrl(QStringLiteral("solmek-auth://oauth?status=success&provider=google"));
        t.actions.first().onPressed();
        // onPressed starts work that goes on after it returns, so the test turns the event loop
        // until the second toast is there.
        QTRY_COMPARE(m_ui.toasts.size(), 2);
        QCOMPARE(m_ui.toastLines().last(), QStringLiteral("success|Reconnected"));
        const FakeRequest initiate =
            m_backend.requestsTo(QStringLiteral("POST"), QStringLiteral("/oauth/initiate-connection")).first();
        QCOMPARE(initiate.jsonObject(),
                 (QJsonObject{{u"provider"_s, u"google"_s}, {u"origin"_s, u"APP"_s}, {u"brand"_s, u"solmek"_s}}));
        QCOMPARE(initiate.hasHeader(QStringLiteral("X-Velsaron-Effected-Id")), false);
        // The redirect already has a query, c=ct, so origin and brand are joined on with an
        // ampersand.
        QCOMPARE(m_ui.browserSessions.first().toString(),
                 m_backend.origin() + QStringLiteral("/oauth/go?c=ct&origin=APP&brand=solmek"));
    }

    void brandMismatchDialog()
    {
        // registrationBrand names the brand the account belongs to. It appears capitalised in the
        // dialog text and the button label, and as given in the store link.
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/items"),
                     FakeResponse::json(
                         403, QJsonObject{{u"error"_s, u"BRAND_MISMATCH"_s}, {u"registrationBrand"_s, u"velsaron"_s}}));
        QVERIFY(run(client().get(QStringLiteral("/items"))).error);
        // The dialog takes the place of a toast; showing both would tell the user the same thing
        // twice.
        QVERIFY(m_ui.toasts.isEmpty());
        QCOMPARE(m_ui.dialogs.size(), 1);
        const DialogRequest d = m_ui.dialogs.first();
        QCOMPARE(d.title, QStringLiteral("Wrong App"));
        QCOMPARE(d.iconTone, DialogTone::warning);
        QCOMPARE(d.barrierDismissible, false);
        QCOMPARE(d.content,
                 QStringLiteral(
                     "Your account is registered on Velsaron. Please download and use the Velsaron app to sign in."));
        QCOMPARE(d.actions.size(), 2);
        QCOMPARE(d.actions[0].label, QStringLiteral("OK"));
        QCOMPARE(d.actions[1].label, QStringLiteral("Get Velsaron"));
        // The recorder runs no action by itself, so the test presses the second button and looks
        // for the store link among the opened URLs.
        d.actions[1].onPressed();
        QCOMPARE(m_ui.openedUrls, QList<QUrl>{QUrl(BrandConfig::storeLink(QStringLiteral("velsaron")))});
    }

    void requestIsSentUnchanged()
    {
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/login"), FakeResponse::json(QJsonObject{}));
        // Keys that hold secrets, one of them nested, must arrive with their values intact;
        // masking that suits a log must not touch the body being sent.
        const QJsonObject body{
            {u"email"_s, u"a@b.c"_s}, {u"password"_s, u"pw"_s}, {u"nested"_s, QJsonObject{{u"token"_s, u"t"_s}}}};
        // Built through url() for the auth host, so this also sends a request by its full URL.
        QVERIFY(run(client().post(DioClient::url(u"/auth/login"_s, MicroserviceHost::auth), body)).response);
        const FakeRequest r = m_backend.requestsTo(QStringLiteral("POST"), QStringLiteral("/auth/login")).first();
        QCOMPARE(r.jsonObject(), body);
        QVERIFY(r.header(QStringLiteral("Content-Type")).startsWith(QStringLiteral("application/json")));
    }

    // The same bytes give an object under application/json and a string under text/plain. JSON
    // that cannot be parsed falls back to its text, and an empty body gives a null value.
    void responseBodies_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QJsonValue>("expected");
        QTest::newRow("json object") << QByteArray("application/json") << QByteArray("{\"a\":1}")
                                     << QJsonValue(QJsonObject{{u"a"_s, 1}});
        // The charset after the type must not keep the list from being parsed.
        QTest::newRow("json list") << QByteArray("application/json; charset=utf-8") << QByteArray("[1,2]")
                                   << QJsonValue(QJsonArray{1, 2});
        QTest::newRow("json scalar") << QByteArray("application/json") << QByteArray("\"hi\"")
                                     << QJsonValue(QStringLiteral("hi"));
        QTest::newRow("broken json is text")
            << QByteArray("application/json") << QByteArray("{oops") << QJsonValue(QStringLiteral("{oops"));
        QTest::newRow("text") << QByteArray("text/plain") << QByteArray("{\"a\":1}")
                              << QJsonValue(QStringLiteral("{\"a\":1}"));
        QTest::newRow("empty") << QByteArray("application/json") << QByteArray() << QJsonValue();
    }
    void responseBodies()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, payload);
        QFETCH(QJsonValue, expected);
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/body"), FakeResponse::text(200, payload, contentType));
        DioRequestOptions skip;
        skip.setFlag(DioExtra::skipAuthInterceptor);
        const Outcome out = run(client().get(QStringLiteral("/body"), skip));
        QVERIFY(out.response);
        QCOMPARE(out.response->data, expected);
        // The raw bytes stay as received in each row, also where data was parsed.
        QCOMPARE(out.response->bytes, payload);
        QCOMPARE(out.response->statusCode, 200);
        QVERIFY(out.response->header(QStringLiteral("content-type")).startsWith(QString::fromLatin1(contentType)));
    }

    void cancellation_data()
    {
        QTest::addColumn<bool>("byOwner");
        QTest::newRow("owner destroyed") << true;
        QTest::newRow("cancel token") << false;
    }
    void cancellation()
    {
        QFETCH(bool, byOwner);
        // The 2000 ms delay leaves room to cancel while the answer is still outstanding.
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/slow"), FakeResponse::json(QJsonObject{}).withDelay(2000));
        auto owner = std::make_unique<QObject>();
        auto token = std::make_shared<DioCancelToken>();
        DioRequestOptions options;
        options.setFlag(DioExtra::skipAuthInterceptor);
        // Each row uses one way of cancelling, so neither can cover for the other.
        if (byOwner)
            options.ownedBy(owner.get());
        else
            options.cancelToken = token;
        auto task = client().get(QStringLiteral("/slow"), options);
        // Waits until the backend has the request; cancelling earlier could test a request that
        // was not sent yet.
        QVERIFY(m_backend.waitForRequestsTo(QStringLiteral("GET"), QStringLiteral("/slow"), 1));
        // Given up by the app, not failed: the line says so.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("^\\[DioClient\\] CANCELLED null GET /slow: null$")));
        // The expected log line is announced before this point, because cancelling may write it at
        // once. Qt Test fails the test if the line does not come.
        if (byOwner)
            owner.reset();
        else
            token->cancel();
        const Outcome out = run(std::move(task));
        QVERIFY(out.error);
        QCOMPARE(out.error->type(), DioExceptionType::cancel);
        QVERIFY(m_ui.toasts.isEmpty()); // the app gave it up; nothing to tell the user

        // A request whose owner is already gone is not sent.
        m_backend.clearRequests();
        // The owner is set first and deleted afterwards, so the options refer to one that no
        // longer exists when the request starts.
        QObject *gone = new QObject;
        DioRequestOptions late = options;
        // The copied options may carry the token cancelled above. Without the reset that token
        // could end the second request, and the missing owner would not be tested.
        late.cancelToken.reset();
        late.ownedBy(gone);
        delete gone;
        const Outcome lateOut = run(client().get(QStringLiteral("/slow"), late));
        QVERIFY(lateOut.error);
        QCOMPARE(lateOut.error->type(), DioExceptionType::cancel);
        QVERIFY(test::settleNetwork(m_backend, false));
        // The record was emptied before this request, so zero means that nothing reached the
        // backend on any path.
        QCOMPARE(m_backend.requests().size(), 0);
    }

    void downloadWithProgress()
    {
        const QByteArray payload(200000, 'd');
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/file.bin"),
                     FakeResponse::text(200, payload, "application/octet-stream"));
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/missing.bin"),
                     FakeResponse::json(404, QJsonObject{{u"error"_s, u"gone"_s}}));
        QTemporaryDir dir;
        // The folder sub does not exist yet, so the download has to create it.
        const QString target = dir.filePath(QStringLiteral("sub/file.bin"));
        qint64 lastDone = 0, lastTotal = 0;
        DioRequestOptions options;
        options.setFlag(DioExtra::skipAuthInterceptor);
        // Keeps the last report alone; done and total must both end at 200000, the size of the
        // payload.
        options.onReceiveProgress = [&](qint64 done, qint64 total) {
            lastDone = done;
            lastTotal = total;
        };
        const Outcome out = run(client().download(QStringLiteral("/file.bin"), target, options));
        QVERIFY(out.response);
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), payload);
        QCOMPARE(lastDone, qint64(payload.size()));
        QCOMPARE(lastTotal, qint64(payload.size()));

        // The 404 answer has a body too, but it must not land in the target file: the error goes
        // to the caller and no file is left at that path.
        const QString missing = dir.filePath(QStringLiteral("missing.bin"));
        const Outcome failed = run(client().download(QStringLiteral("/missing.bin"), missing, options));
        QVERIFY(failed.error);
        QCOMPARE(failed.error->statusCode(), std::optional<int>(404));
        QVERIFY(!QFile::exists(missing));
    }
};

// main() declares this factory and owns the object it returns, so the class itself can stay in
// this source file.
std::unique_ptr<QObject> makeHttpTest() { return std::make_unique<HttpTest>(); }

#include "tst_http.moc"
