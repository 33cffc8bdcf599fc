/*
 * Drives the dashboard page inside an app window, with a fake backend answering its requests and a
 * fake player taking its audio, and checks both what the page shows and which requests it sends.
 * Start-up happens once in initTestCase; a test then usually calls serve to set the routes and
 * openDashboard to store a view mode, open the window and wait for cards. The orchestrator, the
 * preferences, the toast queue and the fixture's flags outlive a single test, so their state
 * carries over unless cleanup or a scope guard resets it.
 */
#include "app/app_modules.h"
#include "app/root_scope.h"
#include "app/service_locator.h"
#include "app_window.h"
#include "dashboard_routes.h"
#include "fake_backend.h"
#include "fake_digest_audio_player.h"
#include "features/dashboard/dashboard_briefing_view.h"
#include "features/dashboard/dashboard_page_parts.h"
#include "features/dashboard/digest_audio_player.h"
#include "features/dashboard/masonry_layout.h"
#include "features/dashboard/preview_item_row.h"
#include "features/dashboard/reorder_list.h"
#include "features/dashboard/tile_audio_strips.h"
#include "features/dashboard/tile_chrome.h"
#include "features/dashboard/tile_more_button.h"
#include "features/dashboard/v2_dashboard_page.h"
#include "features/dashboard/widget_catalog_drawer.h"
#include "features/dashboard/widget_tile.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/dashboard/widget_orchestrator.h"
#include "state/screen_context_registry.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "view_models/dashboard_config_view_model.h"
#include "view_models/scope_context_view_model.h"

#include <QAccessible>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::DashboardFixture;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

using FakePlayer = solmek::test::FakeDigestAudioPlayer;

// The player made last by the factory in initTestCase. The page receives the ownership, so this
// pointer is good only while that page lives; tests read it after openDashboard has succeeded.
FakePlayer *g_player = nullptr;

// An orchestrator whose cache never opens, so the page's load fails.
class UnopenableOrchestrator : public WidgetOrchestrator {
protected:
    // Suspends before it throws, so the failure arrives after a turn of the event loop and not
    // during the call itself. The text of the exception is matched again by
    // failedLoadShowsTheErrorUntilTheNextRefresh, both in start-up's failure and in the page's
    // error.
    QCoro::Task<void> openCache() override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        throw std::runtime_error("widget cache unavailable");
    }
};

// Goes through fromJson, so the row has the form of a parsed feed row. The id doubles as the title
// and ends up in the path of the audio request, which is why a test can steer the answer by
// choosing the id.
HomeWidgetPreviewItem digestRow(const QString &id)
{
    return HomeWidgetPreviewItem::fromJson(
        QJsonObject{{u"id"_s, id}, {u"title"_s, id}, {u"meta"_s, QJsonObject{{u"audioPlayable"_s, true}}}});
}

// Keeps the order of the cards, which the drop and keyboard tests compare.
QStringList idsOf(const QList<HomeWidget> &cards)
{
    QStringList out;
    for (const HomeWidget &c : cards)
        out.append(c.id);
    return out;
}

} // namespace

// The dashboard page against the fake backend serving the devbackend's feed and layout.
class DashboardPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    // Members are destroyed in reverse order, so the window goes before the UI host and the
    // backend declared above it.
    test::AppWindow m_app;

    // The raw targets of the requests whose target starts with `prefix`.
    QList<QByteArray> targets(const QString &method, const QByteArray &prefix) const
    {
        // Works on the raw target, so escapes and the query stay visible: the prefix
        // "/dashboard/stream" also finds "/dashboard/stream?full=true". The result keeps the order
        // of the backend's request log.
        QList<QByteArray> out;
        for (const FakeRequest &r : m_backend.requests())
            if (r.method == method && r.target.startsWith(prefix))
                out.append(r.target);
        return out;
    }

    // Routes a test adds go first, so they answer before the fixture's.
    void serve(const std::function<void()> &first = {}, bool floors = false)
    {
        // Routes stay on the shared backend from one test to the next, so the old ones go first; a
        // 500 added by an earlier test would otherwise still answer. The request log is cleared
        // last, so the counts a test checks start from here.
        m_backend.clearRoutes();
        if (first)
            first();
        DashboardFixture::resetReviews();
        DashboardFixture::installRoutes(m_backend, 0, floors);
        m_backend.clearRequests();
    }

    // Returns null when the window does not open or the cards are not there within ten seconds, so
    // callers must check the result. An empty mode removes the stored preference and leaves the
    // choice to the page's default.
    DashboardBody *openDashboard(QSize size, const QString &mode)
    {
        if (mode.isEmpty())
            Preferences::remove(QString::fromLatin1(DashboardRules::viewModeKey));
        else
            Preferences::setValue(QString::fromLatin1(DashboardRules::viewModeKey), mode);
        if (!m_app.open(size))
            return nullptr;
        m_app.router->go(u"/dashboard"_s);
        DashboardBody *body = nullptr;
        // Waits for cards and for the end of loading, because cards can come from the cache while
        // the stream is still running. Page and body are looked up again on each try: the page
        // appears some time after go, and it has no body until it has a session.
        const bool shown = QTest::qWaitFor(
            [&] {
                auto *page = m_app.window->findChild<V2DashboardPage *>();
                body = page ? page->body() : nullptr;
                return body && !body->cards().isEmpty() && !body->isLoading();
            },
            10000);
        // Tells how far the page got: no page, no body, or a body with its state, card count and
        // error text. A count of -1 means there was no body to ask.
        if (!shown)
            qWarning() << "location" << m_app.router->location() << "page"
                       << bool(m_app.window->findChild<V2DashboardPage *>()) << "body" << bool(body)
                       << (body ? body->shownState() : QString()) << (body ? body->cards().size() : -1)
                       << (body ? body->errorText().value_or(QString()) : QString());
        return shown ? body : nullptr;
    }

private Q_SLOTS:
    // The session, the player factory and the routes are all in place before
    // AppModules::initialize runs, so nothing started there meets a missing session or a backend
    // without routes.
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        AuthService::instance().setSessionContextForTesting(test::operatorSession());
        AuthState::instance().setAuthenticated(true);
        V2DashboardPage::setPlayerFactoryForTesting([] {
            auto player = std::make_unique<FakePlayer>();
            g_player = player.get();
            return player;
        });
        serve();
        // The registered services and the modules' own state are dropped together, so the start-up
        // that follows builds and registers them afresh. Tests that need a missing orchestrator
        // use the same pair of calls.
        ServiceLocator::instance().resetForTesting();
        AppModules::resetForTesting();
        QCoro::waitFor(AppModules::initialize());
    }
    // Runs after each test, also after a failed one. The window closes before the orchestrator's
    // data is cleared, so no open page watches its cards vanish. Only the data in memory goes:
    // cached cards stay, and a test that needs none must call resetForTeamSwitch. The locator must
    // hold an orchestrator by now, so tests that remove it put one back through a guard.
    void cleanup()
    {
        m_app.close();
        ToastQueue::instance()->clear();
        WidgetOrchestrator &orch = ServiceLocator::instance().widgetOrchestrator();
        orch.clearModuleDataInMemory();
    }
    void cleanupTestCase()
    {
        // The factory and the host instance are global, while m_ui belongs to this object. Other
        // suites run later in the same process, so neither may be left behind.
        V2DashboardPage::setPlayerFactoryForTesting({});
        UiHost::setInstance(nullptr);
    }

    // The first visit fills the cache from the stream. The memory is then cleared, and the second
    // stream carries no cards at all and holds its only event for 3000 ms, so cards seen meanwhile
    // can only have come from the cache.
    void cachedCardsShowBeforeTheStreamAnswers()
    {
        WidgetOrchestrator &orch = ServiceLocator::instance().widgetOrchestrator();
        serve();
        DashboardBody *body = openDashboard({1440, 900}, u"grid"_s);
        QVERIFY(body);
        // The reference list is read only once the stream has ended; taken earlier, it could lack
        // a module that was still to come.
        QTRY_VERIFY(!orch.isFetching());
        const QStringList streamed = idsOf(body->cards());
        m_app.close();
        orch.clearModuleDataInMemory();

        // The next stream holds its answer; the cards come from the cache meanwhile.
        serve([this] {
            m_backend.on(u"GET"_s, u"/dashboard/stream"_s,
                         FakeResponse::sse({test::FakeSseEvent(u"complete"_s, u"{}"_s, QString(), 3000)}));
        });
        // openDashboard does not fit here, because it returns only when loading has ended, and the
        // checks below need the page while it is still loading.
        Preferences::setValue(QString::fromLatin1(DashboardRules::viewModeKey), u"grid"_s);
        QVERIFY(m_app.open({1440, 900}));
        m_app.router->go(u"/dashboard"_s);
        DashboardBody *cached = nullptr;
        QTRY_VERIFY([&] {
            auto *page = m_app.window->findChild<V2DashboardPage *>();
            cached = page ? page->body() : nullptr;
            return cached && !cached->cards().isEmpty();
        }());
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/dashboard/stream"_s, 1));
        // This and the next check have to run within the 3000 ms for which the stream holds its
        // answer; afterwards both flags turn false.
        QVERIFY(orch.isFetching());
        QVERIFY(cached->isLoading());
        // The same cards while the stream still holds its answer; their order follows the saved
        // layout, which may answer a moment after the cache.
        QStringList cachedIds = idsOf(cached->cards());
        QStringList streamedIds = streamed;
        // Sorting both copies compares only which cards are there. The order gets its own check
        // below, which is allowed to wait.
        cachedIds.sort();
        streamedIds.sort();
        QCOMPARE(cachedIds, streamedIds);
        QTRY_COMPARE(idsOf(cached->cards()), streamed);
        QCOMPARE(cached->shownState(), u"grid"_s);
        QCOMPARE(cached->tilesInOrder().size(), streamed.size());
        QTRY_VERIFY_WITH_TIMEOUT(!orch.isFetching(), 10000);
        QTRY_VERIFY(!cached->isLoading());
    }

    // Start-up fails first, and only then is the page opened, so the page meets a locator without
    // an orchestrator and an error that has already happened.
    void failedLoadShowsTheErrorUntilTheNextRefresh()
    {
        serve();
        ServiceLocator::instance().resetForTesting();
        AppModules::resetForTesting();
        AppModules::setOrchestratorFactoryForTesting([] { return new UnopenableOrchestrator(); });
        // Runs even when a check returns early. If the refresh below has already started the
        // modules, an orchestrator exists and nothing is started twice; if not, this start
        // supplies the one that cleanup asks for.
        auto restore = qScopeGuard([] {
            AppModules::setOrchestratorFactoryForTesting(nullptr);
            if (!ServiceLocator::instance().hasWidgetOrchestrator())
                QCoro::waitFor(AppModules::initialize());
        });
        QCOMPARE(test::failureText(AppModules::initialize()), u"widget cache unavailable"_s);

        Preferences::setValue(QString::fromLatin1(DashboardRules::viewModeKey), u"grid"_s);
        QVERIFY(m_app.open({1440, 900}));
        m_app.router->go(u"/dashboard"_s);
        DashboardBody *body = nullptr;
        QTRY_VERIFY([&] {
            auto *page = m_app.window->findChild<V2DashboardPage *>();
            body = page ? page->body() : nullptr;
            return body && body->shownState() == u"error"_s;
        }());
        QVERIFY(body->errorText() && body->errorText()->contains(u"widget cache unavailable"_s));
        QVERIFY(!body->isLoading());
        // Nothing but a refresh takes the error away, even once the modules could start.
        AppModules::setOrchestratorFactoryForTesting(nullptr);
        // Nothing is expected to change, so there is no condition to wait for. Pending events are
        // run first, which gives an unwanted reload the chance to show itself before the state is
        // compared.
        test::drainEvents();
        QCOMPARE(body->shownState(), u"error"_s);
        QVERIFY(body->cards().isEmpty());

        // The refresh itself has to start the modules again: the test does not call initialize
        // between the failure and this line.
        QCoro::waitFor(body->refreshWidgets());
        QTRY_VERIFY_WITH_TIMEOUT(!body->cards().isEmpty(), 10000);
        QCOMPARE(body->errorText(), std::nullopt);
        QCOMPARE(body->shownState(), u"grid"_s);
        QCOMPARE(body->tilesInOrder().size(), body->cards().size());
    }

    // The window is sized so that the body gets the width of the row; the columns follow the
    // body's width and the tiles fill the grid's content (the body less its scroll bar), 24
    // from each side and 24 apart; a list's one column is at most 820 and centred.
    void columnsAndTheCentredListFollowTheWidth_data()
    {
        // 999 and 1000 sit on either side of the step from two columns to three. A maxTileWidth of
        // 0 means no cap; the two list rows put the body below and above the cap of 820, so one
        // tile fills the width and the other is held back and centred.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("bodyWidth");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("maxTileWidth");
        QTest::newRow("grid 999") << u"grid"_s << 999 << 2 << 0;
        QTest::newRow("grid 1000") << u"grid"_s << 1000 << 3 << 0;
        QTest::newRow("grid 639") << u"grid"_s << 639 << 1 << 0;
        QTest::newRow("list 639") << u"list"_s << 639 << 1 << 820;
        QTest::newRow("list 1400") << u"list"_s << 1400 << 1 << 820;
    }
    void columnsAndTheCentredListFollowTheWidth()
    {
        QFETCH(QString, mode);
        QFETCH(int, bodyWidth);
        QFETCH(int, columns);
        QFETCH(int, maxTileWidth);
        serve();
        DashboardBody *body = openDashboard({1440, 900}, mode);
        QVERIFY(body);
        QCOMPARE(body->shownState(), mode);
        // The shell's chrome may change with the width: settle on the window width that gives
        // the body the width asked for.
        for (int round = 0; round < 4 && body->width() != bodyWidth; ++round) {
            // Each round adds the missing difference: a body of 1200 in a window of 1440, asked
            // for 999, makes the window 1239 wide. If the chrome changes its width on the way, the
            // next round corrects for that. Four rounds bound the loop, and the comparison after
            // it reports a width that was never reached.
            m_app.window->resize(m_app.window->width() + bodyWidth - body->width(), 900);
            test::drainEvents();
        }
        QCOMPARE(body->width(), bodyWidth);
        QCOMPARE(body->gridColumns(), columns);
        // One tile per card, and the registry in step with them.
        QCOMPARE(body->tilesInOrder().size(), body->cards().size());
        QVERIFY(!ScreenContextRegistry::dashboard().modules().isEmpty());
        // The position and size under test belong to the cell around the tile, so the loop climbs
        // the parents until it meets one. Running out of parents leaves null, which the check
        // catches.
        QWidget *cell = body->tilesInOrder().first();
        while (cell && !qobject_cast<DashboardTileCell *>(cell))
            cell = cell->parentWidget();
        QVERIFY(cell);
        const int content = cell->parentWidget()->width();
        // With a content width of 985 and three columns this is (985 - 48 - 48) / 3 = 296, the
        // remainder being dropped. With 1385 in a list it is 1337, which the cap turns into 820.
        int tile = (content - 2 * 24 - 24 * (columns - 1)) / columns;
        if (maxTileWidth > 0)
            tile = std::min(tile, maxTileWidth);
        QCOMPARE(cell->width(), tile);
        const int used = tile * columns + 24 * (columns - 1);
        // Splits what the columns leave over evenly. For the list example 820 is used, so x is 24
        // + (1337 - 820) / 2 = 282; for the three columns of 296 it is 24 + 1 / 2 = 24.
        QCOMPARE(cell->x(), 24 + (content - 2 * 24 - used) / 2);
        QCOMPARE(cell->y(), 20);
        // QRect::right() is x + width - 1, hence the extra 1. In the list example the left gap is
        // 282 and the right one 283, so an odd leftover pixel needs the tolerance of 1. The check
        // is skipped where the cap does not take effect.
        if (maxTileWidth > 0 && content > maxTileWidth + 2 * 24)
            QVERIFY(std::abs(cell->x() - (content - cell->geometry().right() - 1)) <= 1);
    }

    // A drop carries what the tile's own handle puts on the drag. A synchronous QDrag::exec
    // ends at once on the offscreen platform, so the drop is sent to the target as the
    // platform would: enter, then drop, with the handle's typed data.
    void dropMovesTheDraggedTileBeforeTheTarget()
    {
        serve();
        DashboardBody *body = openDashboard({1440, 900}, u"grid"_s);
        QVERIFY(body);
        // The saved layout can arrive after the cards and reorder them. Waiting for it keeps
        // `before` true until the first drop, and the same wait stands in the other tests that
        // change the layout.
        QTRY_VERIFY(m_app.scope->dashboardConfig().isLoaded());
        const QStringList before = idsOf(body->cards());
        QVERIFY(before.size() >= 4);
        // The drag events go to the cell around a tile and not to the tile, so this climbs from
        // one to the other. It gives null when the card has no tile.
        const auto cellOf = [body](const QString &id) -> DashboardTileCell * {
            QWidget *w = body->tileFor(id);
            while (w && !qobject_cast<DashboardTileCell *>(w))
                w = w->parentWidget();
            return qobject_cast<DashboardTileCell *>(w);
        };
        // `typed` chooses between the handle's own drag data and plain text with the same id. A
        // failing check in here returns only from the lambda: the test is marked as failed, but
        // the lines after the call still run.
        const auto drop = [&](const QString &dragged, const QString &target, bool typed) {
            auto *handle = body->tileFor(dragged)->findChild<TileDragHandle *>();
            QVERIFY(handle);
            QCOMPARE(handle->toolTip(), u"Drag to reorder"_s);
            std::unique_ptr<QMimeData> data(typed ? handle->dragData() : new QMimeData);
            if (!typed)
                data->setText(dragged);
            DashboardTileCell *cell = cellOf(target);
            QVERIFY(cell);
            const QPointF at = QRectF(cell->rect()).center();
            QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(cell, &enter);
            // Acceptance and highlight have to agree: both for the handle's data, neither for
            // plain text. A highlight on refused data would promise a move that never comes.
            QCOMPARE(enter.isAccepted(), typed);
            QCOMPARE(cell->isHighlighted(), typed);
            // A platform sends no drop after a refused enter, so none is sent here either.
            if (!typed)
                return;
            QDropEvent dropped(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(cell, &dropped);
            QVERIFY(dropped.isAccepted());
            QVERIFY(!cell->isHighlighted());
        };
        const QString a = before.at(0), b = before.at(1), c = before.at(2), d = before.at(3);
        WidgetTile *tileA = body->tileFor(a);
        // A onto C in [A, B, C, D] gives [B, A, C, D]; the order is saved.
        drop(a, c, true);
        QTRY_COMPARE(idsOf(body->cards()).mid(0, 4), (QStringList{b, a, c, d}));
        QVERIFY(m_backend.waitForRequestsTo(u"PATCH"_s, u"/dashboard/config"_s, 1));
        // The same pointer as before the drop shows that the tile widget was moved and not built
        // again.
        QCOMPARE(body->tileFor(a), tileA);
        // The kept tile's handle carries where it is now: A onto D gives [B, C, A, D].
        drop(a, d, true);
        QTRY_COMPARE(idsOf(body->cards()).mid(0, 4), (QStringList{b, c, a, d}));
        // Data without the tile's type is refused and moves nothing.
        drop(b, d, false);
        // A refused drop gives no signal to wait for, so the events are run down and the order is
        // compared at once.
        test::drainEvents();
        QCOMPARE(idsOf(body->cards()).mid(0, 4), (QStringList{b, c, a, d}));
    }

    // With no stored mode the briefing is shown. One press on the cycle button switches to the
    // grid and stores that word, and the second window has to read it back. The restart is a
    // closed and reopened window; the process and its preferences stay.
    void viewModeSurvivesARestart()
    {
        serve();
        DashboardBody *body = openDashboard({1440, 900}, QString());
        QVERIFY(body);
        QCOMPARE(body->viewMode(), DashboardViewMode::briefing);
        QCOMPARE(body->shownState(), u"briefing"_s);
        auto *cycle = m_app.window->findChild<ViewModeCycleButton *>();
        QVERIFY(cycle);
        QCOMPARE(cycle->button()->toolTip(), u"Switch to Grid view"_s);
        QTest::mouseClick(cycle->button(), Qt::LeftButton);
        QTRY_COMPARE(body->viewMode(), DashboardViewMode::grid);
        QCOMPARE(Preferences::getString(QString::fromLatin1(DashboardRules::viewModeKey)), u"grid"_s);

        m_app.close();
        if (!m_app.open({1440, 900}))
            QFAIL("no window");
        m_app.router->go(u"/dashboard"_s);
        // The lookups are repeated on each try, because page and body appear only some time after
        // go returns. The order of the conditions matters: each one guards the pointer that the
        // next one uses.
        QTRY_VERIFY(m_app.window->findChild<V2DashboardPage *>() &&
                    m_app.window->findChild<V2DashboardPage *>()->body() &&
                    m_app.window->findChild<V2DashboardPage *>()->body()->viewMode() == DashboardViewMode::grid);
    }

    // The failing route is there from the start, so any write to the layout is refused. The first
    // dismissal passes false, for a temporary one, and must hold all the same; the second passes
    // true and has to be undone.
    void dismissAndRemove()
    {
        serve([this] {
            m_backend.on(u"PATCH"_s, u"/dashboard/config"_s,
                         FakeResponse::json(500, QJsonObject{{u"message"_s, u"Layout store is down"_s}}));
        });
        DashboardBody *body = openDashboard({1440, 900}, u"grid"_s);
        QVERIFY(body);
        QTRY_VERIFY(m_app.scope->dashboardConfig().isLoaded());
        const HomeWidget first = body->cards().first();
        WidgetOrchestrator &orch = ServiceLocator::instance().widgetOrchestrator();
        // The orchestrator is shared with the tests before this one and may already have counted
        // dismissals, so the check is on the difference.
        const int dismissed = orch.dismissedCount();
        QCoro::waitFor(body->onTileDismiss(first, false));
        QVERIFY(!idsOf(body->cards()).contains(first.id));
        QCOMPARE(orch.dismissedCount(), dismissed + 1);

        // Remove: the server refuses, its message is shown and the card comes back.
        const HomeWidget second = body->cards().first();
        QCoro::waitFor(body->onTileDismiss(second, true));
        QTRY_VERIFY(idsOf(body->cards()).contains(second.id));
        QVERIFY(!ToastQueue::instance()->items().isEmpty());
        QCOMPARE(ToastQueue::instance()->items().last()->title, u"Layout store is down"_s);
    }

    // Ctrl+Shift+Right moves the first tile one place on: [A, B, C] becomes [B, A, C]. As with a
    // drop, the new order is sent to the backend as a PATCH.
    void keyboardMoveSavesTheNewOrder()
    {
        serve();
        DashboardBody *body = openDashboard({1440, 900}, u"grid"_s);
        QVERIFY(body);
        QTRY_VERIFY(m_app.scope->dashboardConfig().isLoaded());
        const QStringList before = idsOf(body->cards());
        QVERIFY(before.size() >= 3);
        WidgetTile *tile = body->tileFor(before.at(0));
        tile->setFocus();
        QTest::keyClick(tile, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(idsOf(body->cards()).mid(0, 3), (QStringList{before.at(1), before.at(0), before.at(2)}));
        QVERIFY(m_backend.waitForRequestsTo(u"PATCH"_s, u"/dashboard/config"_s, 1));
        // The same tile widget, moved: one tile per card id.
        QCOMPARE(body->tileFor(before.at(0)), tile);
    }

    // "Edit widgets" opens the catalogue drawer over the page: the hidden vendors' widget is
    // offered (the shape without a module is not); its switch puts it last on the dashboard
    // with "hidden": false, and the page's cards follow.
    void editWidgetsAddsAHiddenWidgetLast()
    {
        // The flag belongs to the fixture and not to this test, so without the guard the vendors'
        // widget would stay hidden for the tests that follow, also when a check here returns
        // early.
        DashboardFixture::setVendorsHidden(true);
        const auto shown = qScopeGuard([] { DashboardFixture::setVendorsHidden(false); });
        serve();
        DashboardBody *body = openDashboard({1440, 900}, u"grid"_s);
        QVERIFY(body);
        QTRY_VERIFY(m_app.scope->dashboardConfig().isLoaded());
        QVERIFY(!idsOf(body->cards()).contains(u"vendor_health"_s));
        GlyphButton *edit = nullptr;
        // The window may hold several glyph buttons, some of them hidden, so the button is picked
        // by its accessible name and by being visible.
        for (GlyphButton *b : m_app.window->findChildren<GlyphButton *>())
            if (b->isVisible() && b->accessibleName() == u"Edit widgets"_s)
                edit = b;
        QVERIFY(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        WidgetCatalogDrawer *drawer = nullptr;
        // The assignment inside the condition is intended: each try looks the drawer up again and
        // leaves it in the variable for the lines below.
        QTRY_VERIFY((drawer = m_app.window->findChild<WidgetCatalogDrawer *>()));
        QTRY_COMPARE(drawer->shownState(), u"entries"_s);
        QStringList shapes;
        for (const CatalogEntry &e : drawer->entries())
            shapes << e.shapeId;
        QVERIFY(!shapes.contains(u"weather_outlook"_s));
        // The object name tells the state of the widget: "switch-add-" while it is off the
        // dashboard and "switch-on-" once it is on it. The later checks find the new switch
        // through this change of prefix.
        auto *toggle = drawer->findChild<DashboardSwitch *>(u"switch-add-vendor_health"_s);
        QVERIFY(toggle);
        auto *scroll = drawer->findChild<QScrollArea *>();
        QVERIFY(scroll);
        // Scrolled down to reach the switch, as a person does in a short window.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // Scrolling works only once the list has a scroll range, which the wait above ensures. The
        // check that the value is above 0 gives the last line of the test its meaning: a list that
        // never moved could not be seen to jump back.
        scroll->ensureWidgetVisible(toggle);
        const int scrolled = scroll->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        toggle->setFocus();
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PATCH"_s, u"/dashboard/config"_s, 1));
        // Walks through the PATCH bodies in the order they came and keeps the last entry for the
        // vendors' widget, so if the layout is written more than once, the final state is what
        // counts.
        QJsonObject last;
        for (const FakeRequest &r : m_backend.requests())
            if (r.method == u"PATCH"_s && r.path == u"/dashboard/config"_s)
                for (const QJsonValue &e : r.jsonObject().value(u"customizations"_s).toArray())
                    if (e.toObject().value(u"shapeId"_s) == u"vendor_health"_s)
                        last = e.toObject();
        QCOMPARE(last.value(u"hidden"_s), QJsonValue(false));
        // The last place is the largest order in the layout model, so the entry that was sent must
        // carry exactly that number.
        int highest = -1;
        for (const WidgetCustomization &c : m_app.scope->dashboardConfig().customizations())
            highest = std::max(highest, c.order);
        QCOMPARE(last.value(u"order"_s).toInt(), highest);
        // value() is used instead of at() because the index is -1 while there are no cards; it
        // then gives an empty string, and the check goes on waiting.
        QTRY_COMPARE(idsOf(body->cards()).value(body->cards().size() - 1), u"vendor_health"_s);
        // Now on the dashboard, with an on switch that keeps the focus; the list did not jump
        // back to its top.
        QTRY_VERIFY(drawer->findChild<DashboardSwitch *>(u"switch-on-vendor_health"_s));
        QTRY_COMPARE(QApplication::focusWidget(), drawer->findChild<DashboardSwitch *>(u"switch-on-vendor_health"_s));
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
    }

    void resyncShowsTheOverlayUntilTheModuleIsBack()
    {
        serve([this] {
            // Holding the resync answer for 400 ms leaves a stretch in which the refreshing state
            // can be seen.
            FakeResponse slow = FakeResponse::json(QJsonObject{{u"ok"_s, true}});
            slow.delayMs = 400;
            m_backend.on(u"POST"_s, u"/dashboard/widgets/:shape/resync"_s, slow);
        });
        DashboardBody *body = openDashboard({1440, 900}, u"grid"_s);
        QVERIFY(body);
        const HomeWidget card = body->cards().first();
        bool done = false;
        // Started without waiting, so the test can look at the tile while the refresh is in
        // flight, and `done` tells when it has ended. The lambda must stay a named local: its
        // coroutine reaches the captures through the closure object, and a temporary would be gone
        // by the first resume.
        auto run = [&]() -> QCoro::Task<void> {
            // The space and the slash in the shape id are deliberate. It has to travel as
            // shape%201%2Fx, since a bare slash would add a segment to the path.
            auto task = body->refreshWidget(u"shape 1/x"_s, card.id);
            co_await std::move(task);
            done = true;
        };
        auto task = run();
        QTRY_VERIFY(body->refreshing().contains(card.id));
        QPointer<WidgetTile> tile = body->tileFor(card.id);
        QVERIFY(tile);
        QVERIFY(tile->isRefreshing());
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        QVERIFY(!body->refreshing().contains(card.id));
        QVERIFY(body->tileFor(card.id));
        QVERIFY(!body->tileFor(card.id)->isRefreshing());
        // The shape goes in as one segment; the module read back is the card id.
        QCOMPARE(targets(u"POST"_s, "/dashboard/widgets/"),
                 (QList<QByteArray>{"/dashboard/widgets/shape%201%2Fx/resync"}));
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/dashboard/refresh/:module"_s, 1));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/dashboard/refresh/:module"_s).first().params.value(u"module"_s),
                 card.id);
    }

    // The tile's "Refresh widget" brings its module's new data: the grid updates that tile in
    // place and the briefing builds that row again; every other tile and row is left as it was.
    void oneModuleUpdateRebuildsOnlyItsCard_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("grid") << u"grid"_s;
        QTest::newRow("briefing") << u"briefing"_s;
    }
    void oneModuleUpdateRebuildsOnlyItsCard()
    {
        QFETCH(QString, mode);
        // No cached cards: the tiles are made from the feed below.
        QCoro::waitFor(ServiceLocator::instance().widgetOrchestrator().resetForTeamSwitch());
        serve([this] {
            // The feed as the fixture's, the calendar's card offering "Refresh widget".
            QList<test::FakeSseEvent> events;
            QJsonObject calendar;
            // The loop takes each module's data by value, so adding the resync flag here leaves
            // the fixture's own data alone.
            for (auto [module, data] : DashboardFixture::modules()) {
                if (module == u"calendar"_s) {
                    data.insert(u"supportsResync"_s, true);
                    calendar = data;
                }
                events.append(
                    test::FakeSseEvent::json(DashboardFixture::updateOf(module, data), 0, u"module-update"_s));
            }
            events.append(test::FakeSseEvent(u"complete"_s, u"{}"_s));
            m_backend.on(u"GET"_s, u"/dashboard/stream"_s, FakeResponse::sse(events));
            // The stream's events already hold the old subtitle, so the change made from here on
            // reaches only the refresh route, and a tile showing 11:00 must have got it from
            // there. QJsonArray::at and toArray hand out copies, which is why the row is written
            // back into the array and the array into the object.
            QJsonArray rows = calendar.value(u"previewItems"_s).toArray();
            QJsonObject first = rows.at(0).toObject();
            first.insert(u"subtitle"_s, u"11:00 · Kitchen"_s);
            rows[0] = first;
            calendar.insert(u"previewItems"_s, rows);
            // The tile asks for its card id; the answer is the calendar module's.
            m_backend.on(u"GET"_s, u"/dashboard/refresh/calendar_upcoming"_s,
                         FakeResponse::sse({test::FakeSseEvent::json(
                             DashboardFixture::updateOf(u"calendar"_s, calendar), 0, u"module-update"_s)}));
        });
        DashboardBody *body = openDashboard({1440, 900}, mode);
        QVERIFY(body);
        QTRY_VERIFY(m_app.scope->dashboardConfig().isLoaded());
        WidgetOrchestrator &orch = ServiceLocator::instance().widgetOrchestrator();
        QTRY_VERIFY(!orch.isFetching());
        // Whatever is left from loading has to settle before the rebuild counts are taken, or a
        // late pass would be counted as part of the refresh.
        test::drainEvents();
        // An empty result covers three cases: no card with that id, a card without preview items,
        // and a first item without a subtitle.
        const auto subtitleOf = [body](const QString &id) {
            for (const HomeWidget &card : body->cards())
                if (card.id == id && !card.previewItems().isEmpty())
                    return card.previewItems().first().subtitle.value_or(QString());
            return QString();
        };
        const QString id = u"calendar_upcoming"_s;
        QCOMPARE(subtitleOf(id), u"10:30 · Kitchen"_s);
        // The card and its module have different ids, so an update for "calendar" has to be mapped
        // to the card "calendar_upcoming" before anything can be redrawn.
        QCOMPARE(orch.moduleIdOfCard(id), std::optional<QString>(u"calendar"_s));

        const bool briefing = mode == u"briefing"_s;
        // Maps card ids to their rows; 12 is the length of "briefingRow:". The values are
        // QPointers, which turn null when a row is destroyed, and that is how a rebuilt row is
        // told from a kept one.
        const auto rowsNow = [body] {
            QHash<QString, QPointer<QWidget>> out;
            for (QWidget *row : body->briefing()->findChildren<QWidget *>())
                if (row->objectName().startsWith(u"briefingRow:"_s))
                    out.insert(row->objectName().mid(12), row);
            return out;
        };
        if (briefing) {
            // The tile and its menu sit in the opened row.
            QWidget *row = rowsNow().value(id);
            QVERIFY(row);
            QTest::mouseClick(row, Qt::LeftButton);
            QTRY_VERIFY(body->findChild<QWidget *>(u"expanded:"_s + id));
        }
        const QHash<QString, QPointer<QWidget>> rowsBefore = rowsNow();
        // Remembers each tile together with its count of layout passes, so that both a replaced
        // tile and an extra pass can be noticed. In the briefing only the opened row holds a tile,
        // hence the expected size of 1.
        QHash<QString, std::pair<QPointer<WidgetTile>, int>> tilesBefore;
        for (WidgetTile *tile : body->tilesInOrder())
            tilesBefore.insert(tile->card().id, {tile, tile->rebuildPasses()});
        QVERIFY(tilesBefore.size() == (briefing ? 1 : body->cards().size()));
        QPointer<WidgetTile> tile = body->tileFor(id);
        QVERIFY(tile);
        const int passes = tile->rebuildPasses();

        auto *more = tile->findChild<TileMoreButton *>();
        QVERIFY(more && more->menuKinds().contains(TileActionKind::refresh));
        more->dispatch(TileActionKind::refresh);
        QTRY_COMPARE(subtitleOf(id), u"11:00 · Kitchen"_s);
        test::drainEvents();

        if (briefing) {
            const QHash<QString, QPointer<QWidget>> rowsAfter = rowsNow();
            QCOMPARE(rowsAfter.keys().size(), rowsBefore.keys().size());
            for (auto it = rowsBefore.cbegin(); it != rowsBefore.cend(); ++it) {
                if (it.key() == id)
                    continue;
                // This check has to come before the comparison: a destroyed row reads as null, and
                // so does a row missing from rowsAfter, so the two would compare as equal.
                QVERIFY2(it.value(), qPrintable(it.key()));
                QCOMPARE(rowsAfter.value(it.key()), it.value());
            }
            // The refreshed card's old row must be gone, which shows that it was replaced and not
            // edited in place. Its successor carries the new subtitle at the end of its accessible
            // name.
            QVERIFY(!rowsBefore.value(id));
            QVERIFY(rowsAfter.value(id)->accessibleName().endsWith(u" · 11:00 · Kitchen"_s));
            // The row and its open box, nothing else.
            QCOMPARE(body->briefing()->lastRebuildCount(), 2);
            QVERIFY(body->findChild<QWidget *>(u"expanded:"_s + id));
            return;
        }
        QCOMPARE(body->tileFor(id), tile.data());
        // Exactly one more pass is allowed; a larger count would mean that the single update was
        // laid out more than once.
        QCOMPARE(tile->rebuildPasses(), passes + 1);
        // The tile laid out once more, with the new card.
        QCOMPARE(tile->card().previewItems().first().subtitle, std::optional<QString>(u"11:00 · Kitchen"_s));
        for (auto it = tilesBefore.cbegin(); it != tilesBefore.cend(); ++it) {
            if (it.key() == id)
                continue;
            QCOMPARE(body->tileFor(it.key()), it.value().first.data());
            QCOMPARE(it.value().first->rebuildPasses(), it.value().second);
        }
    }

    void digestAudioOnAFakePlayer()
    {
        serve([this] {
            // The two fixed paths are added before the ":id" pattern, because the route added
            // first answers. In the other order the pattern would take the requests for "slow" and
            // "none" as well.
            FakeResponse slow = FakeResponse::json(
                QJsonObject{{u"data"_s, QJsonObject{{u"audioUrl"_s, u"https://cdn.example/a.wav"_s}}}});
            slow.delayMs = 400;
            m_backend.on(u"POST"_s, u"/digest/slow/audio"_s, slow);
            m_backend.on(u"POST"_s, u"/digest/none/audio"_s,
                         FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{}}}));
            m_backend.on(u"POST"_s, u"/digest/:id/audio"_s,
                         FakeResponse::json(
                             QJsonObject{{u"data"_s, QJsonObject{{u"audioUrl"_s, u"https://cdn.example/b.wav"_s}}}}));
        });
        DashboardBody *body = openDashboard({1440, 900}, u"grid"_s);
        QVERIFY(body && g_player);
        FakePlayer *player = g_player;
        // A later row drops the first answer.
        auto first = body->toggleAudio(digestRow(u"slow"_s));
        // The first call has not been waited for, yet the state already names its row and shows it
        // as loading. Its answer is held for 400 ms, which gives the next call time to take over.
        QCOMPARE(body->audioState().activeId(), u"slow"_s);
        QVERIFY(body->audioState().isLoading());
        QCoro::waitFor(body->toggleAudio(digestRow(u"fast"_s)));
        QCOMPARE(player->sources, (QList<QUrl>{QUrl(u"https://cdn.example/b.wav"_s)}));
        // Letting the overtaken call finish shows that its late answer changes nothing: the player
        // still has the one source from "fast", and that row stays active.
        QCoro::waitFor(std::move(first));
        QCOMPARE(player->sources.size(), 1);
        QCOMPARE(body->audioState().activeId(), u"fast"_s);
        QVERIFY(player->playing);
        // Again on the playing row pauses it; once more resumes.
        QCoro::waitFor(body->toggleAudio(digestRow(u"fast"_s)));
        QVERIFY(!player->playing);
        QCoro::waitFor(body->toggleAudio(digestRow(u"fast"_s)));
        QVERIFY(player->playing);
        // No address: no current audio and no spinner.
        QCoro::waitFor(body->toggleAudio(digestRow(u"none"_s)));
        QCOMPARE(body->audioState().activeId(), std::nullopt);
        QVERIFY(!body->audioState().isLoading());
        // The row id goes in as one segment.
        QCoro::waitFor(body->toggleAudio(digestRow(u"a/b"_s)));
        QCOMPARE(targets(u"POST"_s, "/digest/").last(), QByteArray("/digest/a%2Fb/audio"));
    }

    // The feed's morning digest row carries a play control; a press fetches its address and
    // hands it to the player.
    void theFeedsDigestRowPlays()
    {
        serve();
        DashboardBody *body = openDashboard({1440, 900}, u"grid"_s);
        QVERIFY(body && g_player);
        RowLeading *play = nullptr;
        // The row is found by its item id, since other rows may have a leading control too. The
        // search is repeated until the row and its control exist.
        QTRY_VERIFY([&] {
            for (PreviewItemRow *row : body->findChildren<PreviewItemRow *>())
                if (row->item().id == u"d-2026-12-19"_s)
                    play = row->findChild<RowLeading *>();
            return play != nullptr;
        }());
        // The kind is checked before the press, because a leading of another kind would make the
        // wait for the player fail without telling why.
        QCOMPARE(play->leading().kind, TileRules::LeadingKind::audio);
        QTest::mouseClick(play, Qt::LeftButton);
        QTRY_COMPARE(g_player->sources.size(), 1);
        // Only the path is compared, so the host that the fixture puts in front of it does not
        // matter.
        QCOMPARE(g_player->sources.first().path(), u"/digest-audio/d-2026-12-19.wav"_s);
        QVERIFY(g_player->playing);
        QCOMPARE(body->audioState().activeId(), u"d-2026-12-19"_s);
    }

    // The briefing's playbar comes while the digest's audio is generating and turns ready with a
    // later update; its play control plays the digest, and the player's length and ticks turn
    // the prompt into the progress, moving in place.
    void theBriefingsPlaybarPlaysTheDigest()
    {
        serve();
        DashboardBody *body = openDashboard({1440, 900}, u"grid"_s);
        QVERIFY(body && g_player);
        // The strip is built again when the card's playbar changes: looked up each time.
        PlaybarStrip *strip = nullptr;
        // Each call also renews the captured `strip`, so the lines after a successful wait use the
        // current widget. Without a strip or a prompt label it gives an empty string, and the
        // comparison keeps waiting instead of following a null pointer.
        const auto promptText = [&strip, body] {
            strip = body->findChild<PlaybarStrip *>();
            auto *label = strip ? strip->findChild<QLabel *>(u"playbarPromptText"_s) : nullptr;
            return label ? label->text() : QString();
        };
        QTRY_COMPARE(promptText(), u"Play or Read the Saturday Digest"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(strip->button())->text(QAccessible::Name), u"Play"_s);
        QTest::mouseClick(strip->button(), Qt::LeftButton);
        QTRY_COMPARE(g_player->sources.size(), 1);
        QCOMPARE(g_player->sources.first().path(), u"/digest-audio/d-2026-12-19.wav"_s);
        // The test plays the player's part from here on. It reports playing, then a length of 2000
        // ms, which is needed before progress can be shown, then a position of 1000 ms: the times
        // read 0:01 and 0:02, and the progress is 1000 / 2000 = 0.5.
        Q_EMIT g_player->playingChanged(true);
        Q_EMIT g_player->durationChanged(2'000);
        QTRY_VERIFY((strip = body->findChild<PlaybarStrip *>()) && strip->showsProgress());
        QCOMPARE(QAccessible::queryAccessibleInterface(strip->button())->text(QAccessible::Name), u"Pause"_s);
        Q_EMIT g_player->positionChanged(1'000);
        // `strip` is not looked up again after the tick, so these values must show on the very
        // widget that was there before it.
        QCOMPARE(strip->positionText(), u"0:01"_s);
        QCOMPARE(strip->durationText(), u"0:02"_s);
        QCOMPARE(strip->progress(), 0.5);
    }

    // The session the page shows the body for: the one the auth service holds, else the one it
    // fetches; with neither, the error view and no body.
    void sessionCachedFetchedOrAbsent_data()
    {
        QTest::addColumn<bool>("cached");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("shown");
        QTest::newRow("cached") << true << 0 << true;
        QTest::newRow("fetched") << false << 200 << true;
        QTest::newRow("absent") << false << 500 << false;
    }
    void sessionCachedFetchedOrAbsent()
    {
        QFETCH(bool, cached);
        QFETCH(int, status);
        QFETCH(bool, shown);
        AuthService &auth = AuthService::instance();
        // The held session is shared by the whole suite, so it is put back on every way out,
        // including the case that ends without one.
        auto restore = qScopeGuard([&auth] { auth.setSessionContextForTesting(test::operatorSession()); });
        // A status of 200 answers with a full session and another nonzero status with an empty
        // object. 0 adds no route, as a page with a cached session is not expected to ask.
        serve([this, status] {
            if (status == 200)
                m_backend.on(u"GET"_s, u"/auth/me"_s, test::sessionAnswer(test::operatorSession()));
            else if (status != 0)
                m_backend.on(u"GET"_s, u"/auth/me"_s, FakeResponse::json(status, QJsonObject{}));
        });
        if (!cached)
            auth.setSessionContextForTesting(std::nullopt);
        // openDashboard is not used, because it waits for cards, and in the "absent" case there is
        // not even a body.
        Preferences::setValue(QString::fromLatin1(DashboardRules::viewModeKey), u"grid"_s);
        QVERIFY(m_app.open({1440, 900}));
        m_app.router->go(u"/dashboard"_s);
        QTRY_VERIFY(m_app.window->findChild<V2DashboardPage *>());
        V2DashboardPage *page = m_app.window->findChild<V2DashboardPage *>();
        QTRY_VERIFY(!page->isSessionLoading());
        // A cached session must cost no request and a missing one exactly one, also when the
        // answer was a 500. Reading the count once loading has ended makes a repeated request
        // visible.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/auth/me"_s).size(), cached ? 0 : 1);
        if (shown) {
            QVERIFY(page->body());
            QVERIFY(!page->sessionError());
            QTRY_VERIFY(!page->body()->cards().isEmpty());
            QVERIFY(auth.sessionContext());
            return;
        }
        QVERIFY(!page->body());
        QLabel *text = nullptr;
        for (QLabel *label : page->findChildren<QLabel *>())
            if (label->isVisible() && label->text() == u"Unable to load session"_s)
                text = label;
        QVERIFY(text);
        QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(text);
        QVERIFY(a11y && a11y->text(QAccessible::Name) == u"Unable to load session"_s);
    }

    // The page closes while start-up has not stored the orchestrator yet: when it arrives the
    // gone body's load ends quietly, and the next visit loads as usual.
    void leavingBeforeTheOrchestratorExists()
    {
        serve();
        // Both resets leave the locator without an orchestrator, and initialize is held back on
        // purpose until the page has come and gone.
        ServiceLocator::instance().resetForTesting();
        AppModules::resetForTesting();
        auto restore = qScopeGuard([] {
            if (!ServiceLocator::instance().hasWidgetOrchestrator())
                QCoro::waitFor(AppModules::initialize());
        });
        // qInstallMessageHandler takes a plain function, so the lambda can capture nothing; the
        // list and the previous handler are static to be within its reach. The list is cleared
        // because a static keeps its content between runs.
        static QStringList lines;
        lines.clear();
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            // The dashboard's own lines and any detached task's failure; the network's
            // warnings about the root scope's cancelled requests are not the page's.
            if (text.contains(u"V2Dashboard"_s) || text.contains(u"Detached task failed"_s) || type == QtCriticalMsg)
                lines.append(text);
            if (previous)
                previous(type, context, text);
        });
        // Puts the earlier handler back if a check returns early, so that messages from later
        // tests do not end up in this list.
        auto unhook = qScopeGuard([] { qInstallMessageHandler(previous); });
        Preferences::setValue(QString::fromLatin1(DashboardRules::viewModeKey), u"grid"_s);
        QVERIFY(m_app.open({1440, 900}));
        m_app.router->go(u"/dashboard"_s);
        QTRY_VERIFY(m_app.window->findChild<V2DashboardPage *>() &&
                    m_app.window->findChild<V2DashboardPage *>()->body());
        // A QPointer, because the end of the body is the very event awaited below: it turns null
        // once the body is destroyed.
        QPointer<DashboardBody> body = m_app.window->findChild<V2DashboardPage *>()->body();
        test::drainEvents();
        QCOMPARE(body->shownState(), u"compiling"_s);
        QVERIFY(!body->hasLoadedOnce());
        m_app.close();
        QTRY_VERIFY(!body);

        // The orchestrator arrives only now, with the body already gone. Whatever was still
        // waiting for it resumes during this call or in the events drained after it, and must
        // neither log a line nor raise a toast.
        QCoro::waitFor(AppModules::initialize());
        QVERIFY(ServiceLocator::instance().hasWidgetOrchestrator());
        test::drainEvents();
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(u'\n')));
        QVERIFY(ToastQueue::instance()->items().isEmpty());
        // The guard is released and the handler put back by hand, so that messages from the last
        // visit are not collected.
        unhook.dismiss();
        qInstallMessageHandler(previous);
        QVERIFY(openDashboard({1440, 900}, u"grid"_s));
    }

    // With the floors the layout knows their shapes: the farm tile's "Large", chosen from its
    // menu, is saved and shown, with no error toast.
    void floorTileResizesFromItsMenu()
    {
        // Drops the cached cards first, so that the tiles come from the feed served with the
        // floors switched on.
        QCoro::waitFor(ServiceLocator::instance().widgetOrchestrator().resetForTeamSwitch());
        serve({}, true);
        DashboardBody *body = openDashboard({1440, 900}, u"grid"_s);
        QVERIFY(body);
        QTRY_VERIFY(m_app.scope->dashboardConfig().isLoaded());
        WidgetTile *tile = nullptr;
        QTRY_VERIFY([&] {
            for (WidgetTile *t : body->tilesInOrder())
                if (t->card().title == u"What's happening on the Farm"_s)
                    tile = t;
            return tile != nullptr;
        }());
        const QString cardId = tile->card().id;
        QVERIFY(tile->size() != WidgetTileSize::large);
        auto *more = tile->findChild<TileMoreButton *>();
        QVERIFY(more);
        auto *button = more->findChild<GlyphButton *>();
        QVERIFY(button);
        // Cleared just before the press, so that the PATCH awaited below can only come from the
        // resize.
        m_backend.clearRequests();
        QTest::mouseClick(button, Qt::LeftButton);
        SizeSegment *large = nullptr;
        // The size segments belong to the popup, so they are looked for among all of the
        // application's widgets and not under the tile.
        QTRY_VERIFY([&] {
            for (QWidget *w : QApplication::allWidgets())
                if (auto *segment = qobject_cast<SizeSegment *>(w);
                    segment && segment->isVisible() && segment->text() == u"Large"_s)
                    large = segment;
            return large != nullptr;
        }());
        QTest::mouseClick(large, Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"PATCH"_s, u"/dashboard/config"_s, 1));
        // The tile is fetched again by its card id, so the check holds whether the resize keeps
        // the widget or replaces it.
        QTRY_VERIFY(body->tileFor(cardId) && body->tileFor(cardId)->size() == WidgetTileSize::large);
        test::drainEvents();
        for (const auto &item : ToastQueue::instance()->items())
            QVERIFY2(item->title != u"Couldn't resize widget"_s, qPrintable(item->title));
    }

    // With the cached cards dropped and a stream that completes after 600 ms without a single
    // module, the page has nothing to show: it says "compiling" while the stream is open and
    // "empty" afterwards. Without the reset, cards from the cache would fill the page.
    void compilingWhileTheStreamRunsThenEmpty()
    {
        WidgetOrchestrator &orch = ServiceLocator::instance().widgetOrchestrator();
        QCoro::waitFor(orch.resetForTeamSwitch());
        serve([this] {
            m_backend.on(u"GET"_s, u"/dashboard/stream"_s,
                         FakeResponse::sse({test::FakeSseEvent(u"complete"_s, u"{}"_s, QString(), 600)}));
        });
        Preferences::setValue(QString::fromLatin1(DashboardRules::viewModeKey), u"grid"_s);
        QVERIFY(m_app.open({1440, 900}));
        m_app.router->go(u"/dashboard"_s);
        QTRY_VERIFY(m_app.window->findChild<V2DashboardPage *>() &&
                    m_app.window->findChild<V2DashboardPage *>()->body());
        DashboardBody *body = m_app.window->findChild<V2DashboardPage *>()->body();
        QCOMPARE(body->shownState(), u"compiling"_s);
        QTRY_COMPARE_WITH_TIMEOUT(body->shownState(), u"empty"_s, 5000);
    }

    void resizeFollowsTheLayoutOrToastsItsFailure()
    {
        QCoro::waitFor(ServiceLocator::instance().widgetOrchestrator().resetForTeamSwitch());
        serve();
        DashboardBody *body = openDashboard({1440, 900}, u"grid"_s);
        QVERIFY(body);
        QTRY_VERIFY(m_app.scope->dashboardConfig().isLoaded());
        // The first card whose shape the layout knows and that may be large.
        const WidgetOrchestrator *orch = &ServiceLocator::instance().widgetOrchestrator();
        std::optional<HomeWidget> card;
        for (const HomeWidget &c : body->cards()) {
            // A card may have no shape, and a shape may be missing from the layout. Such cards are
            // passed over, as a resize needs an entry in the layout that can be changed.
            const std::optional<QString> shape = DashboardRules::shapeIdFor(c, orch);
            if (shape && m_app.scope->dashboardConfig().findByShapeId(*shape))
                card = c;
        }
        QVERIFY(card);
        const QString shape = *DashboardRules::shapeIdFor(*card, orch);
        DashboardConfigViewModel &layout = m_app.scope->dashboardConfig();
        QCoro::waitFor(body->onSetSize(shape, WidgetTileSize::large));
        QCOMPARE(layout.findByShapeId(shape)->size, WidgetSizeOption::large);
        // The tile shows the stored size only where the card allows it.
        QCOMPARE(body->tileFor(card->id)->size(), DashboardRules::sizeFor(*card, shape, layout));

        // The routes are changed while the page is open, so the first resize has succeeded and
        // only the second one meets the 500. The failing PATCH goes in ahead of the fixture's
        // routes, or theirs would answer.
        m_backend.clearRoutes();
        m_backend.on(u"PATCH"_s, u"/dashboard/config"_s, FakeResponse::json(500, QJsonObject{}));
        DashboardFixture::installRoutes(m_backend, 0);
        // Asks for small while large is stored, so the old and the wanted size differ and the last
        // check can tell a rollback from a change that was kept.
        QCoro::waitFor(body->onSetSize(shape, WidgetTileSize::small));
        QTRY_VERIFY(!ToastQueue::instance()->items().isEmpty());
        // The model's own message when it has one ("Couldn't resize widget" otherwise).
        QCOMPARE(ToastQueue::instance()->items().last()->title,
                 layout.errorMessage().value_or(u"Couldn't resize widget"_s));
        // The model rolled the size back.
        QCOMPARE(layout.findByShapeId(shape)->size, WidgetSizeOption::large);
    }

    void resetAsksThenResetsReloadsAndRefreshes_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("reset") << false;
        QTest::newRow("refused") << true;
    }
    void resetAsksThenResetsReloadsAndRefreshes()
    {
        QFETCH(bool, fails);
        serve([this, fails] {
            if (fails)
                m_backend.on(u"DELETE"_s, u"/dashboard/config/customizations"_s,
                             FakeResponse::json(500, QJsonObject{}));
        });
        DashboardBody *body = openDashboard({1440, 900}, u"grid"_s);
        QVERIFY(body);
        QTRY_VERIFY(m_app.scope->dashboardConfig().isLoaded());
        // Opening the page has already read the layout and the feed. Clearing the log makes the
        // requests counted below belong to the reset alone.
        m_backend.clearRequests();
        // Not waited for yet: the task goes on only after the confirmation has been answered, and
        // the test gives that answer itself. Waiting here would keep the button from ever being
        // pressed.
        auto reset = body->resetLayout();
        PrimaryButton *confirm = nullptr;
        QTRY_VERIFY([&] {
            for (PrimaryButton *b : m_app.window->findChildren<PrimaryButton *>())
                if (b->text() == u"Reset"_s && b->isVisible())
                    confirm = b;
            return confirm != nullptr;
        }());
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCoro::waitFor(std::move(reset));
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/dashboard/config/customizations"_s).size(), 1);
        if (fails) {
            QTRY_VERIFY(!ToastQueue::instance()->items().isEmpty());
            // After a refused reset the flow has to stop, so the feed is not read again.
            QVERIFY(m_backend.requestsTo(u"GET"_s, u"/dashboard/stream"_s).isEmpty());
            return;
        }
        // The seed layout read again, then a full read of the feed.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/dashboard/config"_s, 1));
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/dashboard/stream"_s, 1));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/dashboard/stream"_s).first().queryValue(u"full"_s), u"true"_s);
    }

    void tileMenuOffersWhatTheCardAllows()
    {
        HomeWidget card;
        card.id = u"tasks_x"_s;
        card.title = u"Tasks"_s;
        card.metadata = QJsonObject{{u"supportsResync"_s, true}};
        // This test needs neither page nor backend: the callbacks write a word into `calls`, and
        // one comparison then checks both what was called and in which order.
        WidgetTileActions actions;
        QList<QString> calls;
        actions.onRefresh = [&] { calls.append(u"refresh"_s); };
        actions.onDismiss = [&](bool persistent) { calls.append(persistent ? u"remove"_s : u"dismiss"_s); };
        actions.onSetSize = [&](WidgetTileSize size) { calls.append(toWire(size)); };
        WidgetTile tile(card, WidgetTileSize::medium, actions);
        auto *more = tile.findChild<TileMoreButton *>();
        QVERIFY(more);
        QCOMPARE(more->menuKinds(), (QList<TileActionKind>{TileActionKind::refresh, TileActionKind::dismissTemporary,
                                                           TileActionKind::dismissPersistent}));
        more->dispatch(TileActionKind::dismissPersistent);
        more->dispatch(TileActionKind::refresh);
        SizeSegmentedHeader header(WidgetTileSize::medium, actions.onSetSize);
        // Pressing the size in force reports nothing. The first press on large reports it and
        // makes it the current size, so the second is silent again: three presses add a single
        // "large" to the calls.
        header.tapSegment(WidgetTileSize::medium);
        header.tapSegment(WidgetTileSize::large);
        header.tapSegment(WidgetTileSize::large);
        QCOMPARE(calls, (QList<QString>{u"remove"_s, u"refresh"_s, u"large"_s}));

        // Not dismissible, no resync, no shape: no more button at all.
        card.isDismissible = false;
        // Takes the value out altogether, so the card has no metadata, which is not the same as
        // holding an empty object.
        card.metadata.reset();
        WidgetTileActions none;
        none.onDismiss = actions.onDismiss;
        WidgetTile bare(card, WidgetTileSize::medium, none);
        QVERIFY(!bare.findChild<TileMoreButton *>());
    }

    // With a focused subject the chip says so above the content; its "Clear" drops the scope
    // and the feed follows for no subject.
    void focusedSubjectChipClearsTheScope()
    {
        serve();
        // Opened by hand, because the subject has to be set after the window exists and before the
        // route is entered. The page's first read of the feed is then already the one for that
        // subject.
        QVERIFY(m_app.open({1440, 900}));
        ScopeContextViewModel &scope = m_app.scope->scopeContext();
        Subject dining;
        dining.id = u"s-dining"_s;
        dining.name = u"Dining room"_s;
        scope.setAvailableSubjectsForTesting({dining});
        QCoro::waitFor(scope.setCurrent(u"s-dining"_s));
        // Takes the focus off again if a check returns early. It runs when the test function ends,
        // before cleanup closes the window that the scope belongs to.
        auto unfocus = qScopeGuard([&scope] { QCoro::waitFor(scope.setCurrent(std::nullopt)); });
        Preferences::setValue(QString::fromLatin1(DashboardRules::viewModeKey), u"briefing"_s);
        m_app.router->go(u"/dashboard"_s);
        DashboardBody *body = nullptr;
        QTRY_VERIFY([&] {
            auto *page = m_app.window->findChild<V2DashboardPage *>();
            body = page ? page->body() : nullptr;
            return body && !body->cards().isEmpty();
        }());
        QWidget *focus = body->findChild<QWidget *>(u"dashboardFocus"_s);
        QVERIFY(focus);
        QTRY_VERIFY(focus->isVisible());
        auto *chip = focus->findChild<ElegantToneChip *>();
        QVERIFY(chip && chip->isVisible());
        QCOMPARE(chip->label(), u"Focused on Dining room"_s);
        QCOMPARE(chip->accessibleName(), u"Focused on Dining room"_s);
        auto *clear = focus->findChild<TextActionButton *>();
        QVERIFY(clear && clear->isVisible());
        QAccessibleInterface *clearA11y = QAccessible::queryAccessibleInterface(clear);
        QVERIFY(clearA11y);
        QCOMPARE(clearA11y->text(QAccessible::Name), u"Clear"_s);
        QCOMPARE(clearA11y->role(), QAccessible::Button);
        // Above the content.
        QVERIFY(focus->mapTo(body, QPoint()).y() < body->briefing()->mapTo(body, QPoint()).y());
        QTRY_VERIFY(targets(u"GET"_s, "/dashboard/stream").contains("/dashboard/stream?full=true&subject_id=s-dining"));
        // The read for the subject must have ended before the log is cleared, so that the next
        // stream request can only be the one caused by "Clear".
        QTRY_VERIFY(!ServiceLocator::instance().widgetOrchestrator().isFetching());

        m_backend.clearRequests();
        QTest::mouseClick(clear, Qt::LeftButton);
        // Compared without waiting: the press has to drop the subject at once, while the chip and
        // the feed may follow a little later.
        QCOMPARE(scope.currentSubjectId(), std::nullopt);
        QTRY_VERIFY(!focus->isVisible());
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/dashboard/stream"_s, 1));
        QCOMPARE(targets(u"GET"_s, "/dashboard/stream").first(), QByteArray("/dashboard/stream?full=true"));
        QTRY_VERIFY_WITH_TIMEOUT(!ServiceLocator::instance().widgetOrchestrator().isFetching(), 10000);
    }

    void updatesKeepRowsAndRebuildOnlyWhatChanged()
    {
        HomeWidget card;
        card.id = u"tasks_x"_s;
        card.title = u"Tasks"_s;
        // Two readable rows and one number. The number must be left out without spoiling its
        // neighbours, so the tile ends up with two rows.
        const QJsonArray rows = {
            QJsonObject{{u"id"_s, u"r1"_s},
                        {u"title"_s, u"One"_s},
                        {u"expansion"_s, QJsonObject{{u"blocks"_s, QJsonArray{QJsonObject{{u"kind"_s, u"text"_s},
                                                                                          {u"value"_s, u"x"_s}}}}}}},
            QJsonObject{{u"id"_s, u"r2"_s}, {u"title"_s, u"Two"_s}},
            42, // unreadable: skipped
        };
        // The visual is given as a string instead of an object, and the tile still has to count as
        // rich on the strength of its rows.
        card.metadata = QJsonObject{{u"previewItems"_s, rows},
                                    {u"previewVisual"_s, u"not a visual"_s},
                                    {u"supportedSizes"_s, QJsonArray{u"medium"_s}}};
        WidgetTile tile(card, WidgetTileSize::medium, {});
        QVERIFY(tile.isRich());
        QList<PreviewItemRow *> found = tile.findChildren<PreviewItemRow *>();
        QCOMPARE(found.size(), 2);
        // Picks the row by its id, so the test does not depend on the order in which findChildren
        // returns the two.
        PreviewItemRow *firstRow = found.first()->item().id == u"r1"_s ? found.first() : found.last();
        firstRow->setExpanded(true);

        card.title = u"Tasks"_s;
        QJsonObject meta = *card.metadata;
        QJsonArray next = rows;
        // Only the title of r2 changes; ids and order stay. The tile must then take the new card
        // without rebuilding a part, so that r1 is still the same widget and still expanded.
        next[1] = QJsonObject{{u"id"_s, u"r2"_s}, {u"title"_s, u"Two, changed"_s}};
        meta.insert(u"previewItems"_s, next);
        card.metadata = meta;
        tile.setCard(card, WidgetTileSize::medium);
        QCOMPARE(tile.lastRebuildCount(), 0);
        QVERIFY(firstRow->isExpanded());
        QCOMPARE(tile.findChildren<PreviewItemRow *>().size(), 2);
    }

    // The stored mode opens its layout (an unknown word the briefing); the cycle button names
    // the next mode, and from the list a press returns to the briefing.
    // The header's glyphs, the overflow menu's entry, and the refresh glyph that turns while a
    // refresh runs and rests upright afterwards.
    void headerGlyphsAndTheTurningRefresh()
    {
        serve();
        DashboardBody *body = openDashboard({1440, 900}, u"grid"_s);
        QVERIFY(body);
        // Finds a visible button by its accessible name, or gives null. The refresh button is
        // called "Refreshing…" while it runs, so looking it up by name also tells which state it
        // is in.
        const auto button = [this](const QString &name) -> GlyphButton * {
            for (GlyphButton *b : m_app.window->findChildren<GlyphButton *>())
                if (b->isVisible() && b->accessibleName() == name)
                    return b;
            return nullptr;
        };
        // The first read's stream may still run.
        QTRY_VERIFY_WITH_TIMEOUT(button(u"Refresh dashboard"_s), 10000);
        const struct {
            const char *name;
            char32_t glyph;
        } expected[] = {{"Add a widget", Glyph::sparkles},
                        {"Edit widgets", Glyph::pencil},
                        {"Refresh dashboard", Glyph::refreshCw},
                        {"More dashboard options", Glyph::ellipsisVertical}};
        for (const auto &e : expected) {
            GlyphButton *b = button(QString::fromLatin1(e.name));
            QVERIFY2(b, e.name);
            QCOMPARE(uint(b->glyph()), uint(e.glyph));
        }

        QTest::mouseClick(button(u"More dashboard options"_s), Qt::LeftButton);
        ElegantPopupMenu *menu = nullptr;
        QTRY_VERIFY((menu = m_app.window->findChild<ElegantPopupMenu *>()) && menu->isVisible());
        QCOMPARE(menu->rows().size(), 1);
        QCOMPARE(menu->rows().first()->item().label, u"Reset to default"_s);
        QCOMPARE(uint(menu->rows().first()->item().icon), uint(Glyph::history));
        QTest::keyClick(menu, Qt::Key_Escape);
        // Closing may delete the menu or merely hide it, and either will do.
        QTRY_VERIFY(!m_app.window->findChild<ElegantPopupMenu *>() ||
                    !m_app.window->findChild<ElegantPopupMenu *>()->isVisible());

        // Changed while the page is open: the next stream holds its end for 1500 ms, long enough
        // to see the button disabled and its glyph turning. The fixture's routes follow, so the
        // other requests are still answered.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s,
                     FakeResponse::sse({test::FakeSseEvent(u"complete"_s, u"{}"_s, QString(), 1500)}));
        DashboardFixture::installRoutes(m_backend, 0);
        QTest::mouseClick(button(u"Refresh dashboard"_s), Qt::LeftButton);
        GlyphButton *turning = nullptr;
        QTRY_VERIFY((turning = button(u"Refreshing…"_s)));
        QVERIFY(!turning->isEnabled());
        QCOMPARE(uint(turning->glyph()), uint(Glyph::refreshCw));
        // The button is looked up again on each try, and the name is tested first, so a refresh
        // that has already ended gives a failed check and not a null pointer.
        QTRY_VERIFY(button(u"Refreshing…"_s) && button(u"Refreshing…"_s)->glyphRotation() != 0);
        QTRY_VERIFY_WITH_TIMEOUT(button(u"Refresh dashboard"_s), 5000);
        QCOMPARE(button(u"Refresh dashboard"_s)->glyphRotation(), 0.0);
    }

    void viewModeFromThePreference_data()
    {
        // The three rows go once round the cycle: briefing to grid, grid to list, list to
        // briefing. The glyph stands for the mode shown and the tooltip for the next one, so with
        // "grid" stored the button shows layoutGrid and offers the list.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("afterPress");
        QTest::addColumn<uint>("glyph");
        QTest::newRow("unknown") << u"mosaic"_s << u"briefing"_s << u"Switch to Grid view"_s << u"grid"_s
                                 << uint(Glyph::notebookText);
        QTest::newRow("grid stored") << u"grid"_s << u"grid"_s << u"Switch to List view"_s << u"list"_s
                                     << uint(Glyph::layoutGrid);
        QTest::newRow("list") << u"list"_s << u"list"_s << u"Switch to Briefing view"_s << u"briefing"_s
                              << uint(Glyph::layoutList);
    }
    void viewModeFromThePreference()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, tooltip);
        QFETCH(QString, afterPress);
        QFETCH(uint, glyph);
        serve();
        DashboardBody *body = openDashboard({1440, 900}, stored);
        QVERIFY(body);
        QCOMPARE(body->shownState(), shown);
        auto *cycle = m_app.window->findChild<ViewModeCycleButton *>();
        QVERIFY(cycle);
        QCOMPARE(uint(cycle->button()->glyph()), glyph);
        QCOMPARE(cycle->button()->toolTip(), tooltip);
        QCOMPARE(QAccessible::queryAccessibleInterface(cycle->button())->text(QAccessible::Name), tooltip);
        QTest::mouseClick(cycle->button(), Qt::LeftButton);
        QTRY_COMPARE(body->shownState(), afterPress);
        // The press also writes the preference, so an unknown stored word such as "mosaic" is
        // replaced by "grid".
        QCOMPARE(Preferences::getString(QString::fromLatin1(DashboardRules::viewModeKey)), afterPress);
    }
};

int runDashboardPageTest(int argc, char *argv[])
{
    // A local object, so its window, UI host and backend are gone before the next suite starts.
    // qExec returns 0 only when no test failed, and main passes that on in the exit status.
    DashboardPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dashboard_page.moc"
