#pragma once

#include "models/onboarding/onboarding_step_enums.h"
#include "models/ordered_json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <QStringList>

#include <functional>
#include <optional>

namespace solmek {

// One substep of a step, as the older servers report it in the step's own map.
struct SubstepStatus {
    QString id; // the key its object arrived under
    OnboardingStepState status = OnboardingStepState::pending;
    std::optional<QString> title;
    std::optional<QString> error;
};

// Where one step stands.
struct StepStatus {
    OnboardingStepState status = OnboardingStepState::pending;
    std::optional<QString> message; // the server's line for the step
    std::optional<QString> error;   // the server's failure text
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> completedAt;
    QList<SubstepStatus> substeps; // only from the older servers' substep maps; never written

    // Pending, nothing else: what a step without an entry stands at.
    static const StepStatus &defaultStatus();

    // Fails with JsonRecordError on a value of the wrong JSON kind.
    static StepStatus fromJson(const QJsonObject &map);
    OrderedJson toJson() const;
};

// Where the user's onboarding stands: the reply of the status call and of every call that
// changes a step. Both server generations are read: "stepStatuses" and, for steps it lacks,
// one flat key per step.
struct OnboardingStatus {
    using StepEntry = QPair<QString, StepStatus>;

    std::optional<QString> userId;
    OnboardingState overallStatus = OnboardingState::notStarted;
    QList<StepEntry> stepStatuses; // step id to status, in the order the entries were added
    std::optional<QString> currentStepId;

    // The step's entry, or the default pending status.
    const StepStatus &getStepStatus(const QString &stepId) const;
    bool hasInProgressStep() const;
    // Steps completed or skipped (a failed one is not done).
    int completedCount() const;

    // The keys of the object at `path` (keys from the map handed to fromJson) in the order the
    // reply's text holds them. QJsonObject sorts its keys; the steps and substeps keep the
    // server's order only where this is given.
    using KeyOrder = std::function<QStringList(const QStringList &path)>;

    // Reads `map`, or its "data" object when it carries one. Fails with JsonRecordError on a
    // value of the wrong JSON kind.
    static OnboardingStatus fromJson(const QJsonObject &map, const KeyOrder &keyOrder = {});
    OrderedJson toJson() const;
};

} // namespace solmek
