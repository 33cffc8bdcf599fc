/*
 * Two kinds of Qt test run here: some feed JSON literals to fromJson() and compare values, labels
 * or toJson() output, the others make client calls and check both the result and the request that
 * went out. One backend and one host are shared by the whole run; init() empties them before a
 * test, so a test has to register its routes before its first call. The clients are coroutines:
 * QCoro::waitFor() drives one to its result, and failureOf() takes its place where a throw
 * matters. A function named with _data fills the table of rows for its namesake, and sent() gives
 * the recorded requests that the checks read.
 */
#include "config/env_config.h"
#include "decision_routes.h"
#include "fake_backend.h"
#include "models/entity_records.h"
#include "models/json_record_error.h"
#include "recording_ui_host.h"
#include "services/records/authoring_service.h"
#include "services/records/decision_repository.h"
#include "services/records/goal_service.h"
#include "services/records/strategy_service.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

// Decisions, goals and strategies: the records as the server sends them, and their clients
// against the fake backend.

namespace {

// fromJson() yields a null document for text it cannot parse, and object() on that is an empty
// object. A slip in a JSON literal therefore shows up as a record full of defaults, not as a parse
// error.
QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }
// The brackets are there because a JSON document is expected to have an object or an array at its
// top: a bare 5 goes in as [5] and comes back as the first element. Text that does not parse
// leaves an empty array, whose first() is Undefined.
QJsonValue value(const QByteArray &json) { return QJsonDocument::fromJson("[" + json + "]").array().first(); }

// The decision client looks for the word in "status": decisionPuts() and decisionDelete() show
// that {"success":true} alone does not satisfy it. Replies to decision calls that are meant to
// succeed are built here for that reason.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

FakeResponse answer(int status, const QByteArray &body)
{
    // A row with no body means a reply without content, such as a 204. It must not go through
    // value(), which would make an Undefined value of it.
    if (body.isEmpty())
        return FakeResponse::empty(status);
    return FakeResponse::json(status, value(body));
}

// Gives a written field as text, so that one string column in a table can check fields of
// different types. The marker keeps a key that was never written apart from null and from empty
// text, which both come out as an empty string.
QString written(const OrderedJson &json, const QString &key)
{
    const QJsonValue v = json.value(key).toJsonValue();
    return v.isUndefined() ? u"<absent>"_s : v.toVariant().toString();
}

// A decision that reads without error, with no actions and no trigger data. decisionToggle()
// compares a whole PUT body with the texts below, so a word changed here must be changed there
// too.
QJsonObject decisionJson(const QString &id, const QString &status = u"ACTIVE"_s)
{
    return QJsonObject{{u"id"_s, id},
                       {u"condition"_s, u"A booking for more than 8"_s},
                       {u"action"_s, u"Ask for a deposit"_s},
                       {u"description"_s, u"Large tables"_s},
                       {u"status"_s, status},
                       {u"priority"_s, u"HIGH"_s},
                       {u"createdAt"_s, u"2026-03-01T10:00:00Z"_s},
                       {u"updatedAt"_s, u"2026-03-01T10:00:00Z"_s}};
}

} // namespace

class PursuitRecordsTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    RecordingUiHost m_host;

    // Leaves out requests to the probe path, so that counts and constLast() speak of the calls
    // under test. The list is built anew at each call: read what you need in the same statement,
    // because a reference into it dies when the statement ends.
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
    // Qt Test runs this once, ahead of the test functions. If the check fails, none of them is
    // run.
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }
    // Qt Test calls this before a test function and again before each row of its table. Routes,
    // recorded requests, base URLs and tokens are all set again, so a row cannot depend on what an
    // earlier one left, and the size of sent() starts from zero.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_host.clear();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    }

    // ---- goals ----

    void goalEnums_data()
    {
        // Words are matched without regard to case, and a hyphen counts as an underscore:
        // "OFF-PACE" is written back as "off_pace". An unknown word, a missing key or a value of
        // another type ends in the default of its field: pending, ongoing, numeric or
        // higher_is_better.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("sent");
        QTest::addColumn<QString>("writtenBack");
        QTest::newRow("status OFF-PACE") << u"status"_s << QJsonValue(u"OFF-PACE"_s) << u"off_pace"_s;
        QTest::newRow("status Off_Pace") << u"status"_s << QJsonValue(u"Off_Pace"_s) << u"off_pace"_s;
        QTest::newRow("status on_pace") << u"status"_s << QJsonValue(u"on_pace"_s) << u"on_pace"_s;
        QTest::newRow("status unknown") << u"status"_s << QJsonValue(u"paused"_s) << u"pending"_s;
        QTest::newRow("status absent") << u"status"_s << QJsonValue(QJsonValue::Undefined) << u"pending"_s;
        QTest::newRow("status a number") << u"status"_s << QJsonValue(3) << u"pending"_s;
        QTest::newRow("horizon lifespan-of-anchor")
            << u"horizonKind"_s << QJsonValue(u"LIFESPAN-OF-ANCHOR"_s) << u"lifespan_of_anchor"_s;
        QTest::newRow("horizon absent") << u"horizonKind"_s << QJsonValue(QJsonValue::Undefined) << u"ongoing"_s;
        QTest::newRow("horizon Window") << u"horizonKind"_s << QJsonValue(u"Window"_s) << u"window"_s;
        QTest::newRow("target QUALITATIVE") << u"targetKind"_s << QJsonValue(u"QUALITATIVE"_s) << u"qualitative"_s;
        QTest::newRow("target unknown") << u"targetKind"_s << QJsonValue(u"range"_s) << u"numeric"_s;
        QTest::newRow("direction lower-is-better")
            << u"metricDirection"_s << QJsonValue(u"lower-is-better"_s) << u"lower_is_better"_s;
        QTest::newRow("direction unknown") << u"metricDirection"_s << QJsonValue(u"up"_s) << u"higher_is_better"_s;
    }
    void goalEnums()
    {
        QFETCH(QString, key);
        // This column hides the member function sent() inside the test, so the recorded requests
        // are out of reach here by that name.
        QFETCH(QJsonValue, sent);
        QFETCH(QString, writtenBack);
        QJsonObject json;
        // Undefined marks a row whose key is missing from the JSON, which is a different case from
        // a key that holds null.
        if (!sent.isUndefined())
            json.insert(key, sent);
        // The value makes the full trip through the enum and back to text, so the row checks
        // reading and writing together. A fault in either one fails it.
        QCOMPARE(written(Goal::fromJson(json).toJson(), key), writtenBack);
    }

    void goalReadsAndWrites()
    {
        const Goal goal = Goal::fromJson(object(R"({"id":42,"userId":"u1","touches":["a",7],"name":"Covers",
            "targetValue":12,"horizonEnd":"2026-03-31T23:30:00-05:00","horizonStart":"not a date"})"));
        // The id came as the number 42 and one of the touches as the number 7. Both are kept as
        // text, so a server that sends numeric ids is still understood.
        QCOMPARE(goal.id, u"42"_s);
        QCOMPARE(goal.touches, (QStringList{u"a"_s, u"7"_s}));
        QCOMPARE(goal.targetValue, std::optional<double>(12.0));
        // A date that cannot be read leaves the field empty and the goal still loads. Decision is
        // stricter: there a bad createdAt fails the whole record.
        QVERIFY(!goal.horizonStart);
        // The horizon keeps the day it was written on.
        QCOMPARE(goal.horizonEnd->date(), QDate(2026, 3, 31));
        const OrderedJson json = goal.toJson();
        // Order counts in this comparison. Some keys are written although the input lacked them,
        // such as anchorSubjectId and metricName, while the unreadable horizonStart and the
        // missing metricUnit are left out altogether.
        QCOMPARE(json.keys(),
                 (QStringList{u"id"_s, u"userId"_s, u"anchorSubjectId"_s, u"touches"_s, u"name"_s, u"metricName"_s,
                              u"metricDirection"_s, u"targetKind"_s, u"targetValue"_s, u"horizonKind"_s,
                              u"horizonEnd"_s, u"status"_s, u"authoredAt"_s, u"updatedAt"_s}));
        // Writing turns the time into UTC: 23:30 on 31 March at five hours behind is 04:30 on 1
        // April. The written text can thus show another day than the one horizonEnd holds in
        // memory, which was checked above.
        QCOMPARE(written(json, u"horizonEnd"_s), u"2026-04-01T04:30:00.000Z"_s);

        // A mistyped field fails the goal.
        for (const QByteArray &bad : {QByteArray(R"({"name":5})"), QByteArray(R"({"touches":"a"})"),
                                      QByteArray(R"({"targetValue":"12"})"), QByteArray(R"({"metricUnit":[]})")}) {
            // Conversion goes one way and not for every field. A number is accepted as text for id
            // and touches but not for name, and the text "12" is refused as a targetValue.
            QVERIFY_THROWS_EXCEPTION(JsonRecordError, Goal::fromJson(object(bad)));
        }
    }

    void goalLabels_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("horizon");
        QTest::addColumn<QString>("target");
        // Both ends are needed for the range; the next row has a start alone and falls back to the
        // plain word "Window". The unit is trimmed before it is put behind the number, so " leads
        // " adds one space and no more.
        QTest::newRow("window, numeric with unit")
            << QByteArray(R"({"horizonKind":"window","horizonStart":"2025-01-05","horizonEnd":"2025-03-31T12:00:00Z",
                 "targetValue":5000,"metricUnit":" leads "})")
            << u"5 Jan 2025 → 31 Mar 2025"_s << u"target 5000 leads"_s;
        // Whole numbers are shown without decimals and others with two: 5000 stays "5000", 12.5
        // becomes "12.50" and 0.333333 becomes "0.33".
        QTest::newRow("window without an end, a fraction")
            << QByteArray(R"({"horizonKind":"window","horizonStart":"2025-01-05","targetValue":12.5})") << u"Window"_s
            << u"target 12.50"_s;
        QTest::newRow("a third, blank unit")
            << QByteArray(R"({"targetValue":0.333333,"metricUnit":"  "})") << u"Ongoing"_s << u"target 0.33"_s;
        // With no value there is nothing to put after the word "target", so a numeric goal shows
        // the dash alone. A qualitative goal with a blank description keeps its "target outcome:"
        // and has the dash behind it.
        QTest::newRow("numeric without a value")
            << QByteArray(R"({"horizonKind":"lifespan_of_anchor"})") << u"Lifespan of anchor"_s << u"—"_s;
        QTest::newRow("qualitative, blank") << QByteArray(R"({"targetKind":"qualitative","targetDescription":"  "})")
                                            << u"Ongoing"_s << u"target outcome: —"_s;
        QTest::newRow("qualitative")
            << QByteArray(R"({"targetKind":"qualitative","targetDescription":" Be the brunch spot of the street "})")
            << u"Ongoing"_s << u"target outcome: Be the brunch spot of the street"_s;
    }
    void goalLabels()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, horizon);
        QFETCH(QString, target);
        const Goal goal = Goal::fromJson(object(json));
        QCOMPARE(goal.horizonLabel(), horizon);
        QCOMPARE(goal.targetLabel(), target);
    }

    void goalListEnvelopes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("ids"); // or "THROWS"
        // Entries that are not objects are skipped: the 3 between g1 and g2 leaves two goals. An
        // object with a field of the wrong type is another matter and fails the whole list, as the
        // last row shows.
        QTest::newRow("data list") << QByteArray(R"({"data":[{"id":"g1"},3,{"id":"g2"}]})") << u"g1,g2"_s;
        // Where both keys are there, "items" wins over "goals", so x is not in the result.
        QTest::newRow("data.items") << QByteArray(R"({"data":{"items":[{"id":"g1"}],"goals":[{"id":"x"}]}})")
                                    << u"g1"_s;
        QTest::newRow("data.goals") << QByteArray(R"({"data":{"goals":[{"id":"g3"}]}})") << u"g3"_s;
        // An envelope of the wrong shape is read as no goals at all, not as an error. The same
        // goes for the next row, where the list is the body itself and not under "data".
        QTest::newRow("data text") << QByteArray(R"({"data":"goals"})") << QString();
        QTest::newRow("a list body") << QByteArray(R"([{"id":"g1"}])") << QString();
        QTest::newRow("a malformed goal") << QByteArray(R"({"data":[{"id":"g1","name":7}]})") << u"THROWS"_s;
    }
    void goalListEnvelopes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, ids);
        m_backend.on(u"GET"_s, u"/goals"_s, answer(200, body));
        QList<Goal> goals;
        // The result leaves through a parameter and not a capture. A coroutine keeps its
        // parameters in its own frame, whereas captures stay in the lambda object, here a
        // temporary; the reference itself points to goals, which outlives the call.
        const std::exception_ptr failure = failureOf([](QList<Goal> &out) -> QCoro::Task<void> {
            auto list = GoalService::listGoals(nullptr, 50);
            out = co_await std::move(list);
        }(goals));
        // The call has thrown, so there is no list to compare and the row ends here.
        if (ids == u"THROWS") {
            QVERIFY(failure);
            return;
        }
        QVERIFY(!failure);
        QStringList got;
        for (const Goal &g : std::as_const(goals))
            got << g.id;
        QCOMPARE(got.join(u','), ids);
        // The plain list sends its limit as "take", unlike the paged one, which sends "page" and
        // "limit".
        QCOMPARE(sent().constLast().queryValue(u"take"_s), u"50"_s);
    }

    void goalCalls()
    {
        // The paged list sends page and limit and reads the paged envelope.
        m_backend.on(u"GET"_s, u"/goals"_s,
                     FakeResponse::json(
                         QJsonObject{{u"data"_s, QJsonObject{{u"items"_s, QJsonArray{QJsonObject{{u"id"_s, u"g1"_s}}}},
                                                             {u"pagination"_s, QJsonObject{{u"page"_s, 2},
                                                                                           {u"limit"_s, 25},
                                                                                           {u"total"_s, 26},
                                                                                           {u"totalPages"_s, 2}}}}}}));
        // The reply describes page 2 of 26 goals at 25 to a page, so the single item is the 26th.
        // The total must come from the pagination block, as the number of items alone would give
        // 1.
        const auto page = QCoro::waitFor(GoalService::listGoalsPaginated(nullptr, PaginationParams{2, 25}));
        QCOMPARE(page.items.size(), 1);
        QCOMPARE(page.pagination.total, 26);
        QCOMPARE(sent().constLast().queryValue(u"page"_s), u"2"_s);
        QCOMPARE(sent().constLast().queryValue(u"limit"_s), u"25"_s);

        // PATCH carries only the given fields and yields the stored goal.
        m_backend.on(
            u"PATCH"_s, u"/goals/:id"_s,
            FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, u"g 1"_s}, {u"status"_s, u"active"_s}}}}));
        const std::optional<Goal> updated =
            QCoro::waitFor(GoalService::updateGoal(u"g 1"_s, QJsonObject{{u"category"_s, u"growth"_s}}));
        QCOMPARE(updated->status, GoalStatus::active);
        // The blank in the id has to be escaped in the path. The raw target is compared because a
        // decoded path would look the same with or without the escape.
        QCOMPARE(sent().constLast().target, QByteArray("/goals/g%201"));
        QCOMPARE(sent().constLast().jsonObject(), (QJsonObject{{u"category"_s, u"growth"_s}}));

        // Update and the lists rethrow; get gives nothing.
        m_backend.clearRoutes();
        m_backend.on(u"*"_s, u"/goals*"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        QVERIFY(failureOf(GoalService::updateGoal(u"g1"_s, QJsonObject{{u"name"_s, u"x"_s}})));
        QVERIFY(failureOf(GoalService::listGoalsPaginated(nullptr, PaginationParams{1, 25})));
        // A caller of getGoal() cannot tell a server error from a goal that is not there: both
        // come back as an empty optional.
        QVERIFY(!QCoro::waitFor(GoalService::getGoal(nullptr, u"g1"_s)));
    }

    void goalDelete_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("deleted");
        // The body decides, once the HTTP status is a good one. Either form of success counts for
        // goals, but a 204 without a body does not, and a 500 stays a failure whatever its body
        // says.
        QTest::newRow("status success") << 200 << QByteArray(R"({"status":"success"})") << true;
        QTest::newRow("success true") << 200 << QByteArray(R"({"success":true})") << true;
        QTest::newRow("status error") << 200 << QByteArray(R"({"status":"error"})") << false;
        QTest::newRow("empty body") << 204 << QByteArray() << false;
        QTest::newRow("server error") << 500 << QByteArray(R"({"status":"success"})") << false;
    }
    void goalDelete()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, deleted);
        m_backend.on(u"DELETE"_s, u"/goals/:id"_s, answer(status, body));
        QCOMPARE(QCoro::waitFor(GoalService::deleteGoal(u"g1"_s)), deleted);
    }

    // ---- decisions ----

    void decisionReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // status|priority|origin|relevances in order, or FAIL
        // Sorted by sortOrder, the scores are 0, 14, "12", none, 9.7 and "high". They are brought
        // into 1 to 10: 0 becomes 1, 14 and "12" become 10, a missing or unreadable one becomes 5,
        // and 9.7 loses its fraction. The sortOrder "4" is text and counts as 0, not 4, which is
        // why its 10 stands before the 5 of sortOrder 1. The bare 3 is dropped.
        QTest::newRow("options sorted and clamped")
            << QByteArray(R"({"actions":[{"sortOrder":2,"relevanceScore":9.7},{"sortOrder":0,"relevanceScore":14},
                 3,{"sortOrder":1},{"sortOrder":"4","relevanceScore":"12"},{"relevanceScore":0,"sortOrder":-1},
                 {"relevanceScore":"high","sortOrder":5}]})")
            << u"ACTIVE|MEDIUM|MANUAL|1,10,10,5,9,5"_s;
        // "urgent" is read as another word for CRITICAL. Since the enum has no value of its own
        // for it, the record is written back as CRITICAL too.
        QTest::newRow("urgent, paused, lower-case origin")
            << QByteArray(R"({"status":"paused","priority":"urgent","origin":"dorvu_authoring"})")
            << u"PAUSED|CRITICAL|DORVU_AUTHORING|"_s;
        // An unknown word gives the default, so even a decision marked DELETED is read as ACTIVE.
        // A status of the wrong JSON type, as in the last row, fails the record instead.
        QTest::newRow("unknown words") << QByteArray(R"({"status":"DELETED","priority":"NONE","origin":"ai"})")
                                       << u"ACTIVE|MEDIUM|MANUAL|"_s;
        QTest::newRow("actions an object")
            << QByteArray(R"({"actions":{"sortOrder":1}})") << u"ACTIVE|MEDIUM|MANUAL|"_s;
        QTest::newRow("a number in condition") << QByteArray(R"({"condition":5})") << u"FAIL"_s;
        // Counts are strict where relevance scores are lenient: 2.5 is refused as a triggerCount,
        // while 9.7 as a relevanceScore is cut to 9.
        QTest::newRow("a fraction of a count") << QByteArray(R"({"triggerCount":2.5})") << u"FAIL"_s;
        QTest::newRow("a date that is none") << QByteArray(R"({"createdAt":"last week"})") << u"FAIL"_s;
        QTest::newRow("a number in boundTo") << QByteArray(R"({"boundTo":["scope:a",1]})") << u"FAIL"_s;
        QTest::newRow("a status that is a list") << QByteArray(R"({"status":["ACTIVE"]})") << u"FAIL"_s;
    }
    void decisionReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        try {
            // A JsonRecordError jumps to the handler below, which passes for rows that expect
            // FAIL. A FAIL row that reads without error fails as well, because the text built from
            // a decision contains bars and cannot equal that word.
            const Decision d = Decision::fromJson(object(json));
            QStringList relevances;
            for (const DecisionAction &a : d.actions)
                relevances << QString::number(a.relevanceScore);
            QCOMPARE(toWire(d.status) + u'|' + toWire(d.priority) + u'|' + toWire(d.origin) + u'|' +
                         relevances.join(u','),
                     expected);
        } catch (const JsonRecordError &) {
            QCOMPARE(u"FAIL"_s, expected);
        }
    }

    void decisionWritesAndPreviews()
    {
        QJsonObject json = decisionJson(u"d1"_s);
        json.insert(u"relevanceScore"_s, 8);
        json.insert(u"priority"_s, u"Urgent"_s);
        json.insert(u"actions"_s, QJsonArray{QJsonObject{{u"prose"_s, u"  Call them  "_s}, {u"sortOrder"_s, 0}}});
        const Decision d = Decision::fromJson(json);
        QCOMPARE(d.relevanceScore, 8);
        const OrderedJson out = d.toJson();
        // The relevanceScore of the decision itself is read but has no key in the output; the
        // scores of its actions are written with them. Keys with nothing to hold, such as
        // lastTriggeredAt, are still written, as null.
        QCOMPARE(out.keys(),
                 (QStringList{u"id"_s, u"userId"_s, u"condition"_s, u"action"_s, u"description"_s, u"status"_s,
                              u"priority"_s, u"triggerCount"_s, u"lastTriggeredAt"_s, u"createdAt"_s, u"updatedAt"_s,
                              u"deletedAt"_s, u"actions"_s, u"origin"_s, u"boundTo"_s}));
        QCOMPARE(written(out, u"priority"_s), u"CRITICAL"_s);
        QVERIFY(out.value(u"lastTriggeredAt"_s).isNull());
        // The prose is trimmed on reading, the missing score has become the default 5, and an
        // action without an id is written without an id key.
        QCOMPARE(out.value(u"actions"_s).at(0).toByteArray(),
                 QByteArray(R"({"prose":"Call them","relevanceScore":5,"sortOrder":0})"));

        // The limit is 80 characters: a text of exactly 80 is shown as it is, one of 81 is cut to
        // 80 and gets three dots, 83 in all.
        Decision preview;
        preview.condition = QString(80, u'c');
        preview.action = QString(81, u'a');
        QCOMPARE(preview.conditionPreview(), preview.condition);
        QCOMPARE(preview.actionPreview(), QString(80, u'a') + u"..."_s);
    }

    void decisionPage()
    {
        // An error told in the body of a good reply gives an empty page, whereas the 500 at the
        // end of this test reaches the caller as an exception. Code that calls getDecisions() has
        // to handle both.
        m_backend.on(u"GET"_s, u"/decisions"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}}));
        const auto empty =
            QCoro::waitFor(DecisionRepository::getDecisions(nullptr, PaginationParams{3, 25}, DecisionStatus::PAUSED));
        QVERIFY(empty.items.isEmpty());
        // The reply holds no pagination, so page and limit are those of the request, and the total
        // is 0.
        QCOMPARE(empty.pagination.page, 3);
        QCOMPARE(empty.pagination.limit, 25);
        QCOMPARE(empty.pagination.total, 0);
        QCOMPARE(sent().constLast().queryValue(u"status"_s), u"PAUSED"_s);

        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/decisions"_s,
                     success(QJsonObject{{u"items"_s, QJsonArray{decisionJson(u"d1"_s), decisionJson(u"d2"_s)}}}));
        const auto page = QCoro::waitFor(DecisionRepository::getDecisions(nullptr, PaginationParams{1, 25}));
        QCOMPARE(page.items.size(), 2);
        // With no status given, the parameter is left out of the query altogether and not sent
        // empty.
        QVERIFY(!sent().constLast().query.hasQueryItem(u"status"_s));

        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/decisions"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        QVERIFY(failureOf(DecisionRepository::getDecisions(nullptr, PaginationParams{1, 25})));
    }

    void decisionPuts()
    {
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, success(decisionJson(u"d 1"_s)));
        const auto updated = QCoro::waitFor(DecisionRepository::updateDecision(
            nullptr, u"d 1"_s, u"If"_s, u"Then"_s, QString(), DecisionStatus::ARCHIVED, DecisionPriority::LOW));
        QVERIFY(updated);
        QCOMPARE(sent().constLast().target, QByteArray("/decisions/d%201"));
        // The body is compared as bytes, so the order of the keys is part of the check. An empty
        // description is sent as "" and not dropped.
        QCOMPARE(
            sent().constLast().body,
            QByteArray(R"({"condition":"If","action":"Then","description":"","status":"ARCHIVED","priority":"LOW"})"));

        // An action without an id is sent without the key. devbackendFailsOnePutOnDemand() shows
        // such an action coming back with an id.
        QList<DecisionAction> actions{{u"a1"_s, u"Call"_s, 7, 0}, {std::nullopt, u"Write"_s, 3, 1}};
        QVERIFY(QCoro::waitFor(DecisionRepository::updateDecisionActions(nullptr, u"d1"_s, actions)));
        // This compares parsed JSON, so the order of keys does not matter here, but the order of
        // the actions does. Nothing besides the actions is sent.
        QCOMPARE(sent().constLast().json(),
                 value(R"({"actions":[{"id":"a1","prose":"Call","relevanceScore":7,"sortOrder":0},
                                      {"prose":"Write","relevanceScore":3,"sortOrder":1}]})"));

        // A reply that is not a success envelope, or a failure, gives nothing.
        m_backend.clearRoutes();
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
        QVERIFY(!QCoro::waitFor(DecisionRepository::updateDecisionActions(nullptr, u"d1"_s, actions)));
        m_backend.clearRoutes();
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, FakeResponse::json(500, QJsonObject()));
        QVERIFY(!QCoro::waitFor(DecisionRepository::updateDecisionActions(nullptr, u"d1"_s, actions)));
    }

    void decisionToggle()
    {
        // The pattern with :id matches d1 as well, so the exact route is registered ahead of it.
        // This test needs both: d1 is found, and d9 gets the 404.
        m_backend.on(u"GET"_s, u"/decisions/d1"_s, success(decisionJson(u"d1"_s)));
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, FakeResponse::json(404, QJsonObject{{u"message"_s, u"no"_s}}));
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, success(decisionJson(u"d1"_s, u"PAUSED"_s)));
        const auto toggled =
            QCoro::waitFor(DecisionRepository::toggleDecisionStatus(nullptr, u"d1"_s, DecisionStatus::PAUSED));
        QCOMPARE(toggled->status, DecisionStatus::PAUSED);
        // A toggle is a read followed by a write. The PUT carries the whole decision, so the other
        // four fields are taken from the fresh GET and only the status is replaced.
        QCOMPARE(sent().size(), 2);
        QCOMPARE(sent().at(0).method, u"GET"_s);
        QCOMPARE(sent().at(1).method, u"PUT"_s);
        QCOMPARE(sent().at(1).body,
                 QByteArray(R"({"condition":"A booking for more than 8","action":"Ask for a deposit",)"
                            R"("description":"Large tables","status":"PAUSED","priority":"HIGH"})"));

        // An id the server does not know: no PUT.
        m_backend.clearRequests();
        QVERIFY(!QCoro::waitFor(DecisionRepository::toggleDecisionStatus(nullptr, u"d9"_s, DecisionStatus::PAUSED)));
        // The count is taken after the network has settled; a PUT that went out late would
        // otherwise be missed. The one request left is the GET.
        QVERIFY(settleNetwork(m_backend, false));
        QCOMPARE(sent().size(), 1);
    }

    void decisionDelete_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("status success") << 200 << QByteArray(R"({"status":"success"})") << true;
        // Stricter than deleting a goal, where the same body counts as success: decisions need the
        // word in "status".
        QTest::newRow("success true") << 200 << QByteArray(R"({"success":true})") << false;
        QTest::newRow("empty body") << 204 << QByteArray() << false;
        QTest::newRow("server error") << 500 << QByteArray(R"({"status":"success"})") << false;
    }
    void decisionDelete()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, deleted);
        m_backend.on(u"DELETE"_s, u"/decisions/:id"_s, answer(status, body));
        QCOMPARE(QCoro::waitFor(DecisionRepository::deleteDecision(nullptr, u"d1"_s)), deleted);
    }

    // ---- strategies ----

    void strategyReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // status|goalIds|firstSignal|goals|subjects|proposal
        // The null and the empty id are dropped and the number 7 becomes text, so two ids remain.
        // Minutes lose their fraction: 90.7 gives 90.
        QTest::newRow("Paused, ids, minutes as a fraction")
            << QByteArray(R"({"status":"Paused","goalIds":["g1",null,"",7],"expectedTimeToFirstSignalMin":90.7})")
            << u"paused|g1,7|90|none|none|no"_s;
        // Unlike a goal or a decision, a strategy takes these wrong types without failing: an
        // unknown status becomes pending, and ids that are not in a list become no ids. Minutes
        // sent as text are still read if they are a number.
        QTest::newRow("archived, ids a text, minutes a text")
            << QByteArray(R"({"status":"archived","goalIds":"g1","expectedTimeToFirstSignalMin":"90"})")
            << u"pending||90|none|none|no"_s;
        QTest::newRow("a number status, letters for minutes")
            << QByteArray(R"({"status":3,"expectedTimeToFirstSignalMin":"soon"})") << u"pending||-|none|none|no"_s;
        QTest::newRow("expanded, goals empty")
            << QByteArray(R"({"status":"SUPERSEDED","hydrated":{"goals":[]}})") << u"superseded||-|0|none|no"_s;
        // The bare "g2" is skipped, so one goal is counted. The subjects are an object where a
        // list is expected, and that reads as not expanded.
        QTest::newRow("expanded, a string among the goals")
            << QByteArray(R"({"hydrated":{"goals":[{"id":"g1","name":"Covers"},"g2"],"subjects":{}}})")
            << u"pending||-|1|none|no"_s;
        // The empty activatedAt counts as no date, so the strategy is proposed and not yet
        // activated. The next row has both dates and is no longer a proposal.
        QTest::newRow("a proposal") << QByteArray(R"({"proposedAt":"2026-03-01T10:00:00Z","activatedAt":""})")
                                    << u"pending||-|none|none|yes"_s;
        QTest::newRow("proposed and activated")
            << QByteArray(
                   R"({"status":"active","proposedAt":"2026-03-01T10:00:00Z","activatedAt":"2026-03-02T10:00:00Z"})")
            << u"active||-|none|none|no"_s;
    }
    void strategyReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const Strategy s = Strategy::fromJson(object(json));
        // Keeps an expanded list with nothing in it, shown as 0, apart from one that was not
        // expanded, shown as none.
        const auto count = [](const std::optional<QList<StrategyReference>> &list) {
            return list ? QString::number(list->size()) : u"none"_s;
        };
        const QString minutes =
            s.expectedTimeToFirstSignalMin ? QString::number(*s.expectedTimeToFirstSignalMin) : u"-"_s;
        QCOMPARE(strategyStatusName(s.status) + u'|' + s.goalIds.join(u',') + u'|' + minutes + u'|' + count(s.goals) +
                     u'|' + count(s.subjects) + u'|' + (s.isProposal() ? u"yes"_s : u"no"_s),
                 expected);
    }

    void strategyLabelsAndDates()
    {
        QStringList labels;
        // The labels come in the order in which wireValues() gives the statuses. A new status or a
        // changed order fails the comparison until the list below follows.
        for (const StrategyStatus status : wireValues<StrategyStatus>())
            labels << strategyStatusLabel(status);
        QCOMPARE(labels, (QStringList{u"Draft"_s, u"Running"_s, u"Paused"_s, u"Reached the goal"_s, u"Stopped"_s,
                                      u"Replaced"_s}));
        const Strategy s = Strategy::fromJson(object(R"({"activatedAt":"2026-03-02T10:00:00Z","proposedAt":"nope"})"));
        QCOMPARE(s.activatedAt->timeSpec(), Qt::UTC);
        QVERIFY(!s.proposedAt);
    }

    void strategyActions_data()
    {
        QTest::addColumn<QString>("verb");
        QTest::newRow("activate") << u"activate"_s;
        QTest::newRow("pause") << u"pause"_s;
        QTest::newRow("resume") << u"resume"_s;
        QTest::newRow("abandon") << u"abandon"_s;
        QTest::newRow("mark-achieved") << u"mark-achieved"_s;
    }
    void strategyActions()
    {
        QFETCH(QString, verb);
        // The last verb has no test of its own: whatever is not one of the four above ends at
        // markAchieved(). A new row in the table needs its own branch here. All returns must have
        // the same task type, since the type of the lambda is deduced from them.
        const auto call = [&verb](const QString &id) {
            if (verb == u"activate")
                return StrategyService::activateStrategy(id);
            if (verb == u"pause")
                return StrategyService::pauseStrategy(id);
            if (verb == u"resume")
                return StrategyService::resumeStrategy(id);
            if (verb == u"abandon")
                return StrategyService::abandonStrategy(id);
            return StrategyService::markAchieved(id);
        };
        // The id picks the outcome: s1 gets a strategy, s2 gets null data, and s3 falls through to
        // the refusal. The last route is the widest, so the two narrow ones are registered ahead
        // of it.
        m_backend.on(
            u"POST"_s, u"/strategies/s1/*"_s,
            FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, u"s1"_s}, {u"status"_s, u"ACTIVE"_s}}}}));
        m_backend.on(u"POST"_s, u"/strategies/s2/*"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonValue()}}));
        m_backend.on(u"POST"_s, u"/strategies/*"_s, FakeResponse::json(409, QJsonObject{{u"message"_s, u"no"_s}}));
        QCOMPARE(QCoro::waitFor(call(u"s1"_s))->status, StrategyStatus::active);
        QCOMPARE(sent().constLast().target, QByteArray("/strategies/s1/") + verb.toLatin1());
        // The verb is in the path, and the POST has no body at all, not even an empty object.
        QVERIFY(sent().constLast().body.isEmpty());
        // No data map: nothing; a refusal reaches the caller.
        QVERIFY(!QCoro::waitFor(call(u"s2"_s)));
        QVERIFY(failureOf(call(u"s3"_s)));
    }

    void strategyReadsAndDeletes()
    {
        m_backend.on(u"GET"_s, u"/strategies/:id"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, u"s1"_s}}}}));
        m_backend.on(u"GET"_s, u"/strategies"_s,
                     FakeResponse::json(QJsonObject{
                         {u"data"_s, QJsonObject{{u"strategies"_s, QJsonArray{QJsonObject{{u"id"_s, u"s1"_s}}, 4}}}}}));
        m_backend.on(u"DELETE"_s, u"/strategies/:id"_s, FakeResponse::empty(204));

        QVERIFY(QCoro::waitFor(StrategyService::getStrategy(nullptr, u"s1"_s)));
        // Fully decoded, because commas may be escaped in the query and the check is about the
        // value, not its encoding.
        QCOMPARE(sent().constLast().query.queryItemValue(u"expand"_s, QUrl::FullyDecoded),
                 u"goals,subjects,playbooks"_s);

        const QList<Strategy> list = QCoro::waitFor(StrategyService::listStrategies(nullptr, QString()));
        // The reply holds an object and the number 4; the number is skipped. Here the list stands
        // under "strategies", whereas the failing reply further down uses "items".
        QCOMPARE(list.size(), 1);
        // An empty status is left out of the query. The whole query is compared as text, so a
        // parameter added to the client, or a new order, fails here.
        QCOMPARE(sent().constLast().query.toString(), u"limit=500"_s);
        QCoro::waitFor(StrategyService::listStrategies(nullptr, u"ACTIVE"_s));
        QCOMPARE(sent().constLast().query.toString(), u"status=ACTIVE&limit=500"_s);

        QCoro::waitFor(StrategyService::listStrategiesPaginated(nullptr, u"g1"_s, PaginationParams{1, 25}, QString()));
        QCOMPARE(sent().constLast().query.toString(), u"page=1&limit=25&goalId=g1"_s);

        // A 204 without a body is a success for strategies. The delete calls for goals and
        // decisions return false for the same reply.
        QVERIFY(QCoro::waitFor(StrategyService::deleteStrategy(u"s1"_s)));

        // A list whose "items" is not a list fails; a failed delete reaches the caller; get never throws.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/strategies"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"items"_s, u"many"_s}}}}));
        m_backend.on(u"*"_s, u"/strategies/*"_s, FakeResponse::json(500, QJsonObject()));
        QVERIFY(failureOf(StrategyService::listStrategies(nullptr, QString())));
        QVERIFY(failureOf(StrategyService::deleteStrategy(u"s1"_s)));
        QVERIFY(!QCoro::waitFor(StrategyService::getStrategy(nullptr, u"s1"_s)));
    }

    void authoringSessions()
    {
        m_backend.on(u"POST"_s, u"/setup/sessions"_s, success(QJsonObject{{u"conversationId"_s, 77}}));
        SetupSessionService sessions;
        AuthoringService authoring(sessions);
        // The hint is checked before anything is sent, so an unknown one costs no request; the
        // zero count below, taken once the network has settled, shows that.
        const std::optional<QString> refused = failureText<SetupSessionException>(
            authoring.openSession(QJsonObject{{u"goalId"_s, u"g1"_s}}, u"Restrategize"_s));
        QCOMPARE(refused, std::optional<QString>(u"Unknown origin hint: Restrategize"_s));
        QVERIFY(settleNetwork(m_backend, false));
        QCOMPARE(sent().size(), 0);

        // The numeric conversationId is returned as text. An empty object for the first argument
        // adds no keys, so the body holds the kind and the hint alone.
        QCOMPARE(QCoro::waitFor(authoring.openSession(QJsonObject(), u"new"_s)), u"77"_s);
        QCOMPARE(sent().constLast().body, QByteArray(R"({"kind":"strategy","originHint":"new"})"));
    }

    // ---- the devbackend's fixtures read through the clients ----

    void devbackendServesEveryKind()
    {
        installDecisionRoutes(m_backend);
        const auto decisions = QCoro::waitFor(DecisionRepository::getDecisions(nullptr, PaginationParams{1, 25}));
        // The numbers in this test are tied to the fixtures behind installDecisionRoutes(). They
        // change when a fixture is added or removed, and ten decisions fit on the one page of 25
        // that is asked for.
        QCOMPARE(decisions.items.size(), 10);
        QSet<int> decisionStatuses;
        for (const Decision &d : decisions.items) {
            QVERIFY(!d.actions.isEmpty());
            decisionStatuses << int(d.status);
        }
        // The sets count different values, not records. They check that the fixtures cover four
        // decision statuses, and further down six goal statuses, three horizons and six strategy
        // statuses.
        QCOMPARE(decisionStatuses.size(), 4);

        const auto goals = QCoro::waitFor(GoalService::listGoalsPaginated(nullptr, PaginationParams{1, 25}));
        QSet<int> goalStatuses;
        QSet<int> horizons;
        for (const Goal &g : goals.items) {
            goalStatuses << int(g.status);
            horizons << int(g.horizonKind);
        }
        QCOMPARE(goalStatuses.size(), 6);
        QCOMPARE(horizons.size(), 3);

        const QList<Strategy> strategies = QCoro::waitFor(StrategyService::listStrategies(nullptr, QString()));
        QSet<int> strategyStatuses;
        int proposals = 0;
        for (const Strategy &s : strategies) {
            strategyStatuses << int(s.status);
            proposals += s.isProposal() ? 1 : 0;
        }
        QCOMPARE(strategyStatuses.size(), 6);
        QCOMPARE(proposals, 1);
        const auto expanded = QCoro::waitFor(StrategyService::getStrategy(nullptr, u"strat-newsletter"_s));
        // This goal comes from the expanded reply to getStrategy(); the list calls do not send
        // "expand".
        QCOMPARE(expanded->goals->size(), 1);
        QCOMPARE(QCoro::waitFor(StrategyService::pauseStrategy(u"strat-newsletter"_s))->status, StrategyStatus::paused);
        QCOMPARE(QCoro::waitFor(StrategyService::resumeStrategy(u"strat-newsletter"_s))->status,
                 StrategyStatus::active);
    }

    // The paneer rule's first change of responses fails on purpose; the next one is stored.
    void devbackendFailsOnePutOnDemand()
    {
        installDecisionRoutes(m_backend);
        // The action has no id, as a newly written one would. The last check of the test needs
        // that: the id it finds can only have come with the reply.
        const QList<DecisionAction> one{DecisionAction{std::nullopt, u"Ask for a quote"_s, 7, 0}};
        QVERIFY(!QCoro::waitFor(DecisionRepository::updateDecisionActions(nullptr, u"dec-paneer-price"_s, one)));
        const auto stored =
            QCoro::waitFor(DecisionRepository::updateDecisionActions(nullptr, u"dec-paneer-price"_s, one));
        QVERIFY(stored);
        QCOMPARE(stored->actions.size(), 1);
        QVERIFY(stored->actions.first().id.has_value());
    }

    // ---- ids reach a path as one segment, or not at all ----

    void idsAreOneSegment_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("target"); // empty: nothing is sent
        const QStringList calls{u"getGoal"_s,        u"updateGoal"_s,     u"deleteGoal"_s,     u"getDecision"_s,
                                u"updateDecision"_s, u"updateActions"_s,  u"toggleDecision"_s, u"deleteDecision"_s,
                                u"getStrategy"_s,    u"deleteStrategy"_s, u"pauseStrategy"_s};
        const QHash<QString, QByteArray> roots{{u"getGoal"_s, "/goals/"},
                                               {u"updateGoal"_s, "/goals/"},
                                               {u"deleteGoal"_s, "/goals/"},
                                               {u"getDecision"_s, "/decisions/"},
                                               {u"updateDecision"_s, "/decisions/"},
                                               {u"updateActions"_s, "/decisions/"},
                                               {u"toggleDecision"_s, "/decisions/"},
                                               {u"deleteDecision"_s, "/decisions/"},
                                               {u"getStrategy"_s, "/strategies/"},
                                               {u"deleteStrategy"_s, "/strategies/"},
                                               {u"pauseStrategy"_s, "/strategies/"}};
        // Eleven calls with five ids make 55 rows. A name added to the list needs an entry in the
        // table of roots and a branch in idsAreOneSegment().
        for (const QString &call : calls) {
            const QByteArray root = roots.value(call);
            const QByteArray tail = call == u"pauseStrategy" ? "/pause" : "";
            // Escaped slashes keep "a/../b" in one segment, and dots inside a longer segment do no
            // harm.
            QTest::addRow("%s: slash", qPrintable(call)) << call << u"a/../b"_s << root + "a%2F..%2Fb" + tail;
            // As a whole segment, ".." or "." means a step in the path, and escaping leaves dots
            // as they are, so nothing may be sent. An empty id would make the path that of the
            // whole collection, and blanks are refused in the same way.
            QTest::addRow("%s: dots", qPrintable(call)) << call << u".."_s << QByteArray();
            QTest::addRow("%s: dot", qPrintable(call)) << call << u"."_s << QByteArray();
            QTest::addRow("%s: empty", qPrintable(call)) << call << QString() << QByteArray();
            QTest::addRow("%s: blanks", qPrintable(call)) << call << u"  "_s << QByteArray();
        }
    }
    void idsAreOneSegment()
    {
        QFETCH(QString, call);
        QFETCH(QString, id);
        QFETCH(QByteArray, target);
        // Everything is answered with a 404, as the answer does not matter here. It also keeps
        // toggleDecision to one request, since its PUT follows only a successful GET.
        m_backend.on(u"*"_s, u"/*"_s, FakeResponse::json(404, QJsonObject{{u"message"_s, u"no"_s}}));
        // Here the coroutine reads its captures through the lambda object. That works because
        // start is a named local that is still alive when failureOf() returns.
        const auto start = [&]() -> QCoro::Task<void> {
            if (call == u"getGoal") {
                auto t = GoalService::getGoal(nullptr, id);
                co_await std::move(t);
            } else if (call == u"updateGoal") {
                // A local of the coroutine lives in its frame, so the changes last until the
                // awaited call is over.
                const QJsonObject changes{{u"name"_s, u"x"_s}};
                auto t = GoalService::updateGoal(id, changes);
                co_await std::move(t);
            } else if (call == u"deleteGoal") {
                auto t = GoalService::deleteGoal(id);
                co_await std::move(t);
            } else if (call == u"getDecision") {
                auto t = DecisionRepository::getDecision(nullptr, id);
                co_await std::move(t);
            } else if (call == u"updateDecision") {
                auto t = DecisionRepository::updateDecision(nullptr, id, u"c"_s, u"a"_s, QString(),
                                                            DecisionStatus::ACTIVE, DecisionPriority::LOW);
                co_await std::move(t);
            } else if (call == u"updateActions") {
                auto t = DecisionRepository::updateDecisionActions(nullptr, id, {});
                co_await std::move(t);
            } else if (call == u"toggleDecision") {
                auto t = DecisionRepository::toggleDecisionStatus(nullptr, id, DecisionStatus::PAUSED);
                co_await std::move(t);
            } else if (call == u"deleteDecision") {
                auto t = DecisionRepository::deleteDecision(nullptr, id);
                co_await std::move(t);
            } else if (call == u"getStrategy") {
                auto t = StrategyService::getStrategy(nullptr, id);
                co_await std::move(t);
            } else if (call == u"deleteStrategy") {
                auto t = StrategyService::deleteStrategy(id);
                co_await std::move(t);
            } else {
                // Reached by any name not handled above, which in the present list is
                // pauseStrategy alone.
                auto t = StrategyService::pauseStrategy(id);
                co_await std::move(t);
            }
        };
        // The result is dropped on purpose: for a refused id or a 404 some of these calls throw
        // and others return nothing. What counts is the request that went out, or that none did.
        failureOf(start());
        QVERIFY(settleNetwork(m_backend, false));
        if (target.isEmpty()) {
            QCOMPARE(sent().size(), 0);
        } else {
            QCOMPARE(sent().size(), 1);
            // The query is cut off before comparing, since getStrategy() adds "expand" to its
            // path.
            QCOMPARE(sent().constFirst().target.split('?').first(), target);
        }
    }
};

// QTEST_MAIN writes the main() that runs the private slots. As the class is declared in a .cpp,
// the output of moc has to be included after it; without that line its meta-object code would be
// missing at link time.
QTEST_MAIN(PursuitRecordsTest)
#include "tst_pursuit_records.moc"
