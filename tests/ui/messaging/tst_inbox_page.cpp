/*
 * Drives the inbox page through real clicks in a small routed window and checks the tiles shown,
 * the requests sent and the addresses opened. A test registers accounts with serve() and threads
 * with serveThreads() before it builds a Window, because the page starts loading without further
 * prompting; settled() then waits for the load to end. choose() works a filter menu, and
 * listRequests() shows whether the choice was met from the cache or the network. The cache and the
 * ages on the tiles run on two separate clocks, each set by the test. Some tests need no window
 * and call the merged list, the age text or the thread address directly.
 */
#include "fake_backend.h"
#include "features/chat/api.h"
#include "features/messaging/messaging_conversation_tile.h"
#include "features/messaging/messaging_page.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/toast_queue.h"
#include "messaging_routes.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/logging/console_log_service.h"
#include "services/records/sm_account_service.h"
#include "test_env.h"
#include "test_events.h"
#include "view_models/messaging_inbox_list.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

#include <chrono>
#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::drainEvents;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Each account carries two ids: "acc-P1" for the record and "P1" as platformUserId. The page ids
// in requests and the keys of the account filter are built from the second.
QJsonObject account(const QString &platform, const QString &id, const QString &name, const QJsonObject &metadata = {})
{
    QJsonObject a{
        {u"id"_s, u"acc-"_s + id}, {u"platform"_s, platform}, {u"platformUserId"_s, id}, {u"displayName"_s, name}};
    // Accounts without metadata have no such key at all, and for Instagram that means no linked
    // Page.
    if (!metadata.isEmpty())
        a.insert(u"metadata"_s, metadata);
    return a;
}

// A thread as the networks send it: the customer first, then the account itself.
QJsonObject dm(const QString &id, const QString &customer, const QString &own, int unread,
               const std::optional<QString> &updated, const QString &snippet = u"Hello"_s)
{
    // The customer's id is the name in lower case, so "Ana" gets the id "ana"; the recipientId
    // expected in the thread's address comes from here.
    QJsonObject t{{u"id"_s, id},
                  {u"snippet"_s, snippet},
                  {u"unread_count"_s, unread},
                  {u"participants"_s,
                   QJsonObject{{u"data"_s, QJsonArray{QJsonObject{{u"id"_s, customer.toLower()}, {u"name"_s, customer}},
                                                      QJsonObject{{u"id"_s, own}, {u"name"_s, u"Own"_s}}}}}}};
    // With nullopt the key is missing entirely, which is a different case from a text that is no
    // date.
    if (updated)
        t.insert(u"updated_time"_s, *updated);
    return t;
}

// Two nested "data" keys: the outer one is the envelope, the inner one the list of threads.
FakeResponse page(const QJsonArray &items)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"data"_s, items}}}});
}

// Counted from the real time of the call. Ages drop the started minute, so minutesAgo(5) reads "5m
// ago" as long as the tile is built within the next minute.
QString minutesAgo(int minutes)
{
    return QDateTime::currentDateTimeUtc().addSecs(-60LL * minutes).toString(Qt::ISODateWithMs);
}

// A steady clock the test moves by hand.
struct SteadyClock {
    // Starts at the real time and then stands still, so a slow test run cannot let a cached list
    // expire by itself.
    std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now();
    // The lambda holds this object and not a copy of the time. Changing `at` later is therefore
    // seen by the page, and the SteadyClock has to stay where it is for as long as the page may
    // ask.
    MessagingConversationCache::Clock fn()
    {
        return [this] { return at; };
    }
};

} // namespace

// The inbox page against the fake backend: the account reads, each account's thread list, the
// merged list and its tiles, the minute's cache on a steady clock the test moves, the reload
// generations, both filters through their menus, the thread's address, the snapshot and the
// accounts failure.
class InboxPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // The router's window: the inbox, and a stand-in for the thread page.
    struct Window {
        QWidget host;
        // Declared after host, so it is destroyed before the widget it was built on.
        std::unique_ptr<UrlRouter> router;
        SteadyClock clock;
        Window()
        {
            host.resize(1100, 900);
            auto *layout = new QVBoxLayout(&host);
            layout->setContentsMargins(0, 0, 0, 0);
            UrlRouter::Config config;
            config.routes = {
                RouteDefinition::page(
                    u"/messaging"_s,
                    [](const RouterState &) -> QWidget * { return new MessagingPage(test::services()); }),
                RouteDefinition::page(u"/messaging/:conversationId"_s,
                                      [](const RouterState &) -> QWidget * { return new QLabel(u"thread"_s); }),
            };
            config.initialLocation = u"/messaging"_s;
            router = std::make_unique<UrlRouter>(config, &host);
            layout->addWidget(router->rootNavigator());
            // The filter menus open in this overlay, and top() finds their entries through it.
            OverlayHost::install(&host);
            // inbox() is used without a null check, so the router must have built its first page
            // by now. No event loop has run yet either, so the clock is in place before any answer
            // can arrive.
            inbox()->setSteadyClockForTesting(clock.fn());
            host.show();
        }
        MessagingPage *inbox() const
        {
            // The router's current page can be the inbox itself or a widget that contains it. Once
            // the thread's label is shown there is no inbox to find, and the result is null.
            QWidget *current = router->currentPage();
            if (auto *p = qobject_cast<MessagingPage *>(current))
                return p;
            return current ? current->findChild<MessagingPage *>() : nullptr;
        }
        // Null without an overlay and also when nothing is open; choose() uses it to tell whether
        // a menu is there.
        OverlayEntry *top() const
        {
            OverlayHost *overlay = OverlayHost::of(&host);
            return overlay ? overlay->topEntry() : nullptr;
        }
        // Opens filter `index` (0 platform, 1 account) and taps the entry `label`.
        bool choose(int index, const QString &label)
        {
            // False when an older menu does not go away, when no rows appear, or when no row has
            // the label. An entry works as a switch: choosing the same label a second time takes
            // the choice back, and the tests below use that to clear a filter.
            MessagingPage *p = inbox();
            // The menu of the last choice is gone first.
            if (!QTest::qWaitFor([&] { return !top(); }))
                return false;
            QTest::mouseClick(p->controls()->filterButtons().at(index), Qt::LeftButton);
            QList<ElegantPopupMenuRow *> rows;
            // The condition refills rows on each poll. While no menu is on top it assigns the list
            // to itself, which leaves it empty and keeps the wait going.
            if (!QTest::qWaitFor(
                    [&] { return !(rows = top() ? top()->findChildren<ElegantPopupMenuRow *>() : rows).isEmpty(); }))
                return false;
            for (ElegantPopupMenuRow *r : rows) {
                if (r->item().label == label) {
                    QTest::mouseClick(r, Qt::LeftButton);
                    // Several can be chosen: the menu stays until it is closed.
                    if (OverlayEntry *entry = top())
                        entry->finish();
                    // Lets the events posted by the click and by closing the menu run, so the
                    // caller looks at the page after the new filter has been applied.
                    drainEvents();
                    return true;
                }
            }
            return false;
        }
    };

    // Each test's accounts and threads.
    void serve(const QJsonArray &social, const QJsonArray &whatsapp = {})
    {
        // One route answers both account reads and tells them apart by the category in the query:
        // WHATSAPP gets the second list, any other category the first.
        m_backend.on(u"GET"_s, u"/sm-accounts*"_s, [social, whatsapp](const FakeRequest &r) {
            const QJsonArray accounts = r.queryValue(u"category"_s) == u"WHATSAPP"_s ? whatsapp : social;
            return FakeResponse::json(
                QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"accounts"_s, accounts}}}});
        });
    }
    // The keys are "pageId/platform". An Instagram account's threads are found under its linked
    // Page, for example "P1/instagram". A key that is not in a hash gives an empty list or a delay
    // of 0, since QHash::value returns a default then.
    void serveThreads(const QHash<QString, QJsonArray> &byPage, const QJsonArray &whatsapp = {},
                      const QHash<QString, int> &delays = {})
    {
        m_backend.on(u"GET"_s, u"/social-messaging/conversations"_s, [byPage, delays](const FakeRequest &r) {
            FakeResponse answer = page(byPage.value(r.queryValue(u"pageId"_s) + u'/' + r.queryValue(u"platform"_s)));
            answer.withDelay(delays.value(r.queryValue(u"pageId"_s) + u'/' + r.queryValue(u"platform"_s)));
            return answer;
        });
        // WhatsApp has a single list for the user, so there is no page id to look up and no delay
        // to set.
        m_backend.on(u"GET"_s, u"/whatsapp/messaging/conversations"_s, page(whatsapp));
    }
    // Counts the thread lists of both services and leaves the account reads out. One Facebook Page
    // and one Instagram account make 3 on the first load: two social lists and one from WhatsApp.
    int listRequests() const
    {
        return int(m_backend.requestsTo(u"GET"_s, u"/social-messaging/conversations"_s).size() +
                   m_backend.requestsTo(u"GET"_s, u"/whatsapp/messaging/conversations"_s).size());
    }
    // The names come in the order of the tiles, so the comparisons check the sorting as well.
    static QStringList names(const MessagingPage *p)
    {
        QStringList out;
        for (const MessagingConversationTile *t : p->tiles())
            out.append(t->inputs().name);
        return out;
    }
    // Until the page shows tiles (or `shown`) with nothing pending.
    static bool settled(const MessagingPage *p, MessagingPage::Shown shown = MessagingPage::Shown::conversations)
    {
        // The shown state alone is not enough, because the first tiles appear while slower
        // accounts are still being read. The result is false when the wait times out.
        return QTest::qWaitFor(
            [&] { return p->shown() == shown && !p->conversationsLoading() && !p->reloadRunning(); });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
        // The log is shared by the whole program. Without this, a test that looks for a line could
        // find the one an earlier test left behind.
        ConsoleLogService::instance().clear();
    }

    // The walk from the menu's page to the thread: the account reads, the Page's and the
    // WhatsApp list, one tile with its badge, the press that opens the thread.
    void walksFromAccountsToThread()
    {
        // The user's id goes into the path as one segment.
        const std::optional<User> signedIn = AuthService::instance().currentUser();
        const std::optional<SessionContext> session = AuthService::instance().sessionContext();
        User user = signedIn.value_or(User());
        // The slash makes the escaping visible: the path must contain "u%2F7", while a plain "/"
        // would split the id into two segments.
        user.id = u"u/7"_s;
        AuthService::instance().setCurrentUserForTesting(user);
        AuthService::instance().setSessionContextForTesting(std::nullopt);
        // Puts the user and the session back on each way out, also when a QVERIFY returns early.
        // The tests that follow share the same AuthService.
        const auto restore = qScopeGuard([&] {
            AuthService::instance().setCurrentUserForTesting(signedIn);
            AuthService::instance().setSessionContextForTesting(session);
        });
        serve({account(u"FACEBOOK"_s, u"P1"_s, u"Page One"_s)});
        serveThreads({{u"P1/facebook"_s, {dm(u"t-ana"_s, u"Ana"_s, u"P1"_s, 2, minutesAgo(5), u"See you"_s)}}});
        Window w;
        MessagingPage *p = w.inbox();
        QVERIFY(settled(p));
        QStringList categories;
        for (const FakeRequest &r : m_backend.requestsTo(u"GET"_s, u"/sm-accounts*"_s)) {
            QVERIFY2(r.target.startsWith("/sm-accounts/u%2F7?"), r.target.constData());
            categories.append(r.queryValue(u"category"_s));
        }
        // The two account reads may arrive in either order, so they are sorted before the
        // comparison.
        categories.sort();
        QCOMPARE(categories, (QStringList{u"SOCIAL"_s, u"WHATSAPP"_s}));
        const auto lists = m_backend.requestsTo(u"GET"_s, u"/social-messaging/conversations"_s);
        QCOMPARE(lists.size(), 1);
        QCOMPARE(lists.first().queryValue(u"pageId"_s), u"P1"_s);
        QCOMPARE(lists.first().queryValue(u"platform"_s), u"facebook"_s);
        QVERIFY(!lists.first().query.hasQueryItem(u"igAccountId"_s));
        // No WhatsApp account was served, and its threads are asked for all the same, exactly
        // once.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/whatsapp/messaging/conversations"_s).size(), 1);

        QCOMPARE(names(p), QStringList{u"Ana"_s});
        MessagingConversationTile *tile = p->tiles().first();
        QCOMPARE(tile->inputs().unreadCount, 2);
        // The label is the display name of the account the thread belongs to, not the name of the
        // other participant in the thread, "Own".
        QCOMPARE(tile->inputs().accountLabel, std::optional<QString>(u"Page One"_s));
        QCOMPARE(tile->inputs().time, u"5m ago"_s);
        QCOMPARE(tile->accessibleName(), u"Ana, on Page One, 2 unread"_s);
        QStringList lines;
        for (const ConsoleLogEntry &e : ConsoleLogService::instance().entries())
            lines.append(e.levelName() + u' ' + e.message);
        // An empty set of platforms, {}, means that no filter is chosen and the load covers all
        // networks. gen=1 marks the first reload of this page.
        QVERIFY(lines.contains(
            u"info [Messaging] Loading conversations for platforms: {}, isUnsupported: false (gen=1)"_s));
        QVERIFY(lines.contains(u"info [Messaging] Filtered messaging accounts: [FACEBOOK(P1)]"_s));

        QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return w.router->location().startsWith(u"/messaging/t-ana"_s); }));
        // P1 is the account itself, so the recipient is the other participant, "ana". Without an
        // Instagram account there is no igAccountId in the address.
        QCOMPARE(w.router->location(), u"/messaging/t-ana?platform=facebook&pageId=P1&recipientId=ana&name=Ana"_s);
    }

    // Which accounts are inboxes: a Facebook login listing its Pages and other networks are
    // not; an Instagram account is read through its linked Page, and without one not at all.
    void readsOnlyInboxAccounts()
    {
        // A "pages" key marks a Facebook login even when its list is empty. The Page after it
        // spells its network "Facebook", and that has to count just like "FACEBOOK".
        serve({account(u"FACEBOOK"_s, u"login"_s, u"Dana"_s, QJsonObject{{u"pages"_s, QJsonArray{}}}),
               account(u"Facebook"_s, u"P1"_s, u"Page One"_s),
               account(u"INSTAGRAM"_s, u"IG1"_s, u"@one"_s, QJsonObject{{u"linkedFacebookPageId"_s, u"P1"_s}}),
               account(u"INSTAGRAM"_s, u"IG2"_s, u"@lonely"_s), account(u"LINKEDIN"_s, u"L1"_s, u"Link"_s)},
              {account(
                  u"WHATSAPP"_s, u"WA1"_s, u"Shop"_s,
                  QJsonObject{{u"phoneNumbers"_s, QJsonArray{QJsonObject{{u"displayPhoneNumber"_s, u"+1 555"_s}}}}})});
        serveThreads({{u"P1/facebook"_s, {dm(u"fb-1"_s, u"Ben"_s, u"P1"_s, 0, minutesAgo(9))}},
                      {u"P1/instagram"_s, {dm(u"ig-1"_s, u"Cleo"_s, u"IG1"_s, 1, minutesAgo(2))}}},
                     {dm(u"+4915"_s, u"Dev"_s, u"self"_s, 0, minutesAgo(30))});
        Window w;
        MessagingPage *p = w.inbox();
        QVERIFY(settled(p));
        QStringList asked;
        for (const FakeRequest &r : m_backend.requestsTo(u"GET"_s, u"/social-messaging/conversations"_s))
            asked.append(r.queryValue(u"platform"_s) + u'|' + r.queryValue(u"pageId"_s) + u'|' +
                         r.queryValue(u"igAccountId"_s));
        asked.sort();
        // Five social accounts lead to only two requests: the login, the Instagram account without
        // a Page and LinkedIn ask for nothing. The Instagram request carries the id of the linked
        // Page, P1, plus its own as igAccountId.
        QCOMPARE(asked, (QStringList{u"facebook|P1|"_s, u"instagram|P1|IG1"_s}));
        // Merged across three accounts by age: 2, 9 and 30 minutes.
        QCOMPARE(names(p), (QStringList{u"Cleo"_s, u"Ben"_s, u"Dev"_s}));
        QStringList options;
        for (const MessagingPage::AccountOption &o : p->accountOptions())
            options.append(o.key + u'=' + o.label);
        // The filter offers more than is read: IG2 is listed although it has no linked Page.
        // WhatsApp has one fixed key, "whatsapp:user", and shows the phone number rather than the
        // account's name "Shop".
        QCOMPARE(options, (QStringList{u"facebook:P1=Page One"_s, u"instagram:IG1=@one"_s, u"instagram:IG2=@lonely"_s,
                                       u"whatsapp:user=+1 555"_s}));
        QCOMPARE(p->tiles().at(0)->inputs().accountLabel, std::optional<QString>(u"@one"_s));
        QCOMPARE(p->tiles().at(2)->inputs().accountLabel, std::optional<QString>(u"+1 555"_s));
    }

    // The minute's cache on the steady clock: a second look within the minute asks nothing and
    // shows no loading; at the minute it asks again; a step of the wall clock changes nothing.
    void cachesEachAccountForAMinute()
    {
        serve({account(u"FACEBOOK"_s, u"P1"_s, u"Page One"_s),
               account(u"INSTAGRAM"_s, u"IG1"_s, u"@one"_s, QJsonObject{{u"linkedFacebookPageId"_s, u"P1"_s}})});
        serveThreads({{u"P1/facebook"_s, {dm(u"fb-1"_s, u"Ben"_s, u"P1"_s, 0, minutesAgo(9))}},
                      {u"P1/instagram"_s, {dm(u"ig-1"_s, u"Cleo"_s, u"IG1"_s, 1, minutesAgo(2))}}});
        Window w;
        MessagingPage *p = w.inbox();
        QVERIFY(settled(p));
        // The Page, the Instagram account and WhatsApp, one list each; the counts further down
        // build on this 3.
        QCOMPARE(listRequests(), 3);

        QVERIFY(w.choose(0, u"Instagram"_s));
        QCOMPARE(p->platformFilterLabel(), u"Instagram"_s);
        // Checked without waiting first: a list that comes from the cache must not show the
        // loading state even for a moment.
        QVERIFY(!p->conversationsLoading());
        QCOMPARE(names(p), QStringList{u"Cleo"_s});
        // The second click on Instagram takes the filter off, so both networks are back, again
        // without a request.
        QVERIFY(w.choose(0, u"Instagram"_s));
        QVERIFY(settled(p));
        QCOMPARE(names(p), (QStringList{u"Cleo"_s, u"Ben"_s}));
        QCOMPARE(listRequests(), 3);

        // The wall clock jumps an hour ahead: still within the minute.
        p->setNowForTesting([] { return QDateTime::currentDateTime().addSecs(3600); });
        // One second short of the limit. With the wall clock an hour ahead, a cache that used it
        // would ask again here.
        w.clock.at += std::chrono::seconds(59);
        QVERIFY(w.choose(0, u"Messenger"_s));
        QVERIFY(settled(p));
        QCOMPARE(listRequests(), 3);

        // Now exactly 60 seconds have passed since the lists were read. An entry is out of date at
        // the limit already, not only after it.
        w.clock.at += std::chrono::seconds(1);
        // Messenger was chosen just above, so this click clears the filter and makes all three
        // lists due: 3 + 3 = 6 requests, two of them to WhatsApp.
        QVERIFY(w.choose(0, u"Messenger"_s));
        // The reload can still be running or can already have sent its requests by the time
        // choose() returns, so either sign is accepted.
        QVERIFY(p->conversationsLoading() || listRequests() > 3);
        QVERIFY(settled(p));
        QCOMPARE(listRequests(), 6);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/whatsapp/messaging/conversations"_s).size(), 2);
    }

    // A reload overtaken by a filter change: the slow Page's threads never join the new list,
    // but they enter the cache, so the next look asks nothing of it.
    void keepsOnlyTheNewestReload()
    {
        serve({account(u"FACEBOOK"_s, u"P1"_s, u"Slow Page"_s), account(u"FACEBOOK"_s, u"P2"_s, u"Fast Page"_s)});
        serveThreads({{u"P1/facebook"_s, {dm(u"s-1"_s, u"Sam"_s, u"P1"_s, 0, minutesAgo(1))}},
                      {u"P2/facebook"_s, {dm(u"f-1"_s, u"Fay"_s, u"P2"_s, 0, minutesAgo(3))}}},
                     {dm(u"+49"_s, u"Wes"_s, u"self"_s, 0, minutesAgo(4))}, {{u"P1/facebook"_s, 700}});
        Window w;
        MessagingPage *p = w.inbox();
        // Two of three lists are in, from Fast Page and WhatsApp, while Slow Page is held back by
        // its delay of 700. settled() would wait for that one too and miss the moment this test
        // needs.
        QVERIFY(QTest::qWaitFor([&] { return names(p).size() == 2; }));
        QCOMPARE(p->generation(), 1);
        // Changes the filter while the first reload is still waiting, which starts generation 2.
        // Wes is already in the cache and is shown at once.
        QVERIFY(w.choose(0, u"WhatsApp"_s));
        QCOMPARE(p->generation(), 2);
        QCOMPARE(names(p), QStringList{u"Wes"_s});
        // The slow answer comes in after the change.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/social-messaging/conversations"_s, 2));
        // Longer than the delay of Slow Page, so its answer has arrived by the next line, and Sam
        // would be in the list if an old reload could still add to it.
        QTest::qWait(900);
        QCOMPARE(names(p), QStringList{u"Wes"_s});
        const int asked = listRequests();
        QVERIFY(w.choose(0, u"WhatsApp"_s));
        QVERIFY(settled(p));
        // Sam appears although the number of requests stays the same, so the late answer must have
        // been stored in the cache.
        QCOMPARE(names(p), (QStringList{u"Sam"_s, u"Fay"_s, u"Wes"_s}));
        QCOMPARE(listRequests(), asked);
    }

    // The account filter narrows without asking; "Twitter" and "Telegram" only say they are
    // coming; choosing a network drops the other networks' accounts from the selection.
    void filtersByAccountAndPlatform()
    {
        serve({account(u"FACEBOOK"_s, u"P1"_s, u"Page One"_s),
               account(u"INSTAGRAM"_s, u"IG1"_s, u"@one"_s, QJsonObject{{u"linkedFacebookPageId"_s, u"P1"_s}})});
        serveThreads({{u"P1/facebook"_s, {dm(u"fb-1"_s, u"Ben"_s, u"P1"_s, 0, minutesAgo(9))}},
                      {u"P1/instagram"_s, {dm(u"ig-1"_s, u"Cleo"_s, u"IG1"_s, 1, minutesAgo(2))}}},
                     {dm(u"+49"_s, u"Wes"_s, u"self"_s, 0, minutesAgo(4))});
        Window w;
        MessagingPage *p = w.inbox();
        QVERIFY(settled(p));
        const int asked = listRequests();
        QVERIFY(w.choose(1, u"Page One"_s));
        QCOMPARE(p->accountFilterLabel(), u"Page One"_s);
        QCOMPARE(names(p), QStringList{u"Ben"_s});
        // WhatsApp can be chosen although no WhatsApp account was served. The choice adds to the
        // first one, and from two accounts on the label shows a count and no longer a name.
        QVERIFY(w.choose(1, u"WhatsApp"_s));
        QCOMPARE(p->accountFilterLabel(), u"2 accounts"_s);
        QCOMPARE(names(p), (QStringList{u"Wes"_s, u"Ben"_s}));
        QCOMPARE(p->controls()->filterButtons().at(1)->text(), u"2 accounts"_s);
        QCOMPARE(listRequests(), asked);

        // A network: the accounts of the others leave the selection.
        QVERIFY(w.choose(0, u"Instagram"_s));
        // Page One and WhatsApp both belong to other networks, so both are dropped. An empty
        // selection filters nothing, and the Instagram thread is shown.
        QVERIFY(p->selectedAccounts().isEmpty());
        QCOMPARE(names(p), QStringList{u"Cleo"_s});
        QVERIFY(w.choose(0, u"Instagram"_s));
        QVERIFY(settled(p));

        const int before = listRequests();
        // Only Twitter is chosen now, since the Instagram filter was cleared above. The notice
        // replaces the list only when no chosen platform can be read.
        QVERIFY(w.choose(0, u"Twitter"_s));
        QCOMPARE(p->shown(), MessagingPage::Shown::comingSoon);
        QCOMPARE(p->comingSoonText(), u"Twitter messaging coming soon"_s);
        QVERIFY(w.choose(0, u"Telegram"_s));
        QCOMPARE(p->comingSoonText(), u"Twitter and Telegram messaging coming soon"_s);
        QCOMPARE(p->platformFilterLabel(), u"2 platforms"_s);
        // Neither choice may ask for a thread list, as there is no supported network among them.
        QCOMPARE(listRequests(), before);
        bool warned = false;
        for (const ConsoleLogEntry &e : ConsoleLogService::instance().entries())
            warned =
                warned || (e.levelName() == u"warning"_s &&
                           e.message == u"[Messaging] All selected platforms are unsupported, showing coming soon"_s);
        QVERIFY(warned);
    }

    // Answers merge in place: the rows already there stay, each run of new ones is announced
    // where it lands, and a tie keeps to the rows that came first.
    void mergesAnswersInPlace()
    {
        // The ids tell the age: "a10" is ten minutes before midnight UTC on 1 March 2026, so a
        // smaller number is a newer thread. The threads stay in the order given, which leaves the
        // sorting to merge().
        const auto answer = [](const QList<int> &minutes, const QString &tag) {
            QList<SocialConversation> out;
            for (int m : minutes) {
                SocialConversation c;
                c.id = tag + QString::number(m);
                c.platform = u"facebook"_s;
                c.pageId = tag;
                c.updatedTime =
                    QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC).addSecs(-60LL * m).toString(Qt::ISODate);
                out.append(c);
            }
            return out;
        };
        MessagingInboxList list;
        QStringList mirror; // what a view that follows the signals holds
        // Reads the new rows out of the list while the signal is being handled. They must already
        // be in place then, at the announced position; if not, mirror and ids differ at the end.
        connect(&list, &MessagingInboxList::rowsInserted, this, [&](int first, int count) {
            for (int i = 0; i < count; ++i)
                mirror.insert(first + i, list.at(first + i).conversation.id);
        });
        connect(&list, &MessagingInboxList::rowsRemoved, this,
                [&](int first, int count) { mirror.remove(first, count); });
        QSignalSpy inserted(&list, &MessagingInboxList::rowsInserted);
        // The ages 10, 50 and 1 arrive unsorted. In an empty list they form one run, a1, a10, a50,
        // and so one signal.
        list.merge(answer({10, 50, 1}, u"a"_s));
        QCOMPARE(inserted.count(), 1);
        // The rows a1, a10 and a50 lie between the new ones and split them. Each run has its own
        // signal, which takes the count from 1 to 5.
        list.merge(answer({60, 5, 0, 20, 30}, u"b"_s));
        // b0 before a1; b5; b20 and b30 together; b60 last: four runs.
        QCOMPARE(inserted.count(), 5);
        // c10 has the same time as a10. The row that was there first keeps its place, so c10 lands
        // right behind it.
        list.merge(answer({10}, u"c"_s));
        SocialConversation undated;
        undated.id = u"u"_s;
        // A thread without a time goes behind all those that have one, here after b60.
        list.merge({undated});
        QStringList ids;
        for (int i = 0; i < list.size(); ++i)
            ids.append(list.at(i).conversation.id);
        QCOMPARE(ids, (QStringList{u"b0"_s, u"a1"_s, u"b5"_s, u"a10"_s, u"c10"_s, u"b20"_s, u"b30"_s, u"a50"_s,
                                   u"b60"_s, u"u"_s}));
        QCOMPARE(mirror, ids);
        // The key is platform and page id joined by a colon, in the same form as the keys of the
        // account filter.
        QCOMPARE(list.at(0).accountKey, u"facebook:b"_s);
        // Clearing has to announce the rows it removes; a view that only follows the signals would
        // otherwise keep them.
        list.clear();
        QVERIFY(mirror.isEmpty());
    }

    // Ages as the tiles show them, on a fixed now.
    void formatsAges_data()
    {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("text");
        // A negative value puts the time 300 seconds after now, as can happen when two clocks
        // disagree. It reads "Just now" and shows no negative age.
        QTest::newRow("future") << -300 << u"Just now"_s;
        QTest::newRow("59 s") << 59 << u"Just now"_s;
        // Ages are rounded down to whole units: 90 seconds are 1 minute, and 3 hours and 40
        // seconds are 3 hours.
        QTest::newRow("90 s") << 90 << u"1m ago"_s;
        QTest::newRow("59 min") << 59 * 60 << u"59m ago"_s;
        QTest::newRow("3 h") << 3 * 3600 + 40 << u"3h ago"_s;
        QTest::newRow("6 d") << 6 * 86400 + 5 << u"6d ago"_s;
        // Ten days before 15 March is 5 March. At this age the text is a date; at six days it is
        // still a count.
        QTest::newRow("10 d") << 10 * 86400 << u"05 Mar"_s;
    }
    void formatsAges()
    {
        QFETCH(int, secondsAgo);
        QFETCH(QString, text);
        const QDateTime now(QDate(2026, 3, 15), QTime(12, 0));
        QCOMPARE(MessagingPage::formatRelativeTime(now.addSecs(-secondsAgo), now), text);
    }

    // Newest first, threads without a time last and without an age; the page's own clock
    // gives the ages.
    void sortsByLastActivity()
    {
        serve({account(u"FACEBOOK"_s, u"P1"_s, u"Page One"_s)});
        serveThreads(
            {{u"P1/facebook"_s,
              {dm(u"a"_s, u"Old"_s, u"P1"_s, 0, u"2026-03-05T12:00:00Z"_s),
               dm(u"b"_s, u"Undated"_s, u"P1"_s, 0, std::nullopt), dm(u"c"_s, u"Bad"_s, u"P1"_s, 0, u"yesterday"_s),
               dm(u"d"_s, u"New"_s, u"P1"_s, 0, u"2026-03-15T11:58:30Z"_s)}}},
            {dm(u"+1"_s, u"Mid"_s, u"self"_s, 0, u"2026-03-14T12:00:00Z"_s)});
        Window w;
        MessagingPage *p = w.inbox();
        // Set before the wait below, so the ages are measured from noon on 15 March and do not
        // depend on the day the test runs.
        p->setNowForTesting([] { return QDateTime(QDate(2026, 3, 15), QTime(12, 0), Qt::UTC); });
        QVERIFY(settled(p));
        QTRY_COMPARE(names(p).size(), 5);
        const QStringList order = names(p);
        // Only the first three places are fixed. "Undated" and "Bad" follow them, and their order
        // among themselves is left open.
        QCOMPARE(order.mid(0, 3), (QStringList{u"New"_s, u"Mid"_s, u"Old"_s}));
        // From 11:58:30 to 12:00:00 is 90 seconds, so one full minute.
        QCOMPARE(p->tiles().at(0)->inputs().time, u"1m ago"_s);
        QCOMPARE(p->tiles().at(1)->inputs().time, u"1d ago"_s);
        // Whichever of the two comes first, its age is empty: "yesterday" cannot be parsed and is
        // treated like a missing time.
        QCOMPARE(p->tiles().at(3)->inputs().time, QString());
    }

    // The thread's address: every value encoded, so a name with "&" or "#" stays one value;
    // an id that is no path segment opens nothing.
    void encodesTheThreadAddress()
    {
        SocialConversation c;
        c.id = u"+49 151/2"_s;
        c.platform = u"instagram"_s;
        c.pageId = u"P&1"_s;
        c.sourceIgAccountId = u"IG#1"_s;
        // The first participant has the id of the Instagram account and is therefore own, so tom
        // is the recipient.
        c.participants = {{u"IG#1"_s, u"IG"_s}, {u"tom"_s, u"Tom & Jerry #1"_s}};
        // Stricter than the clients' request paths, where "+" stays: here it becomes %2B. A bare
        // "&" in the name would begin a new parameter, and a bare "#" would cut off the rest as a
        // fragment.
        QCOMPARE(MessagingPage::threadAddress(c),
                 std::optional<QString>(u"/messaging/%2B49%20151%2F2?platform=instagram&pageId=P%261&recipientId=tom"
                                        u"&igAccountId=IG%231&name=Tom%20%26%20Jerry%20%231"_s));
        // Unlike the slash above, ".." has no escaped form that would make it an ordinary segment,
        // so no address is returned.
        c.id = u".."_s;
        QVERIFY(!MessagingPage::threadAddress(c));
        // This letter lies outside the basic plane and takes two QChars. Cutting after the first
        // one would leave half a character.
        QCOMPARE(MessagingConversationTile::initialOf(u"\U0001D49Cda"_s), u"\U0001D49C"_s);
        QCOMPARE(MessagingConversationTile::initialOf(u"ørjan"_s), u"Ø"_s);
        QCOMPARE(MessagingConversationTile::initialOf(QString()), u"?"_s);
    }

    // What the assistant is told: the filtered threads, their unread sum, "No conversations to
    // show." without any; no accounts at all still asks for the WhatsApp threads.
    void publishesTheSnapshot()
    {
        serve({account(u"FACEBOOK"_s, u"P1"_s, u"Page One"_s)});
        serveThreads({{u"P1/facebook"_s,
                       {dm(u"t1"_s, u"Ana"_s, u"P1"_s, 3, minutesAgo(1), u"  "_s),
                        dm(u"t2"_s, u"Ben"_s, u"P1"_s, 0, minutesAgo(2), u"Hi there"_s)}}});
        Window w;
        MessagingPage *p = w.inbox();
        QVERIFY(settled(p));
        drainEvents();
        const ScreenSnapshot snapshot = p->contextualList()->buildSnapshot();
        QCOMPARE(snapshot.source, u"messaging.list"_s);
        QCOMPARE(snapshot.modules.size(), 1);
        const ScreenSnapshotModule &module = snapshot.modules.first();
        QCOMPARE(module.moduleId, u"messaging.list"_s);
        QCOMPARE(module.title, u"Messages"_s);
        // Three unread in the first thread and none in the second make the sum.
        QCOMPARE(module.summary, std::optional<QString>(u"2 conversations, 3 unread"_s));
        const QJsonArray items = module.envelope.value(u"conversations"_s).toArray();
        QCOMPARE(items.size(), 2);
        // The whole object is compared, so an additional key would fail. The snippet of t1 is only
        // blanks, so there is no lastMessage; "with" names both participants, the account's own
        // side included.
        QCOMPARE(items.at(0).toObject(), (QJsonObject{{u"id"_s, u"t1"_s},
                                                      {u"platform"_s, u"facebook"_s},
                                                      {u"unread"_s, 3},
                                                      {u"with"_s, QJsonArray{u"Ana"_s, u"Own"_s}}}));
        QCOMPARE(items.at(1).toObject().value(u"lastMessage"_s).toString(), u"Hi there"_s);

        // Narrows the page to WhatsApp, for which no threads were served. The state is then empty,
        // and the snapshot has to follow the filter.
        QVERIFY(w.choose(1, u"WhatsApp"_s));
        QCOMPARE(p->shown(), MessagingPage::Shown::empty);
        QCOMPARE(p->contextualList()->buildSnapshot().modules.first().summary,
                 std::optional<QString>(u"No conversations to show."_s));
    }

    // A failed account read: the error and "Retry", which starts over.
    void retriesAFailedAccountRead()
    {
        // Keeps the number of the route so that this one answer can be taken away again before the
        // retry.
        const int failing =
            m_backend.on(u"GET"_s, u"/sm-accounts*"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        serveThreads({}, {dm(u"+1"_s, u"Wes"_s, u"self"_s, 0, minutesAgo(1))});
        Window w;
        MessagingPage *p = w.inbox();
        QVERIFY(QTest::qWaitFor([&] { return p->shown() == MessagingPage::Shown::accountsError; }));
        QCOMPARE(p->accountsError(), std::optional<QString>(u"Failed to load accounts"_s));
        // The thread lists wait for the accounts: while those have failed, not even the WhatsApp
        // list is asked for.
        QCOMPARE(listRequests(), 0);
        // Removed first, so the route that serve() adds is the only one left to answer the account
        // reads.
        m_backend.removeRoute(failing);
        serve({});
        QTest::mouseClick(p->retryButton(), Qt::LeftButton);
        QVERIFY(settled(p));
        // The second read succeeds with no accounts at all. The thread comes from the WhatsApp
        // list, which is asked for even then.
        QCOMPARE(names(p), QStringList{u"Wes"_s});
    }
};

// The test builds widgets, so the caller must have created the application object before calling
// this. The result is the number of failed tests.
int runInboxPageTest(int argc, char *argv[])
{
    InboxPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inbox_page.moc"
