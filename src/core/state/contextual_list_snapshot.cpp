/*
 * Wraps JSON records, already described by the header's template, into a snapshot holding exactly
 * one module.
 */
#include "state/contextual_list_snapshot.h"

namespace solmek {

ScreenSnapshot contextualListSnapshot(const QString &source, const QString &moduleId, const QString &title,
                                      const QString &envelopeKey, const QJsonArray &items,
                                      const std::optional<QString> &summary, const QDateTime &now)
{
    ScreenSnapshotModule module;
    module.moduleId = moduleId;
    module.title = title;
    module.itemCount = int(items.size());
    module.summary = summary;
    // An empty list leaves the key out altogether instead of storing an empty array.
    if (!items.isEmpty())
        module.envelope.insert(envelopeKey, items);

    ScreenSnapshot snapshot;
    snapshot.source = source;
    // Converting first makes the text end in Z whatever zone `now` carries.
    snapshot.capturedAt = now.toUTC().toString(Qt::ISODateWithMs);
    snapshot.modules = {module};
    return snapshot;
}

} // namespace solmek
