// The UI thread while large answers load: a 2 MB cached task list read back, and a 10 MB
// workbook opened in the document panel from the fake backend. Each wake of the event loop is
// timed on the UI thread's CPU clock (what the shared machine gives others is left out); the
// longest is what a keystroke may wait for meanwhile (target: 8 ms). The workbook's Cancel:
// how long the worker runs on once asked to stop, and whether anything opened anyway.
#include "app/core_services.h"
#include "app/service_locator.h"
#include "bench_process.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "platform/preferences.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/http/data_cache.h"
#include "services/records/task_service.h"
#include "test_env.h"
#include "test_workbook.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>

using namespace solmek;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace {

test::FakeBackend &backend()
{
    static test::FakeBackend *b = [] {
        auto *made = new test::FakeBackend;
        made->setRecording(false);
        (void)test::startWithFakeBackend(*made);
        EnvConfig::setAllBaseUrlsForTesting(made->origin());
        return made;
    }();
    return *b;
}

// The event loop until `done`, each wake timed; the longest wake in ms. A slow timer keeps
// the loop from waiting forever on a condition no event announces.
// `counts` picks the wakes whose longest goes to `longestCounted` as well.
double longestStepUntil(const std::function<bool()> &done, const std::function<bool()> &counts = {},
                        double *longestCounted = nullptr)
{
    QTimer nudge;
    nudge.start(50);
    QElapsedTimer wall;
    wall.start();
    double longest = 0;
    while (!done() && wall.elapsed() < 120'000) {
        const qint64 before = bench::threadCpuNs();
        const bool counted = counts && counts();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double ms = double(bench::threadCpuNs() - before) / 1e6;
        longest = std::max(longest, ms);
        if (counted && longestCounted)
            *longestCounted = std::max(*longestCounted, ms);
    }
    return longest;
}

// Sets `done` when the task ends, whatever it ends with.
template <typename T>
QCoro::Task<void> markWhenDone(QCoro::Task<T> task, bool *done)
{
    try {
        co_await std::move(task);
    } catch (...) {
    }
    *done = true;
}

QJsonArray tasksOf(int n)
{
    static const char *const statuses[] = {"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED", "CANCELLED"};
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(QJsonObject{
            {QStringLiteral("id"), QStringLiteral("t%1").arg(i)},
            {QStringLiteral("title"), QStringLiteral("Task number %1 for the campaign office").arg(i)},
            {QStringLiteral("description"),
             QStringLiteral("Call the printers about the leaflets, then check the proofs with the team %1.").arg(i)},
            {QStringLiteral("status"), QLatin1String(statuses[i % 5])},
            {QStringLiteral("priority"), QStringLiteral("MEDIUM")},
            {QStringLiteral("dueDate"),
             QStringLiteral("2026-05-%1T09:00:00.000Z").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("assignedToName"), QStringLiteral("Member %1").arg(i % 6)},
            {QStringLiteral("tags"), QJsonArray{QStringLiteral("leaflets"), QStringLiteral("ward %1").arg(i % 9)}}});
    return out;
}

// The all-tasks list read back from the cache (about 2 MB of JSON), its background refresh
// included, from the call to both ends.
void BM_TaskCacheReadSteps(benchmark::State &state)
{
    const QJsonArray tasks = tasksOf(int(state.range(0)));
    backend().clearRoutes();
    backend().on(QStringLiteral("GET"), QStringLiteral("/tasks"),
                 FakeResponse::json(QJsonObject{{QStringLiteral("data"), tasks}}));
    DataCache::clearAll();
    TaskService &service = ServiceLocator::instance().services().tasks();
    {
        bool filled = false;
        auto fill = markWhenDone(service.getAllUserTasks(nullptr), &filled);
        bench::waitFor([&] { return filled; });
    }
    double longest = 0;
    for (auto _ : state) {
        bool done = false;
        const qint64 before = bench::threadCpuNs();
        auto read = markWhenDone(service.getAllUserTasks(nullptr), &done);
        const double first = double(bench::threadCpuNs() - before) / 1e6;
        const double rest = longestStepUntil([&] { return done && DataCache::pendingFetchCountForTesting() == 0; });
        longest = std::max({longest, first, rest});
    }
    state.counters["cache_mb"] = double(QJsonDocument(tasks).toJson(QJsonDocument::Compact).size()) / (1024.0 * 1024.0);
    state.counters["longest_ui_step_ms"] = longest;
}
BENCHMARK(BM_TaskCacheReadSteps)->Arg(6500)->Unit(benchmark::kMillisecond)->Iterations(5);

// Eight columns a row as a ledger has them; 156,000 rows make about 10 MB.
QByteArray workbookOf(int rows)
{
    QRandomGenerator random(11);
    QStringList shared;
    for (int i = 0; i < 5000; ++i)
        shared.append(QStringLiteral("Customer #%1").arg(i));
    QByteArray body;
    body.reserve(qsizetype(rows) * 420);
    for (int r = 1; r <= rows; ++r) {
        const QByteArray n = QByteArray::number(r);
        body += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c>";
        body += "<c r=\"B" + n + "\" t=\"s\"><v>" + QByteArray::number(random.bounded(5000)) + "</v></c>";
        body += "<c r=\"C" + n + "\"><v>" + QByteArray::number(random.bounded(100000000) / 100.0, 'f', 2) + "</v></c>";
        body += "<c r=\"D" + n + "\" s=\"3\"><v>" + QByteArray::number(44000 + random.bounded(2000)) + "</v></c>";
        body += "<c r=\"E" + n + "\" t=\"b\"><v>" + QByteArray::number(random.bounded(2)) + "</v></c>";
        body += "<c r=\"F" + n + "\"><v>" + QByteArray::number(random.generateDouble() * 1000, 'g', 12) + "</v></c>";
        body += "<c r=\"G" + n + "\" t=\"inlineStr\"><is><t>ref-" + QByteArray::number(random.generate(), 36) +
                "</t></is></c>";
        body += "<c r=\"H" + n + "\"><f>C" + n + "*2</f><v>" + QByteArray::number(random.bounded(1000)) + "</v></c>";
        body += "</row>";
    }
    return test::workbook({{QStringLiteral("Ledger"), body}}, shared);
}

const QByteArray &tenMegabyteWorkbook()
{
    static const QByteArray bytes = workbookOf(156000);
    return bytes;
}

void serveWorkbook()
{
    backend().clearRoutes();
    backend().on(QStringLiteral("GET"), QStringLiteral("/files/ledger.xlsx"),
                 FakeResponse::text(200, tenMegabyteWorkbook(), "application/octet-stream"));
}

// The workbook opened from its address to the buffer in the panel.
void BM_XlsxOpenSteps(benchmark::State &state)
{
    serveWorkbook();
    double longest = 0;
    double longestRead = 0;
    for (auto _ : state) {
        ArtifactPanelController controller;
        bool done = false;
        const qint64 before = bench::threadCpuNs();
        auto open =
            markWhenDone(controller.openFromUrl(backend().origin() + QStringLiteral("/files/ledger.xlsx")), &done);
        const double first = double(bench::threadCpuNs() - before) / 1e6;
        // The download's steps are counted apart: the fake backend writes its 10 MB on this
        // thread too, which a real server does not.
        bool downloaded = false;
        const double rest = longestStepUntil([&] { return done; },
                                             [&] {
                                                 downloaded = downloaded || controller.readProgress().has_value();
                                                 return downloaded;
                                             },
                                             &longestRead);
        longest = std::max({longest, first, rest});
        if (!controller.isOpen())
            state.SkipWithError("the workbook did not open");
    }
    state.counters["input_mb"] = double(tenMegabyteWorkbook().size()) / (1024.0 * 1024.0);
    state.counters["longest_ui_step_ms"] = longest;
    state.counters["longest_ui_step_after_download_ms"] = longestRead;
}
BENCHMARK(BM_XlsxOpenSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

// Cancel once the read has begun: the time from the press to the worker's end (wall clock),
// and the openings that happened anyway (0).
void BM_XlsxCancel(benchmark::State &state)
{
    serveWorkbook();
    QThreadPool pool;
    double stopMs = 0;
    int openedAnyway = 0;
    for (auto _ : state) {
        ArtifactPanelController controller;
        controller.setReaderPool(&pool);
        bool done = false;
        auto open =
            markWhenDone(controller.openFromUrl(backend().origin() + QStringLiteral("/files/ledger.xlsx")), &done);
        bench::waitFor([&] { return controller.readProgress().value_or(0) > 0; });
        QElapsedTimer clock;
        clock.start();
        controller.cancelReading();
        pool.waitForDone();
        stopMs += double(clock.nsecsElapsed()) / 1e6;
        bench::waitFor([&] { return done; });
        openedAnyway += controller.isOpen() ? 1 : 0;
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["worker_runs_on_ms"] = stopMs / double(std::max<qint64>(1, state.iterations()));
    state.counters["opened_anyway"] = openedAnyway;
}
BENCHMARK(BM_XlsxCancel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
