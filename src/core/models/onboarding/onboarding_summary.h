#pragma once

#include "models/onboarding/onboarding_step_enums.h"
#include "models/ordered_json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace solmek {

// How one step of the finished onboarding went.
struct OnboardingStepSummary {
    QString stepId; // "stepId", else "id"
    QString title;
    OnboardingStepState status = OnboardingStepState::pending;
    std::optional<QString> message;
    std::optional<std::chrono::milliseconds> duration;

    static OnboardingStepSummary fromJson(const QJsonObject &map);
    OrderedJson toJson() const;
};

// The supporter card made at the end of onboarding.
struct SupporterCardSummary {
    QString cardId;
    QString supportLink;
    std::optional<QString> qrCodeDataUrl; // the QR code image as a data URL

    static SupporterCardSummary fromJson(const QJsonObject &map);
    OrderedJson toJson() const;
};

// The end-of-onboarding summary. Counts the reply lacks are counted from the steps.
struct OnboardingSummary {
    QList<OnboardingStepSummary> steps;
    int completedCount = 0;
    int skippedCount = 0;
    int failedCount = 0;
    int totalCount = 0;
    std::optional<std::chrono::milliseconds> totalDuration;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> completedAt;
    std::optional<SupporterCardSummary> supporterCard;

    // "45s", "1m 15s", "120m 0s"; empty without a duration.
    QString formattedDuration() const;

    // Reads `map`, or its "data" object when it carries one. Every read fails with
    // JsonRecordError on a value of the wrong JSON kind.
    static OnboardingSummary fromJson(const QJsonObject &map);
    OrderedJson toJson() const;
};

} // namespace solmek
