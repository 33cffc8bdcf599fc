/*
 * Keeps one snapshot builder with an optional route and runs it only when a snapshot is asked for.
 */
#include "state/active_screen_context.h"

namespace solmek {

ActiveScreenContext::ActiveScreenContext(QObject *parent) : QObject(parent) {}

ScreenSnapshotBuilderPtr ActiveScreenContext::makeBuilder(ScreenSnapshotBuilder builder)
{
    return std::make_shared<const ScreenSnapshotBuilder>(std::move(builder));
}

void ActiveScreenContext::setBuilder(ScreenSnapshotBuilderPtr builder, std::optional<QString> route)
{
    if (!builder)
        route.reset();
    // Pointers are compared, so wrapping the same callable twice with makeBuilder() counts as a
    // change.
    if (builder == m_builder && route == m_route)
        return;
    m_builder = std::move(builder);
    m_route = std::move(route);
    Q_EMIT changed();
}

std::optional<ScreenSnapshot> ActiveScreenContext::snapshotForRoute(const QString &path) const
{
    // The pointer may be set yet hold an empty std::function, and calling that would throw.
    if (!m_builder || !*m_builder)
        return std::nullopt;
    if (m_route && *m_route != path)
        return std::nullopt;
    // Keep the builder alive while it runs, even if it replaces itself.
    const ScreenSnapshotBuilderPtr builder = m_builder;
    return (*builder)();
}

} // namespace solmek
