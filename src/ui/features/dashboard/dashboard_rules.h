#pragma once

#include "models/home_widget.h"
#include "models/widget_preview.h"

#include <QList>
#include <QString>

#include <optional>

namespace solmek {

class DashboardConfigViewModel;
class ScreenContextRegistry;
class WidgetOrchestrator;

enum class DashboardViewMode { briefing, grid, list };

// The decisions of the dashboard page that need no widget: order, sizes, columns, moves and
// what a route text leads to.
namespace DashboardRules {

inline constexpr const char *viewModeKey = "dashboard.view_mode";
inline constexpr int unplacedOrder = 999999;

QString viewModeName(DashboardViewMode mode);
// None for a word that names no mode.
std::optional<DashboardViewMode> viewModeFromName(const QString &name);
DashboardViewMode nextViewMode(DashboardViewMode mode);
// "Grid", "List", "Briefing".
QString viewModeLabel(DashboardViewMode mode);

// The metadata's non-empty "shapeId", else the orchestrator's shape of the card's module.
std::optional<QString> shapeIdFor(const HomeWidget &card, const WidgetOrchestrator *orchestrator);
// The first analytics card, then the first conversations card, then the rest as they came.
QList<HomeWidget> pinAnalytics(const QList<HomeWidget> &cards);
// Hidden shapes dropped, the rest by the layout's order (stable); unplaced cards last.
QList<HomeWidget> orderForRender(const QList<HomeWidget> &cards, const DashboardConfigViewModel &layout,
                                 const WidgetOrchestrator *orchestrator);
// The stored size when the card supports it, else medium when supported, else small.
WidgetTileSize sizeFor(const HomeWidget &card, const std::optional<QString> &shapeId,
                       const DashboardConfigViewModel &layout);
int gridColumnsFor(int width);
// The dragged card lands just before the card it was dropped on.
QList<HomeWidget> moveTile(const QList<HomeWidget> &cards, int from, int to);
// The registry "dashboard" in step with the shown cards, keyed by shape id, else card id.
void syncRegistry(ScreenContextRegistry &registry, const QList<HomeWidget> &cards,
                  const WidgetOrchestrator *orchestrator);

enum class RouteTarget { ignore, browser, push };
// http(s) goes to the browser, one leading "/" is an app route; anything else is ignored.
RouteTarget routeTargetOf(const QString &route);

} // namespace DashboardRules

} // namespace solmek
