/*
 * Drives the task service over HTTP against a fake backend and checks the task record's reading
 * and writing, the requests sent, the answers given and the list cached in Preferences. Most cases
 * register routes, run one service coroutine to its end, then look at its result, the recorded
 * requests and the stored entry. The backend, the signed-in session and the cache clock are shared
 * by all cases, so init() puts them back to a known state, and it must first let background
 * refreshes finish. Text helpers turn tasks and JSON into single strings that the data tables can
 * compare.
 */
#include "app/core_services.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "models/task.h"
#include "platform/preferences.h"
#include "recording_ui_host.h"
#include "services/http/data_cache.h"
#include "services/http/dio_exception.h"
#include "services/records/task_service.h"
#include "task_routes.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Base name of the cached list's entries in Preferences. The cases add "_data" for the stored JSON
// text and "_data_time" for the clock value at which it was written.
const QString kListKey = TaskService::allTasksCacheKey;

// Text that does not parse, or whose top level is not an object, gives an empty object here, so a
// typing slip in a table row shows up as a task with default values.
QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

QJsonObject envelope(const QJsonValue &data) { return QJsonObject{{u"data"_s, data}}; }

// The title follows from the id ("t1" gives "Task t1"), so two lists built from the same ids and
// statuses are equal. The unchanged-refresh case depends on that.
QJsonObject taskJson(const QString &id, const QString &status = u"PENDING"_s)
{
    return QJsonObject{{u"id"_s, id}, {u"title"_s, u"Task "_s + id}, {u"status"_s, status}};
}

// The top-level keys of a JSON object text in the order they are written.
QStringList keysInOrder(const QByteArray &text)
{
    // Works on the raw bytes because QJsonObject keeps its keys sorted, so parsing would lose the
    // written order. For {"a":"b","c":{"d":1}} the result is a, c: "b" has no colon after it and
    // "d" sits at depth 2.
    QStringList out;
    int depth = 0;
    bool inString = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
                // A text counts as a key when the very next byte is a colon. That fits compact
                // JSON; with a blank before the colon the key would be missed.
                if (depth == 1 && i + 1 < text.size() && text.at(i + 1) == ':')
                    out << QString::fromUtf8(text.mid(start, i - start));
            }
        } else if (c == '"') {
            inString = true;
            start = i + 1;
        } else if (c == '{' || c == '[') {
            // Brackets are counted outside texts alone, as the inString branch comes first. Arrays
            // raise the depth too, which keeps the keys of objects inside a top-level list out of
            // the result.
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return out;
}

// One field of a read task, as text, for the table below.
QString field(const Task &t, const QString &name)
{
    if (name == u"id")
        return t.id;
    if (name == u"parentTaskId")
        return t.parentTaskId.value_or(u"<none>"_s);
    // Ten values in one line, read left to right as in the list below. The last is the sum of six
    // list sizes, so 0 proves that all six are empty. A task read from just an id gives
    // "|PENDING|MEDIUM|ACTIVE|0|0|0|-|-|0", with nothing before the first bar because the title is
    // empty.
    if (name == u"defaults")
        return QStringList{t.title,
                           t.status,
                           t.priority,
                           t.recordStatus,
                           QString::number(t.depth),
                           QString::number(t.completionPercent),
                           QString::number(t.childCount),
                           t.dueDate ? u"due"_s : u"-"_s,
                           t.history ? u"history"_s : u"-"_s,
                           QString::number(t.attachments.size() + t.childTasks.size() + t.tags.size() +
                                           t.effectiveTags.size() + t.dependsOn.size() + t.blocking.size())}
            .join(u'|');
    if (name == u"completion")
        return QString::number(t.completionPercent);
    // The slash parts the task's own tags from the effective ones, so "/" alone means that both
    // are empty.
    if (name == u"tags")
        return t.tags.join(u',') + u'/' + t.effectiveTags.join(u',');
    // An absent history and an empty one are different states: the first prints "null", the second
    // "0".
    if (name == u"history")
        return t.history ? QString::number(t.history->size()) : u"null"_s;
    if (name == u"attachments") {
        QStringList kinds;
        // Prints the type as it would be written back, which makes the folding of several incoming
        // names into one visible: POSTER and asset both come out as DOCUMENT.
        for (const Attachment &a : t.attachments)
            kinds << toWire(a.fileType);
        return kinds.join(u',');
    }
    if (name == u"dueDate")
        return t.dueDate ? taskIsoText(*t.dueDate) : u"<none>"_s;
    if (name == u"dependsOn") {
        QStringList refs;
        // Each reference becomes dependencyId:id:status:date. An entry with no dependencyId
        // therefore starts with a colon, as in ":t3:DONE:2026-01-02T00:00:00.000Z".
        for (const TaskRef &r : t.dependsOn)
            refs << r.dependencyId + u':' + r.id + u':' + r.status + u':' +
                        (r.dueDate ? taskIsoText(*r.dueDate) : u"<none>"_s);
        return refs.join(u',');
    }
    if (name == u"childTasks") {
        QStringList ids;
        for (const Task &c : t.childTasks)
            ids << c.id;
        return ids.join(u',');
    }
    // A misspelt name in a table row yields this text and fails the comparison, so the row cannot
    // pass by accident.
    return u"<unknown field>"_s;
}

} // namespace

class TasksTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    RecordingUiHost m_host;
    // The time DataCache sees. It stands still unless a case adds to it, so an entry's age is
    // exact and no case has to wait. init() does not set it back; cases must therefore work with
    // differences from the current value.
    qint64 m_now = 1'800'000'000;

    // Seeds the cached list as a first read from the backend would.
    void seedList(const QJsonArray &tasks)
    {
        // The entry is written by the service's own read, so its key and format are the real ones.
        // The route is then removed, so that it cannot answer for the case's own routes, and the
        // request log is emptied, so that the case counts from zero.
        const int route = m_backend.on(u"GET"_s, u"/tasks"_s, FakeResponse::json(envelope(tasks)));
        QVERIFY(QCoro::waitFor(test::services().tasks().getAllUserTasks(nullptr)).has_value());
        m_backend.removeRoute(route);
        m_backend.clearRequests();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_host));
        // The lambda holds this object, which is why cleanupTestCase() takes the clock out again
        // before the object goes away.
        DataCache::setClockForTesting([this] { return m_now; });
    }
    void cleanupTestCase() { DataCache::setClockForTesting(nullptr); }
    void init()
    {
        // This wait has to come first. A refresh still running from the previous case could
        // otherwise meet the emptied routes, add to the new request log or write a list into the
        // storage just cleared.
        QTRY_COMPARE(DataCache::pendingFetchCountForTesting(), 0);
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_host.clear();
        clearTestFiles();
        // The devbackend case points the base URLs at another server, so they are set again for
        // each case, along with a fresh pair of tokens.
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    }

    // ---- the record ----

    void taskReads_data()
    {
        // `name` selects what field() prints. Rows that expect "FAIL" never get that far, so some
        // of them give just "id" there.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // "FAIL": the read fails
        QTest::newRow("only an id: defaults")
            << QByteArray(R"({"id":"t1"})") << u"defaults"_s << u"|PENDING|MEDIUM|ACTIVE|0|0|0|-|-|0"_s;
        // An explicit null reads like an absent key: the expected line is the same as in the row
        // above.
        QTest::newRow("nulls: defaults")
            << QByteArray(R"({"id":"t1","title":null,"status":null,"priority":null,"dueDate":null,"history":null})")
            << u"defaults"_s << u"|PENDING|MEDIUM|ACTIVE|0|0|0|-|-|0"_s;
        QTest::newRow("numeric id") << QByteArray(R"({"id":42})") << u"id"_s << u"42"_s;
        QTest::newRow("numeric parent") << QByteArray(R"({"parentTaskId":7})") << u"parentTaskId"_s << u"7"_s;
        QTest::newRow("completion text") << QByteArray(R"({"completionPercent":"75"})") << u"completion"_s << u"75"_s;
        // Blanks around a number in text form are dropped and the sign is kept, so there is no
        // clamping to zero here.
        QTest::newRow("completion blanks, sign")
            << QByteArray(R"({"completionPercent":" -3 "})") << u"completion"_s << u"-3"_s;
        QTest::newRow("completion truncates")
            << QByteArray(R"({"completionPercent":75.9})") << u"completion"_s << u"75"_s;
        QTest::newRow("completion negative truncates toward zero")
            << QByteArray(R"({"completionPercent":-2.7})") << u"completion"_s << u"-2"_s;
        QTest::newRow("completion n/a") << QByteArray(R"({"completionPercent":"n/a"})") << u"completion"_s << u"0"_s;
        // Text has to be a whole number: "7.5" gives 0, while the JSON number 75.9 above is cut to
        // 75. A value of the wrong type gives 0 as well and does not fail the read.
        QTest::newRow("completion decimal text")
            << QByteArray(R"({"completionPercent":"7.5"})") << u"completion"_s << u"0"_s;
        QTest::newRow("completion true") << QByteArray(R"({"completionPercent":true})") << u"completion"_s << u"0"_s;
        // Empty texts and non-texts are dropped, but a single blank is not empty and stays. Hence
        // "a,b" on the left and "x, " with its trailing blank on the right.
        QTest::newRow("tags keep non-empty texts")
            << QByteArray(R"({"tags":["a","",3,null,"b"],"effectiveTags":["x"," "]})") << u"tags"_s << u"a,b/x, "_s;
        QTest::newRow("tags not a list") << QByteArray(R"({"tags":"a"})") << u"tags"_s << u"/"_s;
        QTest::newRow("history object: null") << QByteArray(R"({"history":{}})") << u"history"_s << u"null"_s;
        QTest::newRow("history text: null") << QByteArray(R"({"history":"x"})") << u"history"_s << u"null"_s;
        QTest::newRow("history empty list") << QByteArray(R"({"history":[]})") << u"history"_s << u"0"_s;
        // Of three elements just the object counts, giving 1. Its newValue is an object where text
        // is usual, and that does not fail the entry.
        QTest::newRow("history skips non-objects")
            << QByteArray(R"({"history":[{"changeType":"STATUS","oldValue":"A","newValue":{"x":1}},3,null]})")
            << u"history"_s << u"1"_s;
        QTest::newRow("history bad date fails")
            << QByteArray(R"({"history":[{"createdAt":"yesterday"}]})") << u"history"_s << u"FAIL"_s;
        // Four objects and a number give four types: the 5 is skipped, and the entry without a
        // fileType falls back to DOCUMENT.
        QTest::newRow("attachments: POSTER, asset, image")
            << QByteArray(R"({"attachments":[{"id":"a","fileType":"POSTER"},{"id":"b","fileType":"asset"},)"
                          R"({"id":"c","fileType":"image"},5,{"id":"d"}]})")
            << u"attachments"_s << u"DOCUMENT,DOCUMENT,IMAGE,DOCUMENT"_s;
        QTest::newRow("attachments text: empty")
            << QByteArray(R"({"attachments":"a"})") << u"attachments"_s << QString();
        // Attachment sizes are strict, unlike completionPercent: a number in text form fails the
        // whole task.
        QTest::newRow("attachment size text fails")
            << QByteArray(R"({"attachments":[{"id":"a","size":"12"}]})") << u"attachments"_s << u"FAIL"_s;
        QTest::newRow("due date in UTC") << QByteArray(R"({"dueDate":"2026-03-05T10:00:00Z"})") << u"dueDate"_s
                                         << u"2026-03-05T10:00:00.000Z"_s;
        // 23:30 at five hours behind UTC is 04:30 on the next day, so the date moves too. The
        // fraction .25 is written with three digits, as 250.
        QTest::newRow("due date offset to UTC") << QByteArray(R"({"dueDate":"2026-03-05T23:30:00.25-05:00"})")
                                                << u"dueDate"_s << u"2026-03-06T04:30:00.250Z"_s;
        // A time without an offset stays local and is written without the Z. A bare date is read
        // the same way, at midnight.
        QTest::newRow("due date local") << QByteArray(R"({"dueDate":"2026-03-05T09:15:00"})") << u"dueDate"_s
                                        << u"2026-03-05T09:15:00.000"_s;
        QTest::newRow("due date bare date")
            << QByteArray(R"({"dueDate":"2026-03-05"})") << u"dueDate"_s << u"2026-03-05T00:00:00.000"_s;
        QTest::newRow("due date half-hour offset") << QByteArray(R"({"dueDate":"2026-03-05T10:00:00+05:30"})")
                                                   << u"dueDate"_s << u"2026-03-05T04:30:00.000Z"_s;
        // Precision ends at the millisecond: .123456 becomes .123.
        QTest::newRow("due date microseconds") << QByteArray(R"({"dueDate":"2026-03-05T10:00:00.123456Z"})")
                                               << u"dueDate"_s << u"2026-03-05T10:00:00.123Z"_s;
        QTest::newRow("due date with a blank")
            << QByteArray(R"({"dueDate":"2026-03-05 10:00:00Z"})") << u"dueDate"_s << u"2026-03-05T10:00:00.000Z"_s;
        // The day is checked against the calendar and does not roll over into March. The hour 25
        // in the next row is refused in the same way.
        QTest::newRow("no such day fails")
            << QByteArray(R"({"dueDate":"2026-02-30T10:00:00.000Z"})") << u"dueDate"_s << u"FAIL"_s;
        QTest::newRow("no such hour fails")
            << QByteArray(R"({"dueDate":"2026-03-05T25:00:00Z"})") << u"dueDate"_s << u"FAIL"_s;
        QTest::newRow("bad due date fails") << QByteArray(R"({"dueDate":"next friday"})") << u"dueDate"_s << u"FAIL"_s;
        QTest::newRow("due date number fails") << QByteArray(R"({"dueDate":20260305})") << u"dueDate"_s << u"FAIL"_s;
        QTest::newRow("bad createdAt fails") << QByteArray(R"({"createdAt":"soon"})") << u"id"_s << u"FAIL"_s;
        QTest::newRow("title number fails") << QByteArray(R"({"title":5})") << u"id"_s << u"FAIL"_s;
        QTest::newRow("description number fails") << QByteArray(R"({"description":5})") << u"id"_s << u"FAIL"_s;
        QTest::newRow("status object fails") << QByteArray(R"({"status":{}})") << u"id"_s << u"FAIL"_s;
        QTest::newRow("assignedBy number fails") << QByteArray(R"({"assignedBy":1})") << u"id"_s << u"FAIL"_s;
        // Dates inside dependsOn are lenient where the task's own are strict: "someday" gives no
        // date and the task still reads. The numeric dependencyId becomes the text "9", a missing
        // status becomes PENDING, and the stray "x" is skipped.
        QTest::newRow("dependency: lenient date, text forms")
            << QByteArray(R"({"dependsOn":[{"dependencyId":9,"id":"t2","dueDate":"someday"},)"
                          R"({"id":"t3","status":"DONE","dueDate":"2026-01-02T00:00:00Z"},"x"]})")
            << u"dependsOn"_s << u"9:t2:PENDING:<none>,:t3:DONE:2026-01-02T00:00:00.000Z"_s;
        QTest::newRow("steps read recursively, non-objects skipped")
            << QByteArray(R"({"childTasks":[{"id":1,"childTasks":[{"id":"g"}]},null,{"id":"s2"}]})") << u"childTasks"_s
            << u"1,s2"_s;
        // Steps are read by the same strict rules as the task that holds them, so one bad date
        // inside fails the parent's read as well.
        QTest::newRow("a bad step fails the task")
            << QByteArray(R"({"childTasks":[{"id":"s","dueDate":"x"}]})") << u"childTasks"_s << u"FAIL"_s;
    }
    void taskReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // A failed read is an exception derived from std::exception. In a "FAIL" row reaching the
        // line after fromJson() is the error; in any other row the exception's own text becomes
        // the failure message.
        try {
            const Task task = Task::fromJson(object(json));
            QVERIFY2(expected != u"FAIL", "the read should have failed");
            QCOMPARE(field(task, name), expected);
        } catch (const std::exception &error) {
            QVERIFY2(expected == u"FAIL", error.what());
        }
    }

    void absentTimesAreTheTimeOfReading()
    {
        // One millisecond of slack on either side allows for times being kept in whole
        // milliseconds, so a read within the same millisecond still falls between the two.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
        const Task task = Task::fromJson(object(R"({"id":"t1","history":[{"changeType":"X"}]})"));
        const QDateTime after = QDateTime::currentDateTime().addMSecs(1);
        QVERIFY(task.createdAt >= before && task.createdAt <= after);
        QVERIFY(task.updatedAt >= before && task.updatedAt <= after);
        QVERIFY(task.history->first().createdAt >= before && task.history->first().createdAt <= after);
        QVERIFY(task.history->first().oldValue.isNull());
    }

    void priorityWeights_data()
    {
        QTest::addColumn<QString>("priority");
        QTest::addColumn<int>("weight");
        // Comparison ignores case. HIGH and URGENT share 3, MEDIUM and NORMAL share 2, LOW is 1,
        // and a name outside these gives 0, as does an empty one.
        QTest::newRow("HIGH") << u"HIGH"_s << 3;
        QTest::newRow("URGENT") << u"URGENT"_s << 3;
        QTest::newRow("urgent") << u"urgent"_s << 3;
        QTest::newRow("MEDIUM") << u"MEDIUM"_s << 2;
        QTest::newRow("Normal") << u"Normal"_s << 2;
        QTest::newRow("LOW") << u"LOW"_s << 1;
        QTest::newRow("other") << u"CRITICAL"_s << 0;
        QTest::newRow("empty") << QString() << 0;
    }
    void priorityWeights()
    {
        QFETCH(QString, priority);
        QFETCH(int, weight);
        QCOMPARE(Task::priorityWeight(priority), weight);
    }

    // The wire order, and what a round trip keeps and loses.
    void toJsonKeyOrderAndRoundTrip()
    {
        // Every field is filled, including the four that are not written back: lastProgressNote,
        // history, dependsOn and blocking. The step carries its own times because absent ones
        // would be replaced by the moment of reading and change from run to run.
        const QJsonObject full = object(
            R"({"id":"t1","title":"Plan","description":"d","status":"IN_PROGRESS","priority":"HIGH",)"
            R"("dueDate":"2026-03-05T10:00:00+02:00","assignedTo":"u2","assignedBy":"u1","ownerId":"u1",)"
            R"("assignedToName":"Ria","assignedByName":"Lee","ownerName":"Lee","updatedBy":"u1",)"
            R"("recordStatus":"ACTIVE","createdAt":"2026-01-01T08:00:00Z","updatedAt":"2026-01-02T08:00:00.5Z",)"
            R"("lastProgressNote":{"comment":"half"},"history":[{"changeType":"X","createdAt":"2026-01-02T00:00:00Z"}],)"
            R"("parentTaskId":"p1","depth":1,"completionPercent":50,"childCount":1,)"
            R"("attachments":[{"id":"a1","url":"https://files.example/a1","fileName":"m.pdf","fileType":"POSTER",)"
            R"("mimeType":"application/pdf","size":12}],"childTasks":[{"id":"s1","createdAt":"2026-01-01T00:00:00Z",)"
            R"("updatedAt":"2026-01-01T00:00:00Z"}],"tags":["a"],"effectiveTags":["a","b"],)"
            R"("dependsOn":[{"id":"t0"}],"blocking":[{"id":"t9"}]})");
        const Task task = Task::fromJson(full);
        const QByteArray written = task.toJson().toByteArray();
        // Compared on the written bytes, since a parsed object would give its keys sorted. Adding
        // or moving a key in Task::toJson() means changing this list as well.
        QCOMPARE(keysInOrder(written), (QStringList{u"id"_s,
                                                    u"title"_s,
                                                    u"description"_s,
                                                    u"status"_s,
                                                    u"priority"_s,
                                                    u"dueDate"_s,
                                                    u"assignedTo"_s,
                                                    u"assignedBy"_s,
                                                    u"ownerId"_s,
                                                    u"assignedToName"_s,
                                                    u"assignedByName"_s,
                                                    u"ownerName"_s,
                                                    u"updatedBy"_s,
                                                    u"recordStatus"_s,
                                                    u"createdAt"_s,
                                                    u"updatedAt"_s,
                                                    u"parentTaskId"_s,
                                                    u"depth"_s,
                                                    u"completionPercent"_s,
                                                    u"childCount"_s,
                                                    u"attachments"_s,
                                                    u"childTasks"_s,
                                                    u"tags"_s,
                                                    u"effectiveTags"_s}));
        const QJsonObject out = QJsonDocument::fromJson(written).object();
        // Reading changes the form of some values: 10:00+02:00 is written as 08:00 in UTC, .5 as
        // .500, and the attachment type POSTER as DOCUMENT.
        QCOMPARE(out.value(u"dueDate"_s).toString(), u"2026-03-05T08:00:00.000Z"_s);
        QCOMPARE(out.value(u"updatedAt"_s).toString(), u"2026-01-02T08:00:00.500Z"_s);
        QCOMPARE(out.value(u"attachments"_s).toArray().first().toObject().value(u"fileType"_s).toString(),
                 u"DOCUMENT"_s);

        const Task back = Task::fromJson(out);
        // The four unwritten fields are gone after one round trip. Writing again then gives the
        // same bytes, so nothing further is lost on a second pass.
        QVERIFY(!back.lastProgressNote && !back.history && back.dependsOn.isEmpty() && back.blocking.isEmpty());
        QCOMPARE(back.toJson().toByteArray(), written);

        // Absent texts are written as null.
        const QJsonObject bare =
            QJsonDocument::fromJson(Task::fromJson(object(R"({"id":"x"})")).toJson().toByteArray()).object();
        // isNull() is false for a missing key, whose value is undefined, so this proves that each
        // key is present with an explicit null.
        for (const char *key : {"description", "dueDate", "assignedTo", "assignedToName", "updatedBy", "parentTaskId"})
            QVERIFY2(bare.value(QLatin1String(key)).isNull(), key);
    }

    void copyWithChangesOnlyStatusAndSteps()
    {
        const Task task =
            Task::fromJson(object(R"({"id":"t1","status":"PENDING","childCount":2,"title":"Plan",)"
                                  R"("createdAt":"2026-01-01T00:00:00Z","updatedAt":"2026-01-01T00:00:00Z"})"));
        // The first argument is the status and the second the child count. An absent one keeps the
        // task's value, as the count of 2 shows here and the PENDING status shows below.
        const Task done = task.copyWith(u"COMPLETED"_s);
        QCOMPARE(done.status, u"COMPLETED"_s);
        QCOMPARE(done.childCount, 2);
        const Task more = task.copyWith(std::nullopt, 3);
        QCOMPARE(more.status, u"PENDING"_s);
        QCOMPARE(more.childCount, 3);
        // The expected task is a plain copy with one field set by hand. Comparing the written JSON
        // of both covers every field that toJson() writes, not just the two checked above.
        Task expected = task;
        expected.status = u"COMPLETED"_s;
        QCOMPARE(done.toJson().toByteArray(), expected.toJson().toByteArray());
    }

    // ---- the requests ----

    void requests_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("method");
        // Kept percent-encoded, as it stood in the request line. A decoded path would not tell an
        // encoded slash inside an id from a real path separator.
        QTest::addColumn<QByteArray>("target"); // as sent, query included
        QTest::addColumn<QByteArray>("body");   // compact JSON in wire order; empty: none
        QTest::newRow("get") << u"get"_s << u"GET"_s << QByteArray("/tasks/t1") << QByteArray();
        QTest::newRow("create") << u"create"_s << u"POST"_s << QByteArray("/tasks")
                                << QByteArray(R"({"title":"Call","teamId":"","status":"PENDING",)"
                                              R"("priority":"MEDIUM","parentTaskId":"p1"})");
        // A top-level task sends parentTaskId as null; the key is not left out. The body check
        // would fail on a missing key.
        QTest::newRow("create top level") << u"createTop"_s << u"POST"_s << QByteArray("/tasks")
                                          << QByteArray(R"({"title":"Call","teamId":"","status":"PENDING",)"
                                                        R"("priority":"MEDIUM","parentTaskId":null})");
        QTest::newRow("update all") << u"updateAll"_s << u"PUT"_s << QByteArray("/tasks/t1")
                                    << QByteArray(
                                           R"({"title":"T","description":"D","dueDate":"2026-03-05T10:00:00.000Z",)"
                                           R"("assignedTo":"u2","priority":"LOW","tags":["a","b"]})");
        // Absent and cleared are different on the wire: fields that were not set are left out,
        // while a cleared due date or assignee is sent as null. With nothing set the body is an
        // empty object, and the request still goes out.
        QTest::newRow("update clears due date, unassigns") << u"updateClear"_s << u"PUT"_s << QByteArray("/tasks/t1")
                                                           << QByteArray(R"({"dueDate":null,"assignedTo":null})");
        QTest::newRow("update nothing") << u"updateNone"_s << u"PUT"_s << QByteArray("/tasks/t1") << QByteArray("{}");
        QTest::newRow("status") << u"status"_s << u"PUT"_s << QByteArray("/tasks/t1/status")
                                << QByteArray(R"({"status":"COMPLETED"})");
        QTest::newRow("delete") << u"delete"_s << u"DELETE"_s << QByteArray("/tasks/t1") << QByteArray();
        QTest::newRow("add dependency") << u"addDep"_s << u"POST"_s << QByteArray("/tasks/t1/dependencies")
                                        << QByteArray(R"({"dependsOnTaskId":"t0"})");
        QTest::newRow("remove dependency")
            << u"removeDep"_s << u"DELETE"_s << QByteArray("/tasks/t1/dependencies/d1") << QByteArray();
        QTest::newRow("update note") << u"note"_s << u"POST"_s << QByteArray("/tasks/t1/updates")
                                     << QByteArray(R"({"note":"Halfway"})");
        QTest::newRow("remove attachment")
            << u"removeFile"_s << u"DELETE"_s << QByteArray("/tasks/t1/attachments/a1") << QByteArray();
        QTest::newRow("children, query encoded")
            << u"children"_s << u"GET"_s << QByteArray("/tasks?parentTaskId=p%261%3Dx") << QByteArray();
        QTest::newRow("list") << u"list"_s << u"GET"_s << QByteArray("/tasks") << QByteArray();
        // Ids are one path segment each.
        QTest::newRow("id with a slash") << u"getSlash"_s << u"GET"_s << QByteArray("/tasks/a%2F..%2Fadmin")
                                         << QByteArray();
        QTest::newRow("dependency id with a slash")
            << u"removeDepSlash"_s << u"DELETE"_s << QByteArray("/tasks/t%3F1/dependencies/d%2F2") << QByteArray();
        // The percent sign of the id is itself encoded, so "a%1" travels as a%251 and decodes back
        // to the same id.
        QTest::newRow("attachment id with a percent")
            << u"removeFilePercent"_s << u"DELETE"_s << QByteArray("/tasks/t1/attachments/a%251") << QByteArray();
    }
    void requests()
    {
        QFETCH(QString, op);
        QFETCH(QString, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        // One answer serves every operation, as the case looks at requests and not at results. The
        // list call gets an object where it needs a list and answers nothing, but its request has
        // been recorded by then.
        m_backend.on(u"*"_s, u"/tasks*"_s, FakeResponse::json(envelope(taskJson(u"t1"_s))));
        const QDateTime due(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC);
        TaskUpdate clearing;
        // The due date is set together with clearDueDate to show that clearing wins. The assignee
        // is a present but empty text, which is sent as null; leaving the optional unset would
        // omit the key.
        clearing.dueDate = due;
        clearing.clearDueDate = true;
        clearing.assignedTo = QString();
        // The coroutine reaches its captures through this closure object, so the closure must
        // outlive it. That holds because run is a named local and waitFor() returns after the
        // coroutine has ended.
        const auto run = [&]() -> QCoro::Task<void> {
            if (op == u"get" || op == u"getSlash") {
                auto t = test::services().tasks().getTaskById(nullptr, op == u"get" ? u"t1"_s : u"a/../admin"_s);
                co_await std::move(t);
            } else if (op == u"create") {
                auto t = test::services().tasks().createTask(u"p1"_s, u"Call"_s);
                co_await std::move(t);
            } else if (op == u"createTop") {
                auto t = test::services().tasks().createTask(std::nullopt, u"Call"_s);
                co_await std::move(t);
            } else if (op == u"updateAll") {
                // The values go by position: title, description, due date, clearDueDate, assignee,
                // priority, tags. The false is the clearing flag, so a new member in the middle of
                // TaskUpdate would shift what follows it.
                auto t = test::services().tasks().updateTask(
                    u"t1"_s, TaskUpdate{u"T"_s, u"D"_s, due, false, u"u2"_s, u"LOW"_s, QStringList{u"a"_s, u"b"_s}});
                co_await std::move(t);
            } else if (op == u"updateClear") {
                auto t = test::services().tasks().updateTask(u"t1"_s, clearing);
                co_await std::move(t);
            } else if (op == u"updateNone") {
                auto t = test::services().tasks().updateTask(u"t1"_s, TaskUpdate{});
                co_await std::move(t);
            } else if (op == u"status") {
                auto t = test::services().tasks().updateTaskStatus(u"COMPLETED"_s, u"t1"_s);
                co_await std::move(t);
            } else if (op == u"delete") {
                auto t = test::services().tasks().deleteTask(u"t1"_s);
                co_await std::move(t);
            } else if (op == u"addDep") {
                auto t = test::services().tasks().addDependency(u"t0"_s, u"t1"_s);
                co_await std::move(t);
            } else if (op == u"removeDep") {
                auto t = test::services().tasks().removeDependency(u"d1"_s, u"t1"_s);
                co_await std::move(t);
            } else if (op == u"removeDepSlash") {
                auto t = test::services().tasks().removeDependency(u"d/2"_s, u"t?1"_s);
                co_await std::move(t);
            } else if (op == u"note") {
                auto t = test::services().tasks().addTaskUpdate(u"Halfway"_s, u"t1"_s);
                co_await std::move(t);
            } else if (op == u"removeFile") {
                auto t = test::services().tasks().removeTaskAttachment(u"a1"_s, u"t1"_s);
                co_await std::move(t);
            } else if (op == u"removeFilePercent") {
                auto t = test::services().tasks().removeTaskAttachment(u"a%1"_s, u"t1"_s);
                co_await std::move(t);
            } else if (op == u"children") {
                auto t = test::services().tasks().fetchChildren(nullptr, u"p&1=x"_s);
                co_await std::move(t);
            } else if (op == u"list") {
                auto t = test::services().tasks().getAllUserTasks(nullptr);
                co_await std::move(t);
            }
        };
        QCoro::waitFor(run());
        const FakeRequest first = m_backend.requests().first();
        QCOMPARE(first.method, method);
        QCOMPARE(first.target, target);
        if (body.isEmpty()) {
            QVERIFY(first.body.isEmpty());
        } else {
            // Two checks are needed: comparing the objects proves the values but ignores order,
            // and comparing the key lists proves the order of the top level.
            QCOMPARE(first.json(), QJsonDocument::fromJson(body).object());
            QCOMPARE(keysInOrder(first.body), keysInOrder(body));
        }
        // The raw target was checked above; this makes sure that it decodes to the id passed in,
        // so the & and = did not split the query.
        if (op == u"children")
            QCOMPARE(first.queryValue(u"parentTaskId"_s), u"p&1=x"_s);
        // The dependency calls answer with the task fetched anew.
        if (op == u"addDep" || op == u"removeDep") {
            // The change itself is the first request and the fetch of the task the second. The row
            // with slashes in its ids has a different op name and skips this check.
            QCOMPARE(m_backend.requests().size(), 2);
            QCOMPARE(m_backend.requests().at(1).target, QByteArray("/tasks/t1"));
        }
    }

    // Empty and dot ids never reach the backend; the operation answers its failure.
    void refusedIds_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("id");
        // Three ids times eight operations give 24 rows. An empty id would leave a path segment
        // blank, and dot segments are resolved away by URL rules, so either could turn a call on
        // one task into a call on another path.
        for (const QString &id : {QString(), u"."_s, u".."_s}) {
            for (const char *op : {"get", "update", "status", "delete", "addDep", "removeDep", "note", "removeFile"})
                QTest::addRow("%s \"%s\"", op, qPrintable(id)) << QString::fromLatin1(op) << id;
        }
    }
    void refusedIds()
    {
        QFETCH(QString, op);
        QFETCH(QString, id);
        // Answers any path with a valid task, so an id that did slip through would make the
        // operation succeed and the case fail.
        m_backend.on(u"*"_s, u"/*"_s, FakeResponse::json(envelope(taskJson(u"t1"_s))));
        TaskUpdate titled;
        titled.title = u"x"_s;
        // Operations answer either an optional task, an optional entry or a bool; all are reduced
        // to "did it work" so that one check serves them.
        const auto run = [&]() -> QCoro::Task<bool> {
            if (op == u"get") {
                auto t = test::services().tasks().getTaskById(nullptr, id);
                co_return (co_await std::move(t)).has_value();
            }
            if (op == u"update") {
                auto t = test::services().tasks().updateTask(id, titled);
                co_return (co_await std::move(t)).has_value();
            }
            if (op == u"status") {
                auto t = test::services().tasks().updateTaskStatus(u"DONE"_s, id);
                co_return (co_await std::move(t)).has_value();
            }
            if (op == u"delete") {
                auto t = test::services().tasks().deleteTask(id);
                const bool done = co_await std::move(t);
                co_return done;
            }
            if (op == u"addDep") {
                auto t = test::services().tasks().addDependency(u"t0"_s, id);
                co_return (co_await std::move(t)).has_value();
            }
            if (op == u"removeDep") // the dependency id refused, the task id fine
            {
                auto t = test::services().tasks().removeDependency(id, u"t1"_s);
                co_return (co_await std::move(t)).has_value();
            }
            if (op == u"note") {
                auto t = test::services().tasks().addTaskUpdate(u"n"_s, id);
                co_return (co_await std::move(t)).has_value();
            }
            {
                // Reached by elimination, for "removeFile". As with "removeDep", the refused id is
                // the inner one and the task id is a good one.
                auto t = test::services().tasks().removeTaskAttachment(id, u"t1"_s);
                const bool done = co_await std::move(t);
                co_return done;
            }
        };
        // Also an expectation: Qt Test fails the case when a message announced this way does not
        // come. Each refusal must therefore log a line that starts with the tag and ends in
        // "refused id".
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^\\[TaskService\\] Failed to .*refused id"_s));
        QVERIFY(!QCoro::waitFor(run()));
        // Finding no requests proves something only after the network has had time to deliver one,
        // hence the wait before the count.
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(m_backend.requests().size(), 0);
    }

    // ---- answers ----

    void deleteAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("deleted");
        // The 2xx answers listed here count as deleted, with or without a body; 404 does not, even
        // though the task is gone in that case too.
        QTest::newRow("200") << 200 << true;
        QTest::newRow("204") << 204 << true;
        QTest::newRow("202") << 202 << true;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
    }
    void deleteAnswers()
    {
        QFETCH(int, status);
        QFETCH(bool, deleted);
        seedList({taskJson(u"t1"_s)});
        // 204 comes without a body, the others with a small JSON object, so success must rest on
        // the status and not on the content.
        const FakeResponse answer =
            status == 204 ? FakeResponse::empty(204) : FakeResponse::json(status, QJsonObject{{u"ok"_s, status < 300}});
        m_backend.on(u"DELETE"_s, u"/tasks/:id"_s, answer);
        m_backend.on(u"DELETE"_s, u"/tasks/:id/attachments/:a"_s, answer);
        if (!deleted)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^\\[TaskService\\] Failed to delete task: "_s));
        QCOMPARE(QCoro::waitFor(test::services().tasks().deleteTask(u"t1"_s)), deleted);
        // A list left in the cache after a successful delete would still show the task, so the
        // entry has to go. After a failure it is still right and stays.
        QCOMPARE(Preferences::contains(kListKey + u"_data"_s), !deleted); // a failure keeps the list
        if (!deleted)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^\\[TaskService\\] Failed to remove attachment: "_s));
        QCOMPARE(QCoro::waitFor(test::services().tasks().removeTaskAttachment(u"a1"_s, u"t1"_s)), deleted);
    }

    // What each change answers, and whether it cleared the cached lists.
    void changeAnswers_data()
    {
        // In every row "answered" and "cleared" agree: a change whose answer cannot be read as the
        // expected record counts as failed and leaves the lists in place.
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("reply"); // the answer's body
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("cleared");
        const QByteArray task = R"({"data":{"id":"t1","status":"COMPLETED"}})";
        for (const char *op : {"create", "update", "status"}) {
            const QString name = QString::fromLatin1(op);
            QTest::addRow("%s: a task", op) << name << task << true << true;
            QTest::addRow("%s: data null", op) << name << QByteArray(R"({"data":null})") << false << false;
            QTest::addRow("%s: no body", op) << name << QByteArray() << false << false;
            QTest::addRow("%s: data a list", op) << name << QByteArray(R"({"data":[]})") << false << false;
            // The date rules of the record apply to answers too: the server said 200, yet the
            // unreadable due date turns the change into a failure.
            QTest::addRow("%s: bad due date", op)
                << name << QByteArray(R"({"data":{"id":"t1","dueDate":"x"}})") << false << false;
        }
        QTest::newRow("note: an entry") << u"note"_s << QByteArray(R"({"data":{"changeType":"NOTE","comment":"c"}})")
                                        << true << true;
        QTest::newRow("note: data text") << u"note"_s << QByteArray(R"({"data":"ok"})") << false << false;
        // The dependency calls do not read their answer and always clear.
        QTest::newRow("dependency: no body") << u"addDep"_s << QByteArray() << true << true;
    }
    void changeAnswers()
    {
        QFETCH(QString, op);
        QFETCH(QByteArray, reply);
        QFETCH(bool, answered);
        QFETCH(bool, cleared);
        seedList({taskJson(u"t1"_s)});
        // A second list is planted by hand under a team key, with its time, to show that a change
        // clears the team lists along with the user's own.
        Preferences::setValue(u"team_tasks_L1_data"_s, u"[]"_s);
        Preferences::setValue(u"team_tasks_L1_data_time"_s, m_now);
        const FakeResponse answer =
            reply.isEmpty() ? FakeResponse::empty(200) : FakeResponse::text(200, reply, "application/json");
        // Serves the fetch that follows a dependency call, so that one gets a readable task even
        // though the change itself was answered without a body.
        m_backend.on(u"GET"_s, u"/tasks/t1"_s, FakeResponse::json(envelope(taskJson(u"t1"_s))));
        m_backend.on(u"*"_s, u"/tasks*"_s, answer);
        const auto run = [&]() -> QCoro::Task<bool> {
            if (op == u"create") {
                auto t = test::services().tasks().createTask(std::nullopt, u"x"_s);
                co_return (co_await std::move(t)).has_value();
            }
            if (op == u"update") {
                auto t = test::services().tasks().updateTask(u"t1"_s, {});
                co_return (co_await std::move(t)).has_value();
            }
            if (op == u"status") {
                auto t = test::services().tasks().updateTaskStatus(u"COMPLETED"_s, u"t1"_s);
                co_return (co_await std::move(t)).has_value();
            }
            if (op == u"note") {
                auto t = test::services().tasks().addTaskUpdate(u"n"_s, u"t1"_s);
                co_return (co_await std::move(t)).has_value();
            }
            {
                auto t = test::services().tasks().addDependency(u"t0"_s, u"t1"_s);
                co_return (co_await std::move(t)).has_value();
            }
        };
        QCOMPARE(QCoro::waitFor(run()), answered);
        QCOMPARE(!Preferences::contains(kListKey + u"_data"_s), cleared);
        QCOMPARE(!Preferences::contains(u"team_tasks_L1_data"_s), cleared);
    }

    void dependencyWhoseFollowUpFailsAnswersNothing()
    {
        m_backend.on(u"POST"_s, u"/tasks/t1/dependencies"_s, FakeResponse::json(QJsonObject{}));
        m_backend.on(u"GET"_s, u"/tasks/t1"_s, FakeResponse::json(500, QJsonObject{}));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^\\[TaskService\\] Failed to fetch task: "_s));
        // The dependency was accepted, but the caller gets nothing because the answer is the task
        // fetched afterwards. An empty result from addDependency() is thus no proof that the link
        // was not made. The count below shows that the POST is sent once.
        QVERIFY(!QCoro::waitFor(test::services().tasks().addDependency(u"t0"_s, u"t1"_s)));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/tasks/t1/dependencies"_s).size(), 1);
    }

    void childrenAnswers_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("ids"); // "FAIL": empty with a failure line
        // More forgiving than the main list: elements that are not objects are skipped here, while
        // the same input fails getAllUserTasks().
        QTest::newRow("list, non-objects skipped")
            << QByteArray(R"({"data":[{"id":"s1"},3,null,{"id":2}]})") << u"s1,2"_s;
        QTest::newRow("data an object") << QByteArray(R"({"data":{"id":"s1"}})") << QString();
        QTest::newRow("no data") << QByteArray(R"({})") << QString();
        QTest::newRow("a bad step") << QByteArray(R"({"data":[{"id":"s1","title":3}]})") << u"FAIL"_s;
    }
    void childrenAnswers()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, ids);
        m_backend.on(u"GET"_s, u"/tasks"_s, FakeResponse::text(200, reply, "application/json"));
        // fetchChildren() answers a plain list, so a failure and a task without steps look the
        // same to the caller. The log line is what tells them apart, and it is demanded just for
        // the failing row.
        if (ids == u"FAIL")
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression(u"^\\[TaskService\\] Failed to fetch children of p1: "_s));
        QStringList got;
        for (const Task &t : QCoro::waitFor(test::services().tasks().fetchChildren(nullptr, u"p1"_s)))
            got << t.id;
        QCOMPARE(got.join(u','), ids == u"FAIL" ? QString() : ids);
    }

    // ---- the cached list ----

    void listAnswers_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("ids"); // "FAIL": nothing
        QTest::addColumn<QByteArray>("cached");
        QTest::newRow("tasks in order") << QByteArray(R"({"data":[{"id":"b"},{"id":1}]})") << u"b,1"_s
                                        << QByteArray(R"([{"id":"b"},{"id":1}])");
        // No data counts as an empty list and is stored as one, which differs from a failure: the
        // caller gets a list with no elements, not an empty optional.
        QTest::newRow("data null: empty, cached") << QByteArray(R"({"data":null})") << QString() << QByteArray("[]");
        // The raw list is stored before its tasks are read, so the caller can get nothing while
        // the cache holds an entry. Reading is all or nothing: the good task "a" is not handed out
        // alone.
        QTest::newRow("bad due date fails the list, cached as sent")
            << QByteArray(R"({"data":[{"id":"a"},{"id":"b","dueDate":"soon"}]})") << u"FAIL"_s
            << QByteArray(R"([{"id":"a"},{"id":"b","dueDate":"soon"}])");
        QTest::newRow("bad dependency date does not")
            << QByteArray(R"({"data":[{"id":"a","dependsOn":[{"id":"b","dueDate":"soon"}]}]})") << u"a"_s
            << QByteArray(R"([{"id":"a","dependsOn":[{"id":"b","dueDate":"soon"}]}])");
        QTest::newRow("an element not an object fails")
            << QByteArray(R"({"data":[{"id":"a"},"b"]})") << u"FAIL"_s << QByteArray(R"([{"id":"a"},"b"])");
        // Data that is not a list is refused before storing. The empty "cached" column stands for
        // "no entry at all", not for an empty list.
        QTest::newRow("data an object fails, nothing cached")
            << QByteArray(R"({"data":{"id":"a"}})") << u"FAIL"_s << QByteArray();
    }
    void listAnswers()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, ids);
        QFETCH(QByteArray, cached);
        m_backend.on(u"GET"_s, u"/tasks"_s, FakeResponse::text(200, reply, "application/json"));
        if (ids == u"FAIL")
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression(u"^\\[TaskService\\] Failed to fetch all user tasks: "_s));
        const std::optional<QList<Task>> tasks = QCoro::waitFor(test::services().tasks().getAllUserTasks(nullptr));
        QCOMPARE(tasks.has_value(), ids != u"FAIL");
        if (tasks) {
            QStringList got;
            for (const Task &t : *tasks)
                got << t.id;
            QCOMPARE(got.join(u','), ids);
        }
        const std::optional<QString> stored = Preferences::getString(kListKey + u"_data"_s);
        // Compared as parsed documents, so the spacing and key order of the stored text do not
        // matter, but the elements and their order do.
        if (cached.isEmpty())
            QVERIFY(!stored);
        else
            QCOMPARE(QJsonDocument::fromJson(stored.value_or(QString()).toUtf8()), QJsonDocument::fromJson(cached));
    }

    // A fresh entry answers at once and is refreshed behind for the next caller; a stale one
    // waits for the backend.
    void listCacheFreshThenStale()
    {
        seedList({taskJson(u"a"_s)});
        m_backend.on(u"GET"_s, u"/tasks"_s, FakeResponse::json(envelope(QJsonArray{taskJson(u"b"_s)})));

        // An age of 299 still counts as fresh. Further down the clock moves 300 past the refresh's
        // own time stamp and the entry is stale, so the limit lies exactly at 300.
        m_now += 299;
        auto fresh = test::services().tasks().getAllUserTasks(nullptr);
        // Must be checked before anything runs the event loop. Ready at this point means that the
        // answer came from the cache and not from the network.
        QVERIFY(fresh.isReady()); // answered before the refresh went out
        QCOMPARE(QCoro::waitFor(std::move(fresh))->first().id, u"a"_s);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/tasks"_s, 1));
        // The stored time can be read once the refresh has finished. It has moved to the present
        // because the backend's list, with "b" in place of "a", differed from the stored one.
        QTRY_COMPARE(DataCache::pendingFetchCountForTesting(), 0);
        QCOMPARE(Preferences::getInt(kListKey + u"_data_time"_s), std::optional<qint64>(m_now));

        m_backend.clearRoutes();
        // The delay keeps the answer from being there at once, so the isReady() check below really
        // shows a caller waiting for the backend.
        m_backend.on(u"GET"_s, u"/tasks"_s, FakeResponse::json(envelope(QJsonArray{taskJson(u"c"_s)})).withDelay(50));
        m_now += 300;
        auto stale = test::services().tasks().getAllUserTasks(nullptr);
        QVERIFY(!stale.isReady());
        QCOMPARE(QCoro::waitFor(std::move(stale))->first().id, u"c"_s);
    }

    void unchangedRefreshWritesNothing()
    {
        seedList({taskJson(u"a"_s), taskJson(u"b"_s, u"BLOCKED"_s)});
        const qint64 storedAt = m_now;
        const QString stored = Preferences::getString(kListKey + u"_data"_s).value_or(QString());
        m_backend.on(u"GET"_s, u"/tasks"_s,
                     FakeResponse::json(envelope(QJsonArray{taskJson(u"a"_s), taskJson(u"b"_s, u"BLOCKED"_s)})));
        // Moves the clock while the entry stays fresh, so that a rewrite by the refresh would show
        // as a time stamp 10 higher.
        m_now += 10;
        QVERIFY(QCoro::waitFor(test::services().tasks().getAllUserTasks(nullptr)).has_value());
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/tasks"_s, 1));
        QTRY_COMPARE(DataCache::pendingFetchCountForTesting(), 0);
        // The old time stamp stays when the list is the same, so a refresh without changes does
        // not make the entry any younger.
        QCOMPARE(Preferences::getInt(kListKey + u"_data_time"_s), std::optional<qint64>(storedAt));
        QCOMPARE(Preferences::getString(kListKey + u"_data"_s), std::optional<QString>(stored));
    }

    // A refresh that began before a change cleared the lists never writes its older list back.
    void refreshBegunBeforeAChangeIsDropped_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("background refresh") << true;
        QTest::newRow("foreground fetch") << false;
    }
    void refreshBegunBeforeAChangeIsDropped()
    {
        QFETCH(bool, background);
        // With a seeded entry the call answers from the cache and its GET runs behind. Without one
        // the caller itself waits for that GET. Both ways of fetching have to respect the
        // clearing.
        if (background)
            seedList({taskJson(u"a"_s)});
        // The delay lets the status change finish while this answer is still on its way. Its
        // status differs from the seeded one, so the refresh would have something to write and
        // could not be skipped as unchanged.
        m_backend.on(u"GET"_s, u"/tasks"_s,
                     FakeResponse::json(envelope(QJsonArray{taskJson(u"a"_s, u"IN_PROGRESS"_s)})).withDelay(300));
        m_backend.on(u"PUT"_s, u"/tasks/a/status"_s, FakeResponse::json(envelope(taskJson(u"a"_s, u"COMPLETED"_s))));
        m_now += 5;
        auto list = test::services().tasks().getAllUserTasks(nullptr);
        // The GET has to be out before the change is made. Otherwise the fetch would begin after
        // the clearing, and its list would be a rightful one to store.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/tasks"_s, 1));
        QCOMPARE(QCoro::waitFor(test::services().tasks().updateTaskStatus(u"COMPLETED"_s, u"a"_s))->status,
                 u"COMPLETED"_s);
        // The caller still gets the older list it asked for; it is just not kept. The entry is
        // checked after the pending fetches have ended, since a late write would come from them.
        QVERIFY(QCoro::waitFor(std::move(list)).has_value());
        QTRY_COMPARE(DataCache::pendingFetchCountForTesting(), 0);
        QVERIFY(!Preferences::contains(kListKey + u"_data"_s));
    }

    // ---- the upload ----

    void uploadSendsTheFileThenAttachesIt_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("mimeType"); // empty: none given
        QTest::addColumn<QString>("sent");
        // The extension is matched without regard to case, and heif is sent as image/heic. Of
        // "plan.final.docx" the last part counts. A name without an extension, or with one not
        // known to the service, falls back to application/octet-stream.
        QTest::newRow("HEIF by extension") << u"scan.HEIF"_s << QString() << u"image/heic"_s;
        QTest::newRow("no extension") << u"notes"_s << QString() << u"application/octet-stream"_s;
        QTest::newRow("docx") << u"plan.final.docx"_s << QString()
                              << u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"_s;
        QTest::newRow("unknown extension") << u"clip.mkv"_s << QString() << u"application/octet-stream"_s;
        QTest::newRow("given type wins") << u"voice.m4a"_s << u"audio/mp4"_s << u"audio/mp4"_s;
    }
    void uploadSendsTheFileThenAttachesIt()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, mimeType);
        QFETCH(QString, sent);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content holds a line break followed by two dashes, which is how a multipart
        // delimiter begins. It must arrive unchanged, as the check on the first part's content
        // shows.
        file.write("bytes\r\n--of the file");
        file.close();
        seedList({taskJson(u"t1"_s)});
        // The upload answers a numeric id, and the attach request below must carry it as the text
        // "77".
        m_backend.on(u"POST"_s, u"/upload/single"_s,
                     FakeResponse::json(envelope(QJsonObject{{u"id"_s, 77}, {u"url"_s, u"https://x/77"_s}})));
        m_backend.on(
            u"POST"_s, u"/tasks/*"_s,
            FakeResponse::json(envelope(QJsonObject{
                {u"id"_s, u"att1"_s}, {u"fileName"_s, fileName}, {u"fileType"_s, u"poster"_s}, {u"size"_s, 21}})));
        // The slash in the task id must be encoded in the second request's path. An absent type
        // makes the service derive one from the file name.
        const Attachment a = QCoro::waitFor(test::services().tasks().uploadTaskAttachment(
            path, u"t/1"_s, mimeType.isEmpty() ? std::nullopt : std::optional<QString>(mimeType)));
        QCOMPARE(a.id, u"att1"_s);
        QCOMPARE(a.fileType, AttachmentFileType::document);

        const QList<FakeRequest> requests = m_backend.requests();
        // The order is part of the contract: the file goes up first, as its answer supplies the id
        // that the second request attaches to the task.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).target, QByteArray("/upload/single"));
        QVERIFY(requests.at(0).header(u"Content-Type"_s).startsWith(u"multipart/form-data"_s));
        const QList<FakeMultipartPart> parts = requests.at(0).multipart();
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0).name, u"file"_s);
        QCOMPARE(parts.at(0).fileName, fileName);
        QCOMPARE(parts.at(0).contentType, sent);
        QCOMPARE(parts.at(0).content, QByteArray("bytes\r\n--of the file"));
        QCOMPARE(parts.at(1).name, u"skipProcessing"_s);
        QCOMPARE(parts.at(1).content, QByteArray("true"));
        QCOMPARE(requests.at(1).target, QByteArray("/tasks/t%2F1/attachments"));
        QCOMPARE(requests.at(1).jsonObject(), (QJsonObject{{u"fileUploadId"_s, u"77"_s}}));
        // The new attachment makes the stored list out of date, so a successful upload clears it
        // like the other changes do.
        QVERIFY(!Preferences::contains(kListKey + u"_data"_s));
    }

    // The upload raises; quoted answers are cut at 200 characters and no cache is cleared.
    void uploadErrors_data()
    {
        QTest::addColumn<QString>("kind");
        // Just the start is compared, since some messages go on with a path or with the quoted
        // answer.
        QTest::addColumn<QString>("message"); // the start of the message
        const QString longText = QString(500, u'x');
        QTest::newRow("missing file") << u"missing"_s << u"[TaskService] uploadTaskAttachment: file does not exist ("_s;
        QTest::newRow("no upload id")
            << u"noId"_s
            << u"[TaskService] /upload/single did not return a FileUpload id (response={\"data\":{\"id\":null,\"note\":\""_s;
        QTest::newRow("no attachment DTO")
            << u"noDto"_s << u"[TaskService] POST /tasks/t1/attachments returned no DTO (response={\"data\":\""_s;
        QTest::newRow("upload refused by the server") << u"http"_s << u"DioException [badResponse] status 413"_s;
        QTest::newRow("not a content type")
            << u"badType"_s << u"[TaskService] uploadTaskAttachment: not a content type"_s;
        QTest::newRow("refused task id") << u"badId"_s << u"[TaskService] uploadTaskAttachment: refused task id"_s;
    }
    void uploadErrors()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"a.pdf"_s);
        // For "missing" the path stays without a file. In the other kinds the file is closed at
        // the end of this block, so its bytes are on disk before the upload opens it.
        if (kind != u"missing") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("pdf");
        }
        seedList({taskJson(u"t1"_s)});
        // Long enough that the quoted answer has to be cut: the 500 characters alone exceed the
        // limit of 200.
        const QString longText = QString(500, u'x');
        m_backend.on(u"POST"_s, u"/upload/single"_s,
                     kind == u"http" ? FakeResponse::json(413, QJsonObject{{u"error"_s, u"too big"_s}})
                     : kind == u"noId"
                         ? FakeResponse::json(envelope(QJsonObject{{u"id"_s, QJsonValue()}, {u"note"_s, longText}}))
                         : FakeResponse::json(envelope(QJsonObject{{u"id"_s, u"u1"_s}})));
        // Data that is a text and not an object is what makes the attach step fail for "noDto".
        // The kinds that fail earlier do not reach this route.
        m_backend.on(u"POST"_s, u"/tasks/t1/attachments"_s, FakeResponse::json(envelope(longText)));
        const std::optional<QString> failure = failureText(test::services().tasks().uploadTaskAttachment(
            path, kind == u"badId" ? u".."_s : u"t1"_s,
            kind == u"badType" ? std::optional<QString>(u"not a type"_s) : std::nullopt));
        QVERIFY(failure);
        QVERIFY2(failure->startsWith(message), qPrintable(*failure));
        if (kind == u"noId" || kind == u"noDto") {
            // The marker "(response=" is 10 characters long, so open is the first quoted
            // character. Taking off the part before it and the closing bracket leaves exactly the
            // quoted text.
            const qsizetype open = failure->indexOf(u"(response="_s) + 10;
            QCOMPARE(failure->size() - open - 1, 200); // the quoted body, without the closing ")"
            QVERIFY(failure->endsWith(u')'));
        }
        // These three are refused before anything is sent, so a bad type or task id does not leave
        // an uploaded file behind on the server.
        if (kind == u"missing" || kind == u"badType" || kind == u"badId") {
            QVERIFY(settleNetwork(m_backend));
            QCOMPARE(m_backend.requests().size(), 0);
        }
        QVERIFY(Preferences::contains(kListKey + u"_data"_s));
    }

    // ---- the devbackend's tasks ----

    // Every task of the devbackend reads (its dates are strict here), and together they show
    // what the pages draw: every status and priority, steps two deep, waits, notes and files.
    void devbackendTasksReadAndChange()
    {
        FakeBackend dev;
        installTaskRoutes(dev, u"demo-user-1"_s);
        QVERIFY(dev.listen());
        EnvConfig::setAllBaseUrlsForTesting(dev.origin());
        // Runs on every way out, including the early return of a failed QVERIFY. It is declared
        // after dev and so runs before dev is destroyed, which means the base URLs do not outlive
        // the server they point to.
        const auto restore = qScopeGuard([this] { EnvConfig::setAllBaseUrlsForTesting(m_backend.origin()); });

        const std::optional<QList<Task>> roots = QCoro::waitFor(test::services().tasks().getAllUserTasks(nullptr));
        QVERIFY(roots && !roots->isEmpty());
        QList<Task> all;
        QList<Task> open = *roots;
        // Walks the tree breadth first: each task is taken from the front and its steps go to the
        // end. The loop ends because just tasks with a child count add more, and each count must
        // match the number of steps fetched.
        while (!open.isEmpty()) {
            const Task task = open.takeFirst();
            all.append(task);
            if (task.childCount > 0) {
                const QList<Task> steps = QCoro::waitFor(test::services().tasks().fetchChildren(nullptr, task.id));
                QCOMPARE(steps.size(), task.childCount);
                open.append(steps);
            }
        }
        // The number of tasks in the devbackend's data, steps included. Adding or removing a task
        // there means changing this number, and perhaps the tag count and depth below.
        QCOMPARE(all.size(), 40);
        QSet<QString> statuses, priorities, tags;
        int deepest = 0, waits = 0, notes = 0, files = 0;
        for (const Task &t : all) {
            // Upper case makes spellings that differ in case count as one. The tags below are
            // taken as they are, so there a difference in case would count as a second tag.
            statuses.insert(t.status.toUpper());
            priorities.insert(t.priority.toUpper());
            for (const QString &tag : t.effectiveTags)
                tags.insert(tag);
            deepest = qMax(deepest, t.depth);
            waits += int(t.dependsOn.size());
            notes += t.lastProgressNote ? 1 : 0;
            files += int(t.attachments.size());
        }
        for (const char *s : {"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED", "CANCELLED"})
            QVERIFY2(statuses.contains(QLatin1String(s)), s);
        for (const char *p : {"HIGH", "URGENT", "MEDIUM", "NORMAL", "LOW"})
            QVERIFY2(priorities.contains(QLatin1String(p)), p);
        QCOMPARE(tags.size(), 6);
        QCOMPARE(deepest, 2);
        QVERIFY(waits > 0 && notes > 0 && files > 0);

        const std::optional<Task> detail = QCoro::waitFor(test::services().tasks().getTaskById(nullptr, u"t1"_s));
        QVERIFY(detail && detail->history && !detail->history->isEmpty());
        // The single-task answer carries its steps in the record itself, while the walk above had
        // to fetch them by parent.
        QCOMPARE(detail->childTasks.size(), detail->childCount);

        // A file goes up and shows on the task; a note lands in its history; status and delete.
        QTemporaryDir dir;
        QFile file(dir.filePath(u"menu.pdf"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4");
        file.close();
        // No type is given, so application/pdf below comes from the extension. The service gets
        // the full path, yet the attachment is named by the last part of it.
        const Attachment uploaded =
            QCoro::waitFor(test::services().tasks().uploadTaskAttachment(file.fileName(), u"t2"_s));
        QCOMPARE(uploaded.fileName, u"menu.pdf"_s);
        QCOMPARE(uploaded.mimeType, u"application/pdf"_s);
        QVERIFY(QCoro::waitFor(test::services().tasks().addTaskUpdate(u"Printer booked"_s, u"t2"_s)));
        const std::optional<Task> t2 =
            QCoro::waitFor(test::services().tasks().updateTaskStatus(u"COMPLETED"_s, u"t2"_s));
        QVERIFY(t2);
        // The answer to the status change is the whole task, so it also shows that the note and
        // the file sent before are now part of it.
        QCOMPARE(t2->lastProgressNote->comment, u"Printer booked"_s);
        QCOMPARE(t2->attachments.last().id, uploaded.id);
        QVERIFY(QCoro::waitFor(test::services().tasks().removeTaskAttachment(uploaded.id, u"t2"_s)));
        QVERIFY(QCoro::waitFor(test::services().tasks().deleteTask(u"t2"_s)));
        // The delete is proved by a fetch that must fail. The failure is logged, and the line has
        // to be announced before the call.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^\\[TaskService\\] Failed to fetch task: "_s));
        QVERIFY(!QCoro::waitFor(test::services().tasks().getTaskById(nullptr, u"t2"_s)));
    }
};

QTEST_GUILESS_MAIN(TasksTest)
#include "tst_tasks.moc"
