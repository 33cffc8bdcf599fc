/*
 * Brings the process-wide singletons into a known state for each test case and mounts the real
 * shell around plain label pages. A case calls resetShellState first, because it drops the
 * backend's routes; the answers a case needs are registered after it. ShellWindow then builds a
 * router on a window that holds the root scope, and its destructor waits for the network to
 * settle, so late requests stay out of the next case's record.
 */
#include "shell_chrome_fixture.h"

#include "app/service_locator.h"
#include "models/session_context.h"
#include "platform/preferences.h"
#include "services/auth/auth_service.h"
#include "services/dashboard/menu_counts_bus.h"
#include "shell/desktop_shell_v2.h"
#include "state/shell_chrome_state.h"
#include "test_env.h"
#include "test_records.h"
#include "test_widgets.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::test {

FakeBackend &shellBackend()
{
    // Created on first use and never deleted, so the reference stays valid even while other
    // statics are destroyed at exit.
    static FakeBackend *backend = new FakeBackend();
    return *backend;
}

FakeResponse countsAnswer(const QJsonObject &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"ok"_s}, {u"data"_s, data}});
}

void resetShellState()
{
    clearTestFiles();
    MenuCountsBus::instance().resetForTesting();
    ShellChromeState::resetForTesting();
    Preferences::setValue(AuthService::credentialResetDoneKey, true);
    AuthService &auth = ServiceLocator::instance().authService();
    auth.resetForTesting();
    // waitFor blocks until the coroutine has finished, so the tokens are stored before the session
    // context is set.
    QCoro::waitFor(auth.storeTokenPair(u"access-1"_s, u"refresh-1"_s, 3600));
    auth.setSessionContextForTesting(SessionContext::fromJson(QJsonObject{
        {u"userId"_s, u"U1"_s},
        {u"hasOwnWorkspace"_s, true},
        {u"teamMemberships"_s, QJsonArray{membershipJson(u"L1"_s, u"Alpha"_s, QJsonObject{{u"task_view"_s, true}})}}}));
    FakeBackend &backend = shellBackend();
    // Must come before the route below, which would otherwise be dropped too; clearing the
    // requests makes request counts start at zero.
    backend.clearRoutes();
    backend.clearRequests();
    backend.on(u"GET"_s, u"/user/operates-subjects"_s,
               FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}}));
}

void signInAs(const QString &name, const QString &email, const QString &role)
{
    User user;
    user.id = u"U1"_s;
    user.email = email;
    // A null name leaves the field unset, whereas an empty but non-null one is stored as an empty
    // name.
    if (!name.isNull())
        user.name = name;
    user.role = role;
    ServiceLocator::instance().authService().setCurrentUserForTesting(user);
}

ShellWindow::ShellWindow(const QStringList &paths, const QString &initial, QSize size)
{
    holdRootScope(window.get(), scope.get());
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    QList<RouteDefinition> pages;
    for (const QString &path : paths) {
        // The path is captured by value because the builder runs when a location is opened, after
        // the loop variable is gone.
        pages.append(RouteDefinition::page(path, [path](const RouterState &) -> QWidget * {
            auto *page = new QLabel(path);
            page->setObjectName(u"page"_s);
            return page;
        }));
    }
    UrlRouter::Config config;
    config.routes = {
        RouteDefinition::page(u"/login"_s, [](const RouterState &) -> QWidget * { return new QLabel(u"/login"_s); }),
        RouteDefinition::shell(u"shell"_s, DesktopShellV2::buildForRoute, pages)};
    config.initialLocation = initial;
    router = std::make_unique<UrlRouter>(config, window.get());
    layout->addWidget(router->rootNavigator());
    window->resize(size);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

ShellWindow::~ShellWindow()
{
    // Explicit resets, because the members' own destruction would come only after this body, and
    // settleNetwork has to run once the shell is gone.
    router.reset();
    window.reset();
    scope.reset();
    // The shell's first-frame restores and the counts reach the backend before the next case.
    settleNetwork(shellBackend());
}

DesktopShellV2 *ShellWindow::shell() const
{
    // Climbs from the nested navigator through its parents to the shell frame; null when there is
    // none above it.
    for (QWidget *w = router->shellNavigator(); w; w = w->parentWidget()) {
        if (auto *frame = qobject_cast<DesktopShellV2 *>(w))
            return frame;
    }
    return nullptr;
}

void ShellWindow::go(const QString &location) { router->go(location); }

} // namespace solmek::test
