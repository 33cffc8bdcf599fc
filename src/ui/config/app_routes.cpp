/*
 * Builds the route table in two steps: first the plain tree, made of the root routes followed by
 * one shell route that wraps the shell's pages, then a walk over that tree which adds permission
 * guards. The walk compares each route's full path with the permission table and guards only
 * routes that have no redirect yet. A route with its own redirect therefore has to include the
 * check itself, which is what permissionGuardThen() is for. Guards are closures that run at
 * navigation time, so they follow the team that is current then, not the one current when the
 * table was built.
 */
#include "config/app_routes.h"

#include "app/service_locator.h"
#include "config/app_route_builders.h"
#include "config/env_config.h"
#include "features/auth/collect_email_page.h"
#include "features/auth/login_screen.h"
#include "features/auth/reset_password_screen.h"
#include "features/connections/onboarding_conditional_connect_page.h"
#include "features/connections/onboarding_connect_page.h"
#include "features/connections/onboarding_connection_plan_page.h"
#include "features/onboarding/flow_choice_page.h"
#include "features/onboarding/module_picker_page.h"
#include "features/onboarding/onboarding_complete_page.h"
#include "features/onboarding/onboarding_entry_page.h"
#include "features/onboarding/onboarding_persona_pick_page.h"
#include "features/onboarding/onboarding_ready_page.h"
#include "features/onboarding/onboarding_research_page.h"
#include "features/onboarding/onboarding_vertical_qa_page.h"
#include "features/onboarding/onboarding_walker_page.h"
#include "features/onboarding/onboarding_welcome_page.h"
#include "features/onboarding/stub_landing_page.h"
#include "features/onboarding/team_invites_page.h"
#include "features/onboarding/vertical_onboarding_flow.h"
#include "features/onboarding_plan/onboarding_achievement_page.h"
#include "features/onboarding_plan/onboarding_brand_kit_page.h"
#include "features/onboarding_plan/onboarding_footprint_page.h"
#include "features/onboarding_plan/onboarding_goals_page.h"
#include "features/onboarding_plan/onboarding_plan_sheet_page.h"
#include "features/onboarding_plan/onboarding_review_plan_page.h"
#include "features/onboarding_plan/onboarding_rules_plan_page.h"
#include "features/onboarding_plan/onboarding_strategize_page.h"
#include "features/onboarding_plan/onboarding_subjects_page.h"
#include "features/onboarding_plan/onboarding_watch_plan_page.h"
#include "features/settings/contact_us_page.h"
#include "features/supporters/support_join_page.h"
#include "features/supporters/support_url_entry_page.h"
#include "models/walker_completion.h"
#include "platform/router/router_navigator.h"
#include "shell/desktop_shell_v2.h"
#include "utils/role_based_navigation.h"
#include "view_models/permission_utils.h"

#include <QPointer>

namespace solmek {

using namespace route_builders;

const QString AppRoutes::shellNavigatorLabel = QStringLiteral("shell");

namespace {

// Takes the e-mail and the token from the query of the link; a missing one becomes an empty
// string.
QWidget *buildResetPassword(const RouterState &state)
{
    // The back action goes to "/login" only while the page is still shown.
    auto shown = std::make_shared<QPointer<QWidget>>();
    // The back action is created before the page exists, so it captures a shared holder that is
    // filled in just after construction. The holder's QPointer becomes null when the page is
    // deleted, and the action then does nothing instead of using a dangling pointer.
    auto *page = new ResetPasswordScreen(state.queryParameter(QStringLiteral("email"), QString()),
                                         state.queryParameter(QStringLiteral("token"), QString()), [shown] {
                                             if (*shown)
                                                 RoleBasedNavigation::go(*shown, QStringLiteral("/login"));
                                         });
    *shown = page;
    return page;
}

// The interview reads its step, sub-step and return location from a map extra; any other
// extra counts as an empty map.
QWidget *buildInterview(const RouterState &state)
{
    // Each key falls back on its own: an extra with only "stepId" set to "goals" opens step
    // "goals", sub-step "personal_background", and returns to "/onboarding/walker".
    const QVariantMap map = state.extraAs<QVariantMap>().value_or(QVariantMap());
    auto text = [&map](const char *key, const QString &fallback) {
        const QVariant value = map.value(QLatin1String(key));
        // The type is tested instead of converting, so a number 3 gives the fallback and not "3".
        // A missing key yields an invalid variant and also ends in the fallback, but an empty
        // string is a string and is kept.
        return value.typeId() == QMetaType::QString ? value.toString() : fallback;
    };
    return new OnboardingVerticalQAPage(text("stepId", QStringLiteral("research")),
                                        text("substepId", QStringLiteral("personal_background")),
                                        text("returnTo", QStringLiteral("/onboarding/walker")));
}

// "/a" + "b" → "/a/b"; an absolute path stands alone.
QString joinPath(const QString &parent, const QString &path)
{
    // An empty parent marks the top level, where the path is taken as it stands.
    if (path.startsWith(QLatin1Char('/')) || parent.isEmpty())
        return path;
    // Avoids a double slash: "/" and "b" give "/b".
    return parent.endsWith(QLatin1Char('/')) ? parent + path : parent + QLatin1Char('/') + path;
}

// The table path that guards `fullPath`: the path itself or one it lies below ("/team-selector"
// does not lie below "/team").
std::optional<QString> guardingTablePath(const QString &fullPath)
{
    // The first matching row wins, so if one row's path lies below another's, the order of the
    // table decides. The added slash keeps the match on whole segments: with a row "/team", the
    // path "/team/:id" matches and yields "/team", the path whose permission is then checked.
    for (const PermissionUtils::RoutePermission &row : PermissionUtils::routePermissionTable()) {
        if (fullPath == row.path || fullPath.startsWith(row.path + QLatin1Char('/')))
            return row.path;
    }
    return std::nullopt;
}

} // namespace

// The base path is copied into the closure, which outlives this call. The team is looked up from
// the context on every run, and the home route is handed over as a function rather than worked out
// beforehand.
RouteRedirect AppRoutes::permissionGuard(const QString &basePath)
{
    return [basePath](QWidget *context, const RouterState &) -> std::optional<QString> {
        return PermissionUtils::checkRoutePermission(
            RoleBasedNavigation::teamContextOf(context), basePath,
            [context] { return RoleBasedNavigation::getHomeRouteSync(context); }, context);
    };
}

// For a route that only forwards but must still be guarded. The guard's answer comes first, and
// the target is returned only when the guard has no objection. The result is never none, so such a
// route always sends the user elsewhere and shows no page of its own.
RouteRedirect AppRoutes::permissionGuardThen(const QString &basePath, const QString &target)
{
    const RouteRedirect guard = permissionGuard(basePath);
    return [guard, target](QWidget *context, const RouterState &state) -> std::optional<QString> {
        if (std::optional<QString> refused = guard(context, state))
            return refused;
        return target;
    };
}

RouteRedirect AppRoutes::developmentOnly()
{
    // The environment is asked at each navigation: outside production the route opens normally, in
    // production the user goes to the home route.
    return [](QWidget *context, const RouterState &) -> std::optional<QString> {
        if (!EnvConfig::isProduction())
            return std::nullopt;
        return RoleBasedNavigation::getHomeRouteSync(context);
    };
}

// Works on its own copy of the list and returns it, so the caller's routes stay unchanged. Each
// level passes its full path down as the parent of the next.
QList<RouteDefinition> AppRoutes::withPermissionGuards(QList<RouteDefinition> routes, const QString &parentPath)
{
    for (RouteDefinition &route : routes) {
        // A shell adds no segment to the path, so its children are joined to the shell's own
        // parent.
        const QString fullPath = route.isShell ? parentPath : joinPath(parentPath, route.path);
        // An existing redirect is never replaced, as that would lose its target. This also leaves
        // plain forwarding routes such as "/help" alone.
        if (!route.isShell && !route.redirect) {
            if (const std::optional<QString> base = guardingTablePath(fullPath))
                route.redirect = permissionGuard(*base);
        }
        // Runs for every route, including shells and routes that kept their own redirect, so their
        // children are still checked. With a table row "/team", a child ":id" of "/team" becomes
        // "/team/:id" and gets a guard for "/team".
        route.subRoutes = withPermissionGuards(route.subRoutes, fullPath);
    }
    return routes;
}

QList<RouteDefinition> AppRoutes::routes(CoreServices &services)
{
    QList<RouteDefinition> all = rootRoutes(services);
    all.append(RouteDefinition::shell(shellNavigatorLabel, DesktopShellV2::buildForRoute, shellRoutes(services)));
    // Must come after the shell is appended, or the pages inside it would get no guards.
    return withPermissionGuards(all);
}

QList<RouteDefinition> AppRoutes::routes() { return routes(ServiceLocator::instance().services()); }

// These routes stand beside the shell route, not under it, so their pages are built without the
// desktop shell.
QList<RouteDefinition> AppRoutes::rootRoutes(CoreServices &services)
{
    // Must equal the name after the colon in the paths below, because byParameter() looks the
    // value up by this name.
    const QString cardId = QStringLiteral("cardId");
    return {
        // The top-level redirect always answers for "/"; this only backs it up.
        RouteDefinition::redirectTo(QStringLiteral("/"), QStringLiteral("/login")),
        route(QStringLiteral("/login"), page<LoginScreen>()),
        route(QStringLiteral("/collect-email"),
              [](const RouterState &state) -> QWidget * {
                  return new CollectEmailPage(state.queryParameter(QStringLiteral("state"), QString()));
              }),
        route(QStringLiteral("/contact"), page<ContactUsPage>(services), T::platformAware),
        RouteDefinition::redirectTo(QStringLiteral("/help"), QStringLiteral("/contact")),
        route(QStringLiteral("/reset-password"), buildResetPassword),
        route(QStringLiteral("/support-join/:cardId"), byParameter<SupportJoinPage>(cardId), T::platformAware),
        route(QStringLiteral("/support/join/:cardId"), byParameter<SupportJoinPage>(cardId), T::platformAware),
        route(QStringLiteral("/support/enter"), page<SupportUrlEntryPage>(), T::platformAware),
        route(QStringLiteral("/post-auth-choice"), page<FlowChoicePage>(), T::fade),
        route(QStringLiteral("/onboarding/vertical"), page<VerticalOnboardingFlow>(), T::fade),
        route(QStringLiteral("/onboarding/vertical/ready"), page<OnboardingReadyPage>(), T::fade),
        route(
            QStringLiteral("/onboarding/vertical/qa"),
            [](const RouterState &) -> QWidget * {
                // Opens the same page as the interview route below, but at a fixed step and with
                // no return location; any extra passed along is ignored.
                return new OnboardingVerticalQAPage(QStringLiteral("research"), QStringLiteral("personal_background"),
                                                    std::nullopt);
            },
            T::fade),
        route(onboardingEntry, page<OnboardingEntryPage>(), T::fade),
        route(QStringLiteral("/onboarding/welcome"), page<OnboardingWelcomePage>(), T::fade),
        route(QStringLiteral("/onboarding/persona-pick"), page<OnboardingPersonaPickPage>(), T::fade),
        route(QStringLiteral("/onboarding/module-picker"), page<ModulePickerPage>(), T::fade),
        route(QStringLiteral("/onboarding/team-invites"), page<TeamInvitesPage>(), T::fade),
        route(QStringLiteral("/onboarding/walker"), page<OnboardingWalkerPage>(), T::fade),
        route(QStringLiteral("/onboarding/research"), page<OnboardingResearchPage>(), T::fade),
        route(QStringLiteral("/onboarding/research/interview"), buildInterview, T::fade),
        route(QStringLiteral("/onboarding/connect"), page<OnboardingConnectPage>(), T::fade),
        route(QStringLiteral("/onboarding/achievement-proposal"), page<OnboardingAchievementPage>(), T::fade),
        route(QStringLiteral("/onboarding/conditional-connect"), page<OnboardingConditionalConnectPage>(), T::fade),
        route(QStringLiteral("/onboarding/footprint"), page<OnboardingFootprintPage>(), T::fade),
        route(QStringLiteral("/onboarding/subjects"), page<OnboardingSubjectsPage>(), T::fade),
        route(QStringLiteral("/onboarding/goals"), page<OnboardingGoalsPage>(), T::fade),
        route(QStringLiteral("/onboarding/strategize"), page<OnboardingStrategizePage>(), T::fade),
        route(QStringLiteral("/onboarding/watch-plan"), page<OnboardingWatchPlanPage>(), T::fade),
        route(QStringLiteral("/onboarding/connection-plan"), page<OnboardingConnectionPlanPage>(), T::fade),
        route(QStringLiteral("/onboarding/plan-sheets"), page<OnboardingPlanSheetPage>(), T::fade),
        route(QStringLiteral("/onboarding/review-plan"), page<OnboardingReviewPlanPage>(), T::fade),
        route(QStringLiteral("/onboarding/rules-plan"), page<OnboardingRulesPlanPage>(), T::fade),
        route(QStringLiteral("/onboarding/brand-kit"), page<OnboardingBrandKitPage>(), T::fade),
        route(
            QStringLiteral("/onboarding/complete"),
            [](const RouterState &state) -> QWidget * {
                // The completion travels as the navigation's extra, not in the path, so opening
                // this location without one gives the page none.
                return new OnboardingCompletePage(state.extraAs<WalkerCompletion>());
            },
            T::fade),
        route(QStringLiteral("/landing/stub"), page<StubLandingPage>(), T::fade),
    };
}

} // namespace solmek
