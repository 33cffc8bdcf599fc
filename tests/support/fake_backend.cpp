/*
 * Runs a scriptable HTTP and WebSocket server on the loopback address, inside the test's own event
 * loop. Bytes from a client go through onReadyRead into a per-connection parser, and finished
 * requests wait in that connection's queue. processQueue hands them one at a time to dispatch,
 * which asks a route for the answer and then sends it, delays it or holds it back. When an answer
 * ends, finishResponse takes the next request, so pipelined requests are answered in order.
 * Sequence numbers tie recorded requests to their connection, and generation numbers keep late
 * timers from touching a newer answer.
 */
#include "fake_backend.h"

#include "fake_http_parsing.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <exception>

namespace solmek::test {

namespace {

// Applies to the head without its closing blank line; a longer one without an end in sight is
// refused with 431.
constexpr qsizetype maxHeadBytes = 64 * 1024;
// Checked against Content-Length before any body byte is read, and against the running total for
// chunked bodies.
constexpr qint64 maxBodyBytes = 512ll * 1024 * 1024;

// Frames data for chunked transfer with the size in hex: 5 bytes of hello become 5, CRLF, hello,
// CRLF, and 16 bytes start with 10. Empty data would give the zero chunk that ends the stream.
QByteArray chunk(const QByteArray &data) { return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n"; }

bool hasHeader(const FakeHeaders &headers, const QByteArray &name)
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// An empty route method or a star takes every method; otherwise case is ignored.
bool methodMatches(const QString &routeMethod, const QString &method)
{
    return routeMethod.isEmpty() || routeMethod == QLatin1String("*") ||
           routeMethod.compare(method, Qt::CaseInsensitive) == 0;
}

// HTTP/1.0 closes unless keep-alive is asked for; other versions stay open unless close is asked
// for.
bool wantsClose(const FakeRequest &request)
{
    const QString connection = request.header(QStringLiteral("Connection")).toLower();
    if (request.httpVersion == "HTTP/1.0")
        return !connection.contains(QLatin1String("keep-alive"));
    return connection.contains(QLatin1String("close"));
}

} // namespace

// State of one client connection. Requests are parsed as bytes arrive and answered in order.
struct FakeBackend::Connection {
    enum class Phase { Head, Body, ChunkSize, ChunkData, Trailer };

    QTcpSocket *socket = nullptr;
    QByteArray buffer;
    Phase phase = Phase::Head;
    bool decided = false; // whether the first request was checked for a WebSocket upgrade
    // True from a parsed head until finishRequest, so that onDisconnected can tell a half-received
    // request from an idle connection.
    bool haveHead = false;
    FakeRequest current;
    // Body bytes still to come, or the size of the current chunk while a chunked body is read.
    qint64 remaining = 0;
    // The client waits for 100 Continue before it sends its body; processQueue writes it once no
    // earlier answer is in the way.
    bool needContinue = false;
    QList<FakeRequest> queue; // parsed, waiting for the answer in flight
    // Set when a request was refused; nothing more is parsed on this connection.
    bool broken = false;
    bool closed = false;
    // Set before each close the server starts itself, so that onDisconnected does not blame the
    // client for it.
    bool closingByUs = false;

    // The answer in flight.
    bool busy = false;
    // Unique to each answer. Delayed work remembers the number and does nothing if the connection
    // has moved on to another answer.
    quint64 generation = 0;
    quint64 sequence = 0;
    QString method;
    QString path;
    bool head = false;
    bool closeAfter = false;
    FakeResponse response;
    int nextEvent = 0;
    // An event stream that has sent its scripted events and stays open. busy stays true with it,
    // so later requests on the connection wait.
    bool holding = false;
};

FakeBackend::FakeBackend(QObject *parent)
    : QObject(parent),
      m_server(new QTcpServer(this)),
      m_wsServer(new QWebSocketServer(QStringLiteral("FakeBackend"), QWebSocketServer::NonSecureMode, this))
{
    // Registered so that these types can travel through queued connections and be recorded by
    // signal spies.
    qRegisterMetaType<FakeRequest>();
    qRegisterMetaType<FakeWebSocketMessage>();
    qRegisterMetaType<QWebSocket *>();
    connect(m_server, &QTcpServer::newConnection, this, &FakeBackend::onNewConnection);
    connect(m_wsServer, &QWebSocketServer::newConnection, this, &FakeBackend::onWebSocketConnection);
}

FakeBackend::~FakeBackend()
{
    // Quietly: no callbacks into a half-destroyed object.
    for (auto &[socket, c] : m_connections)
        socket->disconnect(this);
    for (const auto &ws : std::as_const(m_webSockets)) {
        if (ws)
            ws->disconnect(this);
    }
    m_wsServer->disconnect(this);
    // WebSockets own their TCP sockets, which are children of the TCP server: the WebSocket
    // side goes first.
    delete m_wsServer;
    m_wsServer = nullptr;
    m_connections.clear();
    delete m_server;
    m_server = nullptr;
}

// Port 0 lets the system choose a free port, which port() then reports.
bool FakeBackend::listen(quint16 port)
{
    if (!m_server->listen(QHostAddress::LocalHost, port)) {
        m_error = m_server->errorString();
        return false;
    }
    return true;
}

void FakeBackend::close()
{
    m_server->close();
    // The sockets are gathered first because abort runs onDisconnected at once, which should not
    // happen while the map is being walked.
    QList<QTcpSocket *> open;
    for (const auto &[socket, c] : m_connections) {
        if (!c->closed) {
            c->closingByUs = true;
            open << socket;
        }
    }
    for (QTcpSocket *socket : std::as_const(open))
        socket->abort();
    for (QWebSocket *ws : webSockets())
        ws->abort();
}

bool FakeBackend::isListening() const { return m_server->isListening(); }
quint16 FakeBackend::port() const { return m_server->serverPort(); }
QString FakeBackend::errorString() const { return m_error.isEmpty() ? m_server->errorString() : m_error; }

QString FakeBackend::origin() const { return QStringLiteral("http://127.0.0.1:") + QString::number(port()); }

QString FakeBackend::webSocketOrigin() const { return QStringLiteral("ws://127.0.0.1:") + QString::number(port()); }

// Routes are tried in the order they were added and the first match wins, so a specific pattern
// must be added before a general one. The id returned is for removeRoute.
int FakeBackend::on(const QString &method, const QString &pattern, FakeHandler handler)
{
    const int id = m_nextRouteId++;
    m_routes.append(Route{id, method, pattern, std::move(handler)});
    return id;
}

int FakeBackend::on(const QString &method, const QString &pattern, const FakeResponse &response)
{
    return on(method, pattern, [response](const FakeRequest &) { return response; });
}

void FakeBackend::removeRoute(int id)
{
    m_routes.removeIf([id](const Route &r) { return r.id == id; });
}

void FakeBackend::clearRoutes() { m_routes.clear(); }

void FakeBackend::setFallback(FakeHandler handler) { m_fallback = std::move(handler); }

bool FakeBackend::matchPath(const QString &pattern, const QString &path, QHash<QString, QString> *params)
{
    const QStringList want = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList have = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QHash<QString, QString> found;
    for (qsizetype i = 0; i < want.size(); ++i) {
        const QString &segment = want.at(i);
        if (segment.endsWith(QLatin1Char('*')) && i == want.size() - 1) {
            // "*" takes the rest of the path; "items*" the rest after that prefix.
            const QString prefix = segment.chopped(1);
            const QString rest = have.mid(i).join(QLatin1Char('/'));
            if (!prefix.isEmpty() && !rest.startsWith(prefix))
                return false;
            found.insert(QStringLiteral("*"), rest.mid(prefix.size()));
            if (params)
                *params = found;
            return true;
        }
        if (i >= have.size())
            return false;
        if (segment.startsWith(QLatin1Char(':')))
            found.insert(segment.mid(1), have.at(i));
        else if (segment != have.at(i))
            return false;
    }
    if (want.size() != have.size())
        return false;
    if (params)
        *params = found;
    return true;
}

QList<FakeRequest> FakeBackend::requestsTo(const QString &method, const QString &pattern) const
{
    QList<FakeRequest> out;
    for (const auto &r : m_requests) {
        if (methodMatches(method, r.method) && matchPath(pattern, r.path))
            out << r;
    }
    return out;
}

std::optional<FakeRequest> FakeBackend::lastRequest() const
{
    if (m_requests.isEmpty())
        return std::nullopt;
    return m_requests.constLast();
}

bool FakeBackend::waitForRequests(int count, int timeoutMs)
{
    // qWaitFor keeps the event loop turning, which this server needs in order to receive and
    // answer while the test waits.
    return QTest::qWaitFor([&] { return m_requests.size() >= count; }, timeoutMs);
}

bool FakeBackend::waitForRequestsTo(const QString &method, const QString &pattern, int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return requestsTo(method, pattern).size() >= count; }, timeoutMs);
}

// --- connections -------------------------------------------------------------------------

FakeBackend::Connection *FakeBackend::connectionFor(QTcpSocket *socket)
{
    const auto it = m_connections.find(socket);
    return it == m_connections.end() ? nullptr : it->second.get();
}

void FakeBackend::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        auto c = std::make_unique<Connection>();
        c->socket = socket;
        // Without WebSocket routes there is nothing to peek for. The choice is made when the
        // connection is taken, so such a route must be registered before the client connects.
        c->decided = m_wsRoutes.isEmpty();
        m_connections.emplace(socket, std::move(c));
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { onDisconnected(socket); });
        // Bytes that came in before readyRead was connected would otherwise sit unread until more
        // arrive.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void FakeBackend::onDisconnected(QTcpSocket *socket)
{
    Connection *c = connectionFor(socket);
    if (!c || c->closed)
        return;
    c->closed = true;
    // The request being answered is already recorded, so its entry is flagged in place.
    if (c->busy && !c->closingByUs)
        markClientClosed(c->sequence);
    // Requests the client sent but will never see answered still count as received.
    if (c->haveHead) {
        // The body had not fully arrived, so the request is recorded as incomplete with what was
        // read so far.
        c->current.complete = false;
        c->current.sequence = m_nextSequence++;
        record(c->current);
    }
    // These arrived whole but were never dispatched: they are recorded in order of arrival, and no
    // handler runs for them.
    for (FakeRequest &r : c->queue) {
        r.sequence = m_nextSequence++;
        r.clientClosedEarly = true;
        record(r);
    }
    c->queue.clear();
    // Erase later: this may run inside a write or close call on the same connection.
    QMetaObject::invokeMethod(
        this,
        [this, socket] {
            m_connections.erase(socket);
            socket->deleteLater();
        },
        Qt::QueuedConnection);
}

void FakeBackend::markClientClosed(quint64 sequence)
{
    // Searched from the newest entry, where the request most likely is. Nothing happens when it
    // was not recorded.
    for (auto it = m_requests.rbegin(); it != m_requests.rend(); ++it) {
        if (it->sequence == sequence) {
            it->clientClosedEarly = true;
            return;
        }
    }
}

void FakeBackend::record(const FakeRequest &request)
{
    // Turning recording off only stops the list from growing; the signal is still emitted.
    if (m_recording)
        m_requests.append(request);
    Q_EMIT requestReceived(request);
}

void FakeBackend::onReadyRead(QTcpSocket *socket)
{
    Connection *c = connectionFor(socket);
    if (!c || c->closed || c->broken)
        return;
    if (!c->decided && !tryWebSocketHandOff(*c))
        return; // waiting for the whole head, or handed over
    c->buffer += socket->readAll();
    // Each call takes one step, and one read may hold several requests. The flags are tested again
    // each time because a step can answer, refuse or close.
    while (!c->closed && !c->broken && parse(*c)) {
    }
}

// Peeks at the first request without consuming it: a WebSocket upgrade on a registered path
// goes to the WebSocket server, which must read the handshake itself.
bool FakeBackend::tryWebSocketHandOff(Connection &c)
{
    // Four bytes beyond the limit leave room for the blank line after a head of exactly the
    // greatest size.
    const QByteArray peeked = c.socket->peek(maxHeadBytes + 4);
    const qsizetype end = peeked.indexOf("\r\n\r\n");
    if (end < 0)
        return peeked.size() > maxHeadBytes; // let the parser refuse an oversized head
    c.decided = true;
    FakeRequest request;
    // A malformed head is left to the parser, which reads it again and answers 400.
    if (!fakehttp::parseHead(peeked.left(end), request))
        return true;
    if (request.header(QStringLiteral("Upgrade")).compare(QLatin1String("websocket"), Qt::CaseInsensitive) != 0)
        return true;
    for (const auto &route : std::as_const(m_wsRoutes)) {
        if (!matchPath(route.pattern, request.path, &request.params))
            continue;
        request.webSocketUpgrade = true;
        request.sequence = m_nextSequence++;
        record(request);
        // Erasing the map entry destroys c, so the socket is copied out first and false tells
        // onReadyRead not to touch the connection again. Our slots are disconnected before the
        // hand-over, since from then on the WebSocket server reads the socket.
        QTcpSocket *socket = c.socket;
        socket->disconnect(this);
        m_connections.erase(socket);
        m_wsServer->handleConnection(socket);
        return false;
    }
    return true;
}

// Takes one step of the state machine. True means progress was made and another step may follow;
// false means more bytes are needed or the request was refused. A chunked upload goes Head,
// ChunkSize, ChunkData, back to ChunkSize and so on, then Trailer after the zero chunk, and
// finishRequest returns it to Head.
bool FakeBackend::parse(Connection &c)
{
    using Phase = Connection::Phase;
    switch (c.phase) {
    case Phase::Head: {
        const qsizetype end = c.buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            if (c.buffer.size() > maxHeadBytes)
                failRequest(c, 431, "request head too large");
            return false;
        }
        if (end == 0) { // stray blank line between requests
            c.buffer.remove(0, 2);
            return true;
        }
        FakeRequest request;
        if (!fakehttp::parseHead(c.buffer.left(end), request)) {
            failRequest(c, 400, "malformed request head");
            return false;
        }
        c.buffer.remove(0, end + 4);
        c.current = request;
        c.haveHead = true;
        const QString te = request.header(QStringLiteral("Transfer-Encoding")).toLower();
        const QString length = request.header(QStringLiteral("Content-Length"));
        // Chunked encoding is looked at first, so a Content-Length sent along with it is ignored.
        if (te.contains(QLatin1String("chunked"))) {
            c.phase = Phase::ChunkSize;
        } else if (!length.isEmpty()) {
            bool ok = false;
            c.remaining = length.trimmed().toLongLong(&ok);
            if (!ok || c.remaining < 0) {
                failRequest(c, 400, "bad Content-Length");
                return false;
            }
            if (c.remaining > maxBodyBytes) {
                failRequest(c, 413, "body too large");
                return false;
            }
            c.phase = Phase::Body;
        } else {
            finishRequest(c);
            return true;
        }
        if (request.header(QStringLiteral("Expect")).compare(QLatin1String("100-continue"), Qt::CaseInsensitive) == 0) {
            c.needContinue = true;
            // Sends the 100 Continue now if the connection is idle. If an answer is in flight,
            // needContinue stays set and the processQueue call in finishResponse sends it later.
            processQueue(c);
        }
        // With Content-Length 0 no body byte will come, and the Body phase would wait for one.
        if (c.phase == Phase::Body && c.remaining == 0)
            finishRequest(c);
        return true;
    }
    case Phase::Body: {
        if (c.buffer.isEmpty())
            return false;
        // The buffer may already hold the start of the next request: with 10 bytes remaining and
        // 25 buffered, 10 are taken and 15 stay for the next Head step.
        const qint64 take = std::min<qint64>(c.remaining, c.buffer.size());
        c.current.body += c.buffer.left(take);
        c.buffer.remove(0, take);
        c.remaining -= take;
        if (c.remaining == 0)
            finishRequest(c);
        return true;
    }
    case Phase::ChunkSize: {
        const qsizetype eol = c.buffer.indexOf("\r\n");
        if (eol < 0)
            return false;
        QByteArray line = c.buffer.left(eol);
        c.buffer.remove(0, eol + 2);
        // Chunk extensions after a semicolon are dropped: 1a;name=x is read as hex 1a, which is 26
        // bytes.
        const qsizetype semicolon = line.indexOf(';');
        if (semicolon >= 0)
            line.truncate(semicolon);
        bool ok = false;
        const qint64 size = line.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0 || c.current.body.size() + size > maxBodyBytes) {
            failRequest(c, 400, "bad chunk size");
            return false;
        }
        c.remaining = size;
        c.phase = size == 0 ? Phase::Trailer : Phase::ChunkData;
        return true;
    }
    case Phase::ChunkData: {
        // Waits for the whole chunk and its CRLF, so that both leave the buffer in one step.
        if (c.buffer.size() < c.remaining + 2)
            return false;
        c.current.body += c.buffer.left(c.remaining);
        c.buffer.remove(0, c.remaining + 2);
        c.phase = Phase::ChunkSize;
        return true;
    }
    case Phase::Trailer: {
        const qsizetype eol = c.buffer.indexOf("\r\n");
        if (eol < 0)
            return false;
        // Trailer fields are discarded one line at a time; the empty line ends the request.
        c.buffer.remove(0, eol + 2);
        if (eol == 0)
            finishRequest(c);
        return true;
    }
    }
    return false;
}

// Puts the parser back to its starting state before processQueue, which may run a handler and
// write an answer before it returns.
void FakeBackend::finishRequest(Connection &c)
{
    c.queue.append(c.current);
    c.current = FakeRequest();
    c.haveHead = false;
    c.needContinue = false;
    c.remaining = 0;
    c.phase = Connection::Phase::Head;
    processQueue(c);
}

// Keeps to one answer at a time per connection. Queued requests go before a pending 100 Continue,
// because their answers must reach the client first. It is called after each parsed request and
// after each finished answer.
void FakeBackend::processQueue(Connection &c)
{
    if (c.busy || c.closed)
        return;
    if (!c.queue.isEmpty()) {
        dispatch(c, c.queue.takeFirst());
        return;
    }
    if (c.needContinue) {
        c.needContinue = false;
        c.socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    }
}

void FakeBackend::failRequest(Connection &c, int status, const QByteArray &message)
{
    c.broken = true;
    // An error written now would land in the middle of the answer in flight, so the connection is
    // cut instead.
    if (c.busy) {
        c.closingByUs = true;
        c.socket->abort();
        return;
    }
    const QByteArray body = fakehttp::encodeJson(QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                                                             {QStringLiteral("message"), QString::fromUtf8(message)}});
    c.socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + fakehttp::reasonPhrase(status) +
                    "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
                    "\r\nConnection: close\r\n\r\n" + body);
    c.closingByUs = true;
    // Unlike abort, disconnectFromHost sends the written error before it closes.
    c.socket->disconnectFromHost();
}

FakeResponse FakeBackend::answer(FakeRequest &request)
{
    // The probe is answered before routes and recording, so it does not show up among the requests
    // a test counts.
    if (request.path == probePath)
        return FakeResponse::empty(204);
    const FakeHandler *handler = nullptr;
    for (const auto &route : std::as_const(m_routes)) {
        QHash<QString, QString> params;
        if (methodMatches(route.method, request.method) && matchPath(route.pattern, request.path, &params)) {
            request.params = params;
            handler = &route.handler;
            break;
        }
    }
    // Numbered and recorded before the handler runs, so a handler already finds its own request in
    // the list. The caller's request is changed too: dispatch needs the sequence number.
    request.sequence = m_nextSequence++;
    record(request);
    // Copy: a handler may add or remove routes.
    const FakeHandler chosen = handler ? *handler : m_fallback;
    // An exception from a handler becomes a 500 with its text as the message, so it does not
    // escape into the Qt event loop.
    try {
        if (chosen)
            return chosen(request);
        return FakeResponse::json(
            404, QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                             {QStringLiteral("message"),
                              QStringLiteral("No fake route for %1 %2").arg(request.method, request.path)}});
    } catch (const std::exception &e) {
        return FakeResponse::json(500, QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                                                   {QStringLiteral("message"), QString::fromUtf8(e.what())}});
    } catch (...) {
        return FakeResponse::json(500, QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                                                   {QStringLiteral("message"), QStringLiteral("handler failed")}});
    }
}

void FakeBackend::dispatch(Connection &c, FakeRequest request)
{
    QTcpSocket *socket = c.socket;
    const FakeResponse response = answer(request);
    // The handler ran arbitrary code: look the connection up again.
    Connection *conn = connectionFor(socket);
    // The client left while the handler ran. The connection was not yet busy, so onDisconnected
    // did not flag this request and it is done here.
    if (!conn || conn->closed) {
        markClientClosed(request.sequence);
        return;
    }
    conn->busy = true;
    conn->generation = m_nextGeneration++;
    conn->sequence = request.sequence;
    conn->method = request.method;
    conn->path = request.path;
    conn->head = request.method == QLatin1String("HEAD");
    // An upgrade nobody takes ends the connection, as WebSocket clients wait for that.
    conn->closeAfter = wantsClose(request) || conn->broken || request.hasHeader(QStringLiteral("Upgrade"));
    conn->response = response;
    conn->nextEvent = 0;
    conn->holding = false;
    const quint64 generation = conn->generation;
    // The handler has run and the connection is busy; only the sending is put off until release,
    // and later requests on the connection queue up behind it.
    for (const Hold &hold : m_holds) {
        if ((hold.method == QLatin1String("*") || hold.method == request.method) &&
            matchPath(hold.pattern, request.path)) {
            m_held.append({hold.id, socket, generation});
            return;
        }
    }
    if (response.delayMs > 0) {
        // The socket is the timer's context, so deleting it cancels the call. The lookup and the
        // generation check cover a connection that closed or went on to another answer meanwhile.
        QTimer::singleShot(response.delayMs, socket, [this, socket, generation] {
            if (Connection *later = connectionFor(socket); later && !later->closed && later->generation == generation)
                startResponse(*later, generation);
        });
    } else {
        startResponse(*conn, generation);
    }
}

// Catches each matching request dispatched from now on, not only the next one, until release is
// called with the id.
int FakeBackend::holdBack(const QString &method, const QString &pattern)
{
    const int id = m_nextHoldId++;
    m_holds.append({id, method, pattern});
    return id;
}

void FakeBackend::release(int hold)
{
    m_holds.removeIf([hold](const Hold &h) { return h.id == hold; });
    // Moved out of m_held before anything is sent: finishing an answer can dispatch the next
    // queued request, which may add to m_held under another hold.
    QList<Held> released;
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->hold == hold) {
            released.append(*it);
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
    for (const Held &h : std::as_const(released)) {
        // A connection the client closed meanwhile is gone; a held answer keeps its delay.
        Connection *c = h.socket ? connectionFor(h.socket) : nullptr;
        // A different generation means the held answer is no longer the current one.
        if (!c || c->closed || c->generation != h.generation)
            continue;
        if (c->response.delayMs > 0) {
            QTimer::singleShot(c->response.delayMs, h.socket, [this, socket = h.socket, generation = h.generation] {
                if (Connection *later = connectionFor(socket);
                    later && !later->closed && later->generation == generation)
                    startResponse(*later, generation);
            });
        } else {
            startResponse(*c, h.generation);
        }
    }
}

bool FakeBackend::waitForHeld(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_held.size() >= count; }, timeoutMs);
}

void FakeBackend::startResponse(Connection &c, quint64 generation)
{
    const FakeResponse &r = c.response;
    if (r.dropConnection) {
        // Status 0 tells listeners that no status line was sent.
        Q_EMIT requestServed(c.method, c.path, 0);
        c.closingByUs = true;
        c.socket->abort();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + fakehttp::reasonPhrase(r.status) + "\r\n";
    for (const auto &h : r.headers)
        head += h.first + ": " + h.second + "\r\n";
    // The length of an event stream is not known in advance, so it is sent in chunks. Content-Type
    // and Cache-Control from the route win over the defaults.
    if (r.isSse) {
        if (!hasHeader(r.headers, "Content-Type"))
            head += "Content-Type: text/event-stream\r\n";
        if (!hasHeader(r.headers, "Cache-Control"))
            head += "Cache-Control: no-cache\r\n";
        head += "Transfer-Encoding: chunked\r\n";
    } else {
        // These statuses carry no body, so no Content-Length is added for them.
        const bool bodyless = r.status < 200 || r.status == 204 || r.status == 304;
        if (!bodyless && !hasHeader(r.headers, "Content-Length"))
            head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    }
    head += c.closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    head += "\r\n";
    c.socket->write(head);
    Q_EMIT requestServed(c.method, c.path, r.status);
    if (r.isSse) {
        if (c.head) {
            c.socket->write("0\r\n\r\n");
            finishResponse(c, c.closeAfter);
            return;
        }
        writeNextSseEvent(c, generation);
        return;
    }
    // HEAD gets the same headers as GET, including the length of the body that is left out.
    if (!c.head)
        c.socket->write(r.body);
    finishResponse(c, c.closeAfter);
}

// Sends one scripted event and then calls itself for the next, at once or after that event's
// delay. When the script is used up, the stream is either held open or ended with the zero chunk.
void FakeBackend::writeNextSseEvent(Connection &c, quint64 generation)
{
    if (c.nextEvent >= c.response.events.size()) {
        if (c.response.keepOpen) {
            // The answer is not finished: it stays in flight until endSseStreams or a disconnect.
            c.holding = true;
            return;
        }
        c.socket->write("0\r\n\r\n");
        finishResponse(c, c.closeAfter);
        return;
    }
    const FakeSseEvent &event = c.response.events.at(c.nextEvent);
    auto write = [this, socket = c.socket, generation] {
        // Looked up by socket instead of captured, as the connection may be gone by the time a
        // delayed event is due.
        Connection *conn = connectionFor(socket);
        if (!conn || conn->closed || conn->generation != generation)
            return;
        const int index = conn->nextEvent++;
        socket->write(chunk(conn->response.events.at(index).encoded()));
        socket->flush();
        // The index counts from 0, so a value of 1 cuts the stream right after the second event.
        if (index == conn->response.closeAbruptlyAfter) {
            // Cut without the closing chunk: the client must see a broken stream.
            conn->closingByUs = true;
            conn->busy = false;
            socket->disconnectFromHost();
            return;
        }
        writeNextSseEvent(*conn, generation);
    };
    if (event.delayMs > 0)
        QTimer::singleShot(event.delayMs, c.socket, write);
    else
        write();
}

// Ends the answer in flight, then either closes or starts the next queued request. The response is
// replaced here, so nothing may rely on its events or body afterwards.
void FakeBackend::finishResponse(Connection &c, bool closeConnection)
{
    c.busy = false;
    c.holding = false;
    c.response = FakeResponse();
    if (closeConnection) {
        c.closingByUs = true;
        c.socket->disconnectFromHost();
        return;
    }
    processQueue(c);
}

// Counts only streams past their scripted events; one still waiting on a delayed event is left
// out.
int FakeBackend::openSseStreamCount() const
{
    int n = 0;
    for (const auto &[socket, c] : m_connections) {
        if (c->holding && !c->closed)
            ++n;
    }
    return n;
}

// Goes to every held stream at once. A stream that is still sending its script misses the event,
// so wait with waitForOpenSseStreams first.
void FakeBackend::pushSseEvent(const FakeSseEvent &event)
{
    for (const auto &[socket, c] : m_connections) {
        if (c->holding && !c->closed) {
            socket->write(chunk(event.encoded()));
            socket->flush();
        }
    }
}

void FakeBackend::endSseStreams(bool abruptly)
{
    // Collected first because finishing a stream can dispatch a queued request and run its handler
    // while the map is being walked.
    QList<QTcpSocket *> holding;
    for (const auto &[socket, c] : m_connections) {
        if (c->holding && !c->closed)
            holding << socket;
    }
    for (QTcpSocket *socket : holding) {
        // Ending an earlier stream may have closed this one, so it is looked up again.
        Connection *c = connectionFor(socket);
        if (!c || c->closed)
            continue;
        // An abrupt end leaves out the zero chunk, so the client sees a cut stream. Otherwise the
        // body ends properly and the connection can serve its next request.
        if (abruptly) {
            c->closingByUs = true;
            c->holding = false;
            c->busy = false;
            socket->disconnectFromHost();
        } else {
            socket->write("0\r\n\r\n");
            finishResponse(*c, c->closeAfter);
        }
    }
}

bool FakeBackend::waitForOpenSseStreams(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return openSseStreamCount() >= count; }, timeoutMs);
}

} // namespace solmek::test
