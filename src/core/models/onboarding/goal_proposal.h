#pragma once

#include "models/goal_spec.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The one goal a "goal-proposal" substep offers, read leniently from its config: a missing or
// mistyped key gives the field's default.
struct GoalProposal {
    GoalSpec proposal;
    QStringList ambiguities; // questions to clarify
    QStringList subjectsToCreate;
    QStringList sourceAdaptersToDiscover;
    QString reasoning;
    std::optional<QString> treeId;

    static GoalProposal fromJson(const QJsonObject &json);
};

} // namespace solmek
