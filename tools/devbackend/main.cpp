// Serves the fixture routes of the four hosts on their local ports, for running the
// application against something believable without a real backend.
#include "ads_routes.h"
#include "analytics_routes.h"
#include "audit_routes.h"
#include "broadcast_routes.h"
#include "build_config.h"
#include "calendar_routes.h"
#include "competitor_routes.h"
#include "config/env_config.h"
#include "connection_settings_routes.h"
#include "connector_key_routes.h"
#include "contact_routes.h"
#include "conversation_routes.h"
#include "dashboard_routes.h"
#include "decision_routes.h"
#include "demo_account_routes.h"
#include "demo_floor_routes.h"
#include "devbackend_paths.h"
#include "digest_routes.h"
#include "document_routes.h"
#include "fake_backend.h"
#include "fixture_routes.h"
#include "goals_page_fixtures.h"
#include "help_routes.h"
#include "hub_routes.h"
#include "kept_records_routes.h"
#include "lead_routes.h"
#include "memory_routes.h"
#include "menu_count_routes.h"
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
#include "social_routes.h"
#include "step_flow_onboarding_routes.h"
#include "strategy_page_fixtures.h"
#include "supporter_routes.h"
// The skills catalogue of the what-I-make page.
#include "skill_routes.h"
#include "store_connector_routes.h"
#include "task_routes.h"
#include "template_routes.h"
#include "tracking_routes.h"
#include "transcription_routes.h"
#include "update_routes.h"
#include "updates_feed_routes.h"
#include "voice_routes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

using solmek::EnvConfig;
using solmek::test::ConversationFixture;
using solmek::test::DemoAccount;
using solmek::test::DemoAccounts;
using solmek::test::DocumentLibrary;
using solmek::test::FakeBackend;
using solmek::test::FixtureRoutes;
using solmek::test::MessagingFixture;
using solmek::test::PendingActionsFixture;

namespace {

// Written by the signal handler and polled by the timer at the end of main. volatile sig_atomic_t
// is a type the language lets a handler write, and nothing sets it back to 0, so a signal that
// comes before the event loop runs is still seen at the first tick.
volatile std::sig_atomic_t stopRequested = 0;

// Does no more than the store because a handler may interrupt the program anywhere, even inside an
// allocation, where a Qt call such as quit() or a print could deadlock or corrupt state.
void requestStop(int) { stopRequested = 1; }

struct Host {
    // Does three jobs in main: it labels the log lines, selects the route installs by comparison,
    // and names the fixture file, so "api" reads api.json from the fixtures folder. Renaming a
    // kind means changing all three.
    const char *kind;
    int port;
};

// Flushes after each line, so that a script or log reading the output through a pipe sees it at
// once instead of when the buffer fills. The text goes through fputs rather than as a printf
// format, so percent signs in a path are printed as they are.
void say(const QString &line, FILE *stream = stdout)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

} // namespace

// Works in stages: read the switches, load the shared fixtures, then build, fill and start one
// backend per host, and run the event loop until a signal. A switch or fixture that is refused, or
// a main or downloads port that cannot be opened, ends the program with 1; the demo-floor ports
// are the exception. Otherwise the result is the event loop's own code.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("devbackend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local fake of the api, auth, sm and ai hosts."));
    parser.addHelpOption();
    // The default folder is compiled in through a macro that must expand to a plain string
    // literal, since QStringLiteral takes nothing else. The option therefore has to be given only
    // when the fixtures are somewhere else.
    const QCommandLineOption fixturesOption(QStringLiteral("fixtures"),
                                            QStringLiteral("Folder with api.json, auth.json, sm.json and ai.json."),
                                            QStringLiteral("DIR"), QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES));
    parser.addOption(fixturesOption);
    // An option declared without a value name, like this one, is a plain switch and is read with
    // isSet(). One with a value name takes an argument and is read with value(), which falls back
    // to the default in its declaration.
    const QCommandLineOption floorsOption(QStringLiteral("floors"),
                                          QStringLiteral("Also send the vertical floors' dashboard modules."));
    parser.addOption(floorsOption);
    const QCommandLineOption oneCardOption(QStringLiteral("one-card"),
                                           QStringLiteral("Send a dashboard of one tasks card with nothing to list."));
    parser.addOption(oneCardOption);
    const QCommandLineOption planNoGoalsOption(QStringLiteral("plan-no-goals"),
                                               QStringLiteral("Answer the onboarding connection plan with 409."));
    parser.addOption(planNoGoalsOption);
    const QCommandLineOption noGapsOption(
        QStringLiteral("no-gaps"), QStringLiteral("Give the conditional connect step no gaps (its commit fails)."));
    parser.addOption(noGapsOption);
    const QCommandLineOption planRefusalsOption(
        QStringLiteral("plan-refusals"),
        QStringLiteral("Answer the onboarding plan steps with their refusals (409, 400, 422, 404)."));
    parser.addOption(planRefusalsOption);
    const QCommandLineOption noBrandKitOption(
        QStringLiteral("no-brand-kit"), QStringLiteral("Give the workspace no brand kits (the default reads 404)."));
    parser.addOption(noBrandKitOption);
    const QCommandLineOption planConflictsOption(
        QStringLiteral("plan-conflicts"),
        QStringLiteral("Answer the watch and rules plan commits with 409 (locked in before)."));
    parser.addOption(planConflictsOption);
    const QCommandLineOption rulesCommittedOption(QStringLiteral("rules-committed"),
                                                  QStringLiteral("Serve the rules plan as locked in already."));
    parser.addOption(rulesCommittedOption);
    const QCommandLineOption welcomeProfileOption(
        QStringLiteral("welcome-profile"),
        QStringLiteral("The new account's profile before it saves an introduction: name, returning, intro-only or "
                       "failing."),
        QStringLiteral("kind"), QStringLiteral("name"));
    parser.addOption(welcomeProfileOption);
    const QCommandLineOption signInOption(
        QStringLiteral("sign-in"),
        QStringLiteral("How a connection's sign-in window ends: success, error or cancel (stays open to be closed)."),
        QStringLiteral("outcome"), QStringLiteral("success"));
    parser.addOption(signInOption);
    const QCommandLineOption goalsLateOption(
        QStringLiteral("goals-late"),
        QStringLiteral("Begin the goals' personalising 50 s before the step is first read."));
    parser.addOption(goalsLateOption);
    const QCommandLineOption goalsStallOption(
        QStringLiteral("goals-stall"),
        QStringLiteral("Answer the goals commit after 95 s, the walk moving on at once."));
    parser.addOption(goalsStallOption);
    const QCommandLineOption summaryOption(
        QStringLiteral("summary"),
        QStringLiteral("The step-card onboarding's summary: card, no-card, late-card (from the second read) or failing "
                       "(its first read)."),
        QStringLiteral("kind"), QStringLiteral("card"));
    parser.addOption(summaryOption);
    const QCommandLineOption thinResearchOption(
        QStringLiteral("research-thin"),
        QStringLiteral(
            "Research finds little: its sections come from the defaults and the page offers the interview."));
    parser.addOption(thinResearchOption);
    const QCommandLineOption auditReadFailsOption(
        QStringLiteral("audit-read-fails"),
        QStringLiteral("Fail the second read of each running audit once (500); a refresh goes on."));
    parser.addOption(auditReadFailsOption);
    // The profile editors' failures.
    const QCommandLineOption profilePutFailsOption(
        QStringLiteral("profile-put-fails"), QStringLiteral("Every save of the profile and the prompts fails (500)."));
    parser.addOption(profilePutFailsOption);
    const QCommandLineOption profileGetEmptyOption(QStringLiteral("profile-get-empty"),
                                                   QStringLiteral("GET \"/user/profile\" answers 204 without a body."));
    parser.addOption(profileGetEmptyOption);
    // The default is 2, so even a run without this option has one failing read in the briefs'
    // history; pass 0 to switch it off. The pending requests' counterpart below starts at 0 and is
    // off unless asked for.
    const QCommandLineOption digestPageFailsOption(
        QStringLiteral("digest-page-fails"),
        QStringLiteral("The page of the briefs' history whose first read fails (500); 0 for none."),
        QStringLiteral("page"), QStringLiteral("2"));
    parser.addOption(digestPageFailsOption);
    const QCommandLineOption pendingPageFailsOption(
        QStringLiteral("pending-page-fails"),
        QStringLiteral("The page of the pending requests whose first read fails (500); 0 for none."),
        QStringLiteral("page"), QStringLiteral("0"));
    parser.addOption(pendingPageFailsOption);
    // Has no default on purpose: main asks isSet() before it writes the page count, so leaving the
    // option out and giving it an empty text are two different cases.
    const QCommandLineOption pendingPageCountOption(
        QStringLiteral("pending-page-count"),
        QStringLiteral("Written as the pending requests' page count, as a text (\"3\", \"many\")."),
        QStringLiteral("text"));
    parser.addOption(pendingPageCountOption);
    const QCommandLineOption updateManifestOption(
        QStringLiteral("update-manifest"),
        QStringLiteral("The downloads host's update manifest: current, newer, forced, http, bad-digest, wrong-type or "
                       "no-platform."),
        QStringLiteral("kind"), QStringLiteral("current"));
    parser.addOption(updateManifestOption);
    // The contact and diagnostics pages: the log upload answers only after 35 s.
    const QCommandLineOption slowLogUploadOption(QStringLiteral("slow-log-upload"),
                                                 QStringLiteral("Answer the log upload after 35 s (past the wait)."));
    parser.addOption(slowLogUploadOption);
    // The notification preferences' saves.
    const QCommandLineOption prefsSaveFailsOption(
        QStringLiteral("prefs-save-fails"),
        QStringLiteral("Answer every save of the notification preferences with 500."));
    parser.addOption(prefsSaveFailsOption);
    // The help hub's invite PDF.
    const QCommandLineOption invitePdfFailsOption(QStringLiteral("invite-pdf-fails"),
                                                  QStringLiteral("Answer the invite PDF request with 500."));
    parser.addOption(invitePdfFailsOption);
    // One switch per key set-up on the auth host: "success", "500" or a refusal code.
    QList<QCommandLineOption> keySetupOptions;
    // Builds the options in the order of keySetupVendors, and the auth host later pairs option i
    // with vendor i by index alone. Both loops must keep walking the same list in the same order,
    // or one vendor's outcome would land on another.
    for (const QString &vendor : solmek::test::keySetupVendors) {
        keySetupOptions.append(QCommandLineOption(
            vendor + QStringLiteral("-key-setup"),
            QStringLiteral("How the %1 key set-up answers: success (default), 500 or a refusal code.").arg(vendor),
            QStringLiteral("outcome")));
        parser.addOption(keySetupOptions.last());
    }
    // The app-store connectors' key checks and provisioning.
    const QCommandLineOption storeKeyCheckOption(
        QStringLiteral("store-key-check"),
        QStringLiteral("How the app-store key checks answer: apps, none (no apps, no app name), 404, 501 or 403."),
        QStringLiteral("kind"), QStringLiteral("apps"));
    parser.addOption(storeKeyCheckOption);
    const QCommandLineOption storeProvisionFailsOption(
        QStringLiteral("store-provision-fails"), QStringLiteral("Answer the app-store provisioning calls with 502."));
    parser.addOption(storeProvisionFailsOption);
    // The lab's session canvas demo: an account with no goal, a session that cannot open.
    const QCommandLineOption noGoalsOption(QStringLiteral("no-goals"),
                                           QStringLiteral("Answer every read of the goals with none."));
    parser.addOption(noGoalsOption);
    const QCommandLineOption setupSessionFailsOption(
        QStringLiteral("setup-session-fails"), QStringLiteral("Answer every opening of a setup session with 500."));
    parser.addOption(setupSessionFailsOption);
    // Handles --help and unknown options by itself, printing and leaving the process, so the code
    // below runs only with a command line that parsed. No option can be read before this call, and
    // none added after it would be recognised.
    parser.process(app);
    solmek::test::StoreConnectorSwitches storeSwitches;
    // The name is turned into a typed choice here, and an unknown one leaves the optional empty.
    // That ends the program before a port is opened, so a mistyped value cannot pass for the
    // default.
    const auto storeKeyCheck =
        solmek::test::StoreConnectorSwitches::keyCheckFromName(parser.value(storeKeyCheckOption));
    if (!storeKeyCheck) {
        say(QStringLiteral("devbackend: unknown --store-key-check %1").arg(parser.value(storeKeyCheckOption)), stderr);
        return 1;
    }
    storeSwitches.keyCheck = *storeKeyCheck;
    storeSwitches.provisionFails = parser.isSet(storeProvisionFailsOption);
    // These two are static setters, so they act on the fixture class as a whole and not on one
    // backend. They run before the dashboard's routes are installed further down. Only the first
    // depends on a switch; vendors are hidden in every run.
    solmek::test::DashboardFixture::setOneCard(parser.isSet(oneCardOption));
    solmek::test::DashboardFixture::setVendorsHidden(true);
    // A relative folder is resolved against the working directory of the process, not against the
    // program's own folder.
    const QDir fixtures(parser.value(fixturesOption));

    // The onboarded demo account first (the browser sign-in signs it in), then a new one that is
    // part-way through onboarding.
    DemoAccounts accounts;
    // The order of the two files matters: the code below takes the first entry as the demo account
    // and the entry at index 1 as the new one. A further account belongs after both.
    for (const char *file : {"demo_account.json", "new_account.json"}) {
        QString accountError;
        const std::optional<DemoAccount> account =
            DemoAccount::load(fixtures.filePath(QString::fromLatin1(file)), &accountError);
        if (!account) {
            say(QStringLiteral("devbackend: %1").arg(accountError), stderr);
            return 1;
        }
        accounts.accounts.append(*account);
    }
    // Set before the host loop, where accounts installs its routes on every host.
    accounts.welcomeProfile = parser.value(welcomeProfileOption);
    accounts.signInOutcome = parser.value(signInOption);
    // Further people of the demo account's teams.
    for (const DemoAccount &other : std::vector<DemoAccount>(accounts.accounts.constFirst().others))
        accounts.accounts.append(other);
    // Taken only after the last append. The list may move its elements when it grows, which is
    // also why the loop above walks a copy of the first account's others instead of the list's own
    // element. Appending an account below this line could leave this pointer and the reference to
    // the new account dangling.
    const DemoAccount *demo = &accounts.accounts.constFirst();
    say(QStringLiteral("devbackend: demo account %1 / password %2").arg(demo->email, demo->password));
    const DemoAccount &fresh = accounts.accounts.at(1);
    say(QStringLiteral("devbackend: new account %1 / password %2 (not onboarded: signs in to the onboarding walk)")
            .arg(fresh.email, fresh.password));
    for (const DemoAccount &other : demo->others)
        say(QStringLiteral("devbackend: also %1 / password %2").arg(other.email, other.password));
    QString conversationsError;
    // One fixture object serves the whole run. The api host's routes, the ai host's chat stream
    // and the onboarding and goals callbacks all use it, so it has to outlive every backend.
    const std::optional<ConversationFixture> conversations =
        ConversationFixture::load(fixtures.filePath(QStringLiteral("conversations.json")), &conversationsError);
    if (!conversations) {
        say(QStringLiteral("devbackend: %1").arg(conversationsError), stderr);
        return 1;
    }
    QString messagingError;
    // Not const, unlike the other fixtures here, because the social accounts are added to it
    // before its routes are installed.
    std::optional<MessagingFixture> messaging =
        MessagingFixture::load(fixtures.filePath(QStringLiteral("messaging.json")), &messagingError);
    if (!messaging) {
        say(QStringLiteral("devbackend: %1").arg(messagingError), stderr);
        return 1;
    }
    // The social-media host's accounts, posts and comments; its accounts join the inbox's list.
    QString socialError;
    const std::optional<solmek::test::SocialFixture> social =
        solmek::test::SocialFixture::load(fixtures.filePath(QStringLiteral("social.json")), &socialError);
    if (!social) {
        say(QStringLiteral("devbackend: %1").arg(socialError), stderr);
        return 1;
    }
    // Has to come after both fixtures are loaded and before the api host installs the messaging
    // routes and reads the pending drafts, so that these work from the completed account list.
    messaging->addAccounts(social->activityUsers(), QStringLiteral("SOCIAL"), social->activityAccounts());

    const DocumentLibrary documents;

    const Host hosts[] = {
        {"api", EnvConfig::apiPort},
        {"auth", EnvConfig::authPort},
        {"sm", EnvConfig::smPort},
        {"ai", EnvConfig::aiPort},
    };
    // Declared after the accounts and fixtures, so that on an early return the backends are
    // destroyed first and no route handler is left holding a reference to a fixture that is gone.
    std::vector<std::unique_ptr<FakeBackend>> backends;
    // The order of the installs in this loop is part of the behaviour: where two routes match the
    // same request, the one installed earlier answers. Narrow or deliberately failing routes
    // therefore come before the ones that take any id. When adding an install, check which later
    // routes share its paths, and which earlier ones would hide it.
    for (const Host &host : hosts) {
        const QString kind = QString::fromLatin1(host.kind);
        auto backend = std::make_unique<FakeBackend>();
        backend->setRecording(false);
        QString error;
        // The switches answer before every other route of their paths.
        if (kind == QLatin1String("api") && parser.isSet(noGoalsOption)) {
            // The empty answer keeps the two shapes of the goals list. With a page in the query,
            // as in "/goals?page=1", "data" is an object with empty "items" and a pagination whose
            // "hasNext" is false. Without one, "data" is a bare empty array. A client that expects
            // one shape would misread the other.
            backend->on(QStringLiteral("GET"), QStringLiteral("/goals"), [](const solmek::test::FakeRequest &r) {
                if (r.query.hasQueryItem(QStringLiteral("page")))
                    return solmek::test::FakeResponse::json(QJsonObject{
                        {QStringLiteral("data"), QJsonObject{{QStringLiteral("items"), QJsonArray()},
                                                             {QStringLiteral("pagination"),
                                                              QJsonObject{{QStringLiteral("hasNext"), false}}}}}});
                return solmek::test::FakeResponse::json(QJsonObject{{QStringLiteral("data"), QJsonArray()}});
            });
        }
        if (kind == QLatin1String("api") && parser.isSet(setupSessionFailsOption)) {
            // Covers only the POST that opens a session; requests with other methods or paths
            // still reach the routes installed below.
            backend->on(
                QStringLiteral("POST"), QStringLiteral("/setup/sessions"), [](const solmek::test::FakeRequest &) {
                    return solmek::test::FakeResponse::json(
                        500,
                        QJsonObject{{QStringLiteral("message"), QStringLiteral("Sessions are paused for upkeep")}});
                });
        }
        // The operated subjects and the constituency catalogue, kept for the run; before the fixed answers.
        if (kind == QLatin1String("api"))
            solmek::test::installOperatesSubjectRoutes(*backend);
        // The menu counts, read from the other routes' answers.
        if (kind == QLatin1String("api"))
            solmek::test::installMenuCountRoutes(*backend);
        // Every host needs its own fixture file, and a failure here stops the whole program, not
        // just this host. Hosts started in earlier passes of the loop are closed as the vector is
        // destroyed on return.
        if (!FixtureRoutes::install(*backend, fixtures.filePath(kind + QStringLiteral(".json")), &error)) {
            say(QStringLiteral("devbackend: %1").arg(error), stderr);
            return 1;
        }
        if (kind == QLatin1String("api"))
            solmek::test::installProfileSwitchRoutes(
                *backend, {parser.isSet(profilePutFailsOption), parser.isSet(profileGetEmptyOption)});
        // Called for each of the four hosts, with the kind telling it which one it is filling. It
        // comes after the fixed answers of the fixture file, so those win on a shared path, and
        // before most of the host's own installs below.
        accounts.installRoutes(kind, *backend);
        if (kind == QLatin1String("auth"))
            solmek::test::installSettingsRoutes(*backend);
        if (kind == QLatin1String("auth")) {
            // The connector key set-ups, answering as their switches say.
            QMap<QString, QString> outcomes;
            // Every vendor gets an entry, also one whose switch was not given; its outcome is then
            // an empty text, as these options have no default.
            for (qsizetype i = 0; i < keySetupOptions.size(); ++i)
                outcomes.insert(solmek::test::keySetupVendors.at(i), parser.value(keySetupOptions.at(i)));
            solmek::test::installKeySetupRoutes(*backend, outcomes);
        }
        // The app-store connectors' key checks and provisioning.
        if (kind == QLatin1String("auth"))
            solmek::test::installStoreConnectorRoutes(*backend, storeSwitches);
        if (kind == QLatin1String("api")) {
            // Before the conversations: the goals page's sessions, one of which fails once.
            solmek::test::installGoalsPageSessionRoute(*backend,
                                                       [&conversations](const QString &id, const QString &title) {
                                                           // Holds the fixture by reference, which is sound
                                                           // because the fixture is declared before the
                                                           // backends and the backends are cleared before main
                                                           // returns. The plan steps' callback further down
                                                           // relies on the same order.
                                                           conversations->openEmptyConversation(id, title);
                                                       });
            conversations->installRoutes(*backend);
            documents.installRoutes(*backend);
            // The messaging fixture already holds the social accounts at this point.
            messaging->installRoutes(*backend);
            // Before the dashboard's lookup list and the linked records: these answer for both.
            installReportRoutes(*backend);
            // Before the kept records: one source's changes fail on purpose.
            installFailingStreamRoutes(*backend);
            // Before the kept records' notes and the pending actions, which take any id.
            installMemoryRoutes(*backend);
            // Before the connection settings, whose stream routes take any id.
            installKeptRecordRoutes(*backend, demo->user.value(QStringLiteral("id")).toString());
            // Some of these calls carry no namespace and still compile: the compiler looks in
            // solmek::test because the argument is a FakeBackend, a type of that namespace. A call
            // without such an argument needs the full name, as setThinResearch below has.
            installConnectionSettingsRoutes(*backend);
            solmek::test::installSupporterRoutes(*backend);
            // The skills catalogue and its switches.
            solmek::test::installSkillRoutes(*backend);
            solmek::test::installUpdatesFeedRoutes(*backend);
            // The dashboard's capture answers go before the queue's routes, which take any id.
            solmek::test::DashboardFixture::installReviewRoutes(*backend);
            // Before the onboarding and linked records: the goals list and patch answer from here.
            {
                // The goals page's running and paused strategies join the strategies' list.
                QList<QJsonObject> goals;
                QList<QJsonObject> strategies;
                // The clock is read once, at start, and in UTC. The strategies are filled in by
                // this call, so it must come before the install that takes them.
                solmek::test::addGoalsPageFixtures(goals, strategies, QDateTime::currentDateTimeUtc());
                solmek::test::installStrategyPageRoutes(*backend, strategies);
            }
            solmek::test::installDecisionRoutes(*backend);
            // The notification inbox and its read marks.
            solmek::test::installNotificationRoutes(*backend);
            // The notification preferences and their catalogue.
            solmek::test::installNotificationPreferencesRoutes(*backend, parser.isSet(prefsSaveFailsOption));
            // The help hub's invite PDF.
            solmek::test::installHelpRoutes(*backend, parser.isSet(invitePdfFailsOption));
            // The proposal steps join the new account's walk; their footprint save goes first.
            installOnboardingProposalRoutes(*backend, accounts.walks());
            // The two flags are matched by position, late first and stall second. As both are
            // plain booleans, swapping them would compile and quietly exchange the two behaviours;
            // the same goes for the other braced flags in this block.
            installOnboardingGoalRoutes(*backend, accounts.walks(),
                                        {parser.isSet(goalsLateOption), parser.isSet(goalsStallOption)});
            // Takes no backend, so this is a setting for the whole process. It is set on every
            // run, true or false, and not only when the switch is given.
            solmek::test::setThinResearch(parser.isSet(thinResearchOption));
            installOnboardingConnectRoutes(*backend, {parser.isSet(planNoGoalsOption), parser.isSet(noGapsOption)},
                                           accounts.walks());
            // Gathers the switches and three callbacks before the plan routes are installed. The
            // callbacks let those routes ask for an account's time zone, open a conversation and
            // report a finished step without knowing the accounts or the conversations themselves.
            solmek::test::OnboardingPlanSwitches planSwitches;
            planSwitches.refusals = parser.isSet(planRefusalsOption);
            planSwitches.noBrandKit = parser.isSet(noBrandKitOption);
            planSwitches.conflicts = parser.isSet(planConflictsOption);
            planSwitches.rulesCommitted = parser.isSet(rulesCommittedOption);
            planSwitches.timezoneOf = accounts.timezoneOf();
            // The strategize step's sessions run in conversations of their own.
            planSwitches.openConversation = [&conversations](const QString &id, const QString &title) {
                conversations->openEmptyConversation(id, title);
            };
            // The strategize and plan-sheets steps join the new account's walk after its goals.
            planSwitches.stepDone = solmek::test::addOnboardingPlanSteps(accounts.walks());
            // Closes a loop between the two fixtures. The plan routes open conversations through
            // the callback above, and the listener their install returns is handed to the
            // conversations, so that a commit made there is passed back to the plan. The
            // conversations' own routes are already installed by now; the listener is set on the
            // fixture they share.
            conversations->setCommitListener(installOnboardingPlanRoutes(*backend, planSwitches));
            // The reviews and their draft answers, before the queue's routes, which take any id.
            solmek::test::installReviewRoutes(*backend);
            PendingActionsFixture::ListOptions pendingList;
            // A text that is not a number converts to 0, which stands for no failing page. So "2"
            // fails the first read of page 2, while "two" fails none.
            pendingList.failingPage = parser.value(pendingPageFailsOption).toInt();
            // The count is written as a JSON string even when it looks like a number: 3 on the
            // command line becomes "3" in the answer. That lets a run show how the client copes
            // with a page count of the wrong type.
            if (parser.isSet(pendingPageCountOption))
                pendingList.pageCount = QJsonValue(parser.value(pendingPageCountOption));
            PendingActionsFixture::installRoutes(*backend, messaging->pendingDrafts(), pendingList);
            // Before the hub's and the dashboard's: the briefs and their audio answer from here.
            solmek::test::installDigestRoutes(*backend, 2000, true, parser.value(digestPageFailsOption).toInt());
            // Before the dashboard's: the hub's brief makes its audio here.
            solmek::test::installHubRoutes(*backend, parser.isSet(slowLogUploadOption));
            // The contact form's leads.
            solmek::test::installLeadRoutes(*backend);
            // The API-key connectors' saves.
            solmek::test::installConnectorKeyRoutes(*backend);
            solmek::test::installAdsRoutes(*backend);
            // The analytics routes get local time, while the competitors and audits below get UTC.
            // Keep the two apart when moving these lines, as the same moment can fall on different
            // days.
            solmek::test::installAnalyticsRoutes(*backend, QDateTime::currentDateTime());
            // The competitors page's persons; before the audits', whose own "/competitors" they replace.
            solmek::test::installCompetitorRoutes(*backend, QDateTime::currentDateTimeUtc());
            solmek::test::installAuditRoutes(*backend, QDateTime::currentDateTimeUtc(),
                                             {parser.isSet(auditReadFailsOption)});
            solmek::test::DashboardFixture::installRoutes(*backend, 120, parser.isSet(floorsOption));
            // Before the linked records: the contact pages read the whole of the link card's contact.
            installContactRoutes(*backend, demo->user.value(QStringLiteral("id")).toString());
            // One record of each kind a message's link card fetches.
            if (!FixtureRoutes::install(*backend, fixtures.filePath(QStringLiteral("linked_records.json")), &error)) {
                // This second fixture file is as necessary as the host's own: if it cannot be
                // installed, the program ends.
                say(QStringLiteral("devbackend: %1").arg(error), stderr);
                return 1;
            }
            // After the linked records, so a link card's own task and member keep their answers.
            installTaskRoutes(*backend, demo->user.value(QStringLiteral("id")).toString());
            installTemplateRoutes(*backend);
            // The day is local and is read here once, so a run that goes on past midnight has
            // still been given the day it started on.
            installCalendarRoutes(*backend, demo->user.value(QStringLiteral("id")).toString(), QDate::currentDate());
            solmek::test::installSequenceRoutes(*backend);
            solmek::test::installProjectRoutes(*backend);
            installRoutineRoutes(*backend);
            solmek::test::installBroadcastRoutes(*backend);
            solmek::test::installPipelineRoutes(*backend);
            solmek::test::installProfileRoutes(*backend);
            // The trackers of the six types, each in another read shape.
            solmek::test::installTrackingRoutes(*backend);
            // The kind of summary is handed on as typed, with "card" when the option is absent.
            solmek::test::installOnboardingQARoutes(*backend, parser.value(summaryOption));
            // The step-card onboarding at "/onboarding"; its interview is the step "discovery".
            solmek::test::installStepFlowOnboardingRoutes(*backend);
        }
        if (kind == QLatin1String("sm"))
            social->installRoutes(*backend);
        if (kind == QLatin1String("ai")) {
            // Uses the same conversations object as the api host, so the chat stream on this port
            // and the conversation routes on the other one work on shared state.
            conversations->installChatStream(*backend);
            installTranscription(*backend);
            installVoiceConversation(*backend);
            PendingActionsFixture::installAiRoutes(*backend);
        }
        // Only method, path and status: bodies and queries may carry tokens.
        QObject::connect(backend.get(), &FakeBackend::requestServed, &app,
                         [kind](const QString &method, const QString &path, int status) {
                             // The kind is captured by value because the variable belongs to one
                             // pass of the loop, whereas requests are logged long after that pass
                             // has ended.
                             say(QStringLiteral("devbackend: %1 %2 %3 %4").arg(kind, method, path).arg(status));
                         });
        // Comes after all the installs, so the port does not open before the host has its full set
        // of routes. The port is an int in the table and is narrowed to the 16 bits a port has.
        if (!backend->listen(static_cast<quint16>(host.port))) {
            say(QStringLiteral("devbackend: %1 cannot listen on 127.0.0.1:%2: %3")
                    .arg(kind)
                    .arg(host.port)
                    .arg(backend->errorString()),
                stderr);
            return 1;
        }
        say(QStringLiteral("devbackend: %1 on %2").arg(kind, backend->origin()));
        // Moves only the pointer, so the backend keeps its address and its connection stays valid.
        // The local pointer is null afterwards, which is why the origin is printed first.
        backends.push_back(std::move(backend));
    }

    // The floor demonstration host, on the ports the build sets (8502 metrics, 8501 camera) even
    // where the build has no host; a port in use leaves the rest running.
    const std::optional<solmek::DemoFloorHost> demoHost = EnvConfig::demoFloorHost();
    const struct {
        const char *kind;
        int port;
        // A plain function pointer, so an entry can name only a static or free function that needs
        // nothing but the backend. A host that needs further arguments does not fit this table.
        void (*install)(FakeBackend &);
    } demoHosts[] = {
        {"demo-floor metrics", demoHost ? demoHost->metricsPort : 8502,
         &solmek::test::DemoFloorFixture::installMetricsRoutes},
        {"demo-floor camera", demoHost ? demoHost->cameraPort : 8501,
         &solmek::test::DemoFloorFixture::installCameraRoutes},
    };
    // Within this loop, demo is a table row and hides the demo account pointer of the same name
    // from the code above.
    for (const auto &demo : demoHosts) {
        auto backend = std::make_unique<FakeBackend>();
        backend->setRecording(false);
        demo.install(*backend);
        const QString kind = QString::fromLatin1(demo.kind);
        QObject::connect(backend.get(), &FakeBackend::requestServed, &app,
                         [kind](const QString &method, const QString &path, int status) {
                             say(QStringLiteral("devbackend: %1 %2 %3 %4").arg(kind, method, path).arg(status));
                         });
        if (!backend->listen(static_cast<quint16>(demo.port))) {
            say(QStringLiteral("devbackend: %1 cannot listen on 127.0.0.1:%2: %3")
                    .arg(kind)
                    .arg(demo.port)
                    .arg(backend->errorString()),
                stderr);
            // Skips only this host, where the four main hosts end the program. Its backend is
            // destroyed with the pass and never joins the list.
            continue;
        }
        say(QStringLiteral("devbackend: %1 on %2").arg(kind, backend->origin()));
        backends.push_back(std::move(backend));
    }

    // The downloads host: the update manifest and its installer.
    const std::optional<solmek::test::UpdateManifestKind> updateKind =
        solmek::test::updateManifestKindFromName(parser.value(updateManifestOption));
    // An unknown kind is noticed only here, when the other hosts are already listening. They are
    // closed as main returns, so nothing stays behind on their ports.
    if (!updateKind) {
        say(QStringLiteral("devbackend: unknown --update-manifest %1").arg(parser.value(updateManifestOption)), stderr);
        return 1;
    }
    {
        auto backend = std::make_unique<FakeBackend>();
        backend->setRecording(false);
        // The build's own version goes in because manifest kinds such as "current" and "newer"
        // have a meaning only in relation to it.
        solmek::test::installUpdateRoutes(*backend, *updateKind, QStringLiteral(SOLMEK_BUILD_VERSION));
        QObject::connect(backend.get(), &FakeBackend::requestServed, &app,
                         [](const QString &method, const QString &path, int status) {
                             say(QStringLiteral("devbackend: downloads %1 %2 %3").arg(method, path).arg(status));
                         });
        // Treated like the four main hosts: a port in use ends the program.
        if (!backend->listen(static_cast<quint16>(EnvConfig::downloadsPort))) {
            say(QStringLiteral("devbackend: downloads cannot listen on 127.0.0.1:%1: %2")
                    .arg(EnvConfig::downloadsPort)
                    .arg(backend->errorString()),
                stderr);
            return 1;
        }
        say(QStringLiteral("devbackend: downloads on %1").arg(backend->origin()));
        backends.push_back(std::move(backend));
    }

    // Until these two lines the default handling applies, so Ctrl+C during start-up ends the
    // process at once, without the orderly stop below.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    // The handler may only set a flag; the loop looks at it.
    QTimer stopWatch;
    // Runs on the event loop, outside the signal handler, where calling Qt is allowed.
    QObject::connect(&stopWatch, &QTimer::timeout, &app, [] {
        if (stopRequested)
            QCoreApplication::quit();
    });
    // Sets how long a stop can go unnoticed: a signal that comes just after a tick waits about 100
    // ms for the next one.
    stopWatch.start(100);

    const int code = app.exec();
    // Closes every server before the last line is printed, so a script that waits for "stopped"
    // can start the program again on the same ports. The fixtures and the application object still
    // exist here, as the handlers and connections need.
    backends.clear();
    say(QStringLiteral("devbackend: stopped"));
    return code;
}
