#pragma once

#include <QJsonObject>

#include <QCoro/QCoroTask>
#include <QObject>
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
    // The request dies with `owner` (nullptr: nothing owns it).
    static QCoro::Task<std::optional<QJsonObject>> getTeamMemberDetails(const QObject *owner, QString id);
};

} // namespace solmek
