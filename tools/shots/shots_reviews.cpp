// Reviews shots: the list loading, with the devbackend's drafted reviews, filtered to 3-star,
// and empty; a review's page with its draft, read only for a member, without a draft, replied,
// and a review that is not there.
#include "review_routes.h"
#include "shot_backend.h"
#include "shot_layout.h"
#include "shot_registry.h"

#include "app/root_scope.h"
#include "features/social/review_detail_page.h"
#include "features/social/review_filter_chip.h"
#include "features/social/reviews_page.h"
#include "kit/elegant_popup_menu_row.h"
#include "models/session_team_membership.h"
#include "models/team_member_permissions.h"
#include "utils/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Shared by the shots here and kept between them; backend() wipes its routes before each use.
FakeBackend *g_backend = nullptr;

enum class ListData { rows, loading, empty, threeStar };

// Selects the shared backend and hands it out with no routes, so an empty or delayed /reviews
// answer set up for one shot cannot leak into the next. The caller has to install routes again
// after each call.
FakeBackend *backend()
{
    FakeBackend *b = pointedBackend(g_backend);
    b->clearRoutes();
    return b;
}

// A window's own root models; a member without the right to manage reviews when asked.
void scopeFor(QWidget *window, bool member)
{
    // The scope is a child of the window and dies with it. It is published as a property typed
    // QObject *, which is what a reader of the property must ask for, and it has to be in place
    // before a page is built in this window.
    auto *scope = new RootScope(window);
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
    if (!member)
        return;
    SessionTeamMembership leader;
    leader.operatorId = u"op-1"_s;
    leader.leaderId = u"leader-1"_s;
    leader.leaderName = u"Riverside Kitchen"_s;
    // The right is denied explicitly with false rather than left out, so the view-only shot does
    // not lean on a default for a missing key.
    leader.permissions = TeamMemberPermissions::fromJson(QJsonObject{{u"reviews_manage"_s, false}});
    scope->teamContext().setAvailableTeams({leader});
    // The team list is set first, so the membership made current is already among the available
    // ones. Nothing here waits for the returned value.
    auto team = scope->teamContext().setCurrentTeam(leader.leaderId, leader);
    Q_UNUSED(team);
}

QWidget *list(QWidget *window, ListData data)
{
    FakeBackend *b = backend();
    // The delay of 600000 ms is ten minutes, so the answer stays outstanding and the page keeps
    // its loading look while the picture is taken.
    if (data == ListData::loading)
        b->on(u"GET"_s, u"/reviews"_s, FakeResponse::json(QJsonObject{{u"items"_s, QJsonArray{}}}).withDelay(600000));
    if (data == ListData::empty)
        b->on(u"GET"_s, u"/reviews"_s, FakeResponse::json(QJsonObject{{u"items"_s, QJsonArray{}}}));
    test::installReviewRoutes(*b);
    scopeFor(window, false);
    auto *page = new ReviewsPage(test::services());
    if (data == ListData::threeStar) {
        QPointer<ReviewsPage> guard(page);
        QPointer<QWidget> frame(window);
        // The filter is driven as a user would do it: the chip is clicked at 300 ms to open its
        // menu, and at 500 ms the row is looked for, which leaves 200 ms for the menu to appear.
        QTimer::singleShot(300, page, [guard] {
            if (guard)
                guard->ratingChip()->click();
        });
        QTimer::singleShot(500, page, [frame] {
            if (!frame)
                return;
            // The search starts from the window rather than the page, so it also finds menu rows
            // that are not children of the page. It returns right after the click, so the
            // remaining pointers in the list are not touched if the click closes the menu.
            for (ElegantPopupMenuRow *row : frame->findChildren<ElegantPopupMenuRow *>()) {
                if (row->item().label == u"3-star"_s) {
                    row->click();
                    return;
                }
            }
        });
    }
    return new ShotPageFrame(page, true);
}

// backend() has cleared the routes, so they are installed anew for each detail shot. The provider
// and id together pick the review, and member decides whether the window's scope carries the team
// without the right to manage reviews.
QWidget *detail(QWidget *window, const QString &provider, const QString &id, bool member = false)
{
    test::installReviewRoutes(*backend());
    scopeFor(window, member);
    return new ShotPageFrame(new ReviewDetailPage(test::services(), provider, id), true);
}

const QSize pageSize(1100, 900);

} // namespace

SOLMEK_SHOT(
    "reviews-list", [](QWidget *w) { return list(w, ListData::rows); }, pageSize, 900);
SOLMEK_SHOT(
    "reviews-loading", [](QWidget *w) { return list(w, ListData::loading); }, pageSize, 500);
SOLMEK_SHOT(
    "reviews-empty", [](QWidget *w) { return list(w, ListData::empty); }, pageSize, 700);
SOLMEK_SHOT(
    "reviews-three-star", [](QWidget *w) { return list(w, ListData::threeStar); }, pageSize, 900);
SOLMEK_SHOT(
    "review-detail-draft", [](QWidget *w) { return detail(w, u"google_business_profile"_s, u"r 1"_s); },
    QSize(1100, 1100), 800);
// Same review as the draft shot; the final true makes the viewer a member, so the two pictures
// differ by permission alone.
SOLMEK_SHOT(
    "review-detail-view-only", [](QWidget *w) { return detail(w, u"google_business_profile"_s, u"r 1"_s, true); },
    QSize(1100, 1100), 800);
SOLMEK_SHOT(
    "review-detail-no-draft", [](QWidget *w) { return detail(w, u"google_business_profile"_s, u"r 4"_s); },
    QSize(1100, 900), 800);
SOLMEK_SHOT(
    "review-detail-replied", [](QWidget *w) { return detail(w, u"google_play_console"_s, u"r 9"_s); }, QSize(1100, 900),
    800);
SOLMEK_SHOT(
    "review-detail-unavailable", [](QWidget *w) { return detail(w, u"google_business_profile"_s, u"missing"_s); },
    QSize(1100, 700), 800);

} // namespace solmek::shots
