/*
 * Starts a write from a page, destroys the page while the fake backend still holds the answer, and
 * then checks that the request was not cut off and what a later page shows. One data-driven slot
 * dispatches to memberSave(), pendingAction() or threadDecision(), each with an accepted and a
 * refused write. In the two approve flows the POST handler sets m_written and the GET handler
 * reads it, so a page opened afterwards sees what the backend decided. init() resets routes,
 * requests, toasts and that flag between rows, because they outlive a single row.
 */
#include "app/core_services.h"
#include "app/root_scope.h"
#include "app_window.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/chat/conversation/conversation_view.h"
#include "features/chat/conversation/dm_reply_hitl_card.h"
#include "features/messaging/conversation_messages_page.h"
#include "features/pending_actions/pending_action_detail_page.h"
#include "features/team/team_member_card.h"
#include "features/team/team_member_edit_page.h"
#include "features/team/team_page.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_text_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/chat/floating_composer_session.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"
#include "utils/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// How long the backend holds each write's answer back: long enough to leave the page first.
constexpr int kHeldMs = 1000;

// Takes a QJsonValue rather than an object because the members route answers with an array and the
// single-member route with an object.
FakeResponse envelope(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// A refusal is a complete HTTP answer with status 500, not a dropped connection, so reachedWhole()
// expects the same of refused and accepted writes.
FakeResponse serverError() { return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}); }

// Only the role varies. The routes and page locations use the `userId`, m1, not the `id`, tm-m1.
QJsonObject member(const QString &role)
{
    return {{u"id"_s, u"tm-m1"_s},
            {u"userId"_s, u"m1"_s},
            {u"name"_s, u"Ravi Kumar"_s},
            {u"email"_s, u"m1@team.example"_s},
            {u"role"_s, role},
            {u"status"_s, u"ACTIVE"_s},
            {u"createdAt"_s, u"2025-01-01T09:00:00Z"_s},
            {u"updatedAt"_s, u"2025-01-01T09:00:00Z"_s}};
}

// One entry of the thread's pending-actions list. The id stays the same across reads, so only the
// status tells a decided draft from a waiting one.
QJsonObject draft(const QString &status)
{
    return {{u"id"_s, u"pa-t1"_s},
            {u"status"_s, status},
            {u"createdAt"_s, u"2026-03-10T09:00:00.000Z"_s},
            {u"payload"_s, QJsonObject{{u"draftText"_s, u"See you at six"_s}}}};
}

// Compares the whole title and looks at the queue as it is now. Callers poll it, since a toast is
// raised only after the held answer arrives.
bool hasToast(const QString &title)
{
    for (const auto &item : ToastQueue::instance()->items()) {
        if (item->title == title)
            return true;
    }
    return false;
}

// Skips buttons hidden inside their window, so null means the user has no such button.
// pendingAction() relies on that to see that the button is gone after an accepted write.
QAbstractButton *buttonWithText(const QWidget *root, const QString &text)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (b->text() == text && b->isVisibleTo(root->window()))
            return b;
    }
    return nullptr;
}

} // namespace

// Leaving a page while its write is in flight: the write still reaches the backend and runs to
// its answer, what shows the record afterwards shows it, and a refusal still shows its toast.
class WritesOutlivePagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Registered with UiHost by bare pointer in initTestCase(), which is why cleanupTestCase()
    // unregisters it before this object is destroyed.
    RecordingUiHost m_host;
    AppWindow m_app;
    // Set once the backend answered the write (so a later read shows it).
    bool m_written = false;

    // The requests `method path` the backend took, none of them given up by the client.
    bool reachedWhole(const QString &method, const QString &path, int count)
    {
        if (!m_backend.waitForRequestsTo(method, path, count))
            return false;
        // Fetches the requests anew on each call, and wants the exact count, so a repeated write
        // fails as well as a cancelled one.
        const auto done = [&] {
            const QList<FakeRequest> sent = m_backend.requestsTo(method, path);
            return sent.size() == count &&
                   std::none_of(sent.begin(), sent.end(), [](const FakeRequest &r) { return r.clientClosedEarly; });
        };
        // The network must settle first: while the answer is still held, a request the client is
        // about to abandon would not yet be marked as closed early.
        return settleNetwork(m_backend) && done();
    }

    // Null when the window has no overlay host or nothing is open. Both callers poll until it
    // gives what they wait for.
    OverlayEntry *top() const
    {
        OverlayHost *host = OverlayHost::of(m_app.window.get());
        return host ? host->topEntry() : nullptr;
    }

    // The member's role through the role card and its menu, keeping the switches as they are.
    bool chooseAdmin(TeamMemberEditPage *page)
    {
        QTest::mouseClick(page->roleCard(), Qt::LeftButton);
        QList<ElegantPopupMenuRow *> rows;
        // The menu opens asynchronously. While nothing is open `rows` keeps its empty value, so
        // the wait goes on until exactly three rows are there.
        if (!QTest::qWaitFor(
                [&] { return (rows = top() ? top()->findChildren<ElegantPopupMenuRow *>() : rows).size() == 3; }))
            return false;
        for (ElegantPopupMenuRow *r : rows) {
            if (r->item().label == u"Admin — full access"_s)
                QTest::mouseClick(r, Qt::LeftButton);
        }
        ElegantDialogFrame *dialog = nullptr;
        // While the top overlay is null or still the menu, the cast gives null and the wait
        // continues until the dialog has taken its place.
        if (!QTest::qWaitFor([&] { return (dialog = qobject_cast<ElegantDialogFrame *>(top())); }))
            return false;
        QAbstractButton *keep = childWithText(dialog, u"Keep current"_s);
        if (!keep)
            return false;
        QTest::mouseClick(keep, Qt::LeftButton);
        // Saving before the page holds the new role would send the old one, so the caller only
        // goes on once the role reads ADMIN.
        return QTest::qWaitFor([page] { return page->role() == u"ADMIN"_s; });
    }

    // The save pair from the member's edit page, then back to the members list.
    void memberSave(bool refused)
    {
        // Both reads keep answering MEMBER, even after an accepted save. The ADMIN expected in the
        // list at the end therefore cannot come from a read.
        m_backend.on(u"GET"_s, u"/teams/members/:userId"_s, envelope(member(u"MEMBER"_s)));
        m_backend.on(u"GET"_s, u"/teams/members"_s, envelope(QJsonArray{member(u"MEMBER"_s)}));
        m_backend.on(u"PATCH"_s, u"/teams/members/:userId/permissions"_s,
                     (refused ? serverError() : envelope(QJsonObject{})).withDelay(kHeldMs));
        m_backend.on(u"PATCH"_s, u"/teams/members/:userId"_s,
                     (refused ? serverError() : envelope(member(u"ADMIN"_s))).withDelay(kHeldMs));
        QVERIFY(m_app.open(QSize(1200, 900)));
        SessionTeamMembership manager = teamMembership(
            TeamMemberPermissions::fromJson(QJsonObject{{u"team_view"_s, true}, {u"team_management"_s, true}}));
        // Runs the coroutine to its end, so the team with `team_management` set is current before
        // the edit page is built.
        QCoro::waitFor(m_app.scope->teamContext().setCurrentTeam(manager.leaderId, manager));
        m_app.router->go(u"/team/member/m1"_s);
        m_app.router->push(u"/team/member/m1/edit"_s);
        // A QPointer turns null when the page is deleted, which is how the check after leaving
        // knows the page is really gone and not just hidden.
        QPointer<TeamMemberEditPage> page = qobject_cast<TeamMemberEditPage *>(m_app.router->currentPage());
        QVERIFY(page);
        QTRY_COMPARE(page->shown(), TeamMemberEditPage::Shown::content);
        drainEvents();
        QVERIFY(chooseAdmin(page));

        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        // The first PATCH must have arrived before the page is left; otherwise the test could pass
        // without any write being in flight.
        QVERIFY(m_backend.waitForRequestsTo(u"PATCH"_s, u"/teams/members/:userId/permissions"_s, 1));
        m_app.router->go(u"/team"_s);
        QTRY_VERIFY(!page);

        // Both calls of the pair, the second after the first answered.
        QVERIFY(reachedWhole(u"PATCH"_s, u"/teams/members/:userId/permissions"_s, 1));
        // Expected in the refused case too: the 500 for the permissions call must not keep the
        // second call from being sent.
        QVERIFY(reachedWhole(u"PATCH"_s, u"/teams/members/:userId"_s, 1));
        QCOMPARE(m_backend.requestsTo(u"PATCH"_s, u"/teams/members/:userId"_s).first().jsonObject().value(u"role"_s),
                 QJsonValue(u"ADMIN"_s));
        auto *list = qobject_cast<TeamPage *>(m_app.router->currentPage());
        QVERIFY(list);
        QTRY_COMPARE(list->memberCards().size(), 1);
        const QString shown = refused ? u"Ravi Kumar, MEMBER"_s : u"Ravi Kumar, ADMIN"_s;
        QTRY_COMPARE(accessible(list->memberCards().first())->text(QAccessible::Name), shown);
        if (refused)
            QTRY_VERIFY(hasToast(u"Failed to save changes"_s));
    }

    struct DetailWindow {
        std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
        RootScope scope;
        QPointer<PendingActionDetailPage> page;
    };
    // Returns the window on the heap because its widget stores the address of `scope`, which must
    // not move.
    std::unique_ptr<DetailWindow> openAction()
    {
        auto w = std::make_unique<DetailWindow>();
        w->widget->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(&w->scope));
        // A layout built with the widget as parent becomes that widget's layout, so `layout()`
        // below finds it and adding the page hands the page to the widget.
        new QVBoxLayout(w->widget.get());
        OverlayHost::install(w->widget.get());
        w->widget->resize(1200, 900);
        w->page = new PendingActionDetailPage(test::services(), u"pa-1"_s);
        w->widget->layout()->addWidget(w->page);
        w->widget->show();
        return w;
    }

    // Approve on a pending action's page, or an edited e-mail reply sent from it.
    void pendingAction(bool refused, bool emailReply)
    {
        const QString type = emailReply ? u"EMAIL_REPLY"_s : u"GENERIC"_s;
        // The status is chosen when the request comes in, so the same route says PENDING to the
        // first page and APPROVED to one opened after an accepted write.
        m_backend.on(u"GET"_s, u"/broadcast/pending-actions/:id"_s, [this, type](const FakeRequest &) {
            return envelope(QJsonObject{{u"id"_s, u"pa-1"_s},
                                        {u"actionType"_s, type},
                                        {u"status"_s, m_written ? u"APPROVED"_s : u"PENDING"_s},
                                        {u"payload"_s, QJsonObject{{u"draftReplyText"_s, u"Drafted"_s}}}});
        });
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, [this, refused](const FakeRequest &) {
            // Set when the request is handled, although its answer is held back for kHeldMs. A
            // refused write leaves the flag false, so later reads stay PENDING.
            m_written = !refused;
            return (refused ? serverError() : envelope(QJsonObject{})).withDelay(kHeldMs);
        });
        auto w = openAction();
        QTRY_COMPARE(w->page->shown(), PendingActionDetailPage::Shown::content);
        // The drafted text is selected and deleted before typing, so the body checked later must
        // hold just the typed words, with nothing left of "Drafted".
        if (emailReply) {
            auto *editor = w->page->findChild<ElegantTextField *>(u"pendingActionEmailEditor"_s);
            QVERIFY(editor);
            QPlainTextEdit *text = editor->textEdit();
            text->setFocus();
            text->selectAll();
            QTest::keyClick(text, Qt::Key_Delete);
            QTest::keyClicks(text, u"My own words"_s);
        }
        QAbstractButton *send = buttonWithText(w->page, emailReply ? u"Send reply"_s : u"Approve"_s);
        QVERIFY(send);
        QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/pending-actions/:id/approve"_s, 1));
        // Deletes the page directly, without a router. The window stays, and `w->page` becomes
        // null by itself.
        delete w->page;

        QVERIFY(reachedWhole(u"POST"_s, u"/pending-actions/:id/approve"_s, 1));
        if (emailReply)
            QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/pending-actions/:id/approve"_s).first().jsonObject(),
                     (QJsonObject{{u"draftText"_s, u"My own words"_s}}));
        if (refused)
            QTRY_VERIFY(hasToast(emailReply ? u"Failed to send"_s : u"Failed to approve"_s));
        // A second window with a new page, so what it shows comes from a fresh start and not from
        // the deleted page's widgets.
        auto again = openAction();
        QTRY_COMPARE(again->page->shown(), PendingActionDetailPage::Shown::content);
        QCOMPARE(again->page->pendingAction()->value(u"status"_s).toString(), refused ? u"PENDING"_s : u"APPROVED"_s);
        // After a refusal the button must still be there to try again; after an accepted write it
        // must be gone. Hence its presence equals `refused`.
        QCOMPARE(bool(buttonWithText(again->page, emailReply ? u"Send reply"_s : u"Approve"_s)), refused);
    }

    struct ThreadWindow {
        std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
        FloatingComposerSession session;
        FakePollClock clock;
        QPointer<ConversationMessagesPage> page;
    };
    static std::unique_ptr<ThreadWindow> openThread()
    {
        auto w = std::make_unique<ThreadWindow>();
        auto *column = new QVBoxLayout(w->widget.get());
        OverlayHost::install(w->widget.get());
        w->page = new ConversationMessagesPage(test::services(), u"+919812300011"_s, u"whatsapp"_s, u"self"_s,
                                               std::nullopt, std::nullopt, u"Priya Raman"_s);
        // Session and clock belong to this window and are handed over before it is shown, so two
        // threads opened in one row share neither.
        w->page->setSessionForTesting(&w->session);
        w->page->setClockForTesting(&w->clock);
        column->addWidget(w->page, 1);
        w->widget->resize(1000, 760);
        w->widget->show();
        return w;
    }
    // Counts visible cards only, which needs the window to be shown; a card that exists but is
    // hidden does not count as a draft on offer.
    static QList<DmReplyHitlCard *> cardsOf(const ConversationMessagesPage &page)
    {
        QList<DmReplyHitlCard *> out;
        for (DmReplyHitlCard *c : page.conversationView()->findChildren<DmReplyHitlCard *>()) {
            if (c->isVisible())
                out.append(c);
        }
        return out;
    }

    // Approve on a draft's card in a direct-message thread, then the thread closed.
    void threadDecision(bool refused)
    {
        m_backend.on(u"GET"_s, u"/pending-actions"_s, [this](const FakeRequest &) {
            return envelope(QJsonObject{{u"items"_s, QJsonArray{draft(m_written ? u"APPROVED"_s : u"PENDING"_s)}}});
        });
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, [this, refused](const FakeRequest &) {
            m_written = !refused;
            return (refused ? serverError() : envelope(QJsonObject{})).withDelay(kHeldMs);
        });
        // What else the thread reads: nothing.
        m_backend.on(u"GET"_s, u"*"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray{}}}));
        auto w = openThread();
        QTRY_COMPARE(cardsOf(*w->page).size(), 1);
        DmReplyHitlCard *card = cardsOf(*w->page).first();
        QVERIFY(card->isPendingCard());
        QTest::mouseClick(card->approveButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/pending-actions/:id/approve"_s, 1));
        // Closes the thread while the approval is still held, as the card that sent it goes with
        // the page.
        delete w->page;

        QVERIFY(reachedWhole(u"POST"_s, u"/pending-actions/:id/approve"_s, 1));
        if (refused)
            QTRY_VERIFY(hasToast(u"Could not approve the draft"_s));
        auto again = openThread();
        QTRY_COMPARE(cardsOf(*again->page).size(), 1);
        // An accepted draft still has its one card, but no longer a pending one; a refused draft
        // is pending again.
        QCOMPARE(cardsOf(*again->page).first()->isPendingCard(), refused);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_host));
        UiHost::setInstance(&m_host);
    }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        const QJsonObject none{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}};
        m_backend.on(u"GET"_s, u"/user/operates-subjects"_s, FakeResponse::json(none));
        m_backend.on(u"GET"_s, u"/conversations"_s, FakeResponse::json(none));
        m_host.clear();
        // The queue is shared by the whole process, so a toast left by an earlier refused row
        // would satisfy hasToast() in a later one.
        ToastQueue::instance()->clear();
        m_written = false;
    }
    // Runs after every row, also after those that use their own windows and never open m_app.
    void cleanup() { m_app.close(); }

    // Four writes with two outcomes each give eight rows, named for example "member save,
    // refused".
    void leavingAPageWhileItsWriteIsInFlight_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("refused");
        for (const QString &write :
             {u"member save"_s, u"pending action approve"_s, u"e-mail reply"_s, u"thread decision"_s}) {
            QTest::newRow(qPrintable(write + u", accepted"_s)) << write << false;
            QTest::newRow(qPrintable(write + u", refused"_s)) << write << true;
        }
    }
    void leavingAPageWhileItsWriteIsInFlight()
    {
        QFETCH(QString, write);
        QFETCH(bool, refused);
        // The last branch takes two of the four names, the plain approval and the e-mail reply,
        // which differ only in the flag passed on.
        if (write == u"member save")
            memberSave(refused);
        else if (write == u"thread decision")
            threadDecision(refused);
        else
            pendingAction(refused, write == u"e-mail reply");
    }
};

// No main() here: a caller supplies the arguments and gets qExec()'s result, which is zero when
// all rows pass.
int runWritesOutlivePagesTest(int argc, char *argv[])
{
    WritesOutlivePagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_writes_outlive_pages.moc"
