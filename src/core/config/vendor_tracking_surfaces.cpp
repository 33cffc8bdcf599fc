/*
 * Looks up which surfaces a connection can watch in a table parsed from a JSON resource. The
 * nested readers turn each vendor entry into a key and its list; trackingSurfacesFor reads the
 * result through a function-local static, so the resource is parsed on the first lookup and kept
 * after that.
 */
#include "config/vendor_tracking_surfaces.h"

namespace solmek {

namespace {

TrackingSurface readSurface(JsonResourceFields &fields)
{
    TrackingSurface surface;
    surface.key = fields.text("key");
    surface.label = fields.text("label");
    surface.description = fields.text("description");
    surface.onByDefault = fields.flag("onByDefault");
    return surface;
}

TrackingSurfaceTable readTable(JsonResourceFields &fields)
{
    using Vendor = std::pair<QString, QList<TrackingSurface>>;
    const QList<Vendor> vendors = fields.list("vendors", [](JsonResourceFields &vendor) {
        return Vendor{vendor.text("key"), vendor.list("surfaces", readSurface)};
    });
    TrackingSurfaceTable table;
    for (const Vendor &vendor : vendors) {
        // insert replaces the value of a key it already holds, so after a repeated vendor the
        // table has the later list.
        if (table.contains(vendor.first))
            fields.problem(QStringLiteral("vendor \"%1\" is listed twice").arg(vendor.first));
        table.insert(vendor.first, vendor.second);
    }
    return table;
}

const TrackingSurfaceTable &catalogue()
{
    static const TrackingSurfaceTable table = valueOrWarning(readTrackingSurfaceTable());
    return table;
}

} // namespace

JsonResource<TrackingSurfaceTable> readTrackingSurfaceTable(const QString &path)
{
    return readJsonResource(path, readTable);
}

QList<TrackingSurface> trackingSurfacesFor(const QString &product, const QString &provider)
{
    const TrackingSurfaceTable &table = catalogue();
    if (!product.isEmpty()) {
        // A known product ends the search even when its list is empty; the two lists are never
        // merged.
        const auto it = table.constFind(product);
        if (it != table.constEnd())
            return *it;
    }
    return table.value(provider);
}

} // namespace solmek
