#pragma once

#include <QString>

namespace solmek {

// The Windows download named by the update manifest: the installer's address and its SHA-256
// in hexadecimal (either case). Both are non-empty.
struct PlatformDownloadDescriptor {
    QString url;
    QString sha256;

    bool operator==(const PlatformDownloadDescriptor &) const = default;
};

} // namespace solmek
