/*
 * Builds the rows of a route table: pages, plain redirects and shells that frame their sub-routes.
 * Each function fills only the fields its kind of row needs, and the matcher and resolver later
 * tell the kinds apart by those fields.
 */
#include "platform/router/route_definition.h"

namespace solmek {

RouteDefinition RouteDefinition::page(const QString &path, PageBuilder builder, PageTransitionKind transition,
                                      QList<RouteDefinition> subRoutes)
{
    RouteDefinition route;
    route.path = path;
    route.builder = std::move(builder);
    route.transition = transition;
    route.subRoutes = std::move(subRoutes);
    return route;
}

RouteDefinition RouteDefinition::redirectTo(const QString &path, const QString &target)
{
    RouteDefinition route;
    route.path = path;
    // The lambda keeps its own copy of the target. Having a redirect is enough for the matcher to
    // accept this route without a builder.
    route.redirect = [target](QWidget *, const RouterState &) -> std::optional<QString> { return target; };
    return route;
}

RouteDefinition RouteDefinition::shell(const QString &navigatorLabel, ShellBuilder builder,
                                       QList<RouteDefinition> subRoutes)
{
    RouteDefinition route;
    route.isShell = true;
    route.navigatorLabel = navigatorLabel;
    route.shellBuilder = std::move(builder);
    route.subRoutes = std::move(subRoutes);
    return route;
}

RouteDefinition RouteDefinition::withRedirect(RouteRedirect to) const
{
    // Works on a copy, so the original row is unchanged; a redirect it already had is replaced,
    // not combined.
    RouteDefinition route = *this;
    route.redirect = std::move(to);
    return route;
}

} // namespace solmek
