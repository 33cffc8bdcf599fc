#pragma once

#include "utils/permission_table.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace solmek {

class TeamContextViewModel;

// Permission checks for the team the user acts for. Everything is granted while no team is
// current (the own workspace, or no team context at all); with a team current a key is granted
// only when the member's flag of that key is true. The tables come from PermissionTable.
class PermissionUtils : public PermissionTable {
public:
    PermissionUtils() = delete;

    // `teamContext` may be null (none in the tree).
    static bool hasPermission(const TeamContextViewModel *teamContext, const QString &key);
    static bool isTeamMember(const TeamContextViewModel *teamContext);

    // None lets the navigation through; otherwise the location to go to instead, which
    // `homeRoute` gives. The refusal toast is queued for after the current frame and shown only
    // while `context` still lives.
    static std::optional<QString> checkRoutePermission(const TeamContextViewModel *teamContext, const QString &route,
                                                       const std::function<QString()> &homeRoute,
                                                       const QObject *context = nullptr);

    // The same refusal for a key the caller names (a route below a guarded path that needs more).
    static std::optional<QString> checkPermission(const TeamContextViewModel *teamContext, const QString &key,
                                                  const std::function<QString()> &homeRoute,
                                                  const QObject *context = nullptr);

private:
    static void showPermissionDeniedToast(const QString &key);
};

} // namespace solmek
