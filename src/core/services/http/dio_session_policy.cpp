/*
 * Keeps requests signed with a usable access token and decides what a 401 means for the session.
 * Before sending, authorize renews an expired token and adds the bearer and delegation headers;
 * after a failure, handleError picks one plan, which may refresh and re-send, report a permission
 * problem or sign the user out. Both paths share one refresh flight, so concurrent callers wait
 * for the same result, and a counter that grows with each successful refresh tells whether the
 * token was renewed since a request was signed. Tokens and sign-out are reached through
 * SessionHooks.
 */
#include "services/http/dio_session_policy.h"
#include "config/brand_config.h"

#include "platform/ui_host.h"
#include "services/http/delegation_headers.h"
#include "services/http/dio_client.h"
#include "services/http/dio_error_text.h"
#include "services/http/dio_notices.h"
#include "services/http/session_hooks.h"
#include "services/http/token_refresh_flight.h"
#include "services/logging/file_logger.h"
#include "services/logging/log_redactor.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QDebug>
#include <QJsonObject>
#include <QTimer>

#include <cmath>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("DioClient");
// Key in a request's extra map for the refresh generation it was signed under; handle401 compares
// it with the current one.
const QString kTokenGeneration = QStringLiteral("_tokenGeneration");

// Where a 401 says nothing about the session.
const QStringList &no401RulePaths()
{
    // A 401 from one of these gets Plan401::none. A wrong password at login must not end in a
    // refresh or a sign-out, and a refused refresh must not start another one, which would wait on
    // the flight that is waiting for it.
    static const QStringList paths{
        QStringLiteral("/auth/login"),           QStringLiteral("/auth/signup"),
        QStringLiteral("/auth/reset-password"),  QStringLiteral("/auth/change-password"),
        QStringLiteral("/auth/update-password"), QStringLiteral("/auth/refresh"),
        QStringLiteral("/auth/logout"),          QStringLiteral("/push-notification/device")};
    return paths;
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// What handleError does with a 401. "none" means the rules do not apply (another status, an exempt
// path or a sign-out already running); "passOn" leaves a 401 that came back after the re-send to
// the caller.
enum class Plan401 { none, brandMismatch, invalidTokenType, invalidRefreshToken, passOn, permission, refresh };

// Before start-up installs the session's hooks: no tokens, nobody to sign out.
class NoSessionHooks final : public SessionHooks {
public:
    QCoro::Task<std::optional<QString>> accessToken() override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> refreshToken() override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> accessTokenExpiry() override { co_return std::nullopt; }
    // With no expiry and no refresh token either, a request made this early tries a refresh that
    // ends at once, then goes out without an Authorization header.
    bool isExpired(const std::optional<QString> &, qint64) const override { return true; }
    QCoro::Task<void> storeRenewedTokens(QString, QString, qint64) override { co_return; }
    QCoro::Task<void> clearTokens() override { co_return; }
    QCoro::Task<void> refreshSession() override { co_return; }
    QCoro::Task<void> signOut(QString) override { co_return; }
    std::optional<QString> sessionUserId() const override { return std::nullopt; }
    bool hasMembershipForLeader(const QString &) const override { return false; }
};

// Looked up on each call, so hooks installed later take effect at the next use, and callers never
// have to test for null.
SessionHooks &hooks()
{
    static NoSessionHooks none;
    SessionHooks *installed = SessionHooks::installed();
    return installed ? *installed : none;
}

// The session fetch that follows a successful refresh.
QCoro::Task<void> refreshSessionContext(DioSessionPolicy::SessionRefreshFunction refresh)
{
    // The function is a by-value parameter, so the coroutine frame keeps its own copy alive across
    // the await. When set, it replaces the hook's session fetch.
    if (refresh) {
        auto refreshed = refresh();
        co_await std::move(refreshed);
    } else {
        auto fetched = hooks().refreshSession();
        co_await std::move(fetched);
    }
}

} // namespace

DioSessionPolicy::DioSessionPolicy(DioClient &client, DioNotices &notices) : m_client(client), m_notices(notices) {}

DioSessionPolicy::~DioSessionPolicy() = default;

// ---- the request step ----

QCoro::Task<void> DioSessionPolicy::authorize(DioRequestOptions &options, const QUrl &uri)
{
    const QString path = LogRedactor::redactText(options.path);
    // Taken before the expiry is read, because that read can suspend while another refresh
    // finishes. With 4 here and 5 afterwards, and nothing in flight, the token is already new and
    // no refresh is started; with 4 still, or with one in flight, attemptTokenRefresh starts or
    // joins one.
    const quint64 generationBefore = m_refreshGeneration;
    if (co_await isAccessTokenExpired()) {
        // Another refresh that completed while the expiry was read already renewed the token.
        if (m_refreshInFlight || m_refreshGeneration == generationBefore) {
            const auto expiresAt = co_await hooks().accessTokenExpiry();
            qDebug().noquote() << QStringLiteral("[DioClient] Token expired (expires_at=") +
                                      expiresAt.value_or(QStringLiteral("null")) + QStringLiteral(", now=") +
                                      QString::number(QDateTime::currentMSecsSinceEpoch()) +
                                      QStringLiteral(") — refreshing before ") + path;
            // A failed refresh does not stop the request: it goes out with whatever token is still
            // stored, and a 401 is then sorted out by handleError.
            if (!co_await attemptTokenRefresh())
                qDebug().noquote() << QStringLiteral(
                                          "[DioClient] Proactive refresh FAILED — continuing with stale token for ") +
                                          path;
        }
    }
    // Stamped after any refresh but before the token is read, so a refresh finishing during that
    // read can make the stamp older than the token sent, not newer.
    options.extra.insert(kTokenGeneration, m_refreshGeneration);
    const auto token = co_await hooks().accessToken();
    FileLogger::logDetached(QStringLiteral("[DIO_REQ] path=") + path + QStringLiteral(" token_present=") +
                            boolText(token.has_value()));
    if (token)
        options.setHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
    addDelegationHeaders(options, uri);
}

void DioSessionPolicy::addDelegationHeaders(DioRequestOptions &options, const QUrl &uri) const
{
    // Delegation is an addition to the request: an exception here is dropped and the request still
    // goes out.
    try {
        const QString full = uri.toString();
        // The test runs on the whole URL, so these requests speak for the signed-in user alone,
        // whichever host they go to.
        if (full.contains(QStringLiteral("/auth/")) || full.contains(QStringLiteral("/oauth/")))
            return;
        const std::optional<DelegationHeaders::Pair> pair = DelegationHeaders::forSession(hooks());
        if (!pair)
            return;
        options.setHeader(DelegationHeaders::effectedHeader, pair->effectedId);
        options.setHeader(DelegationHeaders::effectorHeader, pair->effectorId);
    } catch (...) {
    }
}

// ---- expiry test and token refresh ----

QCoro::Task<bool> DioSessionPolicy::isAccessTokenExpired()
{
    const auto expiresAt = co_await hooks().accessTokenExpiry();
    if (!expiresAt) {
        FileLogger::logDetached(
            QStringLiteral("[TOKEN_REFRESH] _isAccessTokenExpired: expiresAtStr=NULL, assuming expired"));
        co_return true;
    }
    co_return hooks().isExpired(expiresAt, QDateTime::currentMSecsSinceEpoch());
}

// True when the token has not expired, was renewed meanwhile or has just been renewed here; false
// when the refresh failed.
QCoro::Task<bool> DioSessionPolicy::ensureValidToken()
{
    const quint64 generationBefore = m_refreshGeneration;
    if (!co_await isAccessTokenExpired())
        co_return true;
    // A refresh still in flight does not count as renewed yet; attemptTokenRefresh below joins it
    // and waits for its result.
    if (!m_refreshInFlight && m_refreshGeneration != generationBefore)
        co_return true; // renewed while the expiry was read
    auto awaited = co_await attemptTokenRefresh();
    co_return awaited;
}

// Runs one refresh at a time. The first caller creates the flight and does the work; later ones
// wait for it and take its result. If three requests find the token expired together, one POST to
// /auth/refresh goes out and all three get the same answer. Exceptions from the refresh become
// false, so callers handle just two outcomes.
QCoro::Task<bool> DioSessionPolicy::attemptTokenRefresh()
{
    if (m_refreshInFlight) {
        // This copy keeps the flight alive for the waiter, since the owner resets
        // m_refreshInFlight before it completes the flight.
        const std::shared_ptr<TokenRefreshFlight> flight = m_refreshInFlight;
        // Waiting for a signal that has already been emitted would not return, hence the test
        // first.
        if (!flight->isDone())
            co_await qCoro(flight.get(), &TokenRefreshFlight::finished);
        co_return flight->result();
    }
    const auto flight = std::make_shared<TokenRefreshFlight>();
    m_refreshInFlight = flight; // set before the first await, so every later caller joins

    bool result = false;
    // Null means that nothing was thrown. An exception with an empty message gives an empty but
    // non-null string, so it is still logged as an error.
    QString failure;
    try {
        result = co_await runTokenRefresh();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!failure.isNull()) {
        result = false;
        qDebug().noquote() << QStringLiteral("[DioClient] Token refresh error: ") + failure;
        FileLogger::logDetached(QStringLiteral("[TOKEN_REFRESH] ERROR: ") + failure);
    }
    // Counted before the flight completes, so a caller woken by it already sees the new
    // generation.
    if (result)
        ++m_refreshGeneration;
    m_refreshInFlight.reset(); // cleared before anyone sees the result: the next refresh starts afresh
    flight->complete(result);
    if (result)
        refreshSessionContextInBackground();
    co_return result;
}

// Does the exchange itself: reads the refresh token, posts it and stores the new pair. It returns
// false when the answer is refused or unusable and throws when the JSON has the wrong shape. Call
// it through attemptTokenRefresh alone, which turns the exception into false and prevents two
// exchanges at once.
QCoro::Task<bool> DioSessionPolicy::runTokenRefresh()
{
    const auto refreshToken = co_await hooks().refreshToken();
    FileLogger::logDetached(QStringLiteral("[TOKEN_REFRESH] refresh_token read: present=") +
                            boolText(refreshToken.has_value()));
    if (!refreshToken) {
        qDebug().noquote() << QStringLiteral("[DioClient] Token refresh: no refresh_token in storage");
        FileLogger::logDetached(QStringLiteral("[TOKEN_REFRESH] ABORT: no refresh_token in storage"));
        co_return false;
    }
    const QString storedExpiry = (co_await hooks().accessTokenExpiry()).value_or(QStringLiteral("null"));
    qDebug().noquote() << QStringLiteral("[DioClient] Refreshing token... (stored_expires_at=") + storedExpiry +
                              QStringLiteral(", now=") + QString::number(QDateTime::currentMSecsSinceEpoch()) +
                              QLatin1Char(')');
    FileLogger::logDetached(QStringLiteral("[TOKEN_REFRESH] Attempting refresh (stored_expires_at=") + storedExpiry +
                            QLatin1Char(')'));

    DioRequestOptions options;
    options.method = QStringLiteral("POST");
    options.path = DioClient::url(QStringLiteral("/auth/refresh"), MicroserviceHost::auth);
    options.body = QJsonObject{{QStringLiteral("refresh_token"), *refreshToken}};
    options.setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    options.setHeader(QStringLiteral("X-Brand"), BrandConfig::effectiveBrand());
    // Without this flag the auth step would find the same expired token and wait on the very
    // flight that needs this answer.
    options.setFlag(DioExtra::skipAuthInterceptor);

    std::optional<DioResponse> response;
    // The exception is copied out of the handler because C++ does not allow co_await inside a
    // catch block, and clearing the tokens needs one.
    std::optional<DioException> failure;
    try {
        response = co_await m_client.fetch(options);
    } catch (const DioException &e) {
        failure = e;
    }
    if (failure) {
        qDebug().noquote() << QStringLiteral("[DioClient] Token refresh failed: ") + dio::statusText(*failure) +
                                  QLatin1Char(' ') + dio::bodyText(*failure);
        FileLogger::logDetached(QStringLiteral("[TOKEN_REFRESH] FAILED: status=") + dio::statusText(*failure) +
                                QStringLiteral(" type=") + dioExceptionTypeName(failure->type()));
        // A 401 here means the refresh token itself was refused, so the stored tokens are dropped.
        // Other failures, such as a timeout or a 500, leave them in place.
        if (failure->statusCode() == 401)
            co_await clearAllTokens();
        co_return false;
    }

    // Stricter than the usual 2xx range: a 204, or a 200 with an empty body, carries no tokens and
    // counts as a failed refresh.
    if (response->statusCode != 200 || response->data.isNull() || response->data.isUndefined()) {
        qDebug().noquote() << QStringLiteral("[DioClient] Token refresh failed: ") +
                                  QString::number(response->statusCode);
        co_return false;
    }
    if (!response->data.isObject())
        throw std::runtime_error("the refresh answer is not a JSON object");
    const QJsonObject body = response->data.toObject();
    // A missing or null field gives an empty string, while a number or object throws. An empty
    // access_token fails the refresh further down; an empty refresh_token is passed on to
    // storeRenewedTokens, which has to deal with it.
    const auto text = [&body](const QString &key) -> QString {
        const QJsonValue v = body.value(key);
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isString())
            throw std::runtime_error((QLatin1Char('"') + key + QStringLiteral("\" is not text")).toStdString());
        return v.toString();
    };
    const QString accessToken = text(QStringLiteral("access_token"));
    const QString newRefreshToken = text(QStringLiteral("refresh_token"));
    // In seconds; one day applies when the field is missing or null. 3600 and 3600.0 are accepted,
    // while 3600.5 and the text "3600" throw.
    qint64 expiresIn = 86400;
    const QJsonValue expiresInValue = body.value(QStringLiteral("expires_in"));
    if (!expiresInValue.isUndefined() && !expiresInValue.isNull()) {
        const double d = expiresInValue.toDouble(std::nan(""));
        if (!expiresInValue.isDouble() || std::floor(d) != d)
            throw std::runtime_error("\"expires_in\" is not a whole number");
        expiresIn = static_cast<qint64>(d);
    }
    if (accessToken.isEmpty())
        co_return false;

    // Turns a duration in seconds into a point in time in milliseconds: with the clock at
    // 1700000000000, an expires_in of 3600 gives 1700003600000.
    const qint64 expiresAt = QDateTime::currentMSecsSinceEpoch() + expiresIn * 1000;
    auto stored = hooks().storeRenewedTokens(accessToken, newRefreshToken, expiresAt);
    co_await std::move(stored);
    qDebug().noquote() << QStringLiteral("[DioClient] Token refreshed (expires_in: ") + QString::number(expiresIn) +
                              QStringLiteral("s)");
    FileLogger::logDetached(QStringLiteral("[TOKEN_REFRESH] SUCCESS (expires_in: ") + QString::number(expiresIn) +
                            QStringLiteral("s)"));
    co_return true;
}

QCoro::Task<void> DioSessionPolicy::clearAllTokens() { co_await hooks().clearTokens(); }

// The client is the timer's context object, so the callback is dropped once the client is
// destroyed. It reaches this policy through "this", so the policy must still be alive whenever the
// timer fires.
void DioSessionPolicy::refreshSessionContextInBackground()
{
    // A separate task after the refresh has completed; it cannot delay the refresh.
    QTimer::singleShot(0, &m_client, [this] { runDetached(refreshSessionContext(m_sessionRefresh), nullptr, kTag); });
}

// ---- the 401 plan ----

QCoro::Task<std::optional<DioResponse>> DioSessionPolicy::handleError(const DioException &error, bool toastWanted)
{
    // Returns a response only when a refresh and one re-send healed the 401; an empty result means
    // the error stands. The plan is settled before the first toast or await, so later changes to
    // the session flags cannot alter it.
    const DioRequestOptions &options = error.requestOptions();
    Plan401 plan = Plan401::none;
    // While a sign-out is running, a 401 from another request gets no plan, so several requests
    // failing together lead to one sign-out.
    if (error.statusCode() == 401 && !dio::containsAny(options.path, no401RulePaths()) && !m_sessionExpiryInProgress) {
        const auto code = dio::errorCode(error.body());
        // The order matters. Explicit codes come first, so they end the session even on a re-sent
        // request. The retry mark comes next and stops a second 401 from starting another refresh
        // round. The body's wording is consulted last.
        if (code == QStringLiteral("token_brand_mismatch"))
            plan = Plan401::brandMismatch;
        else if (code == QStringLiteral("invalid_token_type"))
            plan = Plan401::invalidTokenType;
        else if (code == QStringLiteral("invalid_refresh_token"))
            plan = Plan401::invalidRefreshToken;
        else if (options.flag(DioExtra::retriedAfterRefresh))
            plan = Plan401::passOn;
        else
            plan = shouldLogoutOn401(error) ? Plan401::refresh : Plan401::permission;
    }

    // A 401 that a refresh and one re-send may heal shows its status toast only if it stays a failure.
    if (toastWanted && plan != Plan401::refresh)
        m_notices.showNetworkError(error);

    const QString path = dio::loggedPath(error);
    std::optional<DioResponse> resolved;
    switch (plan) {
    case Plan401::none:
    case Plan401::passOn: break;
    case Plan401::brandMismatch:
        qDebug().noquote() << QStringLiteral("[DioClient] 401 → brand mismatch on ") + path;
        m_notices.showWrongAppSession();
        co_await handleTokenExpiration(QStringLiteral("token_brand_mismatch"), path);
        break;
    case Plan401::invalidTokenType:
        qDebug().noquote() << QStringLiteral("[DioClient] 401 → invalid_token_type on ") + path;
        co_await handleTokenExpiration(QStringLiteral("invalid_token_type"), path);
        break;
    case Plan401::invalidRefreshToken:
        qDebug().noquote() << QStringLiteral("[DioClient] 401 → invalid_refresh_token on ") + path;
        // Cleared before the sign-out, so that a request made while it runs finds no refresh token
        // to try again.
        co_await clearAllTokens();
        co_await handleTokenExpiration(QStringLiteral("invalid_refresh_token"), path);
        break;
    case Plan401::permission: m_notices.showPermissionDenied(error); break;
    case Plan401::refresh: resolved = co_await handle401(error, toastWanted); break;
    }
    co_return resolved;
}

// Heals a 401 by renewing the token and sending the request once more, or ends the session when no
// renewal is possible. statusToastPending says that handleError held back the status toast for
// this plan.
QCoro::Task<std::optional<DioResponse>> DioSessionPolicy::handle401(const DioException &error, bool statusToastPending)
{
    const DioRequestOptions &options = error.requestOptions();
    bool refreshed = false;
    // A request stamped 3 that fails when the counter is at 4 was sent with the old token, so the
    // new one just needs to be used. A request without a stamp, or a refresh in flight, goes
    // through attemptTokenRefresh instead.
    const QVariant sentWith = options.extra.value(kTokenGeneration);
    if (!m_refreshInFlight && sentWith.isValid() && sentWith.toULongLong() != m_refreshGeneration)
        refreshed = true; // the token was renewed after this request went out: only re-send
    else
        refreshed = co_await attemptTokenRefresh();

    if (refreshed) {
        // Works on a copy because the original options belong to the error, which the caller still
        // reports if the re-send fails.
        DioRequestOptions retry = options;
        const auto token = co_await hooks().accessToken();
        if (token)
            retry.setHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
        // Marks the re-send so that an ordinary second 401 ends as passOn. The old stamp is
        // removed below because it described the token just replaced.
        retry.setFlag(DioExtra::retriedAfterRefresh);
        retry.extra.remove(kTokenGeneration);
        QString retryFailure;
        std::optional<DioResponse> retried;
        try {
            retried = co_await m_client.fetch(retry);
        } catch (const std::exception &e) {
            retryFailure = QString::fromUtf8(e.what());
        }
        if (retried)
            co_return retried;
        // The re-send went through the error step itself and showed its own toast.
        qDebug().noquote() << QStringLiteral("[DioClient] Retry after refresh FAILED (session still valid): ") +
                                  retryFailure;
        // No sign-out on this branch: the token was renewed, so just this request fails.
        co_return std::nullopt;
    }

    // The toast held back by handleError is shown now, because the 401 stays a failure.
    if (statusToastPending)
        m_notices.showNetworkError(error);
    const auto code = dio::errorCode(error.body());
    qDebug().noquote() << QStringLiteral("[DioClient] 401 LOGOUT: path=") + dio::loggedPath(error) +
                              QStringLiteral(" body=") + dio::bodyText(error) + QStringLiteral(" errorCode=") +
                              code.value_or(QStringLiteral("null"));
    // Reached whenever the refresh returned false, whatever the cause, a timeout included.
    co_await handleTokenExpiration(QStringLiteral("refresh_failed_after_401"), dio::loggedPath(error));
    co_return std::nullopt;
}

// Judges by the body's wording whether a 401 is about rights or about the session. True does not
// sign out directly: handleError then tries a refresh, and the sign-out follows if that fails.
// False shows the permission notice and keeps the session.
bool DioSessionPolicy::shouldLogoutOn401(const DioException &error) const
{
    try {
        const QJsonValue data = error.body();
        if (!error.response() || data.isNull() || data.isUndefined()) {
            qDebug().noquote() << QStringLiteral("[DioClient] _shouldLogoutOn401: null response data → logout");
            return true;
        }
        QString text;
        if (data.isObject()) {
            // Joins whichever of the three fields are present into one lower-case text, so "Access
            // Denied" in any of them matches "access denied". A body that is neither object nor
            // text, such as an array, leaves the text empty and ends in true.
            QStringList parts;
            const QJsonObject o = data.toObject();
            for (const QString &key : {QStringLiteral("message"), QStringLiteral("error"), QStringLiteral("code")}) {
                const QJsonValue v = o.value(key);
                if (!v.isUndefined() && !v.isNull())
                    parts << dio::jsonAsText(v).toLower();
            }
            text = parts.join(QLatin1Char(' '));
        } else if (data.isString()) {
            text = data.toString().toLower();
        }
        // The redacted copy is for the log; the matching below uses the full text.
        const QString shown = LogRedactor::redactText(text);
        // Tested before the token words, because a message can hold both: "invalid role for this
        // token" counts as a permission problem and keeps the session.
        static const QStringList permissionWords{QStringLiteral("permission"),   QStringLiteral("access denied"),
                                                 QStringLiteral("forbidden"),    QStringLiteral("not allowed"),
                                                 QStringLiteral("insufficient"), QStringLiteral("role"),
                                                 QStringLiteral("privilege")};
        if (dio::containsAny(text, permissionWords)) {
            qDebug().noquote() << QStringLiteral(
                                      "[DioClient] _shouldLogoutOn401: permission-related → skip logout (text: ") +
                                      shown + QLatin1Char(')');
            return false;
        }
        static const QStringList tokenWords{QStringLiteral("token"),          QStringLiteral("expired"),
                                            QStringLiteral("invalid"),        QStringLiteral("unauthorized"),
                                            QStringLiteral("authentication"), QStringLiteral("session"),
                                            QStringLiteral("login"),          QStringLiteral("jwt")};
        // This match changes only the log line; both branches lead to true, so adding a word here
        // does not change the outcome.
        if (dio::containsAny(text, tokenWords))
            qDebug().noquote() << QStringLiteral("[DioClient] _shouldLogoutOn401: token-related → logout (text: ") +
                                      shown + QLatin1Char(')');
        else
            qDebug().noquote() << QStringLiteral("[DioClient] _shouldLogoutOn401: no keyword match → logout (text: ") +
                                      shown + QLatin1Char(')');
        return true;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[DioClient] _shouldLogoutOn401: parse error → logout");
        return true;
    }
}

// Ends the session: signs out, goes to the login page and tells the user. Both parameters are
// references, so the caller must keep the strings alive until the task ends, as awaiting it in the
// same expression does.
QCoro::Task<void> DioSessionPolicy::handleTokenExpiration(const QString &reason, const QString &path)
{
    // The test and the set have no await between them, so on one thread a second caller cannot
    // slip in and sign out twice.
    if (m_sessionExpiryInProgress)
        co_return;
    m_sessionExpiryInProgress = true;
    qDebug().noquote() << QStringLiteral("[DioClient] SESSION EXPIRED — reason=") + reason + QStringLiteral(" path=") +
                              path;
    FileLogger::logDetached(QStringLiteral("[LOGOUT] reason=") + reason + QStringLiteral(" path=") + path);

    // Remembers the failure for after the handlers, since the clean-up awaits and cannot run
    // inside a catch block.
    bool signOutFailed = false;
    try {
        const QString signOutReason = QStringLiteral("dio_") + reason;
        if (m_signOut) {
            co_await m_signOut(signOutReason);
        } else {
            auto signedOut = hooks().signOut(signOutReason);
            co_await std::move(signedOut);
        }
    } catch (const std::exception &e) {
        signOutFailed = true;
        qDebug().noquote() << QStringLiteral("[DioClient] Sign-out failed: ") + QString::fromUtf8(e.what());
    } catch (...) {
        signOutFailed = true;
    }
    // A failed sign-out must not leave a usable token pair behind.
    if (signOutFailed)
        co_await clearAllTokens();
    // Lowered once the sign-out and any clean-up are done; a 401 arriving after this is judged
    // afresh.
    m_sessionExpiryInProgress = false;

    if (UiHost *host = UiHost::instance()) {
        try {
            host->go(QStringLiteral("/login"));
        } catch (...) {
        }
    }
    // Comes after the move to the login page and is still attempted when that move threw.
    m_notices.showSessionExpired();
}

} // namespace solmek
