// The homes of "/unified-home": the desktop home, the narrow page's error view, and the mobile
// home plain (outside any team, and as a member) and in a conversation with its details open;
// the mobile home's card feed with cards, with none yet, all caught up, and scrolled.
#include "shot_registry.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "features/home/desktop_home_page.h"
#include "features/home/home_card_feed.h"
#include "features/home/mobile_home_page.h"
#include "features/home/unified_home_page.h"
#include "services/auth/auth_service.h"
#include "utils/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace solmek::shots {

QList<HomeWidget> dashboardFixtureCards();

namespace {

// The feed's cards for the next shot.
void feedCards(QList<HomeWidget> cards)
{
    HomeCardFeed::setCardSourceForTesting(
        [cards](WidgetFetchOptions) -> QCoro::Task<QList<HomeWidget>> { co_return cards; });
}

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

QWidget *unified(QWidget *window, bool member, std::optional<QString> conversation = std::nullopt,
                 QList<HomeWidget> cards = {})
{
    feedCards(std::move(cards));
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
    "home-feed-cards",
    [](QWidget *window) { return unified(window, false, std::nullopt, dashboardFixtureCards().mid(0, 5)); },
    QSize(420, 820), 700);
SOLMEK_SHOT(
    "home-feed-cards-member",
    [](QWidget *window) { return unified(window, true, std::nullopt, dashboardFixtureCards().mid(2, 3)); },
    QSize(420, 820), 700);
SOLMEK_SHOT(
    "home-feed-scrolled",
    [](QWidget *window) -> QWidget * {
        auto *page = static_cast<UnifiedHomePage *>(unified(window, false));
        QTimer::singleShot(300, page, [page] {
            if (page->home() && page->home()->feed())
                page->home()->feed()->emptyScroll()->verticalScrollBar()->setValue(100);
        });
        return page;
    },
    QSize(420, 700), 700);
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

namespace solmek::shots {

// The empty state's block once a card was dismissed.
SOLMEK_SHOT(
    "home-feed-caught-up",
    [](QWidget *) -> QWidget * {
        auto *block = new FeedEmptyBlock;
        block->setCaughtUp(true);
        return block;
    },
    QSize(420, 260), 100);

} // namespace solmek::shots
