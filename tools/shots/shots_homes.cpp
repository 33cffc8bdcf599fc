// The homes of "/unified-home": the desktop home, the narrow page's error view, and the mobile
// home plain (outside any team, and as a member) and in a conversation with its details open.
#include "shot_registry.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "features/home/desktop_home_page.h"
#include "features/home/mobile_home_page.h"
#include "features/home/unified_home_page.h"
#include "services/auth/auth_service.h"
#include "utils/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

#include <QAbstractButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

SessionTeamMembership leader()
{
    SessionTeamMembership m;
    m.leaderId = u"leader-1"_s;
    m.operatorId = u"leader-1"_s;
    m.leaderName = u"Lena Ortiz"_s;
    m.isPrimary = true;
    return m;
}

void signIn(bool member)
{
    User user;
    user.id = u"demo-user-1"_s;
    user.name = u"Amelia Hart"_s;
    ServiceLocator::instance().authService().setCurrentUserForTesting(user);
    SessionContext session;
    session.hasOwnWorkspace = !member;
    if (member)
        session.teamMemberships = QList<SessionTeamMembership>{leader()};
    ServiceLocator::instance().authService().setSessionContextForTesting(session);
}

RootScope *scopeFor(QWidget *window, bool member)
{
    auto *scope = new RootScope(window);
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
    if (member) {
        scope->teamContext().setAvailableTeams({leader()});
        auto team = scope->teamContext().setCurrentTeam(leader().leaderId, leader());
        Q_UNUSED(team);
    }
    return scope;
}

QWidget *unified(QWidget *window, bool member, std::optional<QString> conversation = std::nullopt)
{
    signIn(member);
    scopeFor(window, member);
    return new UnifiedHomePage(std::move(conversation), std::nullopt);
}

} // namespace

SOLMEK_SHOT(
    "home-desktop",
    [](QWidget *window) -> QWidget * {
        scopeFor(window, false);
        return new DesktopHomePage;
    },
    QSize(1280, 800), 300);
SOLMEK_SHOT(
    "home-mobile-plain", [](QWidget *window) { return unified(window, false); }, QSize(420, 820), 400);
SOLMEK_SHOT(
    "home-mobile-member", [](QWidget *window) { return unified(window, true); }, QSize(420, 820), 400);
SOLMEK_SHOT(
    "home-mobile-conversation",
    [](QWidget *window) -> QWidget * {
        auto *page = static_cast<UnifiedHomePage *>(unified(window, false, u"c1"_s));
        QTimer::singleShot(100, page, [page] {
            if (page->home() && page->home()->titleButton())
                page->home()->titleButton()->click();
        });
        return page;
    },
    QSize(420, 820), 800);
SOLMEK_SHOT(
    "home-unified-error",
    [](QWidget *) -> QWidget * {
        ServiceLocator::instance().authService().setSessionContextForTesting(std::nullopt);
        return new UnifiedHomePage(std::nullopt, std::nullopt);
    },
    QSize(420, 820), 600);

} // namespace solmek::shots
