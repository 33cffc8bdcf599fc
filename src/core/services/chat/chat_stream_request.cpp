/*
 * Posts one chat request and hands its answer on in two stages, the status first and the body on
 * demand. Signals of the reply set m_statusKnown and m_finished, while startReading() sets
 * m_reading; until then the bytes wait in the reply. drain() emits the chunks and onFinished()
 * reports the end, entered again from startReading() when the reply finished before anyone read.
 * Once m_cancelled is set, no chunk, ended or failed goes out.
 */
#include "services/chat/chat_stream_request.h"

#include <QCoro/QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace solmek {

ChatStreamRequest::ChatStreamRequest(QNetworkAccessManager &network, const QUrl &url, const DioFields &headers,
                                     const QByteArray &body, QObject *parent)
    : QObject(parent)
{
    QNetworkRequest request(url);
    for (const auto &header : headers)
        request.setRawHeader(header.first.toLatin1(), header.second.toUtf8());
    QNetworkReply *reply = network.post(request, body);
    reply->setParent(this);
    m_reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        // Metadata without a status code does not count, and later metadata must not announce the
        // status twice.
        if (m_statusKnown || !m_reply || !m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return;
        m_statusKnown = true;
        Q_EMIT statusKnown();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        if (m_reading)
            drain();
    });
    connect(reply, &QNetworkReply::finished, this, &ChatStreamRequest::onFinished);
}

ChatStreamRequest::~ChatStreamRequest()
{
    // abort() emits finished at once, so the disconnect comes first; otherwise onFinished() would
    // run on an object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

QCoro::Task<void> ChatStreamRequest::waitForStatus()
{
    if (!m_statusKnown)
        co_await qCoro(this, &ChatStreamRequest::statusKnown);
}

int ChatStreamRequest::status() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QString ChatStreamRequest::failureText() const
{
    if (m_cancelled)
        return QStringLiteral("The request was cancelled");
    // A reply that got a status, say 500, yields no text here: the caller judges it by status().
    if (!m_reply || m_reply->error() == QNetworkReply::NoError || status() != 0)
        return {};
    return m_reply->errorString();
}

QCoro::Task<QString> ChatStreamRequest::readAllText()
{
    if (!m_finished && !m_cancelled)
        co_await qCoro(this, &ChatStreamRequest::replyFinished);
    QString text = m_reply && !m_cancelled ? QString::fromUtf8(m_reply->readAll()) : QString();
    co_return text;
}

void ChatStreamRequest::startReading()
{
    if (m_reading || m_cancelled)
        return;
    m_reading = true;
    drain();
    if (m_finished && !m_cancelled)
        onFinished();
}

void ChatStreamRequest::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    // Whoever waits for the status wakes up later, when the caller's own teardown is over.
    QTimer::singleShot(0, this, [this] {
        Q_EMIT statusKnown();
        Q_EMIT replyFinished();
        deleteLater();
    });
}

void ChatStreamRequest::drain()
{
    // A chunk listener may call cancel(), so the conditions are tested again before each read.
    while (m_reply && !m_cancelled && m_reply->bytesAvailable() > 0) {
        const QByteArray bytes = m_reply->readAll();
        Q_EMIT chunk(bytes);
    }
}

void ChatStreamRequest::onFinished()
{
    if (m_cancelled)
        return;
    if (!m_finished) {
        m_finished = true;
        if (!m_statusKnown) {
            m_statusKnown = true;
            Q_EMIT statusKnown();
        }
        Q_EMIT replyFinished();
    }
    // startReading() comes back here once the reader is there.
    if (!m_reading || m_cancelled)
        return;
    drain();
    if (m_cancelled || !m_reply || m_endReported)
        return;
    // A statusKnown listener may call startReading() inside the emit above; that nested call
    // reports the end, and the outer one then stops at this flag.
    m_endReported = true;
    if (m_reply->error() != QNetworkReply::NoError)
        Q_EMIT failed(m_reply->errorString());
    else
        Q_EMIT ended();
}

} // namespace solmek
