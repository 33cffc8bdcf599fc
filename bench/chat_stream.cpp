// The chat's answer stream: the SSE reader alone and with the engine's dispatch on a recorded
// stream of 100,000 events, and the cost of a token as one answer grows to 20,000 tokens
// (in place, so the last thousand should cost about what the first did).
#include "platform/sse_line_reader.h"
#include "services/chat/chat_service.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace solmek;

namespace {

constexpr int kEvents = 100000;
constexpr int kTokens = 20000;
constexpr int kWindow = 1000;

QByteArray dataLine(const QJsonObject &event)
{
    return "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n\n";
}

QJsonObject tokenEvent(const QString &text, bool synthesis)
{
    return QJsonObject{
        {QStringLiteral("text"), text},
        {QStringLiteral("metadata"), QJsonObject{{QStringLiteral("type"), QStringLiteral("llm_token")},
                                                 {QStringLiteral("isSynthesis"), synthesis},
                                                 {QStringLiteral("sourceNode"), QStringLiteral("writer")}}}};
}

// What a long answer looks like on the wire: mostly answer tokens, some reasoning, a status or
// a source row now and then, cut into network-sized chunks that end mid-line.
QList<QByteArray> recordedStream()
{
    QByteArray all;
    for (int i = 0; i < kEvents; ++i) {
        QJsonObject event;
        if (i % 50 == 0)
            event = QJsonObject{{QStringLiteral("metadata"),
                                 QJsonObject{{QStringLiteral("type"), QStringLiteral("status")},
                                             {QStringLiteral("message"), QStringLiteral("Step %1").arg(i / 50)}}}};
        else if (i % 50 == 1)
            event = QJsonObject{{QStringLiteral("metadata"),
                                 QJsonObject{{QStringLiteral("type"), QStringLiteral("tool_progress")},
                                             {QStringLiteral("data"),
                                              QJsonObject{{QStringLiteral("stage"), QStringLiteral("reading")},
                                                          {QStringLiteral("url"),
                                                           QStringLiteral("https://example.org/%1").arg(i % 7)}}}}}};
        else if (i % 10 == 2)
            event = tokenEvent(QStringLiteral(" maybe"), false);
        else
            event = tokenEvent(QStringLiteral(" word%1").arg(i % 97), true);
        all += dataLine(event);
    }
    all += "data: [DONE]\n\n";
    QList<QByteArray> chunks;
    constexpr qsizetype chunkSize = 1400;
    for (qsizetype at = 0; at < all.size(); at += chunkSize)
        chunks.append(all.mid(at, chunkSize));
    return chunks;
}

const QList<QByteArray> &stream()
{
    static const QList<QByteArray> chunks = recordedStream();
    return chunks;
}

void BM_SseReader(benchmark::State &state)
{
    const QList<QByteArray> &chunks = stream();
    qint64 items = 0;
    for (auto _ : state) {
        SseLineReader reader;
        for (const QByteArray &chunk : chunks)
            reader.feed(chunk, [&items](const SseLineReader::Item &item) {
                benchmark::DoNotOptimize(item.event);
                ++items;
            });
    }
    state.counters["events_per_s"] = benchmark::Counter(double(items), benchmark::Counter::kIsRate);
}

void BM_SseReaderAndDispatch(benchmark::State &state)
{
    const QList<QByteArray> &chunks = stream();
    for (auto _ : state) {
        ChatService chat;
        // A listener as a page has one: it reads the answer without copying the history.
        qsizetype seen = 0;
        QObject::connect(&chat, &ChatService::changed, &chat,
                         [&chat, &seen] { seen = chat.messages().last().content.size(); });
        chat.openTurnForTesting(QStringLiteral("Write it all"));
        for (const QByteArray &chunk : chunks)
            chat.feedAnswerForTesting(chunk);
        benchmark::DoNotOptimize(seen);
    }
    state.counters["events_per_s"] =
        benchmark::Counter(double(kEvents) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Each token arrives in its own chunk, as over the network; the cost of the first and of the
// last thousand tokens of one 20,000-token answer.
void BM_TokenCostAsTheAnswerGrows(benchmark::State &state)
{
    QList<QByteArray> lines;
    lines.reserve(kTokens);
    for (int i = 0; i < kTokens; ++i)
        lines.append(dataLine(tokenEvent(QStringLiteral(" token%1").arg(i % 89), true)));
    double first = 0;
    double last = 0;
    for (auto _ : state) {
        ChatService chat;
        qsizetype seen = 0;
        QObject::connect(&chat, &ChatService::changed, &chat,
                         [&chat, &seen] { seen = chat.messages().last().content.size(); });
        chat.openTurnForTesting(QStringLiteral("Write a long one"));
        QElapsedTimer timer;
        for (int i = 0; i < kTokens; ++i) {
            if (i == 0 || i == kTokens - kWindow)
                timer.start();
            chat.feedAnswerForTesting(lines.at(i));
            if (i == kWindow - 1)
                first += double(timer.nsecsElapsed());
            if (i == kTokens - 1)
                last += double(timer.nsecsElapsed());
        }
        benchmark::DoNotOptimize(seen);
    }
    const double n = double(state.iterations());
    state.counters["first1k_ns_per_token"] = first / n / kWindow;
    state.counters["last1k_ns_per_token"] = last / n / kWindow;
    state.counters["last_over_first"] = first > 0 ? last / first : 0;
}

} // namespace

BENCHMARK(BM_SseReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SseReaderAndDispatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenCostAsTheAnswerGrows)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The engine logs each token; the bench measures the reading, not the terminal.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
