// The dashboard feed on the UI thread: a 1 MB feed of 2,000 module updates, cut into network-
// sized chunks, assembled into events, parsed, put into the module map, stored in the widget
// cache (its disk writes run on the cache's own thread) and told to a listener once per frame.
// Counters: the UI thread's total time and its longest single step (one chunk, or the frame).
#include "models/dashboard_module_update.h"
#include "platform/frame_scheduler.h"
#include "services/dashboard/dashboard_sse_event_reader.h"
#include "services/dashboard/widget_cache_service.h"
#include "services/logging/file_logger.h"
#include "utils/run_detached.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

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

} // namespace

BENCHMARK(BM_DashboardFeed)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FeedLogFileLines)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // The log file and the boxes go to a folder of this run, never to the user's documents.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
