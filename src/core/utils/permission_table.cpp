/*
 * Answers permission questions from fixed tables: which key a route needs, how many of the counted
 * keys a member has, and how keys and roles are worded. Each table is a function-local static,
 * built on first use and handed out or read as const, so references to the two public ones stay
 * good while the program runs. Unknown input is no error: a route without a row needs no key, and
 * an unknown key or role comes back as given.
 */
#include "utils/permission_table.h"

#include "models/team_member_permissions.h"

#include <QHash>

namespace solmek {

// Row order counts in the prefix search of getRequiredPermission. Where one path begins with
// another, the longer must stand first, as "/digests" does before "/digest"; otherwise the shorter
// row would also catch the longer one's subpaths, which matters as soon as their keys differ.
const QList<PermissionTable::RoutePermission> &PermissionTable::routePermissionTable()
{
    static const QList<RoutePermission> table = {
        {QStringLiteral("/tasks"), QStringLiteral("task_view")},
        {QStringLiteral("/calendar"), QStringLiteral("calendar_view")},
        {QStringLiteral("/analytics"), QStringLiteral("analytics_access")},
        {QStringLiteral("/audit"), QStringLiteral("analytics_access")},
        {QStringLiteral("/team"), QStringLiteral("team_view")},
        {QStringLiteral("/notes"), QStringLiteral("notes_management")},
        {QStringLiteral("/contacts"), QStringLiteral("contacts_view")},
        {QStringLiteral("/content"), QStringLiteral("content_management")},
        {QStringLiteral("/updates"), QStringLiteral("social_media_view")},
        {QStringLiteral("/digests"), QStringLiteral("content_management")},
        {QStringLiteral("/digest"), QStringLiteral("content_management")},
        {QStringLiteral("/decisions"), QStringLiteral("mandates_view")},
        {QStringLiteral("/documents"), QStringLiteral("files_management")},
        {QStringLiteral("/conversation"), QStringLiteral("ai_chat")},
        {QStringLiteral("/chat"), QStringLiteral("ai_chat")},
        {QStringLiteral("/my-leaders"), QStringLiteral("leader_support_view")},
        {QStringLiteral("/goals"), QStringLiteral("goals_view")},
        {QStringLiteral("/profile/brand-kit"), QStringLiteral("brand_kit_view")},
        {QStringLiteral("/profile/what-i-make"), QStringLiteral("skill_usage")},
        {QStringLiteral("/configurations/whatsapp-templates"), QStringLiteral("messaging_view")},
        {QStringLiteral("/configurations/email-templates"), QStringLiteral("messaging_view")},
        {QStringLiteral("/configurations/sms-templates"), QStringLiteral("messaging_view")},
        {QStringLiteral("/configurations/voice-templates"), QStringLiteral("messaging_view")},
    };
    return table;
}

// These 16 keys set the highest count countEnabledPermissions can give. The list is separate from
// the route table: "analytics_access" and "ai_chat" guard routes but are not counted, so a new
// route row does not change the count.
const QStringList &PermissionTable::countedPermissionKeys()
{
    static const QStringList keys = {
        QStringLiteral("content_management"),      QStringLiteral("content_approval"),
        QStringLiteral("team_management"),         QStringLiteral("team_view"),
        QStringLiteral("task_management"),         QStringLiteral("task_view"),
        QStringLiteral("calendar_management"),     QStringLiteral("calendar_view"),
        QStringLiteral("analytics_view"),          QStringLiteral("analytics_export"),
        QStringLiteral("social_media_management"), QStringLiteral("social_media_view"),
        QStringLiteral("notes_management"),        QStringLiteral("files_management"),
        QStringLiteral("goals_management"),        QStringLiteral("goals_view"),
    };
    return keys;
}

// Searches the table twice, for an exact path and then for a prefix, so an exact row wins wherever
// it stands. "/tasks/42?tab=1" becomes "/tasks/42", equals no row, starts with "/tasks" and so
// needs "task_view". "/profile" alone needs none, as only paths below it are listed.
std::optional<QString> PermissionTable::getRequiredPermission(const QString &route)
{
    const QString path = route.section(QLatin1Char('?'), 0, 0);
    const QList<RoutePermission> &table = routePermissionTable();
    for (const RoutePermission &row : table) {
        if (row.path == path)
            return row.key;
    }
    for (const RoutePermission &row : table) {
        // The prefix is not bound to a whole segment: a route named "/notes-archive" would take
        // the key of "/notes". Give such a route its own row if it needs another key.
        if (path.startsWith(row.path))
            return row.key;
    }
    return std::nullopt;
}

// Two keys share the label "View Analytics", so a label cannot be turned back into its key.
QString PermissionTable::getPermissionDisplayName(const QString &key)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("content_management"), QStringLiteral("Content Management")},
        {QStringLiteral("content_approval"), QStringLiteral("Content Approval")},
        {QStringLiteral("team_management"), QStringLiteral("Team Management")},
        {QStringLiteral("team_view"), QStringLiteral("View Team")},
        {QStringLiteral("task_management"), QStringLiteral("Task Management")},
        {QStringLiteral("task_view"), QStringLiteral("View Tasks")},
        {QStringLiteral("calendar_management"), QStringLiteral("Calendar Management")},
        {QStringLiteral("calendar_view"), QStringLiteral("View Calendar")},
        {QStringLiteral("analytics_view"), QStringLiteral("View Analytics")},
        {QStringLiteral("analytics_access"), QStringLiteral("View Analytics")},
        {QStringLiteral("analytics_export"), QStringLiteral("Export Analytics")},
        {QStringLiteral("social_media_management"), QStringLiteral("Social Media Management")},
        {QStringLiteral("social_media_view"), QStringLiteral("View Social Media")},
        {QStringLiteral("notes_management"), QStringLiteral("Manage Notes")},
        {QStringLiteral("files_management"), QStringLiteral("Manage Files")},
        {QStringLiteral("leader_support_view"), QStringLiteral("View Leaders")},
        {QStringLiteral("leader_support_manage"), QStringLiteral("Manage Leader Support")},
        {QStringLiteral("goals_management"), QStringLiteral("Manage Goals")},
        {QStringLiteral("goals_view"), QStringLiteral("View Goals")},
    };
    // The key is its own fallback, so "ai_chat", which has no entry, is shown as "ai_chat".
    return names.value(key, key);
}

// Letter case is ignored for the known roles, so "admin" gives "Administrator"; another role keeps
// its own spelling.
QString PermissionTable::getRoleDisplayName(const QString &role)
{
    const QString upper = role.toUpper();
    if (upper == QLatin1String("ADMIN"))
        return QStringLiteral("Administrator");
    if (upper == QLatin1String("MEMBER"))
        return QStringLiteral("Team Member");
    if (upper == QLatin1String("VIEWER"))
        return QStringLiteral("Viewer");
    return role;
}

int PermissionTable::countEnabledPermissions(const TeamMemberPermissions &permissions)
{
    int count = 0;
    for (const QString &key : countedPermissionKeys())
        count += permissions.hasPermission(key) ? 1 : 0;
    return count;
}

// For "task_view" the name "View Tasks" is lowered, and the message ends in "access view tasks".
QString PermissionTable::permissionDeniedMessage(const QString &key)
{
    return QStringLiteral("You don't have permission to access ") + getPermissionDisplayName(key).toLower();
}

} // namespace solmek
