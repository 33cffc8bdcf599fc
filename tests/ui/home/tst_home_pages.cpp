/*
 * Drives the home pages in a real window with router and signed-in session, while a fake backend
 * answers and records the requests. Before each test init() restores the operator session and
 * empties the backend's routes and request log. A test then installs its own session, preference
 * or routes, and must do so before it opens the page, because the page picks them up while it
 * loads. The open helpers return null on failure, so callers check the pointer first. cleanup()
 * closes the window and drops the remembered team, so neither reaches the next test. A few tests
 * construct a page or tile directly instead.
 */
#include "app/root_scope.h"
#include "app/service_locator.h"
#include "app_window.h"
#include "fake_backend.h"
#include "features/dashboard/home_context_bridge.h"
#include "features/home/desktop_home_page.h"
#include "features/home/home_swipe.h"
#include "features/home/mobile_home_page.h"
#include "features/home/unified_home_page.h"
#include "features/home/unified_home_route.h"
#include "features/team/team_pill.h"
#include "kit/glyph_button.h"
#include "platform/preferences.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/chat/floating_composer_session.h"
#include "test_env.h"
#include "test_records.h"
#include "theme/app_theme.h"
#include "view_models/team_context_view_model.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Builds on the operator session but takes the own workspace away, so the given memberships are
// what the home has to go by.
SessionContext memberSession(const QList<SessionTeamMembership> &teams)
{
    SessionContext session = test::operatorSession();
    session.hasOwnWorkspace = false;
    session.teamMemberships = teams;
    return session;
}

// The one id fills both leaderId and operatorId, and the permissions stay empty; these tests tell
// teams apart by id and name only.
SessionTeamMembership membership(const QString &leaderId, const QString &name)
{
    SessionTeamMembership m = test::teamMembership({});
    m.leaderId = leaderId;
    m.operatorId = leaderId;
    m.leaderName = name;
    return m;
}

} // namespace

// The homes of "/unified-home" against the fake backend: the width choice, the desktop
// tiles, the narrow page's session states and the mobile home's header and swipes.
class HomePagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    test::AppWindow m_app;

    // Counts by prefix and ignores the method, so "/auth/me" also matches a target that carries a
    // query string.
    int requestsTo(const QByteArray &prefix) const
    {
        int n = 0;
        for (const FakeRequest &r : m_backend.requests())
            n += r.target.startsWith(prefix) ? 1 : 0;
        return n;
    }

    // Opens an 800 px high window, navigates, then polls up to five seconds for the first child of
    // type Page. The wait's own result is dropped because the pointer already tells it: null means
    // that the window did not open or that no such page appeared.
    template <typename Page>
    Page *openHome(int width, const QString &location = u"/unified-home"_s)
    {
        if (!m_app.open({width, 800}))
            return nullptr;
        m_app.router->go(location);
        Page *page = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                page = m_app.window->findChild<Page *>();
                return page != nullptr;
            },
            5000);
        return page;
    }

    // The default of 600 px lies below the 840 px limit, so the route picks the narrow page. A
    // second wait is needed because that page can exist before its home() does, for instance while
    // the session is still loading.
    MobileHomePage *openMobileHome(int width = 600)
    {
        auto *page = openHome<UnifiedHomePage>(width);
        if (!page)
            return nullptr;
        (void)QTest::qWaitFor([&] { return page->home() != nullptr; }, 5000);
        return page->home();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        // Without recording, requests() would have nothing to show and the checks for "no request"
        // would prove nothing.
        m_backend.setRecording(true);
        AuthState::instance().setAuthenticated(true);
    }
    void init()
    {
        // Tests replace this session, one of them with none at all, so it is put back before each
        // test.
        AuthService::instance().setSessionContextForTesting(test::operatorSession());
        m_backend.clearRoutes();
        m_backend.clearRequests();
    }
    void cleanup()
    {
        m_app.close();
        // The preference is stored outside the window and would otherwise choose the team in a
        // later test.
        Preferences::remove(TeamContextViewModel::lastLeaderIdKey);
    }
    // Other suites run in the same process after this one, so the global host pointer is cleared
    // before this object and its members go away.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }

    void routeChoosesThePageByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("desktop");
        // The two rows sit on either side of the limit: 839 px must still give the narrow page and
        // 840 px already the desktop one.
        QTest::newRow("839 px is narrow") << 839 << false;
        QTest::newRow("840 px is expanded") << 840 << true;
    }
    void routeChoosesThePageByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, desktop);
        auto *route = openHome<UnifiedHomeRoute>(width);
        QVERIFY(route);
        // The route widget can exist before it has chosen its page, hence the retrying check.
        QTRY_VERIFY(route->currentPage());
        // Both casts are compared, so a page of some third type fails the test too.
        QCOMPARE(qobject_cast<DesktopHomePage *>(route->currentPage()) != nullptr, desktop);
        QCOMPARE(qobject_cast<UnifiedHomePage *>(route->currentPage()) != nullptr, !desktop);
    }

    // A click must replace the draft, a repeated click must not announce a change, and neither may
    // send anything.
    void desktopTileDraftsItsPromptAndSendsNothing()
    {
        auto *page = openHome<DesktopHomePage>(1280);
        QVERIFY(page);
        QCOMPARE(page->tiles().size(), 4);
        FloatingComposerSession &session = m_app.scope->floatingComposer();
        // Starting from a filled draft shows that the tile overwrites it and does not just fill an
        // empty one.
        session.setDraft(u"an older draft"_s);
        DesktopPromptTile *team = nullptr;
        for (DesktopPromptTile *tile : page->tiles())
            if (tile->preset().id == u"team_review"_s)
                team = tile;
        QVERIFY(team);
        // mouseClick aims at the widget's centre, so the tile needs its laid-out size first.
        QTRY_VERIFY(team->isVisible() && team->width() > 0);
        QCOMPARE(QAccessible::queryAccessibleInterface(team)->text(QAccessible::Name), u"What's my team doing?"_s);
        // Drops what opening the page requested, so the loop below looks at later requests only.
        m_backend.clearRequests();
        QTest::mouseClick(team, Qt::LeftButton);
        QCOMPARE(session.draft(), u"What's my team doing?"_s);
        // Created after the first click, the spy counts only the second one, which sets the same
        // text and so must emit nothing.
        QSignalSpy changed(&session, &FloatingComposerSession::changed);
        QTest::mouseClick(team, Qt::LeftButton);
        QCOMPARE(changed.count(), 0);
        // Gives a request that was wrongly queued by the click time to reach the backend's log.
        QTest::qWait(50);
        // The shell's own reads may run; nothing is sent.
        for (const FakeRequest &r : m_backend.requests())
            QCOMPARE(r.method, u"GET"_s);
        // Two columns of tiles 3.8 times as wide as high, at the grid's widest.
        const QList<DesktopPromptTile *> tiles = page->tiles();
        // Tiles 0 and 1 share a row and tile 2 starts the next, which is what makes it two
        // columns.
        QCOMPARE(tiles[0]->y(), tiles[1]->y());
        QVERIFY(tiles[2]->y() > tiles[0]->y());
        QVERIFY(page->grid()->width() <= 680);
        // Sizes are whole pixels, so one pixel of rounding is allowed: at 334 px wide, 334 / 3.8
        // is 87.9, and a height of 87 or 88 passes.
        QVERIFY(qAbs(tiles[0]->width() / 3.8 - tiles[0]->height()) <= 1);
    }

    void desktopTilesCastNoShadowInTheDarkTheme()
    {
        auto *page = openHome<DesktopHomePage>(1280);
        QVERIFY(page);
        DesktopPromptTile *tile = page->tiles().first();
        // The light theme must show a shadow first; otherwise an empty list in the dark theme
        // would prove nothing.
        QVERIFY(!tile->shadows().isEmpty());
        AppTheme::applyDarkMode(true);
        // A failing QVERIFY returns from the test at once; the guard still switches the light
        // theme back on for the tests that follow.
        auto restore = qScopeGuard([] { AppTheme::applyDarkMode(false); });
        QVERIFY(tile->shadows().isEmpty());
        QTest::mouseMove(tile);
        // Waits for the hover animation to reach its end, so the last check covers the fully
        // hovered tile.
        QTRY_COMPARE(tile->hoverProgress(), 1.0);
        QVERIFY(tile->shadows().isEmpty());
    }

    void aLongTileLabelEndsInAnEllipsisOnTwoLines()
    {
        // Three words of 40 letters cannot fit on two lines at 320 px, which forces the cut. The
        // height of 84 follows the tile ratio: 320 / 3.8 is about 84.
        DesktopPromptTile tile(
            {u"x"_s, QString(40, u'w') + u" "_s + QString(40, u'w') + u" "_s + QString(40, u'w'), {}, {}, {}});
        tile.resize(320, 84);
        const QStringList lines = tile.paintedLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
    }

    // ---- the narrow page

    void aSessionInMemoryShowsTheHomeWithoutARequest()
    {
        MobileHomePage *home = openMobileHome();
        QVERIFY(home);
        // init() has already put a session in memory, so the page has no reason to ask the backend
        // for one.
        QCOMPARE(requestsTo("/auth/me"), 0);
    }

    void aUserWithoutMembershipsIsNoMember()
    {
        // A team context with a current team changes nothing for a user without memberships.
        MobileHomePage *home = openMobileHome();
        QVERIFY(home);
        auto *page = m_app.window->findChild<UnifiedHomePage *>();
        QVERIFY(!home->isTeamMember());
        QVERIFY(!page->bridge()->data().hasTeamMemberships);
        // Without a membership there is no pill widget at all, not a hidden one, and the avatar
        // carries the greeting instead.
        QVERIFY(!home->teamPill());
        QVERIFY(home->avatar()->showsGreeting());
    }

    void aMemberRestoresTheRememberedTeamOnce()
    {
        const SessionTeamMembership lena = membership(u"leader-1"_s, u"Lena"_s);
        const SessionTeamMembership omar = membership(u"leader-2"_s, u"Omar"_s);
        AuthService::instance().setSessionContextForTesting(memberSession({lena, omar}));
        // Remembers the second team on purpose: falling back to the first in the list would give
        // "leader-1" and fail. Both the session and the preference must be set before the page
        // opens.
        Preferences::setValue(TeamContextViewModel::lastLeaderIdKey, u"leader-2"_s);
        MobileHomePage *home = openMobileHome();
        QVERIFY(home);
        TeamContextViewModel &team = m_app.scope->teamContext();
        auto *page = m_app.window->findChild<UnifiedHomePage *>();
        QVERIFY(team.currentTeam());
        QCOMPARE(team.currentTeam()->leaderId, u"leader-2"_s);
        // The view model and the bridge hold the team separately, so both are checked for the same
        // leader.
        QCOMPARE(page->bridge()->data().currentMembership->leaderId, u"leader-2"_s);
        QVERIFY(home->isTeamMember());
        QVERIFY(home->teamPill());
        QVERIFY(!home->avatar()->showsGreeting());
    }

    void retryAfterAFailedSessionShowsTheSkeletonFirst()
    {
        // With no session in memory the page has to fetch one, and the route below makes that
        // fetch fail.
        AuthService::instance().setSessionContextForTesting(std::nullopt);
        m_backend.on(u"GET"_s, u"/auth/me"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        auto *page = openHome<UnifiedHomePage>(600);
        QVERIFY(page);
        QTRY_VERIFY(!page->isLoading());
        QTRY_VERIFY(page->errorView()->isVisible());
        // A failed fetch shows the error view while error() stays empty, so error() alone does not
        // tell whether that view is up.
        QVERIFY(!page->error());
        // The failing route has to go first, since the earliest matching route would keep
        // answering.
        m_backend.clearRoutes();
        // The 200 ms delay holds the answer back long enough for the skeleton to be seen.
        m_backend.on(u"GET"_s, u"/auth/me"_s, test::sessionAnswer(test::operatorSession()).withDelay(200));
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        // Checked without a retry: the click itself must switch to loading, before the event loop
        // runs again.
        QVERIFY(page->isLoading());
        QVERIFY(page->skeleton()->isVisible());
        QTRY_VERIFY(page->home());
        QTRY_VERIFY(page->home()->isVisible());
    }

    // ---- the mobile home

    void swipeVelocityDecides_data()
    {
        QTest::addColumn<qreal>("dx"); // over 100 ms
        QTest::addColumn<int>("target");
        // The limit itself does not count as a swipe: 50 px in 100 ms is exactly 500 px/s and
        // gives none, while 50.1 px gives 501 px/s and navigates. The same holds to the left.
        QTest::newRow("500 px/s does nothing") << 50.0 << int(HomeSwipe::none);
        QTest::newRow("501 px/s opens the profile") << 50.1 << int(HomeSwipe::profile);
        QTest::newRow("-501 px/s opens the hub") << -50.1 << int(HomeSwipe::hub);
        QTest::newRow("-500 px/s does nothing") << -50.0 << int(HomeSwipe::none);
    }
    void swipeVelocityDecides()
    {
        QFETCH(qreal, dx);
        QFETCH(int, target);
        SwipeVelocityTracker tracker;
        // Samples are a time in ms and a position. For dx = 50.1 they run 200, 225.05, 250.1 over
        // 100 ms, a steady 501 px/s.
        tracker.add(1000, 200);
        tracker.add(1050, 200 + dx / 2);
        tracker.add(1100, 200 + dx);
        QCOMPARE(int(homeSwipeFor(tracker.velocity())), target);
    }

    void aFastSwipeNavigatesOnlyOnANarrowWindow()
    {
        MobileHomePage *home = openMobileHome(600);
        QVERIFY(home);
        QWidget *body = home->body();
        QTRY_VERIFY(body->isVisible());
        const QPoint start(100, body->height() / 2);
        QTest::mousePress(body, Qt::LeftButton, {}, start);
        // Each event comes 50 ms after the one before, so 120 px in 100 ms makes 1200 px/s, well
        // past the limit of 500.
        QTest::mouseMove(body, start + QPoint(60, 0), 50);
        QTest::mouseRelease(body, Qt::LeftButton, {}, start + QPoint(120, 0), 50);
        QTRY_COMPARE(m_app.router->location(), u"/unified-home/profile"_s);

        // A wide window handles no drag.
        MobileHomePage wide(std::nullopt, std::nullopt, false);
        test::holdRootScope(&wide, m_app.scope.get());
        wide.resize(1200, 700);
        wide.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wide));
        // The first swipe ended on the profile, so the location is reset; otherwise the final
        // comparison could not hold.
        m_app.router->go(u"/unified-home"_s);
        QTest::mousePress(wide.body(), Qt::LeftButton, {}, start);
        // 300 px to the left within 50 ms would open the hub if this page handled drags at all.
        QTest::mouseRelease(wide.body(), Qt::LeftButton, {}, start - QPoint(300, 0), 50);
        QTest::qWait(20);
        QCOMPARE(m_app.router->location(), u"/unified-home"_s);
    }

    void backTargets_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("target");
        // The layout wins over the origin: this row also comes from the notifications and still
        // goes to the dashboard.
        QTest::newRow("desktop layout") << true << u"notifications"_s << u"/dashboard"_s;
        QTest::newRow("from the notifications") << false << u"notifications"_s << u"/notifications"_s;
        QTest::newRow("anywhere else") << false << u"search"_s << u"/content"_s;
    }
    void backTargets()
    {
        QFETCH(bool, desktop);
        QFETCH(QString, from);
        QFETCH(QString, target);
        QCOMPARE(MobileHomePage::backTarget(desktop, from), target);
    }

    void theBackButtonOfAConversationLeavesForTheContent()
    {
        m_backend.on(u"GET"_s, u"/conversations/*"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray{}}}));
        MobileHomePage *home = nullptr;
        QVERIFY(openHome<UnifiedHomePage>(600, u"/unified-home?conversationId=c1"_s));
        // The lambda runs again on each retry and picks the page by its conversation id, since the
        // window may hold more than one mobile home.
        QTRY_VERIFY([&] {
            for (auto *page : m_app.window->findChildren<MobileHomePage *>())
                if (page->conversationId() == u"c1"_s)
                    home = page;
            return home != nullptr;
        }());
        QVERIFY(home->backButton());
        QCOMPARE(home->headerTitle(), u"Chat"_s);
        QCOMPARE(home->sourceText(), u"Source: Direct message"_s);
        QCOMPARE(home->createdText(), u"Created: Unknown"_s);
        QTRY_VERIFY(home->backButton()->isVisible());
        QTest::mouseClick(home->backButton(), Qt::LeftButton);
        QTRY_COMPARE(m_app.router->location(), u"/content"_s);
    }

    void titlesAreCutAfter25Characters_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("25") << QString(25, u'a') << QString(25, u'a');
        // Exactly 25 characters stay whole; from 26 on the first 25 are kept and three dots added,
        // 28 in all.
        QTest::newRow("26") << QString(26, u'a') << QString(25, u'a') + u"..."_s;
    }
    void titlesAreCutAfter25Characters()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QCOMPARE(MobileHomePage::cutTitle(title), shown);
    }

    void theInfoPanelShowsTheWholeTitleOfItsOwnConversation()
    {
        MobileHomePage home(u"c1"_s, std::nullopt, false);
        test::holdRootScope(&home, m_app.scope.get());
        const QDateTime now(QDate(2026, 7, 4), QTime(9, 5));
        // A fixed clock makes the expected "Today at 9:05" independent of when the test runs.
        home.setClock([now] { return now; });
        home.resize(400, 700);
        home.show();
        const QString title = QString(30, u't');
        // A first line that belongs to another conversation must be ignored, so the title keeps
        // its default.
        home.applyFirstLine(u"c0"_s, u"an earlier conversation"_s);
        QCOMPARE(home.title(), u"Chat"_s);
        home.applyFirstLine(u"c1"_s, title);
        // title() keeps all 30 characters for the panel; only the header shows the cut form.
        QCOMPARE(home.title(), title);
        QCOMPARE(home.headerTitle(), QString(25, u't') + u"..."_s);
        QCOMPARE(home.sourceText(), u"Source: OTHERS"_s);
        QCOMPARE(home.createdText(), u"Created: Today at 9:05"_s);
        QAccessibleInterface *toggle = QAccessible::queryAccessibleInterface(home.titleButton());
        QVERIFY(!toggle->state().checked);
        // Toggles the panel through the accessibility action, the way a screen reader would, and
        // then expects the checked state to follow.
        toggle->actionInterface()->doAction(toggle->actionInterface()->actionNames().first());
        QTRY_VERIFY(home.isExpanded());
        QVERIFY(toggle->state().checked);
        QTRY_VERIFY(home.infoPanel()->isVisible());
    }

    void relativeTimes_data()
    {
        QTest::addColumn<qint64>("ago"); // seconds before now
        QTest::addColumn<QString>("text");
        const qint64 day = 24 * 3600;
        QTest::newRow("today") << qint64(3600) << u"Today at 8:05"_s;
        QTest::newRow("yesterday") << day << u"Yesterday at 9:05"_s;
        // Counts whole 24-hour periods, not calendar dates: 6 days 23 h before 4 July 9:05 is 27
        // June 10:05, seven dates back but still "6 days ago". One hour more gives the date, day
        // first and without leading zeros.
        QTest::newRow("6 days 23 h") << 6 * day + 23 * 3600 << u"6 days ago"_s;
        QTest::newRow("7 days") << 7 * day << u"27/6/2026"_s;
    }
    void relativeTimes()
    {
        QFETCH(qint64, ago);
        QFETCH(QString, text);
        const QDateTime now(QDate(2026, 7, 4), QTime(9, 5));
        QCOMPARE(MobileHomePage::relativeTime(now.addSecs(-ago), now), text);
        // A missing time reads "Unknown", whatever the clock says.
        QCOMPARE(MobileHomePage::relativeTime(std::nullopt, now), u"Unknown"_s);
    }

    void theTopBarNamesItsControls()
    {
        MobileHomePage *home = openMobileHome();
        QVERIFY(home);
        QCOMPARE(QAccessible::queryAccessibleInterface(home->hubButton())->text(QAccessible::Name),
                 u"Control Command Center"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(home->avatar())->text(QAccessible::Name), u"Profile"_s);
        QTRY_VERIFY(home->hubButton()->isVisible());
        QTest::mouseClick(home->hubButton(), Qt::LeftButton);
        QTRY_COMPARE(m_app.router->location(), u"/unified-home/ccc"_s);
    }
};

// Each suite receives the same command line, so test options given to the program apply to all of
// them.
int runHomePagesTest(int argc, char *argv[])
{
    HomePagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_home_pages.moc"
