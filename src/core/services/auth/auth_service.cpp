/*
 * Restores, keeps and ends the signed-in session. Three places hold it: the user and session
 * context in memory, the user's JSON and last leader id in Preferences, and the tokens with their
 * expiry in TokenStore. At start-up, stored user data is parsed, its token refreshed if expired
 * and its session fetched; without stored data, a leftover access token alone is tried against the
 * profile endpoint. Sign-out clears all three places, in an order that lets the logout request
 * still carry the access and refresh tokens. clearStorage() covers Preferences only, so memory and
 * tokens need their own clearing.
 */
#include "services/auth/auth_service.h"

#include "app/service_locator.h"
#include "models/onboarding/vertical_onboarding_state.h"
#include "platform/preferences.h"
#include "services/app/notification_service.h"
#include "services/auth/auth_state.h"
#include "services/auth/session_context_cache.h"
#include "services/auth/token_store.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/http/data_cache.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "services/logging/file_logger.h"

#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>

#include <chrono>

// The service is a process-wide singleton that lives until exit, so its coroutines need no
// guard against a destroyed `this` after an await.

namespace solmek {

namespace {

// Holds the user as compact JSON, written by saveToStorage(). Its mere presence decides in
// initialize() between restoring a user and trying an auto-login.
const QString kUserDataKey = QStringLiteral("user_data");
// signInWithEmail() spells out this same key as a literal, so a rename must change both places.
const QString kLastLeaderIdKey = QStringLiteral("lastLeaderId");
// Set as both the send and the receive timeout of a request. In the session fetch it applies to
// each try, not to the whole loop.
constexpr std::chrono::milliseconds kSessionTimeout{10000};

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Tells a request that failed on the way from one the server answered. The session fetch uses it
// so that a 401 or 403 forgets the stored user only when it came as a real answer.
bool isTransportFailure(DioExceptionType type)
{
    switch (type) {
    case DioExceptionType::connectionTimeout:
    case DioExceptionType::sendTimeout:
    case DioExceptionType::receiveTimeout:
    case DioExceptionType::connectionError: return true;
    default: return false;
    }
}

} // namespace

// The object is allocated once and never deleted, so no destructor runs during static teardown
// while a coroutine could still be suspended in it.
AuthService &AuthService::instance()
{
    static AuthService *service = new AuthService();
    return *service;
}

// Preferences are not touched here, so a following initialize() still finds whatever user data and
// reset flag a test has stored.
void AuthService::resetForTesting()
{
    m_initialized = false;
    m_currentUser.reset();
    m_sessionContext.reset();
    m_pendingOAuthState.reset();
    TokenStore::instance().invalidate();
}

// Both copies must go together: with only one dropped, a later read could still be served the old
// session from the other.
void AuthService::clearCachedSessionContext()
{
    m_sessionContext.reset();
    SessionContextCache::clear();
}

// ---- start-up ----

QCoro::Task<void> AuthService::initialize()
{
    if (m_initialized)
        co_return;
    qDebug().noquote() << QStringLiteral("[AuthService] Initializing...");
    FileLogger::logDetached(QStringLiteral("[AUTH_INIT] Starting initialization"));

    // Must come before any token is read, so that the rest of start-up sees the store as the reset
    // left it. On the start that performs the reset, a stored user therefore has to do without the
    // old tokens.
    co_await resetCredentialStoreOnce();

    const std::optional<QString> userData = Preferences::getString(kUserDataKey);
    if (!userData) {
        FileLogger::logDetached(QStringLiteral("[AUTH_INIT] No stored user data, trying auto-login"));
        co_await tryAutoLogin();
    } else {
        FileLogger::logDetached(QStringLiteral("[AUTH_INIT] Found stored user data"));
        co_await restoreStoredUser(*userData);
    }

    // Set only after the awaits above, so isInitialized() stays false while the restore is still
    // running.
    m_initialized = true;
    const QString authenticated = boolText(m_currentUser.has_value());
    qDebug().noquote() << QStringLiteral("[AuthService] Initialized - authenticated: ") + authenticated;
    FileLogger::logDetached(QStringLiteral("[AUTH_INIT] Complete — authenticated=") + authenticated);
}

QCoro::Task<void> AuthService::resetCredentialStoreOnce()
{
    if (Preferences::contains(credentialResetDoneKey))
        co_return;
    // Only this application's own entries: the store is shared with every other program.
    FileLogger::logDetached(QStringLiteral("[AUTH_INIT] One-time credential store reset: starting"));
    try {
        for (const QString &key :
             {TokenStore::accessTokenKey, TokenStore::refreshTokenKey, TokenStore::expiresAtKey, TokenStore::userIdKey})
            co_await TokenStore::instance().remove(key);
        FileLogger::logDetached(QStringLiteral("[AUTH_INIT] One-time credential store reset: done"));
    } catch (const std::exception &e) {
        FileLogger::logDetached(QStringLiteral("[AUTH_INIT] One-time credential store reset FAILED: ") +
                                failureMessage(e));
    }
    // Set after a failure too: a credential store that refuses the removal is not asked again at
    // each start.
    Preferences::setValue(credentialResetDoneKey, true);
}

QCoro::Task<void> AuthService::restoreStoredUser(QString userData)
{
    // One try block covers parsing, store access and the session fetch, so an exception from any
    // of them takes the same way out: no user in memory and none in Preferences.
    try {
        QJsonParseError parseError;
        // Valid JSON is not enough. An array such as [1] parses without error but is no object,
        // and the throw below sends it to this function's own handler.
        const QJsonDocument document = QJsonDocument::fromJson(userData.toUtf8(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject())
            throw std::runtime_error("stored user data is not a JSON object");
        m_currentUser = User::fromJson(document.object());
        co_await TokenStore::instance().write(TokenStore::userIdKey, m_currentUser->id);

        // A missing or unreadable expiry counts as expired, so a refresh is tried in those cases
        // as well.
        if (co_await isAccessTokenExpired()) {
            qDebug().noquote() << QStringLiteral("[AuthService] Token expired on startup, refreshing...");
            FileLogger::logDetached(QStringLiteral("[AUTH_INIT] Token expired on startup, attempting refresh"));
            // A failed refresh does not sign the user out by itself. What counts is whether an
            // access token is still stored afterwards, so a start without a network can keep the
            // user.
            if (co_await refreshTokens()) {
                FileLogger::logDetached(QStringLiteral("[AUTH_INIT] Token refresh succeeded on startup"));
            } else {
                qDebug().noquote() << QStringLiteral("[AuthService] Token refresh failed on startup");
                FileLogger::logDetached(QStringLiteral("[AUTH_INIT] Token refresh FAILED on startup"));
            }
        } else {
            FileLogger::logDetached(QStringLiteral("[AUTH_INIT] Token not expired, skipping refresh"));
        }

        // Without an access token nothing can be fetched on this user's behalf: start signed
        // out rather than as a user with no tokens.
        if (!co_await hasValidToken()) {
            qDebug().noquote() << QStringLiteral("[AuthService] No access token on startup, starting signed out");
            FileLogger::logDetached(QStringLiteral("[AUTH_INIT] No access token after refresh — starting signed out"));
            // Memory and Preferences are cleared together, so that this run and the next start
            // agree that nobody is signed in.
            m_currentUser.reset();
            clearStorage();
            co_return;
        }

        // Without a session the user stays signed in and the leader check is skipped, since there
        // are no memberships to check against.
        const std::optional<SessionContext> session = co_await fetchSessionContextWithRetry();
        if (!session) {
            if (co_await hasValidToken())
                FileLogger::logDetached(QStringLiteral(
                    "[AUTH_INIT] Session context fetch failed but token valid — network error on startup"));
        } else {
            validateOrClearDelegationContext(*session);
        }
    } catch (const std::exception &e) {
        const QString error = failureMessage(e);
        qDebug().noquote() << QStringLiteral("[AuthService] Init error: ") + error;
        FileLogger::logDetached(QStringLiteral("[AUTH_INIT] Init error: ") + error +
                                QStringLiteral(" — clearing storage"));
        // The stored user is gone; keeping it in memory would start an authenticated session
        // that the next start no longer knows.
        m_currentUser.reset();
        clearStorage();
    }
}

// Keeps the remembered leader only while the fetched session still has a membership for that
// leader. For example, a stored id "42" with no matching membership is removed, and the app no
// longer starts with a leader the user has lost.
void AuthService::validateOrClearDelegationContext(const SessionContext &session)
{
    try {
        const std::optional<QString> leaderId = Preferences::getString(kLastLeaderIdKey);
        if (!leaderId || leaderId->isEmpty())
            return;
        if (!session.membershipForLeader(*leaderId)) {
            Preferences::remove(kLastLeaderIdKey);
            qDebug().noquote() << QStringLiteral("[AuthService] Cleared stale delegation leader at boot: ") + *leaderId;
        }
    } catch (...) {
        // If the check itself throws, the id could not be confirmed, so it is dropped like a stale
        // one.
        Preferences::remove(kLastLeaderIdKey);
    }
}

// ---- session and profile ----

QCoro::Task<std::optional<SessionContext>> AuthService::fetchSessionContextWithRetry(int maxRetries, QObject *owner)
{
    // The options are built once and reused by every try, so the owner and the timeouts hold for
    // the retries too.
    DioRequestOptions options;
    options.sendTimeout = kSessionTimeout;
    options.receiveTimeout = kSessionTimeout;
    if (owner)
        options.ownedBy(owner); // taken before the first await, while the owner surely lives
    // Without a token no request is sent and nothing is cleared; the caller just gets none.
    const std::optional<QString> token = co_await getAccessToken();
    if (!token || token->isEmpty())
        co_return std::nullopt;

    // maxRetries counts all tries, the first included: 3 means at most three requests, and 1, as
    // fetchSessionContext() passes, means no retry.
    for (int attempt = 1; attempt <= maxRetries; ++attempt) {
        try {
            const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/auth/me"), options);
            const QJsonObject body = response.data.toObject();
            // All three conditions must hold. A 200 whose status is not "success", or whose data
            // is no object, counts as a failed try and is repeated while tries remain.
            if (response.statusCode == 200 &&
                body.value(QStringLiteral("status")).toString() == QLatin1String("success") &&
                body.value(QStringLiteral("data")).isObject()) {
                const SessionContext session = SessionContext::fromJson(body.value(QStringLiteral("data")).toObject());
                // The held session is replaced only by a complete answer, so failed tries leave
                // the previous one in place.
                m_sessionContext = session;
                co_return session;
            }
            // A refusal is final: the same token would be refused again, so the loop ends here.
            // The handler below does the same for a refusal that arrives as an exception.
            if (response.statusCode == 401 || response.statusCode == 403) {
                clearStorage();
                co_return std::nullopt;
            }
            qDebug().noquote() << QStringLiteral("[AuthService] Session fetch try ") + QString::number(attempt) +
                                      QStringLiteral(" got status ") + QString::number(response.statusCode);
        } catch (const DioException &e) {
            // Tested before anything else, so that a cancelled request neither clears the stored
            // user nor waits for another try.
            if (e.type() == DioExceptionType::cancel)
                co_return std::nullopt; // nobody is left to want the answer
            // An error without an HTTP status becomes 0, which matches neither refusal code and so
            // leads to a retry.
            const int status = e.statusCode().value_or(0);
            if ((status == 401 || status == 403) && !isTransportFailure(e.type())) {
                clearStorage();
                co_return std::nullopt;
            }
            qDebug().noquote() << QStringLiteral("[AuthService] Session fetch try ") + QString::number(attempt) +
                                      QStringLiteral(" failed: ") + e.message();
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("[AuthService] Session fetch try ") + QString::number(attempt) +
                                      QStringLiteral(" failed: ") + failureMessage(e);
        }
        // The wait grows with each try: with maxRetries at 3 it is 300 ms after the first and 600
        // ms after the second. After the last try there is no wait, as nothing follows it.
        if (attempt < maxRetries)
            co_await QCoro::sleepFor(std::chrono::milliseconds(300 * attempt));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<User>> AuthService::fetchUserProfile()
{
    const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/user/profile"));
    if (response.statusCode != 200 || !response.data.isObject())
        co_return std::nullopt;
    const QJsonObject body = response.data.toObject();
    // Accepts two shapes of answer: the user nested under "user", or the user's fields directly in
    // the body.
    const QJsonValue user = body.value(QStringLiteral("user"));
    co_return User::fromJson(user.isObject() ? user.toObject() : body);
}

// Signs in with nothing but the stored access token, by asking for the profile it belongs to. It
// runs at start-up when no user data is stored, and after a browser sign-in has just stored its
// tokens.
QCoro::Task<bool> AuthService::tryAutoLogin()
{
    const std::optional<QString> token = co_await getAccessToken();
    if (!token || token->isEmpty())
        co_return false;
    // C++ does not allow co_await inside a catch handler, so the handler only sets this flag and
    // the tokens are cleared after the block.
    bool failed = false;
    try {
        const std::optional<User> user = co_await fetchUserProfile();
        // An answer without a usable profile returns false but keeps the tokens; only an exception
        // leads to clearTokens() below.
        if (!user)
            co_return false;
        m_currentUser = *user;
        co_await saveToStorage(*user);
        // A leader remembered from an earlier session must not carry over to the user who has just
        // signed in.
        Preferences::remove(kLastLeaderIdKey);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AuthService] Auto-login failed: ") + failureMessage(e);
        failed = true;
    }
    if (failed) {
        co_await clearTokens();
        co_return false;
    }
    co_await registerDevice();
    co_return true;
}

// Takes the user by value, so the copy stays valid across the await even if m_currentUser is reset
// meanwhile.
QCoro::Task<void> AuthService::saveToStorage(User user)
{
    Preferences::setValue(kUserDataKey, QString::fromUtf8(QJsonDocument(user.toJson()).toJson(QJsonDocument::Compact)));
    co_await TokenStore::instance().write(TokenStore::userIdKey, user.id);
}

// Forgets the stored user and leader, not the tokens and not m_currentUser. It makes no await, so
// it can also be called from catch handlers.
void AuthService::clearStorage()
{
    Preferences::remove(kUserDataKey);
    Preferences::remove(kLastLeaderIdKey);
}

// Swallows every failure, so that a sign-in that has already succeeded does not turn into an error
// because of notifications.
QCoro::Task<void> AuthService::registerDevice()
{
    try {
        co_await NotificationService::instance().registerDevice();
    } catch (...) {
    }
}

// ---- sign-out ----

QCoro::Task<void> AuthService::signOut(QString reason)
{
    qDebug().noquote() << QStringLiteral("[AuthService] Signing out...");
    FileLogger::logDetached(QStringLiteral("[SIGNOUT] reason=") + reason + QStringLiteral(" logoutAll=false"));

    // Both tokens are read before anything is cleared, because the logout request further down
    // needs them.
    const std::optional<QString> refreshToken = co_await getRefreshToken();
    const std::optional<QString> accessToken = co_await getAccessToken();

    // Memory and the signed-in flag change before the first network call, so the app is signed out
    // at once, however long the server takes.
    m_currentUser.reset();
    m_sessionContext.reset();
    AuthState::instance().setAuthenticated(false);

    // Runs while the tokens are still stored; clearTokens() comes only after the server has been
    // told. Its failure must not stop the sign-out.
    try {
        co_await NotificationService::instance().unregisterDevice();
    } catch (...) {
    }

    try {
        QJsonObject body;
        // Either token may be missing, for instance when the store could not be read. The request
        // is then sent without it rather than skipped.
        if (refreshToken)
            body.insert(QStringLiteral("refresh_token"), *refreshToken);
        body.insert(QStringLiteral("logout_all"), false);
        DioRequestOptions options;
        options.setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        if (accessToken)
            options.setHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *accessToken);
        // The Authorization header was set by hand from the token read at the top, so the request
        // is flagged to bypass the client's own handling of authorization.
        options.setFlag(DioExtra::skipAuthInterceptor);
        options.sendTimeout = kSessionTimeout;
        options.receiveTimeout = kSessionTimeout;
        co_await DioClient::instance().post(DioClient::url(QStringLiteral("/auth/logout"), MicroserviceHost::auth),
                                            body, options);
    } catch (...) {
    }

    // Local data is cleared whether or not the logout request succeeded, as the failure above was
    // swallowed.
    try {
        clearStorage();
        co_await clearTokens();
        // Every cached answer, not only the profile: the next account on this machine must not
        // see the previous one's data.
        DataCache::clearAll();
        // The onboarding selections too (the root model resets itself on the sign-out).
        Preferences::remove(QString::fromLatin1(VerticalOnboardingState::preferenceKey));
    } catch (...) {
    }
    // The dashboard's modules, cached ones included, and its scope, as a team switch does.
    ServiceLocator &locator = ServiceLocator::instance();
    // The orchestrator may not exist yet, for example when sign-out comes before a dashboard was
    // set up, so it is asked for first.
    if (locator.hasWidgetOrchestrator()) {
        try {
            co_await locator.widgetOrchestrator().resetForTeamSwitch();
        } catch (...) {
        }
    }
}

// ---- tokens ----

QCoro::Task<void> AuthService::storeTokenPair(QString accessToken, QString refreshToken, qint64 expiresInSeconds)
{
    // The lifetime is turned into an absolute time in milliseconds: 3600 seconds received at
    // 1,000,000 ms gives 4,600,000. Later starts can then compare it with the clock without
    // knowing when the token was issued.
    const qint64 expiresAt = QDateTime::currentMSecsSinceEpoch() + expiresInSeconds * 1000;
    try {
        TokenStore &tokens = TokenStore::instance();
        // The three writes run one after another, and the first that throws skips the rest. The
        // rethrow below tells the caller that the set may be incomplete.
        co_await tokens.write(TokenStore::accessTokenKey, accessToken);
        co_await tokens.write(TokenStore::refreshTokenKey, refreshToken);
        co_await tokens.write(TokenStore::expiresAtKey, QString::number(expiresAt));
    } catch (const std::exception &e) {
        FileLogger::logDetached(QStringLiteral("[AUTH_DIAG] storeTokenPair KEYCHAIN_ERROR: ") + failureMessage(e));
        throw;
    }
    FileLogger::logDetached(QStringLiteral("[AUTH_DIAG] storeTokenPair: success expiresIn=") +
                            QString::number(expiresInSeconds) + QStringLiteral("s"));
}

QCoro::Task<void> AuthService::clearTokens()
{
    const QString failure = co_await TokenStore::instance().clearAll(); // one key failing still clears the others
    // clearAll() reports through its return value instead of throwing here: a null string means
    // that no key failed.
    if (failure.isNull())
        FileLogger::logDetached(QStringLiteral("[AUTH_DIAG] clearTokens: success"));
    else
        FileLogger::logDetached(QStringLiteral("[AUTH_DIAG] clearTokens KEYCHAIN_ERROR: ") + failure);
}

// A store error is logged and returned as none, so callers cannot tell an unreadable token from an
// absent one. The log records only whether a token is present, never its value.
QCoro::Task<std::optional<QString>> AuthService::getAccessToken()
{
    try {
        std::optional<QString> token = co_await TokenStore::instance().read(TokenStore::accessTokenKey);
        FileLogger::logDetached(QStringLiteral("[AUTH_DIAG] getAccessToken: present=") + boolText(token.has_value()));
        co_return token;
    } catch (const std::exception &e) {
        FileLogger::logDetached(QStringLiteral("[AUTH_DIAG] getAccessToken KEYCHAIN_ERROR: ") + failureMessage(e));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> AuthService::getRefreshToken()
{
    try {
        std::optional<QString> token = co_await TokenStore::instance().read(TokenStore::refreshTokenKey);
        FileLogger::logDetached(QStringLiteral("[AUTH_DIAG] getRefreshToken: present=") + boolText(token.has_value()));
        co_return token;
    } catch (const std::exception &e) {
        FileLogger::logDetached(QStringLiteral("[AUTH_DIAG] getRefreshToken KEYCHAIN_ERROR: ") + failureMessage(e));
    }
    co_return std::nullopt;
}

// Every doubtful case answers true: no stored expiry, or a store that throws. A needless refresh
// costs one request, while a wrong false would let start-up go on with an old token.
QCoro::Task<bool> AuthService::isAccessTokenExpired()
{
    try {
        const std::optional<QString> expiresAt = co_await TokenStore::instance().read(TokenStore::expiresAtKey);
        if (!expiresAt) {
            FileLogger::logDetached(
                QStringLiteral("[AUTH_DIAG] isAccessTokenExpired: expiresAtStr=NULL, assuming expired"));
            co_return true;
        }
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const bool expired = TokenStore::isExpired(expiresAt, now);
        FileLogger::logDetached(QStringLiteral("[AUTH_DIAG] isAccessTokenExpired: ") + boolText(expired) +
                                QStringLiteral(" (expiresAt=") + *expiresAt + QStringLiteral(", now=") +
                                QString::number(now) + QLatin1Char(')'));
        co_return expired;
    } catch (const std::exception &e) {
        FileLogger::logDetached(QStringLiteral("[AUTH_DIAG] isAccessTokenExpired KEYCHAIN_ERROR: ") +
                                failureMessage(e));
        qDebug().noquote() << QStringLiteral("[AuthService] Error parsing token expiration: ") + failureMessage(e);
    }
    co_return true;
}

// Hands back the client's own task, so a refresh asked for here runs the same code as any other
// refresh made through DioClient.
QCoro::Task<bool> AuthService::refreshTokens() { return DioClient::instance().refreshTokens(); }

// Valid here means stored and not empty. The expiry is not looked at, which lets
// restoreStoredUser() keep a user whose refresh has just failed.
QCoro::Task<bool> AuthService::hasValidToken()
{
    bool valid = false;
    try {
        const std::optional<QString> token = co_await TokenStore::instance().read(TokenStore::accessTokenKey);
        valid = token && !token->isEmpty();
    } catch (const std::exception &e) {
        FileLogger::logDetached(QStringLiteral("[AUTH_DIAG] _hasValidToken KEYCHAIN_ERROR: ") + failureMessage(e));
        co_return false;
    }
    FileLogger::logDetached(QStringLiteral("[AUTH_DIAG] _hasValidToken: ") + boolText(valid));
    co_return valid;
}

} // namespace solmek
