#pragma once

#include "models/ordered_json.h"
#include "models/proposal_spec_json.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// A check-in as the assistant proposes it and as an approval sends it back.
struct RoutineProposalSpecV1 {
    QString name;
    QString intent;
    QString action;
    // Five-field cron; "0 0 1 1 *" marks a yearly date to keep an eye on.
    QString clockCron;
    QString timezone;
    QString cadenceLabel;

    static constexpr const char *kYearlyDateCron = "0 0 1 1 *";

    // None without a name, an action or a cron text.
    static std::optional<RoutineProposalSpecV1> fromJson(const QJsonObject &json);
    // All six keys, always.
    OrderedJson toJson() const;
    RoutineProposalSpecV1 copyWith(const QString &newAction, const QString &newName) const;
};

using RoutineProposalAmbiguity = ProposalAmbiguity;

struct RoutineProposalPayloadV1 {
    RoutineProposalSpecV1 spec;
    QList<RoutineProposalAmbiguity> ambiguities;
    std::optional<QString> reasoning;

    // None without "proposalIndexId" or a usable "spec".
    static std::optional<RoutineProposalPayloadV1> fromJson(const QJsonObject &json);
};

QList<RoutineProposalPayloadV1> routineProposalItems(const QJsonValue &payload);

} // namespace solmek
