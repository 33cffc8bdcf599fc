/*
 * Drives the mobile home's card feed in an app window and checks its insets, empty state,
 * removals, dismissals, reordering, overlapping reads and card routes. A test queues card lists
 * with answer() and then opens the feed, whose reads take them in order. Most removals start from
 * a tile's menu, and their outcome is read from the feed, the recorded PATCH requests and the
 * orchestrator's dismissed count. The modules and services are set up once for the whole class,
 * while the window, the queue and the read counter start afresh for each test.
 */
#include "app/app_modules.h"
#include "app/root_scope.h"
#include "app/service_locator.h"
#include "app_window.h"
#include "dashboard_routes.h"
#include "fake_backend.h"
#include "features/chat/prompt_suggestions.h"
#include "features/dashboard/mobile_widget_carousel.h"
#include "features/dashboard/reorder_widgets_sheet.h"
#include "features/dashboard/tile_more_button.h"
#include "features/dashboard/widget_tile.h"
#include "features/home/home_card_feed.h"
#include "features/home/mobile_home_page.h"
#include "features/home/unified_home_page.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/chat/floating_composer_session.h"
#include "services/dashboard/widget_orchestrator.h"
#include "state/floating_composer_metrics.h"
#include "test_env.h"
#include "test_records.h"
#include "view_models/dashboard_config_view_model.h"

#include <QApplication>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <chrono>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::DashboardFixture;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Without a shape the shapeId key is left out altogether rather than set to an empty string, which
// gives the removal tests a card that names no shape.
HomeWidget card(const QString &id, const QString &title, const std::optional<QString> &shape,
                const std::optional<QString> &route = std::nullopt)
{
    HomeWidget w;
    w.id = id;
    w.title = title;
    w.actionRoute = route;
    QJsonObject meta{{u"analysis"_s, QJsonObject{{u"headline"_s, title}}}};
    if (shape)
        meta.insert(u"shapeId"_s, *shape);
    w.metadata = meta;
    return w;
}

// Looks through all widgets of the application, so it does not matter which window owns the popup.
// Menus that are hidden but not yet destroyed are skipped.
ElegantPopupMenu *openPopup()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *menu = qobject_cast<ElegantPopupMenu *>(w); menu && menu->isVisible())
            return menu;
    return nullptr;
}

QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title;
    return out;
}

} // namespace

// The mobile home's card feed: its cards come from a stand-in source the test holds (with an
// optional delay per read), removals go to the real orchestrator and layout model over the
// fake backend's dashboard routes.
class HomeFeedTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    test::AppWindow m_app;
    // What the next reads answer, in order; the last one repeats.
    QList<QPair<QList<HomeWidget>, int>> m_answers;
    // Counts the reads made in the current test and picks the next answer. Tests also compare it
    // to learn whether a new read took place.
    int m_reads = 0;

    // Has to be called before the feed opens, because opening already makes the first read.
    void answer(const QList<HomeWidget> &cards, int delayMs = 0) { m_answers.append({cards, delayMs}); }

    // Matches the start of the target, so a query string or a longer path after the prefix counts
    // too.
    int requests(const QString &method, const QByteArray &prefix) const
    {
        int n = 0;
        for (const FakeRequest &r : m_backend.requests())
            n += r.method == method && r.target.startsWith(prefix) ? 1 : 0;
        return n;
    }

    // Returns null if the window does not open or no feed is found. The result of the wait is
    // dropped, so after a timeout the caller gets whatever the last poll saw.
    HomeCardFeed *openFeed(int width = 600)
    {
        if (!m_app.open({width, 800}))
            return nullptr;
        m_app.router->go(u"/unified-home"_s);
        HomeCardFeed *feed = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                auto *page = m_app.window->findChild<UnifiedHomePage *>();
                feed = page && page->home() ? page->home()->feed() : nullptr;
                // Waiting for the load to end means that the first answer has been taken in before
                // the test looks at the cards.
                return feed && feed->isVisible() && !feed->isLoadingWidgets();
            },
            5000);
        return feed;
    }

    // Chooses an entry of a tile's "More options" menu.
    bool chooseOnTile(WidgetTile *tile, const QString &entry)
    {
        // Returns false when the tile has no such button, the popup does not show within two
        // seconds, or no row has exactly this text.
        auto *more = tile->findChild<TileMoreButton *>();
        if (!more)
            return false;
        QTest::mouseClick(more->findChild<GlyphButton *>(), Qt::LeftButton);
        ElegantPopupMenu *popup = nullptr;
        if (!QTest::qWaitFor([&] { return (popup = openPopup()) != nullptr; }, 2000))
            return false;
        for (ElegantPopupMenuRow *row : popup->rows())
            if (row->text() == entry) {
                QTest::mouseClick(row, Qt::LeftButton);
                // Leaves the loop straight after the click, since the click may close the menu and
                // its rows should not be touched again.
                return true;
            }
        return false;
    }

    WidgetTile *tileOf(HomeCardFeed *feed, const QString &id)
    {
        // The list of tiles may hold null entries, so each is checked before its card is read.
        // Callers repeat the lookup until the tile exists.
        for (WidgetTile *tile : feed->carousel()->tiles())
            if (tile && tile->card().id == id)
                return tile;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        m_backend.setRecording(true);
        AuthState::instance().setAuthenticated(true);
        m_backend.clearRoutes();
        DashboardFixture::installRoutes(m_backend, 0);
        // The locator and the modules are reset before they are initialized, so that services are
        // built anew, with the fake dashboard routes already in place.
        ServiceLocator::instance().resetForTesting();
        AppModules::resetForTesting();
        // Runs an event loop until the start-up coroutine ends, so no test begins with
        // half-started modules.
        QCoro::waitFor(AppModules::initialize());
        HomeCardFeed::setCardSourceForTesting([this](WidgetFetchOptions) -> QCoro::Task<QList<HomeWidget>> {
            // The counter moves on before any delay, so overlapping reads get different answers.
            // With two answers queued, reads 0, 1 and 2 use indexes 0, 1 and 1. With none queued
            // the index is -1, which gives an empty list at once.
            const int index = qMin(m_reads++, int(m_answers.size()) - 1);
            // Taken as copies, so a read that is still sleeping does not depend on m_answers,
            // which init() may clear meanwhile.
            const auto [cards, delay] = index >= 0 ? m_answers.at(index) : QPair<QList<HomeWidget>, int>{{}, 0};
            if (delay > 0)
                co_await QCoro::sleepFor(std::chrono::milliseconds(delay));
            co_return cards;
        });
    }
    void init()
    {
        AuthService::instance().setSessionContextForTesting(test::operatorSession());
        m_answers.clear();
        m_reads = 0;
        // The composer's metrics are shared by the whole process, so a height left by an earlier
        // test would change the insets of the next one.
        FloatingComposerMetrics::instance()->setHeight(0);
    }
    void cleanup()
    {
        m_app.close();
        ToastQueue::instance()->clear();
        // The routes are built up again after every test, because one test puts a failing PATCH
        // among them.
        m_backend.clearRoutes();
        DashboardFixture::installRoutes(m_backend, 0);
    }
    void cleanupTestCase()
    {
        // The source captures this object, so it has to be taken off before the object goes away.
        HomeCardFeed::setCardSourceForTesting({});
        UiHost::setInstance(nullptr);
    }

    void insetsFollowTheComposer_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("inset");
        // No single offset explains the heights: 100 gives 92, eight less, while 30 gives 40 and
        // not 22. A height of zero means that none is published and gives 160, as on the desktop.
        QTest::newRow("30") << 30.0 << 40;
        QTest::newRow("100") << 100.0 << 92;
        QTest::newRow("none published") << 0.0 << 160;
    }
    void insetsFollowTheComposer()
    {
        QFETCH(double, height);
        QFETCH(int, inset);
        QCOMPARE(HomeCardFeed::bottomInsetFor(false, height), inset);
        // The desktop layout keeps its own inset whatever the composer says.
        QCOMPARE(HomeCardFeed::bottomInsetFor(true, height), 160);
        HomeCardFeed *feed = openFeed();
        QVERIFY(feed);
        // Sets another height first, for instance 37 before 30, so that the second call is a real
        // change that the open feed must follow. For zero both calls leave the height as init()
        // set it.
        FloatingComposerMetrics::instance()->setHeight(height == 0 ? 0 : height + 7);
        FloatingComposerMetrics::instance()->setHeight(height);
        // Read without a wait, so the feed must apply the new height within the setHeight() call.
        // The top margin is 232 for all three heights.
        QCOMPARE(feed->emptyMargins().bottom(), inset);
        QCOMPARE(feed->emptyMargins().top(), 232);
    }

    void anEmptyFeedShowsThePromptsAndTheMonogramFadesAsItScrolls()
    {
        // No answer is queued, so the source hands the feed an empty list.
        HomeCardFeed *feed = openFeed();
        QVERIFY(feed);
        QVERIFY(!feed->carousel()->isVisible());
        QVERIFY(feed->emptyBlock()->isVisible());
        QCOMPARE(feed->emptyBlock()->title(), u"Nothing on your radar yet."_s);
        QVERIFY(feed->prompts()->isVisible());
        QCOMPARE(feed->prompts()->pills().size(), 4);
        // A pill drafts its prompt; the block focuses the composer.
        FloatingComposerSession &composer = m_app.scope->floatingComposer();
        QTRY_VERIFY(feed->prompts()->pills().at(1)->isVisible());
        QTest::mouseClick(feed->prompts()->pills().at(1), Qt::LeftButton);
        QCOMPARE(composer.draft(), u"What's my team doing?"_s);
        // The opacity shown moves towards its target over time and needs a wait, while the scale
        // is compared at once.
        QTRY_COMPARE(feed->monogram()->shownOpacity(), 1.0);
        QScrollBar *bar = feed->emptyScroll()->verticalScrollBar();
        // A scroll bar clamps its value to its maximum, so 100 can be reached only once the layout
        // has given it enough range.
        QTRY_VERIFY(bar->maximum() >= 100);
        bar->setValue(100);
        QTRY_COMPARE(feed->monogram()->shownOpacity(), 0.3);
        QCOMPARE(feed->monogram()->scale(), 0.6);
        // The range is only known to reach 100, so the value is capped at the maximum. Scrolling
        // beyond 100 must not take the monogram below an opacity of 0.3 and a scale of 0.6.
        bar->setValue(qMin(bar->maximum(), 300));
        QCOMPARE(feed->monogram()->targetOpacity(), 0.3);
        QCOMPARE(feed->monogram()->scale(), 0.6);
        // Scrolling back undoes the fade: halfway, at 50, the opacity is 0.5 and the scale 0.8.
        bar->setValue(50);
        QTRY_COMPARE(feed->monogram()->shownOpacity(), 0.5);
        QCOMPARE(feed->monogram()->scale(), 0.8);
    }

    void removingTheLastCardForGoodLeavesNothingOnTheRadar()
    {
        // Holds because the tests that dismiss a card are declared further down, and Qt Test runs
        // the slots in the order of their declaration.
        QCOMPARE(ServiceLocator::instance().widgetOrchestrator().dismissedCount(), 0);
        DashboardConfigViewModel *model = nullptr;
        answer({card(u"goals"_s, u"Goals on track"_s, u"goals"_s)});
        HomeCardFeed *feed = openFeed();
        QVERIFY(feed);
        model = &m_app.scope->dashboardConfig();
        // The removal is saved through this layout model, so it is loaded before the menu is used.
        QCoro::waitFor(model->load());
        QVERIFY(model->isLoaded());
        QTRY_VERIFY(feed->carousel()->isVisible());
        WidgetTile *tile = nullptr;
        QTRY_VERIFY((tile = tileOf(feed, u"goals"_s)));
        m_backend.clearRequests();
        QVERIFY(chooseOnTile(tile, u"Remove from dashboard"_s));
        // The card is marked as leaving at once but stays in the list for a while, so the id is in
        // the set while the list still has one entry.
        QVERIFY(feed->dismissingIds().contains(u"goals"_s));
        QCOMPARE(feed->widgets().size(), 1);
        QTRY_VERIFY(feed->widgets().isEmpty());
        QVERIFY(feed->emptyBlock()->isVisible());
        QVERIFY(feed->prompts()->isVisible());
        QCOMPARE(feed->emptyBlock()->title(), u"Nothing on your radar yet."_s);
        QVERIFY(m_backend.waitForRequestsTo(u"PATCH"_s, u"/dashboard/config"_s, 1));
        // The removal went into the layout, not into the dismissals. That is why the title above
        // is "Nothing on your radar yet." and not "All caught up."
        QCOMPARE(ServiceLocator::instance().widgetOrchestrator().dismissedCount(), 0);
        // Gives a late error toast time to appear before the check that there is none.
        QTest::qWait(50);
        QVERIFY(toastTitles().isEmpty());
    }

    void aFailedRemovalToastsAndBringsTheCardBack()
    {
        m_backend.clearRoutes();
        // Registered right after the clearing and ahead of the fixture's routes, so the failing
        // PATCH stands before any dashboard route that the fixture adds.
        m_backend.on(u"PATCH"_s, u"/dashboard/config"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"Layout is locked"_s}}));
        DashboardFixture::installRoutes(m_backend, 0);
        const HomeWidget goals = card(u"goals"_s, u"Goals on track"_s, u"goals"_s);
        // The last answer repeats, so the refresh after the failure reads the same card again.
        answer({goals});
        HomeCardFeed *feed = openFeed();
        QVERIFY(feed);
        QCoro::waitFor(m_app.scope->dashboardConfig().load(true));
        WidgetTile *tile = nullptr;
        QTRY_VERIFY((tile = tileOf(feed, u"goals"_s)));
        // Opening the feed has already read the cards, so only a count above this one shows a
        // refresh.
        const int readsBefore = m_reads;
        QVERIFY(chooseOnTile(tile, u"Remove from dashboard"_s));
        QTRY_VERIFY(toastTitles().contains(u"Layout is locked"_s));
        // The refresh reads the cards again, which bring it back.
        QTRY_VERIFY(m_reads > readsBefore);
        QTRY_COMPARE(feed->widgets().size(), 1);
        QTRY_VERIFY(feed->carousel()->isVisible());
    }

    void aPersistentRemovalWithoutAShapeAsksTheOrchestratorThenDismisses()
    {
        WidgetOrchestrator &orch = ServiceLocator::instance().widgetOrchestrator();
        // "competitors" names its shape only through the module's data.
        orch.setModuleDataForTesting(u"competitors"_s, QJsonObject{{u"shapeId"_s, u"competitors"_s}});
        answer({card(u"competitors"_s, u"Competitors"_s, std::nullopt), card(u"stray"_s, u"Stray"_s, std::nullopt)});
        HomeCardFeed *feed = openFeed();
        QVERIFY(feed);
        QCoro::waitFor(m_app.scope->dashboardConfig().load(true));
        QTRY_COMPARE(feed->widgets().size(), 2);
        m_backend.clearRequests();
        WidgetTile *tile = nullptr;
        QTRY_VERIFY((tile = tileOf(feed, u"competitors"_s)));
        QVERIFY(chooseOnTile(tile, u"Remove from dashboard"_s));
        // The shape found in the module's data is enough to save the removal in the layout, so
        // nothing is dismissed.
        QVERIFY(m_backend.waitForRequestsTo(u"PATCH"_s, u"/dashboard/config"_s, 1));
        QTRY_COMPARE(feed->widgets().size(), 1);
        QCOMPARE(orch.dismissedCount(), 0);
        // No shape anywhere: dismissed through the orchestrator instead.
        QTRY_VERIFY((tile = tileOf(feed, u"stray"_s)));
        QVERIFY(chooseOnTile(tile, u"Remove from dashboard"_s));
        QTRY_COMPARE(orch.dismissedCount(), 1);
        QTRY_VERIFY(feed->widgets().isEmpty());
        // Still the single PATCH from "competitors": removing "stray" sent none.
        QCOMPARE(requests(u"PATCH"_s, "/dashboard/config"), 1);
        // A dismissal is held: the empty state says so.
        QCOMPARE(feed->emptyBlock()->title(), u"All caught up."_s);
    }

    void dismissingTheLastCardForNowIsAllCaughtUpAfter300Ms()
    {
        answer({card(u"tasks"_s, u"Tasks due"_s, u"tasks_list"_s)});
        HomeCardFeed *feed = openFeed();
        QVERIFY(feed);
        WidgetTile *tile = nullptr;
        QTRY_VERIFY((tile = tileOf(feed, u"tasks"_s)));
        m_backend.clearRequests();
        // Started before the menu opens, so the time measured includes opening it. The limit of
        // 290 lets a timer fire slightly before its 300 ms.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(chooseOnTile(tile, u"Dismiss for now"_s));
        QVERIFY(feed->dismissingIds().contains(u"tasks"_s));
        QTRY_VERIFY(feed->widgets().isEmpty());
        QVERIFY(clock.elapsed() >= 290);
        QVERIFY(feed->dismissingIds().isEmpty());
        QCOMPARE(feed->emptyBlock()->title(), u"All caught up."_s);
        QVERIFY(feed->prompts()->isVisible());
        // Dismissing for now leaves the saved layout alone.
        QCOMPARE(requests(u"PATCH"_s, "/dashboard/config"), 0);
    }

    void anUnknownIdCallsNobody()
    {
        answer({card(u"tasks"_s, u"Tasks due"_s, u"tasks_list"_s)});
        HomeCardFeed *feed = openFeed();
        QVERIFY(feed);
        QTRY_COMPARE(feed->widgets().size(), 1);
        // Taken as a base instead of assuming zero, since earlier tests dismiss cards through the
        // same service.
        const int dismissed = ServiceLocator::instance().widgetOrchestrator().dismissedCount();
        m_backend.clearRequests();
        QSignalSpy changed(feed, &HomeCardFeed::cardsChanged);
        // Reach the carousel's dismiss action the way a tile would, with an id no card has.
        const HomeWidget ghost = card(u"ghost"_s, u"Ghost"_s, u"goals"_s);
        // Only the carousel learns of the ghost card. The feed's own list still holds "tasks"
        // alone, so the id that the menu sends back matches nothing there.
        feed->carousel()->setState({ghost}, {}, false, false);
        WidgetTile *tile = nullptr;
        QTRY_VERIFY((tile = tileOf(feed, u"ghost"_s)));
        QVERIFY(chooseOnTile(tile, u"Remove from dashboard"_s));
        // Longer than the 300 ms a dismissal takes, so a change made by mistake would have shown
        // up by now.
        QTest::qWait(350);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(feed->widgets().size(), 1);
        QCOMPARE(ServiceLocator::instance().widgetOrchestrator().dismissedCount(), dismissed);
        QCOMPARE(requests(u"PATCH"_s, "/dashboard/config"), 0);
    }

    void duplicateShapesGiveOneReorderRowTitledAfterTheLaterCard()
    {
        const QList<HomeWidget> cards{card(u"a"_s, u"First"_s, u"goals"_s), card(u"b"_s, u"No shape"_s, std::nullopt),
                                      card(u"c"_s, u"Later"_s, u"goals"_s), card(u"d"_s, u"Tasks"_s, u"tasks_list"_s)};
        // Card "a" opens the row for "goals", "b" has no shape and is skipped, "c" replaces the
        // title "First" with "Later" in the same place, and "d" adds "tasks_list". Four cards thus
        // give two rows.
        const auto titles = HomeCardFeed::reorderTitles(cards, nullptr);
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles.at(0), (QPair<QString, QString>{u"goals"_s, u"Later"_s}));
        QCOMPARE(titles.at(1), (QPair<QString, QString>{u"tasks_list"_s, u"Tasks"_s}));
        // From the tile's menu, the sheet opens over the feed.
        answer(cards);
        HomeCardFeed *feed = openFeed();
        QVERIFY(feed);
        QCoro::waitFor(m_app.scope->dashboardConfig().load(true));
        WidgetTile *tile = nullptr;
        QTRY_VERIFY((tile = tileOf(feed, u"a"_s)));
        QVERIFY(chooseOnTile(tile, u"Reorder dashboard"_s));
        QTRY_VERIFY(m_app.window->findChild<ReorderWidgetsSheet *>());
    }

    void twoReadsAnsweringOutOfOrderKeepTheNewest()
    {
        // The first load is slow; F5 asks again and its answer comes first.
        answer({card(u"old"_s, u"Old"_s, u"goals"_s)}, 400);
        answer({card(u"new"_s, u"New"_s, u"goals"_s)});
        // The window is opened by hand because openFeed() waits until loading ends, and this test
        // has to act while the first read is still pending.
        if (!m_app.open({600, 800}))
            QFAIL("no window");
        m_app.router->go(u"/unified-home"_s);
        HomeCardFeed *feed = nullptr;
        QTRY_VERIFY([&] {
            auto *page = m_app.window->findChild<UnifiedHomePage *>();
            feed = page && page->home() ? page->home()->feed() : nullptr;
            return feed && feed->isVisible();
        }());
        QTRY_COMPARE(m_reads, 1);
        QVERIFY(feed->isLoadingWidgets());
        // The key press goes to the feed, which is given the focus first as it would have in use.
        feed->setFocus();
        QTest::keyClick(feed, Qt::Key_F5);
        QTRY_COMPARE(m_reads, 2);
        QTRY_COMPARE(feed->widgets().size(), 1);
        // The second read answers at once and the first after 400 ms, so the list must already
        // hold the newer card.
        QCOMPARE(feed->widgets().first().id, u"new"_s);
        QTRY_VERIFY(!feed->isLoadingWidgets());
        QTest::qWait(100);
        QCOMPARE(feed->widgets().first().id, u"new"_s);
    }

    void aCardRouteIsPushedOnlyAsAnAppPath_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("location");
        QTest::newRow("app path") << u"/tasks"_s << u"/tasks"_s;
        // It begins with a slash like an app path, but in a URL two slashes introduce a host name.
        // A test for one leading slash would not tell them apart.
        QTest::newRow("two slashes") << u"//evil.example/x"_s << u"/unified-home"_s;
        QTest::newRow("web address") << u"https://example.com"_s << u"/unified-home"_s;
    }
    void aCardRouteIsPushedOnlyAsAnAppPath()
    {
        QFETCH(QString, route);
        QFETCH(QString, location);
        answer({card(u"tasks"_s, u"Tasks due"_s, u"tasks_list"_s, route)});
        HomeCardFeed *feed = openFeed();
        QVERIFY(feed);
        WidgetTile *tile = nullptr;
        QTRY_VERIFY((tile = tileOf(feed, u"tasks"_s)));
        // A tile without a size has no centre to click, so the layout must have placed it first.
        QTRY_VERIFY(tile->isVisible() && tile->width() > 0);
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        // A refused route leaves the location as it was, and the comparison below would pass at
        // once. The pause gives an unwanted move time to happen.
        QTest::qWait(50);
        QTRY_COMPARE(m_app.router->location(), location);
    }
};

// The caller must have created a QApplication. Returns the result of qExec, zero when every test
// passed.
int runHomeFeedTest(int argc, char *argv[])
{
    HomeFeedTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_home_feed.moc"
