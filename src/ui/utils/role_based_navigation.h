#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace solmek {

struct SessionContext;
class RootScope;
class TeamContextViewModel;

// The home route of the signed-in user, from the session AuthService holds and the width
// of the window; and the drawer's smaller access check.
class RoleBasedNavigation {
public:
    RoleBasedNavigation() = delete;

    // The property of the root widget that holds its RootScope (a QObject pointer).
    static constexpr const char *rootScopeProperty = "solmekRootScope";
    // Where onboarding starts; the route table names it AppRoutes::onboardingEntry.
    static inline const QString onboardingEntry = QStringLiteral("/onboarding/entry");

    // "/dashboard" on an expanded window (840 logical px or more), "/unified-home" otherwise.
    static QString homeForBreakpoint(const QWidget *context);
    // At once, from the session already held; "/login" when none is known and no team is current.
    static QString getHomeRouteSync(const QWidget *context);
    // Fetches a fresh session first (one try), then answers like getHomeRouteSync.
    static QCoro::Task<QString> getHomeRoute(QWidget *context);
    static bool canAccessRoute(const QWidget *context, const QString &route);

    // The root models of the tree `context` belongs to, or null.
    static RootScope *rootScopeOf(const QWidget *context);
    static TeamContextViewModel *teamContextOf(const QWidget *context);
    // Replaces the location: through the router that shows `context`, else through UiHost.
    static void go(QWidget *context, const QString &location);

    static QString homeForSession(const QWidget *context, const SessionContext &session);
};

} // namespace solmek
