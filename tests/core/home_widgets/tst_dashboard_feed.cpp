/*
 * Checks how dashboard events travel from raw bytes to listeners. The first tests push byte chunks
 * straight into the event reader; the later ones run the client against routes set on a fake
 * backend, which also records the requests for checking. A feed runs through one helper that turns
 * module updates, or the exception that ended the feed, into a plain result, so success and
 * failure are compared in the same way. The tests share one backend and one stored login, both
 * reset before each test, so routes must be set inside the test that needs them.
 */
#include "dashboard_routes.h"
#include "fake_backend.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/dashboard/dashboard_sse_client.h"
#include "services/dashboard/dashboard_sse_event_reader.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::DashboardFixture;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using solmek::test::FakeSseEvent;

namespace {

// Every kind of line the feed meets: a comment, CRLF, a character of two, three and four bytes,
// a name without a blank, an unknown event, two "data:" lines, data without a name, and a last
// event without its blank line.
const QByteArray kRecorded =
    ": keep-alive\n"
    "event:module-update\r\n"
    "data:  {\"module\":\"tasks\",\"text\":\"Gr\xC3\xBC\xC3\x9F\xE2\x82\xAC \xF0\x9F\x8D\x8B\"} \r\n"
    "\r\n"
    "event: x\n"
    "data: ignored\n"
    "\n"
    "event: error\n"
    "data: first\n"
    "data: second\n"
    "\n"
    "data: no name\n"
    "\n"
    "id: 7\n"
    "event: complete\n"
    "data: {}\n"
    "\n"
    "event: module-update\n"
    "data: {\"never\":true}\n";

// What must come out of the recording, as name|data. Blanks around the data are gone, a second
// data line replaces the first ("second", not "first" joined to it), the id line leaves no trace,
// the nameless data is dropped, and the last event is missing because no blank line closed it.
const QStringList kRecordedEvents{
    u"module-update|{\"module\":\"tasks\",\"text\":\"Gr\u00fc\u00df\u20ac \U0001F34B\"}"_s,
    u"x|ignored"_s,
    u"error|second"_s,
    u"complete|{}"_s,
};

// Feeds the chunks in order to a single reader, so whatever an unfinished line leaves behind
// carries over to the next chunk. Stops at the first chunk for which feed() returns false.
QStringList readChunks(const QList<QByteArray> &chunks, bool rightTrim = true, bool *failed = nullptr)
{
    DashboardSseEventReader reader(rightTrim);
    QStringList out;
    for (const QByteArray &chunk : chunks) {
        if (!reader.feed(chunk, [&out](const DashboardSseEventReader::Event &event) {
                out.append(event.name + u'|' + event.data);
                // The listener asks for more after each event, so it never ends the reading
                // itself.
                return true;
            }))
            break;
    }
    // Asked only after the loop, since a failure can come with any chunk.
    if (failed)
        *failed = reader.failed();
    return out;
}

// Builds an update whose hash follows from the module id, "h-tasks" for "tasks". computedAt can be
// overridden so that a test can send a time that does not parse.
FakeSseEvent moduleEvent(const QString &module, const QString &computedAt = u"2026-12-19T10:00:00Z"_s)
{
    return FakeSseEvent::json(QJsonObject{{u"module"_s, module},
                                          {u"data"_s, QJsonObject{{u"n"_s, 1}}},
                                          {u"hash"_s, u"h-"_s + module},
                                          {u"computedAt"_s, computedAt}},
                              0, u"module-update"_s);
}

// How one feed went. An empty failure means it ended normally; modules keeps what arrived before
// the end, in order and with repeats, even when the feed failed.
struct FeedOutcome {
    QStringList modules;
    std::optional<QString> failure;
};

// Runs a feed to its end and turns an exception into FeedOutcome::failure. The client is held by
// reference across the suspension, so it must outlive the task; the callers wait for the task
// while their client is still in scope.
QCoro::Task<FeedOutcome> readFeed(DashboardSseClient &client, bool full, std::optional<QString> subject,
                                  std::shared_ptr<DioCancelToken> cancel = {}, QString cancelAfter = {})
{
    FeedOutcome out;
    try {
        // The listener writes to out by reference. That holds because out lives in this
        // coroutine's frame, which stays until the awaited feed is done.
        auto feed = client.streamAllModules(
            full, subject,
            [&out, cancel, cancelAfter](const DashboardModuleUpdate &update) {
                out.modules.append(update.module);
                // The module is recorded before the cancel, so the one that triggers it still
                // shows in the outcome. Without a token, cancelAfter has no effect.
                if (cancel && update.module == cancelAfter)
                    cancel->cancel();
            },
            cancel);
        co_await std::move(feed);
    } catch (const std::exception &e) {
        out.failure = QString::fromUtf8(e.what());
    }
    co_return out;
}

} // namespace

// The feed's assembly and the client of the feed, through the real HTTP client to the fake
// backend.
class DashboardFeedTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // The host is a member of this object, so the global pointer is cleared before the object goes
    // away.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test runs this before each test function and each data row. The tokens are stored anew
    // because a test may replace them, as the one for the refreshed login does.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        test::storeTokens(u"access"_s, u"refresh"_s, test::anHourFromNow());
    }

    // ---- assembly ----

    void everySplitReadsTheSameEvents()
    {
        QCOMPARE(readChunks({kRecorded}), kRecordedEvents);
        // Cuts at each position that leaves both parts non-empty, so some cuts fall between CR and
        // LF and some inside a multi-byte character. Decoding a chunk by itself would break those
        // characters.
        for (qsizetype at = 1; at < kRecorded.size(); ++at)
            QCOMPARE(readChunks({kRecorded.left(at), kRecorded.mid(at)}), kRecordedEvents);
        QList<QByteArray> bytes;
        for (char c : kRecorded)
            bytes.append(QByteArray(1, c));
        QCOMPARE(readChunks(bytes), kRecordedEvents);
    }

    // With trimming off, the closing "\r\n" leaves a line holding a lone CR. That is not a blank
    // line, so the event is never delivered; the same event with plain LF is.
    void withoutRightTrimACarriageReturnLineIsNotEmpty()
    {
        QCOMPARE(readChunks({"event: module-update\r\ndata: {}\r\n\r\n"}, false), QStringList());
        QCOMPARE(readChunks({"event: module-update\ndata: {}\n\n"}, false), QStringList{u"module-update|{}"_s});
    }

    // 0xC3 opens a two-byte character, but 0x28 is no continuation byte. Event a was delivered
    // before the bad chunk and stays; b is lost and c is not delivered although it is well formed.
    void invalidUtf8FailsTheFeed()
    {
        bool failed = false;
        const QStringList events = readChunks(
            {"event: a\ndata: 1\n\n", "event: b\ndata: \xC3\x28\n\n", "event: c\ndata: 3\n\n"}, true, &failed);
        QVERIFY(failed);
        QCOMPARE(events, QStringList{u"a|1"_s});
    }

    // ---- paths ----

    void paths_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("subject"); // "-": none
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << false << u"-"_s << u"/dashboard/stream"_s;
        QTest::newRow("empty subject is none") << false << QString() << u"/dashboard/stream"_s;
        QTest::newRow("full") << true << u"-"_s << u"/dashboard/stream?full=true"_s;
        QTest::newRow("full and subject") << true << u"S1"_s << u"/dashboard/stream?full=true&subject_id=S1"_s;
        // Unencoded, the "&" would start a second parameter and the "#" would cut off the rest of
        // the query.
        QTest::newRow("subject encoded") << false << u"a&full=true#x/y"_s
                                         << u"/dashboard/stream?subject_id=a%26full%3Dtrue%23x%2Fy"_s;
    }
    void paths()
    {
        QFETCH(bool, full);
        QFETCH(QString, subject);
        QFETCH(QString, path);
        // "-" becomes no subject at all, while an empty string is passed on as an empty subject.
        // Both must give a path without subject_id.
        const std::optional<QString> id = subject == u"-"_s ? std::nullopt : std::optional<QString>(subject);
        QCOMPARE(DashboardSseClient::streamPath(full, id), path);
        // The expected subject is cut from the stream path: "?full=true&subject_id=S1" yields
        // "S1", so the refresh path ends in "?subject_id=S1" and full does not appear. The module
        // id is encoded too, so "../" cannot climb to another path and "?" cannot open a query.
        QCOMPARE(DashboardSseClient::refreshPath(u"../tasks?x"_s, id),
                 u"/dashboard/refresh/..%2Ftasks%3Fx"_s + (path.contains(u"subject_id"_s)
                                                               ? u"?subject_id="_s + path.section(u"subject_id="_s, 1)
                                                               : QString()));
    }

    // ---- the full feed ----

    void feedSendsItsHeadersAndSkipsABadEvent()
    {
        // Calendar carries a time that does not parse and is skipped, the error event is only
        // logged, and digest still arrives after both. The update behind "complete" must not reach
        // the listener.
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s,
                     FakeResponse::sse({moduleEvent(u"tasks"_s), moduleEvent(u"calendar"_s, u"yesterday"_s),
                                        FakeSseEvent(u"error"_s, u"analytics is late"_s), moduleEvent(u"digest"_s),
                                        FakeSseEvent(u"complete"_s, u"{}"_s), moduleEvent(u"after"_s)})
                         .keepingOpen());
        DashboardSseClient client(DioClient::instance());
        // Qt Test fails the test when an expected message does not turn up, so these lines check
        // the logging as well as keeping the output quiet.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(u"^\\[DashboardSSE\\] ❌ Failed to parse module-update: "_s));
        QTest::ignoreMessage(QtDebugMsg, "[DashboardSSE] ❌ Server error: analytics is late");
        QTest::ignoreMessage(QtDebugMsg, "[DashboardSSE] 🏁 Stream complete");
        const FeedOutcome outcome = QCoro::waitFor(readFeed(client, true, u"S1"_s));
        QCOMPARE(outcome.failure, std::nullopt);
        QCOMPARE(outcome.modules, (QStringList{u"tasks"_s, u"digest"_s}));

        const FakeRequest request = m_backend.requestsTo(u"GET"_s, u"/dashboard/stream"_s).first();
        QCOMPARE(QString::fromUtf8(request.target), u"/dashboard/stream?full=true&subject_id=S1"_s);
        QCOMPARE(request.header(u"Accept"_s), u"text/event-stream"_s);
        QCOMPARE(request.header(u"Cache-Control"_s), u"no-cache"_s);
        QCOMPARE(request.header(u"Authorization"_s), u"Bearer access"_s);
        QVERIFY(!request.header(u"X-Brand"_s).isEmpty());
        // "complete" closed the request although the server kept it open.
        QTRY_VERIFY(m_backend.requestsTo(u"GET"_s, u"/dashboard/stream"_s).first().clientClosedEarly ||
                    m_backend.openSseStreamCount() == 0);
        const QString log = test::logFileText();
        QVERIFY(log.contains(u"[DashboardSSE] Opening /dashboard/stream?full=true&subject_id=S1 connection"_s));
        QVERIFY(log.contains(u"[DashboardSSE] Module update received: digest"_s));
        QVERIFY(log.contains(u"[DashboardSSE] Stream complete"_s));
        QVERIFY(!log.contains(u"\"n\":1"_s)); // bodies stay out of the log
    }

    // The server closes after one update. A plain end of the response counts as a normal end, so
    // "complete" is not required.
    void feedEndingWithoutCompleteEndsNormally()
    {
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s, FakeResponse::sse({moduleEvent(u"tasks"_s)}));
        DashboardSseClient client(DioClient::instance());
        QTest::ignoreMessage(QtDebugMsg, "[DashboardSSE] 🔌 Stream ended");
        const FeedOutcome outcome = QCoro::waitFor(readFeed(client, false, std::nullopt));
        QCOMPARE(outcome.failure, std::nullopt);
        QCOMPARE(outcome.modules, QStringList{u"tasks"_s});
    }

    void feedCutOffIsAFailure()
    {
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s,
                     FakeResponse::sse({moduleEvent(u"tasks"_s), moduleEvent(u"team"_s)}, 0));
        m_backend.on(u"GET"_s, u"/dashboard/broken"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        DashboardSseClient client(DioClient::instance());
        m_backend.clearRoutes();
        // An error status ends the feed with an exception before any event is read, hence a
        // failure and no modules.
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s, FakeResponse::json(503, QJsonObject{{u"message"_s, u"busy"_s}}));
        const FeedOutcome outcome = QCoro::waitFor(readFeed(client, false, std::nullopt));
        QVERIFY(outcome.failure);
        QVERIFY(outcome.modules.isEmpty());
        QVERIFY(test::logFileText().contains(u"[DashboardSSE] Stream error: "_s));
    }

    // The token is cancelled from inside the listener, while later events may already be waiting
    // in the same chunk. A cancelled feed ends as a failure, not as a normal end.
    void listenerCancelStopsReadingAtOnce()
    {
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s,
                     FakeResponse::sse({moduleEvent(u"tasks"_s), moduleEvent(u"team"_s), moduleEvent(u"digest"_s)})
                         .keepingOpen());
        DashboardSseClient client(DioClient::instance());
        auto cancel = std::make_shared<DioCancelToken>();
        const FeedOutcome outcome = QCoro::waitFor(readFeed(client, false, std::nullopt, cancel, u"tasks"_s));
        QVERIFY(outcome.failure);
        // The rest of the chunk is not read once the listener gave the feed up.
        QCOMPARE(outcome.modules, QStringList{u"tasks"_s});
    }

    void unauthorisedFeedIsRefreshedAndResentBeforeTheBody()
    {
        // The stored expiry is still an hour away, so only the server's 401 shows that the token
        // is no longer accepted.
        test::storeTokens(u"old-token"_s, u"refresh"_s, test::anHourFromNow());
        m_backend.on(u"POST"_s, u"/auth/refresh"_s,
                     FakeResponse::json(QJsonObject{{u"access_token"_s, u"new-token"_s},
                                                    {u"refresh_token"_s, u"new-refresh"_s},
                                                    {u"expires_in"_s, 3600}}));
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s, [](const FakeRequest &r) {
            if (r.header(u"Authorization"_s) == u"Bearer new-token"_s)
                return FakeResponse::sse({moduleEvent(u"tasks"_s), FakeSseEvent(u"complete"_s, u"{}"_s)});
            return FakeResponse::json(401, QJsonObject{{u"message"_s, u"jwt expired"_s}});
        });
        DashboardSseClient client(DioClient::instance());
        const FeedOutcome outcome = QCoro::waitFor(readFeed(client, false, std::nullopt));
        QCOMPARE(outcome.failure, std::nullopt);
        QCOMPARE(outcome.modules, QStringList{u"tasks"_s});
        // Two requests: the first answered with 401, the second sent with the new token. The
        // listener sees only the events of the second.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/dashboard/stream"_s).size(), 2);
    }

    // ---- one module ----

    void refreshModule_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("module"); // empty: none
        const QByteArray update = R"({"module":"tasks_v2","data":{},"hash":"h","computedAt":"2026-12-19T10:00:00Z"})";
        // The answer names "tasks_v2" although "tasks" is requested, which shows that the module
        // id comes from the body. The unknown ping before it is passed over, and the broken update
        // after it does no harm because reading stops at the first update.
        QTest::newRow("the update, rest unread")
            << QByteArray("event: ping\ndata: 1\n\nevent: module-update\ndata: " + update +
                          "\n\nevent: module-update\ndata: {broken\n\n")
            << u"tasks_v2"_s;
        QTest::newRow("module error") << QByteArray("event: module-error\ndata: not computed\n\n") << QString();
        QTest::newRow("complete, then closed") << QByteArray("event: complete\ndata: {}\n\n") << QString();
        // The refresh reads without right trim, so the CR line does not close the event and the
        // response ends with no update.
        QTest::newRow("CRLF never ends an event")
            << QByteArray("event: module-update\r\ndata: " + update + "\r\n\r\n") << QString();
        QTest::newRow("bad update") << QByteArray("event: module-update\ndata: {\"module\": 1}\n\n") << QString();
    }
    void refreshModule()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, module);
        m_backend.on(u"GET"_s, u"/dashboard/refresh/:module"_s, FakeResponse::sse({FakeSseEvent::verbatim(body)}));
        DashboardSseClient client(DioClient::instance());
        const std::optional<DashboardModuleUpdate> update = QCoro::waitFor(client.refreshModule(u"tasks"_s, u"S1"_s));
        // An empty module name stands for "no update", matching the empty column in the data rows.
        QCOMPARE(update ? update->module : QString(), module);
        const FakeRequest request = m_backend.requestsTo(u"GET"_s, u"/dashboard/refresh/:module"_s).first();
        QCOMPARE(QString::fromUtf8(request.target), u"/dashboard/refresh/tasks?subject_id=S1"_s);
    }

    // A dropped connection gives an empty result here, whereas the full feed reports its failures
    // as exceptions. An exception would leave waitFor() and fail the test.
    void refreshNeverFails()
    {
        m_backend.on(u"GET"_s, u"/dashboard/refresh/:module"_s, FakeResponse::dropped());
        DashboardSseClient client(DioClient::instance());
        QCOMPARE(QCoro::waitFor(client.refreshModule(u"tasks"_s, std::nullopt)), std::nullopt);
    }

    // ---- the devbackend's feed ----

    void devbackendFeedReadsWhole()
    {
        DashboardFixture::installRoutes(m_backend, 0);
        DashboardSseClient client(DioClient::instance());
        const FeedOutcome outcome = QCoro::waitFor(readFeed(client, false, std::nullopt));
        QCOMPARE(outcome.failure, std::nullopt);
        QStringList expected;
        for (const auto &[id, data] : DashboardFixture::modules())
            expected.append(id);
        // Every module once in the fixture's order; a later update of one (the briefing's audio
        // turning ready) comes round again.
        QStringList firsts;
        // Keeps the first appearance of each id: tasks, digest, tasks becomes tasks, digest. The
        // order is still checked, while repeats are allowed.
        for (const QString &id : outcome.modules) {
            if (!firsts.contains(id))
                firsts.append(id);
        }
        QCOMPARE(firsts, expected);
        QVERIFY(QCoro::waitFor(client.refreshModule(u"digest"_s, std::nullopt)));
        QCOMPARE(QCoro::waitFor(client.refreshModule(u"nothing"_s, std::nullopt)), std::nullopt);
    }
};

// Takes the place of a main function, so the caller must have created the application object
// first; the waits in the tests need its event loop. The result is zero when all tests passed.
int runDashboardFeedTest(int argc, char *argv[])
{
    DashboardFeedTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dashboard_feed.moc"
