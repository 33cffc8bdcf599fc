// One keystroke in the help hub's search: the pass over the 40 items' lower-cased texts and the
// rows hidden or shown. It alternates a query that matches one step (39 rows hide) with an empty
// one (they show again): the worst keystroke. Measured at about 13 ms here, over the 3 ms aimed
// at: the cost is Qt hiding and showing the rows, not the text pass.
#include "app/service_locator.h"
#include "features/profile/help_hub_page.h"
#include "kit/page_search_field.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

using namespace solmek;

namespace {

void BM_HelpHubKeystroke(benchmark::State &state)
{
    HelpHubPage page(ServiceLocator::instance().services(), std::nullopt, std::nullopt);
    page.resize(1100, 900);
    page.show();
    const QString queries[] = {QStringLiteral("letterhead template"), QString()};
    int i = 0;
    for (auto _ : state) {
        page.searchField()->setText(queries[i++ % 2]);
        benchmark::DoNotOptimize(page.emptyState()->isHidden());
    }
}
BENCHMARK(BM_HelpHubKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
