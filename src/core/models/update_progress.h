#pragma once

#include <QString>

#include <optional>

namespace solmek {

enum class UpdatePhase { idle, downloading, readyToInstall, installing, error };

// "idle", "downloading", "readyToInstall", "installing", "error".
QString updatePhaseName(UpdatePhase phase);

// Where the download and installation stand. The fraction (0..1) is set only while downloading,
// the message only in the error phase.
struct UpdateProgress {
    UpdatePhase phase = UpdatePhase::idle;
    std::optional<double> fraction;
    std::optional<QString> errorMessage;

    static UpdateProgress idle() { return {}; }
    static UpdateProgress downloading(double fraction) { return {UpdatePhase::downloading, fraction, std::nullopt}; }
    static UpdateProgress readyToInstall() { return {UpdatePhase::readyToInstall, std::nullopt, std::nullopt}; }
    static UpdateProgress installing() { return {UpdatePhase::installing, std::nullopt, std::nullopt}; }
    static UpdateProgress error(const QString &message) { return {UpdatePhase::error, std::nullopt, message}; }

    bool operator==(const UpdateProgress &) const = default;
};

} // namespace solmek
