/*
 * Builds a table of expected routing results: a row pairs a location with the page class,
 * transition, page arguments and guard key expected when it is opened, plus any extra, width or
 * sign-in state it is opened under. Small helpers take and return rows by value, so they nest:
 * row() or redirect() makes the base and withExtra(), signedOut() and atWidth() each change one
 * field of it. Six group functions list rows by area of the app, and routeRows() joins them once
 * into a shared list. A location may appear in several rows that differ in extra, width or sign-in
 * state, so it can't serve as a unique key. Redirect rows repeat the expectations of the row for
 * the location they land on, so a change to that row must be made in both places.
 */
#include "route_table_rows.h"

#include "config/app_routes.h"
#include "models/ad_campaign_metrics.h"
#include "models/conversation_handoff.h"
#include "models/message_template.h"
#include "models/session_team_membership.h"
#include "models/walker_completion.h"

using namespace solmek;
using T = PageTransitionKind;
using namespace Qt::StringLiterals;

namespace {

// Sets the five fields that every row needs and leaves landsOn, extra, signedIn and width at the
// defaults of RouteRow. Leaving out the last two parameters means that no page arguments and no
// guard key are expected. For example, row("/contact", "ContactUsPage", platformAware) yields an
// empty map and an empty guardKey.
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
    // Everything except location describes the page reached after the redirect, not the address
    // first opened. For "/ccc" that means TasksPage, fade and "task_view", the same values as in
    // the row for "/tasks" itself.
    RouteRow r = row(location, pageClass, transition, arguments, guardKey);
    // This is the one place that sets landsOn, so a row built with row() alone keeps the default
    // and is told apart from a redirect by it.
    r.landsOn = landsOn;
    return r;
}

// The row arrives by value, so the change is made to a private copy and the result can be passed
// on to another helper. The extra is the object handed over along with the location; what the page
// should receive from it must still be spelled out in the arguments of the inner row, because
// nothing is derived here.
RouteRow withExtra(RouteRow r, const QVariant &extra)
{
    r.extra = extra;
    return r;
}

// Rows that don't pass through here keep the default of signedIn. The table uses it for one of the
// two "/login" rows: signed out, the location shows LoginScreen, while the plain row for the same
// location is expected to land on "/dashboard".
RouteRow signedOut(RouteRow r)
{
    r.signedIn = false;
    return r;
}

// Pins the width for one row; the others keep the default of RouteRow. It matters where the page
// depends on the width: "/settings" redirects to "/settings/accounts" at the default width but is
// expected to show SettingsPage in place at 839.
RouteRow atWidth(RouteRow r, int width)
{
    r.width = width;
    return r;
}

// Shorthand for the pages whose single argument has the key "id", so id("t-42") gives {"id":
// "t-42"}. Pages that use another key, such as "shedId" or "reportId", write their map out in
// full, because the key is part of what is expected.
QVariantMap id(const QString &value) { return {{QStringLiteral("id"), value}}; }

// Each call makes a fresh object, and the template form rows call it twice, once for the expected
// argument and once for the extra. Any value that changed between calls, such as the current time
// or a generated id, would make the two differ. The "/ads/meta/c-3" rows also use it as an extra
// of the wrong type.
MessageTemplate sampleTemplate()
{
    MessageTemplate t;
    t.id = QStringLiteral("tpl-7");
    t.templateName = QStringLiteral("order_ready");
    // Fixed dates: the row's expected arguments and its extra are made apart and must compare equal.
    t.createdAt = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    // Copied from createdAt so that this field is just as fixed between calls.
    t.updatedAt = t.createdAt;
    return t;
}

// The values "c-3" and "meta" match the location "/ads/meta/c-3", whose row expects this campaign
// next to the platform and campaignId taken from the path. Change them together with that row. The
// object also serves as an extra of the wrong type for "/onboarding/complete".
AdCampaignMetrics sampleCampaign()
{
    AdCampaignMetrics c;
    c.id = QStringLiteral("c-3");
    c.name = QStringLiteral("Spring sale");
    c.platform = QStringLiteral("meta");
    return c;
}

// Fills draft, attachments and screenSnapshot, and homeAndWorkRows() dereferences all three
// without a check. Dropping one of these assignments would therefore break the building of the
// table itself, not just one expectation.
ConversationHandoff sampleHandoff()
{
    ConversationHandoff h;
    // The text ends in a space, and the expected argument is this same string, so a draft that was
    // trimmed on its way to the page would no longer match.
    h.draft = QStringLiteral("About this task — ");
    h.attachments = QList<Attachment>{Attachment::fromLocalFile(QStringLiteral("brief.pdf"), QStringLiteral("a1"),
                                                                QString(), QStringLiteral("application/pdf"), 1200)};
    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("tasks.detail");
    h.screenSnapshot = snapshot;
    return h;
}

// Covers sign-in, contact, support and the onboarding steps. Several locations come in sets: one
// row with nothing supplied, one with a usable query or extra, and one with an extra of the wrong
// type, which is expected to give the same arguments as no extra.
QList<RouteRow> rootRows()
{
    // This one object is both the extra and the expected "completion" argument of a
    // "/onboarding/complete" row, so the two can't drift apart. The next row for that location
    // passes a campaign instead and expects no "completion" key at all.
    WalkerCompletion completion;
    completion.modulesActivated = {QStringLiteral("tasks")};
    completion.mandatesCount = 2;
    // Two locations share this page class but differ in their arguments: "/onboarding/vertical/qa"
    // expects stepId and substepId, while "/onboarding/research/interview" expects returnTo as
    // well.
    const QString fs = QStringLiteral("OnboardingVerticalQAPage");
    // The arguments expected when the interview location gets no usable extra. They are checked
    // twice, once with no extra and once with the string "not a map". A map extra replaces all
    // three values: stepId "goals", substepId "pick" and returnTo "/onboarding/goals".
    const QVariantMap interviewDefaults = {{QStringLiteral("stepId"), QStringLiteral("research")},
                                           {QStringLiteral("substepId"), QStringLiteral("personal_background")},
                                           {QStringLiteral("returnTo"), QStringLiteral("/onboarding/walker")}};
    return {
        signedOut(row(u"/login"_s, u"LoginScreen"_s, T::platformDefault)),
        redirect(u"/login"_s, u"/dashboard"_s, u"V2DashboardPage"_s, T::fade),
        redirect(u"/"_s, u"/dashboard"_s, u"V2DashboardPage"_s, T::fade),
        row(u"/collect-email"_s, u"CollectEmailPage"_s, T::platformDefault, {{u"state"_s, u""_s}}),
        row(u"/collect-email?state=s-19"_s, u"CollectEmailPage"_s, T::platformDefault, {{u"state"_s, u"s-19"_s}}),
        row(u"/contact"_s, u"ContactUsPage"_s, T::platformAware),
        redirect(u"/help"_s, u"/contact"_s, u"ContactUsPage"_s, T::platformAware),
        row(u"/reset-password"_s, u"ResetPasswordScreen"_s, T::platformDefault,
            {{u"email"_s, u""_s}, {u"token"_s, u""_s}}),
        row(u"/reset-password?email=ann%40example.com&token=tk"_s, u"ResetPasswordScreen"_s, T::platformDefault,
            {{u"email"_s, u"ann@example.com"_s}, {u"token"_s, u"tk"_s}}),
        row(u"/support-join/card-9"_s, u"SupportJoinPage"_s, T::platformAware, {{u"cardId"_s, u"card-9"_s}}),
        row(u"/support/join/card-9"_s, u"SupportJoinPage"_s, T::platformAware, {{u"cardId"_s, u"card-9"_s}}),
        row(u"/support/enter"_s, u"SupportUrlEntryPage"_s, T::platformAware),
        row(u"/post-auth-choice"_s, u"FlowChoicePage"_s, T::fade),
        row(u"/onboarding/vertical"_s, u"VerticalOnboardingFlow"_s, T::fade),
        row(u"/onboarding/vertical/ready"_s, u"OnboardingReadyPage"_s, T::fade),
        row(u"/onboarding/vertical/qa"_s, fs, T::fade,
            {{u"stepId"_s, u"research"_s}, {u"substepId"_s, u"personal_background"_s}}),
        row(AppRoutes::onboardingEntry, u"OnboardingEntryPage"_s, T::fade),
        row(u"/onboarding/welcome"_s, u"OnboardingWelcomePage"_s, T::fade),
        row(u"/onboarding/persona-pick"_s, u"OnboardingPersonaPickPage"_s, T::fade),
        row(u"/onboarding/module-picker"_s, u"ModulePickerPage"_s, T::fade),
        row(u"/onboarding/team-invites"_s, u"TeamInvitesPage"_s, T::fade),
        row(u"/onboarding/walker"_s, u"OnboardingWalkerPage"_s, T::fade),
        row(u"/onboarding/research"_s, u"OnboardingResearchPage"_s, T::fade),
        row(u"/onboarding/research/interview"_s, fs, T::fade, interviewDefaults),
        withExtra(
            row(u"/onboarding/research/interview"_s, fs, T::fade,
                {{u"stepId"_s, u"goals"_s}, {u"substepId"_s, u"pick"_s}, {u"returnTo"_s, u"/onboarding/goals"_s}}),
            QVariantMap{
                {u"stepId"_s, u"goals"_s}, {u"substepId"_s, u"pick"_s}, {u"returnTo"_s, u"/onboarding/goals"_s}}),
        withExtra(row(u"/onboarding/research/interview"_s, fs, T::fade, interviewDefaults),
                  QStringLiteral("not a map")),
        row(u"/onboarding/connect"_s, u"OnboardingConnectPage"_s, T::fade),
        row(u"/onboarding/achievement-proposal"_s, u"OnboardingAchievementPage"_s, T::fade),
        row(u"/onboarding/conditional-connect"_s, u"OnboardingConditionalConnectPage"_s, T::fade),
        row(u"/onboarding/footprint"_s, u"OnboardingFootprintPage"_s, T::fade),
        row(u"/onboarding/subjects"_s, u"OnboardingSubjectsPage"_s, T::fade),
        row(u"/onboarding/goals"_s, u"OnboardingGoalsPage"_s, T::fade),
        row(u"/onboarding/strategize"_s, u"OnboardingStrategizePage"_s, T::fade),
        row(u"/onboarding/watch-plan"_s, u"OnboardingWatchPlanPage"_s, T::fade),
        row(u"/onboarding/connection-plan"_s, u"OnboardingConnectionPlanPage"_s, T::fade),
        row(u"/onboarding/plan-sheets"_s, u"OnboardingPlanSheetPage"_s, T::fade),
        row(u"/onboarding/review-plan"_s, u"OnboardingReviewPlanPage"_s, T::fade),
        row(u"/onboarding/rules-plan"_s, u"OnboardingRulesPlanPage"_s, T::fade),
        row(u"/onboarding/brand-kit"_s, u"OnboardingBrandKitPage"_s, T::fade),
        row(u"/onboarding/complete"_s, u"OnboardingCompletePage"_s, T::fade),
        withExtra(row(u"/onboarding/complete"_s, u"OnboardingCompletePage"_s, T::fade,
                      {{u"completion"_s, QVariant::fromValue(completion)}}),
                  QVariant::fromValue(completion)),
        withExtra(row(u"/onboarding/complete"_s, u"OnboardingCompletePage"_s, T::fade),
                  QVariant::fromValue(sampleCampaign())),
        row(u"/landing/stub"_s, u"StubLandingPage"_s, T::fade),
    };
}

// Covers the dashboard, tasks, team, updates and conversation locations. Many rows here carry a
// guard key, and the redirects "/ccc" and "/office" name "task_view" because "/tasks", where they
// land, does.
QList<RouteRow> homeAndWorkRows()
{
    // Built once and used for both sides of the last row: its three parts are the expected
    // arguments, and toExtra() gives the extra. The arguments are listed by hand, so a further
    // field set in sampleHandoff() may need its own entry there.
    const ConversationHandoff handoff = sampleHandoff();
    // Two ways of showing a missing value occur in these rows. "/updates/p-5" expects "platform"
    // as an empty string, whereas "/conversation/new" has no "query" key unless the location gives
    // one. The conversation rows always expect "attachments", as an empty list when nothing was
    // handed over, so that key can't be left out.
    return {
        redirect(u"/home"_s, u"/unified-home"_s, u"DesktopHomePage"_s, T::platformDefault),
        row(u"/dashboard"_s, u"V2DashboardPage"_s, T::fade),
        row(u"/scope"_s, u"V2DashboardPage"_s, T::fade),
        row(u"/farm/shed/shed-2"_s, u"FarmShedDetailPage"_s, T::platformAware, {{u"shedId"_s, u"shed-2"_s}}),
        row(u"/restaurant/zone/patio"_s, u"RestaurantFloorDetailPage"_s, T::platformAware, {{u"zoneId"_s, u"patio"_s}}),
        row(u"/retail/zone/front"_s, u"RetailFloorDetailPage"_s, T::platformAware, {{u"zoneId"_s, u"front"_s}}),
        redirect(u"/ccc"_s, u"/tasks"_s, u"TasksPage"_s, T::fade, {}, u"task_view"_s),
        row(u"/onboarding"_s, u"OnboardingPage"_s, T::scale),
        row(u"/onboarding/summary"_s, u"OnboardingSummaryPage"_s, T::fade),
        row(u"/onboarding/qa-test"_s, u"OnboardingQATestPage"_s, T::fade,
            {{u"stepId"_s, u"research"_s}, {u"substepId"_s, u"personal_background"_s}}),
        row(u"/onboarding/qa-test?stepId=goals&substepId=pick"_s, u"OnboardingQATestPage"_s, T::fade,
            {{u"stepId"_s, u"goals"_s}, {u"substepId"_s, u"pick"_s}}),
        row(u"/updates"_s, u"UpdatesPage"_s, T::fade, {}, u"social_media_view"_s),
        row(u"/updates/p-5"_s, u"UpdateDetailByIdPage"_s, T::platformAware,
            {{u"postId"_s, u"p-5"_s}, {u"platform"_s, u""_s}}, u"social_media_view"_s),
        row(u"/updates/p-5?platform=instagram"_s, u"UpdateDetailByIdPage"_s, T::platformAware,
            {{u"postId"_s, u"p-5"_s}, {u"platform"_s, u"instagram"_s}}, u"social_media_view"_s),
        row(u"/reviews"_s, u"ReviewsPage"_s, T::fade),
        row(u"/reviews/google/r-8"_s, u"ReviewDetailPage"_s, T::platformAware,
            {{u"provider"_s, u"google"_s}, {u"reviewId"_s, u"r-8"_s}}),
        redirect(u"/office"_s, u"/tasks"_s, u"TasksPage"_s, T::fade, {}, u"task_view"_s),
        row(u"/tasks"_s, u"TasksPage"_s, T::fade, {}, u"task_view"_s),
        row(u"/tasks/t-42"_s, u"TaskDetailPageV2"_s, T::fade, id(u"t-42"_s), u"task_view"_s),
        row(u"/team"_s, u"TeamPage"_s, T::fade, {}, u"team_view"_s),
        row(u"/team/member/u-7"_s, u"TeamMemberDetailPage"_s, T::platformAware, {{u"userId"_s, u"u-7"_s}},
            u"team_view"_s),
        row(u"/team/member/u-7/edit"_s, u"TeamMemberEditPage"_s, T::platformAware, {{u"userId"_s, u"u-7"_s}},
            u"team_view"_s),
        row(u"/calendar"_s, u"CalendarPage"_s, T::fade, {}, u"calendar_view"_s),
        row(u"/content"_s, u"ContentPage"_s, T::fade, {}, u"content_management"_s),
        row(u"/conversation/new"_s, u"ConversationDetailPage"_s, T::platformAware,
            {{u"attachments"_s, QVariant::fromValue(QList<Attachment>())}}, u"ai_chat"_s),
        row(u"/conversation/new?query=hello%20there"_s, u"ConversationDetailPage"_s, T::platformAware,
            {{u"query"_s, u"hello there"_s}, {u"attachments"_s, QVariant::fromValue(QList<Attachment>())}},
            u"ai_chat"_s),
        row(u"/conversation/cv-1?from=dashboard"_s, u"ConversationDetailPage"_s, T::platformAware,
            {{u"conversationId"_s, u"cv-1"_s},
             {u"from"_s, u"dashboard"_s},
             {u"attachments"_s, QVariant::fromValue(QList<Attachment>())}},
            u"ai_chat"_s),
        withExtra(row(u"/conversation/new"_s, u"ConversationDetailPage"_s, T::platformAware,
                      {{u"draft"_s, *handoff.draft},
                       {u"attachments"_s, QVariant::fromValue(*handoff.attachments)},
                       {u"screenSnapshot"_s, QVariant::fromValue(*handoff.screenSnapshot)}},
                      u"ai_chat"_s),
                  handoff.toExtra()),
    };
}

// Covers the profile, ads, analytics, mentions and audit locations. The three "/ads/meta/c-3" rows
// show how an extra counts: with none, or with a message template, only platform and campaignId
// are expected, while a campaign object adds the "campaign" key.
QList<RouteRow> profileAndAnalyticsRows()
{
    // Six rows share this page class, and only their arguments tell them apart. Topics are matched
    // by exact case: "?topic=ads" expects initialTopic "ads", but "?topic=Ads" expects no
    // arguments, as if no topic had been given. The "prompts" and "howtos" paths set initialType
    // instead, to "prompt" and "howTo".
    const QString help = QStringLiteral("HelpHubPage");
    return {
        row(u"/profile"_s, u"ProfilePage"_s, T::fade),
        row(u"/profile/research-context"_s, u"ResearchContextRoute"_s, T::fade),
        row(u"/profile/playbooks"_s, u"PlaybooksSetupPage"_s, T::fade),
        row(u"/profile/brand-kit"_s, u"BrandKitPage"_s, T::fade, {}, u"brand_kit_view"_s),
        row(u"/profile/what-i-make"_s, u"WhatIMakePage"_s, T::fade, {}, u"skill_usage"_s),
        row(u"/profile/help"_s, help, T::fade),
        row(u"/profile/help?topic=ads"_s, help, T::fade, {{u"initialTopic"_s, u"ads"_s}}),
        row(u"/profile/help?topic=goalsStrategy"_s, help, T::fade, {{u"initialTopic"_s, u"goalsStrategy"_s}}),
        row(u"/profile/help?topic=Ads"_s, help, T::fade),
        row(u"/profile/help/prompts"_s, help, T::fade, {{u"initialType"_s, u"prompt"_s}}),
        row(u"/profile/help/howtos"_s, help, T::fade, {{u"initialType"_s, u"howTo"_s}}),
        row(u"/profile/memory"_s, u"MemoryPage"_s, T::fade),
        row(u"/profile/operates-subjects"_s, u"OperatesSubjectsPage"_s, T::fade),
        row(u"/profile/competitors"_s, u"CompetitorsPage"_s, T::fade),
        row(u"/profile/competitors/cu-4"_s, u"CompetitorDetailPage"_s, T::platformAware,
            {{u"competitorUserId"_s, u"cu-4"_s}}),
        row(u"/profile/track/instagram"_s, u"TrackerListPage"_s, T::fade, {{u"type"_s, u"instagram"_s}}),
        row(u"/profile/track/instagram/add"_s, u"TrackerFormPage"_s, T::fade, {{u"type"_s, u"instagram"_s}}),
        row(u"/profile/instructions/tone"_s, u"InstructionsRoute"_s, T::fade, {{u"key"_s, u"tone"_s}}),
        row(u"/profile/relevance"_s, u"ResearchContextPage"_s, T::slideFromRight),
        row(u"/ads"_s, u"AdsPage"_s, T::fade, {}, u"analytics_access"_s),
        row(u"/ads/meta/c-3"_s, u"AdDetailPage"_s, T::platformAware,
            {{u"platform"_s, u"meta"_s}, {u"campaignId"_s, u"c-3"_s}}, u"analytics_access"_s),
        withExtra(row(u"/ads/meta/c-3"_s, u"AdDetailPage"_s, T::platformAware,
                      {{u"platform"_s, u"meta"_s},
                       {u"campaignId"_s, u"c-3"_s},
                       {u"campaign"_s, QVariant::fromValue(sampleCampaign())}},
                      u"analytics_access"_s),
                  QVariant::fromValue(sampleCampaign())),
        withExtra(row(u"/ads/meta/c-3"_s, u"AdDetailPage"_s, T::platformAware,
                      {{u"platform"_s, u"meta"_s}, {u"campaignId"_s, u"c-3"_s}}, u"analytics_access"_s),
                  QVariant::fromValue(sampleTemplate())),
        row(u"/analytics"_s, u"AnalyticsPage"_s, T::fade, {}, u"analytics_access"_s),
        row(u"/analytics/campaigns"_s, u"CampaignsAnalyticsPage"_s, T::platformAware, {}, u"analytics_access"_s),
        row(u"/audit"_s, u"AuditPage"_s, T::fade, {}, u"analytics_access"_s),
        row(u"/mentions"_s, u"MentionsDossierPage"_s, T::fade, {}, u"analytics_access"_s),
        row(u"/mentions/current"_s, u"MentionsCurrentPage"_s, T::fade, {}, u"analytics_access"_s),
        row(u"/mentions/reports/mr-1"_s, u"MentionsDossierReportPage"_s, T::fade, {{u"reportId"_s, u"mr-1"_s}},
            u"analytics_access"_s),
        row(u"/audit/ar-2"_s, u"AuditDetailPage"_s, T::platformAware, {{u"reportId"_s, u"ar-2"_s}},
            u"analytics_access"_s),
        row(u"/automation"_s, u"PlaceholderPage"_s, T::fade),
    };
}

// Covers settings, notes, documents, decisions, goals, reports, strategies and projects, then adds
// the message template pages from a small table, since those follow one pattern for each channel.
QList<RouteRow> recordRows()
{
    // The segment in the path and the expected "kind" are not the same word: "by-subject" gives
    // "subjects", "by-goal" gives "goals" and "social" gives "socialMedia". A segment outside the
    // fixed ones, such as "rp-4", is expected to open ReportDetailPage with it as reportId.
    const QString reports = QStringLiteral("ReportsPage");
    // Not const, because the channel rows are appended below. Among the fixed rows, "/documents"
    // turns its filter into a bool: "recent" gives recentOnly true, while no filter and the
    // unknown value "old" both give false. "/goals/g-9" redirects to "/goals" and expects no
    // arguments, so the id is dropped.
    QList<RouteRow> rows = {
        redirect(u"/settings"_s, u"/settings/accounts"_s, u"AccountsConnectionsPage"_s, T::platformAware),
        atWidth(row(u"/settings"_s, u"SettingsPage"_s, T::fade), 839),
        row(u"/settings/accounts"_s, u"AccountsConnectionsPage"_s, T::platformAware),
        row(u"/settings/privacy"_s, u"PrivacySettingsPage"_s, T::platformAware),
        row(u"/settings/diagnostics"_s, u"DiagnosticsSettingsPage"_s, T::platformAware),
        row(u"/settings/diagnostics/copy"_s, u"CopyIdsPage"_s, T::platformAware),
        row(u"/settings/notifications"_s, u"NotificationsSettingsPage"_s, T::platformAware),
        row(u"/settings/theme"_s, u"ThemeSettingsPage"_s, T::platformAware),
        row(u"/settings/contact"_s, u"SettingsContactPage"_s, T::platformAware),
        row(u"/delete-account"_s, u"AccountDeletionPage"_s, T::platformAware),
        row(u"/notes"_s, u"NotesPage"_s, T::fade, {}, u"notes_management"_s),
        row(u"/notes/n-3"_s, u"NoteDetailPage"_s, T::platformAware, id(u"n-3"_s), u"notes_management"_s),
        row(u"/documents"_s, u"DocumentsPage"_s, T::fade, {{u"recentOnly"_s, false}}, u"files_management"_s),
        row(u"/documents?filter=recent"_s, u"DocumentsPage"_s, T::fade, {{u"recentOnly"_s, true}},
            u"files_management"_s),
        row(u"/documents?filter=old"_s, u"DocumentsPage"_s, T::fade, {{u"recentOnly"_s, false}}, u"files_management"_s),
        row(u"/decisions"_s, u"DecisionsPage"_s, T::fade, {}, u"mandates_view"_s),
        row(u"/decisions/d-1"_s, u"DecisionDetailPage"_s, T::platformAware, id(u"d-1"_s), u"mandates_view"_s),
        row(u"/decisions/d-1/edit"_s, u"DecisionEditPage"_s, T::platformAware, id(u"d-1"_s), u"mandates_view"_s),
        row(u"/goals"_s, u"GoalsPage"_s, T::fade, {}, u"goals_view"_s),
        redirect(u"/goals/g-9"_s, u"/goals"_s, u"GoalsPage"_s, T::fade, {}, u"goals_view"_s),
        row(u"/setup-hub"_s, u"MobileSetupPage"_s, T::fade),
        redirect(u"/reports"_s, u"/reports/by-subject"_s, reports, T::fade, {{u"kind"_s, u"subjects"_s}}),
        row(u"/reports/by-subject"_s, reports, T::fade, {{u"kind"_s, u"subjects"_s}}),
        row(u"/reports/by-goal"_s, reports, T::fade, {{u"kind"_s, u"goals"_s}}),
        row(u"/reports/mentions"_s, reports, T::fade, {{u"kind"_s, u"mentions"_s}}),
        row(u"/reports/social"_s, reports, T::fade, {{u"kind"_s, u"socialMedia"_s}}),
        redirect(u"/reports/special"_s, u"/reports/mentions"_s, reports, T::fade, {{u"kind"_s, u"mentions"_s}}),
        row(u"/reports/rp-4"_s, u"ReportDetailPage"_s, T::platformAware, {{u"reportId"_s, u"rp-4"_s}}),
        row(u"/strategies"_s, u"StrategiesPage"_s, T::fade, {}, u"goals_view"_s),
        row(u"/strategies?goalId=g-9"_s, u"StrategiesPage"_s, T::fade, {{u"goalId"_s, u"g-9"_s}}, u"goals_view"_s),
        row(u"/strategies/s-2"_s, u"StrategyDetailPage"_s, T::platformAware, id(u"s-2"_s), u"goals_view"_s),
        row(u"/routines"_s, u"RoutinesPage"_s, T::fade),
        row(u"/sequences"_s, u"FollowUpPlansPage"_s, T::fade),
        row(u"/sequences/sq-1"_s, u"FollowUpPlanDetailPage"_s, T::platformAware, id(u"sq-1"_s)),
        row(u"/projects"_s, u"ProjectsPage"_s, T::fade),
        row(u"/projects/pr-6"_s, u"ProjectDetailPage"_s, T::platformAware, id(u"pr-6"_s)),
    };
    // One entry stands for three rows: the list page at path, and the form page at path plus
    // "/edit", without and with a template. A new channel that follows this pattern needs only a
    // new entry here.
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
    // Shared by all rows made in the loop, so a channel with a different guard key would need a
    // field of its own in the table.
    const QString messaging = QStringLiteral("messaging_view");
    for (const auto &c : channels) {
        // The table holds plain char strings, which fromLatin1 converts one byte to one character.
        // That is exact for the ASCII text used here; other characters in UTF-8 would come out
        // wrong.
        const QString path = QString::fromLatin1(c.path);
        rows.append(row(path, QString::fromLatin1(c.list), T::fade, {}, messaging));
        // Opened without an extra, the form expects no "template" key, not one with an empty
        // template. For "/configurations/sms-templates" this is the row
        // "/configurations/sms-templates/edit" with SmsTemplateFormPage.
        rows.append(row(path + u"/edit"_s, QString::fromLatin1(c.form), T::platformAware, {}, messaging));
        // The same location again, now with a template as the extra and the same content expected
        // under "template". The two come from separate sampleTemplate() calls, so the match
        // depends on that function giving equal objects each time.
        rows.append(withExtra(row(path + u"/edit"_s, QString::fromLatin1(c.form), T::platformAware,
                                  {{u"template"_s, QVariant::fromValue(sampleTemplate())}}, messaging),
                              QVariant::fromValue(sampleTemplate())));
    }
    return rows;
}

// Covers input streams, digests, broadcasts, pending actions, messaging and the "/_dev" locations.
// Six of the "/_dev" rows expect the same page classes as their "/onboarding" counterparts, for
// example "/_dev/watch-plan" and "/onboarding/watch-plan", so renaming such a page touches both
// groups.
QList<RouteRow> streamRows()
{
    // Fixed segments and ids share a position in some paths, and the rows pin which one wins:
    // "/digest/latest" expects no id, while "/digest/dg-2" expects id "dg-2". Likewise
    // "/broadcast/activity" is a page, but "/broadcast/b-77" redirects to it. "/messaging/th-1"
    // expects platform "facebook" and an empty pageId when the query is missing, yet recipientId,
    // igAccountId and name are then absent.
    return {
        row(u"/pipeline"_s, u"PipelinePage"_s, T::fade),
        row(u"/subjects"_s, u"SubjectsPage"_s, T::fade),
        row(u"/input-streams"_s, u"InputStreamsPage"_s, T::fade),
        row(u"/input-streams?provider=rss"_s, u"InputStreamsPage"_s, T::fade, {{u"provider"_s, u"rss"_s}}),
        row(u"/digests"_s, u"DigestsListPage"_s, T::fade, {}, u"content_management"_s),
        row(u"/digest/latest"_s, u"DigestDetailPage"_s, T::platformAware, {}, u"content_management"_s),
        row(u"/digest/dg-2"_s, u"DigestDetailPage"_s, T::platformAware, id(u"dg-2"_s), u"content_management"_s),
        row(u"/notifications"_s, u"NotificationsPage"_s, T::fade),
        row(u"/_dev/onboarding-lab"_s, u"OnboardingLabPage"_s, T::fade),
        row(u"/_dev/watch-plan"_s, u"OnboardingWatchPlanPage"_s, T::fade),
        row(u"/_dev/connection-plan"_s, u"OnboardingConnectionPlanPage"_s, T::fade),
        row(u"/_dev/plan-sheets"_s, u"OnboardingPlanSheetPage"_s, T::fade),
        row(u"/_dev/review-plan"_s, u"OnboardingReviewPlanPage"_s, T::fade),
        row(u"/_dev/rules-plan"_s, u"OnboardingRulesPlanPage"_s, T::fade),
        row(u"/_dev/brand-kit"_s, u"OnboardingBrandKitPage"_s, T::fade),
        row(u"/_dev/strategy-card"_s, u"StrategyCardGalleryPage"_s, T::fade),
        row(u"/pending-action/pa-5"_s, u"PendingActionDetailPage"_s, T::platformAware, id(u"pa-5"_s)),
        row(u"/broadcast/activity"_s, u"BroadcastActivityPage"_s, T::platformAware),
        row(u"/broadcast/notifications"_s, u"BroadcastNotificationsPage"_s, T::platformAware),
        row(u"/pending-actions"_s, u"PendingActionsListPage"_s, T::platformAware, {{u"filter"_s, u"all"_s}}),
        row(u"/pending-actions?filter=mine"_s, u"PendingActionsListPage"_s, T::platformAware,
            {{u"filter"_s, u"mine"_s}}),
        row(u"/broadcast/saga/sg-1"_s, u"BroadcastSagaDetailPage"_s, T::platformAware, {{u"sagaId"_s, u"sg-1"_s}}),
        row(u"/broadcast/saga/sg-1?conversationId=cv-2"_s, u"BroadcastSagaDetailPage"_s, T::platformAware,
            {{u"sagaId"_s, u"sg-1"_s}, {u"conversationId"_s, u"cv-2"_s}}),
        redirect(u"/broadcast/b-77"_s, u"/broadcast/activity"_s, u"BroadcastActivityPage"_s, T::platformAware),
        row(u"/your-activity"_s, u"YourActivityPage"_s, T::platformAware),
        row(u"/your-activity/instagram/ig-11"_s, u"AccountDetailPage"_s, T::platformAware,
            {{u"platform"_s, u"instagram"_s}, {u"platformUserId"_s, u"ig-11"_s}}),
        row(u"/messaging"_s, u"MessagingPage"_s, T::platformAware),
        row(u"/messaging/th-1"_s, u"ConversationMessagesPage"_s, T::platformAware,
            {{u"conversationId"_s, u"th-1"_s}, {u"platform"_s, u"facebook"_s}, {u"pageId"_s, u""_s}}),
        row(u"/messaging/th-1?platform=instagram&pageId=pg&recipientId=r1&igAccountId=ig&name=Ann%20Lee"_s,
            u"ConversationMessagesPage"_s, T::platformAware,
            {{u"conversationId"_s, u"th-1"_s},
             {u"platform"_s, u"instagram"_s},
             {u"pageId"_s, u"pg"_s},
             {u"recipientId"_s, u"r1"_s},
             {u"igAccountId"_s, u"ig"_s},
             {u"name"_s, u"Ann Lee"_s}}),
    };
}

// Covers contacts, leaders and supporters, team switching and the unified home. The fixed segment
// "new" is expected to win over an id, so "/contacts/new" opens NewContactPage while
// "/contacts/ct-5" opens ContactDetailPage with that id.
QList<RouteRow> peopleAndHomeRows()
{
    // An empty list still counts as a value: a map holding it under "attachments" is not equal to
    // a map without that key. The unified home rows depend on this difference, since the
    // conversation page expects the key and UnifiedHomePage does not.
    const QVariant noAttachments = QVariant::fromValue(QList<Attachment>());
    // Used as the extra and as the expected "membership" argument of "/switching?target=team". A
    // later row passes just the string "leader-2", the same id but not a membership object, and
    // expects only the target "account", the value also expected when the query names none.
    SessionTeamMembership membership;
    membership.leaderId = QStringLiteral("leader-2");
    membership.leaderName = QStringLiteral("Northwind Studio");
    // The width decides the page for "/unified-home": by default DesktopHomePage, or
    // ConversationDetailPage once a conversationId is given, but UnifiedHomePage in both cases at
    // 839. The class name "home::ProfilePage" keeps its qualifier because "/profile" expects a
    // different class called "ProfilePage".
    return {
        row(u"/chat"_s, u"ConversationDetailPage"_s, T::platformAware, {{u"attachments"_s, noAttachments}},
            u"ai_chat"_s),
        row(u"/associates"_s, u"AssociatesPage"_s, T::fade),
        row(u"/my-leaders"_s, u"MyLeadersPage"_s, T::platformAware, {}, u"leader_support_view"_s),
        row(u"/solmek-card"_s, u"SolmekCardPage"_s, T::platformAware),
        row(u"/my-supporters"_s, u"MySupportersPageV2"_s, T::platformAware),
        row(u"/contacts"_s, u"ContactsPage"_s, T::fade, {}, u"contacts_view"_s),
        row(u"/contact-lists/new"_s, u"NewContactListPage"_s, T::platformAware, {}, u"contacts_view"_s),
        row(u"/contact-lists/cl-1"_s, u"ContactListDetailPage"_s, T::platformAware, id(u"cl-1"_s), u"contacts_view"_s),
        row(u"/contacts/new"_s, u"NewContactPage"_s, T::platformAware, {}, u"contacts_view"_s),
        row(u"/contacts/ct-5"_s, u"ContactDetailPage"_s, T::platformAware, id(u"ct-5"_s), u"contacts_view"_s),
        row(u"/contacts/ct-5/edit"_s, u"EditContactPage"_s, T::platformAware, id(u"ct-5"_s), u"contacts_view"_s),
        row(u"/debug/fcm"_s, u"FCMDebugPage"_s, T::platformAware),
        redirect(u"/team-member-home"_s, u"/unified-home"_s, u"DesktopHomePage"_s, T::platformDefault),
        redirect(u"/supporter-home"_s, u"/unified-home"_s, u"DesktopHomePage"_s, T::platformDefault),
        redirect(u"/chat-home"_s, u"/unified-home"_s, u"DesktopHomePage"_s, T::platformDefault),
        row(u"/switching"_s, u"TeamSwitchingPage"_s, T::platformDefault, {{u"target"_s, u"account"_s}}),
        withExtra(row(u"/switching?target=team"_s, u"TeamSwitchingPage"_s, T::platformDefault,
                      {{u"target"_s, u"team"_s}, {u"membership"_s, QVariant::fromValue(membership)}}),
                  QVariant::fromValue(membership)),
        withExtra(row(u"/switching"_s, u"TeamSwitchingPage"_s, T::platformDefault, {{u"target"_s, u"account"_s}}),
                  QStringLiteral("leader-2")),
        row(u"/unified-home"_s, u"DesktopHomePage"_s, T::platformDefault),
        row(u"/unified-home?conversationId=cv-3&from=notification"_s, u"ConversationDetailPage"_s, T::platformDefault,
            {{u"conversationId"_s, u"cv-3"_s}, {u"from"_s, u"notification"_s}, {u"attachments"_s, noAttachments}}),
        atWidth(row(u"/unified-home"_s, u"UnifiedHomePage"_s, T::platformDefault), 839),
        atWidth(row(u"/unified-home?conversationId=cv-3&from=notification"_s, u"UnifiedHomePage"_s, T::platformDefault,
                    {{u"conversationId"_s, u"cv-3"_s}, {u"from"_s, u"notification"_s}}),
                839),
        row(u"/unified-home/profile"_s, u"home::ProfilePage"_s, T::slideFromLeft),
        row(u"/unified-home/ccc"_s, u"CCCPage"_s, T::platformAware),
    };
}

} // namespace

// Returns a reference to one list that lives until the program ends, so callers may keep
// references to its rows. The list is const and shared; a caller that needs a changed row must
// copy it.
const QList<RouteRow> &routeRows()
{
    // The lambda runs once, on the first call, and C++ guards the start of a local static against
    // concurrent callers. Building on first use also keeps the model objects and variants from
    // being made before anyone asks for the table.
    static const QList<RouteRow> rows = [] {
        QList<RouteRow> all = rootRows();
        // Passing a list to append adds its elements one by one, so the result is flat. The order
        // of these calls fixes the position of each row, which matters to anything that refers to
        // rows by index. A new group function has no effect until it is appended here.
        all.append(homeAndWorkRows());
        all.append(profileAndAnalyticsRows());
        all.append(recordRows());
        all.append(streamRows());
        all.append(peopleAndHomeRows());
        return all;
    }();
    return rows;
}
