/*
 * Turns the metrics JSON into a reading with int counts, or refuses it whole. fromJson() passes
 * the three counts through countOf() and the zones straight to truncatedCount(), which keeps any
 * number within int.
 */
#include "services/floor_demo/floor_live_metrics.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <limits>

namespace solmek {

namespace {

// Absent or null: 0; a number: truncated; anything else spoils the reading.
std::optional<int> countOf(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return 0;
    if (!value.isDouble())
        return std::nullopt;
    return FloorLiveMetrics::truncatedCount(value.toDouble());
}

} // namespace

int FloorLiveMetrics::truncatedCount(double value)
{
    // NaN passes through std::clamp unchanged, and converting it to int is undefined, so it is
    // answered first.
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // A double holds both int limits exactly, so the conversion stays in range: 3e10 gives
    // 2147483647 and -2.9 gives -2.
    return int(std::trunc(std::clamp(value, low, high)));
}

std::optional<FloorLiveMetrics> FloorLiveMetrics::fromJson(const QJsonObject &json, qint64 nowMs)
{
    FloorLiveMetrics out;
    // A missing "metrics" becomes an empty object, so the three counts are then 0 and the reading
    // still stands.
    const QJsonObject metrics = json.value(QStringLiteral("metrics")).toObject();
    const auto humans = countOf(metrics.value(QStringLiteral("total_humans")));
    const auto score = countOf(metrics.value(QStringLiteral("avg_human_activity_score")));
    const auto alerts = countOf(metrics.value(QStringLiteral("alert_count")));
    if (!humans || !score || !alerts)
        return std::nullopt;
    out.totalHumans = *humans;
    out.avgHumanActivityScore = *score;
    out.alertCount = *alerts;

    const QJsonObject zones = json.value(QStringLiteral("zone_occupancy")).toObject();
    for (auto it = zones.constBegin(); it != zones.constEnd(); ++it) {
        // Stricter than the counts above: a null zone refuses the whole reading.
        if (!it.value().isDouble())
            return std::nullopt;
        out.zoneOccupancy.insert(it.key(), truncatedCount(it.value().toDouble()));
    }

    const QJsonValue updated = json.value(QStringLiteral("last_updated"));
    QDateTime parsed;
    if (updated.isString())
        parsed = QDateTime::fromString(updated.toString(), Qt::ISODateWithMs);
    out.lastUpdated = parsed.isValid() ? parsed : QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC);
    return out;
}

} // namespace solmek
