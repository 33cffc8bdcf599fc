// The half of DioClient that keeps the session alive and tells the user what went wrong:
// the expiry test, the single-flight token refresh and the error step.

#include "services/dio_client.h"

#include "config/brand_config.h"
#include "config/service_locator.h"
#include "models/brand_mismatch_exception.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"
#include "platform/ui_host.h"
#include "services/auth_service.h"
#include "services/file_logger.h"
#include "services/log_redactor.h"
#include "services/oauth_connection_service.h"
#include "services/token_refresh_flight.h"
#include "services/token_store.h"
#include "services/x_link_hijack_guard.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QJsonObject>
#include <QTimer>

#include <cmath>

namespace solmek {

namespace {

// Turns a failed request into one outcome: errorStep logs it, may offer an OAuth reconnect, sorts
// a 401 into a plan and returns either a response that replaces the failure or nothing. The
// refresh plan goes to handle401, which starts or joins attemptTokenRefresh and re-sends through
// fetch; plans that end the session go to handleTokenExpiration. m_refreshInFlight,
// m_refreshGeneration and m_sessionExpiryInProgress coordinate requests that overlap. They have no
// locks and rely on the single UI thread, yet they can change across a co_await, so the code sets
// or snapshots them before it suspends.
const QString kTag = QStringLiteral("DioClient");
// Key in the request's extra map for the refresh count at sending time. handle401 compares it with
// m_refreshGeneration; a request without it takes the ordinary refresh route.
const QString kTokenGeneration = QStringLiteral("_tokenGeneration");

// Where a failure is the page's own business (it shows its own message).
const QStringList &noStatusToastPaths()
{
    // Matched as substrings, so full URLs and paths with a query count too. The list silences the
    // status toasts of showNetworkErrorMessage, not the reconnect, permission or session toasts.
    static const QStringList paths{
        QStringLiteral("/auth/login"),           QStringLiteral("/auth/signup"),
        QStringLiteral("/auth/reset-password"),  QStringLiteral("/auth/change-password"),
        QStringLiteral("/auth/update-password"), QStringLiteral("/auth/twitter"),
        QStringLiteral("/auth/google"),          QStringLiteral("/auth/facebook")};
    return paths;
}

// Where a 401 says nothing about the session.
const QStringList &no401RulePaths()
{
    // "/auth/refresh" has to stay here: a 401 on the refresh call that was given the refresh plan
    // would wait for the very flight it belongs to. The social sign-in paths of the list above are
    // absent, so a 401 there does follow the rules.
    static const QStringList paths{
        QStringLiteral("/auth/login"),           QStringLiteral("/auth/signup"),
        QStringLiteral("/auth/reset-password"),  QStringLiteral("/auth/change-password"),
        QStringLiteral("/auth/update-password"), QStringLiteral("/auth/refresh"),
        QStringLiteral("/auth/logout"),          QStringLiteral("/push-notification/device")};
    return paths;
}

// Case-sensitive, so callers that look for words lower-case the text first. An empty list gives
// false.
bool containsAny(const QString &text, const QStringList &needles)
{
    for (const QString &n : needles) {
        if (text.contains(n))
            return true;
    }
    return false;
}

QString brandId()
{
    const QString brand = BrandConfig::brand();
    return brand.isEmpty() ? QString::fromLatin1(BrandConfig::buildBrand) : brand;
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// A string comes back as it is, without redaction, so the result must pass LogRedactor before it
// is logged, as shouldLogoutOn401 does.
QString jsonAsText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    return LogRedactor::valueText(value);
}

// "null" stands for a failure that has no status code, such as a timeout before an answer.
QString statusText(const DioException &error)
{
    const auto status = error.statusCode();
    return status ? QString::number(*status) : QStringLiteral("null");
}

QString bodyText(const DioException &error)
{
    return error.response() ? LogRedactor::valueText(error.body()) : QStringLiteral("null");
}

// handleTokenExpiration logs the path it is given unchanged, so errorStep and handle401 pass it
// this redacted form.
QString loggedPath(const DioException &error) { return LogRedactor::redactText(error.requestOptions().path); }

// The body's "error" as lower-cased text; none when the body is no map or has none.
std::optional<QString> errorCode(const QJsonValue &body)
{
    // {"error": "Token_Brand_Mismatch"} gives "token_brand_mismatch", so the codes compared with
    // this result must be written in lower case. An empty optional equals none of them.
    if (!body.isObject())
        return std::nullopt;
    const QJsonValue v = body.toObject().value(QStringLiteral("error"));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return jsonAsText(v).toLower();
}

// Toasts are shown in the middle of error handling, so a throwing host is caught here and cannot
// change the outcome of the request. Without a UI host nothing happens.
void showToastSafely(const ToastRequest &request)
{
    UiHost *host = UiHost::instance();
    if (!host)
        return;
    try {
        host->showToast(request);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[DioClient] toast failed: ") + QString::fromUtf8(e.what());
    } catch (...) {
    }
}

// Without durationMs the request keeps the default duration of ToastRequest.
ToastRequest toast(ToastVariant variant, const QString &title, std::optional<QString> message = std::nullopt,
                   std::optional<int> durationMs = std::nullopt)
{
    ToastRequest request;
    request.variant = variant;
    request.title = title;
    request.message = std::move(message);
    if (durationMs)
        request.durationMs = *durationMs;
    return request;
}

// The reconnect toast's action; failures are silent.
QCoro::Task<void> reconnectProvider(QString provider)
{
    // The provider is a by-value parameter, so the coroutine keeps its own copy after the toast
    // action that started it has returned.
    try {
        if (!UiHost::instance())
            co_return;
        // A false answer from the guard ends the attempt without a message.
        if (!co_await XLinkHijackGuard::guardOrProceed(nullptr, provider))
            co_return;
        const auto result = co_await OAuthConnectionService::instance().connect(provider);
        // The host is tested again because the UI may have gone away while the connection flow was
        // awaited.
        if (result.value(QStringLiteral("status")) == QStringLiteral("success") && UiHost::instance())
            showToastSafely(toast(ToastVariant::success, QStringLiteral("Reconnected")));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[DioClient] Reconnect failed: ") + QString::fromUtf8(e.what());
    } catch (...) {
    }
}

// Holds its own copy of the request while the dialog is open.
QCoro::Task<void> showDialogOf(DialogRequest request)
{
    if (UiHost *host = UiHost::instance())
        co_await host->showDialog(request);
}

// The session fetch that follows a successful refresh.
QCoro::Task<void> refreshSessionContext(DioClient::SessionRefreshFunction refresh)
{
    // An empty function means no replacement was set, so the session comes from AuthService. The
    // by-value parameter keeps a replacement lambda and its captures alive while the task it
    // returned is running.
    if (refresh) {
        auto refreshed = refresh();
        co_await std::move(refreshed);
    } else {
        auto fetched = ServiceLocator::instance().authService().fetchSessionContextWithRetry(1);
        co_await std::move(fetched);
    }
}

} // namespace

// ---- expiry test and token refresh ----

QCoro::Task<bool> DioClient::isAccessTokenExpired()
{
    // A missing or unreadable expiry counts as expired: that costs one refresh, whereas the
    // opposite choice would send a token of unknown age.
    const auto expiresAt = co_await TokenStore::read(TokenStore::expiresAtKey);
    if (!expiresAt) {
        FileLogger::logDetached(QStringLiteral("[TOKEN_REFRESH] _isAccessTokenExpired: expiresAtStr=NULL, assuming expired"));
        co_return true;
    }
    bool ok = false;
    const qint64 expiresAtMs = expiresAt->trimmed().toLongLong(&ok);
    if (!ok)
        co_return true;
    // The token counts as expired 10 s early, so it does not run out on the way to the server.
    // With an expiry of 1000000 ms, 990000 is still valid and 990001 is expired.
    co_return QDateTime::currentMSecsSinceEpoch() > expiresAtMs - 10000;
}

QCoro::Task<bool> DioClient::ensureValidToken()
{
    // Taken before the first await, so a refresh that starts and ends while the expiry is being
    // read can be noticed below.
    const quint64 generationBefore = m_refreshGeneration;
    if (!co_await isAccessTokenExpired())
        co_return true;
    // The expiry just read may be the old one. If the count moved from 4 to 5 meanwhile, a second
    // refresh would be wasted. While a flight is still running this shortcut is not taken, and
    // attemptTokenRefresh joins that flight instead.
    if (!m_refreshInFlight && m_refreshGeneration != generationBefore)
        co_return true; // renewed while the expiry was read
    auto awaited = co_await attemptTokenRefresh();
    co_return awaited;
}

// The first caller becomes the owner of a flight and runs the refresh; callers that arrive before
// it ends wait for the same result. Exceptions of runTokenRefresh come out as false.
QCoro::Task<bool> DioClient::attemptTokenRefresh()
{
    if (m_refreshInFlight) {
        // The local copy keeps the flight alive: the owner drops m_refreshInFlight before it
        // completes the flight, while waiters still need to read the result.
        const std::shared_ptr<TokenRefreshFlight> flight = m_refreshInFlight;
        // A signal that was already emitted would not wake a new waiter, so a finished flight is
        // read directly.
        if (!flight->isDone())
            co_await qCoro(flight.get(), &TokenRefreshFlight::finished);
        co_return flight->result();
    }
    const auto flight = std::make_shared<TokenRefreshFlight>();
    m_refreshInFlight = flight; // set before the first await, so every later caller joins

    bool result = false;
    QString failure;
    // Nothing thrown by the refresh may skip the lines below. Otherwise m_refreshInFlight would
    // stay set and later callers would wait for a signal that does not come.
    try {
        result = co_await runTokenRefresh();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    // Tests for null, not for empty, so an exception with an empty message is still logged as a
    // failure.
    if (!failure.isNull()) {
        result = false;
        qDebug().noquote() << QStringLiteral("[DioClient] Token refresh error: ") + failure;
        FileLogger::logDetached(QStringLiteral("[TOKEN_REFRESH] ERROR: ") + failure);
    }
    // Raised before the waiters are released, so whatever they do next already sees the new count.
    // A request sent at count 4 whose 401 arrives at count 5 is then re-sent without another
    // refresh.
    if (result)
        ++m_refreshGeneration;
    m_refreshInFlight.reset(); // cleared before anyone sees the result: the next refresh starts afresh
    flight->complete(result);
    if (result)
        refreshSessionContextInBackground();
    co_return result;
}

// Performs one refresh call and stores its result. It returns false when there is no refresh
// token, the call fails or no access token comes back, and throws when the answer has the wrong
// shape. Call it through attemptTokenRefresh, which catches the throw and keeps calls from
// overlapping.
QCoro::Task<bool> DioClient::runTokenRefresh()
{
    const auto refreshToken = co_await TokenStore::readNonEmpty(TokenStore::refreshTokenKey);
    FileLogger::logDetached(QStringLiteral("[TOKEN_REFRESH] refresh_token read: present=") + boolText(refreshToken.has_value()));
    if (!refreshToken) {
        qDebug().noquote() << QStringLiteral("[DioClient] Token refresh: no refresh_token in storage");
        FileLogger::logDetached(QStringLiteral("[TOKEN_REFRESH] ABORT: no refresh_token in storage"));
        co_return false;
    }
    // Read for the log lines; it does not affect the decision to refresh.
    const QString storedExpiry = (co_await TokenStore::read(TokenStore::expiresAtKey)).value_or(QStringLiteral("null"));
    qDebug().noquote() << QStringLiteral("[DioClient] Refreshing token... (stored_expires_at=") + storedExpiry +
                              QStringLiteral(", now=") + QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char(')');
    FileLogger::logDetached(QStringLiteral("[TOKEN_REFRESH] Attempting refresh (stored_expires_at=") + storedExpiry + QLatin1Char(')'));

    // Content type and brand are set by hand, and the flag sets this request apart from ordinary
    // ones: a proactive token refresh on its behalf would wait for the flight it is part of.
    DioRequestOptions options;
    options.method = QStringLiteral("POST");
    options.path = url(QStringLiteral("/auth/refresh"), MicroserviceHost::auth);
    options.body = QJsonObject{{QStringLiteral("refresh_token"), *refreshToken}};
    options.setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    options.setHeader(QStringLiteral("X-Brand"), brandId());
    options.setFlag(DioExtra::skipAuthInterceptor);

    // C++ does not allow co_await inside a catch handler, so the exception is copied out and the
    // token clearing is awaited after the block.
    std::optional<DioResponse> response;
    std::optional<DioException> failure;
    try {
        response = co_await fetch(options);
    } catch (const DioException &e) {
        failure = e;
    }
    if (failure) {
        qDebug().noquote() << QStringLiteral("[DioClient] Token refresh failed: ") + statusText(*failure) +
                                  QLatin1Char(' ') + bodyText(*failure);
        FileLogger::logDetached(QStringLiteral("[TOKEN_REFRESH] FAILED: status=") + statusText(*failure) +
                                QStringLiteral(" type=") + dioExceptionTypeName(failure->type()));
        // A 401 means the server rejected the refresh token, so keeping it is pointless. After a
        // timeout or a 500 the stored tokens stay, and a later attempt can still succeed.
        if (failure->statusCode() == 401)
            co_await clearAllTokens();
        co_return false;
    }

    // Even another 2xx status counts as failure here; the stored tokens are left untouched.
    if (response->statusCode != 200 || response->data.isNull() || response->data.isUndefined()) {
        qDebug().noquote() << QStringLiteral("[DioClient] Token refresh failed: ") + QString::number(response->statusCode);
        co_return false;
    }
    // Throwing ends as false just like the returns above, but lets attemptTokenRefresh write the
    // reason to the log file.
    if (!response->data.isObject())
        throw std::runtime_error("the refresh answer is not a JSON object");
    const QJsonObject body = response->data.toObject();
    // A missing or null field gives an empty string for the checks below to handle; a value of
    // another type, such as a number, throws.
    const auto text = [&body](const QString &key) -> QString {
        const QJsonValue v = body.value(key);
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isString())
            throw std::runtime_error(("\"" + key + "\" is not text").toStdString());
        return v.toString();
    };
    const QString accessToken = text(QStringLiteral("access_token"));
    const QString newRefreshToken = text(QStringLiteral("refresh_token"));
    // Seconds. Without "expires_in" the token is taken to last 86400 s, which is 24 hours.
    qint64 expiresIn = 86400;
    const QJsonValue expiresInValue = body.value(QStringLiteral("expires_in"));
    if (!expiresInValue.isUndefined() && !expiresInValue.isNull()) {
        // 3600 passes, 3600.5 fails the floor test and the string "3600" fails isDouble, so a
        // lifetime is not silently rounded or guessed.
        const double d = expiresInValue.toDouble(std::nan(""));
        if (!expiresInValue.isDouble() || std::floor(d) != d)
            throw std::runtime_error("\"expires_in\" is not a whole number");
        expiresIn = static_cast<qint64>(d);
    }
    // Checked before the first write, so an answer without an access token leaves the stored set
    // as it was.
    if (accessToken.isEmpty())
        co_return false;

    // Seconds become milliseconds on the local clock: 3600 gives now + 3600000.
    // isAccessTokenExpired subtracts its 10 s margin when it reads the value, so none is taken off
    // here.
    const qint64 expiresAt = QDateTime::currentMSecsSinceEpoch() + expiresIn * 1000;
    // A server need not send a new refresh token with each answer; when it sends none, the stored
    // one stays in use.
    if (!newRefreshToken.isEmpty())
        co_await SecureStore::write(TokenStore::refreshTokenKey, newRefreshToken);
    co_await SecureStore::write(TokenStore::accessTokenKey, accessToken);
    co_await SecureStore::write(TokenStore::expiresAtKey, QString::number(expiresAt));
    qDebug().noquote() << QStringLiteral("[DioClient] Token refreshed (expires_in: ") + QString::number(expiresIn) + QStringLiteral("s)");
    FileLogger::logDetached(QStringLiteral("[TOKEN_REFRESH] SUCCESS (expires_in: ") + QString::number(expiresIn) + QStringLiteral("s)"));
    co_return true;
}

QCoro::Task<void> DioClient::clearAllTokens() { co_await TokenStore::clearAll(); }

// The client is the timer's context object, so the call is dropped if the client is destroyed
// first. m_sessionRefresh is read when the timer fires, not when the refresh ends.
void DioClient::refreshSessionContextInBackground()
{
    // A separate task after the refresh has completed; it cannot delay the refresh.
    QTimer::singleShot(0, this, [this] { runDetached(refreshSessionContext(m_sessionRefresh), nullptr, kTag); });
}

// Sets both headers when the user works in another leader's team and otherwise leaves the request
// as it is. An exception is swallowed, so a problem with the session or preferences does not stop
// the request.
void DioClient::addDelegationHeaders(DioRequestOptions &options, const QUrl &uri) const
{
    try {
        const std::optional<SessionContext> &session = ServiceLocator::instance().authService().sessionContext();
        if (!session)
            return;
        // The whole URL is searched, whatever its host. Sign-in and OAuth calls concern the user's
        // own account and go out without the pair.
        const QString full = uri.toString();
        if (full.contains(QStringLiteral("/auth/")) || full.contains(QStringLiteral("/oauth/")))
            return;
        // With no stored leader, or with the user's own id stored, the user acts for themselves
        // and no headers are needed.
        const auto leaderId = Preferences::getString(QStringLiteral("lastLeaderId"));
        if (!leaderId || leaderId->isEmpty() || *leaderId == session->userId)
            return;
        // Only a leader whose team the session actually belongs to.
        if (!session->membershipForLeader(*leaderId))
            return;
        options.setHeader(QStringLiteral("X-Velsaron-Effected-Id"), *leaderId);
        options.setHeader(QStringLiteral("X-Velsaron-Effector-Id"), session->userId);
    } catch (...) {
    }
}

// ---- the error step ----

namespace {

// What to do about one 401. none covers other statuses, exempt paths and a session expiry already
// under way; passOn is a request that was re-sent once and is not tried again; permission shows a
// refusal and keeps the session; refresh goes to handle401.
enum class Plan401 { none, brandMismatch, invalidTokenType, invalidRefreshToken, passOn, permission, refresh };

} // namespace

// A returned response takes the place of the failure; an empty optional means the error stands.
QCoro::Task<std::optional<DioResponse>> DioClient::errorStep(const DioException &error, const QUrl &uri)
{
    // A reference into the error, used again after awaits, so the caller must keep the error alive
    // until this task ends.
    const DioRequestOptions &options = error.requestOptions();
    const QString status = statusText(error);
    const QString body = bodyText(error);
    qDebug().noquote() << QStringLiteral("[DioClient] ERROR ") + status + QLatin1Char(' ') + options.method +
                              QLatin1Char(' ') + loggedPath(error) + QStringLiteral(": ") + body;
    FileLogger::logDetached(QStringLiteral("[ERROR] ") + options.method + QLatin1Char(' ') + LogRedactor::redactUrl(uri) +
                            QStringLiteral(": ") + status + QLatin1Char(' ') + body);

    // The reconnect toast replaces the general status toast, and it is shown even when the request
    // carries suppressErrorToast.
    const bool reconnectShown = checkAndShowOAuthReconnect(error);
    const bool toastWanted = !reconnectShown && !options.flag(DioExtra::suppressErrorToast);

    // The plan is settled before the first await, so the toast decision and the switch below work
    // from the same choice.
    Plan401 plan = Plan401::none;
    if (error.statusCode() == 401 && !containsAny(options.path, no401RulePaths()) && !m_sessionExpiryInProgress) {
        const QJsonValue data = error.body();
        // The explicit server codes are tested before the retry flag, so a re-sent request that
        // comes back with "token_brand_mismatch" still ends the session instead of being passed
        // on.
        const auto code = errorCode(data);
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
        showNetworkErrorMessage(error);

    const QString path = loggedPath(error);
    std::optional<DioResponse> resolved;
    switch (plan) {
    case Plan401::none:
    case Plan401::passOn:
        break;
    case Plan401::brandMismatch:
        qDebug().noquote() << QStringLiteral("[DioClient] 401 → brand mismatch on ") + path;
        if (UiHost::instance())
            showToastSafely(toast(ToastVariant::warning, QStringLiteral("Wrong app session"),
                                  QStringLiteral("Your session is for a different app. Please sign in again.")));
        co_await handleTokenExpiration(QStringLiteral("token_brand_mismatch"), path);
        break;
    case Plan401::invalidTokenType:
        qDebug().noquote() << QStringLiteral("[DioClient] 401 → invalid_token_type on ") + path;
        co_await handleTokenExpiration(QStringLiteral("invalid_token_type"), path);
        break;
    case Plan401::invalidRefreshToken:
        qDebug().noquote() << QStringLiteral("[DioClient] 401 → invalid_refresh_token on ") + path;
        // Cleared before the sign-out is awaited, so a refresh attempted meanwhile finds no
        // refresh token and gives up instead of sending the rejected one again.
        co_await clearAllTokens();
        co_await handleTokenExpiration(QStringLiteral("invalid_refresh_token"), path);
        break;
    case Plan401::permission:
        showPermissionDeniedMessage(error);
        break;
    case Plan401::refresh:
        // The status toast was held back above, so handle401 has to know whether it is still owed.
        resolved = co_await handle401(error, toastWanted);
        break;
    }

    // Stands outside the 401 plan and its path list, so a 403 from a sign-in path can open the
    // brand dialog too.
    if (error.statusCode() == 403)
        checkBrandMismatch(error);
    co_return resolved;
}

// Gets a newer token, then re-sends the request once. A failed refresh ends the session; a failed
// re-send does not.
QCoro::Task<std::optional<DioResponse>> DioClient::handle401(const DioException &error, bool statusToastPending)
{
    const DioRequestOptions &options = error.requestOptions();
    bool refreshed = false;
    const QVariant sentWith = options.extra.value(kTokenGeneration);
    // Sent at count 4 with the count now at 5: the 401 concerns the old token. While a flight is
    // running the token is about to change again, so that flight is joined instead.
    if (!m_refreshInFlight && sentWith.isValid() && sentWith.toULongLong() != m_refreshGeneration)
        refreshed = true; // the token was renewed after this request went out: only re-send
    else
        refreshed = co_await attemptTokenRefresh();

    if (refreshed) {
        // Works on a copy, so the error keeps the options of the request that failed.
        DioRequestOptions retry = options;
        const auto token = co_await TokenStore::readNonEmpty(TokenStore::accessTokenKey);
        if (token)
            retry.setHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
        // With this flag a second 401 gets the passOn plan in errorStep, unless it carries one of
        // the explicit codes. Without it, refresh and re-send could repeat endlessly.
        retry.setFlag(DioExtra::retriedAfterRefresh);
        // The count describes the token of the first sending, which the re-send no longer uses.
        retry.extra.remove(kTokenGeneration);
        QString retryFailure;
        std::optional<DioResponse> retried;
        try {
            retried = co_await fetch(retry);
        } catch (const std::exception &e) {
            retryFailure = QString::fromUtf8(e.what());
        }
        if (retried)
            co_return retried;
        // The re-send went through the error step itself and showed its own toast.
        qDebug().noquote() << QStringLiteral("[DioClient] Retry after refresh FAILED (session still valid): ") + retryFailure;
        // The caller gets the first error, not the one from the re-send, whose text goes to the
        // debug log.
        co_return std::nullopt;
    }

    // The refresh did not help, so the toast held back by errorStep is due now.
    if (statusToastPending)
        showNetworkErrorMessage(error);
    const auto code = errorCode(error.body());
    qDebug().noquote() << QStringLiteral("[DioClient] 401 LOGOUT: path=") + loggedPath(error) + QStringLiteral(" body=") +
                              bodyText(error) + QStringLiteral(" errorCode=") + code.value_or(QStringLiteral("null"));
    // attemptTokenRefresh gives no cause with its false, so the session ends here whatever made
    // the refresh fail.
    co_await handleTokenExpiration(QStringLiteral("refresh_failed_after_401"), loggedPath(error));
    co_return std::nullopt;
}

// Despite the name, true does not sign the user out at once: errorStep turns it into the refresh
// plan, and the session ends if that refresh fails. False means the session is fine and the user
// lacks a right.
bool DioClient::shouldLogoutOn401(const DioException &error) const
{
    try {
        const QJsonValue data = error.body();
        // An answer without a body gives no hint of a permission problem, so it is treated as a
        // token problem.
        if (!error.response() || data.isNull() || data.isUndefined()) {
            qDebug().noquote() << QStringLiteral("[DioClient] _shouldLogoutOn401: null response data → logout");
            return true;
        }
        QString text;
        if (data.isObject()) {
            QStringList parts;
            const QJsonObject o = data.toObject();
            // The fields are joined into one lower-case text: {"message": "Invalid role", "code":
            // "AUTH"} becomes "invalid role auth". A body that is neither object nor string leaves
            // the text empty, which ends in true.
            for (const QString &key : {QStringLiteral("message"), QStringLiteral("error"), QStringLiteral("code")}) {
                const QJsonValue v = o.value(key);
                if (!v.isUndefined() && !v.isNull())
                    parts << jsonAsText(v).toLower();
            }
            text = parts.join(QLatin1Char(' '));
        } else if (data.isString()) {
            text = data.toString().toLower();
        }
        const QString shown = LogRedactor::redactText(text);
        static const QStringList permissionWords{
            QStringLiteral("permission"), QStringLiteral("access denied"), QStringLiteral("forbidden"),
            QStringLiteral("not allowed"), QStringLiteral("insufficient"), QStringLiteral("role"),
            QStringLiteral("privilege")};
        // Tested before the token words, so "invalid role auth" counts as a permission matter
        // although it also contains "invalid". Swapping the tests would not be harmless if the
        // second one ever gained its own result.
        if (containsAny(text, permissionWords)) {
            qDebug().noquote() << QStringLiteral("[DioClient] _shouldLogoutOn401: permission-related → skip logout (text: ") + shown + QLatin1Char(')');
            return false;
        }
        static const QStringList tokenWords{
            QStringLiteral("token"), QStringLiteral("expired"), QStringLiteral("invalid"), QStringLiteral("unauthorized"),
            QStringLiteral("authentication"), QStringLiteral("session"), QStringLiteral("login"), QStringLiteral("jwt")};
        // Both branches lead to the same true; the token words merely decide which line is logged.
        if (containsAny(text, tokenWords))
            qDebug().noquote() << QStringLiteral("[DioClient] _shouldLogoutOn401: token-related → logout (text: ") + shown + QLatin1Char(')');
        else
            qDebug().noquote() << QStringLiteral("[DioClient] _shouldLogoutOn401: no keyword match → logout (text: ") + shown + QLatin1Char(')');
        return true;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[DioClient] _shouldLogoutOn401: parse error → logout");
        return true;
    }
}

void DioClient::showPermissionDeniedMessage(const DioException &error)
{
    if (!UiHost::instance())
        return;
    QString title;
    const QJsonValue data = error.body();
    if (data.isObject()) {
        const QJsonObject o = data.toObject();
        // "message" wins over "error", and the server's text is shown as the toast title. An empty
        // text or a body that is no object falls back to the fixed sentence.
        QJsonValue v = o.value(QStringLiteral("message"));
        if (v.isUndefined() || v.isNull())
            v = o.value(QStringLiteral("error"));
        if (!v.isUndefined() && !v.isNull())
            title = jsonAsText(v);
    }
    if (title.isEmpty())
        title = QStringLiteral("Access denied. You don't have permission to access this resource.");
    showToastSafely(toast(ToastVariant::error, title));
}

// True tells errorStep to leave out its status toast. An unexpected exception gives false, so the
// user still gets the general message.
bool DioClient::checkAndShowOAuthReconnect(const DioException &error)
{
    try {
        if (!UiHost::instance())
            return false;
        const QJsonValue data = error.body();
        if (!data.isObject())
            return false;
        const QJsonObject o = data.toObject();
        static const QStringList codes{QStringLiteral("OAUTH_EXPIRED"), QStringLiteral("OAUTH_NOT_FOUND"),
                                       QStringLiteral("TOKEN_EXPIRED"), QStringLiteral("TOKEN_REVOKED")};
        const QJsonValue code = o.value(QStringLiteral("code"));
        const QJsonValue providerValue = o.value(QStringLiteral("provider"));
        // The code must match exactly, upper case included, and a provider must be named, since
        // the toast's action has to know what to reconnect.
        if (!code.isString() || !codes.contains(code.toString()) || !providerValue.isString())
            return false;
        const QString provider = providerValue.toString();
        if (provider.isEmpty())
            return false;
        // "google" becomes "Google connection expired". The toast is given 6000 ms, twice as long
        // as the session toast, which leaves time to press its button.
        ToastRequest request = toast(ToastVariant::warning, provider.left(1).toUpper() + provider.mid(1) + QStringLiteral(" connection expired"),
                                     QStringLiteral("Reconnect to continue."), 6000);
        // The action runs later, when the user presses it, so it holds its own copy of the
        // provider and looks for the UI host again.
        request.actions.append(ToastAction{QStringLiteral("Reconnect"), [provider] {
                                               if (!UiHost::instance())
                                                   return;
                                               runDetached(reconnectProvider(provider), nullptr, kTag);
                                           }});
        showToastSafely(request);
        return true;
    } catch (...) {
        return false;
    }
}

// Shows at most one toast, decided by path first, then failure type, then status code.
void DioClient::showNetworkErrorMessage(const DioException &error)
{
    if (!UiHost::instance())
        return;
    if (containsAny(error.requestOptions().path, noStatusToastPaths()))
        return;
    switch (error.type()) {
    case DioExceptionType::connectionTimeout:
    case DioExceptionType::sendTimeout:
    case DioExceptionType::receiveTimeout:
        showToastSafely(toast(ToastVariant::warning, QStringLiteral("Request timed out. Please try again.")));
        return;
    case DioExceptionType::connectionError:
        showToastSafely(toast(ToastVariant::error, QStringLiteral("Unable to reach the server. Please try again later.")));
        return;
    case DioExceptionType::cancel:
        // The app itself gave the request up (its page closed): nothing went wrong for the user.
        return;
    // The remaining types are told apart by their status code below.
    default:
        break;
    }
    const auto status = error.statusCode();
    if (!status) {
        showToastSafely(toast(ToastVariant::error, QStringLiteral("Network error. Please check your connection and try again.")));
        return;
    }
    // No general toast for these two; a 403 with the brand code gets its dialog from
    // checkBrandMismatch.
    if (*status == 403 || *status == 429)
        return;
    // 404 has to be tested before the range below 500, which would otherwise take it. 400 and 422
    // give "Request failed", 500 and 503 give "Server error".
    if (*status == 404)
        showToastSafely(toast(ToastVariant::warning, QStringLiteral("Resource not found.")));
    else if (*status < 500)
        showToastSafely(toast(ToastVariant::warning, QStringLiteral("Request failed. Please try again.")));
    else
        showToastSafely(toast(ToastVariant::error, QStringLiteral("Server error. Please try again later.")));
}

QCoro::Task<void> DioClient::handleTokenExpiration(const QString &reason, const QString &path)
{
    // Several requests can fail with 401 together; the first one signs out and the others return
    // here. The flag is set before the first await, so no other request can slip in between test
    // and set.
    if (m_sessionExpiryInProgress)
        co_return;
    m_sessionExpiryInProgress = true;
    qDebug().noquote() << QStringLiteral("[DioClient] SESSION EXPIRED — reason=") + reason + QStringLiteral(" path=") + path;
    FileLogger::logDetached(QStringLiteral("[LOGOUT] reason=") + reason + QStringLiteral(" path=") + path);

    // Remembers the failure past the catch blocks, because the token clearing has to be awaited
    // and co_await is not allowed inside them.
    bool signOutFailed = false;
    try {
        // "refresh_failed_after_401" reaches the sign-out as "dio_refresh_failed_after_401", which
        // tells it apart from sign-outs started elsewhere.
        const QString signOutReason = QStringLiteral("dio_") + reason;
        if (m_signOut)
            co_await m_signOut(signOutReason);
        else
            co_await ServiceLocator::instance().authService().signOut(signOutReason);
    } catch (const std::exception &e) {
        signOutFailed = true;
        qDebug().noquote() << QStringLiteral("[DioClient] Sign-out failed: ") + QString::fromUtf8(e.what());
    } catch (...) {
        signOutFailed = true;
    }
    // A failed sign-out must not leave a usable token pair behind.
    if (signOutFailed)
        co_await clearAllTokens();
    m_sessionExpiryInProgress = false;

    if (UiHost *host = UiHost::instance()) {
        // A failed navigation is swallowed, so the toast below still appears and the caller still
        // gets its result.
        try {
            host->go(QStringLiteral("/login"));
        } catch (...) {
        }
    }
    if (UiHost::instance())
        showToastSafely(toast(ToastVariant::warning, QStringLiteral("Session expired"), QStringLiteral("Please log in again."), 3000));
}

void DioClient::checkBrandMismatch(const DioException &error)
{
    const QJsonValue data = error.body();
    // Once past this test the body is known to be an object with an "error" value, so it can be
    // read as one below.
    if (errorCode(data) != QStringLiteral("brand_mismatch"))
        return;
    const QJsonObject o = data.toObject();
    // A missing, non-text or empty value gives the fallback.
    const auto textOr = [&o](const QString &key, const QString &fallback) {
        const QJsonValue v = o.value(key);
        return v.isString() && !v.toString().isEmpty() ? v.toString() : fallback;
    };
    // Serves as a plain value and is not thrown: its text goes to the debug log and its brand to
    // the dialog, which words its own message.
    const BrandMismatchException mismatch(textOr(QStringLiteral("message"), QStringLiteral("Your account is registered on a different app.")),
                                          textOr(QStringLiteral("registrationBrand"), QStringLiteral("unknown")));
    qDebug().noquote() << QStringLiteral("[DioClient] ") + mismatch.toString();
    showBrandMismatchDialog(mismatch.registrationBrand);
}

void DioClient::showBrandMismatchDialog(const QString &brand)
{
    if (!UiHost::instance())
        return;
    const QString name = BrandConfig::displayNameFor(brand);
    const QString link = BrandConfig::storeLink(brand);
    DialogRequest dialog;
    dialog.title = QStringLiteral("Wrong App");
    dialog.iconAsset = QStringLiteral("assets/icons/triangle-alert.svg");
    dialog.iconTone = DialogTone::warning;
    dialog.content = QStringLiteral("Your account is registered on ") + name +
                     QStringLiteral(". Please download and use the ") + name + QStringLiteral(" app to sign in.");
    // A click outside does not close the dialog, so the user has to choose one of the two buttons.
    dialog.barrierDismissible = false;
    dialog.actions.append(DialogAction{QStringLiteral("OK"), {}, false});
    dialog.actions.append(DialogAction{QStringLiteral("Get ") + name,
                                       [link] {
                                           // Checked when the button is pressed: a link that does
                                           // not parse strictly or has no scheme does nothing. The
                                           // link was captured by value, since this function has
                                           // returned long before.
                                           const QUrl url(link, QUrl::StrictMode);
                                           UiHost *host = UiHost::instance();
                                           if (!host || !url.isValid() || url.scheme().isEmpty())
                                               return;
                                           try {
                                               host->openExternalUrl(url);
                                           } catch (...) {
                                           }
                                       },
                                       true});
    // The error goes on while the dialog is open.
    runDetached(showDialogOf(dialog), nullptr, kTag);
}

} // namespace solmek
