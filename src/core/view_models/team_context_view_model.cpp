#include "view_models/team_context_view_model.h"

#include "platform/preferences.h"

namespace solmek {

TeamContextViewModel::TeamContextViewModel(bool restoring, QObject *parent) : QObject(parent), m_restoring(restoring) {}

QCoro::Task<void> TeamContextViewModel::setCurrentTeam(QString leaderId, SessionTeamMembership membership)
{
    m_currentLeaderId = leaderId;
    m_currentPermissions = membership.permissions;
    m_currentTeam = std::move(membership);
    Preferences::setValue(lastLeaderIdKey, leaderId);
    Q_EMIT changed();
    co_return;
}

void TeamContextViewModel::setAvailableTeams(QList<SessionTeamMembership> teams)
{
    m_availableTeams = std::move(teams);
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

} // namespace solmek
