#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace solmek::test {

using FakeHeaders = QList<QPair<QByteArray, QByteArray>>;

// One part of a multipart/form-data body.
struct FakeMultipartPart {
    QString name;
    QString fileName;    // empty for plain fields
    QString contentType; // empty when the part sent none
    FakeHeaders headers;
    QByteArray content;
};

// A request as the server received it.
struct FakeRequest {
    quint64 sequence = 0; // order of arrival, from 1
    QString method;       // upper case, as sent
    QString path;         // percent-decoded path, without the query
    QByteArray target;    // request target as sent
    QUrlQuery query;
    QByteArray httpVersion;         // "HTTP/1.1"
    FakeHeaders headers;            // in order, names as sent
    QByteArray body;                // decoded (chunked bodies are joined)
    QHash<QString, QString> params; // ":name" segments of the matched route; "*" holds the wildcard rest
    bool complete = true;           // false when the client went away before the body was whole
    bool clientClosedEarly = false; // the client closed before the answer was written in full
    bool webSocketUpgrade = false;

    // Case-insensitive; the first header of that name, or an empty string.
    QString header(const QString &name) const;
    bool hasHeader(const QString &name) const;
    QStringList headerValues(const QString &name) const;
    QString param(const QString &name) const { return params.value(name); }
    QString queryValue(const QString &key) const;

    // The body parsed as JSON (Null when it is not valid JSON).
    QJsonValue json() const;
    QJsonObject jsonObject() const { return json().toObject(); }
    // The body as multipart/form-data, using the boundary of Content-Type; empty when it is not.
    QList<FakeMultipartPart> multipart() const;
    std::optional<FakeMultipartPart> part(const QString &name) const;
};

// One server-sent event. A non-empty `raw` is written as given (for malformed or split input).
struct FakeSseEvent {
    FakeSseEvent(const QString &eventName = {}, const QString &text = {}, const QString &eventId = {}, int delay = 0)
        : event(eventName), data(text), id(eventId), delayMs(delay)
    {
    }

    QString event;
    QString data; // several lines become several "data:" lines
    QString id;
    int delayMs = 0; // pause before this event is written
    QByteArray raw;

    static FakeSseEvent json(const QJsonValue &value, int delayMs = 0, const QString &event = {});
    static FakeSseEvent verbatim(const QByteArray &bytes, int delayMs = 0);
    QByteArray encoded() const;
};

// What a handler answers.
struct FakeResponse {
    int status = 200;
    FakeHeaders headers;
    QByteArray body;
    int delayMs = 0;             // pause before the answer starts
    bool dropConnection = false; // close the connection instead of answering (after the delay)

    // Server-sent events, written as a chunked text/event-stream.
    bool isSse = false;
    QList<FakeSseEvent> events;
    int closeAbruptlyAfter = -1; // index of the last event written before the connection is cut
    bool keepOpen = false;       // after the events, stay open for pushSseEvent()/endSseStreams()

    static FakeResponse json(int status, const QJsonValue &value);
    static FakeResponse json(const QJsonValue &value) { return json(200, value); }
    static FakeResponse text(int status, const QByteArray &body,
                             const QByteArray &contentType = "text/plain; charset=utf-8");
    static FakeResponse empty(int status = 204);
    static FakeResponse sse(const QList<FakeSseEvent> &events, int closeAbruptlyAfter = -1);
    static FakeResponse dropped();

    FakeResponse &withHeader(const QByteArray &name, const QByteArray &value);
    FakeResponse &withDelay(int ms);
    FakeResponse &keepingOpen();
};

struct FakeWebSocketMessage {
    QString path;
    bool binary = false;
    QString text;
    QByteArray data;
};

using FakeHandler = std::function<FakeResponse(const FakeRequest &request)>;
// Called for every frame that arrives on a registered WebSocket path; it may answer on `socket`.
using FakeWebSocketHandler = std::function<void(QWebSocket &socket, const FakeWebSocketMessage &message)>;

// An HTTP/1.1 server on 127.0.0.1 for tests and the devbackend tool. It runs on the thread
// that creates it and starts no threads, so a test decides when it runs by spinning the loop.
class FakeBackend : public QObject {
    Q_OBJECT
public:
    explicit FakeBackend(QObject *parent = nullptr);
    ~FakeBackend() override;

    // Port 0 picks a free one. Only the loopback address is ever bound.
    bool listen(quint16 port = 0);
    // Stops listening and cuts every open connection, as a server going away would.
    void close();
    bool isListening() const;
    quint16 port() const;
    QString origin() const;          // "http://127.0.0.1:<port>"
    QString webSocketOrigin() const; // "ws://127.0.0.1:<port>"
    QString errorString() const;

    // Routes: method ("GET", or "*" for any) and a path pattern with ":name" segments and an
    // optional trailing "*" ("/files/*" or "/items*"; the rest is param "*"). Query strings take
    // no part. The first route that matches answers; the rest get a 404 JSON.
    int on(const QString &method, const QString &pattern, FakeHandler handler);
    int on(const QString &method, const QString &pattern, const FakeResponse &response);
    void removeRoute(int id);
    void clearRoutes();
    // The answer when no route matches (defaults to a 404 JSON error).
    void setFallback(FakeHandler handler);
    // What the routes answer `request` with, without the network (for a route that sums up
    // what other routes serve).
    FakeResponse answerHere(FakeRequest request) { return answer(request); }

    // Answers to requests that match `method` and `pattern` (as routes match) wait, their
    // handler already run, until release(): a test then acts while such a request is out.
    // Returns the hold's id.
    int holdBack(const QString &method, const QString &pattern);
    // Sends the answers the hold kept back, in arrival order, and holds nothing more by it.
    void release(int hold);
    // Answers held back now, by every hold.
    int heldCount() const { return int(m_held.size()); }
    bool waitForHeld(int count, int timeoutMs = 5000);

    // WebSocket upgrades on a path pattern; frames are recorded and passed to the handler.
    void onWebSocket(const QString &pattern, FakeWebSocketHandler handler = {});
    static FakeWebSocketHandler echo();
    QList<QWebSocket *> webSockets() const;
    QList<FakeWebSocketMessage> webSocketMessages() const { return m_wsMessages; }
    void clearWebSocketMessages() { m_wsMessages.clear(); }
    void sendWebSocketText(const QString &text);
    void sendWebSocketBinary(const QByteArray &data);
    void closeWebSockets();
    bool waitForWebSocketMessages(int count, int timeoutMs = 5000);
    bool waitForWebSockets(int count, int timeoutMs = 5000);

    // Streams answered with keepOpen that have written all their events.
    int openSseStreamCount() const;
    void pushSseEvent(const FakeSseEvent &event);
    void endSseStreams(bool abruptly = false);
    bool waitForOpenSseStreams(int count, int timeoutMs = 5000);

    // Recording. The devbackend tool turns it off to keep memory flat.
    void setRecording(bool on) { m_recording = on; }
    QList<FakeRequest> requests() const { return m_requests; }
    QList<FakeRequest> requestsTo(const QString &method, const QString &pattern) const;
    std::optional<FakeRequest> lastRequest() const;
    void clearRequests() { m_requests.clear(); }
    // Spin the event loop until that many requests (in total, or to a route) were received.
    bool waitForRequests(int count, int timeoutMs = 5000);
    bool waitForRequestsTo(const QString &method, const QString &pattern, int count, int timeoutMs = 5000);

    // Pattern matching as the routes use it; fills `params` when it matches.
    static bool matchPath(const QString &pattern, const QString &path, QHash<QString, QString> *params = nullptr);

    // Answered with 204 by the server itself, before any route, and never recorded: a request a
    // test sends only to know that the ones before it have arrived (see settleNetwork).
    static inline const QString probePath = QStringLiteral("/__fake_backend/probe");

Q_SIGNALS:
    void requestReceived(const solmek::test::FakeRequest &request);
    // After the status line went out (or the connection was dropped, status 0).
    void requestServed(const QString &method, const QString &path, int status);
    void webSocketConnected(QWebSocket *socket);
    void webSocketMessageReceived(const solmek::test::FakeWebSocketMessage &message);

private:
    struct Connection;
    struct Route {
        int id = 0;
        QString method;
        QString pattern;
        FakeHandler handler;
    };
    struct WsRoute {
        QString pattern;
        FakeWebSocketHandler handler;
    };
    struct Hold {
        int id = 0;
        QString method;
        QString pattern;
    };
    struct Held {
        int hold = 0;
        QPointer<QTcpSocket> socket;
        quint64 generation = 0;
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void onDisconnected(QTcpSocket *socket);
    bool parse(Connection &c);
    bool tryWebSocketHandOff(Connection &c);
    void finishRequest(Connection &c);
    void processQueue(Connection &c);
    void dispatch(Connection &c, FakeRequest request);
    void startResponse(Connection &c, quint64 generation);
    void writeNextSseEvent(Connection &c, quint64 generation);
    void finishResponse(Connection &c, bool closeConnection);
    void failRequest(Connection &c, int status, const QByteArray &message);
    void markClientClosed(quint64 sequence);
    Connection *connectionFor(QTcpSocket *socket);
    FakeResponse answer(FakeRequest &request);
    void record(const FakeRequest &request);
    void onWebSocketConnection();

    QTcpServer *m_server = nullptr;
    QWebSocketServer *m_wsServer = nullptr;
    std::map<QTcpSocket *, std::unique_ptr<Connection>> m_connections;
    QList<Route> m_routes;
    QList<WsRoute> m_wsRoutes;
    QList<Hold> m_holds;
    int m_nextHoldId = 1;
    QList<Held> m_held;
    FakeHandler m_fallback;
    int m_nextRouteId = 1;
    quint64 m_nextSequence = 1;
    quint64 m_nextGeneration = 1;
    bool m_recording = true;
    QList<FakeRequest> m_requests;
    QList<QPointer<QWebSocket>> m_webSockets;
    QList<FakeWebSocketMessage> m_wsMessages;
    QString m_error;
};

} // namespace solmek::test

Q_DECLARE_METATYPE(solmek::test::FakeRequest)
Q_DECLARE_METATYPE(solmek::test::FakeWebSocketMessage)
