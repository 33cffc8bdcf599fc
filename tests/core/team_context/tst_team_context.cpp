/*
 * Runs Qt tests of team switching, delegation headers, cache flushing and record requests against
 * a fake backend inside the test process. The tests share process-wide state: the auth service,
 * the sign-in state, the preferences, the session cache and the list of requests the backend
 * recorded. Because of that, init() resets this state before a test puts its own session,
 * preference or route in place. Asynchronous calls are driven to their end with QCoro::waitFor,
 * after which the tests check the view model, the stored preferences and what reached the backend.
 */
#include "app/core_services.h"
#include "app/service_locator.h"
#include "config/brand_config.h"
#include "config/env_config.h"
#include "demo_account_routes.h"
#include "fake_backend.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/auth/session_context_cache.h"
#include "services/auth/token_store.h"
#include "services/http/data_cache.h"
#include "services/http/dio_client.h"
#include "services/records/contact_service.h"
#include "services/records/decision_repository.h"
#include "services/records/goal_service.h"
#include "services/records/note_service.h"
#include "services/records/reports_service.h"
#include "services/records/strategy_service.h"
#include "services/records/task_service.h"
#include "services/records/team_service.h"
#include "test_async.h"
#include "test_env.h"
#include "test_records.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Holds one permission stored as true and one stored as false, so the tests can tell a refused
// permission from a key that is missing altogether.
const QJsonObject kAlpha =
    membershipJson(u"L1"_s, u"Alpha"_s, {{u"task_view"_s, true}, {u"notes_view"_s, false}}, u"MEMBER"_s);
const QJsonObject kBeta = membershipJson(u"L2"_s, u"Beta"_s, {{u"ai_chat"_s, true}}, u"MEMBER"_s);

// Without a value the teamMemberships key is left out, which is not the same as an empty array:
// the restore test relies on "list unknown" being distinct from "no teams".
QJsonObject sessionJson(std::optional<QJsonArray> memberships, const QString &userId = u"U1"_s)
{
    QJsonObject o{{u"userId"_s, userId}, {u"hasOwnWorkspace"_s, true}};
    if (memberships)
        o.insert(u"teamMemberships"_s, *memberships);
    return o;
}

// Goes through SessionContext::fromJson, so the tests work on parsed memberships. The default
// keeps the order Alpha, Beta, and tests that take at(0) together with "L1" depend on it.
SessionContext session(std::optional<QJsonArray> memberships = QJsonArray{kAlpha, kBeta})
{
    return SessionContext::fromJson(sessionJson(memberships));
}

AuthService &auth() { return ServiceLocator::instance().authService(); }

// Opens the record of `kind` as a link card would; whether a record came back.
QCoro::Task<bool> openRecord(QString kind, const QObject *owner, QString id)
{
    // The kind and id are taken by value and so live in the coroutine frame across suspensions.
    // The owner is a bare pointer that is used here before the first suspension and not
    // afterwards, so the caller may destroy it while the request is pending. Exceptions derived
    // from std::exception end up as false, the same answer as an empty result.
    try {
        if (kind == u"task") {
            auto t = test::services().tasks().getTaskById(owner, id);
            co_return (co_await std::move(t)).has_value();
        }
        if (kind == u"goal") {
            auto t = GoalService::getGoal(owner, id);
            co_return (co_await std::move(t)).has_value();
        }
        if (kind == u"decision") {
            auto t = test::services().decisions().getDecision(owner, id);
            co_return (co_await std::move(t)).has_value();
        }
        if (kind == u"note") {
            auto t = test::services().notes().getNote(owner, id);
            co_return (co_await std::move(t)).has_value();
        }
        if (kind == u"strategy") {
            auto t = StrategyService::getStrategy(owner, id);
            co_return (co_await std::move(t)).has_value();
        }
        // A report has no empty result to look at, nor does a contact below: coming back without
        // an exception counts as opened.
        if (kind == u"report") {
            auto t = ReportsService::getReport(owner, id);
            co_await std::move(t);
            co_return true;
        }
        if (kind == u"contact") {
            auto t = test::services().contacts().getContact(owner, id);
            co_await std::move(t);
            co_return true;
        }
        // Takes whatever kind was not matched above, "team member" among them. A misspelt kind in
        // a data row would therefore open a team member instead of failing.
        auto t = test::services().team().getTeamMemberDetails(owner, id);
        co_return (co_await std::move(t)).has_value();
    } catch (const std::exception &) {
        co_return false;
    }
}

// An answer every record service reads as a record.
FakeResponse recordAnswer()
{
    // A note reads only with both of its dates.
    const QJsonObject record{{u"id"_s, u"r1"_s},
                             {u"name"_s, u"Lee"_s},
                             {u"title"_s, u"Weekly"_s},
                             {u"createdAt"_s, u"2026-02-10T16:05:00Z"_s},
                             {u"updatedAt"_s, u"2026-02-11T09:40:00Z"_s}};
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, record}});
}

} // namespace

class TstTeamContext : public QObject {
    Q_OBJECT

    FakeBackend m_backend;

    // Tests that need a different answer midway call clearRoutes() before registering the new one.
    void answerSession(const QJsonObject &data) { m_backend.on(u"GET"_s, u"/auth/me"_s, sessionAnswer(data)); }
    // Counts requests since the last clearRequests(). It tells a cached answer from a fetched one:
    // the count stays the same when the cache replied.
    int sessionRequests() const
    {
        int n = 0;
        for (const FakeRequest &r : m_backend.requests())
            n += r.path == QLatin1String("/auth/me");
        return n;
    }

private Q_SLOTS:
    // A failed check here makes Qt Test skip the test functions, so none of them runs without the
    // backend.
    void initTestCase() { QVERIFY(test::startWithFakeBackend(m_backend)); }

    // Qt Test calls this before each test function and again before each data row, so rows do not
    // see each other's preferences, routes or requests.
    void init()
    {
        clearTestFiles();
        Preferences::setValue(AuthService::credentialResetDoneKey, true);
        auth().resetForTesting();
        AuthState::instance().setAuthenticated(false);
        SessionContextCache::clear();
        // Repeated here because a failed check returns from a test before its own reset line. The
        // cache would then keep a clock that refers to a local variable that is gone.
        SessionContextCache::setClockForTesting(nullptr);
        m_backend.clearRoutes();
        m_backend.clearRequests();
        // Waits until the pair is stored, so that a test's first request already finds a signed-in
        // token.
        QCoro::waitFor(auth().storeTokenPair(u"access-1"_s, u"refresh-1"_s, 3600));
    }

    // ---- restore ----

    void restoreFromStorage_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<bool>("hasSession");
        QTest::addColumn<bool>("hasList");
        QTest::addColumn<QString>("expectedCurrent");    // empty: none
        QTest::addColumn<QString>("expectedPreference"); // empty: removed
        QTest::addColumn<int>("expectedAvailable");
        QTest::newRow("remembered member") << u"L2"_s << true << true << u"L2"_s << u"L2"_s << 2;
        // With teams L1 and L2 in the session, L9 matches neither: no team becomes current and the
        // preference goes, yet both teams are still offered.
        QTest::newRow("stale leader is forgotten") << u"L9"_s << true << true << u""_s << u""_s << 2;
        // Without a session, or without a list as in the next row, nothing proves that L1 is
        // stale, so the preference must survive for a later restore.
        QTest::newRow("no session keeps the preference") << u"L1"_s << false << false << u""_s << u"L1"_s << 0;
        QTest::newRow("absent list keeps the preference") << u"L1"_s << true << false << u""_s << u"L1"_s << 0;
        QTest::newRow("nothing remembered") << u""_s << true << true << u""_s << u""_s << 2;
    }
    void restoreFromStorage()
    {
        QFETCH(QString, remembered);
        QFETCH(bool, hasSession);
        QFETCH(bool, hasList);
        QFETCH(QString, expectedCurrent);
        QFETCH(QString, expectedPreference);
        QFETCH(int, expectedAvailable);
        if (!remembered.isEmpty())
            Preferences::setValue(TeamContextViewModel::lastLeaderIdKey, remembered);
        // nullopt has to be passed explicitly, since the default argument of session() carries two
        // teams.
        if (hasSession)
            auth().setSessionContextForTesting(hasList ? session() : session(std::nullopt));

        TeamContextViewModel team;
        QSignalSpy changed(&team, &TeamContextViewModel::changed);
        QCoro::waitFor(team.restoreFromStorage());

        // One signal is expected in the rows that find no team as well, so a listener learns that
        // restoring has ended.
        QCOMPARE(changed.count(), 1);
        QVERIFY(!team.isRestoring());
        QCOMPARE(team.currentLeaderId().value_or(QString()), expectedCurrent);
        QCOMPARE(team.currentTeam().has_value(), !expectedCurrent.isEmpty());
        QCOMPARE(team.currentPermissions().has_value(), !expectedCurrent.isEmpty());
        if (!expectedCurrent.isEmpty())
            QCOMPARE(team.currentTeam()->leaderId, expectedCurrent);
        // A missing key reads as an empty string here, which is how the rows express "removed".
        QCOMPARE(Preferences::getString(TeamContextViewModel::lastLeaderIdKey).value_or(QString()), expectedPreference);
        QCOMPARE(team.availableTeams().size(), expectedAvailable);

        // A second restore once a team is current changes nothing and stays silent.
        if (!expectedCurrent.isEmpty()) {
            QCoro::waitFor(team.restoreFromStorage());
            QCOMPARE(changed.count(), 1);
        }
    }

    void currentTeamAndPermissions()
    {
        TeamContextViewModel team;
        QSignalSpy changed(&team, &TeamContextViewModel::changed);
        QVERIFY(!team.hasPermission(u"task_view"_s)); // nothing held
        const SessionContext s = session();
        QCoro::waitFor(team.setCurrentTeam(u"L1"_s, s.teamMemberships->at(0)));
        QCOMPARE(Preferences::getString(u"lastLeaderId"_s), std::optional<QString>(u"L1"_s));
        // Covers the three cases: a key stored as true grants, a key stored as false refuses, and
        // another spelling of a granted key is unknown and refuses too.
        QVERIFY(team.hasPermission(u"task_view"_s));
        QVERIFY(!team.hasPermission(u"notes_view"_s));
        QVERIFY(!team.hasPermission(u"taskView"_s));
        QCOMPARE(team.currentPermissions(), std::optional(s.teamMemberships->at(0).permissions));

        QCoro::waitFor(team.clearAndNavigateToPersonal());
        QVERIFY(!team.currentLeaderId() && !team.currentTeam() && !team.currentPermissions());
        QVERIFY(!Preferences::contains(u"lastLeaderId"_s));
        QVERIFY(!team.hasPermission(u"task_view"_s));
        // One signal from setCurrentTeam and one from the return to the personal workspace.
        QCOMPARE(changed.count(), 2);
    }

    // ---- delegation pair ----

    void delegationPair_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expectedEffected"); // empty: no pair
        QTest::newRow("member of the team") << u"L1"_s << u"/tasks"_s << u"L1"_s;
        // The session belongs to U1, so a remembered U1 means the user's own workspace and there
        // is nobody to act for.
        QTest::newRow("own id") << u"U1"_s << u"/tasks"_s << u""_s;
        QTest::newRow("empty") << u""_s << u"/tasks"_s << u""_s;
        QTest::newRow("auth path") << u"L1"_s << u"/auth/me"_s << u""_s;
        QTest::newRow("not a membership") << u"L9"_s << u"/tasks"_s << u""_s;
    }
    void delegationPair()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, path);
        QFETCH(QString, expectedEffected);
        // No view model takes part: the test supplies just the session context and the remembered
        // id, and the headers have to follow from these two.
        auth().setSessionContextForTesting(session());
        Preferences::setValue(u"lastLeaderId"_s, remembered);
        m_backend.on(u"GET"_s, path,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject()}}));
        QCoro::waitFor(DioClient::instance().get(path));
        // Also shows that the client sent no extra request, such as a session lookup, to decide on
        // the headers.
        QCOMPARE(m_backend.requests().size(), 1);
        const FakeRequest r = m_backend.requests().constFirst();
        QCOMPARE(r.header(u"X-Velsaron-Effected-Id"_s), expectedEffected);
        // The headers come as a pair or not at all. For L1 the effected id is L1 and the effector
        // is the signed-in U1; the other rows expect both to be empty.
        QCOMPARE(r.header(u"X-Velsaron-Effector-Id"_s), expectedEffected.isEmpty() ? QString() : QStringLiteral("U1"));
    }

    // ---- sign-out ----

    void signOutResetsTeamContext()
    {
        // init() leaves the state signed out, so it is raised first to make the later false a real
        // change.
        AuthState::instance().setAuthenticated(true);
        TeamContextViewModel team;
        const SessionContext s = session();
        QCoro::waitFor(team.setCurrentTeam(u"L1"_s, s.teamMemberships->at(0)));
        team.setAvailableTeams(*s.teamMemberships);
        // Created after the team is set up, so its count starts at zero for the sign-out.
        QSignalSpy changed(&team, &TeamContextViewModel::changed);

        AuthState::instance().setSignInInProgress(true); // another change of the state: nothing happens
        QCOMPARE(changed.count(), 0);
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(false);

        // Checked without running the event loop: the reset happens inside
        // setAuthenticated(false), and clearing the team, permissions and list together gives a
        // single signal.
        QCOMPARE(changed.count(), 1);
        QVERIFY(!team.currentLeaderId() && !team.currentTeam() && !team.currentPermissions());
        QVERIFY(team.availableTeams().isEmpty());
        QVERIFY(!team.hasPermission(u"task_view"_s));
    }

    // The devbackend's demo account works in a second workspace with part of the permissions.
    void demoAccountRestoresItsSecondWorkspace()
    {
        QString error;
        const auto demo = DemoAccount::load(
            QDir(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES)).filePath(u"demo_account.json"_s), &error);
        // Stops the test with the loader's message before the demo account is dereferenced below.
        QVERIFY2(demo, qPrintable(error));
        demo->installRoutes(u"api"_s, m_backend);
        // The order matters: the demo tokens replace those from init(), the session is fetched
        // with them, and only then can the restore find the remembered leader among the
        // memberships.
        QCoro::waitFor(auth().storeTokenPair(demo->accessToken, demo->refreshToken, 3600));
        QVERIFY(QCoro::waitFor(auth().fetchSessionContext()));
        Preferences::setValue(u"lastLeaderId"_s, u"demo-leader-2"_s);

        TeamContextViewModel team;
        QCoro::waitFor(team.restoreFromStorage());
        QVERIFY(team.currentTeam());
        QCOMPARE(team.currentTeam()->leaderName, QStringLiteral("Northwind Studio"));
        // A lower bound, so the fixture may gain workspaces without breaking this test.
        QVERIFY(team.availableTeams().size() >= 2);
        QVERIFY(team.hasPermission(u"task_view"_s));
        QVERIFY(!team.hasPermission(u"task_management"_s));
        QVERIFY(!team.hasPermission(u"team_view"_s));
    }

    // ---- caches ----

    void flushTeamCachesWithoutOrchestrator()
    {
        QVERIFY(!ServiceLocator::instance().hasWidgetOrchestrator());
        // A control entry: the flush has to remove team data and leave the user's own data in
        // place.
        Preferences::setValue(u"user_data"_s, u"{\"id\":\"U1\"}"_s);
        QCoro::waitFor(DataCache::getOrFetch(
            u"tasks"_s,
            []() -> QCoro::Task<QJsonValue> {
                co_return QJsonValue(QJsonArray{1, 2});
            },
            3600));
        // Proves that the entry for "tasks" was written under this key. Without it the check after
        // the flush would pass even if nothing had been cached.
        QVERIFY(Preferences::contains(u"tasks_data"_s));
        answerSession(sessionJson(QJsonArray{kAlpha}));
        QVERIFY(QCoro::waitFor(SessionContextCache::getSessionContext(auth())));

        QCoro::waitFor(flushTeamCaches());

        QVERIFY(!Preferences::contains(u"tasks_data"_s));
        QVERIFY(Preferences::contains(u"user_data"_s));
        QVERIFY(!SessionContextCache::cachedContext()); // the team switch drops the session cache
    }

    // The records a link in a message opens take the id as written: it goes out as one encoded
    // segment, and a dot segment sends nothing.
    void recordIdsGoOutAsOneSegment_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("path"); // as sent; empty when nothing may be sent
        const QList<std::pair<const char *, QByteArray>> kinds = {
            {"task", "/tasks/"},          {"goal", "/goals/"},
            {"decision", "/decisions/"},  {"note", "/notes/"},
            {"strategy", "/strategies/"}, {"report", "/reports/"},
            {"contact", "/contacts/"},    {"team member", "/teams/members/"}};
        for (const auto &[kind, base] : kinds) {
            const QString name = QString::fromLatin1(kind);
            // For a task the expected path is /tasks/a%2Fb. An unescaped slash would give
            // /tasks/a/b, which addresses something else. In the next row the space becomes %20
            // and the plus %2B, as a bare plus can be read as a space.
            QTest::addRow("%s a/b", kind) << name << u"a/b"_s << base + "a%2Fb";
            QTest::addRow("%s c 2+x", kind) << name << u"c 2+x"_s << base + "c%202%2Bx";
            QTest::addRow("%s ..", kind) << name << u".."_s << QByteArray();
        }
    }
    void recordIdsGoOutAsOneSegment()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QByteArray, path);
        // The wildcard answers whatever path is sent, so a wrongly encoded id still gets a reply
        // and shows up in the path comparison.
        m_backend.on(u"GET"_s, u"/*"_s, recordAnswer());
        const bool opened = QCoro::waitFor(openRecord(kind, nullptr, id));
        QVERIFY(test::settleNetwork(m_backend, false));
        const QList<FakeRequest> requests = m_backend.requests();
        if (path.isEmpty()) {
            QVERIFY(!opened);
            QCOMPARE(requests.size(), 0);
            return;
        }
        QVERIFY(opened);
        QCOMPARE(requests.size(), 1);
        // The query is cut off, so parameters a service adds do not affect the comparison.
        QCOMPARE(requests.first().target.split('?').first(), path);
    }

    // A record a card opens dies with the card: the reply is given up and no record comes back.
    void recordRequestDiesWithItsOwner_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("team member") << u"team member"_s;
        // For a report openRecord() gives false only when the call throws, so this row needs the
        // dropped request to surface as an exception. The team member row also accepts an empty
        // result.
        QTest::newRow("report") << u"report"_s;
    }
    void recordRequestDiesWithItsOwner()
    {
        QFETCH(QString, kind);
        // The long delay keeps the reply outstanding while the owner is destroyed.
        m_backend.on(u"GET"_s, u"/*"_s, recordAnswer().withDelay(5000));
        auto card = std::make_unique<QObject>();
        // A QCoro task starts running when it is called, so the request goes out before anything
        // awaits the result.
        auto opening = openRecord(kind, card.get(), u"r1"_s);
        QVERIFY(m_backend.waitForRequests(1));
        card.reset();
        QVERIFY(!QCoro::waitFor(std::move(opening)));
        // The backend notices the closed connection through its own events, possibly after the
        // caller has its answer, hence the polling.
        QVERIFY(QTest::qWaitFor([this] { return m_backend.requests().constFirst().clientClosedEarly; }));
    }

    void sessionCacheLifetime_data()
    {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<int>("expectedRequests");
        // Pins the edge of the lifetime: at 299 seconds the entry still answers and the count
        // stays at 1, at exactly 300 it has expired and a second request follows.
        QTest::newRow("299 s: cached") << 299 << 1;
        QTest::newRow("300 s: fetched again") << 300 << 2;
    }
    void sessionCacheLifetime()
    {
        QFETCH(int, ageSeconds);
        QFETCH(int, expectedRequests);
        const QDateTime start = QDateTime::currentDateTime();
        QDateTime now = start;
        // The clock reads the local variable by reference, so assigning to it ages the cache
        // without waiting.
        SessionContextCache::setClockForTesting([&now] { return now; });
        answerSession(sessionJson(QJsonArray{kAlpha}));
        QVERIFY(QCoro::waitFor(SessionContextCache::getSessionContext(auth())));
        now = start.addSecs(ageSeconds);
        const auto again = QCoro::waitFor(SessionContextCache::getSessionContext(auth()));
        QVERIFY(again);
        QCOMPARE(again->teamMemberships->size(), 1);
        QCOMPARE(sessionRequests(), expectedRequests);
        // Must happen before the local time variable goes out of scope, because the installed
        // clock refers to it.
        SessionContextCache::setClockForTesting(nullptr);
    }

    // Outdated permissions must not stand in for a failed fetch: the caller gets nothing, although
    // cachedContext() still returns the old entry whatever its age.
    void sessionCacheFailedFetchAfterExpiryAnswersNothing()
    {
        const QDateTime start = QDateTime::currentDateTime();
        QDateTime now = start;
        SessionContextCache::setClockForTesting([&now] { return now; });
        answerSession(sessionJson(QJsonArray{kAlpha}));
        QVERIFY(QCoro::waitFor(SessionContextCache::getSessionContext(auth())));
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/auth/me"_s, FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}}));
        // One second past the 300 second lifetime, so the cache has to ask the backend and meets
        // the error.
        now = start.addSecs(301);
        QVERIFY(!QCoro::waitFor(SessionContextCache::getSessionContext(auth())));
        QVERIFY(SessionContextCache::cachedContext()); // kept, but not answered
        SessionContextCache::setClockForTesting(nullptr);
    }

    // Permissions of a previous account must never decide access: sign-in and sign-out drop it.
    void sessionCacheDroppedWhenSignedInStateChanges()
    {
        AuthState::instance().setAuthenticated(true);
        answerSession(sessionJson(QJsonArray{kAlpha}, u"U1"_s));
        QVERIFY(QCoro::waitFor(SessionContextCache::getSessionContext(auth())));
        AuthState::instance().setAuthenticated(false);
        QVERIFY(!SessionContextCache::cachedContext());

        AuthState::instance().setAuthenticated(true);
        m_backend.clearRoutes();
        // A different user with a different team, so a leftover from the first account would be
        // visible in the user id.
        answerSession(sessionJson(QJsonArray{kBeta}, u"U2"_s));
        const auto next = QCoro::waitFor(SessionContextCache::getSessionContext(auth()));
        QVERIFY(next);
        QCOMPARE(next->userId, QStringLiteral("U2"));
        // One fetch per account. A surviving entry of U1 would have answered the second call and
        // left the count at 1.
        QCOMPARE(sessionRequests(), 2);
    }
};

// Runs with a QCoreApplication and no GUI, which gives QCoro::waitFor its event loop. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstTeamContext)
#include "tst_team_context.moc"
