// Shell shots: the signed-in frame on a location of each mode (the rail with each column), the
// console, a page zoomed at 1.0 and 1.3, the page top bar, the drawer, the avatar's popover and a
// rail tooltip.
#include "shot_registry.h"

#include "features/composer/composer_text_field.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "config/env_config.h"
#include "features/composer/composer_text_field.h"
#include "features/dashboard/v2_dashboard_page.h"
#include "features/onboarding/ingestion_progress_strip.h"
#include "features/onboarding/onboarding_progress_strip.h"
#include "kit/elegant_card.h"
#include "kit/elegant_list_controls.h"
#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "kit/zoom_scope.h"
#include "models/home_widget.h"
#include "models/session_context.h"
#include "platform/preferences.h"
#include "platform/router/url_router.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/auth/auth_service.h"
#include "services/dashboard/menu_counts_bus.h"
#include "services/logging/console_log_service.h"
#include "shell/app_drawer.h"
#include "shell/app_sidebar.h"
#include "shell/conversation_item.h"
#include "shell/desktop_shell_v2.h"
#include "shell/help_action.h"
#include "shell/left_rail.h"
#include "shell/onboarding_chrome_shell.h"
#include "shell/page_top_bar.h"
#include "shell/rail_buttons.h"
#include "shell/right_tooltip.h"
#include "shell/setup_list_page.h"
#include "shell/sidebar_filter_dropdown.h"
#include "shell/theme_toggle_action.h"
#include "shell/user_avatar_slot.h"
#include "shell/windows_caption_overlay.h"
#include "shot_layout.h"
#include "state/shell_chrome_state.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"
#include "widgets/placeholder_page.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

// Parsed once and kept for the life of the process, so references into it stay valid after the
// caller returns. The order of the memberships matters: shellAt makes the first one, leader-1, the
// current team, and the second gives the workspace list another entry.
const SessionContext &shellSession()
{
    static const SessionContext session = SessionContext::fromJson(QJsonObject{
        {u"userId"_s, u"demo-user-1"_s},
        {u"hasOwnWorkspace"_s, true},
        {u"teamMemberships"_s, QJsonArray{QJsonObject{{u"leaderId"_s, u"leader-1"_s},
                                                      {u"leaderName"_s, u"Amelia Hart"_s},
                                                      {u"leaderEmail"_s, u"amelia@northwind.test"_s},
                                                      {u"role"_s, u"ADMIN"_s},
                                                      {u"permissions"_s, QJsonObject{{u"task_view"_s, true}}}},
                                          QJsonObject{{u"leaderId"_s, u"leader-2"_s},
                                                      {u"leaderName"_s, u"Northwind Studio"_s},
                                                      {u"leaderEmail"_s, u"studio@northwind.test"_s},
                                                      {u"role"_s, u"VIEWER"_s},
                                                      {u"permissions"_s, QJsonObject{{u"task_view"_s, true}}}}}}});
    return session;
}

// The user id is the same as userId in shellSession, so the signed-in user and the session
// describe one person. Like the session, the user stays in the auth service for later shots.
void signInDemoUser()
{
    User user;
    user.id = QStringLiteral("demo-user-1");
    user.email = QStringLiteral("amelia@northwind.test");
    user.name = QStringLiteral("Amelia Hart");
    user.role = QStringLiteral("ADMIN");
    ServiceLocator::instance().authService().setCurrentUserForTesting(user);
}

// Fills the process-wide counts before the shell is built, so its columns have numbers to show
// without a backend. The values range from 1 to 1280, which covers one-digit badges as well as a
// four-digit one.
void demoCounts()
{
    MenuCounts counts;
    counts.playbooks = 8;
    counts.operatesSubjects = 3;
    counts.goals = 6;
    counts.decisions = 2;
    counts.competitors = 4;
    counts.routines = 3;
    counts.projects = 2;
    counts.notificationsUnread = 3;
    counts.broadcastsPending = 1;
    counts.tasks = 12;
    counts.notes = 4;
    counts.documents = 27;
    counts.team = 5;
    counts.contacts = 1280;
    counts.inputStreamsByProvider = {{QStringLiteral("youtube"), 2}, {QStringLiteral("news"), 5}};
    MenuCountsBus::instance().setCountsForTesting(counts);
}

// Builds a new list on each call. shellAt needs it twice, once at the start and once to put the
// subjects back after the shell's own restore has failed to fetch any.
QList<Subject> demoSubjects()
{
    QList<Subject> subjects;
    for (const auto &[id, name] :
         QList<QPair<QString, QString>>{{u"r1"_s, u"Lakes North"_s}, {u"r2"_s, u"Riverside"_s}}) {
        Subject s;
        s.id = id;
        s.name = name;
        s.category = QStringLiteral("REGION");
        subjects.append(s);
    }
    return subjects;
}

// A heading and a wrapped text with a stretch after them, so both stay at the top and the rest of
// the page is left blank however tall the window is.
QWidget *simplePage(const QString &title, const QString &body)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space8);
    auto *heading = new QLabel(title, page);
    heading->setFont(AppTheme::headlineLarge().font());
    auto *text = new QLabel(body, page);
    text->setFont(AppTheme::bodyMedium().font());
    text->setWordWrap(true);
    column->addWidget(heading);
    column->addWidget(text);
    column->addStretch(1);
    return page;
}

// A setup list page of e-mail templates in the state the shot asks for.
QWidget *templatesPage(bool loading, const std::optional<QString> &error, bool controls)
{
    struct Row {
        const char *name;
        const char *line;
    };
    // The array is static because itemBuilder uses it without a capture and is called after this
    // function may have returned. A plain local array would be gone by then.
    static const Row rows[] = {
        {"Welcome a new customer", "Thanks for your first order at Riverside. Here is 10% off the next one."},
        {"Table reminder", "Your table for {{party}} is booked for {{time}} tonight."},
        {"Review thank-you", "Thank you for the kind words about our Old Town kitchen."},
        {"Catering follow-up", "Here is the menu and price list we talked about."},
    };
    SetupListPage::Inputs in;
    in.title = QStringLiteral("E-mail templates");
    in.introId = QStringLiteral("shots-email-templates");
    in.introKicker = QStringLiteral("What are");
    in.introTitle = QStringLiteral("Email Templates");
    in.introDescription = QStringLiteral("Messages you send again and again, written once. The assistant fills in "
                                         "names, times and places when it sends them.");
    in.introExample = QStringLiteral("A table reminder that goes out two hours before each booking.");
    // The refresh is a coroutine that finishes at once, so a refresh started by the page ends
    // without changing the rows.
    in.onRefresh = []() -> QCoro::Task<void> { co_return; };
    in.isLoading = loading;
    in.error = error;
    // The count stays at four in the loading and error states too; it is isLoading and error that
    // tell the page to show something else in place of the rows.
    in.itemCount = int(std::size(rows));
    // Called once for the row at index, which must be below itemCount, as it indexes the array
    // directly. It returns a holder around the card, not the card itself.
    in.itemBuilder = [](QWidget *, int index) -> QWidget * {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        auto *name = new QLabel(QString::fromUtf8(rows[index].name), body);
        name->setFont(AppTheme::labelLarge().font());
        auto *line = new QLabel(QString::fromUtf8(rows[index].line), body);
        line->setFont(AppTheme::bodySmall().font());
        line->setWordWrap(true);
        column->addWidget(name);
        column->addWidget(line);
        auto *holder = new QWidget;
        auto *spaced = new QVBoxLayout(holder);
        // The bottom margin of the holder makes the gap between one card and the next.
        spaced->setContentsMargins(0, 0, 0, AppTheme::space12);
        spaced->addWidget(new ElegantCard(
            body, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16)));
        return holder;
    };
    in.skeletonCount = 3;
    if (controls) {
        ElegantListControlsConfig config;
        config.search = true;
        config.searchHint = QStringLiteral("Search templates");
        in.controls = new ElegantListControls(config);
    }
    return new SetupListPage(in);
}

// The onboarding frame around a page, with both strips.
QWidget *onboardingFrame()
{
    // Both strips and both buttons are switched on, so the frame is shown at its fullest. The same
    // inputs serve the wide and the narrow shot, which differ in window size alone.
    OnboardingChromeShell::Inputs in;
    in.child = simplePage(QStringLiteral("Tell us about your business"),
                          QStringLiteral("A few answers help the assistant write like you and know what you sell."));
    in.progressStrip = new OnboardingProgressStrip(2, 5);
    // A single connector in the learning state is enough to give the ingestion strip something to
    // report.
    IngestionConnectorStatus inbox;
    inbox.connector = QStringLiteral("gmail");
    inbox.label = QStringLiteral("Gmail inbox");
    inbox.state = QStringLiteral("learning");
    in.ingestionStrip = new IngestionProgressStrip(QList<IngestionConnectorStatus>{inbox});
    in.showBack = true;
    in.showSkip = true;
    return new OnboardingChromeShell(in);
}

// In the first team's workspace (a member's permissions apply), or in the user's own.
QWidget *shellAt(QWidget *window, const QString &location, bool asMember = true, PageBuilder dashboardPage = {})
{
    // Session, user and counts live in process-wide services and are set before the scope and the
    // router, because the shell reads them while it is being built. Each call sets them again, so
    // a shot does not depend on what ran before it.
    ServiceLocator::instance().authService().setSessionContextForTesting(shellSession());
    signInDemoUser();
    demoCounts();
    // The scope belongs to the window and is found through this property. It has to be set before
    // the router is created, and callers such as the panel shot fetch it again from the window
    // afterwards.
    auto *scope = new RootScope(window);
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
    // The reference points into the static session, so it stays valid. Reading first() relies on
    // shellSession having at least one membership.
    const SessionTeamMembership &leader = shellSession().teamMemberships->first();
    scope->teamContext().setAvailableTeams(*shellSession().teamMemberships);
    if (asMember) {
        auto team = scope->teamContext().setCurrentTeam(leader.leaderId, leader);
        Q_UNUSED(team);
    } else {
        // The shell's first frame restores the team stored last: none.
        Preferences::remove(TeamContextViewModel::lastLeaderIdKey);
    }
    scope->scopeContext().setAvailableSubjectsForTesting(demoSubjects());
    // The shell's first-frame restore asks the backend for the subjects: keep that request on a
    // closed loopback port (never a real host from a picture tool) and put the list back after.
    EnvConfig::setAllBaseUrlsForTesting(QStringLiteral("http://127.0.0.1:1"));
    // The timer is bound to the window while the model belongs to the scope, so the pointer is
    // guarded separately: if the scope goes first, the callback does nothing. At 150 ms the failed
    // restore should be over, and the demo subjects replace whatever it left.
    QPointer<ScopeContextViewModel> model(&scope->scopeContext());
    QTimer::singleShot(150, window, [model] {
        if (model)
            model->setAvailableSubjectsForTesting(demoSubjects());
    });

    // The page builders ignore the router state and make a new page on each call, so the router
    // can build a location more than once.
    const PageBuilder tasks = [](const RouterState &) -> QWidget * {
        return simplePage(QStringLiteral("Tasks"), QStringLiteral("Three tasks are due this week. The composer below "
                                                                  "starts a conversation about this page."));
    };
    const PageBuilder scopePage = [](const RouterState &) -> QWidget * {
        return simplePage(QStringLiteral("Everything you run"), QStringLiteral("Pick a place in the column to narrow "
                                                                               "the dashboard to it."));
    };
    // Returns a builder that holds its own copies of the title and glyph, because the router calls
    // it after this helper's arguments are gone.
    auto placeholder = [](const QString &title, char32_t glyph) -> PageBuilder {
        return [title, glyph](const RouterState &) -> QWidget * { return new PlaceholderPage(title, glyph); };
    };
    UrlRouter::Config config;
    // The pages are children of one shell route, so each location is drawn inside the desktop
    // frame. A location used by a shell shot needs an entry here. The dashboard takes the caller's
    // builder when one is given and a placeholder otherwise, and /conversation/:id matches
    // /conversation/conv-sales with conv-sales as its id.
    config.routes = {RouteDefinition::shell(
        QStringLiteral("shell"), DesktopShellV2::buildForRoute,
        {RouteDefinition::page(QStringLiteral("/tasks"), tasks),
         RouteDefinition::page(QStringLiteral("/scope"), scopePage),
         RouteDefinition::page(QStringLiteral("/dashboard"),
                               dashboardPage ? dashboardPage
                                             : placeholder(QStringLiteral("Dashboard"), Glyph::layoutDashboard)),
         RouteDefinition::page(QStringLiteral("/profile/research-context"),
                               placeholder(QStringLiteral("About You"), Glyph::userPen)),
         RouteDefinition::page(QStringLiteral("/settings/privacy"),
                               placeholder(QStringLiteral("Update Password"), Glyph::keyRound)),
         RouteDefinition::page(QStringLiteral("/reviews"), placeholder(QStringLiteral("Reviews"), Glyph::star)),
         RouteDefinition::page(QStringLiteral("/configurations/email-templates"),
                               [](const RouterState &) { return templatesPage(false, std::nullopt, true); }),
         RouteDefinition::page(QStringLiteral("/conversation/:id"),
                               placeholder(QStringLiteral("Conversation"), Glyph::messageSquare))})};
    config.initialLocation = location;
    auto *host = new QWidget;
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    // The router is a child of the host widget, so it lives exactly as long as the page returned
    // to the shot, while its root navigator fills the host.
    auto *router = new UrlRouter(config, host);
    router->setParent(host);
    layout->addWidget(router->rootNavigator());
    return host;
}

// A page inside a zoom scope at a fixed factor.
QWidget *zoomedPage(double zoom)
{
    // The same page is used at both factors, so any difference between the pictures comes from the
    // zoom: at 1.3, something 100 px wide is drawn 130 px wide.
    auto *scope = new ZoomScope(new PlaceholderPage(QStringLiteral("Calendar"), Glyph::calendar));
    scope->setZoom(zoom);
    return scope;
}

// Stacks three bars in one picture: one with a title, a back button and three actions, one with no
// title but a fallback route, and one whose title does not fit.
QWidget *topBars()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space16);
    PageTopBar::Options titled;
    titled.title = QStringLiteral("Tasks");
    titled.showBack = true;
    auto *filter = new GlyphButton(Glyph::listFilter, QStringLiteral("Filter"));
    filter->setGlyphSize(18);
    layout->addWidget(new PageTopBar(titled, {filter, new ThemeToggleAction(), new HelpAction()}));
    PageTopBar::Options bare;
    bare.fallbackRoute = QStringLiteral("/login");
    layout->addWidget(new PageTopBar(bare, {new ThemeToggleAction(), new HelpAction()}));
    PageTopBar::Options narrow;
    narrow.title = QStringLiteral("A title that is far too long to be shown in full in the bar");
    auto *small = new PageTopBar(narrow);
    // The width is fixed at 400 although the picture is 1000 wide, so the long title has to be cut
    // short here while the bars above keep the full width.
    small->setFixedWidth(400);
    layout->addWidget(small);
    return column;
}

QWidget *drawer(QWidget *window)
{
    // The session is set before the drawer is made, so that the drawer finds the two workspaces.
    // No user is signed in here; one left by an earlier shot stays as it is.
    ServiceLocator::instance().authService().setSessionContextForTesting(shellSession());
    auto *scope = new RootScope(window);
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
    auto *holder = new QWidget(window);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *d = new AppDrawer({}, holder);
    // The drawer is 304 px wide and aligned left in a picture of 360 px, which leaves 56 px of the
    // window visible beside it.
    d->setFixedWidth(304);
    layout->addWidget(d, 0, Qt::AlignLeft);
    return holder;
}

// Shows the rail alone, with no router or shell, and then lets the caller act on it. The rail
// needs the scope's model, so the scope is created and filled first.
QWidget *railWith(QWidget *window, const std::function<void(LeftRail *)> &after)
{
    signInDemoUser();
    auto *scope = new RootScope(window);
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
    scope->scopeContext().setAvailableSubjectsForTesting(demoSubjects());
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto *rail = new LeftRail(&scope->scopeContext(), holder);
    // There is no router to report a location, so the path is given by hand; it decides which rail
    // entry is marked.
    rail->setCurrentPath(QStringLiteral("/goals"));
    row->addWidget(rail);
    // The stretch takes up the spare width, so the rail keeps its own width at the left and leaves
    // room for a tooltip or popover.
    row->addStretch(1);
    // The callback waits 100 ms because tooltips and popovers are placed from the position of
    // their button, which is settled only once the rail is laid out in the window. With the rail
    // as context, it is dropped if the rail is destroyed first.
    QTimer::singleShot(100, rail, [rail, after] { after(rail); });
    return holder;
}

// The conversation mode with the sidebar filled as a load would fill it (no backend here).
QWidget *sidebarShell(QWidget *window, const std::function<void(AppSidebar *)> &after = {})
{
    // Opening the document panel in an earlier shot collapses the column for the process.
    ShellChromeState::setMiddleColumnCollapsed(false);
    // The id in the location is the same as that of the second row below, so that row is the one
    // marked as open. Rename both together.
    QWidget *shell = shellAt(window, QStringLiteral("/conversation/conv-sales"));
    // The fill runs 50 ms after shellAt has put the subjects back. It searches the window rather
    // than the shell and looks when it fires, because the sidebar may be created late; if there is
    // none, the rows and the caller's action are both skipped.
    QTimer::singleShot(200, window, [window, after] {
        auto *sidebar = window->findChild<AppSidebar *>();
        if (!sidebar)
            return;
        // Taken once for the whole list, so the ages below are measured from one moment and the
        // order of the rows cannot shift while they are built.
        const QDateTime now = QDateTime::currentDateTime();
        struct Row {
            const char *id;
            const char *title;
            const char *source;
            qint64 secondsAgo;
            const char *last;
        };
        // Ages are in seconds, from 20 to 16 * 86400: 12 * 60 is 720 s or twelve minutes, and 26 *
        // 3600 is a little over a day, so it falls on an earlier date. The spread gives the list
        // rows from today back to more than two weeks ago. A null last text means no message.
        const Row rows[] = {
            {"conv-spring", "Plan the spring menu launch", "USER_INITIATED", 20,
             "Three dishes, two prices and a date."},
            {"conv-sales", "Weekly sales summary", "USER_INITIATED", 12 * 60, "Riverside is up 6% on last week."},
            {"conv-review", "Reply to a 2-star review at Old Town", "NEW_EVENT", 3 * 3600, nullptr},
            {"conv-road", "Market Road closure next week", "NEW_NEWS", 26 * 3600,
             "Deliveries before 11:00 still pass."},
            {"conv-vegan", "Reply to a post about the new vegan burger", "NEW_TWEET", 3 * 86400, nullptr},
            {"conv-quiz", "Comment thread on the quiz night photo", "NEW_FACEBOOK_POST", 5 * 86400,
             "14 people asking for the next date."},
            {"conv-festival", "Food festival stall application due", "NEW_EVENT", 9 * 86400, nullptr},
            {"conv-rota", "Rota for the Easter weekend", "USER_INITIATED", 16 * 86400,
             "Riverside needs one more runner on Sunday."},
        };
        QList<Conversation> list;
        for (const Row &row : rows) {
            // Rows go through the same JSON parser as loaded conversations, so keys and date
            // format must be those it expects. fromLatin1 reads one byte per character, so the
            // texts above have to stay plain ASCII.
            QJsonObject json{{u"id"_s, QString::fromLatin1(row.id)},
                             {u"title"_s, QString::fromLatin1(row.title)},
                             {u"source"_s, QString::fromLatin1(row.source)},
                             {u"updatedAt"_s, now.addSecs(-row.secondsAgo).toString(Qt::ISODateWithMs)},
                             {u"createdAt"_s, now.addSecs(-row.secondsAgo).toString(Qt::ISODateWithMs)}};
            // Without a last text the messages key is left out altogether, so these rows have a
            // title but no preview line.
            if (row.last)
                json.insert(u"messages"_s,
                            QJsonArray{QJsonObject{{u"id"_s, u"m1"_s}, {u"content"_s, QString::fromLatin1(row.last)}}});
            list.append(Conversation::fromJson(json));
        }
        sidebar->showConversationsForTesting(list);
        // The caller's action runs after the rows are in, so it can search or click them. The
        // default function is empty, and calling it unchecked would throw.
        if (after)
            after(sidebar);
    });
    return shell;
}

} // namespace

SOLMEK_SHOT(
    "shell-frame", [](QWidget *w) { return shellAt(w, QStringLiteral("/tasks")); }, QSize(1100, 720), 400);
// The document panel open beside the page, with the top bar's panel toggle.
SOLMEK_SHOT(
    "shell-panel",
    [](QWidget *w) {
        QWidget *shell = shellAt(w, QStringLiteral("/tasks"));
        // shellAt has already stored the scope on this window, so it can be read back here; the
        // panel is opened through the same controller the shell is using. The two-line CSV comes
        // from memory, so no file or request is needed.
        if (RootScope *root = RoleBasedNavigation::rootScopeOf(w)) {
            auto opened = root->artifactPanel().openFromBytes(QByteArrayLiteral("Region,Revenue\nNorth,1200\n"),
                                                              QStringLiteral("quarterly-revenue.csv"));
            Q_UNUSED(opened);
        }
        return shell;
    },
    QSize(1400, 760), 500);
// Six pasted lines make the composer taller than the usual room under the page: the page ends
// above it, so the page's last lines stay in view.
SOLMEK_SHOT(
    "shell-tall-composer",
    [](QWidget *w) {
        QWidget *shell = shellAt(w, QStringLiteral("/tasks"));
        // The field is looked up in the window when the timer fires, since the shell is not yet
        // part of the window while this builder runs. If there is no composer, the text is not
        // set.
        QTimer::singleShot(100, w, [w] {
            if (auto *field = w->findChild<ComposerTextField *>())
                field->setPlainText(QStringLiteral("Plan the spring menu:\n- three dishes\n- two prices\n- a launch "
                                                   "date\n- a tasting for the regulars\n- a post for Friday"));
        });
        return shell;
    },
    QSize(1100, 720), 600);
// The conversation mode: the sidebar of recent conversations with the open one marked.
SOLMEK_SHOT(
    "shell-sidebar", [](QWidget *w) { return sidebarShell(w); }, QSize(1100, 720), 500);
// The sidebar built in the other mode and switched live into this one: nothing keeps the old
// mode's colours.
SOLMEK_SHOT(
    "shell-sidebar-live-switch",
    [](QWidget *w) {
        // The order in time matters: the opposite mode is applied before the shell is built, the
        // rows arrive at 200 ms, and the original mode returns at 400 ms. So the rows exist when
        // the colours change, and later shots start in the mode this one found.
        const bool dark = AppTheme::isDark();
        AppTheme::applyDarkMode(!dark);
        QWidget *shell = sidebarShell(w);
        QTimer::singleShot(400, w, [dark] { AppTheme::applyDarkMode(dark); });
        return shell;
    },
    QSize(1100, 720), 800);
// The dashboard's grid in a window 800 px wide, under the window's caption buttons: the page
// starts below their strip.
SOLMEK_SHOT(
    "dashboard-narrow-800",
    [](QWidget *w) {
        // asMember is spelled out here just to reach the fourth argument, which swaps the
        // placeholder dashboard for a preview made from fixture cards. The overlay wraps the whole
        // shell, not the page alone.
        return new WindowsCaptionOverlay(shellAt(w, QStringLiteral("/dashboard"), true, [](const RouterState &) {
            return static_cast<QWidget *>(
                DashboardBody::forPreview(dashboardFixtureCards(), DashboardViewMode::grid, nullptr));
        }));
    },
    QSize(848, 760), 500);
// The sidebar searching, with the source filter open and two sources chosen.
SOLMEK_SHOT(
    "shell-sidebar-filter",
    [](QWidget *w) {
        return sidebarShell(w, [](AppSidebar *sidebar) {
            // The steps follow each other as a user would take them: open the search, type, open
            // the filter, then choose. The filter's entries are read after its button is clicked,
            // because the popup must be open by then.
            sidebar->searchToggle()->click();
            sidebar->searchField()->setText(QStringLiteral("menu"));
            sidebar->filterButton()->click();
            for (const QString &label : {QStringLiteral("Twitter"), QStringLiteral("Started by you")}) {
                // The loop walks a copy of the item list, so a click that changes the popup's own
                // list does not disturb it. It stops at the first entry with the label and moves
                // on to the next label; a label not offered is passed over.
                for (SidebarFilterItem *item : QList<SidebarFilterItem *>(sidebar->filterPopup()->items())) {
                    if (item->text() == label) {
                        item->click();
                        break;
                    }
                }
            }
        });
    },
    QSize(1100, 720), 700);
// A row's context menu with its one entry.
SOLMEK_SHOT(
    "shell-sidebar-menu",
    [](QWidget *w) {
        return sidebarShell(w, [](AppSidebar *sidebar) {
            // The rows have only just been handed to the sidebar, and their width and height are
            // read below. The extra 50 ms let the layout run first, so the click lands about 250
            // ms after the shell is built.
            QTimer::singleShot(50, sidebar, [sidebar] {
                for (ConversationItem *row : sidebar->findChildren<ConversationItem *>()) {
                    if (row->conversation().id != QLatin1String("conv-road"))
                        continue;
                    // The point is 60 percent across and half way down: in a row of 300 by 60 it
                    // is (180, 30). The menu opens from there, so it covers the right part of the
                    // row and leaves the start of the title in view.
                    const QPointF at(row->width() * 0.6, row->height() / 2.0);
                    // A release event names the right button as the one that changed and no button
                    // as still held. The global position is given too, because a menu is placed in
                    // screen coordinates.
                    QMouseEvent release(QEvent::MouseButtonRelease, at, row->mapToGlobal(at), Qt::RightButton,
                                        Qt::NoButton, Qt::NoModifier);
                    // sendEvent delivers at once and returns when the row has handled it, so the
                    // event may live on the stack; postEvent would need one on the heap.
                    QCoreApplication::sendEvent(row, &release);
                }
            });
        });
    },
    QSize(1100, 720), 800);
SOLMEK_SHOT(
    "shell-scope", [](QWidget *w) { return shellAt(w, QStringLiteral("/scope")); }, QSize(1100, 720), 400);
SOLMEK_SHOT(
    "shell-dashboard", [](QWidget *w) { return shellAt(w, QStringLiteral("/dashboard")); }, QSize(1100, 720), 400);
// The false puts the shot in the user's own workspace, so the setup column is not cut down by the
// team permissions, which contain just task_view.
SOLMEK_SHOT(
    "shell-setup", [](QWidget *w) { return shellAt(w, QStringLiteral("/profile/research-context"), false); },
    QSize(1100, 900), 400);
SOLMEK_SHOT(
    "shell-settings", [](QWidget *w) { return shellAt(w, QStringLiteral("/settings/privacy")); }, QSize(1100, 720),
    400);
SOLMEK_SHOT(
    "shell-reviews", [](QWidget *w) { return shellAt(w, QStringLiteral("/reviews"), false); }, QSize(1100, 1000), 400);
SOLMEK_SHOT(
    "shell-console",
    [](QWidget *w) {
        // Console visibility and the log are shared by the process. The old lines are cleared and
        // three known ones recorded before the shell is built, so the console opens on the same
        // text whichever shots ran earlier.
        ShellChromeState::setConsoleVisible(true);
        ConsoleLogService::instance().clear();
        for (const char *line : {"[MenuCountsBus] fetch failed: Connection refused", "[TeamContext] Set current team",
                                 "[Router] go /tasks"})
            ConsoleLogService::instance().record(QtDebugMsg, QString::fromLatin1(line));
        QWidget *shell = shellAt(w, QStringLiteral("/tasks"));
        // Visibility is reset when the shell is destroyed rather than at the end of this builder,
        // since the console must stay open until the picture is taken. Without the reset, later
        // shell shots would show it too.
        QObject::connect(shell, &QObject::destroyed, [] { ShellChromeState::resetForTesting(); });
        return shell;
    },
    QSize(1100, 720), 400);
SOLMEK_SHOT(
    "shell-zoom-100", [](QWidget *) { return zoomedPage(1.0); }, QSize(900, 600), 100);
SOLMEK_SHOT(
    "shell-zoom-130", [](QWidget *) { return zoomedPage(1.3); }, QSize(900, 600), 100);
SOLMEK_SHOT(
    "shell-page-top-bar", [](QWidget *) { return topBars(); }, QSize(1000, 260), 100);
SOLMEK_SHOT(
    "shell-drawer", [](QWidget *w) { return drawer(w); }, QSize(360, 860), 100);
SOLMEK_SHOT(
    "shell-rail-tooltip",
    [](QWidget *w) {
        return railWith(w, [](LeftRail *rail) {
            // The tooltip is shown directly, without the mouse resting on the icon. The lookup can
            // give null when the icon has no tooltip, and then the rail is shown plain.
            if (RightTooltip *tip = RightTooltip::of(rail->iconFor(ShellMode::setup)))
                tip->showNow();
        });
    },
    QSize(360, 640), 300);
SOLMEK_SHOT(
    "shell-avatar-popover",
    [](QWidget *w) { return railWith(w, [](LeftRail *rail) { rail->avatar()->openPopover(); }); }, QSize(460, 640),
    300);

// A setup list page in the shell, its chrome in the shell's top bar; then, narrow, its own app
// bar over the skeleton and the error card; the onboarding frame wide and narrow.
SOLMEK_SHOT(
    "shell-setup-list", [](QWidget *w) { return shellAt(w, QStringLiteral("/configurations/email-templates")); },
    QSize(1400, 860), 500);
// Built without the shell or a router, so the page has to draw its own bar. Here loading is true
// and there is no error; the error shot turns both round, so each picture shows one state.
SOLMEK_SHOT(
    "setup-list-loading", [](QWidget *) { return templatesPage(true, std::nullopt, true); }, QSize(420, 760), 200);
SOLMEK_SHOT(
    "setup-list-error",
    [](QWidget *) { return templatesPage(false, QStringLiteral("Could not load your templates."), true); },
    QSize(420, 760), 200);
SOLMEK_SHOT(
    "onboarding-chrome", [](QWidget *) { return onboardingFrame(); }, QSize(1200, 720), 200);
SOLMEK_SHOT(
    "onboarding-chrome-narrow", [](QWidget *) { return onboardingFrame(); }, QSize(600, 720), 200);

} // namespace solmek::shots
