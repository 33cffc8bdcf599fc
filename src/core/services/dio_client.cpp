/*
 * Sends HTTP requests through one shared network manager. The verb methods fill in the request
 * options and hand them to fetch, which resolves the address, lets requestStep renew the token and
 * add headers, and then awaits send. There the signals of the reply are boiled down to one
 * response or one DioException. A failure passes through errorStep, which may still supply a
 * response; otherwise it is thrown to the caller. The token refresh generation is shared between
 * requests, so requestStep compares it across its suspension points.
 */
#include "services/dio_client.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "services/file_logger.h"
#include "services/log_redactor.h"
#include "services/token_refresh_flight.h"
#include "services/token_store.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace solmek {

namespace {

constexpr int kLoggedBodyLimit = 200;

QByteArray jsonBytes(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // Scalars: serialise inside a list and strip the brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Dropping the first and last byte leaves the bare value: ["a"] becomes "a" with its quotes,
    // and [null] becomes null.
    return wrapped.mid(1, wrapped.size() - 2);
}

// Names and values are encoded separately, so a '&' or '=' inside them cannot be taken for a
// separator: the field a with the value "b&c d" gives a=b%26c%20d. Fields keep their order, and
// repeated names stay repeated.
QByteArray formBytes(const DioFields &fields)
{
    QByteArrayList parts;
    for (const auto &f : fields)
        parts << QUrl::toPercentEncoding(f.first) + '=' + QUrl::toPercentEncoding(f.second);
    return parts.join('&');
}

QString quotedHeaderValue(const QString &value)
{
    QString v = value;
    // Backslashes go first; the other way round, the ones put before quotes would be doubled
    // again. The value a"b comes out as "a\"b".
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    // A line break inside the value would end the header line early and start a new one.
    v.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

// Gives the parsed view of a body and never fails: JSON that does not parse, or that comes without
// a json content type, is returned as text. For the bytes type the value stays null, and the
// caller reads the raw bytes of the response instead.
QJsonValue decodeBody(const QByteArray &bytes, const QString &contentType, DioResponseType type)
{
    if (type == DioResponseType::bytes)
        return {};
    if (bytes.isEmpty())
        return type == DioResponseType::plain ? QJsonValue(QString()) : QJsonValue();
    const QString text = QString::fromUtf8(bytes);
    if (type == DioResponseType::json && contentType.contains(QStringLiteral("json"), Qt::CaseInsensitive)) {
        QJsonParseError error{};
        const QByteArray trimmed = bytes.trimmed();
        if (trimmed.startsWith('{') || trimmed.startsWith('[')) {
            const QJsonDocument doc = QJsonDocument::fromJson(trimmed, &error);
            if (error.error == QJsonParseError::NoError)
                return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
        } else {
            // A bare scalar is parsed as the only element of a list, so the body 42 is read as
            // [42] and gives 42. The size check turns down a body such as 1,2, which would parse
            // as a list of two; it falls through to the text.
            const QJsonDocument doc = QJsonDocument::fromJson('[' + trimmed + ']', &error);
            if (error.error == QJsonParseError::NoError && doc.array().size() == 1)
                return doc.array().first();
        }
    }
    return text;
}

// The three named codes lie inside the transport range tested further down, so they have to be
// picked out first or they would all become connectionError.
DioExceptionType typeForNetworkError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return DioExceptionType::badCertificate;
    case QNetworkReply::OperationCanceledError:
        return DioExceptionType::cancel;
    case QNetworkReply::TimeoutError:
        return DioExceptionType::connectionTimeout;
    default:
        break;
    }
    // Transport (1-99) and proxy (101-199) failures: the server was not reached or went away.
    if (error >= QNetworkReply::ConnectionRefusedError && error <= QNetworkReply::UnknownProxyError)
        return DioExceptionType::connectionError;
    return DioExceptionType::unknown;
}

// What one transfer shares with the signal handlers of its reply.
struct Transfer {
    std::optional<DioExceptionType> abortKind;
    QString abortMessage;
    QByteArray body;
    std::unique_ptr<QSaveFile> file;
    QString fileError;
};

} // namespace

DioClient &DioClient::instance()
{
    // Lives until the process ends; nothing destroys it.
    static DioClient *client = new DioClient();
    return *client;
}

DioClient::DioClient() : QObject(nullptr), m_network(new QNetworkAccessManager(this))
{
    // Redirects are followed, but not from https to plain http.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QString DioClient::baseUrlFor(MicroserviceHost host)
{
    switch (host) {
    case MicroserviceHost::api: return EnvConfig::apiBaseUrl();
    case MicroserviceHost::auth: return EnvConfig::authBaseUrl();
    case MicroserviceHost::ai: return EnvConfig::aiBaseUrl();
    case MicroserviceHost::sm: return EnvConfig::smBaseUrl();
    }
    return EnvConfig::apiBaseUrl();
}

// Absolute addresses pass unchanged, whatever the case of their scheme. A path for the default
// host stays relative, and resolve puts the base in front of it later; for another host the base
// is added here. Exactly one slash is put between the two: a base ending in "/" and the path
// "v1/a" join as "/v1/a" after the host.
QString DioClient::url(const QString &path, MicroserviceHost host)
{
    const QString lower = path.toLower();
    for (const char *scheme : {"http://", "https://", "ws://", "wss://"}) {
        if (lower.startsWith(QLatin1String(scheme)))
            return path;
    }
    const QString relative = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    if (host == defaultHost)
        return relative;
    QString base = baseUrlFor(host);
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + relative;
}

QCoro::Task<void> DioClient::init()
{
    // Only a flag is kept, so a second call returns before it logs anything.
    if (m_initialized)
        co_return;
    qDebug().noquote() << QStringLiteral("[DioClient] Initializing interceptors...");
    m_initialized = true;
}

// This is a plain function, not a coroutine: the path is copied into the options before fetch
// starts, so the caller's string need not outlive the call. The other verb methods work the same
// way.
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
    // Unlike the other verb methods, this one keeps a method that the caller has set, so a
    // download can also be a POST, for instance.
    if (options.method.isEmpty())
        options.method = QStringLiteral("GET");
    options.path = path;
    options.savePath = savePath;
    // Set whatever the caller asked for, so that decodeBody does not try to parse the content. The
    // body of a failed download is therefore found in the response's bytes, not in its data.
    options.responseType = DioResponseType::bytes;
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
    if (!options.queryParameters.isEmpty()) {
        // Parameters are added to a query that the path already carries: "/a?x=1" with y=2 gives
        // x=1&y=2. The text is built fully encoded, so an encoded '&' in a value stays encoded
        // when the query is set.
        QString query = uri.query(QUrl::FullyEncoded);
        for (const auto &q : options.queryParameters) {
            if (!query.isEmpty())
                query += QLatin1Char('&');
            query += QString::fromLatin1(QUrl::toPercentEncoding(q.first)) + QLatin1Char('=') +
                     QString::fromLatin1(QUrl::toPercentEncoding(q.second));
        }
        uri.setQuery(query, QUrl::StrictMode);
    }
    return uri;
}

// The options are taken by value and live in this coroutine's frame, which lets requestStep change
// them by reference and send read them across suspensions. An exception from requestStep goes
// straight to the caller, as it is awaited outside the try block.
QCoro::Task<DioResponse> DioClient::fetch(DioRequestOptions options)
{
    const QUrl uri = resolve(options);
    co_await requestStep(options, uri);

    // The failure is stored and handled after the catch blocks, because co_await is not allowed
    // inside a handler. Other standard exceptions are wrapped as unknown, so errorStep sees a
    // single type.
    std::optional<DioException> failure;
    try {
        DioResponse response = co_await send(options, uri);
        responseStep(response, uri);
        co_return response;
    } catch (const DioException &e) {
        failure = e;
    } catch (const std::exception &e) {
        failure = DioException(DioExceptionType::unknown, options, QString::fromUtf8(e.what()));
    }
    std::optional<DioResponse> resolved = co_await errorStep(*failure, uri);
    if (resolved)
        co_return std::move(*resolved);
    throw *failure;
}

// Adds to the options what the request needs before it is sent. With skipAuthInterceptor set, the
// expiry check, the bearer token and the delegation headers are left out, while the client type
// and brand headers are still added.
QCoro::Task<void> DioClient::requestStep(DioRequestOptions &options, const QUrl &uri)
{
    QString line = QStringLiteral("[REQUEST] ") + options.method + QLatin1Char(' ') + LogRedactor::redactUrl(uri);
    if (!options.body.isEmpty()) {
        const QString text = LogRedactor::bodyText(options.body);
        line += QStringLiteral(" [Data: ") +
                (text.size() > kLoggedBodyLimit ? text.left(kLoggedBodyLimit) + QStringLiteral("...]") : text + QLatin1Char(']'));
    }
    // The log never fails a request: a write failure is only a debug line.
    FileLogger::logDetached(line);

    const QString path = LogRedactor::redactText(options.path);
    if (!options.flag(DioExtra::skipAuthInterceptor)) {
        // Remembered before the first suspension. If the number has moved by the time the expiry
        // is known and no refresh is running, the token was renewed meanwhile and a second refresh
        // would be wasted. A refresh still in flight leads into attemptTokenRefresh even then.
        const quint64 generationBefore = m_refreshGeneration;
        if (co_await isAccessTokenExpired()) {
            // Another refresh that completed while the expiry was read already renewed the token.
            if (m_refreshInFlight || m_refreshGeneration == generationBefore) {
                const auto expiresAt = co_await TokenStore::read(TokenStore::expiresAtKey);
                qDebug().noquote() << QStringLiteral("[DioClient] Token expired (expires_at=") +
                                          expiresAt.value_or(QStringLiteral("null")) + QStringLiteral(", now=") +
                                          QString::number(QDateTime::currentMSecsSinceEpoch()) +
                                          QStringLiteral(") — refreshing before ") + path;
                if (!co_await attemptTokenRefresh())
                    qDebug().noquote() << QStringLiteral("[DioClient] Proactive refresh FAILED — continuing with stale token for ") + path;
            }
        }
        // Taken after the possible refresh and before the token is read, so the request carries
        // the generation that was current at this point.
        options.extra.insert(QStringLiteral("_tokenGeneration"), m_refreshGeneration);
        // Read again from the store, because a refresh above may have replaced it. Without a token
        // the request still goes out, only without an Authorization header.
        const auto token = co_await TokenStore::readNonEmpty(TokenStore::accessTokenKey);
        FileLogger::logDetached(QStringLiteral("[DIO_REQ] path=") + path + QStringLiteral(" token_present=") +
                                (token ? QStringLiteral("true") : QStringLiteral("false")));
        if (token)
            options.setHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
        addDelegationHeaders(options, uri);
    }
    options.setHeader(QStringLiteral("x-client-type"), QStringLiteral("MOBILE"));
    options.setHeader(QStringLiteral("X-Brand"), BrandConfig::effectiveBrand());
}

void DioClient::responseStep(const DioResponse &response, const QUrl &uri)
{
    FileLogger::logDetached(QStringLiteral("[RESPONSE] ") + response.requestOptions.method + QLatin1Char(' ') +
                            LogRedactor::redactUrl(uri) + QStringLiteral(" - ") + QString::number(response.statusCode));
}

QCoro::Task<DioResponse> DioClient::send(const DioRequestOptions &options, const QUrl &uri)
{
    // requestStep may have suspended for a while, so the token may be cancelled or the owner gone
    // by now. Their signals have then already fired, and the connections made further down would
    // never hear them.
    if ((options.cancelToken && options.cancelToken->isCancelled()) || (options.hasOwner() && !options.owner()))
        throw DioException(DioExceptionType::cancel, options, QStringLiteral("The request was cancelled"));

    QNetworkRequest request(uri);
    QByteArray payload;
    std::unique_ptr<QHttpMultiPart> multipart;
    const DioBody &body = options.body;
    QString contentType = options.header(QStringLiteral("Content-Type"));
    switch (body.kind()) {
    case DioBody::Kind::none:
        break;
    case DioBody::Kind::json:
        payload = jsonBytes(body.jsonValue());
        if (contentType.isEmpty())
            contentType = QStringLiteral("application/json");
        break;
    case DioBody::Kind::text:
    case DioBody::Kind::bytes:
        payload = body.raw();
        if (contentType.isEmpty())
            contentType = body.contentType();
        break;
    case DioBody::Kind::form:
        payload = formBytes(body.fields());
        if (contentType.isEmpty())
            contentType = body.contentType();
        break;
    case DioBody::Kind::multipart: {
        multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        for (const auto &field : body.formData().fields) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=") + quotedHeaderValue(field.first));
            part.setBody(field.second.toUtf8());
            multipart->append(part);
        }
        for (const DioMultipartFile &file : body.formData().files) {
            QHttpPart part;
            const QString fileName = file.fileName.isEmpty() ? QFileInfo(file.filePath).fileName() : file.fileName;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=") + quotedHeaderValue(file.field) +
                               QStringLiteral("; filename=") + quotedHeaderValue(fileName));
            part.setHeader(QNetworkRequest::ContentTypeHeader, file.contentType);
            if (!file.filePath.isEmpty()) {
                // The part does not own its device, so the file is made a child of the multipart
                // object. It stays open while the upload reads from it, and it is freed with the
                // multipart when opening fails and the exception leaves.
                auto *device = new QFile(file.filePath, multipart.get());
                if (!device->open(QIODevice::ReadOnly))
                    throw DioException(DioExceptionType::unknown, options,
                                       QStringLiteral("Cannot read ") + file.filePath + QStringLiteral(": ") + device->errorString());
                part.setBodyDevice(device);
            } else {
                part.setBody(file.bytes);
            }
            multipart->append(part);
        }
        // The multipart object writes its own Content-Type with the boundary.
        contentType.clear();
        break;
    }
    }
    for (const auto &h : options.headers) {
        // Content-Type is held back here and written once below, since the body kind may have
        // supplied a default or cleared it.
        if (h.first.compare(QStringLiteral("Content-Type"), Qt::CaseInsensitive) != 0)
            request.setRawHeader(h.first.toLatin1(), h.second.toUtf8());
    }
    if (!contentType.isEmpty())
        request.setRawHeader("Content-Type", contentType.toUtf8());

    // TLS errors are never ignored: the handshake fails and the request ends as badCertificate.
    const QByteArray verb = options.method.toUpper().toLatin1();
    QNetworkReply *reply = nullptr;
    if (multipart) {
        reply = m_network->sendCustomRequest(request, verb, multipart.get());
        // The reply reads the multipart during the whole upload, so ownership moves to it. This
        // happens only after the send call has returned the reply.
        multipart.release()->setParent(reply);
    } else if (body.kind() == DioBody::Kind::none) {
        reply = m_network->sendCustomRequest(request, verb);
    } else {
        reply = m_network->sendCustomRequest(request, verb, payload);
    }
    // Deletion is left to the event loop, because this coroutine can resume from inside the
    // reply's own finished signal, where a direct delete would destroy the sender. The guard also
    // covers the exits by exception.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> replyGuard(reply, [](QNetworkReply *r) { r->deleteLater(); });

    auto transfer = std::make_shared<Transfer>();
    // The first cause wins, and later timers or cancellations change nothing. The cause must be
    // stored before abort(), which ends the reply as a plain cancelled operation and can resume
    // the waiting coroutine at once.
    auto abortWith = [reply, transfer](DioExceptionType kind, const QString &message) {
        if (transfer->abortKind || reply->isFinished())
            return;
        transfer->abortKind = kind;
        transfer->abortMessage = message;
        reply->abort();
    };

    // Time-outs: connecting, then sending (between upload steps), then receiving (between chunks).
    const auto makeTimer = [reply, abortWith](std::chrono::milliseconds interval, DioExceptionType kind, const QString &message) {
        auto *timer = new QTimer(reply);
        timer->setSingleShot(true);
        timer->setInterval(interval);
        QObject::connect(timer, &QTimer::timeout, reply, [abortWith, kind, message] { abortWith(kind, message); });
        return timer;
    };
    const auto connectTimeout = options.connectTimeout.value_or(defaultTimeout);
    const auto sendTimeout = options.sendTimeout.value_or(defaultTimeout);
    const auto receiveTimeout = options.receiveTimeout.value_or(defaultTimeout);
    QTimer *connectTimer = makeTimer(connectTimeout, DioExceptionType::connectionTimeout,
                                     QStringLiteral("The connection took longer than %1 ms").arg(connectTimeout.count()));
    QTimer *sendTimer = makeTimer(sendTimeout, DioExceptionType::sendTimeout,
                                  QStringLiteral("Sending took longer than %1 ms").arg(sendTimeout.count()));
    QTimer *receiveTimer = makeTimer(receiveTimeout, DioExceptionType::receiveTimeout,
                                     QStringLiteral("Receiving took longer than %1 ms").arg(receiveTimeout.count()));
    const bool hasBody = body.kind() != DioBody::Kind::none;
    // An interval of 0 leaves the timer off, meaning no limit; a started timer with that interval
    // would fire on the next pass of the event loop.
    auto restart = [](QTimer *timer, std::chrono::milliseconds interval) {
        if (interval.count() > 0)
            timer->start();
    };
    // Called from several signals, since a plain http connection never emits encrypted. Only the
    // first call acts, as it stops the connect timer. A request with a body goes on to the send
    // timer, one without goes straight to the receive timer.
    auto connected = [=] {
        if (!connectTimer->isActive())
            return;
        connectTimer->stop();
        if (hasBody)
            restart(sendTimer, sendTimeout);
        else
            restart(receiveTimer, receiveTimeout);
    };
    // Each call starts the receive timer afresh, so the limit applies to the gap between signs of
    // life and not to the whole transfer: with 10000 ms, a download of one minute passes if a
    // chunk arrives every 5 seconds.
    auto receiving = [=] {
        connected();
        sendTimer->stop();
        restart(receiveTimer, receiveTimeout);
    };
    restart(connectTimer, connectTimeout);
    QObject::connect(reply, &QNetworkReply::encrypted, reply, connected);
    QObject::connect(reply, &QNetworkReply::requestSent, reply, receiving);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, receiving);
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [=, onSend = options.onSendProgress](qint64 sent, qint64 total) {
        connected();
        // Restarted only while it runs, so a late progress signal cannot bring the send timer back
        // after receiving has stopped it.
        if (sendTimer->isActive())
            restart(sendTimer, sendTimeout);
        // A total of 0 or below gives no usable share for a progress display, so such signals are
        // not passed on.
        if (onSend && total > 0)
            onSend(sent, total);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [=, onReceive = options.onReceiveProgress](qint64 received, qint64 total) {
        receiving();
        if (onReceive)
            onReceive(received, total);
    });

    // Streams a download straight to disk; everything else is kept in memory.
    const QString savePath = options.savePath;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, savePath, abortWith] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray chunk = reply->readAll();
        // Bodies of other statuses are kept in memory even for a download, so an error page never
        // lands in the target file and can still be read from the exception.
        if (savePath.isEmpty() || status < 200 || status > 299) {
            transfer->body += chunk;
            return;
        }
        if (!transfer->file) {
            QDir().mkpath(QFileInfo(savePath).absolutePath());
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // transfer that breaks off leaves an existing file as it was.
            transfer->file = std::make_unique<QSaveFile>(savePath);
            if (!transfer->file->open(QIODevice::WriteOnly)) {
                transfer->fileError = transfer->file->errorString();
                abortWith(DioExceptionType::unknown, QStringLiteral("Cannot write ") + savePath + QStringLiteral(": ") + transfer->fileError);
                return;
            }
        }
        if (transfer->file->write(chunk) != chunk.size()) {
            transfer->fileError = transfer->file->errorString();
            abortWith(DioExceptionType::unknown, QStringLiteral("Cannot write ") + savePath + QStringLiteral(": ") + transfer->fileError);
        }
    });

    // Cancellation: by the token, or by the death of the object that owns the request.
    if (options.cancelToken) {
        QObject::connect(options.cancelToken.get(), &DioCancelToken::cancelled, reply,
                         [abortWith, token = options.cancelToken.get()] { abortWith(DioExceptionType::cancel, token->reason()); });
    }
    if (options.hasOwner() && options.owner()) {
        QObject::connect(options.owner(), &QObject::destroyed, reply,
                         [abortWith] { abortWith(DioExceptionType::cancel, QStringLiteral("The owner of the request was destroyed")); });
    }

    // A reply that has already finished will not emit the signal again, and waiting for it would
    // never end.
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    connectTimer->stop();
    sendTimer->stop();
    receiveTimer->stop();

    // Tested before the network error, which after abort() only says cancelled: a receive time-out
    // would otherwise be reported as a cancellation.
    if (transfer->abortKind) {
        if (transfer->file)
            transfer->file->cancelWriting();
        throw DioException(*transfer->abortKind, options, transfer->abortMessage);
    }

    const QNetworkReply::NetworkError networkError = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Content, protocol and server errors come with an HTTP status: those are answers.
    const bool answered = status != 0 && networkError >= QNetworkReply::ContentAccessDenied;
    if (networkError != QNetworkReply::NoError && !answered) {
        if (transfer->file)
            transfer->file->cancelWriting();
        throw DioException(typeForNetworkError(networkError), options, reply->errorString());
    }

    transfer->body += reply->readAll();
    DioResponse response;
    response.statusCode = status;
    response.statusMessage = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    response.headers = reply->rawHeaderPairs();
    response.realUri = reply->url();
    response.requestOptions = options;
    response.bytes = transfer->body;
    response.data = decodeBody(transfer->body, response.header(QStringLiteral("Content-Type")), options.responseType);
    if (status >= 200 && status <= 299 && !savePath.isEmpty()) {
        // A successful answer without a body never reached the readyRead handler, so the file is
        // created here and ends up empty.
        if (!transfer->file) {
            QDir().mkpath(QFileInfo(savePath).absolutePath());
            transfer->file = std::make_unique<QSaveFile>(savePath);
            if (!transfer->file->open(QIODevice::WriteOnly))
                transfer->fileError = transfer->file->errorString();
        }
        // The short circuit matters: commit() runs only when no earlier file error was recorded,
        // and the message then takes whichever error text exists.
        if (!transfer->fileError.isEmpty() || !transfer->file->commit())
            throw DioException(DioExceptionType::unknown, options,
                               QStringLiteral("Cannot write ") + savePath + QStringLiteral(": ") +
                                   (transfer->fileError.isEmpty() ? transfer->file->errorString() : transfer->fileError));
        response.bytes.clear();
    }
    // Anything outside 200 to 299 is a failure, including a redirect status that was not followed.
    // The exception carries the full response, so the caller can still read its status, headers
    // and body.
    if (status < 200 || status > 299) {
        if (transfer->file)
            transfer->file->cancelWriting();
        throw DioException(DioExceptionType::badResponse, options,
                           QStringLiteral("The request failed with status code ") + QString::number(status), response);
    }
    co_return response;
}

} // namespace solmek
