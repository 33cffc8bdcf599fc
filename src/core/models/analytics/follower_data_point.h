#pragma once

#include <QDateTime>

namespace solmek {

// One follower count of an account at a capture time (local); always above 0.
struct FollowerDataPoint {
    QDateTime date;
    qint64 followers = 0;

    bool operator==(const FollowerDataPoint &) const = default;
};

} // namespace solmek
