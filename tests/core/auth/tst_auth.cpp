#include "config/brand_config.h"
#include "config/env_config.h"
#include "demo_account_routes.h"
#include "fake_backend.h"
#include "fixture_routes.h"
#include "models/account_not_provisioned_exception.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"
#include "recording_ui_host.h"
#include "services/app_restart.h"
#include "services/auth_service.h"
#include "services/auth_state.h"
#include "services/data_cache.h"
#include "services/dio_client.h"
#include "services/file_logger.h"
#include "services/token_store.h"
#include "test_async.h"
#include "test_env.h"
#include "test_records.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>
#include <qt6keychain/keychain.h>

#include <functional>

using namespace solmek;
using solmek::test::failureOf;
using namespace solmek::test;

namespace {

// Read from the credential store itself: what the service wrote went through to it.
std::optional<QString> secret(const QString &key) { return QCoro::waitFor(SecureStore::read(key)); }
void setSecret(const QString &key, const QString &value) { QCoro::waitFor(TokenStore::instance().write(key, value)); }

const QJsonObject kUser{{"id", "u1"}, {"email", "ada@example.com"}, {"name", "Ada"}};

QString userDataText() { return QString::fromUtf8(QJsonDocument(kUser).toJson(QJsonDocument::Compact)); }

QJsonObject sessionJson(const QString &leaderId)
{
    return {{"userId", "u1"},
            {"hasOwnWorkspace", true},
            {"teamMemberships", QJsonArray{QJsonObject{{"leaderId", leaderId}, {"leaderName", "Lee"}}}}};
}

QString futureExpiry() { return QString::number(QDateTime::currentMSecsSinceEpoch() + 3600 * 1000); }

} // namespace

class AuthServiceTest : public QObject {
    Q_OBJECT

    AuthService &auth() { return AuthService::instance(); }

    void forgetSecrets()
    {
        for (const QString &key :
             {TokenStore::accessTokenKey, TokenStore::refreshTokenKey, TokenStore::expiresAtKey, TokenStore::userIdKey})
            QCoro::waitFor(TokenStore::instance().remove(key));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startWithFakeBackend(m_backend));
        UiHost::setInstance(&m_host);
    }

    void init()
    {
        clearTestFiles();
        forgetSecrets();
        Preferences::setValue(AuthService::credentialResetDoneKey, true);
        auth().resetForTesting();
        AuthState::instance().setAuthenticated(false);
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_host.clear();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
    }

    // ---- e-mail ----

    void emailSignInStoresUserAndTokens_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<qint64>("lifetime"); // -1: no refresh token, so no pair
        QTest::newRow("full pair") << QJsonObject{{"user", kUser}, {"access_token", "a1"}, {"refresh_token", "r1"},
                                                  {"expires_in", 3600}}
                                   << qint64(3600);
        QTest::newRow("no expires_in") << QJsonObject{{"user", kUser}, {"access_token", "a1"}, {"refresh_token", "r1"}}
                                       << qint64(86400);
        QTest::newRow("access only") << QJsonObject{{"user", kUser}, {"access_token", "a1"}} << qint64(-1);
    }
    void emailSignInStoresUserAndTokens()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(qint64, lifetime);
        m_backend.on("POST", "/auth/login", FakeResponse::json(answer));
        Preferences::setValue("lastLeaderId", "L9");

        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const User user = QCoro::waitFor(auth().signInWithEmail("ada@example.com", "pw"));
        const qint64 after = QDateTime::currentMSecsSinceEpoch();

        QCOMPARE(user.id, QStringLiteral("u1"));
        QCOMPARE(auth().currentUser()->email, QStringLiteral("ada@example.com"));
        const auto requests = m_backend.requestsTo("POST", "/auth/login");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].jsonObject(),
                 (QJsonObject{{"email", "ada@example.com"}, {"password", "pw"}, {"origin", "mobile"}}));
        QCOMPARE(requests[0].header("X-Brand"), QStringLiteral("solmek"));
        QVERIFY(requests[0].header("Content-Type").startsWith("application/json"));

        QCOMPARE(secret(TokenStore::accessTokenKey), std::optional<QString>("a1"));
        QCOMPARE(secret(TokenStore::userIdKey), std::optional<QString>("u1"));
        QCOMPARE(QJsonDocument::fromJson(Preferences::getString("user_data")->toUtf8()).object().value("id"),
                 QJsonValue("u1"));
        QVERIFY(!Preferences::contains("lastLeaderId"));
        if (lifetime < 0) {
            QVERIFY(!secret(TokenStore::refreshTokenKey));
            QVERIFY(!secret(TokenStore::expiresAtKey));
        } else {
            QCOMPARE(secret(TokenStore::refreshTokenKey), std::optional<QString>("r1"));
            const qint64 expiresAt = secret(TokenStore::expiresAtKey)->toLongLong();
            QVERIFY(expiresAt >= before + lifetime * 1000 && expiresAt <= after + lifetime * 1000);
        }
    }

    void emailSignInFailureReachesCaller()
    {
        m_backend.on("POST", "/auth/login", FakeResponse::json(401, QJsonObject{{"message", "Invalid email or password"}}));
        const std::exception_ptr failure = failureOf(auth().signInWithEmail("ada@example.com", "wrong"));
        QVERIFY(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const DioException &e) {
            QCOMPARE(e.statusCode(), std::optional<int>(401));
            QCOMPARE(e.body().toObject().value("message").toString(), QStringLiteral("Invalid email or password"));
        }
        QVERIFY(!auth().hasCurrentUser());
        QVERIFY(!secret(TokenStore::accessTokenKey));
        QVERIFY(!Preferences::contains("user_data"));
    }

    // ---- browser ----

    void browserSignInAddress()
    {
        m_host.callbackFor = [](const QUrl &) { return QUrl("solmek-auth://?error=cancelled"); };
        QVERIFY(!QCoro::waitFor(auth().signInWithProvider("microsoft-signin")));
        QCOMPARE(m_host.browserSessions.size(), 1);
        static const QRegularExpression expected(
            "^" + QRegularExpression::escape(m_backend.origin()) +
            "/oauth/microsoft-signin\\?origin=mobile&state=[A-Za-z0-9]{32}&brand=solmek"
            "&successPath=solmek-auth%3A%2F%2F&failPath=solmek-auth%3A%2F%2F$");
        QVERIFY2(expected.match(m_host.browserSessions[0].toString(QUrl::FullyEncoded)).hasMatch(),
                 qPrintable(m_host.browserSessions[0].toString(QUrl::FullyEncoded)));

        // A new state every time.
        QCoro::waitFor(auth().signInWithProvider("microsoft-signin"));
        QVERIFY(QUrlQuery(m_host.browserSessions[0]).queryItemValue("state") != QUrlQuery(m_host.browserSessions[1]).queryItemValue("state"));
    }

    void browserCallback_data()
    {
        // "{state}" is replaced by the state that was sent.
        QTest::addColumn<QString>("callback");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("pending");
        QTest::newRow("tokens") << "solmek-auth://?state={state}&access_token=a2&refresh_token=r2" << true << true << false;
        QTest::newRow("access token only") << "solmek-auth://?state={state}&access_token=a2" << true << true << false;
        QTest::newRow("wrong state") << "solmek-auth://?state=X{state}&access_token=a2&refresh_token=r2" << false
                                     << false << false;
        QTest::newRow("state of other length") << "solmek-auth://?state=abc&access_token=a2" << false << false << false;
        QTest::newRow("missing state") << "solmek-auth://?access_token=a2&refresh_token=r2" << false << false << false;
        QTest::newRow("temporary") << "solmek-auth://?state={state}&isTemporary=true" << true << false << true;
        QTest::newRow("empty access token") << "solmek-auth://?state={state}&access_token=" << false << false << false;
    }
    void browserCallback()
    {
        QFETCH(QString, callback);
        QFETCH(bool, answer);
        QFETCH(bool, signedIn);
        QFETCH(bool, pending);
        m_backend.on("GET", "/user/profile", FakeResponse::json(QJsonObject{{"user", kUser}}));
        QString sentState;
        m_host.callbackFor = [&](const QUrl &url) {
            sentState = QUrlQuery(url).queryItemValue("state");
            return QUrl(QString(callback).replace("{state}", sentState));
        };

        QCOMPARE(QCoro::waitFor(auth().signInWithProvider("microsoft-signin")), answer);
        QCOMPARE(auth().hasCurrentUser(), signedIn);
        QCOMPARE(secret(TokenStore::accessTokenKey).has_value(), signedIn);
        QCOMPARE(auth().pendingOAuthState().has_value(), pending);
        if (pending)
            QCOMPARE(*auth().pendingOAuthState(), sentState);
        if (signedIn) {
            const auto profile = m_backend.requestsTo("GET", "/user/profile");
            QCOMPARE(profile.size(), 1);
            QCOMPARE(profile[0].header("Authorization"), QStringLiteral("Bearer a2"));
            QCOMPARE(secret(TokenStore::refreshTokenKey).has_value(), callback.contains("refresh_token"));
        } else {
            QVERIFY(m_backend.requestsTo("GET", "/user/profile").isEmpty());
            QVERIFY(!secret(TokenStore::refreshTokenKey));
        }
    }

    void accountNotFound_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("description");
        QTest::newRow("with description") << "error=account_not_found&error_description=Ask%20your%20admin"
                                          << "Ask your admin";
        QTest::newRow("without") << "error=account_not_found"
                                 << "Your account has not been provisioned yet. Please contact your organization "
                                    "administrator to obtain access.";
    }
    void accountNotFound()
    {
        QFETCH(QString, query);
        QFETCH(QString, description);
        m_host.callbackFor = [&](const QUrl &) { return QUrl("solmek-auth://?" + query); };
        const std::exception_ptr failure = failureOf(auth().signInWithProvider("microsoft-signin"));
        QVERIFY(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const AccountNotProvisionedException &e) {
            QCOMPARE(e.errorDescription, description);
            QCOMPARE(e.toString(), "AccountNotProvisionedException: " + description);
        }
        QVERIFY(!secret(TokenStore::accessTokenKey));
    }

    void cancelledBrowserSignInAnswersFalse()
    {
        UiHost::setInstance(nullptr);
        QVERIFY(!QCoro::waitFor(auth().signInWithProvider("twitter")));
        UiHost::setInstance(&m_host);
    }

    // ---- temporary accounts ----

    void temporaryAccountCompletes()
    {
        m_backend.on("POST", "/oauth/verify-email",
                     FakeResponse::json(QJsonObject{{"verificationKey", "vk"}, {"message", "Code sent"}}));
        m_backend.on("POST", "/oauth/verify-otp",
                     FakeResponse::json(QJsonObject{{"access_token", "a3"}, {"refresh_token", "r3"}, {"user", kUser}}));
        m_host.callbackFor = [](const QUrl &url) {
            return QUrl("solmek-auth://?isTemporary=true&state=" + QUrlQuery(url).queryItemValue("state"));
        };
        QVERIFY(QCoro::waitFor(auth().signInWithProvider("twitter")));
        const QString state = *auth().pendingOAuthState();

        const auto started = QCoro::waitFor(auth().initiateEmailVerification("ada@example.com", state));
        QVERIFY(started);
        QCOMPARE(*started, (QJsonObject{{"success", true}, {"verificationKey", "vk"}, {"message", "Code sent"}}));
        QCOMPARE(m_backend.requestsTo("POST", "/oauth/verify-email")[0].jsonObject(),
                 (QJsonObject{{"stateKey", state}, {"email", "ada@example.com"}, {"origin", "mobile"}}));

        QVERIFY(QCoro::waitFor(auth().verifyOTPAndCreateAccount("123456", state, "vk")));
        QCOMPARE(m_backend.requestsTo("POST", "/oauth/verify-otp")[0].jsonObject(),
                 (QJsonObject{{"otp", "123456"}, {"verificationKey", "vk"}, {"stateKey", state}, {"origin", "mobile"}}));
        QVERIFY(!auth().pendingOAuthState());
        QCOMPARE(secret(TokenStore::refreshTokenKey), std::optional<QString>("r3"));
        QCOMPARE(auth().currentUser()->id, QStringLiteral("u1"));
    }

    void otpRejected()
    {
        m_backend.on("POST", "/oauth/verify-otp", FakeResponse::json(400, QJsonObject{{"message", "Wrong code"}}));
        QVERIFY(!QCoro::waitFor(auth().verifyOTPAndCreateAccount("000000", "s", "vk")));
        QVERIFY(!secret(TokenStore::accessTokenKey));
    }

    // ---- passwords and deletion ----

    void passwordCalls()
    {
        m_backend.on("POST", "/auth/reset-password/request", FakeResponse::json(QJsonObject{{"success", true}}));
        m_backend.on("POST", "/auth/reset-password/verify", FakeResponse::json(400, QJsonObject{{"message", "bad"}}));
        m_backend.on("POST", "/auth/update-password", FakeResponse::json(QJsonObject{{"success", true}}));
        setSecret(TokenStore::accessTokenKey, "a4");
        setSecret(TokenStore::expiresAtKey, futureExpiry());

        QVERIFY(QCoro::waitFor(auth().requestPasswordReset("ada@example.com")));
        QVERIFY(!QCoro::waitFor(auth().resetPassword("ada@example.com", "new", "tok")));
        QCOMPARE(m_backend.requestsTo("POST", "/auth/reset-password/verify")[0].jsonObject(),
                 (QJsonObject{{"email", "ada@example.com"}, {"token", "tok"}, {"newPassword", "new"}}));
        QVERIFY(QCoro::waitFor(auth().changePassword("old", "new")));
        const FakeRequest change = m_backend.requestsTo("POST", "/auth/update-password")[0];
        QCOMPARE(change.jsonObject(), (QJsonObject{{"currentPassword", "old"}, {"newPassword", "new"}}));
        QCOMPARE(change.header("Authorization"), QStringLiteral("Bearer a4"));
    }

    void accountDeletionRethrows()
    {
        m_backend.on("POST", "/auth/delete-account/request", FakeResponse::json(QJsonObject{{"success", true}}));
        m_backend.on("POST", "/auth/delete-account/confirm", FakeResponse::json(400, QJsonObject{{"message", "bad code"}}));
        QCoro::waitFor(auth().requestAccountDeletion());
        QVERIFY_THROWS_EXCEPTION(DioException, std::rethrow_exception(failureOf(auth().confirmAccountDeletion("999"))));
        QCOMPARE(m_backend.requestsTo("POST", "/auth/delete-account/confirm")[0].jsonObject(),
                 (QJsonObject{{"token", "999"}}));
        QCoro::waitFor(auth().revokeAppleToken()); // 404 here: only logged
    }

    // ---- start-up ----

    void restoreValidatesDelegation_data()
    {
        QTest::addColumn<QString>("storedLeader");
        QTest::addColumn<bool>("kept");
        QTest::newRow("stale leader") << "L-gone" << false;
        QTest::newRow("member leader") << "L1" << true;
    }
    void restoreValidatesDelegation()
    {
        QFETCH(QString, storedLeader);
        QFETCH(bool, kept);
        m_backend.on("GET", "/auth/me", sessionAnswer(sessionJson("L1")));
        Preferences::setValue("user_data", userDataText());
        Preferences::setValue("lastLeaderId", storedLeader);
        setSecret(TokenStore::accessTokenKey, "a5");
        setSecret(TokenStore::refreshTokenKey, "r5");
        setSecret(TokenStore::expiresAtKey, futureExpiry());

        QCoro::waitFor(auth().initialize());
        QVERIFY(auth().isInitialized());
        QVERIFY(auth().hasCurrentUser());
        QCOMPARE(m_backend.requestsTo("GET", "/auth/me").size(), 1);
        QVERIFY(m_backend.requestsTo("POST", "/auth/refresh").isEmpty());
        QCOMPARE(auth().sessionContext()->userId, QStringLiteral("u1"));
        QCOMPARE(Preferences::contains("lastLeaderId"), kept);
        QCOMPARE(secret(TokenStore::userIdKey), std::optional<QString>("u1"));

        // Once per process.
        QCoro::waitFor(auth().initialize());
        QCOMPARE(m_backend.requestsTo("GET", "/auth/me").size(), 1);
    }

    void sessionFetchRetries_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("tries");
        QTest::addColumn<bool>("userDataKept");
        QTest::newRow("server down") << 500 << 3 << true;
        QTest::newRow("unauthorised") << 401 << 1 << false;
        QTest::newRow("forbidden") << 403 << 1 << false;
    }
    void sessionFetchRetries()
    {
        QFETCH(int, status);
        QFETCH(int, tries);
        QFETCH(bool, userDataKept);
        m_backend.on("GET", "/auth/me", FakeResponse::json(status, QJsonObject{{"message", "no"}}));
        Preferences::setValue("user_data", userDataText());
        setSecret(TokenStore::accessTokenKey, "a6");
        setSecret(TokenStore::expiresAtKey, futureExpiry());

        QCoro::waitFor(auth().initialize());
        const auto requests = m_backend.requestsTo("GET", "/auth/me");
        QCOMPARE(requests.size(), tries);
        for (int i = 1; i < requests.size(); ++i)
            QVERIFY(requests[i].sequence > requests[i - 1].sequence);
        QVERIFY(!auth().sessionContext());
        QCOMPARE(Preferences::contains("user_data"), userDataKept);
    }

    // A fetch owned by a page that goes away is cut off and not tried again; its answer never
    // becomes the session.
    void ownedSessionFetchEndsWithItsOwner()
    {
        m_backend.on("GET", "/auth/me",
                     FakeResponse::json(QJsonObject{{"status", "success"}, {"data", QJsonObject{{"userId", "u1"}}}})
                         .withDelay(3000));
        setSecret(TokenStore::accessTokenKey, "a6");
        setSecret(TokenStore::expiresAtKey, futureExpiry());
        auto page = std::make_unique<QObject>();
        auto fetch = auth().fetchSessionContextWithRetry(3, page.get());
        QVERIFY(m_backend.waitForRequestsTo("GET", "/auth/me", 1));
        page.reset();
        QVERIFY(!QCoro::waitFor(std::move(fetch)));
        QTRY_VERIFY(m_backend.requestsTo("GET", "/auth/me").first().clientClosedEarly);
        QCOMPARE(m_backend.requestsTo("GET", "/auth/me").size(), 1);
        QVERIFY(!auth().sessionContext());
    }

    void sessionFetchWithoutTokenSendsNothing()
    {
        QVERIFY(!QCoro::waitFor(auth().fetchSessionContextWithRetry()));
        QVERIFY(m_backend.requests().isEmpty());
    }

    void storedUserWithoutTokensStartsSignedOut_data()
    {
        QTest::addColumn<bool>("expiredPair");
        QTest::newRow("no tokens at all") << false;
        QTest::newRow("refresh rejected") << true;
    }
    void storedUserWithoutTokensStartsSignedOut()
    {
        QFETCH(bool, expiredPair);
        m_backend.on("POST", "/auth/refresh", FakeResponse::json(401, QJsonObject{{"error", "invalid_refresh_token"}}));
        m_backend.on("GET", "/auth/me", sessionAnswer(sessionJson("L1")));
        Preferences::setValue("user_data", userDataText());
        Preferences::setValue("lastLeaderId", "L1");
        if (expiredPair) {
            setSecret(TokenStore::accessTokenKey, "old");
            setSecret(TokenStore::refreshTokenKey, "r-old");
            setSecret(TokenStore::expiresAtKey, QString::number(QDateTime::currentMSecsSinceEpoch() - 1000));
        }

        QCoro::waitFor(auth().initialize());
        QCOMPARE(m_backend.requestsTo("POST", "/auth/refresh").size(), expiredPair ? 1 : 0);
        QVERIFY(!auth().hasCurrentUser());
        QVERIFY(!Preferences::contains("user_data"));
        QVERIFY(!Preferences::contains("lastLeaderId"));
        QVERIFY(m_backend.requestsTo("GET", "/auth/me").isEmpty());
    }

    void noStoredUserTriesAutoLogin()
    {
        m_backend.on("GET", "/user/profile", FakeResponse::json(kUser)); // a bare user body
        setSecret(TokenStore::accessTokenKey, "a7");
        setSecret(TokenStore::expiresAtKey, futureExpiry());
        Preferences::setValue("lastLeaderId", "L1");
        QCoro::waitFor(auth().initialize());
        QVERIFY(auth().hasCurrentUser());
        QVERIFY(Preferences::contains("user_data"));
        QVERIFY(!Preferences::contains("lastLeaderId"));
    }

    void corruptUserDataIsCleared()
    {
        Preferences::setValue("user_data", "{not json");
        Preferences::setValue("lastLeaderId", "L1");
        QCoro::waitFor(auth().initialize());
        QVERIFY(!auth().hasCurrentUser());
        QVERIFY(!Preferences::contains("user_data"));
        QVERIFY(!Preferences::contains("lastLeaderId"));
    }

    void credentialResetTouchesOnlyOwnEntries()
    {
        Preferences::remove(AuthService::credentialResetDoneKey);
        for (const QString &key :
             {TokenStore::accessTokenKey, TokenStore::refreshTokenKey, TokenStore::expiresAtKey, TokenStore::userIdKey})
            setSecret(key, "x");
        // Another program's entry in the same store, under a key this application also uses.
        {
            QKeychain::WritePasswordJob job("some-other-app");
            job.setAutoDelete(false);
            job.setKey(TokenStore::accessTokenKey);
            job.setTextData("theirs");
            job.start();
            QCoro::waitFor(qCoro(&job, &QKeychain::Job::finished));
            QCOMPARE(job.error(), QKeychain::NoError);
        }

        QCoro::waitFor(auth().initialize());
        for (const QString &key :
             {TokenStore::accessTokenKey, TokenStore::refreshTokenKey, TokenStore::expiresAtKey, TokenStore::userIdKey})
            QVERIFY2(!secret(key), qPrintable(key));
        QVERIFY(Preferences::getBool(AuthService::credentialResetDoneKey).value_or(false));

        QKeychain::ReadPasswordJob read("some-other-app");
        read.setAutoDelete(false);
        read.setKey(TokenStore::accessTokenKey);
        read.start();
        QCoro::waitFor(qCoro(&read, &QKeychain::Job::finished));
        QCOMPARE(read.textData(), QStringLiteral("theirs"));

        // Done once: a later start keeps the entries.
        m_backend.on("GET", "/user/profile", FakeResponse::json(QJsonObject{{"user", kUser}}));
        setSecret(TokenStore::accessTokenKey, "kept");
        auth().resetForTesting();
        QCoro::waitFor(auth().initialize());
        QCOMPARE(secret(TokenStore::accessTokenKey), std::optional<QString>("kept"));
    }

    // ---- sign-out ----

    void signOutSendsLogout()
    {
        m_backend.on("POST", "/auth/logout", FakeResponse::json(QJsonObject{{"success", true}}));
        setSecret(TokenStore::accessTokenKey, "access-secret-8");
        setSecret(TokenStore::refreshTokenKey, "refresh-secret-8");
        setSecret(TokenStore::expiresAtKey, futureExpiry());
        AuthState::instance().setAuthenticated(true);

        QCoro::waitFor(auth().signOut("user_manual_drawer"));
        const auto logout = m_backend.requestsTo("POST", "/auth/logout");
        QCOMPARE(logout.size(), 1);
        QCOMPARE(logout[0].jsonObject(), (QJsonObject{{"refresh_token", "refresh-secret-8"}, {"logout_all", false}}));
        QCOMPARE(logout[0].header("Authorization"), QStringLiteral("Bearer access-secret-8"));
        QVERIFY(!AuthState::instance().isAuthenticated());
        QVERIFY(!secret(TokenStore::accessTokenKey));

        // The log file says what happened and whether tokens were there, never the tokens.
        const QByteArray lines = logFileText().toUtf8();
        QVERIFY(lines.contains("[SIGNOUT] reason=user_manual_drawer logoutAll=false"));
        QVERIFY(lines.contains("[AUTH_DIAG] getRefreshToken: present=true"));
        QVERIFY(lines.contains("[AUTH_DIAG] clearTokens: success"));
        QVERIFY(!lines.contains("secret-8"));
    }

    void signOutWithoutNetworkClearsEverything()
    {
        // A user with cached data of their own.
        m_backend.on("POST", "/auth/login", FakeResponse::json(QJsonObject{{"user", kUser}, {"access_token", "a9"},
                                                                          {"refresh_token", "r9"}}));
        QCoro::waitFor(auth().signInWithEmail("ada@example.com", "pw"));
        auth().setSessionContextForTesting(SessionContext{});
        Preferences::setValue("lastLeaderId", "L1");
        for (const QString &key : {QStringLiteral("profile"), QStringLiteral("team_members")})
            QCoro::waitFor(DataCache::getOrFetch(key, []() -> QCoro::Task<QJsonValue> { co_return QJsonObject{{"x", 1}}; }, 3600));
        QVERIFY(Preferences::contains("team_members_data"));

        FakeBackend gone;
        QVERIFY(gone.listen());
        const QString origin = gone.origin();
        gone.close();
        EnvConfig::setAllBaseUrlsForTesting(origin);

        QCoro::waitFor(auth().signOut("user_initiated_rail_menu"));
        QVERIFY(!auth().hasCurrentUser());
        QVERIFY(!auth().sessionContext());
        for (const QString &key : {TokenStore::accessTokenKey, TokenStore::refreshTokenKey, TokenStore::expiresAtKey})
            QVERIFY2(!secret(key), qPrintable(key));
        for (const QString &key : Preferences::keys()) {
            QVERIFY2(!key.endsWith("_data") && !key.endsWith("_data_time"), qPrintable(key));
            QVERIFY2(key != "lastLeaderId", qPrintable(key));
        }
    }

    // ---- the token store ----

    // Read once, then held: a change made behind its back shows only after an explicit
    // invalidate or a restart of the root. Its own writes and deletes reach the store at once.
    void tokenStoreHoldsWhatItRead()
    {
        TokenStore &tokens = TokenStore::instance();
        const auto behindItsBack = [](const QString &value) {
            QCoro::waitFor(SecureStore::write(TokenStore::accessTokenKey, value));
        };
        const auto held = [&tokens] { return QCoro::waitFor(tokens.read(TokenStore::accessTokenKey)); };

        behindItsBack("a");
        tokens.invalidate();
        QCOMPARE(held(), std::optional<QString>("a"));
        behindItsBack("b");
        QCOMPARE(held(), std::optional<QString>("a"));
        tokens.invalidate();
        QCOMPARE(held(), std::optional<QString>("b"));
        behindItsBack("c");
        AppRestart::notifier().restart();
        QCOMPARE(held(), std::optional<QString>("c"));

        QCoro::waitFor(tokens.write(TokenStore::accessTokenKey, "d"));
        QCOMPARE(secret(TokenStore::accessTokenKey), std::optional<QString>("d"));
        QCOMPARE(held(), std::optional<QString>("d"));
        QCoro::waitFor(tokens.remove(TokenStore::accessTokenKey));
        QVERIFY(!secret(TokenStore::accessTokenKey));
        QVERIFY(!held());

        // The probes ask the store itself.
        behindItsBack("e");
        QCOMPARE(QCoro::waitFor(tokens.probe()).accessToken, std::optional<QString>("e"));
    }

    void expiryRule_data()
    {
        QTest::addColumn<std::optional<QString>>("expiresAt");
        QTest::addColumn<bool>("expired");
        const qint64 now = 1'700'000'000'000;
        const qint64 margin = TokenStore::expiryMargin.count();
        QTest::newRow("none stored") << std::optional<QString>() << true;
        QTest::newRow("not a number") << std::optional<QString>("soon") << true;
        QTest::newRow("past") << std::optional<QString>(QString::number(now - 1)) << true;
        QTest::newRow("inside the margin") << std::optional<QString>(QString::number(now + margin - 1)) << true;
        QTest::newRow("at the margin") << std::optional<QString>(QString::number(now + margin)) << false;
        QTest::newRow("later, padded") << std::optional<QString>(" " + QString::number(now + 3'600'000) + "\n") << false;
    }
    void expiryRule()
    {
        QFETCH(std::optional<QString>, expiresAt);
        QFETCH(bool, expired);
        QCOMPARE(TokenStore::isExpired(expiresAt, 1'700'000'000'000), expired);
    }

    // The service and the HTTP client read the same expiry through the one rule.
    void serviceAndClientAgreeOnExpiry()
    {
        for (const qint64 inMs : {qint64(-1000), qint64(5000), qint64(60'000)}) {
            setSecret(TokenStore::expiresAtKey, QString::number(QDateTime::currentMSecsSinceEpoch() + inMs));
            const bool expired = inMs < TokenStore::expiryMargin.count();
            QCOMPARE(QCoro::waitFor(auth().isAccessTokenExpired()), expired);
            // ensureValidToken only refreshes (and fails: no refresh token) when the token counts as expired.
            QCOMPARE(QCoro::waitFor(DioClient::instance().ensureValidToken()), !expired);
        }
    }

    // ---- the devbackend's demo account ----

    void demoAccountSignsIn()
    {
        const QDir fixtures(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES));
        QString error;
        QVERIFY2(FixtureRoutes::install(m_backend, fixtures.filePath("auth.json"), &error), qPrintable(error));
        const auto demo = DemoAccount::load(fixtures.filePath("demo_account.json"), &error);
        QVERIFY2(demo, qPrintable(error));
        demo->installRoutes("auth", m_backend);
        demo->installRoutes("api", m_backend);

        QVERIFY_THROWS_EXCEPTION(DioException,
                                 std::rethrow_exception(failureOf(auth().signInWithEmail(demo->email, "not-the-password"))));
        QVERIFY(!auth().hasCurrentUser());

        const User user = QCoro::waitFor(auth().signInWithEmail(demo->email, demo->password));
        QCOMPARE(user.id, demo->user.value("id").toString());
        const auto session = QCoro::waitFor(auth().fetchSessionContext());
        QVERIFY(session);
        QCOMPARE(session->userId, user.id);
        QVERIFY(session->teamMemberships && !session->teamMemberships->isEmpty());
    }

private:
    FakeBackend m_backend;
    RecordingUiHost m_host;
};

int runAuthServiceTest(int argc, char *argv[])
{
    AuthServiceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_auth.moc"
