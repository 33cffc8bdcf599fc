// The tasks page's views over 2,000 tasks: the list's first paint (under 200 ms), the status
// change of a task in view (under 16 ms, flat in the task count: the task alone moves to its
// section, and only its row is built again), and a switch of the board's dimension: only the
// columns in view build their cards, and only those in view, the first at once and the others
// a column per turn of the event loop; its longest step on the UI thread's CPU clock (target:
// one frame, 16 ms) and the whole of it.
#include "features/tasks/task_card.h"
#include "features/tasks/task_grid_view.h"
#include "features/tasks/task_list.h"
#include "features/tasks/task_state_provider.h"
#include "kit/elegant_segmented_control.h"
#include "widget_bench_main.h"

#include <QCoreApplication>
#include <QPixmap>

#include <algorithm>

#include <time.h>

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

// One step of each timed loop, out of line so an instruction count can be taken of it alone.
[[gnu::noinline]] void changeStatus(TaskList &list, TaskStateProvider &provider, QList<Task> &tasks, qsizetype at,
                                    const QString &status)
{
    // What the page does with a confirmed change from the feed: the task in place.
    Q_UNUSED(provider);
    tasks[at].status = status;
    list.setTasks(tasks, {});
    settle();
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
    // The first task in view (a stuck one) goes to "Working on it" and back: its row leaves the
    // view and comes back, and the rows below it move.
    const QString shownId = list.cards().first()->task().id;
    const auto shown = std::find_if(tasks.begin(), tasks.end(), [&](const Task &t) { return t.id == shownId; });
    const qsizetype at = shown - tasks.begin();
    const QString before = tasks.at(at).status;
    bool started = false;
    for (auto _ : state) {
        started = !started;
        changeStatus(list, provider, tasks, at, started ? QStringLiteral("IN_PROGRESS") : before);
    }
}

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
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
    double clickMs = 0;
    double revealMs = 0;
    double settleMs = 0;
    for (auto _ : state) {
        double from = cpuMs();
        const double start = from;
        grid.switcher()->segments().at(next)->click();
        clickMs = std::max(clickMs, cpuMs() - from);
        // The columns still due, then the old board's deferred deletes and the paint.
        while (grid.revealsPending()) {
            from = cpuMs();
            QCoreApplication::processEvents();
            revealMs = std::max(revealMs, cpuMs() - from);
        }
        from = cpuMs();
        settle();
        settleMs = std::max(settleMs, cpuMs() - from);
        state.SetIterationTime((cpuMs() - start) / 1e3);
        next = (next + 1) % 3;
    }
    state.counters["longest_step_ms"] = std::max({clickMs, revealMs, settleMs});
    state.counters["longest_click_ms"] = clickMs;
    state.counters["longest_column_ms"] = revealMs;
    state.counters["longest_settle_ms"] = settleMs;
}

// The grouping alone that a dimension switch starts with.
void BM_BoardColumns(benchmark::State &state)
{
    const QList<Task> tasks = makeTasks(int(state.range(0)));
    int dimension = 0;
    for (auto _ : state) {
        const QList<TaskBoardColumn> columns = taskBoardColumns(tasks, KanbanDimension(dimension));
        benchmark::DoNotOptimize(columns.size());
        dimension = (dimension + 1) % 3;
    }
}

} // namespace

BENCHMARK(BM_BoardColumns)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFirstPaint)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListStatusChange)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardDimensionSwitch)->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
