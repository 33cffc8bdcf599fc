#include "config/env_config.h"
#include "fake_backend.h"
#include "pending_action_routes.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "services/pending_actions/pending_actions_api.h"
#include "test_async.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using solmek::test::PendingActionsFixture;

namespace {

// The content type is JSON whatever the body holds, so a row can also send valid JSON that is no
// object, such as a list or a bare text.
FakeResponse jsonAnswer(int status, const QByteArray &body)
{
    return FakeResponse::text(status, body, "application/json");
}

// Flattens the query to name=value texts in the order they were sent, so a comparison also catches
// a changed order or a repeated name. Values are fully decoded first, which keeps percent-encoding
// out of the expected lists.
QStringList queryOf(const FakeRequest &request)
{
    QStringList out;
    for (const auto &item : request.query.queryItems(QUrl::FullyDecoded))
        out.append(item.first + u'=' + item.second);
    return out;
}

// A row whose id is absent or no text gives an empty entry instead of being skipped, so the result
// stays as long as the input.
QStringList idsOf(const QList<QJsonObject> &rows)
{
    QStringList out;
    for (const QJsonObject &row : rows)
        out.append(row.value(u"id"_s).toString());
    return out;
}

// QJsonObject keeps its keys sorted, so expected bytes have to list keys alphabetically and
// without spaces, as in {"id":"a","payload":{}}.
QByteArray compact(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// Runs the task; its result, or none when it failed.
template <typename T>
std::optional<T> resultOf(QCoro::Task<T> task)
{
    std::optional<T> out;
    // The task and the slot go in as parameters because these live in the coroutine's own frame,
    // while captures would last only as long as the lambda object. The slot is a reference to out,
    // which is read only after failureOf has returned.
    const std::exception_ptr failure = test::failureOf([](QCoro::Task<T> t, std::optional<T> &o) -> QCoro::Task<void> {
        o = co_await std::move(t);
    }(std::move(task), out));
    // When T is itself an optional, the two layers mean different things: an empty outer one is a
    // failed call, an empty inner one is a call that succeeded without a value.
    return failure ? std::nullopt : out;
}

// None covers three cases: no failure at all, a failure of another type, and a DioException that
// carries no status. Comparing with a number therefore proves at once that the call failed and
// that a server answer caused it.
std::optional<int> statusOf(const std::exception_ptr &failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const DioException &e) {
        return e.statusCode();
    } catch (...) {
    }
    return std::nullopt;
}

// Names a call so that a data row can hold it as a plain value; send turns it into a running task
// only inside the test body.
enum class Call { approve, approveDraft, reject, rejectBlank, rejectNoBody, recipients, approveAll, approveAllNone };

// This is a plain function, not a coroutine: it hands on the task the API made, so id is not kept
// in a further frame here.
QCoro::Task<void> send(Call call, const QString &id)
{
    switch (call) {
    case Call::approve: return PendingActionsApi::approve(id);
    case Call::approveDraft: return PendingActionsApi::approve(id, QJsonObject{{u"draftText"_s, u"See you then"_s}});
    case Call::reject: return PendingActionsApi::reject(id, PendingActionsApi::reasonBody(u"  Too late  "_s));
    // The three declines differ on the wire: a reason with spaces around it is sent trimmed, a
    // blank one leaves an empty JSON object, and nullopt sends no body.
    case Call::rejectBlank: return PendingActionsApi::reject(id, PendingActionsApi::reasonBody(u" \t "_s));
    case Call::rejectNoBody: return PendingActionsApi::reject(id, std::nullopt);
    case Call::recipients: return PendingActionsApi::approveRecipients(id, {u"c1"_s, u"c2"_s});
    case Call::approveAll: return PendingActionsApi::approveAll(id, u"h1"_s);
    case Call::approveAllNone: return PendingActionsApi::approveAll(id, std::nullopt);
    }
    // Each enumerator has returned above; this line only gives the function a return value on the
    // remaining path.
    return PendingActionsApi::approve(id);
}

} // namespace

// Makes the enum known to Qt's meta-type system for use in a data column. The macro specialises a
// Qt template, so it stands at global scope and after the enum.
Q_DECLARE_METATYPE(Call)

// The pending-action calls through the real client to the fake backend, and the devbackend's
// pending actions behind them.
class PendingActionsApiTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the test functions, so they can rely on being
    // signed in.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Clears the global UI host while the test object and its m_ui still exist, so that no global
    // pointer is left on a destroyed host.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }

    // Qt Test calls this before each data row, not just before each function, so request counts
    // start at zero and a row has to register its own routes.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
    }

    // ---- reading lists ----

    void listAsksForOnePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("type"); // "-" for none
        QTest::addColumn<QStringList>("query");
        QTest::newRow("everything") << 1 << u"-"_s << QStringList{u"page=1"_s, u"limit=20"_s};
        QTest::newRow("direct messages, page 2")
            << 2 << u"DM_REPLY"_s << QStringList{u"page=2"_s, u"limit=20"_s, u"actionType=DM_REPLY"_s};
    }
    void listAsksForOnePage()
    {
        QFETCH(int, page);
        QFETCH(QString, type);
        QFETCH(QStringList, query);
        // An empty data object is enough for a successful read, so these rows depend on the
        // request alone.
        m_backend.on(u"GET"_s, u"/pending-actions"_s, jsonAnswer(200, R"({"status": "success", "data": {}})"));
        // A row cannot leave its text column out, so "-" is turned into nullopt here; that call
        // must send no actionType at all rather than an empty one.
        QVERIFY(resultOf(PendingActionsApi::list(nullptr, page, type == u"-"_s ? std::nullopt : std::optional(type))));
        const auto requests = m_backend.requestsTo(u"GET"_s, u"/pending-actions"_s);
        // The count is checked before first(), which needs a non-empty list; QCOMPARE leaves the
        // function when it does not match.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(queryOf(requests.first()), query);
    }

    // Which answers count, and what of them is kept.
    void listReadsItsEnvelope_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("ids"); // "!" for a failed read
        QTest::addColumn<int>("pages");
        QTest::newRow("status success")
            << QByteArray(R"({"status": "success", "data": {"items": [{"id": "a"}], "pagination": {"totalPages": 4}}})")
            << u"a"_s << 4;
        // The number, text, null and inner list are dropped without failing the read, and the two
        // objects keep their order. This answer has no pagination key, while the next row has an
        // empty one; both count as one page.
        QTest::newRow("success true, entries no objects dropped")
            << QByteArray(R"({"success": true, "data": {"items": [{"id": "a"}, 3, "x", null, [], {"id": "b"}]}})")
            << u"a,b"_s << 1;
        QTest::newRow("no pagination, one page")
            << QByteArray(R"({"status": "success", "data": {"items": [{"id": "a"}], "pagination": {}}})") << u"a"_s
            << 1;
        // A wrongly typed items is not a format error: the read succeeds with no rows and one
        // page.
        QTest::newRow("items no list") << QByteArray(R"({"status": "success", "data": {"items": "a"}})") << QString()
                                       << 1;
        // Well-formed data is not enough. Without "status": "success" or "success": true the
        // answer is refused, and so is a list whose first element looks like an envelope. The page
        // count of 0 in the failing rows is never compared.
        QTest::newRow("neither") << QByteArray(R"({"data": {"items": [{"id": "a"}]}})") << u"!"_s << 0;
        QTest::newRow("success false") << QByteArray(R"({"status": "failed", "success": false, "data": {}})") << u"!"_s
                                       << 0;
        QTest::newRow("a list") << QByteArray(R"([{"status": "success"}])") << u"!"_s << 0;
        QTest::newRow("a text") << QByteArray(R"("success")") << u"!"_s << 0;
    }
    void listReadsItsEnvelope()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, ids);
        QFETCH(int, pages);
        m_backend.on(u"GET"_s, u"/pending-actions"_s, jsonAnswer(200, body));
        if (ids == u"!"_s) {
            // The type matters as well as the failure: an HTTP or network exception would not pass
            // here.
            QVERIFY(test::failsWith<PendingActionsFormatError>(PendingActionsApi::list(nullptr, 1)));
            return;
        }
        const std::optional<PendingActionsPage> page = resultOf(PendingActionsApi::list(nullptr, 1));
        QVERIFY(page);
        QCOMPARE(idsOf(page->items).join(u','), ids);
        QCOMPARE(page->totalPages, pages);
    }

    void broadcastListTakesAListOrPages()
    {
        // Data that is itself a list is taken as the rows, again without entries that are no
        // objects. It carries no page count, so totalPages is 1 even though page 2 was asked for.
        m_backend.on(u"GET"_s, u"/broadcast/pending-actions"_s,
                     jsonAnswer(200, R"({"success": true, "data": [{"id": "p1"}, 7, {"id": "p2"}]})"));
        const auto flat = resultOf(PendingActionsApi::listBroadcast(nullptr, 2));
        QVERIFY(flat);
        QCOMPARE(idsOf(flat->items), (QStringList{u"p1"_s, u"p2"_s}));
        QCOMPARE(flat->totalPages, 1);
        QCOMPARE(queryOf(m_backend.requests().constLast()), (QStringList{u"page=2"_s, u"limit=20"_s}));
        // Leaves the paged answer as the only route for this path in the second half.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/broadcast/pending-actions"_s, jsonAnswer(200, R"({"status": "success",
                                         "data": {"items": [{"id": "p3"}], "pagination": {"totalPages": 2}}})"));
        const auto paged = resultOf(PendingActionsApi::listBroadcast(nullptr, 1));
        QVERIFY(paged);
        QCOMPARE(idsOf(paged->items), QStringList{u"p3"_s});
        QCOMPARE(paged->totalPages, 2);
    }

    // The devbackend's 50 actions: three pages (20, 20, 10), one of every type, the dashboard's links.
    void fixturePagesThroughEveryType()
    {
        PendingActionsFixture::installRoutes(m_backend);
        QStringList ids;
        QSet<QString> types;
        // The third page holds what is left of 50 after two pages of 20, and each page must report
        // the same total of three.
        for (int page = 1; page <= 3; ++page) {
            const auto read = resultOf(PendingActionsApi::list(nullptr, page));
            QVERIFY(read);
            QCOMPARE(read->totalPages, 3);
            QCOMPARE(read->items.size(), page < 3 ? 20 : 10);
            ids += idsOf(read->items);
            // A row without a text type is filed as "(none)", which the upper-casing turns into
            // the "(NONE)" looked for below. Upper-casing also means that the fixture's spelling
            // of a type may vary in case.
            for (const QJsonObject &row : read->items)
                types.insert(row.value(u"actionType"_s).toString(u"(none)"_s).toUpper());
        }
        // The page sizes already add up to 50 rows, so 50 distinct ids prove that no action
        // appears on two pages.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 50);
        for (const QString &id : {u"e1"_s, u"e2"_s, u"cq1"_s})
            QVERIFY2(ids.contains(id), qPrintable(id));
        for (const char *type :
             {"BROADCAST_POST",    "(NONE)",          "COMMENT_REPLY",    "DM_REPLY",
              "REVIEW_REPLY",      "EMAIL_REPLY",     "GENERIC",          "DECISION_DRAFT",
              "AD_SPEND_CHANGE",   "BUDGET_SHIFT",    "CALENDAR_RSVP",    "CALENDAR_PROPOSE_NEW_TIME",
              "CALENDAR_CONFLICT", "CALENDAR_CREATE", "CALENDAR_UPDATE",  "CALENDAR_DELETE",
              "DECISION_SETUP",    "MANDATE_SETUP",   "VENDOR_RECONNECT", "SUBJECT_SETUP",
              "PLAYBOOK_ATTACH"})
            QVERIFY2(types.contains(QString::fromLatin1(type)), type);

        const auto shifts = resultOf(PendingActionsApi::list(nullptr, 1, u"BUDGET_SHIFT"_s));
        QVERIFY(shifts);
        // Without this check a filter that matched nothing would pass the loop below unnoticed,
        // and first() would have no row to return.
        QVERIFY(!shifts->items.isEmpty());
        for (const QJsonObject &row : shifts->items)
            QCOMPARE(row.value(u"actionType"_s).toString(), u"BUDGET_SHIFT"_s);
        // A budget shift approves like any other and reads back approved.
        const QString shift = shifts->items.first().value(u"id"_s).toString();
        QVERIFY(!test::failureOf(PendingActionsApi::approve(shift)));
        // The approval is posted under /pending-actions while this read goes to
        // /broadcast/pending-actions, so it also shows that the fixture keeps one state behind
        // both paths.
        const auto detail = resultOf(PendingActionsApi::fetch(nullptr, shift));
        QVERIFY(detail);
        QCOMPARE(detail->value(u"status"_s).toString(), u"APPROVED"_s);
        // A post's pictures come from the host that was asked, and are pictures.
        const auto post = resultOf(PendingActionsApi::fetch(nullptr, u"post-spring-menu"_s));
        QVERIFY(post);
        // A missing or mistyped value at any step of this chain gives an empty one for the next. A
        // wrong shape therefore ends as an empty text, which fails the prefix check below with a
        // message instead of crashing.
        const QString picture = post->value(u"content"_s)
                                    .toObject()
                                    .value(u"media"_s)
                                    .toArray()
                                    .first()
                                    .toObject()
                                    .value(u"url"_s)
                                    .toString();
        QVERIFY2(picture.startsWith(m_backend.origin() + u"/media/pa/"_s), qPrintable(picture));
        DioRequestOptions bytes;
        // The body is a picture, so it is requested as raw bytes and decoded below without passing
        // through text or JSON.
        bytes.responseType = DioResponseType::bytes;
        const auto png = resultOf(DioClient::instance().get(picture, bytes));
        QVERIFY(png);
        QCOMPARE(png->header(u"Content-Type"_s), u"image/png"_s);
        // Data that does not decode gives a null image of size 0 by 0, so the size comparison also
        // proves that the bytes are a readable PNG.
        QCOMPARE(QImage::fromData(png->bytes, "PNG").size(), QSize(640, 480));
    }

    void fixtureRefusesWhatItCannotDo()
    {
        PendingActionsFixture::installRoutes(m_backend);
        const std::exception_ptr notReady =
            test::failureOf(PendingActionsApi::approve(PendingActionsFixture::notReadyId()));
        // This has to come before the rethrow: rethrowing a null exception_ptr is undefined, and a
        // status of 501 can only come from a DioException that is there.
        QCOMPARE(statusOf(notReady), 501);
        try {
            std::rethrow_exception(notReady);
        } catch (const DioException &e) {
            QVERIFY(!e.body().toObject().value(u"message"_s).toString().isEmpty());
        }
        // The draft stays: still pending afterwards.
        const auto still = resultOf(PendingActionsApi::fetch(nullptr, PendingActionsFixture::notReadyId()));
        QVERIFY(still);
        QCOMPARE(still->value(u"status"_s).toString(), u"PENDING"_s);
        // A decline keeps its reason; deciding again is refused.
        QVERIFY(!test::failureOf(PendingActionsApi::reject(u"e2"_s, PendingActionsApi::reasonBody(u"Already paid"_s))));
        const auto declined = resultOf(PendingActionsApi::fetch(nullptr, u"e2"_s));
        QVERIFY(declined);
        QCOMPARE(declined->value(u"status"_s).toString(), u"REJECTED"_s);
        QCOMPARE(declined->value(u"rejectionReason"_s).toString(), u"Already paid"_s);
        QCOMPARE(statusOf(test::failureOf(PendingActionsApi::approve(u"e2"_s))), 409);
        QCOMPARE(statusOf(test::failureOf(PendingActionsApi::fetch(nullptr, u"nope"_s))), 404);
        // The rewrite of a copy answers with text.
        const auto copy = resultOf(PendingActionsApi::regenerateCopy(nullptr, u"post-sold-out"_s, u"shorter"_s));
        // The outer optional says that the call succeeded, the inner one that it brought a text;
        // both must hold before the double dereference.
        QVERIFY(copy && *copy);
        QCOMPARE(**copy, u"Cinnamon buns sold out by 10 again!"_s);
    }

    // ---- one action ----

    void detailTakesDataAsTheAction_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("action"); // empty for a failed read
        QTest::newRow("object") << QByteArray(R"({"status": "success", "data": {"id": "a", "payload": {}}})")
                                << QByteArray(R"({"id":"a","payload":{}})");
        // A list is kept whole under a "data" key, including the 1 that the list calls would drop.
        QTest::newRow("list, wrapped") << QByteArray(R"({"success": true, "data": [1, {"id": "a"}]})")
                                       << QByteArray(R"({"data":[1,{"id":"a"}]})");
        // An accepted envelope without data reads as an empty object. Its expected bytes are "{}",
        // which are not empty, so this row takes the success branch, unlike the next one.
        QTest::newRow("no data") << QByteArray(R"({"status": "success"})") << QByteArray("{}");
        QTest::newRow("no envelope") << QByteArray(R"({"data": {"id": "a"}})") << QByteArray();
    }
    void detailTakesDataAsTheAction()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, action);
        m_backend.on(u"GET"_s, u"/broadcast/pending-actions/:id"_s, jsonAnswer(200, body));
        // The id holds a space on purpose, to show its encoding in the target below. The task can
        // only be moved, and exactly one of the two branches consumes it.
        auto task = PendingActionsApi::fetch(nullptr, u"pa 1"_s);
        if (action.isEmpty()) {
            QVERIFY(test::failsWith<PendingActionsFormatError>(std::move(task)));
        } else {
            const auto read = resultOf(std::move(task));
            QVERIFY(read);
            QCOMPARE(compact(*read), action);
        }
        // Checked after both branches, since a refused answer was still preceded by a request. The
        // target is the raw request line part, so the space shows as %20.
        QCOMPARE(m_backend.requests().constLast().target, "/broadcast/pending-actions/pa%201");
    }

    // ---- answering ----

    void decisionsCarryTheirBodies_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body"); // empty: no body at all
        // An empty expected body and "{}" are different results here: a plain approve sends
        // nothing, while approving all without a hash still sends an empty object.
        QTest::newRow("approve, no body") << Call::approve << u"/pending-actions/pa1/approve"_s << QByteArray();
        QTest::newRow("approve an edited reply")
            << Call::approveDraft << u"/pending-actions/pa1/approve"_s << QByteArray(R"({"draftText":"See you then"})");
        QTest::newRow("decline, reason trimmed")
            << Call::reject << u"/pending-actions/pa1/reject"_s << QByteArray(R"({"reason":"Too late"})");
        QTest::newRow("decline, blank reason")
            << Call::rejectBlank << u"/pending-actions/pa1/reject"_s << QByteArray("{}");
        QTest::newRow("decline, no body") << Call::rejectNoBody << u"/pending-actions/pa1/reject"_s << QByteArray();
        QTest::newRow("some recipients") << Call::recipients << u"/pending-actions/pa1/approve-recipients"_s
                                         << QByteArray(R"({"recipientIds":["c1","c2"]})");
        QTest::newRow("all, with the hash")
            << Call::approveAll << u"/pending-actions/pa1/approve-all"_s << QByteArray(R"({"recipientsHash":"h1"})");
        QTest::newRow("all, no hash") << Call::approveAllNone << u"/pending-actions/pa1/approve-all"_s
                                      << QByteArray("{}");
    }
    void decisionsCarryTheirBodies()
    {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        // The answer has no body, which shows that decisions succeed without the envelope that the
        // reading calls insist on.
        m_backend.on(u"POST"_s, u"/pending-actions/*"_s, FakeResponse::empty());
        QVERIFY(!test::failureOf(send(call, u"pa1"_s)));
        const auto requests = m_backend.requestsTo(u"POST"_s, u"/pending-actions/*"_s);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().path, path);
        QCOMPARE(requests.first().body, body);
        // No body means no JSON type either, not an empty object.
        QCOMPARE(requests.first().header(u"Content-Type"_s).startsWith(u"application/json"_s), !body.isEmpty());
    }

    void notReadyPassesOnWithItsStatus()
    {
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, jsonAnswer(501, R"({"message": "Not ready yet"})"));
        const std::exception_ptr failure = test::failureOf(PendingActionsApi::approve(u"pa1"_s));
        // The server's status stays on the exception, so a caller can tell an action that is not
        // ready from other failures.
        QCOMPARE(statusOf(failure), 501);
    }

    // An id is one path segment, whatever it holds; one that cannot be sends nothing.
    void idsStayOneSegment_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("target"); // empty: refused before sending
        // Unescaped, the slash would split the id into two segments and address another path.
        QTest::newRow("slash") << u"a/b"_s << QByteArray("/pending-actions/a%2Fb/approve");
        // Left as they are, "?" would start a query and "#" a fragment, cutting the path off
        // before /approve.
        QTest::newRow("query and space") << u"a b?c#d"_s << QByteArray("/pending-actions/a%20b%3Fc%23d/approve");
        // Escaping cannot rescue these three: an empty id leaves no segment, and "." and ".." are
        // resolved as the current and the parent level of a path.
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("dot") << u"."_s << QByteArray();
        QTest::newRow("dot dot") << u".."_s << QByteArray();
    }
    void idsStayOneSegment()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, target);
        // Any method and path gets an answer, so a wrongly built path shows up in the target
        // comparison and not as a failed call.
        m_backend.on(u"*"_s, u"*"_s, FakeResponse::empty());
        // Stands outside any failure helper, so a refused id has to surface through the task; an
        // exception thrown straight from this call would escape the test.
        auto approve = PendingActionsApi::approve(id);
        if (target.isEmpty()) {
            QVERIFY(test::failsWith<std::invalid_argument>(std::move(approve)));
            QVERIFY(test::failsWith<std::invalid_argument>(PendingActionsApi::fetch(nullptr, id)));
            // Lets network activity settle first, as the list could be empty merely because a
            // request had not arrived yet.
            QVERIFY(test::settleNetwork(m_backend));
            QVERIFY(m_backend.requests().isEmpty());
            return;
        }
        QVERIFY(!test::failureOf(std::move(approve)));
        QCOMPARE(m_backend.requests().size(), 1);
        QCOMPARE(m_backend.requests().first().target, target);
    }

    void manualPostSaysWhenInLocalTime()
    {
        m_backend.on(u"POST"_s, u"/broadcast/pending-actions/*"_s, FakeResponse::empty());
        const QDateTime clicked = QDateTime::currentDateTime();
        QVERIFY(!test::failureOf(
            PendingActionsApi::approveBroadcast(u"p1"_s, PendingActionsApi::manuallyPostedBody(clicked))));
        QVERIFY(!test::failureOf(PendingActionsApi::rejectBroadcast(u"p1"_s, {})));
        const auto requests = m_backend.requestsTo(u"POST"_s, u"/broadcast/pending-actions/*"_s);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).path, u"/broadcast/pending-actions/p1/approve"_s);
        const QJsonObject body = requests.at(0).jsonObject();
        QCOMPARE(body.value(u"manuallyPosted"_s), QJsonValue(true));
        const QString postedAt = body.value(u"postedAt"_s).toString();
        // The anchors leave no room for a zone: 2025-03-01T10:00:00.123 matches, the same text
        // with a Z or an offset does not.
        static const QRegularExpression local(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"_s);
        QVERIFY2(local.match(postedAt).hasMatch(), qPrintable(postedAt));
        // A text without an offset is parsed as local time, so the comparison holds to the
        // millisecond only if local time was written.
        QCOMPARE(QDateTime::fromString(postedAt, Qt::ISODateWithMs), clicked.toLocalTime());
        QCOMPARE(requests.at(1).path, u"/broadcast/pending-actions/p1/reject"_s);
        // The empty braces passed as the reason still go out as a JSON object, not as a request
        // without a body.
        QCOMPARE(requests.at(1).body, "{}");
    }

    // ---- a new copy from the ai host ----

    void regenerateReadsTheCopy_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("copy"); // "-" for none
        // The keys are tried in the order text, content, message, and later ones are ignored once
        // one holds a value.
        QTest::newRow("text") << QByteArray(R"({"text": "Fresh", "content": "C"})") << u"Fresh"_s;
        QTest::newRow("content") << QByteArray(R"({"content": "C", "message": "M"})") << u"C"_s;
        QTest::newRow("message") << QByteArray(R"({"message": "M"})") << u"M"_s;
        QTest::newRow("null text falls through") << QByteArray(R"({"text": null, "content": "C"})") << u"C"_s;
        QTest::newRow("number") << QByteArray(R"({"text": 42})") << u"42"_s;
        // A blank text still ends the search: it is chosen over content and then counts as no
        // copy. Only null, as two rows above, moves on to the next key.
        QTest::newRow("blank text, none") << QByteArray(R"({"text": "  ", "content": "C"})") << u"-"_s;
        QTest::newRow("nothing") << QByteArray(R"({"copy": "C"})") << u"-"_s;
        // An answer of the wrong shape means no copy here and is not an error, unlike in the list
        // and detail reads.
        QTest::newRow("not an object") << QByteArray(R"(["C"])") << u"-"_s;
    }
    void regenerateReadsTheCopy()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, copy);
        m_backend.on(u"POST"_s, PendingActionsApi::regeneratePath, jsonAnswer(200, body));
        const auto read = resultOf(PendingActionsApi::regenerateCopy(nullptr, u"pa1"_s, u"warmer"_s));
        QVERIFY(read);
        QCOMPARE(read->value_or(u"-"_s), copy);
        const auto requests = m_backend.requestsTo(u"POST"_s, PendingActionsApi::regeneratePath);
        QCOMPARE(requests.size(), 1);
        // Compared as objects, so the order of the keys in the sent body does not matter.
        QCOMPARE(requests.first().jsonObject(),
                 (QJsonObject{{u"pendingActionId"_s, u"pa1"_s}, {u"prompt"_s, u"warmer"_s}}));
    }

    // A failure passes on; the request was addressed to the ai host, not the api host.
    void regenerateGoesToTheAiHost()
    {
        m_backend.on(u"POST"_s, PendingActionsApi::regeneratePath, jsonAnswer(503, R"({"message": "busy"})"));
        const std::exception_ptr failure =
            test::failureOf(PendingActionsApi::regenerateCopy(nullptr, u"pa1"_s, u"warmer"_s));
        // Also guards the rethrow below, which must not be given a null pointer.
        QCOMPARE(statusOf(failure), 503);
        try {
            std::rethrow_exception(failure);
        } catch (const DioException &e) {
            // The backend's record of a request starts at the path, so the host is checked on the
            // options carried by the exception, which hold the full address.
            QCOMPARE(e.requestOptions().path, EnvConfig::aiBaseUrl() + PendingActionsApi::regeneratePath);
        }
    }
};

int main(int argc, char *argv[])
{
    // The application object must exist before the test runs, because the network calls need its
    // event loop. A core application will do, as QImage decodes without a GUI. The exit code is
    // the number of failed tests, 0 when they pass.
    QCoreApplication app(argc, argv);
    PendingActionsApiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pending_actions_api.moc"
