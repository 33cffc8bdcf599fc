#pragma once

#include "platform/router/route_matcher.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

namespace solmek {

// Where a navigation ends after every redirect.
struct RouteResolution {
    RouterState state;               // of the final location; `error` set when no page shows
    std::optional<RouteMatch> match; // none: the error page shows
    int redirects = 0;
};

// Matching and redirects without widgets: the top-level redirect runs first for every
// location, then the redirects of the matched routes from the outermost inwards; a chain
// longer than the limit is an error.
class RouteResolver {
public:
    static constexpr int defaultRedirectLimit = 5;

    RouteResolver(QList<RouteDefinition> routes, RouteRedirect topLevelRedirect = {},
                  int redirectLimit = defaultRedirectLimit);

    std::optional<RouteMatch> match(const QUrl &uri) const { return RouteMatcher::match(m_routes, uri); }
    RouteResolution resolve(const QString &location, const QVariant &extra = {}, QWidget *context = nullptr) const;

    const QList<RouteDefinition> &routes() const { return m_routes; }

    static RouterState stateFor(const QUrl &uri, const std::optional<RouteMatch> &match, const QVariant &extra);

    static const QString notFoundError;
    static const QString tooManyRedirectsError;

private:
    std::optional<QString> redirectFor(const RouterState &state, const std::optional<RouteMatch> &match,
                                       QWidget *context) const;

    const QList<RouteDefinition> m_routes;
    RouteRedirect m_topLevelRedirect;
    int m_redirectLimit;
};

} // namespace solmek
