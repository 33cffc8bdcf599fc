/*
 * Turns a fresh session into a first page, choosing one branch by what the user has: an own
 * workspace, one team, several teams, supporter links or nothing. The team branches may wait on
 * the team view model to read or store the current team, and navigate only after that, so the page
 * opens with its team already set. Widgets and view models can be destroyed during such a wait, so
 * they are held by QPointer and checked again after it.
 */
#include "utils/post_auth_navigation.h"

#include "models/session_context.h"
#include "utils/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace solmek {

namespace {

// The result points into the list, so it is valid only while the list lives unchanged; with
// duplicate leader ids the first entry wins.
const SessionTeamMembership *findMembership(const QList<SessionTeamMembership> &list, const QString &leaderId)
{
    for (const SessionTeamMembership &m : list) {
        if (m.leaderId == leaderId)
            return &m;
    }
    return nullptr;
}

void goIfMounted(const QPointer<QWidget> &context, const QString &location)
{
    if (context)
        RoleBasedNavigation::go(context, location);
}

} // namespace

// The session is taken by value so that the coroutine frame owns it. The handlers take it by
// reference and are awaited here, which keeps that reference valid across their own suspensions.
QCoro::Task<void> PostAuthNavigation::handlePostAuth(QWidget *context, SessionContext session)
{
    const int memberships = session.teamMemberships ? int(session.teamMemberships->size()) : 0;
    qDebug().noquote() << QStringLiteral("[PostAuthNav] capacities — hasOwnWorkspace=") +
                              (session.hasOwnWorkspace ? QStringLiteral("true") : QStringLiteral("false")) +
                              QStringLiteral(" teamMemberships=") + QString::number(memberships) +
                              QStringLiteral(" supporterOf=") + QString::number(session.supporterOf.size());
    // The order of these checks is the priority: a user with an own workspace and two memberships
    // is treated as an operator and never sees the team selector.
    if (session.hasOwnWorkspace) {
        co_await handleOperator(context, session);
        co_return;
    }
    if (memberships == 1) {
        co_await handleSingleTeamMember(context, session);
        co_return;
    }
    if (memberships >= 2) {
        co_await handleMultiTeamMember(context, session);
        co_return;
    }
    if (!session.supporterOf.isEmpty()) {
        handleSupporter(context);
        co_return;
    }
    qDebug().noquote() << QStringLiteral("[PostAuthNav] No capacities, going to onboarding");
    // Reached with no workspace, no memberships and no supporter links.
    goIfMounted(context, RoleBasedNavigation::onboardingEntry);
}

QCoro::Task<void> PostAuthNavigation::handleOperator(QWidget *context, const SessionContext &session)
{
    // Made before the first suspension, while the raw pointer can still be relied on; after a wait
    // only the guard tells whether the widget exists.
    QPointer<QWidget> guard(context);
    if (!session.ownWorkspace || !session.ownWorkspace->onboardingComplete) {
        qDebug().noquote() << QStringLiteral("[PostAuthNav] Operator onboarding incomplete, going to onboarding");
        goIfMounted(guard, RoleBasedNavigation::onboardingEntry);
        co_return;
    }
    if (session.teamMemberships && !session.teamMemberships->isEmpty() && guard) {
        if (TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(guard)) {
            QPointer<TeamContextViewModel> teamGuard(team);
            const std::optional<QString> last = co_await team->getLastLeaderId();
            // The remembered leader may be absent or no longer among the memberships; then the
            // operator keeps whatever context is current and still goes home.
            if (last && guard && teamGuard) {
                if (const SessionTeamMembership *m = findMembership(*session.teamMemberships, *last)) {
                    qDebug().noquote() << QStringLiteral("[PostAuthNav] Operator restoring team context: ") +
                                              m->leaderName;
                    // The membership passed here lies in the session held by the caller's frame,
                    // so it outlives this wait.
                    co_await teamGuard->setCurrentTeam(m->leaderId, *m);
                }
            }
            // Outside the lookup above on purpose of its effect: the list of teams is handed over
            // whether or not a last team was restored.
            if (guard && teamGuard)
                teamGuard->setAvailableTeams(*session.teamMemberships);
        }
    }
    qDebug().noquote() << QStringLiteral("[PostAuthNav] Operator going to dashboard");
    if (guard)
        goIfMounted(guard, RoleBasedNavigation::homeForBreakpoint(guard));
}

QCoro::Task<void> PostAuthNavigation::handleSingleTeamMember(QWidget *context, const SessionContext &session)
{
    QPointer<QWidget> guard(context);
    if (session.teamMemberships && !session.teamMemberships->isEmpty()) {
        // With exactly one membership there is nothing to choose, so the remembered leader is not
        // consulted.
        const SessionTeamMembership membership = session.teamMemberships->first();
        qDebug().noquote() << QStringLiteral("[PostAuthNav] Setting team context for: ") + membership.leaderName;
        if (!guard)
            co_return;
        // Without a team view model the context is left unset, but the navigation below still
        // takes place.
        if (TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(guard))
            co_await team->setCurrentTeam(membership.leaderId, membership);
    } else {
        qDebug().noquote() << QStringLiteral("[PostAuthNav] ERROR: team member path but no memberships");
    }
    if (guard)
        goIfMounted(guard, RoleBasedNavigation::homeForBreakpoint(guard));
}

QCoro::Task<void> PostAuthNavigation::handleMultiTeamMember(QWidget *context, const SessionContext &session)
{
    QPointer<QWidget> guard(context);
    if (!session.teamMemberships || session.teamMemberships->isEmpty()) {
        qDebug().noquote() << QStringLiteral("[PostAuthNav] ERROR: multi-team member path but no memberships");
        if (guard)
            goIfMounted(guard, RoleBasedNavigation::homeForBreakpoint(guard));
        co_return;
    }
    if (!guard)
        co_return;
    if (TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(guard)) {
        QPointer<TeamContextViewModel> teamGuard(team);
        const std::optional<QString> last = co_await team->getLastLeaderId();
        // Ends without navigating if either object went away during the lookup.
        if (!guard || !teamGuard)
            co_return;
        if (last) {
            if (const SessionTeamMembership *m = findMembership(*session.teamMemberships, *last)) {
                qDebug().noquote() << QStringLiteral("[PostAuthNav] Restoring last team: ") + m->leaderName;
                co_await teamGuard->setCurrentTeam(m->leaderId, *m);
                if (guard)
                    goIfMounted(guard, RoleBasedNavigation::homeForBreakpoint(guard));
                // Returns here so that a restored team skips the selector. The selector remains
                // for a user with no remembered team, a remembered team they have since left, or
                // no team view model in reach.
                co_return;
            }
        }
    }
    qDebug().noquote() << QStringLiteral("[PostAuthNav] Showing team selector");
    goIfMounted(guard, QStringLiteral("/team-selector"));
}

void PostAuthNavigation::handleSupporter(QWidget *context)
{
    qDebug().noquote() << QStringLiteral("[PostAuthNav] Supporter going to supporter-home");
    goIfMounted(QPointer<QWidget>(context), QStringLiteral("/supporter-home"));
}

} // namespace solmek
