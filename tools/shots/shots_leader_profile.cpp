// The leader profile of the home: the owner's page with two decisions, a member acting for a
// leader who may not see the decisions, the page without decisions, and the skeleton.
#include "shot_backend.h"
#include "shot_registry.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "features/home/profile_page.h"
#include "services/auth/auth_service.h"
#include "services/auth/session_context_cache.h"
#include "services/http/data_cache.h"
#include "utils/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Shared by the shots of this file, which is why profile() clears the routes before it registers
// its own.
FakeBackend *g_backend = nullptr;

// Returns the same values on each call, so the session, the team list and the current team below
// agree without sharing an object. None of the four permissions granted concerns decisions, which
// is what the member shot relies on.
SessionTeamMembership leader()
{
    SessionTeamMembership m;
    m.leaderId = u"leader-1"_s;
    m.operatorId = u"leader-1"_s;
    m.leaderName = u"Lena Ortiz"_s;
    m.isPrimary = true;
    m.joinedAt = QDateTime(QDate(2026, 2, 1), QTime(10, 0), Qt::UTC);
    m.permissions = TeamMemberPermissions::fromJson(QJsonObject{{u"research_view"_s, true},
                                                                {u"social_media_view"_s, true},
                                                                {u"content_management"_s, true},
                                                                {u"prompts_view"_s, true}});
    return m;
}

QJsonObject decision(const QString &id, const QString &description, const QString &status)
{
    return {{u"id"_s, id},
            {u"description"_s, description},
            {u"status"_s, status},
            {u"priority"_s, u"HIGH"_s},
            {u"condition"_s, u"A review of 4 stars or more arrives"_s},
            {u"action"_s, u"Thank the reviewer by name and invite them back"_s}};
}

// Only member changes who is signed in. The other three use an owner and differ in the decisions
// sent or in the delay of the profile.
enum class Variant { owner, member, noDecisions, loading };

// Order matters here: old state is cleared, the user and session are set, the routes are
// registered, the scope is attached, and only then is the page built, so that it finds all of it
// ready.
QWidget *profile(QWidget *window, Variant variant)
{
    FakeBackend *backend = pointedBackend(g_backend);
    backend->clearRoutes();
    // Both caches outlive a single shot. Left filled, they could show one variant's answers in the
    // next.
    DataCache::clearAll();
    SessionContextCache::clear();
    const bool member = variant == Variant::member;
    User user;
    user.id = u"demo-user-1"_s;
    user.name = u"Amelia Hart"_s;
    ServiceLocator::instance().authService().setCurrentUserForTesting(user);
    SessionContext session;
    session.userId = user.id;
    // A member has no workspace of their own and gets one membership instead; an owner has the
    // reverse.
    session.hasOwnWorkspace = !member;
    if (member)
        session.teamMemberships = QList<SessionTeamMembership>{leader()};
    ServiceLocator::instance().authService().setSessionContextForTesting(session);
    // Answers with the same session that was just set directly, so a refresh from the backend does
    // not replace it with something different.
    backend->on(u"GET"_s, u"/auth/me"_s,
                FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, session.toJson()}}));
    // Only the profile answer is held back, which leaves the page in its loading state; the other
    // routes answer without an added delay.
    const int delay = variant == Variant::loading ? 60000 : 0;
    backend->on(
        u"GET"_s, u"/user/profile"_s,
        FakeResponse::json(QJsonObject{{u"name"_s, u"Amelia Hart"_s},
                                       {u"introduction"_s, u"I run Old Town Kitchen and its Lakes North outpost."_s},
                                       {u"researchContext"_s,
                                        u"Old Town Kitchen is a 60-seat brunch and dinner restaurant in the old "
                                        "market quarter, with a second site in Lakes North. Regulars are young "
                                        "families at the weekend and office teams at lunch; evenings lean on the "
                                        "bar and monthly quiz nights. Catering is the fastest-growing line."_s}})
            .withDelay(delay));
    // The name matches the one in leader(). The research context is empty, so the leader's data
    // brings an introduction and no longer text.
    backend->on(
        u"GET"_s, u"/user/context-for-llm"_s,
        FakeResponse::json(QJsonObject{
            {u"data"_s,
             QJsonObject{{u"user"_s, QJsonObject{{u"name"_s, u"Lena Ortiz"_s}}},
                         {u"profile"_s, QJsonObject{{u"introduction"_s, u"Runs the Lakes North community kitchen."_s},
                                                    {u"researchContext"_s, QString()}}}}}}));
    backend->on(u"GET"_s, u"/user/prompts"_s,
                FakeResponse::json(QJsonObject{
                    {u"relevancePrompt"_s, u"Our two sites, brunch and catering, the council's parking plans."_s},
                    {u"tweetCreationPrompt"_s, u"Warm and short."_s}}));
    // Three decisions tell two rules apart: keeping only ACTIVE ones leaves d1 and d3, while
    // taking the first two leaves d1 and d2. The member variant gets all three as well, so hiding
    // them is up to the page and the permissions.
    const QJsonArray decisions =
        variant == Variant::noDecisions
            ? QJsonArray{}
            : QJsonArray{decision(u"d1"_s, u"Thank every happy reviewer"_s, u"ACTIVE"_s),
                         decision(u"d2"_s, u"Pause ads that pass their daily budget"_s, u"PAUSED"_s),
                         decision(u"d3"_s, u"Third"_s, u"ACTIVE"_s)};
    backend->on(u"GET"_s, u"/decisions"_s,
                FakeResponse::json(
                    QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, decisions}}}}));
    auto *scope = new RootScope(window);
    // The scope is stored as a plain QObject pointer, so a reader has to ask the property for that
    // type and cast it. It must be in place before the page is created.
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
    if (member) {
        // The team is listed as available before it is made current, so the selection refers to a
        // team already known.
        scope->teamContext().setAvailableTeams({leader()});
        auto team = scope->teamContext().setCurrentTeam(leader().leaderId, leader());
        Q_UNUSED(team);
    }
    return new home::ProfilePage;
}

} // namespace

SOLMEK_SHOT(
    "leader-profile-owner", [](QWidget *window) { return profile(window, Variant::owner); }, QSize(420, 1500), 900);
SOLMEK_SHOT(
    "leader-profile-member", [](QWidget *window) { return profile(window, Variant::member); }, QSize(420, 1300), 900);
SOLMEK_SHOT(
    "leader-profile-no-decisions", [](QWidget *window) { return profile(window, Variant::noDecisions); },
    QSize(900, 1500), 900);
SOLMEK_SHOT(
    "leader-profile-loading", [](QWidget *window) { return profile(window, Variant::loading); }, QSize(420, 820), 400);

} // namespace solmek::shots
