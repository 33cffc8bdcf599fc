// Setup page shots (the counts loaded, a team member's pruned view) and notification debug page
// shots (just opened, and after the two backend test calls and one sample).
#include "shot_backend.h"
#include "shot_layout.h"
#include "shot_registry.h"
#include "test_env.h"

#include "app/root_scope.h"
#include "features/settings/fcm_debug_page.h"
#include "features/settings/mobile_setup_page.h"
#include "kit/elegant_button_clean.h"
#include "models/menu_counts.h"
#include "models/team_member_permissions.h"
#include "notification_routes.h"
#include "services/dashboard/menu_counts_bus.h"
#include "utils/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

#include <QJsonObject>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

const QSize kSize(600, 1100);

// The counts go into a process-wide bus and must be there before the page is built. The three
// input streams are 2, 1 and 0, so a connected provider, a single one and one with nothing are all
// present.
void loadCounts()
{
    MenuCounts counts;
    counts.playbooks = 8;
    counts.operatesSubjects = 3;
    counts.goals = 6;
    counts.decisions = 2;
    counts.competitors = 4;
    counts.routines = 3;
    counts.projects = 2;
    counts.inputStreamsByProvider = {{u"youtube"_s, 2}, {u"rtsp_camera"_s, 1}, {u"reddit"_s, 0}};
    MenuCountsBus::instance().setCountsForTesting(counts);
}

// Counts, scope and team are set up before the page is created. Without member the scope keeps its
// own starting team state; with it, a team whose permissions list just task_view becomes current,
// which is what prunes the view.
QWidget *setup(QWidget *window, bool member)
{
    window->setFixedSize(kSize);
    loadCounts();
    auto *scope = new RootScope(window);
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
    if (member) {
        SessionTeamMembership m;
        m.leaderId = u"leader-1"_s;
        m.operatorId = u"leader-1"_s;
        m.leaderName = u"Lena Ortiz"_s;
        m.permissions = TeamMemberPermissions::fromJson(QJsonObject{{u"task_view"_s, true}});
        // The membership is made available before it is made current, and the same object is
        // passed to both calls, so the permissions agree.
        scope->teamContext().setAvailableTeams({m});
        auto team = scope->teamContext().setCurrentTeam(m.leaderId, m);
        Q_UNUSED(team);
    }
    return new MobileSetupPage;
}

test::FakeBackend *held = nullptr;

QWidget *debug(QWidget *window, bool results)
{
    window->setFixedSize(kSize);
    // Read before pointedBackend sets held; afterwards the pointer is no longer null and the
    // notification routes would be skipped even on first use.
    const bool fresh = !held;
    test::FakeBackend *backend = pointedBackend(held);
    if (fresh)
        test::installNotificationRoutes(*backend);
    auto *page = new FCMDebugPage(test::services());
    if (results) {
        QPointer<FCMDebugPage> guard(page);
        // The actions run one after another at 0, 400, 800 and 1200 ms: verify, send a test, send
        // a sample, scroll. The gaps of 400 ms give each backend answer time to reach the page
        // before the next step.
        QTimer::singleShot(0, page, [guard] {
            if (guard)
                guard->verifyButton()->click();
        });
        QTimer::singleShot(400, page, [guard] {
            if (guard)
                guard->sendTestButton()->click();
        });
        QTimer::singleShot(800, page, [guard] {
            // Takes the first sample button without checking the list, so the page must offer at
            // least one by 800 ms.
            if (guard)
                guard->testerButtons().first()->click();
        });
        // The history and the log lie below the buttons.
        QTimer::singleShot(1200, page, [guard] {
            // The scroll area may be null, so it is checked first. Scrolling comes last because
            // the maximum includes the results added by the three clicks before it.
            if (guard && guard->narrowScrollArea())
                guard->narrowScrollArea()->verticalScrollBar()->setValue(
                    guard->narrowScrollArea()->verticalScrollBar()->maximum());
        });
    }
    return page;
}

} // namespace

SOLMEK_SHOT(
    "setup-hub", [](QWidget *w) { return setup(w, false); }, kSize, 200);
SOLMEK_SHOT(
    "setup-hub-member", [](QWidget *w) { return setup(w, true); }, kSize, 200);
SOLMEK_SHOT(
    "fcm-debug-idle", [](QWidget *w) { return debug(w, false); }, kSize, 300);
SOLMEK_SHOT(
    "fcm-debug-results", [](QWidget *w) { return debug(w, true); }, kSize, 1500);

} // namespace solmek::shots
