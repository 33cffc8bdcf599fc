#pragma once

#include "models/platform_download_descriptor.h"

#include <QString>

#include <optional>

namespace solmek {

// What a manifest check found: the manifest's latest version (never empty), whether the running
// version is below its minimum, its release notes as given and the Windows download, if any.
struct UpdateInfo {
    QString version;
    bool forced = false;
    std::optional<QString> notes;
    std::optional<PlatformDownloadDescriptor> descriptor;

    bool operator==(const UpdateInfo &) const = default;
};

} // namespace solmek
