#pragma once

#include "services/dio_exception.h"
#include "services/dio_request_options.h"
#include "services/dio_response.h"
#include "services/microservice_host.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace solmek {

class TokenRefreshFlight;

// The one HTTP client of the application. Every request passes the request step (log line,
// proactive token refresh, bearer token, delegation pair, client and brand headers), the
// response step (log line) or the error step (log line, reconnect and status toasts, the 401
// rules with one re-send after a token refresh, session expiry, the 403 brand rule).
// Failures reach callers as DioException. Runs on the UI thread only.
class DioClient : public QObject {
    Q_OBJECT
public:
    static DioClient &instance();

    static constexpr MicroserviceHost defaultHost = MicroserviceHost::api;
    static constexpr std::chrono::milliseconds defaultTimeout{120000};

    // Full URLs stay as they are; a path is made absolute ("/" in front) and, for a host other
    // than the API host, prefixed with that host's base URL.
    static QString url(const QString &path, MicroserviceHost host = defaultHost);
    static QString baseUrlFor(MicroserviceHost host);

    // Once per process; later calls do nothing.
    QCoro::Task<void> init();
    bool isInitialized() const { return m_initialized; }

    // The underlying client.
    QNetworkAccessManager &dio() { return *m_network; }

    QCoro::Task<DioResponse> get(const QString &path, DioRequestOptions options = {});
    QCoro::Task<DioResponse> post(const QString &path, DioBody body = {}, DioRequestOptions options = {});
    QCoro::Task<DioResponse> put(const QString &path, DioBody body = {}, DioRequestOptions options = {});
    QCoro::Task<DioResponse> patch(const QString &path, DioBody body = {}, DioRequestOptions options = {});
    QCoro::Task<DioResponse> del(const QString &path, DioBody body = {}, DioRequestOptions options = {});
    // Method, path, body and everything else from the options.
    QCoro::Task<DioResponse> fetch(DioRequestOptions options);
    // A multipart/form-data POST.
    QCoro::Task<DioResponse> upload(const QString &path, const DioFormData &formData, DioRequestOptions options = {});
    // Streams a 2xx answer into savePath (replaced only when the download completes);
    // the answer's body stays null.
    QCoro::Task<DioResponse> download(const QString &path, const QString &savePath, DioRequestOptions options = {});

    // True when the access token is valid for more than 10 s or a refresh succeeded.
    QCoro::Task<bool> ensureValidToken();
    // The single-flight token refresh, for AuthService::refreshTokens.
    QCoro::Task<bool> refreshTokens() { return attemptTokenRefresh(); }

    bool isSessionExpiryInProgress() const { return m_sessionExpiryInProgress; }

    // Test-only: replace what the session expiry calls to sign out (AuthService::signOut by
    // default) and what a successful refresh calls to refetch the session in the background.
    using SignOutFunction = std::function<QCoro::Task<void>(const QString &reason)>;
    using SessionRefreshFunction = std::function<QCoro::Task<void>()>;
    void setSignOutForTesting(SignOutFunction signOut) { m_signOut = std::move(signOut); }
    void setSessionRefreshForTesting(SessionRefreshFunction refresh) { m_sessionRefresh = std::move(refresh); }

private:
    DioClient();

    QUrl resolve(const DioRequestOptions &options) const;
    QCoro::Task<void> requestStep(DioRequestOptions &options, const QUrl &uri);
    void responseStep(const DioResponse &response, const QUrl &uri);
    QCoro::Task<std::optional<DioResponse>> errorStep(const DioException &error, const QUrl &uri);
    QCoro::Task<DioResponse> send(const DioRequestOptions &options, const QUrl &uri);

    // Token refresh and session keeping.
    QCoro::Task<bool> isAccessTokenExpired();
    QCoro::Task<bool> attemptTokenRefresh();
    QCoro::Task<bool> runTokenRefresh();
    QCoro::Task<void> clearAllTokens();
    void refreshSessionContextInBackground();
    void addDelegationHeaders(DioRequestOptions &options, const QUrl &uri) const;

    // Error step pieces.
    bool checkAndShowOAuthReconnect(const DioException &error);
    void showNetworkErrorMessage(const DioException &error);
    QCoro::Task<std::optional<DioResponse>> handle401(const DioException &error, bool statusToastPending);
    bool shouldLogoutOn401(const DioException &error) const;
    void showPermissionDeniedMessage(const DioException &error);
    QCoro::Task<void> handleTokenExpiration(const QString &reason, const QString &path);
    void checkBrandMismatch(const DioException &error);
    void showBrandMismatchDialog(const QString &brand);

    QNetworkAccessManager *m_network = nullptr;
    bool m_initialized = false;
    bool m_sessionExpiryInProgress = false;
    std::shared_ptr<TokenRefreshFlight> m_refreshInFlight;
    // Counts successful refreshes, so a request that used an older token knows one happened.
    quint64 m_refreshGeneration = 0;
    SignOutFunction m_signOut;
    SessionRefreshFunction m_sessionRefresh;
};

} // namespace solmek
