/*
 * Runs a team switch from end to end against a fake HTTP backend, with a recording UI host that
 * notes navigations instead of performing them. The entry points (free functions, popup, sheet)
 * are judged by the location they push, while the switching page is judged by its effect on the
 * team context, the preferences, the data cache, the session and the request headers. These tests
 * share one auth service and one backend, so the state is rebuilt before each test, and the order
 * of that setup matters. Asynchronous steps are observed by delaying the answer to `/auth/me` and
 * waiting on signals or polled conditions.
 */
#include "app/root_scope.h"
#include "app/service_locator.h"
#include "config/brand_config.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/team/team_pill.h"
#include "features/team/team_switch_modal.h"
#include "features/team/team_switch_utils.h"
#include "features/team/team_switcher_popup.h"
#include "features/team/team_switching_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/progress_indicator.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "platform/router/router_state.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/http/data_cache.h"
#include "services/http/dio_client.h"
#include "shell/page_top_bar.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"
#include "view_models/dashboard_config_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Builds the session answer with two memberships in a fixed order, L1 then L2, which `alpha()` and
// `beta()` rely on. The name "Beta & Co" holds spaces and an ampersand on purpose, so that URL
// encoding and label text are exercised too. The marker ends up as the `operatorId` of the single
// `supporterOf` entry.
QJsonObject sessionJson(const QString &marker = QString())
{
    QJsonObject o{{u"userId"_s, u"U1"_s},
                  {u"hasOwnWorkspace"_s, true},
                  {u"ownWorkspace"_s, QJsonObject{{u"onboardingComplete"_s, true}}},
                  {u"teamMemberships"_s,
                   QJsonArray{membershipJson(u"L1"_s, u"Alpha"_s), membershipJson(u"L2"_s, u"Beta & Co"_s)}}};
    // The session installed by `init()` has no marker, so finding one later proves that a fetched
    // answer has replaced it.
    if (!marker.isEmpty())
        o.insert(u"supporterOf"_s, QJsonArray{QJsonObject{{u"operatorId"_s, marker}}});
    return o;
}

AuthService &auth() { return ServiceLocator::instance().authService(); }

// The context a failure test starts from, and to which the page has to return.
enum class Start { alpha, personal };

} // namespace

// The backend, the host and the parsed session live for the whole run, while the scope and the
// widget tree are replaced for each test and each data row.
class TstTeamSwitch : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_host;
    std::unique_ptr<RootScope> m_scope;
    // Declared after `m_scope`, so even implicit destruction takes the widgets down before the
    // scope they were given.
    std::unique_ptr<QWidget> m_root;
    // Parsed once in `initTestCase()` and left unchanged afterwards; tests that need fewer teams
    // alter a copy.
    SessionContext m_session;

    TeamContextViewModel &team() { return m_scope->teamContext(); }
    // Reads the optional list unchecked, by position, so it and `beta()` may be called only once
    // `initTestCase()` has filled `m_session`.
    const SessionTeamMembership &alpha() const { return m_session.teamMemberships->at(0); }
    const SessionTeamMembership &beta() const { return m_session.teamMemberships->at(1); }

    // Opens the page for a team, or for the personal account when there is no membership. `m_root`
    // owns the page, so callers need not delete it. Callers attach their `failed` spies after this
    // returns, which works only as long as the signal comes from the event loop and not from
    // within this call.
    TeamSwitchingPage *openPage(std::optional<SessionTeamMembership> membership)
    {
        auto *page = new TeamSwitchingPage(membership ? membership->leaderName : QStringLiteral("your account"),
                                           membership, m_root.get());
        page->resize(480, 360);
        page->show();
        return page;
    }
    // Fills the cache through its normal path, with a fetcher that completes at once. The entry
    // becomes visible as the preference key `tasks_data`, which is what the tests look at to learn
    // whether a flush has happened.
    void putCachedEntry()
    {
        QCoro::waitFor(DataCache::getOrFetch(
            u"tasks"_s, []() -> QCoro::Task<QJsonValue> { co_return QJsonValue(QJsonArray{1}); }, 3600));
    }
    // Tells which `/auth/me` answer the auth service holds now. A missing session or an empty
    // `supporterOf` counts as false, so it can be polled before any answer has arrived.
    bool sessionCarries(const QString &marker) const
    {
        const auto &s = auth().sessionContext();
        return s && !s->supporterOf.isEmpty() && s->supporterOf.first().operatorId == marker;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startWithFakeBackend(m_backend));
        UiHost::setInstance(&m_host);
        m_session = SessionContext::fromJson(sessionJson());
    }

    // Qt Test calls this before every test function and every data row. Old files, routes,
    // requests and recorded navigations go first; then the credentials and session are put in, and
    // only then are the scope and widgets created, so that they start from a signed-in user.
    void init()
    {
        clearTestFiles();
        Preferences::setValue(AuthService::credentialResetDoneKey, true);
        auth().resetForTesting();
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_host.clear();
        // The guard swallows a switch that follows closely on another. Left over from the
        // preceding test, it would swallow the first switch of the next one.
        resetTeamSwitchGuardForTesting();
        // Undoes the 100 ms limit that some tests set. Zero does not mean an instant timeout: the
        // successful switch runs under this setting with an answer delayed by 300 ms.
        TeamSwitchingPage::setTimeLimitForTesting(0);
        QCoro::waitFor(auth().storeTokenPair(u"access-1"_s, u"refresh-1"_s, 3600));
        auth().setSessionContextForTesting(m_session);
        m_scope = std::make_unique<RootScope>();
        m_root = std::make_unique<QWidget>();
        // Ties the scope to the widget tree, so that code given only a widget below `m_root` works
        // on the same team context as `team()`.
        holdRootScope(m_root.get(), m_scope.get());
        m_root->resize(1200, 800);
    }

    void cleanup()
    {
        // The widgets go first because they may still refer to view models that the scope owns.
        m_root.reset();
        m_scope.reset();
    }

    // ---- starting a switch ----

    void switchOpensThePageOnceWithEncodedTarget()
    {
        switchToTeam(m_root.get(), beta());
        switchToPersonal(m_root.get()); // swallowed while the first navigation is under way
        QCOMPARE(m_host.locations.size(), 1);
        // The ampersand has to travel as `%26`; a bare one would end the query value, and the
        // target would be read back as "Beta " alone.
        QCOMPARE(m_host.locations[0], QStringLiteral("/switching?target=Beta%20%26%20Co"));
        QCOMPARE(m_host.extras[0].value<SessionTeamMembership>(), beta());
        // The comma expression tries the personal switch again on each poll until the guard lets
        // one through. Swallowed calls record nothing, so the count goes from 1 to 2 exactly once;
        // if the macro evaluates the expression again after success, that call meets the guard
        // just set.
        QTRY_VERIFY_WITH_TIMEOUT((switchToPersonal(m_root.get()), m_host.locations.size() == 2), 3000);
        QCOMPARE(m_host.locations[1], QStringLiteral("/switching?target=your%20account"));
        // An invalid extra is how the personal account is passed on: there is a target text but no
        // membership.
        QVERIFY(!m_host.extras[1].isValid());
    }

    void routeReadsTargetAndExtra_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("withExtra");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("team") << "/switching?target=Beta%20%26%20Co" << true << "Switching to Beta & Co...";
        // Without a query the text falls back to "account", and without an extra the page has no
        // membership.
        QTest::newRow("no query, no extra") << "/switching" << false << "Switching to account...";
    }
    void routeReadsTargetAndExtra()
    {
        QFETCH(QString, location);
        QFETCH(bool, withExtra);
        QFETCH(QString, expectedText);
        // The answer is held back for 60 s, so the page is still in its switching state while its
        // labels are read.
        m_backend.on(u"GET"_s, u"/auth/me"_s, sessionAnswer(sessionJson()).withDelay(60000));
        RouterState state;
        state.uri = parseRouterLocation(location);
        if (withExtra)
            state.extra = QVariant::fromValue(beta());
        // The page is made without a parent here, so the `unique_ptr` is its only owner.
        std::unique_ptr<QWidget> page(TeamSwitchingPage::fromRoute(state));
        auto *switching = qobject_cast<TeamSwitchingPage *>(page.get());
        QVERIFY(switching);
        QCOMPARE(switching->membership().has_value(), withExtra);
        QCOMPARE(page->findChild<QLabel *>(u"switchingText"_s)->text(), expectedText);
        auto *loader = page->findChild<CircularLoader *>();
        QCOMPARE(loader->size(), QSize(32, 32));
        QCOMPARE(loader->strokeWidth(), 2.5);
        QVERIFY(page->findChild<QPushButton *>(u"switchingRetry"_s));
    }

    // ---- the steps ----

    // Team current and preference written before the fetch; caches flushed only after it;
    // requests made during the switch carry the new team's pair; then dashboard reset and home.
    void successfulSwitchRunsStepsInOrder()
    {
        // Starting on L1 makes the later checks meaningful: an L2 seen during the fetch can only
        // have been set by the switch itself.
        QCoro::waitFor(team().setCurrentTeam(u"L1"_s, alpha()));
        putCachedEntry();
        QString leaderAtFetch;
        QString preferenceAtFetch;
        bool cacheAtFetch = false;
        // The handler runs when the request reaches the backend, so it captures the state as it
        // stands between the steps before the fetch and those after it.
        m_backend.on(u"GET"_s, u"/auth/me"_s, [&](const FakeRequest &) {
            leaderAtFetch = team().currentLeaderId().value_or(QString());
            preferenceAtFetch = Preferences::getString(u"lastLeaderId"_s).value_or(QString());
            cacheAtFetch = Preferences::contains(u"tasks_data"_s);
            // A page of the new team asks for its data while the session is still on its way.
            QTimer::singleShot(0, this, [] {
                // A QCoro task starts at once and runs on after its `Task` object is dropped. The
                // lambda has no captures, so the coroutine does not depend on the closure, which
                // is gone by the time the answer comes. Errors are swallowed because nobody awaits
                // the task; a probe that was never sent shows up below as a missing request.
                auto probe = [](void) -> QCoro::Task<void> {
                    try {
                        co_await DioClient::instance().get(u"/probe"_s);
                    } catch (...) {
                    }
                }();
                Q_UNUSED(probe);
            });
            // The 300 ms leave time for the zero-delay timer to send the probe while the session
            // answer is still pending.
            return sessionAnswer(sessionJson(u"fresh"_s)).withDelay(300);
        });
        m_backend.on(u"GET"_s, u"/probe"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        QSignalSpy dashboardReset(&m_scope->dashboardConfig(), &DashboardConfigViewModel::changed);

        openPage(beta());
        // Navigation is the last step, so once it is recorded the effects of the earlier ones can
        // be checked without further waiting.
        QTRY_COMPARE_WITH_TIMEOUT(m_host.locations.size(), 1, 5000);

        QCOMPARE(leaderAtFetch, QStringLiteral("L2"));
        QCOMPARE(preferenceAtFetch, QStringLiteral("L2"));
        // The entry was present during the fetch and is gone now, which places the flush after the
        // session answer.
        QVERIFY(cacheAtFetch);
        QVERIFY(!Preferences::contains(u"tasks_data"_s));
        QCOMPARE(dashboardReset.count(), 1);
        QCOMPARE(team().availableTeams().size(), 2);
        QVERIFY(sessionCarries(u"fresh"_s));
        QCOMPARE(m_host.locations[0], RoleBasedNavigation::getHomeRouteSync(m_root.get()));
        // Kept in a local so that `begin()` and `end()` belong to the same list.
        const QList<FakeRequest> requests = m_backend.requests();
        const auto probe = std::find_if(requests.begin(), requests.end(),
                                        [](const FakeRequest &r) { return r.path == QLatin1String("/probe"); });
        QVERIFY(probe != requests.end());
        // The effected id names the leader being worked for, the effector id the signed-in user.
        // The probe left before the fresh session arrived, so the pair must already follow the new
        // team by then.
        QCOMPARE(probe->header(u"X-Velsaron-Effected-Id"_s), QStringLiteral("L2"));
        QCOMPARE(probe->header(u"X-Velsaron-Effector-Id"_s), QStringLiteral("U1"));
    }

    // With no membership the page clears the current team and removes `lastLeaderId` instead of
    // writing a new one, but it still flushes the cache and navigates.
    void switchToPersonalForgetsTheTeam()
    {
        QCoro::waitFor(team().setCurrentTeam(u"L1"_s, alpha()));
        putCachedEntry();
        m_backend.on(u"GET"_s, u"/auth/me"_s, sessionAnswer(sessionJson()));
        openPage(std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(m_host.locations.size(), 1, 5000);
        QVERIFY(!team().currentTeam());
        QVERIFY(!Preferences::contains(u"lastLeaderId"_s));
        QVERIFY(!Preferences::contains(u"tasks_data"_s));
    }

    // ---- failure and time limit ----

    void failureRevertsToThePreviousContext_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<bool>("timesOut");
        QTest::addColumn<QString>("expectedMessage");
        QTest::addColumn<QString>("expectedStay");
        QTest::newRow("fetch fails, from Alpha")
            << Start::alpha << false << TeamSwitchingPage::failureMessage << "Stay on Alpha";
        QTest::newRow("time limit, from Alpha")
            << Start::alpha << true << TeamSwitchingPage::timeoutMessage << "Stay on Alpha";
        // Covers a start with no team at all: the revert must then leave neither a current team
        // nor a stored leader id, and the stay button names the account instead of a team.
        QTest::newRow("time limit, from own account")
            << Start::personal << true << TeamSwitchingPage::timeoutMessage << "Stay on your account";
    }
    void failureRevertsToThePreviousContext()
    {
        QFETCH(Start, start);
        QFETCH(bool, timesOut);
        QFETCH(QString, expectedMessage);
        QFETCH(QString, expectedStay);
        if (start == Start::alpha)
            QCoro::waitFor(team().setCurrentTeam(u"L1"_s, alpha()));
        // The limit has to be set before the page opens. With 100 ms against an answer that takes
        // 60 s, only the time limit can end the attempt; the other branch fails through the 500
        // status instead.
        if (timesOut) {
            TeamSwitchingPage::setTimeLimitForTesting(100);
            m_backend.on(u"GET"_s, u"/auth/me"_s, sessionAnswer(sessionJson()).withDelay(60000));
        } else {
            m_backend.on(u"GET"_s, u"/auth/me"_s, FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}}));
        }

        TeamSwitchingPage *page = openPage(beta());
        QSignalSpy failed(page, &TeamSwitchingPage::failed);
        QVERIFY(failed.wait(10000));

        QCOMPARE(page->error(), std::optional(expectedMessage));
        QCOMPARE(page->findChild<QLabel *>(u"switchingError"_s)->text(), expectedMessage);
        QCOMPARE(page->findChild<TextActionButton *>(u"switchingStay"_s)->text(), expectedStay);
        if (start == Start::alpha) {
            QCOMPARE(team().currentLeaderId(), std::optional<QString>(u"L1"_s));
            QCOMPARE(team().currentTeam(), std::optional(alpha()));
            QCOMPARE(Preferences::getString(u"lastLeaderId"_s), std::optional<QString>(u"L1"_s));
        } else {
            QVERIFY(!team().currentTeam());
            QVERIFY(!Preferences::contains(u"lastLeaderId"_s));
        }
        // The previous team comes back with its session: the next request carries its pair.
        QCOMPARE(auth().sessionContext(), std::optional(m_session));
        m_backend.on(u"GET"_s, u"/probe"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        // Drops the `/auth/me` traffic, so the last recorded request is the probe.
        m_backend.clearRequests();
        QCoro::waitFor(DioClient::instance().get(u"/probe"_s));
        QCOMPARE(m_backend.requests().constLast().header(u"X-Velsaron-Effected-Id"_s),
                 start == Start::alpha ? QStringLiteral("L1") : QString());
        // A failure alone navigates nowhere; only the click on the stay button below leads home.
        QVERIFY(m_host.locations.isEmpty());

        page->findChild<TextActionButton *>(u"switchingStay"_s)->click();
        QCOMPARE(m_host.locations.size(), 1);
        QCOMPARE(m_host.locations[0], RoleBasedNavigation::getHomeRouteSync(m_root.get()));
    }

    // An attempt past its limit cannot land late: no flush, no teams, no navigation.
    void abandonedAttemptDropsItsRemainingSteps()
    {
        QCoro::waitFor(team().setCurrentTeam(u"L1"_s, alpha()));
        // One available team is set beforehand, so the size check below would see 2 if the
        // abandoned attempt still applied the two teams of its late answer.
        team().setAvailableTeams({alpha()});
        putCachedEntry();
        TeamSwitchingPage::setTimeLimitForTesting(100);
        // The answer takes 600 ms against a limit of 100 ms, so it arrives about half a second
        // after the page has given up.
        m_backend.on(u"GET"_s, u"/auth/me"_s, sessionAnswer(sessionJson(u"late"_s)).withDelay(600));
        QSignalSpy dashboardReset(&m_scope->dashboardConfig(), &DashboardConfigViewModel::changed);

        TeamSwitchingPage *page = openPage(beta());
        QSignalSpy failed(page, &TeamSwitchingPage::failed);
        QVERIFY(failed.wait(10000));
        // The auth service still takes over the late session; it is the page that must not act on
        // it. Waiting for the marker, then draining events, gives any leftover step its chance to
        // run, without which the checks for absence below would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(sessionCarries(u"late"_s), 10000); // the late answer has arrived
        drainEvents();

        QCOMPARE(team().currentLeaderId(), std::optional<QString>(u"L1"_s));
        QCOMPARE(team().availableTeams().size(), 1);
        QVERIFY(Preferences::contains(u"tasks_data"_s));
        QCOMPARE(dashboardReset.count(), 0);
        QVERIFY(m_host.locations.isEmpty());
        QCOMPARE(page->error(), std::optional(TeamSwitchingPage::timeoutMessage));
    }

    void retryRerunsForTheSameMembership()
    {
        QCoro::waitFor(team().setCurrentTeam(u"L1"_s, alpha()));
        // `on()` returns an id for the route, needed later to take this one answer away.
        const int failing =
            m_backend.on(u"GET"_s, u"/auth/me"_s, FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}}));
        TeamSwitchingPage *page = openPage(beta());
        QSignalSpy failed(page, &TeamSwitchingPage::failed);
        QVERIFY(failed.wait(10000));

        // A second failure still reverts to the team of the page's start.
        page->findChild<QPushButton *>(u"switchingRetry"_s)->click();
        // Checked straight after the click, without running the event loop: a retry clears the old
        // error before it awaits anything.
        QVERIFY(!page->error());
        QVERIFY(failed.wait(10000));
        QCOMPARE(team().currentLeaderId(), std::optional<QString>(u"L1"_s));

        // The failing route is removed before the good one is added, so the result does not depend
        // on which of two matching routes would win.
        m_backend.removeRoute(failing);
        m_backend.on(u"GET"_s, u"/auth/me"_s, sessionAnswer(sessionJson()));
        page->findChild<QPushButton *>(u"switchingRetry"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_host.locations.size(), 1, 5000);
        QCOMPARE(team().currentLeaderId(), std::optional<QString>(u"L2"_s));
        // The snapshot is taken once for the page, not per attempt. It remains L1 through two
        // failures and the success, which is why a repeated failure cannot revert to the
        // half-switched L2.
        QCOMPARE(page->snapshotLeaderId(), std::optional<QString>(u"L1"_s));
    }

    // Closing the page while the steps run leaves the new team current and skips the rest.
    void closedPageKeepsTheNewTeam()
    {
        QCoro::waitFor(team().setCurrentTeam(u"L1"_s, alpha()));
        m_backend.on(u"GET"_s, u"/auth/me"_s, sessionAnswer(sessionJson(u"closed"_s)).withDelay(200));
        QSignalSpy dashboardReset(&m_scope->dashboardConfig(), &DashboardConfigViewModel::changed);
        TeamSwitchingPage *page = openPage(beta());
        // Waits for the moment when the team has changed but the session answer, 200 ms away, is
        // still pending, so that the page is deleted in the middle of its steps.
        QTRY_COMPARE_WITH_TIMEOUT(team().currentLeaderId(), std::optional<QString>(u"L2"_s), 3000);
        delete page;
        // The fetch outlives the page, and its session is stored all the same. Only the page's own
        // later steps, the dashboard reset and the navigation, are dropped.
        QTRY_VERIFY_WITH_TIMEOUT(sessionCarries(u"closed"_s), 5000);
        drainEvents();
        QCOMPARE(team().currentLeaderId(), std::optional<QString>(u"L2"_s));
        QCOMPARE(dashboardReset.count(), 0);
        QVERIFY(m_host.locations.isEmpty());
    }

    // ---- pill and popup ----

    void pillShowsWhomTheUserWorksFor_data()
    {
        QTest::addColumn<int>("memberships"); // of the session
        QTest::addColumn<QString>("current"); // leader id, empty: own workspace
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("expectedText"); // empty: no pill
        QTest::addColumn<bool>("expectedChevron");
        QTest::newRow("no teams, none current") << 0 << "" << false << "" << false;
        QTest::newRow("own workspace, two teams") << 2 << "" << false << "Working for: yourself" << true;
        // The chevron depends on the number of teams: with a single membership the pill names the
        // team but shows no chevron.
        QTest::newRow("acting, one team") << 1 << "L1" << false << "Working for: Alpha" << false;
        QTest::newRow("acting, compact") << 2 << "L1" << true << "Alpha" << true;
    }
    void pillShowsWhomTheUserWorksFor()
    {
        QFETCH(int, memberships);
        QFETCH(QString, current);
        QFETCH(bool, compact);
        QFETCH(QString, expectedText);
        QFETCH(bool, expectedChevron);
        SessionContext s = m_session;
        // Cuts the copied list to its first entries: 0 leaves an empty list, 1 leaves Alpha alone,
        // and 2 leaves both.
        s.teamMemberships = s.teamMemberships->mid(0, memberships);
        auth().setSessionContextForTesting(s);
        int taps = 0;
        auto *pill = new TeamPill([&taps] { ++taps; }, compact, true, m_root.get());
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
        // The team is set after the pill is built and shown, so these rows also need the pill to
        // update itself.
        if (!current.isEmpty())
            QCoro::waitFor(team().setCurrentTeam(current, alpha()));

        QCOMPARE(pill->isEmpty(), expectedText.isEmpty());
        // An empty pill is no empty, disabled control in the bar: it is not there at all.
        QCOMPARE(pill->isVisible(), !expectedText.isEmpty());
        if (expectedText.isEmpty()) {
            QCOMPARE(pill->sizeHint(), QSize(0, 0));
            QCOMPARE(pill->focusPolicy(), Qt::NoFocus);
            // An absent pill has no text, chevron or key handling left to check.
            return;
        }
        QCOMPARE(pill->displayText(), expectedText);
        QCOMPARE(pill->showsChevron(), expectedChevron);
        QVERIFY(
            pill->accessibleName().endsWith(current.isEmpty() ? QStringLiteral("yourself") : QStringLiteral("Alpha")));
        pill->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pill, Qt::Key_Return);
        QTest::keyClick(pill, Qt::Key_Space);
        // Return and Space each trigger the callback once.
        QCOMPARE(taps, 2);
    }

    // The text is compared directly after the context changes, with no polling, so the pill must
    // have updated by the time `setCurrentTeam` completes.
    void pillFollowsTheTeamContext()
    {
        auto *pill = new TeamPill({}, false, true, m_root.get());
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
        QCOMPARE(pill->displayText(), QStringLiteral("Working for: yourself"));
        QCoro::waitFor(team().setCurrentTeam(u"L2"_s, beta()));
        QCOMPARE(pill->displayText(), QStringLiteral("Working for: Beta & Co"));
    }

    // Hidden while empty, the pill still finds the team context of the tree it is put in (in the
    // top bar it is made before it has a parent) and shows, at its size, once a team is current.
    void anEmptyPillShowsOnceATeamIsCurrent_data()
    {
        QTest::addColumn<bool>("parentedLater");
        QTest::newRow("made inside its bar") << false;
        QTest::newRow("put in its bar later") << true;
    }
    void anEmptyPillShowsOnceATeamIsCurrent()
    {
        QFETCH(bool, parentedLater);
        SessionContext s = m_session;
        // With no memberships and no current team the pill is empty, which is the hidden state
        // this test starts from.
        s.teamMemberships = QList<SessionTeamMembership>();
        auth().setSessionContextForTesting(s);
        auto *bar = new PageTopBar({}, {}, nullptr, m_root.get());
        bar->setGeometry(0, 0, m_root->width(), PageTopBar::barHeight);
        // In the second row the pill has no parent until `setCenter()` puts it into the bar, so it
        // cannot settle on a team context at construction.
        auto *pill = new TeamPill({}, false, true, parentedLater ? nullptr : bar);
        bar->setCenter(pill);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
        QVERIFY(!pill->isVisible());

        QCoro::waitFor(team().setCurrentTeam(u"L1"_s, alpha()));
        QTRY_VERIFY(pill->isVisible());
        QCOMPARE(pill->accessibleName(), QStringLiteral("Working for: Alpha"));
        QTRY_COMPARE(pill->size(), pill->sizeHint());
        QVERIFY(pill->isEnabled());

        QCoro::waitFor(team().clearAndNavigateToPersonal());
        QVERIFY(!pill->isVisible());
    }

    void popupListsTeamsAndStartsASwitch()
    {
        // The overlay host goes onto the root before the popup is asked for, as the popup is shown
        // inside it and found there as a descendant of `m_root`.
        OverlayHost::install(m_root.get());
        auto *pill = new TeamPill({}, false, true, m_root.get());
        pill->move(200, 20);
        QCoro::waitFor(team().setCurrentTeam(u"L1"_s, alpha()));
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));

        OverlayEntry *entry = showTeamSwitcherPopup(pill, *m_session.teamMemberships);
        QVERIFY(entry);
        auto *panel = m_root->findChild<TeamSwitcherPopup *>();
        QVERIFY(panel);
        QCOMPARE(panel->countText(), QStringLiteral("2"));
        QCOMPARE(panel->teamRows().size(), 2);
        TeamSwitcherRow *current = panel->teamRows().at(0);
        QVERIFY(current->isCurrent() && current->isChecked());
        QCOMPARE(current->accessibleName(), QStringLiteral("Alpha"));
        // The badges are read out too; one permission is one, not "1 perms".
        QVERIFY(current->accessibleDescription().startsWith(QStringLiteral("Current, ")));
        QVERIFY2(panel->teamRows().at(1)->accessibleDescription().endsWith(QStringLiteral(", 1 permission")),
                 qPrintable(panel->teamRows().at(1)->accessibleDescription()));
        QCOMPARE(panel->personalRow()->subtitle(), QStringLiteral("Switch to your personal account"));
        // Placed 4 px under the pill, centred on it.
        const QRect box = panel->boxRect().translated(panel->mapTo(m_root.get(), QPoint(0, 0)));
        const QRect anchor(pill->mapTo(m_root.get(), QPoint(0, 0)), pill->size());
        // `QRect::bottom()` is the last row inside the rectangle, hence the extra 1. A pill at y =
        // 20 with a height of 30 has its bottom at 49, so the box must start at 54.
        QCOMPARE(box.top(), anchor.bottom() + 1 + 4);
        // Integer centres of odd and even widths can differ by one pixel, which the tolerance
        // allows for.
        QVERIFY(qAbs(box.center().x() - anchor.center().x()) <= 1);

        // The list lies on the card's fill, and the other team's avatar tile stands out from it.
        for (const bool dark : {false, true}) {
            // Both themes are checked, and events are drained after each change so that the
            // grabbed picture shows the new colours.
            AppTheme::applyDarkMode(dark);
            test::drainEvents();
            const QImage picture = panel->grab().toImage();
            const TeamSwitcherRow *other = panel->teamRows().at(1);
            const QPoint origin = other->mapTo(panel, QPoint(0, 0));
            const QPoint rowEnd = origin + QPoint(other->width() - 8, other->height() / 2);
            // Both sample points are relative to the row. In a row 56 px high this one is at (17,
            // 17), inside the avatar tile, while `rowEnd` lies 8 px from the right edge at
            // mid-height, where only the card's fill shows.
            const QPoint tile = origin + QPoint(12 + 5, other->height() / 2 - 16 + 5);
            QCOMPARE(picture.pixelColor(rowEnd), AppTheme::bgCard());
            QVERIFY(qAbs(picture.pixelColor(tile).lightness() - AppTheme::bgCard().lightness()) >= 6);
        }
        // The theme is global state, so it is put back to light for the tests that follow.
        AppTheme::applyDarkMode(false);

        current->click(); // the current team does nothing
        QVERIFY(!entry->isFinished());
        QVERIFY(m_host.locations.isEmpty());

        panel->teamRows().at(1)->setFocus();
        // Choosing another team by keyboard does both things at once: it finishes the overlay
        // entry and starts the navigation.
        QTest::keyClick(panel->teamRows().at(1), Qt::Key_Return);
        QVERIFY(entry->isFinished());
        QCOMPARE(m_host.locations.size(), 1);
        QCOMPARE(m_host.locations[0], QStringLiteral("/switching?target=Beta%20%26%20Co"));
    }

    void popupInOwnWorkspaceAndEdgeCases()
    {
        OverlayHost::install(m_root.get());
        auto *pill = new TeamPill({}, false, true, m_root.get());
        QVERIFY(!showTeamSwitcherPopup(pill, {})); // not laid out yet: nothing shows
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));

        QVERIFY(showTeamSwitcherPopup(pill, {}));
        auto *panel = m_root->findChild<TeamSwitcherPopup *>();
        QCOMPARE(panel->countText(), QStringLiteral("0"));
        QVERIFY(panel->teamRows().isEmpty());
        TeamSwitcherRow *personal = panel->personalRow();
        QCOMPARE(personal->subtitle(), QStringLiteral("Currently active"));
        // In the own workspace the personal row is the current one, so a click on it starts no
        // switch.
        personal->click();
        QVERIFY(m_host.locations.isEmpty());
    }

    // The sheet's personal card starts a switch even in the own workspace; the current card does not.
    void sheetCards_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("tapped");               // -1: the personal card
        QTest::addColumn<QString>("expectedLocation"); // empty: nothing happens
        QTest::newRow("personal while own workspace") << "" << -1 << "/switching?target=your%20account";
        QTest::newRow("current team card") << "L1" << 0 << "";
        QTest::newRow("other team card") << "L1" << 1 << "/switching?target=Beta%20%26%20Co";
    }
    // One body serves the three rows: it picks the card by index, presses Return on it and
    // compares the recorded navigation. For an empty expected location it requires that nothing
    // was recorded at all.
    void sheetCards()
    {
        QFETCH(QString, current);
        QFETCH(int, tapped);
        QFETCH(QString, expectedLocation);
        if (!current.isEmpty())
            QCoro::waitFor(team().setCurrentTeam(current, alpha()));
        OverlayHost::install(m_root.get());
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
        showTeamSwitchModal(m_root.get(), *m_session.teamMemberships);
        auto *modal = m_root->findChild<TeamSwitchModal *>();
        QVERIFY(modal);
        QCOMPARE(modal->teamCards().size(), 2);
        // The first card is Alpha's, so it is checked only in the rows that start on L1.
        QCOMPARE(modal->teamCards().at(0)->isChecked(), !current.isEmpty());
        TeamSwitchCard *card = tapped < 0 ? modal->personalCard() : modal->teamCards().at(tapped);
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card, Qt::Key_Return);
        QCOMPARE(m_host.locations.size(), expectedLocation.isEmpty() ? 0 : 1);
        if (!expectedLocation.isEmpty())
            QCOMPARE(m_host.locations[0], expectedLocation);
    }
};

// Supplies `main()` with an application object. The moc output is included below because the
// `Q_OBJECT` class is defined in this source and not in a header.
QTEST_MAIN(TstTeamSwitch)
#include "tst_team_switch.moc"
