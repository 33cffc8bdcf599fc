#pragma once

#include "models/json_resource.h"

#include <QHash>
#include <QList>
#include <QString>

namespace solmek {

// One thing of a vendor (invoices, tickets, important mail …) a connection's stream can watch.
struct TrackingSurface {
    QString key; // the value kept in a stream's watched surfaces
    QString label;
    QString description;
    bool onByDefault = false; // watched right after a first connect

    bool operator==(const TrackingSurface &) const = default;
};

// The surfaces of a connection: the product's list when the product key is given and known,
// else the provider's, else none.
QList<TrackingSurface> trackingSurfacesFor(const QString &product, const QString &provider);

// The lists by product or provider key, as the built-in resource holds them; the lookup reads
// them once.
using TrackingSurfaceTable = QHash<QString, QList<TrackingSurface>>;
JsonResource<TrackingSurfaceTable>
readTrackingSurfaceTable(const QString &path = QStringLiteral(":/catalogues/config/vendor_tracking_surfaces.json"));

} // namespace solmek
