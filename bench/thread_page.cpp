// A keystroke in the floating composer over a direct-message thread: what the thread page does
// with it (the composer binding kept, the takeover delay restarted), with 50 messages and 10
// drafts and with 500 messages and 100 drafts. The page only restarts a timer per keystroke, so
// both should cost well under 1 ms and about the same.
#include "fake_backend.h"
#include "features/messaging/conversation_messages_page.h"
#include "platform/overlay_host.h"
#include "services/chat/floating_composer_session.h"
#include "services/chat/pending_actions_for_thread_service.h"
#include "test_env.h"
#include "view_models/messaging_thread_conversation_data_source.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace solmek;
using namespace solmek::test;

namespace {

// Times a draft change in a composer session that is bound to a loaded thread page. Thread serves
// generated messages and drafts from the fake backend, builds the page in a shown window and waits
// until both lists and the active draft are in place. The benchmark then sets a new draft text per
// iteration, runs the pending events and keeps the elapsed time, from which it also reports a
// median and a 99th percentile. A load that times out does not stop the run; it shows in the
// message and draft counters.
struct Thread {
    FakeBackend backend;
    FloatingComposerSession session;
    // Declared after the backend and the session, so it is destroyed before them, and the page,
    // its child, goes while the session it was given still exists.
    std::unique_ptr<QWidget> window;
    ConversationMessagesPage *page = nullptr;

    Thread(int messages, int drafts)
    {
        const QDateTime start(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);
        QJsonArray newestFirst;
        // Counts down so that the newest message comes first in the answer. Messages are two
        // minutes apart from 09:00: with 50 of them, m49 leads at 10:38 and m0 ends the list.
        // Those with i % 3 == 1 are the business's own.
        for (int i = messages - 1; i >= 0; --i) {
            const bool own = i % 3 == 1;
            newestFirst.append(QJsonObject{
                {QStringLiteral("id"), QStringLiteral("m%1").arg(i)},
                {QStringLiteral("message"), QStringLiteral("Message %1 about the table for eight on Saturday").arg(i)},
                {QStringLiteral("created_time"), start.addSecs(i * 120).toString(Qt::ISODate)},
                {QStringLiteral("from"),
                 QJsonObject{{QStringLiteral("id"), own ? QStringLiteral("self") : QStringLiteral("cust")},
                             {QStringLiteral("name"), own ? QStringLiteral("Riverside") : QStringLiteral("Priya")}}}});
        }
        QJsonArray items;
        // Drafts start at 09:01 and come ten minutes apart, so they fall between messages over the
        // whole thread: the last of 10 is at 10:31, against 10:38 for the last of 50 messages.
        // Only the newest is PENDING; the others are already decided.
        for (int i = 0; i < drafts; ++i)
            items.append(QJsonObject{
                {QStringLiteral("id"), QStringLiteral("pa-%1").arg(i)},
                {QStringLiteral("status"), i == drafts - 1 ? QStringLiteral("PENDING") : QStringLiteral("REJECTED")},
                {QStringLiteral("createdAt"), start.addSecs(i * 600 + 60).toString(Qt::ISODate)},
                {QStringLiteral("payload"),
                 QJsonObject{{QStringLiteral("draftText"), QStringLiteral("Draft %1").arg(i)}}}});
        backend.setRecording(false);
        backend.on(QStringLiteral("GET"), QStringLiteral("/whatsapp/messaging/conversations/:id/messages"),
                   FakeResponse::json(
                       QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                   {QStringLiteral("data"), QJsonObject{{QStringLiteral("data"), newestFirst}}}}));
        backend.on(
            QStringLiteral("GET"), QStringLiteral("/pending-actions"),
            FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                           {QStringLiteral("data"), QJsonObject{{QStringLiteral("items"), items}}}}));
        startWithFakeBackend(backend);
        window = std::make_unique<QWidget>();
        window->resize(1000, 800);
        OverlayHost::install(window.get());
        page = new ConversationMessagesPage(test::services(), QStringLiteral("+919812300011"),
                                            QStringLiteral("whatsapp"), QStringLiteral("self"), std::nullopt,
                                            std::nullopt, QStringLiteral("Priya Raman"), window.get());
        // Given before the window is shown and the events are run, so that the draft found by the
        // load lands in the session the benchmark types into.
        page->setSessionForTesting(&session);
        page->setGeometry(0, 0, 1000, 800);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        // Both lists at full size are not enough: the session must also have its active draft, or
        // the keystrokes would be timed without one.
        waitUntil([&] {
            return page->dataSource()->count() == messages && page->pendingActions()->items().size() == drafts &&
                   session.activePaId().has_value();
        });
        session.setMode(ComposerMode::you);
    }

    // Runs the event loop in turns of up to 10 ms until done() holds or 20 seconds have passed. It
    // returns nothing, so the caller is not told which of the two ended it.
    template <typename Done>
    static void waitUntil(Done done)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

void BM_ThreadKeystroke(benchmark::State &state)
{
    Thread thread(int(state.range(0)), int(state.range(1)));
    QString text;
    std::vector<qint64> times;
    for (auto _ : state) {
        // Appends a to z in turn, by the number of keystrokes timed so far. The 41st character
        // empties the text instead, so the draft stays at 40 characters or fewer and still differs
        // from the one before it.
        text += QLatin1Char('a' + char(times.size() % 26));
        if (text.size() > 40)
            text.clear();
        QElapsedTimer clock;
        clock.start();
        thread.session.setDraft(text);
        // Inside the measured time, so that work the draft change posts to the event loop is
        // counted along with the direct calls.
        QCoreApplication::processEvents();
        const qint64 ns = clock.nsecsElapsed();
        times.push_back(ns);
        state.SetIterationTime(double(ns) / 1e9);
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        // With 2,000 sorted times this is index 1000, the upper of the two middle values; the 99th
        // percentile below is index 1980.
        state.counters["median_us"] = double(times[times.size() / 2]) / 1e3;
        state.counters["p99_us"] = double(times[std::min(times.size() - 1, times.size() * 99 / 100)]) / 1e3;
    }
    // What the page holds, so a thread that did not load shows here.
    state.counters["messages"] = double(thread.page->dataSource()->count());
    state.counters["drafts"] = double(thread.page->pendingActions()->items().size());
}

} // namespace

// The iteration count is fixed, so both sizes get the same number of samples for their
// percentiles.
BENCHMARK(BM_ThreadKeystroke)
    ->Args({50, 10})
    ->Args({500, 100})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
