// The cost of a streamed token with pending approval cards on screen: 30 goal cards listen to
// the chat service while a 20,000-token answer streams. A card follows the service only when
// what it shows changes (the waiting state), so the per-token cost should stay within a tenth
// of the cost without cards.
#include "features/chat/proposals/hitl_card_state.h"
#include "features/chat/proposals/hitl_interrupt_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "models/message.h"
#include "services/chat/chat_service.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

#include <memory>
#include <vector>

using namespace solmek;

namespace {

// Serves both as the number of feeds in the timed loop and as the divisor of ns_per_token, so the
// two stay in step when it changes.
constexpr int kTokens = 20000;

QByteArray tokenLine(int i)
{
    // The text varies with i but repeats after 89 values: i = 88 gives " token88" and i = 89 gives
    // " token0" again.
    const QJsonObject event{
        {QStringLiteral("text"), QStringLiteral(" token%1").arg(i % 89)},
        {QStringLiteral("metadata"),
         QJsonObject{{QStringLiteral("type"), QStringLiteral("llm_token")}, {QStringLiteral("isSynthesis"), true}}}};
    // A server-sent event ends at a blank line, hence the two newlines. Compact JSON keeps the
    // event on one data line; indented JSON would break it over several.
    return "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n\n";
}

Message goalInterrupt(int i)
{
    Message m;
    // Message id and interrupt id both carry i, so no two cards in a window stand for the same
    // interrupt.
    m.id = QStringLiteral("m%1").arg(i);
    m.interruptId = QStringLiteral("int-%1").arg(i);
    m.messageType = QStringLiteral("interrupt");
    const QJsonObject goal{{QStringLiteral("name"), QStringLiteral("Goal %1").arg(i)},
                           {QStringLiteral("anchorSubjectId"), QStringLiteral("s1")},
                           {QStringLiteral("metricName"), QStringLiteral("Replies")},
                           {QStringLiteral("targetValue"), 24}};
    m.metadata = QJsonObject{{QStringLiteral("type"), QStringLiteral("interrupt")},
                             {QStringLiteral("payloadKind"), QStringLiteral("goal-proposal-v1")},
                             {QStringLiteral("interruptStatus"), QStringLiteral("PENDING")},
                             {QStringLiteral("payload"), QJsonArray{QJsonObject{{QStringLiteral("spec"), goal}}}}};
    return m;
}

void BM_TokenCostWithPendingCards(benchmark::State &state)
{
    registerDefaultPayloadKinds();
    const int cards = int(state.range(0));
    // The lines are built once, before the benchmark loop, so making the JSON never counts towards
    // a token's cost.
    QList<QByteArray> lines;
    lines.reserve(kTokens);
    for (int i = 0; i < kTokens; ++i)
        lines.append(tokenLine(i));
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Declared before the window, so it is destroyed after it: the cards hold a plain pointer
        // to this service and are deleted with the window.
        ChatService chat;
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        // With 0 cards the loop does nothing and the run gives the baseline. Otherwise each card
        // gets its own HitlCardState, so none shares state with another.
        for (int i = 0; i < cards; ++i)
            column->addWidget(new HITLInterruptCard(goalInterrupt(i), ChatPayloadKind::goalProposalV1, &chat,
                                                    std::make_shared<HitlCardState>(), &window));
        window.resize(640, 400);
        window.show();
        chat.openTurnForTesting(QStringLiteral("Write a long one"));
        // Delivers the events posted by showing the window and opening the turn, so they don't
        // fall into the first tokens' time.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        // This timer covers the feed loop alone. The benchmark's own time also takes in the
        // destruction of the window and the service, which happens after the last ResumeTiming.
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kTokens; ++i)
            chat.feedAnswerForTesting(lines.at(i));
        total += double(timer.nsecsElapsed());
        state.PauseTiming();
        chat.endAnswerForTesting();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // Average over runs, then over tokens: five runs of 200 ms sum to 1e9 ns, and 1e9 / 5 / 20000
    // gives 10000 ns per token.
    state.counters["ns_per_token"] = total / double(state.iterations()) / kTokens;
}

} // namespace

BENCHMARK(BM_TokenCostWithPendingCards)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
