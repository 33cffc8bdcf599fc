/*
 * Drives the team list, member detail and team choice pages against an in-process fake HTTP
 * backend and checks what they show, announce to accessibility, request and navigate to. A test
 * registers routes, opens a page either alone in a plain window through show() or inside the whole
 * application through openApp(), then waits for the asynchronous load with QTRY macros before
 * comparing. The free functions build reply bodies on the one side and boil widgets or logged
 * requests down to string lists on the other, so a failing comparison prints readable text.
 * Backend, UI host and session are shared by the tests, which is why init() resets them and
 * cleanup() takes the widgets down again.
 */
#include "app/core_services.h"
#include "app/root_scope.h"
#include "app/service_locator.h"
#include "app_window.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/team/team_member_card.h"
#include "features/team/team_member_detail_page.h"
#include "features/team/team_member_parts.h"
#include "features/team/team_page.h"
#include "features/team/team_pages_style.h"
#include "features/team/team_selector_page.h"
#include "kit/elegant_button_primary.h"
#include "platform/preferences.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/http/data_cache.h"
#include "services/records/team_service.h"
#include "task_routes.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"
#include "view_models/team_context_view_model.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(SessionContext)

namespace {

QJsonObject memberJson(int i, const QString &role, const QString &name = {})
{
    const QString id = u"m"_s + QString::number(i);
    return {{u"id"_s, u"tm-"_s + id},
            {u"userId"_s, id},
            {u"name"_s, name.isNull() ? u"Member "_s + QString::number(i) : name},
            {u"email"_s, id + u"@team.example"_s},
            {u"role"_s, role},
            {u"status"_s, u"ACTIVE"_s},
            {u"createdAt"_s, u"2025-01-01T09:00:00Z"_s},
            {u"updatedAt"_s, u"2025-01-01T09:00:00Z"_s}};
}

// Numbering starts at 1, so 45 roles give "m1" to "m45" in order.
QJsonArray membersOf(const QStringList &roles)
{
    QJsonArray out;
    for (int i = 0; i < roles.size(); ++i)
        out.append(memberJson(i + 1, roles.at(i)));
    return out;
}

// One page of `all` as the members endpoint answers it.
FakeResponse pageOf(const QJsonArray &all, const FakeRequest &r)
{
    // toInt() gives 0 for a missing or unreadable query value, and qMax lifts that to 1. For the
    // limit this also keeps the division for totalPages away from zero.
    const int page = qMax(1, r.queryValue(u"page"_s).toInt());
    const int limit = qMax(1, r.queryValue(u"limit"_s).toInt());
    QJsonArray items;
    // With 45 members and limit 20, page 3 covers indexes 40 to 44: the loop starts at 2 * 20 and
    // stops at the smaller of 45 and 60. A page past the end starts beyond the size and gives an
    // empty list.
    for (int i = (page - 1) * limit; i < qMin(int(all.size()), page * limit); ++i)
        items.append(all.at(i));
    // Division rounded up: 45 members at 20 a page give (45 + 19) / 20 = 3. No members give 19 /
    // 20 = 0 pages, so hasMore is false on page 1 as well.
    const int totalPages = (int(all.size()) + limit - 1) / limit;
    return FakeResponse::json(
        QJsonObject{{u"status"_s, u"success"_s},
                    {u"data"_s, QJsonObject{{u"items"_s, items},
                                            {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                                          {u"limit"_s, limit},
                                                                          {u"total"_s, int(all.size())},
                                                                          {u"totalPages"_s, totalPages},
                                                                          {u"hasMore"_s, page < totalPages}}}}}});
}

// The details answer written as text, so the keys keep the order given.
FakeResponse detailsText(const QByteArray &dataObject)
{
    // The argument is pasted in unescaped, so it has to be complete, valid JSON. Building the body
    // with QJsonObject would sort the keys by name, and the order of the permission areas could
    // then not be tested.
    return FakeResponse::text(200, "{\"status\":\"success\",\"data\":" + dataObject + "}", "application/json");
}

// Label and value joined by a blank, such as "Total 3", in the order the page hands out its cards;
// a missing, extra or misplaced card therefore fails the comparison too.
QStringList statTexts(const TeamPage &page)
{
    QStringList out;
    for (const TeamStatCard *card : page.statCards())
        out << card->label() + u" "_s + card->value();
    return out;
}

// Page and limit of the logged list requests, such as "2/20", in the order the backend logged
// them. Repeats are kept, so a page asked for twice shows up in a comparison.
QStringList pagesAsked(const FakeBackend &backend)
{
    QStringList out;
    for (const FakeRequest &r : backend.requestsTo(u"GET"_s, u"/teams/members"_s))
        out << r.queryValue(u"page"_s) + u"/"_s + r.queryValue(u"limit"_s);
    return out;
}

// Gives the user ids ("m1"), not the record ids ("tm-m1"), in card order.
QStringList cardIds(const TeamPage &page)
{
    QStringList out;
    for (const TeamMemberCard *card : page.memberCards())
        out << card->userId();
    return out;
}

// Three wheel notches up over the list while it is at its top: the pull that refreshes.
void pullDown(QWidget *viewport)
{
    for (int i = 0; i < 4; ++i) {
        // The events are aimed at the middle of the viewport and carry an angle delta of 120, one
        // standard notch away from the user, with no pixel delta and no scroll phase, as a plain
        // mouse wheel reports it. sendEvent() delivers them before it returns, so the gesture is
        // complete when the function ends.
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
}

// Permissions that are not named are absent from the JSON object, not set to false.
TeamMemberPermissions flags(const QStringList &granted)
{
    QJsonObject o;
    for (const QString &key : granted)
        o.insert(key, true);
    return TeamMemberPermissions::fromJson(o);
}

} // namespace

// Qt Test runs initTestCase() once, and init() and cleanup() around each data row, not just around
// each test function. A slot ending in _data supplies the rows for the slot of the same name
// without it.
class TeamPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Registered as the UiHost instance by its address, so it has to stay alive while pages can
    // still report to it. Tests read the recorded toasts and locations from it, and init() clears
    // it.
    RecordingUiHost m_host;
    // The root models for pages opened with show(). Tests that use openApp() reach the models
    // through m_app.scope instead, so a team has to be set on the scope that belongs to the page
    // under test.
    std::unique_ptr<RootScope> m_scope;
    // Owns the window made by the latest show() and, as parent, the page in it.
    std::unique_ptr<QWidget> m_root;
    AppWindow m_app;

    // A page in a window of its own that holds the root models.
    template <typename Page, typename... Args>
    Page *show(QSize size, Args &&...args)
    {
        // Assigning a new window destroys the previous one together with its page, so a page
        // pointer from an earlier show() is dead from here on.
        m_root = std::make_unique<QWidget>();
        // Done before the page is constructed, so the scope is already attached to the parent that
        // the page's constructor receives.
        holdRootScope(m_root.get(), m_scope.get());
        auto *layout = new QVBoxLayout(m_root.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The parent is passed after the forwarded arguments, so the page type needs a constructor
        // that takes its parent last.
        auto *page = new Page(std::forward<Args>(args)..., m_root.get());
        layout->addWidget(page);
        // The size a window of the application gives the page: the intro card asks for a tall
        // minimum while it is still narrow, and a free window would keep that height.
        m_root->setFixedSize(size);
        m_root->show();
        // Callers have to check for nullptr: it means that the window did not appear in time. The
        // page itself still exists then, owned by m_root.
        if (!QTest::qWaitForWindowExposed(m_root.get()))
            return nullptr;
        return page;
    }

    void serveMembers(const QJsonArray &all, int delayPage = 0, int delayMs = 0)
    {
        // The member array is captured by value, because the route answers requests long after the
        // caller's array has gone out of scope.
        m_backend.on(u"GET"_s, u"/teams/members"_s, [all, delayPage, delayMs](const FakeRequest &r) {
            FakeResponse answer = pageOf(all, r);
            if (delayPage && r.queryValue(u"page"_s).toInt() == delayPage)
                answer.withDelay(delayMs);
            return answer;
        });
    }

    // Waits up to five seconds for the loading skeleton to give way to content, the empty view or
    // an error, and returns nullptr if it does not. Which of the three came is for the test to
    // check. Pending events are drained afterwards, so the widgets are settled when they are
    // measured.
    TeamPage *openTeamPage(QSize size = QSize(1000, 700))
    {
        TeamPage *page = show<TeamPage>(size, test::services());
        if (page && !QTest::qWaitFor([page] { return page->shown() != TeamPage::Shown::skeleton; }, 5000))
            return nullptr;
        drainEvents();
        return page;
    }

    // Also returns on an error view, since leaving the skeleton is all it waits for;
    // notFoundAndTryAgain() depends on that. A test that needs the page while it is still loading
    // calls show() directly.
    TeamMemberDetailPage *openDetail(const QString &userId, QSize size = QSize(1000, 800))
    {
        TeamMemberDetailPage *page = show<TeamMemberDetailPage>(size, test::services(), userId);
        if (page && !QTest::qWaitFor([page] { return page->shown() != TeamMemberDetailPage::Shown::skeleton; }, 5000))
            return nullptr;
        return page;
    }

    void openApp(int width = 1200) { QVERIFY(m_app.open(QSize(width, 800))); }

private Q_SLOTS:
    // A failed check here makes Qt Test skip the test functions altogether, as none of them can
    // work without the signed-in session.
    void initTestCase()
    {
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_host));
        UiHost::setInstance(&m_host);
    }

    // Routes and logged requests are dropped first, so neither answers nor request counts carry
    // over from the row before. The shell's routes are then added again, because clearRoutes()
    // took them away as well.
    void init()
    {
        clearTestFiles();
        m_backend.clearRoutes();
        m_backend.clearRequests();
        // What the shell loads around a signed-in page.
        const QJsonObject none{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}};
        m_backend.on(u"GET"_s, u"/user/operates-subjects"_s, FakeResponse::json(none));
        m_backend.on(u"GET"_s, u"/conversations"_s, FakeResponse::json(none));
        m_host.clear();
        m_scope = std::make_unique<RootScope>();
        // The two auth singletons outlive a single test, so session and sign-in flags are set
        // again for each row.
        AuthService::instance().setSessionContextForTesting(operatorSession());
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(true);
    }

    // The widgets go before the scope, since the window made by show() was handed a plain pointer
    // to it. Qt Test calls this after a failed row too, so the next one starts without leftover
    // windows and in the light theme.
    void cleanup()
    {
        m_app.close();
        m_root.reset();
        m_scope.reset();
        setDarkMode(false);
    }

    // ---- the members list ----

    // Counts cover the members held; "Viewers" only above 0, and roles count only as written.
    void statsFollowTheRoleMix_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<QStringList>("stats");
        QTest::newRow("no viewer") << QStringList{u"ADMIN"_s, u"MEMBER"_s, u"MEMBER"_s}
                                   << QStringList{u"Total 3"_s, u"Admins 1"_s, u"Members 2"_s};
        QTest::newRow("one viewer") << QStringList{u"ADMIN"_s, u"VIEWER"_s}
                                    << QStringList{u"Total 2"_s, u"Admins 1"_s, u"Members 0"_s, u"Viewers 1"_s};
        // The total counts the members whatever their role says: "admin", "member" and "OWNER"
        // give Total 3 while both role counts stay at 0.
        QTest::newRow("lower case counts nowhere") << QStringList{u"admin"_s, u"member"_s, u"OWNER"_s}
                                                   << QStringList{u"Total 3"_s, u"Admins 0"_s, u"Members 0"_s};
    }
    void statsFollowTheRoleMix()
    {
        QFETCH(QStringList, roles);
        QFETCH(QStringList, stats);
        serveMembers(membersOf(roles));
        TeamPage *page = openTeamPage();
        QVERIFY(page);
        QCOMPARE(page->shown(), TeamPage::Shown::content);
        QCOMPARE(statTexts(*page), stats);
        // Read out as label and count.
        const QList<TeamStatCard *> cards = page->statCards();
        // The spoken form has a colon, "Total: 3", where statTexts() joins label and value with a
        // blank.
        QCOMPARE(accessible(cards.first())->text(QAccessible::Name), u"Total: "_s + QString::number(roles.size()));
    }

    // The role tag's colour is the role's exactly; any other spelling gets the secondary text.
    // Cards read as name and role and open on their accessible press.
    void memberCardsShowRoleAndOpen_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QColor>("color");
        QTest::newRow("ADMIN") << u"ADMIN"_s << QColor::fromRgba(0xFF0078D4);
        QTest::newRow("MEMBER") << u"MEMBER"_s << QColor::fromRgba(0xFFD97548);
        QTest::newRow("VIEWER") << u"VIEWER"_s << QColor::fromRgba(0xFF0F7B0F);
        // This colour is read from the theme while the rows are being built, before init() runs,
        // and compared later with a card made in the test. Both have to happen in the same theme,
        // which cleanup() keeps by going back to light.
        QTest::newRow("admin") << u"admin"_s << AppTheme::txtSecondary();
    }
    void memberCardsShowRoleAndOpen()
    {
        QFETCH(QString, role);
        QFETCH(QColor, color);
        QJsonObject member = memberJson(1, role, u"Ravi Kumar"_s);
        // A slash and a blank in the id show whether it gets encoded: left raw, the slash would
        // split the id into two path segments.
        member.insert(u"userId"_s, u"a/b c"_s);
        serveMembers(QJsonArray{member});
        openApp();
        m_app.router->go(u"/team"_s);
        auto *page = qobject_cast<TeamPage *>(m_app.router->currentPage());
        QVERIFY(page);
        // The page exists as soon as the router has moved, but its members arrive with the reply,
        // so the card has to be waited for.
        QTRY_COMPARE(page->memberCards().size(), 1);
        TeamMemberCard *card = page->memberCards().first();
        const QList<TeamTag *> tags = card->findChildren<TeamTag *>();
        // The role comes first among the tags; the check on the size guards the first() calls and
        // asks for at least one tag besides it.
        QVERIFY(tags.size() >= 2);
        QCOMPARE(tags.first()->text(), role);
        QCOMPARE(tags.first()->color(), color);
        QCOMPARE(card->avatar()->initial(), u"R"_s);

        QAccessibleInterface *iface = accessible(card);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), u"Ravi Kumar, "_s + role);
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
        // The route is set before the press, because the press opens the detail page, which starts
        // its own load.
        m_backend.on(u"GET"_s, u"/teams/members/*"_s, detailsText("{\"name\":\"Ravi Kumar\"}"));
        actions->doAction(QAccessibleActionInterface::pressAction());
        // The id travels as one segment, in the route and in the request.
        QTRY_COMPARE(m_app.router->location(), u"/team/member/a%2Fb%20c"_s);
        // The pattern also matches the list's own "/teams/members": wait for the member's read.
        const auto memberRead = [this] {
            for (const FakeRequest &r : m_backend.requests()) {
                if (r.target.startsWith("/teams/members/"))
                    return r.target;
            }
            return QByteArray();
        };
        QTRY_VERIFY(!memberRead().isEmpty());
        QCOMPARE(memberRead(), QByteArray("/teams/members/a%2Fb%20c"));
    }

    // One column up to 839 px, two side by side from 840.
    void columnsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("839") << 839 << 1;
        QTest::newRow("840") << 840 << 2;
    }
    void columnsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        serveMembers(membersOf({u"ADMIN"_s, u"MEMBER"_s, u"MEMBER"_s}));
        TeamPage *page = openTeamPage(QSize(width, 700));
        QVERIFY(page);
        // Makes sure the page really got the width asked for; otherwise the column count would be
        // checked on the wrong side of the limit.
        QCOMPARE(page->width(), width);
        QCOMPARE(page->columns(), columns);
        const QList<TeamMemberCard *> cards = page->memberCards();
        QTRY_VERIFY(cards.at(1)->isVisible());
        // Equal top edges mean that the first two cards share a row. Three members are served, so
        // both indexes exist.
        const bool sideBySide = cards.at(0)->geometry().top() == cards.at(1)->geometry().top();
        QCOMPARE(sideBySide, columns == 2);
        if (sideBySide)
            QCOMPARE(cards.at(0)->width(), cards.at(1)->width());
    }

    // 45 members in pages of 20: a view the list overflows asks for the next page only near its
    // end; one the first pages do not fill goes on by itself. Both stop after the last page.
    void pagesLoadToTheEnd_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("short view, scrolled") << 500 << true;
        QTest::newRow("tall view, never scrolled") << 6000 << false;
    }
    void pagesLoadToTheEnd()
    {
        QFETCH(int, height);
        QFETCH(bool, scrolls);
        QStringList roles;
        // The roles repeat in threes, which gives 15 members of each over the 45.
        for (int i = 0; i < 45; ++i)
            roles << (i % 3 == 0 ? u"ADMIN"_s : i % 3 == 1 ? u"MEMBER"_s : u"VIEWER"_s);
        serveMembers(membersOf(roles));
        TeamPage *page = openTeamPage(QSize(900, height));
        QVERIFY(page);
        QScrollBar *bar = page->scrollArea()->verticalScrollBar();
        if (scrolls) {
            // Nothing has been scrolled yet, so once the network is quiet page 1 has to be the
            // sole request. Without this wait a second page asked for too early could slip past
            // the check.
            QVERIFY(settleNetwork(m_backend));
            QCOMPARE(pagesAsked(m_backend), QStringList{u"1/20"_s});
            QCOMPARE(page->memberCards().size(), 20);
            // Two rounds are enough to go from 20 to 40 to 45 members; the third is spare, for a
            // round in which the scroll started no load.
            for (int round = 0; round < 3 && page->members().count() < 45; ++round) {
                // The bar has a range only after the new cards have been laid out. Setting it to a
                // maximum of 0 would not scroll at all.
                QTRY_VERIFY(bar->maximum() > 0);
                bar->setValue(bar->maximum());
                const int before = page->members().count();
                // A round ends when rows were added or when no load is running. The second
                // condition matters if the load was over before the count was taken, as the count
                // would then not grow any more.
                QTRY_VERIFY(page->members().count() > before ||
                            page->members().state() != ListModelBase::State::loadingMore);
            }
        }
        QTRY_COMPARE(page->memberCards().size(), 45);
        QVERIFY(settleNetwork(m_backend));
        // Reaching 45 cards does not show that the list stops, so the network is left to settle
        // first and a request for a page 4 would appear here. The extra parentheses keep the
        // commas inside the braces from being read as macro arguments.
        QCOMPARE(pagesAsked(m_backend), (QStringList{u"1/20"_s, u"2/20"_s, u"3/20"_s}));
        QCOMPARE(cardIds(*page).last(), u"m45"_s);
        QCOMPARE(statTexts(*page).first(), u"Total 45"_s);
    }

    // A pull while page 2 is still on its way starts a new list: the late page 2 of the old
    // one is not appended to it.
    void refreshDropsALatePage()
    {
        QStringList roles;
        for (int i = 0; i < 30; ++i)
            roles << u"MEMBER"_s;
        // The array is shared between the test and the route, so replacing its contents further
        // down changes what later requests are answered with.
        auto current = std::make_shared<QJsonArray>(membersOf(roles));
        m_backend.on(u"GET"_s, u"/teams/members"_s, [current](const FakeRequest &r) {
            // The body is built when the request comes in and only its sending is delayed. The
            // late page 2 therefore still carries the old members, even though the array has been
            // swapped by the time it is sent.
            FakeResponse answer = pageOf(*current, r);
            if (r.queryValue(u"page"_s) == u"2")
                answer.withDelay(1500);
            return answer;
        });
        TeamPage *page = openTeamPage(QSize(900, 500));
        QVERIFY(page);
        QScrollBar *bar = page->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // Of the 30 members, 20 are in the first page and overflow the 500 px window; going to the
        // end asks for the other 10, whose answer is held back for 1.5 seconds.
        bar->setValue(bar->maximum());
        QTRY_COMPARE(page->members().state(), ListModelBase::State::loadingMore);
        QVERIFY(page->loadingMoreRow()->isVisible());

        // The team changed meanwhile: three other people.
        QJsonArray fresh;
        // The ids start at "m100", clear of the old "m1" to "m30", so a single old row in the new
        // list would be seen. Three members fit on one page, so the new list asks for nothing
        // beyond page 1.
        for (int i = 0; i < 3; ++i)
            fresh.append(memberJson(100 + i, u"ADMIN"_s));
        *current = fresh;
        // The first page and the new one are answered at once, the old page 2 last.
        int served = 1;
        // The counter starts at 1 because the first page was answered before this connection was
        // made. Answers to the shell's or other paths add nothing.
        connect(&m_backend, &FakeBackend::requestServed, page,
                [&](const QString &, const QString &path, int) { served += path == u"/teams/members"_s ? 1 : 0; });
        // The pull counts as a refresh only while the list is at its top, so the bar has to go
        // back there first.
        bar->setValue(0);
        pullDown(page->scrollArea()->viewport());
        QTRY_COMPARE(cardIds(*page), (QStringList{u"m100"_s, u"m101"_s, u"m102"_s}));
        // Three requests in all: the old page 1, the old page 2 that is still waiting, and the new
        // page 1.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/teams/members"_s).size(), 3);
        // The old page 2 is answered after the new first page; once it is in, the list stays.
        QTRY_VERIFY_WITH_TIMEOUT(served >= 3, 5000);
        QVERIFY(settleNetwork(m_backend));
        // The same ids as before the late answer came in. Compared only once, before that answer,
        // they would prove nothing about it.
        QCOMPARE(cardIds(*page), (QStringList{u"m100"_s, u"m101"_s, u"m102"_s}));
        QCOMPARE(statTexts(*page), (QStringList{u"Total 3"_s, u"Admins 3"_s, u"Members 0"_s}));
        QCOMPARE(page->members().state(), ListModelBase::State::loaded);
    }

    // No members: the empty view. A first load whose step throws: the error and "Try Again",
    // which loads afresh.
    void emptyAndFailedFirstLoad()
    {
        serveMembers(QJsonArray());
        TeamPage *page = openTeamPage();
        QVERIFY(page);
        QCOMPARE(page->shown(), TeamPage::Shown::empty);
        QVERIFY(readTexts(m_root.get()).contains(u"No team members"_s));
        QVERIFY(readTexts(m_root.get()).contains(u"Invite team members to collaborate on your campaigns"_s));

        // The count is held through a shared pointer, so copies of the fetch function made by the
        // page's model count together: the first call fails and the following ones succeed.
        auto calls = std::make_shared<int>(0);
        auto fetch = [calls](ListQuery, QObject *) -> QCoro::Task<ListPage<TeamMember>> {
            // The co_return below makes the lambda a coroutine, so the exception is kept in the
            // returned task and reaches whoever awaits it, not the code that made the call.
            if (++*calls == 1)
                throw std::runtime_error("the members could not be read");
            ListPage<TeamMember> out;
            out.items = {TeamMember::fromJson(memberJson(1, u"ADMIN"_s))};
            co_return out;
        };
        // Opening this page destroys the empty one above, and from here on m_root holds the
        // failing page, which is the one the texts are read from.
        auto *failing = show<TeamPage>(QSize(900, 700), test::services(), ListModel<TeamMember>::Fetch(fetch));
        QVERIFY(failing);
        QTRY_COMPARE(failing->shown(), TeamPage::Shown::error);
        QVERIFY(readTexts(m_root.get()).contains(u"Failed to load team members"_s));
        QVERIFY(failing->retryButton()->isVisible());
        QCOMPARE(accessible(failing->retryButton())->text(QAccessible::Name), u"Try Again"_s);
        QTest::mouseClick(failing->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(failing->shown(), TeamPage::Shown::content);
        QCOMPARE(cardIds(*failing), QStringList{u"m1"_s});
    }

    // ---- a member's page ----

    // Counted permissions by area, areas in the order they first occur in the reply, labels from
    // the display names; values that are no boolean are dropped; none at all: no section.
    void permissionAreas_data()
    {
        QTest::addColumn<QByteArray>("permissions");
        QTest::addColumn<QStringList>("areas");
        QTest::addColumn<QStringList>("cards");

        // The string value of "x" is left out entirely. "notes_view" has no display name, so its
        // card falls back to the key itself, whereas "goals_view" has a name but no area of its
        // own and lands under "Other".
        QTest::newRow("mixed") << QByteArray(R"({"team_view":true,"notes_view":false,"goals_view":true,"x":"yes"})")
                               << QStringList{u"Team"_s, u"Notes & Files"_s, u"Other"_s}
                               << QStringList{u"View Team: granted"_s, u"notes_view: not granted"_s,
                                              u"View Goals: granted"_s};
        // The number 1 is no boolean either, so both entries are dropped and nothing is left to
        // show.
        QTest::newRow("no booleans") << QByteArray(R"({"a":"yes","b":1})") << QStringList() << QStringList();

        // 55 keys: the table's in its own order from the back, then others.
        const QStringList known{u"messaging_view"_s,      u"research_view"_s,
                                u"research_management"_s, u"prompts_view"_s,
                                u"prompts_management"_s,  u"mandates_view"_s,
                                u"mandates_management"_s, u"leader_support_manage"_s,
                                u"leader_support_view"_s, u"leaders_view"_s,
                                u"digest_view"_s,         u"supporters_view"_s,
                                u"contact_lists_view"_s,  u"contacts_view"_s,
                                u"contacts_management"_s, u"ai_chat"_s,
                                u"files_view"_s,          u"files_management"_s,
                                u"notes_view"_s,          u"notes_management"_s,
                                u"social_media_view"_s,   u"social_media_management"_s,
                                u"analytics_access"_s,    u"analytics_export"_s,
                                u"analytics_view"_s,      u"calendar_view"_s,
                                u"calendar_management"_s, u"task_view"_s,
                                u"task_management"_s,     u"team_view"_s,
                                u"team_management"_s,     u"content_approval"_s,
                                u"content_management"_s};
        QByteArray big = "{";
        QStringList cards;
        for (int i = 0; i < 55; ++i) {
            // The table gives the first 33 keys, and the remaining 22 are named "extra_33" to
            // "extra_54"; those fall under "Other", the last area expected.
            const QString key = i < known.size() ? known.at(i) : u"extra_"_s + QString::number(i);
            if (i)
                big += ',';
            // Odd positions are granted. From 0 to 54 these are 1, 3, up to 53, which makes the 27
            // granted cards checked in the test.
            big += '"' + key.toUtf8() + "\":" + (i % 2 ? "true" : "false");
        }
        big += '}';
        QTest::newRow("55 keys") << big
                                 << QStringList{u"Messaging"_s, u"Research"_s,      u"Prompts"_s,      u"Decisions"_s,
                                                u"Leaders"_s,   u"Digests"_s,       u"Supporters"_s,   u"Contacts"_s,
                                                u"AI"_s,        u"Notes & Files"_s, u"Social Media"_s, u"Analytics"_s,
                                                u"Calendar"_s,  u"Tasks"_s,         u"Team"_s,         u"Content"_s,
                                                u"Other"_s}
                                 << QStringList();
    }
    void permissionAreas()
    {
        QFETCH(QByteArray, permissions);
        QFETCH(QStringList, areas);
        QFETCH(QStringList, cards);
        m_backend.on(u"GET"_s, u"/teams/members/:userId"_s,
                     detailsText("{\"name\":\"Ravi\",\"permissions\":" + permissions + "}"));
        TeamMemberDetailPage *page = openDetail(u"m1"_s);
        QVERIFY(page);
        QCOMPARE(page->shown(), TeamMemberDetailPage::Shown::content);
        QStringList shownAreas;
        QStringList shownCards;
        int granted = 0;
        int all = 0;
        // The lists are compared in the order in which findChildren() returns the widgets. It
        // follows the order of the children, so the page has to create areas and cards in the
        // order they are shown.
        for (QWidget *w : page->contentView()->findChildren<QWidget *>()) {
            // The cast is unchecked, so a widget with this object name has to be a QLabel.
            if (w->objectName() == u"teamPermissionArea"_s)
                shownAreas << static_cast<QLabel *>(w)->text();
            if (w->objectName() == u"teamPermissionCard"_s) {
                shownCards << w->accessibleName();
                ++all;
                // A card without this property would yield an invalid QVariant and count as not
                // granted.
                granted += w->property("granted").toBool() ? 1 : 0;
            }
        }
        QCOMPARE(shownAreas, areas);
        // The heading has to be there exactly when at least one area is expected.
        QCOMPARE(readTexts(page).contains(u"Permissions"_s), !areas.isEmpty());
        if (!cards.isEmpty())
            QCOMPARE(shownCards, cards);
        // The length picks out the row with 55 keys; the other two replies are well below 200
        // bytes.
        if (permissions.size() > 200) {
            QCOMPARE(all, 55);
            QCOMPARE(granted, 27);
        }
    }

    // The header's tags: role by its display name in the role colour (absent: "Team Member"),
    // the status, "Joined" with month and year when the date parses; four task counts by
    // formatTaskStatus, zeros where absent.
    void headerAndTaskSummary_data()
    {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("counts");
        // The two raw literals join into one JSON object. A day in the middle of the month stays
        // in March in any time zone, so "Joined Mar 2025" does not depend on where the test runs.
        // "pending" is shown as "Not started", and the two states missing from the reply count as
        // 0.
        QTest::newRow("joined March 2025")
            << QByteArray(R"({"name":"Ravi","role":"ADMIN","status":"ACTIVE","isPrimary":true,)"
                          R"("joinedAt":"2025-03-15T10:00:00Z","tasksByStatus":{"total":5,"pending":2}})")
            << QStringList{u"Administrator"_s, u"ACTIVE"_s, u"PRIMARY"_s, u"Joined Mar 2025"_s}
            << QStringList{u"Total: 5"_s, u"Not started: 2"_s, u"Working on it: 0"_s, u"Done: 0"_s};
        // "soon" does not parse as a date, so there is no "Joined" tag, and without "isPrimary"
        // there is no "PRIMARY" tag. A list in place of the counts object is read as no counts at
        // all. The status is shown as written.
        QTest::newRow("no role, bad date, counts as a list")
            << QByteArray(R"({"name":"Ravi","status":"away","joinedAt":"soon","tasksByStatus":[1,2]})")
            << QStringList{u"Team Member"_s, u"away"_s}
            << QStringList{u"Total: 0"_s, u"Not started: 0"_s, u"Working on it: 0"_s, u"Done: 0"_s};
    }
    void headerAndTaskSummary()
    {
        QFETCH(QByteArray, details);
        QFETCH(QStringList, tags);
        QFETCH(QStringList, counts);
        m_backend.on(u"GET"_s, u"/teams/members/:userId"_s, detailsText(details));
        TeamMemberDetailPage *page = openDetail(u"m1"_s);
        QVERIFY(page);
        QStringList shownTags;
        for (TeamTag *tag : page->contentView()->findChildren<TeamTag *>())
            shownTags << tag->text();
        QCOMPARE(shownTags, tags);
        // The role tag comes first. The row without a role expects the member colour here, not a
        // neutral one.
        const QColor roleColour = page->contentView()->findChildren<TeamTag *>().first()->color();
        QCOMPARE(roleColour,
                 tags.first() == u"Administrator"_s ? TeamPagesStyle::adminColor() : TeamPagesStyle::memberColor());
        QStringList shownCounts;
        for (TeamStatCard *card : page->contentView()->findChildren<TeamStatCard *>())
            shownCounts << card->accessibleName();
        QCOMPARE(shownCounts, counts);
        QCOMPARE(page->title(), u"Ravi"_s);
    }

    // What the assistant is told: nothing before the details are in; then "id" first and only
    // the keys present and not null, in their order.
    void screenContextKeys_data()
    {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<QStringList>("keys");
        // The reply lists its keys in the opposite order, which shows that the order expected here
        // is the page's own and not that of the reply.
        QTest::newRow("all") << QByteArray(R"({"email":"r@x","status":"ACTIVE","role":"ADMIN","name":"Ravi"})")
                             << QStringList{u"id"_s, u"name"_s, u"role"_s, u"status"_s, u"email"_s};
        // "name" is present but null and is left out, and "phone" is not among the keys passed on.
        QTest::newRow("nulls and gaps") << QByteArray(R"({"name":null,"role":"VIEWER","phone":"1"})")
                                        << QStringList{u"id"_s, u"role"_s};
        QTest::newRow("none") << QByteArray("{}") << QStringList{u"id"_s};
    }
    void screenContextKeys()
    {
        QFETCH(QByteArray, details);
        QFETCH(QStringList, keys);
        // The delay keeps the page loading while the first snapshot is asked for. For the same
        // reason the page is opened with show(), as openDetail() would wait until the details are
        // in.
        m_backend.on(u"GET"_s, u"/teams/members/:userId"_s, detailsText(details).withDelay(300));
        TeamMemberDetailPage *page = show<TeamMemberDetailPage>(QSize(900, 700), test::services(), u"m7"_s);
        QVERIFY(page);
        QVERIFY(!page->screenContext()->buildSnapshot());
        QTRY_COMPARE(page->shown(), TeamMemberDetailPage::Shown::content);
        const std::optional<ScreenSnapshot> snapshot = page->screenContext()->buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, u"team.detail"_s);
        QCOMPARE(snapshot->modules.size(), 1);
        const ScreenSnapshotModule &module = snapshot->modules.first();
        QCOMPARE(module.title, u"This team member"_s);
        QCOMPARE(module.itemCount, 1);
        // None of the replies contains an id, so "m7" has to come from the user id the page was
        // opened with.
        QCOMPARE(module.envelope.value(u"id"_s).toString(), u"m7"_s);
        QCOMPARE(QStringList(module.envelope.keys()).size(), keys.size());
        for (const QString &key : keys)
            QVERIFY2(module.envelope.contains(key), qPrintable(key));
        // In the order the assistant reads them.
        QCOMPARE(module.toJson().value(u"envelope"_s).keys(), keys);
        QCOMPARE(page->serialize(page->details().value()).keys().size(), keys.size());
    }

    // A failed or empty answer: "Member not found"; "Try Again" loads again.
    void notFoundAndTryAgain()
    {
        // This reply says "error" and has no data. The title then falls back to "Member Details",
        // and no edit is offered for a member that was not loaded.
        m_backend.on(u"GET"_s, u"/teams/members/:userId"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}}));
        TeamMemberDetailPage *page = openDetail(u"m1"_s);
        QVERIFY(page);
        QCOMPARE(page->shown(), TeamMemberDetailPage::Shown::error);
        QCOMPARE(page->error(), std::optional<QString>(u"Member not found"_s));
        QCOMPARE(page->title(), u"Member Details"_s);
        QVERIFY(!page->offersEdit());

        // The failing route is removed before the good one is added, so that the retry cannot be
        // answered by the old one.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/teams/members/:userId"_s, detailsText(R"({"name":"Ravi"})"));
        QVERIFY(page->retryButton()->isVisible());
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(page->shown(), TeamMemberDetailPage::Shown::content);
        QCOMPARE(page->title(), u"Ravi"_s);

        // A pull at the top loads again and shows what changed.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/teams/members/:userId"_s, detailsText(R"({"name":"Ravi Menon"})"));
        // The wheel events go to the parent of the content view, not to the content itself.
        pullDown(page->contentView()->parentWidget());
        QTRY_COMPARE(page->title(), u"Ravi Menon"_s);
    }

    // "Edit" needs team management: a member who may only view the team neither sees it nor
    // gets through to the edit route. With it, "Edit" opens the edit page and the details load
    // again when it closes.
    void editNeedsTeamManagement()
    {
        m_backend.on(u"GET"_s, u"/teams/members/:userId"_s, detailsText(R"({"name":"Ravi","role":"MEMBER"})"));
        openApp();
        SessionTeamMembership viewer = teamMembership(flags({u"team_view"_s}));
        // Blocks until the switch is complete, so the permissions of the new team are in force
        // before the route is opened.
        QCoro::waitFor(m_app.scope->teamContext().setCurrentTeam(viewer.leaderId, viewer));
        m_app.router->go(u"/team/member/m1"_s);
        auto *page = qobject_cast<TeamMemberDetailPage *>(m_app.router->currentPage());
        QVERIFY(page);
        QTRY_COMPARE(page->shown(), TeamMemberDetailPage::Shown::content);
        // A missing button proves something only when the page is done, so pending events are
        // worked off before the two checks.
        drainEvents();
        QVERIFY(!page->offersEdit());
        QVERIFY(!m_app.window->findChild<QWidget *>(u"teamMemberEdit"_s));

        // Goes straight to the address, past the hidden button: the route refuses by itself,
        // sending the user to the dashboard and raising a toast.
        m_app.router->go(u"/team/member/m1/edit"_s);
        QCOMPARE(m_app.router->location(), u"/dashboard"_s);
        QTRY_COMPARE(m_host.toastsTitled(u"Access denied"_s), 1);

        SessionTeamMembership manager = teamMembership(flags({u"team_view"_s, u"team_management"_s}));
        QCoro::waitFor(m_app.scope->teamContext().setCurrentTeam(manager.leaderId, manager));
        m_app.router->go(u"/team"_s);
        m_backend.on(u"GET"_s, u"/teams/members"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}}));
        // Pushed, not gone to, so the team list stays below the member's page. The pointer has to
        // be fetched again, because the earlier page belonged to a location that has since been
        // left.
        m_app.router->push(u"/team/member/m1"_s);
        page = qobject_cast<TeamMemberDetailPage *>(m_app.router->currentPage());
        QVERIFY(page);
        QTRY_COMPARE(page->shown(), TeamMemberDetailPage::Shown::content);
        QVERIFY(page->offersEdit());
        QAbstractButton *edit = nullptr;
        // The search is repeated on each poll and its result stays in the pointer, so once the
        // check passes it refers to a button that exists and is visible.
        QTRY_VERIFY((edit = m_app.window->findChild<QAbstractButton *>(u"teamMemberEdit"_s)) && edit->isVisible());
        QCOMPARE(accessible(edit)->text(QAccessible::Name), u"Edit"_s);
        // The log still holds the loads from earlier in this test, so the reload is recognised by
        // one request more than before the click, not by a fixed number.
        const int loadsBefore = int(m_backend.requestsTo(u"GET"_s, u"/teams/members/:userId"_s).size());
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_COMPARE(m_app.router->location(), u"/team/member/m1/edit"_s);
        QVERIFY(m_app.router->pop());
        QCOMPARE(m_app.router->location(), u"/team/member/m1"_s);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/teams/members/:userId"_s, loadsBefore + 1));
    }

    // ---- the team choice ----

    // One card per membership in order, with role, count and "Primary"; none: the empty view.
    void selectorShowsTheTeams()
    {
        SessionContext session = operatorSession();
        session.hasOwnWorkspace = false;
        // Three permissions are granted here but the card is expected to say 2, and the second
        // team, with "ai_chat" alone, says 0: "ai_chat" is not counted.
        SessionTeamMembership a = teamMembership(flags({u"team_view"_s, u"task_view"_s, u"ai_chat"_s}));
        a.leaderId = u"L1"_s;
        a.leaderName = u"Riverside Kitchen"_s;
        // In contrast to the members list, the lower case "admin" is turned into "Administrator"
        // here. "OWNER" has no display name and is shown as written.
        a.role = u"admin"_s;
        a.isPrimary = true;
        SessionTeamMembership b = teamMembership(flags({u"ai_chat"_s}));
        b.leaderId = u"L2"_s;
        // Without a leader name the accessible name begins with the comma, and the tile falls back
        // to the letter "T".
        b.leaderName = QString();
        b.role = u"OWNER"_s;
        session.teamMemberships = QList<SessionTeamMembership>{a, b};
        auto *page = show<TeamSelectorPage>(QSize(900, 700), session);
        QVERIFY(page);
        QCOMPARE(page->cards().size(), 2);
        QCOMPARE(accessible(page->cards().at(0))->text(QAccessible::Name),
                 u"Riverside Kitchen, Administrator, 2 permissions, Primary"_s);
        QCOMPARE(accessible(page->cards().at(1))->text(QAccessible::Name), u", OWNER, 0 permissions"_s);
        QCOMPARE(page->cards().at(1)->findChild<QWidget *>(u"teamSelectorTile"_s)->accessibleName(), u"T"_s);
        QVERIFY(readTexts(page).contains(u"Select Team"_s));
        QVERIFY(readTexts(page).contains(u"Choose which team you want to work with"_s));

        // Empties the optional itself, so the session has no membership list at all, as opposed to
        // an empty one. The title has to stay even then.
        session.teamMemberships.reset();
        auto *empty = show<TeamSelectorPage>(QSize(900, 700), session);
        QVERIFY(empty && empty->emptyView());
        QVERIFY(readTexts(empty).contains(u"No Teams Available"_s));
        QVERIFY(readTexts(empty).contains(u"Select Team"_s));
    }

    // Choosing a team forgets what was cached for the team before, then makes it current and
    // goes home; a switch that throws leaves the page where it was.
    void selectorSwitchesClean_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("switch") << false;
        QTest::newRow("switch throws") << true;
    }
    void selectorSwitchesClean()
    {
        QFETCH(bool, throws);
        // Puts a members list into the cache under the service's own key and waits until it is
        // stored. The check after it matters: without a proven entry, finding none later would not
        // show that the switch removed it.
        QCoro::waitFor(DataCache::getOrFetch(
            TeamService::membersCacheKey,
            []() -> QCoro::Task<QJsonValue> { co_return QJsonValue(QJsonArray{memberJson(1, u"ADMIN"_s)}); }, 300));
        QVERIFY(Preferences::contains(TeamService::membersCacheKey + u"_data"_s));

        SessionContext session = operatorSession();
        session.hasOwnWorkspace = false;
        SessionTeamMembership a = teamMembership(flags({u"team_view"_s}));
        a.leaderId = u"L1"_s;
        a.leaderName = u"First"_s;
        SessionTeamMembership b = a;
        b.leaderId = u"L2"_s;
        b.leaderName = u"Second"_s;
        session.teamMemberships = QList<SessionTeamMembership>{a, b};
        auto *page = show<TeamSelectorPage>(QSize(900, 700), session);
        QVERIFY(page);
        TeamContextViewModel &team = m_scope->teamContext();
        // Stays empty if the team never changes, so the comparison with false below fails in that
        // case as well, not just when the cache is still there.
        std::optional<bool> cacheAtSwitch;
        // The slot runs directly inside the signal, at the moment the team changes. It records
        // whether the cached list was already gone by then, and in the second row its exception
        // travels back through the emitting call, which makes the switch itself fail.
        connect(&team, &TeamContextViewModel::changed, page, [&] {
            cacheAtSwitch = Preferences::contains(TeamService::membersCacheKey + u"_data"_s);
            if (throws)
                throw std::runtime_error("preferences not writable");
        });
        QSignalSpy finished(page, &TeamSelectorPage::selectionFinished);
        QTest::mouseClick(page->cards().at(1), Qt::LeftButton);
        // selectionFinished is expected exactly once, whether the switch worked or not; its first
        // argument tells which.
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(cacheAtSwitch, std::optional<bool>(false));
        QCOMPARE(finished.first().first().toBool(), !throws);
        // After a failed switch no location may have been requested.
        QCOMPARE(m_host.locations, throws ? QStringList() : QStringList{u"/team-member-home"_s});
        QVERIFY(page->isVisible());
        if (!throws) {
            // The choice has to be both current in the model and written to the preferences.
            QCOMPARE(team.currentLeaderId(), std::optional<QString>(u"L2"_s));
            QCOMPARE(Preferences::getString(TeamContextViewModel::lastLeaderIdKey), std::optional<QString>(u"L2"_s));
        }
    }

    // ---- pictures in both themes ----

    // The devbackend's team: 45 members over three roles with pictures (one missing), details
    // with permissions and task counts, and a user in three teams.
    void devbackendTeam()
    {
        // Declared before the guard below and therefore destroyed after it: the base URLs point to
        // the shared backend again before this one goes away, also when a check returns early.
        FakeBackend dev;
        installTaskRoutes(dev, u"demo-user-1"_s);
        QVERIFY(dev.listen());
        // The origin is read after listen(), once the server is up.
        EnvConfig::setAllBaseUrlsForTesting(dev.origin());
        const auto restore = qScopeGuard([this] { EnvConfig::setAllBaseUrlsForTesting(m_backend.origin()); });
        // At 8000 px the view is too tall for the first pages to fill, so the remaining ones load
        // without scrolling.
        TeamPage *page = show<TeamPage>(QSize(1000, 8000), test::services());
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->memberCards().size(), 45, 10000);
        const QStringList stats = statTexts(*page);
        // Four cards mean that "Viewers" is among them, as it appears only when there is at least
        // one viewer.
        QCOMPARE(stats.size(), 4);
        QCOMPARE(stats.first(), u"Total 45"_s);
        int withPicture = 0;
        for (const TeamMember &m : page->members().rows())
            withPicture += m.avatar ? 1 : 0;
        QVERIFY(withPicture > 1);
        const std::optional<QJsonObject> ravi =
            QCoro::waitFor(test::services().team().getTeamMemberDetails(nullptr, u"member-ravi"_s));
        QVERIFY(ravi);
        QVERIFY(ravi->value(u"permissions"_s).toObject().size() > 10);
        QVERIFY(ravi->value(u"tasksByStatus"_s).isObject());
    }
};

// Supplies main() with an application object and runs the test class. The include after it is
// needed because a class with Q_OBJECT defined in a .cpp file has its generated meta-object code
// compiled in that same file.
QTEST_MAIN(TeamPagesTest)
#include "tst_team_pages.moc"
