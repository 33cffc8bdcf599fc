#pragma once

#include "services/http/dio_exception.h"
#include "services/http/dio_request_options.h"
#include "services/http/dio_response.h"
#include "services/http/dio_transport.h"
#include "services/http/microservice_host.h"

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

class DioNotices;
class DioSessionPolicy;

// The one HTTP client of the application. Every request passes the request step (log line,
// proactive token refresh, bearer token, delegation pair, client and brand headers), the
// response step (log line) or the error step (log line, reconnect and status toasts, the 401
// rules with one re-send after a token refresh, session expiry, the 403 brand rule).
// Failures reach callers as DioException. Runs on the UI thread only.
//
// The work is done by three parts: DioTransport (the wire), DioSessionPolicy (the session)
// and DioNotices (what the user is told).
class DioClient : public QObject {
    Q_OBJECT
public:
    static DioClient &instance();

    static constexpr MicroserviceHost defaultHost = MicroserviceHost::api;
    static constexpr std::chrono::milliseconds defaultTimeout = DioTransport::defaultTimeout;

    // Full URLs stay as they are; a path is made absolute ("/" in front) and, for a host other
    // than the API host, prefixed with that host's base URL.
    static QString url(const QString &path, MicroserviceHost host = defaultHost);
    static QString baseUrlFor(MicroserviceHost host);

    // Once per process; later calls do nothing.
    QCoro::Task<void> init();
    bool isInitialized() const { return m_initialized; }

    // The underlying client.
    QNetworkAccessManager &dio();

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
    // A GET whose 2xx body goes to `sink` chunk by chunk as it arrives (the answer's body stays
    // empty). A failing answer passes the error step like any other before a chunk is handed
    // out, so a 401 is refreshed and re-sent first. The cancel token aborts it; the time-outs
    // apply between chunks.
    QCoro::Task<DioResponse> getStream(const QString &path, DioChunkSink sink, DioRequestOptions options = {});

    // True when the access token is valid for more than TokenStore::expiryMargin or a refresh
    // succeeded.
    QCoro::Task<bool> ensureValidToken();
    // The single-flight token refresh, for AuthService::refreshTokens.
    QCoro::Task<bool> refreshTokens();

    bool isSessionExpiryInProgress() const;

    // Test-only: replace what the session expiry calls to sign out (AuthService::signOut by
    // default) and what a successful refresh calls to refetch the session in the background.
    using SignOutFunction = std::function<QCoro::Task<void>(const QString &reason)>;
    using SessionRefreshFunction = std::function<QCoro::Task<void>()>;
    void setSignOutForTesting(SignOutFunction signOut);
    void setSessionRefreshForTesting(SessionRefreshFunction refresh);

private:
    DioClient();
    ~DioClient() override;

    QUrl resolve(const DioRequestOptions &options) const;
    QCoro::Task<void> requestStep(DioRequestOptions &options, const QUrl &uri);
    void responseStep(const DioResponse &response, const QUrl &uri);
    QCoro::Task<std::optional<DioResponse>> errorStep(const DioException &error, const QUrl &uri);

    bool m_initialized = false;
    std::unique_ptr<DioTransport> m_transport;
    std::unique_ptr<DioNotices> m_notices;
    std::unique_ptr<DioSessionPolicy> m_session;
};

} // namespace solmek
