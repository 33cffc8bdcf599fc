// The fake backend, exercised through the real network stack the client code uses.
#include "fake_backend.h"
#include "fixture_routes.h"
#include "test_events.h"
#include "test_records.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

#include <memory>

using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Waits by running the event loop, which the backend in this same thread needs to read the request
// and answer it. False means the time ran out.
bool waitFinished(QNetworkReply *reply, int timeoutMs = 5000)
{
    return QTest::qWaitFor([reply] { return reply->isFinished(); }, timeoutMs);
}

// A reply that never got a response head has no such attribute, and the invalid variant converts
// to 0. The dropped connection test relies on that.
int statusOf(QNetworkReply *reply) { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

// Reads whatever a raw socket gets until `done` holds.
QByteArray readUntil(QTcpSocket &socket, const std::function<bool(const QByteArray &)> &done)
{
    // Collected across polls, since an answer may arrive in several pieces and the predicate has
    // to see the whole text so far.
    QByteArray all;
    const bool finished = QTest::qWaitFor(
        [&] {
            all += socket.readAll();
            return done(all);
        },
        5000);
    // The prefix makes a later startsWith or equality check fail, and puts what did arrive into
    // the failure message.
    return finished ? all : QByteArray("timed out after: ") + all;
}

} // namespace

// Each test function, and each row of a data-driven one, runs between init and cleanup, so it
// starts with a new backend without routes or recorded requests. A slot ending in _data fills the
// table for the slot of the same name. Most tests register routes, send real requests over the
// loopback interface, then compare both the reply and what the backend recorded.
class TestFakeBackend : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void answersJsonAndRecordsTheRequest();
    void matchesPathPatterns_data();
    void matchesPathPatterns();
    void passesPathParametersToHandlers();
    void firstMatchWinsAndUnknownPathsGet404();
    void answersWithAnyStatus_data();
    void answersWithAnyStatus();
    void delaysTheAnswer();
    void recordsARequestTheClientAbandoned();
    void droppedConnectionFailsTheReply();
    void servesManyRequestsOverKeepAlive();
    void parsesPipelinedChunkedAndContinueRequests();
    void refusesMalformedRequests_data();
    void refusesMalformedRequests();
    void parsesMultipartUploads();
    void streamsServerSentEventsWithPauses();
    void cutsAStreamAbruptly();
    void keepsAStreamOpenForPushedEvents();
    void echoesWebSocketFrames();
    void shippedFixturesAnswerHealth_data();
    void shippedFixturesAnswerHealth();
    void fixtureRoutesFillPlaceholdersAndStream();
    void rejectsBadFixtures_data();
    void rejectsBadFixtures();

private:
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<QNetworkAccessManager> m_nam;

    // The origin holds the port of the current backend, so this works only once init has it
    // listening. The argument is parsed as part of a URL, so callers pass queries and special
    // characters already percent-encoded.
    QNetworkRequest request(const QString &pathAndQuery) const
    {
        return QNetworkRequest(QUrl(m_backend->origin() + pathAndQuery));
    }
};

void TestFakeBackend::init()
{
    m_backend = std::make_unique<FakeBackend>();
    // The error text is shown on failure, since a backend that cannot listen would otherwise
    // appear only as refused connections later.
    QVERIFY2(m_backend->listen(), qPrintable(m_backend->errorString()));
    m_nam = std::make_unique<QNetworkAccessManager>();
}

void TestFakeBackend::cleanup()
{
    // The client goes before the server. Replies are children of their manager, so one left behind
    // by a failed check is deleted here too.
    m_nam.reset();
    m_backend.reset();
}

void TestFakeBackend::answersJsonAndRecordsTheRequest()
{
    QVERIFY(m_backend->origin().startsWith(QLatin1String("http://127.0.0.1:")));
    QVERIFY(m_backend->port() > 0);
    m_backend->on(QStringLiteral("POST"), QStringLiteral("/api/items"),
                  FakeResponse::json(
                      201, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"id"_s, u"i-1"_s}}}}));

    // The query is encoded on the way out and compared decoded below: "caf%C3%A9%20au%20lait" has
    // to come back as "café au lait", which covers both UTF-8 and spaces.
    QNetworkRequest req = request(QStringLiteral("/api/items?page=2&q=caf%C3%A9%20au%20lait"));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    req.setRawHeader("X-Brand", "solmek");
    req.setRawHeader("Authorization", "Bearer abc");
    QNetworkReply *reply = m_nam->post(req, R"({"title":"Buy milk","tags":["a","b"]})");
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(statusOf(reply), 201);
    QVERIFY(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QLatin1String("application/json")));
    QCOMPARE(parseObject(reply->readAll())[QLatin1String("data")][QLatin1String("id")].toString(),
             QStringLiteral("i-1"));
    reply->deleteLater();

    QCOMPARE(m_backend->requests().size(), 1);
    // Taken as a copy, so it stays usable after clearRequests below.
    const FakeRequest r = m_backend->requests().first();
    QCOMPARE(r.method, QStringLiteral("POST"));
    // The recorded path leaves out the query, which is read through queryValue.
    QCOMPARE(r.path, QStringLiteral("/api/items"));
    QCOMPARE(r.queryValue(QStringLiteral("page")), QStringLiteral("2"));
    QCOMPARE(r.queryValue(QStringLiteral("q")), QString::fromUtf8("café au lait"));
    // Header names are looked up without regard to case: sent as "X-Brand", found as "x-brand".
    QCOMPARE(r.header(QStringLiteral("x-brand")), QStringLiteral("solmek"));
    QCOMPARE(r.header(QStringLiteral("AUTHORIZATION")), QStringLiteral("Bearer abc"));
    QVERIFY(!r.hasHeader(QStringLiteral("X-Missing")));
    QCOMPARE(r.jsonObject()[QLatin1String("title")].toString(), QStringLiteral("Buy milk"));
    QCOMPARE(r.jsonObject()[QLatin1String("tags")].toArray().size(), 2);
    // The two flags describe how the request ended: the whole body was received, and the client
    // was still there for the answer.
    QVERIFY(r.complete);
    QVERIFY(!r.clientClosedEarly);

    // Filtering takes the method into account, so the same path asked for with GET finds nothing.
    QCOMPARE(m_backend->requestsTo(QStringLiteral("POST"), QStringLiteral("/api/items")).size(), 1);
    QCOMPARE(m_backend->requestsTo(QStringLiteral("GET"), QStringLiteral("/api/items")).size(), 0);
    m_backend->clearRequests();
    QVERIFY(m_backend->requests().isEmpty());
}

void TestFakeBackend::matchesPathPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<QString>("params"); // "k=v,k=v"

    QTest::newRow("exact") << u"/api/tasks"_s << u"/api/tasks"_s << true << u""_s;
    // A trailing slash in the request makes no difference to a literal pattern.
    QTest::newRow("trailing slash") << u"/api/tasks"_s << u"/api/tasks/"_s << true << u""_s;
    QTest::newRow("other literal") << u"/api/tasks"_s << u"/api/notes"_s << false << u""_s;
    // Without a wildcard the number of segments has to agree, so neither a longer nor a shorter
    // path matches.
    QTest::newRow("longer path") << u"/api/tasks"_s << u"/api/tasks/1"_s << false << u""_s;
    QTest::newRow("shorter path") << u"/api/tasks/:id"_s << u"/api/tasks"_s << false << u""_s;
    QTest::newRow("one param") << u"/api/tasks/:id"_s << u"/api/tasks/t-9"_s << true << u"id=t-9"_s;
    QTest::newRow("two params") << u"/teams/:team/members/:member"_s << u"/teams/7/members/m2"_s << true
                                << u"team=7,member=m2"_s;
    // After a slash, the star captures the rest of the path without that slash, under the key "*".
    // The rest may be empty, and then even the slash may be missing, as the next row shows.
    QTest::newRow("wildcard rest") << u"/files/*"_s << u"/files/a/b/c.txt"_s << true << u"*=a/b/c.txt"_s;
    QTest::newRow("wildcard empty") << u"/files/*"_s << u"/files"_s << true << u"*="_s;
    QTest::newRow("wildcard wrong prefix") << u"/files/*"_s << u"/docs/a"_s << false << u""_s;
    QTest::newRow("prefix star bare") << u"/items*"_s << u"/items"_s << true << u"*="_s;
    QTest::newRow("prefix star deeper") << u"/api/items*"_s << u"/api/items/3/x"_s << true << u"*=/3/x"_s;
    QTest::newRow("prefix star other") << u"/items*"_s << u"/item"_s << false << u""_s;
    // A pattern of just the star takes any path, and the capture starts after the leading slash.
    QTest::newRow("star alone") << u"*"_s << u"/anything/at/all"_s << true << u"*=anything/at/all"_s;
    QTest::newRow("case sensitive") << u"/api/Tasks"_s << u"/api/tasks"_s << false << u""_s;
}

void TestFakeBackend::matchesPathPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, path);
    QFETCH(bool, matches);
    QFETCH(QString, params);
    QHash<QString, QString> found;
    QCOMPARE(FakeBackend::matchPath(pattern, path, &found), matches);
    // For a path that does not match, the content of found is left unchecked.
    if (!matches)
        return;
    QHash<QString, QString> expected;
    // Turns "team=7,member=m2" into two entries. An empty text gives none, because empty parts are
    // skipped, and "*=" gives the key "*" with an empty value.
    for (const QString &pair : params.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto kv = pair.split(QLatin1Char('='));
        expected.insert(kv.at(0), kv.value(1));
    }
    QCOMPARE(found, expected);
}

void TestFakeBackend::passesPathParametersToHandlers()
{
    // The handler runs when a request arrives and gets the values captured by the pattern, so one
    // route can answer differently for each path.
    m_backend->on(QStringLiteral("GET"), QStringLiteral("/api/tasks/:id/steps/:step"), [](const FakeRequest &r) {
        return FakeResponse::json(
            QJsonObject{{u"task"_s, r.param(QStringLiteral("id"))}, {u"step"_s, r.param(QStringLiteral("step"))}});
    });
    // Percent-encoded segments arrive decoded.
    QNetworkReply *reply = m_nam->get(request(QStringLiteral("/api/tasks/t%201/steps/3")));
    QVERIFY(waitFinished(reply));
    const QJsonObject body = parseObject(reply->readAll());
    QCOMPARE(body[QLatin1String("task")].toString(), QStringLiteral("t 1"));
    QCOMPARE(body[QLatin1String("step")].toString(), QStringLiteral("3"));
    // The captured values are also kept in the recorded request, so a test can check them without
    // a handler of its own.
    QCOMPARE(m_backend->requests().first().params.value(QStringLiteral("id")), QStringLiteral("t 1"));
    reply->deleteLater();
}

void TestFakeBackend::firstMatchWinsAndUnknownPathsGet404()
{
    // Registered before the general route on purpose: routes are tried in order, and the later
    // pattern would match this path as well.
    m_backend->on(QStringLiteral("GET"), QStringLiteral("/api/tasks/special"),
                  FakeResponse::json(QJsonObject{{u"who"_s, u"first"_s}}));
    m_backend->on(QStringLiteral("*"), QStringLiteral("/api/tasks/:id"),
                  FakeResponse::json(QJsonObject{{u"who"_s, u"second"_s}}));
    // on() returns the id by which a route can be taken out again. The request for "/gone" below
    // then gets the same 404 as a path never registered.
    const int removable = m_backend->on(QStringLiteral("GET"), QStringLiteral("/gone"), FakeResponse::empty(204));
    m_backend->removeRoute(removable);

    struct Case {
        QByteArray method;
        QString path;
        int status;
        QString who;
    };
    // The DELETE row shows that the method is part of the match: the first route is for GET, so
    // the request goes on to the "*" route and gets "second".
    const QList<Case> cases = {
        {"GET", QStringLiteral("/api/tasks/special"), 200, QStringLiteral("first")},
        {"DELETE", QStringLiteral("/api/tasks/special"), 200, QStringLiteral("second")},
        {"GET", QStringLiteral("/api/tasks/7"), 200, QStringLiteral("second")},
        {"GET", QStringLiteral("/gone"), 404, QString()},
        {"GET", QStringLiteral("/nowhere"), 404, QString()},
    };
    for (const Case &c : cases) {
        QNetworkReply *reply = m_nam->sendCustomRequest(request(c.path), c.method);
        QVERIFY(waitFinished(reply));
        QCOMPARE(statusOf(reply), c.status);
        const QJsonObject body = parseObject(reply->readAll());
        // The built-in 404 has a JSON body whose message names the path, so a missing route can be
        // recognised from the client's error.
        if (c.status == 404) {
            QCOMPARE(body[QLatin1String("status")].toString(), QStringLiteral("error"));
            QVERIFY(body[QLatin1String("message")].toString().contains(c.path));
        } else {
            QCOMPARE(body[QLatin1String("who")].toString(), c.who);
        }
        reply->deleteLater();
    }
    // Unmatched requests are recorded too.
    QCOMPARE(m_backend->requests().size(), cases.size());

    // Replaces the built-in 404 for requests without a route; the same path "/nowhere" now gives
    // 418.
    m_backend->setFallback([](const FakeRequest &) { return FakeResponse::text(418, "teapot"); });
    QNetworkReply *reply = m_nam->get(request(QStringLiteral("/nowhere")));
    QVERIFY(waitFinished(reply));
    QCOMPARE(statusOf(reply), 418);
    QCOMPARE(reply->readAll(), QByteArray("teapot"));
    reply->deleteLater();
}

void TestFakeBackend::answersWithAnyStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QNetworkReply::NetworkError>("error");

    // The last column is the error Qt derives from the status. Several codes have a value of their
    // own, while 422 falls into the general UnknownContentError.
    QTest::newRow("204") << 204 << QByteArray() << QNetworkReply::NoError;
    QTest::newRow("400") << 400 << QByteArray(R"({"message":"Bad input"})")
                         << QNetworkReply::ProtocolInvalidOperationError;
    QTest::newRow("401") << 401 << QByteArray(R"({"message":"Expired"})") << QNetworkReply::AuthenticationRequiredError;
    QTest::newRow("404") << 404 << QByteArray(R"({"message":"No task"})") << QNetworkReply::ContentNotFoundError;
    QTest::newRow("422") << 422 << QByteArray(R"({"message":"Invalid"})") << QNetworkReply::UnknownContentError;
    QTest::newRow("500") << 500 << QByteArray(R"({"message":"Boom"})") << QNetworkReply::InternalServerError;
    // The body is no JSON although it is sent with a JSON content type, so this row shows that the
    // bytes go out unchanged.
    QTest::newRow("503") << 503 << QByteArray("down") << QNetworkReply::ServiceUnavailableError;
}

void TestFakeBackend::answersWithAnyStatus()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QNetworkReply::NetworkError, error);
    // A star for both method and path makes this one route answer whatever is asked.
    m_backend->on(QStringLiteral("*"), QStringLiteral("*"), FakeResponse::text(status, body, "application/json"));
    QNetworkReply *reply = m_nam->get(request(QStringLiteral("/any/path")));
    QVERIFY(waitFinished(reply));
    QCOMPARE(statusOf(reply), status);
    QCOMPARE(reply->error(), error);
    // The body stays readable on an error status, which is how a client gets at the server's
    // message.
    QCOMPARE(reply->readAll(), body);
    reply->deleteLater();
}

void TestFakeBackend::delaysTheAnswer()
{
    m_backend->on(QStringLiteral("GET"), QStringLiteral("/slow"),
                  FakeResponse::json(QJsonObject{{u"ok"_s, true}}).withDelay(300));
    QNetworkReply *reply = m_nam->get(request(QStringLiteral("/slow")));
    // Returns once the request has been recorded, which happens on arrival and not when the answer
    // goes out. That gap is what this test looks at.
    QVERIFY(m_backend->waitForRequests(1));
    // Received, not yet answered.
    drainEvents();
    // Draining does not wait for timers with an interval, so the 300 ms delay should still be
    // running here.
    QVERIFY(!reply->isFinished());
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(parseObject(reply->readAll())[QLatin1String("ok")].toBool(), true);
    reply->deleteLater();
}

void TestFakeBackend::recordsARequestTheClientAbandoned()
{
    // A minute is far longer than the waits in this test, so the request can end only by the
    // abort.
    m_backend->on(QStringLiteral("GET"), QStringLiteral("/never"), FakeResponse::json(QJsonObject{}).withDelay(60000));
    QNetworkReply *reply = m_nam->get(request(QStringLiteral("/never")));
    QVERIFY(m_backend->waitForRequests(1));
    reply->abort();
    // abort() finishes the reply at once, so its error can be checked without waiting.
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    reply->deleteLater();
    // The server notices the closed connection only while events run, and then marks the request
    // it has already recorded. The list is therefore fetched anew on each poll.
    QVERIFY(QTest::qWaitFor([&] { return m_backend->requests().first().clientClosedEarly; }, 5000));
}

void TestFakeBackend::droppedConnectionFailsTheReply()
{
    m_backend->on(QStringLiteral("GET"), QStringLiteral("/drop"), FakeResponse::dropped());
    QNetworkReply *reply = m_nam->get(request(QStringLiteral("/drop")));
    QVERIFY(waitFinished(reply, 15000));
    QVERIFY(reply->error() != QNetworkReply::NoError);
    // No response head was received, so there is no status: the failure is one of the connection
    // and not an HTTP error.
    QCOMPARE(statusOf(reply), 0);
    reply->deleteLater();

    // A closed server cuts what is in flight and refuses what comes next.
    m_backend->on(QStringLiteral("GET"), QStringLiteral("/slow"), FakeResponse::json(QJsonObject{}).withDelay(60000));
    QNetworkReply *pending = m_nam->get(request(QStringLiteral("/slow")));
    // Waits for this path in particular, since the request for "/drop" is already in the record
    // and would satisfy a plain count of one.
    QVERIFY(m_backend->waitForRequestsTo(QStringLiteral("GET"), QStringLiteral("/slow"), 1));
    // Kept before closing, to have the address of a port on which nothing listens afterwards.
    const QString origin = m_backend->origin();
    m_backend->close();
    QVERIFY(!m_backend->isListening());
    // The route would answer after 60 seconds, so finishing within the 5 second limit shows that
    // close() cut the connection.
    QVERIFY(waitFinished(pending));
    QVERIFY(pending->error() != QNetworkReply::NoError);
    QNetworkReply *refused = m_nam->get(QNetworkRequest(QUrl(origin + QStringLiteral("/slow"))));
    QVERIFY(waitFinished(refused));
    QCOMPARE(refused->error(), QNetworkReply::ConnectionRefusedError);
    pending->deleteLater();
    refused->deleteLater();
}

void TestFakeBackend::servesManyRequestsOverKeepAlive()
{
    m_backend->on(QStringLiteral("GET"), QStringLiteral("/n/:n"), [](const FakeRequest &r) {
        // Odd numbers answer late so answers overtake each other across connections.
        const int n = r.param(QStringLiteral("n")).toInt();
        // n = 3 answers after 30 ms and n = 4 at once, so the order of the answers differs from
        // the order of the requests.
        return FakeResponse::json(QJsonObject{{u"n"_s, n}}).withDelay(n % 2 ? 30 : 0);
    });
    QList<QNetworkReply *> replies;
    // The rounds send the numbers 0 to 11 and 12 to 23. The second starts after the first has been
    // answered in full, so connections left open can be used again.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 12; ++i)
            replies << m_nam->get(request(QStringLiteral("/n/%1").arg(round * 12 + i)));
        for (QNetworkReply *reply : std::as_const(replies))
            QVERIFY(waitFinished(reply));
    }
    for (int i = 0; i < replies.size(); ++i) {
        // The position in the list equals the number sent, so an answer delivered to the wrong
        // request shows up as a different n.
        QCOMPARE(replies[i]->error(), QNetworkReply::NoError);
        QCOMPARE(parseObject(replies[i]->readAll())[QLatin1String("n")].toInt(), i);
        replies[i]->deleteLater();
    }
    // An exact count: no request was lost and none was sent twice.
    QCOMPARE(m_backend->requests().size(), 24);
}

void TestFakeBackend::parsesPipelinedChunkedAndContinueRequests()
{
    m_backend->on(QStringLiteral("POST"), QStringLiteral("/echo"),
                  [](const FakeRequest &r) { return FakeResponse::text(200, r.body); });
    // A raw socket lets the test choose the framing and the moment of each write, which a network
    // manager decides by itself.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_backend->port());
    QVERIFY(socket.waitForConnected(5000));

    // Two requests in one write: a chunked body, then a Content-Length body.
    socket.write("POST /echo HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                 "5;ext=1\r\nhello\r\n6\r\n world\r\n0\r\nX-Trailer: t\r\n\r\n"
                 "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc");
    // The chunks of 5 and 6 bytes join to "hello world"; the extension ";ext=1" and the trailer
    // belong to the framing and must not reach the body. Answers come in request order, so "abc"
    // at the end means that both have arrived.
    QByteArray got = readUntil(socket, [](const QByteArray &all) { return all.endsWith("abc"); });
    QVERIFY2(got.startsWith("HTTP/1.1 200 OK\r\n"), got.constData());
    QVERIFY(got.contains("\r\n\r\nhello world"));
    // One status line for each request: the second one, already waiting in the same write, was
    // neither dropped nor taken for part of the first body.
    QCOMPARE(got.count("HTTP/1.1 200"), 2);

    // A body announced with Expect: 100-continue is only sent after the interim answer.
    socket.write("POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\nExpect: 100-continue\r\n\r\n");
    got = readUntil(socket, [](const QByteArray &all) { return all.contains("\r\n\r\n"); });
    // Equality shows that nothing but the interim answer was sent, so the server is still waiting
    // for the four bytes of the body.
    QCOMPARE(got, QByteArray("HTTP/1.1 100 Continue\r\n\r\n"));
    socket.write("data");
    got = readUntil(socket, [](const QByteArray &all) { return all.endsWith("data"); });
    QVERIFY(got.startsWith("HTTP/1.1 200 OK\r\n"));

    // A client that goes away halfway through a body still leaves a record.
    socket.write("POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\npartial");
    // The bytes have to be sent and read before the socket closes, so that the record below holds
    // "partial" and not an empty body.
    socket.flush();
    drainEvents(); // the server reads the head and the first bytes of the body
    socket.disconnectFromHost();
    // Two pipelined requests, the one with Expect and the interrupted one make four. The last is
    // recorded only when the connection ends, as its body stops 93 bytes short of the announced
    // 100.
    QVERIFY(m_backend->waitForRequests(4));
    const auto all = m_backend->requests();
    QCOMPARE(all[0].body, QByteArray("hello world"));
    QCOMPARE(all[1].body, QByteArray("abc"));
    QCOMPARE(all[2].body, QByteArray("data"));
    QCOMPARE(all[3].body, QByteArray("partial"));
    QVERIFY(all[2].complete);
    QVERIFY(!all[3].complete);
}

void TestFakeBackend::refusesMalformedRequests_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QByteArray>("statusLine");
    QTest::newRow("no version") << QByteArray("GET /x\r\n\r\n") << QByteArray("HTTP/1.1 400");
    QTest::newRow("header without colon")
        << QByteArray("GET /x HTTP/1.1\r\nBroken\r\n\r\n") << QByteArray("HTTP/1.1 400");
    // The length has to be a number; taking "ten" for zero would leave the body to be read as the
    // next request.
    QTest::newRow("bad length") << QByteArray("POST /x HTTP/1.1\r\nContent-Length: ten\r\n\r\n")
                                << QByteArray("HTTP/1.1 400");
    // Chunk sizes are hexadecimal, and "zz" is not.
    QTest::newRow("bad chunk") << QByteArray("POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n")
                               << QByteArray("HTTP/1.1 400");
    // The head is 70 KiB long and never ends with an empty line, so the server has to refuse it by
    // size without waiting for the rest.
    QTest::newRow("huge head") << QByteArray("GET /x HTTP/1.1\r\nX: " + QByteArray(70 * 1024, 'a'))
                               << QByteArray("HTTP/1.1 431");
}

void TestFakeBackend::refusesMalformedRequests()
{
    QFETCH(QByteArray, raw);
    QFETCH(QByteArray, statusLine);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_backend->port());
    QVERIFY(socket.waitForConnected(5000));
    socket.write(raw);
    QByteArray got;
    // Waits for the server to close the connection, so the test checks that a malformed request is
    // followed by a disconnect as well as by an error status.
    QVERIFY(QTest::qWaitFor(
        [&] {
            got += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        5000));
    // Picks up bytes that came in between the last read and the change of state.
    got += socket.readAll();
    // Only the start of the status line is compared, which leaves the reason phrase open; the
    // failure message is cut to 80 bytes.
    QVERIFY2(got.startsWith(statusLine), got.left(80).constData());
}

void TestFakeBackend::parsesMultipartUploads()
{
    m_backend->on(QStringLiteral("POST"), QStringLiteral("/upload"), FakeResponse::json(QJsonObject{{u"ok"_s, true}}));
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart field;
    field.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"folder\""));
    field.setBody("reports");
    QHttpPart file;
    // The quotes inside the file name are escaped with backslashes in the header and have to come
    // back without them, as q1 "final".csv.
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"q1 \\\"final\\\".csv\""));
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/csv"));
    // Binary content with CRLF and dashes must come back byte for byte.
    const QByteArray content = QByteArray("a,b\r\n--1,2\r\n") + QByteArray(3, '\0') + QByteArray(200 * 1024, 'x');
    file.setBody(content);
    multi->append(field);
    multi->append(file);
    QNetworkReply *reply = m_nam->post(request(QStringLiteral("/upload")), multi);
    // The manager does not take over the multipart object, which has to live until the upload is
    // done. As a child of the reply it is deleted together with it.
    multi->setParent(reply);
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    reply->deleteLater();

    const FakeRequest r = m_backend->requests().first();
    // The body is split into its parts on request, from the content type and the bytes kept in the
    // record.
    const auto parts = r.multipart();
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0].name, QStringLiteral("folder"));
    // A plain form field has no file name, which tells it apart from an upload.
    QVERIFY(parts[0].fileName.isEmpty());
    QCOMPARE(parts[0].content, QByteArray("reports"));
    QCOMPARE(parts[1].name, QStringLiteral("file"));
    QCOMPARE(parts[1].fileName, QStringLiteral("q1 \"final\".csv"));
    QCOMPARE(parts[1].contentType, QStringLiteral("text/csv"));
    QCOMPARE(parts[1].content, content);
    // Looks a part up by its field name; an unknown name gives an empty optional.
    QVERIFY(r.part(QStringLiteral("file")).has_value());
    QVERIFY(!r.part(QStringLiteral("other")).has_value());

    // A non-multipart body has no parts.
    FakeRequest plain;
    plain.headers = {{"Content-Type", "application/json"}};
    plain.body = "{}";
    QVERIFY(plain.multipart().isEmpty());
}

void TestFakeBackend::streamsServerSentEventsWithPauses()
{
    // The fields of an event are its name, data, id and the pause in milliseconds before it is
    // sent. The last three events each wait 150 ms, and a field left empty is not written.
    m_backend->on(QStringLiteral("POST"), QStringLiteral("/chat/stream"),
                  FakeResponse::sse({
                      FakeSseEvent{QStringLiteral("token"), QStringLiteral("Hel"), QStringLiteral("1")},
                      FakeSseEvent{QStringLiteral("token"), QStringLiteral("lo"), QStringLiteral("2"), 150},
                      FakeSseEvent::json(QJsonObject{{u"type"_s, u"done"_s}}, 150),
                      FakeSseEvent{{}, QStringLiteral("line one\nline two"), {}, 150},
                  }));
    QNetworkRequest req = request(QStringLiteral("/chat/stream"));
    req.setRawHeader("Accept", "text/event-stream");
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = m_nam->post(req, "{}");
    QList<QByteArray> pieces;
    // The pieces are kept apart, because joined bytes could not show whether the events arrived
    // over time or in one go.
    connect(reply, &QNetworkReply::readyRead, this, [&] { pieces << reply->readAll(); });
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QVERIFY(
        reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QLatin1String("text/event-stream")));

    // The first event comes alone, before the pauses; a busy machine may join later ones.
    QVERIFY(pieces.size() >= 2);
    // The id comes first, then the name and the data, and an empty line ends the event.
    QCOMPARE(pieces[0], QByteArray("id: 1\nevent: token\ndata: Hel\n\n"));
    // The JSON event has no name, so it is a single data line. The text with a line break becomes
    // two data lines, which a reader of the stream joins again with a line break.
    QCOMPARE(pieces.join(), QByteArray("id: 1\nevent: token\ndata: Hel\n\n"
                                       "id: 2\nevent: token\ndata: lo\n\n"
                                       "data: {\"type\":\"done\"}\n\n"
                                       "data: line one\ndata: line two\n\n"));
    reply->deleteLater();
}

void TestFakeBackend::cutsAStreamAbruptly()
{
    m_backend->on(QStringLiteral("GET"), QStringLiteral("/events"),
                  FakeResponse::sse(
                      {
                          FakeSseEvent{{}, QStringLiteral("a")},
                          FakeSseEvent{{}, QStringLiteral("b"), {}, 50},
                          FakeSseEvent{{}, QStringLiteral("c"), {}, 50},
                      },
                      1));
    QNetworkReply *reply = m_nam->get(request(QStringLiteral("/events")));
    QByteArray received;
    connect(reply, &QNetworkReply::readyRead, this, [&] { received += reply->readAll(); });
    QVERIFY(waitFinished(reply));
    // Takes what is left in the reply after the last readyRead, so the comparison sees everything
    // received.
    received += reply->readAll();
    // A cut stream is an error, not a normal end, and nothing after the cut arrives.
    QVERIFY(reply->error() != QNetworkReply::NoError);
    // Event "c" is on the route but never arrives, while the two before the cut are delivered
    // whole.
    QCOMPARE(received, QByteArray("data: a\n\ndata: b\n\n"));
    reply->deleteLater();

    // Raw events go out as written, split wherever the test wants.
    m_backend->clearRoutes();
    m_backend->on(QStringLiteral("GET"), QStringLiteral("/raw"),
                  FakeResponse::sse({
                      FakeSseEvent::verbatim("data: par"),
                      FakeSseEvent::verbatim("tial\r\n\r\n", 50),
                  }));
    reply = m_nam->get(request(QStringLiteral("/raw")));
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    // Verbatim events get no field names or line ends added: "data: par" and "tial\r\n\r\n" join
    // into one event, though they were sent 50 ms apart.
    QCOMPARE(reply->readAll(), QByteArray("data: partial\r\n\r\n"));
    reply->deleteLater();
}

void TestFakeBackend::keepsAStreamOpenForPushedEvents()
{
    // Without keepingOpen the response would end after its last event; here it stays open for
    // events the test sends later.
    m_backend->on(QStringLiteral("GET"), QStringLiteral("/dashboard/stream"),
                  FakeResponse::sse({FakeSseEvent{QStringLiteral("hello"), QStringLiteral("{}")}}).keepingOpen());
    QNetworkReply *first = m_nam->get(request(QStringLiteral("/dashboard/stream")));
    QNetworkReply *second = m_nam->get(request(QStringLiteral("/dashboard/stream")));
    QByteArray a;
    QByteArray b;
    connect(first, &QNetworkReply::readyRead, this, [&] { a += first->readAll(); });
    connect(second, &QNetworkReply::readyRead, this, [&] { b += second->readAll(); });
    // Both streams have to be open before the push, which goes to the streams open at that moment.
    QVERIFY(m_backend->waitForOpenSseStreams(2));

    m_backend->pushSseEvent(FakeSseEvent::json(QJsonObject{{u"module"_s, u"tasks"_s}}, 0, QStringLiteral("update")));
    const QByteArray expected = "event: hello\ndata: {}\n\nevent: update\ndata: {\"module\":\"tasks\"}\n\n";
    // Each client gets the first event from its route and then the pushed one, exactly once and in
    // that order.
    QVERIFY(QTest::qWaitFor([&] { return a == expected && b == expected; }, 5000));
    QVERIFY(!first->isFinished());

    // Closing one side leaves the other stream open.
    first->abort();
    // The server learns of the abort through the event loop, so the count drops only after a
    // while.
    QVERIFY(QTest::qWaitFor([&] { return m_backend->openSseStreamCount() == 1; }, 5000));
    const auto streams = m_backend->requests();
    // The record agrees with the count: exactly one of the two requests is marked as left by its
    // client.
    QCOMPARE(std::count_if(streams.begin(), streams.end(), [](const FakeRequest &r) { return r.clientClosedEarly; }),
             1);

    m_backend->endSseStreams();
    QVERIFY(waitFinished(second));
    // Ending a stream this way completes the response, so the client sees a normal end, in
    // contrast to a cut stream.
    QCOMPARE(second->error(), QNetworkReply::NoError);
    QCOMPARE(m_backend->openSseStreamCount(), 0);
    first->deleteLater();
    second->deleteLater();
}

void TestFakeBackend::echoesWebSocketFrames()
{
    m_backend->onWebSocket(QStringLiteral("/voice/:channel"), FakeBackend::echo());
    // Created before the client connects, so the signal cannot be missed.
    QSignalSpy connected(m_backend.get(), &FakeBackend::webSocketConnected);

    QWebSocket client;
    QList<QString> texts;
    QList<QByteArray> binaries;
    connect(&client, &QWebSocket::textMessageReceived, this, [&](const QString &t) { texts << t; });
    connect(&client, &QWebSocket::binaryMessageReceived, this, [&](const QByteArray &d) { binaries << d; });
    client.open(QUrl(m_backend->webSocketOrigin() + QStringLiteral("/voice/dictation?token=t-1")));
    QVERIFY(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, 5000));
    QCOMPARE(connected.size(), 1);

    // The length 4 is given because the data starts with a zero byte, which would otherwise end
    // the string. Repeated 4000 times it makes 16,000 bytes.
    const QByteArray pcm = QByteArray("\x00\x01\xff\xfe", 4).repeated(4000);
    client.sendTextMessage(QStringLiteral("{\"type\":\"start\"}"));
    client.sendBinaryMessage(pcm);
    // Text and binary frames are collected apart, so an echo that changed the kind of a frame
    // would never satisfy this wait.
    QVERIFY(QTest::qWaitFor([&] { return texts.size() == 1 && binaries.size() == 1; }, 5000));
    QCOMPARE(texts.first(), QStringLiteral("{\"type\":\"start\"}"));
    QCOMPARE(binaries.first(), pcm);

    const auto messages = m_backend->webSocketMessages();
    // Two messages, although the echo sent two more: the record holds what came from the client.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[0].path, QStringLiteral("/voice/dictation"));
    QVERIFY(!messages[0].binary);
    QVERIFY(messages[1].binary);
    QCOMPARE(messages[1].data, pcm);

    // The handshake is recorded like any request.
    const FakeRequest handshake = m_backend->requests().first();
    QVERIFY(handshake.webSocketUpgrade);
    QCOMPARE(handshake.param(QStringLiteral("channel")), QStringLiteral("dictation"));
    QCOMPARE(handshake.queryValue(QStringLiteral("token")), QStringLiteral("t-1"));

    // The server side can speak first and close.
    m_backend->sendWebSocketText(QStringLiteral("transcript"));
    // The echoed text is already the first entry, so the message started by the server makes it
    // two.
    QVERIFY(QTest::qWaitFor([&] { return texts.size() == 2; }, 5000));
    QCOMPARE(texts.last(), QStringLiteral("transcript"));
    m_backend->closeWebSockets();
    QVERIFY(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 5000));

    // An upgrade on a path without a WebSocket route is an ordinary 404.
    QWebSocket stranger;
    stranger.open(QUrl(m_backend->webSocketOrigin() + QStringLiteral("/elsewhere")));
    QVERIFY(m_backend->waitForRequestsTo(QStringLiteral("GET"), QStringLiteral("/elsewhere"), 1));
    QVERIFY(QTest::qWaitFor([&] { return stranger.state() == QAbstractSocket::UnconnectedState; }, 5000));
    // The first client is gone after closeWebSockets and the refused one never became a WebSocket
    // connection, so the list is empty.
    QCOMPARE(m_backend->webSockets().size(), 0);
}

void TestFakeBackend::shippedFixturesAnswerHealth_data()
{
    QTest::addColumn<QString>("kind");
    // Each name serves twice: as the file name of a fixture and as the service its health route
    // has to report.
    for (const char *kind : {"api", "auth", "sm", "ai"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestFakeBackend::shippedFixturesAnswerHealth()
{
    QFETCH(QString, kind);
    QString error;
    // The macro has to be a string literal, since it is joined with "/" at compile time. The
    // result is the number of routes installed, or nothing with the reason in error.
    const auto count = FixtureRoutes::install(
        *m_backend, QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/") + kind + QStringLiteral(".json"), &error);
    QVERIFY2(count.has_value(), qPrintable(error));
    QVERIFY(*count >= 1);
    QNetworkReply *reply = m_nam->get(request(QStringLiteral("/health")));
    QVERIFY(waitFinished(reply));
    QCOMPARE(statusOf(reply), 200);
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the commas
    // inside the braces.
    QCOMPARE(parseObject(reply->readAll()), (QJsonObject{{u"status"_s, u"ok"_s}, {u"service"_s, kind}}));
    reply->deleteLater();
}

void TestFakeBackend::fixtureRoutesFillPlaceholdersAndStream()
{
    // The first method is in lower case and still has to match a GET request. The POST route has
    // events in place of a body, which makes its answer a stream.
    const QByteArray fixture = R"([
        {"method": "get", "path": "/api/tasks/:id", "status": 200, "headers": {"X-Fixture": "yes"},
         "body": {"status": "success", "data": {"id": "{{id}}", "title": "Task {{ id }} for {{who}}", "n": 3, "tags": ["{{id}}"]}}},
        {"method": "DELETE", "path": "/api/tasks/:id", "status": 204, "delayMs": 10},
        {"method": "POST", "path": "/chat/:conversation/stream", "events": [
            {"event": "token", "data": "hi {{conversation}}"},
            {"data": {"type": "done"}, "delayMs": 20}]}
    ])";
    QString error;
    // Three routes are counted; the events of the last one do not count separately.
    QCOMPARE(FixtureRoutes::installJson(*m_backend, fixture, &error), std::optional<int>(3));

    QNetworkReply *reply = m_nam->get(request(QStringLiteral("/api/tasks/t-7?who=Ana")));
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->rawHeader("X-Fixture"), QByteArray("yes"));
    const QJsonObject data = parseObject(reply->readAll())[QLatin1String("data")].toObject();
    QCOMPARE(data[QLatin1String("id")].toString(), QStringLiteral("t-7"));
    // The id comes from the path and "who" from the query, so the title becomes "Task t-7 for
    // Ana". Spaces inside the braces are allowed.
    QCOMPARE(data[QLatin1String("title")].toString(), QStringLiteral("Task t-7 for Ana"));
    QCOMPARE(data[QLatin1String("n")].toInt(), 3);
    // Placeholders are also filled inside arrays, while a value that is no string, like n above,
    // stays as it is.
    QCOMPARE(data[QLatin1String("tags")].toArray().first().toString(), QStringLiteral("t-7"));
    reply->deleteLater();

    reply = m_nam->deleteResource(request(QStringLiteral("/api/tasks/t-7")));
    QVERIFY(waitFinished(reply));
    QCOMPARE(statusOf(reply), 204);
    reply->deleteLater();

    QNetworkRequest post = request(QStringLiteral("/chat/c-1/stream"));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    reply = m_nam->post(post, "{}");
    QVERIFY(waitFinished(reply));
    // Placeholders work in event data as well, and data given as an object is written as compact
    // JSON on one line.
    QCOMPARE(reply->readAll(), QByteArray("event: token\ndata: hi c-1\n\ndata: {\"type\":\"done\"}\n\n"));
    reply->deleteLater();
}

void TestFakeBackend::rejectsBadFixtures_data()
{
    QTest::addColumn<QByteArray>("fixture");
    // Only a fragment of the message, so the wording around it may change without breaking a row.
    QTest::addColumn<QString>("error");
    QTest::newRow("not json") << QByteArray("[{\"method\": ") << "not valid JSON";
    QTest::newRow("not a list") << QByteArray(R"({"method":"GET","path":"/x"})") << "list of routes";
    QTest::newRow("route not object") << QByteArray(R"([1])") << "route 0: must be an object";
    QTest::newRow("no method") << QByteArray(R"([{"path":"/x"}])") << "route 0: \"method\"";
    // The first route is valid and the second is not. The message has to name index 1, and the
    // request for "/ok" in the test checks that the valid route was not installed either.
    QTest::newRow("relative path") << QByteArray(R"([{"method":"GET","path":"/ok"},{"method":"GET","path":"x"}])")
                                   << "route 1: \"path\"";
    QTest::newRow("status text") << QByteArray(R"([{"method":"GET","path":"/x","status":"200"}])") << "\"status\"";
    // 99 is a number but lies below the lowest HTTP status, 100; the row before has the right
    // digits in the wrong type.
    QTest::newRow("status range") << QByteArray(R"([{"method":"GET","path":"/x","status":99}])") << "\"status\"";
    QTest::newRow("negative delay") << QByteArray(R"([{"method":"GET","path":"/x","delayMs":-5}])") << "\"delayMs\"";
    // Inside the raw string the \r\n is a JSON escape, so the parsed value holds a real line
    // break. Sent as it is, it would start a second header.
    QTest::newRow("header injection") << QByteArray(R"([{"method":"GET","path":"/x","headers":{"A":"b\r\nC: d"}}])")
                                      << "one-line";
    QTest::newRow("bad event") << QByteArray(R"([{"method":"GET","path":"/x","events":["x"]}])") << "event 0";
}

void TestFakeBackend::rejectsBadFixtures()
{
    QFETCH(QByteArray, fixture);
    QFETCH(QString, error);
    QString why;
    // A refused fixture gives an empty optional, which differs from a count of zero routes.
    QVERIFY(!FixtureRoutes::installJson(*m_backend, fixture, &why).has_value());
    QVERIFY2(why.contains(error), qPrintable(why));
    // Nothing of a refused file is served.
    QNetworkReply *reply = m_nam->get(request(QStringLiteral("/ok")));
    QVERIFY(waitFinished(reply));
    QCOMPARE(statusOf(reply), 404);
    reply->deleteLater();

    QString missing;
    QVERIFY(!FixtureRoutes::install(*m_backend, QStringLiteral("/nonexistent/api.json"), &missing));
    // The message has to name the file, since a loader given several paths could not otherwise
    // tell which one is missing.
    QVERIFY(missing.contains(QLatin1String("/nonexistent/api.json")));
}

// Creates a QCoreApplication without any GUI, which is enough for the event loop that sockets and
// timers need. The moc file is included below because the Q_OBJECT class is defined in this source
// and not in a header.
QTEST_GUILESS_MAIN(TestFakeBackend)
#include "tst_fake_backend.moc"
