// The notification settings page: the PUTs a slider drag over six values sends (one), the PUTs
// of bursts of switches (one per 300 ms quiet period), and what a switch costs with 8 to 512
// categories shown (one card refreshed, flat in the count).
#include "bench_process.h"
#include "fake_backend.h"
#include "features/settings/notification_settings_cards.h"
#include "features/settings/notification_settings_parts.h"
#include "features/settings/notifications_settings_page.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QJsonObject>
#include <QSlider>

using namespace solmek;
using namespace solmek::notification_settings;
using solmek::bench::settle;
using solmek::bench::waitFor;

namespace {

const QString kPath = QStringLiteral("/user/notification-preferences");

NotificationPreferencesResponse categories(int n)
{
    NotificationPreferencesResponse out;
    for (int i = 0; i < n; ++i) {
        NotificationCategoryCatalogEntry e;
        e.key = QStringLiteral("cat-%1").arg(i);
        e.label = QStringLiteral("Category %1").arg(i);
        e.description = QStringLiteral("What category %1 tells you about.").arg(i);
        e.defaultMinRelevance = 5 + i % 6;
        e.breachesQuietHours = i % 4 == 0;
        out.catalog << e;
    }
    return out;
}

// A backend that answers every save with the preferences as they were, and counts the saves.
struct SaveCounter {
    test::FakeBackend backend;
    int puts = 0;

    SaveCounter()
    {
        backend.setRecording(false);
        backend.on(QStringLiteral("PUT"), kPath, [this](const test::FakeRequest &) {
            ++puts;
            return test::FakeResponse::json(QJsonObject{
                {QStringLiteral("status"), QStringLiteral("ok")},
                {QStringLiteral("data"), QJsonObject{{QStringLiteral("prefs"), NotificationPrefs().toJson()}}}});
        });
        backend.on(QStringLiteral("GET"), kPath, test::FakeResponse::json(500, QJsonObject()));
        test::startWithFakeBackend(backend);
    }
};

struct ShownPage {
    NotificationsSettingsPage page{test::services()};
    explicit ShownPage(int n)
    {
        page.resize(1100, 900);
        page.show();
        waitFor([&] { return !page.isLoading(); });
        page.showPreferencesForTesting(categories(n));
        settle();
    }
};

// A drag across the slider's six positions, then the quiet period: the PUTs it cost.
void BM_SliderDragPuts(benchmark::State &state)
{
    SaveCounter server;
    ShownPage shown(4);
    QSlider *slider = shown.page.categoryCards().at(0)->relevanceSlider()->slider();
    int sent = 0;
    for (auto _ : state) {
        const int before = server.puts;
        for (int value : {5, 6, 7, 8, 9, 10}) {
            slider->setSliderDown(true);
            slider->setValue(value);
            QCoreApplication::processEvents();
        }
        slider->setSliderDown(false);
        waitFor([&] { return server.puts > before && !shown.page.isSaving(); }, 5000);
        sent += server.puts - before;
        slider->setValue(5);
        waitFor([&] { return server.puts > before + 1 && !shown.page.isSaving(); }, 5000);
    }
    state.counters["puts_per_drag"] = benchmark::Counter(sent, benchmark::Counter::kAvgIterations);
}

// Three quick switches on different cards, then the quiet period, `range(0)` times in a row.
void BM_PutsPerQuietPeriod(benchmark::State &state)
{
    SaveCounter server;
    ShownPage shown(8);
    const QList<CategoryCard *> cards = shown.page.categoryCards();
    int periods = 0;
    int sent = 0;
    for (auto _ : state) {
        for (int period = 0; period < state.range(0); ++period) {
            const int before = server.puts;
            for (int i = 0; i < 3; ++i)
                cards.at(i)->emailRow()->toggle()->click();
            waitFor([&] { return server.puts > before && !shown.page.isSaving(); }, 5000);
            sent += server.puts - before;
            ++periods;
        }
    }
    state.counters["puts_per_quiet_period"] = double(sent) / qMax(1, periods);
}

// One switch on the middle card: the thread's time from the click to the card shown anew, and
// how many cards were refreshed for it.
void BM_SwitchRefreshesOneCard(benchmark::State &state)
{
    SaveCounter server;
    ShownPage shown(int(state.range(0)));
    const QList<CategoryCard *> cards = shown.page.categoryCards();
    CategoryCard *card = cards.at(cards.size() / 2);
    const auto refreshes = [&] {
        int total = 0;
        for (CategoryCard *c : cards)
            total += c->refreshCount();
        return total;
    };
    // The first paint of a switch's card is not what a later click costs.
    for (int i = 0; i < 4; ++i) {
        card->pushRow()->toggle()->click();
        QCoreApplication::processEvents();
    }
    const int start = refreshes();
    for (auto _ : state) {
        // This thread's own time: other work on a shared machine does not count.
        const qint64 before = bench::threadCpuNs();
        card->pushRow()->toggle()->click();
        QCoreApplication::processEvents();
        state.SetIterationTime(double(bench::threadCpuNs() - before) / 1e9);
    }
    state.counters["cards_refreshed_per_switch"] =
        benchmark::Counter(refreshes() - start, benchmark::Counter::kAvgIterations);
    state.SetComplexityN(state.range(0));
    waitFor([&] { return !shown.page.isSaving() && shown.page.pendingPatch().isEmpty(); }, 5000);
}

} // namespace

BENCHMARK(BM_SliderDragPuts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PutsPerQuietPeriod)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SwitchRefreshesOneCard)
    ->Arg(8)
    ->Arg(64)
    ->Arg(512)
    ->UseManualTime()
    ->Complexity(benchmark::o1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
