// The notification inbox: reading the server's answer of 250 to 4,000 entries (linear in the
// entries; 1,000 in well under 30 ms), and a tap on an unread row, which rebuilds that row
// only, whatever the length of the inbox.
#include "bench_process.h"
#include "fake_backend.h"
#include "features/settings/notifications_page.h"
#include "kit/clean_notification_list_item.h"
#include "kit/list_page_frame.h"
#include "kit/virtual_row_viewport.h"
#include "models/notification_model.h"
#include "services/auth/auth_service.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace solmek;
using solmek::bench::settle;

namespace {

const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-03-10T12:00:00Z"), Qt::ISODate);

QByteArray inboxBody(int n)
{
    QJsonArray items;
    for (int i = 0; i < n; ++i) {
        QJsonObject json{
            {QStringLiteral("id"), i % 5 == 0 ? QJsonValue(i) : QJsonValue(QStringLiteral("ntf-%1").arg(i))},
            {QStringLiteral("title"), QStringLiteral("Approval requested for newsletter %1").arg(i)},
            {QStringLiteral("body"), QStringLiteral("Three sections are ready for your eyes.")},
            {QStringLiteral("timestamp"), kNow.addSecs(-60 * i).toString(Qt::ISODate)},
            {QStringLiteral("read"), i % 2 == 0},
            {QStringLiteral("data"),
             QJsonObject{{QStringLiteral("notificationType"), QStringLiteral("PENDING_APPROVAL")},
                         {QStringLiteral("pendingActionId"), i}}}};
        items.append(json);
    }
    return QJsonDocument(items).toJson(QJsonDocument::Compact);
}

// From the answer's bytes to the entries, as the inbox reads them.
void BM_ParseInbox(benchmark::State &state)
{
    const QByteArray body = inboxBody(int(state.range(0)));
    for (auto _ : state) {
        const QJsonArray items = QJsonDocument::fromJson(body).array();
        QList<NotificationModel> entries;
        entries.reserve(items.size());
        for (const QJsonValue &item : items)
            entries.append(NotificationModel::fromJson(item.toObject(), kNow));
        benchmark::DoNotOptimize(entries);
    }
    state.SetComplexityN(state.range(0));
}

// A tap on an unread row (nobody signed in, so no request leaves and the row has no payload):
// the row is marked read and built again, the rest of the list stays.
void BM_TapRepaintsOneRow(benchmark::State &state)
{
    AuthService::instance().setCurrentUserForTesting(std::nullopt);
    const int n = int(state.range(0));
    QList<NotificationModel> entries;
    for (int i = 0; i < n; ++i) {
        NotificationModel entry;
        entry.id = QStringLiteral("ntf-%1").arg(i);
        entry.title = QStringLiteral("A notification %1").arg(i);
        entry.body = QStringLiteral("Its body, long enough to wrap once on a narrow window.");
        entry.time = kNow.addSecs(-90 * i);
        entries.append(entry);
    }
    // The page's own read answers an empty inbox before the entries are put in.
    test::FakeBackend backend;
    backend.setRecording(false);
    backend.on(QStringLiteral("GET"), QStringLiteral("/push-notification"), test::FakeResponse::json(QJsonArray()));
    test::startWithFakeBackend(backend);
    NotificationsPage page(solmek::test::services(), [] { return kNow; });
    page.resize(1100, 900);
    page.show();
    solmek::bench::waitFor([&] { return page.model().state() != ListModelBase::State::loadingFirstPage; });
    page.showNotificationsForTesting(entries);
    settle();
    int built = 0;
    int taps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QList<CleanNotificationListItem *> rows = page.rows();
        CleanNotificationListItem *target = nullptr;
        for (CleanNotificationListItem *row : rows) {
            if (!row->inputs().read) {
                target = row;
                break;
            }
        }
        if (!target) {
            page.showNotificationsForTesting(entries);
            settle();
            target = page.rows().value(0);
        }
        rows = page.rows();
        const QSet<CleanNotificationListItem *> before(rows.cbegin(), rows.cend());
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        target->activate();
        QApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        for (CleanNotificationListItem *row : page.rows())
            built += before.contains(row) ? 0 : 1;
        ++taps;
        settle();
        state.ResumeTiming();
    }
    state.counters["rows_built_per_tap"] = taps ? double(built) / taps : 0;
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_ParseInbox)
    ->RangeMultiplier(2)
    ->Range(250, 4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_TapRepaintsOneRow)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::o1);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
