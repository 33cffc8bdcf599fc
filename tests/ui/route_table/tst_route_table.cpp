/*
 * Drives the application's route table in a real window against a fake backend and a recording UI
 * host. The data functions turn the rows of routeRows() into test cases by index, and each case
 * opens the window, sends the router to a location and compares where it lands, which page shows
 * and what that page was built from. The helpers before the class reduce a page to a class name
 * and an argument map, the form in which the rows state what they expect. Sessions, sign-in state,
 * environment and base URLs are process-wide, so init() sets them up before each case and
 * cleanup() takes the window down before it resets them.
 */
#include "features/onboarding/onboarding_complete_page.h"
#include "features/onboarding/onboarding_qa_test_page.h"
#include "features/onboarding/onboarding_vertical_qa_page.h"
#include "route_table_rows.h"

#include "app/root_scope.h"
#include "app_window.h"
#include "config/app_router.h"
#include "config/app_routes.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/ads/ad_detail_page.h"
#include "features/auth/collect_email_page.h"
#include "features/auth/reset_password_screen.h"
#include "features/broadcasts/broadcast_saga_detail_page.h"
#include "features/chat/conversation_detail_page.h"
#include "features/contacts/contact_detail_page.h"
#include "features/contacts/contact_list_detail_page.h"
#include "features/contacts/edit_contact_page.h"
#include "features/decisions/decision_detail_page.h"
#include "features/decisions/decision_edit_page.h"
#include "features/documents/documents_page.h"
#include "features/goals/strategies_page.h"
#include "features/goals/strategy_detail_page.h"
#include "features/home/farm_shed_detail_page.h"
#include "features/home/floor_zone_detail_page.h"
#include "features/home/unified_home_page.h"
#include "features/home/unified_home_route.h"
#include "features/input_streams/input_streams_page.h"
#include "features/messaging/conversation_messages_page.h"
#include "features/messaging/template_form_page.h"
#include "features/messaging/voice_template_form_page.h"
#include "features/messaging/whatsapp_template_form_page.h"
#include "features/notes/note_detail_page.h"
#include "features/pending_actions/pending_action_detail_page.h"
#include "features/pending_actions/pending_actions_list_page.h"
#include "features/profile/competitor_detail_page.h"
#include "features/profile/help_hub_page.h"
#include "features/profile/instructions_route.h"
#include "features/projects/project_detail_page.h"
#include "features/reports/audit_detail_page.h"
#include "features/reports/digest_detail_page.h"
#include "features/reports/mentions_dossier_report_page.h"
#include "features/reports/report_detail_page.h"
#include "features/reports/reports_page.h"
#include "features/sequences/follow_up_plan_detail_page.h"
#include "features/social/account_detail_page.h"
#include "features/social/review_detail_page.h"
#include "features/supporters/support_join_page.h"
#include "features/tasks/task_detail_page_v2.h"
#include "features/team/team_member_detail_page.h"
#include "features/team/team_member_edit_page.h"
#include "features/team/team_selector_page.h"
#include "features/team/team_selector_route.h"
#include "features/team/team_switching_page.h"
#include "features/updates/update_detail_by_id_page.h"
#include "models/conversation_handoff.h"
#include "platform/router/route_matcher.h"
#include "platform/router/url_router.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "shell/menu_data.h"
#include "shell/menu_list_column.h"
#include "state/active_screen_context.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_tokens.h"
#include "utils/role_based_navigation.h"
#include "utils/send_from_page.h"
#include "view_models/team_context_view_model.h"
#include "widgets/placeholder_page.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;
using solmek::test::operatorSession;

namespace {

// A user whose session sets nothing but an id and one membership in another person's team.
// teamSelector() expects the choice page for it, and recognises the session there by the id "u2".
SessionContext memberOnlySession()
{
    SessionContext session;
    session.userId = QStringLiteral("u2");
    SessionTeamMembership membership;
    membership.leaderId = QStringLiteral("leader-1");
    membership.leaderName = QStringLiteral("Lena");
    membership.joinedAt = QDateTime(QDate(2024, 2, 1), QTime(10, 0), Qt::UTC);
    session.teamMemberships = QList<SessionTeamMembership>{membership};
    return session;
}

// A membership granting every permission but `missing`.
SessionTeamMembership membershipWithout(const QString &missing)
{
    // Each known key becomes true unless it equals `missing`. A name that is not among the keys
    // therefore leaves every flag true, so callers that want a member with no permission at all
    // must replace the permissions afterwards.
    QJsonObject flags;
    for (const QString &key : TeamMemberPermissions::keys())
        flags.insert(key, key != missing);
    return test::teamMembership(TeamMemberPermissions::fromJson(flags));
}

// Gives the class name as the rows write it: "solmek::DesktopHomePage" loses its first 8
// characters and becomes "DesktopHomePage". The name comes from the meta-object, so a page class
// without Q_OBJECT would report its nearest base that has it.
QString className(const QWidget *page)
{
    QString name = QString::fromLatin1(page->metaObject()->className());
    return name.startsWith(QLatin1String("solmek::")) ? name.mid(8) : name;
}

// The page a route shows, looking through the routes that choose their page at run time.
QWidget *shownPage(QWidget *page)
{
    // Both wrappers can be the router's current page while the page of interest sits inside them.
    // The result is null while a wrapper has nothing to show yet, as the team selector does during
    // its session load, and also for a null input, so callers check it before use.
    if (auto *home = qobject_cast<UnifiedHomeRoute *>(page))
        return home->currentPage();
    if (auto *selector = qobject_cast<TeamSelectorRoute *>(page))
        return selector->currentPage();
    return page;
}

// What a page was built from, in the placeholders' terms.
QVariantMap argumentsOf(const QWidget *page)
{
    // The first cast that succeeds decides, so a page class derived from another one listed here
    // would have to come before its base. A page that matches no branch yields an empty map, and
    // its row must then list no arguments.
    if (auto *placeholder = qobject_cast<const PlaceholderPage *>(page))
        return placeholder->arguments();
    // The campaign page, built from its path and the handed-over campaign.
    if (auto *campaign = qobject_cast<const AdDetailPage *>(page))
        return campaign->arguments();
    if (auto *conversation = qobject_cast<const ConversationDetailPage *>(page))
        return conversation->arguments();
    if (auto *update = qobject_cast<const UpdateDetailByIdPage *>(page))
        return update->arguments();
    if (auto *interview = qobject_cast<const OnboardingVerticalQAPage *>(page))
        return interview->arguments();
    if (auto *bench = qobject_cast<const OnboardingQATestPage *>(page))
        return bench->arguments();
    if (auto *form = qobject_cast<const TemplateFormPage *>(page))
        return form->arguments();
    // A support card's join page, by its card id.
    if (auto *join = qobject_cast<const SupportJoinPage *>(page))
        return {{QStringLiteral("cardId"), join->cardId()}};
    // The help hub, with the type or topic its route gave.
    if (auto *help = qobject_cast<const HelpHubPage *>(page))
        return help->arguments();
    if (auto *form = qobject_cast<const WhatsAppTemplateFormPage *>(page))
        return form->arguments();
    if (auto *form = qobject_cast<const VoiceTemplateFormPage *>(page))
        return form->arguments();
    if (auto *complete = qobject_cast<const OnboardingCompletePage *>(page)) {
        // An absent completion gives an empty map and not a key with an invalid value, because the
        // maps are compared whole and the rows leave absent optional arguments out.
        if (!complete->completion())
            return {};
        return {{QStringLiteral("completion"), QVariant::fromValue(*complete->completion())}};
    }
    if (auto *pending = qobject_cast<const PendingActionsListPage *>(page))
        return {{QStringLiteral("filter"), pending->filter()}};
    if (auto *saga = qobject_cast<const BroadcastSagaDetailPage *>(page))
        return saga->arguments();
    if (auto *account = qobject_cast<const AccountDetailPage *>(page))
        return account->arguments();
    if (auto *member = qobject_cast<const TeamMemberDetailPage *>(page))
        return {{QStringLiteral("userId"), member->userId()}};
    if (auto *edit = qobject_cast<const TeamMemberEditPage *>(page))
        return {{QStringLiteral("userId"), edit->userId()}};
    if (auto *pending = qobject_cast<const PendingActionDetailPage *>(page))
        return {{QStringLiteral("id"), pending->id()}};
    if (auto *task = qobject_cast<const TaskDetailPageV2 *>(page))
        return {{QStringLiteral("id"), task->id()}};
    if (auto *contact = qobject_cast<const ContactDetailPage *>(page))
        return {{QStringLiteral("id"), contact->id()}};
    if (auto *list = qobject_cast<const ContactListDetailPage *>(page))
        return {{QStringLiteral("id"), list->id()}};
    if (auto *form = qobject_cast<const EditContactPage *>(page))
        return {{QStringLiteral("id"), form->id()}};
    if (auto *plan = qobject_cast<const FollowUpPlanDetailPage *>(page))
        return {{QStringLiteral("id"), plan->id()}};
    if (auto *thread = qobject_cast<const ConversationMessagesPage *>(page))
        return thread->arguments();
    if (auto *home = qobject_cast<const UnifiedHomePage *>(page)) {
        // Only what the location carried, as the route table's rows write it.
        QVariantMap out;
        // The two values are tested separately, so a location that carries just one of them gives
        // a map with just that key.
        if (home->conversationId())
            out.insert(QStringLiteral("conversationId"), *home->conversationId());
        if (home->from())
            out.insert(QStringLiteral("from"), *home->from());
        return out;
    }
    if (auto *competitor = qobject_cast<const CompetitorDetailPage *>(page))
        return {{QStringLiteral("competitorUserId"), competitor->competitorUserId()}};
    if (auto *zone = qobject_cast<const FloorZoneDetailPage *>(page))
        return {{QStringLiteral("zoneId"), zone->zoneId()}};
    if (auto *shed = qobject_cast<const FarmShedDetailPage *>(page))
        return {{QStringLiteral("shedId"), shed->shedId()}};
    if (auto *project = qobject_cast<const ProjectDetailPage *>(page))
        return {{QStringLiteral("id"), project->projectId()}};
    if (auto *edit = qobject_cast<const DecisionEditPage *>(page))
        return {{QStringLiteral("id"), edit->id()}};
    if (auto *decision = qobject_cast<const DecisionDetailPage *>(page))
        return {{QStringLiteral("id"), decision->decisionId()}};
    if (auto *note = qobject_cast<const NoteDetailPage *>(page))
        return {{QStringLiteral("id"), note->noteId()}};
    if (auto *digest = qobject_cast<const DigestDetailPage *>(page))
        return digest->arguments();
    // A prompt's editor, by its key.
    if (auto *prompt = qobject_cast<const InstructionsRoute *>(page))
        return {{QStringLiteral("key"), prompt->key()}};
    // A review's page, by its source and id.
    if (auto *review = qobject_cast<const ReviewDetailPage *>(page))
        return {{QStringLiteral("provider"), review->provider()}, {QStringLiteral("reviewId"), review->reviewId()}};
    if (auto *report = qobject_cast<const ReportDetailPage *>(page))
        return {{QStringLiteral("reportId"), report->reportId()}};
    if (auto *reports = qobject_cast<const ReportsPage *>(page))
        return {{QStringLiteral("kind"), reports->kindName()}};
    if (auto *dossier = qobject_cast<const MentionsDossierReportPage *>(page))
        return {{QStringLiteral("reportId"), dossier->reportId()}};
    if (auto *audit = qobject_cast<const AuditDetailPage *>(page))
        return {{QStringLiteral("reportId"), audit->reportId()}};
    if (auto *streams = qobject_cast<const InputStreamsPage *>(page)) {
        // Without a provider the map stays empty, matching a row that lists no arguments.
        if (!streams->provider())
            return {};
        return {{QStringLiteral("provider"), *streams->provider()}};
    }
    // The flag is reported whether it is true or false, so a row for this page has to state it in
    // both cases.
    if (auto *documents = qobject_cast<const DocumentsPage *>(page))
        return {{QStringLiteral("recentOnly"), documents->recentOnly()}};
    if (auto *collect = qobject_cast<const CollectEmailPage *>(page))
        return {{QStringLiteral("state"), collect->stateKey()}};
    if (auto *reset = qobject_cast<const ResetPasswordScreen *>(page))
        return {{QStringLiteral("email"), reset->email()}, {QStringLiteral("token"), reset->token()}};
    if (auto *switching = qobject_cast<const TeamSwitchingPage *>(page)) {
        QVariantMap map{{QStringLiteral("target"), switching->target()}};
        // The target is part of the map in either case, while the membership appears only when the
        // page was given one.
        if (switching->membership())
            map.insert(QStringLiteral("membership"), QVariant::fromValue(*switching->membership()));
        return map;
    }
    if (auto *strategies = qobject_cast<const StrategiesPage *>(page)) {
        // Strategies can be shown without a goal; the key is then left out instead of being set to
        // an empty string.
        if (!strategies->goalId())
            return {};
        return {{QStringLiteral("goalId"), *strategies->goalId()}};
    }
    if (auto *strategy = qobject_cast<const StrategyDetailPage *>(page))
        return {{QStringLiteral("id"), strategy->id()}};
    return {};
}

// Full paths of every path route of a table (shell routes have none of their own).
void collectFullPaths(const QList<RouteDefinition> &routes, const QString &parent, QStringList &out)
{
    // Walks the tree depth first, adding a parent before its children. A path starting with "/"
    // stands by itself, while a relative one is joined to its parent: "edit" under "/tasks"
    // becomes "/tasks/edit". A shell adds nothing and hands its own parent on, so its children
    // come out as if the shell were not there.
    for (const RouteDefinition &route : routes) {
        QString full = parent;
        if (!route.isShell) {
            full = route.path.startsWith(QLatin1Char('/')) ? route.path : parent + QLatin1Char('/') + route.path;
            out.append(full);
        }
        collectFullPaths(route.subRoutes, full, out);
    }
}

} // namespace

// Lets SessionContext travel in a QVariant, which the "session" test column and the page arguments
// in teamSelector() depend on. The macro has to stand at global scope, outside the unnamed
// namespace, and before the first use that needs the type.
Q_DECLARE_METATYPE(SessionContext)

class RouteTableTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Declared before the window so that it is destroyed after it, since members are destroyed in
    // reverse order. The same holds for the backend above.
    test::RecordingUiHost m_host;
    test::AppWindow m_app;
    // Read when the test object is constructed, before any case changes the environment, so
    // cleanup() can put back the value the binary started with.
    const Environment m_buildEnvironment = EnvConfig::environment();

    // The height is the same for all cases; the width alone decides between the wide and the
    // narrow layout.
    void open(int width) { QVERIFY(m_app.open(QSize(width, 800))); }

    // The host is cleared in init(), so the count covers the current case only.
    int refusals() const { return m_host.toastsTitled(QStringLiteral("Access denied")); }

    // One row a location; `signedInOnly` leaves out the signed-out rows and the root.
    void addRowColumns(bool signedInOnly)
    {
        // The column holds a position in the full routeRows() list, not a running number. Rows
        // skipped below leave gaps, and a test can still look its row up with at(index).
        QTest::addColumn<int>("index");
        const QList<RouteRow> &rows = routeRows();
        for (int i = 0; i < rows.size(); ++i) {
            const RouteRow &r = rows[i];
            if (signedInOnly && (!r.signedIn || r.location == QLatin1String("/")))
                continue;
            // The name must tell apart rows that share a location, so it gains the type of the
            // extra and any unusual width: a row 700 wide ends in " @700".
            QString name = r.location;
            if (r.extra.isValid())
                name += QStringLiteral(" +extra ") + QString::fromLatin1(r.extra.typeName());
            // 1200 is the default width of RouteRow; if that default changes, this number has to
            // follow or every ordinary row gets a suffix.
            if (r.width != 1200)
                name += QStringLiteral(" @") + QString::number(r.width);
            QTest::newRow(qPrintable(name)) << i;
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        test::useTestPaths();
        // The backend has to be listening before init() asks it for its origin.
        QVERIFY(m_backend.listen());
        UiHost::setInstance(&m_host);
    }
    void cleanupTestCase()
    {
        // The window closes while the recording host is still installed, so anything it reports on
        // the way down has somewhere to go. The instance is then reset because it points at a
        // member of this object.
        m_app.close();
        UiHost::setInstance(nullptr);
    }
    void init()
    {
        // Runs before each data row, not just once per test function, so no row sees files,
        // answers or toasts left by the one before.
        test::clearTestFiles();
        // Also drops the "/auth/me" answer that teamSelector() adds, which would otherwise stay
        // for later cases.
        m_backend.clearRoutes();
        // The shell loads the scope on signed-in pages; a missing route would show a 404 toast.
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"),
                     FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                                    {QStringLiteral("data"), QJsonArray()}}));
        // So does the conversation sidebar on the conversation pages.
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/conversations"),
                     FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                                    {QStringLiteral("data"), QJsonArray()}}));
        // The shell's menus read their badge counts once; the answer may land during a later row.
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/dashboard/menu-counts"),
                     FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")},
                                                    {QStringLiteral("data"), QJsonObject()}}));
        // And the accounts page its two connection lists.
        for (const char *list : {"/oauth/connections", "/oauth/product-connections"})
            m_backend.on(QStringLiteral("GET"), QString::fromLatin1(list),
                         FakeResponse::json(QJsonObject{{QStringLiteral("data"), QJsonArray()}}));
        // And the template lists theirs.
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/messaging/templates"),
                     FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                                    {QStringLiteral("data"), QJsonObject()}}));
        // visit() demands that no toast at all was shown and guards() counts them, so leftovers
        // from an earlier row would fail this one.
        m_host.clear();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        // The starting point is a signed-in operator with no sign-in under way. Tests that need
        // another state change it after this and before they open the window.
        AuthService::instance().setSessionContextForTesting(operatorSession());
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(true);
    }
    void cleanup()
    {
        // The window goes first so that no open page or router is left to react when the sign-in
        // state and the environment change.
        m_app.close();
        AuthState::instance().setAuthenticated(false);
        EnvConfig::setEnvironmentForTesting(m_buildEnvironment);
    }
    // The development routes open outside production only (tests/ui/onboarding_lab checks
    // where they go in production).
    void outsideProductionFor(const RouteRow &r)
    {
        // Must run before the window opens and the router moves. cleanup() undoes the change. Qt
        // Test runs only slots without parameters as tests, so this one is just a helper despite
        // standing among the slots.
        if (r.location.startsWith(QStringLiteral("/_dev/")))
            EnvConfig::setEnvironmentForTesting(Environment::development);
    }

    // The table holds the 169 locations (and the backup row of "/"), and the rows below reach
    // every one of them; "/team-selector" has its own test.
    void everyRouteIsVisited()
    {
        QStringList paths;
        collectFullPaths(AppRoutes::routes(), QString(), paths);
        // Only one "/" is taken out. The two size checks then work together: 169 entries that
        // still number 169 as a set contain no duplicates.
        paths.removeOne(QStringLiteral("/"));
        QCOMPARE(paths.size(), 169);
        QCOMPARE(QSet<QString>(paths.cbegin(), paths.cend()).size(), 169);

        const QList<RouteDefinition> table = AppRoutes::routes();
        // Seeded by hand because the rows do not reach it; without this entry the last loop would
        // report it as not visited.
        QSet<QString> visited{QStringLiteral("/team-selector")};
        for (const RouteRow &r : routeRows()) {
            // Matches the row's own location without following redirects, so a route that sends
            // the user elsewhere still counts as visited. What goes into the set is the full path
            // of the matched route, the same form collectFullPaths() builds, and not the location
            // with its sample values.
            const auto match = RouteMatcher::match(table, parseRouterLocation(r.location));
            QVERIFY2(match, qPrintable(r.location));
            visited.insert(match->fullPath);
        }
        for (const QString &path : paths)
            QVERIFY2(visited.contains(path), qPrintable(QStringLiteral("not visited: ") + path));
    }

    void visit_data() { addRowColumns(false); }
    void visit()
    {
        QFETCH(int, index);
        const RouteRow &r = routeRows().at(index);
        outsideProductionFor(r);
        // init() has signed the user in; a signed-out row has to undo that before the window is
        // opened.
        AuthState::instance().setAuthenticated(r.signedIn);
        open(r.width);
        m_app.router->go(r.location, r.extra);
        // An empty landsOn means that no redirect is expected, so the router must stay at the
        // requested location.
        const QString landsOn = r.landsOn.isEmpty() ? r.location : r.landsOn;
        QCOMPARE(m_app.router->location(), landsOn);

        QWidget *page = shownPage(m_app.router->currentPage());
        QVERIFY(page);
        QCOMPARE(className(page), r.pageClass);
        QCOMPARE(argumentsOf(page), r.arguments);

        // The transition is looked up for the location the router ended on, so a redirecting row
        // states the transition of its target and not of the route it asked for.
        const auto match = m_app.router->resolver().match(parseRouterLocation(landsOn));
        QVERIFY(match && match->route());
        QCOMPARE(match->route()->transition, r.transition);
        // Catches failed requests as well: a page that asks the backend for something init() does
        // not answer would show an error toast.
        QVERIFY(m_host.toasts.isEmpty());
    }

    // A team member without the permission a guarded route needs goes home with the refusal
    // toast; unguarded routes let a member with no permission at all through.
    void guards_data() { addRowColumns(true); }
    void guards()
    {
        QFETCH(int, index);
        const RouteRow &r = routeRows().at(index);
        outsideProductionFor(r);
        open(r.width);
        // The star matches no permission key and merely fills the parameter; for an unguarded row
        // the permissions are replaced just below.
        const QString missing = r.guardKey.isEmpty() ? QStringLiteral("*") : r.guardKey;
        SessionTeamMembership membership = membershipWithout(missing);
        // A default-constructed set of permissions makes the unguarded case as strict as it can
        // be: the route has to open without relying on any key.
        if (r.guardKey.isEmpty())
            membership.permissions = TeamMemberPermissions();
        // Blocks until the team switch has finished. Navigating earlier would let the guard decide
        // on the previous team context.
        QCoro::waitFor(m_app.scope->teamContext().setCurrentTeam(QStringLiteral("leader-1"), membership));

        m_app.router->go(r.location, r.extra);
        if (r.guardKey.isEmpty()) {
            QCOMPARE(m_app.router->location(), r.landsOn.isEmpty() ? r.location : r.landsOn);
            // The toast can arrive later than the change of location, so pending events are
            // handled first; a count of zero taken at once would prove little.
            test::drainEvents();
            QCOMPARE(refusals(), 0);
            return;
        }
        // The refusal leads to the home of the current layout: a row 1200 wide lands on
        // "/dashboard", one 700 wide on "/unified-home", with 840 itself counted as wide.
        QCOMPARE(m_app.router->location(),
                 r.width >= 840 ? QStringLiteral("/dashboard") : QStringLiteral("/unified-home"));
        // Waits for the toast and insists on exactly one, so a guard that runs twice for one
        // navigation and refuses twice is noticed when both toasts are in.
        QTRY_COMPARE(refusals(), 1);
    }

    // Every entry of the three menus agrees with its route: a team member without the entry's
    // key neither finds the entry nor opens the route, and one without any key finds each
    // entry that asks for none and opens its route from it.
    void menuEntriesAskWhatTheirRoutesAsk()
    {
        // The wide layout matters here: a refusal then ends on "/dashboard", which is how the loop
        // below recognises it.
        open(1200);
        const QList<QList<MenuSection>> menus{setupMenuSections({}), commandCenterMenuSections(),
                                              settingsMenuSections()};
        // Collected instead of failing at the first one, so a single run names every entry that is
        // out of step with its route.
        QStringList disagreements;
        int entries = 0;
        for (const QList<MenuSection> &menu : menus) {
            auto *column = new MenuListColumn(menu, m_app.window.get());
            column->setGeometry(0, 0, MenuListColumn::columnWidth, 800);
            column->show();
            column->raise();
            // The column is a child of the window, which outlives this loop. The guard removes it
            // after each menu and also when a QCOMPARE returns early, so columns do not pile up on
            // one another.
            const auto closeColumn = qScopeGuard([column] { delete column; });
            for (const MenuSection &section : menu) {
                for (const MenuItem &item : section.items) {
                    ++entries;
                    const QString gate = item.permission.value_or(QString());
                    // For an entry with a key, everything else is granted, so a missing tile or a
                    // refusal can be put down to that one key. For an entry without a key, the
                    // permissions are emptied instead.
                    SessionTeamMembership membership = membershipWithout(gate);
                    if (gate.isEmpty())
                        membership.permissions = TeamMemberPermissions();
                    QCoro::waitFor(m_app.scope->teamContext().setCurrentTeam(QStringLiteral("leader-1"), membership));
                    // Gives the column the chance to follow the new permissions before its tiles
                    // are read. The tiles are asked for afresh for each entry, since the same
                    // column serves the whole menu.
                    test::drainEvents();
                    MenuItemTile *tile = nullptr;
                    for (MenuItemTile *candidate : column->tiles()) {
                        // Label and route must both agree, so entries that share one of the two
                        // are not mistaken for each other.
                        if (candidate->item().label == item.label && candidate->item().route == item.route)
                            tile = candidate;
                    }
                    QString location = item.route;
                    if (tile) {
                        // Cleared so that the comparison after the click sees this click alone and
                        // would fail on a second or a different location.
                        m_host.locations.clear();
                        QTest::mouseClick(tile, Qt::LeftButton);
                        QCOMPARE(m_host.locations, QStringList{item.route});
                        location = m_host.locations.constFirst();
                    }
                    // With a tile, the location is the one the click handed to the host; without a
                    // tile, the entry's route is tried directly, as if typed in.
                    m_app.router->go(location);
                    const bool opens = m_app.router->location() != QStringLiteral("/dashboard");
                    // Menu and route agree when both let the member through or both refuse. A
                    // hidden entry whose route opens is reported as "route opens without it", and
                    // a visible entry that ends on "/dashboard" as "route refuses".
                    if (opens != (tile != nullptr))
                        disagreements << item.label + QStringLiteral(" (") + item.route + QStringLiteral("): menu ") +
                                             (gate.isEmpty() ? QStringLiteral("-") : gate) +
                                             (opens ? QStringLiteral(", route opens without it")
                                                    : QStringLiteral(", route refuses"));
                }
            }
        }
        // Without this check, menus that came back empty would skip the loops and let the test
        // pass without comparing anything.
        QVERIFY(entries > 40);
        QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.join(QStringLiteral("\n"))));
    }

    void teamSelector_data()
    {
        // The status column chooses the backend's answer to "/auth/me": 200 returns the session of
        // the row, anything else an error with an empty object.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("status");
        QTest::addColumn<SessionContext>("session");
        QTest::addColumn<QString>("landsOn");

        QTest::newRow("team member only: the choice") << 1200 << 200 << memberOnlySession() << "/team-selector";
        QTest::newRow("own workspace, wide: home") << 1200 << 200 << operatorSession() << "/dashboard";
        QTest::newRow("own workspace, narrow: home") << 700 << 200 << operatorSession() << "/unified-home";
        // The empty session only fills the column here, because a status of 500 keeps it from
        // being sent.
        QTest::newRow("no session: home") << 1200 << 500 << SessionContext() << "/dashboard";
    }
    void teamSelector()
    {
        QFETCH(int, width);
        QFETCH(int, status);
        QFETCH(SessionContext, session);
        QFETCH(QString, landsOn);

        // Stored after init() has cleared the test files and before the window opens, so the token
        // is in place when the route loads the session.
        test::storeAccessToken(QStringLiteral("tok-1"), test::anHourFromNow());
        m_backend.on(QStringLiteral("GET"), QStringLiteral("/auth/me"),
                     status == 200 ? test::sessionAnswer(session) : FakeResponse::json(status, QJsonObject()));
        open(width);
        m_app.router->go(QStringLiteral("/team-selector"));
        auto *route = qobject_cast<TeamSelectorRoute *>(m_app.router->currentPage());
        QVERIFY(route);
        QVERIFY(!route->currentPage()); // only the progress indicator while the session loads
        // Attached before the event loop runs again, so the signal that follows the backend's
        // answer cannot slip by between go() and wait().
        QSignalSpy settled(route, &TeamSelectorRoute::settled);
        QVERIFY(settled.wait(5000));
        test::drainEvents(); // the way home is taken after the frame

        QTRY_COMPARE(m_app.router->location(), landsOn);
        // The route is used again only when the user stays on it. In the other rows the router has
        // moved home, and the pointer may no longer be valid.
        if (landsOn == QLatin1String("/team-selector")) {
            auto *choice = qobject_cast<TeamSelectorPage *>(route->currentPage());
            QVERIFY(choice);
            QCOMPARE(choice->arguments().value(QStringLiteral("session")).value<SessionContext>().userId,
                     QStringLiteral("u2"));
        }
    }

    // The home page follows the window across the breakpoint and stays put within one side.
    void unifiedHomeFollowsTheWindow()
    {
        open(1200);
        m_app.router->go(QStringLiteral("/unified-home"));
        auto *route = qobject_cast<UnifiedHomeRoute *>(m_app.router->currentPage());
        QVERIFY(route);
        // Kept as a pointer and not just as a class name: the comparison after the first resize
        // then shows that the very same page is still there and was not rebuilt.
        QWidget *wide = route->currentPage();
        QCOMPARE(className(wide), QStringLiteral("DesktopHomePage"));

        m_app.window->resize(1000, 800);
        test::drainEvents();
        QCOMPARE(route->currentPage(), wide);

        // 700 falls on the narrow side and 900 back on the wide one. The page may be swapped a
        // little after the resize, hence the waiting comparisons, and they go by class name
        // because the first page may be gone by then.
        m_app.window->resize(700, 800);
        QTRY_COMPARE(className(route->currentPage()), QStringLiteral("UnifiedHomePage"));
        m_app.window->resize(900, 800);
        QTRY_COMPARE(className(route->currentPage()), QStringLiteral("DesktopHomePage"));
        // Crossing the breakpoint changes the page inside the route without any navigation.
        QCOMPARE(m_app.router->location(), QStringLiteral("/unified-home"));
    }

    // A send from a page opens a new conversation on top, with the page's snapshot.
    void sendFromPageOpensConversation()
    {
        open(1200);
        m_app.router->go(QStringLiteral("/tasks/t-42"));
        QWidget *task = m_app.router->currentPage();
        ScreenSnapshot snapshot;
        snapshot.source = QStringLiteral("tasks.detail");
        // The builder is registered under the location that is open now, and the lambda holds its
        // own copy of the snapshot, so the final comparison is against an unchanged original.
        m_app.scope->activeScreen().setBuilder(
            ActiveScreenContext::makeBuilder([snapshot] { return std::optional<ScreenSnapshot>(snapshot); }),
            QStringLiteral("/tasks/t-42"));

        QVERIFY(SendFromPage::send(task, QStringLiteral("what's next & why?")));
        // The message must be percent-encoded to survive as one value: the apostrophe becomes %27,
        // each space %20, "&" %26 and "?" %3F. A bare "&" would cut the query off after "next ".
        QCOMPARE(m_app.router->location(), QStringLiteral("/conversation/new?query=what%27s%20next%20%26%20why%3F"));
        // Shows that the conversation was pushed over the task page and did not replace it, which
        // the way back below relies on.
        QVERIFY(m_app.router->canPop());
        auto *conversation = qobject_cast<ConversationDetailPage *>(m_app.router->currentPage());
        QVERIFY(conversation);
        QCOMPARE(conversation->arguments().value(QStringLiteral("query")).toString(),
                 QStringLiteral("what's next & why?"));
        // The "new" in the path must not be taken for the id of an existing conversation.
        QVERIFY(!conversation->arguments().contains(QStringLiteral("conversationId")));
        QCOMPARE(conversation->arguments().value(QStringLiteral("screenSnapshot")).value<ScreenSnapshot>(), snapshot);

        // The pushed page leads back (on a wide window through the shell's top bar); the task page
        // at the bottom of the stack leads on to the task list.
        const auto shownBack = [this]() -> QAbstractButton * {
            // The search also returns hidden buttons of that name, for instance on a page lower in
            // the stack, so the first visible one is chosen. Null means that none is showing yet,
            // which the callers wait out.
            for (QAbstractButton *b : m_app.window->findChildren<QAbstractButton *>(QStringLiteral("backButton"))) {
                if (b->isVisible())
                    return b;
            }
            return nullptr;
        };
        QTRY_VERIFY(shownBack());
        shownBack()->click();
        QCOMPARE(m_app.router->location(), QStringLiteral("/tasks/t-42"));
        // The task page is now the only one on the stack, so the next click on a back button
        // cannot pop and has to navigate.
        QVERIFY(!m_app.router->canPop());
        QTRY_VERIFY(shownBack());
        // It goes to "/tasks", which this user's permission guard turns to the dashboard.
        shownBack()->click();
        QTRY_COMPARE(m_app.router->location(), QStringLiteral("/dashboard"));
    }
};

// Supplies main() with an application object for the widgets. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(RouteTableTest)
#include "tst_route_table.moc"
