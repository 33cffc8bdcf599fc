/*
 * Decides whether the user may use a feature or open a route, and turns a refusal into a redirect
 * plus a toast. checkRoutePermission looks up the key a route needs and hands it to
 * checkPermission, which asks hasPermission. Both navigation checks answer nullopt to let the user
 * through, which is also their answer while no team is current.
 */
#include "view_models/permission_utils.h"

#include "models/team_member_permissions.h"
#include "platform/ui_host.h"
#include "view_models/team_context_view_model.h"

#include <QDebug>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace solmek {

bool PermissionUtils::isTeamMember(const TeamContextViewModel *teamContext)
{
    // A null context and a context without a team give the same answer. A true result also tells
    // callers that both the pointer and currentTeam() can be dereferenced, which hasPermission
    // relies on for its log line.
    return teamContext && teamContext->currentTeam().has_value();
}

bool PermissionUtils::hasPermission(const TeamContextViewModel *teamContext, const QString &key)
{
    // One debug line a check: checks run on every build of a guarded control.
    const QString head = QStringLiteral("[PermissionUtils] hasPermission(") + key + QStringLiteral(") = ");
    if (!isTeamMember(teamContext)) {
        qDebug().noquote() << head + QStringLiteral("true (no team context)");
        return true;
    }
    const bool granted = teamContext->hasPermission(key);
    // Only the granted flags: a list of every key, false ones included, reads as if all were available.
    QStringList grantedKeys;
    if (const auto &permissions = teamContext->currentPermissions()) {
        const QJsonObject flags = permissions->toJson();
        for (auto it = flags.constBegin(); it != flags.constEnd(); ++it) {
            if (it.value().toBool())
                grantedKeys.append(it.key());
        }
    }
    qDebug().noquote() << head + (granted ? QStringLiteral("true") : QStringLiteral("false")) +
                              QStringLiteral(" (currentTeam=") + teamContext->currentTeam()->leaderName +
                              QStringLiteral(", available: ") + grantedKeys.join(QStringLiteral(", ")) +
                              QStringLiteral(")");
    return granted;
}

std::optional<QString> PermissionUtils::checkRoutePermission(const TeamContextViewModel *teamContext,
                                                             const QString &route,
                                                             const std::function<QString()> &homeRoute,
                                                             const QObject *context)
{
    if (!isTeamMember(teamContext))
        return std::nullopt;
    // A route without a key needs no permission, so team members pass as well.
    const std::optional<QString> key = getRequiredPermission(route);
    if (!key)
        return std::nullopt;
    return checkPermission(teamContext, *key, homeRoute, context);
}

std::optional<QString> PermissionUtils::checkPermission(const TeamContextViewModel *teamContext, const QString &key,
                                                        const std::function<QString()> &homeRoute,
                                                        const QObject *context)
{
    if (!isTeamMember(teamContext) || hasPermission(teamContext, key))
        return std::nullopt;
    // The redirect runs while the router builds; the toast waits for the event loop.
    QPointer<const QObject> guard(context);
    // A null guard alone is ambiguous: either no context was given, or it died before the timer
    // fired. The flag tells these apart, so the toast is dropped only in the second case.
    const bool hadContext = context != nullptr;
    // The key is captured by value because the caller's string may be gone when the timer fires.
    QTimer::singleShot(0, [guard, hadContext, key] {
        if (hadContext && !guard)
            return;
        showPermissionDeniedToast(key);
    });
    // The fixed route serves only callers that pass an empty homeRoute function.
    return homeRoute ? homeRoute() : QStringLiteral("/login");
}

void PermissionUtils::showPermissionDeniedToast(const QString &key)
{
    UiHost *host = UiHost::instance();
    if (!host)
        return;
    ToastRequest request;
    request.title = QStringLiteral("Access denied");
    request.message = permissionDeniedMessage(key);
    request.variant = ToastVariant::warning;
    request.durationMs = 3000;
    host->showToast(request);
}

} // namespace solmek
