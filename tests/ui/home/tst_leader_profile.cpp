/*
 * Drives the profile page against a fake HTTP backend and checks what it requests, shows and
 * saves. A test first registers its routes and, if needed, picks another session; openProfile()
 * then installs that session, opens the app window, navigates by router and waits until the
 * profile and decision loads are over. Backend, UI host, window and chosen session are members
 * shared by the tests, while caches, toasts and preferences are process-wide, so init() and
 * cleanup() reset them around every test row. Routes must be registered before the page opens,
 * since openProfile() returns only after the first reads.
 */
#include "app/root_scope.h"
#include "app_window.h"
#include "fake_backend.h"
#include "features/home/profile_page.h"
#include "features/home/profile_parts.h"
#include "features/profile/competitors_section.h"
#include "features/profile/instructions_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_text_field.h"
#include "kit/glyph_button.h"
#include "kit/icon_grid.h"
#include "kit/toast_queue.h"
#include "platform/preferences.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/auth/session_context_cache.h"
#include "services/http/data_cache.h"
#include "test_env.h"
#include "test_records.h"
#include "view_models/team_context_view_model.h"

#include <QPlainTextEdit>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Leader and operator get the same id, and the join date is fixed. Two memberships in one session
// therefore differ in id, name, primary flag and permissions only, so a choice between them can't
// come from the date.
SessionTeamMembership membership(const QString &leaderId, const QString &name, bool primary,
                                 const QJsonObject &permissions = {})
{
    SessionTeamMembership m = test::teamMembership(TeamMemberPermissions::fromJson(permissions));
    m.leaderId = leaderId;
    m.operatorId = leaderId;
    m.leaderName = name;
    m.isPrimary = primary;
    m.joinedAt = QDateTime(QDate(2026, 2, 1), QTime(10, 0), Qt::UTC);
    return m;
}

// Turns the operator session into one that has no workspace of its own, only the given teams. The
// order of the list is kept, and it matters: without a primary membership the first one is
// expected to be used.
SessionContext memberSession(const QList<SessionTeamMembership> &teams)
{
    SessionContext session = test::operatorSession();
    session.hasOwnWorkspace = false;
    session.teamMemberships = teams;
    return session;
}

// The condition has 81 characters, one more than a preview shows, so a preview of such a record
// has to cut it.
QJsonObject decision(const QString &id, const QString &description, const QString &status)
{
    return {{u"id"_s, id},
            {u"description"_s, description},
            {u"status"_s, status},
            {u"priority"_s, u"HIGH"_s},
            {u"condition"_s, QString(81, u'c')},
            {u"action"_s, u"Thank them"_s}};
}

// The pagination block is fixed and claims a total of 4 even when the item list is empty. Tests
// with no items still expect the empty state, so the page has to go by the items and not by the
// total.
FakeResponse decisionsAnswer(const QJsonArray &items)
{
    return FakeResponse::json(QJsonObject{
        {u"status"_s, u"success"_s},
        {u"data"_s, QJsonObject{{u"items"_s, items},
                                {u"pagination"_s, QJsonObject{{u"page"_s, 1}, {u"limit"_s, 3}, {u"total"_s, 4}}}}}});
}

// Reads the process-wide queue without removing anything, so a title stays visible to later checks
// until the queue drops it or cleanup() clears it.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title;
    return out;
}

} // namespace

// The leader profile against the fake backend: which profile it reads, its sections and gates,
// the decision previews, the prompt editor's save and the swipe home.
class LeaderProfileTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    test::AppWindow m_app;

    // Matches the path exactly and leaves the query out of the comparison, so a read of /decisions
    // with page and limit still counts as /decisions. Results keep the order in which the backend
    // recorded them.
    QList<FakeRequest> requestsTo(const QString &method, const QString &path) const
    {
        QList<FakeRequest> out;
        for (const FakeRequest &r : m_backend.requests())
            if (r.method == method && r.path == path)
                out.append(r);
        return out;
    }

    // The session the next window will start with. serveSession() only stores it here; nothing
    // reaches the services until holdSession() runs.
    SessionContext m_session;

    void serveSession(const SessionContext &session) { m_session = session; }
    // Puts the same session into the auth service and behind /auth/me, so a refresh from the
    // backend can't replace the session in memory with a different one.
    void holdSession()
    {
        AuthService::instance().setSessionContextForTesting(m_session);
        m_backend.on(u"GET"_s, u"/auth/me"_s, test::sessionAnswer(m_session));
    }

    // Registers the three reads of an ordinary profile. relevancePrompt is null so that tests can
    // see a null prompt become an empty text. A test with its own /decisions answer registers it
    // before calling this and relies on the earlier route taking precedence over the empty list
    // added here.
    void serveProfile(const QJsonObject &profile = {{u"name"_s, u"Maya Rao"_s}})
    {
        m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(profile));
        m_backend.on(u"GET"_s, u"/user/prompts"_s,
                     FakeResponse::json(QJsonObject{{u"tweetCreationPrompt"_s, u"Short and warm."_s},
                                                    {u"relevancePrompt"_s, QJsonValue::Null}}));
        m_backend.on(u"GET"_s, u"/decisions"_s, decisionsAnswer({}));
    }

    // Returns null when the window doesn't open or when no page with content exists once the wait
    // of up to 5 seconds ends, so callers check the pointer before using it.
    home::ProfilePage *openProfile(int width = 600)
    {
        // Has to come before the window opens, so that the app already starts with the session the
        // test chose.
        holdSession();
        if (!m_app.open({width, 900}))
            return nullptr;
        m_app.router->go(u"/unified-home/profile"_s);
        home::ProfilePage *page = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                // Looked up anew on each poll, because the router creates the page only after
                // go(). The profile and the decisions have separate loading flags, and both must
                // be down before a test counts requests.
                page = m_app.window->findChild<home::ProfilePage *>();
                return page && !page->isLoading() && !page->isLoadingDecisions() && page->content() &&
                       page->content()->isVisible();
            },
            5000);
        return page && page->content() ? page : nullptr;
    }

private Q_SLOTS:
    // Runs once, before the first test. If a check fails here, QTest skips the test functions
    // altogether.
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        m_backend.setRecording(true);
        AuthState::instance().setAuthenticated(true);
    }
    // Runs before every data row, not just once per function. Clearing the recorded requests makes
    // the exact counts below start at zero, and clearing the caches forces each row to read from
    // the backend instead of reusing the answer of the row before.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        DataCache::clearAll();
        SessionContextCache::clear();
        // The default is an operator with an own workspace; member tests replace it before they
        // open the page.
        serveSession(test::operatorSession());
    }
    // Also runs after a failed check, so an early return from a test leaves no window, toast or
    // stored leader id behind for the next one.
    void cleanup()
    {
        m_app.close();
        ToastQueue::instance()->clear();
        Preferences::remove(TeamContextViewModel::lastLeaderIdKey);
    }
    // The UI host is a member of this object, so the global pointer is cleared before the object
    // is destroyed.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }

    void eachPathReadsItsOwnProfile_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<bool>("primarySecond");
        QTest::addColumn<QString>("leader");
        QTest::newRow("own workspace") << false << false << QString();
        QTest::newRow("member: the primary membership") << true << true << u"leader-2"_s;
        QTest::newRow("member: else the first") << true << false << u"leader-1"_s;
    }
    void eachPathReadsItsOwnProfile()
    {
        QFETCH(bool, member);
        QFETCH(bool, primarySecond);
        QFETCH(QString, leader);
        // leader-1 is never primary here. With primarySecond set, leader-2 wins although it is
        // listed second; without it no membership is primary and the first, leader-1, is taken.
        if (member)
            serveSession(memberSession(
                {membership(u"leader-1"_s, u"Lena"_s, false), membership(u"leader-2"_s, u"Omar"_s, primarySecond)}));
        // The leader's own name is not set: the profile's stands in.
        m_backend.on(
            u"GET"_s, u"/user/context-for-llm"_s,
            FakeResponse::json(QJsonObject{
                {u"data"_s,
                 QJsonObject{{u"user"_s, QJsonObject{{u"name"_s, QJsonValue::Null}, {u"email"_s, u"l@x.test"_s}}},
                             {u"profile"_s,
                              QJsonObject{{u"name"_s, u"Studio North"_s}, {u"introduction"_s, u"We build."_s}}}}}}));
        serveProfile();
        home::ProfilePage *page = openProfile();
        QVERIFY(page);
        QCOMPARE(page->isMemberPath(), member);
        // The two reads exclude each other: the owner sends one to /user/profile and none for the
        // context, a member the reverse.
        QCOMPARE(requestsTo(u"GET"_s, u"/user/profile"_s).size(), member ? 0 : 1);
        QCOMPARE(requestsTo(u"GET"_s, u"/user/context-for-llm"_s).size(), member ? 1 : 0);
        if (member) {
            // The context answer is the same for both leaders, so the name on the page can't tell
            // which was chosen. The preference key can: for leader-2 it is
            // leader_context_leader-2_data.
            QVERIFY(Preferences::contains(u"leader_context_"_s + leader + u"_data"_s));
            QCOMPARE(page->displayName(), u"Studio North"_s);
        } else {
            QCOMPARE(page->displayName(), u"Maya Rao"_s);
        }
        // The backend names only two prompts, yet the map must hold all six keys. The count is
        // what shows this, since value() returns an empty string for a missing key just as for a
        // null prompt.
        QCOMPARE(page->prompts().keys().size(), 6);
        QCOMPARE(page->prompts().value(u"tweetCreationPrompt"_s), u"Short and warm."_s);
        QCOMPARE(page->prompts().value(u"relevancePrompt"_s), QString());
        // The profile is read once for both.
        QCOMPARE(requestsTo(u"GET"_s, u"/user/prompts"_s).size(), 1);
    }

    // The profile holds an email but no name. The initial has to come from the fallback name,
    // giving L, and not from the email, which would give X.
    void withoutANameTheLeaderStandsIn()
    {
        serveProfile(QJsonObject{{u"email"_s, u"x@y.test"_s}});
        home::ProfilePage *page = openProfile();
        QVERIFY(page);
        QCOMPARE(page->displayName(), u"Leader"_s);
        auto *avatar = qobject_cast<home::ProfileAvatar *>(page->avatarView());
        QVERIFY(avatar);
        QCOMPARE(avatar->initial(), u"L"_s);
        QVERIFY(!page->avatarHasPicture());
    }

    // The two rows sit on either side of the limit: 200 characters pass unchanged, while 201
    // become the first 200 plus three dots, 203 in all.
    void researchIsCutAfter200Characters_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("shown");
        QTest::newRow("200") << 200 << QString(200, u'r');
        QTest::newRow("201") << 201 << QString(200, u'r') + u"..."_s;
    }
    void researchIsCutAfter200Characters()
    {
        QFETCH(int, length);
        QFETCH(QString, shown);
        // The function is checked on its own before the page is opened, so a failure shows whether
        // the cut or its use in the card is wrong.
        QCOMPARE(home::ProfilePage::researchPreview(QString(length, u'r')), shown);
        serveProfile(QJsonObject{{u"name"_s, u"Maya"_s}, {u"researchContext"_s, QString(length, u'r')}});
        home::ProfilePage *page = openProfile();
        QVERIFY(page);
        auto *card = qobject_cast<home::ProfileTextCard *>(page->researchCard());
        QVERIFY(card);
        QCOMPARE(card->shownText(), shown);
        QVERIFY(!card->showsHint());
    }

    void fourDecisionsAskForThreeAndShowTwo()
    {
        // Registered ahead of serveProfile(), which adds an empty answer for the same path. The
        // fake returns four items although the page asks for three, so showing two is the page's
        // own limit.
        m_backend.on(u"GET"_s, u"/decisions"_s,
                     decisionsAnswer({decision(u"d 1/x"_s, u"Reply to 5-star reviews"_s, u"ACTIVE"_s),
                                      decision(u"d2"_s, u"Pause ads over budget"_s, u"PAUSED"_s),
                                      decision(u"d3"_s, u"Third"_s, u"ACTIVE"_s),
                                      decision(u"d4"_s, u"Fourth"_s, u"ARCHIVED"_s)}));
        serveProfile();
        home::ProfilePage *page = openProfile();
        QVERIFY(page);
        const QList<FakeRequest> reads = requestsTo(u"GET"_s, u"/decisions"_s);
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads.first().queryValue(u"page"_s), u"1"_s);
        QCOMPARE(reads.first().queryValue(u"limit"_s), u"3"_s);
        // Without a status filter the answer may hold paused and archived decisions as well, as it
        // does here.
        QVERIFY(!reads.first().query.hasQueryItem(u"status"_s));
        QCOMPARE(page->decisionPreviews().size(), 2);
        QCOMPARE(page->decisionsLink()->text(), u"View all decisions"_s);
        QAccessibleInterface *preview = QAccessible::queryAccessibleInterface(page->decisionPreviews().first());
        QCOMPARE(preview->text(QAccessible::Name), u"Reply to 5-star reviews"_s);
        QCOMPARE(preview->text(QAccessible::Description), u"Active, High priority"_s);
        auto *first = qobject_cast<home::DecisionPreview *>(page->decisionPreviews().first());
        // The 81 characters of the condition are cut to 80 plus dots, while the short action stays
        // whole.
        QCOMPARE(first->lines(), (QStringList{u"Reply to 5-star reviews"_s, u"IF: "_s + QString(80, u'c') + u"..."_s,
                                              u"THEN: Thank them"_s}));
        QTRY_VERIFY(page->decisionPreviews().first()->isVisible());
        // The id goes in as one encoded segment.
        QTest::mouseClick(page->decisionPreviews().first(), Qt::LeftButton);
        // Waits for the prefix only, so a wrongly encoded id fails at the comparison below, which
        // prints both strings, and not as a bare timeout.
        QTRY_VERIFY(m_app.router->location().startsWith(u"/decisions/"_s));
        QCOMPARE(m_app.router->location(), u"/decisions/d%201%2Fx"_s);
    }

    void aMemberWithoutMandatesSeesNoDecisionsButTheRest()
    {
        // Everything but the decisions is granted, so their section is the one that must be
        // missing while its neighbours stay.
        const QJsonObject granted{{u"research_view"_s, true},
                                  {u"social_media_view"_s, true},
                                  {u"content_management"_s, true},
                                  {u"prompts_view"_s, true}};
        serveSession(memberSession({membership(u"leader-1"_s, u"Lena"_s, true, granted)}));
        // Names the team that restoreFromStorage() is to make current below. cleanup() removes the
        // key again.
        Preferences::setValue(TeamContextViewModel::lastLeaderIdKey, u"leader-1"_s);
        m_backend.on(u"GET"_s, u"/user/context-for-llm"_s, FakeResponse::json(QJsonObject{}));
        serveProfile();
        // openProfile() isn't used here because the team context has to be restored between
        // opening the window and navigating to the page.
        holdSession();
        User user;
        user.id = u"u1"_s;
        // The signed-in user has another name than the leader, so Lena in the banner and on the
        // page can only come from the membership.
        user.name = u"Sam Okafor"_s;
        AuthService::instance().setCurrentUserForTesting(user);
        QVERIFY(m_app.open({600, 900}));
        // Runs the event loop until the coroutine is done, so the current team is settled before
        // the page is created.
        QCoro::waitFor(m_app.scope->teamContext().restoreFromStorage());
        QVERIFY(m_app.scope->teamContext().currentTeam());
        m_app.router->go(u"/unified-home/profile"_s);
        home::ProfilePage *page = nullptr;
        QTRY_VERIFY((page = m_app.window->findChild<home::ProfilePage *>()) && !page->isLoading() &&
                    !page->isLoadingDecisions());
        const QStringList captions = page->captions();
        QVERIFY(!captions.contains(u"WHAT SHOULD I DO AUTOMATICALLY?"_s));
        QVERIFY(captions.contains(u"WHAT MATTERS TO YOU"_s));
        QVERIFY(captions.contains(u"WHAT I KNOW ABOUT YOU"_s));
        QVERIFY(captions.contains(u"ARCHIVED"_s));
        QVERIFY(page->decisionPreviews().isEmpty());
        // The link must not exist at all for this member, whereas an owner without decisions still
        // gets one.
        QVERIFY(!page->decisionsLink());
        QVERIFY(page->findChild<CompetitorsSection *>());
        QVERIFY(page->banner());
        QCOMPARE(page->banner()->accessibleName(), u"Acting on behalf of Lena"_s);
        // Empty context: the membership's name.
        QCOMPARE(page->displayName(), u"Lena"_s);
    }

    void theOwnerSeesEverySectionAndNoBanner()
    {
        serveProfile();
        home::ProfilePage *page = openProfile();
        QVERIFY(page);
        // Compares the whole list, so the order of the sections is checked along with their
        // presence.
        QCOMPARE(page->captions(), (QStringList{u"WHAT I KNOW ABOUT YOU"_s, u"WHAT DO YOU WANT ME TO TRACK FOR YOU?"_s,
                                                u"HOW SHOULD I CREATE CONTENT FOR YOU?"_s, u"WHAT MATTERS TO YOU"_s,
                                                u"WHAT SHOULD I DO AUTOMATICALLY?"_s, u"ARCHIVED"_s,
                                                u"WHAT MAKES SOMETHING RELEVANT FOR YOU?"_s}));
        QVERIFY(!page->banner());
        QCOMPARE(page->trackerGrid()->tiles().size(), 5);
        QCOMPARE(page->contentGrid()->tiles().size(), 5);
        // No decisions: the empty state and its link.
        QCOMPARE(page->decisionsLink()->text(), u"Create a decision"_s);
        QVERIFY(qobject_cast<home::ProfileTextCard *>(page->researchCard())->showsHint());
    }

    void onANarrowWindowOnlyAFastLeftSwipeGoesHome_data()
    {
        // The rows put the speed on both sides of the threshold: 40 px in 100 ms is 400 px/s and
        // stays, 60 px is 600 px/s and goes home, but only to the left.
        QTest::addColumn<int>("dx"); // over 100 ms
        QTest::addColumn<bool>("home");
        QTest::newRow("-400 px/s") << -40 << false;
        QTest::newRow("-600 px/s") << -60 << true;
        QTest::newRow("600 px/s to the right") << 60 << false;
    }
    void onANarrowWindowOnlyAFastLeftSwipeGoesHome()
    {
        QFETCH(int, dx);
        QFETCH(bool, home);
        serveProfile();
        home::ProfilePage *page = openProfile();
        QVERIFY(page);
        // A place with no control of its own: the gap under the user card.
        QWidget *target = page->content();
        const QPoint start(target->width() / 2, page->avatarView()->geometry().bottom() + 20);
        QTest::mousePress(target, Qt::LeftButton, {}, start);
        // The move covers half the way after 50 ms and the release the rest after another 50. For
        // -60 that is -30 and then -60, or 600 px/s to the left.
        QTest::mouseMove(target, start + QPoint(dx / 2, 0), 50);
        QTest::mouseRelease(target, Qt::LeftButton, {}, start + QPoint(dx, 0), 50);
        // A fixed wait, because two of the three rows expect no navigation and so offer no change
        // to wait for.
        QTest::qWait(30);
        QCOMPARE(m_app.router->location(), home ? u"/unified-home"_s : u"/unified-home/profile"_s);
    }

    void anEditedPromptIsSavedAndAFailureKeepsTheText_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("saved") << 200;
        QTest::newRow("refused") << 500;
    }
    void anEditedPromptIsSavedAndAFailureKeepsTheText()
    {
        QFETCH(int, status);
        // The same edit is answered with 200 or 500; only the toast may differ between the rows.
        m_backend.on(u"PUT"_s, u"/user/prompts"_s,
                     FakeResponse::json(status, QJsonObject{{u"status"_s, status == 200 ? u"success"_s : u"error"_s}}));
        serveProfile();
        home::ProfilePage *page = openProfile();
        QVERIFY(page);
        // Relies on the tweet tile being first; the label check stops the test if the order of the
        // grid changes.
        IconGridTile *tweet = page->contentGrid()->tiles().first();
        QCOMPARE(tweet->item().label, u"Tweet"_s);
        QTRY_VERIFY(tweet->isVisible());
        QTest::mouseClick(tweet, Qt::LeftButton);
        InstructionsPage *editor = nullptr;
        QTRY_VERIFY((editor = m_app.window->findChild<InstructionsPage *>()) && editor->isVisible());
        QCOMPARE(editor->text(), u"Short and warm."_s);
        editor->field()->setPlainText(u"Punchy, one emoji at most."_s);
        // saveButton() may still be null right after the edit, so the pointer is tested before its
        // visibility.
        QTRY_VERIFY(editor->saveButton() && editor->saveButton()->isVisible());
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PUT"_s, u"/user/prompts"_s, 1));
        const FakeRequest put = requestsTo(u"PUT"_s, u"/user/prompts"_s).first();
        // Only the edited key is sent. The other five prompts stay out of the body, so a save
        // can't overwrite them.
        QCOMPARE(put.jsonObject(), (QJsonObject{{u"tweetCreationPrompt"_s, u"Punchy, one emoji at most."_s}}));
        // The page takes over the new text in both rows, whatever the status of the answer.
        QTRY_COMPARE(page->prompts().value(u"tweetCreationPrompt"_s), u"Punchy, one emoji at most."_s);
        QVERIFY(!Preferences::contains(u"user_prompts_data"_s));
        if (status != 200)
            QTRY_VERIFY(toastTitles().contains(u"Couldn't save your changes"_s));
        else {
            // Nothing signals that a toast will not come, so the test gives a wrong one 50 ms to
            // appear.
            QTest::qWait(50);
            QVERIFY(!toastTitles().contains(u"Couldn't save your changes"_s));
        }
        // Compared a second time after the toast check, so that a rollback on the refused save
        // would be noticed.
        QCOMPARE(page->prompts().value(u"tweetCreationPrompt"_s), u"Punchy, one emoji at most."_s);
    }

    // serveProfile() is left out, since its good answers are not wanted here. With all three reads
    // failing, the page must still build its content and fall back to the same texts as for empty
    // data.
    void failedReadsShowThePageWithItsEmptyTexts()
    {
        m_backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        m_backend.on(u"GET"_s, u"/user/prompts"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        m_backend.on(u"GET"_s, u"/decisions"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        home::ProfilePage *page = openProfile();
        QVERIFY(page);
        QCOMPARE(page->displayName(), u"Leader"_s);
        QVERIFY(qobject_cast<home::ProfileTextCard *>(page->researchCard())->showsHint());
        QCOMPARE(qobject_cast<home::ProfileTextCard *>(page->relevanceCard())->shownText(),
                 u"Tap to define what makes content relevant for you..."_s);
        QVERIFY(page->decisionPreviews().isEmpty());
        QCOMPARE(page->decisionsLink()->text(), u"Create a decision"_s);
    }
};

// Runs all test slots and returns QTest's result, which is 0 when everything passed. A
// QApplication has to exist before the call, because the tests create widgets.
int runLeaderProfileTest(int argc, char *argv[])
{
    LeaderProfileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_leader_profile.moc"
