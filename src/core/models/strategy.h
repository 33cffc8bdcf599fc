#pragma once

#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

enum class StrategyStatus { pending, active, paused, achieved, abandoned, superseded };

template <>
struct WireTable<StrategyStatus> {
    static constexpr WireEntry<StrategyStatus> entries[] = {
        {StrategyStatus::pending, "PENDING"},     {StrategyStatus::active, "ACTIVE"},
        {StrategyStatus::paused, "PAUSED"},       {StrategyStatus::achieved, "ACHIEVED"},
        {StrategyStatus::abandoned, "ABANDONED"}, {StrategyStatus::superseded, "SUPERSEDED"},
    };
};

// Upper-cased first; no text or an unknown one reads as pending.
StrategyStatus strategyStatusFromWire(const std::optional<QString> &text);
// "Draft", "Running", "Paused", "Reached the goal", "Stopped", "Replaced".
QString strategyStatusLabel(StrategyStatus status);
// "active", as the detail page names it.
QString strategyStatusName(StrategyStatus status);
// "StrategyStatus.active".
QString debugText(StrategyStatus status);

// An expanded goal, subject or playbook of a strategy.
struct StrategyReference {
    QString id;
    QString name;

    static StrategyReference fromJson(const QJsonObject &json);
    bool operator==(const StrategyReference &) const = default;
};

// A play the assistant runs for one or more goals. Read only; the client never writes one back.
struct Strategy {
    QString id;
    QString name;
    QString narrative;
    StrategyStatus status = StrategyStatus::pending;
    std::optional<QString> parentStrategyId; // the strategy this one replaces
    QStringList goalIds;
    QStringList subjectIds;
    QStringList playbookIds;
    std::optional<int> expectedTimeToFirstSignalMin;
    std::optional<int> expectedTimeToOutcomeMin;
    std::optional<QString> reviewCronSchedule;
    std::optional<QDateTime> proposedAt;
    std::optional<QDateTime> activatedAt;
    std::optional<QDateTime> lastReviewedAt;
    // From "hydrated": none when the strategy came without expansion (the list calls), an empty
    // list when expanded with nothing in it.
    std::optional<QList<StrategyReference>> goals;
    std::optional<QList<StrategyReference>> subjects;
    std::optional<QList<StrategyReference>> playbooks;

    // Lenient: every value is read through its text form and never fails the record.
    static Strategy fromJson(const QJsonObject &json);

    // A draft waiting for the user: proposed and not yet activated.
    bool isProposal() const { return proposedAt.has_value() && !activatedAt.has_value(); }
};

} // namespace solmek
