/*
 * Drives a ChatService against a fake backend and checks both the requests it sends and the
 * messages it holds afterwards. A test registers routes, loads or starts a chat and makes a call;
 * the reply comes back as an event stream, so the test first waits for the call and then for
 * streaming to end before it judges the outcome. The backend is shared by the slots and emptied
 * before each one, while the chat is built anew every time. Polling tests hand the chat a fake
 * clock before anything can start polling, so minutes pass by advancing it.
 */
#include "conversation_routes.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "models/chat_resume_event.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/chat/chat_service.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_tokens.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakePollClock;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using solmek::test::FakeSseEvent;
using solmek::test::parseObject;

namespace {

// The space is there for the encoding checks: request targets must show it as cv%201, while bodies
// and the x-conversation-id header carry it as it is.
const QString kConversation = u"cv 1"_s;
const QString kDetailRoute = u"/conversations/:id"_s;
const QString kRespondRoute = u"/conversation/respond"_s;
const QString kCommitRoute = u"/setup/sessions/:id/commit"_s;

// The times are taken afresh at each call, a minute in the past. Messages from the assistant keep
// the default direction; the user's own is stored as OUTBOUND.
QJsonObject storedMessage(const QString &id, const QString &content, const QJsonObject &metadata,
                          const QString &direction = u"INBOUND"_s)
{
    return {{u"id"_s, id},
            {u"conversationId"_s, kConversation},
            {u"content"_s, content},
            {u"type"_s, u"TEXT"_s},
            {u"direction"_s, direction},
            {u"metadata"_s, metadata},
            {u"status"_s, u"ACTIVE"_s},
            {u"createdAt"_s, QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs)},
            {u"updatedAt"_s, QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs)}};
}

// An open interrupt of that payload kind, as the server stores it.
QJsonObject openInterrupt(const QString &payloadKind)
{
    // Two ids are in play: m-int names the message, by which the tests look it up, and int-1 the
    // interrupt, which answer() sends. Changing either here means changing it there too.
    QJsonObject m = storedMessage(u"m-int"_s, u"Shall I go ahead?"_s,
                                  {{u"role"_s, u"assistant"_s},
                                   {u"type"_s, u"interrupt"_s},
                                   {u"interruptId"_s, u"int-1"_s},
                                   {u"interruptStatus"_s, u"PENDING"_s},
                                   {u"payloadKind"_s, payloadKind}});
    m.insert(u"messageType"_s, u"interrupt"_s);
    return m;
}

QJsonObject progressMessage(const QString &id, const QString &text)
{
    // The record has no field for the state of the work. The tests vary only the text, so the text
    // alone tells whether a broadcast is still running.
    QJsonObject m = storedMessage(id, text, {{u"role"_s, u"assistant"_s}, {u"broadcastProgress"_s, true}});
    m.insert(u"messageType"_s, u"progress"_s);
    return m;
}

// One shape serves the first load, later reloads and the polls, since all three read the detail
// route.
FakeResponse conversationAnswer(const QJsonArray &messages)
{
    return FakeResponse::json(QJsonObject{
        {u"status"_s, u"success"_s},
        {u"data"_s, QJsonObject{{u"id"_s, kConversation}, {u"title"_s, u"Spring menu"_s}, {u"messages"_s, messages}}}});
}

FakeSseEvent sseEvent(const QJsonObject &object) { return FakeSseEvent::json(object); }
// Sent verbatim because the end marker is not JSON and so cannot go through sseEvent().
FakeSseEvent done() { return FakeSseEvent::verbatim("data: [DONE]\n\n"); }

// A short answer stream.
FakeResponse shortAnswer(const QString &text = u"Done."_s)
{
    // One token event and the end marker: the stream ends by itself and the placeholder is left
    // holding exactly `text`.
    return FakeResponse::sse(
        {sseEvent(
             {{u"text"_s, text}, {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s}, {u"isSynthesis"_s, true}}}}),
         done()});
}

const Message *messageWithId(const ChatService &chat, const QString &id)
{
    // The pointer is good only as long as the chat's list stays unchanged, so callers use it
    // within the same expression and look the message up again after each wait.
    for (const Message &m : chat.messages()) {
        if (m.id == id)
            return &m;
    }
    return nullptr;
}

// Null, or a message without metadata, gives an empty object, so a message that was not found
// fails a value comparison instead of crashing the run.
QJsonObject metadataOf(const Message *m) { return m ? m->metadata.value_or(QJsonObject()) : QJsonObject(); }

QByteArray compact(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// A text as a JSON string value.
QByteArray jsonText(const QString &text)
{
    // The text is written as a list of one and the brackets are cut off, which leaves the quoting
    // and escaping to Qt: a"b becomes ["a\"b"] and then "a\"b".
    const QByteArray list = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return list.mid(1, list.size() - 2);
}

// The mix of decisions in these three texts is what the expected resolution depends on: one
// approval among them counts as approved, a lone rework as answered, and nothing but rejections as
// declined.
const QString kMultiItemCommand =
    uR"({"type":"multi_item_decisions","decisions":{"r1":{"decision":"approve"},"r2":{"decision":"rework"}}})"_s;
const QString kMultiItemReworkCommand =
    uR"({"type":"multi_item_decisions","decisions":{"r1":{"decision":"rework","feedback":"Later"}}})"_s;
const QString kMultiItemRejectCommand =
    uR"({"type":"multi_item_decisions","decisions":{"r1":{"decision":"reject"},"r2":{"decision":"reject"}}})"_s;

// The answer of a case: which call, with what.
enum class Answer {
    approve,
    reject,
    confirmDropped,
    emptyQuestion,
    fullQuestion,
    refine,
    multiItem,
    multiItemRework,
    multiItemReject
};

// The chat is held by reference and has to outlive the task. A result of true means that the
// answer was accepted, not that its reply has ended: the stream may still be open at that point.
QCoro::Task<bool> answer(ChatService &chat, Answer kind)
{
    const QString id = u"int-1"_s;
    switch (kind) {
    case Answer::approve: {
        // The interrupt's id doubles as the proposal id of the event, which is why the expected
        // bodies show int-1 twice.
        auto t = chat.sendInterruptResponse(id, u"APPROVE"_s, std::make_shared<const ConfirmProposalEventV1>(id));
        const bool sent = co_await std::move(t);
        co_return sent;
    }
    case Answer::reject: {
        auto t = chat.sendInterruptResponse(id, u"REJECT"_s, std::make_shared<const CancelProposalEventV1>(id));
        const bool sent = co_await std::move(t);
        co_return sent;
    }
    case Answer::confirmDropped: {
        // The second argument stays unset and leaves no trace in the body; the list goes out as
        // "droppedIndices":[0,2].
        auto event = std::make_shared<const ConfirmProposalEventV1>(id, std::nullopt, QList<int>{0, 2});
        auto t = chat.sendInterruptResponse(id, u"APPROVE"_s, event);
        const bool sent = co_await std::move(t);
        co_return sent;
    }
    case Answer::emptyQuestion: {
        // Nothing chosen, no text and no confirmation is still an answer: it sends an empty
        // response object.
        auto t = chat.sendQuestionResponse(id, {}, std::nullopt, std::nullopt);
        const bool sent = co_await std::move(t);
        co_return sent;
    }
    case Answer::fullQuestion: {
        auto t = chat.sendQuestionResponse(id, {u"weekly"_s, u"sms"_s}, u"Not on Sundays"_s, true);
        const bool sent = co_await std::move(t);
        co_return sent;
    }
    case Answer::refine: {
        // No decision is passed here. The engine itself sends REJECT along with the refine event.
        auto t = chat.refineStrategyDraft(id, u"Fewer channels"_s);
        const bool sent = co_await std::move(t);
        co_return sent;
    }
    case Answer::multiItem:
    case Answer::multiItemRework:
    case Answer::multiItemReject: {
        // The three cases differ only in the command text. It is handed over as a whole, and the
        // null event keeps resumeEvent out of the body.
        const QString command = kind == Answer::multiItem         ? kMultiItemCommand
                                : kind == Answer::multiItemRework ? kMultiItemReworkCommand
                                                                  : kMultiItemRejectCommand;
        auto t = chat.sendInterruptResponse(id, command, nullptr);
        const bool sent = co_await std::move(t);
        co_return sent;
    }
    }
    // Reached only with a value that is none of the enumerators, for instance from a wrong cast of
    // a row's int; it reads as "not sent".
    co_return false;
}

} // namespace

// The engine's answers to interrupts, its broadcast polling on a fake clock and its artifact
// capture, against the fake backend on every host.
class ChatAnswersTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;

    // A chat opened on the conversation `messages`.
    std::unique_ptr<ChatService> openChat(const QJsonArray &messages)
    {
        // The route must exist before the load asks for it, and it stays registered, so a later
        // loadMessages() gets these same messages again unless the test replaces it.
        m_backend.on(u"GET"_s, kDetailRoute, conversationAnswer(messages));
        auto chat = std::make_unique<ChatService>();
        // Waits until the load is through, so the caller can count messages right away.
        QCoro::waitFor(chat->initializeConversation(kConversation));
        return chat;
    }
    int requestsTo(const QString &method, const QString &route) const
    {
        return int(m_backend.requestsTo(method, route).size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Done once for the whole class. The Authorization checks expect this very token as
        // "Bearer access-1", and the expiry an hour ahead keeps it current while the tests run.
        QVERIFY(test::startWithFakeBackend(m_backend));
        test::storeTokens(u"access-1"_s, u"refresh-1"_s, test::anHourFromNow());
    }

    // Qt Test calls this before each slot and also before each data row, so a row never sees the
    // routes or the request counts of the one before it.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
    }

    // ---- interrupt answers ----

    void answersSendExactBodies_data()
    {
        // Bodies are compared as bytes, so the order of their keys is part of what is checked:
        // history, command, conversationId, isInterruptResponse, interruptId and, where there is
        // an event, resumeEvent.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("payloadKind");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("resolutionKind");
        QTest::addColumn<QByteArray>("resolutionPayload"); // empty: none
        // The two pieces are cut so that a row puts its command between them and adds its own end:
        // head + "HITL_ACTION::APPROVE" + ids + the event + the closing brace.
        const QByteArray head = R"({"history":[],"command":)";
        const QByteArray ids = R"(,"conversationId":"cv 1","isInterruptResponse":true,"interruptId":"int-1")";
        QTest::newRow("approve") << int(Answer::approve) << u"goal-proposal-v1"_s
                                 << head + R"("HITL_ACTION::APPROVE")" + ids +
                                        R"(,"resumeEvent":{"kind":"confirm-proposal-v1","proposalId":"int-1"}})"
                                 << u"approved"_s << u"approved"_s << QByteArray();
        // Two results are recorded: `resolution` knows just approved and rejected, while
        // `resolutionKind` tells finer, here declined.
        QTest::newRow("reject") << int(Answer::reject) << u"goal-proposal-v1"_s
                                << head + R"("HITL_ACTION::REJECT")" + ids +
                                       R"(,"resumeEvent":{"kind":"cancel-proposal-v1","proposalId":"int-1"}})"
                                << u"rejected"_s << u"declined"_s << QByteArray();
        QTest::newRow("confirm with dropped indices")
            << int(Answer::confirmDropped) << u"routine-proposal-v1"_s
            << head + R"("HITL_ACTION::APPROVE")" + ids +
                   R"(,"resumeEvent":{"kind":"confirm-proposal-v1","proposalId":"int-1","droppedIndices":[0,2]}})"
            << u"approved"_s << u"approved"_s << QByteArray();
        // The card's answer goes out as APPROVE even when it is empty. The stored payload is then
        // {}, which is not the same as the empty bytes that stand for no payload at all.
        QTest::newRow("empty question")
            << int(Answer::emptyQuestion) << u"question-card-v1"_s
            << head + R"("HITL_ACTION::APPROVE")" + ids +
                   R"(,"resumeEvent":{"kind":"answer-question-v1","proposalId":"int-1","response":{}}})"
            << u"approved"_s << u"answered"_s << QByteArray("{}");
        // The body has selectedValues first, in the order the event writes them. The stored
        // payload is read back through QJsonObject, which sorts its keys, so there confirmed comes
        // first.
        QTest::newRow("full question")
            << int(Answer::fullQuestion) << u"question-card-v1"_s
            << head + R"("HITL_ACTION::APPROVE")" + ids +
                   R"(,"resumeEvent":{"kind":"answer-question-v1","proposalId":"int-1","response":)"
                   R"({"selectedValues":["weekly","sms"],"freeText":"Not on Sundays","confirmed":true}}})"
            << u"approved"_s << u"answered"_s
            << QByteArray(R"({"confirmed":true,"freeText":"Not on Sundays","selectedValues":["weekly","sms"]})");
        // On the wire a refinement is a REJECT, but it is recorded as refined and keeps the
        // instructions, so it can be told from a plain decline.
        QTest::newRow("refine") << int(Answer::refine) << u"strategy-draft-v2"_s
                                << head + R"("HITL_ACTION::REJECT")" + ids +
                                       R"(,"resumeEvent":{"kind":"refine-proposal-v1","proposalId":"int-1",)"
                                       R"("instructions":"Fewer channels"}})"
                                << u"rejected"_s << u"refined"_s << QByteArray(R"({"instructions":"Fewer channels"})");
        // A multi-item answer resolves as its decisions say, not as a decline of the whole.
        QTest::newRow("multi-item command, one approved")
            << int(Answer::multiItem) << u"goal-proposal-v1"_s << head + jsonText(kMultiItemCommand) + ids + "}"
            << u"approved"_s << u"approved"_s << QByteArray();
        // With no approval among the decisions the resolution is rejected; a rework makes the kind
        // answered, while the next row, with nothing but rejections, makes it declined.
        QTest::newRow("multi-item command, reworked")
            << int(Answer::multiItemRework) << u"goal-proposal-v1"_s
            << head + jsonText(kMultiItemReworkCommand) + ids + "}" << u"rejected"_s << u"answered"_s << QByteArray();
        QTest::newRow("multi-item command, all declined")
            << int(Answer::multiItemReject) << u"goal-proposal-v1"_s
            << head + jsonText(kMultiItemRejectCommand) + ids + "}" << u"rejected"_s << u"declined"_s << QByteArray();
    }
    void answersSendExactBodies()
    {
        QFETCH(int, kind);
        QFETCH(QString, payloadKind);
        QFETCH(QByteArray, body);
        QFETCH(QString, resolution);
        QFETCH(QString, resolutionKind);
        QFETCH(QByteArray, resolutionPayload);
        // Two messages are loaded, so the list must hold three at the end: these two and the
        // streamed reply.
        auto chat = openChat({storedMessage(u"m1"_s, u"Plan my spring menu"_s, {{u"role"_s, u"user"_s}}, u"OUTBOUND"_s),
                              openInterrupt(payloadKind)});
        m_backend.on(u"POST"_s, kRespondRoute, shortAnswer());
        const qsizetype historyBefore = chat->messages().size();
        // The call returns once the answer is accepted. Without the second wait the checks below
        // could see a reply that is still half streamed.
        QVERIFY(QCoro::waitFor(answer(*chat, Answer(kind))));
        QTRY_VERIFY(!chat->isStreaming());

        const auto posts = m_backend.requestsTo(u"POST"_s, kRespondRoute);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().body, body);
        // The answer's reply is a stream, so the request has to ask for one; the conversation id
        // goes in a header as well as in the body.
        QCOMPARE(posts.first().header(u"Accept"_s), u"text/event-stream"_s);
        QCOMPARE(posts.first().header(u"x-conversation-id"_s), kConversation);
        QCOMPARE(posts.first().header(u"Authorization"_s), u"Bearer access-1"_s);
        // No user message; the answer streamed into its own placeholder.
        QCOMPARE(chat->messages().size(), historyBefore + 1);
        QCOMPARE(chat->messages().last().content, u"Done."_s);

        const QJsonObject metadata = metadataOf(messageWithId(*chat, u"m-int"_s));
        QCOMPARE(metadata.value(u"interruptStatus"_s).toString(), u"RESOLVED"_s);
        QCOMPARE(metadata.value(u"resolution"_s).toString(), resolution);
        QCOMPARE(metadata.value(u"resolutionKind"_s).toString(), resolutionKind);
        // The time is written in a form without the Z that marks UTC.
        QVERIFY(!metadata.value(u"resolvedAt"_s).toString().endsWith(u'Z'));
        // Empty bytes in the table mean that the key must be absent. The {} of the empty question
        // is two bytes long and goes to the comparison below.
        if (resolutionPayload.isEmpty())
            QVERIFY(!metadata.contains(u"resolutionPayload"_s));
        else
            QCOMPARE(compact(metadata.value(u"resolutionPayload"_s).toObject()), resolutionPayload);
        QVERIFY(!chat->error());
    }

    // A reload during the answer's stream that still reports the interrupt open keeps the answer.
    void localResolutionCoversAReloadDuringTheStream()
    {
        auto chat = openChat({openInterrupt(u"goal-proposal-v1"_s)});
        // A stream without events that stays open keeps the answer under way for as long as the
        // test needs it.
        m_backend.on(u"POST"_s, kRespondRoute, FakeResponse::sse({}).keepingOpen());
        QVERIFY(QCoro::waitFor(answer(*chat, Answer::approve)));
        QVERIFY(chat->isStreaming());
        // The detail route still serves the interrupt as PENDING, so a RESOLVED after this reload
        // can only come from what the chat remembers of its own answer.
        QCoro::waitFor(chat->loadMessages());
        const QJsonObject metadata = metadataOf(messageWithId(*chat, u"m-int"_s));
        QCOMPARE(metadata.value(u"interruptStatus"_s).toString(), u"RESOLVED"_s);
        QCOMPARE(metadata.value(u"resolutionKind"_s).toString(), u"approved"_s);
        // The held stream has to be ended by hand; otherwise the chat would go on streaming and
        // the wait below would run out.
        m_backend.endSseStreams();
        QTRY_VERIFY(!chat->isStreaming());
    }

    void refusedAnswerLeavesTheCardOpen()
    {
        auto chat = openChat({openInterrupt(u"goal-proposal-v1"_s)});
        m_backend.on(u"POST"_s, kRespondRoute, FakeResponse::text(500, "model overloaded"));
        const qsizetype before = chat->messages().size();
        // False tells the caller that the answer did not get through. The interrupt then has to
        // stay PENDING and both busy flags have to drop, so that the user can answer again.
        QVERIFY(!QCoro::waitFor(answer(*chat, Answer::approve)));
        QCOMPARE(chat->messages().size(), before); // the placeholder went again
        // The whole text is pinned: the outer prefix, the inner exception text, the status and the
        // body as the server sent it.
        QCOMPARE(chat->error(),
                 u"Failed to send interrupt response: Exception: Failed to stream interrupt response: 500, body: "
                 u"model overloaded"_s);
        QCOMPARE(metadataOf(messageWithId(*chat, u"m-int"_s)).value(u"interruptStatus"_s).toString(), u"PENDING"_s);
        QVERIFY(!chat->isSending());
        QVERIFY(!chat->isStreaming());
    }

    void busyEngineRefusesEveryAnswer()
    {
        auto chat = openChat({openInterrupt(u"strategy-draft-v2"_s)});
        // The open stream of the first answer is what makes the engine busy for the rest of this
        // test.
        m_backend.on(u"POST"_s, kRespondRoute, FakeResponse::sse({}).keepingOpen());
        // The commit route would succeed if it were called, so the count of zero below shows that
        // finalising is turned away before its commit and not by a failed one.
        m_backend.on(u"POST"_s, kCommitRoute, FakeResponse::json(QJsonObject{}));
        QVERIFY(QCoro::waitFor(answer(*chat, Answer::approve)));
        for (Answer kind : {Answer::reject, Answer::emptyQuestion, Answer::refine, Answer::multiItem})
            QVERIFY(!QCoro::waitFor(answer(*chat, kind)));
        QVERIFY(!QCoro::waitFor(chat->finalizeStrategyDraft(u"int-1"_s)));
        // Lets requests that were wrongly started reach the backend before they are counted;
        // counting at once could miss them.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(requestsTo(u"POST"_s, kRespondRoute), 1);
        QCOMPARE(requestsTo(u"POST"_s, kCommitRoute), 0);
        m_backend.endSseStreams();
        QTRY_VERIFY(!chat->isStreaming());
    }

    // ---- finalising a strategy draft ----

    void finalizeCommitsThenConfirms()
    {
        auto chat = openChat({openInterrupt(u"strategy-draft-v2"_s)});
        m_backend.on(u"POST"_s, kCommitRoute, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        m_backend.on(u"POST"_s, kRespondRoute, shortAnswer(u"Your strategy is live."_s));
        // The first text is trimmed to "Spring growth". The second is nothing but spaces and is
        // left out of the body, which holds just the name.
        QVERIFY(QCoro::waitFor(chat->finalizeStrategyDraft(u"int-1"_s, u"  Spring growth "_s, u"   "_s)));
        QTRY_VERIFY(!chat->isStreaming());
        const QList<FakeRequest> requests = m_backend.requests();
        // The count also rules out a reload or a second commit; the indices below rest on this
        // order, with the load at 0.
        QCOMPARE(requests.size(), 3); // the load, the commit, the answer
        QCOMPARE(requests.at(1).method, u"POST"_s);
        // `target` is the raw request line, so the encoded space is visible here, unlike in the
        // route pattern.
        QCOMPARE(requests.at(1).target, QByteArray("/setup/sessions/cv%201/commit"));
        QCOMPARE(requests.at(1).body, QByteArray(R"({"name":"Spring growth"})"));
        QCOMPARE(requests.at(1).header(u"Authorization"_s), u"Bearer access-1"_s);
        QCOMPARE(requests.at(1).header(u"Content-Type"_s), u"application/json"_s);
        QVERIFY(!requests.at(1).hasHeader(u"X-Brand"_s));
        QCOMPARE(requests.at(2).path, kRespondRoute);
        QCOMPARE(requests.at(2).jsonObject().value(u"resumeEvent"_s).toObject(),
                 parseObject(R"({"kind": "confirm-proposal-v1", "proposalId": "int-1"})"));
        // The event is the same confirm event that an approval sends, yet the card records
        // finalized and not approved.
        QCOMPARE(metadataOf(messageWithId(*chat, u"m-int"_s)).value(u"resolutionKind"_s).toString(), u"finalized"_s);
    }

    void finalizeThatCannotCommitSendsNothing_data()
    {
        QTest::addColumn<QString>("conversationId"); // empty: a new chat
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("commits");
        // The one row in which a request goes out: the commit fails, and its status and raw body
        // end up in the error.
        QTest::newRow("commit 500") << kConversation << uR"(Failed to commit strategy: 500 {"message":"locked"})"_s
                                    << 1;
        // Refused before any request, hence no commits. The same holds for the next row, where the
        // id itself is the obstacle.
        QTest::newRow("no conversation") << QString() << u"No active conversation — cannot finalize strategy."_s << 0;
        // The id goes into the path as one segment; a dot segment cannot be one.
        QTest::newRow("dot-dot id") << u".."_s
                                    << u"Failed to commit strategy: the conversation id cannot stand in a path"_s << 0;
    }
    void finalizeThatCannotCommitSendsNothing()
    {
        QFETCH(QString, conversationId);
        QFETCH(QString, error);
        QFETCH(int, commits);
        // Each row starts with the loaded card. The empty id then switches to a new chat and the
        // dot-dot id to another conversation, while the first row stays where it is.
        auto chat = openChat({openInterrupt(u"strategy-draft-v2"_s)});
        if (conversationId.isEmpty())
            chat->initializeNewChat();
        else if (conversationId != kConversation)
            QCoro::waitFor(chat->initializeConversation(conversationId));
        m_backend.on(u"POST"_s, kCommitRoute, FakeResponse::json(500, QJsonObject{{u"message"_s, u"locked"_s}}));
        // Answers are allowed to succeed, so an answer sent in spite of the failed commit would be
        // counted and not hidden behind an unknown route.
        m_backend.on(u"POST"_s, kRespondRoute, shortAnswer());
        QVERIFY(!QCoro::waitFor(chat->finalizeStrategyDraft(u"int-1"_s, u"Spring"_s)));
        QCOMPARE(chat->error(), error);
        QVERIFY(!chat->isSending());
        QVERIFY(test::settleNetwork(m_backend));
        // The star counts POSTs to all routes, so one number covers both sides: the commits
        // expected and no answer after them.
        QCOMPARE(requestsTo(u"POST"_s, u"*"_s), commits);
        // Just the row that commits still shows the loaded conversation, so only there can the
        // card be looked up; it must still be open.
        if (commits)
            QCOMPARE(metadataOf(messageWithId(*chat, u"m-int"_s)).value(u"interruptStatus"_s).toString(), u"PENDING"_s);
    }

    void doubleTapCommitsOnce()
    {
        auto chat = openChat({openInterrupt(u"strategy-draft-v2"_s)});
        // The delay keeps the first commit under way while the second call is made.
        m_backend.on(u"POST"_s, kCommitRoute, FakeResponse::json(QJsonObject{}).withDelay(150));
        m_backend.on(u"POST"_s, kRespondRoute, shortAnswer());
        // The task is not awaited yet, but a QCoro task runs up to its first suspension as soon as
        // it is called. The busy flag must be set in that stretch, or the second tap would get
        // through.
        auto first = chat->finalizeStrategyDraft(u"int-1"_s);
        QVERIFY(chat->isSending());
        QVERIFY(!QCoro::waitFor(chat->finalizeStrategyDraft(u"int-1"_s)));
        // The refused second call must not disturb the first, which still goes on to its commit
        // and its answer.
        QVERIFY(QCoro::waitFor(std::move(first)));
        QTRY_VERIFY(!chat->isStreaming());
        QCOMPARE(requestsTo(u"POST"_s, kCommitRoute), 1);
        QCOMPARE(requestsTo(u"POST"_s, kRespondRoute), 1);
    }

    // ---- broadcast polling ----

    void pollingStartsFromTheCompleteEvent_data()
    {
        // The rows hold the `poll` object of a complete event: the reason picks the wording, and
        // 5000 ms applies unless the object brings its own interval.
        QTest::addColumn<QByteArray>("poll");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("interval");
        QTest::newRow("id only") << QByteArray(R"({"conversationId": "cv 1"})") << u"Waiting for results..."_s << 5000;
        QTest::newRow("broadcast") << QByteArray(R"({"conversationId": "cv 1", "reason": "broadcast_pending"})")
                                   << u"Waiting for broadcast results..."_s << 5000;
        QTest::newRow("email, own interval")
            << QByteArray(R"({"conversationId": "cv 1", "reason": "email_send", "interval": 2000})")
            << u"Waiting for email delivery..."_s << 2000;
    }
    void pollingStartsFromTheCompleteEvent()
    {
        QFETCH(QByteArray, poll);
        QFETCH(QString, status);
        QFETCH(int, interval);
        // Declared before the chat and so destroyed after it; the chat is handed the clock's
        // address. The other polling tests keep the same order.
        FakePollClock clock;
        auto chat = openChat({});
        // Has to be set before the turn, because polling begins when that turn's stream completes.
        chat->setPollClockForTesting(&clock);
        // The loaded conversation is empty, so no stored progress can start polling; the complete
        // event is the only cause here.
        m_backend.on(
            u"POST"_s, kRespondRoute,
            FakeResponse::sse(
                {sseEvent({{u"metadata"_s, QJsonObject{{u"type"_s, u"complete"_s}, {u"poll"_s, parseObject(poll)}}}}),
                 done()}));
        QVERIFY(QCoro::waitFor(chat->sendMessage(u"Send the spring offer to the VIP list"_s)));
        QTRY_VERIFY(!chat->isStreaming());
        QCOMPARE(chat->pollingStatus(), status);
        QCOMPARE(clock.lastInterval(), interval);
        // Drops the load and the turn from the record, so that the counts below start at zero.
        m_backend.clearRequests();
        // Stops one millisecond short, at 4999 for an interval of 5000, where nothing may be
        // fetched yet; the one that follows brings the tick.
        clock.advance(interval - 1);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(requestsTo(u"GET"_s, kDetailRoute), 0);
        clock.advance(1);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kDetailRoute, 1));
        // The whole conversation, no page.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, kDetailRoute).first().target, QByteArray("/conversations/cv%201"));
        // Polling is still going on at this point, so the count of zero timers shows that
        // dispose() itself cancels it.
        chat->dispose();
        QCOMPARE(clock.liveTimers(), 0);
    }

    // Progress is updated in place; a text that says the work ended stops polling and reloads.
    void finishedWorkStopsAndReloads_data()
    {
        QTest::addColumn<QString>("last");
        QTest::newRow("Completed") << u"Broadcast Completed: 120 of 120 sent"_s;
        QTest::newRow("Failed") << u"Broadcast Failed: the sender number was blocked"_s;
        QTest::newRow("Partial") << u"Partial delivery: 97 of 120 sent"_s;
    }
    void finishedWorkStopsAndReloads()
    {
        QFETCH(QString, last);
        FakePollClock clock;
        const QJsonObject reply =
            storedMessage(u"m-ack"_s, u"I have started the broadcast."_s, {{u"role"_s, u"assistant"_s}});
        auto chat = std::make_unique<ChatService>();
        // Set before the load, since loading a conversation with unfinished progress starts
        // polling by itself.
        chat->setPollClockForTesting(&clock);
        QStringList texts{u"Sending: 10 of 120"_s, u"Sending: 64 of 120"_s, last};
        int served = 0;
        // The index stops at the last text: the load gets 0, the two polls get 1 and 2, and the
        // reload, which would be 3, gets 2 again.
        m_backend.on(u"GET"_s, kDetailRoute, [&](const FakeRequest &) {
            const QString text = texts.at(qMin(served++, int(texts.size()) - 1));
            return conversationAnswer({progressMessage(u"m-progress"_s, text), reply});
        });
        QCoro::waitFor(chat->initializeConversation(kConversation));
        QCOMPARE(chat->pollingStatus(), u"Waiting for broadcast results..."_s);
        // Placed below the reply that followed it.
        QCOMPARE(chat->messages().last().id, u"m-progress"_s);
        QSignalSpy changed(chat.get(), &ChatService::changed);

        clock.advance(5000);
        // The poll finds the message by its id and changes it where it stands, so the list still
        // has two entries.
        QTRY_COMPARE(chat->messages().last().content, u"Sending: 64 of 120"_s);
        QCOMPARE(chat->messages().size(), 2);
        QVERIFY(chat->pollingStatus());
        clock.advance(5000);
        // The status goes as soon as the closing text is read; the reload that follows is waited
        // for separately below.
        QTRY_VERIFY(!chat->pollingStatus());
        QCOMPARE(messageWithId(*chat, u"m-progress"_s)->content, last);
        // One reload of the first page, then quiet.
        QTRY_COMPARE(served, 4);
        // The limit tells the reload from a poll, which asks for the conversation without a page.
        // The four requests are the load, two polls and this one.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, kDetailRoute).last().queryValue(u"limit"_s), u"50"_s);
        QCOMPARE(clock.liveTimers(), 0);
        // Long enough for twelve more ticks of 5000 ms, none of which may happen.
        clock.advance(60000);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(served, 4);
        QVERIFY(changed.count() > 0);
    }

    void oneFetchAtATime()
    {
        FakePollClock clock;
        auto chat = std::make_unique<ChatService>();
        chat->setPollClockForTesting(&clock);
        m_backend.on(u"GET"_s, kDetailRoute,
                     conversationAnswer({progressMessage(u"m-progress"_s, u"Sending: 1 of 9"_s)}));
        QCoro::waitFor(chat->initializeConversation(kConversation));
        QVERIFY(chat->pollingStatus());
        // The load's quick answer is taken away so that the polls get the slow one, and the count
        // starts again at zero.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_backend.on(u"GET"_s, kDetailRoute,
                     conversationAnswer({progressMessage(u"m-progress"_s, u"Sending: 2 of 9"_s)}).withDelay(200));
        // Three ticks fall due one after the other, within the 200 ms that the first answer takes.
        // The first one fetches; the other two find it still under way and are skipped, not
        // queued.
        clock.advance(5000);
        clock.advance(5000);
        clock.advance(5000);
        QTRY_COMPARE(chat->messages().last().content, u"Sending: 2 of 9"_s);
        QCOMPARE(requestsTo(u"GET"_s, kDetailRoute), 1);
        // The next tick fetches again.
        clock.advance(5000);
        // Two in all since the counts were cleared: the guard has to be lifted once an answer is
        // read, or polling would stay stuck after its first fetch.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kDetailRoute, 2));
        QTRY_VERIFY(!m_backend.requests().isEmpty());
    }

    void pollingStopsAfterFiveMinutes()
    {
        FakePollClock clock;
        auto chat = std::make_unique<ChatService>();
        chat->setPollClockForTesting(&clock);
        int served = 0;
        m_backend.on(u"GET"_s, kDetailRoute, [&served](const FakeRequest &) {
            // Each request gets a number of its own, so the text shows which answer the chat has
            // read. The load takes number 1, hence tick 1 shows 2.
            return conversationAnswer(
                {progressMessage(u"m-progress"_s, u"Sending: "_s + QString::number(++served) + u" of 999"_s)});
        });
        QCoro::waitFor(chat->initializeConversation(kConversation));
        // Sixty ticks of 5000 ms make 300000 ms, the last moment that still counts as within the
        // five minutes.
        for (int tick = 1; tick <= 60; ++tick) {
            clock.advance(5000);
            // Each answer read before the next tick, so none is skipped as in flight.
            QTRY_COMPARE(chat->messages().last().content, u"Sending: "_s + QString::number(tick + 1) + u" of 999"_s);
        }
        QVERIFY(chat->pollingStatus()); // 300000 ms exactly: still within
        // At 305000 ms the limit is passed: this tick ends the polling instead of fetching, which
        // is why the total stays at 61.
        clock.advance(5000);
        QVERIFY(!chat->pollingStatus());
        QCOMPARE(clock.liveTimers(), 0);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(served, 61); // the load and sixty polls
    }

    // Polls that keep failing toast once for the run, not once a tick; a new run may toast again.
    void failingPollsToastOncePerRun()
    {
        // Stands in for the process-wide UI host in order to count toasts.
        test::RecordingUiHost ui;
        UiHost *previous = UiHost::instance();
        UiHost::setInstance(&ui);
        // Runs on every way out, also when a QVERIFY leaves the test early. It is declared after
        // `ui`, so the former host is back in place before `ui` is destroyed.
        const auto restore = qScopeGuard([previous] { UiHost::setInstance(previous); });
        FakePollClock clock;
        auto chat = std::make_unique<ChatService>();
        chat->setPollClockForTesting(&clock);
        m_backend.on(u"GET"_s, kDetailRoute,
                     conversationAnswer({progressMessage(u"m-progress"_s, u"Sending: 1 of 9"_s)}));
        QCoro::waitFor(chat->initializeConversation(kConversation));
        QVERIFY(chat->pollingStatus());
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_backend.on(u"GET"_s, kDetailRoute, FakeResponse::json(500, QJsonObject{{u"message"_s, u"Server down"_s}}));
        // Waits for each tick's request and lets its failure arrive before the next advance. A
        // tick that came while a fetch was under way would be skipped, and the wait for one more
        // request would run out.
        const auto failTicks = [&](int ticks) {
            for (int tick = 1; tick <= ticks; ++tick) {
                const int before = requestsTo(u"GET"_s, kDetailRoute);
                clock.advance(5000);
                QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kDetailRoute, before + 1));
                QVERIFY(test::settleNetwork(m_backend));
            }
        };
        // Four failures in a row and a single toast: the later ones stay silent but do not end the
        // polling.
        failTicks(4);
        QVERIFY(chat->pollingStatus()); // polling goes on
        QCOMPARE(ui.toasts.size(), 1);

        // A reload that finds the broadcast still open starts a fresh run.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, kDetailRoute,
                     conversationAnswer({progressMessage(u"m-progress"_s, u"Sending: 2 of 9"_s)}));
        // The reload has to succeed, as it is the progress message it finds, still unfinished,
        // that starts the new run.
        QCoro::waitFor(chat->loadMessages());
        QVERIFY(chat->pollingStatus());
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, kDetailRoute, FakeResponse::json(500, QJsonObject{{u"message"_s, u"Server down"_s}}));
        // Three more failures add one toast, which makes two over seven failed polls.
        failTicks(3);
        QCOMPARE(ui.toasts.size(), 2);
    }

    // A broadcast already finished when polling began neither ends it nor, after the reload that
    // another broadcast's end brings, starts it again.
    void finishedAtTheStartDoesNotLoop()
    {
        FakePollClock clock;
        auto chat = std::make_unique<ChatService>();
        chat->setPollClockForTesting(&clock);
        // The route's handler reads this variable at each request, so assigning to it changes what
        // the next poll will find.
        QString second = u"Sending: 3 of 40"_s;
        int served = 0;
        m_backend.on(u"GET"_s, kDetailRoute, [&](const FakeRequest &) {
            ++served;
            return conversationAnswer({progressMessage(u"m-old"_s, u"Broadcast Completed: 12 of 12 sent"_s),
                                       progressMessage(u"m-new"_s, second)});
        });
        QCoro::waitFor(chat->initializeConversation(kConversation));
        QVERIFY(chat->pollingStatus());
        // Three polls with the finished m-old in each answer. Looking only for a finished text
        // would end polling at the first one; what matters is a message that finishes while
        // polling runs.
        for (int sent = 4; sent <= 6; ++sent) {
            second = u"Sending: "_s + QString::number(sent) + u" of 40"_s;
            clock.advance(5000);
            QTRY_COMPARE(messageWithId(*chat, u"m-new"_s)->content, second);
        }
        // The load and three polls. A reload started by the old message would push this number up.
        QCOMPARE(served, 4);
        QVERIFY(chat->pollingStatus());
        second = u"Partial delivery: 38 of 40 sent"_s;
        clock.advance(5000);
        QTRY_VERIFY(!chat->pollingStatus());
        // The fifth request reads the partial delivery and the sixth is the reload. That reload
        // shows two finished messages, so it has nothing left to poll for.
        QTRY_COMPARE(served, 6); // the tick and one reload
        // Time for six more ticks, which would show in the count if polling had begun again.
        clock.advance(30000);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(served, 6);
        QVERIFY(!chat->pollingStatus());
    }

    void loadsResumeOnlyUnfinishedWork_data()
    {
        // The rows differ only in the progress text. A partial delivery counts as finished, just
        // like a completed one.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("polls");
        QTest::newRow("running") << u"Sending: 5 of 50"_s << true;
        QTest::newRow("Partial") << u"Partial delivery: 45 of 50 sent"_s << false;
        QTest::newRow("Completed") << u"Broadcast Completed"_s << false;
    }
    void loadsResumeOnlyUnfinishedWork()
    {
        QFETCH(QString, text);
        QFETCH(bool, polls);
        FakePollClock clock;
        auto chat = std::make_unique<ChatService>();
        chat->setPollClockForTesting(&clock);
        m_backend.on(u"GET"_s, kDetailRoute, conversationAnswer({progressMessage(u"m-progress"_s, text)}));
        QCoro::waitFor(chat->initializeConversation(kConversation));
        QCOMPARE(chat->pollingStatus().has_value(), polls);
        // Status and timer have to agree: a conversation whose work is done may not leave a timer
        // running unseen.
        QCOMPARE(clock.liveTimers(), polls ? 1 : 0);
    }

    void aNewTurnStopsPolling()
    {
        FakePollClock clock;
        auto chat = std::make_unique<ChatService>();
        chat->setPollClockForTesting(&clock);
        m_backend.on(u"GET"_s, kDetailRoute,
                     conversationAnswer({progressMessage(u"m-progress"_s, u"Sending: 5 of 50"_s)}));
        // The reply has no `poll` object, so nothing in the new turn asks for polling again.
        m_backend.on(u"POST"_s, kRespondRoute, shortAnswer());
        QCoro::waitFor(chat->initializeConversation(kConversation));
        QVERIFY(chat->pollingStatus());
        QVERIFY(QCoro::waitFor(chat->sendMessage(u"And the Old Town list?"_s)));
        // Checked before the wait for the stream's end, because it is the start of the turn that
        // stops polling, not its completion.
        QVERIFY(!chat->pollingStatus());
        QCOMPARE(clock.liveTimers(), 0);
        QTRY_VERIFY(!chat->isStreaming());
    }

    // ---- the devbackend ----

    // A broadcast turn polls until its progress finishes; an approval resumes with a short
    // answer and the server keeps the outcome.
    void devbackendFinishesABroadcastAndResumes()
    {
        QString error;
        // The fixture directory comes from a macro set by the build. If loading fails, the pointer
        // is null and the reason is in `error`, which the check prints.
        const auto fixture = test::ConversationFixture::load(
            QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES) + u"/conversations.json"_s, &error);
        QVERIFY2(fixture, qPrintable(error));
        fixture->installRoutes(m_backend);
        fixture->installChatStream(m_backend);
        FakePollClock clock;
        ChatService chat;
        chat.setPollClockForTesting(&clock);
        // No conversation was opened, so this message is the first of a new chat and the id comes
        // from the fixture's answer.
        QVERIFY(QCoro::waitFor(chat.sendMessage(u"Send the spring offer broadcast to the VIP list"_s)));
        // Given more time than Qt's default of five seconds for these waits.
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 15000);
        QCOMPARE(chat.pollingStatus(), u"Waiting for broadcast results..."_s);
        QStringList seen;
        // Bounded twice: by the number of reads the fixture needs to finish a broadcast, and by
        // the polling status, so the loop can neither run on for ever nor tick after the end.
        for (int tick = 0; tick < test::ConversationFixture::kBroadcastReads && chat.pollingStatus(); ++tick) {
            const int before = requestsTo(u"GET"_s, kDetailRoute);
            clock.advance(5000);
            // First the request, then a text that was not seen before. Moving on earlier could
            // make the next tick fall into a fetch under way, and would record the same progress
            // twice.
            QTRY_VERIFY(requestsTo(u"GET"_s, kDetailRoute) > before);
            QTRY_VERIFY(!chat.messages().isEmpty() && chat.messages().last().content.contains(u" of 120 sent"_s) &&
                        !seen.contains(chat.messages().last().content));
            seen.append(chat.messages().last().content);
        }
        QTRY_VERIFY(!chat.pollingStatus());
        QVERIFY(seen.last().startsWith(u"Broadcast Completed"_s));

        // A new chat whose first turn proposes a goal; its card answered.
        chat.initializeNewChat();
        QVERIFY(QCoro::waitFor(chat.sendMessage(u"Plan the spring menu"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 15000);
        // Loads the stored messages, so the card's id is read from what the backend holds and not
        // from the stream.
        QCoro::waitFor(chat.loadMessages());
        QString interruptId;
        // Should there be several open interrupts, the last one in the list is taken.
        for (const Message &m : chat.messages()) {
            if (m.isPendingInterrupt() && m.interruptId)
                interruptId = *m.interruptId;
        }
        QVERIFY(!interruptId.isEmpty());
        auto event = std::make_shared<const ConfirmProposalEventV1>(interruptId);
        QVERIFY(QCoro::waitFor(chat.sendInterruptResponse(interruptId, u"APPROVE"_s, event)));
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 15000);
        QVERIFY(chat.messages().last().content.startsWith(u"Done"_s));
        QCoro::waitFor(chat.loadMessages());
        // Stays false if no message carries the id, so a card lost in the reload fails the test
        // just like one with the wrong outcome.
        bool resolved = false;
        for (const Message &m : chat.messages()) {
            if (m.interruptId == interruptId)
                resolved = metadataOf(&m).value(u"resolutionKind"_s) == u"approved"_s && !m.isPendingInterrupt();
        }
        QVERIFY(resolved);
    }

    // ---- artifacts ----

    void artifactsArriveOncePerTurn()
    {
        auto chat = openChat({});
        // The two entries name their id differently, `artifactId` here and `id` in the next; both
        // must come out as an artifactId.
        const QJsonObject plan{
            {u"artifactId"_s, u"doc-plan"_s}, {u"kind"_s, u"markdown"_s}, {u"fileName"_s, u"plan.md"_s}};
        const QJsonObject sheet{{u"id"_s, u"doc-sheet"_s}, {u"kind"_s, u"csv"_s}, {u"fileName"_s, u"prices.csv"_s}};
        // The first event brings the plan. The second brings nothing, because of its empty list.
        // The third lists the plan again, the sheet and a text that is no artifact, and only the
        // sheet is new.
        const auto turn = FakeResponse::sse(
            {sseEvent({{u"metadata"_s, QJsonObject{{u"type"_s, u"artifacts"_s}, {u"artifacts"_s, QJsonArray{plan}}}}}),
             // An empty top-level list wins over the metadata's entries.
             sseEvent({{u"artifacts"_s, QJsonArray{}},
                       {u"metadata"_s, QJsonObject{{u"type"_s, u"artifacts"_s}, {u"artifacts"_s, QJsonArray{sheet}}}}}),
             sseEvent({{u"type"_s, u"message"_s},
                       {u"text"_s, u"Here are the plan and the price sheet."_s},
                       {u"metadata"_s, QJsonObject{{u"artifacts"_s, QJsonArray{plan, sheet, u"junk"_s}}}}}),
             done()});
        m_backend.on(u"POST"_s, kRespondRoute, turn);
        QSignalSpy arrived(chat.get(), &ChatService::artifactsArrivedChanged);
        QStringList batches;
        // The ids are copied while the signal is being handled, since a later batch changes what
        // artifactsArrived() returns.
        connect(chat.get(), &ChatService::artifactsArrivedChanged, this, [&] {
            QStringList ids;
            for (const BoundArtifact &a : chat->artifactsArrived())
                ids.append(a.artifactId);
            batches.append(ids.join(u','));
        });
        QVERIFY(QCoro::waitFor(chat->sendMessage(u"Draft the launch plan and a price sheet"_s)));
        QTRY_VERIFY(!chat->isStreaming());
        // Two signals with one id each: the repeated plan, the junk entry and the empty list cause
        // none.
        QCOMPARE(batches, (QStringList{u"doc-plan"_s, u"doc-sheet"_s}));
        // The message itself keeps the full set, in order and without doubles, although the last
        // signal announced only the sheet.
        const QJsonArray cards = metadataOf(&chat->messages().last()).value(u"artifacts"_s).toArray();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards.at(0).toObject().value(u"artifactId"_s).toString(), u"doc-plan"_s);
        QCOMPARE(cards.at(1).toObject().value(u"artifactId"_s).toString(), u"doc-sheet"_s);

        // The next turn reports them again.
        m_backend.on(u"POST"_s, kRespondRoute, turn);
        QVERIFY(QCoro::waitFor(chat->sendMessage(u"Once more"_s)));
        QTRY_VERIFY(!chat->isStreaming());
        // Two batches more, so what was already announced is remembered for one turn and then
        // forgotten.
        QCOMPARE(batches.size(), 4);
    }

    void artifactsAfterAReloadStillArrive()
    {
        auto chat = openChat({});
        const QJsonObject plan{
            {u"artifactId"_s, u"doc-plan"_s}, {u"kind"_s, u"markdown"_s}, {u"fileName"_s, u"plan.md"_s}};
        // The stream is opened without events, so that the artifact can be pushed by hand after
        // the reload.
        m_backend.on(u"POST"_s, kRespondRoute, FakeResponse::sse({}).keepingOpen());
        QSignalSpy arrived(chat.get(), &ChatService::artifactsArrivedChanged);
        QVERIFY(QCoro::waitFor(chat->sendMessage(u"Draft the plan"_s)));
        // The reload may only come once the stream is open; otherwise the push below could find no
        // stream to go to.
        QVERIFY(m_backend.waitForOpenSseStreams(1));
        QCoro::waitFor(chat->loadMessages()); // the placeholder is gone
        m_backend.pushSseEvent(
            sseEvent({{u"metadata"_s, QJsonObject{{u"type"_s, u"artifacts"_s}, {u"artifacts"_s, QJsonArray{plan}}}}}));
        // The announcement must not depend on the placeholder, which the reload has removed.
        QTRY_COMPARE(arrived.count(), 1);
        QCOMPARE(chat->artifactsArrived().first().fileName, u"plan.md"_s);
        // None of the messages left may take over artifacts that belonged to the placeholder.
        for (const Message &m : chat->messages())
            QVERIFY(!metadataOf(&m).contains(u"artifacts"_s));
        m_backend.endSseStreams();
        QTRY_VERIFY(!chat->isStreaming());
    }

    void createArtifactAnnouncesOncePerFile()
    {
        auto chat = openChat({});
        // `extra` goes beside `data` in the metadata, not into it. The type and the data are
        // inserted last and so would win over the same keys in `extra`.
        const auto step = [](const QJsonObject &data, const QJsonObject &extra = {}) {
            QJsonObject metadata = extra;
            metadata.insert(u"type"_s, u"tool_execution"_s);
            metadata.insert(u"data"_s, data);
            return sseEvent({{u"metadata"_s, metadata}});
        };
        const QJsonObject args{{u"fileName"_s, u"plan.md"_s}, {u"kind"_s, u"markdown"_s}, {u"summary"_s, u"Launch"_s}};
        // Of these six steps two give a notice: the first, for plan.md, and the one for c.csv. The
        // second repeats the first, and the web search has the right arguments but is another
        // tool.
        const auto turn = FakeResponse::sse({
            step({{u"toolName"_s, u"create_artifact"_s}, {u"status"_s, u"executing"_s}, {u"args"_s, args}}),
            step({{u"toolName"_s, u"create_artifact"_s}, {u"status"_s, u"executing"_s}, {u"args"_s, args}}),
            // Finished, or without a kind: no notice.
            step({{u"toolName"_s, u"create_artifact"_s},
                  {u"status"_s, u"completed"_s},
                  {u"args"_s, QJsonObject{{u"fileName"_s, u"a.csv"_s}, {u"kind"_s, u"csv"_s}}}}),
            step({{u"toolName"_s, u"create_artifact"_s}, {u"args"_s, QJsonObject{{u"fileName"_s, u"b.csv"_s}}}}),
            // No status at all, the metadata's own status "executing".
            step({{u"toolName"_s, u"create_artifact"_s},
                  {u"args"_s, QJsonObject{{u"fileName"_s, u"c.csv"_s}, {u"kind"_s, u"csv"_s}}}},
                 {{u"status"_s, u"executing"_s}}),
            step({{u"toolName"_s, u"web_search"_s}, {u"args"_s, args}}),
            done(),
        });
        m_backend.on(u"POST"_s, kRespondRoute, turn);
        QStringList notices;
        connect(chat.get(), &ChatService::artifactPreOpenChanged, this, [&] {
            const auto &s = *chat->artifactPreOpen();
            // Joins the parts into one text per notice; the dash shows that no summary came along,
            // as with c.csv.
            notices.append(s.fileName + u':' + s.kind + u':' + s.summary.value_or(u"-"_s));
        });
        QVERIFY(QCoro::waitFor(chat->sendMessage(u"Write the plan"_s)));
        QTRY_VERIFY(!chat->isStreaming());
        QCOMPARE(notices, (QStringList{u"plan.md:markdown:Launch"_s, u"c.csv:csv:-"_s}));
        m_backend.on(u"POST"_s, kRespondRoute, turn);
        QVERIFY(QCoro::waitFor(chat->sendMessage(u"Again"_s)));
        QTRY_VERIFY(!chat->isStreaming());
        // The same stream gives its two notices again, so a file is announced once per turn and
        // not once per chat.
        QCOMPARE(notices.size(), 4);
        QCOMPARE(notices.at(2), u"plan.md:markdown:Launch"_s);
    }
};

// The fixture object, and with it the fake backend, lives on this stack frame until all slots have
// run; the result is zero only if none failed.
int runChatAnswersTest(int argc, char *argv[])
{
    ChatAnswersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chat_answers.moc"
