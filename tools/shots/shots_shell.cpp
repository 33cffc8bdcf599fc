// Shell shots: the signed-in frame around a simple page, and the frame on "/scope" with its column.
#include "shot_registry.h"

#include "config/env_config.h"
#include "config/service_locator.h"
#include "models/session_context.h"
#include "platform/router/url_router.h"
#include "services/auth_service.h"
#include "state/root_scope.h"
#include "theme/app_theme.h"
#include "theme/ui/shell/desktop_shell_v2.h"
#include "utils/role_based_navigation.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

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

QWidget *shellAt(QWidget *window, const QString &location)
{
    ServiceLocator::instance().authService().setSessionContextForTesting(shellSession());
    auto *scope = new RootScope(window);
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
    const SessionTeamMembership &leader = shellSession().teamMemberships->first();
    scope->teamContext().setAvailableTeams(*shellSession().teamMemberships);
    auto team = scope->teamContext().setCurrentTeam(leader.leaderId, leader);
    Q_UNUSED(team);
    scope->scopeContext().setAvailableSubjectsForTesting(demoSubjects());
    // The shell's first-frame restore asks the backend for the subjects: keep that request on a
    // closed loopback port (never a real host from a picture tool) and put the list back after.
    EnvConfig::setAllBaseUrlsForTesting(QStringLiteral("http://127.0.0.1:1"));
    QPointer<ScopeContextViewModel> model(&scope->scopeContext());
    QTimer::singleShot(150, window, [model] {
        if (model)
            model->setAvailableSubjectsForTesting(demoSubjects());
    });

    const PageBuilder tasks = [](const RouterState &) -> QWidget * {
        return simplePage(QStringLiteral("Tasks"), QStringLiteral("Three tasks are due this week. The composer below "
                                                                  "starts a conversation about this page."));
    };
    const PageBuilder scopePage = [](const RouterState &) -> QWidget * {
        return simplePage(QStringLiteral("Everything you run"), QStringLiteral("Pick a place in the column to narrow "
                                                                               "the dashboard to it."));
    };
    UrlRouter::Config config;
    config.routes = {RouteDefinition::shell(QStringLiteral("shell"), DesktopShellV2::buildForRoute,
                                            {RouteDefinition::page(QStringLiteral("/tasks"), tasks),
                                             RouteDefinition::page(QStringLiteral("/scope"), scopePage)})};
    config.initialLocation = location;
    auto *host = new QWidget;
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *router = new UrlRouter(config, host);
    router->setParent(host);
    layout->addWidget(router->rootNavigator());
    return host;
}

} // namespace

SOLMEK_SHOT(
    "shell-frame", [](QWidget *w) { return shellAt(w, QStringLiteral("/tasks")); }, QSize(1100, 640), 400);
SOLMEK_SHOT(
    "shell-scope", [](QWidget *w) { return shellAt(w, QStringLiteral("/scope")); }, QSize(1100, 640), 400);

} // namespace solmek::shots
