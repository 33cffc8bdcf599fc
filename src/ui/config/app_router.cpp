/*
 * Assembles the router's configuration and decides, for each navigation, whether a user may stay
 * on a location or is sent elsewhere. The router starts on "/login" whatever the auth state is;
 * the redirect then moves a signed-in user on to the home route. Because the router refreshes on
 * AuthState changes, signing in or out moves the user without any page having to navigate.
 */
#include "config/app_router.h"

#include "app/core_services.h"
#include "config/app_routes.h"
#include "services/auth/auth_state.h"
#include "services/logging/file_logger.h"
#include "utils/role_based_navigation.h"
#include "widgets/not_found_page.h"

#include <QDebug>

namespace solmek {

QString AppRouter::getInitialLocation(CoreServices &services)
{
    try {
        // The result is not used and a standard exception is only logged, so the first location is
        // the same either way.
        services.notifications();
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AppRouter] ⚠️ Error checking for pending notification: ") +
                                  QString::fromUtf8(e.what());
    }
    qDebug().noquote() << QStringLiteral("[AppRouter] 🚀 Normal app launch, initial route: /login");
    return QStringLiteral("/login");
}

bool AppRouter::isPublicPath(const QString &fullPath)
{
    // "/reset-password" is opened from the e-mailed link, by a user who cannot sign in yet.
    return fullPath == QLatin1String("/contact") || fullPath == QLatin1String("/help") ||
           fullPath == QLatin1String("/reset-password");
}

std::optional<QString> AppRouter::redirect(const AuthState &auth, QWidget *context, const RouterState &state)
{
    const bool loggedIn = auth.isAuthenticated();
    // The matched pattern, never the location: it carries no query (and so no reset token).
    const QString &path = state.fullPath;

    if (path == QLatin1String("/"))
        return loggedIn ? RoleBasedNavigation::getHomeRouteSync(context) : QStringLiteral("/login");
    const bool isLogin = path == QLatin1String("/login");
    if (loggedIn) {
        // While a sign-in is still in progress the user stays on "/login", even though already
        // authenticated. Returning none means the location is kept.
        if (isLogin && !auth.signInInProgress())
            return RoleBasedNavigation::getHomeRouteSync(context);
        return std::nullopt;
    }
    // The prefix tests cover whole families, such as "/onboarding/goals", while the public paths
    // must match exactly. "/post-auth-choice" is in neither group, so a signed-out user is sent to
    // "/login".
    if (isLogin || path.startsWith(QLatin1String("/onboarding")) || path.startsWith(QLatin1String("/collect-email")) ||
        isPublicPath(path))
        return std::nullopt;
    FileLogger::logDetached(QStringLiteral("[ROUTER] Redirecting to /login: fullPath=") + path +
                            QStringLiteral(" loggedIn=false"));
    return QStringLiteral("/login");
}

std::unique_ptr<UrlRouter> AppRouter::createRouter(CoreServices &services, QWidget *parent)
{
    AuthState &auth = services.authState();
    UrlRouter::Config config;
    config.routes = AppRoutes::routes(services);
    config.initialLocation = getInitialLocation(services);
    // Holds a reference to the AuthState rather than a copy of its value, so each run sees the
    // current sign-in state.
    config.redirect = [&auth](QWidget *context, const RouterState &state) { return redirect(auth, context, state); };
    config.errorPageBuilder = [](const RouterState &state) -> QWidget * { return new NotFoundPage(state.location()); };
    auto router = std::make_unique<UrlRouter>(std::move(config), parent);
    router->refreshOn(&auth, &AuthState::changed);
    return router;
}

} // namespace solmek
