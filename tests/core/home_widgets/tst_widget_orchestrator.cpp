/*
 * Drives the widget orchestrator from cached data through the live feed to the cards and notices
 * it gives out. Tests route the fake backend, build an orchestrator with make(), wait until its
 * feed has settled and then run a frame by hand, because listeners and signals are told at frames
 * and not when data arrives. Fake providers turn the module data held by the orchestrator into
 * cards, so a list of card ids shows what it holds. The cache file outlives an orchestrator within
 * a test, which lets a second one play the part of a restarted application.
 */
#include "app/app_modules.h"
#include "app/service_locator.h"
#include "fake_backend.h"
#include "manual_frame_scheduler.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/dashboard/dashboard_sse_client.h"
#include "services/dashboard/widget_cache_service.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/http/dio_client.h"
#include "test_env.h"
#include "test_events.h"
#include "test_tokens.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using solmek::test::FakeSseEvent;
using solmek::test::ManualFrameScheduler;

namespace {

// The modules whose provider was asked for its cards, in order.
QStringList g_asked;

// One card, id = module id, while the orchestrator holds data of its module.
class ModuleProvider : public WidgetProvider {
public:
    // withData offers a card while the orchestrator holds data of the module, always offers one
    // even without data, and fails throws when asked for its cards. A failing provider still needs
    // module data, or hasWidgets() returns false.
    enum class Mode { withData, always, fails };
    // Takes the pointer by reference, so the provider follows whatever orchestrator the pointer
    // names at the time of a call. The pointer variable itself must outlive the provider.
    ModuleProvider(WidgetOrchestrator *&orchestrator, QString moduleId, int priority, Mode mode = Mode::withData)
        : m_orchestrator(orchestrator),
          m_moduleId(std::move(moduleId)),
          m_priority(priority),
          m_fails(mode == Mode::fails),
          m_always(mode == Mode::always)
    {
    }
    QString moduleId() const override { return m_moduleId; }
    int priority() const override { return m_priority; }
    QCoro::Task<bool> hasWidgets() override
    {
        co_return m_always || m_orchestrator->getModuleData(m_moduleId).has_value();
    }
    QCoro::Task<QList<HomeWidget>> getWidgets() override
    {
        // Recorded before the throw below, so a provider that fails counts as asked too.
        g_asked.append(m_moduleId);
        if (m_fails)
            throw std::runtime_error("no shape for this module");
        HomeWidget card;
        card.id = m_moduleId;
        card.title = m_moduleId;
        // In always mode there may be no data, and the metadata is then built from an empty
        // optional.
        card.metadata = buildWidgetMetadata(m_orchestrator->getModuleData(m_moduleId));
        co_return QList<HomeWidget>{card};
    }

private:
    WidgetOrchestrator *&m_orchestrator;
    QString m_moduleId;
    int m_priority;
    bool m_fails;
    bool m_always;
};

// A module-update event as the feed sends it. The shape id is derived from the module, so
// "calendar" carries "calendar_shape". Tests pass another hash to make a repeated update of one
// module differ.
FakeSseEvent update(const QString &module, const QString &hash = u"h1"_s)
{
    return FakeSseEvent::json(QJsonObject{{u"module"_s, module},
                                          {u"shapeId"_s, module + u"_shape"_s},
                                          {u"data"_s, QJsonObject{{u"title"_s, module}}},
                                          {u"hash"_s, hash},
                                          {u"computedAt"_s, u"2026-12-19T10:00:00Z"_s}},
                              0, u"module-update"_s);
}

// Marks the regular end of a feed. Streams without it either just close or are held open by the
// test.
FakeSseEvent complete() { return FakeSseEvent(u"complete"_s, u"{}"_s); }

// Adds a star to fresh cards: a card from the cache reads "tasks", one whose data came from the
// feed reads "calendar*".
QStringList idsOf(const QList<HomeWidget> &cards)
{
    QStringList ids;
    for (const HomeWidget &card : cards)
        ids.append(card.id + (card.isFresh ? u"*"_s : QString()));
    return ids;
}

// Counts the openings of the cache and delays each by 20 ms, which leaves a gap in which a second
// initialize() can arrive while the first is still waiting.
class CountingOrchestrator : public WidgetOrchestrator {
public:
    using WidgetOrchestrator::WidgetOrchestrator;
    int opened = 0;

protected:
    QCoro::Task<void> openCache() override
    {
        ++opened;
        co_await QCoro::sleepFor(20ms);
        co_await WidgetOrchestrator::openCache();
    }
};

} // namespace

// The orchestrator over the real feed client (to the fake backend), a cache file and frames the
// test runs by hand.
class WidgetOrchestratorTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Starts at the real time in init() but then stands still until a test moves it. It is the
    // clock of the caches, not of the feed.
    QDateTime m_now;
    std::unique_ptr<WidgetOrchestrator> m_orchestrator;
    // The providers hold a reference to this member, so make() sets it before it registers them.
    // It does not own the orchestrator and is not cleared when m_orchestrator is reset.
    WidgetOrchestrator *m_raw = nullptr;
    // Owned by the orchestrator it was moved into, so it must not be used once that orchestrator
    // has been destroyed.
    ManualFrameScheduler *m_frames = nullptr;

    QString file() const { return m_dir->filePath(u"boxes.sqlite"_s); }
    std::unique_ptr<WidgetCacheService> cache()
    {
        return std::make_unique<WidgetCacheService>(file(), [this] { return m_now; });
    }
    // Builds the orchestrator under test and replaces the previous one. Providers get falling
    // priorities in list order, 20 for the first, 19 for the next and so on, which fixes the order
    // of the cards that tests compare. The template parameter lets a test use a subclass and get
    // it back with its own type.
    template <typename T = WidgetOrchestrator>
    T &make(QStringList modules = {u"tasks"_s, u"calendar"_s, u"digest"_s},
            ModuleProvider::Mode mode = ModuleProvider::Mode::withData)
    {
        auto frames = std::make_unique<ManualFrameScheduler>();
        m_frames = frames.get();
        auto orchestrator = std::make_unique<T>(WidgetOrchestrator::Dependencies{
            cache(), std::make_unique<DashboardSseClient>(DioClient::instance()), std::move(frames)});
        // Taken before the move below, since m_orchestrator holds the base type and the caller
        // wants T.
        T &out = *orchestrator;
        m_raw = orchestrator.get();
        m_orchestrator = std::move(orchestrator);
        int priority = 20;
        for (const QString &module : modules)
            m_orchestrator->registerProvider(std::make_shared<ModuleProvider>(m_raw, module, priority--, mode));
        return out;
    }
    // Writes an entry through a cache service of its own, which is gone when this returns. Called
    // before make(), it leaves the file as an earlier run of the application would have.
    void seedCache(const QString &module, const QString &hash)
    {
        auto seed = cache();
        QCoro::waitFor(seed->saveModuleData(module, QJsonObject{{u"title"_s, module}}, m_now, hash));
    }
    // Runs the event loop until the feed has ended, and gives false after five seconds. It looks
    // at m_orchestrator, so it needs one built by make().
    bool feedSettled()
    {
        return QTest::qWaitFor([this] { return !m_orchestrator->isFetching(); }, 5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startWithFakeBackend(m_backend));
        UiHost::setInstance(&m_ui);
    }
    // m_ui belongs to this test object, so the global host must let go of it before the object is
    // destroyed.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before each test and each data row: a signed-in user, a backend without routes or
    // recorded requests, and an empty cache folder.
    void init()
    {
        test::storeTokens(u"access"_s, u"refresh"_s, test::anHourFromNow());
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_dir = std::make_unique<QTemporaryDir>();
        m_now = QDateTime::currentDateTime();
    }
    void cleanup()
    {
        // The orchestrator goes first, so events still queued for it are drained here and do not
        // run into the next test.
        m_orchestrator.reset();
        test::drainEvents();
    }

    void cachedCardsFirstThenFreshOnes()
    {
        seedCache(u"tasks"_s, u"h0"_s);
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s, FakeResponse::sse({update(u"calendar"_s), complete()}));
        WidgetOrchestrator &orchestrator = make();
        // The seeded card comes back without waiting for the feed, which is still running on the
        // next line.
        QCOMPARE(idsOf(QCoro::waitFor(orchestrator.getAllWidgets())), QStringList{u"tasks"_s});
        QVERIFY(orchestrator.isFetching());
        QVERIFY(feedSettled());
        // The third flag keeps this call from starting another feed, as the request count below
        // confirms. The tasks card has no star because its data still comes from the cache.
        QCOMPARE(idsOf(QCoro::waitFor(orchestrator.getAllWidgets({false, false, true}))),
                 (QStringList{u"tasks"_s, u"calendar*"_s}));
        QCOMPARE(orchestrator.getShapeIdForModule(u"calendar"_s), std::optional<QString>(u"calendar_shape"_s));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/dashboard/stream"_s).size(), 1);
        QCOMPARE(QString::fromUtf8(m_backend.requestsTo(u"GET"_s, u"/dashboard/stream"_s).first().target),
                 u"/dashboard/stream"_s);
    }

    // Twenty updates must ask for one frame, and that frame must make one call. The second
    // listener would make the count 100 or 101 if it replaced or joined the first.
    void burstOfUpdatesTellsListenersOnce()
    {
        QList<FakeSseEvent> events;
        for (int i = 0; i < 20; ++i)
            events.append(update(u"module"_s + QString::number(i)));
        events.append(complete());
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s, FakeResponse::sse(events));
        WidgetOrchestrator &orchestrator = make();
        QObject page;
        int calls = 0;
        orchestrator.addUpdateListener(&page, [&calls] { ++calls; });
        orchestrator.addUpdateListener(&page, [&calls] { calls += 100; }); // the same page: ignored
        QCoro::waitFor(orchestrator.getAllWidgets());
        QVERIFY(feedSettled());
        QCOMPARE(orchestrator.modules().size(), 20);
        QCOMPARE(m_frames->pending(), 1);
        m_frames->runFrame();
        QCOMPARE(calls, 1);
        orchestrator.removeUpdateListener(&page);
        QCoro::waitFor(orchestrator.refreshModule(u"none"_s)); // tells nobody, fails nobody
        QCOMPARE(m_frames->pending(), 0);
    }

    // Each changed module is named once at the next frame, before changed(); a refresh of one
    // module and a dismissal name theirs without telling the listeners; a scope switch resets.
    void moduleUpdatedNamesWhatChangedOncePerFrame()
    {
        // Tasks is updated three times with different hashes, yet is named once, in the place of
        // its first update: tasks, calendar, changed.
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s,
                     FakeResponse::sse({update(u"tasks"_s), update(u"calendar"_s), update(u"tasks"_s, u"h2"_s),
                                        update(u"tasks"_s, u"h3"_s), complete()}));
        m_backend.on(u"GET"_s, u"/dashboard/refresh/:module"_s, FakeResponse::sse({update(u"digest"_s)}));
        WidgetOrchestrator &orchestrator = make();
        QStringList order;
        connect(&orchestrator, &WidgetOrchestrator::moduleUpdated, this,
                [&order](const QString &id) { order.append(id); });
        connect(&orchestrator, &WidgetOrchestrator::changed, this, [&order] { order.append(u"changed"_s); });
        connect(&orchestrator, &WidgetOrchestrator::modulesReset, this, [&order] { order.append(u"reset"_s); });
        QCoro::waitFor(orchestrator.getAllWidgets());
        QVERIFY(feedSettled());
        // The feed has ended, but nothing is told before the frame runs.
        QVERIFY(order.isEmpty());
        m_frames->runFrame();
        QCOMPARE(order, (QStringList{u"tasks"_s, u"calendar"_s, u"changed"_s}));

        // One module's cards: only its provider is asked.
        g_asked.clear();
        QCOMPARE(idsOf(QCoro::waitFor(orchestrator.widgetsForModule(u"calendar"_s))), QStringList{u"calendar*"_s});
        QCOMPARE(g_asked, QStringList{u"calendar"_s});
        QVERIFY(QCoro::waitFor(orchestrator.widgetsForModule(u"nobody"_s)).isEmpty());
        QCOMPARE(orchestrator.moduleIdOfCard(u"calendar"_s), std::optional<QString>(u"calendar"_s));

        order.clear();
        QCoro::waitFor(orchestrator.refreshModule(u"digest"_s));
        QCoro::waitFor(orchestrator.dismissWidget(u"tasks"_s));
        // The refresh and the dismissal share one frame. Its outcome is "digest", "tasks" and no
        // "changed".
        QCOMPARE(m_frames->pending(), 1);
        m_frames->runFrame();
        QCOMPARE(order, (QStringList{u"digest"_s, u"tasks"_s}));
        // The dismissed card is gone from its module's cards.
        QVERIFY(QCoro::waitFor(orchestrator.widgetsForModule(u"tasks"_s)).isEmpty());

        order.clear();
        // The dismissal is still waiting for its frame when the scope switches. The reset replaces
        // it, so calendar is not named afterwards.
        QCoro::waitFor(orchestrator.dismissWidget(u"calendar"_s));
        QCoro::waitFor(orchestrator.setScope(u"S1"_s));
        m_frames->runFrame();
        QCOMPARE(order, (QStringList{u"reset"_s, u"changed"_s}));
    }

    void listenerFailureDoesNotStopTheOthers()
    {
        WidgetOrchestrator &orchestrator = make();
        QObject first, second;
        int calls = 0;
        orchestrator.addUpdateListener(&first, [] { throw std::runtime_error("page gone wrong"); });
        orchestrator.addUpdateListener(&second, [&calls] { ++calls; });
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s, FakeResponse::sse({complete()}));
        QCoro::waitFor(orchestrator.setScope(u"S1"_s));
        QVERIFY(feedSettled());
        // Must come before the frame, as the message is logged while the frame runs. Qt Test also
        // fails the test if an announced message never appears, so this checks that the error is
        // reported.
        QTest::ignoreMessage(QtDebugMsg, "[WidgetOrchestrator] Listener error: page gone wrong");
        m_frames->runFrame();
        QCOMPARE(calls, 1);
    }

    // A stream that closes without its complete event still counts as finished. settleNetwork()
    // leaves room for a second request to show up, and the data already received stays.
    void closeWithoutCompleteOpensNothingMore()
    {
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s, FakeResponse::sse({update(u"tasks"_s)}));
        WidgetOrchestrator &orchestrator = make();
        QCoro::waitFor(orchestrator.getAllWidgets());
        QVERIFY(feedSettled());
        m_frames->runFrame();
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/dashboard/stream"_s).size(), 1);
        QVERIFY(orchestrator.getModuleData(u"tasks"_s));
    }

    void refreshAsksForFullRecomputation()
    {
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s, FakeResponse::sse({complete()}));
        WidgetOrchestrator &orchestrator = make();
        // The second flag asks the backend to recompute, which shows as full=true in the query. An
        // ordinary load sends no query at all.
        QCoro::waitFor(orchestrator.getAllWidgets({false, true, false}));
        QVERIFY(feedSettled());
        QCOMPARE(QString::fromUtf8(m_backend.requestsTo(u"GET"_s, u"/dashboard/stream"_s).first().target),
                 u"/dashboard/stream?full=true"_s);
    }

    void scopeSwitchGivesTheOldFeedUpAtOnce()
    {
        // Answers by scope: the S1 feed brings calendar and ends, while the feed without a scope
        // brings tasks and stays open, so the switch happens in the middle of it.
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s, [](const FakeRequest &r) {
            if (r.queryValue(u"subject_id"_s) == u"S1"_s)
                return FakeResponse::sse({update(u"calendar"_s), complete()});
            return FakeResponse::sse({update(u"tasks"_s)}).keepingOpen();
        });
        WidgetOrchestrator &orchestrator = make();
        QCoro::waitFor(orchestrator.getAllWidgets());
        QVERIFY(m_backend.waitForOpenSseStreams(1));
        // The old data must have arrived first, or its absence after the switch would prove
        // nothing.
        QTRY_VERIFY(orchestrator.getModuleData(u"tasks"_s));

        QTest::ignoreMessage(QtDebugMsg, "[WidgetOrchestrator] SSE stream abandoned (team switch)");
        // The overtaken feed's end is still told, though it changes nothing.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^\\[WidgetOrchestrator\\] Background fetch failed: "_s));
        QCoro::waitFor(orchestrator.setScope(u"S1"_s));
        QVERIFY(!orchestrator.getModuleData(u"tasks"_s));
        QVERIFY(feedSettled());
        const auto requests = m_backend.requestsTo(u"GET"_s, u"/dashboard/stream"_s);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(QString::fromUtf8(requests.at(1).target), u"/dashboard/stream?full=true&subject_id=S1"_s);
        QTRY_COMPARE(m_backend.openSseStreamCount(), 0); // the old one was closed by the client
        // No stream is open any more, so this update reaches nobody and "goals" must not appear
        // among the modules.
        m_backend.pushSseEvent(update(u"goals"_s));
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(orchestrator.modules().keys(), QStringList{u"calendar"_s});
    }

    void dismissals_data()
    {
        // The dash is a marker for no entry and is different from an empty hash, which has a row
        // of its own.
        QTest::addColumn<QString>("hashAtDismissal"); // "-": no cache entry then
        QTest::addColumn<QString>("hashNow");         // "-": no valid entry now
        QTest::addColumn<bool>("shown");
        QTest::newRow("same hash stays hidden") << u"H"_s << u"H"_s << false;
        QTest::newRow("new hash brings it back") << u"H"_s << u"H2"_s << true;
        QTest::newRow("no entry now stays hidden") << u"H"_s << u"-"_s << false;
        QTest::newRow("dismissed without hash, back with one") << u"-"_s << u"H"_s << true;
        QTest::newRow("empty hash now stays hidden") << u"H"_s << QString() << false;
    }
    // A dismissal holds for the hash it was made under. In the second row tasks is dismissed under
    // H and the cache then holds H2, so the card returns, the count falls from 2 to 1 and the
    // stored dismissal is deleted. With no entry or an empty hash there is nothing to compare, and
    // the card stays hidden.
    void dismissals()
    {
        QFETCH(QString, hashAtDismissal);
        QFETCH(QString, hashNow);
        QFETCH(bool, shown);
        const QStringList modules{u"tasks"_s};
        if (hashAtDismissal != u"-"_s)
            seedCache(u"tasks"_s, hashAtDismissal);
        {
            // In this mode the card is offered even without cached data, so the dismissal alone
            // decides whether it shows.
            WidgetOrchestrator &orchestrator = make(modules, ModuleProvider::Mode::always);
            QCoro::waitFor(orchestrator.initialize());
            QCoro::waitFor(orchestrator.dismissWidget(u"tasks"_s));
            // No provider has this card. Its dismissal must survive in every row, whatever happens
            // to tasks.
            QCoro::waitFor(orchestrator.dismissWidget(u"nobody_card"_s));
            QCOMPARE(orchestrator.dismissedCount(), 2);
            // Ends the first run, so that the file can be reseeded and read by a new orchestrator.
            m_orchestrator.reset();
        }
        // Tasks entries live five minutes, which is 300 seconds, so 301 seconds is just past the
        // end.
        if (hashNow == u"-"_s)
            m_now = m_now.addSecs(301); // the tasks entry has expired
        else
            seedCache(u"tasks"_s, hashNow);
        WidgetOrchestrator &orchestrator = make(modules, ModuleProvider::Mode::always);
        QCOMPARE(idsOf(QCoro::waitFor(orchestrator.getAllWidgets({false, false, true}))).contains(u"tasks"_s), shown);
        QCOMPARE(orchestrator.dismissedCount(), shown ? 1 : 2);
        m_orchestrator.reset();
        auto stored = cache();
        const QHash<QString, QString> dismissed = QCoro::waitFor(stored->getDismissedWidgetsWithHashes());
        QCOMPARE(dismissed.contains(u"tasks"_s), !shown);
        QVERIFY(dismissed.contains(u"nobody_card"_s));
    }

    void failingProviderIsSkippedForThePass()
    {
        // Without data of its own the failing provider would not be asked for cards, and nothing
        // would throw.
        seedCache(u"tasks"_s, u"h"_s);
        seedCache(u"calendar"_s, u"h"_s);
        WidgetOrchestrator &orchestrator = make({u"calendar"_s});
        // Priority 30 puts it ahead of calendar with 20, so the failure comes first and calendar
        // must still be reached.
        orchestrator.registerProvider(
            std::make_shared<ModuleProvider>(m_raw, u"tasks"_s, 30, ModuleProvider::Mode::fails));
        QTest::ignoreMessage(QtDebugMsg, "[WidgetOrchestrator] tasks error: no shape for this module");
        QCOMPARE(idsOf(QCoro::waitFor(orchestrator.getAllWidgets({false, false, true}))), QStringList{u"calendar"_s});
    }

    void teamSwitchEmptiesTheCacheKeepsDismissals()
    {
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s, FakeResponse::sse({update(u"tasks"_s), complete()}));
        WidgetOrchestrator &orchestrator = make();
        QCoro::waitFor(orchestrator.getAllWidgets());
        QVERIFY(feedSettled());
        QCoro::waitFor(orchestrator.dismissWidget(u"tasks"_s));
        QCoro::waitFor(orchestrator.setScope(u"S1"_s));
        QVERIFY(feedSettled());
        QTest::ignoreMessage(QtDebugMsg, "[WidgetOrchestrator] Reset for team switch");
        QCoro::waitFor(orchestrator.resetForTeamSwitch());
        QCOMPARE(orchestrator.scope(), std::nullopt);
        QCOMPARE(orchestrator.dismissedCount(), 0);
        QVERIFY(orchestrator.modules().isEmpty());
        // The reset emptied the dismissals in memory but not in the file. Initializing again reads
        // them back, so the count goes from 0 to 1.
        QCoro::waitFor(orchestrator.initialize());
        QCOMPARE(orchestrator.dismissedCount(), 1);
        m_orchestrator.reset();
        auto stored = cache();
        QVERIFY(QCoro::waitFor(stored->getAllValidModules()).isEmpty());
        QVERIFY(QCoro::waitFor(stored->getDismissedWidgetsWithHashes()).contains(u"tasks"_s));
    }

    // Destroying the orchestrator must close its connection, and events left over from the feed
    // must do no harm when they are drained afterwards.
    void destroyedWhileTheFeedRuns()
    {
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s, FakeResponse::sse({update(u"tasks"_s)}).keepingOpen());
        WidgetOrchestrator &orchestrator = make();
        QCoro::waitFor(orchestrator.getAllWidgets());
        QVERIFY(m_backend.waitForOpenSseStreams(1));
        m_orchestrator.reset();
        QTRY_COMPARE(m_backend.openSseStreamCount(), 0);
        test::drainEvents();
    }

    // A team switch ends the feed under way: whoever shows "refreshing" hears that it stopped.
    void teamSwitchMidFeedTellsTheListeners()
    {
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s, FakeResponse::sse({update(u"tasks"_s)}).keepingOpen());
        WidgetOrchestrator &orchestrator = make();
        QObject listener;
        // An optional, so that "not told yet" differs from "told that fetching has stopped".
        std::optional<bool> heard;
        orchestrator.addUpdateListener(&listener, [&] { heard = orchestrator.isFetching(); });
        QCoro::waitFor(orchestrator.getAllWidgets());
        QVERIFY(m_backend.waitForOpenSseStreams(1));
        m_frames->runFrame();
        QCOMPARE(heard, std::optional<bool>(true));
        QTest::ignoreMessage(QtDebugMsg, "[WidgetOrchestrator] Reset for team switch");
        QCoro::waitFor(orchestrator.resetForTeamSwitch());
        QVERIFY(!orchestrator.isFetching());
        m_frames->runFrame();
        QCOMPARE(heard, std::optional<bool>(false));
        // The listener refers to locals of this function, so the orchestrator is destroyed before
        // they go out of scope and not later in cleanup().
        m_orchestrator.reset();
        test::drainEvents();
    }

    // The second call arrives while the first waits in the 20 ms delay. It must join that opening,
    // so the count stays at 1.
    void overlappingInitializeShareOneOpening()
    {
        CountingOrchestrator &orchestrator = make<CountingOrchestrator>();
        auto first = orchestrator.initialize();
        auto second = orchestrator.initialize();
        QCoro::waitFor(std::move(second));
        QCoro::waitFor(std::move(first));
        QCOMPARE(orchestrator.opened, 1);
        QVERIFY(orchestrator.isInitialized());
    }

    void signOutForgetsTheDashboard()
    {
        m_backend.on(u"GET"_s, u"/dashboard/stream"_s, FakeResponse::sse({update(u"tasks"_s), complete()}));
        // Services left by earlier tests are dropped first, and the factory is set before
        // initialize(), so that the modules come up with an orchestrator on this test's cache
        // file.
        ServiceLocator::instance().resetForTesting();
        AppModules::resetForTesting();
        AppModules::setOrchestratorFactoryForTesting([this] {
            auto frames = std::make_unique<ManualFrameScheduler>();
            m_frames = frames.get();
            return new WidgetOrchestrator(WidgetOrchestrator::Dependencies{
                cache(), std::make_unique<DashboardSseClient>(DioClient::instance()), std::move(frames)});
        });
        QCoro::waitFor(AppModules::initialize());
        WidgetOrchestrator &orchestrator = ServiceLocator::instance().widgetOrchestrator();
        QCoro::waitFor(orchestrator.setScope(u"S1"_s));
        QTRY_VERIFY(orchestrator.getModuleData(u"tasks"_s));
        // Waits directly because this orchestrator comes from the locator, and feedSettled() looks
        // at m_orchestrator, which is empty here.
        QVERIFY(QTest::qWaitFor([&] { return !orchestrator.isFetching(); }, 5000));

        QCoro::waitFor(AuthService::instance().signOut(u"test"_s));
        QVERIFY(orchestrator.modules().isEmpty());
        QCOMPARE(orchestrator.scope(), std::nullopt);
        auto stored = cache();
        QVERIFY(QCoro::waitFor(stored->getAllValidModules()).isEmpty());
        // The factory captures this test object, so it must not stay installed after the object is
        // gone.
        AppModules::setOrchestratorFactoryForTesting({});
    }
};

int runWidgetOrchestratorTest(int argc, char *argv[])
{
    WidgetOrchestratorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_widget_orchestrator.moc"
