// The WebSocket side of the fake backend: upgrades handed over by the HTTP side end up here.
#include "fake_backend.h"

#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

namespace solmek::test {

// Order of registration matters: onWebSocketConnection takes the first pattern that matches, so a
// narrow pattern must be added before a broader one that also covers it.
void FakeBackend::onWebSocket(const QString &pattern, FakeWebSocketHandler handler)
{
    m_wsRoutes.append(WsRoute{pattern, std::move(handler)});
}

FakeWebSocketHandler FakeBackend::echo()
{
    return [](QWebSocket &socket, const FakeWebSocketMessage &message) {
        if (message.binary)
            socket.sendBinaryMessage(message.data);
        else
            socket.sendTextMessage(message.text);
    };
}

void FakeBackend::onWebSocketConnection()
{
    // Several sockets may be waiting by the time this runs, so it loops until
    // nextPendingConnection returns null.
    while (QWebSocket *ws = m_wsServer->nextPendingConnection()) {
        const QString path = ws->requestUrl().path();
        FakeWebSocketHandler handler;
        for (const auto &route : std::as_const(m_wsRoutes)) {
            if (matchPath(route.pattern, path)) {
                handler = route.handler;
                break;
            }
        }
        // A socket whose path matches no route is still kept and its messages are still recorded;
        // it just has no handler to answer.
        m_webSockets.append(ws);
        // Recording and signalling come before the handler, so the message is already in
        // m_wsMessages when a reply goes out. The handler is captured by value, so routes added
        // later do not change a socket that is already connected.
        auto deliver = [this, ws, path, handler](FakeWebSocketMessage message) {
            message.path = path;
            m_wsMessages.append(message);
            Q_EMIT webSocketMessageReceived(message);
            if (handler)
                handler(*ws, message);
        };
        connect(ws, &QWebSocket::textMessageReceived, this, [deliver](const QString &text) {
            FakeWebSocketMessage m;
            m.text = text;
            deliver(m);
        });
        connect(ws, &QWebSocket::binaryMessageReceived, this, [deliver](const QByteArray &data) {
            FakeWebSocketMessage m;
            m.binary = true;
            m.data = data;
            deliver(m);
        });
        connect(ws, &QWebSocket::disconnected, this, [this, ws] {
            // This runs inside a signal of the socket itself, hence deleteLater instead of delete.
            // Entries whose QPointer has gone null are swept out as well.
            m_webSockets.removeIf([ws](const QPointer<QWebSocket> &p) { return !p || p == ws; });
            ws->deleteLater();
        });
        Q_EMIT webSocketConnected(ws);
    }
}

QList<QWebSocket *> FakeBackend::webSockets() const
{
    QList<QWebSocket *> out;
    for (const auto &ws : m_webSockets) {
        if (ws && ws->state() == QAbstractSocket::ConnectedState)
            out << ws.data();
    }
    return out;
}

void FakeBackend::sendWebSocketText(const QString &text)
{
    for (QWebSocket *ws : webSockets())
        ws->sendTextMessage(text);
}

void FakeBackend::sendWebSocketBinary(const QByteArray &data)
{
    for (QWebSocket *ws : webSockets())
        ws->sendBinaryMessage(data);
}

void FakeBackend::closeWebSockets()
{
    // webSockets() returns a separate list, so a disconnect handler that removes entries from
    // m_webSockets does not disturb this loop.
    for (QWebSocket *ws : webSockets())
        ws->close();
}

bool FakeBackend::waitForWebSocketMessages(int count, int timeoutMs)
{
    // Messages recorded before the call count too: with two already stored, waiting for three
    // needs just one more.
    return QTest::qWaitFor([&] { return m_wsMessages.size() >= count; }, timeoutMs);
}

bool FakeBackend::waitForWebSockets(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return webSockets().size() >= count; }, timeoutMs);
}

} // namespace solmek::test
