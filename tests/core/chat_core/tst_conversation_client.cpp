/*
 * Runs the conversation and artifact services against a fake HTTP backend and checks both sides:
 * the request that goes out and the value or failure that comes back. A test registers a route
 * with a canned answer, calls the service, blocks on its task with QCoro::waitFor and then reads
 * the requests the backend recorded. The backend and the recording UI host are shared members, so
 * init() empties them before each run. Most tests are data-driven, a _data slot supplying rows to
 * the slot of the same name. The last test swaps the canned answers for the devbackend's fixture
 * and walks through listing, opening, searching and deleting.
 */
#include "conversation_routes.h"
#include "fake_backend.h"
#include "models/chat_substrate_contract.h"
#include "models/conversation_not_found_exception.h"
#include "models/json_record_error.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/chat/conversation_artifact_service.h"
#include "services/chat/conversation_service.h"
#include "services/http/dio_exception.h"
#include "test_async.h"
#include "test_env.h"
#include "test_records.h"
#include "test_tokens.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QSet>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::failsWith;
using solmek::test::failureOf;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;
using solmek::test::parseObject;

namespace {

// The content type is fixed to JSON while the body stays raw bytes, so a test can send null, a
// bare list or nothing at all under a JSON header.
FakeResponse jsonAnswer(int status, const QByteArray &body)
{
    return FakeResponse::text(status, body, "application/json");
}

// Reduces conversations to their ids in list order, so one QCOMPARE checks count, order and
// identity together.
QStringList idsOf(const QList<Conversation> &conversations)
{
    QStringList ids;
    for (const Conversation &c : conversations)
        ids.append(c.id);
    return ids;
}

// A bare list of `count` conversations "c1" … as the older endpoint sends it.
QByteArray bareList(int count)
{
    QJsonArray list;
    // Counting from 1 makes the ids match the expected rows: bareList(3) gives c1, c2 and c3 with
    // the titles Chat 1 to Chat 3.
    for (int i = 1; i <= count; ++i)
        list.append(QJsonObject{{u"id"_s, u"c"_s + QString::number(i)}, {u"title"_s, u"Chat "_s + QString::number(i)}});
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

} // namespace

// ConversationService and ConversationArtifactService through the real client to the fake
// backend.
class ConversationClientTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records what the client shows the user; detailFailures counts its toasts to tell a
    // suppressed error from a reported one.
    test::RecordingUiHost m_ui;

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the test functions, so the tests can rely on a
    // signed-in client without checking again.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // The host instance is cleared while m_ui still exists, because m_ui is destroyed together
    // with the test object.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }

    // Qt Test calls this before each data row as well as before each plain test. Without it,
    // routes and recorded requests from one row would leak into the next and upset the request
    // counts.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
    }

    // ---- the list ----

    void listSendsPagingSourceAndTrimmedSearch_data()
    {
        // The optional arguments travel as QVariant: an invalid one stands for an argument not
        // given, which a plain QString column could not tell from a blank text.
        QTest::addColumn<QVariant>("source");
        QTest::addColumn<QVariant>("search");
        QTest::addColumn<QString>("query");
        QTest::newRow("paging only") << QVariant() << QVariant() << u"page=2&limit=25"_s;
        QTest::newRow("blank search dropped") << QVariant() << QVariant(u"   "_s) << u"page=2&limit=25"_s;
        // Only the outer blanks go. The space inside "launch plan" must survive, and the expected
        // text shows it as a plain space because the query is compared decoded.
        QTest::newRow("search trimmed") << QVariant() << QVariant(u"  launch plan "_s)
                                        << u"page=2&limit=25&search=launch plan"_s;
        QTest::newRow("sources and search") << QVariant(u"NEW_NEWS,NEW_TWEET"_s) << QVariant(u"x"_s)
                                            << u"page=2&limit=25&source=NEW_NEWS,NEW_TWEET&search=x"_s;
    }
    void listSendsPagingSourceAndTrimmedSearch()
    {
        QFETCH(QVariant, source);
        QFETCH(QVariant, search);
        QFETCH(QString, query);
        // Turns an invalid QVariant into nullopt and keeps a valid one, even if it is only blanks.
        // The blank row therefore reaches the service as a given search, and dropping it is the
        // service's work.
        const auto opt = [](const QVariant &v) {
            return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
        };
        m_backend.on(u"GET"_s, u"/conversations"_s, jsonAnswer(200, R"({"status": "success", "data": {"items": []}})"));
        ConversationService service;
        QCoro::waitFor(service.getConversations(nullptr, PaginationParams{2, 25}, opt(source), opt(search)));
        const auto requests = m_backend.requestsTo(u"GET"_s, u"/conversations"_s);
        // The size is checked before first() is called, since first() on an empty list is
        // undefined; QCOMPARE leaves the test when it fails.
        QCOMPARE(requests.size(), 1);
        // The whole query is compared as one text, so the order of the parameters counts too:
        // page, limit, source, search.
        QCOMPARE(requests.first().query.toString(QUrl::FullyDecoded), query);
    }

    void listReadsEveryEnvelope_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<bool>("hasNext");
        // The server's figures win over the request: page 2 with limit 10 was asked for, yet the
        // result must say page 3 and limit 2, and hasMore becomes hasNext.
        QTest::newRow("paged under data")
            << QByteArray(R"({"status": "success", "data": {"items": [{"id": "a"}, {"id": "b"}],
                "pagination": {"page": 3, "limit": 2, "total": 9, "totalPages": 5, "hasMore": true}}})")
            << QStringList{u"a"_s, u"b"_s} << 3 << 2 << 9 << 5 << true;
        // With a map under data but no pagination, the result falls back to page 1 and limit 20
        // instead of the 2 and 10 that were asked for. The total is then the one item received.
        QTest::newRow("items without pagination")
            << QByteArray(R"({"success": true, "data": {"items": [{"id": "a"}]}})") << QStringList{u"a"_s} << 1 << 20
            << 1 << 1 << false;
        // A bare array has no figures of its own, so page 2 and limit 10 come from the request and
        // the total from the entries: 7 entries at 10 a page make 1 page and no next one.
        QTest::newRow("bare array of seven")
            << bareList(7) << QStringList{u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s, u"c5"_s, u"c6"_s, u"c7"_s} << 2 << 10 << 7
            << 1 << false;
        // Items outside data are ignored rather than read. The answer counts as an empty list with
        // the requested page and limit and a total of 0, just like the two rows below.
        QTest::newRow("map without data")
            << QByteArray(R"({"items": [{"id": "a"}]})") << QStringList() << 2 << 10 << 0 << 0 << false;
        QTest::newRow("data null") << QByteArray(R"({"data": null})") << QStringList() << 2 << 10 << 0 << 0 << false;
        QTest::newRow("empty body") << QByteArray() << QStringList() << 2 << 10 << 0 << 0 << false;
    }
    void listReadsEveryEnvelope()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        QFETCH(int, page);
        QFETCH(int, limit);
        QFETCH(int, total);
        QFETCH(int, totalPages);
        QFETCH(bool, hasNext);
        m_backend.on(u"GET"_s, u"/conversations"_s, jsonAnswer(200, body));
        ConversationService service;
        const PaginatedResponse<Conversation> result =
            QCoro::waitFor(service.getConversations(nullptr, PaginationParams{2, 10}));
        QCOMPARE(idsOf(result.items), ids);
        QCOMPARE(result.pagination.page, page);
        QCOMPARE(result.pagination.limit, limit);
        QCOMPARE(result.pagination.total, total);
        QCOMPARE(result.pagination.totalPages, totalPages);
        QCOMPARE(result.pagination.hasNext, hasNext);
        // Only the bare array row starts with a bracket. It was asked for as page 2, which would
        // suggest a previous page, but the array already holds the whole list.
        if (body.startsWith('['))
            QVERIFY(!result.pagination.hasPrevious);
    }

    void listRaisesEveryFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("requestFailure");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message": "down"})") << true;
        QTest::newRow("data is a list") << 200 << QByteArray(R"({"data": [{"id": "a"}]})") << false;
        // One bad entry fails the whole list, although "a" before it is readable. The artifact
        // list further down treats stray entries differently and skips them.
        QTest::newRow("item not a map") << 200 << QByteArray(R"({"data": {"items": [{"id": "a"}, 3]}})") << false;
        QTest::newRow("item of wrong type") << 200 << QByteArray(R"({"data": {"items": [{"id": 1}]}})") << false;
        // The second entry is a map, so it is its wrongly typed page that must raise the error,
        // not its shape.
        QTest::newRow("bare array, bad entry") << 200 << QByteArray(R"([{"id": "a"}, {"page": "x"}])") << false;
        QTest::newRow("pagination of wrong type")
            << 200 << QByteArray(R"({"data": {"items": [], "pagination": {"page": "one"}}})") << false;
    }
    void listRaisesEveryFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, requestFailure);
        m_backend.on(u"GET"_s, u"/conversations"_s, jsonAnswer(status, body));
        ConversationService service;
        // The expected exception is a template argument and cannot come from a data row, so a flag
        // picks one of two calls: DioException when the request failed, JsonRecordError when a 200
        // answer could not be read.
        if (requestFailure)
            QVERIFY(failsWith<DioException>(service.getConversations(nullptr, PaginationParams{1, 20})));
        else
            QVERIFY(failsWith<JsonRecordError>(service.getConversations(nullptr, PaginationParams{1, 20})));
    }

    // ---- one conversation ----

    void detailReadsBothShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("id"); // "-" for none
        QTest::newRow("the conversation itself")
            << QByteArray(R"({"id": "c1", "title": "Launch", "messages": [{"id": "m1"}]})") << u"c1"_s;
        QTest::newRow("under data") << QByteArray(R"({"status": "success", "data": {"id": "c2", "messages": []}})")
                                    << u"c2"_s;
        // From here on the bodies hold no usable conversation. They must give an empty optional
        // and no exception, unlike the list, where unreadable items raise an error.
        QTest::newRow("data null") << QByteArray(R"({"status": "success", "data": null})") << u"-"_s;
        QTest::newRow("neither id nor data") << QByteArray(R"({"status": "success"})") << u"-"_s;
        QTest::newRow("a list") << QByteArray(R"([{"id": "c1"}])") << u"-"_s;
        QTest::newRow("malformed conversation") << QByteArray(R"({"id": "c1", "page": "x"})") << u"-"_s;
        QTest::newRow("data not a map") << QByteArray(R"({"data": "c1"})") << u"-"_s;
    }
    void detailReadsBothShapes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, id);
        m_backend.on(u"GET"_s, u"/conversations/:id"_s, jsonAnswer(200, body));
        ConversationService service;
        // The id asked for is c1 in each row, so the row expecting c2 proves that the id is taken
        // from the answer and not copied from the argument.
        const std::optional<Conversation> conversation = QCoro::waitFor(service.getConversationById(u"c1"_s));
        // A missing conversation is turned into "-", which lets one comparison cover both the rows
        // with an id and those without.
        QCOMPARE(conversation ? conversation->id : u"-"_s, id);
    }

    void detailSendsPagingOnlyWhenGivenAndEncodesTheId()
    {
        // The wildcard route answers whatever follows the collection, so all three ids below meet
        // the same answer and the test turns on the recorded targets alone.
        m_backend.on(u"GET"_s, u"/conversations/*"_s, jsonAnswer(200, R"({"id": "x"})"));
        ConversationService service;
        QCoro::waitFor(service.getConversationById(u"c1"_s));
        QCoro::waitFor(service.getConversationById(u"c1"_s, 2, 50));
        // Leaves the page out and gives only the limit, to show that the two are sent
        // independently of each other.
        QCoro::waitFor(service.getConversationById(u"a/b?c d"_s, std::nullopt, 50));
        const auto requests = m_backend.requests();
        QCOMPARE(requests.size(), 3);
        // The target is the request as it went over the wire, still encoded. Comparing a decoded
        // path would not show whether the slash in "a/b?c d" was sent as %2F or had split the id
        // into two segments.
        QCOMPARE(requests.at(0).target, QByteArray("/conversations/c1"));
        QCOMPARE(requests.at(1).target, QByteArray("/conversations/c1?page=2&limit=50"));
        QCOMPARE(requests.at(2).target, QByteArray("/conversations/a%2Fb%3Fc%20d?limit=50"));
    }

    // A missing conversation and one that could not be loaded stay apart.
    void detailFailures()
    {
        // Two fixed ids get two fixed failures, so the 404 and the 500 can be compared within one
        // test and with one service.
        m_backend.on(u"GET"_s, u"/conversations/gone"_s, jsonAnswer(404, R"({"message": "Not found"})"));
        m_backend.on(u"GET"_s, u"/conversations/busy"_s, jsonAnswer(500, R"({"message": "down"})"));
        ConversationService service;

        const std::exception_ptr missing =
            failureOf(service.getConversationById(u"gone"_s, std::nullopt, std::nullopt, true));
        // An exception_ptr can only be inspected by throwing it again. The check before it
        // matters, because rethrowing a null pointer is undefined; a call that did not fail ends
        // the test there.
        try {
            QVERIFY(missing);
            std::rethrow_exception(missing);
        } catch (const ConversationNotFoundException &e) {
            QCOMPARE(e.conversationId, u"gone"_s);
            QCOMPARE(e.toString(), u"ConversationNotFoundException(gone)"_s);
        }
        // The call above passed true as its last argument, so its 404 must not have reached the
        // user as a toast.
        QVERIFY(m_ui.toasts.isEmpty());

        // No suppression is asked for this time, which is why exactly one toast is expected after
        // the 500.
        const std::exception_ptr broken = failureOf(service.getConversationById(u"busy"_s));
        try {
            QVERIFY(broken);
            std::rethrow_exception(broken);
        } catch (const ConversationNotFoundException &) {
            QFAIL("a server error is no missing conversation");
        } catch (const DioException &e) {
            QCOMPARE(e.statusCode(), 500);
        }
        // Without suppressErrorToast the shared client told the user.
        QCOMPARE(m_ui.toasts.size(), 1);

        // Dot segments would leave the collection: refused before any request.
        m_backend.clearRequests();
        // ".." would resolve to the parent path and a null id to the collection itself, so neither
        // can name a conversation. Both are reported as not found.
        QVERIFY(failsWith<ConversationNotFoundException>(service.getConversationById(u".."_s)));
        QVERIFY(failsWith<ConversationNotFoundException>(service.getConversationById(QString())));
        // The network is left to settle first; checking at once could miss a request that was
        // still on its way.
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(m_backend.requests().isEmpty());
    }

    // ---- delete ----

    void deleteAnswersOnlyForStatus200_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("requests");
        QTest::newRow("200") << u"c1"_s << 200 << true << 1;
        QTest::newRow("204") << u"c1"_s << 204 << false << 1;
        QTest::newRow("404") << u"c1"_s << 404 << false << 1;
        QTest::newRow("500") << u"c1"_s << 500 << false << 1;
        // The route would answer 200, which counts as deleted. Getting false with 0 requests
        // therefore shows that the id was refused before anything was sent.
        QTest::newRow("dot segment") << u"."_s << 200 << false << 0;
    }
    void deleteAnswersOnlyForStatus200()
    {
        QFETCH(QString, id);
        QFETCH(int, status);
        QFETCH(bool, deleted);
        QFETCH(int, requests);
        // A 204 carries no body by the HTTP standard, so that row needs the empty answer; the
        // other rows share a small JSON body.
        m_backend.on(u"DELETE"_s, u"/conversations/*"_s,
                     status == 204 ? FakeResponse::empty(204) : jsonAnswer(status, R"({"ok": true})"));
        ConversationService service;
        // A failed request must come back as false. If the service let the exception through,
        // waitFor would throw it here and the test would fail.
        QCOMPARE(QCoro::waitFor(service.deleteConversation(id)), deleted);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/conversations/*"_s).size(), requests);
    }

    // ---- artifacts ----

    void artifactsListSkipsStrayEntries_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        // The null entry is dropped and the rest is kept.
        QTest::newRow("top-level list") << 200
                                        << QByteArray(
                                               R"({"artifacts": [{"artifactId": "d1", "fileName": "plan.md"}, null]})")
                                        << QStringList{u"d1"_s};
        // An artifact may carry its id as "id" or as "artifactId", and the list may sit at the top
        // level or under data. The text between the two maps is skipped.
        QTest::newRow("under data, with a text")
            << 200 << QByteArray(R"({"data": {"artifacts": [{"id": "d1"}, "stray", {"artifactId": "d2"}]}})")
            << QStringList{u"d1"_s, u"d2"_s};
        QTest::newRow("artifacts not a list") << 200 << QByteArray(R"({"artifacts": {"id": "d1"}})") << QStringList();
        QTest::newRow("bare list") << 200 << QByteArray(R"([{"id": "d1"}])") << QStringList();
        // A stray null or text is skipped, but a map with a field of the wrong type spoils the
        // whole answer: even the readable d1 is gone and the list is empty.
        QTest::newRow("entry of wrong type")
            << 200 << QByteArray(R"({"artifacts": [{"id": "d1"}, {"kind": 3}]})") << QStringList();
        // A failed request also ends as an empty list, so callers of list() cannot tell it from a
        // conversation without artifacts.
        QTest::newRow("server error") << 500 << QByteArray(R"({"message": "down"})") << QStringList();
    }
    void artifactsListSkipsStrayEntries()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        m_backend.on(u"GET"_s, u"/conversations/:id/artifacts"_s, jsonAnswer(status, body));
        ConversationArtifactService service;
        const QList<BoundArtifact> artifacts = QCoro::waitFor(service.list(nullptr, u"c 1"_s));
        QStringList got;
        for (const BoundArtifact &a : artifacts)
            got.append(a.artifactId);
        QCOMPARE(got, ids);
        QCOMPARE(m_backend.requests().size(), 1);
        // The blank in "c 1" must be encoded as %20 within its path segment.
        QCOMPARE(m_backend.requests().first().target, QByteArray("/conversations/c%201/artifacts"));
    }

    // ---- the devbackend's conversations ----

    // What the devbackend serves reads through the client as a person would see it.
    void devbackendConversationsRead()
    {
        QString error;
        // Taken once and handed to the fixture, so that the check on the newest conversation's
        // time further down compares against the very same instant.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto fixture = test::ConversationFixture::load(
            QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/conversations.json"), &error, now);
        QVERIFY2(fixture, qPrintable(error));
        fixture->installRoutes(m_backend);
        ConversationService service;
        ConversationArtifactService artifacts;

        // Enough to page the sidebar: every page of 25 read in turn.
        PaginatedResponse<Conversation> all =
            QCoro::waitFor(service.getConversations(nullptr, PaginationParams{1, 25}));
        // Makes sure the fixture has more than one page; with 25 or fewer conversations the loop
        // below would not run and paging would go untested.
        QVERIFY(all.pagination.hasNext);
        // Follows hasNext, which is replaced by each new page's pagination. With 60 conversations,
        // for example, pages 2 and 3 would add 25 and 10 rows to the first 25.
        for (int page = 2; all.pagination.hasNext; ++page) {
            const PaginatedResponse<Conversation> next =
                QCoro::waitFor(service.getConversations(nullptr, PaginationParams{page, 25}));
            // Also keeps the loop finite: a backend that kept announcing a next page without
            // sending rows ends the test here.
            QVERIFY(!next.items.isEmpty());
            all.items.append(next.items);
            all.pagination = next.pagination;
        }
        QCOMPARE(all.items.size(), fixture->conversationCount());
        // Compares neighbours across the joined pages, so the newest-first order must also hold
        // where one page meets the next. Equal times are allowed.
        for (qsizetype i = 1; i < all.items.size(); ++i)
            QVERIFY(all.items.at(i - 1).updatedAt >= all.items.at(i).updatedAt);
        QVERIFY(all.items.first().updatedAt <= now && all.items.first().updatedAt > now.addSecs(-3600));

        for (const Conversation &row : all.items) {
            // List rows leave their messages unset, which is different from an empty list; only
            // opening a conversation fills them.
            QVERIFY(!row.messages);
            const std::optional<Conversation> opened = QCoro::waitFor(service.getConversationById(row.id, 1, 50));
            // The row's id is the failure text, because the loop would otherwise not show which
            // conversation broke.
            QVERIFY2(opened && opened->messages && !opened->messages->isEmpty(), qPrintable(row.id));
            for (const Message &m : *opened->messages) {
                QVERIFY(m.role() == u"user"_s || m.role() == u"assistant"_s);
                // The results are not used. The two calls are here because they parse the
                // message's metadata on demand, and an exception from them would fail the test.
                m.reasoningSteps();
                m.toolProgressSources();
            }
        }

        // Blanks around the word and capital letters must make no difference: " SALES " still
        // finds the one weekly sales conversation.
        const auto found =
            QCoro::waitFor(service.getConversations(nullptr, PaginationParams{1, 25}, std::nullopt, u" SALES "_s));
        QCOMPARE(idsOf(found.items), QStringList{u"conv-weekly-sales"_s});
        const auto setups =
            QCoro::waitFor(service.getConversations(nullptr, PaginationParams{1, 25}, u"SETUP_SESSION,NEW_NEWS"_s));
        QSet<QString> setupSources;
        for (const Conversation &row : setups.items)
            setupSources.insert(row.sourceAsString());
        // A set is compared, so the number of rows per source does not matter; both sources must
        // occur and no third one may.
        QCOMPARE(setupSources, QSet<QString>({u"SETUP_SESSION"_s, u"NEW_NEWS"_s}));

        const auto setup = QCoro::waitFor(service.getConversationById(u"conv-setup-north"_s));
        QCOMPARE(setup->setupSessionContext()->goalName, u"Reach 2,000 households in Lakes North"_s);
        QVERIFY(setup->messages->last().isPendingInterrupt());
        // The payload must parse as a question card, since that is what the pending interrupt puts
        // before the user.
        QVERIFY(QuestionCardPayloadV1::fromJson(setup->messages->last().metadata->value(u"payload"_s).toObject()));
        QVERIFY(QCoro::waitFor(service.getConversationById(u"conv-weekly-sales"_s))->screenSnapshot());
        QCOMPARE(QCoro::waitFor(artifacts.list(nullptr, u"conv-weekly-sales"_s)).size(), 2);

        QVERIFY(QCoro::waitFor(service.deleteConversation(u"conv-untitled"_s)));
        // Opening the deleted conversation must now report it as missing, which shows that the
        // fixture really dropped it.
        QVERIFY(failsWith<ConversationNotFoundException>(service.getConversationById(u"conv-untitled"_s)));
        QCOMPARE(QCoro::waitFor(service.getConversations(nullptr, PaginationParams{1, 25})).pagination.total,
                 fixture->conversationCount());
        // all.items was read before the deletion and so still holds the old number; the fixture
        // must now have exactly one fewer.
        QCOMPARE(fixture->conversationCount(), all.items.size() - 1);
    }
};

// Lets a runner outside this file start the class. The result is that of QTest::qExec, 0 when no
// test failed.
int runConversationClientTest(int argc, char *argv[])
{
    ConversationClientTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_conversation_client.moc"
