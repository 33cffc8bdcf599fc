#include "config/env_config.h"
#include "fake_backend.h"
#include "models/json_record_error.h"
#include "models/onboarding/onboarding_config.h"
#include "models/onboarding/onboarding_qa.h"
#include "models/onboarding/onboarding_status.h"
#include "models/onboarding/onboarding_summary.h"
#include "onboarding_research_routes.h"
#include "recording_ui_host.h"
#include "services/http/dio_exception.h"
#include "services/logging/log_redactor.h"
#include "services/records/onboarding_repository.h"
#include "step_flow_onboarding_routes.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"
#include "utils/json_key_order.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

// A status as one line: overall|user|current|entries, each entry "id=STATE" with "+m", "+e",
// "+s", "+c" for a message, error and the two times, and its substeps in brackets.
QString describe(const OnboardingStatus &status)
{
    QStringList entries;
    for (const OnboardingStatus::StepEntry &entry : status.stepStatuses) {
        const StepStatus &s = entry.second;
        QString text = entry.first + u'=' + toWire(s.status);
        if (s.message)
            text += u"+m"_s;
        if (s.error)
            text += u"+e"_s;
        if (s.startedAt)
            text += u"+s"_s;
        if (s.completedAt)
            text += u"+c"_s;
        QStringList substeps;
        for (const SubstepStatus &sub : s.substeps)
            substeps << sub.id + u':' + toWire(sub.status) + u':' + sub.error.value_or(u"-"_s);
        if (!substeps.isEmpty())
            text += u'[' + substeps.join(u' ') + u']';
        entries << text;
    }
    return toWire(status.overallStatus) + u'|' + status.userId.value_or(u"-"_s) + u'|' +
           status.currentStepId.value_or(u"-"_s) + u'|' + entries.join(u',');
}

QString describe(const QANextResponse &r)
{
    if (r.isDone)
        return u"done|"_s + r.summary.value_or(u"-"_s) + u'|' + (r.question ? u"question"_s : u"-"_s) + u'|' +
               (r.answerType ? u"type"_s : u"-"_s) + u'|' +
               (r.extractedData ? QString::fromUtf8(QJsonDocument(*r.extractedData).toJson(QJsonDocument::Compact))
                                : u"-"_s);
    return r.question.value_or(u"-"_s) + u'|' + (r.answerType ? toWire(*r.answerType) : u"-"_s) + u'|' +
           (r.options ? r.options->join(u',') : u"-"_s) + u'|' + (r.allowFreeText ? u"free"_s : u"fixed"_s) + u'|' +
           r.requiredConnection.value_or(u"-"_s);
}

QString describe(const OnboardingSummary &s)
{
    QStringList steps;
    for (const OnboardingStepSummary &step : s.steps)
        steps << step.stepId + u'=' + toWire(step.status) +
                     (step.duration ? u'@' + QString::number(step.duration->count()) : QString());
    return steps.join(u',') + u'|' + QString::number(s.completedCount) + u'/' + QString::number(s.skippedCount) + u'/' +
           QString::number(s.failedCount) + u'/' + QString::number(s.totalCount) + u'|' + s.formattedDuration() + u'|' +
           (s.supporterCard ? s.supporterCard->cardId : u"-"_s);
}

// Runs a read; "FAIL" when it threw.
template <typename Read>
QString orFail(Read read)
{
    try {
        return read();
    } catch (const JsonRecordError &) {
        return u"FAIL"_s;
    }
}

template <typename T>
QCoro::Task<Settled> keep(QCoro::Task<T> task, std::optional<T> *out)
{
    Settled settled;
    try {
        T value = co_await std::move(task);
        *out = std::move(value);
    } catch (...) {
        settled.failure = std::current_exception();
    }
    co_return settled;
}

// Runs the task to its end; what it threw is rethrown (and fails the test) instead of hanging.
template <typename T>
T await(QCoro::Task<T> task)
{
    std::optional<T> out;
    const Settled settled = QCoro::waitFor(keep(std::move(task), &out));
    if (settled.failure)
        std::rethrow_exception(settled.failure);
    return std::move(*out);
}

} // namespace

class TestOnboardingSteps : public QObject {
    Q_OBJECT

private:
    FakeBackend m_backend;
    RecordingUiHost m_host;

    QJsonObject sentBody(const QString &method, const QString &path) const
    {
        const QList<FakeRequest> sent = m_backend.requestsTo(method, path);
        return sent.isEmpty() ? QJsonObject() : sent.last().jsonObject();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_host.clear();
        clearTestFiles();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    }

    // ---- the records ----

    void statusReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QByteArray("{}") << u"NOT_STARTED|-|-|"_s;
        QTest::newRow("letter cases") << QByteArray(R"({"overallStatus":"in_progress","userId":"u1","currentStepId":)"
                                                    R"("goals","stepStatuses":{"goals":{"status":"Skipped"}}})")
                                      << u"IN_PROGRESS|u1|goals|goals=SKIPPED"_s;
        QTest::newRow("hyphen is unknown")
            << QByteArray(R"({"overallStatus":"IN-PROGRESS","stepStatuses":{"goals":"IN-PROGRESS"}})")
            << u"NOT_STARTED|-|-|goals=PENDING"_s;
        QTest::newRow("bare text entry") << QByteArray(R"({"stepStatuses":{"research":"COMPLETED"}})")
                                         << u"NOT_STARTED|-|-|research=COMPLETED"_s;
        QTest::newRow("full entry, unparsable date gives none")
            << QByteArray(R"({"stepStatuses":{"research":{"status":"FAILED","message":"m","error":"e",)"
                          R"("startedAt":"2026-01-02T10:00:00Z","completedAt":"soon"}}})")
            << u"NOT_STARTED|-|-|research=FAILED+m+e+s"_s;
        QTest::newRow("other entries skipped")
            << QByteArray(R"({"stepStatuses":{"a":3,"b":null,"c":["x"],"d":"FAILED"}})")
            << u"NOT_STARTED|-|-|d=FAILED"_s;
        QTest::newRow("current form wins over the legacy key")
            << QByteArray(R"({"stepStatuses":{"research":{"status":"IN_PROGRESS"}},"researchStatus":"COMPLETED"})")
            << u"NOT_STARTED|-|-|research=IN_PROGRESS"_s;
        QTest::newRow("legacy keys alone, a null one pending")
            << QByteArray(R"({"researchStatus":"COMPLETED","goalsStatus":null,"introductionStatus":"completed"})")
            << u"NOT_STARTED|-|-|introduction=COMPLETED,research=COMPLETED,goals=PENDING"_s;
        QTest::newRow("legacy keys after the current entries, in the table's order")
            << QByteArray(R"({"stepStatuses":{"zeta":"FAILED"},"newsFeedsStatus":"SKIPPED","twitterStatus":"x"})")
            << u"NOT_STARTED|-|-|zeta=FAILED,twitter=PENDING,news_feeds=SKIPPED"_s;
        QTest::newRow("substep map without an entry")
            << QByteArray(R"({"discovery":{"s1":{"status":"FAILED","error":"boom","title":"One"},"note":"text"}})")
            << u"NOT_STARTED|-|-|discovery=PENDING[s1:FAILED:boom]"_s;
        QTest::newRow("substep map onto an entry, which keeps its state")
            << QByteArray(R"({"stepStatuses":{"research":{"status":"IN_PROGRESS","message":"m"}},)"
                          R"("research":{"a":{"status":"completed"},"b":{"status":3},"c":{"title":"t"}}})")
            << u"NOT_STARTED|-|-|research=IN_PROGRESS+m[a:COMPLETED:-]"_s;
        QTest::newRow("substep map of another step ignored")
            << QByteArray(R"({"keywords":{"s1":{"status":"FAILED","error":"boom"}}})") << u"NOT_STARTED|-|-|"_s;
        QTest::newRow("one more data unwrapped")
            << QByteArray(R"({"data":{"overallStatus":"COMPLETED","userId":"u2"}})") << u"COMPLETED|u2|-|"_s;
        QTest::newRow("data null: the object itself")
            << QByteArray(R"({"data":null,"overallStatus":"FAILED"})") << u"FAILED|-|-|"_s;
        QTest::newRow("data a list fails") << QByteArray(R"({"data":[],"overallStatus":"COMPLETED"})") << u"FAIL"_s;
        QTest::newRow("stepStatuses a list fails") << QByteArray(R"({"stepStatuses":[]})") << u"FAIL"_s;
        QTest::newRow("userId a number fails") << QByteArray(R"({"userId":7})") << u"FAIL"_s;
        QTest::newRow("overall a number fails") << QByteArray(R"({"overallStatus":1})") << u"FAIL"_s;
        QTest::newRow("legacy key a number fails")
            << QByteArray(R"({"stepStatuses":{"goals":"COMPLETED"},"goalsStatus":1})") << u"FAIL"_s;
        QTest::newRow("a date a number fails")
            << QByteArray(R"({"stepStatuses":{"goals":{"startedAt":5}}})") << u"FAIL"_s;
        QTest::newRow("an entry's message a number fails")
            << QByteArray(R"({"stepStatuses":{"goals":{"message":5}}})") << u"FAIL"_s;
    }
    void statusReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(orFail([&] { return describe(OnboardingStatus::fromJson(object(json))); }), expected);
    }

    void statusDerivedValuesAndRoundTrip()
    {
        const QByteArray json = R"({"userId":"u1","overallStatus":"IN_PROGRESS","stepStatuses":{)"
                                R"("a":"COMPLETED","b":"SKIPPED","c":{"status":"FAILED","error":"x"},)"
                                R"("d":{"status":"in_progress","startedAt":"2026-01-02T10:00:00Z"}},)"
                                R"("discovery":{"s":{"status":"FAILED"}}})";
        const OnboardingStatus status = OnboardingStatus::fromJson(object(json));
        QCOMPARE(status.completedCount(), 2);
        QVERIFY(status.hasInProgressStep());
        QVERIFY(!OnboardingStatus::fromJson(object(R"({"stepStatuses":{"a":"FAILED"}})")).hasInProgressStep());
        const StepStatus &missing = status.getStepStatus(u"nowhere"_s);
        QCOMPARE(missing.status, OnboardingStepState::pending);
        QVERIFY(!missing.message && !missing.error && !missing.startedAt && missing.substeps.isEmpty());
        QCOMPARE(status.getStepStatus(u"discovery"_s).substeps.size(), 1);

        // Written back in the record's key order; the substeps are not written.
        QCOMPARE(
            status.toJson().toByteArray(),
            QByteArray(R"({"userId":"u1","overallStatus":"IN_PROGRESS","stepStatuses":{)"
                       R"("a":{"status":"COMPLETED","message":null,"error":null,"startedAt":null,"completedAt":null},)"
                       R"("b":{"status":"SKIPPED","message":null,"error":null,"startedAt":null,"completedAt":null},)"
                       R"("c":{"status":"FAILED","message":null,"error":"x","startedAt":null,"completedAt":null},)"
                       R"("d":{"status":"IN_PROGRESS","message":null,"error":null,)"
                       R"("startedAt":"2026-01-02T10:00:00.000Z","completedAt":null},)"
                       R"("discovery":{"status":"PENDING","message":null,"error":null,"startedAt":null,)"
                       R"("completedAt":null}},"currentStepId":null})"));
        const OnboardingStatus again = OnboardingStatus::fromJson(object(status.toJson().toByteArray()));
        QCOMPARE(describe(again),
                 u"IN_PROGRESS|u1|-|a=COMPLETED,b=SKIPPED,c=FAILED+e,d=IN_PROGRESS+s,discovery=PENDING"_s);
    }

    void configReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // version|ids in reply order|sorted ids
        QTest::newRow("empty") << QByteArray("{}") << u"1.0.0||"_s;
        QTest::newRow("orders 3, 1, 2") << QByteArray(R"({"version":"2","steps":[{"id":"c","order":3},)"
                                                      R"({"id":"a","order":1},{"id":"b","order":2}]})")
                                        << u"2|c,a,b|a,b,c"_s;
        QTest::newRow("equal orders keep the reply's order")
            << QByteArray(R"({"steps":[{"id":"x","order":1},{"id":"y"},{"id":"z","order":1},{"id":"w"}]})")
            << u"1.0.0|x,y,z,w|y,w,x,z"_s;
        QTest::newRow("steps not a list fails") << QByteArray(R"({"steps":{}})") << u"FAIL"_s;
        QTest::newRow("a step not an object fails") << QByteArray(R"({"steps":["a"]})") << u"FAIL"_s;
        QTest::newRow("order a fraction fails") << QByteArray(R"({"steps":[{"id":"a","order":1.5}]})") << u"FAIL"_s;
        QTest::newRow("dependsOn not text fails") << QByteArray(R"({"steps":[{"dependsOn":[1]}]})") << u"FAIL"_s;
        QTest::newRow("dependsOn not a list fails") << QByteArray(R"({"steps":[{"dependsOn":"a"}]})") << u"FAIL"_s;
        QTest::newRow("canSkip text fails") << QByteArray(R"({"steps":[{"canSkip":"true"}]})") << u"FAIL"_s;
        QTest::newRow("substeps not a list fails") << QByteArray(R"({"steps":[{"substeps":{}}]})") << u"FAIL"_s;
        QTest::newRow("a substep's title a number fails")
            << QByteArray(R"({"steps":[{"substeps":[{"title":3}]}]})") << u"FAIL"_s;
    }
    void configReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const auto ids = [](const QList<OnboardingStep> &steps) {
            QStringList out;
            for (const OnboardingStep &s : steps)
                out << s.id;
            return out.join(u',');
        };
        QCOMPARE(orFail([&] {
                     const OnboardingConfig c = OnboardingConfig::fromJson(object(json));
                     return c.version + u'|' + ids(c.steps) + u'|' + ids(c.sortedSteps());
                 }),
                 expected);
    }

    void configStepsAndTheirJson()
    {
        const OnboardingConfig config = OnboardingConfig::fromJson(object(
            R"({"steps":[{"id":"research","order":2,"title":"First","type":"automated","dependsOn":["introduction"],)"
            R"("hasSubsteps":true,"substeps":[{"id":"s1","parentStepId":"research","order":1,"title":"S"}]},)"
            R"({"id":"research","title":"Second","type":"weird","canSkip":true}]})"));
        // The first of two with the same id.
        QCOMPARE(config.getStepById(u"research"_s)->title, u"First"_s);
        QVERIFY(!config.getStepById(u"goals"_s));
        QCOMPARE(config.steps.at(0).type, OnboardingStepType::automated);
        QCOMPARE(config.steps.at(1).type, OnboardingStepType::manual);
        QCOMPARE(
            config.toJson().toByteArray(),
            QByteArray(R"({"version":"1.0.0","steps":[{"id":"research","order":2,"title":"First",)"
                       R"("description":null,"icon":null,"type":"AUTOMATED","dependsOn":["introduction"],)"
                       R"("requiresUserInput":false,"canSkip":false,"hasSubsteps":true,"substeps":[{"id":"s1",)"
                       R"("parentStepId":"research","order":1,"title":"S","description":null}]},{"id":"research",)"
                       R"("order":0,"title":"Second","description":null,"icon":null,"type":"MANUAL","dependsOn":[],)"
                       R"("requiresUserInput":false,"canSkip":true,"hasSubsteps":false,"substeps":[]}]})"));
    }

    void summaryReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QByteArray("{}") << u"|0/0/0/0||-"_s;
        QTest::newRow("counts computed")
            << QByteArray(R"({"steps":[{"stepId":"a","status":"COMPLETED"},{"stepId":"b","status":"completed"},)"
                          R"({"stepId":"c","status":"SKIPPED"},{"id":"goals","status":"FAILED","durationMs":1200}]})")
            << u"a=COMPLETED,b=COMPLETED,c=SKIPPED,goals=FAILED@1200|2/1/1/4||-"_s;
        QTest::newRow("counts as sent")
            << QByteArray(R"({"data":{"steps":[{"stepId":"a","status":"COMPLETED"}],"completedCount":7}})")
            << u"a=COMPLETED|7/0/0/1||-"_s;
        QTest::newRow("75000 ms") << QByteArray(R"({"totalDurationMs":75000})") << u"|0/0/0/0|1m 15s|-"_s;
        QTest::newRow("59999 ms") << QByteArray(R"({"totalDurationMs":59999})") << u"|0/0/0/0|59s|-"_s;
        QTest::newRow("two hours") << QByteArray(R"({"totalDurationMs":7200000})") << u"|0/0/0/0|120m 0s|-"_s;
        QTest::newRow("supporter card") << QByteArray(R"({"supporterCard":{"cardId":"c1","supportLink":"x.test/c1"}})")
                                        << u"|0/0/0/0||c1"_s;
        QTest::newRow("supporter card a list fails") << QByteArray(R"({"supporterCard":[]})") << u"FAIL"_s;
        QTest::newRow("duration text fails") << QByteArray(R"({"totalDurationMs":"75000"})") << u"FAIL"_s;
        QTest::newRow("step duration a fraction fails")
            << QByteArray(R"({"steps":[{"id":"a","durationMs":1.5}]})") << u"FAIL"_s;
        QTest::newRow("count a fraction fails") << QByteArray(R"({"totalCount":2.5})") << u"FAIL"_s;
        QTest::newRow("a date a number fails") << QByteArray(R"({"startedAt":1})") << u"FAIL"_s;
    }
    void summaryReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(orFail([&] { return describe(OnboardingSummary::fromJson(object(json))); }), expected);
    }

    void summaryJson()
    {
        const OnboardingSummary summary = OnboardingSummary::fromJson(
            object(R"({"steps":[{"id":"goals","title":"Goals","status":"SKIPPED"}],"totalDurationMs":75000,)"
                   R"("startedAt":"2026-01-02T10:00:00Z","supporterCard":{"cardId":"c1","supportLink":"l"}})"));
        QCOMPARE(summary.toJson().toByteArray(),
                 QByteArray(R"({"steps":[{"stepId":"goals","title":"Goals","status":"SKIPPED","message":null,)"
                            R"("durationMs":null}],"completedCount":0,"skippedCount":1,"failedCount":0,"totalCount":1,)"
                            R"("totalDurationMs":75000,"startedAt":"2026-01-02T10:00:00.000Z","completedAt":null,)"
                            R"("supporterCard":{"cardId":"c1","supportLink":"l","qrCodeDataUrl":null}})"));
    }

    void questionReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty: a text question") << QByteArray("{}") << u"-|text|-|free|-"_s;
        QTest::newRow("no type") << QByteArray(R"({"question":"Q"})") << u"Q|text|-|free|-"_s;
        QTest::newRow("exact types")
            << QByteArray(R"({"question":"Q","answerType":"multi-select","options":["a"],"allowFreeText":false})")
            << u"Q|multi-select|a|fixed|-"_s;
        QTest::newRow("other letter case is text")
            << QByteArray(R"({"answerType":"Single-Select","options":[]})") << u"-|text||free|-"_s;
        QTest::newRow("options in their text form")
            << QByteArray(R"({"answerType":"single-select","options":[1,"b",2.5,true]})")
            << u"-|single-select|1,b,2.5,true|free|-"_s;
        QTest::newRow("oauth with its connection")
            << QByteArray(R"({"answerType":"oauth","requiredConnection":"linkedin","done":false})")
            << u"-|oauth|-|free|linkedin"_s;
        QTest::newRow("done with a question")
            << QByteArray(R"({"done":true,"question":"Q","answerType":"oauth","summary":"S","extractedData":{"k":1}})")
            << uR"(done|S|-|-|{"k":1})"_s;
        QTest::newRow("done ignores the question's kinds")
            << QByteArray(R"({"done":true,"options":"x","allowFreeText":"y"})") << u"done|-|-|-|-"_s;
        QTest::newRow("done text fails") << QByteArray(R"({"done":"true"})") << u"FAIL"_s;
        QTest::newRow("options not a list fails") << QByteArray(R"({"options":"a,b"})") << u"FAIL"_s;
        QTest::newRow("allowFreeText text fails") << QByteArray(R"({"allowFreeText":"yes"})") << u"FAIL"_s;
        QTest::newRow("question a number fails") << QByteArray(R"({"question":3})") << u"FAIL"_s;
        QTest::newRow("extractedData a list fails") << QByteArray(R"({"done":true,"extractedData":[]})") << u"FAIL"_s;
    }
    void questionReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(orFail([&] { return describe(QANextResponse::fromJson(object(json))); }), expected);
    }

    // ---- the repository ----

    void readsBothEnvelopesAndAnyBody_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("wrapped") << QByteArray(R"({"status":"success","data":{"overallStatus":"COMPLETED"}})")
                                 << u"COMPLETED|-|-|"_s;
        QTest::newRow("bare") << QByteArray(R"({"overallStatus":"COMPLETED"})") << u"COMPLETED|-|-|"_s;
        QTest::newRow("a list body reads as {}") << QByteArray(R"([1,2])") << u"NOT_STARTED|-|-|"_s;
        QTest::newRow("no body reads as {}") << QByteArray() << u"NOT_STARTED|-|-|"_s;
        QTest::newRow("data a list: read from the outer object, which fails")
            << QByteArray(R"({"data":[],"overallStatus":"COMPLETED"})") << u"FAIL"_s;
        QTest::newRow("the reply's step order")
            << QByteArray(R"({"data":{"stepStatuses":{"zeta":"COMPLETED","alpha":"FAILED"},)"
                          R"("research":{"second":{"status":"FAILED"},"first":{"status":"COMPLETED"}}}})")
            << u"NOT_STARTED|-|-|zeta=COMPLETED,alpha=FAILED,research=PENDING[second:FAILED:- first:COMPLETED:-]"_s;
    }
    void readsBothEnvelopesAndAnyBody()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        m_backend.on(u"GET"_s, u"/onboarding"_s, [body](const FakeRequest &) {
            return body.isEmpty() ? FakeResponse::empty(200) : FakeResponse::text(200, body, "application/json");
        });
        if (expected == u"FAIL")
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression(u"^\\[OnboardingRepository\\] Error fetching status: .*data"_s));
        const auto task = [](QString *out) -> QCoro::Task<void> {
            try {
                auto read = OnboardingRepository::getStatus(nullptr);
                const OnboardingStatus status = co_await std::move(read);
                *out = describe(status);
            } catch (const JsonRecordError &) {
                *out = u"FAIL"_s;
            }
        };
        QString out;
        QCoro::waitFor(task(&out));
        QCOMPARE(out, expected);
    }

    void nonObjectRepliesReadAsEmpty()
    {
        m_backend.on(u"GET"_s, u"/onboarding/*"_s, FakeResponse::text(200, "\"fine\"", "application/json"));
        QCOMPARE(await(OnboardingRepository::getConfig(nullptr)).version, u"1.0.0"_s);
        QCOMPARE(describe(await(OnboardingRepository::getSummary(nullptr))), u"|0/0/0/0||-"_s);
        QCOMPARE(describe(await(OnboardingRepository::getQANext(nullptr, u"research"_s, u"s"_s))),
                 u"-|text|-|free|-"_s);
    }

    void kickOffSendsTheStepFirst()
    {
        m_backend.on(u"PUT"_s, u"/onboarding/kick-off"_s, FakeResponse::json(QJsonArray{}));
        OrderedJson data = OrderedJson::object();
        data.insert(u"introduction"_s, u"I bake bread"_s).insert(u"onboardingPlatforms"_s, QJsonArray{u"twitter"_s});
        QVERIFY(!failureOf(OnboardingRepository::kickOff(nullptr, u"introduction"_s, data)));
        const FakeRequest sent = m_backend.requestsTo(u"PUT"_s, u"/onboarding/kick-off"_s).last();
        QCOMPARE(jsonObjectKeyOrder(sent.body, {}),
                 (QStringList{u"step"_s, u"introduction"_s, u"onboardingPlatforms"_s}));
        QCOMPARE(sent.jsonObject().value(u"step"_s).toString(), u"introduction"_s);
        QCOMPARE(sent.jsonObject().value(u"onboardingPlatforms"_s).toArray(), QJsonArray{u"twitter"_s});
        // The log keeps the user's introduction out.
        QTRY_VERIFY(logFileText().contains(u"/onboarding/kick-off"_s));
        QVERIFY(!logFileText().contains(u"I bake bread"_s));

        // A "step" of the data takes the id's place.
        OrderedJson other = OrderedJson::object();
        other.insert(u"input"_s, u"x"_s).insert(u"step"_s, u"goals"_s);
        QVERIFY(!failureOf(OnboardingRepository::kickOff(nullptr, u"introduction"_s, other)));
        const FakeRequest second = m_backend.requestsTo(u"PUT"_s, u"/onboarding/kick-off"_s).last();
        QCOMPARE(second.body, QByteArray(R"({"step":"goals","input":"x"})"));
    }

    void skipAndRetryPaths_data()
    {
        QTest::addColumn<QString>("stepId");
        QTest::addColumn<QByteArray>("target"); // "": refused before anything is sent
        QTest::newRow("news_feeds") << u"news_feeds"_s << QByteArray("/onboarding/steps/news_feeds/");
        QTest::newRow("a slash stays in its segment") << u"a/../b"_s << QByteArray("/onboarding/steps/a%2F..%2Fb/");
        QTest::newRow("a query stays in its segment") << u"x?y#z"_s << QByteArray("/onboarding/steps/x%3Fy%23z/");
        QTest::newRow("empty refused") << QString() << QByteArray();
        QTest::newRow("dot refused") << u"."_s << QByteArray();
        QTest::newRow("dot-dot refused") << u".."_s << QByteArray();
    }
    void skipAndRetryPaths()
    {
        QFETCH(QString, stepId);
        QFETCH(QByteArray, target);
        m_backend.setFallback([](const FakeRequest &) {
            return FakeResponse::json(QJsonObject{{u"overallStatus"_s, u"IN_PROGRESS"_s}});
        });
        if (target.isEmpty()) {
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression(u"^\\[OnboardingRepository\\] Error skipping step: refused"_s));
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression(u"^\\[OnboardingRepository\\] Error retrying step: refused"_s));
            QVERIFY(failsWith<std::invalid_argument>(OnboardingRepository::skipStep(nullptr, stepId)));
            QVERIFY(failsWith<std::invalid_argument>(OnboardingRepository::retryStep(nullptr, stepId)));
            QVERIFY(settleNetwork(m_backend));
            QVERIFY(m_backend.requests().isEmpty());
            m_backend.setFallback({});
            return;
        }
        QCOMPARE(await(OnboardingRepository::skipStep(nullptr, stepId)).overallStatus, OnboardingState::inProgress);
        QCOMPARE(await(OnboardingRepository::retryStep(nullptr, stepId)).overallStatus, OnboardingState::inProgress);
        const QList<FakeRequest> sent = m_backend.requests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).method + u' ' + QString::fromLatin1(sent.at(0).target),
                 u"PUT "_s + QString::fromLatin1(target) + u"skip"_s);
        QCOMPARE(sent.at(1).method + u' ' + QString::fromLatin1(sent.at(1).target),
                 u"POST "_s + QString::fromLatin1(target) + u"retry"_s);
        QVERIFY(sent.at(0).body.isEmpty() && sent.at(1).body.isEmpty());
        m_backend.setFallback({});
    }

    void completeRefreshesTheSessionOnlyAfterItsPut()
    {
        const int put = m_backend.on(
            u"PUT"_s, u"/onboarding/complete"_s,
            FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"overallStatus"_s, u"COMPLETED"_s}}}}));
        m_backend.on(u"GET"_s, u"/auth/me"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        QCOMPARE(await(OnboardingRepository::completeOnboarding(u"user_already_done"_s)).overallStatus,
                 OnboardingState::completed);
        QCOMPARE(sentBody(u"PUT"_s, u"/onboarding/complete"_s), (QJsonObject{{u"reason"_s, u"user_already_done"_s}}));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/auth/me"_s).size(), 1);

        m_backend.removeRoute(put);
        m_backend.on(u"PUT"_s, u"/onboarding/complete"_s, FakeResponse::json(503, QJsonObject{}));
        m_backend.clearRequests();
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression(u"^\\[OnboardingRepository\\] Error completing onboarding: DioException"_s));
        QVERIFY(failsWith<DioException>(OnboardingRepository::completeOnboarding(u"user_skipped"_s)));
        QVERIFY(settleNetwork(m_backend));
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/auth/me"_s).isEmpty());
    }

    void resetPostsWithoutABody()
    {
        m_backend.on(
            u"POST"_s, u"/onboarding/reset"_s,
            FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s},
                                           {u"data"_s, QJsonObject{{u"overallStatus"_s, u"NOT_STARTED"_s},
                                                                   {u"currentStepId"_s, u"introduction"_s}}}}));
        QCOMPARE(describe(await(OnboardingRepository::reset())), u"NOT_STARTED|-|introduction|"_s);
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/onboarding/reset"_s).last().body.isEmpty());
        m_backend.on(u"POST"_s, u"/onboarding/reset"_s, FakeResponse::json(500, QJsonObject{}));
    }

    void questionsAndAnswers()
    {
        m_backend.on(u"GET"_s, u"/onboarding/qa/next"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"question"_s, u"Q"_s}}}}));
        int length = 0;
        m_backend.on(u"POST"_s, u"/onboarding/qa/answer"_s, [&length](const FakeRequest &) {
            return FakeResponse::json(length == 0 ? QJsonObject{} : QJsonObject{{u"qaHistoryLength"_s, length}});
        });
        QCOMPARE(describe(await(OnboardingRepository::getQANext(nullptr, u"a&b=c"_s, u"d e"_s))), u"Q|text|-|free|-"_s);
        const FakeRequest next = m_backend.requestsTo(u"GET"_s, u"/onboarding/qa/next"_s).last();
        QCOMPARE(next.queryValue(u"stepId"_s), u"a&b=c"_s);
        QCOMPARE(next.queryValue(u"substepId"_s), u"d e"_s);

        const QString secret = u"our sourdough starter is ninety years old"_s;
        QCOMPARE(await(OnboardingRepository::submitQAAnswer(secret, u"answer"_s, std::nullopt, u"research"_s,
                                                            u"personal_background"_s)),
                 0);
        FakeRequest sent = m_backend.requestsTo(u"POST"_s, u"/onboarding/qa/answer"_s).last();
        QCOMPARE(jsonObjectKeyOrder(sent.body, {}), (QStringList{u"stepId"_s, u"substepId"_s, u"answer"_s, u"mode"_s}));
        length = 3;
        QCOMPARE(await(OnboardingRepository::submitQAAnswer(QJsonArray{u"a"_s, u"b"_s}, u"tell_me"_s,
                                                            secret + u" (pasted)"_s, u"research"_s, u"s"_s)),
                 3);
        sent = m_backend.requestsTo(u"POST"_s, u"/onboarding/qa/answer"_s).last();
        QCOMPARE(sent.body, QByteArray(R"({"stepId":"research","substepId":"s","answer":["a","b"],"mode":"tell_me",)"
                                       "\"rawContent\":\"our sourdough starter is ninety years old (pasted)\"}"));

        // A length that is not a whole number fails the call.
        m_backend.clearRoutes();
        m_backend.on(u"POST"_s, u"/onboarding/qa/answer"_s,
                     FakeResponse::json(QJsonObject{{u"qaHistoryLength"_s, u"3"_s}}));
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(u"^\\[OnboardingRepository\\] Error submitting QA answer: "_s));
        QVERIFY(failsWith<JsonRecordError>(
            OnboardingRepository::submitQAAnswer(u"x"_s, u"answer"_s, std::nullopt, u"r"_s, u"s"_s)));
        // A refusal that quotes the answer back keeps it out of the log as well.
        m_backend.clearRoutes();
        m_backend.on(
            u"POST"_s, u"/onboarding/qa/answer"_s,
            FakeResponse::json(
                400, QJsonObject{{u"answer"_s, secret}, {u"rawContent"_s, secret}, {u"message"_s, u"too long"_s}}));
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression(u"^\\[OnboardingRepository\\] Error submitting QA answer: DioException"_s));
        QVERIFY(
            failsWith<DioException>(OnboardingRepository::submitQAAnswer(secret, u"answer"_s, secret, u"r"_s, u"s"_s)));
        QTRY_VERIFY(logFileText().contains(u"too long"_s));
        QVERIFY(logFileText().contains(u"/onboarding/qa/answer"_s));
        QVERIFY(!logFileText().contains(u"sourdough"_s));
    }

    void redactorMasksTheInterviewWords()
    {
        const QString line = LogRedactor::redactText(u"answer: rye rawContent=sourdough introduction: baker"_s);
        QVERIFY2(!line.contains(u"rye"_s) && !line.contains(u"sourdough"_s) && !line.contains(u"baker"_s),
                 qPrintable(line));
        const QJsonObject masked =
            LogRedactor::redactJson(QJsonObject{{u"Answer"_s, u"rye"_s}, {u"rawcontent"_s, u"x"_s}, {u"answers"_s, 3}})
                .toObject();
        QCOMPARE(masked,
                 (QJsonObject{
                     {u"Answer"_s, LogRedactor::mask()}, {u"rawcontent"_s, LogRedactor::mask()}, {u"answers"_s, 3}}));
    }

    // ---- the devbackend's step flow ----

    void devbackendWalksTheSteps()
    {
        installStepFlowOnboardingRoutes(m_backend);
        // The walk's interview shares the two interview routes.
        const auto walk = std::make_shared<OnboardingWalk>();
        installOnboardingResearchRoutes(m_backend, [walk](const FakeRequest &) { return walk; });
        const OnboardingConfig config = await(OnboardingRepository::getConfig(nullptr));
        QStringList ids;
        for (const OnboardingStep &step : config.sortedSteps())
            ids << step.id;
        QCOMPARE(ids, (QStringList{u"introduction"_s, u"research"_s, u"goals"_s, u"discovery"_s}));
        QCOMPARE(config.getStepById(u"research"_s)->substeps.size(), 3);

        OnboardingStatus status = await(OnboardingRepository::getStatus(nullptr));
        QCOMPARE(status.overallStatus, OnboardingState::notStarted);
        QCOMPARE(status.currentStepId, std::optional<QString>(u"introduction"_s));
        OrderedJson data = OrderedJson::object();
        data.insert(u"introduction"_s, u"I run Harbour Bakery"_s)
            .insert(u"onboardingPlatforms"_s, QJsonArray{u"instagram"_s});
        QVERIFY(!failureOf(OnboardingRepository::kickOff(nullptr, u"introduction"_s, data)));
        status = await(OnboardingRepository::getStatus(nullptr));
        QCOMPARE(status.overallStatus, OnboardingState::inProgress);
        QCOMPARE(status.getStepStatus(u"introduction"_s).status, OnboardingStepState::completed);
        QCOMPARE(status.getStepStatus(u"research"_s).status, OnboardingStepState::inProgress);
        QCOMPARE(status.getStepStatus(u"research"_s).substeps.first().id, u"personal_background"_s);
        // The research fails once at its end, then runs through on retry.
        for (int i = 0; i < 3 && status.getStepStatus(u"research"_s).status == OnboardingStepState::inProgress; ++i)
            status = await(OnboardingRepository::getStatus(nullptr));
        QCOMPARE(status.getStepStatus(u"research"_s).status, OnboardingStepState::failed);
        status = await(OnboardingRepository::retryStep(nullptr, u"research"_s));
        QCOMPARE(status.getStepStatus(u"research"_s).status, OnboardingStepState::inProgress);
        for (int i = 0; i < 4 && status.getStepStatus(u"research"_s).status == OnboardingStepState::inProgress; ++i)
            status = await(OnboardingRepository::getStatus(nullptr));
        QCOMPARE(status.getStepStatus(u"research"_s).status, OnboardingStepState::completed);
        status = await(OnboardingRepository::skipStep(nullptr, u"goals"_s));
        QCOMPARE(status.getStepStatus(u"goals"_s).status, OnboardingStepState::skipped);
        QCOMPARE(status.currentStepId, std::optional<QString>(u"discovery"_s));

        QStringList asked;
        for (int i = 0; i < 5; ++i) {
            const QANextResponse next = await(OnboardingRepository::getQANext(nullptr, u"discovery"_s, u"platforms"_s));
            if (next.isDone) {
                asked << u"done"_s;
                break;
            }
            asked << toWire(*next.answerType) + next.requiredConnection.value_or(QString());
            QVERIFY(!failureOf(OnboardingRepository::submitQAAnswer(u"x"_s, u"answer"_s, std::nullopt, u"discovery"_s,
                                                                    u"platforms"_s)));
        }
        QCOMPARE(asked, (QStringList{u"multi-select"_s, u"oauthlinkedin"_s, u"text"_s, u"done"_s}));
        // Other steps still reach the walk's interview.
        QCOMPARE(await(OnboardingRepository::getQANext(nullptr, u"research"_s, u"personal_background"_s)).question,
                 std::optional<QString>(u"What do you bake that nobody else nearby does?"_s));
        status = await(OnboardingRepository::getStatus(nullptr));
        QCOMPARE(status.overallStatus, OnboardingState::completed);
        QCOMPARE(status.completedCount(), 4);

        const OnboardingSummary summary = await(OnboardingRepository::getSummary(nullptr));
        QCOMPARE(summary.totalCount, 4);
        QCOMPARE(summary.completedCount, 3);
        QCOMPARE(summary.skippedCount, 1);
        QVERIFY(summary.supporterCard && summary.supporterCard->qrCodeDataUrl->startsWith(u"data:image/png;base64,"_s));
        QVERIFY(!summary.formattedDuration().isEmpty());
    }
};

int runOnboardingProviderTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestOnboardingSteps steps;
    int status = QTest::qExec(&steps, argc, argv);
    status |= runOnboardingProviderTests(argc, argv);
    return status;
}
#include "tst_onboarding_steps.moc"
