#pragma once

#include "models/session_team_membership.h"
#include "models/team_member_permissions.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// Root model of the team the user acts for (none in the own workspace), its permissions and
// the memberships offered for switching. The choice is remembered in "lastLeaderId", which the
// HTTP client reads for the delegation headers of every request.
class TeamContextViewModel : public QObject {
    Q_OBJECT
public:
    static inline const QString lastLeaderIdKey = QStringLiteral("lastLeaderId");

    explicit TeamContextViewModel(bool restoring = false, QObject *parent = nullptr);

    // True while the stored team is being restored.
    bool isRestoring() const { return m_restoring; }
    const std::optional<QString> &currentLeaderId() const { return m_currentLeaderId; }
    const std::optional<SessionTeamMembership> &currentTeam() const { return m_currentTeam; }
    const std::optional<TeamMemberPermissions> &currentPermissions() const { return m_currentPermissions; }
    const QList<SessionTeamMembership> &availableTeams() const { return m_availableTeams; }

    // Makes the remembered leader current when the session still has that membership; forgets
    // a remembered leader it no longer has. Does nothing while a team is current or a restore runs.
    QCoro::Task<void> restoreFromStorage();
    // Makes the membership current and remembers its leader in "lastLeaderId" before notifying,
    // so requests made by listeners already carry the new pair.
    QCoro::Task<void> setCurrentTeam(QString leaderId, SessionTeamMembership membership);
    // Back to the own workspace (does not navigate).
    QCoro::Task<void> clearAndNavigateToPersonal();
    void setAvailableTeams(QList<SessionTeamMembership> teams);
    // The remembered leader id, or none.
    QCoro::Task<std::optional<QString>> getLastLeaderId();
    // False while no permissions are held.
    bool hasPermission(const QString &key) const;

Q_SIGNALS:
    void changed();

private:
    // Sign-out: nothing of the previous account may stay current or offered.
    void resetForSignOut();
    void clearCurrent();

    bool m_restoring = false;
    bool m_wasAuthenticated = false;
    std::optional<QString> m_currentLeaderId;
    std::optional<SessionTeamMembership> m_currentTeam;
    std::optional<TeamMemberPermissions> m_currentPermissions;
    QList<SessionTeamMembership> m_availableTeams;
};

// Forgets everything cached for the workspace left behind, in this order: the JSON cache (the
// stored user stays), the short-lived session cache, the widget orchestrator's data (skipped
// when it is not registered or its reset fails), then the service locator's reset.
QCoro::Task<void> flushTeamCaches();

} // namespace solmek
