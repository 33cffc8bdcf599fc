/*
 * Checks how plan and enrollment JSON becomes records, and how SequencesService builds request
 * paths, unwraps answers and reports failures. The record tests feed tables of objects straight to
 * fromJson. The service tests register canned answers on a shared fake backend, run a call through
 * test::outcome, then look at the result and at the requests the backend recorded. An empty
 * outcome means the call failed, which differs from a successful call that carries no record.
 * Since the backend outlives each test, its routes and requests are cleared before every data row.
 */
#include "messaging_backend.h"
#include "models/json_record_error.h"
#include "services/records/sequences_service.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <stdexcept>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeResponse;

namespace {

// Lays extra over a valid active plan. insert replaces an existing key, so a row states only what
// it changes: {"name": 7} still leaves id "sq-1" and status "ACTIVE". Keys can be replaced but not
// removed this way, so a row that needs a missing name builds its object by hand.
QJsonObject planJson(const QJsonObject &extra)
{
    QJsonObject p{{u"id"_s, u"sq-1"_s}, {u"name"_s, u"Spring prospects"_s}, {u"status"_s, u"ACTIVE"_s}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        p.insert(it.key(), it.value());
    return p;
}

// An undefined order leaves the key out altogether, which is how the table gets a step without an
// order.
QJsonObject step(const QJsonValue &order, int offset = 0)
{
    QJsonObject s{{u"offsetMinutes"_s, offset}};
    if (!order.isUndefined())
        s.insert(u"order"_s, order);
    return s;
}

} // namespace

// The plan and enrollment records, and the service's paths, envelopes and failures.
class FollowUpRecordsTest : public QObject {
    Q_OBJECT

    test::FakeBackend &backend() { return test::messagingBackend().backend; }

private Q_SLOTS:
    // If this check fails, Qt Test runs none of the test functions, so they can rely on a ready
    // backend.
    void initTestCase() { QVERIFY(test::messagingBackend().ready); }
    // Qt Test calls this before each data row, not just once per function. Later checks count
    // requests or take the first one, so leftovers from an earlier row would spoil them.
    void init()
    {
        backend().clearRoutes();
        backend().clearRequests();
    }

    // ---- records ----

    void planReads_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("orders");
        QTest::addColumn<bool>("stopOnReply");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("maxSteps"); // -1: none
        QTest::addColumn<int>("count");    // -1: none
        // The status column is declared as int, so rows cast the enum here and planReads casts the
        // parsed status the same way.
        const int active = int(SequenceStatus::active);
        // A name of spaces only counts as missing and gets the placeholder, yet the next row shows
        // that padding around a real name is kept.
        QTest::newRow("blank name") << planJson({{u"name"_s, u"   "_s}}) << u"Untitled plan"_s << QList<int>{} << true
                                    << active << -1 << -1;
        QTest::newRow("name kept as sent") << planJson({{u"name"_s, u" Trade fair "_s}}) << u" Trade fair "_s
                                           << QList<int>{} << true << active << -1 << -1;
        // A missing status reads as unknown rather than active, and is no error.
        QTest::newRow("no name") << QJsonObject{{u"id"_s, u"x"_s}} << u"Untitled plan"_s << QList<int>{} << true
                                 << int(SequenceStatus::unknown) << -1 << -1;
        // Five entries give four steps: the text is dropped, the step without an order reads as 0,
        // and 3, 1, 2, 0 come out sorted as 0, 1, 2, 3.
        QTest::newRow("steps sorted, no order first")
            << planJson({{u"steps"_s, QJsonArray{step(3), step(1), u"text"_s, step(2), step(QJsonValue::Undefined)}}})
            << u"Spring prospects"_s << QList<int>{0, 1, 2, 3} << true << active << -1 << -1;
        // A value that is no list gives an empty step list instead of an exception, unlike the
        // mistyped fields further down.
        QTest::newRow("steps not a list") << planJson({{u"steps"_s, u"soon"_s}}) << u"Spring prospects"_s
                                          << QList<int>{} << true << active << -1 << -1;
        // The other rows leave this key out and expect true, so only an explicit false turns it
        // off.
        QTest::newRow("stops on reply unless told") << planJson({{u"stopOnReply"_s, false}}) << u"Spring prospects"_s
                                                    << QList<int>{} << false << active << -1 << -1;
        QTest::newRow("lower-case status") << planJson({{u"status"_s, u"paused"_s}}) << u"Spring prospects"_s
                                           << QList<int>{} << true << int(SequenceStatus::paused) << -1 << -1;
        // An unfamiliar text falls back to unknown; a status that is not text at all throws
        // instead.
        QTest::newRow("unlisted status") << planJson({{u"status"_s, u"DRAFT"_s}}) << u"Spring prospects"_s
                                         << QList<int>{} << true << int(SequenceStatus::unknown) << -1 << -1;
        // Fractions are cut off, not rounded, so 2.9 becomes 2. The enrollment count sits one
        // level down, inside "_count".
        QTest::newRow("counts") << planJson({{u"maxSteps"_s, 2.9}, {u"_count"_s, QJsonObject{{u"enrollments"_s, 4}}}})
                                << u"Spring prospects"_s << QList<int>{} << true << active << 2 << 4;
        // Null means no count, which is kept apart from a count of zero.
        QTest::newRow("count of null") << planJson({{u"_count"_s, QJsonObject{{u"enrollments"_s, QJsonValue()}}}})
                                       << u"Spring prospects"_s << QList<int>{} << true << active << -1 << -1;
        QTest::newRow("count not a map") << planJson({{u"_count"_s, 7}}) << u"Spring prospects"_s << QList<int>{}
                                         << true << active << -1 << -1;
    }
    void planReads()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, name);
        QFETCH(QList<int>, orders);
        QFETCH(bool, stopOnReply);
        QFETCH(int, status);
        QFETCH(int, maxSteps);
        QFETCH(int, count);
        const Sequence plan = Sequence::fromJson(json);
        QCOMPARE(plan.name, name);
        QList<int> read;
        for (const SequenceStep &s : plan.steps)
            read << s.order;
        QCOMPARE(read, orders);
        QCOMPARE(plan.stopOnReply, stopOnReply);
        QCOMPARE(int(plan.status), status);
        // value_or folds a missing value into the table's -1, so a plan that really held -1 would
        // look the same here.
        QCOMPARE(plan.maxSteps.value_or(-1), maxSteps);
        QCOMPARE(plan.enrollmentCount.value_or(-1), count);
    }

    // Each row spoils one field of an otherwise valid plan, so the exception can be put down to
    // that field. The last two show that a bad field inside a step fails the whole plan, though an
    // entry that is no object is merely skipped.
    void mistypedValuesFailTheRead_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::newRow("name a number") << planJson({{u"name"_s, 7}});
        QTest::newRow("maxSteps as text") << planJson({{u"maxSteps"_s, u"2"_s}});
        QTest::newRow("stopOnReply as text") << planJson({{u"stopOnReply"_s, u"yes"_s}});
        QTest::newRow("status a number") << planJson({{u"status"_s, 1}});
        QTest::newRow("step channel a number")
            << planJson({{u"steps"_s, QJsonArray{QJsonObject{{u"order"_s, 1}, {u"channel"_s, 3}}}}});
        QTest::newRow("step brief a list")
            << planJson({{u"steps"_s, QJsonArray{QJsonObject{{u"brief"_s, QJsonArray{}}}}}});
    }
    void mistypedValuesFailTheRead()
    {
        QFETCH(QJsonObject, json);
        QVERIFY_THROWS_EXCEPTION(JsonRecordError, Sequence::fromJson(json));
    }

    void enrollmentReads_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("currentStep");
        QTest::addColumn<bool>("hasNext");
        // A numeric id is turned into text, 42 to "42". A contact sent as plain text is not taken
        // as a name, so the placeholder shows.
        QTest::newRow("contact as text") << QJsonObject{{u"id"_s, 42}, {u"contact"_s, u"Dana"_s}} << u"42"_s
                                         << u"Unnamed contact"_s << int(EnrollmentStatus::unknown) << 0 << false;
        // displayContact passes over a blank name to the e-mail and trims it. Plan names, by
        // contrast, keep their padding.
        QTest::newRow("blank name, padded e-mail")
            << QJsonObject{{u"id"_s, u"e1"_s},
                           {u"status"_s, u"stopped"_s},
                           {u"contact"_s, QJsonObject{{u"name"_s, u"  "_s}, {u"email"_s, u" dana@example.com "_s}}}}
            << u"e1"_s << u"dana@example.com"_s << int(EnrollmentStatus::stopped) << 0 << false;
        QTest::newRow("empty next date") << QJsonObject{{u"nextFireAt"_s, u""_s}, {u"currentStep"_s, 1.7}} << u""_s
                                         << u"Unnamed contact"_s << int(EnrollmentStatus::unknown) << 1 << false;
        // Dates are read leniently: unreadable text or a number in a date field does not throw,
        // and here leaves the next date unset.
        QTest::newRow("garbled next date")
            << QJsonObject{{u"nextFireAt"_s, u"next week"_s}, {u"lastTouchAt"_s, 5}, {u"status"_s, u"WAITING"_s}}
            << u""_s << u"Unnamed contact"_s << int(EnrollmentStatus::unknown) << 0 << false;
        QTest::newRow("next date read") << QJsonObject{{u"nextFireAt"_s, u"2026-03-11T09:00:00Z"_s},
                                                       {u"contactId"_s, 12},
                                                       {u"status"_s, u"Active"_s},
                                                       {u"contact"_s, QJsonObject{{u"name"_s, u" Dana Reyes "_s}}}}
                                        << u""_s << u"Dana Reyes"_s << int(EnrollmentStatus::active) << 0 << true;
    }
    void enrollmentReads()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, id);
        QFETCH(QString, contact);
        QFETCH(int, status);
        QFETCH(int, currentStep);
        QFETCH(bool, hasNext);
        const SequenceEnrollment e = SequenceEnrollment::fromJson(json);
        QCOMPARE(e.id, id);
        QCOMPARE(e.displayContact(), contact);
        QCOMPARE(int(e.status), status);
        QCOMPARE(e.currentStep, currentStep);
        // Only the presence of the date is compared, not the moment it stands for.
        QCOMPARE(e.nextFireAt.has_value(), hasNext);
    }

    // ---- the service ----

    void listEnvelopes_data()
    {
        // Plans are found in "data" as a list, or in "data.items". The other two shapes still
        // count as a successful call, but give an empty list.
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QStringList>("ids");
        const QJsonArray two{planJson({{u"id"_s, u"a"_s}}), planJson({{u"id"_s, u"b"_s}})};
        QTest::newRow("data list") << QJsonValue(QJsonObject{{u"data"_s, two}}) << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("data items") << QJsonValue(QJsonObject{{u"data"_s, QJsonObject{{u"items"_s, two}}}})
                                    << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("items at the top") << QJsonValue(QJsonObject{{u"items"_s, two}}) << QStringList{};
        QTest::newRow("bare list") << QJsonValue(two) << QStringList{};
        QTest::newRow("a text among maps")
            << QJsonValue(QJsonObject{{u"data"_s, QJsonArray{u"x"_s, two.at(0), two.at(1)}}})
            << QStringList{u"a"_s, u"b"_s};
    }
    void listEnvelopes()
    {
        QFETCH(QJsonValue, body);
        QFETCH(QStringList, ids);
        backend().on(u"GET"_s, u"/sequences"_s, FakeResponse::json(body));
        SequencesService service;
        const std::optional<QList<Sequence>> plans = test::outcome(service.listSequences(nullptr));
        QVERIFY(plans);
        QStringList read;
        for (const Sequence &p : *plans)
            read << p.id;
        QCOMPARE(read, ids);
    }

    // A stray text in the list is skipped, but an object with a mistyped field is not: the valid
    // first plan is lost along with the second.
    void aMistypedPlanFailsTheWholeList()
    {
        backend().on(u"GET"_s, u"/sequences"_s,
                     FakeResponse::json(QJsonObject{
                         {u"data"_s, QJsonArray{planJson({}), planJson({{u"id"_s, u"b"_s}, {u"name"_s, 3}})}}}));
        // Has to be set before the call that logs. Qt Test also fails the test if the message
        // never arrives, so this checks the log line too.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^\\[SequencesService\\] listSequences failed: "_s));
        SequencesService service;
        QVERIFY(!test::outcome(service.listSequences(nullptr)));
    }

    void idsAreOneSegment_data()
    {
        QTest::addColumn<QString>("call"); // get, people, patch
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("target"); // empty: nothing is sent
        // "." and ".." have a special meaning in URL paths, so they are refused before anything is
        // sent, just as blank ids are.
        QTest::newRow("blank plan") << u"get"_s << u"  "_s << u""_s;
        QTest::newRow("dot plan") << u"get"_s << u"."_s << u""_s;
        QTest::newRow("dot-dot people") << u"people"_s << u".."_s << u""_s;
        QTest::newRow("blank people") << u"people"_s << u" "_s << u""_s;
        // Outer spaces are trimmed and the slash is escaped, so " a/b " becomes the single segment
        // a%2Fb. An inner space stays, as %20.
        QTest::newRow("slash in plan") << u"get"_s << u" a/b "_s << u"/sequences/a%2Fb"_s;
        QTest::newRow("people of a spaced id") << u"people"_s << u"p 1"_s << u"/sequences/p%201/enrollments"_s;
        QTest::newRow("blank enrollment") << u"patch"_s << u""_s << u""_s;
        QTest::newRow("enrollment with a slash") << u"patch"_s << u"e/2"_s << u"/sequences/p1/enrollments/e%2F2"_s;
    }
    void idsAreOneSegment()
    {
        QFETCH(QString, call);
        QFETCH(QString, id);
        QFETCH(QString, target);
        // Answers any method on any sequence path, so a request that should not have been sent
        // succeeds and is recorded. The body has no "data" on purpose for the patch check below.
        backend().on(u"*"_s, u"/sequences*"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
        SequencesService service;
        bool answered = false;
        if (call == u"get"_s) {
            const auto plan = test::outcome(service.getSequence(nullptr, id));
            // The outer optional tells whether the call succeeded, the inner one whether there is
            // a plan.
            answered = plan.has_value();
            // A blank id is no failure: there is no plan.
            if (id.trimmed().isEmpty())
                QVERIFY(plan && !plan->has_value());
        } else if (call == u"people"_s) {
            answered = test::outcome(service.listEnrollments(nullptr, id)).has_value();
        } else {
            const auto updated = test::outcome(service.patchEnrollment(u"p1"_s, id, EnrollmentStatus::stopped));
            answered = updated.has_value();
            // An answer without "data" is none, not an error.
            if (answered)
                QVERIFY(!updated->has_value());
        }
        // Comes before the requests are read; otherwise an empty list could just mean that one was
        // still on its way.
        QVERIFY(test::settleNetwork(backend()));
        const QList<test::FakeRequest> sent = backend().requestsTo(u"*"_s, u"/sequences*"_s);
        if (target.isEmpty()) {
            QVERIFY(sent.isEmpty());
            // With nothing sent, only a blank id on "get" counts as answered. "." on "get", and
            // blank ids on the other two calls, must fail.
            QCOMPARE(answered, id.trimmed().isEmpty() && call == u"get"_s);
            return;
        }
        QVERIFY(answered);
        QCOMPARE(sent.size(), 1);
        // Compares the target still in its escaped form; once decoded, a%2Fb could not be told
        // from two segments.
        QCOMPARE(QString::fromLatin1(sent.first().target), target);
        if (call == u"patch"_s) {
            QCOMPARE(sent.first().method, u"PATCH"_s);
            QCOMPARE(sent.first().json().toObject(), (QJsonObject{{u"status"_s, u"STOPPED"_s}}));
        }
    }

    void planStatusChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("wire");
        QTest::newRow("pause") << u"pause"_s << u"PAUSED"_s;
        QTest::newRow("resume") << u"resume"_s << u"ACTIVE"_s;
        QTest::newRow("archive") << u"archive"_s << u"ARCHIVED"_s;
    }
    void planStatusChanges()
    {
        QFETCH(QString, change);
        QFETCH(QString, wire);
        // The first plan's answer echoes the new status, while the second plan always gets a 500,
        // so each row covers success and failure.
        backend().on(u"PATCH"_s, u"/sequences/sq-1"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, planJson({{u"status"_s, wire}})}}));
        backend().on(u"PATCH"_s, u"/sequences/sq-2"_s, FakeResponse::json(500, QJsonObject{}));
        SequencesService service;
        // The lambda's return type is deduced, so all three calls must yield the same type.
        const auto run = [&](const QString &id) {
            if (change == u"pause"_s)
                return test::outcome(service.pause(id));
            if (change == u"resume"_s)
                return test::outcome(service.resume(id));
            return test::outcome(service.archive(id));
        };
        const auto updated = run(u"sq-1"_s);
        QVERIFY(updated && updated->has_value());
        // Turns the parsed status back into its wire text, which checks both directions of the
        // mapping.
        QCOMPARE(sequenceStatusWire((*updated)->status), wire);
        // Comparing the whole object also proves that no other field is sent along.
        QCOMPARE(backend().requestsTo(u"PATCH"_s, u"/sequences/sq-1"_s).first().json().toObject(),
                 (QJsonObject{{u"status"_s, wire}}));
        // A refusal reaches the caller, after its line.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(u"^\\[SequencesService\\] patchStatus\\(sq-2\\) failed: "_s));
        QVERIFY(!run(u"sq-2"_s));
    }
};

// Returns qExec's result, which is zero only if nothing failed.
int runFollowUpRecordsTest(int argc, char *argv[])
{
    FollowUpRecordsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_follow_up_records.moc"
