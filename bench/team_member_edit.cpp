// One permission toggle on the member edit page: the switch pressed, the count and the rows
// it changes updated. It should touch at most the two rows of its pair, whatever the other 53
// hold, and stay under 4 ms.
#include "app/core_services.h"
#include "app/service_locator.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/team/team_member_edit_page.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

void BM_TogglePermission(benchmark::State &state)
{
    test::FakeBackend backend;
    if (!backend.listen()) {
        state.SkipWithError("no backend");
        return;
    }
    backend.on(u"GET"_s, u"/teams/members/:userId"_s,
               test::FakeResponse::text(200,
                                        R"({"status":"success","data":{"name":"Ravi","role":"MEMBER",)"
                                        R"("permissions":{"task_view":true,"notes_view":true}}})",
                                        "application/json"));
    EnvConfig::setAllBaseUrlsForTesting(backend.origin());
    TeamMemberEditPage page(ServiceLocator::instance().services(), u"member-ravi"_s);
    page.resize(1200, 1400);
    page.show();
    QEventLoop loop;
    QObject::connect(&page, &TeamMemberEditPage::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    if (page.shown() != TeamMemberEditPage::Shown::content) {
        state.SkipWithError("the page did not load");
        return;
    }
    // A manage key (two rows each time) and a plain key (one row).
    const QString key = state.range(0) ? u"task_management"_s : u"ai_chat"_s;
    TeamPermissionSwitch *toggle = page.row(key)->toggle();
    quint64 touched = 0;
    quint64 toggles = 0;
    for (auto _ : state) {
        const quint64 before = TeamPermissionRow::stateChanges();
        toggle->click();
        touched = std::max<quint64>(touched, TeamPermissionRow::stateChanges() - before);
        ++toggles;
    }
    state.counters["most rows touched"] = double(touched);
    benchmark::DoNotOptimize(toggles);
    EnvConfig::setAllBaseUrlsForTesting(QString());
}

} // namespace

BENCHMARK(BM_TogglePermission)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
