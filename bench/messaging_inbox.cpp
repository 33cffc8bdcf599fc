// The inbox's merge and its minute's cache. Merging: 40 accounts' answers of 25 threads each into
// the sorted list as they come, one answer at a time (should stay well under 10 ms in all and
// grow linearly with the threads). A reload answered from the cache: the page over 40 Pages,
// every list fresh, re-filtered twice; the "requests" counter must stay 0.
#include "fake_backend.h"
#include "features/messaging/messaging_page.h"
#include "platform/overlay_host.h"
#include "test_env.h"
#include "view_models/messaging_inbox_list.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;

namespace {

// A fixed instant in UTC, so the timestamps, and with them the sort order, are the same on each
// run and in any time zone.
const QDateTime kStart(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);

// One thread as the backend would send it. Threads of an account lie 97 minutes apart and accounts
// are shifted by 13: thread 1 of account 0 is 97 minutes back, between thread 0 of account 7 (91)
// and of account 8 (104). With 25 threads and up to 40 accounts no two times coincide, so the
// order has no ties.
QJsonObject threadJson(int account, int i)
{
    // Unique over accounts and threads, as in p3-t12; the customer's id is derived from it, while
    // the Page's own id is P plus the account.
    const QString id = QStringLiteral("p%1-t%2").arg(account).arg(i);
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("snippet"), QStringLiteral("Is the terrace open this weekend?")},
        // Accounts interleave: every answer lands all over the list.
        {QStringLiteral("updated_time"), kStart.addSecs(-60LL * (i * 97 + account * 13)).toString(Qt::ISODate)},
        {QStringLiteral("unread_count"), i % 4},
        {QStringLiteral("participants"),
         QJsonObject{{QStringLiteral("data"),
                      QJsonArray{QJsonObject{{QStringLiteral("id"), id + QStringLiteral("-c")},
                                             {QStringLiteral("name"), QStringLiteral("Customer %1").arg(i)}},
                                 QJsonObject{{QStringLiteral("id"), QStringLiteral("P%1").arg(account)},
                                             {QStringLiteral("name"), QStringLiteral("Page")}}}}}}};
}

// One inner list per account, parsed in advance. A higher index means an older thread, so each
// answer arrives newest first.
QList<QList<SocialConversation>> answers(int accounts)
{
    QList<QList<SocialConversation>> out;
    for (int a = 0; a < accounts; ++a) {
        QList<SocialConversation> one;
        for (int i = 0; i < 25; ++i)
            one.append(SocialConversation::fromJson(threadJson(a, i), QStringLiteral("P%1").arg(a),
                                                    QStringLiteral("facebook"), std::nullopt));
        out.append(one);
    }
    return out;
}

void BM_MergeAccounts(benchmark::State &state)
{
    // Parsing happens here, before the loop, so only merging is timed.
    const auto all = answers(int(state.range(0)));
    for (auto _ : state) {
        // A new list per iteration: merging the same threads into a filled list would be a
        // different kind of work.
        MessagingInboxList list;
        for (const auto &answer : all)
            list.merge(answer);
        benchmark::DoNotOptimize(list.size());
    }
    // The fit is over threads, not accounts: 40 accounts count as 1000.
    state.SetComplexityN(state.range(0) * 25);
}
BENCHMARK(BM_MergeAccounts)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Turns the event loop until the condition holds or 20 s pass. The condition is tested first, so
// one already met costs no event pass. Nothing is returned, so a caller cannot tell a timeout from
// success.
template <typename Done>
void waitUntil(Done done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Loads the page once outside the timed loop, then measures only filter changes, counting the
// requests they cause.
void BM_CachedReload(benchmark::State &state)
{
    constexpr int accounts = 40;
    FakeBackend backend;
    QJsonArray social;
    for (int a = 0; a < accounts; ++a)
        social.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("acc-%1").arg(a)},
                                  {QStringLiteral("platform"), QStringLiteral("FACEBOOK")},
                                  {QStringLiteral("platformUserId"), QStringLiteral("P%1").arg(a)},
                                  {QStringLiteral("displayName"), QStringLiteral("Page %1").arg(a)}});
    // One route serves both account lists and tells them apart by the `category` query: WHATSAPP
    // gets an empty list, anything else the 40 Pages.
    backend.on(QStringLiteral("GET"), QStringLiteral("/sm-accounts*"), [social](const FakeRequest &r) {
        const bool whatsapp = r.queryValue(QStringLiteral("category")) == QStringLiteral("WHATSAPP");
        return FakeResponse::json(QJsonObject{
            {QStringLiteral("status"), QStringLiteral("success")},
            {QStringLiteral("data"), QJsonObject{{QStringLiteral("accounts"), whatsapp ? QJsonArray() : social}}}});
    });
    backend.on(QStringLiteral("GET"), QStringLiteral("/social-messaging/conversations"), [](const FakeRequest &r) {
        // Undoes the id made above: "P7" loses its first letter and becomes 7, so each Page gets
        // its own 25 threads.
        const int a = r.queryValue(QStringLiteral("pageId")).mid(1).toInt();
        QJsonArray items;
        for (int i = 0; i < 25; ++i)
            items.append(threadJson(a, i));
        return FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                              {QStringLiteral("data"), QJsonObject{{QStringLiteral("data"), items}}}});
    });
    backend.on(
        QStringLiteral("GET"), QStringLiteral("/whatsapp/messaging/conversations"),
        FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                       {QStringLiteral("data"), QJsonObject{{QStringLiteral("data"), QJsonArray()}}}}));
    startWithFakeBackend(backend);
    // Declared after the backend and so destroyed before it, taking the page, its child, along
    // while the backend still exists.
    auto window = std::make_unique<QWidget>();
    window->resize(1100, 900);
    OverlayHost::install(window.get());
    auto *page = new MessagingPage(test::services(), window.get());
    page->setGeometry(0, 0, 1100, 900);
    window->show();
    // Waits for all 40 × 25 = 1000 threads and for loading to end. Both are needed: a request
    // still under way would otherwise be counted against the reloads.
    waitUntil([&] { return page->conversations()->size() == accounts * 25 && !page->conversationsLoading(); });
    // The baseline: requests of the first load are subtracted from the counter below.
    const auto before = backend.requests().size();
    for (auto _ : state) {
        // Each reload with its tiles in place, as the user would see it.
        page->togglePlatform(QStringLiteral("FACEBOOK"));
        QCoreApplication::processEvents();
        // The second toggle restores the filter, so each iteration starts from the same state. The
        // event pass between the two lets the first change be carried out instead of being merged
        // with the second.
        page->togglePlatform(QStringLiteral("FACEBOOK"));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page->tiles().size());
    }
    // A last pass, so a request queued by the final toggle would still show up in the count.
    QCoreApplication::processEvents();
    state.counters["requests"] = double(backend.requests().size() - before);
    state.counters["threads"] = double(page->conversations()->size());
}
BENCHMARK(BM_CachedReload)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
