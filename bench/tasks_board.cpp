// The tasks page's views over 2,000 tasks: the list's first paint (under 200 ms), one task's
// status change (under 16 ms, flat in the task count: only the rows that changed are built
// again), and a switch of the board's dimension (under 50 ms: each column builds only the
// cards in view).
#include "features/tasks/task_grid_view.h"
#include "features/tasks/task_list.h"
#include "features/tasks/task_state_provider.h"
#include "kit/elegant_segmented_control.h"
#include "widget_bench_main.h"

#include <QCoreApplication>
#include <QPixmap>

using namespace solmek;

namespace {

QList<Task> makeTasks(int n)
{
    static const QStringList statuses{QStringLiteral("PENDING"), QStringLiteral("IN_PROGRESS"),
                                      QStringLiteral("BLOCKED"), QStringLiteral("COMPLETED"),
                                      QStringLiteral("CANCELLED")};
    const QDateTime now = QDateTime::currentDateTime();
    QList<Task> tasks;
    tasks.reserve(n);
    for (int i = 0; i < n; ++i) {
        Task t;
        t.id = QStringLiteral("t%1").arg(i);
        t.title = QStringLiteral("Task number %1 for the campaign office").arg(i);
        t.status = statuses.at(i % statuses.size());
        if (i % 4 != 3)
            t.dueDate = now.addDays(i % 30 - 10);
        t.createdAt = now.addDays(-(i % 90));
        t.updatedAt = now.addSecs(-(i % 5000));
        t.effectiveTags = {QStringLiteral("tag%1").arg(i % 9), QStringLiteral("area%1").arg(i % 4)};
        if (i % 7)
            t.assignedToName = QStringLiteral("Member %1").arg(i % 6);
        tasks.append(t);
    }
    return tasks;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void BM_ListFirstPaint(benchmark::State &state)
{
    const QList<Task> tasks = makeTasks(int(state.range(0)));
    for (auto _ : state) {
        TaskStateProvider provider;
        TaskList list(&provider, {});
        list.resize(1100, 900);
        list.setTasks(tasks, {});
        list.show();
        settle();
        benchmark::DoNotOptimize(list.grab().width());
    }
}

void BM_ListStatusChange(benchmark::State &state)
{
    QList<Task> tasks = makeTasks(int(state.range(0)));
    TaskStateProvider provider;
    TaskList list(&provider, {});
    list.resize(1100, 900);
    list.setTasks(tasks, {});
    list.show();
    settle();
    bool started = false;
    for (auto _ : state) {
        // What the page does with a confirmed change: the task in place, then into the cache.
        started = !started;
        tasks[0].status = started ? QStringLiteral("IN_PROGRESS") : QStringLiteral("PENDING");
        list.setTasks(tasks, {});
        provider.cacheTask(tasks.first());
        settle();
    }
}

void BM_BoardDimensionSwitch(benchmark::State &state)
{
    const QList<Task> tasks = makeTasks(int(state.range(0)));
    TaskGridView grid({});
    grid.resize(1400, 900);
    grid.setTasks(tasks, {});
    grid.show();
    settle();
    int next = 1;
    for (auto _ : state) {
        grid.switcher()->segments().at(next)->click();
        settle();
        next = (next + 1) % 3;
    }
}

} // namespace

BENCHMARK(BM_ListFirstPaint)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListStatusChange)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardDimensionSwitch)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
