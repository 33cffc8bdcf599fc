#include "services/http/dio_transport.h"

#include "services/http/dio_exception.h"

#include <QCoro/QCoroSignal>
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

#include <array>
#include <memory>

namespace solmek {

namespace {

QByteArray jsonBytes(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // Scalars: serialise inside a list and strip the brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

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
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    // No control character may reach the header line (a file name comes from outside).
    v.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return QLatin1Char('"') + v + QLatin1Char('"');
}

} // namespace

QJsonValue decodeDioBody(const QByteArray &bytes, const QString &contentType, DioResponseType type)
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
            const QJsonDocument doc = QJsonDocument::fromJson('[' + trimmed + ']', &error);
            if (error.error == QJsonParseError::NoError && doc.array().size() == 1)
                return doc.array().first();
        }
    }
    return text;
}

namespace {

DioExceptionType typeForNetworkError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError: return DioExceptionType::badCertificate;
    case QNetworkReply::OperationCanceledError: return DioExceptionType::cancel;
    case QNetworkReply::TimeoutError: return DioExceptionType::connectionTimeout;
    default: break;
    }
    // Transport (1-99) and proxy (101-199) failures: the server was not reached or went away.
    if (error >= QNetworkReply::ConnectionRefusedError && error <= QNetworkReply::UnknownProxyError)
        return DioExceptionType::connectionError;
    return DioExceptionType::unknown;
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

// The request body as the network manager takes it.
struct EncodedBody {
    QByteArray payload;
    std::unique_ptr<QHttpMultiPart> multipart;
    QString contentType; // empty: none to set (the multipart object writes its own)
};

std::unique_ptr<QHttpMultiPart> encodeMultipart(const DioFormData &formData, const DioRequestOptions &options)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    const auto appendFields = [&] {
        for (const auto &field : formData.fields) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=") + quotedHeaderValue(field.first));
            part.setBody(field.second.toUtf8());
            multipart->append(part);
        }
    };
    if (!formData.filesFirst)
        appendFields();
    for (const DioMultipartFile &file : formData.files) {
        QHttpPart part;
        const QString fileName = file.fileName.isEmpty() ? QFileInfo(file.filePath).fileName() : file.fileName;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=") + quotedHeaderValue(file.field) +
                           QStringLiteral("; filename=") + quotedHeaderValue(fileName));
        part.setHeader(QNetworkRequest::ContentTypeHeader, file.contentType);
        if (!file.filePath.isEmpty()) {
            auto *device = new QFile(file.filePath, multipart.get());
            if (!device->open(QIODevice::ReadOnly))
                throw DioException(DioExceptionType::unknown, options,
                                   QStringLiteral("Cannot read ") + file.filePath + QStringLiteral(": ") +
                                       device->errorString());
            part.setBodyDevice(device);
        } else {
            part.setBody(file.bytes);
        }
        multipart->append(part);
    }
    if (formData.filesFirst)
        appendFields();
    return multipart;
}

EncodedBody encodeBody(const DioRequestOptions &options)
{
    const DioBody &body = options.body;
    EncodedBody encoded;
    encoded.contentType = options.header(QStringLiteral("Content-Type"));
    const auto defaultType = [&encoded](const QString &type) {
        if (encoded.contentType.isEmpty())
            encoded.contentType = type;
    };
    switch (body.kind()) {
    case DioBody::Kind::none: break;
    case DioBody::Kind::json:
        encoded.payload = jsonBytes(body.jsonValue());
        defaultType(QStringLiteral("application/json"));
        break;
    case DioBody::Kind::text:
    case DioBody::Kind::bytes:
        encoded.payload = body.raw();
        defaultType(body.contentType());
        break;
    case DioBody::Kind::form:
        encoded.payload = formBytes(body.fields());
        defaultType(body.contentType());
        break;
    case DioBody::Kind::multipart:
        encoded.multipart = encodeMultipart(body.formData(), options);
        // The multipart object writes its own Content-Type with the boundary.
        encoded.contentType.clear();
        break;
    }
    return encoded;
}

// What one transfer shares with the signal handlers of its reply.
struct Transfer {
    explicit Transfer(QNetworkReply *r) : reply(r) {}

    // Ends the transfer with this failure, unless it has ended already.
    void abortWith(DioExceptionType kind, const QString &message)
    {
        if (abortKind || readerClosed || reply->isFinished())
            return;
        abortKind = kind;
        abortMessage = message;
        abortNow();
    }
    // The reader of a streamed body has read enough: the transfer ends normally.
    void closeByReader()
    {
        if (abortKind || readerClosed || reply->isFinished())
            return;
        readerClosed = true;
        abortNow();
    }
    // Hands a streamed chunk to the reader. What the reader does meanwhile (a cancel, a close)
    // takes effect once it has returned, so the reply never ends under its feet.
    void deliver(const DioChunkSink &sink, const QByteArray &chunk)
    {
        if (abortKind || readerClosed || chunk.isEmpty())
            return;
        delivering = true;
        const bool more = sink(chunk);
        delivering = false;
        if (!more && !abortKind)
            readerClosed = true;
        if ((abortKind || readerClosed) && !reply->isFinished())
            reply->abort();
    }
    void dropFile()
    {
        if (file)
            file->cancelWriting();
    }
    // Opens the download file at first use; false (with fileError set) when it cannot.
    bool openFile(const QString &savePath)
    {
        if (file)
            return true;
        QDir().mkpath(QFileInfo(savePath).absolutePath());
        file = std::make_unique<QSaveFile>(savePath);
        if (file->open(QIODevice::WriteOnly))
            return true;
        fileError = file->errorString();
        return false;
    }

    void abortNow()
    {
        if (!delivering)
            reply->abort();
    }

    QNetworkReply *reply;
    bool delivering = false;
    bool readerClosed = false;
    std::optional<DioExceptionType> abortKind;
    QString abortMessage;
    QByteArray body;
    std::unique_ptr<QSaveFile> file;
    QString fileError;
};

// Time-outs: connecting, then sending (between upload steps), then receiving (between chunks).
class Timeouts {
public:
    Timeouts(const DioRequestOptions &options, const std::shared_ptr<Transfer> &transfer)
    {
        QNetworkReply *reply = transfer->reply;
        const auto connectTimeout = options.connectTimeout.value_or(DioTransport::defaultTimeout);
        const auto sendTimeout = options.sendTimeout.value_or(DioTransport::defaultTimeout);
        const auto receiveTimeout = options.receiveTimeout.value_or(DioTransport::defaultTimeout);
        QTimer *connectTimer =
            makeTimer(transfer, connectTimeout, DioExceptionType::connectionTimeout,
                      QStringLiteral("The connection took longer than %1 ms").arg(connectTimeout.count()));
        QTimer *sendTimer = makeTimer(transfer, sendTimeout, DioExceptionType::sendTimeout,
                                      QStringLiteral("Sending took longer than %1 ms").arg(sendTimeout.count()));
        QTimer *receiveTimer =
            makeTimer(transfer, receiveTimeout, DioExceptionType::receiveTimeout,
                      QStringLiteral("Receiving took longer than %1 ms").arg(receiveTimeout.count()));
        m_timers = {connectTimer, sendTimer, receiveTimer};

        const bool hasBody = options.body.kind() != DioBody::Kind::none;
        const auto restart = [](QTimer *timer) {
            if (timer->interval() > 0)
                timer->start();
        };
        auto connected = [=] {
            if (!connectTimer->isActive())
                return;
            connectTimer->stop();
            restart(hasBody ? sendTimer : receiveTimer);
        };
        auto receiving = [=] {
            connected();
            sendTimer->stop();
            restart(receiveTimer);
        };
        restart(connectTimer);
        QObject::connect(reply, &QNetworkReply::encrypted, reply, connected);
        QObject::connect(reply, &QNetworkReply::requestSent, reply, receiving);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, receiving);
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                         [=, onSend = options.onSendProgress](qint64 sent, qint64 total) {
                             connected();
                             if (sendTimer->isActive())
                                 restart(sendTimer);
                             if (onSend && total > 0)
                                 onSend(sent, total);
                         });
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [=, onReceive = options.onReceiveProgress](qint64 received, qint64 total) {
                             receiving();
                             if (onReceive)
                                 onReceive(received, total);
                         });
    }

    void stop()
    {
        for (QTimer *timer : m_timers)
            timer->stop();
    }

private:
    static QTimer *makeTimer(const std::shared_ptr<Transfer> &transfer, std::chrono::milliseconds interval,
                             DioExceptionType kind, const QString &message)
    {
        auto *timer = new QTimer(transfer->reply);
        timer->setSingleShot(true);
        timer->setInterval(interval);
        QObject::connect(timer, &QTimer::timeout, transfer->reply,
                         [transfer, kind, message] { transfer->abortWith(kind, message); });
        return timer;
    }

    std::array<QTimer *, 3> m_timers{};
};

// Streams a 2xx download straight to disk and a 2xx stream to its reader; everything else is
// kept in memory.
void collectBody(const std::shared_ptr<Transfer> &transfer, const DioRequestOptions &options)
{
    QObject::connect(transfer->reply, &QNetworkReply::readyRead, transfer->reply,
                     [transfer, savePath = options.savePath, sink = options.onChunk] {
                         QNetworkReply *reply = transfer->reply;
                         const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         const QByteArray chunk = reply->readAll();
                         if (sink && isSuccess(status)) {
                             transfer->deliver(sink, chunk);
                             return;
                         }
                         if (savePath.isEmpty() || !isSuccess(status)) {
                             transfer->body += chunk;
                             return;
                         }
                         if (!transfer->openFile(savePath) || transfer->file->write(chunk) != chunk.size()) {
                             if (transfer->fileError.isEmpty())
                                 transfer->fileError = transfer->file->errorString();
                             transfer->abortWith(DioExceptionType::unknown, QStringLiteral("Cannot write ") + savePath +
                                                                                QStringLiteral(": ") +
                                                                                transfer->fileError);
                         }
                     });
}

// Cancellation: by the token, or by the death of the object that owns the request.
void watchCancellation(const std::shared_ptr<Transfer> &transfer, const DioRequestOptions &options)
{
    QNetworkReply *reply = transfer->reply;
    if (options.cancelToken) {
        QObject::connect(options.cancelToken.get(), &DioCancelToken::cancelled, reply,
                         [transfer, token = options.cancelToken.get()] {
                             transfer->abortWith(DioExceptionType::cancel, token->reason());
                         });
    }
    if (options.hasOwner() && options.owner()) {
        QObject::connect(options.owner(), &QObject::destroyed, reply, [transfer] {
            transfer->abortWith(DioExceptionType::cancel, QStringLiteral("The owner of the request was destroyed"));
        });
    }
}

// Status line, headers and address of the reply, without its body.
DioResponse answerOf(QNetworkReply &reply, const DioRequestOptions &options)
{
    DioResponse response;
    response.statusCode = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.statusMessage = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    response.headers = reply.rawHeaderPairs();
    response.realUri = reply.url();
    response.requestOptions = options;
    return response;
}

// The finished reply as a response, or the failure it ended with.
DioResponse finish(Transfer &transfer, const DioRequestOptions &options)
{
    QNetworkReply *reply = transfer.reply;
    if (transfer.abortKind) {
        transfer.dropFile();
        throw DioException(*transfer.abortKind, options, transfer.abortMessage);
    }
    const int answeredStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool streamed = options.onChunk && isSuccess(answeredStatus);
    if (streamed && !transfer.readerClosed)
        transfer.deliver(options.onChunk, reply->readAll());
    if (streamed && transfer.abortKind)
        throw DioException(*transfer.abortKind, options, transfer.abortMessage);
    if (streamed && transfer.readerClosed)
        return answerOf(*reply, options);

    const QNetworkReply::NetworkError networkError = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Content, protocol and server errors come with an HTTP status: those are answers.
    const bool answered = status != 0 && networkError >= QNetworkReply::ContentAccessDenied;
    if (networkError != QNetworkReply::NoError && !answered) {
        transfer.dropFile();
        throw DioException(typeForNetworkError(networkError), options, reply->errorString());
    }

    transfer.body += reply->readAll();
    DioResponse response = answerOf(*reply, options);
    response.bytes = transfer.body;
    if (!options.flag(DioExtra::decodeOnWorker) || !isSuccess(status))
        response.data =
            decodeDioBody(transfer.body, response.header(QStringLiteral("Content-Type")), options.responseType);
    const QString &savePath = options.savePath;
    if (isSuccess(status) && !savePath.isEmpty()) {
        // An empty download still leaves its (empty) file.
        transfer.openFile(savePath);
        if (!transfer.fileError.isEmpty() || !transfer.file->commit())
            throw DioException(DioExceptionType::unknown, options,
                               QStringLiteral("Cannot write ") + savePath + QStringLiteral(": ") +
                                   (transfer.fileError.isEmpty() ? transfer.file->errorString() : transfer.fileError));
        response.bytes.clear();
    }
    if (options.validateStatus ? !options.validateStatus(status) : !isSuccess(status)) {
        transfer.dropFile();
        throw DioException(DioExceptionType::badResponse, options,
                           QStringLiteral("The request failed with status code ") + QString::number(status), response);
    }
    return response;
}

} // namespace

DioTransport::DioTransport(QObject *parent) : m_network(new QNetworkAccessManager(parent))
{
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QNetworkReply *DioTransport::start(const DioRequestOptions &options, const QUrl &uri)
{
    EncodedBody body = encodeBody(options);
    QNetworkRequest request(uri);
    for (const auto &h : options.headers) {
        if (h.first.compare(QStringLiteral("Content-Type"), Qt::CaseInsensitive) != 0)
            request.setRawHeader(h.first.toLatin1(), h.second.toUtf8());
    }
    if (!body.contentType.isEmpty())
        request.setRawHeader("Content-Type", body.contentType.toUtf8());
    // A request that carries credentials follows no redirect to another origin: the headers
    // would travel with it.
    if (options.hasHeader(QStringLiteral("Authorization")) || options.hasHeader(QStringLiteral("X-Lease-Token")))
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    // TLS errors are never ignored: the handshake fails and the request ends as badCertificate.
    const QByteArray verb = options.method.toUpper().toLatin1();
    if (body.multipart) {
        QNetworkReply *reply = m_network->sendCustomRequest(request, verb, body.multipart.get());
        body.multipart.release()->setParent(reply);
        return reply;
    }
    if (options.body.kind() == DioBody::Kind::none)
        return m_network->sendCustomRequest(request, verb);
    return m_network->sendCustomRequest(request, verb, body.payload);
}

QCoro::Task<DioResponse> DioTransport::send(const DioRequestOptions &options, const QUrl &uri)
{
    if ((options.cancelToken && options.cancelToken->isCancelled()) || (options.hasOwner() && !options.owner()))
        throw DioException(DioExceptionType::cancel, options, QStringLiteral("The request was cancelled"));

    QNetworkReply *reply = start(options, uri);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> replyGuard(reply,
                                                                         [](QNetworkReply *r) { r->deleteLater(); });
    auto transfer = std::make_shared<Transfer>(reply);
    Timeouts timeouts(options, transfer);
    collectBody(transfer, options);
    watchCancellation(transfer, options);

    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    timeouts.stop();
    DioResponse response = finish(*transfer, options);
    co_return response;
}

} // namespace solmek
