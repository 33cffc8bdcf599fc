#pragma once

#include "platform/router/page_transition_kind.h"
#include "platform/router/route_pattern.h"
#include "platform/router/router_state.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace solmek {

class RouterNavigator;

// Builds the page of a location; the navigator takes ownership of the widget.
using PageBuilder = std::function<QWidget *(const RouterState &state)>;
// Builds the frame of a shell route around the navigator that shows its sub-routes' pages;
// the frame must take the navigator into its layout.
using ShellBuilder = std::function<QWidget *(const RouterState &state, RouterNavigator *navigator)>;
// A location to go to instead, or nothing to let the navigation through. `context` is the
// widget the router shows its pages in (null in widget-free use).
using RouteRedirect = std::function<std::optional<QString>(QWidget *context, const RouterState &state)>;

// One row of a route table. A path route matches its pattern (absolute at the top and
// directly inside a shell, relative below another path route); a shell route has no path
// and shows the pages of its sub-routes inside the frame its builder makes.
struct RouteDefinition {
    QString path;
    PageBuilder builder;
    RouteRedirect redirect;
    PageTransitionKind transition = PageTransitionKind::platformDefault;
    QList<RouteDefinition> subRoutes;

    bool isShell = false;
    ShellBuilder shellBuilder;
    QString navigatorLabel; // object name of a shell's navigator

    RoutePattern pattern() const { return RoutePattern(path); }

    static RouteDefinition page(const QString &path, PageBuilder builder,
                                PageTransitionKind transition = PageTransitionKind::platformDefault,
                                QList<RouteDefinition> subRoutes = {});
    // A route that shows nothing and always sends the navigation elsewhere.
    static RouteDefinition redirectTo(const QString &path, const QString &target);
    static RouteDefinition shell(const QString &navigatorLabel, ShellBuilder builder, QList<RouteDefinition> subRoutes);

    RouteDefinition withRedirect(RouteRedirect to) const;
};

} // namespace solmek
