#pragma once

#include "models/ordered_json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

enum class GoalMetricDirection { higherIsBetter, lowerIsBetter };
enum class GoalTargetKind { numeric, qualitative };
enum class GoalHorizonKind { window, ongoing, lifespanOfAnchor };

// Lenient reads: case and hyphens are forgiven, anything else is the first member's default.
GoalMetricDirection goalMetricDirectionFromWire(const QJsonValue &value);
GoalTargetKind goalTargetKindFromWire(const QJsonValue &value);
GoalHorizonKind goalHorizonKindFromWire(const QJsonValue &value);

// A goal as the assistant proposes it and as an approval sends it back.
struct GoalSpec {
    QString name;
    QString anchorSubjectId;
    QStringList touches;
    std::optional<QString> parentGoalId;
    QString metricName;
    std::optional<QString> metricUnit;
    GoalMetricDirection metricDirection = GoalMetricDirection::higherIsBetter;
    GoalTargetKind targetKind = GoalTargetKind::numeric;
    std::optional<double> targetValue;
    std::optional<QString> targetDescription;
    GoalHorizonKind horizonKind = GoalHorizonKind::ongoing;
    std::optional<QDateTime> horizonStart;
    std::optional<QDateTime> horizonEnd;
    std::optional<QString> derivationRaw;
    std::optional<QJsonObject> derivation;
    std::optional<QString> updatesGoalId;

    static GoalSpec fromJson(const QJsonObject &json);
    // The keys in declaration order; optional ones only when present.
    OrderedJson toJson() const;

    // A horizon date from ISO-8601 text: UTC with a zone or offset, local without; none else.
    static std::optional<QDateTime> readDate(const QJsonValue &value);
    // 2026-03-31T00:00:00.000, with "Z" for a UTC instant.
    static QString writeDate(const QDateTime &date);
};

// One proposed goal: the goal as proposed and, for an update, the name of the goal it updates.
struct GoalProposalItem {
    std::optional<QString> existingGoalName;
    GoalSpec spec;
};

// The items of a proposal payload (one object or a list); unusable items are skipped.
QList<GoalProposalItem> goalProposalItems(const QJsonValue &payload);

} // namespace solmek
