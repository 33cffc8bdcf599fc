#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace solmek {

class TeamContextViewModel;
struct TeamMemberPermissions;

// Permission checks for the team the user acts for. Everything is granted while no team is
// current (the own workspace, or no team context at all); with a team current a key is granted
// only when the member's flag of that key is true. The tables are data: a new guarded path is a
// new row of routePermissionTable().
class PermissionUtils {
public:
    PermissionUtils() = delete;

    struct RoutePermission {
        QString path; // exact path or plain string prefix
        QString key;
    };

    // First match wins for prefixes.
    static const QList<RoutePermission> &routePermissionTable();
    static const QStringList &countedPermissionKeys();

    // `teamContext` may be null (none in the tree).
    static bool hasPermission(const TeamContextViewModel *teamContext, const QString &key);
    static bool isTeamMember(const TeamContextViewModel *teamContext);
    // The key a route needs (the query is ignored), or none.
    static std::optional<QString> getRequiredPermission(const QString &route);

    // None lets the navigation through; otherwise the location to go to instead, which
    // `homeRoute` gives. The refusal toast is queued for after the current frame and shown only
    // while `context` still lives.
    static std::optional<QString> checkRoutePermission(const TeamContextViewModel *teamContext, const QString &route,
                                                       const std::function<QString()> &homeRoute,
                                                       const QObject *context = nullptr);

    static QString getPermissionDisplayName(const QString &key);
    static QString getRoleDisplayName(const QString &role);
    static int countEnabledPermissions(const TeamMemberPermissions &permissions);

    // "You don't have permission to access " and the key's display name in lower case.
    static QString permissionDeniedMessage(const QString &key);

private:
    static void showPermissionDeniedToast(const QString &key);
};

} // namespace solmek
