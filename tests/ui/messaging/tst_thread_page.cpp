/*
 * Drives a real ConversationMessagesPage against a fake backend and checks what it shows, what it
 * requests and how it takes and releases the composer. Most tests install routes first, build a
 * window through show(), wait for the page to load, then act through clicks, keys or the session.
 * The composer session and the poll clock belong to each test, so modes, drafts and timer steps
 * are under its control. The backend and the UI host are shared by the whole suite, and init()
 * empties them before each test, so no test may rely on routes installed by another.
 */
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/chat/api.h"
#include "features/chat/conversation/dm_reply_hitl_card.h"
#include "features/composer/composer_text_field.h"
#include "features/messaging/conversation_messages_page.h"
#include "features/messaging/dm_message_bubble.h"
#include "features/messaging/messaging_conversation_tile.h"
#include "features/messaging/messaging_page.h"
#include "kit/elegant_button_clean.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "messaging_routes.h"
#include "platform/overlay_host.h"
#include "platform/router/router_navigator.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/chat/floating_composer_session.h"
#include "services/chat/pending_actions_for_thread_service.h"
#include "shell/floating_composer_host.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "view_models/messaging_thread_conversation_data_source.h"

#include <QAbstractButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::drainEvents;
using solmek::test::FakeBackend;
using solmek::test::FakePollClock;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Serves as the conversation id of the WhatsApp thread, so it also turns up literally in the path
// of the reply request.
const QString kPhone = u"+919812300011"_s;

// Lets test rows and default arguments spell an absent optional as "-". An empty string is not
// absent: opt("") holds an empty value, while opt("-") is nullopt.
std::optional<QString> opt(const QString &value)
{
    return value == u"-"_s ? std::nullopt : std::optional<QString>(value);
}

// Flattens each toast to "title|message". A toast without a message still ends in the bar, so a
// prefix such as "Failed to send|" matches the whole title and not just its beginning.
QStringList toastLines()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title + u'|' + item->message.value_or(QString()));
    return out;
}

// Returns the bubbles in the order of the widget tree, which need not be their order on screen;
// transcriptOf() sorts by position when that matters. Hidden bubbles are left out, and since
// isVisible() also depends on the ancestors, the list is empty until the window is shown.
QList<DmMessageBubble *> bubblesOf(const ConversationMessagesPage &page)
{
    QList<DmMessageBubble *> out;
    for (DmMessageBubble *b : page.conversationView()->findChildren<DmMessageBubble *>()) {
        if (b->isVisible())
            out.append(b);
    }
    return out;
}

// The shown bubbles' texts from the top of the transcript down.
QStringList transcriptOf(const ConversationMessagesPage &page)
{
    QList<DmMessageBubble *> bubbles = bubblesOf(page);
    const QWidget *view = page.conversationView();
    // A widget's own y is relative to its parent, so both positions are mapped to the view before
    // they are compared. mapTo() requires the view to be an ancestor, which holds because the
    // bubbles were found among its children.
    std::sort(bubbles.begin(), bubbles.end(), [view](const DmMessageBubble *a, const DmMessageBubble *b) {
        return a->mapTo(view, QPoint()).y() < b->mapTo(view, QPoint()).y();
    });
    QStringList out;
    // The prefix carries the direction, so one string comparison checks both text and sender side:
    // "> " marks an outgoing message and "< " an incoming one.
    for (const DmMessageBubble *b : std::as_const(bubbles))
        out << (b->isOutgoing() ? u"> "_s : u"< "_s) + b->content().text;
    return out;
}

// Covers pending and settled drafts alike; callers that need the pending one filter with
// isPendingCard(). Like bubblesOf(), it sees only cards that are visible at the moment of the
// call, so callers wait for the expected count first.
QList<DmReplyHitlCard *> cardsOf(const ConversationMessagesPage &page)
{
    QList<DmReplyHitlCard *> out;
    for (DmReplyHitlCard *c : page.conversationView()->findChildren<DmReplyHitlCard *>()) {
        if (c->isVisible())
            out.append(c);
    }
    return out;
}

} // namespace

// The direct-message thread page: its inputs, the composer binding per platform, the takeover
// dimming, the stacked-page rule, the "You" send, the first scroll and its teardown, against
// the fake backend with the devbackend's threads and a composer session of the test's own.
class ThreadPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Handed to the sign-in helper once and cleared before each test. cleanupTestCase() resets the
    // UiHost instance while this member is still alive.
    test::RecordingUiHost m_ui;

    // Gives both groups of routes the same fixture: the drafts served under pending actions are
    // the ones that belong to the threads. A test that wants to override one of these answers must
    // register its own route before calling this, since the first match wins.
    void installThreads()
    {
        QString error;
        const auto fixture =
            test::MessagingFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/messaging.json"), &error);
        QVERIFY2(fixture, qPrintable(error));
        fixture->installRoutes(m_backend);
        test::PendingActionsFixture::installRoutes(m_backend, fixture->pendingDrafts());
    }

    // A window with the page over a composer host, both on the test's session and clock.
    struct Shown {
        std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
        FloatingComposerSession session;
        FakePollClock clock;
        // The layout makes the window the parent of both widgets, so they are not deleted
        // separately. Deleting the page early is allowed, as disposesInOrder() does, because Qt
        // then removes it from its parent. The host stays null when show() is called without one.
        ConversationMessagesPage *page = nullptr;
        FloatingComposerHost *host = nullptr;
    };
    // Builds and shows the window but waits for nothing: on return the page has not yet bound the
    // session, so callers must wait for the state they need. The optional arguments use "-" for
    // absent, as opt() reads them.
    static std::unique_ptr<Shown> show(const QString &platform, const QString &id, const QString &pageId,
                                       const QString &recipient = u"-"_s, const QString &ig = u"-"_s,
                                       const QString &name = u"-"_s, bool withHost = true)
    {
        auto s = std::make_unique<Shown>();
        auto *column = new QVBoxLayout(s->window.get());
        OverlayHost::install(s->window.get());
        s->page =
            new ConversationMessagesPage(test::services(), id, platform, pageId, opt(recipient), opt(ig), opt(name));
        // The session and the clock go in before the window is shown, because the page binds the
        // composer and starts its work after that.
        s->page->setSessionForTesting(&s->session);
        s->page->setClockForTesting(&s->clock);
        column->addWidget(s->page, 1);
        // The host supplies the text field, so tests that type need it. Those that only look at
        // the page or the session pass false.
        if (withHost) {
            s->host = new FloatingComposerHost({});
            s->host->setSessionForTesting(&s->session);
            column->addWidget(s->host);
        }
        s->window->resize(1000, 760);
        s->window->show();
        return s;
    }
    // The thread behind the typing, sending and teardown tests. It passes neither a recipient nor
    // an Instagram account, since a WhatsApp thread binds the composer without them.
    static std::unique_ptr<Shown> whatsappThread()
    {
        return show(u"whatsapp"_s, kPhone, u"self"_s, u"-"_s, u"-"_s, u"Priya Raman"_s);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before each test function and again before each data row, so requests
    // counted in a test come from that row alone. Clearing the toasts matters as well, because the
    // queue is a process-wide instance.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
    }

    // Each row gives the page's inputs, then the expected binding kind, pending-actions filter,
    // title and channel label. Together the rows show which inputs a binding needs: a recipient
    // for Messenger, both recipient and account for Instagram, neither for WhatsApp.
    void bindsByPlatformAndQuery_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("ig");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // "-": read-only
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("channel");
        // With no recipient there is nobody to reply to, so no binding is expected, and with no
        // name the title falls back to "Conversation".
        QTest::newRow("no query: messenger, unbound") << u"facebook"_s << u"-"_s << u"-"_s << u"-"_s << u"-"_s
                                                      << u"FACEBOOK-MESSENGER"_s << u"Conversation"_s << u"Messenger"_s;
        QTest::newRow("messenger with a recipient") << u"facebook"_s << u"cust"_s << u"-"_s << u"Olivia"_s << u"fb_dm"_s
                                                    << u"FACEBOOK-MESSENGER"_s << u"Olivia"_s << u"Messenger"_s;
        QTest::newRow("messenger by its other name")
            << u"messenger"_s << u"cust"_s << u"-"_s << u"Olivia"_s << u"fb_dm"_s << u"FACEBOOK-MESSENGER"_s
            << u"Olivia"_s << u"Messenger"_s;
        // This row and the next each leave out one of the two Instagram inputs, so a check that
        // looked at only one of them would fail here.
        QTest::newRow("instagram without the account") << u"instagram"_s << u"cust"_s << u"-"_s << u"marco"_s << u"-"_s
                                                       << u"INSTAGRAM-DM"_s << u"marco"_s << u"Instagram DM"_s;
        QTest::newRow("instagram without a recipient") << u"instagram"_s << u"-"_s << u"ig"_s << u"marco"_s << u"-"_s
                                                       << u"INSTAGRAM-DM"_s << u"marco"_s << u"Instagram DM"_s;
        QTest::newRow("instagram with both") << u"instagram"_s << u"cust"_s << u"ig"_s << u"marco"_s << u"ig_dm"_s
                                             << u"INSTAGRAM-DM"_s << u"marco"_s << u"Instagram DM"_s;
        QTest::newRow("whatsapp always") << u"whatsapp"_s << u"-"_s << u"-"_s << u"-"_s << u"whatsapp_dm"_s
                                         << u"WHATSAPP"_s << u"Conversation"_s << u"WhatsApp"_s;
        // A platform without a case of its own is expected to get the Messenger binding and label,
        // while the filter keeps the platform's own name in upper case.
        QTest::newRow("another network: read-only") << u"tiktok"_s << u"cust"_s << u"-"_s << u"-"_s << u"fb_dm"_s
                                                    << u"TIKTOK"_s << u"Conversation"_s << u"Messenger"_s;
    }
    void bindsByPlatformAndQuery()
    {
        QFETCH(QString, platform);
        QFETCH(QString, recipient);
        QFETCH(QString, ig);
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, filter);
        QFETCH(QString, title);
        QFETCH(QString, channel);
        // One wildcard route answers every GET with an empty list, so the page can finish loading
        // without a thread behind the made-up id.
        m_backend.on(u"GET"_s, u"*"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray{}}}));
        auto s = show(platform, u"t-1"_s, u"pg"_s, recipient, ig, name, false);
        // Nothing before the first frame.
        QVERIFY(!s->page->boundSession());
        // Waiting for the drafts request and then draining events gives the page its chance to
        // bind. Without that, the null check for the unbound rows would pass simply because it ran
        // too early.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/pending-actions"_s, 1));
        drainEvents();
        QCOMPARE(s->page->pendingActions()->platform(), filter);
        for (const FakeRequest &r : m_backend.requests()) {
            if (r.path == u"/pending-actions"_s)
                QCOMPARE(r.queryValue(u"platform"_s), filter);
        }
        QCOMPARE(s->page->titleText()->text(), title);
        QCOMPARE(s->page->channelText()->text(), channel);
        // An unbound page must leave the session at its AI-only capabilities, and the checks on
        // the literal binding below would have nothing to look at.
        if (kind == u"-"_s) {
            QVERIFY(!s->page->boundSession());
            QCOMPARE(s->session.capabilities(), ComposerCapabilities::aiOnly());
            return;
        }
        QCOMPARE(s->page->boundSession(), &s->session);
        QCOMPARE(s->session.capabilities(), s->page->declaredCapabilities());
        QCOMPARE(s->session.capabilities()->literalBinding()->kind(), kind);
        QCOMPARE(s->session.mode(), ComposerMode::you);
        QCOMPARE(s->session.pendingActionsService(), s->page->pendingActions());
        const QMap<QString, QString> params = s->session.capabilities()->literalBinding()->params();
        // The same conversation id travels under a different parameter name for WhatsApp: "t-1" is
        // expected as contactPhone there and as conversationId for the other kinds.
        QCOMPARE(params.value(kind == u"whatsapp_dm"_s ? u"contactPhone"_s : u"conversationId"_s), u"t-1"_s);
        // Without a name the binding falls back to the conversation id, unlike the title. The
        // WhatsApp row shows both: the title reads "Conversation" while the recipient is "t-1".
        QCOMPARE(s->session.capabilities()->literalBinding()->recipientDisplayName(), name == u"-"_s ? u"t-1"_s : name);
    }

    void showsTheThreadAndItsDrafts()
    {
        installThreads();
        auto s = show(u"instagram"_s, u"ig-thread-marco"_s, u"fb-page-riverside"_s, u"ig-user-marco"_s,
                      u"ig-riverside-kitchen"_s, u"marco.eats"_s);
        // Messages and drafts arrive through separate requests, so each count is awaited on its
        // own before anything is read from the widgets.
        QTRY_COMPARE(bubblesOf(*s->page).size(), 3);
        QTRY_COMPARE(cardsOf(*s->page).size(), 2);
        const QList<DmMessageBubble *> bubbles = bubblesOf(*s->page);
        QCOMPARE(bubbles.first()->content().text,
                 u"Loved the saffron risotto in your last reel! Is it on the menu all week?"_s);
        QVERIFY(!bubbles.first()->isOutgoing());
        QCOMPARE(bubbles.first()->initial(), u"M"_s);
        QVERIFY(bubbles.at(1)->isOutgoing()); // sent from the Instagram account
        // The active draft is the first pending one.
        QTRY_COMPARE(s->session.activePaId(), u"pa-ig-marco-1"_s);
        // Approving it through its card leaves no active draft.
        DmReplyHitlCard *pending = nullptr;
        // Of the two cards only one is still pending; the other was declined earlier. The loop
        // keeps the pending one wherever it stands in the list, and the check after it guards the
        // click against a null pointer.
        for (DmReplyHitlCard *c : cardsOf(*s->page))
            pending = c->isPendingCard() ? c : pending;
        QVERIFY(pending);
        QTest::mouseClick(pending->approveButton(), Qt::LeftButton);
        QTRY_VERIFY(!s->session.activePaId());
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/pending-actions/:id/approve"_s, 1));
    }

    // Approving the pending draft through its card sends it: the thread shows it as the
    // business's newest message and the card says where it went; the declined draft of earlier
    // keeps its one line, and opening the thread again shows the same.
    void approvedDraftJoinsTheThread()
    {
        installThreads();
        const QString draft =
            u"Yes! Order through the link in our bio and pick it up at the Riverside counter from 6 pm."_s;
        // Lists the settled cards as "id: label" and skips pending ones, so a draft appears here
        // only once it has been decided. Sorting makes the comparison independent of where the
        // cards sit in the transcript.
        const auto lines = [](const ConversationMessagesPage &page) {
            QStringList out;
            for (DmReplyHitlCard *c : cardsOf(page)) {
                if (!c->isPendingCard())
                    out << c->snapshot().id + u": "_s + DmReplyHitlCard::statusVisual(c->snapshot()).label;
            }
            out.sort();
            return out;
        };
        auto s = show(u"instagram"_s, u"ig-thread-marco"_s, u"fb-page-riverside"_s, u"ig-user-marco"_s,
                      u"ig-riverside-kitchen"_s, u"marco.eats"_s);
        QTRY_COMPARE(bubblesOf(*s->page).size(), 3);
        QTRY_COMPARE(cardsOf(*s->page).size(), 2);
        DmReplyHitlCard *pending = nullptr;
        for (DmReplyHitlCard *c : cardsOf(*s->page))
            pending = c->isPendingCard() ? c : pending;
        QVERIFY(pending);
        // The inbox the thread was opened from stays under it, its answers cached.
        QWidget inboxWindow;
        auto *inbox = new MessagingPage(test::services());
        (new QVBoxLayout(&inboxWindow))->addWidget(inbox);
        inboxWindow.resize(1000, 800);
        inboxWindow.show();
        // Searches the tiles afresh on each call and returns the inputs by value, so no tile
        // pointer is kept while the inbox updates. An absent row gives nullopt, which is why the
        // waits test marco() before using it.
        const auto marco = [inbox]() -> std::optional<MessagingConversationTile::Inputs> {
            for (const MessagingConversationTile *t : inbox->tiles()) {
                if (t->inputs().name == u"marco.eats"_s)
                    return t->inputs();
            }
            return std::nullopt;
        };
        // The inbox must have finished loading before the approval; otherwise the later change of
        // the row could come from its first load and not from the sent reply.
        QTRY_VERIFY_WITH_TIMEOUT(marco() && !inbox->conversationsLoading(), 10000);
        QCOMPARE(marco()->unreadCount, 1);
        // Proves that the row does not show the draft's text yet, so the match awaited after the
        // approval means something changed.
        QVERIFY(marco()->snippet != draft);

        QTest::mouseClick(pending->approveButton(), Qt::LeftButton);
        // The three messages of the thread become four. transcriptOf() sorts by position, so its
        // last entry is the bubble at the bottom and not merely the one created last.
        QTRY_COMPARE(bubblesOf(*s->page).size(), 4);
        QTRY_COMPARE(transcriptOf(*s->page).last(), u"> "_s + draft);
        const QStringList expected{u"pa-ig-marco-0: Declined"_s,
                                   u"pa-ig-marco-1: Approved — sent to marco.eats on Instagram DM"_s};
        QTRY_COMPARE(lines(*s->page), expected);
        // Its row takes the reply as its last message, with nothing unread.
        QTRY_VERIFY_WITH_TIMEOUT(marco() && marco()->snippet == draft, 10000);
        QCOMPARE(marco()->unreadCount, 0);

        // Destroys the first window with its page and cards, so pending must not be used from here
        // on. The second page has to load the sent message and the settled drafts itself, which
        // shows that they outlive the widgets.
        s.reset();
        auto again = show(u"instagram"_s, u"ig-thread-marco"_s, u"fb-page-riverside"_s, u"ig-user-marco"_s,
                          u"ig-riverside-kitchen"_s, u"marco.eats"_s);
        QTRY_COMPARE(bubblesOf(*again->page).size(), 4);
        QTRY_COMPARE(transcriptOf(*again->page).last(), u"> "_s + draft);
        QTRY_COMPARE(lines(*again->page), expected);
    }

    void emptyAndFailedThreads()
    {
        m_backend.on(u"GET"_s, u"/pending-actions"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s},
                                                    {u"data"_s, QJsonObject{{u"items"_s, QJsonArray{}}}}}));
        int fetches = 0;
        // The first fetch fails with a 500 and later ones succeed with no messages, so a single
        // press of the retry button leads from the error view to the empty view.
        m_backend.on(u"GET"_s, u"/social-messaging/conversations/:id/messages"_s, [&fetches](const FakeRequest &) {
            ++fetches;
            return fetches == 1 ? FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}})
                                : FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray{}}});
        });
        auto s = show(u"facebook"_s, u"fb-1"_s, u"pg"_s, u"-"_s, u"-"_s, u"-"_s, false);
        QTRY_COMPARE(s->page->conversationView()->shown(), ConversationView::Shown::error);
        QWidget *error = s->page->conversationView()->stateView();
        QCOMPARE(error->findChild<ElidedText *>()->text(), u"Failed to load messages"_s);
        auto *retry = error->findChild<QAbstractButton *>(u"threadRetryButton"_s);
        QVERIFY(retry && retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(fetches, 2);
        QTRY_COMPARE(s->page->conversationView()->shown(), ConversationView::Shown::empty);
        QCOMPARE(s->page->conversationView()->stateView()->findChild<ElidedText *>()->text(),
                 u"No messages in this conversation"_s);
        // An empty result does not use up the first scroll; it stays available for the first load
        // that brings messages.
        QVERIFY(!s->page->hasScrolledOnFirstLoad());
    }

    // Typing over a pending draft in "You" mode dims it 600 ms after the last keystroke.
    void takeoverWaitsForQuiet()
    {
        installThreads();
        auto s = whatsappThread();
        QTRY_COMPARE(s->session.activePaId(), u"pa-wa-priya-1"_s);
        QTRY_COMPARE(cardsOf(*s->page).size(), 1);
        QVERIFY(s->host->field());
        s->host->field()->setFocus();
        // Asks the view to take over the current dimming state before reading the opacity. Any
        // value below 1.0 counts, since the fade passes through intermediate values; the final
        // opacity is awaited separately.
        const auto dimmed = [&] {
            s->page->conversationView()->syncPending();
            const QList<DmReplyHitlCard *> cards = cardsOf(*s->page);
            return !cards.isEmpty() && cards.first()->shownOpacity() < 1.0;
        };
        // Remembers the card to compare it with the one shown later. Being a QPointer it turns
        // null if the card is deleted, so a rebuilt card fails the comparison even if it got the
        // same address.
        const QPointer<DmReplyHitlCard> card = cardsOf(*s->page).first();
        QTest::keyClick(s->host->field(), Qt::Key_A);
        s->clock.advance(400);
        QTest::keyClick(s->host->field(), Qt::Key_B); // restarts the delay
        // Counted from the first key, the second comes at 400 ms, so dimming is due at 1000 ms.
        // This step reaches 999 ms, well past the 600 ms at which a delay that was not restarted
        // would have fired.
        s->clock.advance(599);
        QVERIFY(!s->page->takeoverDimmed());
        QVERIFY(!dimmed());
        s->clock.advance(1);
        QVERIFY(s->page->takeoverDimmed());
        QVERIFY(s->page->dataSource()->isDimmed());
        QTRY_VERIFY(dimmed());
        // The same card fades; it is not built again.
        QCOMPARE(cardsOf(*s->page), QList<DmReplyHitlCard *>{card.data()});
        QTRY_COMPARE(card->shownOpacity(), DmReplyHitlCard::dimmedOpacity);
        // Cleared: back to full strength 600 ms later.
        QTest::keyClick(s->host->field(), Qt::Key_Backspace);
        // Two letters were typed, so it takes two deletions to empty the field; the draft check
        // confirms that before the clock moves.
        QTest::keyClick(s->host->field(), Qt::Key_Backspace);
        QCOMPARE(s->session.draft(), QString());
        s->clock.advance(599);
        QVERIFY(s->page->takeoverDimmed());
        s->clock.advance(1);
        QVERIFY(!s->page->takeoverDimmed());
        QTRY_VERIFY(!dimmed());
        // Typed and cleared within the delay: nothing changes.
        QTest::keyClick(s->host->field(), Qt::Key_C);
        s->clock.advance(300);
        QTest::keyClick(s->host->field(), Qt::Key_Backspace);
        // Runs well past 600 ms counted from either the letter or its deletion, so a timer left
        // over from the letter would show up as dimming.
        s->clock.advance(1000);
        QVERIFY(!s->page->takeoverDimmed());
        // In another mode the text is guidance: no dimming.
        s->session.setMode(ComposerMode::youPlusAiRefine);
        QTest::keyClick(s->host->field(), Qt::Key_D);
        // The full delay passes with text in the field and the draft pending, so the mode is the
        // only condition that holds the dimming back.
        s->clock.advance(600);
        QVERIFY(!s->page->takeoverDimmed());
    }

    // Two bound thread pages on one stack: the top one holds the composer, neither loops, and
    // the one below takes it back once it is uncovered.
    void stackedPagesShareTheComposerWithoutALoop()
    {
        m_backend.on(u"GET"_s, u"*"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray{}}}));
        // The session and the clock are declared before the window, so they are destroyed after it
        // and outlive the pages it holds.
        FloatingComposerSession session;
        FakePollClock clock;
        QWidget window;
        auto *navigator = new RouterNavigator(nullptr, &window);
        window.resize(900, 700);
        navigator->resize(900, 700);
        window.show();
        // The QPointers are null until the navigator builds a page and null again once it destroys
        // it, so the test can wait for both events.
        QPointer<ConversationMessagesPage> lower;
        QPointer<ConversationMessagesPage> upper;
        // The page is built when the navigator calls the builder, not here, and out then receives
        // it. Both pages share one session and clock but differ in thread: id 1 gives "+49151" and
        // id 2 gives "+49152".
        const auto request = [&](quint64 id, QPointer<ConversationMessagesPage> *out) {
            RouterNavigator::PageRequest r;
            r.id = id;
            r.key = QString::number(id);
            r.build = [&session, &clock, out, id]() -> QWidget * {
                auto *page =
                    new ConversationMessagesPage(test::services(), u"+4915"_s + QString::number(id), u"whatsapp"_s,
                                                 u"self"_s, std::nullopt, std::nullopt, std::nullopt);
                page->setSessionForTesting(&session);
                page->setClockForTesting(&clock);
                *out = page;
                return page;
            };
            return r;
        };
        const RouterNavigator::PageRequest first = request(1, &lower);
        const RouterNavigator::PageRequest second = request(2, &upper);
        navigator->setPages({first});
        QTRY_VERIFY(lower && lower->holdsComposer());
        navigator->setPages({first, second});
        QTRY_VERIFY(upper && upper->holdsComposer());
        // The spy starts only after the upper page holds the composer, so the handover itself is
        // not counted. If the two pages kept answering each other, the drained event rounds below
        // would record further changes.
        QSignalSpy changes(&session, &FloatingComposerSession::changed);
        for (int i = 0; i < 5; ++i)
            drainEvents();
        QCOMPARE(changes.count(), 0);
        QVERIFY(upper->holdsComposer());
        QCOMPARE(session.pendingActionsService(), upper->pendingActions());

        // A route change resets the composer: only the top page declares again, once.
        session.resetCapabilities();
        for (int i = 0; i < 5; ++i)
            drainEvents();
        QVERIFY(upper->holdsComposer());
        QCOMPARE(session.pendingActionsService(), upper->pendingActions());
        // The spy is not cleared in between, so the count is cumulative: 0 up to the reset and 3
        // after it. A second declaration, by either page, would raise it.
        QCOMPARE(changes.count(), 3); // the reset, the declaration, the drafts service

        // A foreign declaration made again and again is answered once.
        const ComposerCapabilities::Ptr foreign = ComposerCapabilities::make();
        session.declareCapabilities(foreign);
        for (int i = 0; i < 3; ++i)
            drainEvents();
        QVERIFY(upper->holdsComposer());
        session.declareCapabilities(foreign);
        for (int i = 0; i < 3; ++i)
            drainEvents();
        // The page took the composer back after the first foreign declaration but lets the
        // repeated one stand. Answering each time could go on forever against a declarer that does
        // the same.
        QCOMPARE(session.capabilities(), foreign);

        // Uncovered, the lower page takes the composer back.
        navigator->setPages({first});
        // Waiting for the null pointer makes sure the covering page is really destroyed before the
        // lower one is expected to hold the composer.
        QTRY_VERIFY(!upper);
        QTRY_VERIFY(lower->holdsComposer());
        QCOMPARE(session.pendingActionsService(), lower->pendingActions());
    }

    // "You" mode over a pending draft: the draft is declined as the send starts, whatever the
    // send does; a sent reply joins the thread from "You", a failed one shows "Failed to send".
    void ownReplyDeclinesTheDraft_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("sent") << false;
        QTest::newRow("failed") << true;
    }
    void ownReplyDeclinesTheDraft()
    {
        QFETCH(bool, fails);
        // The first route that matches answers: the failing reply goes before the threads'.
        if (fails)
            m_backend.on(u"POST"_s, u"/whatsapp/messaging/conversations/:id/reply"_s,
                         FakeResponse::json(500, QJsonObject{{u"message"_s, u"Meta is down"_s}}));
        installThreads();
        auto s = whatsappThread();
        QTRY_COMPARE(s->session.activePaId(), u"pa-wa-priya-1"_s);
        QTRY_COMPARE(bubblesOf(*s->page).size(), 4);
        // Both counts are taken after the thread has loaded, so what follows can be measured as a
        // difference caused by the send alone.
        const int before = s->page->dataSource()->count();
        const int scrolls = s->page->bottomScrolls();
        s->host->field()->setFocus();
        QTest::keyClicks(s->host->field(), u"See you at 7:30"_s);
        QTest::keyClick(s->host->field(), Qt::Key_Return);
        // Declined at once, before any answer.
        QCOMPARE(s->page->pendingActions()->items().first().status, u"REJECTED"_s);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/pending-actions/:id/reject"_s, 1));
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/whatsapp/messaging/conversations/:id/reply"_s, 1));
        // The loop checks the requests that match and would pass if there were none; the two waits
        // above guarantee at least one of each. The reply path carries the phone number with its
        // plus sign unescaped.
        for (const FakeRequest &r : m_backend.requests()) {
            if (r.path.endsWith(u"/reject"_s))
                QCOMPARE(r.jsonObject(), (QJsonObject{{u"reason"_s, u"user-sent-own-message"_s}}));
            if (r.path.endsWith(u"/reply"_s))
                QCOMPARE(r.target, QByteArray("/whatsapp/messaging/conversations/+919812300011/reply"));
        }
        // The toast marks the end of the failed send. Events are drained after it, so a message or
        // scroll that arrived late would still be caught by the unchanged counts.
        if (fails) {
            QTRY_VERIFY(!toastLines().isEmpty());
            QVERIFY2(toastLines().first().startsWith(u"Failed to send|"_s), qPrintable(toastLines().first()));
            drainEvents();
            QCOMPARE(s->page->dataSource()->count(), before);
            QCOMPARE(s->page->bottomScrolls(), scrolls);
        } else {
            // The thread grows from four bubbles to five, and the own message brings exactly one
            // scroll to the end.
            QTRY_COMPARE(s->page->dataSource()->count(), before + 1);
            QTRY_COMPARE(bubblesOf(*s->page).size(), 5);
            const DmMessageBubble *last = bubblesOf(*s->page).last();
            QCOMPARE(last->content().text, u"See you at 7:30"_s);
            QCOMPARE(last->content().senderName, u"You"_s);
            QVERIFY(last->isOutgoing());
            QCOMPARE(s->page->bottomScrolls(), scrolls + 1);
            QVERIFY(toastLines().isEmpty());
        }
        // Checked again after the outcome of the send: even a failed reply does not bring the
        // draft back, and it does not become active again.
        QTRY_COMPARE(s->page->pendingActions()->items().first().status, u"REJECTED"_s);
        QVERIFY(!s->session.activePaId());
    }

    // The list goes to its end once, after the first load that brings messages.
    void scrollsToTheEndOnce()
    {
        installThreads();
        auto s = show(u"facebook"_s, u"fb-thread-olivia"_s, u"fb-page-riverside"_s, u"fb-user-olivia"_s, u"-"_s,
                      u"Olivia Brandt"_s, false);
        QTRY_VERIFY(s->page->hasScrolledOnFirstLoad());

        QCOMPARE(s->page->bottomScrolls(), 1);
        // Reloads the same thread successfully. The scroll count must stay at 1, so a refresh does
        // not pull a reader away from an earlier message.
        QVERIFY(!test::failureOf(s->page->dataSource()->refresh()));
        drainEvents();
        QCOMPARE(s->page->bottomScrolls(), 1);
    }

    // Teardown: the takeover delay first, then the composer, then the source, then the drafts.
    void disposesInOrder()
    {
        installThreads();
        auto s = whatsappThread();
        QTRY_COMPARE(s->session.activePaId(), u"pa-wa-priya-1"_s);
        s->session.setDraft(u"typing"_s); // a takeover delay is pending
        QCOMPARE(s->clock.liveTimers(), 1);
        // Both pointers are fetched while the page exists, because the watcher below reads them in
        // the middle of its destruction.
        MessagingThreadConversationDataSource *source = s->page->dataSource();
        PendingActionsForThreadService *drafts = s->page->pendingActions();
        QStringList seen;
        // Takes a snapshot of timers, source and drafts each time the session changes, which makes
        // the order of the teardown visible from outside the page.
        const QMetaObject::Connection watch =
            QObject::connect(&s->session, &FloatingComposerSession::changed, &s->session, [&] {
                seen.append(u"detach: timers "_s + QString::number(s->clock.liveTimers()) + u", source "_s +
                            (source->isDisposed() ? u"disposed"_s : u"live"_s) + u", drafts "_s +
                            (drafts->isDisposed() ? u"disposed"_s : u"live"_s));
            });
        QSignalSpy draftsGone(drafts, &QObject::destroyed);
        delete s->page;
        // The lambda refers to the local list and to objects that are gone by now. The session
        // outlives that list, so a later change signal must not reach the lambda.
        QObject::disconnect(watch);
        // The single entry says two things: the session changed exactly once while the page was
        // destroyed, and at that moment the delay was already cancelled while source and drafts
        // were still alive.
        QCOMPARE(seen, QStringList{u"detach: timers 0, source live, drafts live"_s});
        QCOMPARE(draftsGone.count(), 1);
        // The session is back to its unbound state: AI-only capabilities, the refine mode in place
        // of "You", and no reference left to the destroyed drafts service.
        QCOMPARE(s->session.capabilities(), ComposerCapabilities::aiOnly());
        QCOMPARE(s->session.mode(), ComposerMode::youPlusAiRefine);
        QVERIFY(!s->session.pendingActionsService());
        QVERIFY(!s->session.activePaId());
    }
};

// Returns the result of qExec(), which is 0 only if no test failed, so the caller can OR it with
// the results of other suites. It needs the QApplication to exist already, because the tests
// create widgets.
int runThreadPageTest(int argc, char *argv[])
{
    ThreadPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_thread_page.moc"
