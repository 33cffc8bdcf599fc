#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace solmek {

// The right to save one library document in place, shown with every save.
struct WriteLease {
    QString leaseToken;
    // Informational only: renewal runs on its own clock.
    std::optional<QDateTime> expiresAt;
};

} // namespace solmek
