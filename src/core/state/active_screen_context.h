#pragma once

#include "models/screen_snapshot.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

// Builds the snapshot of what a page shows right now; none while it has nothing to show.
using ScreenSnapshotBuilder = std::function<std::optional<ScreenSnapshot>()>;
// Builders are compared by identity, so they are held by pointer.
using ScreenSnapshotBuilderPtr = std::shared_ptr<const ScreenSnapshotBuilder>;

// Where the page in front registers what it shows for the assistant: one builder for the whole
// application, tagged with the route path it answers for (none: any path). The last
// registration wins.
class ActiveScreenContext : public QObject {
    Q_OBJECT
public:
    explicit ActiveScreenContext(QObject *parent = nullptr);

    static ScreenSnapshotBuilderPtr makeBuilder(ScreenSnapshotBuilder builder);

    // Nothing happens (and nobody is told) when the same builder object and route are set again;
    // a null builder always stores no route.
    void setBuilder(ScreenSnapshotBuilderPtr builder, std::optional<QString> route = std::nullopt);
    const ScreenSnapshotBuilderPtr &builder() const { return m_builder; }
    const std::optional<QString> &route() const { return m_route; }

    // None without a builder or when the held route differs from `path` (exact comparison);
    // otherwise whatever the builder answers.
    std::optional<ScreenSnapshot> snapshotForRoute(const QString &path) const;

Q_SIGNALS:
    void changed();

private:
    ScreenSnapshotBuilderPtr m_builder;
    std::optional<QString> m_route;
};

} // namespace solmek
