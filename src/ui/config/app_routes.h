#pragma once

#include "platform/router/route_definition.h"

#include <QList>
#include <QString>

namespace solmek {

// The route table: the routes shown full window on the root navigator, then the shell
// route whose pages show inside the desktop shell. Matched in this order, first match wins.
class AppRoutes {
public:
    AppRoutes() = delete;

    static QList<RouteDefinition> routes();

    // Where onboarding starts (open to signed-out users like every "/onboarding" path).
    static const QString onboardingEntry;
    // Object name of the shell route's navigator.
    static const QString shellNavigatorLabel;

private:
    static QList<RouteDefinition> rootRoutes();
    static QList<RouteDefinition> shellRoutes();
};

} // namespace solmek
