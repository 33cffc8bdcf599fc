/*
 * Drives GoalSessionController through an OnboardingStrategizeApi whose requests a fake backend
 * answers, and checks state, conversation, error text, signals and the number of requests sent. A
 * test registers its routes first, builds a controller from a goal entry, makes the calls and then
 * waits for the state to leave the two loading states. The backend is shared by all rows, so
 * leftover requests, routes and counts are cleared before each one. Tests about late answers delay
 * the response and wait past that delay before they compare again.
 */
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
// Registers State with the meta-type system so that data columns can carry it. The macro
// specialises a template of the global namespace, so it has to stand outside any namespace and use
// the qualified name.
Q_DECLARE_METATYPE(solmek::GoalSessionController::State)

namespace {

// The goal id is fixed to g1, the id in the routes that the tests register and in the path that
// starts() counts. A test with another id has to build its entry itself.
StrategizeGoalEntry entryOf(const QString &status, const QString &conversation = {})
{
    return StrategizeGoalEntry::fromJson(goal(u"g1"_s, status, conversation));
}

} // namespace

// QTest runs each private slot as a test, except the setup and cleanup slots and those ending in
// _data, which fill the rows for the slot they are named after. init() runs before each row, not
// just once per test.
class GoalSessionControllerTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

    // Counts the start requests for g1 that reached the backend since init() cleared the list.
    // Starts of another goal are not included.
    int starts() const
    {
        return int(m_backend.requestsTo(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s).size());
    }
    // True in every state but the two loading ones, idle included. Waiting on it therefore returns
    // at once when the call before it was a no-op, as for a ratified goal.
    static bool settled(const GoalSessionController &c)
    {
        return c.state() != State::loading && c.state() != State::fallbackLoading;
    }

private Q_SLOTS:
    // When initTestCase fails, QTest runs none of the tests, so no row has to check the sign-in
    // again.
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    // The global pointer is reset while m_ui still exists, since m_ui is destroyed together with
    // the test object.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // A start the row before left in flight (writes outlive their controller) arrives
        // before the count of this row begins.
        QVERIFY(settleNetwork(m_backend));
        // No answer carries over from the row before, so each test has to register its routes
        // before its controller sends anything.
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
        // The one row that ends with a conversation: status 200, an object as body and both fields
        // of the right type.
        QTest::newRow("started") << 200 << uR"({"conversationId":"cv-1","existing":false})"_s << State::active
                                 << u"cv-1"_s << QString();
        // The body is empty here, so the status alone has to offer the draft. The next row is the
        // reverse, where a 409 offers it by its body alone.
        QTest::newRow("503") << 503 << u"{}"_s << State::fallbackAvailable << QString() << QString();
        QTest::newRow("one-shot in the body")
            << 409 << uR"({"message":"one-shot-available"})"_s << State::fallbackAvailable << QString() << QString();
        QTest::newRow("server error") << 500 << uR"({"message":"down"})"_s << State::error << QString() << failed;
        // Only the status or the body's "one-shot-available" offer the draft, not a 503 in a name.
        QTest::newRow("503 inside an id")
            << 500 << uR"({"message":"goal g-503 failed at 10.0.5.3"})"_s << State::error << QString() << failed;
        QTest::newRow("unavailable without the code")
            << 502 << uR"({"message":"Service 503 upstream"})"_s << State::error << QString() << failed;
        // A 200 is not enough for a session: a body that is an array counts as a failed start.
        QTest::newRow("not a map") << 200 << u"[1]"_s << State::error << QString() << failed;
        // The conversation id is usable, but "existing" is a string instead of a boolean. The
        // whole answer is refused and no conversation is kept.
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
        // The body goes out as the row spells it, labelled as JSON, so that rows can also send
        // shapes a well-formed answer would not have.
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s,
                     FakeResponse::text(status, body.toUtf8(), "application/json"));
        OnboardingStrategizeApi api;
        GoalSessionController controller(api, entryOf(u"not_started"_s));
        QCOMPARE(controller.state(), State::idle);
        controller.startSession();
        // Compared without running the event loop, so the state has to change inside
        // startSession() itself and not when the request goes out.
        QCOMPARE(controller.state(), State::loading);
        controller.startSession(); // a second press while it starts
        QTRY_VERIFY(settled(controller));
        QCOMPARE(controller.state(), state);
        // An absent value is compared as an empty string, which is how the rows write "none" for
        // both the conversation and the error.
        QCOMPARE(controller.conversationId().value_or(QString()), conversation);
        QCOMPARE(controller.errorMessage().value_or(QString()), error);
        // Two calls, one request: the second press is swallowed in the loading state. In the
        // failing rows this also shows that the start was not repeated before it settled.
        QCOMPARE(starts(), 1);
    }

    // A goal whose id holds "503" and whose start failed for another reason (an answer of the
    // wrong shape, whose text names the path): an error, not the quick draft.
    void failedStartOfA503Goal()
    {
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g-503/start-session"_s, FakeResponse::json(QJsonArray{1}));
        OnboardingStrategizeApi api;
        // Built without entryOf(), which would fix the id to g1 and lose the "503" this case is
        // about.
        GoalSessionController controller(api, StrategizeGoalEntry::fromJson(goal(u"g-503"_s, u"not_started"_s)));
        controller.startSession();
        QTRY_VERIFY(settled(controller));
        QCOMPARE(controller.state(), State::error);
        // QCOMPARE leaves the test on a mismatch, so the message is dereferenced only once the
        // state is known to be error.
        QCOMPARE(*controller.errorMessage(), GoalSessionController::startFailedText);
    }

    // The states in which a start sends nothing, and how each entry status is taken in.
    void startIsANoOp_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("sent");
        // The last column is the number of start requests after one call: 0 for a ratified goal, 1
        // where the start goes through.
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
        // Every row hands in cv-old, whatever its status. Only in_progress may keep it; ratified
        // and skipped have to come up without a conversation.
        GoalSessionController controller(api, entryOf(status, u"cv-old"_s));
        QCOMPARE(controller.state(), state);
        QCOMPARE(controller.conversationId().has_value(), status == u"in_progress"_s);
        controller.startSession();
        QTRY_VERIFY(settled(controller));
        QCOMPARE(starts(), sent);
        // Active, it starts nothing more.
        if (controller.state() == State::active) {
            // The events are drained before counting again, so that a request sent by mistake has
            // a chance to show up.
            controller.startSession();
            drainEvents();
            QCOMPARE(starts(), sent);
        }
    }

    void fallback_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<State>("state");
        // The status is that of the draft's answer. The start before it gets a 503 in both rows,
        // which is what leads to fallbackAvailable.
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
        // Repeated while the first draft request runs. It must send nothing, hence the single
        // request counted below.
        controller.requestFallback();
        QTRY_VERIFY(settled(controller));
        QCOMPARE(controller.state(), state);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/onboarding/strategize/g1/fallback-proposal"_s).size(), 1);
        if (state == State::error)
            QCOMPARE(*controller.errorMessage(), GoalSessionController::fallbackFailedText);
        // A quick draft is final: no session starts over it.
        if (state == State::fallbackDone) {
            // The count stays at 1 because the start that got the 503 is already in it.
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
        // The empty string makes goal() leave out conversationId, so the state names no
        // conversation to move to.
        QTest::newRow("none") << QString() << State::error;
    }
    void heal()
    {
        QFETCH(QString, fresh);
        QFETCH(State, state);
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s,
                     FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-1"_s}}));
        // The namespace is needed here: the local variable "state" fetched above hides the
        // function of the same name.
        m_backend.on(u"GET"_s, u"/onboarding/strategize/state"_s,
                     strategize::state({goal(u"g1"_s, u"in_progress"_s, fresh)}));
        OnboardingStrategizeApi api;
        GoalSessionController controller(api, entryOf(u"not_started"_s));
        controller.startSession();
        QTRY_COMPARE(controller.state(), State::active);
        // With the fresh value cv-2 the session goes from active on cv-1 through loading to active
        // on cv-2. With cv-1 or no conversation it ends in error.
        controller.healSession();
        QCOMPARE(controller.state(), State::loading);
        QTRY_VERIFY(settled(controller));
        QCOMPARE(controller.state(), state);
        if (state == State::active) {
            QCOMPARE(*controller.conversationId(), u"cv-2"_s);
            // The second loss has to fail at once: the state is compared with no wait in between,
            // and the number of state requests stays at 1. The other rows are in error already and
            // skip this call.
            controller.healSession();
        }
        QCOMPARE(controller.state(), State::error);
        QCOMPARE(*controller.errorMessage(), GoalSessionController::healFailedText);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/onboarding/strategize/state"_s).size(), 1);
        // A reset clears the mark: the next loss is healed again.
        controller.reset();
        QVERIFY(!controller.healAttempted());
        QVERIFY(!controller.errorMessage());
    }

    void syncEntry_data()
    {
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<State>("state");
        QTest::newRow("still in progress") << u"in_progress"_s << State::active;
        QTest::newRow("ratified on the server") << u"ratified"_s << State::ratified;
        // An active session yields to ratified but not to skipped. The end of the test sends the
        // same skipped status to an idle controller, which does take it over.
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
        // After the reset no session is running, so the entry's status is adopted directly, with
        // no request to wait for.
        controller.syncEntry(entryOf(u"skipped"_s));
        QCOMPARE(controller.state(), State::skipped);
    }

    // From each state, what each call does at once and whether it tells the listeners.
    void transitions_data()
    {
        QTest::addColumn<State>("from");
        QTest::addColumn<QString>("event");
        QTest::addColumn<State>("to");
        QTest::addColumn<bool>("told");
        // The position in this list picks the column of the table below, so every event needs
        // exactly nine results in this order.
        const QList<State> froms{State::idle,    State::loading,           State::active,          State::ratified,
                                 State::skipped, State::fallbackAvailable, State::fallbackLoading, State::fallbackDone,
                                 State::error};
        // In the order of `froms`; "=" keeps the state and tells no one.
        const QList<std::pair<QString, QStringList>> table{
            {u"start"_s,
             {u"loading"_s, u"="_s, u"="_s, u"="_s, u"loading"_s, u"loading"_s, u"="_s, u"="_s, u"loading"_s}},
            {u"fallback"_s,
             {u"fallbackLoading"_s, u"fallbackLoading"_s, u"fallbackLoading"_s, u"fallbackLoading"_s,
              u"fallbackLoading"_s, u"fallbackLoading"_s, u"="_s, u"fallbackLoading"_s, u"fallbackLoading"_s}},
            {u"heal"_s, QStringList(9, u"loading"_s)},
            {u"reset"_s, QStringList(9, u"idle"_s)},
            {u"ratified"_s, QStringList(9, u"ratified"_s)},
            {u"sync not started"_s,
             {u"idle"_s, u"="_s, u"="_s, u"idle"_s, u"idle"_s, u"idle"_s, u"idle"_s, u"idle"_s, u"idle"_s}},
            {u"sync ratified"_s, QStringList(9, u"ratified"_s)},
            {u"sync skipped"_s,
             {u"skipped"_s, u"="_s, u"="_s, u"skipped"_s, u"skipped"_s, u"skipped"_s, u"skipped"_s, u"skipped"_s,
              u"skipped"_s}},
            {u"dispose"_s, QStringList(9, u"="_s)},
        };
        // The index of a name is cast to State, so the list has to follow the enum's declaration
        // order from 0. A new or moved enumerator has to be moved here as well, and a misspelt
        // name would give -1.
        const QStringList names{u"idle"_s,    u"loading"_s,           u"active"_s,          u"ratified"_s,
                                u"skipped"_s, u"fallbackAvailable"_s, u"fallbackLoading"_s, u"fallbackDone"_s,
                                u"error"_s};
        for (const auto &[event, tos] : table) {
            for (int i = 0; i < froms.size(); ++i) {
                const bool same = tos.at(i) == u"="_s;
                // For skipped × start, i is 4 and the table holds "loading", found at index 1, so
                // the row expects State(1) and one signal. For active × start the table holds "=",
                // so it expects active and no signal.
                const State to = same ? froms.at(i) : State(names.indexOf(tos.at(i)));
                QTest::newRow(qPrintable(names.at(i) + u" × "_s + event)) << froms.at(i) << event << to << !same;
            }
        }
    }
    void transitions()
    {
        QFETCH(State, from);
        QFETCH(QString, event);
        QFETCH(State, to);
        QFETCH(bool, told);
        // The answer to the start decides which state the setup reaches: a normal one leads to
        // active, a 500 to error and a 503 to the fallback states. For loading it is held back 3
        // seconds, longer than the checks need.
        FakeResponse started = FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-1"_s}});
        if (from == State::loading)
            started.delayMs = 3000;
        else if (from == State::error)
            started = FakeResponse::json(500, QJsonObject{});
        else if (from == State::fallbackAvailable || from == State::fallbackLoading || from == State::fallbackDone)
            started = FakeResponse::json(503, QJsonObject{});
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s, started);
        FakeResponse draft = FakeResponse::json(QJsonObject{{u"name"_s, u"Quick start plan"_s}});
        // Held back like the slow start, so that the controller is still in fallbackLoading when
        // the event comes.
        if (from == State::fallbackLoading)
            draft.delayMs = 3000;
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/fallback-proposal"_s, draft);
        // Needed by the heal rows, which send this request. They compare the state right after the
        // call, so the empty goal list does not influence the result.
        m_backend.on(u"GET"_s, u"/onboarding/strategize/state"_s, strategize::state({}));

        OnboardingStrategizeApi api;
        // Ratified and skipped are reached through the entry alone, and so is idle. The remaining
        // states need at least a start request.
        const QString status = from == State::ratified  ? u"ratified"_s
                               : from == State::skipped ? u"skipped"_s
                                                        : u"not_started"_s;
        GoalSessionController controller(api, entryOf(status));
        if (from != State::idle && from != State::ratified && from != State::skipped) {
            controller.startSession();
            if (from != State::loading)
                QTRY_VERIFY(settled(controller));
            else // the held start must have arrived before the count below is taken
                QTRY_COMPARE(starts(), 1);
        }
        // Both states come after the 503. fallbackLoading stops with the request under way, while
        // fallbackDone also waits for the draft.
        if (from == State::fallbackLoading || from == State::fallbackDone) {
            controller.requestFallback();
            if (from == State::fallbackDone)
                QTRY_VERIFY(settled(controller));
        }
        // Confirms the setup. If the starting state was not reached, the row ends here instead of
        // blaming the event.
        QCOMPARE(controller.state(), from);

        // Created after the setup, so signals from reaching the starting state are not counted.
        QSignalSpy changes(&controller, &GoalSessionController::changed);
        const int startsBefore = starts();
        // A sync event carries the entry status in its name: "sync not started" loses its first
        // five characters and becomes "not_started".
        if (event == u"start"_s)
            controller.startSession();
        else if (event == u"fallback"_s)
            controller.requestFallback();
        else if (event == u"heal"_s)
            controller.healSession();
        else if (event == u"reset"_s)
            controller.reset();
        else if (event == u"ratified"_s)
            controller.markRatified();
        else if (event.startsWith(u"sync "_s))
            controller.syncEntry(entryOf(event.mid(5).replace(u' ', u'_')));
        else if (event == u"dispose"_s)
            controller.dispose();
        // No event loop runs between the call and these two checks, so they see its immediate
        // effect and not that of a later answer.
        QCOMPARE(controller.state(), to);
        QCOMPARE(changes.size(), told ? 1 : 0);
        if (event == u"dispose"_s) {
            // Disposed, it starts nothing and tells no one.
            controller.startSession();
            controller.reset();
            // Gives a request or signal that should not exist the time to appear before the counts
            // are compared.
            drainEvents();
            QCOMPARE(starts(), startsBefore);
            QCOMPARE(changes.size(), 0);
        }
    }

    // The answer of a start that a newer start replaced is dropped, even while the newer one
    // still waits: its conversation is the one that stays.
    void lateStartAnswerAfterANewerStart()
    {
        // Shared ownership, because the handler is stored in the backend and can outlive this
        // function's local variables.
        auto count = std::make_shared<int>(0);
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s, [count](const FakeRequest &) {
            // The counter numbers the answers by arrival: the first start gets cv-1, the second
            // cv-2.
            FakeResponse r =
                FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-"_s + QString::number(++*count)}});
            // The older answer comes while the newer start still waits for its own.
            r.delayMs = *count == 1 ? 100 : 400;
            return r;
        });
        OnboardingStrategizeApi api;
        GoalSessionController controller(api, entryOf(u"not_started"_s));
        controller.startSession();
        // The first request has to arrive before the second is sent, or cv-1 and the short delay
        // could go to the wrong one.
        QVERIFY(m_backend.waitForRequests(1));
        // Without the reset the second start would be a no-op, since the controller is still
        // loading.
        controller.reset();
        controller.startSession();
        // Falls between the two answers: the older one is due after 100 ms, the newer one after
        // 400 ms. Still loading here means that cv-1 was dropped and did not end the wait for
        // cv-2.
        QTest::qWait(250);
        QCOMPARE(controller.state(), State::loading);
        QTRY_COMPARE(controller.state(), State::active);
        QCOMPARE(*controller.conversationId(), u"cv-2"_s);
        // Leaves time for a further change after the newer answer, so the conversation is checked
        // once more.
        QTest::qWait(200);
        QCOMPARE(starts(), 2);
        QCOMPARE(*controller.conversationId(), u"cv-2"_s);
        QCOMPARE(controller.state(), State::active);
    }

    // A reset while the start runs: the answer is ignored, the state stays idle, and the
    // listeners are told once more.
    void resetDuringStart()
    {
        FakeResponse slow = FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-1"_s}});
        slow.delayMs = 150;
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s, slow);
        OnboardingStrategizeApi api;
        GoalSessionController controller(api, entryOf(u"in_progress"_s, u"cv-0"_s));
        QCOMPARE(*controller.conversationId(), u"cv-0"_s);
        QSignalSpy changes(&controller, &GoalSessionController::changed);
        controller.startSession();
        controller.reset();
        // One signal from the start and one from the reset, both sent before the event loop runs.
        QCOMPARE(changes.size(), 2);
        // The third signal comes with the dropped answer, so the checks below run after that
        // answer and not before it.
        QTRY_COMPARE(changes.size(), 3);
        QCOMPARE(controller.state(), State::idle);
        // The entry's conversation survives both the reset and the answer that named cv-1.
        QCOMPARE(*controller.conversationId(), u"cv-0"_s);
    }

    // A controller deleted while its start or its draft runs: the answer touches nothing.
    void deletedWhileWaiting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("start") << u"/onboarding/strategize/g1/start-session"_s;
        QTest::newRow("fallback") << u"/onboarding/strategize/g1/fallback-proposal"_s;
        QTest::newRow("heal") << u"/onboarding/strategize/state"_s;
    }
    void deletedWhileWaiting()
    {
        QFETCH(QString, path);
        FakeResponse slow = FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-1"_s}});
        slow.delayMs = 150;
        // Healing reads the state with GET, while the start and the draft are sent with POST.
        m_backend.on(path.endsWith(u"state"_s) ? u"GET"_s : u"POST"_s, path, slow);
        OnboardingStrategizeApi api;
        int told = 0;
        // On the heap, so that the test can choose the moment of deletion while a request is under
        // way.
        auto *controller = new GoalSessionController(api, entryOf(u"not_started"_s));
        connect(controller, &GoalSessionController::changed, this, [&told] { ++told; });
        if (path.endsWith(u"start-session"_s))
            controller->startSession();
        else if (path.endsWith(u"fallback-proposal"_s))
            controller->requestFallback();
        else
            controller->healSession();
        // Each of the three calls tells the listeners once, before any answer is there.
        QCOMPARE(told, 1);
        // The request must have arrived before the deletion, otherwise there would be no pending
        // answer to test.
        QVERIFY(m_backend.waitForRequests(1));
        delete controller;
        // Twice the answer's delay of 150 ms, so the answer falls due within the wait.
        QTest::qWait(300);
        QCOMPARE(told, 1);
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
        // The start was sent before dispose() and still reaches the backend: disposing does not
        // take the request back, only its effect.
        QVERIFY(m_backend.waitForRequests(1));
        QTest::qWait(300);
        // The state stays frozen at loading, as it was when dispose() was called, and cv-1 is not
        // taken in.
        QCOMPARE(controller.state(), State::loading);
        QVERIFY(!controller.conversationId());
        QCOMPARE(changes.size(), 1);
        // Before dispose() this call leads to ratified from any state, loading included.
        // Afterwards it has to be ignored.
        controller.markRatified();
        QCOMPARE(controller.state(), State::loading);
    }
};

// An ordinary function instead of a main(), so the caller supplies the arguments. The result is 0
// when no test failed.
int runGoalSessionControllerTest(int argc, char *argv[])
{
    GoalSessionControllerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_goal_session_controller.moc"
