// Team shots: the pill in its forms, the switcher popup under a pill, the switching page.
#include "shot_registry.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "features/team/team_pill.h"
#include "features/team/team_switch_modal.h"
#include "features/team/team_switcher_popup.h"
#include "features/team/team_switching_page.h"
#include "models/session_context.h"
#include "services/auth/auth_service.h"
#include "utils/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

// Builds one membership in the JSON shape that SessionContext::fromJson takes. The e-mail is the
// id plus a fixed test domain, and the join date is the same throughout, so entries differ only by
// what the caller passes.
QJsonObject membership(const QString &id, const QString &name, const QString &role, const QJsonObject &permissions)
{
    return {{u"leaderId"_s, id}, {u"leaderName"_s, name},         {u"leaderEmail"_s, id + u"@northwind.test"_s},
            {u"role"_s, role},   {u"permissions"_s, permissions}, {u"joinedAt"_s, u"2024-02-01T10:00:00Z"_s}};
}

// Parsed on the first call and shared by the shots here, so references into it stay valid. List
// order matters, because callers pick a leader by index: 0 is an ADMIN with four permissions, 1 a
// VIEWER with one, 2 a MEMBER with an empty name and no permissions. Callers also dereference
// teamMemberships, so the array must stay in the JSON.
const SessionContext &demoSession()
{
    static const SessionContext session = SessionContext::fromJson(QJsonObject{
        {u"userId"_s, u"demo-user-1"_s},
        {u"hasOwnWorkspace"_s, true},
        {u"teamMemberships"_s,
         QJsonArray{
             membership(
                 u"leader-1"_s, u"Amelia Hart"_s, u"ADMIN"_s,
                 {{u"ai_chat"_s, true}, {u"task_view"_s, true}, {u"team_view"_s, true}, {u"calendar_view"_s, true}}),
             membership(u"leader-2"_s, u"Northwind Studio & Co"_s, u"VIEWER"_s, {{u"task_view"_s, true}}),
             membership(u"leader-3"_s, u""_s, u"MEMBER"_s, {})}}});
    return session;
}

// A root scope for the shot window, acting for `leader` (none: the own workspace).
RootScope *scopeFor(QWidget *window, const std::optional<int> &leader)
{
    // The session goes in before the scope is built, so anything the scope reads from the auth
    // service already finds the demo memberships.
    ServiceLocator::instance().authService().setSessionContextForTesting(demoSession());
    auto *scope = new RootScope(window);
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
    scope->teamContext().setAvailableTeams(*demoSession().teamMemberships);
    if (leader) {
        const SessionTeamMembership &m = demoSession().teamMemberships->at(*leader);
        // The id and the membership come from the same entry, so the two arguments agree. The
        // returned task is not awaited; nothing here waits for the switch to finish.
        auto task = scope->teamContext().setCurrentTeam(m.leaderId, m);
        Q_UNUSED(task);
    }
    return scope;
}

// Gives a pill a context of its own, independent of any root scope. `leader` indexes the demo
// session's list, not `available`: leader 1 with a one-entry `available` still means leader-2. The
// context is handed `owner`, so it can live as long as the box that holds the pills.
TeamContextViewModel *contextActingFor(QObject *owner, std::optional<int> leader,
                                       QList<SessionTeamMembership> available)
{
    auto *team = new TeamContextViewModel(false, owner);
    team->setAvailableTeams(std::move(available));
    if (leader) {
        const SessionTeamMembership &m = demoSession().teamMemberships->at(*leader);
        auto task = team->setCurrentTeam(m.leaderId, m);
        Q_UNUSED(task);
    }
    return team;
}

QWidget *pills(QWidget *window)
{
    // Pills read the session's memberships first; these read their own contexts.
    ServiceLocator::instance().authService().setSessionContextForTesting(std::nullopt);
    const QList<SessionTeamMembership> all = *demoSession().teamMemberships;
    auto *box = new QWidget(window);
    auto *column = new QVBoxLayout(box);
    // Takes `available` by value so it can be moved on into the context while `all` stays intact
    // for the next call.
    const auto add = [&](std::optional<int> leader, QList<SessionTeamMembership> available, bool compact) {
        auto *pill = new TeamPill({}, compact, true, box);
        pill->setTeamContext(contextActingFor(box, leader, std::move(available)));
        column->addWidget(pill, 0, Qt::AlignLeft);
    };
    add(std::nullopt, all, false); // own workspace, several teams
    add(0, all, false);            // acting for a leader
    add(0, all, true);             // compact
    add(1, {all.at(1)}, false);    // one team: no chevron
    add(2, all, false);            // leader without a name
    return box;
}

// Shows the popup over a pill that reads the window's scope; no context is set on the pill here.
// With no leader the scope stays on the own workspace.
QWidget *popupUnderPill(QWidget *window, std::optional<int> leader)
{
    scopeFor(window, leader);
    auto *box = new QWidget(window);
    auto *row = new QHBoxLayout(box);
    auto *pill = new TeamPill({}, false, true, box);
    row->addWidget(pill, 0, Qt::AlignHCenter | Qt::AlignTop);
    // Waits for the event loop, so the box has been returned to the caller before the popup opens
    // against the pill. With the pill as context object, the call is dropped if the pill is
    // destroyed first.
    QTimer::singleShot(0, pill, [pill] { showTeamSwitcherPopup(pill, *demoSession().teamMemberships); });
    return box;
}

QWidget *switchingPage(QWidget *window, bool failed)
{
    // The scope acts for entry 0 while the page is given entry 1, so the picture shows a change
    // from one leader to another.
    scopeFor(window, 0);
    // The limit is a static setting, so it is written on both paths, and before the page is
    // constructed. Otherwise the value from the failed shot would carry over into the loading one.
    TeamSwitchingPage::setTimeLimitForTesting(failed ? 1 : 60000);
    auto *page =
        new TeamSwitchingPage(QStringLiteral("Northwind Studio & Co"), demoSession().teamMemberships->at(1), window);
    if (!failed) {
        // No backend here: keep the loader face in front for the picture.
        QObject::connect(page, &TeamSwitchingPage::failed, page,
                         [page] { page->findChild<QStackedLayout *>()->setCurrentIndex(0); });
    }
    return page;
}

} // namespace

SOLMEK_SHOT("team-pill", &pills, QSize(520, 360), 100);
SOLMEK_SHOT(
    "team-switcher-popup", [](QWidget *w) { return popupUnderPill(w, 0); }, QSize(560, 640), 300);
SOLMEK_SHOT(
    "team-switcher-popup-own", [](QWidget *w) { return popupUnderPill(w, std::nullopt); }, QSize(560, 640), 300);
SOLMEK_SHOT(
    "team-switching-loading", [](QWidget *w) { return switchingPage(w, false); }, QSize(640, 420), 300);
SOLMEK_SHOT(
    "team-switching-failed", [](QWidget *w) { return switchingPage(w, true); }, QSize(640, 420), 300);

} // namespace solmek::shots

namespace solmek::shots {
namespace {

// Returns no widget, because the sheet opens on the shot window itself. The zero timer lets this
// function return first.
QWidget *switchSheet(QWidget *window)
{
    scopeFor(window, 0);
    QTimer::singleShot(0, window, [window] { showTeamSwitchModal(window, *demoSession().teamMemberships); });
    return nullptr;
}

} // namespace

SOLMEK_SHOT("team-switch-sheet", &switchSheet, QSize(640, 760), 600);

} // namespace solmek::shots
