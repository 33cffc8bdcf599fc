/*
 * Checks what the social inbox builds on: the pending drafts of a thread, the message fetches for
 * each platform, and the two data sources that present a chat or a thread as rows and decision
 * cells. A thread test creates a drafts service and a source holding a pointer to it; loading the
 * source fills both, and a decision made on the source goes through the drafts service to the
 * backend. Delayed answers open a window in which a test can look at the optimistic state, dispose
 * a service or destroy an owner. Routes and recorded requests are shared members that init()
 * clears before each run.
 */
#include "fake_backend.h"
#include "messaging_routes.h"
#include "models/pending_action_snapshot.h"
#include "pending_action_routes.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/chat/chat_service.h"
#include "services/chat/pending_action_api_error.h"
#include "services/chat/pending_actions_for_thread_service.h"
#include "services/http/dio_exception.h"
#include "services/records/social_messaging_service.h"
#include "services/records/whatsapp_messaging_service.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_tokens.h"
#include "view_models/chat_service_conversation_data_source.h"
#include "view_models/messaging_thread_conversation_data_source.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using solmek::test::parseObject;

namespace {

// Builds one draft as the API sends it. The creation time is fixed, so drafts made here differ
// only in id, status and payload.
QJsonObject draftJson(const QString &id, const QString &status, const QJsonObject &payload = {})
{
    return {
        {u"id"_s, id}, {u"status"_s, status}, {u"createdAt"_s, u"2026-03-10T09:00:00.000Z"_s}, {u"payload"_s, payload}};
}

// Wraps drafts in the envelope the service accepts. The "success" status is required:
// refreshFailureChangesNothing shows that an answer without it is not applied.
FakeResponse draftsAnswer(const QJsonArray &items)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
}

// Flattens the drafts to texts such as "pa1:PENDING", so one comparison covers their ids, statuses
// and order.
QStringList statusesOf(const PendingActionsForThreadService &service)
{
    QStringList out;
    for (const PendingActionSnapshot &s : service.items())
        out.append(s.id + u':' + s.status);
    return out;
}

// Lists the query as decoded "name=value" texts in the order sent, so a blank shows as a blank and
// a changed order fails the comparison.
QStringList queryOf(const FakeRequest &request)
{
    QStringList out;
    for (const auto &item : request.query.queryItems(QUrl::FullyDecoded))
        out.append(item.first + u'=' + item.second);
    return out;
}

// The thread page's parts: the drafts service and the source over it.
struct ThreadParts {
    // Declared before the source on purpose. Members are destroyed in reverse order, so the
    // source, which holds a raw pointer to these drafts, goes first.
    std::unique_ptr<PendingActionsForThreadService> drafts;
    std::unique_ptr<MessagingThreadConversationDataSource> source;
};

// Builds drafts and source for the same platform and thread id. Returning the struct by value is
// fine for the raw pointer inside the source, since moving a unique_ptr leaves the object it owns
// where it is.
ThreadParts threadOf(const QString &platform, const QString &id, std::optional<QString> pageId,
                     std::optional<QString> igAccountId = std::nullopt)
{
    ThreadParts parts;
    parts.drafts = std::make_unique<PendingActionsForThreadService>(platform, id);
    // The fields are filled by position and in another order than this function's parameters: the
    // Instagram account comes before the page. Both are optional texts, so swapping them would
    // still compile.
    parts.source =
        std::make_unique<MessagingThreadConversationDataSource>(MessagingThreadConversationDataSource::Thread{
            id, std::move(igAccountId), std::move(pageId), parts.drafts.get(), platform});
    return parts;
}

// Every row of a source, read in place; held only while the source stays as it is.
QList<ConversationMessage> rowsOf(const ConversationDataSource &source)
{
    QList<ConversationMessage> rows;
    for (int i = 0; i < source.count(); ++i)
        rows.append(source.messageAt(i));
    return rows;
}

} // namespace

// The social inbox's stand-ins (the drafts of a thread, the messages of a thread) and the
// thread's data source, through the real client to the fake backend and the devbackend's
// threads.
class ConversationDataSourcesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Stands outside the slots section, so Qt Test does not run it as a test of its own; tests
    // call it when they need the devbackend's threads.
    void installFixture()
    {
        QString error;
        const auto fixture =
            test::MessagingFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/messaging.json"), &error);
        QVERIFY2(fixture, qPrintable(error));
        // Fixes the size of the fixture, so a thread added or removed there is noticed here first
        // and not through a puzzling failure later on.
        QCOMPARE(fixture->threadCount(), 4);
        fixture->installRoutes(m_backend);
        // The draft routes get this fixture's own drafts, so threads and drafts belong together.
        // approvedDraftJoinsTheThread depends on that link.
        test::PendingActionsFixture::installRoutes(m_backend, fixture->pendingDrafts());
    }

private Q_SLOTS:
    // If signing in fails, Qt Test skips all the test functions of the class.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Clears the host instance before m_ui is destroyed along with the test object.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }

    // Called for each data row too, so the request counts in the tests start from zero in each
    // row.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
    }

    // ---- the pending-action records ----

    void snapshotDerivesItsTexts_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("channel"); // "-" for none
        QTest::addColumn<QString>("channelDisplay");
        // The contact's display name wins over the phone number when both are there.
        QTest::newRow("display and channel")
            << QByteArray(R"({"contactDisplay": "Priya", "contactPhone": "+91 1", "channel": "whatsapp"})")
            << u"Priya"_s << u"whatsapp"_s << u"WhatsApp"_s;
        // A name made only of blanks counts as missing, so the phone number takes its place. The
        // platform stands in for the channel and is lower-cased on the way.
        QTest::newRow("blank display falls to the phone")
            << QByteArray(R"({"contactDisplay": "  ", "contactPhone": "+91 1", "platform": "INSTAGRAM"})") << u"+91 1"_s
            << u"instagram"_s << u"Instagram DM"_s;
        QTest::newRow("empty channel falls to the platform") << QByteArray(R"({"channel": "", "platform": "Facebook"})")
                                                             << u"this contact"_s << u"facebook"_s << u"Messenger"_s;
        QTest::newRow("messenger") << QByteArray(R"({"channel": "messenger"})") << u"this contact"_s << u"messenger"_s
                                   << u"Messenger"_s;
        // An unknown channel is still returned as it is, but its display text is the neutral "this
        // channel".
        QTest::newRow("unknown channel") << QByteArray(R"({"channel": "sms"})") << u"this contact"_s << u"sms"_s
                                         << u"this channel"_s;
        QTest::newRow("platform upper case, no channel")
            << QByteArray(R"({"platform": "WHATSAPP"})") << u"this contact"_s << u"whatsapp"_s << u"WhatsApp"_s;
        // Lower-casing applies to the platform fallback only. A channel given as "WHATSAPP" stays
        // in capitals and so matches no known name, while the same word as platform, one row up,
        // does.
        QTest::newRow("channel is not lower-cased")
            << QByteArray(R"({"channel": "WHATSAPP"})") << u"this contact"_s << u"WHATSAPP"_s << u"this channel"_s;
        // Values of the wrong type count as absent and do not raise an error.
        QTest::newRow("nothing, wrong types") << QByteArray(R"({"contactDisplay": 4, "channel": true})")
                                              << u"this contact"_s << u"-"_s << u"this channel"_s;
    }
    void snapshotDerivesItsTexts()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, recipient);
        QFETCH(QString, channel);
        QFETCH(QString, channelDisplay);
        const PendingActionSnapshot s = PendingActionSnapshot::fromJson(
            QJsonObject{{u"id"_s, u"pa1"_s}, {u"status"_s, u"PENDING"_s}, {u"payload"_s, parseObject(payload)}});
        QCOMPARE(s.recipientDisplay(), recipient);
        // channel() is optional; "-" stands for the missing value so that all rows share one
        // comparison.
        QCOMPARE(s.channel().value_or(u"-"_s), channel);
        QCOMPARE(s.channelDisplay(), channelDisplay);
    }

    void snapshotReadsLeniently()
    {
        const PendingActionSnapshot s = PendingActionSnapshot::fromJson(
            parseObject(R"({"id": "pa1", "status": "REJECTED", "createdAt": "2026-03-10T09:00:00Z",
                            "rejectionReason": "Too formal", "payload": {"draftText": "Hello"}})"));
        // QDateTime compares instants whatever their time zone, so this line alone would also
        // accept a UTC value. The next line therefore checks that the time was really converted to
        // local time.
        QCOMPARE(s.createdAt, QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC).toLocalTime());
        QCOMPARE(s.createdAt.timeSpec(), Qt::LocalTime);
        QCOMPARE(s.rejectionReason, u"Too formal"_s);
        QCOMPARE(s.draftText(), u"Hello"_s);
        QVERIFY(!s.isSending);
        // Nothing here is as it should be and still a usable draft must come out: the number 7
        // becomes the text "7", the missing status PENDING, the list an empty payload.
        const PendingActionSnapshot odd =
            PendingActionSnapshot::fromJson(parseObject(R"({"id": 7, "payload": [], "createdAt": "soon"})"));
        QCOMPARE(odd.id, u"7"_s);
        QCOMPARE(odd.status, u"PENDING"_s);
        QVERIFY(odd.payload.isEmpty());
        QVERIFY(!odd.draftText());
        // An unreadable date is replaced by the current time. A minute of tolerance covers the
        // time between parsing and this check.
        QVERIFY(qAbs(odd.createdAt.secsTo(QDateTime::currentDateTime())) < 60);
    }

    // The optimistic copy shares everything but its status, and says it is on its way.
    void snapshotCopyIsSending()
    {
        // The JSON has no status, so the draft starts as PENDING, and the copy's APPROVED can only
        // come from copyWith.
        const PendingActionSnapshot s = PendingActionSnapshot::fromJson(
            parseObject(R"({"id": "pa1", "createdAt": "2026-03-10T09:00:00Z", "rejectionReason": "x",
                            "payload": {"draftText": "Hello"}})"));
        const PendingActionSnapshot copy = s.copyWith(u"APPROVED"_s);
        QCOMPARE(copy.status, u"APPROVED"_s);
        QVERIFY(copy.isSending);
        QCOMPARE(copy.id, s.id);
        QCOMPARE(copy.createdAt, s.createdAt);
        QCOMPARE(copy.payload, s.payload);
        QCOMPARE(copy.rejectionReason, s.rejectionReason);
        // The original must stay untouched, as it is what a refused decision goes back to showing.
        QCOMPARE(s.status, u"PENDING"_s);
    }

    // ---- the drafts of a thread ----

    void refreshSharesOneRequest()
    {
        // The delay of 100 ms keeps the first request open while the second refresh starts. With
        // an immediate answer the two might simply run one after the other.
        m_backend.on(
            u"GET"_s, u"/pending-actions"_s,
            draftsAnswer({draftJson(u"pa1"_s, u"PENDING"_s), draftJson(u"pa2"_s, u"APPROVED"_s)}).withDelay(100));
        PendingActionsForThreadService service(u"WHATSAPP"_s, u"wa 1"_s);
        QSignalSpy changed(&service, &PendingActionsForThreadService::changed);
        QStringList seenBySecond;
        // The lambda holds its captures by reference and lives until the end of this full
        // statement, thus until waitFor returns; the coroutine can use them after each suspension.
        QCoro::waitFor([&]() -> QCoro::Task<void> {
            // Both tasks are started before either is awaited, which puts two refreshes in flight
            // at the same moment.
            auto first = service.refresh(nullptr);
            auto second = service.refresh(nullptr);
            // The one that joined returns only once the answer is in.
            co_await std::move(second);
            // Read before the first task is awaited, so it shows what a caller sees who waits only
            // for the refresh that joined.
            seenBySecond = statusesOf(service);
            co_await std::move(first);
        }());
        const auto requests = m_backend.requestsTo(u"GET"_s, u"/pending-actions"_s);
        QCOMPARE(requests.size(), 1);
        // The platform goes out exactly as given to the constructor, in capitals here, and the
        // statuses are joined into one parameter.
        QCOMPARE(queryOf(requests.first()),
                 (QStringList{u"actionType=DM_REPLY"_s, u"threadId=wa 1"_s, u"platform=WHATSAPP"_s,
                              u"status=PENDING,APPROVED,REJECTED,EXPIRED,SUPERSEDED"_s, u"limit=10"_s}));
        QCOMPARE(statusesOf(service), (QStringList{u"pa1:PENDING"_s, u"pa2:APPROVED"_s}));
        QCOMPARE(seenBySecond, statusesOf(service));
        QCOMPARE(changed.count(), 2); // the new list, then the end of the refresh
    }

    void refreshFailureChangesNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << QByteArray(R"({"message": "down"})");
        // Here and in the next two rows the HTTP status is 200, so it is the body that must be
        // rejected. Even "success": true is not enough without the status text.
        QTest::newRow("not success") << 200 << QByteArray(R"({"status": "error", "data": {"items": []}})");
        QTest::newRow("success true, no status") << 200 << QByteArray(R"({"success": true, "data": {"items": []}})");
        QTest::newRow("not an object") << 200 << QByteArray(R"([{"id": "pa9"}])");
    }
    void refreshFailureChangesNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // A first good refresh gives the service something to lose; the failing answer then
        // replaces the route.
        m_backend.on(u"GET"_s, u"/pending-actions"_s, draftsAnswer({draftJson(u"pa1"_s, u"PENDING"_s)}));
        PendingActionsForThreadService service(u"instagram"_s, u"t1"_s);
        // failureOf hands back the exception a task ended with, or null when there was none. The
        // negated check therefore means that the refresh finished normally.
        QVERIFY(!test::failureOf(service.refresh(nullptr)));
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/pending-actions"_s, FakeResponse::text(status, body, "application/json"));
        QSignalSpy changed(&service, &PendingActionsForThreadService::changed);
        // A failed refresh does not throw either, so its caller learns nothing of the failure from
        // the task.
        QVERIFY(!test::failureOf(service.refresh(nullptr)));
        // The rejected bodies hold an empty list or a pa9. Neither may replace pa1.
        QCOMPARE(statusesOf(service), QStringList{u"pa1:PENDING"_s});
        // A good refresh signals twice, for the list and for its end. Here the list stayed the
        // same, so only the end is left.
        QCOMPARE(changed.count(), 1); // told once all the same
    }

    // A refresh dies with the object that started it and with the drafts: the reply is given up
    // and nothing of it is applied. A decision is the session's: it reaches its answer even when
    // the drafts (and the thread page holding them) have gone.
    void readsDieDecisionsStay_data()
    {
        QTest::addColumn<bool>("approve");     // else a refresh
        QTest::addColumn<bool>("serviceGoes"); // else the page that started it
        QTest::newRow("refresh, the page goes") << false << false;
        QTest::newRow("refresh, the drafts go") << false << true;
        QTest::newRow("approve, the drafts go") << true << true;
    }
    void readsDieDecisionsStay()
    {
        QFETCH(bool, approve);
        QFETCH(bool, serviceGoes);
        const QString listRoute = u"/pending-actions"_s;
        // The refresh cases hold the answer back for 5000 ms, long enough for the owner to
        // disappear first. The approval case needs the list straight away and gets it undelayed.
        m_backend.on(
            u"GET"_s, listRoute,
            draftsAnswer({draftJson(u"pa1"_s, approve ? u"PENDING"_s : u"APPROVED"_s)}).withDelay(approve ? 0 : 5000));
        // One second in which the drafts can be destroyed while the approval is still unanswered.
        m_backend.on(u"POST"_s, u"/pending-actions/:id/*"_s, FakeResponse::json(QJsonObject{}).withDelay(1000));
        auto service = std::make_unique<PendingActionsForThreadService>(u"whatsapp"_s, u"t1"_s);
        // An approval needs a known draft, as an unknown id sends nothing. The refresh cases start
        // with no drafts at all.
        if (approve)
            QVERIFY(!test::failureOf(service->refresh(nullptr)));
        const QStringList before = statusesOf(*service);
        auto page = std::make_unique<QObject>();
        QSignalSpy changed(service.get(), &PendingActionsForThreadService::changed);

        // Only refresh() takes an owner, the object whose end cancels it; approve() has none,
        // which fits a decision that must outlive the page.
        auto running = approve ? service->approve(u"pa1"_s) : service->refresh(page.get());
        const QString method = approve ? u"POST"_s : u"GET"_s;
        const QString route = approve ? u"/pending-actions/:id/*"_s : listRoute;
        // The owner may go only after the request has arrived. Otherwise the test could pass
        // because nothing had been sent at all.
        QVERIFY(m_backend.waitForRequestsTo(method, route, 1));
        if (serviceGoes)
            service.reset();
        else
            page.reset();
        if (approve) {
            // The approval comes back as accepted, and no reload follows for drafts gone.
            QVERIFY(!test::failureOf(std::move(running)));
            QVERIFY(test::settleNetwork(m_backend));
            // The backend must have been able to deliver its answer: the connection was not closed
            // when the service went away.
            QVERIFY(!m_backend.requestsTo(method, route).constLast().clientClosedEarly);
            // The single GET is the refresh that loaded the draft. A second one would be a reload
            // for a service that no longer exists.
            QCOMPARE(m_backend.requestsTo(u"GET"_s, listRoute).size(), 1);
            return;
        }
        // How the abandoned refresh ends is left open, so the result is not checked; the call only
        // waits until the task is done.
        test::failureOf(std::move(running));
        // The backend notices the closed connection a little later than the client closes it, so
        // the flag is polled and not read once.
        QVERIFY(QTest::qWaitFor([&] { return m_backend.requestsTo(method, route).constLast().clientClosedEarly; }));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, listRoute).size(), 1);
        // The service has been destroyed in this case, so its drafts can no longer be read below.
        if (serviceGoes)
            return;
        // Here the service lives on and only the page went: its drafts must be the same as before
        // the refresh.
        QCOMPARE(statusesOf(*service), before);
        QCOMPARE(changed.count(), 1); // the end of the refresh
    }

    // Approve and decline show their outcome at once, send it once and reload.
    void decisionsAreOptimistic_data()
    {
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QString>("reason"); // "-" for none
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("approve, no body")
            << true << u"-"_s << u"/pending-actions/pa1/approve"_s << QByteArray() << u"APPROVED"_s;
        // A decline without a reason still sends an empty JSON object, whereas an approval sends
        // no body whatever.
        QTest::newRow("decline") << false << u"-"_s << u"/pending-actions/pa1/reject"_s << QByteArray("{}")
                                 << u"REJECTED"_s;
        QTest::newRow("decline with reason") << false << u"Too formal"_s << u"/pending-actions/pa1/reject"_s
                                             << QByteArray(R"({"reason":"Too formal"})") << u"REJECTED"_s;
    }
    void decisionsAreOptimistic()
    {
        QFETCH(bool, approve);
        QFETCH(QString, reason);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        int listed = 0;
        // The first listing answers PENDING, and from the second on the draft has the decided
        // status. The counter therefore also tells whether the service reloaded after the
        // decision.
        m_backend.on(u"GET"_s, u"/pending-actions"_s, [&listed, &shown](const FakeRequest &) {
            return draftsAnswer({draftJson(u"pa1"_s, ++listed == 1 ? u"PENDING"_s : shown)});
        });
        // Keeps the decision unanswered for 150 ms, so the optimistic state and the second tap
        // fall into that time.
        m_backend.on(u"POST"_s, u"/pending-actions/:id/*"_s, FakeResponse::json(QJsonObject{}).withDelay(150));
        PendingActionsForThreadService service(u"whatsapp"_s, u"t1"_s);
        QVERIFY(!test::failureOf(service.refresh(nullptr)));

        // The task is kept and not awaited yet. It runs up to its first suspension when called,
        // which is why the new status can be read directly afterwards.
        auto decide = approve ? service.approve(u"pa1"_s)
                              : service.decline(u"pa1"_s, reason == u"-"_s ? std::nullopt : std::optional(reason));
        // At once, before the server answered; a second tap meanwhile sends nothing.
        QCOMPARE(statusesOf(service), QStringList{u"pa1:"_s + shown});
        // The sending mark tells the optimistic copy from a record of the server, since both show
        // the same status.
        QVERIFY(service.items().first().isSending);
        auto again = approve ? service.approve(u"pa1"_s) : service.decline(u"pa1"_s);
        QVERIFY(!test::failureOf(std::move(again)));
        QVERIFY(!test::failureOf(std::move(decide)));
        const auto posts = m_backend.requestsTo(u"POST"_s, u"/pending-actions/:id/*"_s);
        // Two taps, one POST: the second call found the draft still in flight and ended without an
        // error.
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().path, path);
        QCOMPARE(posts.first().body, body);
        // A Content-Type must be present exactly when there is a body, so the approval has none
        // and both declines have one.
        QCOMPARE(posts.first().header(u"Content-Type"_s).isEmpty(), body.isEmpty());
        // Listing 1 was the first refresh and listing 2 the reload that follows an accepted
        // decision.
        QCOMPARE(listed, 2); // reloaded after the answer
        QCOMPARE(statusesOf(service), QStringList{u"pa1:"_s + shown});
        QVERIFY(!service.items().first().isSending); // the server's record
        // An unknown id sends nothing.
        QVERIFY(!test::failureOf(service.approve(u"nope"_s)));
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/pending-actions/:id/*"_s).size(), 1);
    }

    void refusedDecisionRestoresTheDraft_data()
    {
        QTest::addColumn<bool>("approve");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // Message and outcome come from the server's JSON when it supplies them, and the error
        // text repeats both.
        QTest::newRow("approve: the server's words")
            << true << 409 << QByteArray(R"({"message": "Already handled", "outcome": "pa_not_pending"})")
            << u"PendingActionApiError(status=409, outcome=pa_not_pending, message=Already handled)"_s;
        QTest::newRow("approve: no message")
            << true << 500 << QByteArray(R"({"message": ""})")
            << u"PendingActionApiError(status=500, outcome=null, message=Could not approve the draft)"_s;
        QTest::newRow("approve: window closed")
            << true << 422 << QByteArray(R"({"message": "The reply window has closed", "outcome": "window_closed"})")
            << u"PendingActionApiError(status=422, outcome=window_closed, message=The reply window has closed)"_s;
        // The body is HTML under a JSON header. It cannot be read as an object, so the outcome is
        // null and the message is the standard text for an approval.
        QTest::newRow("approve: body no object")
            << true << 502 << QByteArray("<html>Bad gateway</html>")
            << u"PendingActionApiError(status=502, outcome=null, message=Could not approve the draft)"_s;
        // The outcome is kept although no message came with it. The standard text names the
        // action, declining here and approving above.
        QTest::newRow("decline: window closed")
            << false << 422 << QByteArray(R"({"outcome": "window_closed"})")
            << u"PendingActionApiError(status=422, outcome=window_closed, message=Could not decline the draft)"_s;
    }
    void refusedDecisionRestoresTheDraft()
    {
        QFETCH(bool, approve);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        m_backend.on(u"GET"_s, u"/pending-actions"_s, draftsAnswer({draftJson(u"pa1"_s, u"PENDING"_s)}));
        m_backend.on(u"POST"_s, u"/pending-actions/:id/*"_s, FakeResponse::text(status, body, "application/json"));
        PendingActionsForThreadService service(u"whatsapp"_s, u"t1"_s);
        QVERIFY(!test::failureOf(service.refresh(nullptr)));
        // Yields the text of the expected error type. If the call does not fail that way, "no
        // failure" takes its place and the comparison shows it.
        const auto text =
            test::failureText<PendingActionApiError>(approve ? service.approve(u"pa1"_s) : service.decline(u"pa1"_s));
        QCOMPARE(text.value_or(u"no failure"_s), error);
        // The optimistic status is taken back to PENDING, and the next line makes sure that the
        // sending mark has gone as well.
        QCOMPARE(statusesOf(service), QStringList{u"pa1:PENDING"_s});
        QVERIFY(!service.items().first().isSending);
        // Only the first refresh asked for the list: the draft is restored from memory and not by
        // a reload.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/pending-actions"_s).size(), 1);
        // No longer in flight: the next tap goes out.
        QVERIFY(test::failsWith<PendingActionApiError>(service.approve(u"pa1"_s)));
        // One POST for the refused decision and one for the new attempt. If the draft were still
        // marked as in flight, the count would stay at 1.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/pending-actions/:id/*"_s).size(), 2);
    }

    // A draft the composer pushes: an unknown id joins at the end, a known one is replaced in place.
    void upsertAppendsOrReplaces()
    {
        m_backend.on(u"GET"_s, u"/pending-actions"_s,
                     draftsAnswer({draftJson(u"pa1"_s, u"PENDING"_s), draftJson(u"pa2"_s, u"REJECTED"_s)}));
        PendingActionsForThreadService service(u"WHATSAPP"_s, u"t1"_s);
        QVERIFY(!test::failureOf(service.refresh(nullptr)));
        QSignalSpy changed(&service, &PendingActionsForThreadService::changed);
        // Taken before the changes, to show below that callers hold a list of their own and not a
        // view of the service's.
        const QList<PendingActionSnapshot> handedOut = service.items();
        // pa3 is not known yet, so it goes to the end and the other two keep their places.
        service.upsertSnapshot(PendingActionSnapshot::fromJson(draftJson(u"pa3"_s, u"PENDING"_s)));
        QCOMPARE(statusesOf(service), (QStringList{u"pa1:PENDING"_s, u"pa2:REJECTED"_s, u"pa3:PENDING"_s}));
        // pa1 is known, so it changes in place and stays first; moving it to the end would reorder
        // the cells on screen.
        service.upsertSnapshot(PendingActionSnapshot::fromJson(draftJson(u"pa1"_s, u"SUPERSEDED"_s)));
        QCOMPARE(statusesOf(service), (QStringList{u"pa1:SUPERSEDED"_s, u"pa2:REJECTED"_s, u"pa3:PENDING"_s}));
        // One signal for each of the two calls, whether it adds or replaces.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(handedOut.size(), 2); // a list handed out never changes
        QCOMPARE(handedOut.first().status, u"PENDING"_s);
    }

    // After dispose nothing changes and nobody is told; a decision on a draft still held goes
    // out, and its failure comes back as the client's own error.
    void disposedDraftsStayStill()
    {
        m_backend.on(u"GET"_s, u"/pending-actions"_s, draftsAnswer({draftJson(u"pa1"_s, u"PENDING"_s)}));
        m_backend.on(u"POST"_s, u"/pending-actions/:id/*"_s,
                     FakeResponse::json(409, QJsonObject{{u"message"_s, u"Already handled"_s}}));
        PendingActionsForThreadService service(u"WHATSAPP"_s, u"t1"_s);
        QVERIFY(!test::failureOf(service.refresh(nullptr)));
        int told = 0;
        connect(&service, &PendingActionsForThreadService::changed, this, [&told] { ++told; });
        // Forgets the GET of the first refresh, so that the count of 0 below speaks only of the
        // time after dispose.
        m_backend.clearRequests();
        // Disposing is not destroying: the object stays alive and may be called, and the draft it
        // already holds stays readable.
        service.dispose();

        QVERIFY(!test::failureOf(service.refresh(nullptr)));
        // The draft is new, yet it must not appear in the list any more.
        service.upsertSnapshot(PendingActionSnapshot::fromJson(draftJson(u"pa2"_s, u"PENDING"_s)));
        // Before dispose a 409 would come back as PendingActionApiError. Afterwards the client's
        // DioException arrives as it is.
        QVERIFY(test::failsWith<DioException>(service.approve(u"pa1"_s)));
        QVERIFY(test::failsWith<DioException>(service.decline(u"pa1"_s)));
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/pending-actions"_s).size(), 0);
        // Both decisions concern the same draft and both were sent. The first had already ended
        // when the second began, so it did not hold it back.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/pending-actions/:id/*"_s).size(), 2);
        // No optimistic status was shown either: the draft is still PENDING and nobody was told.
        QCOMPARE(statusesOf(service), QStringList{u"pa1:PENDING"_s});
        QCOMPARE(told, 0);
    }

    // A refresh whose answer lands after dispose applies nothing and tells nobody.
    void refreshAnsweredAfterDispose()
    {
        m_backend.on(u"GET"_s, u"/pending-actions"_s, draftsAnswer({draftJson(u"pa1"_s, u"PENDING"_s)}).withDelay(150));
        PendingActionsForThreadService service(u"WHATSAPP"_s, u"t1"_s);
        QSignalSpy changed(&service, &PendingActionsForThreadService::changed);
        auto running = service.refresh(nullptr);
        // Makes sure the request has reached the backend before dispose, so that the answer really
        // arrives afterwards.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/pending-actions"_s, 1));
        service.dispose();
        // The refresh still ends normally; a caller waiting for it is not left hanging and gets no
        // error.
        QVERIFY(!test::failureOf(std::move(running)));
        QVERIFY(service.items().isEmpty());
        QCOMPARE(changed.count(), 0);
    }

    // ---- the messages of a thread ----

    void getMessagesAsksEachInbox_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("pageId"); // "-" for none
        QTest::addColumn<QString>("igAccountId");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query");
        // WhatsApp has its own route and asks for 50 messages without naming a page. The other two
        // platforms share a route, name the platform and ask for 25.
        QTest::newRow("whatsapp") << u"whatsapp"_s << u"-"_s << u"-"_s
                                  << u"/whatsapp/messaging/conversations/c 1/messages"_s << QStringList{u"limit=50"_s};
        QTest::newRow("instagram") << u"instagram"_s << u"p1"_s << u"ig1"_s
                                   << u"/social-messaging/conversations/c 1/messages"_s
                                   << QStringList{u"platform=instagram"_s, u"pageId=p1"_s, u"igAccountId=ig1"_s,
                                                  u"limit=25"_s};
        // The two missing ids are treated differently: the page id is still sent, with nothing
        // after its equals sign, while the Instagram account is left out altogether.
        QTest::newRow("messenger without ids")
            << u"facebook"_s << u"-"_s << u"-"_s << u"/social-messaging/conversations/c 1/messages"_s
            << QStringList{u"platform=facebook"_s, u"pageId="_s, u"limit=25"_s};
    }
    void getMessagesAsksEachInbox()
    {
        QFETCH(QString, platform);
        QFETCH(QString, pageId);
        QFETCH(QString, igAccountId);
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        // The answer lists the newer message first, and the service must keep that order. The
        // second message has neither text nor sender, to test the optional fields.
        const QJsonObject answer =
            parseObject(R"({"data": [{"id": "m2", "message": "Newer", "created_time": "2026-03-10T10:00:00Z",
                                      "from": {"id": "u", "name": "Ann"}},
                                     {"id": "m1", "created_time": "2026-03-10T09:00:00Z"}]})");
        // The networks' page inside the API's envelope.
        m_backend.on(u"GET"_s, u"*"_s, FakeResponse::json(QJsonObject{{u"data"_s, answer}}));
        // Turns the "-" of a data row back into a missing value.
        const auto optional = [](const QString &v) { return v == u"-"_s ? std::nullopt : std::optional(v); };
        SocialMessagesResponse response;
        QCoro::waitFor([&]() -> QCoro::Task<void> {
            if (platform == u"whatsapp"_s) {
                auto t = WhatsAppMessagingService().getMessages(nullptr, u"c 1"_s);
                response = co_await std::move(t);
            } else {
                auto t = SocialMessagingService::getMessages(nullptr, u"c 1"_s, optional(pageId).value_or(QString()),
                                                             platform, optional(igAccountId));
                response = co_await std::move(t);
            }
        }());
        const FakeRequest request = *m_backend.lastRequest();
        // The path is compared decoded, so the conversation id shows its blank.
        QCOMPARE(request.path, path);
        QCOMPARE(queryOf(request), query);
        QCOMPARE(response.data.size(), 2);
        QCOMPARE(response.data.at(0).message, u"Newer"_s);
        QCOMPARE(response.data.at(0).from->name, u"Ann"_s);
        // createdAt() gives the parsed time, while createdTime, checked on the other message,
        // keeps the text as it was received.
        QCOMPARE(response.data.at(0).createdAt(), QDateTime(QDate(2026, 3, 10), QTime(10, 0), Qt::UTC));
        // Missing fields stay unset and are not replaced by defaults, so a message without text
        // can be recognised as such.
        QVERIFY(!response.data.at(1).message);
        QVERIFY(!response.data.at(1).from);
        QCOMPARE(response.data.at(1).createdTime, u"2026-03-10T09:00:00Z"_s);
    }

    void getMessagesFailuresReachTheCaller()
    {
        // A read made for a caller reports its failure, unlike the refresh of the drafts, which
        // swallows it.
        m_backend.on(u"GET"_s, u"*"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        QVERIFY(test::failureOf(WhatsAppMessagingService().getMessages(nullptr, u"c1"_s)));
        // An id that cannot be one path segment never leaves.
        m_backend.clearRequests();
        // ".." would change the path and a null id would leave its segment out; both calls must
        // fail before sending.
        QVERIFY(test::failureOf(SocialMessagingService::getMessages(nullptr, u".."_s, QString(), u"x"_s)));
        QVERIFY(test::failureOf(WhatsAppMessagingService().getMessages(nullptr, QString())));
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(m_backend.requests().isEmpty());
    }

    // ---- the chat's data source ----

    void chatSourceRelaysTheEngine()
    {
        m_backend.on(u"GET"_s, u"/conversations/:id"_s, FakeResponse::json(parseObject(R"({"id": "cv-1", "messages": [
                         {"id": "m1", "content": "Hello", "direction": "OUTBOUND", "createdAt": "2026-03-10T09:00:00Z"},
                         {"id": "m2", "content": "Hi there", "direction": "INBOUND", "metadata": {"role": "assistant"},
                          "createdAt": "2026-03-10T09:00:05Z"}]})")));
        // Declared before the source that points to it, so the chat is destroyed after the source.
        ChatService chat;
        ChatServiceConversationDataSource source(&chat);
        QCOMPARE(source.chatService(), &chat);
        QSignalSpy changed(&source, &ConversationDataSource::changed);
        QVERIFY(!test::failureOf(source.initialLoad())); // the screen opens the chat itself
        QVERIFY(rowsOf(source).isEmpty());
        QVERIFY(!test::failureOf(chat.initializeConversation(u"cv-1"_s)));
        // No exact number is expected, since the chat may report several steps of one load; at
        // least one must reach the source's listeners.
        QVERIFY(changed.count() > 0);
        const QList<ConversationMessage> rows = rowsOf(source);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).text, u"Hello"_s);
        // The first message has no metadata, and views can read keys from the row without checking
        // for null first.
        QCOMPARE(rows.at(0).metadata, QJsonObject()); // none becomes an empty map
        QCOMPARE(rows.at(0).createdAt, QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        // A chat row keeps the message it was made from, so a view can get at its id. Rows of a
        // thread have no such source.
        QCOMPARE(rows.at(1).source->id, u"m2"_s);
        QCOMPARE(rows.at(1).metadata.value(u"role"_s).toString(), u"assistant"_s);
        QVERIFY(source.hitlCells().isEmpty());
        QVERIFY(!source.isLoading());
        QVERIFY(!source.errorMessage());
        // The chat's source has no drafts to decide on: the call ends without an error, and the
        // single request counted below is the one that loaded the conversation.
        QVERIFY(!test::failureOf(source.handleHitlAction(u"m2"_s, HitlAction::approve)));
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requests().size(), 1);

        // The same route now fails. The chat reports this as a state and not as an exception, and
        // the source must pass on that error text.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/conversations/:id"_s, FakeResponse::json(500, QJsonObject{}));
        QVERIFY(!test::failureOf(chat.loadMessages()));
        QCOMPARE(source.errorMessage(), u"Failed to load messages"_s);
    }

    // ---- the thread's data source ----

    void threadRowsReadTheDevbackendThreads()
    {
        installFixture();
        ThreadParts ig =
            threadOf(u"instagram"_s, u"ig-thread-marco"_s, u"fb-page-riverside"_s, u"ig-riverside-kitchen"_s);
        QVERIFY(!test::failureOf(ig.source->initialLoad()));
        // Polled because the first load may finish before the drafts have arrived; they come from
        // a request of their own.
        QTRY_COMPARE(ig.source->hitlCells().size(), 2);
        const QList<ConversationMessage> rows = rowsOf(*ig.source);
        QCOMPARE(rows.size(), 3);
        // Oldest first; the account's own message (sent from the Instagram account, not the
        // page) is outgoing.
        QCOMPARE(rows.at(0).text, u"Loved the saffron risotto in your last reel! Is it on the menu all week?"_s);
        // Compared with a JSON false and not through toBool(), which would also be false if the
        // key were missing.
        QCOMPARE(rows.at(0).metadata.value(u"outgoing"_s), QJsonValue(false));
        QCOMPARE(rows.at(1).metadata.value(u"outgoing"_s), QJsonValue(true));
        QCOMPARE(rows.at(1).metadata.value(u"fromName"_s), QJsonValue(u"riversidekitchen"_s));
        QVERIFY(rows.at(0).createdAt < rows.at(2).createdAt);
        // These rows are made from social messages, so there is no chat message behind them.
        QVERIFY(!rows.at(0).source);

        // For WhatsApp the page id is "self", the same id the account's own messages carry as
        // sender. This is how the second row comes out as outgoing.
        ThreadParts wa = threadOf(u"whatsapp"_s, u"wa-thread-priya"_s, u"self"_s);
        QVERIFY(!test::failureOf(wa.source->initialLoad()));
        const QList<ConversationMessage> waRows = rowsOf(*wa.source);
        QCOMPARE(waRows.size(), 4);
        // The last row has no text to show, so it carries a placeholder instead.
        QCOMPARE(waRows.last().text, u"[Attachment]"_s);
        QCOMPARE(waRows.at(1).metadata.value(u"outgoing"_s), QJsonValue(true));
        QCOMPARE(waRows.at(1).metadata.value(u"fromId"_s), QJsonValue(u"self"_s));
    }

    // An approved draft is sent: after the approval the thread shows it as the business's
    // newest message, and the thread's row in the inbox takes it as its preview with nothing
    // unread; a new read of the thread shows the same.
    void approvedDraftJoinsTheThread()
    {
        installFixture();
        const QString draft =
            u"Yes! Order through the link in our bio and pick it up at the Riverside counter from 6 pm."_s;
        ThreadParts ig =
            threadOf(u"instagram"_s, u"ig-thread-marco"_s, u"fb-page-riverside"_s, u"ig-riverside-kitchen"_s);
        QVERIFY(!test::failureOf(ig.source->initialLoad()));
        QTRY_COMPARE(ig.source->hitlCells().size(), 2);
        QCOMPARE(rowsOf(*ig.source).size(), 3);
        // The rows are read right afterwards without polling. The action may therefore finish only
        // when the messages have been fetched again, taking the thread from 3 to 4 rows.
        QVERIFY(!test::failureOf(ig.source->handleHitlAction(u"pa-ig-marco-1"_s, HitlAction::approve)));
        const QList<ConversationMessage> rows = rowsOf(*ig.source);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.last().text, draft);
        QCOMPARE(rows.last().metadata.value(u"outgoing"_s), QJsonValue(true));
        // The drafts were reloaded as well: the approved one keeps its place ahead of the one
        // rejected earlier.
        QCOMPARE(statusesOf(*ig.drafts), (QStringList{u"pa-ig-marco-1:APPROVED"_s, u"pa-ig-marco-0:REJECTED"_s}));

        // The inbox is asked separately, because the thread's preview and unread count come from
        // another route than its messages.
        auto listing = SocialMessagingService::getConversations(this, u"fb-page-riverside"_s, u"instagram"_s,
                                                                u"ig-riverside-kitchen"_s);
        const SocialConversationsResponse inbox = QCoro::waitFor(std::move(listing));
        const auto row = std::find_if(inbox.data.cbegin(), inbox.data.cend(),
                                      [](const SocialConversation &c) { return c.id == u"ig-thread-marco"_s; });
        // Checked before the row is read; an end iterator must not be dereferenced.
        QVERIFY(row != inbox.data.cend());
        QCOMPARE(row->snippet, std::optional<QString>(draft));
        QCOMPARE(row->unreadCount, 0);

        // A fresh source has no state from the approval, so the message it shows can only have
        // come from the backend.
        ThreadParts reopened =
            threadOf(u"instagram"_s, u"ig-thread-marco"_s, u"fb-page-riverside"_s, u"ig-riverside-kitchen"_s);
        QVERIFY(!test::failureOf(reopened.source->initialLoad()));
        QCOMPARE(rowsOf(*reopened.source).last().text, draft);
    }

    void senderlessAndLocalRows()
    {
        m_backend.on(u"GET"_s, u"/social-messaging/conversations/:id/messages"_s,
                     FakeResponse::json(parseObject(R"({"data": {"data": [{"id": "m1", "message": "Hi"}]}})")));
        m_backend.on(u"GET"_s, u"/pending-actions"_s, draftsAnswer({}));
        // Without a page id there is nothing to compare a sender with, although an Instagram
        // account is given.
        ThreadParts thread = threadOf(u"facebook"_s, u"t1"_s, std::nullopt, u"ig1"_s);
        QSignalSpy reset(thread.source.get(), &ConversationDataSource::historyReset);
        QSignalSpy appended(thread.source.get(), &ConversationDataSource::messageAppended);
        QVERIFY(!test::failureOf(thread.source->initialLoad()));
        QCOMPARE(reset.count(), 1); // the fetch replaced the list
        // The revision marks the content of a row. It is kept here to show that adding another row
        // leaves the first one's unchanged.
        const quint64 fetched = thread.source->messageAt(0).revision;
        thread.source->appendOptimisticOutgoing(u"On my way"_s);
        QCOMPARE(appended.count(), 1);
        // The signal carries the index of the new row. One fetched message sits at 0, so the reply
        // is at 1, and a view can insert just that row.
        QCOMPARE(appended.at(0).at(0).toInt(), 1);
        QCOMPARE(thread.source->messageAt(0).revision, fetched);
        // The new row must have a different revision, or a view that caches by revision could take
        // it for the first one.
        QVERIFY(thread.source->messageAt(1).revision != fetched);
        const QList<ConversationMessage> rows = rowsOf(*thread.source);
        QCOMPARE(rows.size(), 2);
        // A message without a sender has only the outgoing key; the sender's name and id are left
        // out and not sent as blanks.
        QCOMPARE(rows.at(0).metadata, QJsonObject({{u"outgoing"_s, false}}));
        // No page id: the local reply has a sender without an id, so it is not outgoing.
        QCOMPARE(rows.at(1).text, u"On my way"_s);
        QCOMPARE(rows.at(1).metadata.value(u"fromName"_s), QJsonValue(u"You"_s));
        QCOMPARE(rows.at(1).metadata.value(u"outgoing"_s), QJsonValue(false));
        // The prefix marks a reply that has no id from the server yet and tells it from fetched
        // messages.
        QVERIFY(thread.source->directMessages().last().id.startsWith(u"local_"_s));
        QVERIFY(qAbs(rows.at(1).createdAt.secsTo(QDateTime::currentDateTime())) < 60);
    }

    void dimmingFadesOnlyPendingDrafts()
    {
        // One open and one decided draft, since only the open one may be faded.
        m_backend.on(u"GET"_s, u"/pending-actions"_s,
                     draftsAnswer({draftJson(u"pa1"_s, u"PENDING"_s), draftJson(u"pa2"_s, u"APPROVED"_s)}));
        m_backend.on(u"GET"_s, u"/whatsapp/messaging/conversations/:id/messages"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray{}}}));
        ThreadParts thread = threadOf(u"whatsapp"_s, u"t1"_s, u"p1"_s);
        QSignalSpy changed(thread.source.get(), &ConversationDataSource::changed);
        QVERIFY(!test::failureOf(thread.drafts->refresh(nullptr)));
        QCOMPARE(changed.count(), 2); // relayed from the drafts: the list, the end of the refresh
        thread.source->setActivePaDimmed(true);
        // Repeating the same value must not signal again: the count goes from 2 to 3 and not to 4.
        thread.source->setActivePaDimmed(true);
        QCOMPARE(changed.count(), 3);
        const QList<HitlInterruptCell> cells = thread.source->hitlCells();
        QCOMPARE(cells.size(), 2);
        QCOMPARE(cells.at(0).id, u"pa1"_s);
        QCOMPARE(cells.at(0).payload.value(u"dimmed"_s), QVariant(true));
        // The cell's payload carries the whole draft as a typed value, so the view can draw the
        // card without asking the drafts service.
        QCOMPARE(cells.at(0).payload.value(u"snapshot"_s).value<PendingActionSnapshot>().status, u"PENDING"_s);
        // The decided draft has no dimmed key at all, which is more than having it set to false.
        QVERIFY(!cells.at(1).payload.contains(u"dimmed"_s));
        QCOMPARE(cells.at(1).createdAt, thread.drafts->items().at(1).createdAt);
    }

    void loadsOnceAndKeepsMessagesOverLaterFailures()
    {
        // Counts the message fetches and picks the answer: the first succeeds and later ones fail
        // with 500.
        int fetches = 0;
        m_backend.on(u"GET"_s, u"/whatsapp/messaging/conversations/:id/messages"_s, [&fetches](const FakeRequest &) {
            return ++fetches == 1
                       ? FakeResponse::json(parseObject(R"({"data": {"data": [{"id": "m1", "message": "Hi"}]}})"))
                       : FakeResponse::json(500, QJsonObject{});
        });
        m_backend.on(u"GET"_s, u"/pending-actions"_s, draftsAnswer({}));
        ThreadParts thread = threadOf(u"whatsapp"_s, u"t1"_s, u"p1"_s);
        // The task is held for a moment, so that the loading state can be seen before the answer
        // arrives.
        auto first = thread.source->initialLoad();
        QVERIFY(thread.source->isLoading());
        QVERIFY(!test::failureOf(std::move(first)));
        QVERIFY(!thread.source->isLoading());
        // A second first load refreshes the drafts but fetches no messages.
        QVERIFY(!test::failureOf(thread.source->initialLoad()));
        // One draft request for each of the two loads. They are polled for, because the load does
        // not wait until the drafts' request is through.
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/pending-actions"_s).size(), 2);
        QCOMPARE(fetches, 1);
        // A later failure keeps the messages and hides its error.
        QVERIFY(!test::failureOf(thread.source->refresh()));
        // Unlike a repeated first load, refresh() does fetch the messages again, and this second
        // fetch is the one that fails.
        QCOMPARE(fetches, 2);
        QCOMPARE(rowsOf(*thread.source).size(), 1);
        // The error is kept back because there are still messages to show; failedFirstFetchSaysSo
        // covers the case in which there are none.
        QVERIFY(!thread.source->errorMessage());
        QVERIFY(thread.source->hasLoaded());
    }

    void failedFirstFetchSaysSo()
    {
        m_backend.on(u"GET"_s, u"/social-messaging/conversations/:id/messages"_s,
                     FakeResponse::json(503, QJsonObject{{u"message"_s, u"busy"_s}}));
        m_backend.on(u"GET"_s, u"/pending-actions"_s, draftsAnswer({}));
        ThreadParts thread = threadOf(u"instagram"_s, u"t1"_s, u"p1"_s);
        // The failure does not throw. It is left in errorMessage(), where the view finds it.
        QVERIFY(!test::failureOf(thread.source->initialLoad()));
        QVERIFY(!thread.source->isLoading());
        QCOMPARE(thread.source->errorMessage(), u"Failed to load messages"_s);
        // Not counted as loaded, in contrast to the test above, where one fetch had succeeded
        // before the failure.
        QVERIFY(!thread.source->hasLoaded());
    }

    void hitlActionsGoToTheDrafts_data()
    {
        // The action travels through the table as an int and is cast back to HitlAction at the
        // call.
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("path");
        QTest::newRow("approve") << int(HitlAction::approve) << u"/pending-actions/pa1/approve"_s;
        QTest::newRow("reject, no reason") << int(HitlAction::reject) << u"/pending-actions/pa1/reject"_s;
    }
    void hitlActionsGoToTheDrafts()
    {
        QFETCH(int, action);
        QFETCH(QString, path);
        m_backend.on(u"GET"_s, u"/pending-actions"_s, draftsAnswer({draftJson(u"pa1"_s, u"PENDING"_s)}));
        m_backend.on(u"POST"_s, u"/pending-actions/:id/*"_s,
                     FakeResponse::json(422, QJsonObject{{u"outcome"_s, u"requires_template_picker"_s}}));
        ThreadParts thread = threadOf(u"whatsapp"_s, u"t1"_s, u"p1"_s);
        // The draft must be known before it can be decided; an unknown id would send nothing and
        // the refusal would never come.
        QVERIFY(!test::failureOf(thread.drafts->refresh(nullptr)));
        // The refusal reaches the view as the drafts' own error.
        QVERIFY(test::failsWith<PendingActionApiError>(thread.source->handleHitlAction(u"pa1"_s, HitlAction(action))));
        const auto posts = m_backend.requestsTo(u"POST"_s, u"/pending-actions/:id/*"_s);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().path, path);
        // Holds for both rows: the approval has no body and the rejection an empty object, as no
        // reason was given, and both read as an empty object here.
        QCOMPARE(posts.first().jsonObject(), QJsonObject());
    }
};

// Entry point for a runner outside this file; returns 0 when no test of the class failed.
int runConversationDataSourcesTest(int argc, char *argv[])
{
    ConversationDataSourcesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_conversation_data_sources.moc"
