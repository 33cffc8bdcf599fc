/*
 * Finds the first route that covers a location by a depth-first search with backtracking. The
 * chain and parameters grow on the way down and are restored when a branch fails. The chain points
 * into the caller's route list, which must outlive the match.
 */
#include "platform/router/route_matcher.h"

namespace solmek {

namespace {

bool matchIn(const QList<RouteDefinition> &routes, const QStringList &segments, int offset,
             const QString &parentPattern, RouteMatch &acc)
{
    for (const RouteDefinition &route : routes) {
        if (route.isShell) {
            // A shell uses up no segments, so its sub-routes continue at the same offset and under
            // the same parent pattern.
            acc.chain.append(&route);
            if (matchIn(route.subRoutes, segments, offset, parentPattern, acc))
                return true;
            acc.chain.removeLast();
            continue;
        }
        const auto prefix = route.pattern().matchPrefix(segments, offset);
        if (!prefix)
            continue;
        const QString full = RoutePattern::join(parentPattern, route.path);
        // A whole copy is kept because an inner parameter may overwrite an outer one of the same
        // name; removing the new keys would not bring the old value back.
        const QHash<QString, QString> before = acc.pathParameters;
        acc.chain.append(&route);
        acc.pathParameters.insert(prefix->parameters);
        const int end = offset + prefix->consumed;
        // For /team/member/42, "/team" ends at 1 of 3 segments, so the search goes on below it,
        // where "member/:userId" reaches 3. A route with neither builder nor redirect only groups
        // its sub-routes.
        if (end == segments.size() && (route.builder || route.redirect)) {
            acc.fullPath = full;
            return true;
        }
        if (matchIn(route.subRoutes, segments, end, full, acc))
            return true;
        acc.chain.removeLast();
        acc.pathParameters = before;
    }
    return false;
}

} // namespace

const RouteDefinition *RouteMatch::shell() const
{
    for (qsizetype i = chain.size() - 1; i >= 0; --i) {
        if (chain.at(i)->isShell)
            return chain.at(i);
    }
    return nullptr;
}

std::optional<RouteMatch> RouteMatcher::match(const QList<RouteDefinition> &routes, const QUrl &uri)
{
    const QStringList segments = RoutePattern::locationSegments(uri.path(QUrl::FullyEncoded));
    RouteMatch acc;
    if (!matchIn(routes, segments, 0, QString(), acc))
        return std::nullopt;
    QString location;
    for (const QString &segment : segments)
        location += QLatin1Char('/') + segment;
    acc.matchedLocation = location.isEmpty() ? QStringLiteral("/") : location;
    return acc;
}

} // namespace solmek
