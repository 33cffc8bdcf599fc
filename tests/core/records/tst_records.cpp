/*
 * Runs the records layer (notes, playbook rules, subjects, memory inventory, input streams,
 * documents) against a fake HTTP backend and compares both what the caller gets back and the
 * request that went out. Parsing and wording cases skip the network and hand JSON or values
 * straight to the record types. Many cases come in pairs: a _data function fills a table, and the
 * function of the same name runs once per row. The backend and the UI host live for the whole run,
 * so init() resets routes, recorded requests, host and tokens before each row. Asynchronous calls
 * are driven to their end with QCoro::waitFor, so requests are recorded in call order.
 */
#include "app/core_services.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "kept_records_routes.h"
#include "menu_count_routes.h"
#include "models/entity_records.h"
#include "models/input_stream_row.h"
#include "models/json_record_error.h"
#include "models/subject_spec_category.h"
#include "recording_ui_host.h"
#include "services/dashboard/menu_counts_bus.h"
#include "services/http/dio_exception.h"
#include "services/records/document_repository.h"
#include "services/records/input_stream_repository.h"
#include "services/records/memory_api.h"
#include "services/records/note_service.h"
#include "services/records/subject_repository.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QtTest>

// Table cells travel through Qt's meta type system, so the two optional types used as columns
// below are declared to it. The macro specialises a Qt template and therefore has to stand outside
// any namespace.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<QString>)

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Text that does not parse, or that holds something other than an object, gives an empty object. A
// typo in a row's JSON thus shows up as missing keys, not as a parse error.
QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }
// QJsonDocument takes an object or an array at the top level, so the text is wrapped in brackets
// and the first element taken out again: "7" becomes [7] and comes back as the number 7. Text that
// does not parse gives an undefined value.
QJsonValue value(const QByteArray &json) { return QJsonDocument::fromJson("[" + json + "]").array().first(); }

// The envelope that the notes and memory calls accept. Input streams expect "ok" as the status
// instead, so their tests write out their own bodies.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// The smallest note the tests can rely on to read: both dates are present because Note::fromJson
// throws without them. ownerId and isPrivate are left out, so they take their defaults. A test
// that needs a broken or richer note removes or overwrites a key.
QJsonObject noteJson(const QString &id, const QJsonArray &tags = {})
{
    return QJsonObject{{u"id"_s, id},
                       {u"title"_s, u"Title "_s + id},
                       {u"content"_s, u"Body"_s},
                       {u"tags"_s, tags},
                       {u"createdAt"_s, u"2026-03-01T10:00:00Z"_s},
                       {u"updatedAt"_s, u"2026-03-02T10:00:00Z"_s}};
}

// The order of the list is kept, so comparing the result checks the order of the subjects as well
// as which ones came back.
QStringList idsOf(const QList<Subject> &subjects)
{
    QStringList ids;
    for (const Subject &s : subjects)
        ids << s.id;
    return ids;
}

// An answer given as a status and a JSON text; status 0 drops the connection.
FakeResponse answer(int status, const QByteArray &body)
{
    if (status == 0)
        return FakeResponse::dropped();
    // An empty text has to be caught before value(), which would turn it into "[]" and give back
    // an undefined value. This is how the 204 rows get an answer without a body.
    if (body.isEmpty())
        return FakeResponse::empty(status);
    return FakeResponse::json(status, value(body));
}

} // namespace

// Qt Test finds the cases through the private slots, so a new test or its _data function has to
// stay in that section to be run. Helpers such as sent() stay outside it, or they would be run as
// tests themselves if their signature allowed.
class RecordsTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    RecordingUiHost m_host;

    // The recorded requests in order, without those to the backend's probe path, so that a count
    // of 0 or a look at the last request speaks about the code under test. Callers that take
    // constFirst() or constLast() must have caused a request, as both need a list that is not
    // empty.
    QList<FakeRequest> sent() const
    {
        QList<FakeRequest> out;
        for (const FakeRequest &r : m_backend.requests()) {
            if (r.path != FakeBackend::probePath)
                out << r;
        }
        return out;
    }

private Q_SLOTS:
    // Runs once before the first test. If the check fails here, Qt Test runs none of the test
    // functions, so a backend that did not start does not show up as a long list of unrelated
    // failures.
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }
    void init()
    {
        // Qt Test calls init() before each row of a table, not just before each function. Without
        // the clearing, a route from the row before could still answer, and its requests would be
        // counted in this one.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_host.clear();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        // The expiry is set anew, an hour ahead, for each row, so the time spent in earlier rows
        // does not count against it.
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    }

    // ---- notes: the record ----

    void noteReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // tags|isPrivate|ownerId, or "FAIL"
        // Shared by the rows that vary something other than the dates. 11:00 at +02:00 is 09:00
        // UTC, and the test body compares updatedAt with that instant for each row that reads.
        const QByteArray dates = R"("createdAt":"2026-03-01T10:00:00Z","updatedAt":"2026-03-01T11:00:00+02:00")";
        QTest::newRow("full")
            << R"({"id":"n1","title":"T","content":"C","ownerId":"u1","tags":["a","b"],"isPrivate":true,)" + dates + "}"
            << u"a,b|true|u1"_s;
        // An absent key and a null are treated alike: no tags, not private, empty texts. The rows
        // after these two show that a value of the wrong type is not defaulted but fails the whole
        // note.
        QTest::newRow("tags and flag absent") << "{" + dates + "}" << u"|false|"_s;
        QTest::newRow("tags and flag null")
            << R"({"tags":null,"isPrivate":null,"title":null,)" + dates + "}" << u"|false|"_s;
        QTest::newRow("number title") << R"({"title":3,)" + dates + "}" << u"FAIL"_s;
        // A note's id has to be text. Subjects differ: there the id 42 reads as "42".
        QTest::newRow("number id") << R"({"id":42,)" + dates + "}" << u"FAIL"_s;
        QTest::newRow("tag not text") << R"({"tags":["a",1],)" + dates + "}" << u"FAIL"_s;
        QTest::newRow("tags a text") << R"({"tags":"a",)" + dates + "}" << u"FAIL"_s;
        QTest::newRow("flag as text") << R"({"isPrivate":"yes",)" + dates + "}" << u"FAIL"_s;
        // Both dates are required, and a null or unreadable one counts as a failure too. No
        // current time is put in their place.
        QTest::newRow("no createdAt") << QByteArray(R"({"updatedAt":"2026-03-01T10:00:00Z"})") << u"FAIL"_s;
        QTest::newRow("no updatedAt") << QByteArray(R"({"createdAt":"2026-03-01T10:00:00Z"})") << u"FAIL"_s;
        QTest::newRow("null createdAt") << QByteArray(R"({"createdAt":null,"updatedAt":"2026-03-01T10:00:00Z"})")
                                        << u"FAIL"_s;
        QTest::newRow("unreadable date") << QByteArray(
                                                R"({"createdAt":"yesterday","updatedAt":"2026-03-01T10:00:00Z"})")
                                         << u"FAIL"_s;
    }
    void noteReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        // Both directions are covered: a row that should fail but reads compares its text with
        // "FAIL" and is reported, and a row that should read but throws is caught below and
        // compared the other way round. An exception of another type is not caught here and fails
        // the test.
        try {
            const Note note = Note::fromJson(object(json));
            QCOMPARE(note.tags.join(u',') + u'|' + (note.isPrivate ? u"true"_s : u"false"_s) + u'|' + note.ownerId,
                     expected);
            // An offset reads as the same instant in UTC.
            QCOMPARE(note.updatedAt, QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC));
        } catch (const JsonRecordError &) {
            QCOMPARE(u"FAIL"_s, expected);
        }
    }

    void noteWritesItsKeysInOrder()
    {
        // The note is built without ownerId, userId or isPrivate, yet their keys are looked for as
        // well: the written text is expected to name them even when the source did not.
        const Note note = Note::fromJson(noteJson(u"n1"_s, {u"x"_s}));
        const QByteArray text = note.toJson().toByteArray();
        // Starting at -1 lets the first key sit at index 0. indexOf() gives -1 for a key that is
        // missing, which is not greater than the last position, so the one check below catches
        // both a missing key and one out of order.
        qsizetype at = -1;
        // The quotes are part of the search text, so "id" is not found inside "ownerId". Order has
        // to be checked on the text, because a parsed QJsonObject sorts its keys and would hide
        // it.
        for (const char *key : {"\"id\"", "\"title\"", "\"content\"", "\"ownerId\"", "\"userId\"", "\"tags\"",
                                "\"isPrivate\"", "\"createdAt\"", "\"updatedAt\""}) {
            const qsizetype next = text.indexOf(key);
            QVERIFY2(next > at, key);
            at = next;
        }
        QCOMPARE(Note::fromJson(QJsonDocument::fromJson(text).object()).createdAt, note.createdAt);
    }

    void notePreview_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shownLength");
        QTest::addColumn<bool>("ellipsis");
        // The limit is 100 characters: 100 are shown whole, while 101 are cut to the first 100 and
        // followed by three dots, 103 in all.
        QTest::newRow("99") << 99 << 99 << false;
        QTest::newRow("100") << 100 << 100 << false;
        QTest::newRow("101") << 101 << 100 << true;
    }
    void notePreview()
    {
        QFETCH(int, length);
        QFETCH(int, shownLength);
        QFETCH(bool, ellipsis);
        Note note;
        // The letters run a to z and start over, so index 25 is z and index 26 is a again. With
        // one repeated letter, a preview taken from the wrong place would look the same as the
        // right one.
        for (int i = 0; i < length; ++i)
            note.content.append(QChar(u'a' + i % 26));
        QCOMPARE(note.contentPreview(), note.content.left(shownLength) + (ellipsis ? u"..."_s : QString()));
    }

    void noteAge_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("expected");
        // The rows sit on both sides of each change of unit and show that ages round down: 3599
        // seconds are 59 minutes, 90 minutes are 1 hour, 26 hours are 1 day. Days are the largest
        // unit here, so 45 days are not turned into months, and a creation time in the future
        // reads as "Just now".
        QTest::newRow("30 s") << qint64(30) << u"Just now"_s;
        QTest::newRow("59 s") << qint64(59) << u"Just now"_s;
        QTest::newRow("60 s") << qint64(60) << u"1m ago"_s;
        QTest::newRow("59 min 59 s") << qint64(3599) << u"59m ago"_s;
        QTest::newRow("90 min") << qint64(90 * 60) << u"1h ago"_s;
        QTest::newRow("23 h 59 min") << qint64(86399) << u"23h ago"_s;
        QTest::newRow("26 h") << qint64(26 * 3600) << u"1d ago"_s;
        QTest::newRow("45 days") << qint64(45 * 86400) << u"45d ago"_s;
        QTest::newRow("in the future") << qint64(-7200) << u"Just now"_s;
    }
    void noteAge()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, expected);
        Note note;
        // A fixed creation time, with the clock passed in as an argument, keeps the result free of
        // the real time of day.
        note.createdAt = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        // The clock as a local time, as the page passes it.
        QCOMPARE(note.formattedCreatedAt(note.createdAt.addSecs(secondsAgo).toLocalTime()), expected);
    }

    // ---- notes: the repository and the service ----

    void notesListQuery_data()
    {
        QTest::addColumn<std::optional<QString>>("search");
        QTest::addColumn<std::optional<QString>>("sent"); // the "search" value, none when absent
        // An absent and an empty search both leave the key out of the query. A search with blanks
        // around it goes out unchanged, in contrast to the memory search, which is trimmed.
        QTest::newRow("no search") << std::optional<QString>() << std::optional<QString>();
        QTest::newRow("empty search") << std::optional<QString>(u""_s) << std::optional<QString>();
        QTest::newRow("blanks kept") << std::optional<QString>(u" pie "_s) << std::optional<QString>(u" pie "_s);
    }
    void notesListQuery()
    {
        QFETCH(std::optional<QString>, search);
        QFETCH(std::optional<QString>, sent);
        // The numbers fit together: with 25 notes to a page, a total of 27 leaves 2 for page 2,
        // which is what the answer carries.
        m_backend.on(u"GET"_s, u"/notes"_s,
                     success(QJsonObject{
                         {u"items"_s, QJsonArray{noteJson(u"n1"_s), noteJson(u"n2"_s)}},
                         {u"pagination"_s,
                          QJsonObject{{u"page"_s, 2}, {u"limit"_s, 25}, {u"total"_s, 27}, {u"hasMore"_s, false}}}}));
        const auto page = QCoro::waitFor(test::services().notes().getNotes(nullptr, PaginationParams{2, 25}, search));
        QCOMPARE(page.items.size(), 2);
        QCOMPARE(page.items.at(1).id, u"n2"_s);
        QCOMPARE(page.pagination.total, 27);
        // The fetched column named sent hides the member function of the same name, so the call
        // needs "this->".
        const FakeRequest request = this->sent().constLast();
        QCOMPARE(request.queryValue(u"page"_s), u"2"_s);
        QCOMPARE(request.queryValue(u"limit"_s), u"25"_s);
        // An absent key and an empty value are different requests but read the same through a
        // value lookup, so presence is checked on its own first. The value is then compared fully
        // decoded, which turns an encoded blank back into a blank.
        QCOMPARE(request.query.hasQueryItem(u"search"_s), sent.has_value());
        if (sent)
            QCOMPARE(request.query.queryItemValue(u"search"_s, QUrl::FullyDecoded), *sent);
    }

    void notesListFailures()
    {
        // Not "success": an empty page that still names the page asked for.
        m_backend.on(u"GET"_s, u"/notes"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}}));
        // Page 3 with a limit of 25 is asked for because neither number is in the answer: if both
        // come back, they were taken from the request.
        const auto empty = QCoro::waitFor(test::services().notes().getNotes(nullptr, PaginationParams{3, 25}));
        QVERIFY(empty.items.isEmpty());
        QCOMPARE(empty.pagination.page, 3);
        QCOMPARE(empty.pagination.limit, 25);
        QCOMPARE(empty.pagination.total, 0);
        QVERIFY(!empty.pagination.hasNext);

        // One note without its dates fails the whole page, and the page is told.
        m_backend.clearRoutes();
        // The first note in the list is sound, so the failure shows that a readable neighbour does
        // not rescue the page. The routes were cleared before, so the outcome does not hang on
        // which of two routes for the same path would win.
        QJsonObject undated = noteJson(u"n2"_s);
        undated.remove(u"createdAt"_s);
        m_backend.on(u"GET"_s, u"/notes"_s, success(QJsonObject{{u"items"_s, QJsonArray{noteJson(u"n1"_s), undated}}}));
        QVERIFY(failsWith<JsonRecordError>(test::services().notes().getNotes(nullptr, PaginationParams{1, 25})));

        // So does a server failure.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/notes"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        // Here it is enough that the call fails, whatever the exception type. The undated note
        // above is held to JsonRecordError.
        QVERIFY(failureOf(test::services().notes().getNotes(nullptr, PaginationParams{1, 25})));
    }

    void noteReadsOne_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("found");
        QTest::newRow("success")
            << QByteArray(
                   R"({"status":"success","data":{"id":"n 1/2","createdAt":"2026-03-01T10:00:00Z","updatedAt":"2026-03-01T10:00:00Z"}})")
            << true;
        QTest::newRow("another status") << QByteArray(R"({"status":"error","data":{}})") << false;
        // The same undated note that fails a whole list page is "not found" when it is read alone:
        // getNote gives an empty optional where getNotes throws.
        QTest::newRow("undated") << QByteArray(R"({"status":"success","data":{"id":"n1"}})") << false;
    }
    void noteReadsOne()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, found);
        m_backend.on(u"GET"_s, u"/notes/*"_s, FakeResponse::json(object(body)));
        // The id holds a blank and a slash on purpose. Left unencoded, the slash would split it
        // into two path segments and the request would address something else.
        const std::optional<Note> note = QCoro::waitFor(test::services().notes().getNote(nullptr, u"n 1/2"_s));
        QCOMPARE(note.has_value(), found);
        // The id goes out as one segment.
        QCOMPARE(sent().constLast().target, QByteArray("/notes/n%201%2F2"));
    }

    void serviceRefusalsSendNothing_data()
    {
        // Columns that an operation does not use are left as null strings; the branch for "get",
        // for example, looks at the id alone.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::newRow("get: blank id") << u"get"_s << u"  "_s << QString() << QString();
        // "." and ".." survive percent-encoding unchanged, and URL normalisation treats them as
        // steps in the path: "/notes/.." is no longer below "/notes". They are refused like blank
        // ids, before a request is built.
        QTest::newRow("get: dot segment") << u"get"_s << u".."_s << QString() << QString();
        QTest::newRow("delete: blank id") << u"delete"_s << u""_s << QString() << QString();
        QTest::newRow("delete: dot segment") << u"delete"_s << u"."_s << QString() << QString();
        QTest::newRow("create: blank title") << u"create"_s << QString() << u" \t"_s << u"Body"_s;
        QTest::newRow("create: blank content") << u"create"_s << QString() << u"Title"_s << u"\n"_s;
        QTest::newRow("update: blank id, blank title") << u"update"_s << u" "_s << u" "_s << u"Body"_s;
        QTest::newRow("update: blank title") << u"update"_s << u"n1"_s << u""_s << u"Body"_s;
        QTest::newRow("update: blank content") << u"update"_s << u"n1"_s << u"Title"_s << u" "_s;
        QTest::newRow("update: dot segment") << u"update"_s << u".."_s << u"Title"_s << u"Body"_s;
    }
    void serviceRefusalsSendNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(QString, content);
        // This route answers success for any method and path. A request that slipped out would
        // make the call succeed, so a refusal seen here has to come from the client side.
        m_backend.on(u"*"_s, u"/*"_s, success(noteJson(u"n1"_s)));
        bool answered = true;
        if (operation == u"get")
            answered = QCoro::waitFor(test::services().notes().getNote(nullptr, id)).has_value();
        else if (operation == u"delete")
            answered = QCoro::waitFor(test::services().notes().deleteNote(id));
        else if (operation == u"create")
            answered = QCoro::waitFor(test::services().notes().createNote(title, content, {}, false)).has_value();
        else
            answered = QCoro::waitFor(test::services().notes().updateNote(id, title, content, {}, false)).has_value();
        QVERIFY(!answered);
        // The network is settled before counting, so that a request still under way is not missed
        // and the 0 below means that nothing was sent.
        QVERIFY(settleNetwork(m_backend, false));
        QCOMPARE(sent().size(), 0);
    }

    void noteSavesSendTrimmedTextAndTags_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("create") << u"create"_s << u"POST"_s << QByteArray("/notes");
        // Title and content are trimmed but the id is not: " n1" goes out as %20n1, because a
        // changed id would name another note.
        QTest::newRow("update, id untrimmed") << u"update"_s << u"PUT"_s << QByteArray("/notes/%20n1");
    }
    void noteSavesSendTrimmedTextAndTags()
    {
        QFETCH(QString, operation);
        QFETCH(QString, method);
        QFETCH(QByteArray, target);
        m_backend.on(method, u"/notes*"_s, success(noteJson(u"n1"_s)));
        // Tags are trimmed, put in lower case, and then freed of blanks and repeats. "Work" gives
        // work, "  work " gives work again and is dropped, "  " is dropped, and "Ideas" gives
        // ideas, so ["work","ideas"] goes out in first-seen order.
        const QStringList tags{u"Work"_s, u"  work "_s, u"  "_s, u"Ideas"_s};
        const std::optional<Note> saved =
            operation == u"create"
                ? QCoro::waitFor(test::services().notes().createNote(u"  Lunch menu "_s, u"\nSoup\n"_s, tags, true))
                : QCoro::waitFor(
                      test::services().notes().updateNote(u" n1"_s, u"  Lunch menu "_s, u"\nSoup\n"_s, tags, true));
        QVERIFY(saved);
        const FakeRequest request = sent().constLast();
        QCOMPARE(request.method, method);
        QCOMPARE(request.target, target);
        // The body is compared as bytes, which pins the order of the keys and rules out extra
        // ones. A comparison of parsed objects would let a changed order pass.
        QCOMPARE(request.body,
                 QByteArray(R"({"title":"Lunch menu","content":"Soup","tags":["work","ideas"],"isPrivate":true})"));
    }

    void noteDeleteReadsTheEnvelope_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("deleted");
        // A 200 alone does not mean deleted; the envelope has to say "success" as well. A 404 is
        // reported as false and not as an exception, so the caller has one kind of answer to deal
        // with.
        QTest::newRow("success") << 200 << QByteArray(R"({"status":"success"})") << true;
        QTest::newRow("another status") << 200 << QByteArray(R"({"status":"error"})") << false;
        QTest::newRow("404") << 404 << QByteArray(R"({"status":"error"})") << false;
    }
    void noteDeleteReadsTheEnvelope()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, deleted);
        m_backend.on(u"DELETE"_s, u"/notes/:id"_s, answer(status, body));
        QCOMPARE(QCoro::waitFor(test::services().notes().deleteNote(u"n1"_s)), deleted);
    }

    void bulkDelete_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // empty: the answer body comes back
        QTest::newRow("success") << 200 << QByteArray(R"({"status":"success","message":"2 notes deleted"})")
                                 << QString();
        // A 200 whose envelope is not "success" is turned into an error here, unlike deleteNote,
        // which returns false. The prefix is expected twice in the text.
        QTest::newRow("refused")
            << 200 << QByteArray(R"({"status":"error","message":"no"})")
            << u"Failed to perform bulk action: Failed to perform bulk action: Bulk action failed"_s;
        // This row holds just the prefix, and the test uses startsWith(), so the part of the
        // message that follows a server error is left open.
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"Bulk store down"})")
                                      << u"Failed to perform bulk action: Failed to perform bulk action: "_s;
    }
    void bulkDelete()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        m_backend.on(u"POST"_s, u"/notes/bulk"_s, answer(status, body));
        // The ids are deliberately not in sorted order: n2 before n1 has to come out the same way
        // in the body.
        const QStringList ids{u"n2"_s, u"n1"_s};
        if (failure.isEmpty()) {
            const QJsonObject answered = QCoro::waitFor(test::services().notes().performBulkAction(ids));
            QCOMPARE(answered.value(u"message"_s).toString(), u"2 notes deleted"_s);
        } else {
            const std::optional<QString> text =
                failureText<NoteBulkActionError>(test::services().notes().performBulkAction(ids));
            QVERIFY(text);
            QVERIFY2(text->startsWith(failure), qPrintable(*text));
        }
        // This runs for the failing rows too, so the same request is expected whatever the answer
        // was. It is compared as a parsed object: the order of the ids counts, the order of the
        // two keys does not.
        QCOMPARE(sent().constLast().jsonObject(), object(R"({"noteIds":["n2","n1"],"action":"delete"})"));
    }

    void playbookRules_data()
    {
        QTest::addColumn<QByteArray>("tags");
        QTest::addColumn<QString>("expected"); // the rules' ids, or FAIL
        // A note counts as a rule when one of its tags starts with "playbook:". The match respects
        // case and does not trim, and the bare prefix with nothing after it is enough. The tag
        // does not have to be the first in the list.
        QTest::newRow("playbook:pricing") << QByteArray(R"(["pricing","playbook:pricing"])") << u"first,rule"_s;
        QTest::newRow("bare prefix") << QByteArray(R"(["playbook:"])") << u"first,rule"_s;
        QTest::newRow("capital P") << QByteArray(R"(["Playbook:pricing"])") << u"first"_s;
        QTest::newRow("prefix not at the start") << QByteArray(R"(["my playbook:x"])") << u"first"_s;
        QTest::newRow("leading blank") << QByteArray(R"([" playbook:x"])") << u"first"_s;
        // A note whose tags are a text would throw if it were read, as noteReads shows. Here it is
        // just left out, which shows that the filter works on the raw JSON before a note is built.
        QTest::newRow("a text, not a list") << QByteArray(R"("playbook:x")") << u"first"_s;
        QTest::newRow("no tags") << QByteArray("[]") << u"first"_s;
        // Non-text elements do not count in the filter, but the note itself does not read.
        QTest::newRow("number only: dropped") << QByteArray("[3]") << u"first"_s;
        // One text tag with the prefix lets the note through the filter, and then the 3 beside it
        // makes the note fail to read. That failure ends the whole listing, including the sound
        // rule before it.
        QTest::newRow("number beside a rule: fails") << QByteArray(R"([3,"playbook:staff"])") << u"FAIL"_s;
    }
    void playbookRules()
    {
        QFETCH(QByteArray, tags);
        QFETCH(QString, expected);
        QJsonObject candidate = noteJson(u"rule"_s);
        candidate.insert(u"tags"_s, value(tags));
        // The 7 is not an object and has to be skipped without failing the list. "first" is a rule
        // in each row, so a result of "first" means that the candidate was dropped, while an empty
        // one would mean that the listing broke.
        const QJsonArray items{QJsonValue(7), noteJson(u"first"_s, {u"playbook:a"_s}), candidate};
        m_backend.on(u"GET"_s, u"/notes"_s, success(QJsonObject{{u"items"_s, items}}));
        QList<PlaybookNoteEntry> rules;
        // failureOf() reports the exception and not the value, so the coroutine stores its list
        // through a pointer. "rules" is declared before the call and outlives the task, which the
        // pointer depends on.
        const auto list = [](QList<PlaybookNoteEntry> *out) -> QCoro::Task<void> {
            auto t = test::services().notes().listPlaybookNotes(nullptr);
            *out = co_await std::move(t);
        };
        const std::exception_ptr failure = failureOf(list(&rules));
        QStringList ids;
        for (const PlaybookNoteEntry &rule : std::as_const(rules))
            ids << rule.note.id;
        // A failure wins over the list of ids, so a row that expects ids cannot pass when the call
        // threw.
        QCOMPARE(failure ? u"FAIL"_s : ids.join(u','), expected);
        const FakeRequest request = sent().constLast();
        // One page of 200 is asked for, with the filtering done on what comes back. The request
        // carries the same query in each row, also in the one that fails.
        QCOMPARE(request.queryValue(u"page"_s), u"1"_s);
        QCOMPARE(request.queryValue(u"limit"_s), u"200"_s);
    }

    void playbookListOtherShapesAreEmpty_data()
    {
        QTest::addColumn<QByteArray>("body");
        // A body without a usable list gives no rules and no exception: a wrong status, a "data"
        // that is a list, or an object without "items".
        QTest::newRow("another status") << QByteArray(R"({"status":"error","data":{"items":[]}})");
        QTest::newRow("data a list") << QByteArray(R"({"status":"success","data":[]})");
        QTest::newRow("no items") << QByteArray(R"({"status":"success","data":{}})");
    }
    void playbookListOtherShapesAreEmpty()
    {
        QFETCH(QByteArray, body);
        m_backend.on(u"GET"_s, u"/notes"_s, FakeResponse::json(object(body)));
        QVERIFY(QCoro::waitFor(test::services().notes().listPlaybookNotes(nullptr)).isEmpty());
    }

    void playbookEntryReadsSubjectAndWindow()
    {
        // The subject name and the validity window sit inside "metadata", while subjectId sits at
        // the top level of the note.
        QJsonObject json = noteJson(u"r1"_s, {u"playbook:pricing"_s});
        json.insert(u"subjectId"_s, u""_s);
        json.insert(
            u"metadata"_s,
            object(R"({"subjectName":"  Dining room ","validity":{"from":"2026-04-01T00:00:00Z","until":"soon"}})"));
        const PlaybookNoteEntry entry = PlaybookNoteEntry::fromJson(json);
        // An empty subjectId counts as none.
        QVERIFY(!entry.subjectId);
        QCOMPARE(entry.subjectName, std::optional<QString>(u"Dining room"_s));
        QCOMPARE(entry.validFrom, std::optional<QDateTime>(QDateTime(QDate(2026, 4, 1), QTime(0, 0), Qt::UTC)));
        // "soon" is not a date, and the window's end is just left open. This is more lenient than
        // the note's own createdAt, where an unreadable date throws.
        QVERIFY(!entry.validUntil);
    }

    // ---- subjects ----

    void subjectCategories_data()
    {
        // The column holds a JSON value and not a string, so that a null can be fed in as well.
        QTest::addColumn<QJsonValue>("text");
        QTest::addColumn<QString>("label");
        QTest::newRow("person") << QJsonValue(u"person"_s) << u"Person"_s;
        // Case does not matter, but blanks do: "Media_Outlet" is recognised and " person" is not.
        // Whatever is not recognised, null and the empty text included, ends up as "Other".
        QTest::newRow("Media_Outlet") << QJsonValue(u"Media_Outlet"_s) << u"Publication"_s;
        QTest::newRow("ORGANIZATION") << QJsonValue(u"ORGANIZATION"_s) << u"Organisation"_s;
        QTest::newRow("region") << QJsonValue(u"region"_s) << u"Place / region"_s;
        QTest::newRow("self") << QJsonValue(u"Self"_s) << u"You / your org"_s;
        QTest::newRow("phenomenon") << QJsonValue(u"PHENOMENON"_s) << u"Ongoing situation"_s;
        QTest::newRow("leading blank") << QJsonValue(u" person"_s) << u"Other"_s;
        QTest::newRow("empty") << QJsonValue(u""_s) << u"Other"_s;
        QTest::newRow("null") << QJsonValue() << u"Other"_s;
        QTest::newRow("unknown") << QJsonValue(u"VENUE"_s) << u"Other"_s;
    }
    void subjectCategories()
    {
        QFETCH(QJsonValue, text);
        QFETCH(QString, label);
        QCOMPARE(subjectSpecCategoryLabel(subjectSpecCategoryFromString(text)), label);
    }

    void subjectReadsChecked_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // id|name|label|aliases|metadata, or FAIL
        // A numeric id and aliases that are not text are turned into text: 42 gives "42", 1 gives
        // "1", true gives "true". The name, the category and the canonical id are strict, as the
        // later rows show.
        QTest::newRow("numeric id, aliases as text")
            << QByteArray(R"({"id":42,"name":"Nadia","category":"person","aliases":[1,"Nads",true]})")
            << u"42|Nadia|Person|1,Nads,true|-"_s;
        QTest::newRow("no category") << QByteArray(R"({"id":"s","metadata":{"k":1}})") << u"s||Other||k"_s;
        // Aliases that are not a list give an empty list without failing the subject, while
        // metadata that is not an object does fail it. A null canonicalId or metadata counts as
        // absent, shown as "-" for the metadata.
        QTest::newRow("aliases a text, nulls")
            << QByteArray(R"({"aliases":"x","canonicalId":null,"metadata":null})") << u"||Other||-"_s;
        QTest::newRow("numeric name") << QByteArray(R"({"name":5})") << u"FAIL"_s;
        QTest::newRow("numeric category") << QByteArray(R"({"category":1})") << u"FAIL"_s;
        QTest::newRow("numeric canonical id") << QByteArray(R"({"canonicalId":3})") << u"FAIL"_s;
        QTest::newRow("metadata a list") << QByteArray(R"({"metadata":[1]})") << u"FAIL"_s;
    }
    void subjectReadsChecked()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        try {
            const Subject s = Subject::fromJsonChecked(object(json));
            // The category is kept as raw text in the subject, so it goes through the same
            // conversion as in the test above before its label is compared. For metadata, just the
            // keys are shown.
            const QStringList parts{s.id, s.name,
                                    subjectSpecCategoryLabel(subjectSpecCategoryFromString(QJsonValue(s.category))),
                                    s.aliases.join(u','), s.metadata ? s.metadata->keys().join(u',') : u"-"_s};
            QCOMPARE(parts.join(u'|'), expected);
        } catch (const JsonRecordError &) {
            QCOMPARE(u"FAIL"_s, expected);
        }
    }

    void subjectList_data()
    {
        QTest::addColumn<int>("listStatus");
        QTest::addColumn<QByteArray>("listBody");
        QTest::addColumn<int>("fallbackStatus");
        QTest::addColumn<QByteArray>("fallbackBody");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("fellBack");
        // The fallback's answer has an id that none of the main answers use, so "op1" in the
        // result can come from nowhere but the second request.
        const QByteArray operated = R"({"data":[{"id":"op1","name":"Shop"}]})";
        // The 1 is read as "1", the text "x" is skipped because it is not an object, and b
        // follows. Neither oddity is a reason to fall back.
        QTest::newRow("data list") << 200 << QByteArray(R"({"data":[{"id":1,"name":"A"},"x",{"id":"b"}]})") << 200
                                   << operated << QStringList{u"1"_s, u"b"_s} << false;
        QTest::newRow("data items") << 200 << QByteArray(R"({"data":{"items":[{"id":"a"}]}})") << 200 << operated
                                    << QStringList{u"a"_s} << false;
        QTest::newRow("data subjects") << 200 << QByteArray(R"({"data":{"subjects":[{"id":"s"}]}})") << 200 << operated
                                       << QStringList{u"s"_s} << false;
        QTest::newRow("items null: subjects") << 200 << QByteArray(R"({"data":{"items":null,"subjects":[{"id":"s"}]}})")
                                              << 200 << operated << QStringList{u"s"_s} << false;
        // An empty list is a valid answer: someone who watches nothing must not be shown the
        // operated subjects instead.
        QTest::newRow("empty list is an answer")
            << 200 << QByteArray(R"({"data":[]})") << 200 << operated << QStringList{} << false;
        QTest::newRow("no list: fallback")
            << 200 << QByteArray(R"({"data":{}})") << 200 << operated << QStringList{u"op1"_s} << true;
        // One subject that does not read spoils the whole first list, so the fallback is asked
        // instead of showing the remaining subjects.
        QTest::newRow("numeric name: fallback") << 200 << QByteArray(R"({"data":[{"id":"a","name":5}]})") << 200
                                                << operated << QStringList{u"op1"_s} << true;
        QTest::newRow("404: fallback") << 404 << QByteArray(R"({"message":"no"})") << 200 << operated
                                       << QStringList{u"op1"_s} << true;
        QTest::newRow("500: fallback") << 500 << QByteArray(R"({"message":"down"})") << 200 << operated
                                       << QStringList{u"op1"_s} << true;
        // listSubjects gives an empty list even when both requests failed. The test of
        // loadSubjects further down covers how a caller can tell that apart from having no
        // subjects.
        QTest::newRow("both fail: empty") << 500 << QByteArray(R"({"message":"down"})") << 503
                                          << QByteArray(R"({"message":"down"})") << QStringList{} << true;
    }
    void subjectList()
    {
        QFETCH(int, listStatus);
        QFETCH(QByteArray, listBody);
        QFETCH(int, fallbackStatus);
        QFETCH(QByteArray, fallbackBody);
        QFETCH(QStringList, ids);
        QFETCH(bool, fellBack);
        m_backend.on(u"GET"_s, u"/subjects"_s, answer(listStatus, listBody));
        m_backend.on(u"GET"_s, u"/user/operates-subjects"_s, answer(fallbackStatus, fallbackBody));
        QCOMPARE(idsOf(QCoro::waitFor(SubjectRepository::listSubjects(nullptr))), ids);
        // The first request to the path is looked at, and their number is left open. For the
        // fallback the number itself is checked: 1 or 0.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/subjects"_s).constFirst().queryValue(u"limit"_s), u"100"_s);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/user/operates-subjects"_s).size(), fellBack ? 1 : 0);
    }

    void stopWatching_data()
    {
        QTest::addColumn<int>("status");         // of DELETE "/subjects/<id>"; 0 drops the connection
        QTest::addColumn<int>("fallbackStatus"); // of the operated subjects' DELETE
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("fellBack");
        QTest::newRow("200") << 200 << 204 << true << false;
        QTest::newRow("204") << 204 << 204 << true << false;
        // 404 and 405 lead to a second DELETE, under the operated subjects, and its outcome
        // decides the result. A 409, a 500 and a dropped connection are final: the subject may
        // exist there, so trying elsewhere could hide a real failure.
        QTest::newRow("404: fallback") << 404 << 204 << true << true;
        QTest::newRow("405: fallback") << 405 << 204 << true << true;
        QTest::newRow("405, fallback 404") << 405 << 404 << false << true;
        QTest::newRow("500: no fallback") << 500 << 204 << false << false;
        QTest::newRow("409: no fallback") << 409 << 204 << false << false;
        QTest::newRow("no answer: no fallback") << 0 << 204 << false << false;
    }
    void stopWatching()
    {
        QFETCH(int, status);
        QFETCH(int, fallbackStatus);
        QFETCH(bool, stopped);
        QFETCH(bool, fellBack);
        m_backend.on(u"DELETE"_s, u"/subjects/*"_s, answer(status, R"({"message":"x"})"));
        m_backend.on(u"DELETE"_s, u"/user/operates-subjects/*"_s, answer(fallbackStatus, QByteArray()));
        QCOMPARE(QCoro::waitFor(SubjectRepository::stopWatching(u"s 1/2"_s)), stopped);
        // Settling comes before the counting, so that a fallback sent late is still seen in the
        // rows that expect none.
        QVERIFY(settleNetwork(m_backend, false));
        const QList<FakeRequest> requests = sent();
        QCOMPARE(requests.constFirst().target, QByteArray("/subjects/s%201%2F2"));
        // The client may send a dropped request again; only the fallback's count matters here.
        const QList<FakeRequest> fallbacks = m_backend.requestsTo(u"DELETE"_s, u"/user/operates-subjects/*"_s);
        QCOMPARE(fallbacks.size(), fellBack ? 1 : 0);
        if (fellBack)
            QCOMPARE(fallbacks.constFirst().target, QByteArray("/user/operates-subjects/s%201%2F2"));
    }

    void stopWatchingRefusesUnsafeIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << QString();
        QTest::newRow("dot") << u"."_s;
        QTest::newRow("dot dot") << u".."_s;
    }
    void stopWatchingRefusesUnsafeIds()
    {
        QFETCH(QString, id);
        // A 204 for whatever is asked would count as success in stopWatching, so the false
        // expected below cannot come from the backend.
        m_backend.on(u"*"_s, u"/*"_s, FakeResponse::empty(204));
        QVERIFY(!QCoro::waitFor(SubjectRepository::stopWatching(id)));
        QVERIFY(settleNetwork(m_backend, false));
        QCOMPARE(sent().size(), 0);
    }

    // Only when neither list answered does the watch list read as failed, not as empty.
    void subjectListTellsAFailureFromNothing_data()
    {
        QTest::addColumn<int>("listStatus");
        QTest::addColumn<QByteArray>("listBody");
        QTest::addColumn<int>("fallbackStatus");
        QTest::addColumn<QByteArray>("fallbackBody");
        QTest::addColumn<bool>("failed");
        QTest::newRow("both 500") << 500 << QByteArray(R"({"message":"down"})") << 500
                                  << QByteArray(R"({"message":"down"})") << true;
        // Both requests got a 200, but neither body holds a list: {} has none and 7 is no
        // container at all. That counts as a failure just as two server errors do.
        QTest::newRow("neither readable")
            << 200 << QByteArray(R"({"data":{}})") << 200 << QByteArray(R"({"data":7})") << true;
        QTest::newRow("one 500, fallback answers")
            << 500 << QByteArray(R"({"message":"down"})") << 200 << QByteArray(R"({"data":[]})") << false;
        // The first list answered, so the 500 prepared for the fallback does not matter and the
        // result is a true "nothing watched".
        QTest::newRow("an empty watch list")
            << 200 << QByteArray(R"({"data":[]})") << 500 << QByteArray(R"({"message":"down"})") << false;
    }
    void subjectListTellsAFailureFromNothing()
    {
        QFETCH(int, listStatus);
        QFETCH(QByteArray, listBody);
        QFETCH(int, fallbackStatus);
        QFETCH(QByteArray, fallbackBody);
        QFETCH(bool, failed);
        m_backend.on(u"GET"_s, u"/subjects"_s, answer(listStatus, listBody));
        m_backend.on(u"GET"_s, u"/user/operates-subjects"_s, answer(fallbackStatus, fallbackBody));
        // The subjects are empty in all four rows, so the failure field is what separates "nothing
        // there" from "could not be read". A caller that looks just at the list loses that
        // difference.
        const SubjectListResult result = QCoro::waitFor(SubjectRepository::loadSubjects(nullptr));
        QCOMPARE(result.failure.has_value(), failed);
        QVERIFY(result.subjects.isEmpty());
    }

    // ---- memory ----

    void memoryInventoryReads_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // the four sections' items, or what the call threw
        QTest::addColumn<bool>("raw");         // the body goes out as written, not as Qt writes it
        // Two kinds of failure are told apart: a body or "data" of the wrong shape gives a
        // DioException with a message, while a single item with a wrong type gives a
        // JsonRecordError.
        QTest::newRow("a list body") << QByteArray(R"([{"data":{}}])")
                                     << u"failed: Unexpected memory inventory response shape"_s << false;
        QTest::newRow("plain text") << QByteArray(R"("hello")")
                                    << u"failed: Unexpected memory inventory response shape"_s << false;
        QTest::newRow("data a list") << QByteArray(R"({"data":[]})") << u"failed: Memory inventory missing data field"_s
                                     << false;
        QTest::newRow("no data") << QByteArray(R"({"status":"success"})")
                                 << u"failed: Memory inventory missing data field"_s << false;
        QTest::newRow("a number title") << QByteArray(R"({"data":{"playbook":{"items":[{"id":"a","title":5}]}}})")
                                        << u"record error"_s << false;
        QTest::newRow("a numeric id") << QByteArray(R"({"data":{"pendingReview":{"items":[{"id":7}]}}})")
                                      << u"record error"_s << false;
        QTest::newRow("tags not a list") << QByteArray(R"({"data":{"topicBriefs":{"items":[{"id":"a","tags":"x"}]}}})")
                                         << u"record error"_s << false;
        QTest::newRow("only the playbook")
            << QByteArray(R"({"data":{"playbook":{"items":[{"id":"r1","title":" Rule ","content":"Be kind"}],
                                                "total":1}}})")
            << u"-|r1:Rule:Be kind|-|-"_s << false;
        // An object without the known sections is a valid, empty inventory. Just above, a missing
        // "data" or one that is a list is an error.
        QTest::newRow("none of the four keys: empty")
            << QByteArray(R"({"data":{"other":{}}})") << u"-|-|-|-"_s << false;
        // In dailyBriefs the 1, the "x" and the null are skipped; the blank title becomes
        // "(Untitled)" with an empty id, which gives ":(Untitled):", and b follows with its
        // content. The other two sections have the wrong shape, a bare list and an "items" that is
        // an object, and count as empty.
        QTest::newRow("odd entries skipped, titles defaulted")
            << QByteArray(R"({"data":{"dailyBriefs":{"items":[1,"x",null,{"title":"  "},{"id":"b","content":"c"}]},
                                    "pendingReview":[{"id":"no"}],"topicBriefs":{"items":{"id":"no"}}}})")
            << u"-|-|-|:(Untitled):,b:(Untitled):c"_s << false;
        // The sections are sent in the reverse of the order shown, so the result depends on their
        // keys and not on where they stand in the body.
        QTest::newRow("all four, in order")
            << QByteArray(R"({"data":{"dailyBriefs":{"items":[{"id":"d"}]},"topicBriefs":{"items":[{"id":"t"}]},
                                    "playbook":{"items":[{"id":"p"}]},"pendingReview":{"items":[{"id":"c"}]}}})")
            << u"c:(Untitled):|p:(Untitled):|t:(Untitled):|d:(Untitled):"_s << false;
        // The sections of a large answer are parsed apart: what they hold does not confuse that.
        QTest::newRow("brackets and quotes in texts")
            << QByteArray("{\"data\":{\"playbook\":{\"items\":[{\"id\":\"r}1\",\"title\":\"a \\\"q\\\" [x]\","
                          "\"content\":\"{not} \\\\\\\" end\"}]}}}")
            << u"-|r}1:a \"q\" [x]:{not} \\\" end|-|-"_s << false;
        QTest::newRow("spaces between everything")
            << QByteArray(" { \"data\" : { \"playbook\" : { \"items\" : [ { \"id\" : \"p\" } ] } } }\n")
            << u"-|p:(Untitled):|-|-"_s << true;
        QTest::newRow("an escaped key") << QByteArray(R"({"data":{"play\u0062ook":{"items":[{"id":"p"}]}}})")
                                        << u"-|p:(Untitled):|-|-"_s << true;
        // The comma before the closing bracket makes the section invalid, which has to fail the
        // whole answer and not leave the playbook empty. Broken JSON can only be sent raw, since
        // value() could not parse it.
        QTest::newRow("broken inside a section") << QByteArray(R"({"data":{"playbook":{"items":[{"id":"p",]}}})")
                                                 << u"failed: Unexpected memory inventory response shape"_s << true;
        // The quote after p} is missing, so the closing brackets belong to the text and the
        // section has no end. Scanning for its end has to stop with the input and report the bad
        // shape.
        QTest::newRow("a string never closed") << QByteArray("{\"data\":{\"playbook\":{\"items\":[{\"id\":\"p}]}}}")
                                               << u"failed: Unexpected memory inventory response shape"_s << true;
    }
    void memoryInventoryReads()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QFETCH(bool, raw);
        m_backend.on(u"GET"_s, u"/notes/memory"_s,
                     raw ? FakeResponse::text(200, body, "application/json") : FakeResponse::json(200, value(body)));
        // Writes an inventory as one line in the order pendingReview, playbook, topicBriefs,
        // dailyBriefs, with "-" for an empty section. Each item is id:title:content, so an item
        // without content ends in a colon.
        const auto show = [](const MemoryInventory &inventory) {
            QStringList sections;
            for (const MemorySection *s :
                 {&inventory.pendingReview, &inventory.playbook, &inventory.topicBriefs, &inventory.dailyBriefs}) {
                QStringList items;
                for (const MemoryNote &n : s->items)
                    items << n.id + u':' + n.title + u':' + n.content;
                sections << (items.isEmpty() ? u"-"_s : items.join(u','));
            }
            return sections.join(u'|');
        };
        // Turns the exception into the text used in the table. A record error is reduced to a
        // fixed word, so its wording is not pinned, while the message of a DioException is. Other
        // types become "unexpected", which no row expects.
        const auto describe = [](const std::exception_ptr &failure) -> QString {
            try {
                std::rethrow_exception(failure);
            } catch (const JsonRecordError &) {
                return u"record error"_s;
            } catch (const DioException &e) {
                return u"failed: "_s + e.message();
            } catch (...) {
                return u"unexpected"_s;
            }
        };
        QCOMPARE(runToLine<MemoryInventory>(MemoryApi::getInventory(nullptr), show, describe), expected);
    }

    void memorySearchGoesOutTrimmed_data()
    {
        QTest::addColumn<std::optional<QString>>("search");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("none") << std::optional<QString>() << QByteArray("/notes/memory");
        // A search of blanks alone is trimmed to nothing and then left out, so it gives the same
        // target as no search, without a dangling "?search=".
        QTest::newRow("only spaces") << std::optional<QString>(u"   "_s) << QByteArray("/notes/memory");
        QTest::newRow("trimmed") << std::optional<QString>(u"  oat milk "_s)
                                 << QByteArray("/notes/memory?search=oat%20milk");
    }
    void memorySearchGoesOutTrimmed()
    {
        QFETCH(std::optional<QString>, search);
        QFETCH(QByteArray, target);
        m_backend.on(u"GET"_s, u"/notes/memory"_s, success(QJsonObject{}));
        QVERIFY(QCoro::waitFor(MemoryApi::getInventory(nullptr, search)).isEmpty());
        // The raw target is compared, not the decoded query: the inner blank has to go out as %20.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/notes/memory"_s).constFirst().target, target);
    }

    // A rule's edit sends exactly its two keys, in order; its removal sends no body. The id is
    // one encoded segment, and an id that cannot be one sends nothing.
    void memoryRuleEditsAndRemovals()
    {
        m_backend.on(u"*"_s, u"/notes/*"_s, success(QJsonObject{}));
        // The empty title is sent as it is. The note service, by contrast, refuses an update with
        // a blank title before sending.
        QVERIFY(!failureOf(MemoryApi::updatePlaybook(u"r 1/2"_s, u""_s, u"Be kind"_s)));
        QVERIFY(!failureOf(MemoryApi::deleteNote(u"r 1/2"_s)));
        // deleteNote returns no verdict here, so the refusal of the id shows up as a failure.
        // Three calls thus leave two recorded requests.
        QVERIFY(failureOf(MemoryApi::deleteNote(u".."_s)));
        QVERIFY(settleNetwork(m_backend, false));
        const QList<FakeRequest> requests = sent();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).method, u"PUT"_s);
        QCOMPARE(requests.at(0).target, QByteArray("/notes/r%201%2F2"));
        QCOMPARE(requests.at(0).body, QByteArray(R"({"title":"","content":"Be kind"})"));
        QCOMPARE(requests.at(1).method, u"DELETE"_s);
        QCOMPARE(requests.at(1).target, QByteArray("/notes/r%201%2F2"));
        QVERIFY(requests.at(1).body.isEmpty());
    }

    // A refused edit reaches the caller.
    void memoryRuleFailureReachesTheCaller()
    {
        m_backend.on(u"PUT"_s, u"/notes/*"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        QVERIFY(failsWith<DioException>(MemoryApi::updatePlaybook(u"r1"_s, u"T"_s, u"C"_s)));
    }

    // ---- input streams ----

    void streamProviders_data()
    {
        QTest::addColumn<QJsonValue>("wire");
        QTest::addColumn<QString>("label");
        QTest::newRow("twitter") << QJsonValue(u"twitter"_s) << u"Twitter"_s;
        QTest::newRow("meta_ads") << QJsonValue(u"meta_ads"_s) << u"Meta Ads"_s;
        QTest::newRow("rtsp_camera") << QJsonValue(u"rtsp_camera"_s) << u"RTSP camera"_s;
        QTest::newRow("manual_csv") << QJsonValue(u"manual_csv"_s) << u"CSV upload"_s;
        QTest::newRow("connection") << QJsonValue(u"connection"_s) << u"Connected source"_s;
        // The wire text is matched exactly, with case. Neither "Twitter" nor "metaAds", which is
        // the name of the enumerator and not its wire text, is recognised, and both fall back to
        // the webhook provider.
        QTest::newRow("capitalised: unknown") << QJsonValue(u"Twitter"_s) << u"Webhook"_s;
        QTest::newRow("metaAds: unknown") << QJsonValue(u"metaAds"_s) << u"Webhook"_s;
        QTest::newRow("null") << QJsonValue() << u"Webhook"_s;
    }
    void streamProviders()
    {
        QFETCH(QJsonValue, wire);
        QFETCH(QString, label);
        QCOMPARE(inputStreamProviderLabel(inputStreamProviderFromWire(wire)), label);
    }

    // The declaration names, not the wire strings, are what a page tells the assistant.
    void streamMembersAsText()
    {
        QCOMPARE(memberText(InputStreamProvider::metaAds), u"InputStreamProvider.metaAds"_s);
        QCOMPARE(memberText(InputStreamProvider::webhookGeneric), u"InputStreamProvider.webhookGeneric"_s);
        QCOMPARE(memberText(InputStreamKind::manual), u"InputStreamKind.manual"_s);
        QCOMPARE(memberText(InputStreamWebhookMode::realtime), u"InputStreamWebhookMode.realtime"_s);
        QCOMPARE(memberText(InputStreamRowStatus::archived), u"InputStreamRowStatus.archived"_s);
    }

    void streamRowReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // name|provider label|kind|status|mode|window|tags, or FAIL
        // Without a usable name, one is put together as "provider: source". A name of blanks
        // counts as missing, and without a source the provider stands alone.
        QTest::newRow("name from provider and source")
            << QByteArray(R"({"provider":"twitter","source":"acme"})") << u"twitter: acme|Twitter|poll|active|-|-|"_s;
        QTest::newRow("name from provider alone")
            << QByteArray(R"({"provider":"twitter","name":"  "})") << u"twitter|Twitter|poll|active|-|-|"_s;
        QTest::newRow("nothing") << QByteArray("{}") << u"|Webhook|poll|active|-|-|"_s;
        // The name uses the provider text as received, while the provider field is the parsed
        // value. "Twitter" is therefore kept in the name even though the label says "Webhook".
        QTest::newRow("raw provider in the name")
            << QByteArray(R"({"provider":"Twitter","source":"x","kind":"webhook","status":"paused"})")
            << u"Twitter: x|Webhook|webhook|paused|-|-|"_s;
        // Kind and status ignore case: "CLOCK" and "Failed" are recognised. The provider just
        // above does not. The tag 1 becomes the text "1".
        QTest::newRow("trimmed name, tags as text")
            << QByteArray(R"({"name":" Press ","tags":[1,"a"],"kind":"CLOCK","status":"Failed"})")
            << u"Press|Webhook|clock|failed|-|-|1,a"_s;
        // Fractions are cut off, not rounded: 15.7 minutes are read as 15.
        QTest::newRow("config")
            << QByteArray(R"({"name":"n","config":{"webhookMode":"realtime","aggregationWindowMinutes":15.7}})")
            << u"n|Webhook|poll|active|realtime|15|"_s;
        QTest::newRow("config mode not text")
            << QByteArray(R"({"name":"n","config":{"webhookMode":3}})") << u"n|Webhook|poll|active|-|-|"_s;
        // An unknown kind becomes poll and an unknown status active, the same as when the keys are
        // missing. The rows after this one show that other fields fail the row when they have the
        // wrong type.
        QTest::newRow("unknown kind and status")
            << QByteArray(R"({"name":"n","kind":"STREAM","status":"DELETED"})") << u"n|Webhook|poll|active|-|-|"_s;
        QTest::newRow("cadence not a number") << QByteArray(R"({"cadenceMinutes":"60"})") << u"FAIL"_s;
        QTest::newRow("tags not a list") << QByteArray(R"({"tags":"a"})") << u"FAIL"_s;
        QTest::newRow("last error not text") << QByteArray(R"({"lastError":{}})") << u"FAIL"_s;
        QTest::newRow("subject name not text") << QByteArray(R"({"subject":{"name":2}})") << u"FAIL"_s;
    }
    void streamRowReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        // The two lists are indexed with the enum's number, so their order has to follow the order
        // in which InputStreamKind and InputStreamRowStatus declare their members. Moving or
        // inserting a member there without changing these lists gives wrong texts or an index out
        // of range.
        static const QStringList kinds{u"webhook"_s, u"poll"_s, u"clock"_s, u"push"_s, u"manual"_s};
        static const QStringList statuses{u"active"_s, u"paused"_s, u"failed"_s, u"archived"_s};
        try {
            const InputStreamRow row = InputStreamRow::fromJson(object(json));
            const QString mode = !row.webhookMode                                       ? u"-"_s
                                 : *row.webhookMode == InputStreamWebhookMode::realtime ? u"realtime"_s
                                                                                        : u"aggregated"_s;
            const QStringList parts{row.name,
                                    inputStreamProviderLabel(row.provider),
                                    kinds.at(int(row.kind)),
                                    statuses.at(int(row.status)),
                                    mode,
                                    row.aggregationWindowMinutes ? QString::number(*row.aggregationWindowMinutes)
                                                                 : u"-"_s,
                                    row.tags.join(u',')};
            QCOMPARE(parts.join(u'|'), expected);
        } catch (const JsonRecordError &) {
            QCOMPARE(u"FAIL"_s, expected);
        }
    }

    void streamRowOptionalTexts()
    {
        // Texts for display are trimmed and count as absent when nothing is left. The subject id
        // is kept as it came, blank included, because it is a key and not a text to show. The
        // cadence is cut to whole minutes: 90.9 gives 90.
        const InputStreamRow row = InputStreamRow::fromJson(object(
            R"({"displayName":"  ","description":" Local news ","subjectId":" s1","subject":{"name":" "},"cadenceMinutes":90.9})"));
        QVERIFY(!row.displayName);
        QCOMPARE(row.description, std::optional<QString>(u"Local news"_s));
        QCOMPARE(row.subjectId, std::optional<QString>(u" s1"_s));
        QVERIFY(!row.subjectName);
        QCOMPARE(row.cadenceMinutes, std::optional<int>(90));
    }

    void cadencePhrases_data()
    {
        // The kind is stored as a plain int and cast back in the test body, so the enum needs no
        // declaration as a meta type.
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::optional<int>>("minutes");
        QTest::addColumn<QString>("expected");
        const int poll = int(InputStreamKind::poll);
        QTest::newRow("poll, none") << poll << std::optional<int>() << u"Check on a cadence"_s;
        // The largest unit that divides the minutes evenly is used: 120 gives 2 hours and 2880
        // gives 2 days, while 90 is not a whole number of hours and stays in minutes. By the same
        // rule 0 reads as 0 days. A single hour or day drops its number, but a single minute keeps
        // it.
        QTest::newRow("poll, 0") << poll << std::optional<int>(0) << u"Check every 0 days"_s;
        QTest::newRow("poll, 1") << poll << std::optional<int>(1) << u"Check every 1 min"_s;
        QTest::newRow("poll, 60") << poll << std::optional<int>(60) << u"Check every hour"_s;
        QTest::newRow("poll, 90") << poll << std::optional<int>(90) << u"Check every 90 min"_s;
        QTest::newRow("poll, 120") << poll << std::optional<int>(120) << u"Check every 2 hours"_s;
        QTest::newRow("poll, 1440") << poll << std::optional<int>(1440) << u"Check every day"_s;
        QTest::newRow("poll, 2880") << poll << std::optional<int>(2880) << u"Check every 2 days"_s;
        // The minutes matter for polling alone: the webhook row passes 60 and the manual row 5,
        // and neither number appears in the phrase.
        QTest::newRow("webhook, 60") << int(InputStreamKind::webhook) << std::optional<int>(60) << u"Push when ready"_s;
        QTest::newRow("clock") << int(InputStreamKind::clock) << std::optional<int>() << u"On schedule"_s;
        QTest::newRow("push") << int(InputStreamKind::push) << std::optional<int>() << u"Stay connected"_s;
        QTest::newRow("manual") << int(InputStreamKind::manual) << std::optional<int>(5) << u"When you upload"_s;
    }
    void cadencePhrases()
    {
        QFETCH(int, kind);
        QFETCH(std::optional<int>, minutes);
        QFETCH(QString, expected);
        QCOMPARE(describeWithCadence(InputStreamKind(kind), minutes), expected);
    }

    void streamList_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("total");
        // Three rows and a 7 that is no object. Without a total from the server the rows that were
        // read are counted, so the result is 3 and not 4.
        const QByteArray three = R"([{"id":"a"},{"id":"b"},{"id":"c"},7])";
        QTest::newRow("rows counted") << R"({"status":"ok","data":{"items":)" + three + "}}" << 3 << 3;
        QTest::newRow("server total") << R"({"status":"ok","data":{"total":40,"items":)" + three + "}}" << 3 << 40;
        QTest::newRow("items absent") << QByteArray(R"({"status":"ok","data":{}})") << 0 << 0;
        // The status has to be "ok". The "success" that notes use is not accepted here and gives
        // an empty list without an exception.
        QTest::newRow("another envelope") << R"({"status":"success","data":{"items":)" + three + "}}" << 0 << 0;
        QTest::newRow("data a list") << R"({"status":"ok","data":)" + three + "}" << 0 << 0;
    }
    void streamList()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, rows);
        QFETCH(int, total);
        m_backend.on(u"GET"_s, u"/bios/input-streams"_s, FakeResponse::json(object(body)));
        const InputStreamListResult result = QCoro::waitFor(InputStreamRepository::listStreams(nullptr));
        QCOMPARE(result.rows.size(), rows);
        QCOMPARE(result.total, total);
    }

    void streamListQuery_data()
    {
        QTest::addColumn<std::optional<QString>>("provider");
        QTest::addColumn<QString>("sent"); // empty: no "provider"
        QTest::newRow("none") << std::optional<QString>() << QString();
        QTest::newRow("empty") << std::optional<QString>(u""_s) << QString();
        QTest::newRow("meta_ads") << std::optional<QString>(u"meta_ads"_s) << u"meta_ads"_s;
    }
    void streamListQuery()
    {
        QFETCH(std::optional<QString>, provider);
        QFETCH(QString, sent);
        m_backend.on(u"GET"_s, u"/bios/input-streams"_s, FakeResponse::json(object(R"({"status":"ok","data":{}})")));
        QCoro::waitFor(InputStreamRepository::listStreams(nullptr, provider));
        const FakeRequest request = this->sent().constLast();
        // Decoding fully makes the comma compare equal whether it went out as such or as %2C.
        QCOMPARE(request.query.queryItemValue(u"status"_s, QUrl::FullyDecoded), u"ACTIVE,PAUSED"_s);
        QCOMPARE(request.queryValue(u"limit"_s), u"100"_s);
        QCOMPARE(request.queryValue(u"offset"_s), u"0"_s);
        // An empty provider is left out of the query, since sending the key without a value could
        // be read as a filter.
        QCOMPARE(request.query.hasQueryItem(u"provider"_s), !sent.isEmpty());
        QCOMPARE(request.queryValue(u"provider"_s), sent);
    }

    void streamListFailuresReachThePage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << QByteArray(R"({"message":"down"})");
        // Unlike a wrong envelope, which gives an empty list, a row that does not read or a total
        // of the wrong type throws. A single bad row thus fails the whole list.
        QTest::newRow("row does not read") << 200 << QByteArray(R"({"status":"ok","data":{"items":[{"tags":"x"}]}})");
        QTest::newRow("total a text") << 200 << QByteArray(R"({"status":"ok","data":{"items":[],"total":"4"}})");
    }
    void streamListFailuresReachThePage()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_backend.on(u"GET"_s, u"/bios/input-streams"_s, answer(status, body));
        QVERIFY(failureOf(InputStreamRepository::listStreams(nullptr)));
    }

    void streamPatch_data()
    {
        QTest::addColumn<QString>("id");
        // The status travels as an optional int and is cast back to the enum in the test body,
        // where an absent value has to stay absent so that the key is not sent.
        QTest::addColumn<std::optional<int>>("status"); // an InputStreamRowStatus
        QTest::addColumn<std::optional<int>>("cadence");
        QTest::addColumn<int>("answerStatus");
        QTest::addColumn<QByteArray>("sentBody"); // empty: nothing sent
        QTest::addColumn<bool>("done");
        const std::optional<int> none;
        const std::optional<int> paused = int(InputStreamRowStatus::paused);
        // With neither a status nor a cadence there is nothing to change: the call reports success
        // without a request. An unusable id, in the last two rows, also sends nothing but reports
        // failure.
        QTest::newRow("nothing to send") << u"s1"_s << none << none << 200 << QByteArray() << true;
        QTest::newRow("cadence only, 200")
            << u"s1"_s << none << std::optional<int>(30) << 200 << QByteArray(R"({"cadenceMinutes":30})") << true;
        QTest::newRow("pause, 204") << u"s1"_s << paused << none << 204 << QByteArray(R"({"status":"PAUSED"})") << true;
        // The body is compared as bytes, so the status has to come before the cadence. A 400 gives
        // false and no exception.
        QTest::newRow("both, 400") << u"s1"_s << std::optional<int>(int(InputStreamRowStatus::active))
                                   << std::optional<int>(5) << 400
                                   << QByteArray(R"({"status":"ACTIVE","cadenceMinutes":5})") << false;
        QTest::newRow("dot segment") << u".."_s << paused << none << 200 << QByteArray() << false;
        QTest::newRow("blank id") << u""_s << paused << none << 200 << QByteArray() << false;
    }
    void streamPatch()
    {
        QFETCH(QString, id);
        QFETCH(std::optional<int>, status);
        QFETCH(std::optional<int>, cadence);
        QFETCH(int, answerStatus);
        QFETCH(QByteArray, sentBody);
        QFETCH(bool, done);
        // The route takes a PATCH to whatever path, so a request to a wrong address would still be
        // answered and then be caught by the target check below.
        m_backend.on(u"PATCH"_s, u"/*"_s, answer(answerStatus, answerStatus == 204 ? QByteArray() : R"({"id":"s1"})"));
        std::optional<InputStreamRowStatus> wanted;
        if (status)
            wanted = InputStreamRowStatus(*status);
        QCOMPARE(QCoro::waitFor(InputStreamRepository::patchStream(id, wanted, cadence)), done);
        QVERIFY(settleNetwork(m_backend, false));
        const QList<FakeRequest> requests = sent();
        QCOMPARE(requests.size(), sentBody.isEmpty() ? 0 : 1);
        if (!sentBody.isEmpty()) {
            QCOMPARE(requests.constFirst().target, QByteArray("/bios/input-streams/s1"));
            QCOMPARE(requests.constFirst().body, sentBody);
        }
    }

    void streamActionsSendTheirStatus()
    {
        m_backend.on(u"PATCH"_s, u"/bios/input-streams/:id"_s, FakeResponse::empty(204));
        // Each call is waited for before the next starts, which is why the statuses can be
        // compared in order below. The three actions share one address and differ just in the
        // status they send.
        QVERIFY(QCoro::waitFor(InputStreamRepository::pauseStream(u"a b"_s)));
        QVERIFY(QCoro::waitFor(InputStreamRepository::resumeStream(u"a b"_s)));
        QVERIFY(QCoro::waitFor(InputStreamRepository::archiveStream(u"a b"_s)));
        QStringList statuses;
        for (const FakeRequest &r : sent()) {
            QCOMPARE(r.target, QByteArray("/bios/input-streams/a%20b"));
            statuses << r.jsonObject().value(u"status"_s).toString();
        }
        QCOMPARE(statuses, (QStringList{u"PAUSED"_s, u"ACTIVE"_s, u"ARCHIVED"_s}));
    }

    // ---- documents ----

    void documentListNotSuccessIsAnEmptyPageAtTheAskedPage()
    {
        // "data" is present but empty, and the status decides: the page comes back without
        // documents and without an exception.
        m_backend.on(u"GET"_s, u"/documents/available"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}, {u"data"_s, QJsonObject{}}}));
        DocumentRepository repository;
        const auto page = QCoro::waitFor(
            repository.getAvailableDocuments(nullptr, {u"documents"_s, u"data"_s}, PaginationParams{1, 100}));
        QVERIFY(page.items.isEmpty());
        QCOMPARE(page.pagination.page, 1);
        QCOMPARE(page.pagination.limit, 100);
        QCOMPARE(page.pagination.total, 0);
        const FakeRequest request = sent().constLast();
        // The two formats go out as one value joined by a comma, not as a repeated key.
        QCOMPARE(request.query.queryItemValue(u"formats"_s, QUrl::FullyDecoded), u"documents,data"_s);
        QCOMPARE(request.queryValue(u"limit"_s), u"100"_s);
    }

    // ---- the devbackend's records ----

    void devbackendRecordsRead()
    {
        // From here on the routes keep state: a record made, deleted or archived through one
        // request shows in the next. The steps below therefore depend on their order, and the
        // counts of the seeded records have to be checked before anything is changed.
        installKeptRecordRoutes(m_backend, u"user-demo"_s);

        const auto first = QCoro::waitFor(test::services().notes().getNotes(nullptr, PaginationParams{1, 25}));
        const auto second = QCoro::waitFor(test::services().notes().getNotes(nullptr, PaginationParams{2, 25}));
        // 30 notes, then the 60 playbook rules and 10 plain notes of the rules page.
        QCOMPARE(first.pagination.total, 100);
        QVERIFY(first.pagination.hasNext);
        QCOMPARE(first.items.size() + second.items.size(), 50);
        // Two pages of 25 cover 50 of the 100 notes, so a third page has to be announced.
        QVERIFY(second.pagination.hasNext);
        bool anyPrivate = false;
        for (const Note &note : first.items + second.items)
            anyPrivate = anyPrivate || note.isPrivate;
        QVERIFY(anyPrivate);
        const auto searched =
            QCoro::waitFor(test::services().notes().getNotes(nullptr, PaginationParams{1, 25}, u"PANEER"_s));
        QCOMPARE(searched.items.size(), 1);

        const QList<PlaybookNoteEntry> rules = QCoro::waitFor(test::services().notes().listPlaybookNotes(nullptr));
        QVERIFY(rules.size() >= 5);
        for (const PlaybookNoteEntry &rule : rules)
            QVERIFY(!rule.note.tags.filter(QRegularExpression(u"^playbook:"_s)).isEmpty());
        QVERIFY(std::any_of(rules.begin(), rules.end(), [](const PlaybookNoteEntry &r) { return r.validUntil; }));

        // The tag comes back as "menu", having been put in lower case on the way out. The note is
        // then deleted and asked for again by the id from the answer, which shows that the delete
        // took effect and was not just acknowledged.
        const std::optional<Note> made =
            QCoro::waitFor(test::services().notes().createNote(u"Fresh"_s, u"Body"_s, {u"Menu"_s}, false));
        QVERIFY(made);
        QCOMPARE(made->tags, QStringList{u"menu"_s});
        QVERIFY(QCoro::waitFor(test::services().notes().deleteNote(made->id)));
        QVERIFY(!QCoro::waitFor(test::services().notes().getNote(nullptr, made->id)));

        const QList<Subject> subjects = QCoro::waitFor(SubjectRepository::listSubjects(nullptr));
        QCOMPARE(subjects.size(), 12);
        QSet<SubjectSpecCategory> categories;
        for (const Subject &s : subjects)
            categories.insert(subjectSpecCategoryFromString(QJsonValue(s.category)));
        // Twelve subjects in eleven categories: one category is used twice and the others once.
        QCOMPARE(categories.size(), 11);
        QVERIFY(QCoro::waitFor(SubjectRepository::stopWatching(u"subj-bookings"_s)));
        QCOMPARE(QCoro::waitFor(SubjectRepository::listSubjects(nullptr)).size(), 11);

        const InputStreamListResult streams = QCoro::waitFor(InputStreamRepository::listStreams(nullptr));
        QSet<InputStreamKind> kinds;
        for (const InputStreamRow &row : streams.rows) {
            kinds.insert(row.kind);
            // listStreams asks for active and paused streams, so no other status may appear. That
            // is also why archiving one below makes the list a row shorter.
            QVERIFY(row.status == InputStreamRowStatus::active || row.status == InputStreamRowStatus::paused);
        }
        // One of each kind at least: webhook, poll, clock, push and manual.
        QCOMPARE(kinds.size(), 5);
        QCOMPARE(streams.total, streams.rows.size());
        const QString stopped = streams.rows.constFirst().id;
        QVERIFY(QCoro::waitFor(InputStreamRepository::archiveStream(stopped)));
        QCOMPARE(QCoro::waitFor(InputStreamRepository::listStreams(nullptr)).rows.size(), streams.rows.size() - 1);
        // The provider filter is applied by the backend. The list is asked for after the first
        // stream was archived, so that stream must not be the Meta Ads one for this to find a row.
        const InputStreamListResult metaAds =
            QCoro::waitFor(InputStreamRepository::listStreams(nullptr, u"meta_ads"_s));
        QCOMPARE(metaAds.rows.size(), 1);
        QCOMPARE(metaAds.rows.constFirst().provider, InputStreamProvider::metaAds);
    }

    // The devbackend's menu counts are what its pages list, also after a source is stopped.
    void devbackendMenuCountsMatchTheLists()
    {
        installKeptRecordRoutes(m_backend, u"user-demo"_s);
        installMenuCountRoutes(m_backend);
        // Compares the counts on the bus with what the lists give at this moment. A failed check
        // inside a lambda leaves the lambda alone and not the test, so the caller has to look at
        // currentTestFailed() before going on.
        const auto agree = [] {
            // The bus is a single shared instance. Without the reset, the second call could
            // compare with counts left over from the first.
            MenuCountsBus::instance().resetForTesting();
            QCoro::waitFor(MenuCountsBus::instance().refresh());
            const MenuCounts counts = MenuCountsBus::instance().counts();
            const auto notes = QCoro::waitFor(test::services().notes().getNotes(nullptr, PaginationParams{1, 25}));
            // The total is compared and not the number of notes on the page, which stops at 25.
            QCOMPARE(counts.notes, notes.pagination.total);
            for (const QString &provider : {u"news"_s, u"youtube"_s, u"email"_s, u"instagram"_s, u"manual_csv"_s}) {
                const InputStreamListResult listed =
                    QCoro::waitFor(InputStreamRepository::listStreams(nullptr, provider));
                // A provider missing from the map counts as 0 and must then have an empty list.
                // The provider's name is given as the message, so a failure tells which of the
                // five differs.
                QVERIFY2(counts.inputStreamsByProvider.value(provider, 0) == listed.rows.size(), qPrintable(provider));
            }
        };
        agree();
        if (QTest::currentTestFailed())
            return;
        const InputStreamListResult news = QCoro::waitFor(InputStreamRepository::listStreams(nullptr, u"news"_s));
        QVERIFY(!news.rows.isEmpty());
        // One news source fewer has to show both in the list and in the count for news. Had the
        // counts been fixed numbers, the second comparison would fail here.
        QVERIFY(QCoro::waitFor(InputStreamRepository::archiveStream(news.rows.constFirst().id)));
        agree();
    }
};

// The tests run under a QCoreApplication, without a display, which still gives the event loop that
// the network and the coroutines need. The .moc file is included after it because the class with
// Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_records.moc"
