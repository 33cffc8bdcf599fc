#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

namespace solmek {

// One reading of the floor demonstration host's people metrics.
struct FloorLiveMetrics {
    int totalHumans = 0;
    int avgHumanActivityScore = 0;
    int alertCount = 0;
    QMap<QString, int> zoneOccupancy;
    QDateTime lastUpdated;

    // None when the reading cannot be used: a count that is there but not a number. Absent
    // counts are 0; an absent or unreadable "last_updated" is `nowMs`.
    static std::optional<FloorLiveMetrics> fromJson(const QJsonObject &json, qint64 nowMs);

    // A number clamped to the int range, then truncated towards zero.
    static int truncatedCount(double value);
};

} // namespace solmek
