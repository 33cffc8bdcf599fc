/*
 * Runs each HTTP request through one path: the verb methods fill in the options, fetch resolves
 * the URL, runs the request step, hands the request to the transport, and ends in the response
 * step or the error step. The verb methods are plain functions that return fetch's task, so the
 * whole request lives in fetch's coroutine frame. The session policy and the notices are shared by
 * all requests of the single instance. The error step may turn a failure into an answer; otherwise
 * the failure is thrown to the caller.
 */
#include "services/http/dio_client.h"
#include "config/brand_config.h"

#include "config/env_config.h"
#include "services/http/dio_error_text.h"
#include "services/http/dio_notices.h"
#include "services/http/dio_session_policy.h"
#include "services/logging/file_logger.h"
#include "services/logging/log_redactor.h"

#include <QDebug>
#include <QJsonDocument>
#include <QNetworkAccessManager>

namespace solmek {

namespace {

// Counted in characters of the redacted text, not in bytes: a text of 250 is logged as its first
// 200 followed by "...]".
constexpr int kLoggedBodyLimit = 200;

// JSON is serialized compactly just to be measured, so {"a":1} counts 7 bytes. Kinds without a
// case of their own count as 0.
qsizetype bodySize(const DioBody &body)
{
    switch (body.kind()) {
    case DioBody::Kind::json:
        return QJsonDocument::fromVariant(body.jsonValue().toVariant()).toJson(QJsonDocument::Compact).size();
    case DioBody::Kind::text:
    case DioBody::Kind::bytes: return body.raw().size();
    default: return 0;
    }
}

} // namespace

DioClient &DioClient::instance()
{
    // Lives until the process ends; nothing destroys it.
    static DioClient *client = new DioClient();
    return *client;
}

// Members are built in the order the header declares them, not the order written here. m_session
// receives a reference to *m_notices, so m_notices has to stay declared before it; it is then also
// destroyed after it.
DioClient::DioClient()
    : QObject(nullptr),
      m_transport(std::make_unique<DioTransport>(this)),
      m_notices(std::make_unique<DioNotices>()),
      m_session(std::make_unique<DioSessionPolicy>(*this, *m_notices))
{
}

// Defined here because the header only forward-declares DioNotices and DioSessionPolicy, and
// unique_ptr needs the complete types to delete them.
DioClient::~DioClient() = default;

QNetworkAccessManager &DioClient::dio() { return m_transport->network(); }

QCoro::Task<bool> DioClient::ensureValidToken() { return m_session->ensureValidToken(); }

QCoro::Task<bool> DioClient::refreshTokens() { return m_session->attemptTokenRefresh(); }

bool DioClient::isSessionExpiryInProgress() const { return m_session->isSessionExpiryInProgress(); }

void DioClient::setSignOutForTesting(SignOutFunction signOut) { m_session->setSignOut(std::move(signOut)); }

void DioClient::setSessionRefreshForTesting(SessionRefreshFunction refresh)
{
    m_session->setSessionRefresh(std::move(refresh));
}

QString DioClient::baseUrlFor(MicroserviceHost host)
{
    switch (host) {
    case MicroserviceHost::api: return EnvConfig::apiBaseUrl();
    case MicroserviceHost::auth: return EnvConfig::authBaseUrl();
    case MicroserviceHost::ai: return EnvConfig::aiBaseUrl();
    case MicroserviceHost::sm: return EnvConfig::smBaseUrl();
    }
    // Reached only by a value outside the enum. With no default in the switch, the compiler can
    // warn when a new host lacks a case.
    return EnvConfig::apiBaseUrl();
}

QString DioClient::url(const QString &path, MicroserviceHost host)
{
    // The lower-cased copy serves the scheme comparison alone; a full URL is returned with its own
    // spelling.
    const QString lower = path.toLower();
    for (const char *scheme : {"http://", "https://", "ws://", "wss://"}) {
        if (lower.startsWith(QLatin1String(scheme)))
            return path;
    }
    const QString relative = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    // An API path stays relative here, "users" becoming "/users"; resolve adds the API base later.
    // For the other hosts the base is added below, and resolve then recognises the result as a
    // full URL.
    if (host == defaultHost)
        return relative;
    QString base = baseUrlFor(host);
    // The relative part begins with a slash, so one at the end of the base would double it.
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + relative;
}

QCoro::Task<void> DioClient::init()
{
    if (m_initialized)
        co_return;
    qDebug().noquote() << QStringLiteral("[DioClient] Initializing interceptors...");
    m_initialized = true;
}

// The path is copied into the options before fetch starts, and fetch takes the options by value,
// so the caller's string need not outlive this call. Method and path set in the caller's options
// are overwritten.
QCoro::Task<DioResponse> DioClient::get(const QString &path, DioRequestOptions options)
{
    options.method = QStringLiteral("GET");
    options.path = path;
    return fetch(std::move(options));
}

QCoro::Task<DioResponse> DioClient::post(const QString &path, DioBody body, DioRequestOptions options)
{
    options.method = QStringLiteral("POST");
    options.path = path;
    options.body = std::move(body);
    return fetch(std::move(options));
}

QCoro::Task<DioResponse> DioClient::put(const QString &path, DioBody body, DioRequestOptions options)
{
    options.method = QStringLiteral("PUT");
    options.path = path;
    options.body = std::move(body);
    return fetch(std::move(options));
}

QCoro::Task<DioResponse> DioClient::patch(const QString &path, DioBody body, DioRequestOptions options)
{
    options.method = QStringLiteral("PATCH");
    options.path = path;
    options.body = std::move(body);
    return fetch(std::move(options));
}

QCoro::Task<DioResponse> DioClient::del(const QString &path, DioBody body, DioRequestOptions options)
{
    options.method = QStringLiteral("DELETE");
    options.path = path;
    options.body = std::move(body);
    return fetch(std::move(options));
}

QCoro::Task<DioResponse> DioClient::upload(const QString &path, const DioFormData &formData, DioRequestOptions options)
{
    options.method = QStringLiteral("POST");
    options.path = path;
    options.body = DioBody(formData);
    return fetch(std::move(options));
}

QCoro::Task<DioResponse> DioClient::download(const QString &path, const QString &savePath, DioRequestOptions options)
{
    // Unlike in the other verb methods, a method chosen by the caller is kept, so a file can also
    // be fetched with a POST.
    if (options.method.isEmpty())
        options.method = QStringLiteral("GET");
    options.path = path;
    options.savePath = savePath;
    options.responseType = DioResponseType::bytes;
    return fetch(std::move(options));
}

QCoro::Task<DioResponse> DioClient::getStream(const QString &path, DioChunkSink sink, DioRequestOptions options)
{
    options.method = QStringLiteral("GET");
    options.path = path;
    // A failing answer's body is read as usual, so the error step sees its JSON.
    options.responseType = DioResponseType::json;
    options.onChunk = std::move(sink);
    return fetch(std::move(options));
}

QUrl DioClient::resolve(const DioRequestOptions &options) const
{
    QString text = url(options.path);
    if (!text.contains(QStringLiteral("://"))) {
        QString base = EnvConfig::apiBaseUrl();
        if (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        text = base + text;
    }
    QUrl uri(text);
    // Parameters are added to a query the path already has: "/a?x=1" with y = "b c" ends as
    // "x=1&y=b%20c". Repeated names are all kept, in list order.
    if (!options.queryParameters.isEmpty()) {
        QString query = uri.query(QUrl::FullyEncoded);
        for (const auto &q : options.queryParameters) {
            if (!query.isEmpty())
                query += QLatin1Char('&');
            // Names and values are encoded separately, so an "&" or "=" inside a value becomes %26
            // or %3D and cannot split the pair.
            query += QString::fromLatin1(QUrl::toPercentEncoding(q.first)) + QLatin1Char('=') +
                     QString::fromLatin1(QUrl::toPercentEncoding(q.second));
        }
        uri.setQuery(query, QUrl::StrictMode);
    }
    return uri;
}

QCoro::Task<DioResponse> DioClient::fetch(DioRequestOptions options)
{
    const QUrl uri = resolve(options);
    // Outside the try block: an exception from the request step goes straight to the caller,
    // without the error step's log line or toasts.
    co_await requestStep(options, uri);

    // C++ does not allow co_await inside a catch handler, so the failure is stored here and the
    // error step awaited after the handlers.
    std::optional<DioException> failure;
    try {
        DioResponse response = co_await m_transport->send(options, uri);
        responseStep(response, uri);
        co_return response;
    } catch (const DioException &e) {
        failure = e;
    } catch (const std::exception &e) {
        // Wrapped so that the error step and the callers deal with one exception type, with the
        // request's options attached.
        failure = DioException(DioExceptionType::unknown, options, QString::fromUtf8(e.what()));
    }
    // A value here is an answer the session rules obtained after all; the caller gets it as if the
    // first attempt had succeeded.
    std::optional<DioResponse> resolved = co_await errorStep(*failure, uri);
    if (resolved)
        co_return std::move(*resolved);
    throw *failure;
}

QCoro::Task<void> DioClient::requestStep(DioRequestOptions &options, const QUrl &uri)
{
    QString line = QStringLiteral("[REQUEST] ") + options.method + QLatin1Char(' ') + LogRedactor::redactUrl(uri);
    // With this flag the log gets only the size of the body, none of its content.
    if (!options.body.isEmpty() && options.flag(DioExtra::logBodySizeOnly)) {
        line += QStringLiteral(" [Data: <") + QString::number(bodySize(options.body)) + QStringLiteral(" bytes>]");
    } else if (!options.body.isEmpty()) {
        const QString text = LogRedactor::bodyText(options.body);
        line += QStringLiteral(" [Data: ") + (text.size() > kLoggedBodyLimit
                                                  ? text.left(kLoggedBodyLimit) + QStringLiteral("...]")
                                                  : text + QLatin1Char(']'));
    }
    // The log never fails a request: a write failure is only a debug line.
    FileLogger::logDetached(line);

    // The flag skips only the session part; the client and brand headers below are set on every
    // request that gets this far. The log line is already handed over, so a request that fails in
    // authorize still shows in the log.
    if (!options.flag(DioExtra::skipAuthInterceptor))
        co_await m_session->authorize(options, uri);
    options.setHeader(QStringLiteral("x-client-type"), QStringLiteral("MOBILE"));
    options.setHeader(QStringLiteral("X-Brand"), BrandConfig::effectiveBrand());
}

void DioClient::responseStep(const DioResponse &response, const QUrl &uri)
{
    FileLogger::logDetached(QStringLiteral("[RESPONSE] ") + response.requestOptions.method + QLatin1Char(' ') +
                            LogRedactor::redactUrl(uri) + QStringLiteral(" - ") + QString::number(response.statusCode));
}

// Both parameters are references held across a co_await. They stay valid because fetch owns the
// objects and awaits this task to its end.
QCoro::Task<std::optional<DioResponse>> DioClient::errorStep(const DioException &error, const QUrl &uri)
{
    const DioRequestOptions &options = error.requestOptions();
    const QString status = dio::statusText(error);
    const QString body = dio::bodyText(error);
    // A request the app gave up on (its page closed, its feed superseded) did not fail.
    const bool cancelled = error.type() == DioExceptionType::cancel;
    qDebug().noquote() << (cancelled ? QStringLiteral("[DioClient] CANCELLED ")
                                     : QStringLiteral("[DioClient] ERROR ")) +
                              status + QLatin1Char(' ') + options.method + QLatin1Char(' ') + dio::loggedPath(error) +
                              QStringLiteral(": ") + body;
    FileLogger::logDetached((cancelled ? QStringLiteral("[CANCELLED] ") : QStringLiteral("[ERROR] ")) + options.method +
                            QLatin1Char(' ') + LogRedactor::redactUrl(uri) + QStringLiteral(": ") + status +
                            QLatin1Char(' ') + body);

    // The reconnect toast comes first because its result decides whether the session rules may
    // show a status toast: one failure should not raise two.
    const bool reconnectShown = m_notices->offerReconnect(error);
    const bool toastWanted = !reconnectShown && !options.failureLeftToView();
    std::optional<DioResponse> resolved = co_await m_session->handleError(error, toastWanted);
    // Without an answer statusCode() is empty, which never equals 403, so transport failures skip
    // the brand check.
    if (error.statusCode() == 403)
        m_notices->checkBrandMismatch(error);
    co_return resolved;
}

} // namespace solmek
