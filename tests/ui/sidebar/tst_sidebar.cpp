/*
 * Drives a real AppSidebar with mouse, keys and route changes, and judges it by the requests that
 * reach a fake backend and by the rows and state it then shows. init() fills m_items with 60
 * conversations and installs handlers that read the member variables at request time, so a test
 * steers later answers by changing m_items, m_failLists, m_slowPage or m_deleteStatus between
 * steps. open() then builds the window and waits for the first list load to end. row() and
 * chooseDelete() need that window, and cleanup() takes it down before the clock and lifecycle it
 * uses.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "kit/custom_popup_menu.h"
#include "kit/elegant_button_clean.h"
#include "kit/elided_text.h"
#include "kit/toast_queue.h"
#include "kit/virtual_row_viewport.h"
#include "platform/app_lifecycle.h"
#include "platform/overlay_host.h"
#include "platform/router/route_definition.h"
#include "platform/router/router_navigator.h"
#include "platform/router/url_router.h"
#include "recording_ui_host.h"
#include "services/chat/chat_service.h"
#include "services/chat/conversation_id_notifier.h"
#include "shell/app_sidebar.h"
#include "shell/conversation_item.h"
#include "shell/sidebar_filter_dropdown.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

QJsonObject conversationJson(int n, const QString &source = u"USER_INITIATED"_s)
{
    return QJsonObject{{u"id"_s, u"c-%1"_s.arg(n)},
                       {u"userId"_s, u"U1"_s},
                       {u"title"_s, u"Conversation %1"_s.arg(n)},
                       {u"source"_s, source},
                       {u"status"_s, u"ACTIVE"_s},
                       {u"createdAt"_s, u"2026-03-01T09:00:00.000Z"_s},
                       {u"updatedAt"_s, u"2026-03-01T09:00:00.000Z"_s}};
}

// One page of `items` as the API pages it.
FakeResponse pageOf(const QList<QJsonObject> &items, const FakeRequest &r)
{
    // toInt() gives 0 for a missing or unreadable parameter, and max() lifts that to 1, which also
    // keeps the division by limit below from dividing by zero.
    const int page = std::max(1, r.queryValue(u"page"_s).toInt());
    const int limit = std::max(1, r.queryValue(u"limit"_s).toInt());
    QJsonArray slice;
    // Pages count from 1. With 60 items and a limit of 25, page 3 runs from index 50 to 59, as
    // min() stops at the size and not at 75; a page past the end stays empty.
    for (int i = (page - 1) * limit; i < std::min(int(items.size()), page * limit); ++i)
        slice.append(items.at(i));
    // Rounds up in whole numbers: (60 + 24) / 25 = 3 pages, while an empty list gives 24 / 25 = 0.
    // hasMore is then false on page 3 of 3 and also on page 1 of 0.
    const int totalPages = (int(items.size()) + limit - 1) / limit;
    return FakeResponse::json(
        QJsonObject{{u"status"_s, u"success"_s},
                    {u"data"_s, QJsonObject{{u"items"_s, slice},
                                            {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                                          {u"limit"_s, limit},
                                                                          {u"total"_s, int(items.size())},
                                                                          {u"totalPages"_s, totalPages},
                                                                          {u"hasMore"_s, page < totalPages}}}}}});
}

PageBuilder labelPage(const QString &name)
{
    return [name](const RouterState &) -> QWidget * { return new QLabel(name); };
}

} // namespace

// One object serves the whole run, so the backend and the sign-in last from test to test, while
// init() and, where a test calls it, open() build the window, router, clock and lifecycle anew for
// each test function and data row.
class TstSidebar : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    // The sidebar takes the clock by reference and the lifecycle by plain pointer, so both must
    // outlive the widget tree; cleanup() releases the members in that order.
    std::unique_ptr<FakePollClock> m_clock;
    std::unique_ptr<AppLifecycle> m_lifecycle;
    std::unique_ptr<RootScope> m_scope;
    std::unique_ptr<QWidget> m_root;
    std::unique_ptr<UrlRouter> m_router;
    QPointer<AppSidebar> m_sidebar;
    QList<QJsonObject> m_items;
    int m_failLists = 0;      // list answers still to fail
    int m_slowPage = 0;       // the page answered late
    int m_deleteStatus = 200; // the answer to a delete

    // The sidebar beside the pages of a small route table, as the shell holds it.
    void open(const QString &location = u"/dashboard"_s, QSize size = QSize(900, 700))
    {
        // The four page routes sit inside one shell route, so the sidebar made by the shell
        // builder stays while the navigator beside it changes pages. Tests count requests across
        // route changes, which needs that one sidebar to live on.
        UrlRouter::Config config;
        QList<RouteDefinition> pages;
        for (const QString &path : {u"/dashboard"_s, u"/tasks"_s, u"/unified-home"_s, u"/conversation/:id"_s})
            pages.append(RouteDefinition::page(path, labelPage(path)));
        config.routes = {RouteDefinition::shell(
            u"shell"_s,
            [this](const RouterState &, RouterNavigator *navigator) -> QWidget * {
                auto *frame = new QWidget;
                auto *row = new QHBoxLayout(frame);
                row->setContentsMargins(0, 0, 0, 0);
                m_sidebar = new AppSidebar(*m_clock, m_lifecycle.get(), frame);
                row->addWidget(m_sidebar);
                row->addWidget(navigator, 1);
                return frame;
            },
            pages)};
        config.initialLocation = location;
        m_router = std::make_unique<UrlRouter>(config, m_root.get());
        m_root->layout()->addWidget(m_router->rootNavigator());
        m_root->resize(size);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
        QVERIFY(m_sidebar);
        QTRY_VERIFY(!m_sidebar->isLoading());
    }
    int listRequests() const { return int(m_backend.requestsTo(u"GET"_s, u"/conversations"_s).size()); }
    FakeRequest lastList() const { return m_backend.requestsTo(u"GET"_s, u"/conversations"_s).last(); }
    QStringList titles() const
    {
        QStringList out;
        for (const Conversation &c : m_sidebar->conversations())
            out << c.title;
        return out;
    }
    void scrollToEnd()
    {
        QScrollBar *bar = m_sidebar->list()->verticalScrollBar();
        // The scroll bar has no range until the rows are laid out; with maximum() still 0,
        // setValue() would move nothing and no further page would be asked for.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
    }
    // Nothing more reaches the backend after what was started: checked after this.
    void settle() { QVERIFY(settleNetwork(m_backend)); }
    // Null for a row that is not a conversation, such as the spinner row, and where rowWidget()
    // gives no widget, as qobject_cast passes null through.
    ConversationItem *row(int index) const
    {
        return qobject_cast<ConversationItem *>(m_sidebar->list()->rowWidget(index));
    }
    // A secondary click on a row, then "Delete" in its menu.
    void chooseDelete(int index)
    {
        ConversationItem *item = row(index);
        QVERIFY(item);
        QTest::mouseClick(item, Qt::RightButton, {}, item->rect().center());
        OverlayHost *host = OverlayHost::of(m_root.get());
        QTRY_VERIFY(qobject_cast<CustomPopupOverlay *>(host->topEntry()));
        auto *menu = qobject_cast<CustomPopupOverlay *>(host->topEntry());
        QCOMPARE(menu->rows().size(), 1);
        QCOMPARE(menu->rows().first()->value().toString(), u"delete"_s);
        // The guarded pointer tells when the menu is destroyed. The wait needs both that and the
        // dialog on top, because callers go straight on to dialog(), which returns whatever entry
        // is topmost.
        QPointer<CustomPopupOverlay> shown(menu);
        QTest::mouseClick(menu->rows().first(), Qt::LeftButton);
        QTRY_VERIFY(!shown && host->topEntry() && host->topEntry()->accessibleName() == u"Delete Conversation"_s);
    }
    OverlayEntry *dialog() const { return OverlayHost::of(m_root.get())->topEntry(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }

    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_items.clear();
        // Odd numbers are "USER_INITIATED", even ones "NEW_TWEET". At 25 a page, 60 conversations
        // make pages of 25, 25 and 10: a full second page and a short last one.
        for (int i = 1; i <= 60; ++i)
            m_items.append(conversationJson(i, i % 2 ? u"USER_INITIATED"_s : u"NEW_TWEET"_s));
        m_failLists = 0;
        m_slowPage = 0;
        m_deleteStatus = 200;
        m_backend.on(u"GET"_s, u"/conversations"_s, [this](const FakeRequest &r) {
            // Failures are used up one request at a time: with m_failLists = 1 the next list
            // request gets the 500 and the one after it a normal page, which is how a retry can
            // succeed.
            if (m_failLists > 0) {
                --m_failLists;
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            }
            FakeResponse answer = pageOf(m_items, r);
            // The test for 0 comes first because a request without a readable page also yields 0
            // and would match an unset m_slowPage.
            if (m_slowPage && r.queryValue(u"page"_s).toInt() == m_slowPage)
                answer.withDelay(400);
            return answer;
        });
        m_backend.on(u"DELETE"_s, u"/conversations/:id"_s, [this](const FakeRequest &r) {
            if (m_deleteStatus != 200)
                return FakeResponse::json(m_deleteStatus, QJsonObject{});
            // The route's id is compared with the stored one, so "c 2+x" is removed only if its
            // encoded path segment comes back as exactly that text. A refused delete has returned
            // above and leaves m_items alone.
            m_items.removeIf([&](const QJsonObject &o) { return o.value(u"id"_s).toString() == r.param(u"id"_s); });
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
        });
        m_clock = std::make_unique<FakePollClock>();
        m_lifecycle = std::make_unique<AppLifecycle>();
        m_scope = std::make_unique<RootScope>();
        m_root = std::make_unique<QWidget>();
        holdRootScope(m_root.get(), m_scope.get());
        auto *layout = new QVBoxLayout(m_root.get());
        layout->setContentsMargins(0, 0, 0, 0);
        OverlayHost::install(m_root.get());
        // The toast queue is reached through a static instance and outlives the window, so a toast
        // left by an earlier test could satisfy the wait in deleteWithConfirmation().
        ToastQueue::instance()->clear();
    }

    void cleanup()
    {
        // The order matters: the router was built on m_root, and the widgets under m_root use the
        // scope, the lifecycle and the clock, so users go before what they use. Settling last lets
        // requests still under way end before the next init() clears the log.
        m_router.reset();
        m_root.reset();
        m_scope.reset();
        m_lifecycle.reset();
        m_clock.reset();
        QVERIFY(settleNetwork(m_backend));
    }

    // The first page of 25 with no filter; further pages at 80 % of the scroll, a spinner row
    // while one loads; a failed page is asked for again; the last page ends the paging.
    void firstLoadAndFurtherPages()
    {
        // The list requests are counted through the whole test: 1 is the first page, 2 the failed
        // page 2, 3 its retry and 4 the last page.
        open();
        QCOMPARE(listRequests(), 1);
        QCOMPARE(lastList().queryValue(u"page"_s), u"1"_s);
        QCOMPARE(lastList().queryValue(u"limit"_s), u"25"_s);
        QVERIFY(!lastList().query.hasQueryItem(u"source"_s));
        QVERIFY(!lastList().query.hasQueryItem(u"search"_s));
        QCOMPARE(m_sidebar->conversations().size(), 25);
        QCOMPARE(m_sidebar->listState(), u"rows"_s);
        QVERIFY(m_sidebar->hasMore());

        // Page 2 fails once: the page stays and the list ends in "Retry"; scrolling again asks
        // nothing, Retry asks for page 2.
        m_failLists = 1;
        scrollToEnd();
        QTRY_COMPARE(listRequests(), 2);
        QTRY_VERIFY(!m_sidebar->loadingMore());
        QCOMPARE(m_sidebar->page(), 1);
        QCOMPARE(m_sidebar->conversations().size(), 25);
        // Going back to the top makes the second scroll a real change; setting a scroll bar to the
        // value it already has emits no signal, and the check would prove nothing.
        m_sidebar->list()->verticalScrollBar()->setValue(0);
        scrollToEnd();
        settle();
        QCOMPARE(listRequests(), 2);
        // Index 25 is the row after the 25 loaded conversations, 0 to 24. Its widget may not exist
        // until the row is scrolled into view, so the button is searched for until it is found and
        // visible.
        m_sidebar->list()->scrollToRow(25);
        CleanButton *retry = nullptr;
        QTRY_VERIFY((retry = m_sidebar->findChild<CleanButton *>(u"listPageRetryMore"_s)) && retry->isVisible());
        QCOMPARE(retry->text(), u"Retry"_s);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(listRequests(), 3);
        QCOMPARE(lastList().queryValue(u"page"_s), u"2"_s);
        QTRY_COMPARE(m_sidebar->page(), 2);
        QCOMPARE(m_sidebar->conversations().size(), 50);
        QCOMPARE(titles().at(25), u"Conversation 26"_s);

        scrollToEnd();
        QTRY_COMPARE(m_sidebar->page(), 3);
        QCOMPARE(m_sidebar->conversations().size(), 60);
        QVERIFY(!m_sidebar->hasMore());
        scrollToEnd();
        settle();
        QCOMPARE(listRequests(), 4);
    }

    void spinnerRowWhileAPageLoads()
    {
        open();
        m_slowPage = 2;
        scrollToEnd();
        QTRY_VERIFY(m_sidebar->loadingMore());
        // 25 conversations and one spinner row. After the load the count is 50 and not 51,
        // although a third page exists, so the extra row does not stand for "more to come".
        QCOMPARE(m_sidebar->list()->rowCount(), 26);
        m_sidebar->list()->scrollToRow(25);
        QTRY_VERIFY(m_sidebar->list()->rowWidget(25));
        QVERIFY(!qobject_cast<ConversationItem *>(m_sidebar->list()->rowWidget(25)));
        QTRY_VERIFY(!m_sidebar->loadingMore());
        QCOMPARE(m_sidebar->list()->rowCount(), 50);
        QVERIFY(row(25));
    }

    // A further page that comes back after the list was reloaded belongs to the old list.
    void latePageAfterReloadIsDropped()
    {
        open();
        m_slowPage = 2;
        scrollToEnd();
        QTRY_VERIFY(m_sidebar->loadingMore());
        m_items.prepend(conversationJson(99));
        QTest::mouseClick(m_sidebar->refreshButton(), Qt::LeftButton);
        QTRY_COMPARE(titles().value(0), u"Conversation 99"_s);
        QTRY_VERIFY(!m_sidebar->loadingMore());
        // Had the late page 2 been added to the new list, these would read 50 and 2.
        QCOMPARE(m_sidebar->conversations().size(), 25);
        QCOMPARE(m_sidebar->page(), 1);
    }

    // Trimmed; the same term again does nothing; blanks clear an applied term; the header toggle
    // closes the field and keeps the term; the clear icon drops it.
    void searchRules()
    {
        open();
        QVERIFY(!m_sidebar->searchField()->isVisible());
        QTest::mouseClick(m_sidebar->searchToggle(), Qt::LeftButton);
        QVERIFY(m_sidebar->searchField()->isVisible());
        QVERIFY(m_sidebar->searchToggle()->isChecked());
        QTRY_VERIFY(m_sidebar->searchField()->hasFocus());

        // sent and requested are separate because a request without a search parameter is a valid
        // outcome: blanks over an applied term give requested = true with no value in sent.
        struct Step {
            QString typed;
            std::optional<QString> sent; // search parameter of the new request; none: no request
            bool requested;
        };
        // The order is part of the test, as each step starts from the term left by the one before:
        // "Conversation 1" is applied, repeated, cleared, cleared again with nothing left to
        // clear, and then "Conversation 2" is applied.
        const QList<Step> steps = {
            {u"  Conversation 1  "_s, u"Conversation 1"_s, true},
            {u"Conversation 1"_s, std::nullopt, false},
            {u"   "_s, std::nullopt, true},
            {u"   "_s, std::nullopt, false},
            {u"Conversation 2"_s, u"Conversation 2"_s, true},
        };
        for (const Step &step : steps) {
            const int before = listRequests();
            m_sidebar->searchField()->setText(step.typed);
            QTest::keyClick(m_sidebar->searchField(), Qt::Key_Return);
            settle();
            QCOMPARE(listRequests(), before + (step.requested ? 1 : 0));
            if (step.requested) {
                QCOMPARE(lastList().query.hasQueryItem(u"search"_s), step.sent.has_value());
                if (step.sent)
                    QCOMPARE(lastList().queryValue(u"search"_s), *step.sent);
            }
            QTRY_VERIFY(!m_sidebar->isLoading());
        }
        QCOMPARE(m_sidebar->appliedSearch(), u"Conversation 2"_s);

        // The toggle closes the field, empties it and leaves the term in force.
        const int before = listRequests();
        QTest::mouseClick(m_sidebar->searchToggle(), Qt::LeftButton);
        QVERIFY(!m_sidebar->searchOpen());
        QVERIFY(m_sidebar->searchField()->text().isEmpty());
        QCOMPARE(m_sidebar->appliedSearch(), u"Conversation 2"_s);
        QTest::mouseClick(m_sidebar->searchToggle(), Qt::LeftButton);
        QVERIFY(m_sidebar->searchField()->text().isEmpty());
        settle();
        QCOMPARE(listRequests(), before);

        // The clear icon drops the term and closes the field.
        QTest::mouseClick(m_sidebar->clearSearchButton(), Qt::LeftButton);
        QVERIFY(!m_sidebar->searchOpen());
        QVERIFY(m_sidebar->appliedSearch().isEmpty());
        QTRY_COMPARE(listRequests(), before + 1);
        QVERIFY(!lastList().query.hasQueryItem(u"search"_s));
        // With no term, clearing only closes the field.
        QTest::mouseClick(m_sidebar->searchToggle(), Qt::LeftButton);
        QTest::mouseClick(m_sidebar->clearSearchButton(), Qt::LeftButton);
        QVERIFY(!m_sidebar->searchOpen());
        settle();
        QCOMPARE(listRequests(), before + 1);
    }

    // Sources go in the order chosen; the dropdown stays open with its marks, shows "Active
    // Filters" while any is chosen, and "Clear All" empties the set.
    void sourceFilters()
    {
        open();
        QTest::mouseClick(m_sidebar->filterButton(), Qt::LeftButton);
        QPointer<SidebarFilterDropdown> dropdown = m_sidebar->filterPopup();
        QVERIFY(dropdown);
        QVERIFY(!dropdown->clearAllButton());
        QStringList labels;
        for (SidebarFilterItem *item : dropdown->items())
            labels << item->text();
        QCOMPARE(labels, QStringList({u"Started by you"_s, u"News Updates"_s, u"Twitter"_s, u"Facebook"_s, u"YouTube"_s,
                                      u"Instagram"_s, u"Reddit"_s, u"Events"_s}));

        // The item is looked up by its label at each click, so no pointer from before a change of
        // the dropdown is used. isLoading() has to hold straight after the click, before further
        // events are handled: the choice itself starts the load.
        const auto click = [&](const QString &label) {
            SidebarFilterItem *item = nullptr;
            for (SidebarFilterItem *shown : dropdown->items())
                item = shown->text() == label ? shown : item;
            QVERIFY(item);
            QTest::mouseClick(item, Qt::LeftButton);
            QVERIFY(m_sidebar->isLoading());
            drainEvents();
        };
        click(u"Twitter"_s);
        click(u"Started by you"_s);
        QTRY_VERIFY(!m_sidebar->isLoading());
        // "Twitter" was clicked first and leads here, whereas the check marks below are collected
        // in the order of the dropdown's rows.
        QCOMPARE(lastList().queryValue(u"source"_s), u"NEW_TWEET,USER_INITIATED"_s);
        QVERIFY(dropdown);
        QVERIFY(dropdown->clearAllButton());
        QStringList checked;
        for (SidebarFilterItem *item : dropdown->items()) {
            if (item->isChecked())
                checked << item->text();
        }
        QCOMPARE(checked, QStringList({u"Started by you"_s, u"Twitter"_s}));
        QCOMPARE(m_sidebar->filterButton()->accessibleName(), u"Filter by source, 2 selected"_s);

        click(u"Twitter"_s);
        QTRY_COMPARE(lastList().queryValue(u"source"_s), u"USER_INITIATED"_s);
        QTest::mouseClick(dropdown->clearAllButton(), Qt::LeftButton);
        QTRY_VERIFY(!lastList().query.hasQueryItem(u"source"_s));
        QVERIFY(m_sidebar->selectedSources().isEmpty());
        QVERIFY(dropdown && !dropdown->clearAllButton());

        // The control closes it again.
        QTest::mouseClick(m_sidebar->filterButton(), Qt::LeftButton);
        QTRY_VERIFY(!dropdown);
    }

    void dropdownPlacement_data()
    {
        QTest::addColumn<QRect>("control");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("topLeft");
        // In the first row the popup starts 4 below the control's bottom edge (40 + 32 + 4 = 76)
        // and 208 left of its left edge (300 - 208 = 92). For a control at 100 the same shift
        // would give -108, and 8 is expected instead. In the short window, 300 + 32 + 4 = 336
        // gives way to 200.
        QTest::newRow("under the control") << QRect(300, 40, 32, 32) << QSize(1200, 800) << QPoint(92, 76);
        QTest::newRow("near the left edge") << QRect(100, 40, 32, 32) << QSize(1200, 800) << QPoint(8, 76);
        QTest::newRow("lifted in a short window") << QRect(300, 300, 32, 32) << QSize(1200, 600) << QPoint(92, 200);
    }
    void dropdownPlacement()
    {
        QFETCH(QRect, control);
        QFETCH(QSize, window);
        QFETCH(QPoint, topLeft);
        QCOMPARE(SidebarFilterDropdown::place(control, window), topLeft);
    }

    // Unforced loads wait 10 s after the last; the tick runs in the foreground only; a return
    // reloads after more than 30 s away; a new conversation reloads at once.
    void reloadsOnTheClock()
    {
        open();
        QCOMPARE(listRequests(), 1);
        // Each count is a running total that includes the load in open(), taken after settling so
        // that an unwanted request has had its chance to show up.
        const auto expectRequests = [&](int count, const char *why) {
            settle();
            QVERIFY2(listRequests() == count, why);
        };

        m_clock->advance(5'000);
        m_router->go(u"/tasks"_s);
        expectRequests(1, "route change 5 s after a load");
        m_clock->advance(6'000);
        m_router->go(u"/dashboard"_s);
        expectRequests(2, "route change 11 s after a load");
        // The first go() comes right after a load and would be held back by the throttle anyway.
        // The second comes 11 s after that load, so the unchanged location is what has to stop it.
        m_router->go(u"/dashboard"_s);
        m_clock->advance(11'000);
        m_router->go(u"/dashboard"_s);
        expectRequests(2, "the same location again");

        // The tick at 60 s.
        m_clock->advance(49'000);
        expectRequests(3, "the tick in the foreground");

        // In the background the tick loads nothing, and the chain goes on.
        Q_EMIT m_lifecycle->stateChanged(AppLifecycleState::paused);
        // 20 s away is under the 30 s limit, so the return adds nothing. The next absence of 45 s
        // is over it and also holds a tick, which must pass without a request while hidden.
        m_clock->advance(20'000);
        Q_EMIT m_lifecycle->stateChanged(AppLifecycleState::resumed);
        expectRequests(3, "back after 20 s");
        Q_EMIT m_lifecycle->stateChanged(AppLifecycleState::hidden);
        m_clock->advance(45'000);
        expectRequests(3, "tick while hidden");
        Q_EMIT m_lifecycle->stateChanged(AppLifecycleState::resumed);
        expectRequests(4, "back after 45 s");
        // A tick that skips its load must still arm the next one; one more load within these 60 s
        // shows that it did.
        m_clock->advance(60'000);
        expectRequests(5, "the chain kept running");

        // A chat's new conversation shows at once, whatever the throttle.
        m_items.prepend(conversationJson(77));
        ChatService::newConversationNotifier().setValue(u"c-77"_s);
        QTRY_COMPARE(titles().value(0), u"Conversation 77"_s);
        QCOMPARE(listRequests(), 6);

        // Gone, the sidebar's chain ends.
        delete m_sidebar.data();
        // Deleting the widget directly also takes it out of its parent, so m_root does not delete
        // it again in cleanup(). The 120 s would hold two ticks of a chain still running.
        m_clock->advance(120'000);
        expectRequests(6, "after disposal");
    }

    // The open conversation by the route's ":id" or "conversationId" query.
    void currentRowFollowsTheRoute()
    {
        open(u"/conversation/c-2"_s);
        QTRY_VERIFY(row(1) && row(1)->isCurrent());
        QVERIFY(accessible(row(1))->state().selected);
        QVERIFY(!accessible(row(0))->state().selected);
        QVERIFY(!row(0)->isCurrent());
        m_router->go(u"/unified-home?conversationId=c-3"_s);
        QTRY_VERIFY(row(2) && row(2)->isCurrent());
        QVERIFY(!row(1)->isCurrent());
        QTest::mouseClick(row(0), Qt::LeftButton);
        QTRY_COMPARE(m_router->location(), u"/conversation/c-1"_s);
        QTest::mouseClick(m_sidebar->newChatButton(), Qt::LeftButton);
        QTRY_COMPARE(m_router->location(), u"/unified-home"_s);
    }

    // Built light, switched to dark and back while shown: the titles, the header and the search
    // text read in each mode (text at 4.5:1, as in the kit's contrast table).
    void readableAfterLiveThemeSwitch()
    {
        // Light is set before the widgets are built, so the dark round tests a switch on living
        // widgets. The second light round shows that no text keeps an unreadable colour from the
        // dark one.
        setDarkMode(false);
        open();
        QTest::mouseClick(m_sidebar->searchToggle(), Qt::LeftButton);
        auto *search = m_sidebar->findChild<QLineEdit *>(u"sidebarSearchField"_s);
        QVERIFY(search && search->isVisible());
        search->setText(u"Conversation"_s);
        QList<QWidget *> rows;
        for (int i = 0; i < 5; ++i)
            rows << row(i);
        for (const bool dark : {false, true, false}) {
            setDarkMode(dark);
            const QStringList failures = unreadableTexts(m_root.get(), 4.5, rows);
            QVERIFY2(failures.isEmpty(), qPrintable((dark ? u"dark: "_s : u"light: "_s) + failures.join(u"; "_s)));
        }
    }

    // Confirmed: the id goes out as one encoded segment, the list reloads, and the open
    // conversation's page gives way to the dashboard; cancelled: nothing; failed: a toast.
    void deleteWithConfirmation()
    {
        // The space and the plus show whether the id is encoded: they must travel as %20 and %2B,
        // since a bare plus in a query may be read as a space.
        m_items[1] = conversationJson(2);
        m_items[1].insert(u"id"_s, u"c 2+x"_s);
        open(u"/unified-home?conversationId=c%202%2Bx"_s);

        // Cancel.
        chooseDelete(0);
        QStringList body;
        for (const ElidedText *text : dialog()->findChildren<ElidedText *>())
            body << text->text();
        QVERIFY2(body.contains(u"Delete \"Conversation 1\"? This cannot be undone."_s), qPrintable(body.join(u'|')));
        // The dialog opens on Cancel, and Escape cancels.
        QTRY_COMPARE(QApplication::focusWidget(), childWithText(dialog(), u"Cancel"_s));
        // The dialog may be gone at once or still be closing, so either counts as its end. It has
        // to be over before chooseDelete() runs again, which waits for its menu to be the topmost
        // overlay.
        QPointer<OverlayEntry> asked(dialog());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!asked || asked->isFinished());
        chooseDelete(0);
        QTest::mouseClick(childWithText(dialog(), u"Cancel"_s), Qt::LeftButton);
        settle();
        QVERIFY(m_backend.requestsTo(u"DELETE"_s, u"/conversations/:id"_s).isEmpty());

        // Another conversation: the list reloads, the route stays.
        const int before = listRequests();
        chooseDelete(0);
        QTest::mouseClick(childWithText(dialog(), u"Delete"_s), Qt::LeftButton);
        QTRY_COMPARE(m_backend.requestsTo(u"DELETE"_s, u"/conversations/:id"_s).size(), 1);
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/conversations/:id"_s).last().path, u"/conversations/c-1"_s);
        // The handler has dropped "c-1" from m_items, so the reload brings "Conversation 2" to the
        // top. Row 0 is now the open conversation, which the next step deletes.
        QTRY_COMPARE(titles().value(0), u"Conversation 2"_s);
        QCOMPARE(listRequests(), before + 1);
        QVERIFY(m_router->location().startsWith(u"/unified-home"_s));

        // The open one: one encoded segment, then the dashboard.
        chooseDelete(0);
        QTest::mouseClick(childWithText(dialog(), u"Delete"_s), Qt::LeftButton);
        QTRY_COMPARE(m_backend.requestsTo(u"DELETE"_s, u"/conversations/:id"_s).size(), 2);
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/conversations/:id"_s).last().target,
                 QByteArray("/conversations/c%202%2Bx"));
        QTRY_COMPARE(m_router->location(), u"/dashboard"_s);
        QTRY_COMPARE(titles().value(0), u"Conversation 3"_s);

        // Refused: the toast, the list unchanged.
        m_deleteStatus = 500;
        const QStringList shown = titles();
        chooseDelete(0);
        QTest::mouseClick(childWithText(dialog(), u"Delete"_s), Qt::LeftButton);
        QTRY_VERIFY(!ToastQueue::instance()->items().isEmpty());
        QCOMPARE(ToastQueue::instance()->items().last()->title, u"Failed to delete conversation"_s);
        QCOMPARE(titles(), shown);
    }

    void emptyAndLoadingStates()
    {
        m_items.clear();
        open();
        QCOMPARE(m_sidebar->listState(), u"empty"_s);
        QVERIFY(m_sidebar->findChild<QLabel *>(u"sidebarEmpty"_s)->isVisible());
        m_failLists = 1;
        QTest::mouseClick(m_sidebar->searchToggle(), Qt::LeftButton);
        m_sidebar->searchField()->setText(u"x"_s);
        QTest::keyClick(m_sidebar->searchField(), Qt::Key_Return);
        QCOMPARE(m_sidebar->listState(), u"loading"_s);
        // A failed load only ends the loading.
        QTRY_COMPARE(m_sidebar->listState(), u"empty"_s);
    }

    void rowLines()
    {
        // Covers the three cases of "messages": two entries, an empty array and no key. The last
        // entry gives the preview, and an empty array counts the same as a missing key.
        QJsonObject withMessages = conversationJson(1);
        withMessages.insert(u"messages"_s, QJsonArray{QJsonObject{{u"id"_s, u"m1"_s}, {u"content"_s, u"First"_s}},
                                                      QJsonObject{{u"id"_s, u"m2"_s}, {u"content"_s, u"Last one"_s}}});
        QJsonObject emptyMessages = conversationJson(2);
        emptyMessages.insert(u"messages"_s, QJsonArray{});
        const Conversation a = Conversation::fromJson(withMessages);
        const Conversation b = Conversation::fromJson(emptyMessages);
        const Conversation c = Conversation::fromJson(conversationJson(3));
        QCOMPARE(ConversationItem(a, false, {}, {}).preview(), u"Last one"_s);
        QVERIFY(ConversationItem(b, false, {}, {}).preview().isEmpty());
        QVERIFY(ConversationItem(c, false, {}, {}).preview().isEmpty());
        QVERIFY(ConversationItem(a, false, {}, {}).sizeHint().height() >
                ConversationItem(c, false, {}, {}).sizeHint().height());
    }

    void relativeTime_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // The column is qint64 and QtTest checks the type of the values streamed into a row, so
        // the units are qint64 as well and bare numbers are cast.
        const qint64 m = 60, h = 3600, d = 86400;
        // Units round down: 23 h 59 min is still "23h", and 13 d is 13 / 7 = 1 week. A time ahead
        // of now, whose age is negative, reads "now" like one under a minute old.
        QTest::newRow("59 s") << qint64(59) << u"now"_s;
        QTest::newRow("61 s") << qint64(61) << u"1m"_s;
        QTest::newRow("59 min") << 59 * m << u"59m"_s;
        QTest::newRow("60 min") << 60 * m << u"1h"_s;
        QTest::newRow("23 h 59 min") << 23 * h + 59 * m << u"23h"_s;
        QTest::newRow("24 h") << 24 * h << u"1d"_s;
        QTest::newRow("6 d 23 h") << 6 * d + 23 * h << u"6d"_s;
        QTest::newRow("7 d") << 7 * d << u"1w"_s;
        QTest::newRow("13 d") << 13 * d << u"1w"_s;
        QTest::newRow("14 d") << 14 * d << u"2w"_s;
        QTest::newRow("in the future") << qint64(-3 * h) << u"now"_s;
    }
    void relativeTime()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // One reading of the clock serves both ends, so rows that sit exactly on a limit, such as
        // 60 min, cannot slip by the time the test itself takes.
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(ConversationItem::relativeTime(now.addSecs(-secondsAgo), now), text);
    }
};

// QTEST_MAIN supplies main(). The moc output is included after it because the Q_OBJECT class is
// defined in a .cpp and not in a header.
QTEST_MAIN(TstSidebar)
#include "tst_sidebar.moc"
