#pragma once

#include "models/own_workspace.h"
#include "models/session_team_membership.h"
#include "models/supporter_of.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// In which capacities the signed-in user may work: own workspace, team memberships with
// their permissions, and the leaders supported. Read from the data of GET "/auth/me".
struct SessionContext {
    QString userId;
    bool hasOwnWorkspace = false;
    std::optional<OwnWorkspace> ownWorkspace;
    QList<SupporterOf> supporterOf;
    // Absent differs from empty: toJson writes null for an absent list.
    std::optional<QList<SessionTeamMembership>> teamMemberships;

    // Throws SessionRecordError on a wrong type anywhere.
    static SessionContext fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // The membership in the team of that leader, if any.
    const SessionTeamMembership *membershipForLeader(const QString &leaderId) const;

    bool operator==(const SessionContext &) const = default;
};

} // namespace solmek
