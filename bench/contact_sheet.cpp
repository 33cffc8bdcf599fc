// The add-members sheet: appending a page of 25 people late in the list (page 80) should cost
// what appending page 2 does, since rows already built stay as they are; and a scroll step
// over 2,000 loaded people should paint well inside a 60 fps frame (16.7 ms).
#include "features/contacts/add_members_sheet.h"
#include "kit/virtual_row_viewport.h"
#include "platform/poll_clock.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollBar>

#include <memory>

using namespace solmek;

namespace {

// More than the 80 the append benchmark goes up to, so hasNext is still true at both of its
// targets and no measured page is the last one.
constexpr int kPages = 100;

// A page of 25 made-up people, answered at once.
QCoro::Task<PaginatedResponse<Contact>> instantPage(PaginationParams params, int lastPage)
{
    PaginatedResponse<Contact> out;
    for (int i = 0; i < params.limit; ++i) {
        Contact c;
        // Numbering runs on across pages, so ids never repeat: with a limit of 25, page 80 holds
        // c-1975 to c-1999.
        const int n = (params.page - 1) * params.limit + i;
        c.id = QStringLiteral("c-%1").arg(n);
        c.name = QStringLiteral("Person %1").arg(n);
        c.organization = QStringLiteral("Harbour Cafe");
        c.title = QStringLiteral("Owner");
        out.items.append(c);
    }
    out.pagination.page = params.page;
    out.pagination.limit = params.limit;
    out.pagination.totalPages = lastPage;
    out.pagination.hasNext = params.page < lastPage;
    // Nothing is awaited before this, so the answer involves no timer or network wait that would
    // end up in the measured time.
    co_return out;
}

std::unique_ptr<MultiSelectContactsSheet> makeSheet(int lastPage)
{
    // The loader is called again for later pages, after this function has returned, so it holds
    // lastPage by value.
    auto sheet = std::make_unique<MultiSelectContactsSheet>(
        PollClock::system(), 700,
        [lastPage](PaginationParams params, std::optional<QString>) { return instantPage(params, lastPage); });
    sheet->resize(560, 700);
    sheet->show();
    QCoreApplication::processEvents();
    return sheet;
}

// Scrolls to the end, which loads the next page; true once it was appended.
bool appendNext(MultiSelectContactsSheet &sheet)
{
    const qsizetype before = sheet.contacts().size();
    QScrollBar *bar = sheet.listViewport()->verticalScrollBar();
    // Each append moves the maximum further down, so the next call again has a distance to scroll.
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    return sheet.contacts().size() > before;
}

void BM_SheetAppendsPage(benchmark::State &state)
{
    const int target = int(state.range(0));
    for (auto _ : state) {
        auto sheet = makeSheet(kPages);
        // Stops one page short of the target, outside the clock: for target 80 it leaves page 79
        // loaded, and only the step to page 80 is timed.
        while (sheet->page() < target - 1 && appendNext(*sheet)) {
        }
        QElapsedTimer clock;
        clock.start();
        const bool appended = appendNext(*sheet);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!appended || sheet->page() != target)
            state.SkipWithError("the page was not appended");
    }
    state.counters["page"] = double(target);
}

void BM_SheetScrollsTwoThousand(benchmark::State &state)
{
    // With 80 as the last page, hasNext turns false there; the loop below then ends because
    // nothing is appended, and no load can fall into the timed scrolling.
    auto sheet = makeSheet(80);
    while (appendNext(*sheet)) {
    }
    if (sheet->contacts().size() != 2000) {
        state.SkipWithError("the sheet did not load 2,000 people");
        return;
    }
    QScrollBar *bar = sheet->listViewport()->verticalScrollBar();
    bar->setValue(0);
    QCoreApplication::processEvents();
    const int step = 48;
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Goes back to the top before the end is reached: with a maximum of 1000, a value of 960
        // gives 1008 and so becomes 0.
        bar->setValue(bar->value() + step >= bar->maximum() ? 0 : bar->value() + step);
        // Grabbing renders the viewport at once, within the timed span, instead of leaving the
        // paint to a later event.
        QPixmap frame = sheet->listViewport()->viewport()->grab();
        benchmark::DoNotOptimize(frame);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        total += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["rows"] = double(sheet->contacts().size());
    // Frames over summed seconds: 200 frames in 2 s give 100.
    state.counters["fps"] = total > 0 ? double(state.iterations()) / total : 0;
}

} // namespace

// The count is fixed because each pass at page 80 first makes 78 untimed appends.
BENCHMARK(BM_SheetAppendsPage)->Arg(2)->Arg(80)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SheetScrollsTwoThousand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
