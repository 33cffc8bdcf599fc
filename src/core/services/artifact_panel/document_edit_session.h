#pragma once

#include <QString>

#include <optional>

namespace solmek {

// The write-lease state of a library document open for saving in place.
struct DocumentEditSession {
    std::optional<QString> backendArtifactId;
    // What the next save in place expects; replaced by the hash each save returns.
    std::optional<QString> contentHash;
    std::optional<QString> leaseToken;
    // Set when someone else holds the lease: the text to show.
    std::optional<QString> lockedBy;
    // The first lease attempt has ended, whatever its result.
    bool leaseSettled = false;
};

} // namespace solmek
