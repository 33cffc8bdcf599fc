#pragma once

#include "platform/router/route_definition.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace solmek {

// The routes a location matched, from the outermost (a shell, a parent route) inwards.
struct RouteMatch {
    QList<const RouteDefinition *> chain;
    QHash<QString, QString> pathParameters;
    QString fullPath;
    QString matchedLocation;

    const RouteDefinition *route() const { return chain.isEmpty() ? nullptr : chain.last(); }
    // The innermost shell route around the page, or null for a page of the root navigator.
    const RouteDefinition *shell() const;
};

// First match in listed order, depth first: a route whose pattern covers the whole path
// wins; one that covers only the start of it is tried with its sub-routes.
class RouteMatcher {
public:
    static std::optional<RouteMatch> match(const QList<RouteDefinition> &routes, const QUrl &uri);
};

} // namespace solmek
