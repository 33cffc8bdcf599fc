/*
 * Builds a snapshot of the session, team and scope facts, answers permission questions from it and
 * tells whether two snapshots differ for their readers.
 */
#include "view_models/home_context_bridge_data.h"

#include "models/session_context.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"

namespace solmek {

bool HomeContextBridgeData::hasPermission(const QString &key) const
{
    // Holding a workspace is not enough: with a current membership set, isWorkspaceOwner() is
    // false and that membership's flags decide.
    if (isWorkspaceOwner())
        return true;
    if (permissions)
        return permissions->hasPermission(key);
    return false;
}

bool HomeContextBridgeData::shouldNotify(const HomeContextBridgeData &before, const HomeContextBridgeData &after)
{
    const auto leader = [](const HomeContextBridgeData &d) {
        return d.currentMembership ? std::optional<QString>(d.currentMembership->leaderId) : std::nullopt;
    };
    const auto subject = [](const HomeContextBridgeData &d) {
        return d.currentSubject ? std::optional<QString>(d.currentSubject->id) : std::nullopt;
    };
    // The optionals make gaining or losing a leader or subject a change too. Permissions compare
    // as pointers: two nulls are equal, but two objects built separately differ even with the same
    // flags.
    return before.hasOwnWorkspace != after.hasOwnWorkspace || before.hasTeamMemberships != after.hasTeamMemberships ||
           leader(before) != leader(after) || before.permissions != after.permissions ||
           subject(before) != subject(after);
}

HomeContextBridgeData HomeContextBridgeData::fromSession(const SessionContext &session,
                                                         const TeamContextViewModel *team,
                                                         const ScopeContextViewModel *scope)
{
    HomeContextBridgeData d;
    d.hasOwnWorkspace = session.hasOwnWorkspace;
    d.teamMemberships = session.teamMemberships;
    d.hasTeamMemberships = session.teamMemberships && !session.teamMemberships->isEmpty();
    if (team) {
        d.currentMembership = team->currentTeam();
        if (d.currentMembership) {
            // The team context's permissions come before those stored in the membership. Without a
            // membership the pointer stays null, and hasPermission() then grants keys only to a
            // workspace owner.
            d.permissions = std::make_shared<const TeamMemberPermissions>(
                team->currentPermissions().value_or(d.currentMembership->permissions));
        }
    }
    if (scope)
        d.currentSubject = scope->currentSubject();
    return d;
}

} // namespace solmek
