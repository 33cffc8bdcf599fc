// The tasks page's screen snapshot over 200 and 2,000 loaded tasks, built when the assistant asks
// for it: linear in the tasks shown, 2,000 under 20 ms. The page loads its tasks from the
// tests' fake backend through the real client.
#include "app/core_services.h"
#include "app/service_locator.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/tasks/tasks_page.h"
#include "services/http/data_cache.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

using namespace solmek;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace {

// Times a tasks page turning its loaded list into a screen snapshot. tasksOf makes the answer
// body, the benchmark serves it from the fake backend, and the page finishes loading before the
// timed loop begins, so fetching and parsing stay out of the figure. The tasks cycle through five
// statuses, and some lack a due date or an assignee, so filled and absent fields are both present.
QJsonArray tasksOf(int n)
{
    static const char *const statuses[] = {"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED", "CANCELLED"};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QJsonArray out;
    for (int i = 0; i < n; ++i) {
        QJsonObject t{{QStringLiteral("id"), QStringLiteral("t%1").arg(i)},
                      {QStringLiteral("title"), QStringLiteral("Task number %1 for the campaign office").arg(i)},
                      {QStringLiteral("status"), QLatin1String(statuses[i % 5])}};
        // Tasks 0, 3, 6 and so on get no due date; the others fall from 10 days back to 29 days
        // ahead. Task 1 is set 9 days back, and task 50 (50 % 40 - 10 = 0) today.
        if (i % 3)
            t.insert(QStringLiteral("dueDate"), now.addDays(i % 40 - 10).toString(Qt::ISODateWithMs));
        if (i % 4)
            t.insert(QStringLiteral("assignedToName"), QStringLiteral("Member %1").arg(i % 6));
        out.append(t);
    }
    return out;
}

void BM_TasksSnapshot(benchmark::State &state)
{
    FakeBackend backend;
    backend.setRecording(false);
    backend.on(QStringLiteral("GET"), QStringLiteral("/tasks"),
               FakeResponse::json(QJsonObject{{QStringLiteral("data"), tasksOf(int(state.range(0)))}}));
    backend.on(QStringLiteral("GET"), QStringLiteral("/teams/members"),
               FakeResponse::json(QJsonObject{{QStringLiteral("data"), QJsonArray{}}}));
    test::startWithFakeBackend(backend);
    EnvConfig::setAllBaseUrlsForTesting(backend.origin());
    DataCache::clearAll();
    TasksPage page(ServiceLocator::instance().services());
    // The load completes through the event loop, so events have to be run here before isLoading
    // can turn false.
    while (page.isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    for (auto _ : state) {
        const ScreenSnapshot snapshot = page.buildScreenSnapshot();
        benchmark::DoNotOptimize(snapshot.modules.size());
    }
}

} // namespace

BENCHMARK(BM_TasksSnapshot)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
