#pragma once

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

} // namespace solmek
