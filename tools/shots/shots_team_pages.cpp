// The team pages: the members list in one and two columns, empty, failed and loading; a member's
// page and a missing one; the team choice with several teams and with none.
#include "app/core_services.h"
#include "app/service_locator.h"
#include "shot_registry.h"

#include "app/root_scope.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/team/team_member_detail_page.h"
#include "features/team/team_member_edit_page.h"
#include "features/team/team_page.h"
#include "features/team/team_selector_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_popup_menu_row.h"
#include "models/session_context.h"
#include "utils/role_based_navigation.h"

#include <QApplication>
#include <QBuffer>
#include <QCoro/QCoroTimer>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QTimer>

#include <chrono>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// The index ties several things together: avatar route, member name and, through the lowercased
// first name, the user id. First names must stay unique or two entries would share an id. Index 6
// yields member-ravi, the id the detail route answers.
const QStringList kNames{u"Ria Sen"_s,    u"Kiran Das"_s,    u"Omar Haddad"_s, u"Lena Fischer"_s,
                         u"Tom Baker"_s,  u"Ana Lima"_s,     u"Ravi Menon"_s,  u"Sofia Rossi"_s,
                         u"Jonas Berg"_s, u"Amara Okafor"_s, u"Mei Chen"_s,    u"Lucas Martin"_s};

// Draws a simple head and shoulders as PNG bytes, so the avatar routes need no image files. The
// seed picks the background hue: seed 8 gives 376 % 360 = 16. The twelve seeds in use, 0 to 11,
// all give different hues.
QByteArray facePng(int seed)
{
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 47) % 360, 90, 200));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 225, 205));
    p.drawEllipse(QPointF(48, 40), 18, 18);
    // The shoulders are a circle of radius 40 centred at y 104, below the 96-pixel edge, so only
    // the part from y 64 down shows.
    p.drawEllipse(QPointF(48, 104), 40, 40);
    // Painting ends before the image is read for saving.
    p.end();
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return bytes;
}

// Started on first use and then shared. The static holds only a pointer and the application is the
// parent, so the server is deleted with qApp and not during static destruction. qApp must
// therefore exist before the first call.
FakeBackend &backend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    // One route for each name, 0.png to 11.png. A higher number has no route, which memberAt uses
    // for its missing picture.
    for (int i = 0; i < kNames.size(); ++i)
        backend->on(u"GET"_s, u"/avatars/"_s + QString::number(i) + u".png"_s,
                    FakeResponse::text(200, facePng(i), "image/png"));
    backend->on(u"GET"_s, u"/teams/members/:userId"_s, [](const FakeRequest &r) {
        // Any other id gets an error status without data, which is what the not-found shot asks
        // for.
        if (r.param(u"userId"_s) != u"member-ravi"_s)
            return FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}});
        const QByteArray body =
            R"({"status":"success","data":{"name":"Ravi Menon","email":"ravi@riverside-kitchen.example",)"
            R"("phone":"+44 20 7946 0107","role":"ADMIN","status":"ACTIVE","isPrimary":true,)"
            R"("joinedAt":"2025-03-10T09:00:00Z","introduction":"Runs the Saturday market stall and the catering orders.",)"
            R"("permissions":{"team_view":true,"team_management":true,"task_view":true,"task_management":true,)"
            R"("calendar_view":true,"calendar_management":false,"content_management":true,"content_approval":false,)"
            R"("notes_management":true,"notes_view":true,"files_management":false,"goals_view":true,"ai_chat":true},)"
            R"("tasksByStatus":{"total":9,"pending":3,"inProgress":4,"completed":2}}})";
        return FakeResponse::text(200, body, "application/json");
    });
    return *backend;
}

// Makes the same member for the same index each time. Names repeat after 12 and roles after 6, so
// index 13 has the name of index 1 and the role roles.at(1), ADMIN. The user id follows the name
// and repeats with it. Primary and invited are tied to the exact indexes 0 and 4, so they do not
// repeat further down a long list.
TeamMember memberAt(int i)
{
    static const QStringList roles{u"ADMIN"_s, u"ADMIN"_s, u"MEMBER"_s, u"MEMBER"_s, u"MEMBER"_s, u"VIEWER"_s};
    TeamMember m;
    m.name = kNames.at(i % kNames.size());
    m.userId = u"member-"_s + m.name.section(u' ', 0, 0).toLower();
    m.id = u"tm-"_s + m.userId;
    m.email = m.name.section(u' ', 0, 0).toLower() + u"@riverside-kitchen.example"_s;
    m.role = roles.at(i % roles.size());
    m.isPrimary = i == 0;
    m.status = i == 4 ? u"INVITED"_s : u"ACTIVE"_s;
    // Most with a picture; one whose picture is missing keeps the initial.
    if (i % 4 != 3)
        m.avatar = backend().origin() + u"/avatars/"_s + QString::number(i == 6 ? 404 : i % kNames.size()) + u".png"_s;
    return m;
}

using Fetch = ListModel<TeamMember>::Fetch;

// Serves `count` generated members page by page, without a server. Pages count from 1: with a
// limit of 20 and 45 members, page 3 covers indexes 40 to 44, and hasMore is false because 60 is
// not below 45, while page 2 still reports more. A count of 0 gives an empty first page and no
// more. The coroutine never suspends, so the answer is ready as soon as it is called.
Fetch members(int count)
{
    return [count](ListQuery query, QObject *) -> QCoro::Task<ListPage<TeamMember>> {
        ListPage<TeamMember> out;
        for (int i = (query.page - 1) * query.limit; i < std::min(count, query.page * query.limit); ++i)
            out.items.append(memberAt(i));
        out.hasMore = query.page * query.limit < count;
        co_return out;
    };
}

// The intro card asks for a tall minimum while it is still narrow; the window keeps its size.
QWidget *pinned(QWidget *window, QSize size, QWidget *page)
{
    window->setFixedSize(size);
    return page;
}

QWidget *teamPage(Fetch fetch)
{
    // Called for its effect: the avatar server is up before the page asks for pictures, even when
    // the fetch itself never calls memberAt.
    backend();
    return new TeamPage(ServiceLocator::instance().services(), std::move(fetch));
}

// The exception is thrown inside a coroutine, so it is kept in the task and reaches the page when
// the task is awaited, not when the fetch is called.
QWidget *failing(QWidget *)
{
    return teamPage([](ListQuery, QObject *) -> QCoro::Task<ListPage<TeamMember>> {
        throw std::runtime_error("the members could not be read");
        // Never reached, but a co_return is what makes the lambda a coroutine; without it the
        // throw would leave the call directly.
        co_return ListPage<TeamMember>();
    });
}

// Holds the first page back so the loading state stays on screen. The timer lives in the coroutine
// frame, and the empty page would follow only after five minutes.
QWidget *loading(QWidget *)
{
    return teamPage([](ListQuery, QObject *owner) -> QCoro::Task<ListPage<TeamMember>> {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(std::chrono::minutes(5));
        co_await timer;
        Q_UNUSED(owner);
        co_return ListPage<TeamMember>();
    });
}

// The base URL override covers only the page's construction, so the page must take up the address
// there. Both backend() and the override come before the constructor for that reason.
QWidget *detail(const QString &userId)
{
    EnvConfig::setAllBaseUrlsForTesting(backend().origin());
    auto *made = new TeamMemberDetailPage(ServiceLocator::instance().services(), userId);
    EnvConfig::setAllBaseUrlsForTesting(QString());
    return made;
}

// Builds the session for the team choice. Without teams the memberships are an empty array, not a
// missing key. There is no own workspace in either case, so the teams are the only places to go.
SessionContext threeTeams(bool any)
{
    QJsonArray teams;
    if (any) {
        const auto team = [](const QString &id, const QString &name, const QString &role, bool primary,
                             const QJsonObject &permissions) {
            return QJsonObject{{u"leaderId"_s, id},
                               {u"leaderName"_s, name},
                               {u"leaderEmail"_s, id + u"@example.test"_s},
                               {u"role"_s, role},
                               {u"isPrimary"_s, primary},
                               {u"permissions"_s, permissions},
                               {u"joinedAt"_s, u"2025-03-10T09:00:00Z"_s}};
        };
        teams = {team(u"riverside"_s, u"Riverside Kitchen"_s, u"MEMBER"_s, true,
                      {{u"team_view"_s, true},
                       {u"task_view"_s, true},
                       {u"task_management"_s, true},
                       {u"calendar_view"_s, true},
                       {u"notes_management"_s, true}}),
                 team(u"northwind"_s, u"Northwind Studio"_s, u"ADMIN"_s, false,
                      {{u"team_view"_s, true}, {u"team_management"_s, true}, {u"content_management"_s, true}}),
                 team(u"harbour"_s, u"Harbour Bakery"_s, u"VIEWER"_s, false, {{u"ai_chat"_s, true}})};
    }
    return SessionContext::fromJson(
        QJsonObject{{u"userId"_s, u"member-ravi"_s}, {u"hasOwnWorkspace"_s, false}, {u"teamMemberships"_s, teams}});
}

// Here the session is passed straight to the page; the scope is given no teams and the auth
// service is left alone, unlike scopeFor in the team shots.
QWidget *selector(QWidget *window, bool any)
{
    auto *scope = new RootScope(window);
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
    return new TeamSelectorPage(threeTeams(any));
}

} // namespace

// The size is written twice, once to pin the window and once for the registry; change both
// together. This holds for the other pinned shots too.
SOLMEK_SHOT(
    "team-list-one-column", [](QWidget *w) { return pinned(w, QSize(760, 1000), teamPage(members(45))); },
    QSize(760, 1000), 900);
SOLMEK_SHOT(
    "team-list-two-columns", [](QWidget *w) { return pinned(w, QSize(1200, 1000), teamPage(members(45))); },
    QSize(1200, 1000), 900);
SOLMEK_SHOT(
    "team-list-empty", [](QWidget *w) { return pinned(w, QSize(1000, 700), teamPage(members(0))); }, QSize(1000, 700),
    300);
SOLMEK_SHOT(
    "team-list-failed", [](QWidget *w) { return pinned(w, QSize(1000, 700), failing(w)); }, QSize(1000, 700), 300);
SOLMEK_SHOT(
    "team-list-loading", [](QWidget *w) { return pinned(w, QSize(1000, 700), loading(w)); }, QSize(1000, 700), 300);
SOLMEK_SHOT(
    "team-member-detail", [](QWidget *) { return detail(u"member-ravi"_s); }, QSize(1100, 1200), 900);
SOLMEK_SHOT(
    "team-member-detail-narrow", [](QWidget *) { return detail(u"member-ravi"_s); }, QSize(700, 1300), 900);
// No route handler knows this id, so the reply is the error status.
SOLMEK_SHOT(
    "team-member-not-found", [](QWidget *) { return detail(u"member-nobody"_s); }, QSize(1000, 600), 500);
SOLMEK_SHOT(
    "team-selector", [](QWidget *window) { return selector(window, true); }, QSize(760, 720), 200);
SOLMEK_SHOT(
    "team-selector-empty", [](QWidget *window) { return selector(window, false); }, QSize(760, 720), 200);

// ---- the member edit page
namespace {

// A separate server from backend(), because it answers the same member path with other data: three
// members, one for each role. It has no avatar routes.
FakeBackend &editBackend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the edit backend does not listen");
    backend->on(u"GET"_s, u"/teams/members/:userId"_s, [](const FakeRequest &r) {
        const QString id = r.param(u"userId"_s);
        // Holds only the inner object; the success envelope is added once below, so each branch
        // must be a complete JSON object. An unknown id returns early and never reaches the
        // envelope.
        QByteArray data;
        if (id == u"member-ravi")
            data = R"({"name":"Ravi Menon","email":"ravi@riverside-kitchen.example","role":"ADMIN","isPrimary":true,)"
                   R"("introduction":"Runs the Saturday market stall and the catering orders.",)"
                   R"("permissions":{"team_view":true,"team_management":true,"task_view":true,"task_management":true,)"
                   R"("calendar_view":true,"notes_view":true,"notes_management":true,"ai_chat":true}})";
        else if (id == u"member-sofia")
            data = R"({"name":"Sofia Rossi","email":"sofia@riverside-kitchen.example","role":"MEMBER",)"
                   R"("permissions":{"task_view":true,"calendar_view":true,"files_view":true,"files_management":true,)"
                   R"("ai_chat":true,"digest_view":true}})";
        else if (id == u"member-ana")
            data = R"({"name":"Ana Lima","email":"ana@riverside-kitchen.example","role":"VIEWER",)"
                   R"("introduction":"Accountant; reads the reports.",)"
                   R"("permissions":{"task_view":true,"calendar_view":true,"digest_view":true}})";
        else
            return FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}});
        return FakeResponse::text(200, "{\"status\":\"success\",\"data\":" + data + "}", "application/json");
    });
    // Saves never answer here, so the saving state holds still.
    backend->on(u"PATCH"_s, u"/teams/members/:userId/permissions"_s,
                FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}).withDelay(600000));
    return *backend;
}

// Returns the page type, not QWidget, so editThen can connect to its signal. As in detail(), the
// base URL is reset once the page is built, and a later save needs it set again.
TeamMemberEditPage *edit(const QString &userId)
{
    EnvConfig::setAllBaseUrlsForTesting(editBackend().origin());
    auto *made = new TeamMemberEditPage(ServiceLocator::instance().services(), userId);
    EnvConfig::setAllBaseUrlsForTesting(QString());
    return made;
}

// After the page loads, `step` runs with the page (opening a dialog or starting a save).
QWidget *editThen(const QString &userId, std::function<void(TeamMemberEditPage *)> step)
{
    TeamMemberEditPage *page = edit(userId);
    // Connected after construction, so this relies on loadFinished arriving later, from the event
    // loop. The page is the context of both the connection and the timer, so `step` never runs on
    // a destroyed page. It would run again for each further loadFinished.
    QObject::connect(page, &TeamMemberEditPage::loadFinished, page,
                     [page, step] { QTimer::singleShot(100, page, [page, step] { step(page); }); });
    return page;
}

// Works in two steps, since the rows exist only once the click on the role card has opened the
// menu. The 200 ms pause leaves time for that. Together with the pause in editThen, the choice
// falls at least 300 ms after the load.
void pickViewer(TeamMemberEditPage *page)
{
    page->roleCard()->click();
    QTimer::singleShot(200, page, [page] {
        // The search starts at the window, not the page, so it finds the menu wherever it hangs in
        // that window.
        for (ElegantPopupMenuRow *row : page->window()->findChildren<ElegantPopupMenuRow *>()) {
            if (row->item().label.startsWith(u"Viewer"_s))
                row->click();
        }
    });
}

} // namespace

SOLMEK_SHOT(
    "team-member-edit-admin", [](QWidget *) { return edit(u"member-ravi"_s); }, QSize(1200, 1500), 900);
// Just past the four-column width: the longest labels wrap to three lines.
SOLMEK_SHOT(
    "team-member-edit-admin-four-tight", [](QWidget *) { return edit(u"member-ravi"_s); }, QSize(860, 1900), 900);
SOLMEK_SHOT(
    "team-member-edit-member-narrow", [](QWidget *) { return edit(u"member-sofia"_s); }, QSize(720, 2000), 900);
SOLMEK_SHOT(
    "team-member-edit-viewer", [](QWidget *) { return edit(u"member-ana"_s); }, QSize(1200, 1500), 900);
// This member starts as MEMBER, so picking the viewer role is a real change. The member with id
// member-ana already is a VIEWER and would not do here.
SOLMEK_SHOT(
    "team-member-edit-defaults-dialog", [](QWidget *) { return editThen(u"member-sofia"_s, pickViewer); },
    QSize(1200, 900), 1500);
SOLMEK_SHOT(
    "team-member-edit-remove-confirm",
    [](QWidget *) { return editThen(u"member-sofia"_s, [](TeamMemberEditPage *p) { p->removeButton()->click(); }); },
    QSize(1200, 900), 1200);
SOLMEK_SHOT(
    "team-member-edit-saving",
    [](QWidget *) {
        return editThen(u"member-ana"_s, [](TeamMemberEditPage *p) {
            // edit() has already reset the base URL, so it is set again just before the click;
            // otherwise the save would not go to the backend whose PATCH route holds its answer
            // back.
            EnvConfig::setAllBaseUrlsForTesting(editBackend().origin());
            p->saveButton()->click();
        });
    },
    QSize(1200, 1500), 1200);

} // namespace solmek::shots
