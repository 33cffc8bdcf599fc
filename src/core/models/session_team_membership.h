#pragma once

#include "models/team_member_permissions.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace solmek {

// One membership of the user in a leader's team; `leaderId` identifies the team everywhere.
struct SessionTeamMembership {
    QString operatorId;
    QString leaderId;
    QString leaderName;
    QString leaderEmail;
    QString role = QStringLiteral("MEMBER");
    bool isPrimary = false;
    TeamMemberPermissions permissions;
    QDateTime joinedAt; // local, or UTC when the text carried a zone

    // "operatorId" falls back to "leaderId" when absent or empty; a "joinedAt" that does not
    // parse fails the read, an absent one becomes the current local time.
    static SessionTeamMembership fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const SessionTeamMembership &) const = default;
};

} // namespace solmek
