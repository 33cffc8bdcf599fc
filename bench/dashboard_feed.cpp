// The dashboard feed on the UI thread: a 1 MB feed of 2,000 module updates, cut into network-
// sized chunks, assembled into events, parsed, put into the module map, stored in the widget
// cache (its disk writes run on the cache's own thread) and told to a listener once per frame.
// Counters: the UI thread's total time and its longest single step (one chunk, or the frame).
// Then one module update reaching a dashboard of 40 cards, against a read of all cards.
#include "app/app_modules.h"
#include "app/service_locator.h"
#include "features/dashboard/dashboard_briefing_view.h"
#include "features/dashboard/digest_audio_player.h"
#include "features/dashboard/v2_dashboard_page.h"
#include "features/dashboard/widget_tile.h"
#include "models/dashboard_module_update.h"
#include "platform/frame_scheduler.h"
#include "platform/preferences.h"
#include "services/dashboard/dashboard_sse_event_reader.h"
#include "services/dashboard/widget_cache_service.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/logging/file_logger.h"
#include "theme/app_fonts.h"
#include "utils/run_detached.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_UNIX)
#include <time.h>
#endif

using namespace solmek;

namespace {

constexpr int kUpdates = 2000;
constexpr qsizetype kChunk = 16 * 1024;

// CPU time of the calling thread, so other work on the machine does not count; wall time where
// the platform has no such clock.
double threadMs()
{
#if defined(Q_OS_WIN)
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME &t) { return (quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(ticks(kernel) + ticks(user)) / 1e4;
#elif defined(Q_OS_UNIX)
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
#else
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

// Measures one step of UI-thread work.
class Step {
public:
    Step() : m_start(threadMs()) {}
    double ms() const { return threadMs() - m_start; }

private:
    double m_start;
};

QByteArray feed()
{
    QByteArray all;
    for (int i = 0; i < kUpdates; ++i) {
        QJsonArray rows;
        for (int r = 0; r < 4; ++r)
            rows.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("r%1").arg(r)},
                                    {QStringLiteral("title"), QStringLiteral("Row %1 of module %2").arg(r).arg(i)},
                                    {QStringLiteral("subtitle"), QStringLiteral("Updated a moment ago")}});
        const QJsonObject update{{QStringLiteral("module"), QStringLiteral("module_%1").arg(i % 400)},
                                 {QStringLiteral("shapeId"), QStringLiteral("shape_%1").arg(i % 400)},
                                 {QStringLiteral("hash"), QStringLiteral("%1").arg(i * 7919, 16, 16, QLatin1Char('0'))},
                                 {QStringLiteral("computedAt"), QStringLiteral("2026-12-19T10:00:00.000Z")},
                                 {QStringLiteral("data"), QJsonObject{{QStringLiteral("previewItems"), rows},
                                                                      {QStringLiteral("previewRemainder"), i % 9},
                                                                      {QStringLiteral("supportsResync"), true}}}};
        all += "event: module-update\ndata: " + QJsonDocument(update).toJson(QJsonDocument::Compact) + "\n\n";
    }
    all += "event: complete\ndata: {}\n\n";
    return all;
}

QCoro::Task<void> flushOf(WidgetCacheService &cache)
{
    auto flush = cache.flush();
    co_await std::move(flush);
}

void BM_DashboardFeed(benchmark::State &state)
{
    const QByteArray bytes = feed();
    double totalMs = 0;
    double maxStepMs = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        WidgetCacheService cache(dir.filePath(QStringLiteral("boxes.sqlite")));
        QCoro::waitFor(cache.initialize());
        QObject context;
        PostingFrameScheduler frames;
        QHash<QString, QJsonObject> modules;
        QSet<QString> fresh;
        bool pending = false;
        int listenerCalls = 0;
        double uiMs = 0;
        double longest = 0;

        DashboardSseEventReader reader(true);
        const auto onEvent = [&](const DashboardSseEventReader::Event &event) {
            if (event.name != QLatin1String("module-update"))
                return true;
            const QJsonObject json = QJsonDocument::fromJson(event.data.toUtf8()).object();
            const DashboardModuleUpdate update = DashboardModuleUpdate::fromJson(json);
            modules.insert(update.module, update.data);
            runDetached(cache.saveModuleData(update.module, update.data, update.computedAt, update.hash), &context,
                        QStringLiteral("bench"));
            fresh.insert(update.module);
            if (!pending) {
                pending = true;
                frames.afterNextFrame(&context, [&] {
                    pending = false;
                    ++listenerCalls;
                });
            }
            return true;
        };
        for (qsizetype at = 0; at < bytes.size(); at += kChunk) {
            const Step step;
            reader.feed(QByteArrayView(bytes).sliced(at, std::min(kChunk, bytes.size() - at)), onEvent);
            const double ms = step.ms();
            uiMs += ms;
            longest = std::max(longest, ms);
            // Between two network chunks the loop runs its other events: the cache's completions
            // and the frame are UI-thread work too.
            const Step between;
            QCoreApplication::processEvents();
            const double betweenMs = between.ms();
            uiMs += betweenMs;
            longest = std::max(longest, betweenMs);
        }
        QCoro::waitFor(flushOf(cache));
        const Step last;
        QCoreApplication::processEvents();
        uiMs += last.ms();
        if (modules.size() != 400 || listenerCalls < 1)
            state.SkipWithError("the feed was not applied");
        totalMs += uiMs;
        maxStepMs = std::max(maxStepMs, longest);
    }
    state.counters["ui_thread_ms"] = totalMs / double(state.iterations());
    state.counters["max_step_ms"] = maxStepMs;
    state.counters["feed_bytes"] = double(bytes.size());
}

// The log-file line the feed client writes for each update, alone: FileLogger appends each line
// on the calling thread.
void BM_FeedLogFileLines(benchmark::State &state)
{
    double totalMs = 0;
    for (auto _ : state) {
        const Step step;
        for (int i = 0; i < kUpdates; ++i)
            FileLogger::logDetached(QStringLiteral("[DashboardSSE] Module update received: module_") +
                                    QString::number(i % 400));
        totalMs += step.ms();
    }
    state.counters["ui_thread_ms"] = totalMs / double(state.iterations());
}

constexpr int kCards = 40;

// One card per module, its rows from the module's map; counts the times it is asked.
class BenchProvider : public WidgetProvider {
public:
    BenchProvider(QString moduleId, int priority, int &asked)
        : m_moduleId(std::move(moduleId)), m_priority(priority), m_asked(asked)
    {
    }
    QString moduleId() const override { return m_moduleId; }
    int priority() const override { return m_priority; }
    QCoro::Task<bool> hasWidgets() override
    {
        ++m_asked;
        co_return ServiceLocator::instance().widgetOrchestrator().getModuleData(m_moduleId).has_value();
    }
    QCoro::Task<QList<HomeWidget>> getWidgets() override
    {
        const std::optional<QJsonObject> data =
            ServiceLocator::instance().widgetOrchestrator().getModuleData(m_moduleId);
        HomeWidget card;
        card.id = m_moduleId;
        card.title = data ? data->value(QStringLiteral("title")).toString() : m_moduleId;
        card.metadata = buildWidgetMetadata(data);
        co_return QList<HomeWidget>{card};
    }

private:
    QString m_moduleId;
    int m_priority;
    int &m_asked;
};

// No feed of its own: the bench hands it its updates.
class QuietOrchestrator : public WidgetOrchestrator {
protected:
    void fetchInBackground(bool) override {}
};

class SilentPlayer : public DigestAudioPlayer {
public:
    void setSource(const QUrl &) override {}
    void play() override {}
    void pause() override {}
    void seek(qint64) override {}
    bool isPlaying() const override { return false; }
};

QString benchModule(int i) { return QStringLiteral("bench_%1").arg(i, 2, 10, QLatin1Char('0')); }

DashboardModuleUpdate benchUpdate(int module, int version)
{
    QJsonArray rows;
    for (int r = 0; r < 4; ++r)
        rows.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("r%1").arg(r)},
                                {QStringLiteral("title"), QStringLiteral("Row %1, version %2").arg(r).arg(version)},
                                {QStringLiteral("subtitle"), QStringLiteral("Updated a moment ago")}});
    DashboardModuleUpdate update;
    update.module = benchModule(module);
    update.hash = QStringLiteral("h%1").arg(version);
    update.data = QJsonObject{{QStringLiteral("title"), update.module},
                              {QStringLiteral("previewItems"), rows},
                              {QStringLiteral("supportsResync"), true}};
    return update;
}

// Sleeps between events, so the thread's time is the work alone; gives up after five seconds.
bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    QTimer watchdog;
    watchdog.start(100);
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// The orchestrator with 40 bench modules beside the real providers, made once.
int &providersAsked()
{
    static int asked = 0;
    static const bool made = [] {
        AppModules::setOrchestratorFactoryForTesting([] { return new QuietOrchestrator(); });
        QCoro::waitFor(AppModules::initialize());
        WidgetOrchestrator &orch = ServiceLocator::instance().widgetOrchestrator();
        for (int i = 0; i < kCards; ++i) {
            orch.registerProvider(std::make_shared<BenchProvider>(benchModule(i), 100 - i, asked));
            orch.applyUpdateForTesting(benchUpdate(i, 0));
        }
        // The frame of the first data passes before any dashboard opens.
        bool told = false;
        const QMetaObject::Connection seen =
            QObject::connect(&orch, &WidgetOrchestrator::changed, &orch, [&told] { told = true; });
        waitUntil([&told] { return told; });
        QObject::disconnect(seen);
        return true;
    }();
    Q_UNUSED(made);
    return asked;
}

// Per pass of one module update (range 0: grid, 1: briefing; range 1: 0 the module's own
// cards, 1 a read of all cards): the providers asked, the tiles or briefing parts built again,
// those of other modules, and the UI thread's time.
void BM_OneModuleUpdate(benchmark::State &state)
{
    const bool briefing = state.range(0) == 1;
    const bool readAll = state.range(1) == 1;
    int &asked = providersAsked();
    WidgetOrchestrator &orch = ServiceLocator::instance().widgetOrchestrator();
    // The mode the body reads when it starts.
    Preferences::setValue(
        QString::fromLatin1(DashboardRules::viewModeKey),
        DashboardRules::viewModeName(briefing ? DashboardViewMode::briefing : DashboardViewMode::grid));
    DashboardBody body(nullptr, std::make_unique<SilentPlayer>());
    body.resize(1400, 900);
    body.show();
    if (!waitUntil(
            [&] { return body.cards().size() >= kCards && body.shownState() == (briefing ? u"briefing" : u"grid"); })) {
        state.SkipWithError("the dashboard did not load");
        return;
    }
    // Each pass brings data no earlier pass showed.
    static int version = 0;
    double uiMs = 0;
    double storeMs = 0;
    double askedTotal = 0;
    double rebuiltTotal = 0;
    double othersTotal = 0;
    for (auto _ : state) {
        ++version;
        const int module = version % kCards;
        const QString id = benchModule(module);
        QHash<const WidgetTile *, int> passes;
        for (WidgetTile *tile : body.tilesInOrder())
            passes.insert(tile, tile->rebuildPasses());
        const QString expected = QStringLiteral("Row 0, version %1").arg(version);
        const auto shown = [&] {
            for (const HomeWidget &card : body.cards())
                if (card.id == id)
                    return !card.previewItems().isEmpty() && card.previewItems().first().title == expected;
            return false;
        };
        const int askedBefore = asked;
        const Step step;
        if (readAll) {
            // The earlier way: the page reads every card again.
            orch.setModuleDataForTesting(id, benchUpdate(module, version).data);
            auto read = body.refreshFromCache();
            QCoro::waitFor(std::move(read));
        } else {
            const Step store;
            orch.applyUpdateForTesting(benchUpdate(module, version));
            storeMs += store.ms();
        }
        if (!waitUntil(shown)) {
            state.SkipWithError("the update did not show");
            return;
        }
        // The layout and paint the update asked for count too.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        uiMs += step.ms();
        askedTotal += asked - askedBefore;
        if (briefing) {
            rebuiltTotal += body.briefing()->lastRebuildCount();
        } else {
            for (WidgetTile *tile : body.tilesInOrder()) {
                const bool moved = !passes.contains(tile) || passes.value(tile) != tile->rebuildPasses();
                if (moved && tile->card().id == id)
                    rebuiltTotal += 1;
                else if (moved)
                    othersTotal += 1;
            }
        }
    }
    const double n = double(state.iterations());
    state.counters["ui_thread_ms"] = uiMs / n;
    if (!readAll)
        state.counters["of_which_store_ms"] = storeMs / n;
    state.counters["providers_asked"] = askedTotal / n;
    state.counters[briefing ? "parts_rebuilt" : "tiles_rebuilt"] = rebuiltTotal / n;
    if (!briefing)
        state.counters["other_tiles_rebuilt"] = othersTotal / n;
}

} // namespace

BENCHMARK(BM_DashboardFeed)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FeedLogFileLines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneModuleUpdate)
    ->ArgNames({"briefing", "read_all"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

int main(int argc, char **argv)
{
    // The log file and the boxes go to a folder of this run, never to the user's documents.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    AppFonts::ensureLoaded();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
