/*
 * Drives the page that edits a team member against a fake backend, clicking and typing as a user
 * would, then checks widgets, accessible names, requests sent, toasts and the router's location.
 * Most tests start with `openEdit`, which stubs the member's details, opens the window and
 * navigates to the page; they then register the replies for PATCH or DELETE before pressing a
 * button. `chooseRole` and `answer` work on whatever overlay is on top, so a role change calls
 * them in that order. The backend, UI host and window live as long as the test object, and the
 * toast queue, session and data cache are process-wide, so `init` and `cleanup` reset state around
 * each test row. Effects that arrive through the event loop are polled with the QTRY macros.
 */
#include "app/core_services.h"
#include "app/root_scope.h"
#include "app_window.h"
#include "fake_backend.h"
#include "features/team/team_member_edit_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_text_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/http/data_cache.h"
#include "services/records/team_service.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QLabel>
#include <QSet>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Splices the caller's JSON into the envelope byte for byte: `{"name":"Ravi"}` becomes
// `{"status":"success","data":{"name":"Ravi"}}`. The argument must itself be valid JSON, since
// nothing here parses or escapes it.
FakeResponse detailsText(const QByteArray &dataObject)
{
    return FakeResponse::text(200, "{\"status\":\"success\",\"data\":" + dataObject + "}", "application/json");
}

// The accepting reply for PATCH and DELETE: a success envelope whose data is an empty object.
FakeResponse ok() { return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject()}}); }

// The rejecting counterpart of `ok`: status 400 with a message and no success envelope.
FakeResponse refused() { return FakeResponse::json(400, QJsonObject{{u"message"_s, u"refused"_s}}); }

// Asks the page about each key it declares and collects those that are on. A key outside that list
// cannot turn up in the result, so two snapshots compare the switches and nothing else.
QSet<QString> onKeys(const TeamMemberEditPage &page)
{
    QSet<QString> out;
    for (const QString &key : TeamMemberEditPage::allPermissionKeys()) {
        if (page.permission(key))
            out.insert(key);
    }
    return out;
}

// Counts exact title matches in the queue at this moment. Since `init` clears the queue, a test
// row starts from 0 and an expected 1 also rules out a second identical toast.
int toastsTitled(const QString &title)
{
    int n = 0;
    for (const auto &item : ToastQueue::instance()->items())
        n += item->title == title ? 1 : 0;
    return n;
}

// Splits at blanks and drops empty parts, so string literals joined over several lines need just
// one blank between words. A word written twice collapses into one, which is why the caller also
// checks the size of the sets.
QSet<QString> words(const QString &text)
{
    const QStringList list = text.split(u' ', Qt::SkipEmptyParts);
    return QSet<QString>(list.begin(), list.end());
}

} // namespace

// One instance runs all the tests, so a member keeps its state from one test to the next unless
// `init` or `cleanup` resets it. Members are destroyed in reverse order of declaration: the window
// goes first, then the host and the backend it was using.
class TeamMemberEditTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Registered by address in `initTestCase`, so it has to live as long as the tests run.
    RecordingUiHost m_host;
    AppWindow m_app;

    // Returns null when the window does not open, when the router shows some other page, or when
    // loading outlasts five seconds; callers must check before using the result. The page is the
    // router's, not the caller's, and the pointer must not be used once the window is closed.
    TeamMemberEditPage *openEdit(const QByteArray &details, int width = 1200)
    {
        m_backend.on(u"GET"_s, u"/teams/members/:userId"_s, detailsText(details));
        if (!m_app.open(QSize(width, 900)))
            return nullptr;
        // The team context is set before navigating, so both pages open under a membership that
        // holds the viewing and the managing permission.
        SessionTeamMembership manager = teamMembership(
            TeamMemberPermissions::fromJson(QJsonObject{{u"team_view"_s, true}, {u"team_management"_s, true}}));
        QCoro::waitFor(m_app.scope->teamContext().setCurrentTeam(manager.leaderId, manager));
        // The member's page is placed beneath the edit page. A successful save is expected to
        // return there, which `saveSendsBothInOrder` checks by the location.
        m_app.router->go(u"/team/member/m1"_s);
        m_app.router->push(u"/team/member/m1/edit"_s);
        auto *page = qobject_cast<TeamMemberEditPage *>(m_app.router->currentPage());
        // Waits for anything but the loading state, so a page that ended in its error state is
        // returned too; `loadFailures` relies on that.
        if (!page || !QTest::qWaitFor([page] { return page->shown() != TeamMemberEditPage::Shown::loading; }, 5000))
            return nullptr;
        drainEvents();
        return page;
    }

    // Looks the overlay up afresh on each call, because menus and dialogs come and go; null means
    // there is no host or nothing is open.
    OverlayEntry *top() const
    {
        OverlayHost *host = OverlayHost::of(m_app.window.get());
        return host ? host->topEntry() : nullptr;
    }

    // Opens the role menu from the role card and picks `label`.
    bool chooseRole(TeamMemberEditPage *page, const QString &label)
    {
        QTest::mouseClick(page->roleCard(), Qt::LeftButton);
        // Polls until the top overlay holds exactly three menu rows, one for each role on offer.
        // While no overlay is open the list is assigned to itself and stays as it was, so the wait
        // goes on instead of dereferencing null.
        QList<ElegantPopupMenuRow *> rows;
        if (!QTest::qWaitFor(
                [&] { return (rows = top() ? top()->findChildren<ElegantPopupMenuRow *>() : rows).size() == 3; }))
            return false;
        for (ElegantPopupMenuRow *r : rows) {
            // The label must match in full, description included, for example "Viewer —
            // read-only". A label that is not in the menu gives false with the menu still open.
            if (r->item().label == label) {
                QTest::mouseClick(r, Qt::LeftButton);
                // Leaves the loop right after the click: choosing can close the menu, and the
                // remaining row pointers may then be dangling.
                return true;
            }
        }
        return false;
    }

    // Presses `button` of the dialog now on top; false when no dialog titled `title` shows.
    bool answer(const QString &title, const QString &button)
    {
        // Only the appearance of a dialog is waited for. The assignment inside the condition keeps
        // the pointer of the poll that succeeded.
        ElegantDialogFrame *dialog = nullptr;
        if (!QTest::qWaitFor([&] { return (dialog = qobject_cast<ElegantDialogFrame *>(top())); }))
            return false;
        // Title and button are looked up once, without waiting, so a wrong dialog on top fails
        // immediately and is left unanswered.
        if (!readTexts(dialog).contains(title))
            return false;
        QAbstractButton *b = childWithText(dialog, button);
        if (!b)
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    }

    // Clicks the switch itself, as opposed to the row around it, which some tests tap separately
    // at its corner. The key must be one that has a row, as the result of `row` is dereferenced
    // unchecked.
    void clickSwitch(TeamMemberEditPage *page, const QString &key)
    {
        QTest::mouseClick(page->row(key)->toggle(), Qt::LeftButton);
    }

    // Keeps the order of the backend's request log, so index 0 is the call sent first. The log is
    // emptied in `init`, not between two saves of one test, so counts add up within a test.
    QList<FakeRequest> patches() const
    {
        QList<FakeRequest> out;
        for (const FakeRequest &r : m_backend.requests()) {
            if (r.method == u"PATCH")
                out << r;
        }
        return out;
    }

private Q_SLOTS:
    // Runs once before all tests. If the sign-in fails here, QtTest skips the test functions
    // instead of running them against a session that does not exist.
    void initTestCase()
    {
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_host));
        UiHost::setInstance(&m_host);
    }

    // QtTest calls this before each data row, not just before each function, so every row begins
    // with no routes, requests or toasts of the previous one.
    void init()
    {
        clearTestFiles();
        m_backend.clearRoutes();
        m_backend.clearRequests();
        // These lists answer with an empty array as data, unlike `ok`, whose data is an object.
        // They are registered again each time because the routes were just cleared.
        const QJsonObject none{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}};
        m_backend.on(u"GET"_s, u"/user/operates-subjects"_s, FakeResponse::json(none));
        m_backend.on(u"GET"_s, u"/conversations"_s, FakeResponse::json(none));
        m_backend.on(u"GET"_s, u"/teams/members"_s, FakeResponse::json(none));
        m_host.clear();
        ToastQueue::instance()->clear();
        // The session is put back after the clean-up of files and routes, so a row does not depend
        // on what the one before did to the sign-in state.
        AuthService::instance().setSessionContextForTesting(operatorSession());
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(true);
    }

    // Also runs after a failed row, since a failing check merely returns from the test function.
    // Closing the window here keeps a failed test from leaving its page open for the next.
    void cleanup()
    {
        m_app.close();
        setDarkMode(false);
    }

    // The tables of the page agree: nine groups hold the 55 keys once each; the defaults are the
    // columns of the grid (written out here) and grant no manage key without its view key.
    void presetsFollowTheGrid()
    {
        // A list, not a set, so that the count below is one of rows and a repeated key still adds
        // to it.
        QStringList grid;
        for (const auto &group : TeamMemberEditPage::permGroups()) {
            for (const auto &row : group.rows)
                grid << row.key;
        }
        QCOMPARE(TeamMemberEditPage::permGroups().size(), 9);
        QCOMPARE(grid.size(), 55);
        QCOMPARE(QSet<QString>(grid.begin(), grid.end()), QSet<QString>(TeamMemberEditPage::allPermissionKeys().begin(),
                                                                        TeamMemberEditPage::allPermissionKeys().end()));
        const QSet<QString> viewer =
            words(u"task_view calendar_view notes_view files_view team_view contacts_view contact_lists_view "
                  "mandates_view strategies_view goals_view subjects_view competitors_view messaging_view "
                  "reviews_view engagement_view ads_view social_media_view profile_view research_view "
                  "playbook_view memory_view prompts_view digest_view"_s);
        // Member is built on top of Viewer: 23 view keys plus the nine listed here make 32.
        const QSet<QString> member =
            viewer | words(u"notes_management files_management strategies_management reviews_manage "
                           "engagement_management ads_management memory_management ai_chat leader_support_view"_s);
        // Guards the word lists above: a key typed twice or two keys run together would shrink the
        // set and fail here, before the comparison with the page.
        QCOMPARE(viewer.size(), 23);
        QCOMPARE(member.size(), 32);
        // A role without a preset becomes an empty set, so the comparison fails plainly instead of
        // dereferencing an empty optional. The case of no preset at all is checked directly with
        // "OWNER".
        const auto asSet = [](const std::optional<QStringList> &l) {
            return l ? QSet<QString>(l->begin(), l->end()) : QSet<QString>();
        };
        QCOMPARE(asSet(TeamMemberEditPage::rolePreset(u"VIEWER"_s)), viewer);
        QCOMPARE(asSet(TeamMemberEditPage::rolePreset(u"MEMBER"_s)), member);
        QCOMPARE(asSet(TeamMemberEditPage::rolePreset(u"ADMIN"_s)).size(), 55);
        QVERIFY(!TeamMemberEditPage::rolePreset(u"OWNER"_s));
        for (const QString &role : {u"ADMIN"_s, u"MEMBER"_s, u"VIEWER"_s}) {
            const QSet<QString> on = asSet(TeamMemberEditPage::rolePreset(role));
            // Passes when the manage key is absent or its view key is present. The message names
            // the role and the manage key, which the loop would otherwise hide.
            for (const auto &[manage, view] : TeamMemberEditPage::manageImpliesView())
                QVERIFY2(!on.contains(manage) || on.contains(view), qPrintable(role + u" "_s + manage));
        }
    }

    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("one word") << u"ravi"_s << u"R"_s;
        // Blanks at the ends and between words are ignored, and the third word adds nothing: ravi,
        // kumar, menon gives R and K.
        QTest::newRow("three words, many blanks") << u"  ravi   kumar  menon "_s << u"RK"_s;
        QTest::newRow("blank") << u"   "_s << u"?"_s;
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(TeamMemberEditPage::initialsFor(name), initials);
    }

    // Only a boolean true grants; a manage key granted without its view shows the view off
    // and locked; what is not one of the 55 keys shows nothing.
    void loadReadsTheGrants_data()
    {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("locked"); // a view key shown locked, or empty
        QTest::newRow("only task_view") << QByteArray(R"({"name":"Ravi","permissions":{"task_view":true}})")
                                        << u"1 of 55 granted"_s << QString();
        QTest::newRow("no permissions") << QByteArray(R"({"name":"Ravi"})") << u"0 of 55 granted"_s << QString();
        // The text "true" and the number 1 both count as not granted, so two keys in the reply
        // still leave the count at 0.
        QTest::newRow("text and number") << QByteArray(R"({"permissions":{"task_view":"true","ai_chat":1}})")
                                         << u"0 of 55 granted"_s << QString();
        QTest::newRow("unknown key") << QByteArray(R"({"permissions":{"leaders_view":true}})") << u"0 of 55 granted"_s
                                     << QString();
        // The count is 1, not 2: loading does not turn on the view key that the manage key
        // implies, although it does lock it.
        QTest::newRow("manage without view")
            << QByteArray(R"({"permissions":{"task_management":true}})") << u"1 of 55 granted"_s << u"task_view"_s;
    }
    void loadReadsTheGrants()
    {
        QFETCH(QByteArray, details);
        QFETCH(QString, count);
        QFETCH(QString, locked);
        TeamMemberEditPage *page = openEdit(details);
        QVERIFY(page);
        QCOMPARE(page->shown(), TeamMemberEditPage::Shown::content);
        QCOMPARE(page->countChip()->label(), count);
        // The chip's accessible name must carry the same text as its label, so the count is
        // announced as it is shown.
        QCOMPARE(accessible(page->countChip())->text(QAccessible::Name), count);
        if (!locked.isEmpty()) {
            TeamPermissionSwitch *view = page->row(locked)->toggle();
            QVERIFY(!view->isChecked());
            QVERIFY(accessible(view)->state().disabled);
            // A tap on a locked row changes nothing.
            QTest::mouseClick(page->row(locked), Qt::LeftButton, {}, QPoint(4, 4));
            QVERIFY(!page->permission(locked));
        }
    }

    // An empty `reply` is the marker for the 404 case; the other row is sent as a successful reply
    // whose permissions are an array.
    void loadFailures_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("no member") << QByteArray() << u"Member not found"_s;
        QTest::newRow("permissions not an object")
            << QByteArray(R"({"permissions":[true]})") << u"Failed to load details"_s;
    }
    void loadFailures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        TeamMemberEditPage *page = nullptr;
        if (reply.isEmpty()) {
            // `openEdit` would register a successful reply for this route, so this branch does its
            // steps by hand. The page is created directly, without the router, and its parent, the
            // window, owns it.
            m_backend.on(u"GET"_s, u"/teams/members/:userId"_s, FakeResponse::json(404, QJsonObject{}));
            QVERIFY(m_app.open(QSize(1200, 900)));
            page = new TeamMemberEditPage(test::services(), u"m1"_s, m_app.window.get());
            QTRY_VERIFY(page->shown() != TeamMemberEditPage::Shown::loading);
        } else {
            page = openEdit(reply);
        }
        QVERIFY(page);
        QCOMPARE(page->shown(), TeamMemberEditPage::Shown::error);
        // Compares with a filled optional, so a page that is in the error state but has no message
        // fails as well.
        QCOMPARE(page->error(), std::optional<QString>(error));
    }

    // A role change asks; either answer changes the role, only "Apply defaults" the switches.
    void roleChangeAsksForDefaults_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("count");
        // The preset replaces the switches, it is not merged in: task_view belongs to Viewer and
        // stays, ai_chat and analytics_access go, which gives 23 and not 25.
        QTest::newRow("apply") << u"Apply defaults"_s << u"23 of 55 granted"_s;
        QTest::newRow("keep") << u"Keep current"_s << u"3 of 55 granted"_s;
    }
    void roleChangeAsksForDefaults()
    {
        QFETCH(QString, button);
        QFETCH(QString, count);
        TeamMemberEditPage *page = openEdit(
            R"({"name":"Ravi","role":"MEMBER","permissions":{"task_view":true,"ai_chat":true,"analytics_access":true}})");
        QVERIFY(page);
        // Taken before the role changes, as the "Keep current" row must end with exactly this set.
        const QSet<QString> before = onKeys(*page);
        QCOMPARE(page->roleChip()->label(), u"Member"_s);
        QVERIFY(chooseRole(page, u"Viewer — read-only"_s));
        QVERIFY(answer(u"Apply role defaults?"_s, button));
        // The role changes once the answer has been handled, so it is polled; the checks after it
        // can then be made directly.
        QTRY_COMPARE(page->role(), u"VIEWER"_s);
        QCOMPARE(page->roleChip()->label(), u"Viewer"_s);
        QCOMPARE(page->roleChip()->tone(), ElegantTone::success);
        QCOMPARE(page->countChip()->label(), count);
        const QStringList viewer = *TeamMemberEditPage::rolePreset(u"VIEWER"_s);
        QCOMPARE(onKeys(*page), button == u"Keep current" ? before : QSet<QString>(viewer.begin(), viewer.end()));
        QCOMPARE(accessible(page->roleCard())->text(QAccessible::Name), u"Role: Viewer"_s);

        // The role already set asks nothing.
        QVERIFY(chooseRole(page, u"Viewer — read-only"_s));
        // Gives a dialog the chance to open before its absence is checked; without this the check
        // could pass too early.
        drainEvents();
        QVERIFY(!qobject_cast<ElegantDialogFrame *>(top()));
    }

    // An unknown role shows as given, neutral and without description; any choice then asks.
    void unknownRoleShowsAsGiven()
    {
        TeamMemberEditPage *page = openEdit(R"({"name":"Ravi","role":"owner"})");
        QVERIFY(page);
        // Painted in capitals, named as written.
        QCOMPARE(page->roleChip()->label(), u"owner"_s);
        QCOMPARE(page->roleChip()->font().capitalization(), QFont::AllUppercase);
        QCOMPARE(page->roleChip()->tone(), ElegantTone::neutral);
        QCOMPARE(accessible(page->roleCard())->text(QAccessible::Name), u"Role: owner"_s);
        QVERIFY(chooseRole(page, u"Member — day-to-day access"_s));
        QVERIFY(answer(u"Apply role defaults?"_s, u"Apply defaults"_s));
        // The reply had no permissions, so the count goes from 0 to the full Member preset of 32.
        QTRY_COMPARE(page->countChip()->label(), u"32 of 55 granted"_s);
    }

    // A manage switch turns its view on and locks it; turned off again the view stays on and
    // can be turned off itself. A toggle touches at most its two rows.
    void manageImpliesView()
    {
        TeamMemberEditPage *page = openEdit(R"({"name":"Ravi","role":"VIEWER"})");
        QVERIFY(page);
        // The page opens as Viewer with nothing granted, and choosing the role already set asks
        // nothing. The detour through Member, keeping the switches, makes Viewer a real change
        // whose defaults can be applied.
        QVERIFY(chooseRole(page, u"Member — day-to-day access"_s));
        QVERIFY(answer(u"Apply role defaults?"_s, u"Keep current"_s));
        QTRY_COMPARE(page->role(), u"MEMBER"_s);
        QVERIFY(chooseRole(page, u"Viewer — read-only"_s));
        QVERIFY(answer(u"Apply role defaults?"_s, u"Apply defaults"_s));
        QTRY_COMPARE(page->countChip()->label(), u"23 of 55 granted"_s);

        // The counter is static and runs on over all rows and tests, so only the difference across
        // one click means anything.
        quint64 changes = TeamPermissionRow::stateChanges();
        clickSwitch(page, u"task_management"_s);
        QVERIFY(TeamPermissionRow::stateChanges() - changes <= 2);
        // Goes from 23 to 24: task_view was already on through the preset, so the manage key alone
        // adds to the count.
        QCOMPARE(page->countChip()->label(), u"24 of 55 granted"_s);
        TeamPermissionSwitch *view = page->row(u"task_view"_s)->toggle();
        QVERIFY(view->isChecked());
        QVERIFY(!view->isEnabled());
        QCOMPARE(accessible(view)->text(QAccessible::Name), u"View tasks"_s);

        changes = TeamPermissionRow::stateChanges();
        clickSwitch(page, u"task_management"_s);
        QVERIFY(TeamPermissionRow::stateChanges() - changes <= 2);
        // Turning the manage key off releases the lock but does not undo the view, so the count
        // falls by one, back to 23.
        QVERIFY(view->isChecked());
        QVERIFY(view->isEnabled());
        QCOMPARE(page->countChip()->label(), u"23 of 55 granted"_s);

        // A row tap flips as the switch does; the view off takes nothing else with it.
        QTest::mouseClick(page->row(u"task_view"_s), Qt::LeftButton, {}, QPoint(4, 4));
        // The tap lands near the row's corner, away from the switch, and now works because the
        // view is no longer locked. Compare `loadReadsTheGrants`, where the same tap on a locked
        // row has no effect.
        QVERIFY(!page->permission(u"task_view"_s));
        QVERIFY(!page->permission(u"task_management"_s));
        QCOMPARE(page->countChip()->label(), u"22 of 55 granted"_s);
        // The switch's accessible action presses it like a click.
        QAccessibleInterface *a = accessible(page->row(u"notes_management"_s)->toggle());
        a->actionInterface()->doAction(a->actionInterface()->actionNames().first());
        // Polled, because the press made through the accessible action may take effect only after
        // the call returns.
        QTRY_VERIFY(page->permission(u"notes_management"_s));
        QVERIFY(page->permission(u"notes_view"_s));
        QVERIFY(accessible(page->row(u"notes_management"_s)->toggle())->state().checked);
    }

    // Save: the 55 flags, then the role and introduction; both accepted: "Member updated", back
    // to the member, and the cached team forgotten.
    void saveSendsBothInOrder()
    {
        // leaders_view is not among the page's keys; it is in the reply to show that saving does
        // not send it back.
        TeamMemberEditPage *page =
            openEdit(R"({"name":"Ravi","role":"MEMBER","permissions":{"task_view":true,"leaders_view":true}})");
        QVERIFY(page);
        m_backend.on(u"PATCH"_s, u"/teams/members/:userId/permissions"_s, ok());
        m_backend.on(u"PATCH"_s, u"/teams/members/:userId"_s, ok());
        // Fills the team cache with an empty list first, so that the check at the end is about an
        // entry the save has to remove.
        QCoro::waitFor(DataCache::getOrFetch(
            TeamService::membersCacheKey, []() -> QCoro::Task<QJsonValue> { co_return QJsonValue(QJsonArray()); },
            300));
        clickSwitch(page, u"ai_chat"_s);
        // Admin with the switches kept: the role sent is ADMIN while most flags stay false. This
        // shows that the flags come from the switches and not from the role.
        QVERIFY(chooseRole(page, u"Admin — full access"_s));
        QVERIFY(answer(u"Apply role defaults?"_s, u"Keep current"_s));
        QTRY_COMPARE(page->role(), u"ADMIN"_s);
        QWidget *intro = page->introField()->editor();
        QVERIFY(intro);
        QTest::keyClicks(intro, u"Runs the stall"_s);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        // The toast marks the end of both calls, so the request log is complete when it is read
        // next.
        QTRY_COMPARE(toastsTitled(u"Member updated"_s), 1);
        const QList<FakeRequest> sent = patches();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).path, u"/teams/members/m1/permissions"_s);
        const QJsonObject flags = sent.at(0).jsonObject().value(u"permissions"_s).toObject();
        // Keys that are off are sent too, with an explicit false, as team_view shows below.
        QCOMPARE(flags.size(), 55);
        QVERIFY(!flags.contains(u"leaders_view"_s));
        QCOMPARE(flags.value(u"ai_chat"_s), QJsonValue(true));
        QCOMPARE(flags.value(u"task_view"_s), QJsonValue(true));
        QCOMPARE(flags.value(u"team_view"_s), QJsonValue(false));
        QCOMPARE(sent.at(1).path, u"/teams/members/m1"_s);
        // Compares the whole body, so an extra field would fail. The parentheses are needed
        // because braces do not keep the preprocessor from splitting macro arguments at commas.
        QCOMPARE(sent.at(1).jsonObject(),
                 (QJsonObject{{u"role"_s, u"ADMIN"_s}, {u"introduction"_s, u"Runs the stall"_s}}));
        QTRY_COMPARE(m_app.router->location(), u"/team/member/m1"_s);
        QVERIFY(!Preferences::contains(TeamService::membersCacheKey + u"_data"_s));
    }

    // Either call refused: the page stays with every edit and says so; Save again sends both.
    void saveFailureKeepsTheEdits_data()
    {
        // Covers the three combinations with at least one refusal; both accepted is the case of
        // `saveSendsBothInOrder`.
        QTest::addColumn<bool>("permissionsOk");
        QTest::addColumn<bool>("profileOk");
        QTest::newRow("profile refused") << true << false;
        QTest::newRow("permissions refused") << false << true;
        QTest::newRow("both refused") << false << false;
    }
    void saveFailureKeepsTheEdits()
    {
        QFETCH(bool, permissionsOk);
        QFETCH(bool, profileOk);
        TeamMemberEditPage *page = openEdit(R"({"name":"Ravi","role":"MEMBER"})");
        QVERIFY(page);
        m_backend.on(u"PATCH"_s, u"/teams/members/:userId/permissions"_s, permissionsOk ? ok() : refused());
        m_backend.on(u"PATCH"_s, u"/teams/members/:userId"_s, profileOk ? ok() : refused());
        // Makes an edit that also switches files_view on, so the checks after the failure cover a
        // direct and an implied change.
        clickSwitch(page, u"files_management"_s);
        // Created before the click so that no signal of the first save can be missed.
        QSignalSpy finished(page, &TeamMemberEditPage::saveFinished);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        // Checked right after the click, with no event loop run in between: the page has to lock
        // itself in the click handler, not when the first request is answered.
        QVERIFY(page->isSaving());
        QVERIFY(!page->row(u"ai_chat"_s)->toggle()->isEnabled());
        QTRY_COMPARE(finished.size(), 1);
        // One toast for the whole save, even in the row where both calls are refused.
        QCOMPARE(toastsTitled(u"Failed to save changes"_s), 1);
        QCOMPARE(toastsTitled(u"Member updated"_s), 0);
        QCOMPARE(m_app.router->location(), u"/team/member/m1/edit"_s);
        QVERIFY(page->permission(u"files_management"_s));
        QVERIFY(page->permission(u"files_view"_s));
        QVERIFY(!page->isSaving());
        QVERIFY(page->row(u"ai_chat"_s)->toggle()->isEnabled());
        // Both calls go out even when the permissions call is refused. The second save sends both
        // again, not just the failed one, which makes four in all.
        QCOMPARE(patches().size(), 2);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(patches().size(), 4);
    }

    // An emptied introduction is sent as "" (so the old text does not stay); one never set is
    // left out; a refused "" is reported.
    void emptiedIntroduction_data()
    {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("toast");
        // The details in these rows name no role, yet the body holds MEMBER: that is the role the
        // page falls back to.
        const QJsonObject cleared{{u"role"_s, u"MEMBER"_s}, {u"introduction"_s, u""_s}};
        QTest::newRow("emptied") << QByteArray(R"({"name":"Ravi","introduction":"Old note"})") << false << cleared
                                 << u"Member updated"_s;
        QTest::newRow("never set") << QByteArray(R"({"name":"Ravi"})") << false << QJsonObject{{u"role"_s, u"MEMBER"_s}}
                                   << u"Member updated"_s;
        QTest::newRow("emptied, refused") << QByteArray(R"({"name":"Ravi","introduction":"Old note"})") << true
                                          << cleared << u"Failed to save changes"_s;
    }
    void emptiedIntroduction()
    {
        QFETCH(QByteArray, details);
        QFETCH(bool, refuse);
        QFETCH(QJsonObject, body);
        QFETCH(QString, toast);
        TeamMemberEditPage *page = openEdit(details);
        QVERIFY(page);
        m_backend.on(u"PATCH"_s, u"/teams/members/:userId/permissions"_s, ok());
        // Refuses only a body that carries the emptied text. The value of an absent key is
        // undefined, not a string, so a body without an introduction would be accepted.
        m_backend.on(u"PATCH"_s, u"/teams/members/:userId"_s, [refuse](const FakeRequest &r) {
            return refuse && r.jsonObject().value(u"introduction"_s) == u""_s ? refused() : ok();
        });
        QWidget *intro = page->introField()->editor();
        // Clears the field through the keyboard, as a user does. In the row without an
        // introduction the keys have nothing to delete, so the field counts as untouched.
        QTest::keyClick(intro, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(intro, Qt::Key_Delete);
        QCOMPARE(page->introduction(), QString());
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(toastsTitled(toast), 1);
        // `last` must not be called on an empty list. The last PATCH is the one with role and
        // introduction, as the permissions go first.
        QVERIFY(!patches().isEmpty());
        QCOMPARE(patches().last().jsonObject(), body);
    }

    // Remove asks first; a double press sends one DELETE; the answer decides the toast and where
    // the page goes.
    void removal_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("deletes");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("location");
        QTest::newRow("removed") << u"Remove"_s << true << 1 << u"Ravi removed from team"_s << u"/team"_s;
        QTest::newRow("refused") << u"Remove"_s << false << 1 << u"Failed to remove member"_s
                                 << u"/team/member/m1/edit"_s;
        // The backend would accept here, so the count of 0 shows that cancelling sends nothing,
        // rather than that a request failed.
        QTest::newRow("cancelled") << u"Cancel"_s << true << 0 << QString() << u"/team/member/m1/edit"_s;
    }
    void removal()
    {
        QFETCH(QString, button);
        QFETCH(bool, accepted);
        QFETCH(int, deletes);
        QFETCH(QString, toast);
        QFETCH(QString, location);
        TeamMemberEditPage *page = openEdit(R"({"name":"Ravi","role":"MEMBER"})");
        QVERIFY(page);
        m_backend.on(u"DELETE"_s, u"/teams/members/:userId"_s, accepted ? ok() : refused());
        QCOMPARE(accessible(page->removeButton())->text(QAccessible::Name), u"Remove Member"_s);
        QTest::mouseClick(page->removeButton(), Qt::LeftButton);
        QTest::mouseClick(page->removeButton(), Qt::LeftButton);
        // The page counts as removing from the moment it asks, before any answer. That is what
        // makes the second press harmless.
        QVERIFY(page->isRemoving());
        QVERIFY(answer(u"Remove Member"_s, button));
        // In the refused row the expected location is already the current one, so the location
        // check alone would pass before the request was even sent.
        if (deletes)
            QVERIFY(m_backend.waitForRequestsTo(u"DELETE"_s, u"/teams/members/:userId"_s, 1));
        QTRY_COMPARE(m_app.router->location(), location);
        if (!toast.isEmpty())
            QTRY_COMPARE(toastsTitled(toast), 1);
        // Lets the traffic die down before counting, so that a second DELETE sent late would still
        // be seen.
        settleNetwork(m_backend);
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/teams/members/:userId"_s).size(), deletes);
        // After a successful removal the router has left the page and the pointer may be dangling,
        // so the page is looked at only where it stayed.
        if (location != u"/team") {
            QTRY_VERIFY(!page->isRemoving());
            QVERIFY(page->saveButton()->isEnabled());
        }
    }

    // What a screen reader walks: the role card, every switch by its label with its state, the
    // count and both actions.
    // The grid follows the window as it is resized: four columns when there is room for them,
    // else two; a row grows with its wrapped label, so no label is cut.
    void gridFollowsTheWindow()
    {
        TeamMemberEditPage *page = openEdit(R"({"role":"MEMBER","permissions":{"task_view":true}})", 1440);
        QVERIFY(page);
        // Counts the leading cards that share the first card's top edge. With nine groups in four
        // columns the fifth card sits lower and the loop stops at 4. With no cards the size test
        // ends the loop before `first` is called, giving 0.
        const auto columns = [page] {
            const QList<ElegantCard *> cards = page->findChildren<ElegantCard *>(u"teamPermissionGroup"_s);
            int n = 0;
            while (n < cards.size() && cards.at(n)->y() == cards.first()->y())
                ++n;
            return n;
        };
        // A label is cut when it is lower than the height its text needs at its present width, so
        // the row's width after wrapping decides.
        const auto labelsFit = [page] {
            for (TeamPermissionRow *row : page->findChildren<TeamPermissionRow *>()) {
                const auto *label = row->findChild<QLabel *>();
                if (label->height() < label->heightForWidth(label->width()))
                    return false;
            }
            return true;
        };
        QTRY_COMPARE(columns(), 4);
        QTRY_VERIFY(labelsFit());
        // Shrinks from 1440, then widens in two steps, so the grid has to reflow in both
        // directions. The layout settles through events, hence the polling.
        for (const int width : {700, 1000, 1440}) {
            m_app.window->resize(width, 900);
            QTRY_COMPARE(columns(), width >= 1440 ? 4 : 2);
            QTRY_VERIFY(labelsFit());
        }
    }

    void accessibilityWalk()
    {
        // The role is ADMIN but just two keys are granted: loading takes the switches from the
        // reply and applies no preset, so the count below is 2.
        TeamMemberEditPage *page =
            openEdit(R"({"name":"Ravi","role":"ADMIN","permissions":{"task_management":true,"task_view":true}})");
        QVERIFY(page);
        QCOMPARE(accessible(page->roleCard())->text(QAccessible::Name), u"Role: Admin"_s);
        QCOMPARE(accessible(page->roleCard())->role(), QAccessible::Button);
        for (const auto &group : TeamMemberEditPage::permGroups()) {
            for (const auto &row : group.rows) {
                QAccessibleInterface *a = accessible(page->row(row.key)->toggle());
                QCOMPARE(a->text(QAccessible::Name), row.label);
                // The state flags are integer bit-fields, so `bool()` brings both sides to the one
                // type that QCOMPARE needs.
                QCOMPARE(bool(a->state().checked), page->permission(row.key));
                // task_view is the single locked switch because task_management, the only manage
                // key granted, implies it.
                QCOMPARE(bool(a->state().disabled), row.key == u"task_view");
            }
        }
        QCOMPARE(accessible(page->countChip())->text(QAccessible::Name), u"2 of 55 granted"_s);
        QCOMPARE(accessible(page->saveButton())->text(QAccessible::Name), u"Save changes"_s);
        QCOMPARE(accessible(page->removeButton())->text(QAccessible::Name), u"Remove Member"_s);
        QCOMPARE(accessible(page->introField()->editor())->text(QAccessible::Name), u"Introduction"_s);
    }
};

// Supplies `main` with the application object and runs the private slots. The generated moc code
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TeamMemberEditTest)
#include "tst_team_member_edit.moc"
