#include "strategize_fixture.h"

#include "recording_ui_host.h"
#include "services/records/onboarding_strategize_api.h"
#include "test_env.h"
#include "test_widgets.h"
#include "view_models/goal_session_controller.h"

#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::strategize;
using namespace Qt::StringLiterals;

using State = GoalSessionController::State;
Q_DECLARE_METATYPE(solmek::GoalSessionController::State)

namespace {

StrategizeGoalEntry entryOf(const QString &status, const QString &conversation = {})
{
    return StrategizeGoalEntry::fromJson(goal(u"g1"_s, status, conversation));
}

} // namespace

class GoalSessionControllerTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

    int starts() const
    {
        return int(m_backend.requestsTo(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s).size());
    }
    static bool settled(const GoalSessionController &c)
    {
        return c.state() != State::loading && c.state() != State::fallbackLoading;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
    }

    // Where a start ends, by the answer: the quick draft is offered for a 503 or a body that
    // says "one-shot-available", whatever its status; anything else is the start's error.
    void startOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("conversation");
        QTest::addColumn<QString>("error");
        const QString failed = GoalSessionController::startFailedText;
        QTest::newRow("started") << 200 << uR"({"conversationId":"cv-1","existing":false})"_s << State::active
                                 << u"cv-1"_s << QString();
        QTest::newRow("503") << 503 << u"{}"_s << State::fallbackAvailable << QString() << QString();
        QTest::newRow("one-shot in the body")
            << 409 << uR"({"message":"one-shot-available"})"_s << State::fallbackAvailable << QString() << QString();
        QTest::newRow("server error") << 500 << uR"({"message":"down"})"_s << State::error << QString() << failed;
        QTest::newRow("not a map") << 200 << u"[1]"_s << State::error << QString() << failed;
        QTest::newRow("wrong type") << 200 << uR"({"conversationId":"cv-1","existing":"yes"})"_s << State::error
                                    << QString() << failed;
    }
    void startOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(State, state);
        QFETCH(QString, conversation);
        QFETCH(QString, error);
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s,
                     FakeResponse::text(status, body.toUtf8(), "application/json"));
        OnboardingStrategizeApi api;
        GoalSessionController controller(api, entryOf(u"not_started"_s));
        QCOMPARE(controller.state(), State::idle);
        controller.startSession();
        QCOMPARE(controller.state(), State::loading);
        controller.startSession(); // a second press while it starts
        QTRY_VERIFY(settled(controller));
        QCOMPARE(controller.state(), state);
        QCOMPARE(controller.conversationId().value_or(QString()), conversation);
        QCOMPARE(controller.errorMessage().value_or(QString()), error);
        QCOMPARE(starts(), 1);
    }

    // The states in which a start sends nothing, and how each entry status is taken in.
    void startIsANoOp_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("sent");
        QTest::newRow("ratified") << u"ratified"_s << State::ratified << 0;
        QTest::newRow("skipped starts again") << u"skipped"_s << State::skipped << 1;
        QTest::newRow("in progress keeps its conversation") << u"in_progress"_s << State::idle << 1;
    }
    void startIsANoOp()
    {
        QFETCH(QString, status);
        QFETCH(State, state);
        QFETCH(int, sent);
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s,
                     FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-9"_s}}));
        OnboardingStrategizeApi api;
        GoalSessionController controller(api, entryOf(status, u"cv-old"_s));
        QCOMPARE(controller.state(), state);
        QCOMPARE(controller.conversationId().has_value(), status == u"in_progress"_s);
        controller.startSession();
        QTRY_VERIFY(settled(controller));
        QCOMPARE(starts(), sent);
        // Active, it starts nothing more.
        if (controller.state() == State::active) {
            controller.startSession();
            drainEvents();
            QCOMPARE(starts(), sent);
        }
    }

    void fallback_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<State>("state");
        QTest::newRow("draft made") << 200 << State::fallbackDone;
        QTest::newRow("draft failed") << 500 << State::error;
    }
    void fallback()
    {
        QFETCH(int, status);
        QFETCH(State, state);
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s, FakeResponse::json(503, QJsonObject{}));
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/fallback-proposal"_s,
                     FakeResponse::json(status, QJsonObject{{u"name"_s, u"Quick start plan"_s}}));
        OnboardingStrategizeApi api;
        GoalSessionController controller(api, entryOf(u"not_started"_s));
        controller.startSession();
        QTRY_COMPARE(controller.state(), State::fallbackAvailable);
        controller.requestFallback();
        QCOMPARE(controller.state(), State::fallbackLoading);
        controller.requestFallback();
        QTRY_VERIFY(settled(controller));
        QCOMPARE(controller.state(), state);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/onboarding/strategize/g1/fallback-proposal"_s).size(), 1);
        if (state == State::error)
            QCOMPARE(*controller.errorMessage(), GoalSessionController::fallbackFailedText);
        // A quick draft is final: no session starts over it.
        if (state == State::fallbackDone) {
            controller.startSession();
            drainEvents();
            QCOMPARE(starts(), 1);
        }
    }

    // A lost conversation is healed once, from the state's fresher conversation; the second
    // loss, or a state that names the same one, is the error.
    void heal_data()
    {
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<State>("state");
        QTest::newRow("a new conversation") << u"cv-2"_s << State::active;
        QTest::newRow("the same conversation") << u"cv-1"_s << State::error;
        QTest::newRow("none") << QString() << State::error;
    }
    void heal()
    {
        QFETCH(QString, fresh);
        QFETCH(State, state);
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s,
                     FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-1"_s}}));
        m_backend.on(u"GET"_s, u"/onboarding/strategize/state"_s,
                     strategize::state({goal(u"g1"_s, u"in_progress"_s, fresh)}));
        OnboardingStrategizeApi api;
        GoalSessionController controller(api, entryOf(u"not_started"_s));
        controller.startSession();
        QTRY_COMPARE(controller.state(), State::active);
        controller.healSession();
        QCOMPARE(controller.state(), State::loading);
        QTRY_VERIFY(settled(controller));
        QCOMPARE(controller.state(), state);
        if (state == State::active) {
            QCOMPARE(*controller.conversationId(), u"cv-2"_s);
            controller.healSession();
        }
        QCOMPARE(controller.state(), State::error);
        QCOMPARE(*controller.errorMessage(), GoalSessionController::healFailedText);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/onboarding/strategize/state"_s).size(), 1);
        // A reset clears the mark: the next loss is healed again.
        controller.reset();
        QVERIFY(!controller.healTried());
        QVERIFY(!controller.errorMessage());
    }

    void syncEntry_data()
    {
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<State>("state");
        QTest::newRow("still in progress") << u"in_progress"_s << State::active;
        QTest::newRow("ratified on the server") << u"ratified"_s << State::ratified;
        QTest::newRow("skipped elsewhere stays active") << u"skipped"_s << State::active;
    }
    void syncEntry()
    {
        QFETCH(QString, fresh);
        QFETCH(State, state);
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s,
                     FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-1"_s}}));
        OnboardingStrategizeApi api;
        GoalSessionController controller(api, entryOf(u"not_started"_s));
        controller.startSession();
        QTRY_COMPARE(controller.state(), State::active);
        controller.syncEntry(entryOf(fresh, u"cv-1"_s));
        QCOMPARE(controller.state(), state);
        // Outside a session the entry decides.
        controller.reset();
        controller.syncEntry(entryOf(u"skipped"_s));
        QCOMPARE(controller.state(), State::skipped);
    }

    // After dispose a late answer changes nothing and tells no one.
    void disposedIgnoresAnswers()
    {
        FakeResponse slow = FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-1"_s}});
        slow.delayMs = 150;
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s, slow);
        OnboardingStrategizeApi api;
        GoalSessionController controller(api, entryOf(u"not_started"_s));
        QSignalSpy changes(&controller, &GoalSessionController::changed);
        controller.startSession();
        QCOMPARE(changes.size(), 1);
        controller.dispose();
        QVERIFY(m_backend.waitForRequests(1));
        QTest::qWait(300);
        QCOMPARE(controller.state(), State::loading);
        QVERIFY(!controller.conversationId());
        QCOMPARE(changes.size(), 1);
        controller.markRatified();
        QCOMPARE(controller.state(), State::loading);
    }
};

int runGoalSessionControllerTest(int argc, char *argv[])
{
    GoalSessionControllerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_goal_session_controller.moc"
