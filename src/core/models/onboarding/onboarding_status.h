#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// Where the user's onboarding stands, as far as the shell needs it: the overall state as the
// server wrote it ("NOT_STARTED" when absent), the user and the current step.
struct OnboardingStatus {
    std::optional<QString> userId;
    QString overallStatus = QStringLiteral("NOT_STARTED");
    std::optional<QString> currentStepId;

    // Reads `map`, or its "data" object when it carries one.
    static OnboardingStatus fromJson(const QJsonObject &map);
};

} // namespace solmek
