/*
 * Answers where a user belongs and whether they may open a route, and carries out the navigation.
 * The home route comes from the session first, then from a current team, and falls back to the
 * login page; getHomeRouteSync uses the session already held, while getHomeRoute waits for a
 * fetch. Services tied to the widget tree are found by climbing from the context widget to the
 * nearest root scope, so a context outside that tree has no team.
 */
#include "utils/role_based_navigation.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/auth/auth_service.h"
#include "utils/widget_context.h"
#include "view_models/team_context_view_model.h"

#include <QDebug>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace solmek {

QString RoleBasedNavigation::homeForBreakpoint(const QWidget *context)
{
    // The home page depends on the layout width class of the context, so the answer can differ
    // between calls for the same user.
    return WidgetContext::isExpanded(context) ? QStringLiteral("/dashboard") : QStringLiteral("/unified-home");
}

QString RoleBasedNavigation::homeForSession(const QWidget *context, const SessionContext &session)
{
    // An own workspace outranks memberships: an owner with unfinished onboarding is sent there
    // even when they also belong to a team.
    if (session.hasOwnWorkspace) {
        if (!session.ownWorkspace || !session.ownWorkspace->onboardingComplete)
            return RoleBasedNavigation::onboardingEntry;
        return homeForBreakpoint(context);
    }
    // Supporter links count only when there is no membership; a user with both gets the ordinary
    // home.
    if (!session.teamMemberships || session.teamMemberships->isEmpty())
        return session.supporterOf.isEmpty() ? RoleBasedNavigation::onboardingEntry : QStringLiteral("/supporter-home");
    return homeForBreakpoint(context);
}

RootScope *RoleBasedNavigation::rootScopeOf(const QWidget *context)
{
    for (const QWidget *w = context; w; w = w->parentWidget()) {
        const QVariant scope = w->property(rootScopeProperty);
        // The nearest widget carrying the property ends the climb, even if its value is not a
        // RootScope, in which case the result is null.
        if (scope.isValid())
            return qobject_cast<RootScope *>(scope.value<QObject *>());
    }
    return nullptr;
}

TeamContextViewModel *RoleBasedNavigation::teamContextOf(const QWidget *context)
{
    RootScope *scope = rootScopeOf(context);
    return scope ? &scope->teamContext() : nullptr;
}

void RoleBasedNavigation::go(QWidget *context, const QString &location)
{
    // A router found from the context takes precedence; the host is the fallback, and with neither
    // the call does nothing.
    if (UrlRouter *router = UrlRouter::of(context)) {
        router->go(location);
        return;
    }
    if (UiHost *host = UiHost::instance())
        host->go(location);
}

QString RoleBasedNavigation::getHomeRouteSync(const QWidget *context)
{
    // An exception from the service is logged and then treated like a missing session, so the
    // caller always receives a route.
    try {
        if (const auto &session = ServiceLocator::instance().authService().sessionContext())
            return homeForSession(context, *session);
        const TeamContextViewModel *team = teamContextOf(context);
        if (team && team->currentTeam())
            return homeForBreakpoint(context);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[RoleBasedNav] Error determining home route: ") +
                                  QString::fromUtf8(e.what());
    }
    qDebug().noquote() << QStringLiteral("[RoleBasedNav] No cached session - forcing re-auth");
    return QStringLiteral("/login");
}

QCoro::Task<QString> RoleBasedNavigation::getHomeRoute(QWidget *context)
{
    QPointer<QWidget> guard(context);
    // Tells a caller that passed no widget from one whose widget died during the fetch: both leave
    // the guard null, but only the second counts as unmounted and goes to the login result.
    const bool hadContext = context != nullptr;
    std::optional<SessionContext> session;
    try {
        session = co_await ServiceLocator::instance().authService().fetchSessionContext();
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[RoleBasedNav] Error fetching session context: ") +
                                  QString::fromUtf8(e.what());
    }
    const bool mounted = !hadContext || guard;
    if (session && mounted)
        co_return homeForSession(guard, *session);
    // A failed or empty fetch does not by itself lead to the login page; a team that is still
    // current is enough for the home page.
    if (mounted) {
        const TeamContextViewModel *team = teamContextOf(guard);
        if (team && team->currentTeam())
            co_return homeForBreakpoint(guard);
    }
    qDebug().noquote() << QStringLiteral("[RoleBasedNav] ⚠️ No session context - forcing re-auth");
    co_return QStringLiteral("/login");
}

bool RoleBasedNavigation::canAccessRoute(const QWidget *context, const QString &route)
{
    static const QStringList publicRoutes = {QStringLiteral("/profile"), QStringLiteral("/settings"),
                                             QStringLiteral("/notifications"), QStringLiteral("/contact")};
    static const QHash<QString, QString> memberRoutes = {
        {QStringLiteral("/tasks"), QStringLiteral("task_view")},
        {QStringLiteral("/calendar"), QStringLiteral("calendar_view")},
        {QStringLiteral("/content"), QStringLiteral("content_management")},
        {QStringLiteral("/associates"), QStringLiteral("team_view")},
        {QStringLiteral("/notes"), QStringLiteral("notes_management")},
        {QStringLiteral("/analytics"), QStringLiteral("analytics_access")},
        {QStringLiteral("/goals"), QStringLiteral("goals_view")},
    };
    // Routes are compared whole, here and in the table below: "/tasks" asks for "task_view", while
    // "/tasks/7" matches no entry.
    if (publicRoutes.contains(route))
        return true;
    const TeamContextViewModel *team = teamContextOf(context);
    if (!team)
        return false;
    // With no current team there are no team permissions to ask for, so owning a workspace decides
    // for every route that is not public; a missing session or an exception refuses.
    if (!team->currentTeam()) {
        try {
            const auto &session = ServiceLocator::instance().authService().sessionContext();
            return session && session->hasOwnWorkspace;
        } catch (const std::exception &) {
            return false;
        }
    }
    const auto it = memberRoutes.constFind(route);
    // Inside a team a route that is not in the table is refused, so a new member page needs an
    // entry there with its permission.
    return it != memberRoutes.constEnd() && team->hasPermission(it.value());
}

} // namespace solmek
