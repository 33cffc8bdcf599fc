#pragma once

#include "models/session_team_membership.h"
#include "models/subject.h"
#include "models/team_member_permissions.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace solmek {

struct SessionContext;
class TeamContextViewModel;
class ScopeContextViewModel;

// The facts about the session that the home pages' descendants decide on: own workspace, the
// current membership with its permissions, and the current subject.
struct HomeContextBridgeData {
    bool hasOwnWorkspace = false;
    bool hasTeamMemberships = false;
    std::optional<SessionTeamMembership> currentMembership;
    std::optional<QList<SessionTeamMembership>> teamMemberships;
    // Compared by identity when deciding whether dependents rebuild.
    std::shared_ptr<const TeamMemberPermissions> permissions;
    std::optional<Subject> currentSubject;

    // In the own workspace, not in a leader's.
    bool isWorkspaceOwner() const { return hasOwnWorkspace && !currentMembership; }
    // Every key in the own workspace; else the current membership's flags; else none.
    bool hasPermission(const QString &key) const;

    // True when something dependents read changed: own workspace, memberships present, the
    // current leader, the permissions object, the current subject's id.
    static bool shouldNotify(const HomeContextBridgeData &before, const HomeContextBridgeData &after);

    // From the session and, when given, the root team and scope contexts.
    static HomeContextBridgeData fromSession(const SessionContext &session, const TeamContextViewModel *team,
                                             const ScopeContextViewModel *scope = nullptr);
};

} // namespace solmek
