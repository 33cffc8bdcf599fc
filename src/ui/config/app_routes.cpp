#include "config/app_routes.h"

#include "pages/auth/collect_email_page.h"
#include "pages/auth/login_screen.h"
#include "pages/auth/reset_password_screen.h"
#include "pages/common/placeholder_page.h"
#include "pages/team/team_switching_page.h"
#include "platform/router/router_navigator.h"
#include "utils/permission_utils.h"
#include "utils/role_based_navigation.h"

#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

const QString AppRoutes::onboardingEntry = QStringLiteral("/onboarding/entry");
const QString AppRoutes::shellNavigatorLabel = QStringLiteral("shell");

namespace {

constexpr char32_t automationGlyph = 0xE1BB;

// Pages whose own screens are still to come show as placeholders under their title.
PageBuilder placeholder(const QString &title)
{
    return [title](const RouterState &) -> QWidget * { return new PlaceholderPage(title, automationGlyph); };
}

using T = PageTransitionKind;

// The frame around the shell's pages until the desktop shell takes the navigator.
QWidget *buildShellFrame(const RouterState &, RouterNavigator *navigator)
{
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("shellFrame"));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator);
    return frame;
}

QWidget *buildResetPassword(const RouterState &state)
{
    // The back action goes to "/login" only while the page is still shown.
    auto shown = std::make_shared<QPointer<QWidget>>();
    auto *page = new ResetPasswordScreen(state.queryParameter(QStringLiteral("email"), QString()),
                                         state.queryParameter(QStringLiteral("token"), QString()), [shown] {
                                             if (*shown)
                                                 RoleBasedNavigation::go(*shown, QStringLiteral("/login"));
                                         });
    *shown = page;
    return page;
}

QString joinPath(const QString &parent, const QString &path)
{
    if (path.startsWith(QLatin1Char('/')) || parent.isEmpty())
        return path;
    return parent.endsWith(QLatin1Char('/')) ? parent + path : parent + QLatin1Char('/') + path;
}

} // namespace

RouteRedirect AppRoutes::permissionGuard(const QString &basePath)
{
    return [basePath](QWidget *context, const RouterState &) -> std::optional<QString> {
        return PermissionUtils::checkRoutePermission(
            RoleBasedNavigation::teamContextOf(context), basePath,
            [context] { return RoleBasedNavigation::getHomeRouteSync(context); }, context);
    };
}

QList<RouteDefinition> AppRoutes::withPermissionGuards(QList<RouteDefinition> routes, const QString &parentPath)
{
    for (RouteDefinition &route : routes) {
        const QString fullPath = route.isShell ? parentPath : joinPath(parentPath, route.path);
        if (!route.isShell && !route.redirect && PermissionUtils::getRequiredPermission(fullPath))
            route.redirect = permissionGuard(fullPath);
        route.subRoutes = withPermissionGuards(route.subRoutes, fullPath);
    }
    return routes;
}

QList<RouteDefinition> AppRoutes::routes()
{
    QList<RouteDefinition> all = rootRoutes();
    all.append(RouteDefinition::shell(shellNavigatorLabel, buildShellFrame, shellRoutes()));
    return withPermissionGuards(all);
}

QList<RouteDefinition> AppRoutes::rootRoutes()
{
    return {
        // The top-level redirect always answers for "/"; this only backs it up.
        RouteDefinition::redirectTo(QStringLiteral("/"), QStringLiteral("/login")),
        RouteDefinition::page(QStringLiteral("/login"), [](const RouterState &) -> QWidget * { return new LoginScreen; }),
        RouteDefinition::page(QStringLiteral("/collect-email"),
                              [](const RouterState &state) -> QWidget * {
                                  return new CollectEmailPage(state.queryParameter(QStringLiteral("state"), QString()));
                              }),
        RouteDefinition::page(QStringLiteral("/contact"), placeholder(QStringLiteral("Contact")), T::platformAware),
        RouteDefinition::redirectTo(QStringLiteral("/help"), QStringLiteral("/contact")),
        RouteDefinition::page(QStringLiteral("/reset-password"), buildResetPassword),
        RouteDefinition::page(onboardingEntry, placeholder(QStringLiteral("Onboarding")), T::fade),
        RouteDefinition::page(QStringLiteral("/onboarding/welcome"), placeholder(QStringLiteral("Welcome")), T::fade),
    };
}

QList<RouteDefinition> AppRoutes::shellRoutes()
{
    const RouteRedirect tasksGuard = permissionGuard(QStringLiteral("/tasks"));
    return {
        RouteDefinition::page(QStringLiteral("/dashboard"), placeholder(QStringLiteral("Dashboard")), T::fade),
        RouteDefinition::page(QStringLiteral("/onboarding"), placeholder(QStringLiteral("Onboarding")), T::scale),
        RouteDefinition::page(QStringLiteral("/tasks"), placeholder(QStringLiteral("Tasks")), T::fade)
            .withRedirect(tasksGuard),
        RouteDefinition::page(QStringLiteral("/tasks/:taskId"), placeholder(QStringLiteral("Task")), T::fade)
            .withRedirect(tasksGuard),
        RouteDefinition::page(QStringLiteral("/team-selector"), placeholder(QStringLiteral("Choose a team"))),
        RouteDefinition::redirectTo(QStringLiteral("/supporter-home"), QStringLiteral("/unified-home")),
        RouteDefinition::page(QStringLiteral("/unified-home"), placeholder(QStringLiteral("Home"))),
        RouteDefinition::page(QStringLiteral("/switching"), TeamSwitchingPage::fromRoute),
    };
}

} // namespace solmek
