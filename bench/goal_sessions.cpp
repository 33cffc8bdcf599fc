// The strategist chat's commit rule while an answer streams: a history of 50, 500 and 5,000
// messages, one token a change (a steady 30 a second in the client). Each change should cost
// the rule the same, well under 0.2 ms, however long the history: it looks only at what the
// change named.
#include "models/message.h"
#include "services/chat/chat_service.h"
#include "view_models/strategy_commit_watch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

using namespace solmek;

namespace {

QByteArray token(const QString &text)
{
    const QJsonObject event{
        {QStringLiteral("text"), text},
        {QStringLiteral("metadata"),
         QJsonObject{{QStringLiteral("type"), QStringLiteral("llm_token")}, {QStringLiteral("isSynthesis"), true}}}};
    return "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n\n";
}

void BM_CommitRulePerStreamedChange(benchmark::State &state)
{
    const int history = int(state.range(0));
    ChatService chat;
    for (int t = 0; t < history / 2; ++t) {
        chat.openTurnForTesting(QStringLiteral("Question %1").arg(t));
        chat.feedAnswerForTesting(token(QStringLiteral("Answer %1.").arg(t)));
        chat.endAnswerForTesting();
    }
    StrategyCommitWatch watch(&chat);
    watch.scan();
    chat.openTurnForTesting(QStringLiteral("Which cafes first?"));
    watch.scan();
    int looked = 0;
    for (auto _ : state) {
        chat.feedAnswerForTesting(token(QStringLiteral("word ")));
        QElapsedTimer clock;
        clock.start();
        const bool found = watch.scan();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(found);
        looked = std::max(looked, watch.lastScanned());
    }
    state.counters["history"] = double(chat.messages().size());
    state.counters["messages_looked_at"] = looked;
}

} // namespace

BENCHMARK(BM_CommitRulePerStreamedChange)->Arg(50)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The engine's per-token debug line would be most of what is measured around the rule.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
