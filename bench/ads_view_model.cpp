// The ads view model: turning one load's answers (5,000 campaigns, 3 platforms × 90 days × 20
// accounts of day rows) into the figures, against twice as many rows; and a whole load whose
// slowest platform answers each read after 2 s, against that platform's time.
#include "view_models/ads_view_model.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "test_env.h"
#include "test_tokens.h"
#include "view_models/ads_figures.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>

#include <chrono>

using namespace solmek;
using namespace solmek::test;

namespace {

constexpr int kAccounts = 20;
constexpr int kDays = 90;
// Campaigns over all the platforms together, at scale 1.
constexpr int kCampaigns = 5000;

// One load's answers, `scale` times over.
struct Answers {
    // One inner list per platform, in the order of liveAdsPlatforms(); `daily` keeps the same
    // order of platforms and accounts.
    QList<QList<AdsAccountStatsResult>> stats;
    QList<QList<AdsAccountDailyResult>> daily;
};

// Scale multiplies the accounts, while each account keeps its number of campaigns and day rows.
Answers answers(int scale)
{
    Answers out;
    const QList<AdsPlatform> platforms = liveAdsPlatforms();
    // Whole division rounds down. With three platforms, scale 1 gives 5000 / 60 = 83 campaigns an
    // account; scale 2 gives 10000 / 60 = 166, which the loop below divides by 2 to reach 83
    // again, for 40 accounts instead of 20.
    const int perAccount = kCampaigns * scale / (int(platforms.size()) * kAccounts);
    int n = 0;
    for (qsizetype p = 0; p < platforms.size(); ++p) {
        QList<AdsAccountStatsResult> stats;
        QList<AdsAccountDailyResult> daily;
        for (int a = 0; a < kAccounts * scale; ++a) {
            AdsAccountStatsResult account;
            account.adAccountId = QStringLiteral("act_%1").arg(a);
            account.displayName = QStringLiteral("Old Town Kitchen %1").arg(a);
            if (a % 7 == 3)
                account.error = QString();
            // The totals must hold a value before the next line writes through the arrow.
            account.totalStats = AdMetrics{};
            account.totalStats->impressions = 1000 + a;
            for (int c = 0; c < perAccount / scale; ++c) {
                AdCampaignMetrics campaign;
                // n runs on across accounts and platforms, so no two campaigns share an id.
                campaign.id = QStringLiteral("c%1").arg(++n);
                campaign.name = QStringLiteral("Spring tasting menu %1").arg(n);
                campaign.metrics.impressions = (n * 7919) % 100000;
                account.campaigns.append(campaign);
            }
            stats.append(account);
            AdsAccountDailyResult days;
            // The 90 rows fall on 28 dates, so a date comes back three or four times within an
            // account and the figures have rows to add up.
            for (int d = 0; d < kDays; ++d)
                days.daily.append(
                    AdDailyMetric{QStringLiteral("2026-03-%1").arg(d % 28 + 1), QString(), d, d, d * 1.5});
            daily.append(days);
        }
        out.stats.append(stats);
        out.daily.append(daily);
    }
    return out;
}

void BM_AdsFigures(benchmark::State &state)
{
    const Answers in = answers(int(state.range(0)));
    for (auto _ : state) {
        AdsFigures figures = AdsFigures::of(in.stats, in.daily);
        benchmark::DoNotOptimize(figures);
    }
    state.counters["campaigns"] = double(kCampaigns * state.range(0));
    // 3 × 90 × 20 = 5,400 day rows at scale 1.
    state.counters["dayRows"] = double(3 * kDays * kAccounts * state.range(0));
}

// A successful answer without data, so that a load's time is nearly all waiting and hardly any
// reading.
FakeResponse report(int delayMs)
{
    FakeResponse out =
        FakeResponse::json(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), QJsonArray{}}});
    out.delayMs = delayMs;
    return out;
}

// Meta answers each read after 2 s, the others sooner: the reads of a platform go side by side,
// so a load takes about twice the slowest read (stats, then the day rows).
void BM_AdsLoadSlowestPlatform(benchmark::State &state)
{
    constexpr int slowest = 2000;
    static FakeBackend backend;
    // Started on the first call only; later calls reuse the server and set its routes again.
    static bool started = startWithFakeBackend(backend);
    if (!started) {
        state.SkipWithError("the fake backend could not listen");
        return;
    }
    EnvConfig::setAllBaseUrlsForTesting(backend.origin());
    storeTokens(QStringLiteral("access"), QStringLiteral("refresh"), anHourFromNow());
    backend.clearRoutes();
    // The wildcard covers both the stats and the daily reads, so each of them gets its platform's
    // delay.
    backend.on(QStringLiteral("POST"), QStringLiteral("/ads-analytics/*"), [](const FakeRequest &r) {
        const QString platform = r.queryValue(QStringLiteral("platform"));
        return report(platform == u"meta" ? slowest : platform == u"google" ? 1500 : 800);
    });
    AdsViewModel ads;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Runs the event loop until the load is done. The fake server lives in this process and
        // needs that loop to answer.
        QCoro::waitFor(ads.load(true));
        const double seconds = clock.nsecsElapsed() / 1e9;
        // Wall time is handed over by hand, as UseManualTime() expects; CPU time would leave out
        // most of the waiting.
        state.SetIterationTime(seconds);
        // A load of 4 s gives 2.0. Each pass overwrites the counter, so the last one is reported.
        state.counters["timesSlowest"] = seconds * 1000 / slowest;
    }
}

} // namespace

BENCHMARK(BM_AdsFigures)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
// Two passes are set outright, as each one takes seconds.
BENCHMARK(BM_AdsLoadSlowestPlatform)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
