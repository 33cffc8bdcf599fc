#pragma once

#include "services/http/dio_request_options.h"
#include "services/http/dio_response.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

namespace solmek {

// The body as `type` reads it: JSON when the answer says it is JSON and parses, else the text;
// Null for bytes. Safe on any thread.
QJsonValue decodeDioBody(const QByteArray &bytes, const QString &contentType, DioResponseType type);

namespace DioExtra {
// A json request whose 2xx body is left undecoded in `bytes`, for the caller to decode off the
// UI thread with decodeDioBody; a failure's body is decoded as usual.
inline const QString decodeOnWorker = QStringLiteral("decodeOnWorker");
} // namespace DioExtra

// Puts one request on the wire and turns what comes back into a DioResponse: encodes the body,
// watches the connect, send and receive time-outs, gives the request up when its cancel token
// fires or its owner dies, and streams a download into its file. Runs on the UI thread only.
class DioTransport {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{120000};

    // `parent` owns the network manager.
    explicit DioTransport(QObject *parent);

    QNetworkAccessManager &network() { return *m_network; }

    // A 2xx answer; DioException for a non-2xx answer (badResponse, with the response), a
    // time-out, a cancel, a TLS or transport failure, or a file that cannot be read or written.
    QCoro::Task<DioResponse> send(const DioRequestOptions &options, const QUrl &uri);

private:
    // Encodes the body and starts the reply.
    QNetworkReply *start(const DioRequestOptions &options, const QUrl &uri);

    QNetworkAccessManager *m_network = nullptr;
};

} // namespace solmek
