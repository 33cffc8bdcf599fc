#pragma once

#include <QDateTime>

namespace solmek {

// One follower count of an account at its capture time (read in local time); always above 0.
struct FollowerDataPoint {
    QDateTime date;
    qint64 followers = 0;

    bool operator==(const FollowerDataPoint &) const = default;
};

} // namespace solmek
