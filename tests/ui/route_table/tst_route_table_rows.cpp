#include "route_table_rows.h"

#include "config/app_routes.h"
#include "models/ad_campaign_metrics.h"
#include "models/conversation_handoff.h"
#include "models/message_template.h"
#include "models/session_team_membership.h"
#include "models/walker_completion.h"

using namespace solmek;
using T = PageTransitionKind;

namespace {

RouteRow row(const QString &location, const QString &pageClass, T transition, const QVariantMap &arguments = {},
             const QString &guardKey = {})
{
    RouteRow r;
    r.location = location;
    r.pageClass = pageClass;
    r.transition = transition;
    r.arguments = arguments;
    r.guardKey = guardKey;
    return r;
}

// A location that only redirects.
RouteRow redirect(const QString &location, const QString &landsOn, const QString &pageClass, T transition,
                  const QVariantMap &arguments = {}, const QString &guardKey = {})
{
    RouteRow r = row(location, pageClass, transition, arguments, guardKey);
    r.landsOn = landsOn;
    return r;
}

RouteRow withExtra(RouteRow r, const QVariant &extra)
{
    r.extra = extra;
    return r;
}

RouteRow signedOut(RouteRow r)
{
    r.signedIn = false;
    return r;
}

RouteRow atWidth(RouteRow r, int width)
{
    r.width = width;
    return r;
}

QVariantMap id(const QString &value) { return {{QStringLiteral("id"), value}}; }

MessageTemplate sampleTemplate()
{
    MessageTemplate t;
    t.id = QStringLiteral("tpl-7");
    t.templateName = QStringLiteral("order_ready");
    return t;
}

AdCampaignMetrics sampleCampaign()
{
    AdCampaignMetrics c;
    c.id = QStringLiteral("c-3");
    c.name = QStringLiteral("Spring sale");
    c.platform = QStringLiteral("meta");
    return c;
}

ConversationHandoff sampleHandoff()
{
    ConversationHandoff h;
    h.draft = QStringLiteral("About this task — ");
    h.attachments = QList<Attachment>{Attachment{QStringLiteral("a1"), QStringLiteral("brief.pdf"),
                                                 QStringLiteral("application/pdf"), QString(), 1200}};
    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("tasks.detail");
    h.screenSnapshot = snapshot;
    return h;
}

QList<RouteRow> rootRows()
{
    WalkerCompletion completion;
    completion.modulesActivated = {QStringLiteral("tasks")};
    completion.mandatesCount = 2;
    const QString fs = QStringLiteral("OnboardingVerticalQAPage");
    const QVariantMap interviewDefaults = {{QStringLiteral("stepId"), QStringLiteral("research")},
                                           {QStringLiteral("substepId"), QStringLiteral("personal_background")},
                                           {QStringLiteral("returnTo"), QStringLiteral("/onboarding/walker")}};
    return {
        signedOut(row("/login", "LoginScreen", T::platformDefault)),
        redirect("/login", "/dashboard", "V2DashboardPage", T::fade),
        redirect("/", "/dashboard", "V2DashboardPage", T::fade),
        row("/collect-email", "CollectEmailPage", T::platformDefault, {{"state", ""}}),
        row("/collect-email?state=s-19", "CollectEmailPage", T::platformDefault, {{"state", "s-19"}}),
        row("/contact", "ContactUsPage", T::platformAware),
        redirect("/help", "/contact", "ContactUsPage", T::platformAware),
        row("/reset-password", "ResetPasswordScreen", T::platformDefault, {{"email", ""}, {"token", ""}}),
        row("/reset-password?email=ann%40example.com&token=tk", "ResetPasswordScreen", T::platformDefault,
            {{"email", "ann@example.com"}, {"token", "tk"}}),
        row("/support-join/card-9", "SupportJoinPage", T::platformAware, {{"cardId", "card-9"}}),
        row("/support/join/card-9", "SupportJoinPage", T::platformAware, {{"cardId", "card-9"}}),
        row("/support/enter", "SupportUrlEntryPage", T::platformAware),
        row("/post-auth-choice", "FlowChoicePage", T::fade),
        row("/onboarding/vertical", "VerticalOnboardingFlow", T::fade),
        row("/onboarding/vertical/ready", "OnboardingReadyPage", T::fade),
        row("/onboarding/vertical/qa", fs, T::fade,
            {{"stepId", "research"}, {"substepId", "personal_background"}}),
        row(AppRoutes::onboardingEntry, "OnboardingEntryPage", T::fade),
        row("/onboarding/welcome", "OnboardingWelcomePage", T::fade),
        row("/onboarding/persona-pick", "OnboardingPersonaPickPage", T::fade),
        row("/onboarding/module-picker", "ModulePickerPage", T::fade),
        row("/onboarding/team-invites", "TeamInvitesPage", T::fade),
        row("/onboarding/walker", "OnboardingWalkerPage", T::fade),
        row("/onboarding/research", "OnboardingResearchPage", T::fade),
        row("/onboarding/research/interview", fs, T::fade, interviewDefaults),
        withExtra(row("/onboarding/research/interview", fs, T::fade,
                      {{"stepId", "goals"}, {"substepId", "pick"}, {"returnTo", "/onboarding/goals"}}),
                  QVariantMap{{"stepId", "goals"}, {"substepId", "pick"}, {"returnTo", "/onboarding/goals"}}),
        withExtra(row("/onboarding/research/interview", fs, T::fade, interviewDefaults), QStringLiteral("not a map")),
        row("/onboarding/connect", "OnboardingConnectPage", T::fade),
        row("/onboarding/achievement-proposal", "OnboardingAchievementPage", T::fade),
        row("/onboarding/conditional-connect", "OnboardingConditionalConnectPage", T::fade),
        row("/onboarding/footprint", "OnboardingFootprintPage", T::fade),
        row("/onboarding/subjects", "OnboardingSubjectsPage", T::fade),
        row("/onboarding/goals", "OnboardingGoalsPage", T::fade),
        row("/onboarding/strategize", "OnboardingStrategizePage", T::fade),
        row("/onboarding/watch-plan", "OnboardingWatchPlanPage", T::fade),
        row("/onboarding/connection-plan", "OnboardingConnectionPlanPage", T::fade),
        row("/onboarding/plan-sheets", "OnboardingPlanSheetPage", T::fade),
        row("/onboarding/review-plan", "OnboardingReviewPlanPage", T::fade),
        row("/onboarding/rules-plan", "OnboardingRulesPlanPage", T::fade),
        row("/onboarding/brand-kit", "OnboardingBrandKitPage", T::fade),
        row("/onboarding/complete", "OnboardingCompletePage", T::fade),
        withExtra(row("/onboarding/complete", "OnboardingCompletePage", T::fade,
                      {{"completion", QVariant::fromValue(completion)}}),
                  QVariant::fromValue(completion)),
        withExtra(row("/onboarding/complete", "OnboardingCompletePage", T::fade), QVariant::fromValue(sampleCampaign())),
        row("/landing/stub", "StubLandingPage", T::fade),
    };
}

QList<RouteRow> homeAndWorkRows()
{
    const ConversationHandoff handoff = sampleHandoff();
    return {
        redirect("/home", "/unified-home", "DesktopHomePage", T::platformDefault),
        row("/dashboard", "V2DashboardPage", T::fade),
        row("/scope", "V2DashboardPage", T::fade),
        row("/farm/shed/shed-2", "FarmShedDetailPage", T::platformAware, {{"shedId", "shed-2"}}),
        row("/restaurant/zone/patio", "RestaurantFloorDetailPage", T::platformAware, {{"zoneId", "patio"}}),
        row("/retail/zone/front", "RetailFloorDetailPage", T::platformAware, {{"zoneId", "front"}}),
        redirect("/ccc", "/tasks", "TasksPage", T::fade, {}, "task_view"),
        row("/onboarding", "OnboardingPage", T::scale),
        row("/onboarding/summary", "OnboardingSummaryPage", T::fade),
        row("/onboarding/qa-test", "OnboardingQATestPage", T::fade,
            {{"stepId", "research"}, {"substepId", "personal_background"}}),
        row("/onboarding/qa-test?stepId=goals&substepId=pick", "OnboardingQATestPage", T::fade,
            {{"stepId", "goals"}, {"substepId", "pick"}}),
        row("/updates", "UpdatesPage", T::fade, {}, "social_media_view"),
        row("/updates/p-5", "UpdateDetailByIdPage", T::platformAware, {{"postId", "p-5"}, {"platform", ""}},
            "social_media_view"),
        row("/updates/p-5?platform=instagram", "UpdateDetailByIdPage", T::platformAware,
            {{"postId", "p-5"}, {"platform", "instagram"}}, "social_media_view"),
        row("/reviews", "ReviewsPage", T::fade),
        row("/reviews/google/r-8", "ReviewDetailPage", T::platformAware, {{"provider", "google"}, {"reviewId", "r-8"}}),
        redirect("/office", "/tasks", "TasksPage", T::fade, {}, "task_view"),
        row("/tasks", "TasksPage", T::fade, {}, "task_view"),
        row("/tasks/t-42", "TaskDetailPageV2", T::fade, id("t-42"), "task_view"),
        row("/team", "TeamPage", T::fade, {}, "team_view"),
        row("/team/member/u-7", "TeamMemberDetailPage", T::platformAware, {{"userId", "u-7"}}, "team_view"),
        row("/team/member/u-7/edit", "TeamMemberEditPage", T::platformAware, {{"userId", "u-7"}}, "team_view"),
        row("/calendar", "CalendarPage", T::fade, {}, "calendar_view"),
        row("/content", "ContentPage", T::fade, {}, "content_management"),
        row("/conversation/new", "ConversationDetailPage", T::platformAware, {{"attachments", QVariant::fromValue(QList<Attachment>())}},
            "ai_chat"),
        row("/conversation/new?query=hello%20there", "ConversationDetailPage", T::platformAware,
            {{"query", "hello there"}, {"attachments", QVariant::fromValue(QList<Attachment>())}}, "ai_chat"),
        row("/conversation/cv-1?from=dashboard", "ConversationDetailPage", T::platformAware,
            {{"conversationId", "cv-1"}, {"from", "dashboard"}, {"attachments", QVariant::fromValue(QList<Attachment>())}},
            "ai_chat"),
        withExtra(row("/conversation/new", "ConversationDetailPage", T::platformAware,
                      {{"draft", *handoff.draft},
                       {"attachments", QVariant::fromValue(*handoff.attachments)},
                       {"screenSnapshot", QVariant::fromValue(*handoff.screenSnapshot)}},
                      "ai_chat"),
                  handoff.toExtra()),
    };
}

QList<RouteRow> profileAndAnalyticsRows()
{
    const QString help = QStringLiteral("HelpHubPage");
    return {
        row("/profile", "ProfilePage", T::fade),
        row("/profile/research-context", "ResearchContextRoute", T::fade),
        row("/profile/playbooks", "PlaybooksSetupPage", T::fade),
        row("/profile/brand-kit", "BrandKitPage", T::fade, {}, "brand_kit_view"),
        row("/profile/what-i-make", "WhatIMakePage", T::fade, {}, "skill_usage"),
        row("/profile/help", help, T::fade),
        row("/profile/help?topic=ads", help, T::fade, {{"initialTopic", "ads"}}),
        row("/profile/help?topic=goalsStrategy", help, T::fade, {{"initialTopic", "goalsStrategy"}}),
        row("/profile/help?topic=Ads", help, T::fade),
        row("/profile/help/prompts", help, T::fade, {{"initialType", "prompt"}}),
        row("/profile/help/howtos", help, T::fade, {{"initialType", "howTo"}}),
        row("/profile/memory", "MemoryPage", T::fade),
        row("/profile/operates-subjects", "OperatesSubjectsPage", T::fade),
        row("/profile/competitors", "CompetitorsPage", T::fade),
        row("/profile/competitors/cu-4", "CompetitorDetailPage", T::platformAware, {{"competitorUserId", "cu-4"}}),
        row("/profile/track/instagram", "TrackerListPage", T::fade, {{"type", "instagram"}}),
        row("/profile/track/instagram/add", "TrackerFormPage", T::fade, {{"type", "instagram"}}),
        row("/profile/instructions/tone", "InstructionsRoute", T::fade, {{"key", "tone"}}),
        row("/profile/relevance", "ResearchContextPage", T::slideFromRight),
        row("/ads", "AdsPage", T::fade, {}, "analytics_access"),
        row("/ads/meta/c-3", "AdDetailPage", T::platformAware, {{"platform", "meta"}, {"campaignId", "c-3"}},
            "analytics_access"),
        withExtra(row("/ads/meta/c-3", "AdDetailPage", T::platformAware,
                      {{"platform", "meta"}, {"campaignId", "c-3"}, {"campaign", QVariant::fromValue(sampleCampaign())}},
                      "analytics_access"),
                  QVariant::fromValue(sampleCampaign())),
        withExtra(row("/ads/meta/c-3", "AdDetailPage", T::platformAware, {{"platform", "meta"}, {"campaignId", "c-3"}},
                      "analytics_access"),
                  QVariant::fromValue(sampleTemplate())),
        row("/analytics", "AnalyticsPage", T::fade, {}, "analytics_access"),
        row("/analytics/campaigns", "CampaignsAnalyticsPage", T::platformAware, {}, "analytics_access"),
        row("/audit", "AuditPage", T::fade, {}, "analytics_access"),
        row("/mentions", "MentionsDossierPage", T::fade, {}, "analytics_access"),
        row("/mentions/current", "MentionsCurrentPage", T::fade, {}, "analytics_access"),
        row("/mentions/reports/mr-1", "MentionsDossierReportPage", T::fade, {{"reportId", "mr-1"}}, "analytics_access"),
        row("/audit/ar-2", "AuditDetailPage", T::platformAware, {{"reportId", "ar-2"}}, "analytics_access"),
        row("/automation", "PlaceholderPage", T::fade),
    };
}

QList<RouteRow> recordRows()
{
    const QString reports = QStringLiteral("ReportsPage");
    QList<RouteRow> rows = {
        redirect("/settings", "/settings/accounts", "AccountsConnectionsPage", T::platformAware),
        atWidth(row("/settings", "SettingsPage", T::fade), 839),
        row("/settings/accounts", "AccountsConnectionsPage", T::platformAware),
        row("/settings/privacy", "PrivacySettingsPage", T::platformAware),
        row("/settings/diagnostics", "DiagnosticsSettingsPage", T::platformAware),
        row("/settings/diagnostics/copy", "CopyIdsPage", T::platformAware),
        row("/settings/notifications", "NotificationsSettingsPage", T::platformAware),
        row("/settings/theme", "ThemeSettingsPage", T::platformAware),
        row("/settings/contact", "SettingsContactPage", T::platformAware),
        row("/delete-account", "AccountDeletionPage", T::platformAware),
        row("/notes", "NotesPage", T::fade, {}, "notes_management"),
        row("/notes/n-3", "NoteDetailPage", T::platformAware, id("n-3"), "notes_management"),
        row("/documents", "DocumentsPage", T::fade, {{"recentOnly", false}}, "files_management"),
        row("/documents?filter=recent", "DocumentsPage", T::fade, {{"recentOnly", true}}, "files_management"),
        row("/documents?filter=old", "DocumentsPage", T::fade, {{"recentOnly", false}}, "files_management"),
        row("/decisions", "DecisionsPage", T::fade, {}, "mandates_view"),
        row("/decisions/d-1", "DecisionDetailPage", T::platformAware, id("d-1"), "mandates_view"),
        row("/decisions/d-1/edit", "DecisionEditPage", T::platformAware, id("d-1"), "mandates_view"),
        row("/goals", "GoalsPage", T::fade, {}, "goals_view"),
        redirect("/goals/g-9", "/goals", "GoalsPage", T::fade, {}, "goals_view"),
        row("/setup-hub", "MobileSetupPage", T::fade),
        redirect("/reports", "/reports/by-subject", reports, T::fade, {{"kind", "subjects"}}),
        row("/reports/by-subject", reports, T::fade, {{"kind", "subjects"}}),
        row("/reports/by-goal", reports, T::fade, {{"kind", "goals"}}),
        row("/reports/mentions", reports, T::fade, {{"kind", "mentions"}}),
        row("/reports/social", reports, T::fade, {{"kind", "socialMedia"}}),
        redirect("/reports/special", "/reports/mentions", reports, T::fade, {{"kind", "mentions"}}),
        row("/reports/rp-4", "ReportDetailPage", T::platformAware, {{"reportId", "rp-4"}}),
        row("/strategies", "StrategiesPage", T::fade, {}, "goals_view"),
        row("/strategies?goalId=g-9", "StrategiesPage", T::fade, {{"goalId", "g-9"}}, "goals_view"),
        row("/strategies/s-2", "StrategyDetailPage", T::platformAware, id("s-2"), "goals_view"),
        row("/routines", "RoutinesPage", T::fade),
        row("/sequences", "FollowUpPlansPage", T::fade),
        row("/sequences/sq-1", "FollowUpPlanDetailPage", T::platformAware, id("sq-1")),
        row("/projects", "ProjectsPage", T::fade),
        row("/projects/pr-6", "ProjectDetailPage", T::platformAware, id("pr-6")),
    };
    const struct {
        const char *path;
        const char *list;
        const char *form;
    } channels[] = {
        {"/configurations/whatsapp-templates", "WhatsAppTemplatesPage", "WhatsAppTemplateFormPage"},
        {"/configurations/email-templates", "EmailTemplatesPage", "EmailTemplateFormPage"},
        {"/configurations/sms-templates", "SmsTemplatesPage", "SmsTemplateFormPage"},
        {"/configurations/voice-templates", "VoiceTemplatesPage", "VoiceTemplateFormPage"},
    };
    const QString messaging = QStringLiteral("messaging_view");
    for (const auto &c : channels) {
        const QString path = QString::fromLatin1(c.path);
        rows.append(row(path, QString::fromLatin1(c.list), T::fade, {}, messaging));
        rows.append(row(path + "/edit", QString::fromLatin1(c.form), T::platformAware, {}, messaging));
        rows.append(withExtra(row(path + "/edit", QString::fromLatin1(c.form), T::platformAware,
                                  {{"template", QVariant::fromValue(sampleTemplate())}}, messaging),
                              QVariant::fromValue(sampleTemplate())));
    }
    return rows;
}

QList<RouteRow> streamRows()
{
    return {
        row("/pipeline", "PipelinePage", T::fade),
        row("/subjects", "SubjectsPage", T::fade),
        row("/input-streams", "InputStreamsPage", T::fade),
        row("/input-streams?provider=rss", "InputStreamsPage", T::fade, {{"provider", "rss"}}),
        row("/digests", "DigestsListPage", T::fade, {}, "content_management"),
        row("/digest/latest", "DigestDetailPage", T::platformAware, {}, "content_management"),
        row("/digest/dg-2", "DigestDetailPage", T::platformAware, id("dg-2"), "content_management"),
        row("/notifications", "NotificationsPage", T::fade),
        row("/_dev/onboarding-lab", "OnboardingLabPage", T::fade),
        row("/_dev/watch-plan", "OnboardingWatchPlanPage", T::fade),
        row("/_dev/connection-plan", "OnboardingConnectionPlanPage", T::fade),
        row("/_dev/plan-sheets", "OnboardingPlanSheetPage", T::fade),
        row("/_dev/review-plan", "OnboardingReviewPlanPage", T::fade),
        row("/_dev/rules-plan", "OnboardingRulesPlanPage", T::fade),
        row("/_dev/brand-kit", "OnboardingBrandKitPage", T::fade),
        row("/_dev/strategy-card", "StrategyCardGalleryPage", T::fade),
        row("/pending-action/pa-5", "PendingActionDetailPage", T::platformAware, id("pa-5")),
        row("/broadcast/activity", "BroadcastActivityPage", T::platformAware),
        row("/broadcast/notifications", "BroadcastNotificationsPage", T::platformAware),
        row("/pending-actions", "PendingActionsListPage", T::platformAware, {{"filter", "all"}}),
        row("/pending-actions?filter=mine", "PendingActionsListPage", T::platformAware, {{"filter", "mine"}}),
        row("/broadcast/saga/sg-1", "BroadcastSagaDetailPage", T::platformAware, {{"sagaId", "sg-1"}}),
        row("/broadcast/saga/sg-1?conversationId=cv-2", "BroadcastSagaDetailPage", T::platformAware,
            {{"sagaId", "sg-1"}, {"conversationId", "cv-2"}}),
        redirect("/broadcast/b-77", "/broadcast/activity", "BroadcastActivityPage", T::platformAware),
        row("/your-activity", "YourActivityPage", T::platformAware),
        row("/your-activity/instagram/ig-11", "AccountDetailPage", T::platformAware,
            {{"platform", "instagram"}, {"platformUserId", "ig-11"}}),
        row("/messaging", "MessagingPage", T::platformAware),
        row("/messaging/th-1", "ConversationMessagesPage", T::platformAware,
            {{"conversationId", "th-1"}, {"platform", "facebook"}, {"pageId", ""}}),
        row("/messaging/th-1?platform=instagram&pageId=pg&recipientId=r1&igAccountId=ig&name=Ann%20Lee",
            "ConversationMessagesPage", T::platformAware,
            {{"conversationId", "th-1"},
             {"platform", "instagram"},
             {"pageId", "pg"},
             {"recipientId", "r1"},
             {"igAccountId", "ig"},
             {"name", "Ann Lee"}}),
    };
}

QList<RouteRow> peopleAndHomeRows()
{
    const QVariant noAttachments = QVariant::fromValue(QList<Attachment>());
    SessionTeamMembership membership;
    membership.leaderId = QStringLiteral("leader-2");
    membership.leaderName = QStringLiteral("Northwind Studio");
    return {
        row("/chat", "ConversationDetailPage", T::platformAware, {{"attachments", noAttachments}}, "ai_chat"),
        row("/associates", "AssociatesPage", T::fade),
        row("/my-leaders", "MyLeadersPage", T::platformAware, {}, "leader_support_view"),
        row("/solmek-card", "SolmekCardPage", T::platformAware),
        row("/my-supporters", "MySupportersPageV2", T::platformAware),
        row("/contacts", "ContactsPage", T::fade, {}, "contacts_view"),
        row("/contact-lists/new", "NewContactListPage", T::platformAware, {}, "contacts_view"),
        row("/contact-lists/cl-1", "ContactListDetailPage", T::platformAware, id("cl-1"), "contacts_view"),
        row("/contacts/new", "NewContactPage", T::platformAware, {}, "contacts_view"),
        row("/contacts/ct-5", "ContactDetailPage", T::platformAware, id("ct-5"), "contacts_view"),
        row("/contacts/ct-5/edit", "EditContactPage", T::platformAware, id("ct-5"), "contacts_view"),
        row("/debug/fcm", "FCMDebugPage", T::platformAware),
        redirect("/team-member-home", "/unified-home", "DesktopHomePage", T::platformDefault),
        redirect("/supporter-home", "/unified-home", "DesktopHomePage", T::platformDefault),
        redirect("/chat-home", "/unified-home", "DesktopHomePage", T::platformDefault),
        row("/switching", "TeamSwitchingPage", T::platformDefault, {{"target", "account"}}),
        withExtra(row("/switching?target=team", "TeamSwitchingPage", T::platformDefault,
                      {{"target", "team"}, {"membership", QVariant::fromValue(membership)}}),
                  QVariant::fromValue(membership)),
        withExtra(row("/switching", "TeamSwitchingPage", T::platformDefault, {{"target", "account"}}),
                  QStringLiteral("leader-2")),
        row("/unified-home", "DesktopHomePage", T::platformDefault),
        row("/unified-home?conversationId=cv-3&from=notification", "ConversationDetailPage", T::platformDefault,
            {{"conversationId", "cv-3"}, {"from", "notification"}, {"attachments", noAttachments}}),
        atWidth(row("/unified-home", "UnifiedHomePage", T::platformDefault), 839),
        atWidth(row("/unified-home?conversationId=cv-3&from=notification", "UnifiedHomePage", T::platformDefault,
                    {{"conversationId", "cv-3"}, {"from", "notification"}}),
                839),
        row("/unified-home/profile", "home::ProfilePage", T::slideFromLeft),
        row("/unified-home/ccc", "CCCPage", T::platformAware),
    };
}

} // namespace

const QList<RouteRow> &routeRows()
{
    static const QList<RouteRow> rows = [] {
        QList<RouteRow> all = rootRows();
        all.append(homeAndWorkRows());
        all.append(profileAndAnalyticsRows());
        all.append(recordRows());
        all.append(streamRows());
        all.append(peopleAndHomeRows());
        return all;
    }();
    return rows;
}
