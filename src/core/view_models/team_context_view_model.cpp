/*
 * Holds the current team as three values (leader id, membership, permissions) that are set
 * together and cleared together, and tells listeners through changed(). The leader id is also kept
 * in the preferences, from which a restore makes it current again if the session's memberships
 * still contain it. Signing out drops the values held here, while flushTeamCaches() is a separate
 * step that touches none of them.
 */
#include "view_models/team_context_view_model.h"

#include "app/service_locator.h"
#include "models/session_context.h"
#include "platform/preferences.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/auth/session_context_cache.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/http/data_cache.h"

#include <QDebug>

namespace solmek {

TeamContextViewModel::TeamContextViewModel(bool restoring, QObject *parent)
    : QObject(parent), m_restoring(restoring), m_wasAuthenticated(AuthState::instance().isAuthenticated())
{
    // The signal covers every change of the auth state, so the previous value is kept to pick out
    // the step from signed in to signed out. A sign-in (false to true) resets nothing.
    connect(&AuthState::instance(), &AuthState::changed, this, [this] {
        const bool authenticated = AuthState::instance().isAuthenticated();
        const bool signedOut = m_wasAuthenticated && !authenticated;
        m_wasAuthenticated = authenticated;
        if (signedOut)
            resetForSignOut();
    });
}

void TeamContextViewModel::clearCurrent()
{
    m_currentLeaderId.reset();
    m_currentTeam.reset();
    m_currentPermissions.reset();
}

void TeamContextViewModel::resetForSignOut()
{
    // With nothing held there is nothing to announce, so listeners get no changed().
    if (!m_currentTeam && !m_currentLeaderId && m_availableTeams.isEmpty())
        return;
    clearCurrent();
    m_availableTeams.clear();
    qDebug().noquote() << QStringLiteral("[TeamContext] Reset on sign-out");
    Q_EMIT changed();
}

QCoro::Task<void> TeamContextViewModel::restoreFromStorage()
{
    if (m_restoring || m_currentLeaderId)
        co_return;
    m_restoring = true;
    try {
        const std::optional<QString> leaderId = Preferences::getString(lastLeaderIdKey);
        const std::optional<SessionContext> &session = ServiceLocator::instance().authService().sessionContext();
        const bool hasList = session && session->teamMemberships;
        // An empty list does not replace the teams already held; setAvailableTeams() does accept
        // an empty one.
        if (hasList && !session->teamMemberships->isEmpty())
            m_availableTeams = *session->teamMemberships;
        // The remembered leader is judged only against a list the session really has. Without a
        // list the preference stays as it is; with an empty list no membership matches, so the
        // preference is removed.
        if (leaderId && !leaderId->isEmpty() && hasList) {
            if (const SessionTeamMembership *membership = session->membershipForLeader(*leaderId)) {
                m_currentLeaderId = *leaderId;
                m_currentTeam = *membership;
                m_currentPermissions = membership->permissions;
                qDebug().noquote() << QStringLiteral("[TeamContext] Restored from storage: ") + *leaderId +
                                          QStringLiteral(" (") + membership->leaderName + QStringLiteral(")");
            } else {
                Preferences::remove(lastLeaderIdKey);
                qDebug().noquote() << QStringLiteral("[TeamContext] Cleared stale lastLeaderId: ") + *leaderId;
            }
        }
    } catch (...) {
        // The flag must fall on failure too, or the check at the top would turn away every later
        // restore.
        m_restoring = false;
        throw;
    }
    Q_EMIT changed();
    m_restoring = false;
}

QCoro::Task<void> TeamContextViewModel::setCurrentTeam(QString leaderId, SessionTeamMembership membership)
{
    m_currentLeaderId = leaderId;
    // Copied before the membership is moved from on the next line; for the same reason the log
    // below reads the name from m_currentTeam.
    m_currentPermissions = membership.permissions;
    m_currentTeam = std::move(membership);
    Preferences::setValue(lastLeaderIdKey, leaderId);
    qDebug().noquote() << QStringLiteral("[TeamContext] Set current team: ") + leaderId + QStringLiteral(" (") +
                              m_currentTeam->leaderName + QStringLiteral(")");
    Q_EMIT changed();
    co_return;
}

QCoro::Task<void> TeamContextViewModel::clearAndNavigateToPersonal()
{
    clearCurrent();
    Preferences::remove(lastLeaderIdKey);
    qDebug().noquote() << QStringLiteral("[TeamContext] Switched to personal account");
    Q_EMIT changed();
    co_return;
}

void TeamContextViewModel::setAvailableTeams(QList<SessionTeamMembership> teams)
{
    m_availableTeams = std::move(teams);
    qDebug().noquote() << QStringLiteral("[TeamContext] Available teams set: ") +
                              QString::number(m_availableTeams.size());
    Q_EMIT changed();
}

QCoro::Task<std::optional<QString>> TeamContextViewModel::getLastLeaderId()
{
    co_return Preferences::getString(lastLeaderIdKey);
}

bool TeamContextViewModel::hasPermission(const QString &key) const
{
    return m_currentPermissions && m_currentPermissions->hasPermission(key);
}

QCoro::Task<void> flushTeamCaches()
{
    DataCache::clearAll();
    // Permissions of the team left behind must not answer for the new one.
    SessionContextCache::clear();
    ServiceLocator &locator = ServiceLocator::instance();
    if (locator.hasWidgetOrchestrator()) {
        // A failed orchestrator reset is swallowed so that the locator's reset below still runs.
        // The two are strictly ordered, because the first is awaited.
        try {
            co_await locator.widgetOrchestrator().resetForTeamSwitch();
        } catch (...) {
        }
    }
    locator.resetForTeamSwitch();
}

} // namespace solmek
