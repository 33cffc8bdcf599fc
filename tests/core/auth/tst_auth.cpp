/*
 * Runs AuthService against a fake HTTP backend and a recording UI host, and checks what each
 * operation leaves behind. A typical test registers backend routes, seeds tokens or preferences,
 * runs a coroutine to its end with QCoro::waitFor, then looks at the answer, the requests
 * received, the secure store and the preferences. The services are singletons that outlive a
 * single test, so init() puts shared state back before each one and a test can rely on an empty
 * start. Tests of the token store and the expiry rule work on TokenStore directly, and the last
 * test signs in with the devbackend's own fixture data.
 */
#include "config/brand_config.h"
#include "config/env_config.h"
#include "demo_account_routes.h"
#include "fake_backend.h"
#include "fixture_routes.h"
#include "models/account_not_provisioned_exception.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"
#include "recording_ui_host.h"
#include "services/app/app_restart.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/auth/token_store.h"
#include "services/http/data_cache.h"
#include "services/http/dio_client.h"
#include "services/logging/file_logger.h"
#include "test_async.h"
#include "test_env.h"
#include "test_records.h"
#include "test_tokens.h"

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
using namespace Qt::StringLiterals;

namespace {

const QJsonObject kUser{{u"id"_s, u"u1"_s}, {u"email"_s, u"ada@example.com"_s}, {u"name"_s, u"Ada"_s}};

// Gives the text that tests seed under the "user_data" preference, from which initialize()
// restores the user without asking for a profile.
QString userDataText() { return QString::fromUtf8(QJsonDocument(kUser).toJson(QJsonDocument::Compact)); }

// Builds a session with exactly one team membership, led by the given id. A stored "lastLeaderId"
// counts as valid in the restore test when it equals that id.
QJsonObject sessionJson(const QString &leaderId)
{
    return {{u"userId"_s, u"u1"_s},
            {u"hasOwnWorkspace"_s, true},
            {u"teamMemberships"_s, QJsonArray{QJsonObject{{u"leaderId"_s, leaderId}, {u"leaderName"_s, u"Lee"_s}}}}};
}

} // namespace

// Qt Test finds the private slots through the meta-object: initTestCase() runs once, init() before
// each test function and, where a _data slot exists, before each of its rows. auth() is declared
// outside the slots section, so it is a helper and is not run as a test.
class AuthServiceTest : public QObject {
    Q_OBJECT

    AuthService &auth() { return AuthService::instance(); }

private Q_SLOTS:
    // A failed QVERIFY here makes Qt Test skip the test functions, so none of them runs without a
    // listening backend.
    void initTestCase()
    {
        QVERIFY(test::startWithFakeBackend(m_backend));
        UiHost::setInstance(&m_host);
    }

    // Leaves no user, token, route or recorded request from the test before. Without it the
    // request counts compared below, such as exactly one POST to /auth/login, would depend on the
    // order of the tests.
    void init()
    {
        clearTestFiles();
        forgetTokens();
        // With this flag set, initialize() leaves seeded tokens in place.
        // credentialResetTouchesOnlyOwnEntries() removes it again to make the wipe happen.
        Preferences::setValue(AuthService::credentialResetDoneKey, true);
        // initialize() does its work once per process, so without this reset only the first
        // start-up test would see it run.
        auth().resetForTesting();
        AuthState::instance().setAuthenticated(false);
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_host.clear();
        // Needed for each test because signOutWithoutNetworkClearsEverything() points the base
        // URLs at a closed port.
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
    }

    // ---- e-mail ----

    void emailSignInStoresUserAndTokens_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        // In seconds, like expires_in; the check multiplies it by 1000 because the stored expiry
        // is in milliseconds since the epoch.
        QTest::addColumn<qint64>("lifetime"); // -1: no refresh token, so no pair
        QTest::newRow("full pair") << QJsonObject{{u"user"_s, kUser},
                                                  {u"access_token"_s, u"a1"_s},
                                                  {u"refresh_token"_s, u"r1"_s},
                                                  {u"expires_in"_s, 3600}}
                                   << qint64(3600);
        // An answer without expires_in is given a lifetime of one day: 24 * 3600 = 86400 seconds.
        QTest::newRow("no expires_in") << QJsonObject{{u"user"_s, kUser},
                                                      {u"access_token"_s, u"a1"_s},
                                                      {u"refresh_token"_s, u"r1"_s}}
                                       << qint64(86400);
        // Without a refresh token neither that token nor an expiry is stored, even though the
        // sign-in itself succeeds.
        QTest::newRow("access only") << QJsonObject{{u"user"_s, kUser}, {u"access_token"_s, u"a1"_s}} << qint64(-1);
    }
    void emailSignInStoresUserAndTokens()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(qint64, lifetime);
        m_backend.on(u"POST"_s, u"/auth/login"_s, FakeResponse::json(answer));
        // A leader left over from an earlier session; signing in must drop it, which is checked
        // further down.
        Preferences::setValue(u"lastLeaderId"_s, u"L9"_s);

        // The service reads the clock somewhere between these two readings, so the exact expiry
        // can't be known, only its bounds. With a lifetime of 3600 it must lie from before +
        // 3600000 to after + 3600000.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const User user = QCoro::waitFor(auth().signInWithEmail(u"ada@example.com"_s, u"pw"_s));
        const qint64 after = QDateTime::currentMSecsSinceEpoch();

        QCOMPARE(user.id, QStringLiteral("u1"));
        QCOMPARE(auth().currentUser()->email, QStringLiteral("ada@example.com"));
        const auto requests = m_backend.requestsTo(u"POST"_s, u"/auth/login"_s);
        QCOMPARE(requests.size(), 1);
        // The parentheses around the QJsonObject keep its commas from being read as separators
        // between the macro's arguments; the other body comparisons need them for the same reason.
        QCOMPARE(
            requests[0].jsonObject(),
            (QJsonObject{{u"email"_s, u"ada@example.com"_s}, {u"password"_s, u"pw"_s}, {u"origin"_s, u"mobile"_s}}));
        QCOMPARE(requests[0].header(u"X-Brand"_s), QStringLiteral("solmek"));
        QVERIFY(requests[0].header(u"Content-Type"_s).startsWith(u"application/json"_s));

        QCOMPARE(storedSecret(TokenStore::accessTokenKey), std::optional<QString>(u"a1"_s));
        QCOMPARE(storedSecret(TokenStore::userIdKey), std::optional<QString>(u"u1"_s));
        QCOMPARE(QJsonDocument::fromJson(Preferences::getString(u"user_data"_s)->toUtf8()).object().value(u"id"_s),
                 QJsonValue(u"u1"_s));
        QVERIFY(!Preferences::contains(u"lastLeaderId"_s));
        // The negative marker must be handled apart, as there is no stored expiry to dereference
        // in that row.
        if (lifetime < 0) {
            QVERIFY(!storedSecret(TokenStore::refreshTokenKey));
            QVERIFY(!storedSecret(TokenStore::expiresAtKey));
        } else {
            QCOMPARE(storedSecret(TokenStore::refreshTokenKey), std::optional<QString>(u"r1"_s));
            const qint64 expiresAt = storedSecret(TokenStore::expiresAtKey)->toLongLong();
            QVERIFY(expiresAt >= before + lifetime * 1000 && expiresAt <= after + lifetime * 1000);
        }
    }

    // A refused sign-in is thrown to the caller with status and body intact, so that the server's
    // message can be shown, and leaves neither user nor token nor stored user data.
    void emailSignInFailureReachesCaller()
    {
        m_backend.on(u"POST"_s, u"/auth/login"_s,
                     FakeResponse::json(401, QJsonObject{{u"message"_s, u"Invalid email or password"_s}}));
        const std::exception_ptr failure = failureOf(auth().signInWithEmail(u"ada@example.com"_s, u"wrong"_s));
        // Must come before the rethrow: std::rethrow_exception has undefined behaviour for a null
        // pointer, which is what a call that didn't throw would leave.
        QVERIFY(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const DioException &e) {
            QCOMPARE(e.statusCode(), std::optional<int>(401));
            QCOMPARE(e.body().toObject().value(u"message"_s).toString(), QStringLiteral("Invalid email or password"));
        }
        QVERIFY(!auth().hasCurrentUser());
        QVERIFY(!storedSecret(TokenStore::accessTokenKey));
        QVERIFY(!Preferences::contains(u"user_data"_s));
    }

    // ---- browser ----

    void browserSignInAddress()
    {
        // The host answers at once with a cancelled callback, so the sign-in ends with false and
        // the address it opened can be examined without any tokens being involved.
        m_host.callbackFor = [](const QUrl &) { return QUrl(u"solmek-auth://?error=cancelled"_s); };
        QVERIFY(!QCoro::waitFor(auth().signInWithProvider(u"microsoft-signin"_s)));
        QCOMPARE(m_host.browserSessions.size(), 1);
        // The origin is escaped because its dots would otherwise match any character. The anchors
        // and the fixed parameter order make this a check of the whole address, with a state of
        // exactly 32 letters or digits and "://" in the return paths encoded as %3A%2F%2F.
        static const QRegularExpression expected(
            u"^"_s + QRegularExpression::escape(m_backend.origin()) +
            "/oauth/microsoft-signin\\?origin=mobile&state=[A-Za-z0-9]{32}&brand=solmek"
            u"&successPath=solmek-auth%3A%2F%2F&failPath=solmek-auth%3A%2F%2F$"_s);
        QVERIFY2(expected.match(m_host.browserSessions[0].toString(QUrl::FullyEncoded)).hasMatch(),
                 qPrintable(m_host.browserSessions[0].toString(QUrl::FullyEncoded)));

        // A new state every time.
        QCoro::waitFor(auth().signInWithProvider(u"microsoft-signin"_s));
        QVERIFY(QUrlQuery(m_host.browserSessions[0]).queryItemValue(u"state"_s) !=
                QUrlQuery(m_host.browserSessions[1]).queryItemValue(u"state"_s));
    }

    void browserCallback_data()
    {
        // "{state}" is replaced by the state that was sent.
        QTest::addColumn<QString>("callback");
        // What signInWithProvider() answers. It differs from signedIn in the "temporary" row:
        // there the browser step succeeded, but no user or token exists yet.
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("signedIn");
        // Whether the state is kept for the e-mail verification that finishes a temporary account.
        QTest::addColumn<bool>("pending");
        QTest::newRow("tokens") << "solmek-auth://?state={state}&access_token=a2&refresh_token=r2" << true << true
                                << false;
        QTest::newRow("access token only") << "solmek-auth://?state={state}&access_token=a2" << true << true << false;
        // The returned state is 33 characters long and ends with the one that was sent, so a
        // comparison that merely looked for the sent state inside it would wrongly pass.
        QTest::newRow("wrong state") << "solmek-auth://?state=X{state}&access_token=a2&refresh_token=r2" << false
                                     << false << false;
        QTest::newRow("state of other length") << "solmek-auth://?state=abc&access_token=a2" << false << false << false;
        // Tokens that arrive without a state are refused, just like those with a wrong one.
        QTest::newRow("missing state") << "solmek-auth://?access_token=a2&refresh_token=r2" << false << false << false;
        QTest::newRow("temporary") << "solmek-auth://?state={state}&isTemporary=true" << true << false << true;
        // A parameter that is present but empty counts as no token, so the matching state alone
        // doesn't sign anyone in.
        QTest::newRow("empty access token") << "solmek-auth://?state={state}&access_token=" << false << false << false;
    }
    void browserCallback()
    {
        QFETCH(QString, callback);
        QFETCH(bool, answer);
        QFETCH(bool, signedIn);
        QFETCH(bool, pending);
        // The callback carries tokens but no user, so a successful sign-in has to fetch the user
        // from here.
        m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(QJsonObject{{u"user"_s, kUser}}));
        QString sentState;
        // Plays the browser: it takes the state from the address being opened and puts it into the
        // row's callback. The state is random, so the rows can't hold it beforehand.
        // QString(callback) makes a copy because replace() changes the string it is called on, and
        // the row's text is needed again below.
        m_host.callbackFor = [&](const QUrl &url) {
            sentState = QUrlQuery(url).queryItemValue(u"state"_s);
            return QUrl(QString(callback).replace(u"{state}"_s, sentState));
        };

        QCOMPARE(QCoro::waitFor(auth().signInWithProvider(u"microsoft-signin"_s)), answer);
        QCOMPARE(auth().hasCurrentUser(), signedIn);
        QCOMPARE(storedSecret(TokenStore::accessTokenKey).has_value(), signedIn);
        QCOMPARE(auth().pendingOAuthState().has_value(), pending);
        // The kept state must be the one sent to the browser, since the later verification
        // requests name it as their stateKey.
        if (pending)
            QCOMPARE(*auth().pendingOAuthState(), sentState);
        if (signedIn) {
            const auto profile = m_backend.requestsTo(u"GET"_s, u"/user/profile"_s);
            QCOMPARE(profile.size(), 1);
            // The profile is asked for with the token just received, so that token must be in use
            // before the user is known.
            QCOMPARE(profile[0].header(u"Authorization"_s), QStringLiteral("Bearer a2"));
            // Lets both signed-in rows share one check: "tokens" expects a stored refresh token,
            // "access token only" expects none.
            QCOMPARE(storedSecret(TokenStore::refreshTokenKey).has_value(), callback.contains(u"refresh_token"_s));
        } else {
            // A refused or temporary callback must not lead to a profile request, even where it
            // carried an access token.
            QVERIFY(m_backend.requestsTo(u"GET"_s, u"/user/profile"_s).isEmpty());
            QVERIFY(!storedSecret(TokenStore::refreshTokenKey));
        }
    }

    void accountNotFound_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("description");
        // The description is percent-decoded before it reaches the exception: "Ask%20your%20admin"
        // becomes "Ask your admin".
        QTest::newRow("with description") << "error=account_not_found&error_description=Ask%20your%20admin"
                                          << "Ask your admin";
        // Without a description the exception carries this built-in text, so the caller has a
        // message to show in both cases.
        QTest::newRow("without") << "error=account_not_found"
                                 << "Your account has not been provisioned yet. Please contact your organization "
                                    "administrator to obtain access.";
    }
    void accountNotFound()
    {
        QFETCH(QString, query);
        QFETCH(QString, description);
        // Neither row returns a state, so this error has to be reported without a state check; the
        // tests of browserCallback() cover answers that do need one.
        m_host.callbackFor = [&](const QUrl &) { return QUrl(u"solmek-auth://?"_s + query); };
        const std::exception_ptr failure = failureOf(auth().signInWithProvider(u"microsoft-signin"_s));
        QVERIFY(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const AccountNotProvisionedException &e) {
            QCOMPARE(e.errorDescription, description);
            QCOMPARE(e.toString(), u"AccountNotProvisionedException: "_s + description);
        }
        QVERIFY(!storedSecret(TokenStore::accessTokenKey));
    }

    void cancelledBrowserSignInAnswersFalse()
    {
        // With no host registered there is nothing to open a browser session with, and the call
        // must answer false instead of throwing. The host is registered again afterwards because
        // init() clears m_host but doesn't register it.
        UiHost::setInstance(nullptr);
        QVERIFY(!QCoro::waitFor(auth().signInWithProvider(u"twitter"_s)));
        UiHost::setInstance(&m_host);
    }

    // ---- temporary accounts ----

    void temporaryAccountCompletes()
    {
        // Follows a temporary account through its three steps: the browser callback leaves a
        // pending state, the e-mail request trades that state for a verification key, and the
        // code, key and state together bring tokens and a user.
        m_backend.on(u"POST"_s, u"/oauth/verify-email"_s,
                     FakeResponse::json(QJsonObject{{u"verificationKey"_s, u"vk"_s}, {u"message"_s, u"Code sent"_s}}));
        m_backend.on(u"POST"_s, u"/oauth/verify-otp"_s,
                     FakeResponse::json(
                         QJsonObject{{u"access_token"_s, u"a3"_s}, {u"refresh_token"_s, u"r3"_s}, {u"user"_s, kUser}}));
        m_host.callbackFor = [](const QUrl &url) {
            return QUrl(u"solmek-auth://?isTemporary=true&state="_s + QUrlQuery(url).queryItemValue(u"state"_s));
        };
        QVERIFY(QCoro::waitFor(auth().signInWithProvider(u"twitter"_s)));
        // A copy, because a successful verification clears the pending state and the request body
        // is compared with it after that.
        const QString state = *auth().pendingOAuthState();

        const auto started = QCoro::waitFor(auth().initiateEmailVerification(u"ada@example.com"_s, state));
        QVERIFY(started);
        // The backend sent just the key and the message; "success" is added by the service.
        QCOMPARE(*started,
                 (QJsonObject{{u"success"_s, true}, {u"verificationKey"_s, u"vk"_s}, {u"message"_s, u"Code sent"_s}}));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/verify-email"_s)[0].jsonObject(),
                 (QJsonObject{{u"stateKey"_s, state}, {u"email"_s, u"ada@example.com"_s}, {u"origin"_s, u"mobile"_s}}));

        QVERIFY(QCoro::waitFor(auth().verifyOTPAndCreateAccount(u"123456"_s, state, u"vk"_s)));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/verify-otp"_s)[0].jsonObject(),
                 (QJsonObject{{u"otp"_s, u"123456"_s},
                              {u"verificationKey"_s, u"vk"_s},
                              {u"stateKey"_s, state},
                              {u"origin"_s, u"mobile"_s}}));
        // Once the account exists the state is used up and must not remain for another attempt.
        QVERIFY(!auth().pendingOAuthState());
        QCOMPARE(storedSecret(TokenStore::refreshTokenKey), std::optional<QString>(u"r3"_s));
        QCOMPARE(auth().currentUser()->id, QStringLiteral("u1"));
    }

    void otpRejected()
    {
        // A refused code gives the answer false, unlike a refused e-mail sign-in, which throws.
        // The caller can then ask for the code again without catching anything.
        m_backend.on(u"POST"_s, u"/oauth/verify-otp"_s,
                     FakeResponse::json(400, QJsonObject{{u"message"_s, u"Wrong code"_s}}));
        QVERIFY(!QCoro::waitFor(auth().verifyOTPAndCreateAccount(u"000000"_s, u"s"_s, u"vk"_s)));
        QVERIFY(!storedSecret(TokenStore::accessTokenKey));
    }

    // ---- passwords and deletion ----

    void passwordCalls()
    {
        m_backend.on(u"POST"_s, u"/auth/reset-password/request"_s,
                     FakeResponse::json(QJsonObject{{u"success"_s, true}}));
        m_backend.on(u"POST"_s, u"/auth/reset-password/verify"_s,
                     FakeResponse::json(400, QJsonObject{{u"message"_s, u"bad"_s}}));
        m_backend.on(u"POST"_s, u"/auth/update-password"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
        // changePassword() sends this token in its Authorization header. An expiry an hour ahead
        // counts as valid, so no refresh is needed first.
        storeAccessToken(u"a4"_s, anHourFromNow());

        QVERIFY(QCoro::waitFor(auth().requestPasswordReset(u"ada@example.com"_s)));
        // The new password comes before the token in the argument list. The two differ here, so
        // swapping them would show up in the body compared below.
        QVERIFY(!QCoro::waitFor(auth().resetPassword(u"ada@example.com"_s, u"new"_s, u"tok"_s)));
        QCOMPARE(
            m_backend.requestsTo(u"POST"_s, u"/auth/reset-password/verify"_s)[0].jsonObject(),
            (QJsonObject{{u"email"_s, u"ada@example.com"_s}, {u"token"_s, u"tok"_s}, {u"newPassword"_s, u"new"_s}}));
        QVERIFY(QCoro::waitFor(auth().changePassword(u"old"_s, u"new"_s)));
        const FakeRequest change = m_backend.requestsTo(u"POST"_s, u"/auth/update-password"_s)[0];
        QCOMPARE(change.jsonObject(), (QJsonObject{{u"currentPassword"_s, u"old"_s}, {u"newPassword"_s, u"new"_s}}));
        QCOMPARE(change.header(u"Authorization"_s), QStringLiteral("Bearer a4"));
    }

    void accountDeletionRethrows()
    {
        // Here the failure reaches the caller as a DioException, whereas resetPassword() turns the
        // same status into false.
        m_backend.on(u"POST"_s, u"/auth/delete-account/request"_s,
                     FakeResponse::json(QJsonObject{{u"success"_s, true}}));
        m_backend.on(u"POST"_s, u"/auth/delete-account/confirm"_s,
                     FakeResponse::json(400, QJsonObject{{u"message"_s, u"bad code"_s}}));
        // There is no answer to compare: an exception from this call would end the test.
        QCoro::waitFor(auth().requestAccountDeletion());
        QVERIFY_THROWS_EXCEPTION(DioException,
                                 std::rethrow_exception(failureOf(auth().confirmAccountDeletion(u"999"_s))));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/auth/delete-account/confirm"_s)[0].jsonObject(),
                 (QJsonObject{{u"token"_s, u"999"_s}}));
        QCoro::waitFor(auth().revokeAppleToken()); // 404 here: only logged
    }

    // ---- start-up ----

    void restoreValidatesDelegation_data()
    {
        // The session answer knows one leader, "L1". The stored "L-gone" is missing from it and
        // must be removed, while a stored "L1" stays.
        QTest::addColumn<QString>("storedLeader");
        QTest::addColumn<bool>("kept");
        QTest::newRow("stale leader") << "L-gone" << false;
        QTest::newRow("member leader") << "L1" << true;
    }
    void restoreValidatesDelegation()
    {
        QFETCH(QString, storedLeader);
        QFETCH(bool, kept);
        m_backend.on(u"GET"_s, u"/auth/me"_s, sessionAnswer(sessionJson(u"L1"_s)));
        Preferences::setValue(u"user_data"_s, userDataText());
        Preferences::setValue(u"lastLeaderId"_s, storedLeader);
        // The pair is still valid for an hour, which is why no request to /auth/refresh is
        // expected.
        storeTokens(u"a5"_s, u"r5"_s, anHourFromNow());

        QCoro::waitFor(auth().initialize());
        QVERIFY(auth().isInitialized());
        QVERIFY(auth().hasCurrentUser());
        // The session has been fetched by the time initialize() finishes, so callers may use
        // sessionContext() straight after it.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/auth/me"_s).size(), 1);
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/auth/refresh"_s).isEmpty());
        QCOMPARE(auth().sessionContext()->userId, QStringLiteral("u1"));
        QCOMPARE(Preferences::contains(u"lastLeaderId"_s), kept);
        QCOMPARE(storedSecret(TokenStore::userIdKey), std::optional<QString>(u"u1"_s));

        // Once per process.
        QCoro::waitFor(auth().initialize());
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/auth/me"_s).size(), 1);
    }

    void sessionFetchRetries_data()
    {
        QTest::addColumn<int>("status");
        // A server error says nothing about the user's rights, so it is tried three times and the
        // stored user survives. 401 and 403 are final answers: one try, and the stored user data
        // is removed.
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
        m_backend.on(u"GET"_s, u"/auth/me"_s, FakeResponse::json(status, QJsonObject{{u"message"_s, u"no"_s}}));
        Preferences::setValue(u"user_data"_s, userDataText());
        storeAccessToken(u"a6"_s, anHourFromNow());

        QCoro::waitFor(auth().initialize());
        const auto requests = m_backend.requestsTo(u"GET"_s, u"/auth/me"_s);
        QCOMPARE(requests.size(), tries);
        // Each later try must have a higher sequence number than the one before; with a single
        // request the loop has nothing to compare.
        for (int i = 1; i < requests.size(); ++i)
            QVERIFY(requests[i].sequence > requests[i - 1].sequence);
        QVERIFY(!auth().sessionContext());
        QCOMPARE(Preferences::contains(u"user_data"_s), userDataKept);
    }

    // A fetch owned by a page that goes away is cut off and not tried again; its answer never
    // becomes the session.
    void ownedSessionFetchEndsWithItsOwner()
    {
        // The delay of 3000 ms keeps the request open long enough for its owner to be destroyed
        // while the answer is still outstanding.
        m_backend.on(u"GET"_s, u"/auth/me"_s,
                     FakeResponse::json(
                         QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"userId"_s, u"u1"_s}}}})
                         .withDelay(3000));
        storeAccessToken(u"a6"_s, anHourFromNow());
        auto page = std::make_unique<QObject>();
        // A QCoro task starts running when it is called, not when it is awaited, so the request
        // goes out while the test holds the task. Up to three tries are allowed, which makes the
        // single request counted below meaningful.
        auto fetch = auth().fetchSessionContextWithRetry(3, page.get());
        // Destroying the page before the request has arrived would leave no open connection to cut
        // off.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/auth/me"_s, 1));
        page.reset();
        QVERIFY(!QCoro::waitFor(std::move(fetch)));
        // The backend learns of the closed connection through the event loop, so this has to be
        // polled for instead of checked once.
        QTRY_VERIFY(m_backend.requestsTo(u"GET"_s, u"/auth/me"_s).first().clientClosedEarly);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/auth/me"_s).size(), 1);
        QVERIFY(!auth().sessionContext());
    }

    void sessionFetchWithoutTokenSendsNothing()
    {
        // With no access token stored the fetch ends at once with an empty answer; not even a
        // refresh is attempted over the network.
        QVERIFY(!QCoro::waitFor(auth().fetchSessionContextWithRetry()));
        QVERIFY(m_backend.requests().isEmpty());
    }

    void storedUserWithoutTokensStartsSignedOut_data()
    {
        // Selects between two ways to be without usable tokens: nothing stored, or an expired pair
        // whose refresh the server refuses.
        QTest::addColumn<bool>("expiredPair");
        QTest::newRow("no tokens at all") << false;
        QTest::newRow("refresh rejected") << true;
    }
    void storedUserWithoutTokensStartsSignedOut()
    {
        QFETCH(bool, expiredPair);
        m_backend.on(u"POST"_s, u"/auth/refresh"_s,
                     FakeResponse::json(401, QJsonObject{{u"error"_s, u"invalid_refresh_token"_s}}));
        // The session route would answer if it were asked. The last check shows that start-up
        // signs the user out before getting that far.
        m_backend.on(u"GET"_s, u"/auth/me"_s, sessionAnswer(sessionJson(u"L1"_s)));
        Preferences::setValue(u"user_data"_s, userDataText());
        Preferences::setValue(u"lastLeaderId"_s, u"L1"_s);
        if (expiredPair) {
            // Expired one second ago, so initialize() must try the refresh token exactly once. Its
            // 401 leads to the same signed-out state as having no tokens.
            storeTokens(u"old"_s, u"r-old"_s, QDateTime::currentMSecsSinceEpoch() - 1000);
        }

        QCoro::waitFor(auth().initialize());
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/auth/refresh"_s).size(), expiredPair ? 1 : 0);
        QVERIFY(!auth().hasCurrentUser());
        QVERIFY(!Preferences::contains(u"user_data"_s));
        QVERIFY(!Preferences::contains(u"lastLeaderId"_s));
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/auth/me"_s).isEmpty());
    }

    void noStoredUserTriesAutoLogin()
    {
        // browserCallback() wraps the same user in a "user" object; both shapes have to be
        // understood.
        m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(kUser)); // a bare user body
        storeAccessToken(u"a7"_s, anHourFromNow());
        // No user is stored, so this leader can't be tied to the user now being signed in, and
        // auto-login must drop it.
        Preferences::setValue(u"lastLeaderId"_s, u"L1"_s);
        QCoro::waitFor(auth().initialize());
        QVERIFY(auth().hasCurrentUser());
        QVERIFY(Preferences::contains(u"user_data"_s));
        QVERIFY(!Preferences::contains(u"lastLeaderId"_s));
    }

    void corruptUserDataIsCleared()
    {
        // Text that doesn't parse as JSON must not stop start-up: initialize() still finishes,
        // signed out, and removes the text so that the next start doesn't meet it again.
        Preferences::setValue(u"user_data"_s, u"{not json"_s);
        Preferences::setValue(u"lastLeaderId"_s, u"L1"_s);
        QCoro::waitFor(auth().initialize());
        QVERIFY(!auth().hasCurrentUser());
        QVERIFY(!Preferences::contains(u"user_data"_s));
        QVERIFY(!Preferences::contains(u"lastLeaderId"_s));
    }

    void credentialResetTouchesOnlyOwnEntries()
    {
        // Puts the application back to the state before its one-time credential reset, so that
        // initialize() carries it out.
        Preferences::remove(AuthService::credentialResetDoneKey);
        for (const QString &key :
             {TokenStore::accessTokenKey, TokenStore::refreshTokenKey, TokenStore::expiresAtKey, TokenStore::userIdKey})
            writeSecret(key, u"x"_s);
        // Another program's entry in the same store, under a key this application also uses.
        {
            // The two entries share a key and differ in the service name alone, so a wipe that
            // ignored the service name would remove this one too.
            QKeychain::WritePasswordJob job(u"some-other-app"_s);
            // QtKeychain jobs delete themselves when finished unless told not to. This one lives
            // on the stack, where that would destroy it twice; the read job below needs the same
            // setting, and its result is read after it has finished.
            job.setAutoDelete(false);
            job.setKey(TokenStore::accessTokenKey);
            job.setTextData(u"theirs"_s);
            job.start();
            QCoro::waitFor(qCoro(&job, &QKeychain::Job::finished));
            QCOMPARE(job.error(), QKeychain::NoError);
        }

        QCoro::waitFor(auth().initialize());
        for (const QString &key :
             {TokenStore::accessTokenKey, TokenStore::refreshTokenKey, TokenStore::expiresAtKey, TokenStore::userIdKey})
            QVERIFY2(!storedSecret(key), qPrintable(key));
        // The flag is what makes the reset happen once, as the second start below relies on it.
        QVERIFY(Preferences::getBool(AuthService::credentialResetDoneKey).value_or(false));

        QKeychain::ReadPasswordJob read(u"some-other-app"_s);
        read.setAutoDelete(false);
        read.setKey(TokenStore::accessTokenKey);
        read.start();
        QCoro::waitFor(qCoro(&read, &QKeychain::Job::finished));
        QCOMPARE(read.textData(), QStringLiteral("theirs"));

        // Done once: a later start keeps the entries.
        m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(QJsonObject{{u"user"_s, kUser}}));
        writeSecret(TokenStore::accessTokenKey, u"kept"_s);
        // Allows initialize() to run a second time in the same process, as it would at a later
        // start; the preference flag set by the first run stays.
        auth().resetForTesting();
        QCoro::waitFor(auth().initialize());
        QCOMPARE(storedSecret(TokenStore::accessTokenKey), std::optional<QString>(u"kept"_s));
    }

    // ---- sign-out ----

    void signOutSendsLogout()
    {
        m_backend.on(u"POST"_s, u"/auth/logout"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
        // Both tokens contain "secret-8", so a single search of the log below finds either of
        // them.
        storeTokens(u"access-secret-8"_s, u"refresh-secret-8"_s, anHourFromNow());
        // Set by hand so that the check after signing out sees a real change and not the value
        // init() left.
        AuthState::instance().setAuthenticated(true);

        QCoro::waitFor(auth().signOut(u"user_manual_drawer"_s));
        const auto logout = m_backend.requestsTo(u"POST"_s, u"/auth/logout"_s);
        QCOMPARE(logout.size(), 1);
        // The reason given to signOut() goes to the log and not to the server. Both tokens are
        // needed for this request, one in the body and one in the header, so it must be built
        // before they are cleared.
        QCOMPARE(logout[0].jsonObject(),
                 (QJsonObject{{u"refresh_token"_s, u"refresh-secret-8"_s}, {u"logout_all"_s, false}}));
        QCOMPARE(logout[0].header(u"Authorization"_s), QStringLiteral("Bearer access-secret-8"));
        QVERIFY(!AuthState::instance().isAuthenticated());
        QVERIFY(!storedSecret(TokenStore::accessTokenKey));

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
        m_backend.on(u"POST"_s, u"/auth/login"_s,
                     FakeResponse::json(
                         QJsonObject{{u"user"_s, kUser}, {u"access_token"_s, u"a9"_s}, {u"refresh_token"_s, u"r9"_s}}));
        QCoro::waitFor(auth().signInWithEmail(u"ada@example.com"_s, u"pw"_s));
        // Gives signOut() a session to clear; without it the check for an empty session afterwards
        // would pass on its own.
        auth().setSessionContextForTesting(SessionContext{});
        Preferences::setValue(u"lastLeaderId"_s, u"L1"_s);
        // Fills two cache entries through the normal path. The check after the loop proves that
        // they really reach the preferences, under the key with "_data" added.
        for (const QString &key : {QStringLiteral("profile"), QStringLiteral("team_members")})
            QCoro::waitFor(DataCache::getOrFetch(
                key,
                []() -> QCoro::Task<QJsonValue> {
                    co_return QJsonObject{{u"x"_s, 1}};
                },
                3600));
        QVERIFY(Preferences::contains(u"team_members_data"_s));

        // Opening a backend and closing it again yields a local address where nothing listens any
        // more, so the logout request fails without waiting for a slow answer.
        FakeBackend gone;
        QVERIFY(gone.listen());
        const QString origin = gone.origin();
        gone.close();
        EnvConfig::setAllBaseUrlsForTesting(origin);

        // The logout request can't succeed here, yet the local clean-up must go ahead: signing out
        // doesn't depend on the server.
        QCoro::waitFor(auth().signOut(u"user_initiated_rail_menu"_s));
        QVERIFY(!auth().hasCurrentUser());
        QVERIFY(!auth().sessionContext());
        for (const QString &key : {TokenStore::accessTokenKey, TokenStore::refreshTokenKey, TokenStore::expiresAtKey})
            QVERIFY2(!storedSecret(key), qPrintable(key));
        for (const QString &key : Preferences::keys()) {
            // The suffixes cover the cache entries and their time stamps, and also "user_data", so
            // no list of cache keys has to be kept up to date here.
            QVERIFY2(!key.endsWith(u"_data"_s) && !key.endsWith(u"_data_time"_s), qPrintable(key));
            QVERIFY2(key != u"lastLeaderId"_s, qPrintable(key));
        }
    }

    // ---- the token store ----

    // Read once, then held: a change made behind its back shows only after an explicit
    // invalidate or a restart of the root. Its own writes and deletes reach the store at once.
    void tokenStoreHoldsWhatItRead()
    {
        TokenStore &tokens = TokenStore::instance();
        // Writes to the secure store directly, so TokenStore has no notice of the change and any
        // value it holds becomes stale.
        const auto behindItsBack = [](const QString &value) {
            QCoro::waitFor(SecureStore::write(TokenStore::accessTokenKey, value));
        };
        // Asks TokenStore, which answers from its held value if it has one.
        const auto held = [&tokens] { return QCoro::waitFor(tokens.read(TokenStore::accessTokenKey)); };

        behindItsBack(u"a"_s);
        tokens.invalidate();
        QCOMPARE(held(), std::optional<QString>(u"a"_s));
        // The store now has "b" while the held value is still "a", and reading gives "a" until
        // invalidate() makes the next read go to the store.
        behindItsBack(u"b"_s);
        QCOMPARE(held(), std::optional<QString>(u"a"_s));
        tokens.invalidate();
        QCOMPARE(held(), std::optional<QString>(u"b"_s));
        behindItsBack(u"c"_s);
        AppRestart::notifier().restart();
        QCOMPARE(held(), std::optional<QString>(u"c"_s));

        QCoro::waitFor(tokens.write(TokenStore::accessTokenKey, u"d"_s));
        QCOMPARE(storedSecret(TokenStore::accessTokenKey), std::optional<QString>(u"d"_s));
        QCOMPARE(held(), std::optional<QString>(u"d"_s));
        // The held "d" has to go together with the stored one; otherwise the read below would
        // still find it.
        QCoro::waitFor(tokens.remove(TokenStore::accessTokenKey));
        QVERIFY(!storedSecret(TokenStore::accessTokenKey));
        QVERIFY(!held());

        // The probes ask the store itself, and what they find is held: the session's restore
        // after the start-up probe asks the store no more.
        behindItsBack(u"e"_s);
        // A probe passes over the held value. The removal above left nothing to hold, yet "e" is
        // found; after "f" is written a plain read still gives "e", until the next probe brings in
        // "f".
        QCOMPARE(QCoro::waitFor(tokens.probe()).accessToken, std::optional<QString>(u"e"_s));
        behindItsBack(u"f"_s);
        QCOMPARE(held(), std::optional<QString>(u"e"_s));
        QCOMPARE(QCoro::waitFor(tokens.probe()).accessToken, std::optional<QString>(u"f"_s));
        QCOMPARE(held(), std::optional<QString>(u"f"_s));
    }

    void expiryRule_data()
    {
        QTest::addColumn<std::optional<QString>>("expiresAt");
        QTest::addColumn<bool>("expired");
        // A fixed time, so the rows on either side of the margin don't depend on the clock.
        // expiryRule() passes the same number, and the two must stay equal.
        const qint64 now = 1'700'000'000'000;
        const qint64 margin = TokenStore::expiryMargin.count();
        // A missing or unreadable expiry counts as expired, so a token of unknown age leads to a
        // refresh instead of being used.
        QTest::newRow("none stored") << std::optional<QString>() << true;
        QTest::newRow("not a number") << std::optional<QString>(u"soon"_s) << true;
        QTest::newRow("past") << std::optional<QString>(QString::number(now - 1)) << true;
        // The limit itself is still valid: expired means expiresAt < now + margin, so one
        // millisecond below the margin is expired and exactly at it is not.
        QTest::newRow("inside the margin") << std::optional<QString>(QString::number(now + margin - 1)) << true;
        QTest::newRow("at the margin") << std::optional<QString>(QString::number(now + margin)) << false;
        // Space around the number is ignored: " 1700003600000\n" is read as an hour after now.
        QTest::newRow("later, padded") << std::optional<QString>(u" "_s + QString::number(now + 3'600'000) + u"\n"_s)
                                       << false;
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
        // Values must stay clear of the margin on its upper side: time passes between the write
        // and the two checks, and a token with barely more than the margin left could expire in
        // between.
        for (const qint64 inMs : {qint64(-1000), qint64(5000), qint64(60'000)}) {
            writeSecret(TokenStore::expiresAtKey, QString::number(QDateTime::currentMSecsSinceEpoch() + inMs));
            // Worked out from the margin itself, so the expected results follow if the margin is
            // changed.
            const bool expired = inMs < TokenStore::expiryMargin.count();
            QCOMPARE(QCoro::waitFor(auth().isAccessTokenExpired()), expired);
            // ensureValidToken only refreshes (and fails: no refresh token) when the token counts as expired.
            QCOMPARE(QCoro::waitFor(DioClient::instance().ensureValidToken()), !expired);
        }
    }

    // ---- the devbackend's demo account ----

    void demoAccountSignsIn()
    {
        // Uses the fixture files themselves instead of answers written in this test, so a change
        // to them that breaks sign-in shows up here. The macro must expand to a string literal, as
        // QStringLiteral accepts nothing else.
        const QDir fixtures(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES));
        QString error;
        QVERIFY2(FixtureRoutes::install(m_backend, fixtures.filePath(u"auth.json"_s), &error), qPrintable(error));
        const auto demo = DemoAccount::load(fixtures.filePath(u"demo_account.json"_s), &error);
        QVERIFY2(demo, qPrintable(error));
        demo->installRoutes(u"auth"_s, m_backend);
        demo->installRoutes(u"api"_s, m_backend);

        // Shows that the demo routes do compare the password; otherwise the successful sign-in
        // below would prove little.
        QVERIFY_THROWS_EXCEPTION(DioException, std::rethrow_exception(failureOf(
                                                   auth().signInWithEmail(demo->email, u"not-the-password"_s))));
        QVERIFY(!auth().hasCurrentUser());

        const User user = QCoro::waitFor(auth().signInWithEmail(demo->email, demo->password));
        QCOMPARE(user.id, demo->user.value(u"id"_s).toString());
        const auto session = QCoro::waitFor(auth().fetchSessionContext());
        QVERIFY(session);
        // The two ids come from separate answers, the sign-in and the session, and the fixtures
        // must keep them the same.
        QCOMPARE(session->userId, user.id);
        QVERIFY(session->teamMemberships && !session->teamMemberships->isEmpty());
    }

private:
    FakeBackend m_backend;
    // Records the addresses opened in browserSessions and answers each through callbackFor. UiHost
    // is given its address, so it is a member that lasts across tests and not a local of one of
    // them.
    RecordingUiHost m_host;
};

// Takes the place of a main function and creates no application object itself, so the caller must
// have one ready for the event loops that waitFor needs. The result is the number of failed tests,
// 0 when they passed.
int runAuthServiceTest(int argc, char *argv[])
{
    AuthServiceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_auth.moc"
