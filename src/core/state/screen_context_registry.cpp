/*
 * Gathers tile modules and picks the snapshot that goes out with a send. Tiles register under
 * their id, `snapshot` copies the current list, and `snapshotForSend` chooses between that list
 * and the active screen by path. The registry emits no signals, so its contents are read only when
 * someone asks.
 */
#include "state/screen_context_registry.h"

#include "state/active_screen_context.h"

#include <QJsonArray>

#include <cmath>

namespace solmek {

ScreenContextRegistry &ScreenContextRegistry::dashboard()
{
    static ScreenContextRegistry registry(QStringLiteral("dashboard"));
    return registry;
}

void ScreenContextRegistry::registerModule(const QString &moduleId, const ScreenSnapshotModule &module)
{
    if (moduleId.isEmpty())
        return;
    // A linear scan over a list, not a map, keeps the order of first registration, which is the
    // order the snapshot's modules come out in.
    for (auto &entry : m_modules) {
        if (entry.first == moduleId) {
            entry.second = module;
            return;
        }
    }
    m_modules.append({moduleId, module});
}

void ScreenContextRegistry::unregisterModule(const QString &moduleId)
{
    if (moduleId.isEmpty())
        return;
    m_modules.removeIf([&moduleId](const auto &entry) { return entry.first == moduleId; });
}

void ScreenContextRegistry::clearAll() { m_modules.clear(); }

QList<ScreenSnapshotModule> ScreenContextRegistry::modules() const
{
    QList<ScreenSnapshotModule> out;
    out.reserve(m_modules.size());
    for (const auto &entry : m_modules)
        out.append(entry.second);
    return out;
}

std::optional<ScreenSnapshot> ScreenContextRegistry::snapshot() const
{
    if (m_modules.isEmpty())
        return std::nullopt;
    ScreenSnapshot s;
    s.source = QStringLiteral("dashboard");
    // The time is that of this call, not of the last registration.
    s.capturedAt = ScreenSnapshot::nowText();
    s.modules = modules();
    return s;
}

ScreenSnapshotModule ScreenContextRegistry::moduleForTile(const QString &moduleId, const QString &title,
                                                          const std::optional<QString> &subtitle,
                                                          const std::optional<QJsonObject> &metadata)
{
    ScreenSnapshotModule m;
    m.moduleId = moduleId;
    m.title = title;
    m.summary = subtitle;
    if (metadata) {
        m.envelope = *metadata;
        const QJsonValue items = metadata->value(QStringLiteral("previewItems"));
        const QJsonValue remainder = metadata->value(QStringLiteral("previewRemainder"));
        // A missing or wrongly typed value counts as zero. Three preview rows with a remainder of
        // 12 give 15; a remainder of 2.7 is cut to 2. Without metadata the count and the envelope
        // keep the module's defaults.
        const int rows = items.isArray() ? int(items.toArray().size()) : 0;
        const int rest = remainder.isDouble() ? int(std::trunc(remainder.toDouble())) : 0;
        m.itemCount = rows + rest;
    }
    return m;
}

bool ScreenContextRegistry::isDashboardPath(const QString &path)
{
    // Whole paths only: "/dashboard/x" is not a home path and goes to the active screen.
    return path == QLatin1String("/dashboard") || path == QLatin1String("/scope") ||
           path == QLatin1String("/unified-home");
}

std::optional<ScreenSnapshot> ScreenContextRegistry::snapshotForSend(const QString &path,
                                                                     const ActiveScreenContext &activeScreen)
{
    // An empty dashboard registry yields no snapshot here; the active screen is not asked in its
    // place.
    if (isDashboardPath(path))
        return dashboard().snapshot();
    return activeScreen.snapshotForRoute(path);
}

} // namespace solmek
