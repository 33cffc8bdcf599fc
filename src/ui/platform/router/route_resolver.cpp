/*
 * Follows a location through matching and redirects until no redirect points elsewhere or the
 * limit is hit. Each round matches the location, builds its state and asks the redirects, which
 * see that state. Results hold pointers into the resolver's own route list, so they must not
 * outlive it.
 */
#include "platform/router/route_resolver.h"

#include <QDebug>

namespace solmek {

const QString RouteResolver::notFoundError = QStringLiteral("no route matches the location");
const QString RouteResolver::tooManyRedirectsError = QStringLiteral("too many redirects");

RouteResolver::RouteResolver(QList<RouteDefinition> routes, RouteRedirect topLevelRedirect, int redirectLimit)
    : m_routes(std::move(routes)), m_topLevelRedirect(std::move(topLevelRedirect)), m_redirectLimit(redirectLimit)
{
}

RouterState RouteResolver::stateFor(const QUrl &uri, const std::optional<RouteMatch> &match, const QVariant &extra)
{
    RouterState state;
    state.uri = uri;
    state.extra = extra;
    if (match) {
        state.pathParameters = match->pathParameters;
        state.fullPath = match->fullPath;
        state.matchedLocation = match->matchedLocation;
        // The key leaves out the query, so locations that differ only there share one key.
        state.pageKey = match->matchedLocation;
    } else {
        state.matchedLocation = normalizedRouterLocation(QUrl(uri.path(QUrl::FullyEncoded)));
        // Keys of matched pages begin with a slash, so this prefix keeps the two kinds apart.
        state.pageKey = QStringLiteral("error:") + state.matchedLocation;
        state.error = notFoundError;
    }
    return state;
}

std::optional<QString> RouteResolver::redirectFor(const RouterState &state, const std::optional<RouteMatch> &match,
                                                  QWidget *context) const
{
    const QString here = normalizedRouterLocation(state.uri);
    // Both sides are compared in normalized form. A redirect to the current location counts as
    // none; otherwise a rule that sends its own target to itself would run into the limit.
    auto elsewhere = [&here](const std::optional<QString> &target) {
        return target && normalizedRouterLocation(parseRouterLocation(*target)) != here;
    };
    if (m_topLevelRedirect) {
        const auto target = m_topLevelRedirect(context, state);
        if (elsewhere(target))
            return target;
    }
    // A location without a match has still been offered to the top-level redirect above, with the
    // error already set in its state.
    if (match) {
        // A redirect that keeps the location lets the next, inner route have its say.
        for (const RouteDefinition *route : match->chain) {
            if (!route->redirect)
                continue;
            const auto target = route->redirect(context, state);
            if (elsewhere(target))
                return target;
        }
    }
    return std::nullopt;
}

RouteResolution RouteResolver::resolve(const QString &location, const QVariant &extra, QWidget *context) const
{
    const QUrl requested = parseRouterLocation(location);
    QUrl uri = requested;
    RouteResolution resolution;
    // The same extra value goes along to each new location.
    for (;;) {
        resolution.match = match(uri);
        resolution.state = stateFor(uri, resolution.match, extra);
        const auto target = redirectFor(resolution.state, resolution.match, context);
        if (!target)
            return resolution;
        // Checked before counting: with a limit of 5, five redirects are followed and a sixth
        // target gives the error. This also ends circles such as A to B to A.
        if (resolution.redirects == m_redirectLimit) {
            qDebug().noquote() << QStringLiteral("[Router] Too many redirects, starting at ") + requested.path();
            RouteResolution failed;
            // The failure is reported for the location first asked for, without a match, so that
            // the error page shows.
            failed.state = stateFor(requested, std::nullopt, extra);
            failed.state.error = tooManyRedirectsError;
            failed.redirects = resolution.redirects;
            return failed;
        }
        ++resolution.redirects;
        uri = parseRouterLocation(*target);
    }
}

} // namespace solmek
