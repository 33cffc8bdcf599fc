#pragma once

#include "models/onboarding/onboarding_step_enums.h"
#include "models/ordered_json.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// One part of a step that the server reports on its own.
struct OnboardingSubstep {
    QString id;
    QString parentStepId;
    int order = 0;
    QString title;
    std::optional<QString> description;

    // Fails with JsonRecordError on a value of the wrong JSON kind.
    static OnboardingSubstep fromJson(const QJsonObject &map);
    OrderedJson toJson() const;
};

// One step of the step-card onboarding as the server configures it.
struct OnboardingStep {
    QString id;
    int order = 0; // sort key
    QString title;
    std::optional<QString> description;
    std::optional<QString> icon; // an icon key
    OnboardingStepType type = OnboardingStepType::manual;
    QStringList dependsOn; // step ids
    bool requiresUserInput = false;
    bool canSkip = false;
    bool hasSubsteps = false;
    QList<OnboardingSubstep> substeps;

    static OnboardingStep fromJson(const QJsonObject &map);
    OrderedJson toJson() const;
};

// Which steps exist, in the server's order.
struct OnboardingConfig {
    QString version = QStringLiteral("1.0.0");
    QList<OnboardingStep> steps;

    // The steps by ascending order; equal orders keep the server's order. `steps` stays as it is.
    QList<OnboardingStep> sortedSteps() const;
    // The first step (server order) with that id.
    std::optional<OnboardingStep> getStepById(const QString &id) const;

    static OnboardingConfig fromJson(const QJsonObject &map);
    OrderedJson toJson() const;
};

} // namespace solmek
