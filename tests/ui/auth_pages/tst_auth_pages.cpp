/*
 * Drives the sign-in, password reset and e-mail collection pages, with the route permissions and
 * navigation behind them, as one Qt Test class. A typical test registers server answers on
 * m_backend, calls openApp(), works the widgets through events or setters, then waits for the
 * page's asynchronous work and compares the router's location, messages, toasts and recorded
 * requests. Answers have to be registered before the click that sends the request. AuthState,
 * AuthService, TokenStore, Preferences and AppTheme are process-wide, so what a test sets there
 * can reach beyond its own window.
 */
#include "auth_pages_fixture.h"

using namespace solmek;
using namespace solmek::test::auth_pages;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;
using solmek::test::operatorSession;
using solmek::test::sessionAnswer;
using solmek::test::teamMembership;
using namespace Qt::StringLiterals;

// Private slots are the test cases, run by QTest::qExec in the order they are declared. A slot
// ending in _data is not a test of its own: it fills the rows for the slot of the same name
// without the suffix, which then runs once a row. As the Q_OBJECT class is defined in a .cpp file,
// the .moc include at the end is needed to link its meta-object.
class AuthPagesTest : public AuthPagesFixture {
    Q_OBJECT
private Q_SLOTS:

    // --- route permissions ---

    void permissionTable_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("key");
        // The rows pin how a path is matched: the query is cut off first, then the table entry is
        // compared as a plain string prefix, not segment by segment. So "/tasks-x" still falls
        // under "/tasks" and needs task_view. A change to matching by whole segments would fail
        // that row.
        QTest::newRow("exact") << u"/tasks"_s << u"task_view"_s;
        QTest::newRow("query cut") << u"/tasks?filter=mine"_s << u"task_view"_s;
        QTest::newRow("plain prefix") << u"/tasks-x"_s << u"task_view"_s;
        QTest::newRow("below brand kit") << u"/profile/brand-kit/logo"_s << u"brand_kit_view"_s;
        // "/profile" is open although "/profile/brand-kit" below it is not: a requirement on a
        // child path does not spread to its parent.
        QTest::newRow("profile needs nothing") << u"/profile"_s << u""_s;
        QTest::newRow("reports needs nothing") << u"/reports"_s << u""_s;
        QTest::newRow("digest") << u"/digest/7"_s << u"content_management"_s;
        QTest::newRow("digests") << u"/digests"_s << u"content_management"_s;
        QTest::newRow("conversation") << u"/conversation/new?query=x"_s << u"ai_chat"_s;
        QTest::newRow("templates") << u"/configurations/sms-templates"_s << u"messaging_view"_s;
    }
    void permissionTable()
    {
        QFETCH(QString, route);
        QFETCH(QString, key);
        // A route that needs no permission gives no value, which value_or() turns into the empty
        // string used for it in the key column.
        QCOMPARE(PermissionUtils::getRequiredPermission(route).value_or(QString()), key);
    }

    void permissionChecksAndNames()
    {
        TeamContextViewModel team;
        // Without a team context, or with one that has no current team, a flag is granted whatever
        // its name, even one that does not exist. Restrictions start only once setCurrentTeam()
        // has run, as the same unknown flag is refused further down.
        QVERIFY(PermissionUtils::hasPermission(nullptr, QStringLiteral("no_such_flag")));
        QVERIFY(PermissionUtils::hasPermission(&team, QStringLiteral("no_such_flag")));
        QVERIFY(!PermissionUtils::checkRoutePermission(&team, QStringLiteral("/tasks"),
                                                       [] { return QStringLiteral("/x"); }));
        // setCurrentTeam() is a coroutine. waitFor() runs the event loop until it has finished, so
        // that the checks below meet a context with its team already in place.
        QCoro::waitFor(team.setCurrentTeam(QStringLiteral("leader-1"), teamMembership(onlyAiChat())));
        QVERIFY(PermissionUtils::isTeamMember(&team));
        ConsoleLogService &console = ConsoleLogService::instance();
        console.initialize();
        // One debug line a check, naming the granted flags only, not every key of the record.
        const auto linesOfOneCheck = [&console](const TeamContextViewModel *context, const QString &key) {
            // Clearing right before the call leaves the lines of this one check in the console,
            // and the prefix test drops what other code may log meanwhile. The returned list
            // therefore shows both the wording and the number of lines.
            console.clear();
            PermissionUtils::hasPermission(context, key);
            QStringList lines;
            for (const ConsoleLogEntry &e : console.entries())
                if (e.message.startsWith(QStringLiteral("[PermissionUtils]")))
                    lines << e.message;
            return lines;
        };
        // A second context that never gets a team, to compare the wording of a grant by default
        // with that of a grant from the team's record.
        TeamContextViewModel alone;
        QCOMPARE(linesOfOneCheck(&alone, QStringLiteral("ai_chat")),
                 QStringList{QStringLiteral("[PermissionUtils] hasPermission(ai_chat) = true (no team context)")});
        QCOMPARE(linesOfOneCheck(&team, QStringLiteral("ai_chat")),
                 QStringList{QStringLiteral(
                                 "[PermissionUtils] hasPermission(ai_chat) = true (currentTeam=%1, available: ai_chat)")
                                 .arg(team.currentTeam()->leaderName)});
        // A refused flag is logged once as well, just like a granted one.
        QCOMPARE(linesOfOneCheck(&team, QStringLiteral("task_view")).size(), 1);
        QVERIFY(PermissionUtils::hasPermission(&team, QStringLiteral("ai_chat")));
        QVERIFY(!PermissionUtils::hasPermission(&team, QStringLiteral("no_such_flag")));
        // ai_chat was granted by this same record a moment ago and still adds nothing here, so the
        // count does not take in that flag. With each key of the record set to true the total is
        // 16. A new counted permission has to change that number too.
        QCOMPARE(PermissionUtils::countEnabledPermissions(onlyAiChat()), 0);
        TeamMemberPermissions all;
        QJsonObject allTrue;
        // The record is built from keys() instead of a written list, so that a flag added later is
        // switched on here without touching the test.
        for (const QString &key : TeamMemberPermissions::keys())
            allTrue.insert(key, true);
        all = TeamMemberPermissions::fromJson(allTrue);
        QCOMPARE(PermissionUtils::countEnabledPermissions(all), 16);
        QCOMPARE(PermissionUtils::getRoleDisplayName(QStringLiteral("admin")), QStringLiteral("Administrator"));
        // A role or permission without a wording of its own is passed through unchanged: "owner"
        // stays "owner", and brand_kit_view shows up raw in the sentence, while task_view becomes
        // "view tasks".
        QCOMPARE(PermissionUtils::getRoleDisplayName(QStringLiteral("owner")), QStringLiteral("owner"));
        QCOMPARE(PermissionUtils::permissionDeniedMessage(QStringLiteral("task_view")),
                 QStringLiteral("You don't have permission to access view tasks"));
        QCOMPARE(PermissionUtils::permissionDeniedMessage(QStringLiteral("brand_kit_view")),
                 QStringLiteral("You don't have permission to access brand_kit_view"));
    }

    // Every path with a row in the table is guarded, also when its route names no guard.
    void everyTablePathIsGuarded()
    {
        // The tree covers the places a guarded path can sit: at the top, inside a shell, and as a
        // relative child. The shell adds nothing to the path, and "brand-kit" has to be joined to
        // its parent, giving "/profile/brand-kit", before the table can match it. The definitions
        // carry no redirect of their own, so one found in the result was put there by
        // withPermissionGuards().
        const QList<RouteDefinition> guarded = AppRoutes::withPermissionGuards(
            {RouteDefinition::page(QStringLiteral("/updates"), {}),
             RouteDefinition::shell(QStringLiteral("s"), {},
                                    {RouteDefinition::page(QStringLiteral("/my-leaders"), {}),
                                     RouteDefinition::page(QStringLiteral("/profile"), {}, PageTransitionKind::fade,
                                                           {RouteDefinition::page(QStringLiteral("brand-kit"), {})})}),
             RouteDefinition::page(QStringLiteral("/reports"), {})});
        QVERIFY(guarded[0].redirect);
        QVERIFY(guarded[1].subRoutes[0].redirect);
        // "/profile" itself stays free while its child gets a guard. The result keeps the order
        // and nesting of the input, which is what lets these checks go by index.
        QVERIFY(!guarded[1].subRoutes[1].redirect);
        QVERIFY(guarded[1].subRoutes[1].subRoutes[0].redirect);
        QVERIFY(!guarded[2].redirect);
    }

    void memberWithoutPermissionIsSentHome()
    {
        // The session and the signed-in state are put in place before openApp(), as the app is to
        // start on "/dashboard" and not on the login page. The team is chosen afterwards, on the
        // scope that belongs to the opened app. From then on ai_chat is the flag the member has.
        SessionContext session;
        session.userId = QStringLiteral("u1");
        session.teamMemberships = QList<SessionTeamMembership>{teamMembership(onlyAiChat())};
        AuthService::instance().setSessionContextForTesting(session);
        AuthState::instance().setAuthenticated(true);
        openApp(QStringLiteral("/dashboard"));
        QCoro::waitFor(
            m_app.scope->teamContext().setCurrentTeam(QStringLiteral("leader-1"), session.teamMemberships->first()));

        // "/tasks/12?x=1" needs task_view, which the member lacks. The refusal leaves the location
        // where it was.
        m_app.router->go(QStringLiteral("/tasks/12?x=1"));
        QCOMPARE(m_app.router->location(), QStringLiteral("/dashboard"));
        QTRY_COMPARE(m_host.toastsTitled(QStringLiteral("Access denied")), 1);
        // The toast arrives later than the refused go(), hence the wait for the first one. Running
        // the event loop dry and counting again shows that one refusal does not produce a second
        // toast, for instance from a guard evaluated twice.
        test::drainEvents();
        QCOMPARE(m_host.toastsTitled(QStringLiteral("Access denied")), 1);
        const ToastRequest toast = m_host.toasts.last();
        QCOMPARE(toast.variant, ToastVariant::warning);
        QCOMPARE(toast.durationMs, 3000);
        QCOMPARE(toast.message.value_or(QString()), QStringLiteral("You don't have permission to access view tasks"));

        // Back in the own workspace the route opens.
        m_app.scope = std::make_unique<RootScope>();
        // The assignment above has destroyed the scope used so far, so the window has to be given
        // the new one before go() runs a guard. The new scope has no current team, and without one
        // no permission is refused.
        test::holdRootScope(m_app.window.get(), m_app.scope.get());
        AuthService::instance().setSessionContextForTesting(operatorSession());
        m_app.router->go(QStringLiteral("/tasks/12?x=1"));
        QCOMPARE(m_app.router->location(), QStringLiteral("/tasks/12?x=1"));
        // Pending events are handled before counting, because a toast for a wrong refusal would
        // come late. The count is still the 1 from the first attempt.
        test::drainEvents();
        QCOMPARE(m_host.toastsTitled(QStringLiteral("Access denied")), 1);
    }

    // --- post-sign-in navigation ---

    void postAuthNavigation_data()
    {
        QTest::addColumn<QString>(
            "capacities"); // o: own workspace done, i: own unfinished, m<n>: memberships, s: supporter
        QTest::addColumn<QString>("lastLeader");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("currentLeader");
        QTest::addColumn<int>("available");
        // With a finished own workspace the remembered leader becomes current again, and both
        // memberships are listed as available teams.
        QTest::newRow("operator + 2 teams, remembered")
            << u"o m2"_s << u"leader-2"_s << 1000 << u"/dashboard"_s << u"leader-2"_s << 2;
        // Width decides only the landing page: 839 leads to "/unified-home" and 1000 to
        // "/dashboard", while the restored leader and the available teams are the same. The limit
        // thus lies above 839 and not above 1000.
        QTest::newRow("operator narrow") << u"o m2"_s << u"leader-2"_s << 839 << u"/unified-home"_s << u"leader-2"_s
                                         << 2;
        // An unfinished own workspace goes before everything else: neither the two memberships nor
        // the remembered leader are taken up.
        QTest::newRow("operator unfinished")
            << u"i m2"_s << u"leader-2"_s << 1000 << AppRoutes::onboardingEntry << u""_s << 0;
        // A single membership is entered without asking and without a memory. With several, a
        // remembered leader is needed that is still among them; "gone" matches none of leader-1 to
        // leader-3, so it ends at the selector like an empty memory.
        QTest::newRow("one team") << u"m1"_s << u""_s << 1000 << u"/dashboard"_s << u"leader-1"_s << 0;
        QTest::newRow("three teams, none remembered") << u"m3"_s << u""_s << 1000 << u"/team-selector"_s << u""_s << 0;
        QTest::newRow("three teams, stale memory") << u"m3"_s << u"gone"_s << 1000 << u"/team-selector"_s << u""_s << 0;
        QTest::newRow("three teams, remembered")
            << u"m3"_s << u"leader-3"_s << 1000 << u"/dashboard"_s << u"leader-3"_s << 0;
        // A supporter lands on "/unified-home" even in the wide window, where a team member would
        // get "/dashboard".
        QTest::newRow("supporter") << u"s"_s << u""_s << 1000 << u"/unified-home"_s << u""_s << 0;
        QTest::newRow("nothing") << u""_s << u""_s << 1000 << AppRoutes::onboardingEntry << u""_s << 0;
    }
    void postAuthNavigation()
    {
        QFETCH(QString, capacities);
        QFETCH(QString, lastLeader);
        QFETCH(int, width);
        QFETCH(QString, location);
        QFETCH(QString, currentLeader);
        QFETCH(int, available);
        SessionContext session;
        session.userId = QStringLiteral("u1");
        // The capacities are read letter by letter. Traced for "i m2": 'i' gives an own workspace,
        // whose first field is false as there is no 'o', and 'm' is followed by "2", which makes
        // two memberships.
        if (capacities.contains(QLatin1Char('o')) || capacities.contains(QLatin1Char('i'))) {
            session.hasOwnWorkspace = true;
            session.ownWorkspace = OwnWorkspace{capacities.contains(QLatin1Char('o')), std::nullopt};
        }
        // Just the one character after 'm' is taken, so a row can ask for at most nine
        // memberships. Without an 'm' the count is 0 and teamMemberships stays unset instead of
        // holding an empty list.
        const int count = capacities.contains(QLatin1Char('m'))
                              ? capacities.mid(capacities.indexOf(QLatin1Char('m')) + 1, 1).toInt()
                              : 0;
        if (count > 0) {
            QList<SessionTeamMembership> list;
            for (int i = 1; i <= count; ++i) {
                // teamMembership() yields the same leader each time, so the id is replaced to make
                // the teams distinct: leader-1, leader-2 and so on, the names the rows use for the
                // remembered and the current leader.
                SessionTeamMembership m = teamMembership(onlyAiChat());
                m.leaderId = QStringLiteral("leader-%1").arg(i);
                list.append(m);
            }
            session.teamMemberships = list;
        }
        if (capacities.contains(QLatin1Char('s')))
            session.supporterOf = {
                SupporterOf::fromJson(QJsonObject{{QStringLiteral("leaderId"), QStringLiteral("l9")}})};
        // The memory has to be stored before handlePostAuth() runs, which looks it up to choose
        // the team. Rows with an empty lastLeader write nothing.
        if (!lastLeader.isEmpty())
            Preferences::setValue(TeamContextViewModel::lastLeaderIdKey, lastLeader);
        // Signed in and still in progress is the state in which the router leaves the navigation
        // to the page, as signInInProgressHoldsLogin() shows. The location compared below is
        // therefore the work of handlePostAuth().
        AuthState::instance().setAuthenticated(true);
        AuthState::instance().setSignInInProgress(true); // the sign-in page's own navigation
        openApp();
        // The width has to be set before the call, since the landing page is chosen from it. No
        // wait is needed for the comparisons, as waitFor() returns only when the coroutine has
        // ended.
        m_app.window->resize(width, 900);
        QCoro::waitFor(PostAuthNavigation::handlePostAuth(m_app.router->rootNavigator()->currentPage(), session));
        QCOMPARE(m_app.router->location(), location);
        const TeamContextViewModel &team = m_app.scope->teamContext();
        QCOMPARE(team.currentLeaderId().value_or(QString()), currentLeader);
        QCOMPARE(int(team.availableTeams().size()), available);
        // Entering a team also stores its leader as the memory for the next sign-in. For "one
        // team", which starts without a memory, "leader-1" must have been written by the
        // navigation itself.
        if (!currentLeader.isEmpty())
            QCOMPARE(Preferences::getString(TeamContextViewModel::lastLeaderIdKey).value_or(QString()), currentLeader);
    }

    void homeRouteWithoutSession()
    {
        openApp();
        QWidget *page = m_app.router->rootNavigator()->currentPage();
        // The synchronous lookup goes by the state at hand: with nobody signed in and no team it
        // gives "/login". Once a current team is set on the window's scope, the same page gets
        // "/dashboard".
        QCOMPARE(RoleBasedNavigation::getHomeRouteSync(page), QStringLiteral("/login"));
        QCoro::waitFor(
            m_app.scope->teamContext().setCurrentTeam(QStringLiteral("leader-1"), teamMembership(onlyAiChat())));
        QCOMPARE(RoleBasedNavigation::getHomeRouteSync(page), QStringLiteral("/dashboard"));
        // The member holds ai_chat alone, so "/contacts" is refused, while "/settings" is open to
        // a member without further flags.
        QVERIFY(!RoleBasedNavigation::canAccessRoute(page, QStringLiteral("/contacts")));
        QVERIFY(RoleBasedNavigation::canAccessRoute(page, QStringLiteral("/settings")));
    }

    // --- sign-in page ---

    void emailButtonFollowsInput_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("enabled");
        // The two first rows enclose the limit for the password: five characters leave the button
        // off, six switch it on. The other rows keep the password long enough, so that only the
        // e-mail can be the reason for the disabled button.
        QTest::newRow("5 characters") << u"ann@example.com"_s << u"12345"_s << false;
        QTest::newRow("6 characters") << u"ann@example.com"_s << u"123456"_s << true;
        QTest::newRow("no @") << u"ann.example.com"_s << u"123456"_s << false;
        QTest::newRow("blank e-mail") << u"   "_s << u"123456"_s << false;
    }
    void emailButtonFollowsInput()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, enabled);
        openApp();
        LoginScreen *page = login();
        QVERIFY(page);
        QVERIFY(!page->signInButton()->isEnabled());
        fill(page, email, password);
        QCOMPARE(page->signInButton()->isEnabled(), enabled);
        // Assistive technology reads the state from the accessible interface and not from the
        // widget, so the two must agree for each input.
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(page->signInButton());
        QCOMPARE(bool(button->state().disabled), !enabled);
    }

    void emailSignInFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("message");
        // Most rows need no body, as the status alone selects the message.
        const QJsonObject none;
        QTest::newRow("401") << 401 << none
                             << "Invalid email or password. Please check your credentials and try again.";
        QTest::newRow("429") << 429 << none << "Too many login attempts. Please wait and try again.";
        QTest::newRow("500") << 500 << none << "Unable to connect to server. Please try again.";
        QTest::newRow("503") << 503 << none << "Service temporarily unavailable. Please try again later.";
        // An empty message column means that the page shows no error at all. This row differs from
        // the others in that the "error" field of the body matters, not just the status 403.
        QTest::newRow("brand mismatch") << 403
                                        << QJsonObject{{QStringLiteral("error"), QStringLiteral("brand_mismatch")}}
                                        << "";
        // Status 0 is no HTTP status but a mark for the test: no connection is made at all.
        QTest::newRow("connection") << 0 << none
                                    << "Network error. Please check your internet connection and try again.";
    }
    void emailSignInFailures()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, message);
        openApp();
        if (status == 0) {
            // Nothing listens on port 1.
            EnvConfig::setAllBaseUrlsForTesting(QStringLiteral("http://127.0.0.1:1"));
        } else {
            // The fake server can stand for any answer, but not for an absent server. That is why
            // the connection row points the base URLs elsewhere and registers nothing.
            m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/login"), FakeResponse::json(status, body));
        }
        LoginScreen *page = login();
        fill(page, QStringLiteral("ann@example.com"), QStringLiteral("secret1"));
        QTest::mouseClick(page->signInButton(), Qt::LeftButton);
        // The click is handled synchronously, while the reply needs the event loop. So the loading
        // state can be checked here, before the wait below lets the failure in. The provider tiles
        // are off as well during that time, which keeps a second sign-in from starting.
        QVERIFY(page->isLoading());
        QVERIFY(!page->xTile()->isEnabled());
        QTRY_VERIFY(!page->isLoading());
        QCOMPARE(page->errorMessage().value_or(QString()), message);
        // The box is visible exactly when there is a text, so for the brand mismatch it stays
        // hidden instead of showing up empty.
        QCOMPARE(page->findChild<AuthMessageBox *>(QStringLiteral("authErrorBox"))->isVisible(), !message.isEmpty());
        QVERIFY(page->signInButton()->isEnabled());
        QVERIFY(page->xTile()->isEnabled());
        // A failed attempt must leave things as they were: still on "/login", not authenticated,
        // and no longer in progress. If the progress flag stayed on, the router would go on
        // holding the page.
        QCOMPARE(m_app.router->location(), QStringLiteral("/login"));
        QVERIFY(!AuthState::instance().isAuthenticated());
        QVERIFY(!AuthState::instance().signInInProgress());
    }

    // The sign-in page fits the window the application opens with: no scrolling, the brand
    // footer in sight, before and after an error, in both modes. Also where a 900 px screen bounds
    // the window (the top gap gives way there); with room, the gap keeps its 8 %.
    void signInFitsTheDefaultWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("default") << FramelessWindow::defaultSize;
        // boundedTo() takes the smaller value of width and height separately, so the window never
        // exceeds 1440 x 900 and a default size that is already smaller stays as it is.
        QTest::newRow("on a 1440 x 900 screen") << FramelessWindow::defaultSize.boundedTo(QSize(1440, 900));
    }
    void signInFitsTheDefaultWindow()
    {
        QFETCH(QSize, size);
        // The footer as the application shows it, with the version line.
        AppVersion::setPackageInfoSourceForTesting([] { return AppVersion::PackageInfo{u"1.4.0"_s, u"812"_s}; });
        // The package info is in place before initialize() runs, and the wait lets it finish
        // before a page is built. The version line then takes up its room from the start, which
        // makes the footer as high as it gets.
        QCoro::waitFor(AppVersion::initialize());
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/login"), FakeResponse::json(401, QJsonObject{}));
        // The theme is switched before the app is opened again, so that each round builds its page
        // in the mode under test. m_app.open() is called directly as it takes the window size.
        for (const bool dark : {false, true}) {
            AppTheme::applyDarkMode(dark);
            QVERIFY(m_app.open(size));
            m_app.router->go(QStringLiteral("/login"));
            LoginScreen *page = login();
            QScrollArea *scroll = page->findChild<AuthLayout *>()->scrollArea();
            // Gives an empty string when the page fits and a description when it does not, so that
            // a failing QCOMPARE prints the numbers. A content height of 930 in a viewport of 900,
            // without a scroll bar, reads "30 px over 900". Events are handled first, as a layout
            // that is still pending would give old sizes.
            const auto fits = [&] {
                test::drainEvents();
                const int needed = scroll->widget()->sizeHint().height();
                const int shown = scroll->viewport()->height();
                if (scroll->verticalScrollBar()->isVisible())
                    return QStringLiteral("a scroll bar over %1").arg(shown);
                return needed <= shown ? QString() : QStringLiteral("%1 px over %2").arg(needed - shown).arg(shown);
            };
            QCOMPARE(fits(), QString());
            auto *layout = page->findChild<AuthLayout *>();
            // The gap is the first item of the column's layout. Moving something in front of it
            // would make this measure the wrong item.
            const int topGap = layout->column()->layout()->itemAt(0)->geometry().height(); // above the logo
            // At the default size the share must hold to the pixel: a layout height of 1000 asks
            // for a gap of 80. At the bounded size the gap may shrink, so it is not checked there.
            if (size == FramelessWindow::defaultSize)
                QCOMPARE(topGap, qRound(layout->height() * 0.08));
            // No room is kept for the error box while there is none.
            QWidget *forgot = test::childWithText(page, QStringLiteral("Forgot password?"));
            // QRect::bottom() is the last row inside the rectangle, hence the extra 1. A link at
            // top 100 with height 20 has its bottom at 119, and a button at 136 then gives 136 -
            // 119 - 1 = 16.
            QCOMPARE(page->signInButton()->geometry().top() - forgot->geometry().bottom() - 1, AppTheme::space16);
            fill(page, QStringLiteral("ann@example.com"), QStringLiteral("secret1"));
            QTest::mouseClick(page->signInButton(), Qt::LeftButton);
            // The 401 registered above brings up the error box. The page is measured again with
            // it, because it needs the most height then.
            QTRY_VERIFY(page->errorMessage());
            QCOMPARE(fits(), QString());
            QVERIFY(!page->findChild<BrandFooter *>()->versionText().isEmpty());
        }
        // Theme and version info are static and would outlast this test, so both are put back for
        // the tests that follow.
        AppTheme::applyDarkMode(false);
        AppVersion::setPackageInfoSourceForTesting(nullptr);
        AppVersion::resetForTesting();
    }

    void errorTextAfterException()
    {
        // Text after an "Exception:" prefix is meant for the person and is shown with the blanks
        // around it removed. An exception without that prefix, such as "boom", is replaced by the
        // general sentence.
        const auto message = LoginScreen::messageForEmailSignInError(
            std::make_exception_ptr(std::runtime_error("Exception:  Locked out ")));
        QCOMPARE(message.value_or(QString()), QStringLiteral("Locked out"));
        QCOMPARE(LoginScreen::messageForEmailSignInError(std::make_exception_ptr(std::runtime_error("boom")))
                     .value_or(QString()),
                 QStringLiteral("Failed to sign in. Please try again."));
    }

    void providerAccountNotFoundShowsDialog()
    {
        openApp();
        // m_host takes the place of the browser: it answers a sign-in session with this callback
        // URL and records the address that was asked for. The callback has to be set before the
        // tile is clicked.
        m_host.browserCallback = QUrl(QStringLiteral("solmek://callback?error=account_not_found"));
        LoginScreen *page = login();
        QTest::mouseClick(page->microsoftTile(), Qt::LeftButton);
        QTRY_VERIFY(!page->isLoading());
        QVERIFY(!m_host.browserSessions.isEmpty());
        QVERIFY(m_host.browserSessions.last().path().endsWith(QLatin1String("/oauth/microsoft-signin")));
        // This error is reported in a dialog alone, so the page's own message stays empty.
        QVERIFY(!page->errorMessage());
        OverlayHost *overlays = OverlayHost::of(m_app.window.get());
        QTRY_VERIFY(overlays->topEntry());
        QCOMPARE(overlays->topEntry()->accessibleName(), QStringLiteral("Account Not Found"));
        // The body is one of several texts in the dialog, at no fixed position, so all of them are
        // searched and one exact match is enough.
        bool bodyShown = false;
        for (ElidedText *t : overlays->topEntry()->findChildren<ElidedText *>())
            bodyShown |= t->text() == QLatin1String("Your account has not been provisioned yet.\n\nPlease contact your "
                                                    "organization administrator to obtain access.");
        QVERIFY(bodyShown);
        // Closes the dialog, so that it does not stay open over the window at the end of the test.
        overlays->topEntry()->finish();
    }

    // Without the web module the sign-in window cannot open: the person is told so in a toast,
    // the page is ready again and nothing else changed.
    void providerWithoutWebModuleShowsErrorToast()
    {
        openApp();
        // An empty directory serves as the place of the web module, so loading it must fail. It is
        // set before the click, which is when the module is wanted.
        QTemporaryDir noModule;
        QVERIFY(noModule.isValid());
        WebEngine::setModuleDirectory(noModule.path());
        // The real host takes over from m_host here, because the toast under test is made by it
        // and lands in ToastQueue.
        WidgetUiHost host(m_app.window.get());
        UiHost::setInstance(&host);
        // The guard also runs when a check fails and leaves the function early. It is declared
        // after host and thus runs before host is destroyed, so the UiHost instance never points
        // to a dead object.
        const auto restore = qScopeGuard([this] {
            UiHost::setInstance(&m_host);
            WebEngine::setModuleDirectory(QString());
            ToastQueue::instance()->clear();
        });
        ToastQueue::instance()->clear();

        LoginScreen *page = login();
        QTest::mouseClick(page->microsoftTile(), Qt::LeftButton);
        QTRY_VERIFY(!page->isLoading());
        const auto toasts = ToastQueue::instance()->items();
        // The queue was emptied before the click, so the single entry stems from this attempt and
        // proves that the failure is reported once.
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts[0]->title, QStringLiteral("Browser sign-in is unavailable"));
        QCOMPARE(toasts[0]->variant, ToastVariant::error);
        QVERIFY(toasts[0]->message && !toasts[0]->message->isEmpty());
        QVERIFY(!WebEngine::isLoaded());
        // Besides the toast, the page shows its usual message for a failed provider. The toast
        // gives the reason, the page the result.
        QCOMPARE(page->errorMessage().value_or(QString()), QStringLiteral("Microsoft sign-in failed."));
        QVERIFY(page->microsoftTile()->isEnabled());
        QCOMPARE(m_app.router->location(), QStringLiteral("/login"));
        QVERIFY(!AuthState::instance().isAuthenticated());
        QVERIFY(!test::storedSecret(TokenStore::accessTokenKey));
    }

    void providerFalseAndTemporaryAccount()
    {
        openApp();
        // This callback has no error code but also nothing that completes a sign-in. It ends in
        // the provider's general message.
        m_host.browserCallback = QUrl(QStringLiteral("solmek://callback?state=wrong"));
        LoginScreen *page = login();
        QTest::mouseClick(page->xTile(), Qt::LeftButton);
        QTRY_VERIFY(!page->isLoading());
        QCOMPARE(page->errorMessage().value_or(QString()), QStringLiteral("X sign-in failed."));
    }

    // The router keeps the user on "/login" while the page's own navigation runs.
    void signInInProgressHoldsLogin()
    {
        SessionContext session = operatorSession();
        serveSignIn(session);
        openApp();
        QStringList seen;
        // Each change of AuthState adds a sample of "authenticated/in progress location", with the
        // flags printed as 0 or 1. Taking the location inside the signal handler is the point:
        // afterwards the moment between the two changes could no longer be seen.
        connect(&AuthState::instance(), &AuthState::changed, m_app.router.get(), [&] {
            const AuthState &s = AuthState::instance();
            seen.append(QStringLiteral("%1/%2 %3")
                            .arg(s.isAuthenticated())
                            .arg(s.signInInProgress())
                            .arg(m_app.router->location()));
        });
        LoginScreen *page = login();
        fill(page, QStringLiteral("ann@example.com"), QStringLiteral("secret1"));
        QTest::mouseClick(page->signInButton(), Qt::LeftButton);
        QTRY_COMPARE(m_app.router->location(), QStringLiteral("/dashboard"));
        QTRY_VERIFY(!AuthState::instance().signInInProgress());
        // The order is what counts. Progress starts first, authentication follows with the router
        // still on "/login", and progress ends only when "/dashboard" has been reached. value()
        // gives an empty string for a missing sample, so too few changes fail the comparison
        // instead of reading past the list.
        QCOMPARE(seen.value(0), QStringLiteral("0/1 /login"));
        QCOMPARE(seen.value(1), QStringLiteral("1/1 /login"));
        QCOMPARE(seen.value(2), QStringLiteral("1/0 /dashboard"));
        const auto requests = m_backend.requestsTo(QStringLiteral("POST"), QStringLiteral("/auth/login"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].jsonObject().value(QStringLiteral("email")).toString(), QStringLiteral("ann@example.com"));
    }

    // A page's requests die with it: the sign-in of a login page that was left is cut off
    // while the server still works on it, and never lands.
    void leftPageCancelsItsRequest()
    {
        // Tokens left from earlier would spoil the last checks, which take a stored access token
        // as a sign that the cancelled sign-in went through.
        QCoro::waitFor(TokenStore::instance().clearAll());
        // The delay of three seconds keeps the request open long enough to leave the page while
        // the server has not answered yet. The answer itself would be a valid sign-in, so if it
        // landed, the checks at the end would notice.
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/login"),
                     FakeResponse::json(tokensWith(userJson())).withDelay(3000));
        openApp();
        // QPointer becomes null when the page is deleted, which makes its end something the test
        // can wait for.
        QPointer<LoginScreen> page = login();
        fill(page, QStringLiteral("ann@example.com"), QStringLiteral("secret1"));
        QTest::mouseClick(page->signInButton(), Qt::LeftButton);
        // The request must have reached the server before the page is left. Otherwise it could be
        // dropped unsent, and there would be no recorded request whose connection was closed
        // early.
        QVERIFY(m_backend.waitForRequestsTo(QStringLiteral("POST"), QStringLiteral("/auth/login"), 1));

        m_app.router->go(QStringLiteral("/reset-password?email=ann%40example.com&token=t"));
        QTRY_VERIFY(!page);
        QTRY_VERIFY(
            m_backend.requestsTo(QStringLiteral("POST"), QStringLiteral("/auth/login")).first().clientClosedEarly);
        QVERIFY(!AuthService::instance().hasCurrentUser());
        QVERIFY(!test::storedSecret(TokenStore::accessTokenKey));
        QVERIFY(!AuthState::instance().isAuthenticated());
    }

    void keyboardOnlySignIn()
    {
        serveSignIn(operatorSession());
        openApp();
        LoginScreen *page = login();
        // The page opens with the e-mail field ready for typing.
        QTRY_COMPARE(QApplication::focusWidget(), page->emailField()->lineEdit());
        // Keys go to whatever widget has the focus, not to a field picked by the test, so a wrong
        // initial focus shows up at once.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ann@example.com"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page->passwordField()->lineEdit());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("secret1"));
        // Tab order follows the page top to bottom, and back again with Shift+Tab.
        pressKey(Qt::Key_Tab);
        QCOMPARE(qobject_cast<QAbstractButton *>(QApplication::focusWidget())->text(),
                 QStringLiteral("Forgot password?"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page->signInButton());
        QVERIFY(page->signInButton()->showsFocusRing());
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page->xTile());
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page->microsoftTile());
        // Two steps back from the Microsoft tile pass the X tile and end on the sign-in button.
        for (int i = 0; i < 2; ++i) // the Apple tile has no action and takes no focus
            pressKey(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), page->signInButton());
        // Two more steps pass "Forgot password?" and reach the password field.
        pressKey(Qt::Key_Backtab);
        pressKey(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), page->passwordField()->lineEdit());
        // Return inside the password field submits the form, so the button needs neither focus nor
        // a click.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(m_app.router->location(), QStringLiteral("/dashboard"));
        QVERIFY(AuthState::instance().isAuthenticated());
    }

    void signInThroughAccessibilityOnly()
    {
        serveSignIn(operatorSession());
        openApp();
        // From here on the form is used as a screen reader would: elements are found by role and
        // name below the window's interface, and no widget is touched directly. Changing one of
        // these names breaks the test as it would break that access.
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(m_app.window.get());
        for (const QString &name : {QStringLiteral("Sign in with X"), QStringLiteral("Sign in with Microsoft"),
                                    QStringLiteral("Sign in with Apple")})
            QVERIFY2(findAccessible(root, QAccessible::Button, name), qPrintable(name));
        // The Apple tile is still listed with its name, but reported as disabled.
        QVERIFY(findAccessible(root, QAccessible::Button, QStringLiteral("Sign in with Apple"))->state().disabled);
        QAccessibleInterface *email = findAccessible(root, QAccessible::EditableText, QStringLiteral("Email"));
        QAccessibleInterface *password = findAccessible(root, QAccessible::EditableText, QStringLiteral("Password"));
        QAccessibleInterface *button = findAccessible(root, QAccessible::Button, QStringLiteral("Sign in with Email"));
        QVERIFY(email && password && button);
        QVERIFY(button->state().disabled);
        // Text inserted through the interface must take the same path as typed text, or the button
        // would stay disabled. The state is queried anew after both inserts.
        email->editableTextInterface()->insertText(0, QStringLiteral("ann@example.com"));
        password->editableTextInterface()->insertText(0, QStringLiteral("secret1"));
        QVERIFY(!button->state().disabled);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(m_app.router->location(), QStringLiteral("/dashboard"));
    }

    void sessionFetchFailsFallsBackToOnboardingStatus()
    {
        // The tokens are fine, but the session request fails, so the page has only the user record
        // from the login answer to go by. Its status PENDING leads to onboarding.
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/login"),
                     FakeResponse::json(tokensWith(userJson(QStringLiteral("PENDING")))));
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/auth/me"), FakeResponse::json(500, QJsonObject{}));
        openApp();
        LoginScreen *page = login();
        fill(page, QStringLiteral("ann@example.com"), QStringLiteral("secret1"));
        QTest::mouseClick(page->signInButton(), Qt::LeftButton);
        // The limit is 15 seconds instead of the 5 that QTRY_COMPARE allows, as the session fetch
        // has to fail before the fallback starts.
        QTRY_COMPARE_WITH_TIMEOUT(m_app.router->location(), QStringLiteral("/onboarding"), 15000);
    }

    // --- password reset ---

    void forgotPasswordFlow()
    {
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/reset-password/request"),
                     FakeResponse::json(QJsonObject{}));
        // The handler captures this variable by reference and reads it at each request, so the
        // test can turn a refusal into a success by assigning 200 later.
        int verifyStatus = 400;
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/reset-password/verify"),
                     [&](const test::FakeRequest &) { return FakeResponse::json(verifyStatus, QJsonObject{}); });
        openApp();
        LoginScreen *page = login();
        // The address typed on the sign-in page serves two checks: it must not be carried into the
        // reset form, and it must still be there after the way back.
        page->emailField()->setText(QStringLiteral("kept@example.com"));
        QAbstractButton *forgot = test::childWithText(page, QStringLiteral("Forgot password?"));
        QVERIFY(forgot);
        QTest::mouseClick(forgot, Qt::LeftButton);
        QVERIFY(page->isShowingReset());
        ForgotPasswordScreen *reset = page->resetScreen();
        QVERIFY(reset && reset->isVisible());
        QVERIFY(reset->emailField()->text().isEmpty());
        reset->emailField()->setText(QStringLiteral("no-at-sign"));
        QVERIFY(!reset->sendButton()->isEnabled());
        // The blanks around the address do not disable the button, and the request that follows
        // carries the address without them.
        reset->emailField()->setText(QStringLiteral(" ann@example.com "));
        QTest::mouseClick(reset->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(reset->isCodeSent());
        QCOMPARE(m_backend.requestsTo(QStringLiteral("POST"), QStringLiteral("/auth/reset-password/request"))[0]
                     .jsonObject()
                     .value(QStringLiteral("email"))
                     .toString(),
                 QStringLiteral("ann@example.com"));
        QVERIFY(reset->codeField()->isVisible());
        // The code is typed next, in line with the passwords below it.
        QCOMPARE(reset->window()->focusWidget(), reset->codeField()->lineEdit());
        // geometry() is relative to the parent, so this compares how far each line edit is set in
        // within its own field.
        QCOMPARE(reset->codeField()->lineEdit()->geometry().left(),
                 reset->newPasswordField()->lineEdit()->geometry().left());

        // One condition is broken at a time. Three characters of code are too few, four are
        // enough, and both passwords must be equal; the button is enabled only when all of it
        // holds.
        reset->codeField()->setText(QStringLiteral("123"));
        reset->newPasswordField()->setText(QStringLiteral("longenough"));
        reset->confirmField()->setText(QStringLiteral("longenough"));
        QVERIFY(!reset->resetButton()->isEnabled());
        reset->codeField()->setText(QStringLiteral("1234"));
        reset->confirmField()->setText(QStringLiteral("different1"));
        QVERIFY(!reset->resetButton()->isEnabled());
        reset->confirmField()->setText(QStringLiteral("longenough"));
        QVERIFY(reset->resetButton()->isEnabled());
        QTest::mouseClick(reset->resetButton(), Qt::LeftButton);
        QTRY_VERIFY(!reset->isLoading());
        // The refusal leaves the form filled in and usable, so the same entries can be sent again
        // below.
        QCOMPARE(reset->errorMessage().value_or(QString()),
                 QStringLiteral("Invalid or expired OTP. Please try again."));
        verifyStatus = 200;
        QTest::mouseClick(reset->resetButton(), Qt::LeftButton);
        QTRY_VERIFY(reset->isResetDone());
        QVERIFY(!reset->errorMessage());
        QVERIFY(!reset->resetButton()->isVisible());
        // Two verify requests have been recorded by now, the refused and the accepted one, so the
        // last is taken. The typed code travels under the name "token".
        const QJsonObject sent =
            m_backend.requestsTo(QStringLiteral("POST"), QStringLiteral("/auth/reset-password/verify"))
                .last()
                .jsonObject();
        QCOMPARE(sent.value(QStringLiteral("token")).toString(), QStringLiteral("1234"));
        QCOMPARE(sent.value(QStringLiteral("newPassword")).toString(), QStringLiteral("longenough"));

        QAbstractButton *back = test::childWithText(reset, QStringLiteral("Back to Login"));
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(!page->isShowingReset());
        QCOMPARE(page->emailField()->text(), QStringLiteral("kept@example.com"));
        QVERIFY(!page->errorMessage());
    }

    // The link's page opens while signed out; the token is sent but never logged.
    void resetFromLink()
    {
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/reset-password/verify"),
                     FakeResponse::json(QJsonObject{}));
        // The route decodes the query: "%40" in the link arrives in the request as "@".
        openApp(QStringLiteral("/reset-password?email=ann%40example.com&token=tok-secret-42"));
        auto *page = qobject_cast<ResetPasswordScreen *>(m_app.router->currentPage());
        QVERIFY(page);
        // Seven characters are one short of the minimum. On this page the length is checked at the
        // click, with a message, and the request count of 0 shows that nothing was sent.
        page->newPasswordField()->setText(QStringLiteral("short77"));
        page->confirmField()->setText(QStringLiteral("short77"));
        QTest::mouseClick(page->resetButton(), Qt::LeftButton);
        QCOMPARE(page->errorMessage().value_or(QString()), QStringLiteral("Password must be at least 8 characters"));
        QCOMPARE(m_backend.requests().size(), 0);
        page->newPasswordField()->setText(QStringLiteral("longenough"));
        page->confirmField()->setText(QStringLiteral("longenough"));
        QTest::mouseClick(page->resetButton(), Qt::LeftButton);
        QTRY_VERIFY(page->isResetDone());
        const QJsonObject sent = m_backend.lastRequest()->jsonObject();
        QCOMPARE(sent.value(QStringLiteral("email")).toString(), QStringLiteral("ann@example.com"));
        QCOMPARE(sent.value(QStringLiteral("token")).toString(), QStringLiteral("tok-secret-42"));
        QVERIFY(!test::logFileText().contains(QLatin1String("tok-secret-42")));

        // Back goes to "/login".
        QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(m_app.router->location(), QStringLiteral("/login"));
    }

    void resetFromLinkWithoutToken()
    {
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/auth/reset-password/verify"),
                     FakeResponse::json(400, QJsonObject{}));
        // A link without a token still opens the page. The failure appears only on submitting, and
        // its message points to the link, as the person typed no code that could be wrong.
        openApp(QStringLiteral("/reset-password?email=ann%40example.com"));
        auto *page = qobject_cast<ResetPasswordScreen *>(m_app.router->currentPage());
        QVERIFY(page);
        page->newPasswordField()->setText(QStringLiteral("longenough"));
        page->confirmField()->setText(QStringLiteral("longenough"));
        QTest::mouseClick(page->resetButton(), Qt::LeftButton);
        QTRY_VERIFY(!page->isLoading());
        QCOMPARE(page->errorMessage().value_or(QString()),
                 QStringLiteral("Failed to reset password. The link may be expired."));
    }

    // --- e-mail collection ---

    void emailValidation_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("Please enter a valid email address");
        // Blank input gets a message of its own, different from that for a malformed address. An
        // empty message column marks an address as valid.
        QTest::newRow("empty") << u"  "_s << u"Please enter your email address"_s;
        QTest::newRow("plain") << u"ann@example.com"_s << u""_s;
        QTest::newRow("blanks around") << u"  ann@example.com "_s << u""_s;
        QTest::newRow("dotted local, many labels") << u"ann.lee@mail.example.co.uk"_s << u""_s;
        QTest::newRow("plus tag") << u"ann+news@example.com"_s << u""_s;
        QTest::newRow("long top-level domain") << u"ann@example.travel"_s << u""_s;
        QTest::newRow("apostrophe") << u"o'neil@example.com"_s << u""_s;
        // The refused rows set the lower limits: the part after "@" needs a dot, the last label
        // needs two letters, and blanks are allowed around the address but not within it.
        QTest::newRow("no dot after @") << u"ann@localhost"_s << invalid;
        QTest::newRow("no @") << u"ann.example.com"_s << invalid;
        QTest::newRow("one-letter top level") << u"ann@example.c"_s << invalid;
        QTest::newRow("space inside") << u"ann lee@example.com"_s << invalid;
    }
    void emailValidation()
    {
        QFETCH(QString, email);
        QFETCH(QString, message);
        QCOMPARE(CollectEmailPage::validateEmail(email).value_or(QString()), message);
    }

    void collectEmailTwoSteps()
    {
        // Counts the sends, so that each one hands out a different key, first "vk1" and then
        // "vk2". This makes it visible later which of them the page uses.
        int key = 0;
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/oauth/verify-email"), [&](const test::FakeRequest &) {
            return FakeResponse::json(
                QJsonObject{{QStringLiteral("verificationKey"), QStringLiteral("vk%1").arg(++key)},
                            {QStringLiteral("message"), QStringLiteral("sent")}});
        });
        // The server decides by the code alone: "123456" brings tokens, anything else a 400. One
        // handler thus covers the wrong and the right attempt.
        m_backend.on(QStringLiteral("POST"), QStringLiteral("/oauth/verify-otp"), [](const test::FakeRequest &r) {
            if (r.jsonObject().value(QStringLiteral("otp")).toString() != QLatin1String("123456"))
                return FakeResponse::json(400, QJsonObject{{QStringLiteral("error"), QStringLiteral("bad code")}});
            return FakeResponse::json(tokensWith(userJson()));
        });
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/auth/me"), sessionAnswer(operatorSession()));
        openApp(QStringLiteral("/collect-email?state=st-9&isTemporary=true"));
        auto *page = qobject_cast<CollectEmailPage *>(m_app.router->currentPage());
        QVERIFY(page);
        QCOMPARE(page->layoutWidget()->title(), QStringLiteral("Complete Your Sign-In"));

        // The address is checked at the click and the error shown at the field, before a request
        // is made.
        page->emailField()->setText(QStringLiteral("ann@localhost"));
        QTest::mouseClick(page->sendButton(), Qt::LeftButton);
        QCOMPARE(page->emailField()->errorText().value_or(QString()),
                 QStringLiteral("Please enter a valid email address"));
        QCOMPARE(m_backend.requests().size(), 0);

        page->emailField()->setText(QStringLiteral(" ann+x@example.travel "));
        QTest::mouseClick(page->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(page->isCodeSent());
        QCOMPARE(page->verificationKey().value_or(QString()), QStringLiteral("vk1"));
        QCOMPARE(page->layoutWidget()->title(), QStringLiteral("Verify Your Email"));
        QCOMPARE(page->layoutWidget()->subtitle(),
                 QStringLiteral("Enter the verification code sent to ann+x@example.travel"));
        const QJsonObject sent = m_backend.lastRequest()->jsonObject();
        // The state from the page's URL goes back to the server under the name stateKey, which
        // ties the e-mail to the sign-in that was begun.
        QCOMPARE(sent.value(QStringLiteral("stateKey")).toString(), QStringLiteral("st-9"));
        QCOMPARE(sent.value(QStringLiteral("email")).toString(), QStringLiteral("ann+x@example.travel"));

        // The field holds six characters: of "1234567" the last one is cut off.
        page->codeField()->setText(QStringLiteral("1234567"));
        QCOMPARE(page->codeField()->text(), QStringLiteral("123456"));
        page->codeField()->setText(QString());
        // The button can be clicked with an empty code; the page then asks for it in a message.
        QTest::mouseClick(page->verifyButton(), Qt::LeftButton);
        QCOMPARE(page->errorMessage().value_or(QString()), QStringLiteral("Please enter the verification code"));

        // Back and send again: a new key.
        QTest::mouseClick(page->changeEmailButton(), Qt::LeftButton);
        // Going back clears the message that belonged to the code step but keeps the address, so
        // it can be corrected instead of typed again.
        QVERIFY(!page->isCodeSent());
        QVERIFY(!page->errorMessage());
        QCOMPARE(page->emailField()->text().trimmed(), QStringLiteral("ann+x@example.travel"));
        QTest::mouseClick(page->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(page->isCodeSent());
        QCOMPARE(page->verificationKey().value_or(QString()), QStringLiteral("vk2"));

        // A wrong code leaves the page in the code step with its key, so the next attempt needs no
        // new mail.
        page->codeField()->setText(QStringLiteral("000000"));
        QTest::mouseClick(page->verifyButton(), Qt::LeftButton);
        QTRY_VERIFY(!page->isLoading());
        QCOMPARE(page->errorMessage().value_or(QString()),
                 QStringLiteral("Invalid verification code. Please try again."));
        QVERIFY(page->isCodeSent());

        page->codeField()->setText(QStringLiteral("123456"));
        QTest::mouseClick(page->verifyButton(), Qt::LeftButton);
        QTRY_COMPARE(m_app.router->location(), QStringLiteral("/dashboard"));
        QVERIFY(AuthState::instance().isAuthenticated());
        QVERIFY(!AuthState::instance().signInInProgress());
        // The session was fetched after the code was verified (the shell may ask for more since).
        QVERIFY(!m_backend.requestsTo(QStringLiteral("GET"), QStringLiteral("/auth/me")).isEmpty());
        const auto otp = m_backend.requestsTo(QStringLiteral("POST"), QStringLiteral("/oauth/verify-otp"));
        // The key sent must be the one of the latest send. With "vk1" kept from the first round,
        // the code would be checked against a mail that was replaced.
        QCOMPARE(otp.last().jsonObject().value(QStringLiteral("verificationKey")).toString(), QStringLiteral("vk2"));
    }

    // --- layout ---

    void layoutColumnAndPainters()
    {
        openApp();
        // The window is made much wider than the column, so that its maximum width applies and not
        // the width at hand.
        m_app.window->resize(1600, 900);
        LoginScreen *page = login();
        // The resize reaches the layout through events, hence the wait. The card is narrower than
        // the column by the padding on both sides.
        QTRY_COMPARE(page->layoutWidget()->card()->width(), AuthLayout::kMaxColumnWidth - 2 * AuthLayout::kSidePadding);
        const QRect card = page->layoutWidget()->card()->geometry();
        // geometry() is in the parent's coordinates, while mapTo() expects the card's own, so the
        // top left corner is subtracted first. Half of 1600 is 800, and two pixels are allowed for
        // rounding.
        const int centre = page->layoutWidget()->card()->mapTo(m_app.window.get(), card.center() - card.topLeft()).x();
        QVERIFY(qAbs(centre - 800) <= 2);
        // Dots start at 20 and repeat every 40 in both directions. In a width of 100 that gives 20
        // and 60, as the next one at 100 would lie on the edge; in a height of 30 only the row at
        // 20 has room. The parentheses keep the commas of the braced list from splitting the
        // macro's arguments.
        QCOMPARE(AuthLayoutBackground::dotCentres(QSizeF(100, 30)), (QList<QPointF>{{20, 20}, {60, 20}}));
        // Lines are 8 apart and the end is left out: a height of 16 gives 0 and 8, but not 16.
        QCOMPARE(AuthLayoutBackground::lineRows(16), (QList<qreal>{0, 8}));
    }
};

// Lets a runner start this class by a plain function call. The QApplication has to exist already,
// since none is created here and the tests open widgets. The result is the one of qExec(): 0 when
// all tests passed, otherwise not 0.
int runAuthPagesTest(int argc, char *argv[])
{
    AuthPagesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_auth_pages.moc"
