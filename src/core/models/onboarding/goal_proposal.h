#pragma once

#include "models/goal_spec.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// One open question on a proposed goal; only the question is shown.
struct GoalProposalAmbiguity {
    QString field;
    QString question;
    std::optional<QString> suggestion;

    static GoalProposalAmbiguity fromJson(const QJsonObject &json);
};

// A subject that must exist before the goal can track itself.
struct GoalProposalSubjectToCreate {
    QString kind;
    QString name;
};

// A source the goal needs connected.
struct GoalProposalSourceAdapter {
    QString intent;
    std::optional<QString> streamId;
};

// The one goal a "goal-proposal" substep offers, read leniently from its config: a missing or
// mistyped key gives the field's default, list entries that are not maps are skipped.
struct GoalProposal {
    GoalSpec proposal;
    QList<GoalProposalAmbiguity> ambiguities;
    QList<GoalProposalSubjectToCreate> subjectsToCreate;
    QList<GoalProposalSourceAdapter> sourceAdaptersToDiscover;
    std::optional<QString> reasoning;
    std::optional<QString> treeId;

    bool hasPrerequisites() const { return !subjectsToCreate.isEmpty() || !sourceAdaptersToDiscover.isEmpty(); }

    static GoalProposal fromJson(const QJsonObject &json);
};

} // namespace solmek
