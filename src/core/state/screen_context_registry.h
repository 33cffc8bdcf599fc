#pragma once

#include "models/screen_snapshot.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace solmek {

class ActiveScreenContext;

// Collects the modules of the home dashboard, one per visible tile, in the dashboard's order,
// and turns them into one snapshot on demand. One process-wide instance, `dashboard()`.
class ScreenContextRegistry {
public:
    static ScreenContextRegistry &dashboard();

    explicit ScreenContextRegistry(QString name) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }

    // An id already present keeps its place and gets the new module; an empty id is ignored.
    void registerModule(const QString &moduleId, const ScreenSnapshotModule &module);
    void unregisterModule(const QString &moduleId);
    void clearAll();
    QList<ScreenSnapshotModule> modules() const;

    // None while no module is registered.
    std::optional<ScreenSnapshot> snapshot() const;

    // A dashboard tile as a module: the preview rows of its metadata ("previewItems") plus the
    // rows not sent ("previewRemainder") as its count, and a copy of the metadata as envelope.
    static ScreenSnapshotModule moduleForTile(const QString &moduleId, const QString &title,
                                              const std::optional<QString> &subtitle,
                                              const std::optional<QJsonObject> &metadata);

    // The paths whose send-from-page takes the dashboard's snapshot.
    static bool isDashboardPath(const QString &path);
    // The snapshot a send from `path` (no query or fragment) carries: the dashboard's for the
    // home paths, else the active screen's for that path.
    static std::optional<ScreenSnapshot> snapshotForSend(const QString &path, const ActiveScreenContext &activeScreen);

private:
    QString m_name;
    QList<QPair<QString, ScreenSnapshotModule>> m_modules;
};

} // namespace solmek
