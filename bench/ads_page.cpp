// The campaigns table of the ad spend page: a sort of many rows by each column, and a notice of
// the view model that changed no figure (a drill-down starting or ending), which must rebuild
// neither the table nor the synthesis, however many campaigns there are.
#include "features/ads/ads_page.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/ads/campaign_actions.h"
#include "features/ads/campaigns_section.h"
#include "test_env.h"
#include "test_tokens.h"
#include "view_models/ads_view_model.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonObject>

using namespace solmek;
using namespace solmek::test;

namespace {

// Each figure is computed from n alone, so a run always sees the same table. Multiplying and
// taking the remainder scatters the values, so that ascending n does not give a column already in
// order: rows 1 and 2 have 7919 and 15838 impressions, but row 13 is back at 2947.
AdCampaignMetrics row(int n)
{
    AdCampaignMetrics c;
    c.id = QStringLiteral("c%1").arg(n);
    // The factor and the modulus share no divisor, so names stay distinct for any 10007
    // consecutive n.
    c.name = QStringLiteral("Spring tasting menu %1").arg((n * 7919) % 10007);
    c.platform = n % 3 == 0   ? QStringLiteral("meta")
                 : n % 3 == 1 ? QStringLiteral("google")
                              : QStringLiteral("linkedin");
    // Every fifth row is left without an account name, so a sort meets unset cells too.
    if (n % 5)
        c.adAccountName = QStringLiteral("Old Town Kitchen %1").arg(n % 40);
    // The day runs from 01 to 28, valid in any month, and is padded to two digits: n = 27 gives
    // 28, n = 28 gives 01 again. Many rows therefore share a timestamp and tie.
    c.createdAt = QStringLiteral("2026-03-%1T10:00:00Z").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
    c.metrics.impressions = (n * 7919) % 100000;
    c.metrics.clicks = (n * 31) % 900;
    // The product is an int and fits up to n = 20505, which bounds how many rows can be asked for.
    // Row 1 gives 4729 / 100 = 47.29.
    c.metrics.spend = double((n * 104729) % 50000) / 100;
    c.metrics.ctr = double((n * 13) % 500) / 100;
    return c;
}

void BM_SortCampaigns(benchmark::State &state)
{
    QList<AdCampaignMetrics> rows;
    for (int n = 0; n < 5000; ++n)
        rows.append(row(n));
    // The benchmark's argument is the index of the sorted column.
    const ElegantTableSort sort{int(state.range(0)), ElegantSortDirection::descending};
    for (auto _ : state) {
        // The result goes to a list of its own, so no pass starts from rows that an earlier one
        // had put in order.
        QList<AdCampaignMetrics> sorted = CampaignRows::sorted(rows, sort);
        benchmark::DoNotOptimize(sorted);
    }
    state.counters["rows"] = double(rows.size());
}

// The stats answer for one ad account that holds all the campaigns, with figures taken from row().
// The account's own total is a fixed 1000 impressions, not the sum of its campaigns.
QJsonArray accountsOf(int campaigns)
{
    QJsonArray list;
    for (int n = 0; n < campaigns; ++n) {
        const AdCampaignMetrics c = row(n);
        list.append(
            QJsonObject{{QStringLiteral("id"), c.id},
                        {QStringLiteral("name"), c.name},
                        {QStringLiteral("status"), QStringLiteral("ACTIVE")},
                        {QStringLiteral("metrics"), QJsonObject{{QStringLiteral("impressions"), c.metrics.impressions},
                                                                {QStringLiteral("clicks"), c.metrics.clicks},
                                                                {QStringLiteral("spend"), c.metrics.spend},
                                                                {QStringLiteral("ctr"), c.metrics.ctr}}}});
    }
    return {QJsonObject{{QStringLiteral("adAccountId"), QStringLiteral("act_1")},
                        {QStringLiteral("displayName"), QStringLiteral("Old Town Kitchen")},
                        {QStringLiteral("totalStats"), QJsonObject{{QStringLiteral("impressions"), 1000}}},
                        {QStringLiteral("campaigns"), list}}};
}

void BM_DrillDownNotice(benchmark::State &state)
{
    // The library may call this function several times, so the server is started once and shared
    // by all the calls.
    static FakeBackend backend;
    static bool started = startWithFakeBackend(backend);
    if (!started) {
        state.SkipWithError("the fake backend could not listen");
        return;
    }
    EnvConfig::setAllBaseUrlsForTesting(backend.origin());
    storeTokens(QStringLiteral("access"), QStringLiteral("refresh"), anHourFromNow());
    // The shared server still has the routes of the previous call, whose answer may carry another
    // number of campaigns.
    backend.clearRoutes();
    const QJsonArray accounts = accountsOf(int(state.range(0)));
    // The accounts are captured by value because the handler stays in the static server after this
    // call returns. Only meta gets them, so the campaigns are not repeated for each platform.
    backend.on(QStringLiteral("POST"), QStringLiteral("/ads-analytics/stats"), [accounts](const FakeRequest &r) {
        const bool meta = r.queryValue(QStringLiteral("platform")) == u"meta";
        return FakeResponse::json(
            QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), meta ? accounts : QJsonArray{}}});
    });
    backend.on(
        QStringLiteral("POST"), QStringLiteral("/ads-analytics/daily"),
        FakeResponse::json(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), QJsonArray{}}}));
    AdsViewModel ads;
    // The figures are loaded before the page exists, so no request is part of the timed loop.
    QCoro::waitFor(ads.load(true));
    AdsPage page(ads);
    page.resize(1280, 900);
    page.show();
    QCoreApplication::processEvents();
    // Taken after the page has been shown and its events run, so the first build is not counted.
    const int builds = page.campaignsSection()->rowBuilds();
    // The signal is emitted by hand with the figures untouched, so the time is what the page
    // spends on finding that nothing changed.
    for (auto _ : state)
        Q_EMIT ads.changed();
    state.counters["rows"] = double(ads.campaigns().size());
    // The total over all passes, not a mean: it stays 0 only if no notice rebuilt the table.
    state.counters["tableBuilds"] = double(page.campaignsSection()->rowBuilds() - builds);
}

} // namespace

BENCHMARK(BM_SortCampaigns)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrillDownNotice)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
