/*
 * Runs two QTest classes and then a third test run, and joins their results into one exit status.
 * The first class feeds raw bytes to an SseLineReader and compares the items it hands out, written
 * as text, with an expected list. The second drives ChatService over HTTP against a FakeBackend: a
 * test scripts routes, sends a turn or loads a conversation, waits on the event loop, then checks
 * the messages, the error and the recorded requests. The backend is shared by the tests of that
 * class and emptied before each one, while the session, the preferences, the refresh bus and the
 * conversation notifier live on between tests. A test that changes the session or a preference
 * therefore has to put it back.
 */
#include "app/service_locator.h"
#include "conversation_routes.h"
#include "fake_backend.h"
#include "models/attachment.h"
#include "models/screen_snapshot.h"
#include "platform/preferences.h"
#include "platform/sse_line_reader.h"
#include "services/auth/auth_service.h"
#include "services/chat/chat_service.h"
#include "services/chat/conversation_id_notifier.h"
#include "state/entity_refresh_bus.h"
#include "test_env.h"
#include "test_records.h"
#include "test_tokens.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using solmek::test::FakeSseEvent;

// QTest carries column values through the metatype system, and answerWithoutAnEnd_data has a
// column of this list type. The macro has to stand at global scope, outside the anonymous
// namespace below.
Q_DECLARE_METATYPE(QList<solmek::test::FakeSseEvent>)

namespace {

// What the reader handed out, as one line of text per item.
// Nothing is fed after "[DONE]", as the engine stops reading there.
QStringList readAll(SseLineReader &reader, const QList<QByteArray> &chunks)
{
    QStringList out;
    for (const QByteArray &chunk : chunks) {
        // Looks between chunks only. What follows "[DONE]" inside the same chunk is left to the
        // reader to drop, which the "done anywhere stops the chunk" row tests.
        if (out.contains(u"DONE"_s))
            break;
        reader.feed(chunk, [&out](const SseLineReader::Item &item) {
            switch (item.kind) {
            case SseLineReader::Item::Kind::event:
                // QJsonObject keeps its keys sorted, so the expected strings must list keys
                // alphabetically and not as they were sent: "metadata" comes before "text" even
                // when the stream had "text" first.
                out.append(QString::fromUtf8(QJsonDocument(item.event).toJson(QJsonDocument::Compact)));
                break;
            case SseLineReader::Item::Kind::done: out.append(u"DONE"_s); break;
            case SseLineReader::Item::Kind::invalidJson: out.append(u"invalid: "_s + item.line); break;
            case SseLineReader::Item::Kind::malformedText: out.append(u"malformed"_s); break;
            }
        });
    }
    return out;
}

// Feeds everything as one chunk to a fresh reader. A last line without a line break gives no item
// here, because nothing tells the reader that the input has ended.
QStringList readWhole(const QByteArray &bytes)
{
    SseLineReader reader;
    return readAll(reader, {bytes});
}

// A recorded answer: CRLF and LF lines, characters of two, three and four bytes, every kind of
// line the reader meets, and an unfinished last line.
const QByteArray kRecorded = "event: message\r\n"
                             "data: {\"text\":\"Gr\xC3\xBC\xC3\x9F"
                             "e \xE2\x82\xAC\",\"metadata\":{\"type\":\"llm_token\"}}\r\n"
                             "\r\n"
                             "message\n"
                             "message{\"text\":\"\xF0\x9F\x8D\x8B lemon\"}\n"
                             ": keep-alive\n"
                             "data:   {\"n\":1}   \n"
                             "data: {broken\n"
                             "\n"
                             "data: {\"n\":2}\r\n"
                             "data: [DONE]\n"
                             "data: {\"after\":true}\n"
                             "data: {\"unfinished\"";

// The type goes in last and replaces a "type" already present in `extra`, so `kind` wins.
QJsonObject meta(const QString &kind, const QJsonObject &extra = {})
{
    QJsonObject metadata = extra;
    metadata.insert(u"type"_s, kind);
    return metadata;
}

FakeSseEvent sse(const QJsonObject &object) { return FakeSseEvent::json(object); }

// The flag decides where ChatService puts the text: true adds it to the answer's content, false to
// its reasoning. tokensReasoningAndSteps sends both kinds and checks the two texts apart.
FakeSseEvent token(const QString &text, bool synthesis)
{
    return sse(QJsonObject{{u"text"_s, text},
                           {u"metadata"_s, meta(u"llm_token"_s, QJsonObject{{u"isSynthesis"_s, synthesis}})}});
}

// Sent verbatim because "[DONE]" is not JSON and cannot go through sse(). The text has to bring
// its own line break and blank line.
FakeSseEvent done() { return FakeSseEvent::verbatim("data: [DONE]\n\n"); }

// Finds the first answer in the chat, so after two turns it still gives the answer of the first;
// tests of a later turn pick their message by index. Null means that no answer is there, as after
// a turn that brought no text.
const Message *placeholderOf(const ChatService &chat)
{
    for (const Message &m : chat.messages()) {
        // messageType is optional, and an unset one differs from both strings, so a plain answer
        // without a type passes.
        if (m.direction == MessageDirection::inbound && m.messageType != u"interrupt"_s &&
            m.messageType != u"progress"_s)
            return &m;
    }
    return nullptr;
}

// One line a message (id, role, status, text), for a failure to show what the chat held.
QString messageLines(const ChatService &chat)
{
    QStringList lines;
    for (const Message &m : chat.messages())
        lines << m.id + u" "_s + m.role() + u" status="_s + QString::number(int(m.status)) + u" \""_s + m.content +
                     u"\""_s;
    return lines.join(u"\n"_s);
}

// Takes null and unset metadata alike and gives an empty object, so a lookup in the result yields
// a default value and the comparison fails instead of the test crashing.
QJsonObject metadataOf(const Message *message)
{
    return message ? message->metadata.value_or(QJsonObject()) : QJsonObject();
}

// Wraps the conversation in the status and data envelope of the history route. Without `total` the
// key is left out altogether, which is a case of its own in pagesOfHistory.
QJsonObject conversationJson(const QString &id, const QJsonArray &messages, std::optional<int> total = std::nullopt)
{
    QJsonObject conversation{{u"id"_s, id}, {u"title"_s, u"Spring menu"_s}, {u"messages"_s, messages}};
    if (total)
        conversation.insert(u"totalMessages"_s, *total);
    return QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, conversation}};
}

// Numbers the messages from 1 and alternates the sides: with a count of 2, m1 is the user's
// outbound message and m2 the assistant's inbound one. The conversation id inside is cv-1
// whichever route serves them, and the times are equal, so order comes from the position in the
// array.
QJsonArray storedMessages(int count, const QString &prefix = u"m"_s)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(QJsonObject{{u"id"_s, prefix + QString::number(i)},
                                {u"conversationId"_s, u"cv-1"_s},
                                {u"content"_s, u"Message "_s + QString::number(i)},
                                {u"type"_s, u"TEXT"_s},
                                {u"direction"_s, i % 2 ? u"OUTBOUND"_s : u"INBOUND"_s},
                                {u"metadata"_s, QJsonObject{{u"role"_s, i % 2 ? u"user"_s : u"assistant"_s}}},
                                {u"status"_s, u"ACTIVE"_s},
                                {u"createdAt"_s, u"2026-03-10T09:00:00.000Z"_s},
                                {u"updatedAt"_s, u"2026-03-10T09:00:00.000Z"_s}});
    return list;
}

// Derives the interrupt id from the message id, so "i9" carries "int-i9". It starts out as
// RESOLVED and approved, which lets failedSendAndRetry see the change to EXPIRED when a new
// message supersedes it.
QJsonObject storedInterrupt(const QString &id)
{
    return QJsonObject{{u"id"_s, id},
                       {u"conversationId"_s, u"cv-1"_s},
                       {u"content"_s, u"Approve this goal?"_s},
                       {u"type"_s, u"interrupt"_s},
                       {u"interruptId"_s, u"int-"_s + id},
                       {u"direction"_s, u"INBOUND"_s},
                       {u"metadata"_s, QJsonObject{{u"role"_s, u"assistant"_s},
                                                   {u"type"_s, u"interrupt"_s},
                                                   {u"interruptId"_s, u"int-"_s + id},
                                                   {u"interruptStatus"_s, u"RESOLVED"_s},
                                                   {u"resolutionKind"_s, u"approved"_s}}},
                       {u"status"_s, u"ACTIVE"_s},
                       {u"createdAt"_s, u"2026-03-10T09:00:00.000Z"_s},
                       {u"updatedAt"_s, u"2026-03-10T09:00:00.000Z"_s}};
}

} // namespace

// The SSE reader: line rules and independence from where the chunks end.
class SseLineReaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the bytes of one chunk and the lines readAll makes of them. An empty list
    // means that the reader passed the input over without reporting anything.
    void lineRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("data line") << QByteArray("data: {\"a\":1}\n") << QStringList{u"{\"a\":1}"_s};
        QTest::newRow("data without space") << QByteArray("data:{\"a\":1}\n") << QStringList{u"{\"a\":1}"_s};
        QTest::newRow("bare json") << QByteArray("{\"a\":1}\n") << QStringList{u"{\"a\":1}"_s};
        QTest::newRow("message prefix") << QByteArray("message{\"a\":1}\n") << QStringList{u"{\"a\":1}"_s};
        QTest::newRow("event and message lines") << QByteArray("event: x\nmessage\n\n  \n") << QStringList{};
        // These lines are skipped silently: an array and a number are valid JSON but no objects,
        // and "id:" is no data line. Only text that fails to parse, as in the next row, is
        // reported as invalid.
        QTest::newRow("not an object") << QByteArray("data: [1,2]\ndata: 42\nid: 7\n") << QStringList{};
        QTest::newRow("invalid json goes on")
            << QByteArray("data: {nope}\ndata: {\"b\":2}\n") << QStringList{u"invalid: {nope}"_s, u"{\"b\":2}"_s};
        // The marker counts even with other text around it on the line, and the {"b":2} after it
        // is dropped although it is complete and in the same chunk.
        QTest::newRow("done anywhere stops the chunk")
            << QByteArray("data: {\"a\":1}\nx [DONE] y\ndata: {\"b\":2}\n") << QStringList{u"{\"a\":1}"_s, u"DONE"_s};
        QTest::newRow("crlf") << QByteArray("data: {\"a\":1}\r\n\r\n") << QStringList{u"{\"a\":1}"_s};
        // The JSON is whole, but without a line break the reader cannot know that the line has
        // ended, so it holds the bytes back.
        QTest::newRow("unfinished line waits") << QByteArray("data: {\"a\":1}") << QStringList{};
        // The byte C3 opens a two-byte character and "(" cannot continue it. Unlike invalid JSON,
        // which costs one line, this gives up the rest of the chunk, so {"b":2} is not handed out.
        QTest::newRow("bad utf-8 ends the chunk")
            << QByteArray("data: {\"a\":\"\xC3(\"}\ndata: {\"b\":2}\n") << QStringList{u"malformed"_s};
    }
    void lineRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, items);
        QCOMPARE(readWhole(bytes), items);
    }

    // Reads the recording whole, then cut in two at each position, then byte by byte, and expects
    // the same items each time. The cuts fall inside multi-byte characters, between CR and LF and
    // within "[DONE]", so the reader must join bytes before it decodes or splits them.
    void recordedStreamAtEverySplit()
    {
        const QStringList whole = readWhole(kRecorded);
        // Six items from the whole recording: the event line, the bare "message", the blank lines
        // and the keep-alive comment give none, the spaces around {"n":1} are trimmed, and the two
        // lines after "[DONE]" do not show up.
        QCOMPARE(whole, (QStringList{u"{\"metadata\":{\"type\":\"llm_token\"},\"text\":\"Grüße €\"}"_s,
                                     u"{\"text\":\"🍋 lemon\"}"_s, u"{\"n\":1}"_s, u"invalid: {broken"_s, u"{\"n\":2}"_s,
                                     u"DONE"_s}));
        // Both ends are included on purpose: at 0 the first chunk is empty and at size() the
        // second one is, and an empty chunk must change nothing.
        for (qsizetype at = 0; at <= kRecorded.size(); ++at) {
            SseLineReader reader;
            QCOMPARE(readAll(reader, {kRecorded.left(at), kRecorded.mid(at)}), whole);
        }
        // The hardest split: the four bytes of the lemon arrive in four separate calls, and no
        // chunk holds a whole line.
        SseLineReader byByte;
        QList<QByteArray> bytes;
        for (const char c : kRecorded)
            bytes.append(QByteArray(1, c));
        QCOMPARE(readAll(byByte, bytes), whole);
    }

    // Without the reset, the ":1}" fed next would complete the held half to {"a":1}. After it,
    // ":1}" is a line of its own that gives no item, and reading goes on normally with the
    // following line.
    void resetDropsTheUnfinishedLine()
    {
        SseLineReader reader;
        QCOMPARE(readAll(reader, {"data: {\"a\""}), QStringList{});
        // Makes sure that the half line really was held; otherwise the reset would have nothing to
        // drop and the test would prove nothing.
        QVERIFY(reader.pendingBytes() > 0);
        reader.reset();
        QCOMPARE(readAll(reader, {":1}\ndata: {\"b\":2}\n"}), QStringList{u"{\"b\":2}"_s});
    }
};

// ChatService through the real network stack to the fake backend's scripted streams.
class ChatServiceStreamTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;

    // Scripts one answer, sends one turn on `chat` and waits for the turn to end.
    bool runTurn(ChatService &chat, const QList<FakeSseEvent> &events, const QString &text = u"Plan my week"_s,
                 const QList<Attachment> &attachments = {}, const std::optional<ScreenSnapshot> &snapshot = {})
    {
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse(events));
        // The send finishes once the answer has been accepted, while the stream may still be
        // running, so the end of the turn needs the separate wait below.
        const bool sent = QCoro::waitFor(chat.sendMessage(text, attachments, snapshot));
        if (!sent)
            return false;
        // Keeps the event loop running for up to five seconds; a timeout gives false just as a
        // refused send does. True says only that the turn ended, and a turn that ended with an
        // error counts too, so callers check error() themselves.
        return QTest::qWaitFor([&chat] { return !chat.isStreaming(); }, 5000);
    }

    // Returns copies of the turns sent since the last clearRequests(). Requests for the history go
    // to other paths and do not count here, which lets a test tell a resent turn from a reload.
    QList<FakeRequest> turnRequests() const
    {
        QList<FakeRequest> out;
        for (const FakeRequest &r : m_backend.requests()) {
            if (r.path == u"/conversation/respond"_s)
                out.append(r);
        }
        return out;
    }

private Q_SLOTS:
    // Runs once for the class. The stored access token is the one requestBodyAndHeaders expects in
    // the Authorization header, and its expiry lies an hour ahead so that it is valid while the
    // tests run.
    void initTestCase()
    {
        QVERIFY(test::startWithFakeBackend(m_backend));
        test::storeTokens(u"access-1"_s, u"refresh-1"_s, test::anHourFromNow());
    }

    // QTest calls this before each test function and again before each data row. Without it,
    // turnRequests() would count turns of earlier tests, and an old route could answer a request
    // this test did not script.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
    }

    void requestBodyAndHeaders()
    {
        ChatService chat;
        // No modules are added, and the body is still expected to hold "modules":[] rather than
        // leave the key out.
        ScreenSnapshot snapshot;
        snapshot.source = u"tasks.list"_s;
        snapshot.capturedAt = u"2026-01-02T03:04:05.006Z"_s;
        // Has a success status and a url, so it goes into the request. The second attachment,
        // b.png, has neither and must stay out of the body, though it stays on the message shown
        // in the chat.
        Attachment uploaded =
            Attachment::fromLocalFile(u"menu.pdf"_s, u"f1"_s, u"/tmp/menu.pdf"_s, u"application/pdf"_s, 12);
        uploaded.uploadStatus = UploadStatus::success;
        uploaded.url = u"files/f1"_s;
        const Attachment pending = Attachment::fromLocalFile(u"b.png"_s, u"f2"_s, u"/tmp/b.png"_s, u"image/png"_s, 3);

        // The spaces around the text are there to be trimmed: both the history entry and the
        // command in the expected body read "Plan my week".
        QVERIFY(runTurn(chat,
                        {sse(QJsonObject{{u"type"_s, u"meta"_s}, {u"conversationId"_s, u"cv-9"_s}}),
                         token(u"Sure."_s, true), done()},
                        u"  Plan my week  "_s, {uploaded, pending}, snapshot));
        QList<FakeRequest> sent = turnRequests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).method, u"POST"_s);
        // Compares exact bytes, so the order of the keys matters as well as their values. In a
        // first turn conversationId is sent as null and not left out.
        QCOMPARE(sent.at(0).body,
                 QByteArray(R"({"history":[{"role":"user","content":"Plan my week"}],"command":"Plan my week",)"
                            R"("conversationId":null,"screenSnapshot":{"source":"tasks.list",)"
                            R"("capturedAt":"2026-01-02T03:04:05.006Z","modules":[]},"attachments":[{"id":"f1",)"
                            R"("url":"files/f1","fileName":"menu.pdf","fileType":"DOCUMENT",)"
                            R"("mimeType":"application/pdf","size":12}]})"));
        QCOMPARE(sent.at(0).header(u"Authorization"_s), u"Bearer access-1"_s);
        QCOMPARE(sent.at(0).header(u"Content-Type"_s), u"application/json"_s);
        QCOMPARE(sent.at(0).header(u"Accept"_s), u"text/event-stream"_s);
        // At this point the chat has no conversation id and no leader is chosen, so the headers
        // that depend on these have nothing to carry and must be missing, not empty.
        for (const char *absent :
             {"x-conversation-id", "X-Velsaron-Effected-Id", "X-Velsaron-Effector-Id", "x-client-type", "X-Brand"})
            QVERIFY2(!sent.at(0).hasHeader(QLatin1String(absent)), absent);
        // The optimistic user message keeps both attachments.
        QCOMPARE(chat.messages().at(0).attachments.value_or(QList<Attachment>()).size(), 2);
        // The id comes from the "meta" event at the head of the stream; the client had none of its
        // own.
        QCOMPARE(chat.conversationId(), std::optional<QString>(u"cv-9"_s));

        // The second turn names the conversation and carries no snapshot.
        QVERIFY(runTurn(chat, {token(u"Done."_s, true), done()}, u"And next week?"_s, {}, snapshot));
        sent = turnRequests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(1).header(u"x-conversation-id"_s), u"cv-9"_s);
        // The history now holds the first answer, taken from the streamed text, and ends with the
        // new message. Keys without content, such as "attachments", are gone.
        QCOMPARE(sent.at(1).body,
                 QByteArray(R"({"history":[{"role":"user","content":"Plan my week"},)"
                            R"({"role":"assistant","content":"Sure."},{"role":"user","content":"And next week?"}],)"
                            R"("command":"And next week?","conversationId":"cv-9"})"));
    }

    // The delegation pair goes out only for a leader whose team the session belongs to.
    void delegationPairOnlyForAHeldMembership_data()
    {
        QTest::addColumn<QString>("leaderId");
        QTest::addColumn<bool>("sent");
        // L1 is the one team the session below belongs to. L9 is a leader without membership, and
        // U1 is the session's own user, for whom there is nobody to act for.
        QTest::newRow("member of the team") << u"L1"_s << true;
        QTest::newRow("no membership") << u"L9"_s << false;
        QTest::newRow("own id") << u"U1"_s << false;
    }
    void delegationPairOnlyForAHeldMembership()
    {
        QFETCH(QString, leaderId);
        QFETCH(bool, sent);
        AuthService &auth = ServiceLocator::instance().authService();
        auth.setSessionContextForTesting(SessionContext::fromJson(QJsonObject{
            {u"userId"_s, u"U1"_s}, {u"teamMemberships"_s, QJsonArray{test::membershipJson(u"L1"_s, u"Alpha"_s)}}}));
        Preferences::setValue(u"lastLeaderId"_s, leaderId);
        ChatService chat;
        // The result is kept and checked later because a failing QVERIFY returns from the function
        // at once, which would skip the two lines that put the session and the preference back and
        // upset later tests.
        const bool ran = runTurn(chat, {token(u"ok"_s, true), done()});
        auth.setSessionContextForTesting(std::nullopt);
        Preferences::remove(u"lastLeaderId"_s);
        QVERIFY(ran);
        const FakeRequest request = turnRequests().at(0);
        // header() is expected to give an empty string for a header that was not sent, so one
        // comparison serves both the sent and the unsent rows.
        QCOMPARE(request.header(u"X-Velsaron-Effected-Id"_s), sent ? leaderId : QString());
        QCOMPARE(request.header(u"X-Velsaron-Effector-Id"_s), sent ? u"U1"_s : QString());
    }

    void unsafeConversationIdStaysOutOfTheHeaders_data()
    {
        QTest::addColumn<QString>("id");
        // Put into a header as it is, this id would end the line and start a second header; the
        // check for X-Injected below looks for exactly that.
        QTest::newRow("line break") << u"cv-1\r\nX-Injected: 1"_s;
        QTest::newRow("not ascii") << u"cv-é"_s;
        QTest::newRow("control") << u"cv\t1"_s;
    }
    void unsafeConversationIdStaysOutOfTheHeaders()
    {
        QFETCH(QString, id);
        ChatService chat;
        // The first turn only brings in the id through its "meta" event. The second is the one
        // whose headers are of interest, as it is the first that has an id to send.
        QVERIFY(runTurn(
            chat, {sse(QJsonObject{{u"type"_s, u"meta"_s}, {u"conversationId"_s, id}}), token(u"Hi"_s, true), done()}));
        QVERIFY(runTurn(chat, {token(u"Again"_s, true), done()}, u"Again"_s));
        const FakeRequest second = turnRequests().at(1);
        QVERIFY(!second.hasHeader(u"x-conversation-id"_s));
        QVERIFY(!second.hasHeader(u"X-Injected"_s));
        // The id is not lost: it still travels in the JSON body, where such characters can be
        // escaped.
        QCOMPARE(second.jsonObject().value(u"conversationId"_s).toString(), id);
    }

    void tokensReasoningAndSteps()
    {
        ChatService chat;
        // Has to be connected before the turn starts, since the id is announced while the stream
        // is read. The notifier is reached through a static call and not through this chat.
        QSignalSpy notified(&ChatService::newConversationNotifier(), &ConversationIdNotifier::changed);
        // The script mixes the event kinds in one answer: a thinking mark, two reasoning tokens, a
        // status with icon and duration, a tool start, four tool progress events, two answer
        // tokens, suggestions and a closing message.
        QVERIFY(runTurn(
            chat,
            {sse(QJsonObject{{u"type"_s, u"meta"_s}, {u"conversationId"_s, u"cv-tokens"_s}}),
             sse(QJsonObject{{u"metadata"_s, meta(u"thinking"_s)}}), token(u"Let me "_s, false),
             token(u"think."_s, false),
             sse(QJsonObject{
                 {u"metadata"_s,
                  meta(u"status"_s, QJsonObject{{u"message"_s, u"Checking"_s},
                                                {u"data"_s, QJsonObject{{u"icon"_s, u"search"_s},
                                                                        {u"thinkingDuration"_s, 1234.6}}}})}}),
             sse(QJsonObject{
                 {u"metadata"_s,
                  meta(u"tool_execution"_s, QJsonObject{{u"data"_s, QJsonObject{{u"toolName"_s, u"web_search"_s}}}})}}),
             sse(QJsonObject{
                 {u"metadata"_s, meta(u"tool_progress"_s,
                                      QJsonObject{{u"data"_s, QJsonObject{{u"stage"_s, u"reading"_s},
                                                                          {u"url"_s, u"https://www.example.org/a"_s},
                                                                          {u"title"_s, u"A"_s}}}})}}),
             sse(QJsonObject{
                 {u"metadata"_s,
                  meta(u"tool_progress"_s,
                       QJsonObject{{u"data"_s, QJsonObject{{u"stage"_s, u"done"_s},
                                                           {u"url"_s, u"https://www.example.org/a"_s}}}})}}),
             sse(QJsonObject{
                 {u"metadata"_s,
                  meta(u"tool_progress"_s, QJsonObject{{u"data"_s, QJsonObject{{u"url"_s, u"https://x.org"_s}}}})}}),
             sse(QJsonObject{
                 {u"metadata"_s,
                  meta(u"tool_progress"_s, QJsonObject{{u"data"_s, QJsonObject{{u"stage"_s, u"reading"_s},
                                                                               {u"tool"_s, u"crm"_s},
                                                                               {u"target"_s, u"contacts"_s}}}})}}),
             token(u"Here "_s, true), token(u"is it."_s, true),
             sse(QJsonObject{
                 {u"metadata"_s,
                  meta(u"suggestedPrompts"_s, QJsonObject{{u"suggestions"_s, QJsonArray{u"More"_s, 3, u"Less"_s}}})}}),
             sse(QJsonObject{{u"type"_s, u"message"_s}, {u"text"_s, u"Replaced?"_s}}), done()}));

        QCOMPARE(chat.messages().size(), 2);
        const Message *answer = placeholderOf(chat);
        QVERIFY(answer);
        // The last "message" event said "Replaced?", but text had already come in as tokens, so it
        // changes nothing. finalMessageFillsAnEmptyAnswer covers the opposite case.
        QCOMPARE(answer->content, u"Here is it."_s);
        QCOMPARE(answer->reasoning, std::optional<QString>(u"Let me think."_s));
        QCOMPARE(answer->status, Status::active);
        QCOMPARE(answer->conversationId, u"cv-tokens"_s);
        const QJsonObject metadata = metadataOf(answer);
        // Three events leave a step each, in order of arrival. The thinking event brings no text
        // of its own and gets "Thinking...", while the tool step is worded from the tool's name.
        QCOMPARE(metadata.value(u"reasoningSteps"_s).toArray(),
                 (QJsonArray{QJsonObject{{u"message"_s, u"Thinking..."_s}, {u"icon"_s, u"thinking"_s}},
                             QJsonObject{{u"message"_s, u"Checking"_s}, {u"icon"_s, u"search"_s}},
                             QJsonObject{{u"message"_s, u"Working on web_search"_s}, {u"icon"_s, u"settings"_s}}}));
        // The status event sent 1234.6, which is rounded to the nearest whole number and not cut
        // to 1234.
        QCOMPARE(metadata.value(u"thinkingDuration"_s).toInteger(), 1235);
        QCOMPARE(
            metadata.value(u"toolProgressSources"_s).toArray(),
            (QJsonArray{
                QJsonObject{{u"key"_s, u"https://www.example.org/a"_s},
                            {u"label"_s, u"example.org"_s},
                            {u"state"_s, u"done"_s},
                            {u"url"_s, u"https://www.example.org/a"_s},
                            {u"title"_s, u"A"_s}},
                QJsonObject{{u"key"_s, u"crm:contacts"_s}, {u"label"_s, u"contacts"_s}, {u"state"_s, u"reading"_s}}}));
        // The number 3 among the suggestions is no string and is dropped, while the order of the
        // others stays.
        QCOMPARE(metadata.value(u"suggestedPrompts"_s).toArray(), (QJsonArray{u"More"_s, u"Less"_s}));
        QVERIFY(!chat.workflowStatus());
        QVERIFY(!chat.isSending());
        QVERIFY(!chat.error());
        // The notifier outlives a single chat and may hold the id of an earlier test. The id
        // "cv-tokens" is used in this test alone, so finding it here shows that this turn set it.
        QCOMPARE(ChatService::newConversationNotifier().value(), std::optional<QString>(u"cv-tokens"_s));
        QCOMPARE(notified.size(), 1);
    }

    void finalMessageFillsAnEmptyAnswer()
    {
        ChatService chat;
        // No token comes first, so the "message" event supplies the answer, and the text on the
        // later "meta" event is added to its end: "Whole answer" plus " and more".
        QVERIFY(runTurn(chat, {sse(QJsonObject{{u"type"_s, u"message"_s}, {u"text"_s, u"Whole answer"_s}}),
                               sse(QJsonObject{{u"type"_s, u"meta"_s}, {u"text"_s, u" and more"_s}}), done()}));
        QCOMPARE(placeholderOf(chat)->content, u"Whole answer and more"_s);
    }

    void emptyAnswerLeavesOnlyTheUserMessage()
    {
        ChatService chat;
        // The turn ends properly but brings no text, so the empty answer is taken out of the list
        // again and the user's message stays as a normal active one.
        QVERIFY(runTurn(chat, {sse(QJsonObject{{u"metadata"_s, meta(u"complete"_s)}}), done()}));
        QCOMPARE(chat.messages().size(), 1);
        QCOMPARE(chat.messages().at(0).status, Status::active);
        QCOMPARE(chat.messages().at(0).content, u"Plan my week"_s);
    }

    void doneEndsTheTurnAndLaterLinesAreNotRead()
    {
        ChatService chat;
        // All three lines travel in one event, so "Two" has already been received when "[DONE]" is
        // read. Its absence shows that reading stopped there, and not that the bytes came too
        // late.
        QVERIFY(runTurn(
            chat, {FakeSseEvent::verbatim("data: {\"text\":\"One\",\"metadata\":{\"type\":\"llm_token\","
                                          "\"isSynthesis\":true}}\ndata: [DONE]\ndata: {\"text\":\"Two\"}\n\n")}));
        QCOMPARE(placeholderOf(chat)->content, u"One"_s);
        QVERIFY(!chat.isStreaming());
        QVERIFY(!chat.error());
    }

    void interruptTakesTheAnswersPlace()
    {
        ChatService chat;
        QVERIFY(runTurn(
            chat, {token(u"Working"_s, false),
                   sse(QJsonObject{{u"type"_s, u"interrupt"_s},
                                   {u"text"_s, u"Approve the goal?"_s},
                                   {u"metadata"_s,
                                    QJsonObject{{u"type"_s, u"interrupt"_s},
                                                {u"data"_s, QJsonObject{{u"interruptId"_s, u"int-7"_s},
                                                                        {u"payloadKind"_s, u"goal-proposal-v1"_s},
                                                                        {u"payload"_s, QJsonObject{{u"x"_s, 1}}},
                                                                        {u"proposalIsActingOnBehalf"_s, u"no"_s}}}}}}),
                   token(u" late"_s, true), done()}));
        // The user's message and the interrupt. The started answer with its reasoning "Working" is
        // gone, and the token " late" after the interrupt does not bring it back.
        QCOMPARE(chat.messages().size(), 2);
        const Message &interrupt = chat.messages().at(1);
        // The event names no message id, so the client makes one with this prefix. The interruptId
        // checked below is the server's and is a separate value.
        QVERIFY(interrupt.id.startsWith(u"interrupt-"_s));
        QCOMPARE(interrupt.messageType, std::optional<QString>(u"interrupt"_s));
        QCOMPARE(interrupt.interruptId, std::optional<QString>(u"int-7"_s));
        QCOMPARE(interrupt.content, u"Approve the goal?"_s);
        const QJsonObject metadata = metadataOf(&interrupt);
        QCOMPARE(metadata.value(u"payloadKind"_s).toString(), u"goal-proposal-v1"_s);
        QCOMPARE(metadata.value(u"payload"_s).toObject(), (QJsonObject{{u"x"_s, 1}}));
        // The event sent the string "no" under this key, and it is left out of the metadata
        // instead of being passed on as text.
        QVERIFY(!metadata.contains(u"proposalIsActingOnBehalf"_s));
        QVERIFY(!chat.isStreaming());
    }

    // The error ends the turn; the rest of its chunk is still read (only "[DONE]" stops that),
    // and nothing after the chunk.
    void errorEventEndsTheTurn()
    {
        ChatService chat;
        QVERIFY(runTurn(chat, {token(u"Part"_s, true),
                               FakeSseEvent::verbatim("data: {\"error\":\"Model overloaded\"}\n\n"
                                                      "data: {\"text\":\" same chunk\"}\n\n"),
                               FakeSseEvent::verbatim("data: {\"text\":\" later\"}\n\n", 100)}));
        // The server's wording is shown as it came, without the "Error receiving response: "
        // prefix that a broken stream gets.
        QCOMPARE(chat.error(), std::optional<QString>(u"Model overloaded"_s));
        QCOMPARE(placeholderOf(chat)->content, u"Part same chunk"_s);
        QCOMPARE(placeholderOf(chat)->status, Status::active);
        QVERIFY(!chat.isSending());
    }

    // Turns opened within one millisecond still get ids of their own: a shared id sent the
    // second answer into the first one's bubble.
    void turnsInOneMillisecondHaveTheirOwnIds()
    {
        ChatService chat;
        for (int i = 0; i < 3; ++i)
            chat.openTurnForTesting(u"Turn"_s);
        QSet<QString> ids;
        for (const Message &m : chat.messages())
            ids.insert(m.id);
        // Each opened turn adds a user message and an answer, so three turns make six ids. A
        // shared id would make the set smaller.
        QCOMPARE(ids.size(), 6);
    }

    // A connection cut mid-way ends the turn with what arrived. QtNetwork reports such a cut
    // of a chunked answer as an error or, at times, as its end; bytes that are no text always
    // break the stream.
    void streamCutMidway()
    {
        ChatService chat;
        QList<FakeSseEvent> events{token(u"Half "_s, true), token(u"an answer"_s, true), token(u" lost"_s, true)};
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse(events, 1));
        // Only the start of the turn is awaited here, and QTRY_VERIFY then waits for its end. The
        // third token, " lost", is scripted but must not be in the answer.
        QVERIFY(QCoro::waitFor(chat.sendMessage(u"Plan"_s)));
        QTRY_VERIFY(!chat.isStreaming());
        QCOMPARE(placeholderOf(chat)->content, u"Half an answer"_s);
        QCOMPARE(placeholderOf(chat)->status, Status::active);
        // Accepts either outcome, as the cut may be reported in both ways. If there is an error,
        // it has to be one about receiving and not one about sending.
        QVERIFY(!chat.error() || chat.error()->startsWith(u"Error receiving response: "_s));
        QVERIFY2(chat.messages().size() == 2, qPrintable(messageLines(chat)));

        m_backend.clearRoutes();
        m_backend.on(
            u"POST"_s, u"/conversation/respond"_s,
            FakeResponse::sse({token(u"Fine"_s, true), FakeSseEvent::verbatim("data: {\"text\":\"\xC3(\"}\n\n"),
                               token(u" never"_s, true)}));
        QVERIFY(QCoro::waitFor(chat.sendMessage(u"Again"_s)));
        QTRY_VERIFY(!chat.isStreaming());
        // The reader's report of malformed text ends the turn here. The wording is fixed because,
        // unlike a cut connection, bad bytes give the same result on each run.
        QCOMPARE(chat.error(), std::optional<QString>(u"Error receiving response: Invalid UTF-8 in the stream"_s));
        // The two messages of the cut turn are still in the list, so the second turn makes four.
        // Its answer is read by index, since placeholderOf would give the first one.
        QVERIFY2(chat.messages().size() == 4, qPrintable(messageLines(chat)));
        QCOMPARE(chat.messages().at(3).content, u"Fine"_s);
    }

    // An answer is finished only by "[DONE]" or a "complete" event. A connection that just ends
    // leaves it cut: what arrived stays, marked as cut, and the turn reads as failed.
    void answerWithoutAnEnd_data()
    {
        // The tail is sent after two tokens that are the same in each row, "Start " and "with
        // Monday.", so the rows differ only in how the stream ends.
        QTest::addColumn<QList<FakeSseEvent>>("tail");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("content");
        const FakeSseEvent complete = sse(QJsonObject{{u"metadata"_s, meta(u"complete"_s)}});
        QTest::newRow("the connection just ends") << QList<FakeSseEvent>{} << true << u"Start with Monday."_s;
        QTest::newRow("a complete event, then the end")
            << QList<FakeSseEvent>{complete} << false << u"Start with Monday."_s;
        QTest::newRow("[DONE]") << QList<FakeSseEvent>{done()} << false << u"Start with Monday."_s;
        // The reader holds back a line without a line break, so this row passes only if the held
        // line is still read when the connection ends. Its "complete" event then counts as the end
        // of the answer.
        QTest::newRow("the last line lacks its line break")
            << QList<FakeSseEvent>{FakeSseEvent::verbatim("data: {\"metadata\":{\"type\":\"complete\"}}")} << false
            << u"Start with Monday."_s;
        // The held rest is tried here as well but is no whole JSON, so it neither ends the answer
        // nor adds " and Tu" to the text.
        QTest::newRow("a cut line that is not complete")
            << QList<FakeSseEvent>{FakeSseEvent::verbatim("data: {\"text\":\" and Tu")} << true
            << u"Start with Monday."_s;
    }
    void answerWithoutAnEnd()
    {
        QFETCH(QList<FakeSseEvent>, tail);
        QFETCH(bool, cut);
        QFETCH(QString, content);
        ChatService chat;
        QVERIFY(runTurn(chat, QList<FakeSseEvent>{token(u"Start "_s, true), token(u"with Monday."_s, true)} + tail));
        QCOMPARE(chat.messages().size(), 2);
        const Message *answer = placeholderOf(chat);
        QCOMPARE(answer->content, content);
        QCOMPARE(answer->status, Status::active);
        // A missing key reads as false, so a finished answer need not carry the mark. The message
        // status is active in both cases; the cut shows in the metadata and not in the status.
        QCOMPARE(metadataOf(answer).value(ChatService::streamCutKey).toBool(), cut);
        QCOMPARE(chat.error(), cut ? std::optional<QString>(u"Error receiving response: The connection closed before "
                                                            u"the answer was complete."_s)
                                   : std::nullopt);
        QCOMPARE(chat.errorSource(), ChatService::ErrorSource::turn);
    }

    // Retry after a cut answer: a chat the server never named sends the turn again; a named
    // one reloads its history (the server holds the turn already).
    void retryAfterACutAnswer()
    {
        ChatService fresh;
        // Neither "[DONE]" nor a "complete" event follows, so the answer is cut, and no "meta"
        // event came to name the conversation.
        QVERIFY(runTurn(fresh, {token(u"Half"_s, true)}, u"Plan my week"_s));
        QVERIFY(fresh.error());
        // The text is kept for the retry because the client cannot reload a conversation it has no
        // id for.
        QCOMPARE(fresh.pendingRetryText(), std::optional<QString>(u"Plan my week"_s));
        m_backend.clearRoutes();
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse({token(u"Whole"_s, true), done()}));
        // Awaits the start of the new turn only, so the end of its stream is waited for on the
        // next line.
        QCoro::waitFor(fresh.retry());
        QTRY_VERIFY(!fresh.isStreaming());
        QCOMPARE(turnRequests().size(), 2);
        QCOMPARE(turnRequests().at(1).jsonObject().value(u"command"_s), QJsonValue(u"Plan my week"_s));
        QVERIFY(!fresh.error());
        QVERIFY(!fresh.pendingRetryText());

        // Starts the count afresh for the second half, where one POST and two GETs are expected.
        m_backend.clearRequests();
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s,
                     FakeResponse::json(conversationJson(u"cv-1"_s, storedMessages(2))));
        ChatService named;
        QCoro::waitFor(named.initializeConversation(u"cv-1"_s));
        QVERIFY(runTurn(named, {token(u"Half"_s, true)}));
        QVERIFY(named.error());
        // No text is kept for a named chat, which makes retry() take the other way and load the
        // history.
        QVERIFY(!named.pendingRetryText());
        QCoro::waitFor(named.retry());
        // The one turn is the cut one, so retry() did not send it again. Of the two history
        // requests, the first comes from opening the chat and the second from the retry.
        QCOMPARE(turnRequests().size(), 1);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/conversations/cv-1"_s).size(), 2);
        // The reload replaces the list: the two stored messages remain, and the two of the cut
        // turn, which the scripted history lacks, are gone.
        QCOMPARE(named.messages().size(), 2);
        QVERIFY(!named.error());
    }

    void entityChangesRaiseTheBus()
    {
        ChatService chat;
        EntityRefreshBus *bus = EntityRefreshBus::instance();
        // The bus is one instance for the whole process and earlier turns may have moved it, so
        // the test compares with the values read here and not with zero.
        const int goals = bus->goalsTick();
        const int subjects = bus->subjectsTick();
        const int adapters = bus->sourceAdaptersTick();
        const auto changed = [](const QJsonValue &kind) {
            return sse(QJsonObject{
                {u"type"_s, u"entity_changed"_s}, {u"entityKind"_s, kind}, {u"entityIds"_s, QJsonArray{u"g1"_s}}});
        };
        // Four change events: goal, subject, task, and a goal without entityIds. The last is
        // ignored, so goals rise by one and not by two, and the task event moves none of the three
        // counters watched here.
        QVERIFY(runTurn(chat, {changed(u"goal"_s), changed(u"subject"_s), changed(u"task"_s),
                               sse(QJsonObject{{u"type"_s, u"entity_changed"_s}, {u"entityKind"_s, u"goal"_s}}),
                               token(u"ok"_s, true), done()}));
        QCOMPARE(bus->goalsTick(), goals + 1);
        QCOMPARE(bus->subjectsTick(), subjects + 1);
        QCOMPARE(bus->sourceAdaptersTick(), adapters);
        QCOMPARE(placeholderOf(chat)->content, u"ok"_s);
    }

    void refusedSends()
    {
        ChatService chat;
        // Text that is empty after trimming is refused before a message is added to the list.
        QVERIFY(!QCoro::waitFor(chat.sendMessage(u"   "_s)));
        QVERIFY(chat.messages().isEmpty());
        // The stream is kept open so that the first turn is certainly still running when the
        // second send is tried.
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse({token(u"a"_s, true)}).keepingOpen());
        QVERIFY(QCoro::waitFor(chat.sendMessage(u"first"_s)));
        QVERIFY(!QCoro::waitFor(chat.sendMessage(u"second"_s)));
        // The first turn would not end by itself, so the stream is closed here; the chat is then
        // let run to its end before the requests are counted.
        m_backend.endSseStreams();
        QTRY_VERIFY(!chat.isStreaming());
        QCOMPARE(turnRequests().size(), 1);
    }

    // A failed send drops the optimistic messages and gives the interrupts their state back;
    // retry sends the same body again.
    void failedSendAndRetry_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("500") << 500;
        // A 201 fails like a 500 although it is a success code, so a turn is not taken as started
        // on the 2xx range alone.
        QTest::newRow("201") << 201;
    }
    void failedSendAndRetry()
    {
        QFETCH(int, status);
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s,
                     FakeResponse::json(
                         conversationJson(u"cv-1"_s, QJsonArray{storedMessages(1).at(0), storedInterrupt(u"i1"_s)})));
        ChatService chat;
        QCoro::waitFor(chat.initializeConversation(u"cv-1"_s));
        QCOMPARE(chat.messages().size(), 2);
        // A copy taken before the send, to show that the failed send put the interrupt's metadata
        // back exactly, down to its status and resolution.
        const std::optional<QJsonObject> before = chat.messages().at(1).metadata;

        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::text(status, "model down"));
        QSignalSpy changed(&chat, &ChatService::changed);
        QVERIFY(!QCoro::waitFor(chat.sendMessage(u"Hello"_s)));
        // Back to the two stored messages: the user's message and the empty answer that the send
        // had added are removed again.
        QCOMPARE(chat.messages().size(), 2);
        QCOMPARE(chat.messages().at(1).metadata, before);
        QCOMPARE(chat.error(),
                 std::optional<QString>(u"Failed to send message: Exception: Failed to stream response: "_s +
                                        QString::number(status) + u", body: model down"_s));
        QVERIFY(!chat.isSending() && !chat.isStreaming() && !chat.workflowStatus());
        QVERIFY(!changed.isEmpty());

        // The failing route has to go before the retry, so that the second attempt meets a working
        // answer.
        m_backend.clearRoutes();
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse({token(u"Back"_s, true), done()}));
        QCoro::waitFor(chat.retry());
        QTRY_VERIFY(!chat.isStreaming());
        const QList<FakeRequest> sent = turnRequests();
        QCOMPARE(sent.size(), 2);
        // Byte for byte the same, so the failed attempt has left no trace in the history that is
        // sent along.
        QCOMPARE(sent.at(1).body, sent.at(0).body);
        QCOMPARE(sent.at(1).header(u"x-conversation-id"_s), u"cv-1"_s);
        // The two stored messages, then the resent user message and its answer, which is why the
        // answer is at index 3.
        QCOMPARE(chat.messages().size(), 4);
        QCOMPARE(chat.messages().at(3).content, u"Back"_s);
        QVERIFY(!chat.error());
        // The turn went out: the interrupt gave way to it.
        const QJsonObject superseded = metadataOf(&chat.messages().at(1));
        QCOMPARE(superseded.value(u"interruptStatus"_s).toString(), u"EXPIRED"_s);
        QCOMPARE(superseded.value(u"resolution"_s).toString(), u"superseded_by_new_message"_s);
        // The client writes this time itself and without a trailing "Z", unlike the stored times
        // in the history.
        QVERIFY(!superseded.value(u"resolvedAt"_s).toString().endsWith(u'Z'));
    }

    void unreachableHostFailsTheSend()
    {
        ChatService chat;
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::dropped());
        QVERIFY(!QCoro::waitFor(chat.sendMessage(u"Hello"_s)));
        QVERIFY(chat.messages().isEmpty());
        // No HTTP status came back, so the rest of the text depends on the network error and only
        // the prefix is compared.
        QVERIFY(chat.error() && chat.error()->startsWith(u"Failed to send message: "_s));
    }

    void interruptCreatedReloadsTheHistory()
    {
        // The history must be scripted before the turn, because the "interrupt_created" event
        // makes the chat fetch it without a further call from the test.
        m_backend.on(
            u"GET"_s, u"/conversations/cv-2"_s,
            FakeResponse::json(conversationJson(
                u"cv-2"_s, QJsonArray{storedMessages(2).at(0), storedMessages(2).at(1), storedInterrupt(u"i9"_s)})));
        ChatService chat;
        QVERIFY(runTurn(
            chat, {sse(QJsonObject{{u"type"_s, u"meta"_s}, {u"conversationId"_s, u"cv-2"_s}}), token(u"Sure"_s, true),
                   sse(QJsonObject{{u"type"_s, u"interrupt_created"_s}, {u"interruptId"_s, u"int-i9"_s}}), done()}));
        // The reload may still be under way when the turn has ended, so this waits for the count.
        // The turn itself left two messages; the third is the interrupt from the history.
        QTRY_COMPARE(chat.messages().size(), 3);
        // The id "m1" is the server's, so the list was replaced by the history and not merely
        // extended by the interrupt.
        QCOMPARE(chat.messages().at(0).id, u"m1"_s);
        QCOMPARE(chat.messages().at(2).interruptId, std::optional<QString>(u"int-i9"_s));
    }

    // The devbackend's answer: a new conversation, its reasoning and text, then the goal to
    // approve from the reloaded history; a later turn answers in the same conversation.
    void devbackendAnswersTwoTurns()
    {
        QString error;
        // The fixture directory is a string set by the build. A failed load gives an empty
        // optional and fills `error`, which the next line shows, so the fixture is not used before
        // that check.
        const std::optional<test::ConversationFixture> fixture = test::ConversationFixture::load(
            QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES) + u"/conversations.json"_s, &error);
        QVERIFY2(fixture, qPrintable(error));
        fixture->installRoutes(m_backend);
        fixture->installChatStream(m_backend);

        ChatService chat;
        QVERIFY(QCoro::waitFor(chat.sendMessage(u"Plan the spring offers"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);
        QVERIFY(chat.conversationId() && chat.conversationId()->startsWith(u"conv-"_s));
        // The interrupt arrives with the reloaded history after the stream has ended, hence the
        // second wait: two messages from the turn and then the third.
        QTRY_COMPARE(chat.messages().size(), 3);
        QCOMPARE(chat.messages().at(0).content, u"Plan the spring offers"_s);
        QVERIFY(chat.messages().at(1).content.contains(u"\u201cPlan the spring offers\u201d"_s));
        QCOMPARE(chat.messages().at(2).messageType, std::optional<QString>(u"interrupt"_s));
        QVERIFY(!chat.error());

        QVERIFY(QCoro::waitFor(chat.sendMessage(u"Make it shorter"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 20000);
        // The three messages from before plus the new user message and its answer, so nothing was
        // lost or doubled between the turns.
        QCOMPARE(chat.messages().size(), 5);
        QVERIFY(chat.messages().at(4).content.startsWith(u"Done."_s));
        QCOMPARE(turnRequests().at(1).header(u"x-conversation-id"_s), *chat.conversationId());
    }

    // ---- loading ----

    void pagesOfHistory_data()
    {
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("total"); // -1: none given
        QTest::addColumn<bool>("hasMore");
        // Without a total the chat cannot know of older messages and reports none.
        QTest::newRow("no total") << 3 << -1 << false;
        QTest::newRow("exactly fifty") << 50 << 50 << false;
        // One message beyond the page of fifty. The second page brings that one, and 50 + 1
        // reaches the total of 51, after which nothing more is offered.
        QTest::newRow("one more") << 50 << 51 << true;
    }
    void pagesOfHistory()
    {
        QFETCH(int, received);
        QFETCH(int, total);
        QFETCH(bool, hasMore);
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, [received, total](const FakeRequest &r) {
            // Page 2 uses another id prefix, so its single message "old1" can be told from those
            // of page 1 and its place in the list checked.
            if (r.queryValue(u"page"_s) == u"2"_s)
                return FakeResponse::json(conversationJson(u"cv-1"_s, storedMessages(1, u"old"_s), 51));
            return FakeResponse::json(conversationJson(u"cv-1"_s, storedMessages(received),
                                                       total < 0 ? std::nullopt : std::optional<int>(total)));
        });
        ChatService chat;
        QSignalSpy changed(&chat, &ChatService::changed);
        QCoro::waitFor(chat.initializeConversation(u"cv-1"_s));
        QCOMPARE(chat.messages().size(), received);
        QCOMPARE(chat.hasMoreMessages(), hasMore);
        QCOMPARE(chat.conversationTitle(), std::optional<QString>(u"Spring menu"_s));
        QVERIFY(!chat.isLoading());
        // Copied before loadOlderMessages() sends a further request, since the checks are about
        // the first one.
        const FakeRequest first = *m_backend.lastRequest();
        QCOMPARE(first.queryValue(u"page"_s), u"1"_s);
        QCOMPARE(first.queryValue(u"limit"_s), u"50"_s);
        // With nothing left to load the call gives false, and the checks for the second page do
        // not apply to these rows.
        if (!hasMore) {
            QVERIFY(!QCoro::waitFor(chat.loadOlderMessages()));
            return;
        }
        QVERIFY(QCoro::waitFor(chat.loadOlderMessages()));
        QCOMPARE(chat.messages().size(), received + 1);
        // The older page goes in front of the messages already there, not after them.
        QCOMPARE(chat.messages().at(0).id, u"old1"_s);
        QVERIFY(!chat.hasMoreMessages());
        QVERIFY(!chat.isLoadingOlder());
    }

    void loadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // A missing conversation gives a code and not a sentence, unlike the other two rows, so it
        // can be told from a general failure.
        QTest::newRow("gone") << 404 << QByteArray("{}") << u"session_not_found"_s;
        QTest::newRow("server error") << 500 << QByteArray("{}") << u"Failed to load messages"_s;
        // The request itself succeeds, but the reply has no "data". That must end in an error and
        // not in an empty chat that looks loaded.
        QTest::newRow("no conversation") << 200 << QByteArray("{\"status\":\"success\"}")
                                         << u"Conversation not found"_s;
    }
    void loadFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, FakeResponse::text(status, body, "application/json"));
        ChatService chat;
        QCoro::waitFor(chat.initializeConversation(u"cv-1"_s));
        QCOMPARE(chat.error(), std::optional<QString>(error));
        QVERIFY(!chat.isLoading());
    }

    void historyOfALeftConversationIsDropped()
    {
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s,
                     FakeResponse::json(conversationJson(u"cv-1"_s, storedMessages(4))).withDelay(150));
        ChatService chat;
        // The task is started but not awaited, so the delayed history is still on its way when the
        // next line moves to a new chat.
        auto opening = chat.initializeConversation(u"cv-1"_s);
        chat.initializeNewChat();
        // Waits for the late reply to be handled; without this the checks would run before it
        // could do any harm. The task can only be moved, hence std::move.
        QCoro::waitFor(std::move(opening));
        QVERIFY(chat.messages().isEmpty());
        QVERIFY(!chat.conversationId());
        QVERIFY(!chat.error());
    }

    void disposedEngineTellsNobody()
    {
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s,
                     FakeResponse::json(conversationJson(u"cv-1"_s, storedMessages(2))).withDelay(100));
        ChatService chat;
        auto opening = chat.initializeConversation(u"cv-1"_s);
        // Comes while the history request is still open. The spy is set up after it, so it counts
        // only signals sent once the service has been disposed of.
        chat.dispose();
        QSignalSpy changed(&chat, &ChatService::changed);
        QCoro::waitFor(std::move(opening));
        QVERIFY(changed.isEmpty());
    }
};

int runChatAnswersTest(int argc, char *argv[]);

// Written by hand because QTEST_MAIN runs a single class. The results are joined with a bitwise
// or, so a failure in one run is kept when the later ones pass.
int main(int argc, char *argv[])
{
    // Must exist before the tests, as the network stack and the waits on the event loop need an
    // application object.
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        SseLineReaderTest reader;
        status |= QTest::qExec(&reader, argc, argv);
    }
    {
        // The block ends the life of this object, and with it the fake backend it holds, before
        // the next test run starts.
        ChatServiceStreamTest chat;
        status |= QTest::qExec(&chat, argc, argv);
    }
    status |= runChatAnswersTest(argc, argv);
    return status;
}

#include "tst_chat_stream.moc"
