#pragma once

#include "models/session_team_membership.h"
#include "models/team_member_permissions.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// Root model of the team the user acts for (none in the own workspace). (Start-up stand-in:
// team switching and delegation fill it.)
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

    // Makes the membership current and remembers its leader in "lastLeaderId".
    QCoro::Task<void> setCurrentTeam(QString leaderId, SessionTeamMembership membership);
    void setAvailableTeams(QList<SessionTeamMembership> teams);
    // The remembered leader id, or none.
    QCoro::Task<std::optional<QString>> getLastLeaderId();
    // False while no permissions are held.
    bool hasPermission(const QString &key) const;

Q_SIGNALS:
    void changed();

private:
    bool m_restoring = false;
    std::optional<QString> m_currentLeaderId;
    std::optional<SessionTeamMembership> m_currentTeam;
    std::optional<TeamMemberPermissions> m_currentPermissions;
    QList<SessionTeamMembership> m_availableTeams;
};

} // namespace solmek
