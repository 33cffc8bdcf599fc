// The client's session policy through a fake SessionHooks: what it reads, stores and signs out
// goes through the hooks alone, never to the credential store or the auth service.
#include "fake_backend.h"
#include "platform/preferences.h"
#include "recording_ui_host.h"
#include "services/http/delegation_headers.h"
#include "services/http/dio_client.h"
#include "services/http/session_hooks.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QtTest>

#include <memory>

using namespace solmek;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using namespace Qt::StringLiterals;

namespace {

// Holds the session in memory and writes down every change the policy asks for.
class FakeSessionHooks final : public SessionHooks {
public:
    // The "/items" route refuses this token, so the first request of a test is bound to get a 401.
    std::optional<QString> access = u"old-token"_s;
    std::optional<QString> refresh = u"refresh-1"_s;
    // One hour ahead, in milliseconds, so isExpired says no at the start. The refresh in these
    // tests is therefore set off by the 401 answer and not by a token that looks too old.
    std::optional<QString> expiry = QString::number(QDateTime::currentMSecsSinceEpoch() + 3600'000);
    QString userId = u"user-1"_s;
    QString leaderId = u"leader-1"_s;
    // Changes in the order they were asked for; reads are not recorded. The tests compare the
    // whole list, so an extra or repeated call fails as surely as a missing one.
    QStringList calls;

    QCoro::Task<std::optional<QString>> accessToken() override
    {
        const auto token = access;
        co_return token;
    }
    QCoro::Task<std::optional<QString>> refreshToken() override
    {
        const auto token = refresh;
        co_return token;
    }
    QCoro::Task<std::optional<QString>> accessTokenExpiry() override
    {
        const auto at = expiry;
        co_return at;
    }
    // A missing expiry counts as expired, and so does one that equals the current time. Text that
    // is not a number becomes 0 in toLongLong and is expired for any present-day clock.
    bool isExpired(const std::optional<QString> &expiresAt, qint64 nowMs) const override
    {
        return !expiresAt || expiresAt->toLongLong() <= nowMs;
    }
    // The log entry holds both tokens as they were passed, even if the refresh token is empty. In
    // that case the stored one is kept, since an answer without a new refresh token must not wipe
    // the old one.
    QCoro::Task<void> storeRenewedTokens(QString accessToken, QString refreshToken, qint64 expiresAtMs) override
    {
        calls << u"store "_s + accessToken + u' ' + refreshToken;
        access = accessToken;
        if (!refreshToken.isEmpty())
            refresh = refreshToken;
        expiry = QString::number(expiresAtMs);
        co_return;
    }
    QCoro::Task<void> clearTokens() override
    {
        calls << u"clear"_s;
        access.reset();
        refresh.reset();
        expiry.reset();
        co_return;
    }
    // Only noted, with no change to the session, so a test can see that a new fetch was requested
    // without serving one.
    QCoro::Task<void> refreshSession() override
    {
        calls << u"refreshSession"_s;
        co_return;
    }
    QCoro::Task<void> signOut(QString reason) override
    {
        calls << u"signOut "_s + reason;
        co_return;
    }
    std::optional<QString> sessionUserId() const override { return userId; }
    bool hasMembershipForLeader(const QString &leader) const override { return leader == leaderId; }
};

// Gives the status whether the client returns a response or throws a DioException, so a test can
// expect 401 as simply as 200. The path is taken by value because the coroutine keeps its own copy
// across the suspension.
QCoro::Task<std::optional<int>> statusOf(QString path)
{
    try {
        const DioResponse response = co_await DioClient::instance().get(path);
        co_return response.statusCode;
    } catch (const DioException &e) {
        co_return e.statusCode();
    }
}

} // namespace

// One fake backend serves the whole run, while routes, requests, UI records and hooks are renewed
// before each test. Otherwise the counts of requests and calls would carry over from one test to
// the next.
class SessionHooksTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    // Owned here; SessionHooks is given just the raw pointer, so the object has to stay alive for
    // as long as it is installed.
    std::unique_ptr<FakeSessionHooks> m_hooks;
    SessionHooks *m_before = nullptr;

    // "/items" takes only the renewed token.
    void serveItems()
    {
        // The answer depends on the Authorization header, so one route serves both the refused
        // first request and the accepted retry.
        m_backend.on(u"GET"_s, u"/items"_s, [](const FakeRequest &r) {
            if (r.header(u"Authorization"_s) == u"Bearer new-token"_s)
                return FakeResponse::json(200, QJsonObject{{u"ok"_s, true}});
            return FakeResponse::json(401, QJsonObject{{u"message"_s, u"token expired"_s}});
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startWithFakeBackend(m_backend));
        // Remembered before the first test installs its fake, so that the earlier hooks can be put
        // back after each test.
        m_before = SessionHooks::installed();
        UiHost::setInstance(&m_ui);
    }

    void cleanupTestCase()
    {
        UiHost::setInstance(nullptr);
        SessionHooks::install(m_before);
    }

    void init()
    {
        test::clearTestFiles();
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // Assigning destroys the fake of the previous test. That is fine because cleanup has
        // already installed the earlier hooks, so the old object is no longer in use.
        m_hooks = std::make_unique<FakeSessionHooks>();
        SessionHooks::install(m_hooks.get());
    }

    void cleanup() { SessionHooks::install(m_before); }

    // A 401 refreshes with the hooks' refresh token once, stores the new pair through them,
    // re-sends with the new token and the delegation pair the hooks' session gives, and then
    // fetches the session again.
    void refusedTokenRefreshesThroughTheHooksOnce()
    {
        // The stored leader is the one for which the fake reports a membership. This has to come
        // after init, which clears the test files.
        Preferences::setValue(u"lastLeaderId"_s, u"leader-1"_s);
        serveItems();
        m_backend.on(u"POST"_s, u"/auth/refresh"_s,
                     FakeResponse::json(200, QJsonObject{{u"access_token"_s, u"new-token"_s},
                                                         {u"refresh_token"_s, u"refresh-2"_s},
                                                         {u"expires_in"_s, 3600}}));

        QCOMPARE(QCoro::waitFor(statusOf(u"/items"_s)), 200);

        const auto refreshes = m_backend.requestsTo(u"POST"_s, u"/auth/refresh"_s);
        QCOMPARE(refreshes.size(), 1);
        QCOMPARE(refreshes.first().jsonObject().value(u"refresh_token"_s).toString(), u"refresh-1"_s);
        const auto sent = m_backend.requestsTo(u"GET"_s, u"/items"_s);
        // Two requests and no more: the refused one with the old token and a single retry with the
        // new one.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.first().header(u"Authorization"_s), u"Bearer old-token"_s);
        const FakeRequest &retry = sent.last();
        QCOMPARE(retry.header(u"Authorization"_s), u"Bearer new-token"_s);
        QCOMPARE(retry.header(DelegationHeaders::effectedHeader), u"leader-1"_s);
        QCOMPARE(retry.header(DelegationHeaders::effectorHeader), u"user-1"_s);
        // Waits for the list to match, because the session may be fetched again after the caller
        // already has its answer. The store must come first, so that the fetch can use the new
        // token.
        QTRY_COMPARE(m_hooks->calls, (QStringList{u"store new-token refresh-2"_s, u"refreshSession"_s}));
        QVERIFY(m_ui.locations.isEmpty());
    }

    // A refused refresh: the hooks clear the pair and sign the user out, once.
    void deadSessionSignsOutThroughTheHooks()
    {
        serveItems();
        m_backend.on(u"POST"_s, u"/auth/refresh"_s,
                     FakeResponse::json(401, QJsonObject{{u"message"_s, u"refresh token revoked"_s}}));

        QCOMPARE(QCoro::waitFor(statusOf(u"/items"_s)), 401);

        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/auth/refresh"_s).size(), 1);
        // Without a new token there is nothing to retry with, so the request is sent once and the
        // caller gets its 401.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/items"_s).size(), 1);
        // Order counts here: the tokens are cleared before the sign-out is requested, and neither
        // step is repeated.
        QCOMPARE(m_hooks->calls, (QStringList{u"clear"_s, u"signOut dio_refresh_failed_after_401"_s}));
        QCOMPARE(m_ui.locations, QStringList{u"/login"_s});
    }
};

// Hands the test out as a plain QObject, so a caller can run it without knowing the class, which
// is defined in this source file.
std::unique_ptr<QObject> makeSessionHooksTest() { return std::make_unique<SessionHooksTest>(); }

#include "tst_session_hooks.moc"
