#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

namespace solmek {

// The locally kept onboarding selections: a chosen vertical, the answer of each step (by step
// id) and when the flow was completed.
struct VerticalOnboardingState {
    // The preference that holds the state as JSON text.
    static constexpr const char *preferenceKey = "vertical_onboarding_state";

    std::optional<QString> verticalId;
    QMap<QString, QString> selections;
    std::optional<QDateTime> completedAt;

    // Only string answers are taken; an unparsable completion time is absent. A "verticalId"
    // that is neither a string nor null fails the read (throws JsonRecordError).
    static VerticalOnboardingState fromJson(const QJsonObject &json);
    // The completion time as local ISO-8601 text without a zone.
    QJsonObject toJson() const;

    bool operator==(const VerticalOnboardingState &other) const = default;
};

} // namespace solmek
