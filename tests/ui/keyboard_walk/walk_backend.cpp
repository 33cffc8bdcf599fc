/*
 * Fills one in-process fake backend with the routes of the api, auth, sm and ai hosts, partly from
 * JSON fixture files and partly from route installers. install() first loads accounts,
 * conversations, messaging and social records into m_fixtures, then registers routes in an order
 * that matters, because an earlier route answers first. The route groups share state: onboarding
 * and goals page callbacks write to the same conversation fixture that serves the chat, and the
 * accounts supply the onboarding walks. The id and token getters read the first loaded account, so
 * they give empty strings until install() has loaded it.
 */
#include "walk_backend.h"

#include "ads_routes.h"
#include "analytics_routes.h"
#include "audit_routes.h"
#include "broadcast_routes.h"
#include "calendar_routes.h"
#include "competitor_routes.h"
#include "connection_settings_routes.h"
#include "connector_key_routes.h"
#include "contact_routes.h"
#include "conversation_routes.h"
#include "dashboard_routes.h"
#include "decision_routes.h"
#include "demo_account_routes.h"
#include "digest_routes.h"
#include "document_routes.h"
#include "fixture_routes.h"
#include "goals_page_fixtures.h"
#include "help_routes.h"
#include "hub_routes.h"
#include "kept_records_routes.h"
#include "lead_routes.h"
#include "memory_routes.h"
#include "messaging_routes.h"
#include "notification_preferences_routes.h"
#include "notification_routes.h"
#include "onboarding_connect_routes.h"
#include "onboarding_goal_routes.h"
#include "onboarding_plan_routes.h"
#include "onboarding_plan_walk.h"
#include "onboarding_proposal_routes.h"
#include "onboarding_qa_routes.h"
#include "onboarding_research_routes.h"
#include "operates_subject_routes.h"
#include "pending_action_routes.h"
#include "profile_routes.h"
#include "project_routes.h"
#include "report_routes.h"
#include "review_routes.h"
#include "routine_routes.h"
#include "sequence_routes.h"
#include "settings_routes.h"
#include "skill_routes.h"
#include "social_routes.h"
#include "step_flow_onboarding_routes.h"
#include "store_connector_routes.h"
#include "strategy_page_fixtures.h"
#include "supporter_routes.h"
#include "task_routes.h"
#include "template_routes.h"
#include "tracking_routes.h"
#include "transcription_routes.h"
#include "updates_feed_routes.h"
#include "voice_routes.h"

#include <QDir>

#include <optional>
#include <vector>

namespace solmek::test {

// Route callbacks hold a reference to the conversations in here, so the WalkBackend must outlive
// the last request the FakeBackend serves. The optionals stay empty until install() has loaded
// their files.
struct WalkBackend::Fixtures {
    DemoAccounts accounts;
    std::optional<ConversationFixture> conversations;
    std::optional<MessagingFixture> messaging;
    std::optional<SocialFixture> social;
    DocumentLibrary documents;
};

WalkBackend::WalkBackend() : m_fixtures(std::make_unique<Fixtures>()) {}
// Defined here because Fixtures is complete only in this file, and unique_ptr needs the complete
// type to delete it.
WalkBackend::~WalkBackend() = default;

QString WalkBackend::userId() const
{
    // constFirst() must not be called on an empty list, so the getters check for that before
    // install() has run.
    return m_fixtures->accounts.accounts.isEmpty()
               ? QString()
               : m_fixtures->accounts.accounts.constFirst().user.value(QStringLiteral("id")).toString();
}

QString WalkBackend::accessToken() const
{
    return m_fixtures->accounts.accounts.isEmpty() ? QString() : m_fixtures->accounts.accounts.constFirst().accessToken;
}

QString WalkBackend::refreshToken() const
{
    return m_fixtures->accounts.accounts.isEmpty() ? QString()
                                                   : m_fixtures->accounts.accounts.constFirst().refreshToken;
}

// Meant to run once per object: a second call would append the accounts again.
bool WalkBackend::install(FakeBackend &backend, QString *error)
{
    const QDir fixtures(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES));
    Fixtures &f = *m_fixtures;
    // The order is a rule: the demo account has to come first, because the getters and demoId read
    // the first entry.
    for (const char *file : {"demo_account.json", "new_account.json"}) {
        const std::optional<DemoAccount> account =
            DemoAccount::load(fixtures.filePath(QString::fromLatin1(file)), error);
        if (!account)
            return false;
        f.accounts.accounts.append(*account);
    }
    // Loops over a copy, because append() can reallocate the list that holds the account whose
    // others are being read.
    for (const DemoAccount &other : std::vector<DemoAccount>(f.accounts.accounts.constFirst().others))
        f.accounts.accounts.append(other);
    const QString demoId = f.accounts.accounts.constFirst().user.value(QStringLiteral("id")).toString();
    f.conversations = ConversationFixture::load(fixtures.filePath(QStringLiteral("conversations.json")), error);
    f.messaging = MessagingFixture::load(fixtures.filePath(QStringLiteral("messaging.json")), error);
    f.social = SocialFixture::load(fixtures.filePath(QStringLiteral("social.json")), error);
    // The three loads are all tried before this check, so a failure in one of them ends install()
    // before the first route is registered.
    if (!f.conversations || !f.messaging || !f.social)
        return false;
    // Messaging takes over the social users and accounts before its own routes are installed and
    // before its pending drafts are read below.
    f.messaging->addAccounts(f.social->activityUsers(), QStringLiteral("SOCIAL"), f.social->activityAccounts());

    // The api host's routes in the devbackend's order: earlier routes answer first.
    installOperatesSubjectRoutes(backend);
    if (!FixtureRoutes::install(backend, fixtures.filePath(QStringLiteral("api.json")), error))
        return false;
    installProfileSwitchRoutes(backend, {false, false});
    f.accounts.installRoutes(QStringLiteral("api"), backend);
    ConversationFixture &conversations = *f.conversations;
    // The callback writes to the fixture that also installs the conversation routes and the chat
    // stream, so they work on one set of conversations.
    installGoalsPageSessionRoute(backend, [&conversations](const QString &id, const QString &title) {
        conversations.openEmptyConversation(id, title);
    });
    conversations.installRoutes(backend);
    f.documents.installRoutes(backend);
    f.messaging->installRoutes(backend);
    installReportRoutes(backend);
    installFailingStreamRoutes(backend);
    installMemoryRoutes(backend);
    installKeptRecordRoutes(backend, demoId);
    installConnectionSettingsRoutes(backend);
    installSupporterRoutes(backend);
    installSkillRoutes(backend);
    installUpdatesFeedRoutes(backend);
    DashboardFixture::installReviewRoutes(backend);
    {
        // Both lists are built from one UTC time; only the strategies are passed on, and the scope
        // then drops the lists.
        QList<QJsonObject> goals;
        QList<QJsonObject> strategies;
        addGoalsPageFixtures(goals, strategies, QDateTime::currentDateTimeUtc());
        installStrategyPageRoutes(backend, strategies);
    }
    installDecisionRoutes(backend);
    installNotificationRoutes(backend);
    installNotificationPreferencesRoutes(backend, false);
    installHelpRoutes(backend, false);
    installOnboardingProposalRoutes(backend, f.accounts.walks());
    installOnboardingGoalRoutes(backend, f.accounts.walks(), {});
    // This free function gets neither the backend nor a fixture, so what it sets is not tied to
    // this WalkBackend.
    setThinResearch(false);
    installOnboardingConnectRoutes(backend, {}, f.accounts.walks());
    OnboardingPlanSwitches planSwitches;
    planSwitches.timezoneOf = f.accounts.timezoneOf();
    planSwitches.openConversation = [&conversations](const QString &id, const QString &title) {
        conversations.openEmptyConversation(id, title);
    };
    planSwitches.stepDone = addOnboardingPlanSteps(f.accounts.walks());
    // One call registers the plan routes and returns the listener for commits, so planSwitches
    // must be filled in completely before this line.
    conversations.setCommitListener(installOnboardingPlanRoutes(backend, planSwitches));
    installReviewRoutes(backend);
    PendingActionsFixture::installRoutes(backend, f.messaging->pendingDrafts(), {});
    installDigestRoutes(backend, 2000, true, 0);
    installHubRoutes(backend, false);
    installLeadRoutes(backend);
    installConnectorKeyRoutes(backend);
    installAdsRoutes(backend);
    // Analytics gets local time while the competitor and audit routes get UTC, each read at
    // install time.
    installAnalyticsRoutes(backend, QDateTime::currentDateTime());
    installCompetitorRoutes(backend, QDateTime::currentDateTimeUtc());
    installAuditRoutes(backend, QDateTime::currentDateTimeUtc(), {});
    DashboardFixture::installRoutes(backend, 120, false);
    installContactRoutes(backend, demoId);
    // A path in this file loses to a matching route registered above and wins over one registered
    // below.
    if (!FixtureRoutes::install(backend, fixtures.filePath(QStringLiteral("linked_records.json")), error))
        return false;
    installTaskRoutes(backend, demoId);
    installTemplateRoutes(backend);
    installCalendarRoutes(backend, demoId, QDate::currentDate());
    installSequenceRoutes(backend);
    installProjectRoutes(backend);
    installRoutineRoutes(backend);
    installBroadcastRoutes(backend);
    installPipelineRoutes(backend);
    installProfileRoutes(backend);
    installTrackingRoutes(backend);
    installOnboardingQARoutes(backend, QStringLiteral("card"));
    installStepFlowOnboardingRoutes(backend);

    // The other hosts share this backend; their paths come after the api host's.
    for (const char *host : {"auth", "sm", "ai"}) {
        // The host name gives the file name, so "auth" loads auth.json. If sm.json fails, the api
        // and auth routes stay registered and the routes after the loop are not added.
        if (!FixtureRoutes::install(backend, fixtures.filePath(QString::fromLatin1(host) + QStringLiteral(".json")),
                                    error))
            return false;
        f.accounts.installRoutes(QString::fromLatin1(host), backend);
    }
    installSettingsRoutes(backend);
    installKeySetupRoutes(backend, {});
    installStoreConnectorRoutes(backend, {});
    f.social->installRoutes(backend);
    // Installed apart from the other conversation routes, so it ranks behind ai.json where both
    // match a path.
    conversations.installChatStream(backend);
    installTranscription(backend);
    installVoiceConversation(backend);
    PendingActionsFixture::installAiRoutes(backend);
    return true;
}

} // namespace solmek::test
