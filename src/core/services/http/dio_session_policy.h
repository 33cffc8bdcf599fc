#pragma once

#include "services/http/dio_exception.h"
#include "services/http/dio_request_options.h"
#include "services/http/dio_response.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

class DioClient;
class DioNotices;
class TokenRefreshFlight;

// What keeps the session of DioClient's requests alive: the request step's session part (the
// proactive refresh, the bearer token, the delegation pair), the plan for a 401 (one re-send
// after a token refresh, or the session expiry that signs out) and the single-flight refresh.
// The session itself (tokens, session fetch, sign-out) it reaches through the installed
// SessionHooks. Runs on the UI thread only.
class DioSessionPolicy {
public:
    using SignOutFunction = std::function<QCoro::Task<void>(const QString &reason)>;
    using SessionRefreshFunction = std::function<QCoro::Task<void>()>;

    // `client` sends the refresh request and the re-send; `notices` tells the user.
    DioSessionPolicy(DioClient &client, DioNotices &notices);
    ~DioSessionPolicy();

    // Renews an expired access token first, then adds the bearer token and the delegation pair.
    QCoro::Task<void> authorize(DioRequestOptions &options, const QUrl &uri);
    // Follows the plan for the failure: a response when a refresh and a re-send healed a 401,
    // none when the failure stands. `toastWanted`: the status toast is still to be shown.
    QCoro::Task<std::optional<DioResponse>> handleError(const DioException &error, bool toastWanted);

    // True when the access token is not expired or a refresh succeeded.
    QCoro::Task<bool> ensureValidToken();
    // The single-flight token refresh: every caller that comes while one runs gets its result.
    QCoro::Task<bool> attemptTokenRefresh();

    bool isSessionExpiryInProgress() const { return m_sessionExpiryInProgress; }

    void setSignOut(SignOutFunction signOut) { m_signOut = std::move(signOut); }
    void setSessionRefresh(SessionRefreshFunction refresh) { m_sessionRefresh = std::move(refresh); }

private:
    QCoro::Task<bool> isAccessTokenExpired();
    QCoro::Task<bool> runTokenRefresh();
    QCoro::Task<void> clearAllTokens();
    void refreshSessionContextInBackground();
    void addDelegationHeaders(DioRequestOptions &options, const QUrl &uri) const;

    QCoro::Task<std::optional<DioResponse>> handle401(const DioException &error, bool statusToastPending);
    bool shouldLogoutOn401(const DioException &error) const;
    QCoro::Task<void> handleTokenExpiration(const QString &reason, const QString &path);

    DioClient &m_client;
    DioNotices &m_notices;
    bool m_sessionExpiryInProgress = false;
    std::shared_ptr<TokenRefreshFlight> m_refreshInFlight;
    // Counts successful refreshes, so a request that used an older token knows one happened.
    quint64 m_refreshGeneration = 0;
    SignOutFunction m_signOut;
    SessionRefreshFunction m_sessionRefresh;
};

} // namespace solmek
