/*
 * Checks the inbox's JSON records and the calls that list threads, list messages, send replies and
 * ask for drafts, all against a fake backend. The record tests hand JSON straight to the fromJson
 * readers, while the request tests make a call and then compare what the backend recorded. A slot
 * whose name ends in _data fills a table, and Qt Test runs the slot of the same name once per row.
 * Backend and host are shared and signed in once, so a test registers its answers after init() has
 * cleared the routes and before it calls a client. The calls are coroutines; the tests wait for
 * them through failureOf, failsWith or QCoro::waitFor before they look at results.
 */
#include "fake_backend.h"
#include "models/json_record_error.h"
#include "models/social_conversations_response.h"
#include "models/social_messages_response.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/chat/messaging_composer_api.h"
#include "services/http/dio_exception.h"
#include "services/records/social_messaging_service.h"
#include "services/records/whatsapp_messaging_service.h"
#include "test_async.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Text that does not parse gives a null document, whose object() is empty. A typo in a test's JSON
// therefore shows up as {} in the record under test and not as an error here.
QJsonValue parse(const char *json)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json));
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// An empty name leaves the key out altogether, so the reader meets a missing name and not an empty
// one.
QJsonObject participant(const QString &id, const QString &name = {})
{
    QJsonObject p{{u"id"_s, id}};
    if (!name.isEmpty())
        p.insert(u"name"_s, name);
    return p;
}

// The query of a request in the order it was sent, "key=value" each.
QStringList queryOf(const FakeRequest &request)
{
    QStringList out;
    // FullyDecoded lets the tables be written without escapes. The items come in the order of the
    // address, so comparing the lists also checks the order of the parameters; an empty value
    // stays visible as "pageId=".
    for (const auto &item : request.query.queryItems(QUrl::FullyDecoded))
        out.append(item.first + u'=' + item.second);
    return out;
}

} // namespace

// The social inbox's records and its three clients (the two inboxes and the draft calls),
// through the real client to the fake backend.
class InboxClientsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

private Q_SLOTS:
    // Done once for the whole class. If it returns false, QVERIFY fails here and Qt Test runs none
    // of the test slots.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Clears the global host, so code that runs after this class cannot reach m_ui through it once
    // the test object is destroyed.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // Qt Test calls init() before each row of a table too. The exact request counts below,
        // such as 1 and 5, rely on starting from zero for each row.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
    }

    // ---- records ----

    void recipientIsTheFirstOutsideTheOwnSide_data()
    {
        // The own side is the page id "page", which the test passes to fromJson, plus the
        // Instagram account id when there is one. The first participant outside it is expected as
        // the recipient; when nobody is outside, the rows expect the first participant.
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("igAccountId"); // "-" for none
        QTest::addColumn<QString>("recipient");   // "-" for none
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << QStringList{} << u"-"_s << u"-"_s << u"Unknown"_s;
        QTest::newRow("one: the customer") << QStringList{u"cust"_s} << u"-"_s << u"cust"_s << u"Name cust"_s;
        // The page is the only participant, so nobody is outside the own side. It is still
        // expected as the recipient, not "none".
        QTest::newRow("one: the page itself") << QStringList{u"page"_s} << u"-"_s << u"page"_s << u"Name page"_s;
        QTest::newRow("two: page first") << QStringList{u"page"_s, u"cust"_s} << u"-"_s << u"cust"_s << u"Name cust"_s;
        QTest::newRow("two: customer first")
            << QStringList{u"cust"_s, u"page"_s} << u"-"_s << u"cust"_s << u"Name cust"_s;
        QTest::newRow("two: the instagram account is own")
            << QStringList{u"ig"_s, u"cust"_s} << u"ig"_s << u"cust"_s << u"Name cust"_s;
        // Both ids are own, so the choice falls back to the first in the list: ig, not page.
        QTest::newRow("two: both own") << QStringList{u"ig"_s, u"page"_s} << u"ig"_s << u"ig"_s << u"Name ig"_s;
        QTest::newRow("three: the first outside")
            << QStringList{u"page"_s, u"ig"_s, u"c2"_s} << u"ig"_s << u"c2"_s << u"Name c2"_s;
        // Same three ids as in the row above, but no account is passed. Nothing marks ig as own
        // now, so it is the first one outside and comes before c2.
        QTest::newRow("three: without the account, it counts as a customer")
            << QStringList{u"page"_s, u"ig"_s, u"c2"_s} << u"-"_s << u"ig"_s << u"Name ig"_s;
    }
    void recipientIsTheFirstOutsideTheOwnSide()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, igAccountId);
        QFETCH(QString, recipient);
        QFETCH(QString, name);
        QJsonArray list;
        for (const QString &id : ids)
            list.append(participant(id, u"Name "_s + id));
        // The list sits one level down, under participants.data; a bare list under participants is
        // a type error, as wrongTypesFailTheRead checks.
        const QJsonObject json{{u"id"_s, u"t1"_s}, {u"participants"_s, QJsonObject{{u"data"_s, list}}}};
        // The marker "-" becomes nullopt here and for the recipient below, which keeps "no id"
        // apart from an id that is empty.
        const auto ig = igAccountId == u"-"_s ? std::nullopt : std::optional(igAccountId);
        const SocialConversation c = SocialConversation::fromJson(json, u"page"_s, u"instagram"_s, ig);
        QCOMPARE(c.recipientId(), recipient == u"-"_s ? std::nullopt : std::optional(recipient));
        QCOMPARE(c.displayName(), name);
        // The account id is not part of the JSON. The record has to keep the one handed to
        // fromJson.
        QCOMPARE(c.sourceIgAccountId, ig);
    }

    void recordsReadTheirKeys_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        // "name" wins over "username" when both are there; the next rows take the keys away one at
        // a time.
        QTest::newRow("name") << QByteArray(R"({"id": "u", "name": "Ann", "username": "ann.k"})") << u"Ann"_s;
        QTest::newRow("username when no name") << QByteArray(R"({"id": "u", "username": "ann.k"})") << u"ann.k"_s;
        // An email address is no replacement for a name: with neither name nor username the reader
        // falls back to "Unknown".
        QTest::newRow("neither") << QByteArray(R"({"id": "u", "email": "a@b.c"})") << u"Unknown"_s;
        // A JSON null counts as a missing key and not as a wrong type. A list in the same place
        // throws, see wrongTypesFailTheRead.
        QTest::newRow("null name") << QByteArray(R"({"id": "u", "name": null})") << u"Unknown"_s;
    }
    void recordsReadTheirKeys()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        const SocialParticipant p = SocialParticipant::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(p.id, u"u"_s);
        QCOMPARE(p.name, name);

        // From here on the checks do not use the row's data; they run unchanged for each of the
        // four rows.
        const SocialDMMessage m =
            SocialDMMessage::fromJson(parse(R"({"id": "m1", "created_time": "2026-03-10T09:15:00+0000",
            "from": {"id": "u", "username": "ann.k"}, "to": {"data": [{"id": "page"}]}})")
                                          .toObject());
        // The JSON above has no "message" key, so the field has to read as unset.
        QVERIFY(!m.message);
        QCOMPARE(m.from->name, u"ann.k"_s);
        // The offset is written +0000, without a colon, and must still be understood. The
        // comparison is by instant, so 09:15 at +0000 has to equal 09:15 UTC.
        QCOMPARE(m.createdAt(), QDateTime(QDate(2026, 3, 10), QTime(9, 15), Qt::UTC));
        // A time that does not parse is the time of reading.
        const SocialDMMessage undated = SocialDMMessage::fromJson(parse(R"({"created_time": "soon"})").toObject());
        // The fallback reads the clock a moment before this line does, so up to five seconds of
        // difference pass. qAbs is there because secsTo is negative when the second time is the
        // earlier one.
        QVERIFY(qAbs(undated.createdAt().secsTo(QDateTime::currentDateTime())) < 5);
        // A message built without any JSON has no time either and takes the same fallback.
        QVERIFY(qAbs(SocialDMMessage().createdAt().secsTo(QDateTime::currentDateTime())) < 5);

        const SocialConversation c = SocialConversation::fromJson(
            parse(R"({"id": "t", "snippet": "Hi", "updated_time": "2026-03-10T09:00:00+0000", "unread_count": 3,
                      "message_count": 9})")
                .toObject(),
            u"self"_s, u"whatsapp"_s, std::nullopt);
        QCOMPARE(c.snippet, u"Hi"_s);
        QCOMPARE(c.updatedTime, u"2026-03-10T09:00:00+0000"_s);
        QCOMPARE(c.unreadCount, 3);
        // A missing "participants" key gives an empty list and no failure; only a value of the
        // wrong type fails the read.
        QVERIFY(c.participants.isEmpty());
    }

    void wrongTypesFailTheRead_data()
    {
        // Each row is a message with a single key of the wrong JSON type. Missing keys are
        // allowed, as the undated message in recordsReadTheirKeys shows, so an exception can only
        // come from that one value.
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("text as number") << QByteArray(R"({"message": 5})");
        QTest::newRow("from as text") << QByteArray(R"({"from": "ann"})");
        // The wrong value is one level down, in the sender; the error has to come out of the
        // message's own fromJson as well.
        QTest::newRow("sender name as list") << QByteArray(R"({"from": {"name": []}})");
        QTest::newRow("to without a list") << QByteArray(R"({"to": {"data": {}}})");
        QTest::newRow("time as number") << QByteArray(R"({"created_time": 12})");
    }
    void wrongTypesFailTheRead()
    {
        QFETCH(QByteArray, message);
        const QJsonObject m = QJsonDocument::fromJson(message).object();
        QVERIFY_THROWS_EXCEPTION(JsonRecordError, SocialDMMessage::fromJson(m));
        // One bad message fails the whole page. It is not skipped, so a caller never gets a list
        // that is silently shorter.
        QVERIFY_THROWS_EXCEPTION(JsonRecordError,
                                 SocialMessagesResponse::fromJson(QJsonObject{{u"data"_s, QJsonArray{m}}}));
        // These two conversation reads do not depend on the row. The count is the text "2" here
        // and must not be converted to a number.
        QVERIFY_THROWS_EXCEPTION(JsonRecordError,
                                 SocialConversation::fromJson(parse(R"({"unread_count": "2"})").toObject(), u"p"_s,
                                                              u"facebook"_s, std::nullopt));
        // "participants" has to be an object with a "data" list inside; a plain list in its place
        // throws.
        QVERIFY_THROWS_EXCEPTION(JsonRecordError,
                                 SocialConversation::fromJson(parse(R"({"participants": []})").toObject(), u"p"_s,
                                                              u"facebook"_s, std::nullopt));
    }

    void listAnswersTakeTheirPage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count"); // -1: the read fails
        // The outer "data" belongs to the envelope and the inner one is the list, so this answer
        // holds two items, a and b.
        QTest::newRow("page in the envelope")
            << QByteArray(R"({"status": "success", "data": {"data": [{"id": "a"}, {"id": "b"}],
                                                         "paging": {"cursors": {"after": "c2"}}}})")
            << 2;
        // Under "data" stands a list where the page object is expected. That reads as a page
        // without items and does not fail.
        QTest::newRow("a list under data") << QByteArray(R"({"data": [[1]], "status": "success"})") << 0;
        // With null under "data" the whole body is taken as the page. Its own "data" is that same
        // null, so the page has no items.
        QTest::newRow("null data: the body is the page") << QByteArray(R"({"data": null, "paging": {}})") << 0;
        QTest::newRow("empty body") << QByteArray() << 0;
        // A body that is JSON but no object fails the read, unlike the empty body above, which
        // counts as an empty page.
        QTest::newRow("a list body") << QByteArray(R"([{"id": "a"}])") << -1;
        QTest::newRow("a text body") << QByteArray(R"("oops")") << -1;
        // The list itself is fine and empty; the number 3 where the cursor's text belongs is
        // enough to fail the read.
        QTest::newRow("a cursor of another type")
            << QByteArray(R"({"data": {"data": [], "paging": {"cursors": {"after": 3}}}})") << -1;
    }
    void listAnswersTakeTheirPage()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        // Through both list calls of both inboxes.
        m_backend.on(u"GET"_s, u"*"_s, [body](const FakeRequest &) {
            // Sent as raw text because the rows include an empty body and a bare string, which
            // could not be built as a JSON object.
            FakeResponse r = FakeResponse::text(200, body, "application/json");
            return r;
        });
        const auto conversations =
            test::failureOf(SocialMessagingService::getConversations(nullptr, u"p"_s, u"facebook"_s));
        // Two of the four list calls are checked here for whether they fail. The other two are
        // awaited below, in the rows that succeed, for what they return.
        QCOMPARE(bool(conversations), count < 0);
        QCOMPARE(bool(test::failureOf(WhatsAppMessagingService::getMessages(nullptr, u"+1"_s))), count < 0);
        if (count < 0)
            return;
        SocialConversationsResponse threads;
        SocialMessagesResponse page;
        // waitFor runs an event loop until the coroutine has ended, so threads and page are both
        // filled when it returns.
        QCoro::waitFor([&]() -> QCoro::Task<void> {
            auto list = WhatsAppMessagingService::getConversations(nullptr);
            threads = co_await std::move(list);
            auto messages = SocialMessagingService::getMessages(nullptr, u"t"_s, u"p"_s, u"facebook"_s);
            page = co_await std::move(messages);
        }());
        QCOMPARE(threads.data.size(), count);
        for (const SocialConversation &c : threads.data) {
            // The answer names no page and no network. The WhatsApp client fills them in itself,
            // with "self" and "whatsapp", and sets no Instagram account.
            QCOMPARE(c.pageId, u"self"_s);
            QCOMPARE(c.platform, u"whatsapp"_s);
            QVERIFY(!c.sourceIgAccountId);
        }
        QCOMPARE(page.data.size(), count);
    }

    // ---- requests ----

    void requestsCarryTheirParameters_data()
    {
        // The call column picks a branch in the test below; the other columns are what the backend
        // must have recorded for it.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QByteArray>("body"); // compact JSON in order; empty for none
        // The calls pass no limit, so limit=25 is a default the client adds.
        QTest::newRow("facebook threads")
            << u"fb-list"_s << u"GET"_s << u"/social-messaging/conversations"_s
            << QStringList{u"platform=facebook"_s, u"pageId=pg-1"_s, u"limit=25"_s} << QByteArray();
        QTest::newRow("instagram threads")
            << u"ig-list"_s << u"GET"_s << u"/social-messaging/conversations"_s
            << QStringList{u"platform=instagram"_s, u"pageId=pg-1"_s, u"igAccountId=ig-9"_s, u"limit=25"_s}
            << QByteArray();
        QTest::newRow("whatsapp threads") << u"wa-list"_s << u"GET"_s << u"/whatsapp/messaging/conversations"_s
                                          << QStringList{u"limit=25"_s} << QByteArray();
        QTest::newRow("instagram messages")
            << u"ig-messages"_s << u"GET"_s << u"/social-messaging/conversations/t-1/messages"_s
            << QStringList{u"platform=instagram"_s, u"pageId=pg-1"_s, u"igAccountId=ig-9"_s, u"limit=25"_s}
            << QByteArray();
        // An empty page id is still sent, as "pageId=". An Instagram account that is not given is
        // treated differently: its key is missing from the query.
        QTest::newRow("messenger messages without a page")
            << u"fb-messages"_s << u"GET"_s << u"/social-messaging/conversations/t-1/messages"_s
            << QStringList{u"platform=facebook"_s, u"pageId="_s, u"limit=25"_s} << QByteArray();
        // The "+" of the number stays as it is in the path. The default limit for WhatsApp
        // messages is 50, against 25 for the other lists.
        QTest::newRow("whatsapp messages")
            << u"wa-messages"_s << u"GET"_s << u"/whatsapp/messaging/conversations/+4915112345/messages"_s
            << QStringList{u"limit=50"_s} << QByteArray();
        // Bodies are compared byte for byte, so the order of the keys counts: igAccountId belongs
        // between pageId and recipientId. In the Messenger reply it is left out and the rest
        // closes up.
        QTest::newRow("instagram reply")
            << u"ig-reply"_s << u"POST"_s << u"/social-messaging/conversations/t-1/reply"_s << QStringList{}
            << QByteArray(R"({"platform":"instagram","pageId":"pg-1","igAccountId":"ig-9","recipientId":"cust",)"
                          R"("message":"On my way"})");
        QTest::newRow("messenger reply")
            << u"fb-reply"_s << u"POST"_s << u"/social-messaging/conversations/t-1/reply"_s << QStringList{}
            << QByteArray(R"({"platform":"facebook","pageId":"pg-1","recipientId":"cust","message":"On my way"})");
        QTest::newRow("whatsapp reply") << u"wa-reply"_s << u"POST"_s
                                        << u"/whatsapp/messaging/conversations/+4915112345/reply"_s << QStringList{}
                                        << QByteArray(R"({"message":"On my way"})");
        // The account is optional and comes after the message; the row above shows that its key
        // disappears when no account is passed.
        QTest::newRow("whatsapp reply with an account")
            << u"wa-reply-account"_s << u"POST"_s << u"/whatsapp/messaging/conversations/+4915112345/reply"_s
            << QStringList{} << QByteArray(R"({"message":"On my way","platformAccountId":"wa-1"})");
        // The call passes "  ig-9 " and " say thanks ", and both arrive without the outer blanks.
        // The draft calls send the network's name in capitals, as they were given it, while the
        // inbox calls use lower case.
        QTest::newRow("draft: guidance and account trimmed")
            << u"draft"_s << u"POST"_s << u"/pending-actions/threads/t-1/draft"_s << QStringList{}
            << QByteArray(R"({"platform":"INSTAGRAM","guidance":"say thanks","platformAccountId":"ig-9"})");
        // Three blanks are nothing once trimmed, so the guidance key is dropped rather than sent
        // empty. The thread id is a phone number here, and its "+" stays.
        QTest::newRow("draft: blank guidance left out")
            << u"draft-blank"_s << u"POST"_s << u"/pending-actions/threads/+4915112345/draft"_s << QStringList{}
            << QByteArray(R"({"platform":"WHATSAPP"})");
        QTest::newRow("redraft") << u"redraft"_s << u"POST"_s << u"/pending-actions/pa-1/regenerate-draft"_s
                                 << QStringList{} << QByteArray(R"({"guidance":"shorter"})");
        // Without guidance the request still carries an object, {}, and not an empty body.
        QTest::newRow("redraft without guidance")
            << u"redraft-none"_s << u"POST"_s << u"/pending-actions/pa-1/regenerate-draft"_s << QStringList{}
            << QByteArray("{}");
    }
    void requestsCarryTheirParameters()
    {
        QFETCH(QString, call);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        QFETCH(QByteArray, body);
        // One answer suits all the calls. For the drafts, "data" is a pending action with id and
        // status; for the lists it is a page object that has no items.
        m_backend.on(
            u"*"_s, u"*"_s,
            FakeResponse::json(parse(R"({"status": "success", "data": {"id": "pa-2", "status": "PENDING"}})")));
        const QString phone = u"+4915112345"_s;
        const std::optional<QString> ig = u"ig-9"_s;
        QString draftId;
        QCoro::Task<void> task = [&]() -> QCoro::Task<void> {
            if (call == u"fb-list"_s) {
                auto t = SocialMessagingService::getConversations(nullptr, u"pg-1"_s, u"facebook"_s);
                co_await std::move(t);
            } else if (call == u"ig-list"_s) {
                auto t = SocialMessagingService::getConversations(nullptr, u"pg-1"_s, u"instagram"_s, ig);
                co_await std::move(t);
            } else if (call == u"wa-list"_s) {
                auto t = WhatsAppMessagingService::getConversations(nullptr);
                co_await std::move(t);
            } else if (call == u"ig-messages"_s) {
                auto t = SocialMessagingService::getMessages(nullptr, u"t-1"_s, u"pg-1"_s, u"instagram"_s, ig);
                co_await std::move(t);
            } else if (call == u"fb-messages"_s) {
                // The page id is an empty string; the row "messenger messages without a page"
                // expects it as "pageId=".
                auto t = SocialMessagingService::getMessages(nullptr, u"t-1"_s, QString(), u"facebook"_s);
                co_await std::move(t);
            } else if (call == u"wa-messages"_s) {
                auto t = WhatsAppMessagingService::getMessages(nullptr, phone);
                co_await std::move(t);
            } else if (call == u"ig-reply"_s) {
                auto t = SocialMessagingService::sendReply(u"t-1"_s, u"On my way"_s, u"pg-1"_s, u"instagram"_s,
                                                           u"cust"_s, ig);
                co_await std::move(t);
            } else if (call == u"fb-reply"_s) {
                auto t =
                    SocialMessagingService::sendReply(u"t-1"_s, u"On my way"_s, u"pg-1"_s, u"facebook"_s, u"cust"_s);
                co_await std::move(t);
            } else if (call == u"wa-reply"_s) {
                auto t = WhatsAppMessagingService::sendReply(phone, u"On my way"_s);
                co_await std::move(t);
            } else if (call == u"wa-reply-account"_s) {
                auto t = WhatsAppMessagingService::sendReply(phone, u"On my way"_s, u"wa-1"_s);
                co_await std::move(t);
            } else if (call == u"draft"_s) {
                auto t =
                    MessagingComposerApi::draftForThread(u"t-1"_s, u"INSTAGRAM"_s, u"  ig-9 "_s, u" say thanks "_s);
                const PendingActionSnapshot s = co_await std::move(t);
                draftId = s.id;
            } else if (call == u"draft-blank"_s) {
                auto t = MessagingComposerApi::draftForThread(phone, u"WHATSAPP"_s, std::nullopt, u"   "_s);
                co_await std::move(t);
            } else if (call == u"redraft"_s) {
                auto t = MessagingComposerApi::regenerateDraft(u"pa-1"_s, u"shorter"_s);
                co_await std::move(t);
            } else {
                // Takes any call name not matched above. Today that is "redraft-none", but a
                // misspelled name in a new row would end up here too.
                auto t = MessagingComposerApi::regenerateDraft(u"pa-1"_s);
                co_await std::move(t);
            }
        }();
        QVERIFY(!test::failureOf(std::move(task)));
        // The id must be the one from the answer, pa-2, and not the thread id t-1 that the call
        // was made with.
        if (call == u"draft"_s)
            QCOMPARE(draftId, u"pa-2"_s);
        // Exactly one request: a repeated send or an additional read fails here, before first() is
        // looked at.
        QCOMPARE(m_backend.requests().size(), 1);
        const FakeRequest r = m_backend.requests().first();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, path);
        QCOMPARE(queryOf(r), query);
        QCOMPARE(r.body, body);
    }

    // Ids reach the path as one segment; "+", "@" and ":" stay as WhatsApp and the networks write
    // them, and an id that cannot be a segment never leaves.
    void idsStandAsOneSegment_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("target"); // empty: refused before any request
        QTest::newRow("phone with a plus, a blank and an @")
            << u"+49 151@wa"_s << QByteArray("/whatsapp/messaging/conversations/+49%20151@wa/messages?limit=50");
        QTest::newRow("colon kept") << u"t:1"_s
                                    << QByteArray("/whatsapp/messaging/conversations/t:1/messages?limit=50");
        // The slashes turn into %2F, so the ".." between them is plain text within one segment and
        // cannot lead to another path.
        QTest::newRow("slash stays in the segment")
            << u"a/../b"_s << QByteArray("/whatsapp/messaging/conversations/a%2F..%2Fb/messages?limit=50");
        QTest::newRow("query and fragment escaped")
            << u"t?x=1#y"_s << QByteArray("/whatsapp/messaging/conversations/t%3Fx%3D1%23y/messages?limit=50");
        // Only the outer blanks go; the blank inside the number in the first row is kept and sent
        // as %20.
        QTest::newRow("blanks around trimmed")
            << u"  +4915 "_s << QByteArray("/whatsapp/messaging/conversations/+4915/messages?limit=50");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("blank") << u"   "_s << QByteArray();
        // A dot means the same as its escaped form %2E, so escaping could not stop "." or ".."
        // from being resolved as a path step. Such ids are expected to fail instead.
        QTest::newRow("dot") << u"."_s << QByteArray();
        QTest::newRow("dot dot") << u".."_s << QByteArray();
    }
    void idsStandAsOneSegment()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, target);
        m_backend.on(
            u"*"_s, u"*"_s,
            FakeResponse::json(parse(R"({"status": "success", "data": {"id": "pa-2", "status": "PENDING"}})")));
        const bool refused = target.isEmpty();
        // The order of these five calls is the order of at(0) to at(4) below; a call put in
        // between moves the checks after it.
        QCOMPARE(bool(test::failureOf(WhatsAppMessagingService::getMessages(nullptr, id))), refused);
        QCOMPARE(bool(test::failureOf(WhatsAppMessagingService::sendReply(id, u"Hi"_s))), refused);
        QCOMPARE(bool(test::failureOf(SocialMessagingService::getMessages(nullptr, id, u"p"_s, u"facebook"_s))),
                 refused);
        QCOMPARE(bool(test::failureOf(MessagingComposerApi::draftForThread(id, u"WHATSAPP"_s, std::nullopt))), refused);
        QCOMPARE(bool(test::failureOf(MessagingComposerApi::regenerateDraft(id))), refused);
        // Lets the network come to rest before counting, so that a request that went out late is
        // counted too.
        QVERIFY(test::settleNetwork(m_backend));
        if (refused) {
            QVERIFY(m_backend.requests().isEmpty());
            return;
        }
        QCOMPARE(m_backend.requests().size(), 5);
        QCOMPARE(m_backend.requests().at(0).target, target);
        // Cuts the escaped id out of the expected address: from
        // ".../conversations/t:1/messages?limit=50" it leaves "t:1". The other addresses are built
        // around this piece, which checks that all five calls escape an id alike.
        const QByteArray segment = target.mid(qsizetype(strlen("/whatsapp/messaging/conversations/")))
                                       .chopped(qsizetype(strlen("/messages?limit=50")));
        QCOMPARE(m_backend.requests().at(1).target, "/whatsapp/messaging/conversations/" + segment + "/reply");
        // Compared only up to the "?", since the query of this call carries platform and page as
        // well.
        QVERIFY(
            m_backend.requests().at(2).target.startsWith("/social-messaging/conversations/" + segment + "/messages?"));
        QCOMPARE(m_backend.requests().at(3).target, "/pending-actions/threads/" + segment + "/draft");
        QCOMPARE(m_backend.requests().at(4).target, "/pending-actions/" + segment + "/regenerate-draft");
    }

    // ---- failures ----

    void draftFailuresByTheirBody_data()
    {
        // The kind column says which exception type is expected, and so which catch block below
        // must be the one that runs.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("kind"); // "cold", "dio", "format"
        QTest::addColumn<QString>("text");
        QTest::newRow("cold start with its message")
            << 422 << QByteArray(R"({"code": "cold_start_no_seed", "message": "Nothing to go on"})") << u"cold"_s
            << u"Nothing to go on"_s;
        // An empty message counts as no message: what() gives the fixed text, and message() has to
        // be unset.
        QTest::newRow("cold start, empty message")
            << 422 << QByteArray(R"({"code": "cold_start_no_seed", "message": ""})") << u"cold"_s
            << u"cold_start_no_seed: no thread context and no guidance"_s;
        // The code in the body decides, not the status: 409 gives the same error as 422.
        QTest::newRow("cold start on another status")
            << 409 << QByteArray(R"({"code": "cold_start_no_seed"})") << u"cold"_s
            << u"cold_start_no_seed: no thread context and no guidance"_s;
        // Same status as the cold start but another code, so it stays an ordinary DioException.
        // The text column is empty because that branch does not compare it.
        QTest::newRow("another code") << 422 << QByteArray(R"({"code": "window_closed", "message": "Closed"})")
                                      << u"dio"_s << QString();
        // The call fails although the status is 200. The text quotes the body with "data" before
        // "status", the reverse of how it was sent, because QJsonObject keeps its keys sorted.
        QTest::newRow("a list under data") << 200 << QByteArray(R"({"status": "success", "data": []})") << u"format"_s
                                           << u"Composer endpoint returned an unexpected body shape: "
                                              u"{\"data\":[],\"status\":\"success\"}"_s;
        QTest::newRow("not an object") << 200 << QByteArray(R"([1])") << u"format"_s
                                       << u"Composer endpoint returned non-object body"_s;
    }
    void draftFailuresByTheirBody()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        m_backend.on(u"POST"_s, u"*"_s, FakeResponse::text(status, body, "application/json"));
        // Each body goes through both calls, since a first draft and a redraft have to report the
        // same failure in the same way.
        for (int call = 0; call < 2; ++call) {
            auto task = call == 0 ? MessagingComposerApi::draftForThread(u"t-1"_s, u"FACEBOOK"_s, u"pg"_s)
                                  : MessagingComposerApi::regenerateDraft(u"pa-1"_s, u"shorter"_s);
            const std::exception_ptr failure = test::failureOf(std::move(task));
            QVERIFY(failure);
            try {
                std::rethrow_exception(failure);
            } catch (const ColdStartNoSeedError &e) {
                QCOMPARE(kind, u"cold"_s);
                QCOMPARE(QString::fromUtf8(e.what()), text);
                // Only the row with a message of its own may set message(). The fixed text that
                // what() falls back to must not appear as if the server had sent it.
                QCOMPARE(e.message().has_value(), text == u"Nothing to go on"_s);
            } catch (const DioException &e) {
                QCOMPARE(kind, u"dio"_s);
                QCOMPARE(e.statusCode(), std::optional<int>(status));
            } catch (const std::exception &e) {
                // Takes whatever the two handlers above did not. Handlers are tried in order, so
                // the general one has to come last.
                QCOMPARE(kind, u"format"_s);
                QCOMPARE(QString::fromUtf8(e.what()), text);
            }
        }
    }

    void clientFailuresAreLoggedAndPassedOn()
    {
        m_backend.on(u"*"_s, u"*"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        QStringList lines;
        // Qt takes the message handler as a plain function pointer, so the lambda cannot capture
        // anything. The static pointer is its way to the local list.
        static QStringList *sink = nullptr;
        sink = &lines;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { sink->append(message); });
        // The answer is a 500 for each of the six calls. The error must reach the caller as a
        // DioException; logging it and returning an empty list would not do.
        QVERIFY(
            test::failsWith<DioException>(SocialMessagingService::getConversations(nullptr, u"p"_s, u"facebook"_s)));
        QVERIFY(
            test::failsWith<DioException>(SocialMessagingService::getMessages(nullptr, u"t"_s, u"p"_s, u"facebook"_s)));
        QVERIFY(test::failsWith<DioException>(
            SocialMessagingService::sendReply(u"t"_s, u"Hi"_s, u"p"_s, u"facebook"_s, u"c"_s)));
        QVERIFY(test::failsWith<DioException>(WhatsAppMessagingService::getConversations(nullptr)));
        QVERIFY(test::failsWith<DioException>(WhatsAppMessagingService::getMessages(nullptr, u"+1"_s)));
        QVERIFY(test::failsWith<DioException>(WhatsAppMessagingService::sendReply(u"+1"_s, u"Hi"_s)));
        // Messages go to the earlier handler again from here on; lines keeps what the six calls
        // logged for the checks below.
        qInstallMessageHandler(previous);
        for (const QString &prefix :
             {u"[SocialMessagingService] getConversations error: "_s, u"[SocialMessagingService] getMessages error: "_s,
              u"[SocialMessagingService] sendReply error: "_s, u"[WhatsAppMessagingService] getConversations error: "_s,
              u"[WhatsAppMessagingService] getMessages error: "_s, u"[WhatsAppMessagingService] sendReply error: "_s}) {
            bool found = false;
            // Other code may log in between, so a prefix only has to turn up somewhere. Neither
            // the order nor the number of lines is checked.
            for (const QString &line : lines)
                found = found || line.startsWith(prefix);
            QVERIFY2(found, qPrintable(prefix));
        }
    }
};

// A plain function, so main() and the application object are left to the caller. qExec returns the
// number of failed tests, and 0 means that all passed.
int runInboxClientsTest(int argc, char *argv[])
{
    InboxClientsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inbox_clients.moc"
