// First paint and memory of the paged list and the table at 10,000 and 100,000 rows. Both
// build only the rows in view, so time and memory should stay nearly flat as rows grow.
#include "bench_process.h"
#include "kit/elegant_table.h"
#include "kit/paginated_list_view.h"
#include "kit/virtual_row_viewport.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPixmap>

using namespace solmek;
using solmek::bench::rssKb;
using solmek::bench::settle;

namespace {

QList<QString> makeRows(int n)
{
    QList<QString> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows.append(QStringLiteral("Row %1").arg(i));
    return rows;
}

// Shows the widget and paints it once; returns milliseconds from construction to painted.
template <typename Make>
void measure(benchmark::State &state, Make make)
{
    // Both are sums over the iterations; kAvgIterations divides them at the end, so deltas adding
    // up to 5000 kB over five iterations are reported as 1000.
    double rssDelta = 0;
    double builtRows = 0;
    for (auto _ : state) {
        settle();
        const double before = rssKb();
        QElapsedTimer clock;
        clock.start();
        // make() returns an unparented widget and a function that counts its built rows.
        // Construction is inside the timed span.
        auto [widget, built] = make();
        widget->resize(900, 700);
        widget->show();
        // grab() renders the widget and its children synchronously, so the drawing is done before
        // the clock is read.
        QPixmap frame = widget->grab(); // the first paint
        benchmark::DoNotOptimize(frame);
        // Takes seconds: 12,000,000 ns becomes 0.012, shown as 12 ms.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // Read while the widget and the grabbed pixmap are both alive, so the delta includes the
        // frame, whose size does not depend on the row count.
        rssDelta += rssKb() - before;
        // built() reads through a raw pointer to the widget, so it has to be called before the
        // delete below.
        builtRows += built();
        delete widget;
        settle();
    }
    state.counters["rss_delta_kb"] = benchmark::Counter(rssDelta, benchmark::Counter::kAvgIterations);
    state.counters["rows_built"] = benchmark::Counter(builtRows, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = double(state.range(0));
}

void BM_PaginatedListFirstPaint(benchmark::State &state)
{
    const QList<QString> data = makeRows(int(state.range(0)));
    measure(state, [&data] {
        PaginatedListOptions options;
        // One page holds the whole list, and the fetch reports no next page, so the row count
        // tests the viewport and not repeated fetching.
        options.pageSize = int(data.size());
        // QList is implicitly shared: capturing data by value and assigning it to page.items copy
        // a reference, not 100,000 strings, which would otherwise weigh on time and memory.
        auto fetch = [data](PaginationParams params) -> QCoro::Task<PaginatedResponse<QString>> {
            PaginatedResponse<QString> page;
            page.items = data;
            page.pagination.page = params.page;
            page.pagination.limit = params.limit;
            page.pagination.total = int(data.size());
            page.pagination.hasNext = false;
            co_return page;
        };
        auto *list = new PaginatedListView<QString>(
            fetch,
            [](const QString &item, int) {
                auto *row = new QLabel(item);
                // With 48 px rows a 700 px tall widget has room for 700 / 48 = 14.6, so at most 15
                // rows are in view at the top; compare rows_built with that.
                row->setFixedHeight(48);
                return row;
            },
            options);
        return std::pair<QWidget *, std::function<double()>>(
            list, [list] { return double(list->listViewport()->builtRows().size()); });
    });
}

struct BenchRow {
    QString name;
    int value = 0;
};

void BM_ElegantTableFirstPaint(benchmark::State &state)
{
    QList<BenchRow> data;
    data.reserve(int(state.range(0)));
    for (int i = 0; i < state.range(0); ++i)
        data.append({QStringLiteral("Campaign %1").arg(i), i});
    // Capturing by reference is enough, as measure() calls the function only before it returns,
    // while data is still alive.
    measure(state, [&data] {
        ElegantTableColumn<BenchRow> name{QStringLiteral("Name"), [](const BenchRow &r) { return new QLabel(r.name); },
                                          [](const BenchRow &r) { return QVariant(r.name); }, ElegantColumnSizeFlex{2},
                                          Qt::AlignLeft};
        // The second function returns the number itself in the QVariant, while the label shows it
        // as text.
        ElegantTableColumn<BenchRow> value{
            QStringLiteral("Value"), [](const BenchRow &r) { return new QLabel(QString::number(r.value)); },
            [](const BenchRow &r) { return QVariant(r.value); }, ElegantColumnSizeContent{}, Qt::AlignRight};
        // The last function returns the name, which differs for every row because it contains the
        // index.
        auto *table = new ElegantTable<BenchRow>(data, {name, value}, std::nullopt, {}, {},
                                                 [](const BenchRow &r) { return r.name; });
        return std::pair<QWidget *, std::function<double()>>(
            table, [table] { return double(table->bodyViewport()->builtRows().size()); });
    });
}

} // namespace

// UseManualTime makes the library report the times given to SetIterationTime; otherwise settle()
// and the widget's deletion would count as well.
BENCHMARK(BM_PaginatedListFirstPaint)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_ElegantTableFirstPaint)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
