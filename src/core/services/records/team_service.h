#pragma once

#include "models/paginated_response.h"
#include "models/pagination_params.h"
#include "models/team_member.h"
#include "models/user.h"
#include "services/http/record_requests.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

class DioClient;
template <typename T>
class RecordFeed;

// The client of the team's members on the API host. A user id travels as one percent-encoded
// path segment; an empty, "." or ".." id is refused before any request. Every operation
// catches its failures, writes one "[TeamService] Failed to ..." debug line and answers an
// empty page, nothing or false. Reads die with `owner` (nullptr: nothing owns them); writes
// belong to the session and run to their answer whatever page started them. A member an
// accepted write answered is published on the members feed, a removed member's user id too.
// A member's detail map with the order in which the reply listed the member's permissions
// (the map itself keeps its keys sorted).
struct TeamMemberDetails {
    QJsonObject data;
    QStringList permissionOrder;
};

// What the member's profile PATCH sends: the role, and the introduction only when given.
struct TeamMemberProfile {
    QString role;
    std::optional<QString> introduction;
};

class TeamService {
public:
    TeamService(DioClient &http, RecordFeed<TeamMember> &feed);

    static inline const QString membersCacheKey = QStringLiteral("team_members_raw");
    static constexpr qint64 membersLifetimeSeconds = 300;

    // GET "/teams/members?page&limit": a page from "items", a page built from a plain list, or
    // the empty page (totalPages 0) on a failure or a reply that is no success.
    QCoro::Task<PaginatedResponse<TeamMember>> getTeamMembers(const QObject *owner, PaginationParams params);
    // The members as users (id, email, name, phone, avatar) through the cache entry
    // "team_members_raw" (300 s); nothing on a failure.
    static QCoro::Task<std::optional<QList<User>>> getTeamMembersAsUsers(const QObject *owner);
    // The member's detail map: GET "/teams/members/<userId>"; nothing unless the body's
    // "status" is "success" and "data" is an object.
    QCoro::Task<std::optional<QJsonObject>> getTeamMemberDetails(const QObject *owner, QString userId);
    // The same, with the reply's order of the "permissions" keys.
    QCoro::Task<std::optional<TeamMemberDetails>> getTeamMemberDetailsInOrder(const QObject *owner, QString userId);
    // PATCH "/teams/members/<userId>" {"role", "introduction" only when given}.
    QCoro::Task<bool> updateMemberProfile(QString userId, QString role,
                                          std::optional<QString> introduction = std::nullopt);
    // PATCH "/teams/members/<userId>/permissions" {"permissions": {key: bool}}, the keys in the
    // caller's order.
    using PermissionFlags = QList<QPair<QString, bool>>;
    QCoro::Task<bool> updateMemberPermissions(QString userId, PermissionFlags permissions);
    // The edit page's save: the permissions PATCH, then the profile PATCH whatever the first
    // answered; true only when both were accepted.
    QCoro::Task<bool> saveMember(QString userId, TeamMemberProfile profile, PermissionFlags permissions);
    // DELETE "/teams/members/<userId>".
    QCoro::Task<bool> removeTeamMember(QString userId);

private:
    void publishAnswered(const QJsonValue &data, const QString &userId);

    RecordRequests m_requests;
    RecordFeed<TeamMember> &m_feed;
};

} // namespace solmek
