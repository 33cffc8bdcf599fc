#pragma once

#include "platform/router/route_definition.h"

#include <QWidget>

#include <type_traits>

#include <optional>

namespace solmek {
class CoreServices;
}

namespace solmek::route_builders {

// Short forms for the rows of the route table.
using T = PageTransitionKind;

inline RouteDefinition route(const QString &path, PageBuilder builder, T transition = T::platformDefault,
                             QList<RouteDefinition> subRoutes = {})
{
    return RouteDefinition::page(path, std::move(builder), transition, std::move(subRoutes));
}

// A route that shows nothing and sends every navigation where `redirect` says.
inline RouteDefinition redirectRoute(const QString &path, RouteRedirect redirect)
{
    RouteDefinition definition;
    definition.path = path;
    definition.redirect = std::move(redirect);
    return definition;
}

// A page built with no arguments.
template <typename Page>
PageBuilder page()
{
    return [](const RouterState &) -> QWidget * { return new Page; };
}

// A page built on the services (which outlive every page the router builds).
template <typename Page>
PageBuilder page(CoreServices &services)
{
    static_assert(std::is_constructible_v<Page, CoreServices &>);
    return [services = &services](const RouterState &) -> QWidget * { return new Page(*services); };
}

// A page built on the services from one path parameter.
template <typename Page>
PageBuilder byParameter(CoreServices &services, const QString &name)
{
    return [services = &services, name](const RouterState &state) -> QWidget * {
        return new Page(*services, state.pathParameter(name));
    };
}

// A page built from one path parameter.
template <typename Page>
PageBuilder byParameter(const QString &name)
{
    return [name](const RouterState &state) -> QWidget * { return new Page(state.pathParameter(name)); };
}

// A page built from two path parameters.
template <typename Page>
PageBuilder byParameters(const QString &first, const QString &second)
{
    return [first, second](const RouterState &state) -> QWidget * {
        return new Page(state.pathParameter(first), state.pathParameter(second));
    };
}

// A page built on the services from two path parameters.
template <typename Page>
PageBuilder byParameters(CoreServices &services, const QString &first, const QString &second)
{
    return [services = &services, first, second](const RouterState &state) -> QWidget * {
        return new Page(*services, state.pathParameter(first), state.pathParameter(second));
    };
}

} // namespace solmek::route_builders
