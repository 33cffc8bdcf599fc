#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// Onboarding state of the user's own workspace.
struct OwnWorkspace {
    bool onboardingComplete = false;
    std::optional<QString> onboardingStep;

    static OwnWorkspace fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const OwnWorkspace &) const = default;
};

} // namespace solmek
