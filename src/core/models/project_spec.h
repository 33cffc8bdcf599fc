#pragma once

#include "models/ordered_json.h"
#include "models/proposal_spec_json.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// Something the project starts with: a note, check-in, follow-up plan, tracked topic or task.
struct ProjectProposalMemberLink {
    QString memberKind;
    QString memberId;
    QString memberName;
    std::optional<QString> role;

    // None without the kind, id or name.
    static std::optional<ProjectProposalMemberLink> fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

// A project as the assistant proposes it and as an approval sends it back.
struct ProjectProposalSpec {
    QString name;
    std::optional<QString> brief;
    std::optional<QString> targetDate;
    QList<ProjectProposalMemberLink> initialMemberLinks;

    // None without a name.
    static std::optional<ProjectProposalSpec> fromJson(const QJsonObject &json);
    // Keys in this order; brief and date only when present, the links always.
    OrderedJson toJson() const;
    ProjectProposalSpec copyWith(const QString &newName) const;
};

using ProjectProposalAmbiguity = ProposalAmbiguity;

// One proposed project.
struct ProjectProposalPayloadV1 {
    ProjectProposalSpec spec;
    QList<ProjectProposalAmbiguity> ambiguities;
    std::optional<QString> reasoning;

    // None without "proposalIndexId" or a usable "spec".
    static std::optional<ProjectProposalPayloadV1> fromJson(const QJsonObject &json);
};

// The usable items of a payload (one object or a list), in payload order.
QList<ProjectProposalPayloadV1> projectProposalItems(const QJsonValue &payload);

} // namespace solmek
