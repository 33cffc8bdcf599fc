// What the tasks page does on every change of its filters: filter, sort and group the loaded
// tasks with one clock reading. 200 and 2,000 tasks: 2,000 should stay under 5 ms and within
// 12 times the 200 (the sort is n log n, the rest linear).
#include "features/tasks/task_sort_options.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTimeZone>

using namespace solmek;

namespace {

QList<Task> makeTasks(int n, const QDateTime &now)
{
    // In-progress is listed in both spellings, so about a sixth of the tasks carries the
    // lower-case one into the grouping.
    static const QStringList statuses{QStringLiteral("PENDING"),   QStringLiteral("IN_PROGRESS"),
                                      QStringLiteral("BLOCKED"),   QStringLiteral("COMPLETED"),
                                      QStringLiteral("CANCELLED"), QStringLiteral("in_progress")};
    static const QStringList priorities{QStringLiteral("HIGH"), QStringLiteral("MEDIUM"), QStringLiteral("LOW"),
                                        QStringLiteral("URGENT")};
    QList<Task> tasks;
    tasks.reserve(n);
    for (int i = 0; i < n; ++i) {
        Task t;
        t.id = QStringLiteral("t%1").arg(i);
        // 7919 is prime and shares no factor with 200 or 2,000, so the numbers run through 0 to n
        // - 1 once each but out of order (for n = 200: 0, 119, 38 and so on), which gives the sort
        // real work.
        t.title = QStringLiteral("Task number %1 for the kitchen").arg((i * 7919) % n);
        t.status = statuses.at(i % statuses.size());
        t.priority = priorities.at(i % priorities.size());
        // Every fifth task has no due date; the others start from 20 days before `now` to 39
        // after, plus part of a day.
        if (i % 5 != 4)
            t.dueDate = now.addDays((i * 7) % 60 - 20).addSecs((i * 337) % 86400);
        t.createdAt = now.addDays(-((i * 13) % 90)).addSecs(-((i * 211) % 86400));
        t.effectiveTags = {QStringLiteral("tag%1").arg(i % 9)};
        t.assignedTo = QStringLiteral("m%1").arg(i % 6);
        tasks.append(t);
    }
    return tasks;
}

void BM_FilterSortGroup(benchmark::State &state)
{
    // One fixed clock reading goes to both the data and the filter, so the same tasks pass on each
    // run.
    const QDateTime now(QDate(2026, 4, 20), QTime(10, 0), QTimeZone(QByteArrayLiteral("Europe/London")));
    const QList<Task> tasks = makeTasks(int(state.range(0)), now);
    TaskFilters filters;
    filters.dueDateFilter = TaskDueDateFilter::upcoming;
    filters.priorities = {QStringLiteral("HIGH"), QStringLiteral("URGENT"), QStringLiteral("MEDIUM")};
    for (auto _ : state) {
        // Filtering first leaves less to sort: the priorities alone drop LOW, a quarter of the
        // tasks, so at most 1,500 of 2,000 reach sortTasks.
        const QList<Task> shown = sortTasks(filterTasks(tasks, filters, now), TaskSortOption::alphabetical, true);
        const QList<TaskGroup> groups = groupTasksByStatus(shown);
        benchmark::DoNotOptimize(groups.size());
    }
}

} // namespace

BENCHMARK(BM_FilterSortGroup)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
