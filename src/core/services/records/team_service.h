#pragma once

#include <QJsonObject>

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace solmek {

// The least of the team service that other screens need. The id comes as written (from
// a link in a message, say) and is sent as one encoded path segment.
class TeamService {
public:
    TeamService() = delete;

    // The member's detail map ("name", "firstName", "email", "role"): GET "/teams/members/<id>"; nothing
    // unless the body's "status" is "success", or on any failure (logged).
    static QCoro::Task<std::optional<QJsonObject>> getTeamMemberDetails(QString id);
};

} // namespace solmek
