// The social analytics page's figures: condensing 20,000 and 40,000 snapshots (grouping by
// account, sorting each account by capture time, summing) should take under 50 ms and grow
// at most 2.3 times with twice the snapshots; painting the follower chart of eight accounts
// of 365 points each should take under 16 ms, one frame.
#include "features/social/follower_chart.h"
#include "view_models/analytics_view_model.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QPixmap>

#include <algorithm>
#include <random>

using namespace solmek;

namespace {

// `count` snapshots over 40 accounts, in a shuffled order of arrival.
QList<AccountAnalyticsRecord> makeSnapshots(int count)
{
    QList<AccountAnalyticsRecord> out;
    out.reserve(count);
    const QDateTime start(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        AccountAnalyticsRecord r;
        const int account = i % 40;
        r.platform = account % 2 ? QStringLiteral("instagram") : QStringLiteral("facebook");
        r.accountId = QStringLiteral("acc-%1").arg(account);
        r.capturedAt = start.addSecs(qint64(i / 40) * 3600).toString(Qt::ISODate);
        r.metrics = {{QStringLiteral("followers_count"), 1000 + i},
                     {QStringLiteral("posts_count"), 10 + i % 7},
                     {QStringLiteral("impressions"), 50 + i % 13},
                     {QStringLiteral("engagementRate"), 1.5 + (i % 5) * 0.3},
                     {QStringLiteral("url"), QStringLiteral("https://example.test/handle%1").arg(account)}};
        out.append(r);
    }
    std::mt19937 random(7);
    std::shuffle(out.begin(), out.end(), random);
    return out;
}

void BM_ProcessSnapshots(benchmark::State &state)
{
    const QList<AccountAnalyticsRecord> records = makeSnapshots(int(state.range(0)));
    const QHash<QString, QString> names{{QStringLiteral("acc-1"), QStringLiteral("Kitchen")}};
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        SocialAnalytics result = AnalyticsViewModel::processSocialData(records, names, now);
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProcessSnapshots)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Eight lines of 365 points painted into a card-sized pixmap.
void BM_PaintFollowerChart(benchmark::State &state)
{
    QList<PlatformMetricData> accounts;
    for (int a = 0; a < 8; ++a) {
        PlatformMetricData p;
        p.platform = QStringLiteral("instagram");
        p.accountName = QStringLiteral("Account %1").arg(a);
        for (int d = 0; d < 365; ++d)
            p.followerHistory.append({QDateTime(QDate(2025, 3, 1).addDays(d), QTime(9, 0)), 1000 * (a + 1) + d * 3});
        p.followers = p.followerHistory.last().followers;
        accounts.append(p);
    }
    FollowerChart chart;
    chart.setAccounts(accounts);
    chart.resize(900, chart.heightForWidth(900));
    QPixmap target(chart.size());
    for (auto _ : state) {
        chart.render(&target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_PaintFollowerChart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
