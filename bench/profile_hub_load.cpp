// The profile hub's load with every answer 300 ms late: a cold load (nothing cached) reads the
// profile, the prompts and the decisions in series and should take at most 3.4 times one
// request; with a fresh cache (profile and prompts answered at once) at most 1.2 times. Each
// load shows its content in one change (counter "changes" stays at 1).
#include "bench_process.h"
#include "fake_backend.h"
#include "features/profile/profile_page.h"
#include "services/http/data_cache.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>

using namespace solmek;
using solmek::bench::waitFor;

namespace {

constexpr int kDelayMs = 300;

test::FakeBackend &backend()
{
    static test::FakeBackend *b = [] {
        auto *fake = new test::FakeBackend;
        test::startWithFakeBackend(*fake);
        const auto late = [](const QJsonValue &body) {
            test::FakeResponse r = test::FakeResponse::json(200, body);
            r.delayMs = kDelayMs;
            return r;
        };
        fake->on(QStringLiteral("GET"), QStringLiteral("/user/profile"),
                 late(QJsonObject{{QStringLiteral("name"), QStringLiteral("Owner")}}));
        fake->on(QStringLiteral("GET"), QStringLiteral("/user/prompts"), late(QJsonObject{}));
        fake->on(QStringLiteral("GET"), QStringLiteral("/decisions"),
                 late(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                  {QStringLiteral("data"), QJsonObject{{QStringLiteral("items"), QJsonArray{}}}}}));
        fake->on(QStringLiteral("GET"), QStringLiteral("/competitors"),
                 late(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                  {QStringLiteral("data"), QJsonArray{}}}));
        return fake;
    }();
    return *b;
}

// Arg 0: cold, 1: the profile and prompts cached by a load before.
void BM_HubLoad(benchmark::State &state)
{
    const bool fresh = state.range(0) == 1;
    backend();
    double changes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DataCache::clearAll();
        if (fresh) {
            ProfilePage warm(test::services());
            waitFor([&] { return warm.shown() == ProfilePage::Shown::content; });
        }
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        ProfilePage page(test::services());
        QSignalSpy spy(&page, &ProfilePage::contentChanged);
        waitFor([&] { return page.shown() == ProfilePage::Shown::content; });
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        changes = spy.count();
    }
    state.counters["changes"] = changes;
}
BENCHMARK(BM_HubLoad)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
