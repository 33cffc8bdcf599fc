#pragma once

#include "models/ordered_json.h"
#include "models/proposal_spec_json.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// One message of a follow-up plan. Every key has a default, so a step always reads.
struct SequenceProposalStepV1 {
    int order = 0;
    int offsetDays = 0;
    int offsetHours = 0;
    int offsetMinutes = 0;
    QString channel;
    QString brief;
    QString cadenceLabel;

    static SequenceProposalStepV1 fromJson(const QJsonObject &json);
    // All seven keys, always.
    OrderedJson toJson() const;
};

// A follow-up plan as the assistant proposes it and as an approval sends it back.
struct SequenceProposalSpecV1 {
    QString name;
    std::optional<QString> description;
    QList<SequenceProposalStepV1> steps;
    bool stopOnReply = false;
    std::optional<int> maxSteps;
    QStringList enrollContactIds;

    // None without a name.
    static std::optional<SequenceProposalSpecV1> fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
    SequenceProposalSpecV1 copyWith(const QString &newName) const;
};

using SequenceProposalAmbiguity = ProposalAmbiguity;

struct SequenceProposalPayloadV1 {
    SequenceProposalSpecV1 spec;
    QList<SequenceProposalAmbiguity> ambiguities;
    std::optional<QString> reasoning;

    // None without "proposalIndexId" or a usable "spec".
    static std::optional<SequenceProposalPayloadV1> fromJson(const QJsonObject &json);
};

QList<SequenceProposalPayloadV1> sequenceProposalItems(const QJsonValue &payload);

} // namespace solmek
