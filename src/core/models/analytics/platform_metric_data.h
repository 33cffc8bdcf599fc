#pragma once

#include "models/analytics/follower_data_point.h"

#include <QList>
#include <QString>

namespace solmek {

// One connected account over the selected range, condensed from its snapshots.
struct PlatformMetricData {
    QString platform; // as the snapshots spell it
    QString accountName;
    QList<FollowerDataPoint> followerHistory; // oldest first
    qint64 followers = 0;
    qint64 posts = 0;
    qint64 impressions = 0;
    double engagementRate = 0; // mean, in percent

    QString displayName() const { return accountName.isEmpty() ? platform : accountName; }

    bool operator==(const PlatformMetricData &) const = default;
};

} // namespace solmek
