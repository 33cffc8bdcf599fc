#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

struct TeamMemberPermissions;

// The permission keys as data: the key each guarded path needs, the flags that are counted
// and the display names of keys and roles. A new guarded path is a new row of
// routePermissionTable(). The checks against the current team are PermissionUtils'.
class PermissionTable {
public:
    PermissionTable() = delete;

    struct RoutePermission {
        QString path; // exact path or plain string prefix
        QString key;
    };

    // First match wins for prefixes.
    static const QList<RoutePermission> &routePermissionTable();
    static const QStringList &countedPermissionKeys();

    // The key a route needs (the query is ignored), or none.
    static std::optional<QString> getRequiredPermission(const QString &route);

    static QString getPermissionDisplayName(const QString &key);
    static QString getRoleDisplayName(const QString &role);
    static int countEnabledPermissions(const TeamMemberPermissions &permissions);

    // "You don't have permission to access " and the key's display name in lower case.
    static QString permissionDeniedMessage(const QString &key);
};

} // namespace solmek
