#pragma once

#include "models/ordered_json.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// One labelled group of what a screen shows, with its data as a free-form envelope.
struct ScreenSnapshotModule {
    QString moduleId;
    QString title;
    int itemCount = 0;
    std::optional<QString> summary;
    QJsonObject envelope;
    // The envelope's keys in the order the assistant reads them (the rest follow, sorted);
    // QJsonObject alone sorts them.
    QStringList envelopeOrder;

    // Absent or null keys take the defaults and an "envelope" that is not an object reads as
    // empty; a present text field that is not text, or an "itemCount" that is not a number,
    // throws JsonRecordError.
    static ScreenSnapshotModule fromJson(const QJsonObject &json);
    // {"moduleId", "title", "itemCount"}, "summary" only when set, then "envelope" always.
    OrderedJson toJson() const;

    bool operator==(const ScreenSnapshotModule &) const = default;
};

} // namespace solmek
