// The command hub: the own workspace's whole page, a member acting for a leader, the digest
// player preparing its audio and playing, and the copy sheet.
#include "shot_backend.h"
#include "shot_registry.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "fake_digest_audio_player.h"
#include "features/home/ccc_page.h"
#include "features/home/ccc_parts.h"
#include "services/auth/auth_service.h"
#include "utils/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

#include <QJsonArray>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Handed to pointedBackend by each of these shots. As the routes of an earlier variant may still
// be on the backend it returns, hub() clears them before it adds its own.
FakeBackend *g_backend = nullptr;

enum class Variant { own, member, preparing, playing, copySheet };

// Builds the membership under which the user acts for the leader. With digestOnly it returns early
// with a single permission; otherwise five are granted. The session and the team context both get
// it from here, so the two agree on what is shared.
SessionTeamMembership leader(bool digestOnly = false)
{
    SessionTeamMembership m;
    m.leaderId = u"leader-1"_s;
    m.operatorId = u"leader-1"_s;
    m.leaderName = u"Lena Ortiz"_s;
    m.isPrimary = true;
    m.joinedAt = QDateTime(QDate(2026, 2, 1), QTime(10, 0), Qt::UTC);
    if (digestOnly) {
        m.permissions = TeamMemberPermissions::fromJson(QJsonObject{{u"digest_view"_s, true}});
        return m;
    }
    m.permissions = TeamMemberPermissions::fromJson(QJsonObject{{u"ai_chat"_s, true},
                                                                {u"task_view"_s, true},
                                                                {u"calendar_view"_s, true},
                                                                {u"digest_view"_s, true},
                                                                {u"contacts_view"_s, true}});
    return m;
}

// One assistant message of conversation c1, with a fixed time.
QJsonObject message(const QString &id, const QString &content)
{
    return {{u"id"_s, id},
            {u"conversationId"_s, u"c1"_s},
            {u"role"_s, u"assistant"_s},
            {u"content"_s, content},
            {u"createdAt"_s, u"2026-03-02T09:00:00Z"_s}};
}

// Sets up everything around the page, and the page last: routes, signed-in user, session, scope
// and team. The page then finds its data and its permissions in place from its first moment. The
// timers at the end play the user's clicks.
QWidget *hub(QWidget *window, Variant variant)
{
    FakeBackend *backend = pointedBackend(g_backend);
    backend->clearRoutes();
    // The digest shots act for a leader who shares only the digests: a short page.
    const bool digestOnly = variant == Variant::preparing || variant == Variant::playing;
    // Both digest variants count as member variants, so they also get a leader and lose the own
    // workspace. The own and copySheet variants are the ones that keep it.
    const bool member = variant == Variant::member || digestOnly;
    User user;
    user.id = u"demo-user-1"_s;
    user.name = u"Amelia Hart"_s;
    user.role = u"ADMIN"_s;
    ServiceLocator::instance().authService().setCurrentUserForTesting(user);
    SessionContext session;
    session.userId = user.id;
    session.hasOwnWorkspace = !member;
    // Without a membership the list stays empty, which together with hasOwnWorkspace makes this
    // the user's own hub.
    if (member)
        session.teamMemberships = QList<SessionTeamMembership>{leader(digestOnly)};
    ServiceLocator::instance().authService().setSessionContextForTesting(session);
    // Wraps data in the envelope with a "status" text. The digest route below answers with a
    // boolean "success" instead and so builds its own body.
    auto success = [](const QJsonValue &data) {
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
    };
    // Three shapes of conversation: one with a title and a message, one with an empty title and an
    // empty message list, and one where the messages key is missing. The list has to show a line
    // for each without failing.
    backend->on(
        u"GET"_s, u"/conversations"_s,
        success(QJsonObject{
            {u"items"_s,
             QJsonArray{QJsonObject{{u"id"_s, u"c1"_s},
                                    {u"title"_s, u"Spring menu launch"_s},
                                    {u"messages"_s, QJsonArray{message(u"m1"_s, u"I drafted three posts for the "
                                                                                "launch weekend and a short email "
                                                                                "to regulars."_s)}}},
                        QJsonObject{{u"id"_s, u"c2"_s}, {u"title"_s, QString()}, {u"messages"_s, QJsonArray{}}},
                        QJsonObject{{u"id"_s, u"c3"_s}, {u"title"_s, u"Third"_s}}}}}));
    // Only the playing variant gets an audio address. In the preparing variant it is empty, so the
    // click on the player has to ask for the audio first and meets the delayed route below.
    const bool playable = variant == Variant::playing;
    backend->on(u"GET"_s, u"/digest/latest"_s,
                FakeResponse::json(QJsonObject{
                    {u"success"_s, true},
                    {u"data"_s, QJsonObject{{u"id"_s, u"dg1"_s},
                                            {u"digestType"_s, u"LATE_MORNING"_s},
                                            {u"content"_s, u"Two reviews and a booking enquiry."_s},
                                            {u"audioUrl"_s, playable ? u"https://media.test/dg1.wav"_s : QString()},
                                            {u"createdAt"_s, u"2026-03-02T09:00:00Z"_s}}}}));
    // Generation never answers in the shot: the player stays preparing.
    backend->on(u"POST"_s, u"/digest/dg1/audio"_s, FakeResponse::json(QJsonObject{}).withDelay(600000));
    backend->on(u"GET"_s, u"/user/social-media-accounts"_s,
                success(QJsonArray{QJsonObject{{u"platform"_s, u"youtube"_s}, {u"accountStatus"_s, u"ACTIVE"_s}}}));
    // The audit covers three platforms while the accounts route above reports only YouTube as
    // active, so the two lists differ on purpose of the data and must not be taken for one
    // another.
    backend->on(u"GET"_s, u"/sm-audit/latest"_s,
                success(QJsonObject{{u"id"_s, u"a1"_s},
                                    {u"status"_s, u"COMPLETED"_s},
                                    {u"startDate"_s, u"2026-02-01T00:00:00"_s},
                                    {u"endDate"_s, u"2026-03-01T00:00:00"_s},
                                    {u"platforms"_s, QJsonArray{u"YouTube"_s, u"Instagram"_s, u"Twitter"_s}},
                                    {u"dashboardTeaser"_s, u"Weekend brunch videos drove most of your reach; a "
                                                           "nearby rival is gaining on reviews."_s}}));
    // The scope belongs to the window and is published as a property on it. It is stored as a
    // QObject pointer, so a reader has to ask for that type. It must be there before the page
    // looks for its scope.
    auto *scope = new RootScope(window);
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
    if (member) {
        // The leader is put among the available teams before being made the current one. The
        // result of that second call is not waited for; the code goes straight on to the page.
        scope->teamContext().setAvailableTeams({leader(digestOnly)});
        auto team = scope->teamContext().setCurrentTeam(leader().leaderId, leader(digestOnly));
        Q_UNUSED(team);
    }
    // The player is made later, by the factory below, when this function may already have
    // returned. The factory and the poll therefore share this slot on the heap, and the QPointer
    // in it turns null if the player is deleted first.
    auto player = std::make_shared<QPointer<test::FakeDigestAudioPlayer>>();
    // The fake factory is in force just while the page is constructed and is reset right after, so
    // a later page does not get it. The page must take its copy of the environment in its
    // constructor.
    CCCPage::setEnvironmentForTesting({[player](QObject *parent) {
                                           auto *p = new test::FakeDigestAudioPlayer(parent);
                                           *player = p;
                                           return p;
                                       },
                                       nullptr});
    auto *page = new CCCPage;
    CCCPage::setEnvironmentForTesting({});
    QPointer<CCCPage> guard(page);
    if (variant == Variant::preparing || variant == Variant::playing) {
        // The player comes with the digest's answer, later on a busy machine: wait for it.
        auto *poll = new QTimer(page);
        // Looks every 100 ms until the page has a digest player. The timer is a child of the page,
        // so the polling ends with it.
        poll->setInterval(100);
        QObject::connect(poll, &QTimer::timeout, page, [guard, player, variant, poll] {
            if (!guard || !guard->digestPlayer())
                return;
            // Stopped before the click, so the button is pressed once. A second press on the next
            // tick could undo the first.
            poll->stop();
            guard->digestPlayer()->button()->click();
            // The fake reports its times by hand, since no sound is played. 187000 of 3665000 is
            // about five percent, so the progress stands near the start. The slot is read after
            // the click, so a player made by that click is found too.
            if (variant == Variant::playing && *player) {
                (*player)->reportDuration(3665000);
                (*player)->reportPosition(187000);
            }
        });
        poll->start();
    }
    if (variant == Variant::copySheet) {
        // Opens the sheet by clicking its menu row, after 300 ms for the page to build its
        // sections.
        QTimer::singleShot(300, page, [guard] {
            if (!guard)
                return;
            // The row is found by its label within the section, not by position, so rows added
            // around it do not change the shot. If no label matches, the page is shown without the
            // sheet.
            for (home::HubMenuRow *row : guard->rowsOf(u"DIAGNOSTICS"_s))
                if (row->item().label == u"Copy")
                    row->click();
        });
    }
    return page;
}

} // namespace

// The own workspace needs 3400 pixels of height for its whole page; the member shot gets by with
// 1900.
SOLMEK_SHOT(
    "ccc-own", [](QWidget *window) { return hub(window, Variant::own); }, QSize(420, 3400), 900);
SOLMEK_SHOT(
    "ccc-member", [](QWidget *window) { return hub(window, Variant::member); }, QSize(420, 1900), 900);
// This shot is 900 wide where the others are 420, so the digest player also appears in a broad
// layout.
SOLMEK_SHOT(
    "ccc-digest-preparing", [](QWidget *window) { return hub(window, Variant::preparing); }, QSize(900, 1300), 900);
SOLMEK_SHOT(
    "ccc-digest-playing", [](QWidget *window) { return hub(window, Variant::playing); }, QSize(420, 1300), 900);
SOLMEK_SHOT(
    "ccc-copy-sheet", [](QWidget *window) { return hub(window, Variant::copySheet); }, QSize(420, 900), 1200);

} // namespace solmek::shots
