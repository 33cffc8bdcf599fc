/*
 * Builds the part of the route table whose pages open inside the desktop shell. shellRoutes joins
 * the lists of five group functions, and each row ties a path to a page builder or to a redirect.
 * The builders run later, when a route is opened, and read the path parameters, query parameters
 * and extra from the RouterState they are handed. Guards are made once at the top of a group and
 * copied into the rows that share a permission. Since the first match wins, a fixed path has to
 * stand before a parameter pattern that would also fit it. Several builders keep a pointer to the
 * CoreServices, so that object must outlive the table.
 */
#include "config/app_routes.h"

#include "config/app_route_builders.h"
#include "features/ads/ad_detail_page.h"
#include "features/ads/ads_page.h"
#include "features/broadcasts/broadcast_activity_page.h"
#include "features/broadcasts/broadcast_notifications_page.h"
#include "features/broadcasts/broadcast_saga_detail_page.h"
#include "features/calendar/calendar_page.h"
#include "features/chat/content_page.h"
#include "features/chat/conversation_detail_page.h"
#include "features/connections/accounts_connections_page.h"
#include "features/connections/onboarding_connection_plan_page.h"
#include "features/contacts/contact_detail_page.h"
#include "features/contacts/contact_list_detail_page.h"
#include "features/contacts/contacts_page.h"
#include "features/contacts/edit_contact_page.h"
#include "features/contacts/new_contact_list_page.h"
#include "features/contacts/new_contact_page.h"
#include "features/contacts/pipeline_page.h"
#include "features/dashboard/v2_dashboard_page.h"
#include "features/decisions/decision_detail_page.h"
#include "features/decisions/decision_edit_page.h"
#include "features/decisions/decisions_page.h"
#include "features/documents/documents_page.h"
#include "features/goals/goals_page.h"
#include "features/goals/strategies_page.h"
#include "features/goals/strategy_detail_page.h"
#include "features/home/ccc_page.h"
#include "features/home/farm_shed_detail_page.h"
#include "features/home/profile_page.h"
#include "features/home/restaurant_floor_detail_page.h"
#include "features/home/retail_floor_detail_page.h"
#include "features/home/unified_home_route.h"
#include "features/input_streams/input_streams_page.h"
#include "features/messaging/conversation_messages_page.h"
#include "features/messaging/email_template_form_page.h"
#include "features/messaging/email_templates_page.h"
#include "features/messaging/messaging_page.h"
#include "features/messaging/sms_template_form_page.h"
#include "features/messaging/sms_templates_page.h"
#include "features/messaging/voice_template_form_page.h"
#include "features/messaging/voice_templates_page.h"
#include "features/messaging/whatsapp_template_form_page.h"
#include "features/messaging/whatsapp_templates_page.h"
#include "features/notes/memory_page.h"
#include "features/notes/note_detail_page.h"
#include "features/notes/notes_page.h"
#include "features/onboarding/onboarding_page.h"
#include "features/onboarding/onboarding_qa_test_page.h"
#include "features/onboarding/onboarding_summary_page.h"
#include "features/onboarding_lab/onboarding_lab_page.h"
#include "features/onboarding_lab/strategy_card_gallery_page.h"
#include "features/onboarding_plan/onboarding_brand_kit_page.h"
#include "features/onboarding_plan/onboarding_plan_sheet_page.h"
#include "features/onboarding_plan/onboarding_review_plan_page.h"
#include "features/onboarding_plan/onboarding_rules_plan_page.h"
#include "features/onboarding_plan/onboarding_watch_plan_page.h"
#include "features/pending_actions/pending_action_detail_page.h"
#include "features/pending_actions/pending_actions_list_page.h"
#include "features/profile/brand_kit_page.h"
#include "features/profile/competitor_detail_page.h"
#include "features/profile/competitors_page.h"
#include "features/profile/help_hub_page.h"
#include "features/profile/instructions_route.h"
#include "features/profile/operates_subjects_page.h"
#include "features/profile/playbooks_setup_page.h"
#include "features/profile/profile_page.h"
#include "features/profile/research_context_page.h"
#include "features/profile/research_context_route.h"
#include "features/profile/tracker_form_page.h"
#include "features/profile/tracker_list_page.h"
#include "features/profile/what_i_make_page.h"
#include "features/projects/project_detail_page.h"
#include "features/projects/projects_page.h"
#include "features/reports/audit_detail_page.h"
#include "features/reports/audit_page.h"
#include "features/reports/digest_detail_page.h"
#include "features/reports/digests_list_page.h"
#include "features/reports/mentions_current_page.h"
#include "features/reports/mentions_dossier_page.h"
#include "features/reports/mentions_dossier_report_page.h"
#include "features/reports/report_detail_page.h"
#include "features/reports/reports_page.h"
#include "features/routines/routines_page.h"
#include "features/sequences/follow_up_plan_detail_page.h"
#include "features/sequences/follow_up_plans_page.h"
#include "features/settings/account_deletion_page.h"
#include "features/settings/copy_ids_page.h"
#include "features/settings/diagnostics_settings_page.h"
#include "features/settings/fcm_debug_page.h"
#include "features/settings/mobile_setup_page.h"
#include "features/settings/notifications_page.h"
#include "features/settings/notifications_settings_page.h"
#include "features/settings/privacy_settings_page.h"
#include "features/settings/settings_contact_page.h"
#include "features/settings/settings_page.h"
#include "features/settings/theme_settings_page.h"
#include "features/social/account_detail_page.h"
#include "features/social/analytics_page.h"
#include "features/social/campaigns_analytics_page.h"
#include "features/social/review_detail_page.h"
#include "features/social/reviews_page.h"
#include "features/social/your_activity_page.h"
#include "features/subjects/subjects_page.h"
#include "features/supporters/associates_page.h"
#include "features/supporters/my_leaders_page.h"
#include "features/supporters/my_supporters_page_v2.h"
#include "features/supporters/solmek_card_page.h"
#include "features/tasks/task_detail_page_v2.h"
#include "features/tasks/tasks_page.h"
#include "features/team/team_member_detail_page.h"
#include "features/team/team_member_edit_page.h"
#include "features/team/team_page.h"
#include "features/team/team_selector_route.h"
#include "features/team/team_switching_page.h"
#include "features/updates/update_detail_by_id_page.h"
#include "features/updates/updates_page.h"
#include "models/ad_campaign_metrics.h"
#include "models/conversation_handoff.h"
#include "models/help_item_type.h"
#include "models/help_topic.h"
#include "models/message_template.h"
#include "models/reports_kind.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/widget_context.h"
#include "view_models/permission_utils.h"
#include "widgets/placeholder_page.h"

namespace solmek {

using namespace route_builders;

namespace {

constexpr char32_t automationGlyph = Glyph::bot;

// Passes the router's optional straight through, so the page that receives it decides what an
// absent parameter means. Use this overload when the page's constructor takes an optional, and the
// one with a fallback when it takes a plain string.
std::optional<QString> query(const RouterState &state, const char *name)
{
    return state.queryParameter(QLatin1String(name));
}

// For pages that need a definite value: the default is chosen here in the route table, not in the
// page. "/pending-actions" without a filter, for example, becomes "all" before the page is
// constructed.
QString query(const RouterState &state, const char *name, const QString &fallback)
{
    return state.queryParameter(QLatin1String(name), fallback);
}

// One page class serves the report tabs, and the kind picked here is what tells the rows apart.
// The kind is captured by value because the builder is stored in the table and runs long after
// this function has returned. The builder keeps no hold on the widget it returns, so whoever runs
// it takes the page over.
PageBuilder reports(ReportsKind kind)
{
    return [kind](const RouterState &) -> QWidget * { return new ReportsPage(kind); };
}

// Makes the builder for the "/edit" row of a message template channel. The template travels in the
// navigation's extra and not in the address, so the path alone does not say which template is
// meant. Form must derive from QWidget and be constructible from what extraAs<MessageTemplate>()
// returns.
template <typename Form>
PageBuilder templateForm()
{
    return [](const RouterState &state) -> QWidget * { return new Form(state.extraAs<MessageTemplate>()); };
}

// Exactly "/settings" on an expanded window opens the first section beside the list.
std::optional<QString> settingsRedirect(QWidget *context, const RouterState &state)
{
    // Comparing the whole path leaves "/settings/theme" and its siblings where they are. It also
    // keeps the redirect from looping: the target "/settings/accounts" no longer equals
    // "/settings", so a second pass through this function returns nullopt.
    if (state.uri.path() == QLatin1String("/settings") && WidgetContext::isExpanded(context))
        return QStringLiteral("/settings/accounts");
    // No value means no redirect. On a window that is not expanded "/settings" therefore stays on
    // the list itself, and the user picks a section from there.
    return std::nullopt;
}

// Gathers a conversation page's input from three places: the id from the path, "from" and "query"
// from the query string, and the draft, attachments and screen snapshot from the extra. It has the
// signature of a page builder already, so the route takes the function itself without a wrapping
// lambda.
QWidget *buildConversation(const RouterState &state)
{
    // The word "new" in the id position is reserved for a conversation that does not exist yet.
    // "/conversation/42" passes the id "42" on, while "/conversation/new" passes nullopt, so a
    // real conversation can't be opened under the id "new".
    const QString id = state.pathParameter(QStringLiteral("id"));
    // The handoff is what another page gives along when it opens a conversation. It rides in the
    // extra because attachments and a snapshot don't belong in an address.
    const ConversationHandoff handoff = ConversationHandoff::fromExtra(state.extra);
    // The arguments are positional and several share the type optional string, so swapping two of
    // them would still compile. The attachments are the exception among the optionals: a handoff
    // without any becomes an empty list, because the page takes a list there. The "/chat" row
    // calls the same constructor and has to follow a change of this order.
    return new ConversationDetailPage(id == QLatin1String("new") ? std::nullopt : std::optional<QString>(id),
                                      query(state, "from"), query(state, "query"), handoff.draft,
                                      handoff.attachments.value_or(QList<Attachment>()), handoff.screenSnapshot);
}

// Builds the help hub for three rows: the plain path passes no type, and the "prompts" and
// "howtos" paths each fix one. The test on `type` below asks whether a type was given and not
// which one, so the numeric value of an enumerator plays no part.
PageBuilder helpHub(CoreServices &services, std::optional<HelpItemType> type)
{
    // The init-capture stores the address of the services under the same name, so the lambda body
    // uses a pointer and dereferences it for the page. The builder lives as long as the table
    // does, and the services must last at least that long.
    return [services = &services, type](const RouterState &state) -> QWidget * {
        // Only the plain path reads a topic; an unknown one shows every topic.
        const std::optional<QString> topic = type ? std::nullopt : query(state, "topic");
        // The topic goes from text to HelpTopic in two steps, each of which can end in nullopt: no
        // topic was read, or the text matches no topic. Both look the same to the page.
        // "/profile/help/prompts?topic=x" takes the first way out, since its type is set and the
        // query is not looked at.
        return new HelpHubPage(*services, type, topic ? fromWire<HelpTopic>(*topic) : std::nullopt);
    };
}

// Builder for the thread of one direct message conversation. Everything but the conversation id
// comes from the query string, so a link can reopen the thread without an extra.
PageBuilder directMessages(CoreServices &services)
{
    return [services = &services](const RouterState &state) -> QWidget * {
        // The platform and the page id are plain strings with defaults, the last three values stay
        // optional. "/messaging/c7" alone gives the id "c7", the platform "facebook", an empty
        // page id and three nullopts. A link to a thread on another platform has to name it, or it
        // is treated as a Facebook one.
        return new ConversationMessagesPage(*services, state.pathParameter(QStringLiteral("conversationId")),
                                            query(state, "platform", QStringLiteral("facebook")),
                                            query(state, "pageId", QString()), query(state, "recipientId"),
                                            query(state, "igAccountId"), query(state, "name"));
    };
}

// Home, floor, onboarding, updates, reviews, tasks, team, calendar and conversation pages.
QList<RouteDefinition> homeAndWorkRoutes(CoreServices &services)
{
    // The detail row "/tasks/:id" carries this same guard, so the list and a single task need the
    // same permission. "/ccc" and "/office" have no redirect to guard here because they merely
    // lead to "/tasks", where the check sits.
    const RouteRedirect tasks = AppRoutes::permissionGuard(QStringLiteral("/tasks"));
    // Copied into the list row and the member row, and captured by the stricter edit guard below.
    // A change to the path given here therefore changes the access to all three levels.
    const RouteRedirect team = AppRoutes::permissionGuard(QStringLiteral("/team"));
    // Editing a member takes team management besides the view (the server checks it too).
    const RouteRedirect teamEdit = [team](QWidget *context, const RouterState &state) -> std::optional<QString> {
        // The view permission is checked first, and its refusal is returned as it is. Someone who
        // can't see the team at all thus gets the same answer on the edit path as on "/team", and
        // the second check does not run.
        if (std::optional<QString> refused = team(context, state))
            return refused;
        // Reached when the view guard let the navigation through. The result of this check is the
        // redirect itself: nullopt opens the edit page, a path leads away from it. The home route
        // is handed over as a callable, so it is not worked out at this point but left to
        // checkPermission.
        return PermissionUtils::checkPermission(
            RoleBasedNavigation::teamContextOf(context), QStringLiteral("team_management"),
            [context] { return RoleBasedNavigation::getHomeRouteSync(context); }, context);
    };
    const QString id = QStringLiteral("id");
    // The team rows are nested, and a child's path is joined to its parent's: "edit" below
    // "member/:userId" below "/team" answers "/team/member/42/edit". The edit row has no
    // placeholder of its own, so its builder reads the userId that the member segment matched.
    // Renaming ":userId" means changing the names given to both builders too.
    return {
        RouteDefinition::redirectTo(QStringLiteral("/home"), QStringLiteral("/unified-home")),
        route(QStringLiteral("/dashboard"), page<V2DashboardPage>(), T::fade),
        route(QStringLiteral("/scope"), page<V2DashboardPage>(), T::fade),
        route(QStringLiteral("/farm/shed/:shedId"), byParameter<FarmShedDetailPage>(QStringLiteral("shedId")),
              T::platformAware),
        route(QStringLiteral("/restaurant/zone/:zoneId"),
              byParameter<RestaurantFloorDetailPage>(QStringLiteral("zoneId")), T::platformAware),
        route(QStringLiteral("/retail/zone/:zoneId"), byParameter<RetailFloorDetailPage>(QStringLiteral("zoneId")),
              T::platformAware),
        RouteDefinition::redirectTo(QStringLiteral("/ccc"), QStringLiteral("/tasks")),
        route(QStringLiteral("/onboarding"), page<OnboardingPage>(), T::scale),
        route(QStringLiteral("/onboarding/summary"), page<OnboardingSummaryPage>(), T::fade),
        route(
            QStringLiteral("/onboarding/qa-test"),
            [](const RouterState &state) -> QWidget * {
                // The two defaults are filled in independently of each other. A link with nothing
                // but a stepId still passes "personal_background" as the substep, so a link to
                // another step has to name its substep as well.
                return new OnboardingQATestPage(query(state, "stepId", QStringLiteral("research")),
                                                query(state, "substepId", QStringLiteral("personal_background")));
            },
            T::fade),
        route(QStringLiteral("/updates"), page<UpdatesPage>(services), T::fade),
        route(
            QStringLiteral("/updates/:postId"),
            [services = &services](const RouterState &state) -> QWidget * {
                // The post id comes from the path, the platform from the query string. A link
                // without a platform still opens the page, which then receives an empty string and
                // not an optional.
                return new UpdateDetailByIdPage(*services, state.pathParameter(QStringLiteral("postId")),
                                                query(state, "platform", QString()));
            },
            T::platformAware),
        route(QStringLiteral("/reviews"), page<ReviewsPage>(services), T::fade),
        route(QStringLiteral("/reviews/:provider/:reviewId"),
              byParameters<ReviewDetailPage>(services, QStringLiteral("provider"), QStringLiteral("reviewId")),
              T::platformAware),
        RouteDefinition::redirectTo(QStringLiteral("/office"), QStringLiteral("/tasks")),
        route(QStringLiteral("/tasks"), page<TasksPage>(services), T::fade).withRedirect(tasks),
        route(QStringLiteral("/tasks/:id"), byParameter<TaskDetailPageV2>(services, id), T::fade).withRedirect(tasks),
        route(QStringLiteral("/team"), page<TeamPage>(services), T::fade,
              {route(QStringLiteral("member/:userId"),
                     byParameter<TeamMemberDetailPage>(services, QStringLiteral("userId")), T::platformAware,
                     {route(QStringLiteral("edit"), byParameter<TeamMemberEditPage>(services, QStringLiteral("userId")),
                            T::platformAware)
                          .withRedirect(teamEdit)})
                   .withRedirect(team)})
            .withRedirect(team),
        route(QStringLiteral("/calendar"), page<CalendarPage>(), T::fade)
            .withRedirect(AppRoutes::permissionGuard(QStringLiteral("/calendar"))),
        route(QStringLiteral("/content"), page<ContentPage>(), T::fade)
            .withRedirect(AppRoutes::permissionGuard(QStringLiteral("/content"))),
        route(QStringLiteral("/conversation/:id"), buildConversation, T::platformAware),
    };
}

// Profile, ads, analytics, mentions and audit pages.
QList<RouteDefinition> profileAndAnalyticsRoutes([[maybe_unused]] CoreServices &services)
{
    // This guard covers more than the analytics pages: the ads, audit and mentions rows use it
    // too. Changing the permission behind "/analytics" therefore opens or closes all of them
    // together. A page that is to have a permission of its own needs a guard made from its own
    // path.
    const RouteRedirect analytics = AppRoutes::permissionGuard(QStringLiteral("/analytics"));
    // Has to match the ":type" placeholder in the two tracker paths letter for letter. The
    // compiler sees no link between the two strings, so a renamed placeholder shows up only when
    // the page is opened.
    const QString type = QStringLiteral("type");
    // Shared by the mentions report row and the audit row, which both call their placeholder
    // ":reportId".
    const QString reportId = QStringLiteral("reportId");
    // Nested rows leave out the leading slash and the parent's path: ":competitorUserId" under
    // "/profile/competitors" answers "/profile/competitors/42", and ":platform/:campaignId" under
    // "/ads" takes two segments. The "/ads" and "/analytics" children set the guard again on
    // themselves and don't lean on the parent's.
    return {
        route(QStringLiteral("/profile"), page<ProfilePage>(), T::fade),
        route(QStringLiteral("/profile/research-context"), page<ResearchContextRoute>(), T::fade),
        route(QStringLiteral("/profile/playbooks"), page<PlaybooksSetupPage>(services), T::fade),
        route(QStringLiteral("/profile/brand-kit"), page<BrandKitPage>(services), T::fade),
        route(QStringLiteral("/profile/what-i-make"), page<WhatIMakePage>(), T::fade),
        route(QStringLiteral("/profile/help"), helpHub(services, std::nullopt), T::fade),
        route(QStringLiteral("/profile/help/prompts"), helpHub(services, HelpItemType::prompt), T::fade),
        route(QStringLiteral("/profile/help/howtos"), helpHub(services, HelpItemType::howTo), T::fade),
        route(QStringLiteral("/profile/memory"), page<MemoryPage>(), T::fade),
        route(QStringLiteral("/profile/operates-subjects"), page<OperatesSubjectsPage>(), T::fade),
        route(
            QStringLiteral("/profile/competitors"), page<CompetitorsPage>(services), T::fade,
            {route(QStringLiteral(":competitorUserId"),
                   byParameter<CompetitorDetailPage>(services, QStringLiteral("competitorUserId")), T::platformAware)}),
        route(QStringLiteral("/profile/track/:type"), byParameter<TrackerListPage>(type), T::fade),
        route(QStringLiteral("/profile/track/:type/add"), byParameter<TrackerFormPage>(type), T::fade),
        route(QStringLiteral("/profile/instructions/:key"), byParameter<InstructionsRoute>(QStringLiteral("key")),
              T::fade),
        route(QStringLiteral("/profile/relevance"), page<ResearchContextPage>(), T::slideFromRight),
        route(QStringLiteral("/ads"), page<AdsPage>(), T::fade,
              {route(
                   QStringLiteral(":platform/:campaignId"),
                   [](const RouterState &state) -> QWidget * {
                       // Platform and campaign id identify the ad and are part of the address. The
                       // metrics are taken from the extra, which a caller that already holds them
                       // can send along. An address opened by itself carries just the first two.
                       return new AdDetailPage(state.pathParameter(QStringLiteral("platform")),
                                               state.pathParameter(QStringLiteral("campaignId")),
                                               state.extraAs<AdCampaignMetrics>());
                   },
                   T::platformAware)
                   .withRedirect(analytics)})
            .withRedirect(analytics),
        route(QStringLiteral("/analytics"), page<AnalyticsPage>(services), T::fade,
              {route(QStringLiteral("campaigns"), page<CampaignsAnalyticsPage>(), T::platformAware)
                   .withRedirect(analytics)})
            .withRedirect(analytics),
        route(QStringLiteral("/audit"), page<AuditPage>(), T::fade).withRedirect(analytics),
        route(QStringLiteral("/mentions"), page<MentionsDossierPage>(), T::fade).withRedirect(analytics),
        route(QStringLiteral("/mentions/current"), page<MentionsCurrentPage>(), T::fade).withRedirect(analytics),
        route(QStringLiteral("/mentions/reports/:reportId"), byParameter<MentionsDossierReportPage>(reportId), T::fade)
            .withRedirect(analytics),
        route(QStringLiteral("/audit/:reportId"), byParameter<AuditDetailPage>(reportId), T::platformAware)
            .withRedirect(analytics),
        route(
            QStringLiteral("/automation"),
            [](const RouterState &) -> QWidget * {
                return new PlaceholderPage(QStringLiteral("Automation"), automationGlyph);
            },
            T::fade),
    };
}

// Settings, notes, documents, decisions, goals, reports, strategies, routines, sequences,
// projects and message templates.
QList<RouteDefinition> recordRoutes(CoreServices &services)
{
    const RouteRedirect notes = AppRoutes::permissionGuard(QStringLiteral("/notes"));
    const RouteRedirect decisions = AppRoutes::permissionGuard(QStringLiteral("/decisions"));
    // Also guards "/strategies" and "/strategies/:id", so strategies are open to exactly those who
    // may see goals.
    const RouteRedirect goals = AppRoutes::permissionGuard(QStringLiteral("/goals"));
    const RouteRedirect reportsGuard = AppRoutes::permissionGuard(QStringLiteral("/reports"));
    // Does two jobs: it is the address of the "/reports" row and the base path of the guards of
    // the two redirecting report rows. Those rows check the permission before they send anyone on,
    // so a refused user goes home and does not pass through a report tab.
    const QString reportsPath = QStringLiteral("/reports");
    const QString id = QStringLiteral("id");
    // The order of the report rows matters. "by-subject", "by-goal", "mentions", "social" and
    // "special" stand before "/reports/:reportId", which would otherwise match them and open a
    // report with the id "mentions". A new fixed report path belongs above that row as well.
    // "/goals/:id" has no page: a permitted navigation to "/goals/42" ends on the list at
    // "/goals".
    QList<RouteDefinition> rows = {
        route(QStringLiteral("/settings"), page<SettingsPage>(), T::fade,
              {route(QStringLiteral("accounts"), page<AccountsConnectionsPage>(), T::platformAware),
               route(QStringLiteral("privacy"), page<PrivacySettingsPage>(), T::platformAware),
               route(QStringLiteral("diagnostics"), page<DiagnosticsSettingsPage>(), T::platformAware,
                     {route(QStringLiteral("copy"), page<CopyIdsPage>(), T::platformAware)}),
               route(QStringLiteral("notifications"), page<NotificationsSettingsPage>(services), T::platformAware),
               route(QStringLiteral("theme"), page<ThemeSettingsPage>(), T::platformAware),
               route(QStringLiteral("contact"), page<SettingsContactPage>(services), T::platformAware)})
            .withRedirect(settingsRedirect),
        route(QStringLiteral("/delete-account"), page<AccountDeletionPage>(), T::platformAware),
        route(QStringLiteral("/notes"), page<NotesPage>(services), T::fade).withRedirect(notes),
        route(QStringLiteral("/notes/:id"), byParameter<NoteDetailPage>(services, id), T::platformAware)
            .withRedirect(notes),
        route(
            QStringLiteral("/documents"),
            [](const RouterState &state) -> QWidget * {
                // Turns the filter into a yes or no. An absent filter is an empty optional, which
                // compares unequal to any string, so "/documents" and "/documents?filter=other"
                // both give false and just "/documents?filter=recent" gives true.
                return new DocumentsPage(query(state, "filter") == QStringLiteral("recent"));
            },
            T::fade)
            .withRedirect(AppRoutes::permissionGuard(QStringLiteral("/documents"))),
        route(QStringLiteral("/decisions"), page<DecisionsPage>(services), T::fade).withRedirect(decisions),
        route(QStringLiteral("/decisions/:id"), byParameter<DecisionDetailPage>(services, id), T::platformAware)
            .withRedirect(decisions),
        route(QStringLiteral("/decisions/:id/edit"), byParameter<DecisionEditPage>(services, id), T::platformAware)
            .withRedirect(decisions),
        route(QStringLiteral("/goals"), page<GoalsPage>(), T::fade).withRedirect(goals),
        redirectRoute(QStringLiteral("/goals/:id"),
                      AppRoutes::permissionGuardThen(QStringLiteral("/goals"), QStringLiteral("/goals"))),
        route(QStringLiteral("/setup-hub"), page<MobileSetupPage>(), T::fade),
        redirectRoute(reportsPath, AppRoutes::permissionGuardThen(reportsPath, QStringLiteral("/reports/by-subject"))),
        route(QStringLiteral("/reports/by-subject"), reports(ReportsKind::subjects), T::fade)
            .withRedirect(reportsGuard),
        route(QStringLiteral("/reports/by-goal"), reports(ReportsKind::goals), T::fade).withRedirect(reportsGuard),
        route(QStringLiteral("/reports/mentions"), reports(ReportsKind::mentions), T::fade).withRedirect(reportsGuard),
        route(QStringLiteral("/reports/social"), reports(ReportsKind::socialMedia), T::fade).withRedirect(reportsGuard),
        redirectRoute(QStringLiteral("/reports/special"),
                      AppRoutes::permissionGuardThen(reportsPath, QStringLiteral("/reports/mentions"))),
        route(QStringLiteral("/reports/:reportId"), byParameter<ReportDetailPage>(QStringLiteral("reportId")),
              T::platformAware)
            .withRedirect(reportsGuard),
        route(
            QStringLiteral("/strategies"),
            [](const RouterState &state) -> QWidget * { return new StrategiesPage(query(state, "goalId")); }, T::fade)
            .withRedirect(goals),
        route(QStringLiteral("/strategies/:id"), byParameter<StrategyDetailPage>(id), T::platformAware)
            .withRedirect(goals),
        route(QStringLiteral("/routines"), page<RoutinesPage>(), T::fade),
        route(QStringLiteral("/sequences"), page<FollowUpPlansPage>(), T::fade),
        route(QStringLiteral("/sequences/:id"), byParameter<FollowUpPlanDetailPage>(id), T::platformAware),
        route(QStringLiteral("/projects"), page<ProjectsPage>(), T::fade),
        route(QStringLiteral("/projects/:id"), byParameter<ProjectDetailPage>(id), T::platformAware),
    };
    // Each channel's list and form share the guard of the list's path.
    auto channel = [&rows](const QString &path, PageBuilder list, PageBuilder form) {
        // The path serves both as the address of the list and as the key for the permission.
        // Renaming one of these addresses therefore also changes which permission is looked up.
        const RouteRedirect guard = AppRoutes::permissionGuard(path);
        rows.append(route(path, std::move(list), T::fade).withRedirect(guard));
        // The form's address is derived from the list's: "/configurations/sms-templates" gets its
        // form at "/configurations/sms-templates/edit". Both builders are moved into their rows,
        // so neither parameter may be used again after this point.
        rows.append(route(path + QStringLiteral("/edit"), std::move(form), T::platformAware).withRedirect(guard));
    };
    // These rows come after the ones in the literal list. Their place is free, because no earlier
    // row starts with "/configurations" or with a placeholder that could catch them. Another
    // channel needs one more call of this kind and nothing else in this function.
    channel(QStringLiteral("/configurations/whatsapp-templates"), page<WhatsAppTemplatesPage>(),
            templateForm<WhatsAppTemplateFormPage>());
    channel(QStringLiteral("/configurations/email-templates"), page<EmailTemplatesPage>(),
            templateForm<EmailTemplateFormPage>());
    channel(QStringLiteral("/configurations/sms-templates"), page<SmsTemplatesPage>(),
            templateForm<SmsTemplateFormPage>());
    channel(QStringLiteral("/configurations/voice-templates"), page<VoiceTemplatesPage>(),
            templateForm<VoiceTemplateFormPage>());
    return rows;
}

// Pipeline, subjects, streams, digests, notifications, development pages, pending actions,
// broadcasts and activity.
QList<RouteDefinition> streamRoutes(CoreServices &services)
{
    // Meant for a single digest, "latest" or by id. The list at "/digests" is guarded by its own
    // path, so the two permissions are looked up separately even though the paths differ by one
    // letter.
    const RouteRedirect digest = AppRoutes::permissionGuard(QStringLiteral("/digest"));
    // Two places depend on the order. "/digest/latest" stands before "/digest/:id", or "latest"
    // would be taken for an id. "/broadcast/activity" and "/broadcast/notifications" stand before
    // "/broadcast/:broadcastId", which redirects to the former: placed first, that pattern would
    // match its own target and send it round again. "/broadcast/saga/:sagaId" has one segment more
    // and does not compete with it.
    return {
        route(QStringLiteral("/pipeline"), page<PipelinePage>(), T::fade),
        route(QStringLiteral("/subjects"), page<SubjectsPage>(), T::fade)
            .withRedirect(AppRoutes::permissionGuard(QStringLiteral("/subjects"))),
        route(
            QStringLiteral("/input-streams"),
            [](const RouterState &state) -> QWidget * { return new InputStreamsPage(query(state, "provider")); },
            T::fade)
            .withRedirect(AppRoutes::permissionGuard(QStringLiteral("/input-streams"))),
        route(QStringLiteral("/digests"), page<DigestsListPage>(), T::fade)
            .withRedirect(AppRoutes::permissionGuard(QStringLiteral("/digests"))),
        route(
            QStringLiteral("/digest/latest"),
            [](const RouterState &) -> QWidget * { return new DigestDetailPage(std::nullopt); }, T::platformAware)
            .withRedirect(digest),
        route(
            QStringLiteral("/digest/:id"),
            [](const RouterState &state) -> QWidget * {
                // A digest with a known id, as opposed to the row above, which builds the same
                // page with nullopt and names no digest.
                return new DigestDetailPage(state.pathParameter(QStringLiteral("id")));
            },
            T::platformAware)
            .withRedirect(digest),
        route(QStringLiteral("/notifications"), page<NotificationsPage>(services), T::fade),
        route(QStringLiteral("/_dev/onboarding-lab"), page<OnboardingLabPage>(), T::fade)
            .withRedirect(AppRoutes::developmentOnly()),
        route(
            QStringLiteral("/_dev/watch-plan"),
            [](const RouterState &) -> QWidget * {
                // The page is told the address it is opened under. The literal repeats the path of
                // its row, so the two have to be changed together. The same holds for the other
                // development rows below that pass their path to the page.
                return new OnboardingWatchPlanPage(QStringLiteral("/_dev/watch-plan"));
            },
            T::fade)
            .withRedirect(AppRoutes::developmentOnly()),
        route(
            QStringLiteral("/_dev/connection-plan"),
            [](const RouterState &) -> QWidget * {
                return new OnboardingConnectionPlanPage(QStringLiteral("/_dev/connection-plan"));
            },
            T::fade)
            .withRedirect(AppRoutes::developmentOnly()),
        route(
            QStringLiteral("/_dev/plan-sheets"),
            [](const RouterState &) -> QWidget * {
                return new OnboardingPlanSheetPage(QStringLiteral("/_dev/plan-sheets"));
            },
            T::fade)
            .withRedirect(AppRoutes::developmentOnly()),
        route(
            QStringLiteral("/_dev/review-plan"),
            [](const RouterState &) -> QWidget * {
                return new OnboardingReviewPlanPage(QStringLiteral("/_dev/review-plan"));
            },
            T::fade)
            .withRedirect(AppRoutes::developmentOnly()),
        route(
            QStringLiteral("/_dev/rules-plan"),
            [](const RouterState &) -> QWidget * {
                return new OnboardingRulesPlanPage(QStringLiteral("/_dev/rules-plan"));
            },
            T::fade)
            .withRedirect(AppRoutes::developmentOnly()),
        route(
            QStringLiteral("/_dev/brand-kit"),
            [](const RouterState &) -> QWidget * {
                return new OnboardingBrandKitPage(QStringLiteral("/_dev/brand-kit"));
            },
            T::fade)
            .withRedirect(AppRoutes::developmentOnly()),
        route(QStringLiteral("/_dev/strategy-card"), page<StrategyCardGalleryPage>(), T::fade)
            .withRedirect(AppRoutes::developmentOnly()),
        route(QStringLiteral("/pending-action/:id"),
              byParameter<PendingActionDetailPage>(services, QStringLiteral("id")), T::platformAware),
        route(QStringLiteral("/broadcast/activity"), page<BroadcastActivityPage>(), T::platformAware),
        route(QStringLiteral("/broadcast/notifications"), page<BroadcastNotificationsPage>(), T::platformAware),
        route(
            QStringLiteral("/pending-actions"),
            [services = &services](const RouterState &state) -> QWidget * {
                // The filter text is passed on as it stands, and the meaning of each word is left
                // to the page. Without a filter in the link the page starts with "all".
                return new PendingActionsListPage(*services, query(state, "filter", QStringLiteral("all")));
            },
            T::platformAware),
        route(
            QStringLiteral("/broadcast/saga/:sagaId"),
            [](const RouterState &state) -> QWidget * {
                // The saga id is required by the path. The conversation id is optional, so the
                // page has to cope with a saga that was opened without one.
                return new BroadcastSagaDetailPage(state.pathParameter(QStringLiteral("sagaId")),
                                                   query(state, "conversationId"));
            },
            T::platformAware),
        RouteDefinition::redirectTo(QStringLiteral("/broadcast/:broadcastId"), QStringLiteral("/broadcast/activity")),
        route(QStringLiteral("/your-activity"), page<YourActivityPage>(), T::platformAware),
        route(QStringLiteral("/your-activity/:platform/:platformUserId"),
              byParameters<AccountDetailPage>(QStringLiteral("platform"), QStringLiteral("platformUserId")),
              T::platformAware),
        route(QStringLiteral("/messaging"), page<MessagingPage>(services), T::platformAware),
        route(QStringLiteral("/messaging/:conversationId"), directMessages(services), T::platformAware),
    };
}

// Chat, supporters, contacts, debugging, team selection, switching and the home route.
QList<RouteDefinition> peopleAndHomeRoutes(CoreServices &services)
{
    // Besides the contact rows this guard covers both "/contact-lists" rows, so whoever may see
    // contacts may also see and create lists of them.
    const RouteRedirect contacts = AppRoutes::permissionGuard(QStringLiteral("/contacts"));
    const QString id = QStringLiteral("id");
    // Used as the address of the home row and as the target of the three old home paths below, so
    // these can't drift apart. The "/home" redirect in homeAndWorkRoutes spells the path out
    // itself and has to be changed along with it.
    const QString unifiedHome = QStringLiteral("/unified-home");
    // "/contacts/new" and "/contact-lists/new" stand before the ":id" rows of the same shape,
    // which would otherwise look for a record with the id "new". The profile page nested under the
    // home route is home::ProfilePage, a different class from the ProfilePage that "/profile"
    // builds, so the qualifier must stay.
    return {
        route(
            QStringLiteral("/chat"),
            [](const RouterState &) -> QWidget * {
                // The same page as "/conversation/:id" with nothing carried in: no id, origin,
                // query, draft, attachments or snapshot. The state is not read at all, so query
                // parameters on "/chat" have no effect. To hand something over, open
                // "/conversation/new" instead.
                return new ConversationDetailPage(std::nullopt, std::nullopt, std::nullopt, std::nullopt, {},
                                                  std::nullopt);
            },
            T::platformAware),
        route(QStringLiteral("/associates"), page<AssociatesPage>(), T::fade),
        route(QStringLiteral("/my-leaders"), page<MyLeadersPage>(services), T::platformAware),
        route(QStringLiteral("/solmek-card"), page<SolmekCardPage>(), T::platformAware),
        route(QStringLiteral("/my-supporters"), page<MySupportersPageV2>(services), T::platformAware),
        route(QStringLiteral("/contacts"), page<ContactsPage>(services), T::fade).withRedirect(contacts),
        route(QStringLiteral("/contact-lists/new"), page<NewContactListPage>(services), T::platformAware)
            .withRedirect(contacts),
        route(QStringLiteral("/contact-lists/:id"), byParameter<ContactListDetailPage>(services, id), T::platformAware)
            .withRedirect(contacts),
        route(QStringLiteral("/contacts/new"), page<NewContactPage>(services), T::platformAware).withRedirect(contacts),
        route(QStringLiteral("/contacts/:id"), byParameter<ContactDetailPage>(services, id), T::platformAware)
            .withRedirect(contacts),
        route(QStringLiteral("/contacts/:id/edit"), byParameter<EditContactPage>(services, id), T::platformAware)
            .withRedirect(contacts),
        route(QStringLiteral("/debug/fcm"), page<FCMDebugPage>(services), T::platformAware),
        route(QStringLiteral("/team-selector"), page<TeamSelectorRoute>()),
        RouteDefinition::redirectTo(QStringLiteral("/team-member-home"), unifiedHome),
        RouteDefinition::redirectTo(QStringLiteral("/supporter-home"), unifiedHome),
        RouteDefinition::redirectTo(QStringLiteral("/chat-home"), unifiedHome),
        route(QStringLiteral("/switching"), TeamSwitchingPage::fromRoute),
        route(unifiedHome,
              [](const RouterState &state) -> QWidget * {
                  // Both values are optional, so the plain "/unified-home", where the redirects
                  // above lead, gives the page two nullopts.
                  return new UnifiedHomeRoute(query(state, "conversationId"), query(state, "from"));
              },
              T::platformDefault,
              {route(QStringLiteral("profile"), page<home::ProfilePage>(), T::slideFromLeft),
               route(QStringLiteral("ccc"), page<CCCPage>(), T::platformAware)}),
    };
}

} // namespace

// The groups are appended in the order in which the router tries them. At present no two groups
// share a first path segment and no row begins with a placeholder, so the order of the groups
// decides nothing; what counts is the order inside each one. A route whose first segment is
// already in use belongs in the group that has it, where the rows it could collide with are in
// view.
QList<RouteDefinition> AppRoutes::shellRoutes(CoreServices &services)
{
    QList<RouteDefinition> rows = homeAndWorkRoutes(services);
    // Appending a list adds its rows one by one, so the result stays a single flat list. Nesting
    // exists just within a row, through its children.
    rows.append(profileAndAnalyticsRoutes(services));
    rows.append(recordRoutes(services));
    rows.append(streamRoutes(services));
    rows.append(peopleAndHomeRoutes(services));
    return rows;
}

} // namespace solmek
