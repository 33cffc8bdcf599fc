#pragma once

// The metric, target and horizon enums are shared with the proposed goal.
#include "models/goal_spec.h"
#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

enum class GoalStatus { pending, active, offPace, onPace, achieved, abandoned };

template <>
struct WireTable<GoalStatus> {
    static constexpr WireEntry<GoalStatus> entries[] = {
        {GoalStatus::pending, "pending"}, {GoalStatus::active, "active"},     {GoalStatus::offPace, "off_pace"},
        {GoalStatus::onPace, "on_pace"},  {GoalStatus::achieved, "achieved"}, {GoalStatus::abandoned, "abandoned"},
    };
};

template <>
struct WireTable<GoalHorizonKind> {
    static constexpr WireEntry<GoalHorizonKind> entries[] = {
        {GoalHorizonKind::window, "window"},
        {GoalHorizonKind::ongoing, "ongoing"},
        {GoalHorizonKind::lifespanOfAnchor, "lifespan_of_anchor"},
    };
};

template <>
struct WireTable<GoalTargetKind> {
    static constexpr WireEntry<GoalTargetKind> entries[] = {
        {GoalTargetKind::numeric, "numeric"},
        {GoalTargetKind::qualitative, "qualitative"},
    };
};

template <>
struct WireTable<GoalMetricDirection> {
    static constexpr WireEntry<GoalMetricDirection> entries[] = {
        {GoalMetricDirection::higherIsBetter, "higher_is_better"},
        {GoalMetricDirection::lowerIsBetter, "lower_is_better"},
    };
};

// Reading lower-cases the text and takes "-" for "_"; anything else, or no text, is pending.
GoalStatus goalStatusFromWire(const QJsonValue &value);

// "GoalStatus.offPace" and the like.
QString debugText(GoalStatus status);
QString debugText(GoalHorizonKind kind);
QString debugText(GoalTargetKind kind);
QString debugText(GoalMetricDirection direction);

// An outcome pursued together: a metric with a direction, a target, a horizon and a pace.
struct Goal {
    QString id;
    QString userId;
    QString anchorSubjectId;
    std::optional<QString> anchorSubjectName;
    QStringList touches;
    std::optional<QString> parentGoalId;
    QString name;
    QString metricName;
    std::optional<QString> metricUnit;
    GoalMetricDirection metricDirection = GoalMetricDirection::higherIsBetter;
    GoalTargetKind targetKind = GoalTargetKind::numeric;
    std::optional<double> targetValue;
    std::optional<QString> targetDescription;
    GoalHorizonKind horizonKind = GoalHorizonKind::ongoing;
    // Dates keep the zone they were written in, so a horizon reads on the day it names.
    std::optional<QDateTime> horizonStart;
    std::optional<QDateTime> horizonEnd;
    std::optional<QString> derivationRaw;
    GoalStatus status = GoalStatus::pending;
    std::optional<double> currentValue;
    std::optional<double> projectedAttainment;
    std::optional<QDateTime> lastAttainmentAt;
    std::optional<QDateTime> lastTransitionAt;
    QDateTime authoredAt = QDateTime::currentDateTime();
    QDateTime updatedAt = QDateTime::currentDateTime();
    std::optional<QDateTime> deletedAt;

    // The three ids take any scalar as its text; other text fields take only text or null, the
    // number fields only numbers and "touches" only a list, else JsonRecordError. Dates that do
    // not parse are none (authoredAt and updatedAt: the time of reading).
    static Goal fromJson(const QJsonObject &json);
    // The keys in field order; optional fields only when set.
    OrderedJson toJson() const;

    // "Ongoing", "Lifespan of anchor", "5 Jan 2025 → 31 Mar 2025", or "Window" without both dates.
    QString horizonLabel() const;
    // "target 5000 leads", "target 12.50", "—"; qualitative: "target outcome: <text>" or "target outcome: —".
    QString targetLabel() const;
};

} // namespace solmek
