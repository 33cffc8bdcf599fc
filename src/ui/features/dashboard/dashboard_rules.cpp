/*
 * Turns cards, the saved layout and the orchestrator's providers into an order, a size, a column
 * count or a route target, and keeps nothing between calls. shapeIdFor is the join between them:
 * orderForRender and syncRegistry both use it to find the key under which a card is known, and
 * sizeFor takes such an id from its caller. orderForRender follows the layout once that is loaded
 * and falls back to pinAnalytics until then. syncRegistry is the one function here that changes
 * something it is given, the registry.
 */
#include "features/dashboard/dashboard_rules.h"

#include "models/widget_customization.h"
#include "services/dashboard/widget_orchestrator.h"
#include "state/screen_context_registry.h"
#include "view_models/dashboard_config_view_model.h"

#include <QHash>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace solmek::DashboardRules {

// Briefing shares the return after the switch with a value outside the enum, so the result is
// never empty.
QString viewModeName(DashboardViewMode mode)
{
    switch (mode) {
    case DashboardViewMode::grid: return QStringLiteral("grid");
    case DashboardViewMode::list: return QStringLiteral("list");
    case DashboardViewMode::briefing: break;
    }
    return QStringLiteral("briefing");
}

// Compares against viewModeName itself, so the two directions cannot drift apart. The match is
// exact: "grid" gives grid, "Grid" gives none. A new mode has to join this list as well, or its
// name is not recognised.
std::optional<DashboardViewMode> viewModeFromName(const QString &name)
{
    for (const DashboardViewMode mode : {DashboardViewMode::briefing, DashboardViewMode::grid, DashboardViewMode::list})
        if (viewModeName(mode) == name)
            return mode;
    return std::nullopt;
}

// A closed cycle: briefing, grid, list, then briefing again.
DashboardViewMode nextViewMode(DashboardViewMode mode)
{
    switch (mode) {
    case DashboardViewMode::briefing: return DashboardViewMode::grid;
    case DashboardViewMode::grid: return DashboardViewMode::list;
    case DashboardViewMode::list: break;
    }
    return DashboardViewMode::briefing;
}

QString viewModeLabel(DashboardViewMode mode)
{
    switch (mode) {
    case DashboardViewMode::grid: return QStringLiteral("Grid");
    case DashboardViewMode::list: return QStringLiteral("List");
    case DashboardViewMode::briefing: break;
    }
    return QStringLiteral("Briefing");
}

std::optional<QString> shapeIdFor(const HomeWidget &card, const WidgetOrchestrator *orchestrator)
{
    if (card.metadata) {
        // A missing key or a value that is not text fails isString and falls through to the
        // orchestrator, as does an empty string.
        const QJsonValue shape = card.metadata->value(QStringLiteral("shapeId"));
        if (shape.isString() && !shape.toString().isEmpty())
            return shape.toString();
    }
    if (!orchestrator)
        return std::nullopt;
    // The whole id is tried first, so a card whose id has a shape of its own does not take that of
    // a provider with a shorter, matching prefix. The loop below ends at the first provider that
    // fits, even when that module has no shape.
    if (std::optional<QString> exact = orchestrator->getShapeIdForModule(card.id))
        return exact;
    // A card id begins with its module's id: the shape of the provider the orchestrator
    // routes the card to (the first in priority order whose module id starts the card id).
    for (const auto &provider : orchestrator->providers())
        if (card.id.startsWith(provider->moduleId()))
            return orchestrator->getShapeIdForModule(provider->moduleId());
    // With no shape a card is unplaced in orderForRender, cannot be hidden there, and goes into
    // the registry under its own id.
    return std::nullopt;
}

// With the ids tasks, conversations-1, analytics-1, analytics-2 the result is analytics-1,
// conversations-1, tasks, analytics-2: one card per prefix moves up, and a second analytics card
// keeps its place among the rest.
QList<HomeWidget> pinAnalytics(const QList<HomeWidget> &cards)
{
    QList<HomeWidget> out;
    QList<qsizetype> taken;
    for (const QString &prefix : {QStringLiteral("analytics"), QStringLiteral("conversations")}) {
        for (qsizetype i = 0; i < cards.size(); ++i) {
            // Positions are remembered rather than ids, so two cards with the same id both reach
            // the result, once each.
            if (cards.at(i).id.startsWith(prefix) && !taken.contains(i)) {
                out.append(cards.at(i));
                taken.append(i);
                break;
            }
        }
    }
    for (qsizetype i = 0; i < cards.size(); ++i)
        if (!taken.contains(i))
            out.append(cards.at(i));
    return out;
}

QList<HomeWidget> orderForRender(const QList<HomeWidget> &cards, const DashboardConfigViewModel &layout,
                                 const WidgetOrchestrator *orchestrator)
{
    // Nothing is dropped on this path, as no hidden flags are read before the layout is loaded.
    if (!layout.isLoaded())
        return pinAnalytics(cards);
    // A shape that occurs twice keeps the order of its last entry.
    QHash<QString, int> orderOf;
    for (const WidgetCustomization &entry : layout.visibleCustomizations())
        orderOf.insert(entry.shapeId, entry.order);
    QSet<QString> hidden;
    for (const WidgetCustomization &entry : layout.customizations())
        if (entry.hidden)
            hidden.insert(entry.shapeId);

    QList<std::pair<int, HomeWidget>> placed;
    for (const HomeWidget &card : cards) {
        const std::optional<QString> shape = shapeIdFor(card, orchestrator);
        // Only a card with a shape can be hidden; the layout has no other handle on it.
        if (shape && hidden.contains(*shape))
            continue;
        // With orders A 2 and B 0, and no entry for C, the pairs are (2, A), (0, B), (999999, C)
        // and the result is B, A, C. A layout order above unplacedOrder would sort behind the
        // unplaced cards.
        placed.append({shape ? orderOf.value(*shape, unplacedOrder) : unplacedOrder, card});
    }
    // Stable at any count, so equal orders keep the orchestrator's priority order.
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<HomeWidget> out;
    out.reserve(placed.size());
    for (auto &entry : placed)
        out.append(std::move(entry.second));
    return out;
}

WidgetTileSize sizeFor(const HomeWidget &card, const std::optional<QString> &shapeId,
                       const DashboardConfigViewModel &layout)
{
    const QSet<WidgetTileSize> supported = card.supportedSizes();
    // A missing shape id, a shape without an entry and a stored size the card does not support all
    // end at the same default below.
    if (shapeId) {
        if (const std::optional<WidgetCustomization> entry = layout.findByShapeId(*shapeId)) {
            const WidgetTileSize stored = widgetTileSizeFromName(toWire(entry->size));
            if (supported.contains(stored))
                return stored;
        }
    }
    return supported.contains(WidgetTileSize::medium) ? WidgetTileSize::medium : WidgetTileSize::small;
}

// The limits are inclusive: 639 gives one column, 640 and 999 give two, 1000 gives three.
int gridColumnsFor(int width)
{
    if (width >= 1000)
        return 3;
    if (width >= 640)
        return 2;
    return 1;
}

// For A, B, C, D, moving 0 to 2 gives B, A, C, D, and moving 3 to 1 gives A, D, B, C. Moving 0 to
// 1 changes nothing, because A already stands just before B; one step later therefore takes to =
// from + 2.
QList<HomeWidget> moveTile(const QList<HomeWidget> &cards, int from, int to)
{
    if (from == to || from < 0 || from >= cards.size())
        return cards;
    QList<HomeWidget> out = cards;
    const HomeWidget dragged = out.takeAt(from);
    // Taking the card out shifts those behind it down by one, so a target further on has to shift
    // too.
    int target = from < to ? to - 1 : to;
    // The size is already one smaller here. A target past the end appends the card, a negative one
    // puts it first.
    target = std::clamp(target, 0, int(out.size()));
    out.insert(target, dragged);
    return out;
}

void syncRegistry(ScreenContextRegistry &registry, const QList<HomeWidget> &cards,
                  const WidgetOrchestrator *orchestrator)
{
    // Clearing first removes the entries of cards that are no longer shown.
    registry.clearAll();
    for (const HomeWidget &card : cards) {
        const QString key = shapeIdFor(card, orchestrator).value_or(card.id);
        if (key.isEmpty())
            continue;
        registry.registerModule(key,
                                ScreenContextRegistry::moduleForTile(key, card.title, card.subtitle, card.metadata));
    }
}

RouteTarget routeTargetOf(const QString &route)
{
    if (route.isEmpty())
        return RouteTarget::ignore;
    const QUrl url(route, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return RouteTarget::browser;
    // Two leading slashes start a URL reference that names a host, not a path within the app.
    if (route.startsWith(QLatin1Char('/')) && !route.startsWith(QLatin1String("//")))
        return RouteTarget::push;
    return RouteTarget::ignore;
}

} // namespace solmek::DashboardRules
