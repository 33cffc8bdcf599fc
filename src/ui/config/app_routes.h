#pragma once

#include "platform/router/route_definition.h"
#include "utils/role_based_navigation.h"

#include <QList>
#include <QString>

namespace solmek {

class CoreServices;

// The route table: the routes shown full window on the root navigator, then the shell
// route whose pages show inside the desktop shell. Matched in this order, first match wins.
class AppRoutes {
public:
    AppRoutes() = delete;

    // The pages it builds stand on `services`.
    static QList<RouteDefinition> routes(CoreServices &services);
    // The table over the process's services (for the tests that read it).
    static QList<RouteDefinition> routes();

    // The route-level redirect of a guarded route: a team member without the permission that
    // `basePath` needs goes home (with the refusal toast).
    static RouteRedirect permissionGuard(const QString &basePath);
    // A guard whose permitted navigation goes on to a fixed location.
    static RouteRedirect permissionGuardThen(const QString &basePath, const QString &target);
    // The redirect of the development routes ("/_dev/..."): a production build sends them to the
    // role's home.
    static RouteRedirect developmentOnly();
    // Gives every route without a redirect of its own whose full path is a path of the route
    // permission table, or lies below one, the guard of that path, so no guarded path is left
    // unchecked.
    static QList<RouteDefinition> withPermissionGuards(QList<RouteDefinition> routes, const QString &parentPath = {});

    // Where onboarding starts (open to signed-out users like every "/onboarding" path).
    static inline const QString &onboardingEntry = RoleBasedNavigation::onboardingEntry;
    // Object name of the shell route's navigator.
    static const QString shellNavigatorLabel;

private:
    static QList<RouteDefinition> rootRoutes(CoreServices &services);
    static QList<RouteDefinition> shellRoutes(CoreServices &services);
};

} // namespace solmek
